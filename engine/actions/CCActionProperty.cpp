// Property actions.
#include "engine/actions/CCActionProperty.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCNode.h"

#include <cmath>

namespace engine {

namespace {

// Truncated toward zero, low 8 bits kept; values no int can hold give 0 instead of undefined behaviour.
std::uint8_t toByte(float value) {
    // Written as a negated range so that NaN, for which both comparisons are false, also takes
    // this branch.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    // The result wraps instead of saturating: 127.5 gives 127, 300 gives 44 and -56 gives 200.
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(value) & 0xFF);
}

// Reduces start to (-360, 360) keeping its sign and picks the shorter way to dst.
void shortestTurn(float& start, float& diff, float dst, float period) {
    // fmod keeps the sign of its first argument, so -450 with period 360 becomes -90.
    start = std::fmod(start, period);
    // From 350 to 10 the difference is -340, which becomes +20; the turn then ends at 370, the
    // same heading as 10. A difference of exactly 180 or -180 is left as it is.
    diff = dst - start;
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
}

// Places the node at start + diff * t. When both 2D axes begin equal and turn equally they stay
// equal for the whole run, so one plain rotation is set; otherwise each axis is set by itself.
void applyRotation(Node* target, bool is3D, const Vec3& start, const Vec3& diff, float t) {
    if (is3D) {
        target->setRotation3D(start + diff * t);
    } else if (start.x == start.y && diff.x == diff.y) {
        target->setRotation(start.x + diff.x * t);
    } else {
        target->setRotationSkewX(start.x + diff.x * t);
        target->setRotationSkewY(start.y + diff.y * t);
    }
}

// In 2D the node supplies only the two skew rotations; z is handed back unchanged, and
// applyRotation() does not read it in that mode.
Vec3 startRotation(const Node* target, bool is3D, const Vec3& previous) {
    if (is3D) return target->getRotation3D();
    return Vec3(target->getRotationSkewX(), target->getRotationSkewY(), previous.z);
}

// Moves the start by whatever moved the node since the last step, then places the node.
void stackPosition(Node* target, Vec2& start, Vec2& previous, const Vec2& offset) {
    // If this action last placed the node at 50 and something else moved it to 55, start shifts by
    // 5 and the new offset is added to that. Two such actions on one node therefore add up instead
    // of overwriting each other.
    const Vec2 current = target->getPosition();
    start += current - previous;
    const Vec2 position = start + offset;
    target->setPosition(position);
    // Must hold the position just set, so that the next step's difference contains only movement
    // made by others.
    previous = position;
}

// Cubic Bezier curve for one coordinate: a at t = 0, d at t = 1, and b and c pulling the curve
// between them. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    return std::pow(1 - t, 3) * a + 3 * t * std::pow(1 - t, 2) * b + 3 * std::pow(t, 2) * (1 - t) * c +
           std::pow(t, 3) * d;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float dstAngle) { return create(duration, dstAngle, dstAngle); }

RotateTo* RotateTo::create(float duration, float dstAngleX, float dstAngleY) {
    return makeAction<RotateTo>([&](RotateTo* a) { return a->initWithDuration(duration, dstAngleX, dstAngleY); });
}

RotateTo* RotateTo::create(float duration, const Vec3& dstAngle3D) {
    return makeAction<RotateTo>([&](RotateTo* a) { return a->initWithDuration(duration, dstAngle3D); });
}

// Too short a duration is no failure, because the base class raises it to MIN_DURATION; the base
// result is dropped and this returns true in every case.
bool RotateTo::initWithDuration(float duration, float dstAngleX, float dstAngleY) {
    (void)ActionInterval::initWithDuration(duration);
    _dstAngle = Vec3(dstAngleX, dstAngleY, 0.0f);
    _is3D = false;
    return true;
}

bool RotateTo::initWithDuration(float duration, const Vec3& dstAngle3D) {
    (void)ActionInterval::initWithDuration(duration);
    _dstAngle = dstAngle3D;
    _is3D = true;
    return true;
}

// Built from the settings alone, so a copy of a running action starts afresh. _is3D picks the
// overload, because the 2D one would lose the z angle.
RotateTo* RotateTo::clone() const {
    return _is3D ? create(_duration, _dstAngle) : create(_duration, _dstAngle.x, _dstAngle.y);
}

