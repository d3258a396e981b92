// Mat4: a 4x4 float matrix, column-major (element m[col * 4 + row]), translation in m[12..14].
// Vectors are columns multiplied on the right (M x v).
#pragma once

#include "engine/math/CCVec3.h"
#include "engine/math/CCVec4.h"

namespace engine {

// Declares the 4x4 transform type used to build, combine and apply transforms. Static functions
// write their result through a dst pointer, which must not be null; most member operations come as
// a pair, one changing the matrix and one leaving it alone and writing to dst. The operators are
// thin wrappers around these named methods. Points and directions go through the same
// transformVector core and differ only in the w they pass, which decides whether the translation
// applies.
class Quaternion;

// A plain value of sixteen floats that owns nothing, so copies are independent and cheap to reason
// about.
class Mat4 {
public:
    // Public and indexed directly by the implementation. Columns 0 to 2 hold the images of the X,
    // Y and Z axes, so m[4], m[5] and m[6] are where the Y axis goes.
    float m[16];

    // Identity.
    constexpr Mat4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    // Takes the elements row by row and stores them column-major.
    constexpr Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                   float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
        : m{m11, m21, m31, m41, m12, m22, m32, m42, m13, m23, m33, m43, m14, m24, m34, m44} {}
    // Sixteen floats already in column-major order.
    explicit Mat4(const float* mat) { set(mat); }
    constexpr Mat4(const Mat4&) = default;
    constexpr Mat4& operator=(const Mat4&) = default;

    // Yields a world-to-camera matrix, not the camera's own placement in the world.
    static void createLookAt(const Vec3& eyePosition, const Vec3& targetPosition, const Vec3& up, Mat4* dst);
    static void createLookAt(float eyePositionX, float eyePositionY, float eyePositionZ, float targetPositionX,
                             float targetPositionY, float targetPositionZ, float upX, float upY, float upZ,
                             Mat4* dst);
    // fieldOfView in degrees; a degenerate angle (0, 180, ...) leaves dst untouched.
    static void createPerspective(float fieldOfView, float aspectRatio, float zNearPlane, float zFarPlane,
                                  Mat4* dst);
    // Centred on the origin.
    static void createOrthographic(float width, float height, float zNearPlane, float zFarPlane, Mat4* dst);
    // Bounds may be off centre; near and far are distances along -Z, and depth maps to the range
    // -1 to 1.
    static void createOrthographic(float left, float right, float bottom, float top, float zNearPlane,
                                   float zFarPlane, Mat4* dst);
    // With the camera practically at the object, this overload gives a translation without any
    // rotation.
    static void createBillboard(const Vec3& objectPosition, const Vec3& cameraPosition, const Vec3& cameraUpVector,
                                Mat4* dst);
    // The forward vector matters only as a fallback, when camera and object are too close together
    // to give a direction.
    static void createBillboard(const Vec3& objectPosition, const Vec3& cameraPosition, const Vec3& cameraUpVector,
                                const Vec3& cameraForwardVector, Mat4* dst);
    static void createScale(const Vec3& scale, Mat4* dst);
    static void createScale(float xScale, float yScale, float zScale, Mat4* dst);
    // The quaternion must be unit length, unlike the axis of the overload below.
    static void createRotation(const Quaternion& quat, Mat4* dst);
    // angle in radians; the axis need not be unit length.
    static void createRotation(const Vec3& axis, float angle, Mat4* dst);
    // The three single-axis versions take radians and are counterclockwise when seen from the
    // positive end of the axis in a right-handed system.
    static void createRotationX(float angle, Mat4* dst);
    static void createRotationY(float angle, Mat4* dst);
    static void createRotationZ(float angle, Mat4* dst);
    static void createTranslation(const Vec3& translation, Mat4* dst);
    static void createTranslation(float xTranslation, float yTranslation, float zTranslation, Mat4* dst);

    void add(float scalar);
    void add(float scalar, Mat4* dst) const;
    void add(const Mat4& mat);
    static void add(const Mat4& m1, const Mat4& m2, Mat4* dst);

    // Any output may be null; returns false when the rotation cannot be extracted.
    bool decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const;
    // Covers the full 4x4 matrix. A negative value means the transform mirrors, which decompose
    // reports as a negative z scale.
    float determinant() const;
    // Lengths of the first three columns, with z negated for a mirrored matrix; x and y are never
    // negative.
    void getScale(Vec3* scale) const;
    // Returns false, leaving rotation untouched, if an axis has practically no length.
    bool getRotation(Quaternion* rotation) const;
    void getTranslation(Vec3* translation) const;
    void getUpVector(Vec3* dst) const;
    void getDownVector(Vec3* dst) const;
    void getLeftVector(Vec3* dst) const;
    void getRightVector(Vec3* dst) const;
    // The negated third column, since objects face along -Z. It is a direction in the space the
    // matrix maps into, so calling it on a view matrix does not give the camera's world direction.
    void getForwardVector(Vec3* dst) const;
    void getBackVector(Vec3* dst) const;

