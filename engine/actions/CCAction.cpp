// Action base behaviour and the Speed wrapper.
#include "engine/actions/CCAction.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCStringUtils.h"

namespace engine {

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

void Speed::setInnerAction(ActionInterval* action) {
    if (_innerAction == action) return;
    if (_innerAction) _innerAction->release();
    _innerAction = action;
    if (_innerAction) _innerAction->retain();
}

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
    if (_innerAction) _innerAction->step(dt * _speed);
}

} // namespace engine
