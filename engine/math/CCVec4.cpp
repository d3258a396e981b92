// Vec4 operations that are too large to inline.
#include "engine/math/CCVec4.h"

#include <cmath>

namespace engine {

// Supplies the shared constants and the larger four-component operations. Distances are built from
// the subtraction operator and lengthSquared, getNormalized runs normalize on a copy, and the
// in-place clamp calls the static one with itself as the destination. The w component takes part
// in each of these like the other three.
const Vec4 Vec4::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
const Vec4 Vec4::ONE(1.0f, 1.0f, 1.0f, 1.0f);
const Vec4 Vec4::UNIT_X(1.0f, 0.0f, 0.0f, 0.0f);
const Vec4 Vec4::UNIT_Y(0.0f, 1.0f, 0.0f, 0.0f);
const Vec4 Vec4::UNIT_Z(0.0f, 0.0f, 1.0f, 0.0f);
const Vec4 Vec4::UNIT_W(0.0f, 0.0f, 0.0f, 1.0f);

Vec4 Vec4::fromColor(std::uint32_t color) {
    float c[4];
    for (int i = 0; i < 4; ++i) {
        // The shift runs 24, 16, 8, 0, so the highest byte lands in x and the lowest in w:
        // 0xFF000080 gives about (1, 0, 0, 0.502).
        c[i] = static_cast<float>((color >> (24 - 8 * i)) & 0xFF) / 255.0f;
    }
    return Vec4(c);
}

void Vec4::add(const Vec4& a, const Vec4& b, Vec4* dst) { *dst = a + b; }

void Vec4::subtract(const Vec4& a, const Vec4& b, Vec4* dst) { *dst = a - b; }

float Vec4::length() const { return std::sqrt(lengthSquared()); }

float Vec4::distance(const Vec4& v) const { return std::sqrt(distanceSquared(v)); }

float Vec4::distanceSquared(const Vec4& v) const { return (v - *this).lengthSquared(); }

void Vec4::normalize() {
    float n = lengthSquared();
    if (n == 1.0f) return;
    n = std::sqrt(n);
    // Vectors of almost no length are left as they are, which avoids dividing by zero.
    if (n < MATH_TOLERANCE) return;
    scale(1.0f / n);
}

Vec4 Vec4::getNormalized() const {
    Vec4 v(*this);
    v.normalize();
    return v;
}

void Vec4::clamp(const Vec4& min, const Vec4& max) { clamp(*this, min, max, this); }

// The result is gathered in r before dst is written, so dst may be any of the inputs. If a lower
// bound exceeds its upper bound, the upper one wins.
void Vec4::clamp(const Vec4& v, const Vec4& min, const Vec4& max, Vec4* dst) {
    float r[4] = {v.x, v.y, v.z, v.w};
    const float lo[4] = {min.x, min.y, min.z, min.w};
    const float hi[4] = {max.x, max.y, max.z, max.w};
    for (int i = 0; i < 4; ++i) {
        if (r[i] < lo[i]) r[i] = lo[i];
        if (r[i] > hi[i]) r[i] = hi[i];
    }
    dst->set(r);
}

// Reads both as quaternions: dx, dy, dz are the vector part of conjugate(a) times b, and the dot
// product is its scalar part. UNIT_X and UNIT_W give length 1 and dot 0, a right angle.
float Vec4::angleBetween(const Vec4& a, const Vec4& b) {
    const float dx = a.w * b.x - a.x * b.w - a.y * b.z + a.z * b.y;
    const float dy = a.w * b.y - a.y * b.w - a.z * b.x + a.x * b.z;
    const float dz = a.w * b.z - a.z * b.w - a.x * b.y + a.y * b.x;
    return std::atan2(std::sqrt(dx * dx + dy * dy + dz * dz) + MATH_TINY, dot(a, b));
}

} // namespace engine