    // False (and unchanged) when the matrix is singular.
    bool inverse();
    // A singular matrix comes back unchanged.
    Mat4 getInversed() const;
    // Bit-exact comparison with IDENTITY (-0 is not 0).
    bool isIdentity() const;

    // Scales every element including m[15], so points transformed afterwards also get a scaled w;
    // use scale() to resize a transform.
    void multiply(float scalar);
    void multiply(float scalar, Mat4* dst) const;
    static void multiply(const Mat4& mat, float scalar, Mat4* dst);
    // this = this x mat.
    void multiply(const Mat4& mat);
    // dst = m1 x m2.
    static void multiply(const Mat4& m1, const Mat4& m2, Mat4* dst);

    void negate();
    Mat4 getNegated() const;

    // The post-multiplying operations: this = this x R (or S, T).
    void rotate(const Quaternion& q);
    // dst may be this matrix, as the rotation is built in a local first.
    void rotate(const Quaternion& q, Mat4* dst) const;
    void rotate(const Vec3& axis, float angle);
    void rotate(const Vec3& axis, float angle, Mat4* dst) const;
    void rotateX(float angle);
    void rotateX(float angle, Mat4* dst) const;
    void rotateY(float angle);
    void rotateY(float angle, Mat4* dst) const;
    void rotateZ(float angle);
    void rotateZ(float angle, Mat4* dst) const;
    // Uniform in x, y and z; the translation column is not affected.
    void scale(float value);
    void scale(float value, Mat4* dst) const;
    void scale(float xScale, float yScale, float zScale);
    void scale(float xScale, float yScale, float zScale, Mat4* dst) const;
    void scale(const Vec3& s);
    void scale(const Vec3& s, Mat4* dst) const;
    void translate(float x, float y, float z);
    void translate(float x, float y, float z, Mat4* dst) const;
    void translate(const Vec3& t);
    void translate(const Vec3& t, Mat4* dst) const;

    // Row by row, like the constructor.
    void set(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
             float m32, float m33, float m34, float m41, float m42, float m43, float m44);
    // Column-major input, whereas the sixteen-argument overload takes rows. Mixing them up
    // transposes the matrix.
    void set(const float* mat);
    void set(const Mat4& mat) { *this = mat; }
    void setIdentity();
    void setZero();

    void subtract(const Mat4& mat);
    static void subtract(const Mat4& m1, const Mat4& m2, Mat4* dst);

    // w = 1.
    void transformPoint(Vec3* point) const { transformVector(point->x, point->y, point->z, 1.0f, point); }
    // The source components are passed by value, so dst may be the same object as point.
    void transformPoint(const Vec3& point, Vec3* dst) const { transformVector(point.x, point.y, point.z, 1.0f, dst); }
    // w = 0.
    void transformVector(Vec3* vector) const { transformVector(vector->x, vector->y, vector->z, 0.0f, vector); }
    // Translation has no effect here. Normals under a non-uniform scale need the inverse transpose
    // rather than this matrix.
    void transformVector(const Vec3& vector, Vec3* dst) const { transformVector(vector.x, vector.y, vector.z, 0.0f, dst); }
    void transformVector(float x, float y, float z, float w, Vec3* dst) const;
    void transformVector(Vec4* vector) const { transformVector(*vector, vector); }
    // Uses the w stored in the vector and returns all four components, which makes it the version
    // to use with a projection before the divide by w.
    void transformVector(const Vec4& vector, Vec4* dst) const;

    // For a pure rotation this equals the inverse; with scale or translation it does not.
    void transpose();
    Mat4 getTransposed() const;

    Mat4 operator+(const Mat4& mat) const;
    Mat4& operator+=(const Mat4& mat) { add(mat); return *this; }
    Mat4 operator-(const Mat4& mat) const;
    Mat4& operator-=(const Mat4& mat) { subtract(mat); return *this; }
    Mat4 operator-() const { return getNegated(); }
    // In a * b the right-hand matrix acts on a vector first, so a parent transform goes on the
    // left of a child's.
    Mat4 operator*(const Mat4& mat) const;
    Mat4& operator*=(const Mat4& mat) { multiply(mat); return *this; }
    // Exact element-wise comparison.
    bool operator==(const Mat4& mat) const;
    bool operator!=(const Mat4& mat) const { return !(*this == mat); }

    static const Mat4 ZERO;
    static const Mat4 IDENTITY;
};

// Direction transform (w = 0).
inline Vec3 operator*(const Mat4& m, const Vec3& v) {
    // For a matrix that translates by (5, 0, 0), multiplying (1, 0, 0) gives (1, 0, 0), while
    // transformPoint gives (6, 0, 0).
    Vec3 x;
    m.transformVector(v, &x);
    return x;
}

// Unlike the Vec3 operator, this applies the translation in proportion to v.w.
inline Vec4 operator*(const Mat4& m, const Vec4& v) {
    Vec4 x;
    m.transformVector(v, &x);
    return x;
}

} // namespace engine
