// Quaternion construction, inversion and the interpolations.
#include "engine/math/CCQuaternion.h"

#include "engine/math/CCMat4.h"

#include <cmath>

namespace engine {

// A function-local static is ready on first use, so static initialisers in other source files can
// call this in any order.
const Quaternion& Quaternion::identity() {
    static const Quaternion value(0.0f, 0.0f, 0.0f, 1.0f);
    return value;
}

const Quaternion& Quaternion::zero() {
    static const Quaternion value(0.0f, 0.0f, 0.0f, 0.0f);
    return value;
}

void Quaternion::createFromRotationMatrix(const Mat4& m, Quaternion* dst) { m.getRotation(dst); }

void Quaternion::createFromAxisAngle(const Vec3& axis, float angle, Quaternion* dst) {
    // A rotation applies the quaternion on both sides of the vector, so each side carries half the
    // angle. A turn of pi about (0, 0, 2) gives about (0, 0, 1, 0).
    const float halfAngle = angle * 0.5f;
    const float sinHalfAngle = std::sin(halfAngle);
    const Vec3 normal = axis.getNormalized();
    dst->x = normal.x * sinHalfAngle;
    dst->y = normal.y * sinHalfAngle;
    dst->z = normal.z * sinHalfAngle;
    dst->w = std::cos(halfAngle);
}

Quaternion Quaternion::getConjugated() const {
    Quaternion q(*this);
    q.conjugate();
    return q;
}

// The inverse is the conjugate divided by the squared norm: (0, 0, 0, 2) has n = 4 and becomes (0,
// 0, 0, 0.5). At a squared norm of exactly 1 the conjugate alone is enough.
bool Quaternion::inverse() {
    float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f) {
        conjugate();
        return true;
    }
    // NOTE: the squared norm is compared, so small non-zero quaternions count as singular too.
    if (n < MATH_EPSILON) return false;
    n = 1.0f / n;
    x = -x * n;
    y = -y * n;
    z = -z * n;
    w = w * n;
    return true;
}

// The result of inverse() is dropped here, so a quaternion it rejects comes back as an unchanged
// copy.
Quaternion Quaternion::getInversed() const {
    Quaternion q(*this);
    q.inverse();
    return q;
}

// All four components are computed before dst is written, so dst may be q1 or q2. The member
// multiply() relies on this, since it passes this as both q1 and dst.
void Quaternion::multiply(const Quaternion& q1, const Quaternion& q2, Quaternion* dst) {
    const float xx = q1.w * q2.x + q1.x * q2.w + q1.y * q2.z - q1.z * q2.y;
    const float yy = q1.w * q2.y - q1.x * q2.z + q1.y * q2.w + q1.z * q2.x;
    const float zz = q1.w * q2.z + q1.x * q2.y - q1.y * q2.x + q1.z * q2.w;
    const float ww = q1.w * q2.w - q1.x * q2.x - q1.y * q2.y - q1.z * q2.z;
    dst->set(xx, yy, zz, ww);
}

void Quaternion::normalize() {
    float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f) return;
    n = std::sqrt(n);
    // The length is compared here, not the squared norm as in inverse(). Shorter quaternions, zero
    // included, stay as they are, so the result is not guaranteed to have unit length.
    if (n < MATH_EPSILON) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
    z *= n;
    w *= n;
}

Quaternion Quaternion::getNormalized() const {
    Quaternion q(*this);
    q.normalize();
    return q;
}

float Quaternion::toAxisAngle(Vec3* axis) const {
    // acos needs the w of a unit quaternion, so a normalised copy is used and this object stays
    // unchanged. (0, 0, 0.7071, 0.7071) gives the axis (0, 0, 1) and an angle of about pi / 2.
    const Quaternion q = getNormalized();
    axis->set(q.x, q.y, q.z);
    axis->normalize();
    return 2.0f * std::acos(q.w);
}

// The blend is not renormalised: halfway between (0, 0, 0, 1) and (0, 0, 1, 0) it is (0, 0, 0.5,
// 0.5), of length 0.707. The exact ends return plain copies, and t is not clamped.
void Quaternion::lerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst) {
    if (t == 0.0f) {
        *dst = q1;
        return;
    }
    if (t == 1.0f) {
        *dst = q2;
        return;
    }
    const float t1 = 1.0f - t;
    dst->set(t1 * q1.x + t * q2.x, t1 * q1.y + t * q2.y, t1 * q1.z + t * q2.z, t1 * q1.w + t * q2.w);
}

