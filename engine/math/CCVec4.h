// Vec4: a 4D vector of floats (homogeneous points, colours).
#pragma once

#include "engine/math/CCMathBase.h"

#include <cstdint>

namespace engine {

// Holds four floats and applies its arithmetic to all of them alike, so w gets no special
// homogeneous treatment: adding, scaling and measuring length include it. Small operations are
// inline and the heavier ones are only declared here. Instance methods change the vector in place,
// static forms write through dst, and the binary operators return a new value. The compound
// operators forward to add, subtract and scale, so those methods define their behaviour.
class Vec4 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Uses the member initialisers, so a default vector is all zero, including w. A point that
    // needs w = 1 has to set it explicitly.
    constexpr Vec4() = default;
    constexpr Vec4(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}
    // The pointer must lead to at least four readable floats; it is not checked for null.
    explicit Vec4(const float* array) { set(array); }
    // The difference p2 - p1.
    constexpr Vec4(const Vec4& p1, const Vec4& p2)
        : x(p2.x - p1.x), y(p2.y - p1.y), z(p2.z - p1.z), w(p2.w - p1.w) {}
    constexpr Vec4(const Vec4&) = default;
    constexpr Vec4& operator=(const Vec4&) = default;

    // 0xRRGGBBAA, each byte divided by 255.
    static Vec4 fromColor(std::uint32_t color);

    // Exact test without a tolerance: -0.0 counts as zero, but a tiny rounding remainder does not.
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 0.0f; }
    bool isOne() const { return x == 1.0f && y == 1.0f && z == 1.0f && w == 1.0f; }

    void set(float xx, float yy, float zz, float ww) { x = xx; y = yy; z = zz; w = ww; }
    void set(const float* array) { x = array[0]; y = array[1]; z = array[2]; w = array[3]; }
    void set(const Vec4& v) { *this = v; }
    // The start comes first and the end second, the reverse of the operand order in subtract.
    void set(const Vec4& p1, const Vec4& p2) { *this = Vec4(p1, p2); }

    void add(const Vec4& v) { x += v.x; y += v.y; z += v.z; w += v.w; }
    static void add(const Vec4& a, const Vec4& b, Vec4* dst);
    void subtract(const Vec4& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; }
    static void subtract(const Vec4& a, const Vec4& b, Vec4* dst);
    void scale(float s) { x *= s; y *= s; z *= s; w *= s; }
    void negate() { x = -x; y = -y; z = -z; w = -w; }

    float dot(const Vec4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
    static float dot(const Vec4& a, const Vec4& b) { return a.dot(b); }

    float length() const;
    // Includes w, so the point (3, 4, 0, 1) measures 26, not 25. The same holds for length,
    // distance and normalize.
    float lengthSquared() const { return dot(*this); }
    float distance(const Vec4& v) const;
    float distanceSquared(const Vec4& v) const;

    void normalize();
    Vec4 getNormalized() const;

    void clamp(const Vec4& min, const Vec4& max);
    static void clamp(const Vec4& v, const Vec4& min, const Vec4& max, Vec4* dst);

    static float angleBetween(const Vec4& a, const Vec4& b);

    constexpr Vec4 operator+(const Vec4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vec4 operator-(const Vec4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // A zero divisor is not intercepted and gives infinities or NaN.
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    Vec4& operator+=(const Vec4& v) { add(v); return *this; }
    Vec4& operator-=(const Vec4& v) { subtract(v); return *this; }
    Vec4& operator*=(float s) { scale(s); return *this; }
    // Compares each component exactly, so values that differ only by rounding are unequal and NaN
    // never matches.
    constexpr bool operator==(const Vec4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    constexpr bool operator!=(const Vec4& v) const { return !(*this == v); }

    // Defined in the .cpp, since the class is still incomplete here. Their constexpr constructor
    // lets them be initialised before any dynamic initialisation runs.
    static const Vec4 ZERO;
    static const Vec4 ONE;
    static const Vec4 UNIT_X;
    static const Vec4 UNIT_Y;
    static const Vec4 UNIT_Z;
    static const Vec4 UNIT_W;
};

// Allows the scalar on the left; it forwards to the member operator, so both orders give the same
// result.
constexpr Vec4 operator*(float s, const Vec4& v) { return v * s; }

} // namespace engine
