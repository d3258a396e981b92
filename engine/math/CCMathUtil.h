// MathUtil: scalar smoothing and interpolation, and the element loops behind Mat4 and Vec3.
// Matrices are arrays of 16 floats, column-major. Every output may alias an input.
#pragma once

namespace engine {

class MathUtil {
public:
    // Moves *x towards target by elapsedTime / (elapsedTime + responseTime) of the way.
    static void smooth(float* x, float target, float elapsedTime, float responseTime);
    // As above, with a separate response time for rising and for falling values.
    static void smooth(float* x, float target, float elapsedTime, float riseTime, float fallTime);
    static float lerp(float from, float to, float alpha);

    static void addMatrix(const float* m, float scalar, float* dst);
    static void addMatrix(const float* m1, const float* m2, float* dst);
    static void subtractMatrix(const float* m1, const float* m2, float* dst);
    static void multiplyMatrix(const float* m, float scalar, float* dst);
    // dst = m1 x m2.
    static void multiplyMatrix(const float* m1, const float* m2, float* dst);
    static void negateMatrix(const float* m, float* dst);
    static void transposeMatrix(const float* m, float* dst);
    // The first three rows of m x (x, y, z, w).
    static void transformVec4(const float* m, float x, float y, float z, float w, float* dst);
    // m x v for a four-float v.
    static void transformVec4(const float* m, const float* v, float* dst);
    static void crossVec3(const float* v1, const float* v2, float* dst);
};

} // namespace engine
