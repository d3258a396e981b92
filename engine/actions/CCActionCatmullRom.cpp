// Spline actions over a PointArray.
#include "engine/actions/CCActionCatmullRom.h"

#include <new>

#include "engine/scene/CCNode.h"

namespace engine {

namespace {

// Builds the four spline actions and drives their targets through control points. The factories,
// clones and reverses all go through make, so they share one failure path that yields null.
// startWithTarget must run before update, because it derives the share of time per segment and
// records where the target stands. update picks the segment and the local time, computes a curve
// point and hands it to the virtual updatePosition, which the By variants override to add the
// starting position.
template <class T>
T* make(float duration, PointArray* points, float tension) {
    T* action = new (std::nothrow) T();
    // Initialisation comes before autorelease, so an object that fails it can still be deleted
    // directly below; deleting null after a failed allocation does nothing.
    if (action != nullptr && action->initWithDuration(duration, points, tension)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

// The relative path turned around so that it ends where it started.
PointArray* reversedRelative(const PointArray* points) {
    // Works in three steps: absolute points become steps, the steps are put in reverse order, and
    // their negated sums become points again. For (0,0), (10,0), (10,5) the steps are (0,0),
    // (10,0), (0,5), and the result is (0,0), (0,-5), (-10,-5).
    PointArray* copy = points->clone();
    const ssize_t count = copy->count();
    Vec2 previous = copy->getControlPointAtIndex(0);
    for (ssize_t i = 1; i < count; ++i) {
        // Reads from points rather than copy, whose earlier entries have already been overwritten
        // with steps.
        const Vec2 current = points->getControlPointAtIndex(i);
        copy->replaceControlPoint(current - previous, i);
        previous = current;
    }
    PointArray* reversed = copy->reverse();
    if (reversed->count() == 0) return reversed;
    // After the reversal the original first point is last; it moves to the front, negated, as the
    // start of the new path, and the count stays the same.
    const Vec2 last = reversed->getControlPointAtIndex(reversed->count() - 1);
    reversed->removeControlPointAtIndex(reversed->count() - 1);
    reversed->insertControlPoint(-last, 0);
    Vec2 p1 = reversed->getControlPointAtIndex(0);
    for (ssize_t i = 1; i < reversed->count(); ++i) {
        const Vec2 p2 = reversed->getControlPointAtIndex(i);
        const Vec2 abs = p1 - p2;
        reversed->replaceControlPoint(abs, i);
        // Carries the running sum forward, so each entry is the previous new point minus one step.
        p1 = abs;
    }
    return reversed;
}

}  // namespace

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return make<CardinalSplineTo>(duration, points, tension);
}

CardinalSplineTo::~CardinalSplineTo() {
    if (_points != nullptr) _points->release();
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    setPoints(points);
    _tension = tension;
    return true;
}

void CardinalSplineTo::setPoints(PointArray* points) {
    // Retaining before releasing keeps the array alive when the same one is set again.
    if (points != nullptr) points->retain();
    if (_points != nullptr) _points->release();
    _points = points;
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    return make<CardinalSplineTo>(_duration, _points != nullptr ? _points->clone() : nullptr, _tension);
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    return make<CardinalSplineTo>(_duration, _points != nullptr ? _points->reverse() : nullptr, _tension);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const ssize_t count = _points != nullptr ? _points->count() : 0;
    // With 5 points there are 4 segments, so each takes 0.25 of the time. Points must be set
    // before the start, since setPoints does not recompute this.
    _deltaT = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
    _previousPosition = target->getPosition();
    _accumulatedDiff = Vec2();
}

void CardinalSplineTo::update(float time) {
    if (_points == nullptr || _points->count() < 2 || _target == nullptr) return;
    ssize_t p;
    float lt;
    // The end is set directly instead of by division: with 5 points p is 4 and lt is 1.
    if (time == 1.0f) {
        p = _points->count() - 1;
        lt = 1.0f;
    } else {
        // For 5 points and time 0.6, p is 2 and lt is (0.6 - 0.5) / 0.25 = 0.4.
        p = static_cast<ssize_t>(time / _deltaT);
        lt = (time - _deltaT * static_cast<float>(p)) / _deltaT;
    }

    // The neighbours reach past both ends: p - 1 is -1 at the start and p + 2 is count + 1 at time
    // 1, so the lookup has to accept such indices.
    Vec2 newPos = ccCardinalSplineAt(_points->getControlPointAtIndex(p - 1), _points->getControlPointAtIndex(p),
                                     _points->getControlPointAtIndex(p + 1), _points->getControlPointAtIndex(p + 2),
                                     _tension, lt);

    // Movement applied by others since our last step stacks on top of the curve.
    const Vec2 diff = _target->getPosition() - _previousPosition;
    if (diff.x != 0 || diff.y != 0) {
        _accumulatedDiff = _accumulatedDiff + diff;
        newPos = newPos + _accumulatedDiff;
    }
    updatePosition(newPos);
}

void CardinalSplineTo::updatePosition(const Vec2& newPos) {
    _target->setPosition(newPos);
    // Must equal the position just set, or the next update would take the action's own step for
    // outside movement.
    _previousPosition = newPos;
}

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return make<CardinalSplineBy>(duration, points, tension);
}

CardinalSplineBy* CardinalSplineBy::clone() const {
    return make<CardinalSplineBy>(_duration, _points != nullptr ? _points->clone() : nullptr, _tension);
}

CardinalSplineBy* CardinalSplineBy::reverse() const {
    return make<CardinalSplineBy>(_duration, _points != nullptr ? reversedRelative(_points) : nullptr, _tension);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    // The control points are offsets from this position, taken afresh on each start.
    _startPosition = target->getPosition();
}

void CardinalSplineBy::updatePosition(const Vec2& newPos) {
    // With a start of (100,50) and a curve point of (10,0) the target goes to (110,50). The sum is
    // what gets remembered, because update compares it with the target's real position.
    const Vec2 p = newPos + _startPosition;
    _target->setPosition(p);
    _previousPosition = p;
}

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    // Catmull-Rom is the cardinal spline with tension 0.5, so the caller gives no tension.
    return make<CatmullRomTo>(duration, points, 0.5f);
}

CatmullRomTo* CatmullRomTo::clone() const {
    // Overridden so that the copy is a CatmullRomTo and not a plain CardinalSplineTo.
    return make<CatmullRomTo>(_duration, _points != nullptr ? _points->clone() : nullptr, 0.5f);
}

CatmullRomTo* CatmullRomTo::reverse() const {
    return make<CatmullRomTo>(_duration, _points != nullptr ? _points->reverse() : nullptr, 0.5f);
}

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    return make<CatmullRomBy>(duration, points, 0.5f);
}

CatmullRomBy* CatmullRomBy::clone() const {
    return make<CatmullRomBy>(_duration, _points != nullptr ? _points->clone() : nullptr, 0.5f);
}

CatmullRomBy* CatmullRomBy::reverse() const {
    return make<CatmullRomBy>(_duration, _points != nullptr ? reversedRelative(_points) : nullptr, 0.5f);
}

}  // namespace engine
