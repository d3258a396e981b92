// AABB: an axis-aligned 3D box given by its minimum and maximum corners.
#pragma once

#include "engine/math/CCVec3.h"

namespace engine {

struct AABB {
    Vec3 min;
    Vec3 max;

    constexpr AABB() = default;
    constexpr AABB(const Vec3& minCorner, const Vec3& maxCorner) : min(minCorner), max(maxCorner) {}
};

} // namespace engine