// The way to turn can only be worked out here, where the node's current angle is known. It is
// worked out again on each start, so one action can be run again from another angle.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = startRotation(target, _is3D, _startAngle);
    shortestTurn(_startAngle.x, _diffAngle.x, _dstAngle.x, 360.0f);
    shortestTurn(_startAngle.y, _diffAngle.y, _dstAngle.y, 360.0f);
    shortestTurn(_startAngle.z, _diffAngle.z, _dstAngle.z, 360.0f);
}

void RotateTo::update(float t) {
    if (_target) applyRotation(_target, _is3D, _startAngle, _diffAngle, t);
}

// A single angle goes to both axes, which lets applyRotation() use the plain rotation when the
// node's two axes also start out equal.
RotateBy* RotateBy::create(float duration, float deltaAngle) { return create(duration, deltaAngle, deltaAngle); }

RotateBy* RotateBy::create(float duration, float deltaAngleX, float deltaAngleY) {
    return makeAction<RotateBy>([&](RotateBy* a) { return a->initWithDuration(duration, deltaAngleX, deltaAngleY); });
}

RotateBy* RotateBy::create(float duration, const Vec3& deltaAngle3D) {
    return makeAction<RotateBy>([&](RotateBy* a) { return a->initWithDuration(duration, deltaAngle3D); });
}

bool RotateBy::initWithDuration(float duration, float deltaAngleX, float deltaAngleY) {
    (void)ActionInterval::initWithDuration(duration);
    _deltaAngle = Vec3(deltaAngleX, deltaAngleY, 0.0f);
    _is3D = false;
    return true;
}

bool RotateBy::initWithDuration(float duration, const Vec3& deltaAngle3D) {
    (void)ActionInterval::initWithDuration(duration);
    _deltaAngle = deltaAngle3D;
    _is3D = true;
    return true;
}

RotateBy* RotateBy::clone() const {
    return _is3D ? create(_duration, _deltaAngle) : create(_duration, _deltaAngle.x, _deltaAngle.y);
}

// Negates the change and keeps the mode, so running it after the original turns the node back by
// the same amount.
RotateBy* RotateBy::reverse() const {
    return _is3D ? create(_duration, -_deltaAngle) : create(_duration, -_deltaAngle.x, -_deltaAngle.y);
}

// Neither the start nor the change is reduced here, unlike in RotateTo: a delta of 720 makes two
// full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = startRotation(target, _is3D, _startAngle);
}

// The angle is computed from the stored start on each step, so a rotation set by something else
// meanwhile is overwritten, not added as it is for movement.
void RotateBy::update(float t) {
    if (_target) applyRotation(_target, _is3D, _startAngle, _deltaAngle, t);
}

// ---------------------------------------------------------------------------------------------------
// MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition) {
    // A z change of 0 leaves the node's depth alone.
    return create(duration, Vec3(deltaPosition.x, deltaPosition.y, 0.0f));
}

MoveBy* MoveBy::create(float duration, const Vec3& deltaPosition) {
    return makeAction<MoveBy>([&](MoveBy* a) { return a->initWithDuration(duration, deltaPosition); });
}

bool MoveBy::initWithDuration(float duration, const Vec3& deltaPosition) {
    (void)ActionInterval::initWithDuration(duration);
    _positionDelta = deltaPosition;
    return true;
}

MoveBy* MoveBy::clone() const { return create(_duration, _positionDelta); }

