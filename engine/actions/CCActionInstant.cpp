// Instant actions and the callback actions.
#include "engine/actions/CCActionInstant.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCSprite.h"

namespace engine {

// Applies a change in one go: step passes 1 to update, and a composite may call update directly
// with another t, which the classes here ignore. The visibility, removal, flip and placing actions
// do nothing while _target is null. The call actions share one update that goes to the virtual
// execute, so a variant replaces execute and clone and keeps the rest. Selector targets and the
// object passed along are retained by the action and released in its destructor.
void ActionInstant::step(float dt) { update(1.0f); }

Show* Show::create() {
    return makeAction<Show>([](Show*) { return true; });
}

void Show::update(float t) {
    if (_target) _target->setVisible(true);
}

ActionInstant* Show::reverse() const { return Hide::create(); }

Show* Show::clone() const { return Show::create(); }

Hide* Hide::create() {
    return makeAction<Hide>([](Hide*) { return true; });
}

void Hide::update(float t) {
    if (_target) _target->setVisible(false);
}

ActionInstant* Hide::reverse() const { return Show::create(); }

Hide* Hide::clone() const { return Hide::create(); }

ToggleVisibility* ToggleVisibility::create() {
    return makeAction<ToggleVisibility>([](ToggleVisibility*) { return true; });
}

void ToggleVisibility::update(float t) {
    if (_target) _target->setVisible(!_target->isVisible());
}

// A toggle undoes itself: two in a row leave the visibility as it was, so the reverse is simply
// another toggle.
ToggleVisibility* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }

ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp) {
    return makeAction<RemoveSelf>([&](RemoveSelf* a) { return a->init(isNeedCleanUp); });
}

bool RemoveSelf::init(bool isNeedCleanUp) {
    _isNeedCleanUp = isNeedCleanUp;
    return true;
}

void RemoveSelf::update(float t) {
    if (_target) _target->removeFromParentAndCleanup(_isNeedCleanUp);
}

// The former parent is not recorded, so the removal can't be undone here; the reverse removes the
// target too, with the same cleanup flag.
RemoveSelf* RemoveSelf::reverse() const { return RemoveSelf::create(_isNeedCleanUp); }

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_isNeedCleanUp); }

FlipX* FlipX::create(bool x) {
    return makeAction<FlipX>([&](FlipX* a) { return a->initWithFlipX(x); });
}

bool FlipX::initWithFlipX(bool x) {
    _flipX = x;
    return true;
}

// NOTE: the target is taken to be a sprite without a check, as callers guarantee.
void FlipX::update(float t) {
    if (_target) static_cast<Sprite*>(_target)->setFlippedX(_flipX);
}

// The flip is a fixed state, not a toggle, so the reverse sets the opposite value whatever the
// sprite had before. With x true on a sprite already flipped, the action asks for the state it
// has, while its reverse unflips it.
FlipX* FlipX::reverse() const { return FlipX::create(!_flipX); }

FlipX* FlipX::clone() const { return FlipX::create(_flipX); }

FlipY* FlipY::create(bool y) {
    return makeAction<FlipY>([&](FlipY* a) { return a->initWithFlipY(y); });
}

bool FlipY::initWithFlipY(bool y) {
    _flipY = y;
    return true;
}

void FlipY::update(float t) {
    if (_target) static_cast<Sprite*>(_target)->setFlippedY(_flipY);
}

FlipY* FlipY::reverse() const { return FlipY::create(!_flipY); }

FlipY* FlipY::clone() const { return FlipY::create(_flipY); }

Place* Place::create(const Vec2& pos) {
    return makeAction<Place>([&](Place* a) { return a->initWithPosition(pos); });
}

bool Place::initWithPosition(const Vec2& pos) {
    _position = pos;
    return true;
}

void Place::update(float t) {
    if (_target) _target->setPosition(_position);
}

// The position held before the move is not kept, so the reverse places the target at the same
// point again.
Place* Place::reverse() const { return clone(); }

Place* Place::clone() const { return Place::create(_position); }

CallFunc* CallFunc::create(const std::function<void()>& func) {
    return makeAction<CallFunc>([&](CallFunc* a) { return a->initWithFunction(func); });
}

CallFunc* CallFunc::create(Ref* selectorTarget, SEL_CallFunc selector) {
    return makeAction<CallFunc>([&](CallFunc* a) {
        if (!a->initWithTarget(selectorTarget)) return false;
        a->_callFunc = selector;
        return true;
    });
}

CallFunc::~CallFunc() {
    if (_selectorTarget) _selectorTarget->release();
}

bool CallFunc::initWithFunction(const std::function<void()>& func) {
    _function = func;
    return true;
}

