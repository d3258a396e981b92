// Size and Rect: the 2D extents and axis-aligned rectangles passed around by value.
#pragma once

#include "engine/math/CCVec2.h"

namespace engine {

class Size {
public:
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size(const Size&) = default;
    constexpr Size& operator=(const Size&) = default;

    void setSize(float w, float h) { width = w; height = h; }
    // Both components differ by less than 2^-23.
    bool equals(const Size& target) const;

    constexpr Size operator+(const Size& s) const { return {width + s.width, height + s.height}; }
    constexpr Size operator-(const Size& s) const { return {width - s.width, height - s.height}; }
    constexpr Size operator*(float a) const { return {width * a, height * a}; }
    // No zero check: dividing by zero gives infinities.
    constexpr Size operator/(float a) const { return {width / a, height / a}; }
    // Exact comparison; use equals() for the tolerant one.
    constexpr bool operator==(const Size& s) const { return width == s.width && height == s.height; }
    constexpr bool operator!=(const Size& s) const { return !(*this == s); }

    static const Size ZERO;
};

// Borders are inclusive. Sizes may be negative; only unionWithRect normalises them.
class Rect {
public:
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& pos, const Size& dimension) : origin(pos), size(dimension) {}
    constexpr Rect(const Rect&) = default;
    constexpr Rect& operator=(const Rect&) = default;

    void setRect(float x, float y, float width, float height) {
        origin.set(x, y);
        size.setSize(width, height);
    }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    bool equals(const Rect& rect) const;
    bool containsPoint(const Vec2& point) const;
    // Rectangles that only share an edge or a corner intersect.
    bool intersectsRect(const Rect& rect) const;
    bool intersectsCircle(const Vec2& center, float radius) const;
    // Grows this rectangle to cover rect too; assumes non-negative sizes.
    void merge(const Rect& rect);
    // The smallest rectangle covering both, with negative sizes handled.
    Rect unionWithRect(const Rect& rect) const;

    // Exact comparison; use equals() for the tolerant one.
    constexpr bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator!=(const Rect& r) const { return !(*this == r); }

    static const Rect ZERO;
};

} // namespace engine