MoveBy* MoveBy::reverse() const { return create(_duration, -_positionDelta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin equal to the node's position, so the first update() sees no foreign movement.
    _previousPosition = _startPosition = target->getPosition3D();
}

void MoveBy::update(float t) {
    if (!_target) return;
    const Vec3 current = _target->getPosition3D();
    // The 3D counterpart of stackPosition(). With a delta of 100 from 0, the node is at 50 for t =
    // 0.5; if another action pushes it to 55, the start becomes 5 and t = 0.6 places it at 65.
    _startPosition += current - _previousPosition;
    const Vec3 position = _startPosition + _positionDelta * t;
    _target->setPosition3D(position);
    _previousPosition = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    // The 2D form sets the end depth to 0, so a node at another z is moved there too.
    return create(duration, Vec3(position.x, position.y, 0.0f));
}

MoveTo* MoveTo::create(float duration, const Vec3& position) {
    return makeAction<MoveTo>([&](MoveTo* a) { return a->initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec3& position) {
    (void)ActionInterval::initWithDuration(duration);
    _endPosition = position;
    return true;
}

// Copies the absolute end; _positionDelta depends on where the node stood at the last start.
MoveTo* MoveTo::clone() const { return create(_duration, _endPosition); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // MoveBy::update() does the moving from this difference. Movement by others is still added on
    // top, so the node reaches _endPosition only if nothing else moves it.
    _positionDelta = _endPosition - target->getPosition3D();
}

// ---------------------------------------------------------------------------------------------------
// SkewTo / SkewBy

SkewTo* SkewTo::create(float t, float sx, float sy) {
    return makeAction<SkewTo>([&](SkewTo* a) { return a->initWithDuration(t, sx, sy); });
}

bool SkewTo::initWithDuration(float t, float sx, float sy) {
    (void)ActionInterval::initWithDuration(t);
    _endSkewX = sx;
    _endSkewY = sy;
    return true;
}

SkewTo* SkewTo::clone() const { return create(_duration, _endSkewX, _endSkewY); }

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // NOTE: x is reduced modulo 180 but y modulo 360, as the engine always has.
    _startSkewX = target->getSkewX();
    // The two periods differ in effect: going from 270 to 0, x starts at 90 and runs -90 to 0,
    // while y stays at 270 and runs +90 to 360.
    shortestTurn(_startSkewX, _deltaX, _endSkewX, 180.0f);
    _startSkewY = target->getSkewY();
    shortestTurn(_startSkewY, _deltaY, _endSkewY, 360.0f);
}

void SkewTo::update(float t) {
    if (!_target) return;
    _target->setSkewX(_startSkewX + _deltaX * t);
    _target->setSkewY(_startSkewY + _deltaY * t);
}

SkewBy* SkewBy::create(float t, float deltaSkewX, float deltaSkewY) {
    return makeAction<SkewBy>([&](SkewBy* a) { return a->initWithDuration(t, deltaSkewX, deltaSkewY); });
}

bool SkewBy::initWithDuration(float t, float deltaSkewX, float deltaSkewY) {
    (void)SkewTo::initWithDuration(t, deltaSkewX, deltaSkewY);
    // Kept apart from _endSkewX and _endSkewY, which startWithTarget() overwrites with absolute
    // ends; clone() and reverse() need the plain deltas.
    _skewX = deltaSkewX;
    _skewY = deltaSkewY;
    return true;
}

SkewBy* SkewBy::clone() const { return create(_duration, _skewX, _skewY); }

SkewBy* SkewBy::reverse() const { return create(_duration, -_skewX, -_skewY); }

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // The base call has reduced the start angles and chosen the shorter way; these lines put the
    // full requested change back, so a delta of 300 is not turned into -60.
    _deltaX = _skewX;
    _deltaY = _skewY;
    _endSkewX = _startSkewX + _deltaX;
    _endSkewY = _startSkewY + _deltaY;
}

// ---------------------------------------------------------------------------------------------------
// JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Vec2& position, float height, int jumps) {
    return makeAction<JumpBy>([&](JumpBy* a) { return a->initWithDuration(duration, position, height, jumps); });
}

bool JumpBy::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    // Checked before anything is stored. Zero jumps is accepted and gives a straight move, because
    // the arc term in update() is then 0.
    if (jumps < 0) {
        log("JumpBy::initWithDuration error: Number of jumps must be >= 0");
        return false;
    }
    (void)ActionInterval::initWithDuration(duration);
    _delta = position;
    _height = height;
    _jumps = jumps;
    return true;
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }

// The height keeps its sign, so the way back also arcs upwards when the original did.
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _previousPos = _startPosition = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    // How far the current jump has got, from 0 up to 1. With 2 jumps, t = 0.25 gives 0.5, the top
    // of the first arc, and t = 1 gives 0, so the node ends on the ground.
    const float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // 4 * frac * (1 - frac) is a parabola that is 0 at both ends and 1 in the middle, so _height
    // is the peak above the straight line to the end point.
    const float y = _height * 4.0f * frac * (1.0f - frac) + _delta.y * t;
    const float x = _delta.x * t;
    stackPosition(_target, _startPosition, _previousPos, Vec2(x, y));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return makeAction<JumpTo>([&](JumpTo* a) { return a->initWithDuration(duration, position, height, jumps); });
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    if (jumps < 0) {
        log("JumpTo::initWithDuration error:Number of jumps must be >= 0");
        return false;
    }
    (void)ActionInterval::initWithDuration(duration);
    // Only the absolute end is stored; _delta, which JumpBy::update() uses, is set at each start.
    _endPosition = position;
    _height = height;
    _jumps = jumps;
    return true;
}

