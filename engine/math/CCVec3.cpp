// Vec3 operations that are too large to inline.
#include "engine/math/CCVec3.h"

#include "engine/math/CCMathUtil.h"

#include <cmath>

namespace engine {

// Supplies the shared constants and the vector operations that need a square root, an arc tangent,
// a temporary or a helper. The in-place cross and clamp call their static forms with this as both
// input and output, so those static forms have to cope with dst being an operand. Length and
// distance take the root of their squared counterparts, and getNormalized runs normalize on a
// copy.
const Vec3 Vec3::ZERO(0.0f, 0.0f, 0.0f);
const Vec3 Vec3::ONE(1.0f, 1.0f, 1.0f);
const Vec3 Vec3::UNIT_X(1.0f, 0.0f, 0.0f);
const Vec3 Vec3::UNIT_Y(0.0f, 1.0f, 0.0f);
const Vec3 Vec3::UNIT_Z(0.0f, 0.0f, 1.0f);

// Bits above the low 24 are masked away, so an alpha byte there has no effect. 0xFF8000 gives
// about (1, 0.502, 0).
Vec3 Vec3::fromColor(std::uint32_t color) {
    const float r = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(color & 0xFF) / 255.0f;
    return {r, g, b};
}

void Vec3::add(const Vec3& a, const Vec3& b, Vec3* dst) {
    *dst = Vec3(a.x + b.x, a.y + b.y, a.z + b.z);
}

void Vec3::subtract(const Vec3& a, const Vec3& b, Vec3* dst) {
    *dst = Vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}

void Vec3::cross(const Vec3& v) { cross(*this, v, this); }

void Vec3::cross(const Vec3& a, const Vec3& b, Vec3* dst) {
    // Hands over the address of x as the start of three floats, which relies on x, y and z being
    // declared in that order.
    MathUtil::crossVec3(&a.x, &b.x, &dst->x);
}

float Vec3::length() const { return std::sqrt(lengthSquared()); }

float Vec3::distance(const Vec3& v) const { return std::sqrt(distanceSquared(v)); }

float Vec3::distanceSquared(const Vec3& v) const {
    const float dx = v.x - x;
    const float dy = v.y - y;
    const float dz = v.z - z;
    return dx * dx + dy * dy + dz * dz;
}

// (3, 4, 0) has squared length 25, so it is scaled by 1/5 to (0.6, 0.8, 0).
void Vec3::normalize() {
    float n = lengthSquared();
    if (n == 1.0f) return;
    n = std::sqrt(n);
    // A vector this short keeps its value, so a zero vector stays zero instead of being divided by
    // zero.
    if (n < MATH_TOLERANCE) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
    z *= n;
}

Vec3 Vec3::getNormalized() const {
    Vec3 v(*this);
    v.normalize();
    return v;
}

void Vec3::clamp(const Vec3& min, const Vec3& max) { clamp(*this, min, max, this); }

// Works on a copy, so dst may be v, min or max. Where min exceeds max, max wins because it is
// tested last.
void Vec3::clamp(const Vec3& v, const Vec3& min, const Vec3& max, Vec3* dst) {
    Vec3 r = v;
    if (r.x < min.x) r.x = min.x;
    if (r.x > max.x) r.x = max.x;
    if (r.y < min.y) r.y = min.y;
    if (r.y > max.y) r.y = max.y;
    if (r.z < min.z) r.z = min.z;
    if (r.z > max.z) r.z = max.z;
    *dst = r;
}

// The cross product's length over the dot product gives the angle in radians without normalising
// either input: (1,0,0) and (0,2,0) give 2 and 0, a right angle.
float Vec3::angleBetween(const Vec3& a, const Vec3& b) {
    const float dx = a.y * b.z - a.z * b.y;
    const float dy = a.z * b.x - a.x * b.z;
    const float dz = a.x * b.y - a.y * b.x;
    return std::atan2(std::sqrt(dx * dx + dy * dy + dz * dz) + MATH_TINY, dot(a, b));
}

void Vec3::smooth(const Vec3& target, float elapsedTime, float responseTime) {
    // Also avoids 0/0 when both times are zero. With 1 elapsed and a response of 3, a quarter of
    // the gap is closed.
    if (elapsedTime > 0.0f) {
        *this += (target - *this) * (elapsedTime / (elapsedTime + responseTime));
    }
}

} // namespace engine
