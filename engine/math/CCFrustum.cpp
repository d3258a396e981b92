// Frustum planes from a view-projection matrix, and the box culling tests.
#include "engine/math/CCFrustum.h"

#include "engine/math/CCAABB.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCOBB.h"

namespace engine {

// Turns a view-projection matrix into six outward-facing planes, then tests boxes against them one
// plane at a time. A box is out as soon as its innermost corner is in front of one plane; false
// only means that no single plane excludes it, so a box past a frustum corner may be kept. Call
// this again whenever the matrix changes.
bool Frustum::initFrustum(const Mat4& viewProjection) {
    initialized = true;
    createPlane(viewProjection);
    return true;
}

void Frustum::createPlane(const Mat4& viewProjection) {
    const float* m = viewProjection.m;
    const auto row = [m](int i) { return Vec4(m[i], m[4 + i], m[8 + i], m[12 + i]); };
    const Vec4 r0 = row(0);
    const Vec4 r1 = row(1);
    const Vec4 r2 = row(2);
    const Vec4 r3 = row(3);
    // A point is visible while its dot product with q.xyz plus q.w is at least zero; negating the
    // normal turns that into lying behind an outward plane at distance q.w.
    const auto set = [this](int index, const Vec4& q) { planes[index].initPlane(Vec3(-q.x, -q.y, -q.z), q.w); };
    set(LEFT, r3 + r0);
    set(RIGHT, r3 - r0);
    set(BOTTOM, r3 + r1);
    set(TOP, r3 - r1);
    set(NEAR, r3 + r2);
    set(FAR, r3 - r2);
}

bool Frustum::isOutOfFrustum(const AABB& aabb) const {
    if (!initialized) return false;
    // Relies on NEAR and FAR being the last two plane indices.
    const int count = clipZ ? 6 : 4;
    for (int i = 0; i < count; ++i) {
        const Vec3& normal = planes[i].normal;
        // The corner furthest behind the plane: if even that one is in front, the whole box is.
        const Vec3 corner(normal.x < 0.0f ? aabb.max.x : aabb.min.x, normal.y < 0.0f ? aabb.max.y : aabb.min.y,
                          normal.z < 0.0f ? aabb.max.z : aabb.min.z);
        if (planes[i].getSide(corner) == PointSide::FRONT_PLANE) return true;
    }
    return false;
}

bool Frustum::isOutOfFrustum(const OBB& obb) const {
    if (!initialized) return false;
    const Vec3 axes[3] = {obb.xAxis, obb.yAxis, obb.zAxis};
    const Vec3 scaled[3] = {obb.xAxis * obb.extents.x, obb.yAxis * obb.extents.y, obb.zAxis * obb.extents.z};
    const int count = clipZ ? 6 : 4;
    for (int i = 0; i < count; ++i) {
        const Vec3& normal = planes[i].normal;
        Vec3 p = obb.center;
        for (int k = 0; k < 3; ++k) {
            // Steps against the normal along each axis, whichever way the axis points: centre 10,
            // extent 2 and normal +x give 8.
            if (normal.dot(axes[k]) > 0.0f) {
                p -= scaled[k];
            } else {
                p += scaled[k];
            }
        }
        if (planes[i].getSide(p) == PointSide::FRONT_PLANE) return true;
    }
    return false;
}

} // namespace engine