JumpTo* JumpTo::clone() const { return create(_duration, _endPosition, _height, _jumps); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs _startPosition, so the base start must come first.
    _delta = _endPosition - _startPosition;
}

// ---------------------------------------------------------------------------------------------------
// BezierBy / BezierTo

BezierBy* BezierBy::create(float t, const BezierConfig& c) {
    return makeAction<BezierBy>([&](BezierBy* a) { return a->initWithDuration(t, c); });
}

bool BezierBy::initWithDuration(float t, const BezierConfig& c) {
    (void)ActionInterval::initWithDuration(t);
    _config = c;
    return true;
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

// The points are relative to the start, and the reversed curve starts at the old end, so the end
// is subtracted from each control point and the two swap roles. Controls (10, 0) and (20, 50) with
// end (100, 0) become (-80, 50) and (-90, 0) with end (-100, 0).
BezierBy* BezierBy::reverse() const {
    BezierConfig r;
    r.endPosition = -_config.endPosition;
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    return create(_duration, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _previousPosition = _startPosition = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    // The first curve point is 0 because the configuration is relative; stackPosition() adds the
    // start.
    const float x = bezierAt(0.0f, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t);
    const float y = bezierAt(0.0f, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t);
    stackPosition(_target, _startPosition, _previousPosition, Vec2(x, y));
}

BezierTo* BezierTo::create(float t, const BezierConfig& c) {
    return makeAction<BezierTo>([&](BezierTo* a) { return a->initWithDuration(t, c); });
}

bool BezierTo::initWithDuration(float t, const BezierConfig& c) {
    (void)ActionInterval::initWithDuration(t);
    // Absolute points stay in _toConfig, so clone() and later starts are not affected by the
    // relative values written to _config.
    _toConfig = c;
    return true;
}

BezierTo* BezierTo::clone() const { return create(_duration, _toConfig); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Turns absolute points into offsets for BezierBy::update(): from a start at x = 50, an end at
    // x = 150 becomes 100. The base start must run first to set _startPosition.
    _config.controlPoint_1 = _toConfig.controlPoint_1 - _startPosition;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - _startPosition;
    _config.endPosition = _toConfig.endPosition - _startPosition;
}

// ---------------------------------------------------------------------------------------------------
// ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float s) { return create(duration, s, s, s); }

// Without a z value the action brings the node's z scale to 1, whatever it was before.
ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return create(duration, sx, sy, 1.0f); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy, float sz) {
    return makeAction<ScaleTo>([&](ScaleTo* a) { return a->initWithDuration(duration, sx, sy, sz); });
}

bool ScaleTo::initWithDuration(float duration, float sx, float sy, float sz) {
    (void)ActionInterval::initWithDuration(duration);
    _endScaleX = sx;
    _endScaleY = sy;
    _endScaleZ = sz;
    return true;
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endScaleX, _endScaleY, _endScaleZ); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _startScaleZ = target->getScaleZ();
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
    _deltaZ = _endScaleZ - _startScaleZ;
}

// Sets absolute scales from the stored start, so changes made to the scale by others during the
// run are overwritten.
void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(_startScaleX + _deltaX * t);
    _target->setScaleY(_startScaleY + _deltaY * t);
    _target->setScaleZ(_startScaleZ + _deltaZ * t);
}

ScaleBy* ScaleBy::create(float duration, float s) { return create(duration, s, s, s); }

// Here the z value is a factor, so 1 leaves the node's z scale as it is.
ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return create(duration, sx, sy, 1.0f); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy, float sz) {
    return makeAction<ScaleBy>([&](ScaleBy* a) { return a->initWithDuration(duration, sx, sy, sz); });
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _endScaleX, _endScaleY, _endScaleZ); }

