#pragma once
// Internal: conversions between the engine's vectors and Chipmunk's, and the checks that keep
// Chipmunk's hard assertions (which abort the process) from being reached.
#include <chipmunk/chipmunk.h>

#include <cfloat>
#include <cmath>

#include "engine/math/CCGeometry.h"
#include "engine/math/CCVec2.h"

namespace engine::physicshelper {

inline Vec2 cpv2point(const cpVect& v)
{
    return Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}
inline cpVect point2cpv(const Vec2& p)
{
    return cpv(p.x, p.y);
}
inline cpFloat float2cpfloat(float f)
{
    return static_cast<cpFloat>(f);
}
inline float cpfloat2float(cpFloat f)
{
    return static_cast<float>(f);
}

inline bool finite(float f)
{
    return std::isfinite(f);
}
inline bool finite(const Vec2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
inline bool finite(const Size& s)
{
    return std::isfinite(s.width) && std::isfinite(s.height);
}

} // namespace engine::physicshelper
