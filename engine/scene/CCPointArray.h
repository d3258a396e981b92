#pragma once
// engine::PointArray: an ordered list of control points for splines, and the cardinal spline
// formula shared by the spline actions and the draw node.
#include <vector>

#include <sys/types.h>

#include "engine/core/CCClonable.h"
#include "engine/core/CCRef.h"
#include "engine/math/CCVec2.h"

namespace engine {

class PointArray : public Ref, public Clonable {
public:
    static PointArray* create(ssize_t capacity);
    ~PointArray() override = default;

    bool initWithCapacity(ssize_t capacity);
    void addControlPoint(const Vec2& point);
    void insertControlPoint(const Vec2& point, ssize_t index);
    // Nothing when index lies outside the list.
    void replaceControlPoint(const Vec2& point, ssize_t index);
    void removeControlPointAtIndex(ssize_t index);
    // The index is clamped to the list; a zero point when the list is empty.
    Vec2 getControlPointAtIndex(ssize_t index) const;
    ssize_t count() const { return static_cast<ssize_t>(_controlPoints.size()); }

    PointArray* reverse() const;
    void reverseInline();
    PointArray* clone() const override;

    const std::vector<Vec2>& getControlPoints() const { return _controlPoints; }
    void setControlPoints(std::vector<Vec2> controlPoints) { _controlPoints = std::move(controlPoints); }

private:
    PointArray() = default;
    std::vector<Vec2> _controlPoints;
};

// The point at t (0..1) between p1 and p2 of the cardinal spline through p0..p3; tension 0 gives a
// Catmull-Rom curve, tension 1 straight segments.
Vec2 ccCardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

}  // namespace engine