// The inverse factors undo the scaling: 4 becomes 0.25. This needs factors other than 0.
ScaleBy* ScaleBy::reverse() const { return create(_duration, 1.0f / _endScaleX, 1.0f / _endScaleY, 1.0f / _endScaleZ); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The inherited _endScale fields hold factors here, so the differences set by the base start
    // are replaced: a scale of 1.5 with factor 2 gets a delta of 1.5 and ends at 3. The factors
    // stay untouched, so running the action again multiplies again.
    _deltaX = _startScaleX * _endScaleX - _startScaleX;
    _deltaY = _startScaleY * _endScaleY - _startScaleY;
    _deltaZ = _startScaleZ * _endScaleZ - _startScaleZ;
}

// ---------------------------------------------------------------------------------------------------
// Blink

Blink* Blink::create(float duration, int blinks) {
    return makeAction<Blink>([&](Blink* a) { return a->initWithDuration(duration, blinks); });
}

bool Blink::initWithDuration(float duration, int blinks) {
    if (blinks < 0) {
        log("Blink::initWithDuration error:blinks should be >= 0");
        return false;
    }
    (void)ActionInterval::initWithDuration(duration);
    _times = blinks;
    return true;
}

Blink* Blink::clone() const { return create(_duration, _times); }

// A blink looks the same in both directions, so the reverse is a plain copy.
Blink* Blink::reverse() const { return create(_duration, _times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalState = target->isVisible();
}

// Puts back the visibility found at the start, whatever phase the last update() left, and does so
// before the base stop(). When a caller removes the action from the manager, stop() is not called
// and this does not happen.
void Blink::stop() {
    if (_target) _target->setVisible(_originalState);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // Once the duration is reached the visibility is left to stop().
    if (!_target || isDone()) return;
    // Each blink is one slice, hidden in its first half and visible in its second. With 2 blinks a
    // slice is 0.5: t = 0.1 is hidden, 0.3 visible, 0.6 hidden again. With 0 blinks the slice is
    // infinite and the node stays hidden while updates run.
    const float slice = 1.0f / static_cast<float>(_times);
    const float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2.0f);
}

// ---------------------------------------------------------------------------------------------------
// FadeTo / FadeIn / FadeOut

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return makeAction<FadeTo>([&](FadeTo* a) { return a->initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    (void)ActionInterval::initWithDuration(duration);
    _toOpacity = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return create(_duration, _toOpacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    const float from = _fromOpacity;
    // Computed in float and cut down to a byte: from 0 to 255 at t = 0.5 gives 127. toByte()
    // wraps, so a t above 1 could turn a nearly opaque value into a low one.
    _target->setOpacity(toByte(from + (static_cast<float>(_toOpacity) - from) * t));
}

FadeIn* FadeIn::create(float d) {
    return makeAction<FadeIn>([&](FadeIn* a) { return a->initWithDuration(d, 255); });
}

FadeIn::~FadeIn() {
    if (_reverseAction) _reverseAction->release();
}

void FadeIn::setReverseAction(FadeTo* ac) {
    // Retain comes before release, so setting the action that is already held cannot destroy it in
    // between.
    if (ac) ac->retain();
    if (_reverseAction) _reverseAction->release();
    _reverseAction = ac;
}

// The link to a reversed action is not copied, so the clone fades to 255.
FadeIn* FadeIn::clone() const { return create(_duration); }

// Links the new fade to this one instead of copying a value, because the opacity to return to is
// known only once this action has started. The new action keeps this one alive; there is no link
// back, so no reference cycle arises.
FadeTo* FadeIn::reverse() const {
    FadeOut* action = FadeOut::create(_duration);
    if (action) action->setReverseAction(const_cast<FadeIn*>(this));
    return action;
}

void FadeIn::startWithTarget(Node* target) {
    // Read at start, when the linked action has normally run. If a FadeOut began at opacity 100,
    // its reverse fades in to 100 rather than 255.
    _toOpacity = _reverseAction ? _reverseAction->_fromOpacity : 255;
    FadeTo::startWithTarget(target);
}

FadeOut* FadeOut::create(float d) {
    return makeAction<FadeOut>([&](FadeOut* a) { return a->initWithDuration(d, 0); });
}

FadeOut::~FadeOut() {
    if (_reverseAction) _reverseAction->release();
}

void FadeOut::setReverseAction(FadeTo* ac) {
    // Same order as in FadeIn, for the same reason.
    if (ac) ac->retain();
    if (_reverseAction) _reverseAction->release();
    _reverseAction = ac;
}

FadeOut* FadeOut::clone() const { return create(_duration); }

// Mirror of FadeIn::reverse(): the new FadeIn retains this action and later reads the opacity this
// one started from.
FadeTo* FadeOut::reverse() const {
    FadeIn* action = FadeIn::create(_duration);
    if (action) action->setReverseAction(const_cast<FadeOut*>(this));
    return action;
}

void FadeOut::startWithTarget(Node* target) {
    // Must be set before the update() calls that use it; without a linked action the fade goes
    // down to 0.
    _toOpacity = _reverseAction ? _reverseAction->_fromOpacity : 0;
    FadeTo::startWithTarget(target);
}

// ---------------------------------------------------------------------------------------------------
// TintTo / TintBy

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return makeAction<TintTo>([&](TintTo* a) { return a->initWithDuration(duration, red, green, blue); });
}

TintTo* TintTo::create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }

