// Vec3: a 3D vector or point of floats.
#pragma once

#include "engine/math/CCMathBase.h"

#include <cstdint>

namespace engine {

// Holds three floats with the arithmetic used on points, directions and colours. Small operations
// are inline, and many are constexpr so they can be used in constant expressions; the heavier ones
// are only declared here. Instance methods change the vector in place, static forms write their
// result through dst, and the binary operators return a new value. The compound operators mostly
// forward to the named methods, so a change to add, subtract or scale changes them too.
class Vec3 {
public:
    // Keep these three adjacent and in this order: the static cross passes the address of x as an
    // array of three floats.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
    // The pointer must lead to at least three readable floats; it is not checked for null.
    explicit Vec3(const float* array) { set(array); }
    // The difference p2 - p1.
    constexpr Vec3(const Vec3& p1, const Vec3& p2) : x(p2.x - p1.x), y(p2.y - p1.y), z(p2.z - p1.z) {}
    constexpr Vec3(const Vec3&) = default;
    constexpr Vec3& operator=(const Vec3&) = default;

    // 0xRRGGBB, each byte divided by 255.
    static Vec3 fromColor(std::uint32_t color);

    void set(float xx, float yy, float zz) { x = xx; y = yy; z = zz; }
    void set(const float* array) { x = array[0]; y = array[1]; z = array[2]; }
    void set(const Vec3& v) { *this = v; }
    // The start point comes first: (1,0,0) and (4,0,0) set (3,0,0).
    void set(const Vec3& p1, const Vec3& p2) { *this = Vec3(p1, p2); }

    void add(const Vec3& v) { x += v.x; y += v.y; z += v.z; }
    static void add(const Vec3& a, const Vec3& b, Vec3* dst);
    void subtract(const Vec3& v) { x -= v.x; y -= v.y; z -= v.z; }
    static void subtract(const Vec3& a, const Vec3& b, Vec3* dst);
    void scale(float s) { x *= s; y *= s; z *= s; }
    void negate() { x = -x; y = -y; z = -z; }

    float dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }
    static float dot(const Vec3& a, const Vec3& b) { return a.dot(b); }
    // this = this x v (right-handed).
    void cross(const Vec3& v);
    static void cross(const Vec3& a, const Vec3& b, Vec3* dst);

    float length() const;
    // Needs no square root, so it is the cheaper choice when lengths are only compared with each
    // other.
    float lengthSquared() const { return x * x + y * y + z * z; }
    float distance(const Vec3& v) const;
    float distanceSquared(const Vec3& v) const;

    void normalize();
    Vec3 getNormalized() const;

    void clamp(const Vec3& min, const Vec3& max);
    static void clamp(const Vec3& v, const Vec3& min, const Vec3& max, Vec3* dst);

    static float angleBetween(const Vec3& a, const Vec3& b);

    // Moves towards target by elapsedTime / (elapsedTime + responseTime) of the way.
    void smooth(const Vec3& target, float elapsedTime, float responseTime);

    constexpr Vec3 operator+(const Vec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(const Vec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Floating-point division by zero is not intercepted: it gives infinities, or NaN for a zero
    // component.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& v) { add(v); return *this; }
    Vec3& operator-=(const Vec3& v) { subtract(v); return *this; }
    Vec3& operator*=(float s) { scale(s); return *this; }
    Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Compares exactly, without a tolerance. Results that differ by rounding are unequal, 0.0
    // equals -0.0, and a vector holding NaN is not equal even to itself.
    constexpr bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vec3& v) const { return !(*this == v); }

    // Only declared here, because a constexpr member of the class's own type would need the class
    // to be complete. The constexpr constructor still lets the definitions be set up before
    // dynamic initialisation, so other static objects can use them.
    static const Vec3 ZERO;
    static const Vec3 ONE;
    static const Vec3 UNIT_X;
    static const Vec3 UNIT_Y;
    static const Vec3 UNIT_Z;
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

} // namespace engine