void Quaternion::slerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst) {
    if (t == 0.0f || q1 == q2) {
        *dst = q1;
        return;
    }
    if (t == 1.0f) {
        *dst = q2;
        return;
    }

    // Polynomial approximation of sin(k theta) / sin(theta) with one Newton step for the inverse
    // square root; far cheaper than acos and sin and accurate to float precision for unit input.
    const float cosTheta = q1.x * q2.x + q1.w * q2.w + q1.y * q2.y + q1.z * q2.z;
    // q and -q are the same rotation, so a negative dot product flips the sign of q1's weight to
    // take the shorter arc. The result then lies on q2's side. halfY stays within 1 to 2 for unit
    // input.
    const float alpha = cosTheta >= 0.0f ? 1.0f : -1.0f;
    const float halfY = 1.0f + alpha * cosTheta;

    // The arc is split at its midpoint. Afterwards u is the fraction from the midpoint towards the
    // nearer end and v = 1 - u. f2a equals u in the first half and f2b in the second, the other
    // being 0: t = 0.25 gives f2a = 0.5, f2b = 0, v = 0.5.
    float f2b = t - 0.5f;
    float u = f2b >= 0.0f ? f2b : -f2b;
    const float f2a = u - f2b;
    f2b += u;
    u += u;
    const float v = 1.0f - u;

    // A quadratic first guess at 1 / sqrt(2 * halfY), which is half the secant of half the angle.
    // The Newton step below refines it.
    const float halfSecHalfTheta0 = 1.09f - (0.476537f - 0.0903321f * halfY) * halfY;
    const float halfSecHalfTheta =
        halfSecHalfTheta0 * (1.5f - halfY * halfSecHalfTheta0 * halfSecHalfTheta0);
    // One minus the cosine of half the angle, the small variable in which the series is expanded.
    // It is near 0 for close rotations, where the series tends to 1.
    const float versHalfTheta = 1.0f - halfY * halfSecHalfTheta;

    const float sqNotU = v * v;
    const float sqU = u * u;
    const auto series = [versHalfTheta](float a) {
        return 1.0f + versHalfTheta * (a - 1.0f) *
                          (-0.33333334f +
                           versHalfTheta * (a - 4.0f) *
                               (0.033333335f +
                                versHalfTheta * (a - 9.0f) *
                                    (-0.0015873016f + versHalfTheta * (a - 16.0f) * 4.409171e-5f)));
    };
    // The midpoint is (q1 + q2) * halfSecHalfTheta, so its share adds equally to both weights. For
    // nearly equal inputs at t = 0.25, bias is 0.25, beta 0.75 and gamma 0.25, the same as a
    // linear blend.
    const float bias = v * halfSecHalfTheta * series(sqNotU);
    const float su = series(sqU);

    const float beta = alpha * (f2a * su + bias);
    const float gamma = f2b * su + bias;

    const float rx = beta * q1.x + gamma * q2.x;
    const float ry = beta * q1.y + gamma * q2.y;
    const float rz = beta * q1.z + gamma * q2.z;
    const float rw = beta * q1.w + gamma * q2.w;

    // One renormalisation step.
    const float k = 1.5f - 0.5f * (rx * rx + ry * ry + rz * rz + rw * rw);
    dst->set(rx * k, ry * k, rz * k, rw * k);
}

void Quaternion::squad(const Quaternion& q1, const Quaternion& q2, const Quaternion& s1, const Quaternion& s2,
                       float t, Quaternion* dst) {
    Quaternion a;
    Quaternion b;
    slerpForSquad(q1, q2, t, &a);
    slerpForSquad(s1, s2, t, &b);
    // The last weight is 0 at t = 0 and t = 1 and peaks at 0.5 in the middle, so s1 and s2 bend
    // the curve between the ends without moving them.
    slerpForSquad(a, b, 2.0f * t * (1.0f - t), dst);
}

void Quaternion::slerpForSquad(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst) {
    const float c = q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w;
    // Rounding can push the dot product of unit inputs past 1, which would make the square root
    // below NaN. Equal or opposite inputs also end here, and q1 is returned whatever t is.
    if (std::fabs(c) >= 1.0f) {
        *dst = q1;
        return;
    }
    const float s = std::sqrt(1.0f - c * c);
    // A tiny sine would make the divisions below unstable, so nearly parallel inputs also give q1.
    if (std::fabs(s) <= MATH_SLERP_FOR_SQUAD_TOLERANCE) {
        *dst = q1;
        return;
    }
    const float theta = std::acos(c);
    // For perpendicular inputs at t = 0.5, theta is pi / 2 and both weights are about 0.7071.
    const float r1 = std::sin((1.0f - t) * theta) / s;
    const float r2 = std::sin(t * theta) / s;
    dst->set(q1.x * r1 + q2.x * r2, q1.y * r1 + q2.y * r2, q1.z * r1 + q2.z * r2, q1.w * r1 + q2.w * r2);
}

} // namespace engine
