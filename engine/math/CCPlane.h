// Plane: the points p with normal . p = dist, and which side of it a point lies on.
#pragma once

#include "engine/math/CCVec3.h"

namespace engine {

enum class PointSide {
    IN_PLANE = 0,
    FRONT_PLANE = 1, // the side the normal points to
    BEHIND_PLANE = 2,
};

class Plane {
public:
    Vec3 normal{0.0f, 0.0f, 1.0f};
    float dist = 0.0f;

    Plane() = default;
    Plane(const Vec3& p1, const Vec3& p2, const Vec3& p3) { initPlane(p1, p2, p3); }
    Plane(const Vec3& planeNormal, float distance) { initPlane(planeNormal, distance); }
    Plane(const Vec3& planeNormal, const Vec3& point) { initPlane(planeNormal, point); }

    // Through three points; the normal follows (p2 - p1) x (p3 - p2).
    void initPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3);
    // Scales normal and distance together so the normal has unit length; a zero normal is not checked.
    void initPlane(const Vec3& planeNormal, float distance);
    void initPlane(const Vec3& planeNormal, const Vec3& point);

    const Vec3& getNormal() const { return normal; }
    float getDist() const { return dist; }

    // Signed distance from the plane, positive in front.
    float dist2Plane(const Vec3& p) const { return normal.dot(p) - dist; }
    PointSide getSide(const Vec3& point) const;
};

} // namespace engine
