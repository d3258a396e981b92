// engine::PointArray and the cardinal spline point.
#include "engine/scene/CCPointArray.h"

#include <algorithm>
#include <new>

namespace engine {

// The capacity only reserves room: create(4) returns an array whose count is 0. The init step
// cannot report failure, so null means that the allocation failed, and deleting null is harmless.
PointArray* PointArray::create(ssize_t capacity) {
    PointArray* points = new (std::nothrow) PointArray();
    if (points != nullptr && points->initWithCapacity(capacity)) {
        points->autorelease();
        return points;
    }
    delete points;
    return nullptr;
}

bool PointArray::initWithCapacity(ssize_t capacity) {
    _controlPoints.clear();
    // A negative capacity cast to size_t would become a huge number and make reserve throw, so
    // only positive values get through.
    if (capacity > 0) _controlPoints.reserve(static_cast<std::size_t>(capacity));
    return true;
}

void PointArray::addControlPoint(const Vec2& point) { _controlPoints.push_back(point); }

void PointArray::insertControlPoint(const Vec2& point, ssize_t index) {
    // The upper bound is count() and not count() - 1, because inserting at the end is valid. With
    // 3 points, index 9 appends at 3 and index -2 inserts at 0.
    index = std::clamp<ssize_t>(index, 0, count());
    _controlPoints.insert(_controlPoints.begin() + index, point);
}

void PointArray::replaceControlPoint(const Vec2& point, ssize_t index) {
    if (index < 0 || index >= count()) return;
    _controlPoints[static_cast<std::size_t>(index)] = point;
}

void PointArray::removeControlPointAtIndex(ssize_t index) {
    if (index < 0 || index >= count()) return;
    _controlPoints.erase(_controlPoints.begin() + index);
}

Vec2 PointArray::getControlPointAtIndex(ssize_t index) const {
    if (_controlPoints.empty()) return Vec2();
    // The empty case has to return earlier, since clamp needs an upper bound that is not below 0.
    // With 3 points, index 5 gives point 2.
    index = std::clamp<ssize_t>(index, 0, count() - 1);
    return _controlPoints[static_cast<std::size_t>(index)];
}

// Leaves this list as it is and returns an autoreleased copy in opposite order, whereas
// reverseInline changes the list itself.
PointArray* PointArray::reverse() const {
    PointArray* reversed = PointArray::create(count());
    reversed->_controlPoints.assign(_controlPoints.rbegin(), _controlPoints.rend());
    return reversed;
}

void PointArray::reverseInline() { std::reverse(_controlPoints.begin(), _controlPoints.end()); }

PointArray* PointArray::clone() const {
    PointArray* copy = PointArray::create(count());
    copy->_controlPoints = _controlPoints;
    return copy;
}

// Weights the four points with cubic polynomials in t. At t = 0 the weights are 0, 1, 0, 0, which
// gives p1, and at t = 1 they are 0, 0, 1, 0, which gives p2. With tension 0 and t = 0.5 they are
// -0.0625, 0.5625, 0.5625, -0.0625. Tension 1 makes s zero, so p0 and p3 drop out.
Vec2 ccCardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float s = (1 - tension) / 2;
    const float b1 = s * ((-t3 + (2 * t2)) - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    const float x = p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4;
    const float y = p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4;
    return Vec2(x, y);
}

}  // namespace engine