bool TintTo::initWithDuration(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    (void)ActionInterval::initWithDuration(duration);
    _to = Color3B(red, green, blue);
    return true;
}

TintTo* TintTo::clone() const { return create(_duration, _to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // Blends one colour channel: from 200 to 50 at t = 0.5 gives 125.
    const auto channel = [t](std::uint8_t from, std::uint8_t to) {
        const float f = from;
        return toByte(f + (static_cast<float>(to) - f) * t);
    };
    _target->setColor(Color3B(channel(_from.r, _to.r), channel(_from.g, _to.g), channel(_from.b, _to.b)));
}

// The changes are signed 16-bit values because a channel may go down as well as up, by as much as
// 255.
TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
    return makeAction<TintBy>(
        [&](TintBy* a) { return a->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue); });
}

bool TintBy::initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                              std::int16_t deltaBlue) {
    (void)ActionInterval::initWithDuration(duration);
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return true;
}

TintBy* TintBy::clone() const { return create(_duration, _deltaR, _deltaG, _deltaB); }

// Negation yields an int, hence the casts back. Since channels wrap at 256, the reverse undoes
// even a wrapped change: 200 + 100 is stored as 44, and 44 - 100 comes back as 200.
TintBy* TintBy::reverse() const {
    return create(_duration, static_cast<std::int16_t>(-_deltaR), static_cast<std::int16_t>(-_deltaG),
                  static_cast<std::int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    const Color3B color = target->getColor();
    // The starting colour is kept so that each step is computed from it, and rounding does not
    // build up from step to step.
    _fromR = color.r;
    _fromG = color.g;
    _fromB = color.b;
}

void TintBy::update(float t) {
    if (!_target) return;
    const auto channel = [t](std::int16_t from, std::int16_t delta) {
        // The sum is not limited to 255: starting at 200 with a change of 100, t = 0.5 gives 250
        // but t = 1 gives 44.
        return toByte(static_cast<float>(from) + static_cast<float>(delta) * t);
    };
    _target->setColor(Color3B(channel(_fromR, _deltaR), channel(_fromG, _deltaG), channel(_fromB, _deltaB)));
}

// ---------------------------------------------------------------------------------------------------
// ActionFloat

ActionFloat* ActionFloat::create(float duration, float from, float to, ActionFloatCallback callback) {
    return makeAction<ActionFloat>([&](ActionFloat* a) { return a->initWithDuration(duration, from, to, callback); });
}

bool ActionFloat::initWithDuration(float duration, float from, float to, ActionFloatCallback callback) {
    (void)ActionInterval::initWithDuration(duration);
    _from = from;
    _to = to;
    // The parameter is already this call's own copy, so it can be moved into the field.
    _callback = std::move(callback);
    return true;
}

ActionFloat* ActionFloat::clone() const { return create(_duration, _from, _to, _callback); }

// Swapping the two ends is enough, as the values do not depend on the node.
ActionFloat* ActionFloat::reverse() const { return create(_duration, _to, _from, _callback); }

void ActionFloat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _delta = _to - _from;
}

void ActionFloat::update(float t) {
    // Counted back from _to, so t = 1 gives exactly _to with no rounding error. From 10 to 20, t =
    // 0.25 gives 20 - 10 * 0.75 = 12.5.
    const float value = _to - _delta * (1.0f - t);
    // The value goes only to the callback, so no _target check is needed; an empty callback is
    // skipped, because calling an empty std::function throws.
    if (_callback) _callback(value);
}

} // namespace engine
