// Mat4 factories, products, inversion and decomposition.
#include "engine/math/CCMat4.h"

#include "engine/math/CCMathUtil.h"
#include "engine/math/CCQuaternion.h"

#include <cmath>
#include <cstring>

namespace engine {

// Builds 4x4 transforms and combines, inverts and takes them apart, leaving the plain element
// arithmetic to MathUtil. The create functions write a complete matrix into dst, and the rotate,
// scale and translate methods build such a matrix in a local and multiply it onto the right of the
// current one. In-place overloads forward to the dst versions with this as the destination, so
// they rely on MathUtil accepting an output that is also an input. Determinant and inverse share
// one set of 2x2 minors, while the scale, rotation and translation getters go through decompose.
const Mat4 Mat4::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
// The constexpr constructor makes both constants ready before any dynamic initialisation, so
// factories that start from IDENTITY also work when called from static initialisers elsewhere.
const Mat4 Mat4::IDENTITY(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

void Mat4::createLookAt(const Vec3& eyePosition, const Vec3& targetPosition, const Vec3& up, Mat4* dst) {
    createLookAt(eyePosition.x, eyePosition.y, eyePosition.z, targetPosition.x, targetPosition.y,
                 targetPosition.z, up.x, up.y, up.z, dst);
}

// Builds a view matrix: the camera axes become the rows of the rotation part, which takes world
// directions into camera space. The target must differ from the eye, and up must not be parallel
// to the viewing direction, because either case gives a zero vector where an axis is needed.
void Mat4::createLookAt(float eyePositionX, float eyePositionY, float eyePositionZ, float targetPositionX,
                        float targetPositionY, float targetPositionZ, float upX, float upY, float upZ, Mat4* dst) {
    const Vec3 eye(eyePositionX, eyePositionY, eyePositionZ);
    const Vec3 target(targetPositionX, targetPositionY, targetPositionZ);
    Vec3 up(upX, upY, upZ);
    up.normalize();

    // The z axis points from the target back to the eye, so the camera looks along its own -Z.
    Vec3 zaxis = eye - target;
    zaxis.normalize();
    Vec3 xaxis;
    // The order of the operands fixes a right-handed basis: up x z gives +X, then z x x gives the
    // true up, at right angles to both even if the given up was tilted.
    Vec3::cross(up, zaxis, &xaxis);
    xaxis.normalize();
    Vec3 yaxis;
    Vec3::cross(zaxis, xaxis, &yaxis);
    yaxis.normalize();

    float* d = dst->m;
    d[0] = xaxis.x;
    d[1] = yaxis.x;
    d[2] = zaxis.x;
    d[3] = 0.0f;
    d[4] = xaxis.y;
    d[5] = yaxis.y;
    d[6] = zaxis.y;
    d[7] = 0.0f;
    d[8] = xaxis.z;
    d[9] = yaxis.z;
    d[10] = zaxis.z;
    d[11] = 0.0f;
    // The translation is the eye expressed in the rotated axes and negated, so the eye itself maps
    // to the origin. With an eye at (0, 0, 5) looking at the origin, zaxis is (0, 0, 1) and m[14]
    // is -5.
    d[12] = -Vec3::dot(xaxis, eye);
    d[13] = -Vec3::dot(yaxis, eye);
    d[14] = -Vec3::dot(zaxis, eye);
    d[15] = 1.0f;
}

void Mat4::createPerspective(float fieldOfView, float aspectRatio, float zNearPlane, float zFarPlane, Mat4* dst) {
    // Half the field of view, in radians. A 90 degree field gives a theta of pi/4, so f is 1 and
    // m[5] is 1.
    const float theta = fieldOfView * MATH_DEG_TO_RAD * 0.5f;
    // Multiples of pi/2 make the tangent zero or unbounded, so they are refused before dst is
    // touched; a caller gets no signal and keeps whatever dst held.
    if (std::fabs(std::fmod(theta, MATH_PIOVER2)) < MATH_EPSILON) {
        return;
    }
    const float f = 1.0f / std::tan(theta);
    const float k = 1.0f / (zFarPlane - zNearPlane);
    dst->setZero();
    dst->m[0] = (1.0f / aspectRatio) * f;
    dst->m[5] = f;
    // With m[11] at -1 the clip w equals -z. A point at z = -near gets clip z = -near and one at z
    // = -far gets clip z = far, so after the divide depth runs from -1 to 1. The two planes must
    // differ, or k divides by zero.
    dst->m[10] = -(zNearPlane + zFarPlane) * k;
    dst->m[11] = -1.0f;
    dst->m[14] = -2.0f * zFarPlane * zNearPlane * k;
}

void Mat4::createOrthographic(float width, float height, float zNearPlane, float zFarPlane, Mat4* dst) {
    const float halfWidth = width / 2.0f;
    const float halfHeight = height / 2.0f;
    createOrthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, zNearPlane, zFarPlane, dst);
}

void Mat4::createOrthographic(float left, float right, float bottom, float top, float zNearPlane, float zFarPlane,
                              Mat4* dst) {
    // Elements not assigned below must be zero; m[15] starts at 0 here and is set to 1 last, which
    // keeps w at 1 and the projection free of perspective.
    dst->setZero();
    dst->m[0] = 2.0f / (right - left);
    dst->m[5] = 2.0f / (top - bottom);
    // Scale and offset together send z = -near to -1 and z = -far to 1, just as left and right go
    // to -1 and 1 in x. Each pair of bounds must differ, since their difference is a divisor.
    dst->m[10] = 2.0f / (zNearPlane - zFarPlane);
    dst->m[12] = (left + right) / (left - right);
    dst->m[13] = (top + bottom) / (bottom - top);
    dst->m[14] = (zNearPlane + zFarPlane) / (zNearPlane - zFarPlane);
    dst->m[15] = 1.0f;
}

namespace {

// Places an object at objectPosition and turns it along the line to the camera.
// cameraForwardVector may be null; if the camera is also too close to give a direction, the result
// is a pure translation.
void billboard(const Vec3& objectPosition, const Vec3& cameraPosition, const Vec3& cameraUpVector,
               const Vec3* cameraForwardVector, Mat4* dst) {
    const Vec3 delta = cameraPosition - objectPosition;
    // Compares a squared length, so the limit is a distance of about 0.001 units.
    const bool farEnough = delta.lengthSquared() > MATH_EPSILON;

    *dst = Mat4::IDENTITY;
    dst->m[12] = objectPosition.x;
    dst->m[13] = objectPosition.y;
    dst->m[14] = objectPosition.z;

    if (cameraForwardVector || farEnough) {
        // The forward vector is dereferenced only when the camera is too close, and the enclosing
        // condition guarantees it is not null in that case.
        const Vec3 target = farEnough ? cameraPosition : objectPosition - *cameraForwardVector;
        Mat4 lookAt;
        Mat4::createLookAt(objectPosition, target, cameraUpVector, &lookAt);
        const float* l = lookAt.m;
        float* d = dst->m;
        // createLookAt yields a world-to-local rotation, and the inverse of a rotation is its
        // transpose, so rows and columns are swapped while copying. Only the 3x3 part is taken,
        // leaving the translation set above intact. The object's local -Z ends up pointing at the
        // target.
        d[0] = l[0];
        d[1] = l[4];
        d[2] = l[8];
        d[4] = l[1];
        d[5] = l[5];
        d[6] = l[9];
        d[8] = l[2];
        d[9] = l[6];
        d[10] = l[10];
    }
}

} // namespace

void Mat4::createBillboard(const Vec3& objectPosition, const Vec3& cameraPosition, const Vec3& cameraUpVector,
                           Mat4* dst) {
    billboard(objectPosition, cameraPosition, cameraUpVector, nullptr, dst);
}

void Mat4::createBillboard(const Vec3& objectPosition, const Vec3& cameraPosition, const Vec3& cameraUpVector,
                           const Vec3& cameraForwardVector, Mat4* dst) {
    billboard(objectPosition, cameraPosition, cameraUpVector, &cameraForwardVector, dst);
}

void Mat4::createScale(const Vec3& scale, Mat4* dst) { createScale(scale.x, scale.y, scale.z, dst); }

void Mat4::createScale(float xScale, float yScale, float zScale, Mat4* dst) {
    *dst = IDENTITY;
    dst->m[0] = xScale;
    dst->m[5] = yScale;
    dst->m[10] = zScale;
}

// Expects a unit quaternion, as nothing here normalises it; other lengths do not give a pure
// rotation. The doubled components save multiplications. For a quarter turn about Z, z and w are
// both about 0.7071, so zz2 and wz2 are 1 and the first column becomes (0, 1, 0): +X turns to +Y.
void Mat4::createRotation(const Quaternion& q, Mat4* dst) {
    const float x2 = q.x + q.x;
    const float y2 = q.y + q.y;
    const float z2 = q.z + q.z;
    const float xx2 = q.x * x2;
    const float yy2 = q.y * y2;
    const float zz2 = q.z * z2;
    const float xy2 = q.x * y2;
    const float xz2 = q.x * z2;
    const float yz2 = q.y * z2;
    const float wx2 = q.w * x2;
    const float wy2 = q.w * y2;
    const float wz2 = q.w * z2;

    float* d = dst->m;
    d[0] = 1.0f - yy2 - zz2;
    d[1] = xy2 + wz2;
    d[2] = xz2 - wy2;
    d[3] = 0.0f;
    d[4] = xy2 - wz2;
    d[5] = 1.0f - xx2 - zz2;
    d[6] = yz2 + wx2;
    d[7] = 0.0f;
    d[8] = xz2 + wy2;
    d[9] = yz2 - wx2;
    d[10] = 1.0f - xx2 - yy2;
    d[11] = 0.0f;
    d[12] = 0.0f;
    d[13] = 0.0f;
    d[14] = 0.0f;
    d[15] = 1.0f;
}

void Mat4::createRotation(const Vec3& axis, float angle, Mat4* dst) {
    float x = axis.x;
    float y = axis.y;
    float z = axis.z;
    float n = x * x + y * y + z * z;
    // n holds the squared length here and the length after the square root. An axis that is
    // already unit skips the work, and the MATH_EPSILON test avoids dividing by a length near
    // zero, so an axis must be longer than that to be normalised.
    if (n != 1.0f) {
        n = std::sqrt(n);
        if (n > MATH_EPSILON) {
            n = 1.0f / n;
            x *= n;
            y *= n;
            z *= n;
        }
    }

    // From here on this is the axis-angle formula: t times the products of the axis components,
    // plus c on the diagonal and s times the axis off it.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float tx = t * x;
    const float ty = t * y;
    const float tz = t * z;
    const float txy = tx * y;
    const float txz = tx * z;
    const float tyz = ty * z;
    const float sx = s * x;
    const float sy = s * y;
    const float sz = s * z;

    float* d = dst->m;
    d[0] = c + tx * x;
    d[1] = txy + sz;
    d[2] = txz - sy;
    d[3] = 0.0f;
    d[4] = txy - sz;
    d[5] = c + ty * y;
    d[6] = tyz + sx;
    d[7] = 0.0f;
    d[8] = txz + sy;
    d[9] = tyz - sx;
    d[10] = c + tz * z;
    d[11] = 0.0f;
    d[12] = 0.0f;
    d[13] = 0.0f;
    d[14] = 0.0f;
    d[15] = 1.0f;
}

void Mat4::createRotationX(float angle, Mat4* dst) {
    *dst = IDENTITY;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A positive angle turns +Y towards +Z.
    dst->m[5] = c;
    dst->m[6] = s;
    dst->m[9] = -s;
    dst->m[10] = c;
}

void Mat4::createRotationY(float angle, Mat4* dst) {
    *dst = IDENTITY;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The minus sign sits in the first column here, unlike in the X and Z versions, because a
    // positive turn about Y takes +Z towards +X and +X towards -Z.
    dst->m[0] = c;
    dst->m[2] = -s;
    dst->m[8] = s;
    dst->m[10] = c;
}

void Mat4::createRotationZ(float angle, Mat4* dst) {
    *dst = IDENTITY;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A positive angle turns +X towards +Y.
    dst->m[0] = c;
    dst->m[1] = s;
    dst->m[4] = -s;
    dst->m[5] = c;
}

void Mat4::createTranslation(const Vec3& translation, Mat4* dst) {
    createTranslation(translation.x, translation.y, translation.z, dst);
}

void Mat4::createTranslation(float xTranslation, float yTranslation, float zTranslation, Mat4* dst) {
    *dst = IDENTITY;
    dst->m[12] = xTranslation;
    dst->m[13] = yTranslation;
    dst->m[14] = zTranslation;
}

void Mat4::add(float scalar) { add(scalar, this); }

// The scalar goes into all sixteen elements, the bottom row included, so an affine matrix does not
// stay affine.
void Mat4::add(float scalar, Mat4* dst) const { MathUtil::addMatrix(m, scalar, dst->m); }

void Mat4::add(const Mat4& mat) { add(*this, mat, this); }

void Mat4::add(const Mat4& m1, const Mat4& m2, Mat4* dst) { MathUtil::addMatrix(m1.m, m2.m, dst->m); }

// Splits the matrix in stages, writing each requested output as soon as it is known. When false is
// returned, translation and scale have therefore already been written and only rotation is
// untouched. Shear is not detected.
bool Mat4::decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const {
    if (translation) {
        translation->set(m[12], m[13], m[14]);
    }
    if (!scale && !rotation) return true;

    Vec3 xaxis(m[0], m[1], m[2]);
    Vec3 yaxis(m[4], m[5], m[6]);
    Vec3 zaxis(m[8], m[9], m[10]);
    const float scaleX = xaxis.length();
    const float scaleY = yaxis.length();
    float scaleZ = zaxis.length();
    // A mirrored basis is carried by the z scale alone.
    if (determinant() < 0.0f) scaleZ = -scaleZ;

    if (scale) scale->set(scaleX, scaleY, scaleZ);
    if (!rotation) return true;

    // A collapsed axis has no direction to recover, and the divisions below would blow up.
    if (scaleX < MATH_TOLERANCE || scaleY < MATH_TOLERANCE || std::fabs(scaleZ) < MATH_TOLERANCE) {
        return false;
    }

    xaxis *= 1.0f / scaleX;
    yaxis *= 1.0f / scaleY;
    // Dividing by a negative scaleZ also flips the axis, turning a mirrored basis back into a
    // proper rotation that a quaternion can express.
    zaxis *= 1.0f / scaleZ;

    // For a rotation this sum equals 4w². The identity gives 4, so s is 0.25 and w is 1. Near a
    // half turn w approaches zero and dividing by it loses precision, so the other branches solve
    // for the largest of x, y and z first.
    const float trace = xaxis.x + yaxis.y + zaxis.z + 1.0f;
    if (trace > MATH_EPSILON) {
        const float s = 0.5f / std::sqrt(trace);
        rotation->w = 0.25f / s;
        rotation->x = (yaxis.z - zaxis.y) * s;
        rotation->y = (zaxis.x - xaxis.z) * s;
        rotation->z = (xaxis.y - yaxis.x) * s;
    } else if (xaxis.x > yaxis.y && xaxis.x > zaxis.z) {
        // The root is taken of 4x² here. A half turn about X has the diagonal (1, -1, -1), so the
        // sum is 4, s is 0.25 and x comes out as 1.
        const float s = 0.5f / std::sqrt(1.0f + xaxis.x - yaxis.y - zaxis.z);
        rotation->w = (yaxis.z - zaxis.y) * s;
        rotation->x = 0.25f / s;
        rotation->y = (yaxis.x + xaxis.y) * s;
        rotation->z = (zaxis.x + xaxis.z) * s;
    } else if (yaxis.y > zaxis.z) {
        const float s = 0.5f / std::sqrt(1.0f + yaxis.y - xaxis.x - zaxis.z);
        rotation->w = (zaxis.x - xaxis.z) * s;
        rotation->x = (yaxis.x + xaxis.y) * s;
        rotation->y = 0.25f / s;
        rotation->z = (zaxis.y + yaxis.z) * s;
    } else {
        const float s = 0.5f / std::sqrt(1.0f + zaxis.z - xaxis.x - yaxis.y);
        rotation->w = (xaxis.y - yaxis.x) * s;
        rotation->x = (zaxis.x + xaxis.z) * s;
        rotation->y = (zaxis.y + yaxis.z) * s;
        rotation->z = 0.25f / s;
    }
    return true;
}

namespace {

// The twelve 2x2 minors of the upper (a) and lower (b) two rows.
struct Minors {
    // The a minors use m[0..7], which are matrix columns 0 and 1, and the b minors use m[8..15],
    // columns 2 and 3. The digits 0 to 5 stand for the row pairs 01, 02, 03, 12, 13 and 23.
    float a0, a1, a2, a3, a4, a5;
    float b0, b1, b2, b3, b4, b5;
};

Minors minorsOf(const float* m) {
    Minors k;
    k.a0 = m[0] * m[5] - m[1] * m[4];
    k.a1 = m[0] * m[6] - m[2] * m[4];
    k.a2 = m[0] * m[7] - m[3] * m[4];
    k.a3 = m[1] * m[6] - m[2] * m[5];
    k.a4 = m[1] * m[7] - m[3] * m[5];
    k.a5 = m[2] * m[7] - m[3] * m[6];
    k.b0 = m[8] * m[13] - m[9] * m[12];
    k.b1 = m[8] * m[14] - m[10] * m[12];
    k.b2 = m[8] * m[15] - m[11] * m[12];
    k.b3 = m[9] * m[14] - m[10] * m[13];
    k.b4 = m[9] * m[15] - m[11] * m[13];
    k.b5 = m[10] * m[15] - m[11] * m[14];
    return k;
}

// Laplace expansion over column pairs: each a minor meets the b minor of the two remaining rows,
// so the indices of a product add up to 5. The signs belong to the row pairs and must move with
// them.
float determinantOf(const Minors& k) {
    return k.a0 * k.b5 - k.a1 * k.b4 + k.a2 * k.b3 + k.a3 * k.b2 - k.a4 * k.b1 + k.a5 * k.b0;
}

} // namespace

float Mat4::determinant() const { return determinantOf(minorsOf(m)); }

// The result can be ignored because decompose fails only when a rotation is requested.
void Mat4::getScale(Vec3* scale) const { decompose(scale, nullptr, nullptr); }

bool Mat4::getRotation(Quaternion* rotation) const { return decompose(nullptr, rotation, nullptr); }

void Mat4::getTranslation(Vec3* translation) const { decompose(nullptr, nullptr, translation); }

void Mat4::getUpVector(Vec3* dst) const { dst->set(m[4], m[5], m[6]); }

void Mat4::getDownVector(Vec3* dst) const { dst->set(-m[4], -m[5], -m[6]); }

void Mat4::getLeftVector(Vec3* dst) const { dst->set(-m[0], -m[1], -m[2]); }

void Mat4::getRightVector(Vec3* dst) const { dst->set(m[0], m[1], m[2]); }

// Forward is -Z, matching createLookAt. Like the other direction getters it returns the raw
// column, so the vector carries the matrix's scale and is not unit length in general.
void Mat4::getForwardVector(Vec3* dst) const { dst->set(-m[8], -m[9], -m[10]); }

void Mat4::getBackVector(Vec3* dst) const { dst->set(m[8], m[9], m[10]); }

bool Mat4::inverse() {
    const Minors k = minorsOf(m);
    const float det = determinantOf(k);
    if (std::fabs(det) <= MATH_TOLERANCE) return false;

    // The adjugate, built from the same minors.
    Mat4 inv;
    // Collected in a separate matrix because later elements still read the original m.
    inv.m[0] = m[5] * k.b5 - m[6] * k.b4 + m[7] * k.b3;
    inv.m[1] = -m[1] * k.b5 + m[2] * k.b4 - m[3] * k.b3;
    inv.m[2] = m[13] * k.a5 - m[14] * k.a4 + m[15] * k.a3;
    inv.m[3] = -m[9] * k.a5 + m[10] * k.a4 - m[11] * k.a3;

    inv.m[4] = -m[4] * k.b5 + m[6] * k.b2 - m[7] * k.b1;
    inv.m[5] = m[0] * k.b5 - m[2] * k.b2 + m[3] * k.b1;
    inv.m[6] = -m[12] * k.a5 + m[14] * k.a2 - m[15] * k.a1;
    inv.m[7] = m[8] * k.a5 - m[10] * k.a2 + m[11] * k.a1;

    inv.m[8] = m[4] * k.b4 - m[5] * k.b2 + m[7] * k.b0;
    inv.m[9] = -m[0] * k.b4 + m[1] * k.b2 - m[3] * k.b0;
    inv.m[10] = m[12] * k.a4 - m[13] * k.a2 + m[15] * k.a0;
    inv.m[11] = -m[8] * k.a4 + m[9] * k.a2 - m[11] * k.a0;

    inv.m[12] = -m[4] * k.b3 + m[5] * k.b1 - m[6] * k.b0;
    inv.m[13] = m[0] * k.b3 - m[1] * k.b1 + m[2] * k.b0;
    inv.m[14] = -m[12] * k.a3 + m[13] * k.a1 - m[14] * k.a0;
    inv.m[15] = m[8] * k.a3 - m[9] * k.a1 + m[10] * k.a0;

    // Dividing the adjugate by the determinant gives the inverse. For a uniform scale of 2 the
    // determinant is 8 and inv.m[0] is 4, giving 0.5.
    multiply(inv, 1.0f / det, this);
    return true;
}

// The result of inverse() is dropped, so a caller that must tell a singular matrix apart has to
// call inverse() itself.
Mat4 Mat4::getInversed() const {
    Mat4 mat(*this);
    mat.inverse();
    return mat;
}

// Comparing bytes makes this stricter than operator==. createRotationX(0) stores -0 in m[9], so
// this returns false for it although it equals IDENTITY.
bool Mat4::isIdentity() const { return std::memcmp(m, IDENTITY.m, sizeof m) == 0; }

void Mat4::multiply(float scalar) { multiply(scalar, this); }

void Mat4::multiply(float scalar, Mat4* dst) const { multiply(*this, scalar, dst); }

void Mat4::multiply(const Mat4& mat, float scalar, Mat4* dst) { MathUtil::multiplyMatrix(mat.m, scalar, dst->m); }

void Mat4::multiply(const Mat4& mat) { multiply(*this, mat, this); }

void Mat4::multiply(const Mat4& m1, const Mat4& m2, Mat4* dst) { MathUtil::multiplyMatrix(m1.m, m2.m, dst->m); }

void Mat4::negate() { MathUtil::negateMatrix(m, m); }

Mat4 Mat4::getNegated() const {
    Mat4 mat(*this);
    mat.negate();
    return mat;
}

void Mat4::rotate(const Quaternion& q) { rotate(q, this); }

// Multiplying on the right means the new rotation acts on a vector before the existing transform
// does. After a translation by (10, 0, 0), a quarter turn about Z takes the point (1, 0, 0) to (0,
// 1, 0) and then to (10, 1, 0).
void Mat4::rotate(const Quaternion& q, Mat4* dst) const {
    Mat4 r;
    createRotation(q, &r);
    multiply(*this, r, dst);
}

void Mat4::rotate(const Vec3& axis, float angle) { rotate(axis, angle, this); }

void Mat4::rotate(const Vec3& axis, float angle, Mat4* dst) const {
    Mat4 r;
    createRotation(axis, angle, &r);
    multiply(*this, r, dst);
}

void Mat4::rotateX(float angle) { rotateX(angle, this); }

void Mat4::rotateX(float angle, Mat4* dst) const {
    Mat4 r;
    createRotationX(angle, &r);
    multiply(*this, r, dst);
}

void Mat4::rotateY(float angle) { rotateY(angle, this); }

void Mat4::rotateY(float angle, Mat4* dst) const {
    Mat4 r;
    createRotationY(angle, &r);
    multiply(*this, r, dst);
}

void Mat4::rotateZ(float angle) { rotateZ(angle, this); }

void Mat4::rotateZ(float angle, Mat4* dst) const {
    Mat4 r;
    createRotationZ(angle, &r);
    multiply(*this, r, dst);
}

void Mat4::scale(float value) { scale(value, value, value, this); }

void Mat4::scale(float value, Mat4* dst) const { scale(value, value, value, dst); }

void Mat4::scale(float xScale, float yScale, float zScale) { scale(xScale, yScale, zScale, this); }

// Scales the first three columns only, so the translation stays as it was; multiply(float) scales
// all sixteen elements instead.
void Mat4::scale(float xScale, float yScale, float zScale, Mat4* dst) const {
    Mat4 s;
    createScale(xScale, yScale, zScale, &s);
    multiply(*this, s, dst);
}

void Mat4::scale(const Vec3& s) { scale(s.x, s.y, s.z, this); }

void Mat4::scale(const Vec3& s, Mat4* dst) const { scale(s.x, s.y, s.z, dst); }

void Mat4::translate(float x, float y, float z) { translate(x, y, z, this); }

// The offset is measured in the matrix's own axes. On a matrix that scales by 2, translating by
// (5, 0, 0) moves m[12] by 10.
void Mat4::translate(float x, float y, float z, Mat4* dst) const {
    Mat4 t;
    createTranslation(x, y, z, &t);
    multiply(*this, t, dst);
}

void Mat4::translate(const Vec3& t) { translate(t.x, t.y, t.z, this); }

void Mat4::translate(const Vec3& t, Mat4* dst) const { translate(t.x, t.y, t.z, dst); }

void Mat4::set(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
               float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
    *this = Mat4(m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44);
}

// Copies 64 bytes, so mat must point to at least sixteen floats and must not overlap m.
void Mat4::set(const float* mat) { std::memcpy(m, mat, sizeof m); }

void Mat4::setIdentity() { *this = IDENTITY; }

void Mat4::setZero() { std::memset(m, 0, sizeof m); }

void Mat4::subtract(const Mat4& mat) { subtract(*this, mat, this); }

void Mat4::subtract(const Mat4& m1, const Mat4& m2, Mat4* dst) { MathUtil::subtractMatrix(m1.m, m2.m, dst->m); }

// Hands over the address of x as the start of an array, which relies on Vec3 keeping x, y and z
// next to each other. The resulting w is dropped and no perspective divide takes place.
void Mat4::transformVector(float x, float y, float z, float w, Vec3* dst) const {
    MathUtil::transformVec4(m, x, y, z, w, &dst->x);
}

void Mat4::transformVector(const Vec4& vector, Vec4* dst) const {
    MathUtil::transformVec4(m, &vector.x, &dst->x);
}

void Mat4::transpose() { MathUtil::transposeMatrix(m, m); }

Mat4 Mat4::getTransposed() const {
    Mat4 mat(*this);
    mat.transpose();
    return mat;
}

Mat4 Mat4::operator+(const Mat4& mat) const {
    Mat4 result;
    add(*this, mat, &result);
    return result;
}

Mat4 Mat4::operator-(const Mat4& mat) const {
    Mat4 result;
    subtract(*this, mat, &result);
    return result;
}

Mat4 Mat4::operator*(const Mat4& mat) const {
    Mat4 result;
    multiply(*this, mat, &result);
    return result;
}

// Compares as floats: 0 equals -0, and a matrix holding a NaN is not equal even to itself.
bool Mat4::operator==(const Mat4& mat) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != mat.m[i]) return false;
    }
    return true;
}

} // namespace engine
