#pragma once
// Sampling of the curves the draw node and the immediate drawing functions both draw. Each fills
// `out` with segments + 1 points.
#include "engine/math/CCVec2.h"
#include "engine/scene/CCPointArray.h"

namespace engine::curvepoints {

// The last point is exactly the destination.
inline void quadBezier(
    Vec2* out, const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments)
{
    float t = 0.0f;
    for (unsigned int i = 0; i < segments; ++i) {
        const float u = 1 - t;
        out[i].x = u * u * origin.x + 2.0f * u * t * control.x + t * t * destination.x;
        out[i].y = u * u * origin.y + 2.0f * u * t * control.y + t * t * destination.y;
        t += 1.0f / static_cast<float>(segments);
    }
    out[segments] = destination;
}

// The last point is exactly the destination.
inline void cubicBezier(Vec2* out, const Vec2& origin, const Vec2& control1, const Vec2& control2,
    const Vec2& destination, unsigned int segments)
{
    float t = 0.0f;
    for (unsigned int i = 0; i < segments; ++i) {
        const float u = 1 - t;
        out[i].x = u * u * u * origin.x + 3.0f * u * u * t * control1.x + 3.0f * u * t * t * control2.x
            + t * t * t * destination.x;
        out[i].y = u * u * u * origin.y + 3.0f * u * u * t * control1.y + 3.0f * u * t * t * control2.y
            + t * t * t * destination.y;
        t += 1.0f / static_cast<float>(segments);
    }
    out[segments] = destination;
}

// `config` holds at least one point.
inline void cardinalSpline(Vec2* out, PointArray* config, float tension, unsigned int segments)
{
    const auto count = static_cast<ssize_t>(config->count());
    const float deltaT = 1.0f / static_cast<float>(count);
    for (unsigned int i = 0; i < segments + 1; ++i) {
        const float dt = static_cast<float>(i) / static_cast<float>(segments);
        ssize_t p = 0;
        float lt = 0.0f;
        if (dt == 1.0f) {
            p = count - 1;
            lt = 1.0f;
        } else {
            p = static_cast<ssize_t>(dt / deltaT);
            lt = (dt - deltaT * static_cast<float>(p)) / deltaT;
        }
        out[i] = ccCardinalSplineAt(config->getControlPointAtIndex(p - 1), config->getControlPointAtIndex(p),
            config->getControlPointAtIndex(p + 1), config->getControlPointAtIndex(p + 2), tension, lt);
    }
}

} // namespace engine::curvepoints
