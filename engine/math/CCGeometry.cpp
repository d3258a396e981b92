// Size and Rect tests and merges.
#include "engine/math/CCGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Compares, intersects and merges sizes and rectangles stored as an origin plus an extent. Most
// tests take the origin as the lower edge, so a rectangle with a negative size contains no point;
// unionWithRect sorts the edges of both inputs first.
const Size Size::ZERO(0.0f, 0.0f);
const Rect Rect::ZERO(0.0f, 0.0f, 0.0f, 0.0f);

bool Size::equals(const Size& target) const {
    return std::fabs(width - target.width) < MATH_FLOAT_SMALL && std::fabs(height - target.height) < MATH_FLOAT_SMALL;
}

// Compares origin and size, not the area covered: x 2 with width -2 differs from x 0 with width 2.
bool Rect::equals(const Rect& rect) const { return origin.equals(rect.origin) && size.equals(rect.size); }

bool Rect::containsPoint(const Vec2& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& rect) const {
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || rect.getMinY() > getMaxY() ||
             getMinY() > rect.getMaxY());
}

bool Rect::intersectsCircle(const Vec2& center, float radius) const {
    const float halfWidth = size.width / 2.0f;
    const float halfHeight = size.height / 2.0f;
    const float dx = std::fabs(center.x - (origin.x + halfWidth));
    const float dy = std::fabs(center.y - (origin.y + halfHeight));
    if (dx > halfWidth + radius || dy > halfHeight + radius) return false;
    // The centre is level with the rectangle on one axis, and the test above has already shown the
    // other axis to be within reach.
    if (dx <= halfWidth || dy <= halfHeight) return true;
    const float cx = dx - halfWidth;
    const float cy = dy - halfHeight;
    // Only the corner is left to check. For a 4 x 2 rectangle at the origin and centre (6, 3), cx
    // = 2 and cy = 1, so radius 3 hits (5 <= 9) and radius 2 misses (5 > 4).
    return cx * cx + cy * cy <= radius * radius;
}

// An empty rectangle still counts as a point: merging Rect::ZERO with a 1 x 1 one at (5, 5) gives
// 6 x 6 from the origin.
void Rect::merge(const Rect& rect) {
    const float minX = std::min(getMinX(), rect.getMinX());
    const float minY = std::min(getMinY(), rect.getMinY());
    const float maxX = std::max(getMaxX(), rect.getMaxX());
    const float maxY = std::max(getMaxY(), rect.getMaxY());
    setRect(minX, minY, maxX - minX, maxY - minY);
}

Rect Rect::unionWithRect(const Rect& rect) const {
    // With x 5 and width -3 the edges become 2 and 5.
    const float thisLeft = std::min(origin.x, origin.x + size.width);
    const float thisRight = std::max(origin.x, origin.x + size.width);
    const float thisBottom = std::min(origin.y, origin.y + size.height);
    const float thisTop = std::max(origin.y, origin.y + size.height);
    const float otherLeft = std::min(rect.origin.x, rect.origin.x + rect.size.width);
    const float otherRight = std::max(rect.origin.x, rect.origin.x + rect.size.width);
    const float otherBottom = std::min(rect.origin.y, rect.origin.y + rect.size.height);
    const float otherTop = std::max(rect.origin.y, rect.origin.y + rect.size.height);

    const float left = std::min(thisLeft, otherLeft);
    const float right = std::max(thisRight, otherRight);
    const float bottom = std::min(thisBottom, otherBottom);
    const float top = std::max(thisTop, otherTop);
    return {left, bottom, right - left, top - bottom};
}

} // namespace engine