bool CallFunc::initWithTarget(Ref* selectorTarget) {
    // The order matters when the same object is passed again: releasing it first could destroy it
    // while it is still needed.
    if (selectorTarget) selectorTarget->retain();
    if (_selectorTarget) _selectorTarget->release();
    _selectorTarget = selectorTarget;
    return true;
}

// NOTE: a selector without a selector target is skipped rather than called on null.
void CallFunc::execute() {
    // A stored selector wins over the function object, which is then not tried even when the
    // selector target is null.
    if (_callFunc) {
        if (_selectorTarget) (_selectorTarget->*_callFunc)();
    } else if (_function) {
        _function();
    }
}

void CallFunc::update(float t) { execute(); }

// clone is virtual, so a derived call action that inherits this gets a reverse of its own type;
// played backwards, the same call is made again.
CallFunc* CallFunc::reverse() const { return clone(); }

CallFunc* CallFunc::clone() const {
    // The copy takes its own reference to the selector target. Without a target only the function
    // is carried over, and if that is empty, execute does nothing.
    if (_selectorTarget) return CallFunc::create(_selectorTarget, _callFunc);
    return CallFunc::create(_function);
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    return makeAction<CallFuncN>([&](CallFuncN* a) { return a->initWithFunction(func); });
}

CallFuncN* CallFuncN::create(Ref* selectorTarget, SEL_CallFuncN selector) {
    return makeAction<CallFuncN>([&](CallFuncN* a) { return a->initWithTarget(selectorTarget, selector); });
}

bool CallFuncN::initWithFunction(const std::function<void(Node*)>& func) {
    _functionN = func;
    return true;
}

bool CallFuncN::initWithTarget(Ref* selectorTarget, SEL_CallFuncN selector) {
    // The qualified call reaches the base version, which this overload hides. It handles the
    // ownership; the base _callFunc stays null, as the selector kept here has another signature.
    if (!CallFunc::initWithTarget(selectorTarget)) return false;
    _callFuncN = selector;
    return true;
}

void CallFuncN::execute() {
    if (_callFuncN) {
        if (_selectorTarget) (_selectorTarget->*_callFuncN)(_target);
    } else if (_functionN) {
        _functionN(_target);
    }
}

CallFuncN* CallFuncN::clone() const {
    if (_selectorTarget) return CallFuncN::create(_selectorTarget, _callFuncN);
    return CallFuncN::create(_functionN);
}

__CCCallFuncND* __CCCallFuncND::create(Ref* selectorTarget, SEL_CallFuncND selector, void* d) {
    return makeAction<__CCCallFuncND>([&](__CCCallFuncND* a) { return a->initWithTarget(selectorTarget, selector, d); });
}

bool __CCCallFuncND::initWithTarget(Ref* selectorTarget, SEL_CallFuncND selector, void* d) {
    if (!CallFunc::initWithTarget(selectorTarget)) return false;
    _callFuncND = selector;
    _data = d;
    return true;
}

void __CCCallFuncND::execute() {
    if (_callFuncND && _selectorTarget) (_selectorTarget->*_callFuncND)(_target, _data);
}

__CCCallFuncND* __CCCallFuncND::clone() const {
    // The copy gets the same _data pointer, not a copy of what it points to, so the data must
    // outlive both actions.
    if (_selectorTarget) return __CCCallFuncND::create(_selectorTarget, _callFuncND, _data);
    return makeAction<__CCCallFuncND>([](__CCCallFuncND*) { return true; });
}

__CCCallFuncO* __CCCallFuncO::create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object) {
    return makeAction<__CCCallFuncO>(
        [&](__CCCallFuncO* a) { return a->initWithTarget(selectorTarget, selector, object); });
}

__CCCallFuncO::~__CCCallFuncO() {
    if (_object) _object->release();
}

bool __CCCallFuncO::initWithTarget(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object) {
    if (!CallFunc::initWithTarget(selectorTarget)) return false;
    setObject(object);
    _callFuncO = selector;
    return true;
}

void __CCCallFuncO::setObject(Ref* obj) {
    // The early return lets the release come before the retain: with the same object, that release
    // could drop the last reference to it.
    if (obj == _object) return;
    if (_object) _object->release();
    _object = obj;
    if (_object) _object->retain();
}

void __CCCallFuncO::execute() {
    if (_callFuncO && _selectorTarget) (_selectorTarget->*_callFuncO)(_object);
}

__CCCallFuncO* __CCCallFuncO::clone() const {
    // Original and copy share the one object, each holding its own reference.
    if (_selectorTarget) return __CCCallFuncO::create(_selectorTarget, _callFuncO, _object);
    return makeAction<__CCCallFuncO>([](__CCCallFuncO*) { return true; });
}

} // namespace engine
