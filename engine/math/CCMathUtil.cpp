// Element loops of the matrix and vector types, on four-lane float vectors where it pays.
#include "engine/math/CCMathUtil.h"

#include <cstring>

namespace engine {

namespace {

// One matrix column; GCC and Clang lower this to SSE/NEON registers.
using Lane = float __attribute__((vector_size(16)));

// Goes through memcpy because a float pointer need not have the 16-byte alignment that
// dereferencing a Lane pointer would require.
Lane loadLane(const float* p) {
    Lane v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Writes four floats in every case, so p needs room for all of them.
void storeLane(float* p, Lane v) { std::memcpy(p, &v, sizeof v); }

} // namespace

// The step is a fraction below 1 for a positive responseTime, so it does not overshoot. From 0
// towards 10 with 0.1 elapsed and a response of 0.3, x moves to 2.5. The guard also keeps two zero
// times from dividing 0 by 0.
void MathUtil::smooth(float* x, float target, float elapsedTime, float responseTime) {
    if (elapsedTime > 0.0f) {
        *x += (target - *x) * elapsedTime / (elapsedTime + responseTime);
    }
}

void MathUtil::smooth(float* x, float target, float elapsedTime, float riseTime, float fallTime) {
    if (elapsedTime > 0.0f) {
        const float delta = target - *x;
        *x += delta * elapsedTime / ((delta > 0.0f ? riseTime : fallTime) + elapsedTime);
    }
}

// alpha is not clamped, so values outside 0 to 1 extrapolate: from 0 to 10 with alpha 2 gives 20.
float MathUtil::lerp(float from, float to, float alpha) { return from * (1.0f - alpha) + to * alpha; }

// Each column is loaded before it is stored, so dst may equal m; the other element-wise loops work
// the same way.
void MathUtil::addMatrix(const float* m, float scalar, float* dst) {
    for (int c = 0; c < 16; c += 4) storeLane(dst + c, loadLane(m + c) + scalar);
}

void MathUtil::addMatrix(const float* m1, const float* m2, float* dst) {
    for (int c = 0; c < 16; c += 4) storeLane(dst + c, loadLane(m1 + c) + loadLane(m2 + c));
}

void MathUtil::subtractMatrix(const float* m1, const float* m2, float* dst) {
    for (int c = 0; c < 16; c += 4) storeLane(dst + c, loadLane(m1 + c) - loadLane(m2 + c));
}

void MathUtil::multiplyMatrix(const float* m, float scalar, float* dst) {
    for (int c = 0; c < 16; c += 4) storeLane(dst + c, loadLane(m + c) * scalar);
}

void MathUtil::multiplyMatrix(const float* m1, const float* m2, float* dst) {
    // Read both operands whole before writing: dst may be m1 or m2.
    const Lane a0 = loadLane(m1), a1 = loadLane(m1 + 4), a2 = loadLane(m1 + 8), a3 = loadLane(m1 + 12);
    float b[16];
    std::memcpy(b, m2, sizeof b);
    // Each result column is m1 applied to the matching column of m2, a sum of m1's columns
    // weighted by that column's four values.
    for (int c = 0; c < 4; ++c) {
        const float* col = b + c * 4;
        storeLane(dst + c * 4, a0 * col[0] + a1 * col[1] + a2 * col[2] + a3 * col[3]);
    }
}

void MathUtil::negateMatrix(const float* m, float* dst) {
    for (int c = 0; c < 16; c += 4) storeLane(dst + c, -loadLane(m + c));
}

void MathUtil::transposeMatrix(const float* m, float* dst) {
    // A temporary is needed for transposing in place, where direct writes would overwrite elements
    // not yet read. m[1] goes to t[4] and m[4] to t[1].
    float t[16];
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) t[r * 4 + c] = m[c * 4 + r];
    }
    std::memcpy(dst, t, sizeof t);
}

void MathUtil::transformVec4(const float* m, float x, float y, float z, float w, float* dst) {
    const Lane v = loadLane(m) * x + loadLane(m + 4) * y + loadLane(m + 8) * z + loadLane(m + 12) * w;
    // Stored one by one because dst has only three floats; storeLane would write past its end.
    dst[0] = v[0];
    dst[1] = v[1];
    dst[2] = v[2];
}

void MathUtil::transformVec4(const float* m, const float* v, float* dst) {
    const float x = v[0], y = v[1], z = v[2], w = v[3];
    storeLane(dst, loadLane(m) * x + loadLane(m + 4) * y + loadLane(m + 8) * z + loadLane(m + 12) * w);
}

void MathUtil::crossVec3(const float* v1, const float* v2, float* dst) {
    // All three components are computed before the first write, so dst may be v1 or v2. Swapping
    // the operands negates the result: X x Y is +Z, Y x X is -Z.
    const float x = v1[1] * v2[2] - v1[2] * v2[1];
    const float y = v1[2] * v2[0] - v1[0] * v2[2];
    const float z = v1[0] * v2[1] - v1[1] * v2[0];
    dst[0] = x;
    dst[1] = y;
    dst[2] = z;
}

} // namespace engine
