// Plane construction and side tests.
#include "engine/math/CCPlane.h"

#include <cmath>

namespace engine {

void Plane::initPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    const Vec3 p21 = p2 - p1;
    const Vec3 p32 = p3 - p2;
    // Swapping two of the points reverses the cross product, and with it the front side.
    Vec3::cross(p21, p32, &normal);
    normal.normalize();
    dist = normal.dot(p1);
}

// Dividing both by one length keeps the same set of points: n = (0, 0, 2) with d = 6 becomes
// normal (0, 0, 1) with dist 3.
void Plane::initPlane(const Vec3& n, float d) {
    const float oneOverLength = 1.0f / n.length();
    normal = n * oneOverLength;
    dist = d * oneOverLength;
}

void Plane::initPlane(const Vec3& n, const Vec3& point) {
    normal = n.getNormalized();
    dist = normal.dot(point);
}

// sideOfPoint() casts this result by its number, so both enums must keep matching values.
PointSide Plane::getSide(const Vec3& point) const {
    const float d = dist2Plane(point);
    if (d > 0.0f) return PointSide::FRONT_PLANE;
    if (d < 0.0f) return PointSide::BEHIND_PLANE;
    return PointSide::IN_PLANE;
}

} // namespace engine
