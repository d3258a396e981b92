// OBB: an oriented 3D box: a centre, three unit axes and the half sizes along them.
#pragma once

#include "engine/math/CCVec3.h"

namespace engine {

struct OBB {
    Vec3 center;
    Vec3 xAxis = Vec3::UNIT_X;
    Vec3 yAxis = Vec3::UNIT_Y;
    Vec3 zAxis = Vec3::UNIT_Z;
    Vec3 extents;
};

} // namespace engine
