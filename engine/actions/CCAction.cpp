// Action base behaviour, the Speed wrapper and the Follow action.
#include "engine/actions/CCAction.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCStringUtils.h"
#include "engine/scene/CCNode.h"

#include <utility>

namespace engine {

// Implements the target bookkeeping shared by actions, and two actions that work through another
// object. Speed passes each step on to an inner action with the delta time scaled, and takes its
// end from that action. Follow works out limits for its target's position when it is initialised,
// then places the target from the followed node's position on every step. Both hold a reference to
// the object they work through and release it in their destructors.
std::string Action::description() const { return formatString("<Action | Tag = %d", _tag); }

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

Speed* Speed::create(ActionInterval* action, float speed) {
    return makeAction<Speed>([&](Speed* s) { return s->initWithAction(action, speed); });
}

Speed::~Speed() {
    if (_innerAction) _innerAction->release();
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) {
        log("Speed::initWithAction error: action is nullptr!");
        return false;
    }
    action->retain();
    _innerAction = action;
    _speed = speed;
    return true;
}

// The early return matters: with the same action passed again, the release below could free it
// before the retain. A new action is only put in place here, not started; that happens in
// startWithTarget.
void Speed::setInnerAction(ActionInterval* action) {
    if (_innerAction == action) return;
    if (_innerAction) _innerAction->release();
    _innerAction = action;
    if (_innerAction) _innerAction->retain();
}

// The inner action is cloned as well, so the copy does not share its progress with this one.
Speed* Speed::clone() const {
    if (!_innerAction) return nullptr;
    return Speed::create(_innerAction->clone(), _speed);
}

Speed* Speed::reverse() const {
    if (!_innerAction) return nullptr;
    return Speed::create(_innerAction->reverse(), _speed);
}

// NOTE: without an inner action (possible only after setInnerAction(nullptr)) a Speed counts as done
// and its step does nothing.
bool Speed::isDone() const { return !_innerAction || _innerAction->isDone(); }

// With either pointer missing, nothing is started and the target stays as it was.
void Speed::startWithTarget(Node* target) {
    if (!target || !_innerAction) {
        log("Speed::startWithTarget error: target(%p) or _innerAction(%p) is nullptr!", static_cast<void*>(target),
            static_cast<void*>(_innerAction));
        return;
    }
    Action::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

void Speed::stop() {
    if (_innerAction) _innerAction->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // At speed 2 a frame of 0.016 s advances the inner action by 0.032 s, so a 1 s action is done
    // after 0.5 s.
    if (_innerAction) _innerAction->step(dt * _speed);
}

Follow* Follow::create(Node* followedNode, const Rect& rect) { return createWithOffset(followedNode, 0, 0, rect); }

Follow* Follow::createWithOffset(Node* followedNode, float xOffset, float yOffset, const Rect& rect) {
    return makeAction<Follow>(
        [&](Follow* f) { return f->initWithTargetAndOffset(followedNode, xOffset, yOffset, rect); });
}

Follow::~Follow() {
    if (_followedNode) _followedNode->release();
}

bool Follow::initWithTarget(Node* followedNode, const Rect& rect) {
    return initWithTargetAndOffset(followedNode, 0, 0, rect);
}

bool Follow::initWithTargetAndOffset(Node* followedNode, float xOffset, float yOffset, const Rect& rect) {
    if (!followedNode) {
        log("Follow::initWithTarget error: followedNode is nullptr!");
        return false;
    }
    // Retaining before releasing keeps the node alive when the same one is set again.
    followedNode->retain();
    if (_followedNode) _followedNode->release();
    _followedNode = followedNode;
    _worldRect = rect;
    _boundarySet = !rect.equals(Rect::ZERO);
    _boundaryFullyCovered = false;

    // NOTE: the window size is read once; a later change of design resolution is not followed.
    const Size winSize = Director::getInstance()->getWinSize();
    _fullScreenSize.set(winSize.width, winSize.height);
    _offsetX = xOffset;
    _offsetY = yOffset;
    // The offset is folded in here, so step needs only one subtraction.
    _halfScreenSize.set(winSize.width * 0.5f + xOffset, winSize.height * 0.5f + yOffset);

    // The limits are positions of the target, not points in the world, hence the minus signs. For
    // a 960 wide screen and a rectangle from x 0 to 2000, the left limit is -(2000 - 960) = -1040
    // and the right one is 0.
    if (_boundarySet) {
        _leftBoundary = -((rect.origin.x + rect.size.width) - _fullScreenSize.x);
        _rightBoundary = -rect.origin.x;
        _topBoundary = -rect.origin.y;
        _bottomBoundary = -((rect.origin.y + rect.size.height) - _fullScreenSize.y);

        // A rectangle narrower (or lower) than the screen holds the target in its middle.
        if (_rightBoundary < _leftBoundary) _rightBoundary = _leftBoundary = (_leftBoundary + _rightBoundary) / 2;
        // For a 640 high screen and a rectangle 400 high at y 0, the bottom limit is 240 and the
        // top 0, so both become 120. If x can still scroll, step then holds y at 120.
        if (_topBoundary < _bottomBoundary) _topBoundary = _bottomBoundary = (_topBoundary + _bottomBoundary) / 2;
        // Exact comparison works for collapsed limits because both were assigned the same value.
        if (_topBoundary == _bottomBoundary && _leftBoundary == _rightBoundary) _boundaryFullyCovered = true;
    }
    return true;
}

// Passes the plain offsets, as the half screen size already includes them. The limits are worked
// out again from the rectangle and the current window size.
Follow* Follow::clone() const { return createWithOffset(_followedNode, _offsetX, _offsetY, _worldRect); }

Follow* Follow::reverse() const { return clone(); }

// Needs a followed node, so it may be called only after a successful init.
bool Follow::isDone() const { return !_followedNode->isRunning(); }

namespace {

// Accepts the two limits in either order; when they are equal the result is that one value.
float clampBetween(float value, float a, float b) {
    if (a > b) std::swap(a, b);
    if (value < a) return a;
    if (value < b) return value;
    return b;
}

} // namespace

// On a 960 wide screen with no offset, a followed node at x 700 puts the target at 480 - 700 =
// -220. A node at x 100 would give 380, which limits of -1040 and 0 cut to 0.
void Follow::step(float dt) {
    if (!_target) return;
    if (_boundarySet) {
        if (_boundaryFullyCovered) return;
        const Vec2 p = _halfScreenSize - _followedNode->getPosition();
        _target->setPosition(clampBetween(p.x, _leftBoundary, _rightBoundary),
                             clampBetween(p.y, _bottomBoundary, _topBoundary));
    } else {
        _target->setPosition(_halfScreenSize - _followedNode->getPosition());
    }
}

} // namespace engine
