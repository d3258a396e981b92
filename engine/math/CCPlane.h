// Plane: the points p with normal . p = dist, and which side of it a point lies on.
#pragma once

#include "engine/math/CCVec3.h"

namespace engine {

enum class PointSide {
    IN_PLANE = 0,
    FRONT_PLANE = 1, // the side the normal points to
    BEHIND_PLANE = 2,
};

// The same three answers under the names the scene graph's plane operations use.
enum class PlaneSide {
    ON_PLANE = 0,  // exactly on it, or not a number
    IN_FRONT = 1,
    BEHIND = 2,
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

    void initWithPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3) { initPlane(p1, p2, p3); }
    void initWithNormalAndDistance(const Vec3& planeNormal, float distance) { initPlane(planeNormal, distance); }
    void initWithNormalAndPoint(const Vec3& planeNormal, const Vec3& point) { initPlane(planeNormal, point); }
    float distanceToPoint(const Vec3& point) const { return dist2Plane(point); }
    PlaneSide sideOfPoint(const Vec3& point) const { return static_cast<PlaneSide>(getSide(point)); }
};

} // namespace engine
