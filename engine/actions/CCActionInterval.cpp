// The interval core and the composite actions.
#include "engine/actions/CCActionInterval.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Turns frame times into progress from 0 to 1 and hands it down through nested actions.
// ActionInterval::step is the clock; the composites receive t in update and map it to the t of
// their children, while RepeatForever drives its child by step instead. A composite retains its
// children and starts and stops them itself, so startWithTarget must come before the first update.
// Sequence and Spawn hold two children, so longer lists are built as nested pairs.
void retainIfAny(Ref* ref) {
    if (ref) ref->retain();
}

void releaseIfAny(Ref* ref) {
    if (ref) ref->release();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// ActionInterval

bool ActionInterval::initWithDuration(float d) {
    // The floor is there because step divides by _duration: a length of 0 or below is raised to
    // MIN_DURATION.
    _duration = d <= MIN_DURATION ? MIN_DURATION : d;
    _elapsed = 0.0f;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const { return _elapsed >= _duration; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        // The first step after a start ignores dt, so update sees t = 0 before time moves on. For
        // a 2 s action, steps of 0.5 s give t = 0, 0.25, 0.5.
        _firstTick = false;
        _elapsed = 0.0f;
    } else {
        _elapsed += dt;
    }
    float t = _elapsed / _duration;
    // NaN is caught first because std::clamp would let it through; it is taken as 1. The clamp
    // makes a last step that overshoots end at exactly 1.
    t = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
    update(t);
}

// ---------------------------------------------------------------------------------------------------
// ExtraAction

ExtraAction* ExtraAction::create() {
    return makeAction<ExtraAction>([](ExtraAction*) { return true; });
}

ExtraAction* ExtraAction::clone() const { return ExtraAction::create(); }

ExtraAction* ExtraAction::reverse() const { return ExtraAction::create(); }

// ---------------------------------------------------------------------------------------------------
// Sequence

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo) {
    return makeAction<Sequence>([&](Sequence* s) { return s->initWithTwoActions(actionOne, actionTwo); });
}

Sequence* Sequence::create(FiniteTimeAction* action1, ...) {
    va_list args;
    va_start(args, action1);
    Sequence* result = createWithVariableList(action1, args);
    va_end(args);
    return result;
}

Sequence* Sequence::createWithVariableList(FiniteTimeAction* action1, va_list args) {
    if (!action1) return nullptr;
    // Builds a chain nested to the left: A, B, C becomes ((A, B), C). The argument list must end
    // with a null pointer, which is what stops the loop.
    FiniteTimeAction* prev = action1;
    bool oneAction = true;
    while (FiniteTimeAction* now = va_arg(args, FiniteTimeAction*)) {
        prev = createWithTwoActions(prev, now);
        oneAction = false;
    }
    if (oneAction) return createWithTwoActions(action1, ExtraAction::create());
    return static_cast<Sequence*>(prev);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& arrayOfActions) {
    return makeAction<Sequence>([&](Sequence* s) { return s->init(arrayOfActions); });
}

Sequence::~Sequence() {
    releaseIfAny(_actions[0]);
    releaseIfAny(_actions[1]);
}

bool Sequence::init(const Vector<FiniteTimeAction*>& arrayOfActions) {
    const ssize_t count = arrayOfActions.size();
    if (count == 0) return false;
    if (count == 1) return initWithTwoActions(arrayOfActions.at(0), ExtraAction::create());

    FiniteTimeAction* prev = arrayOfActions.at(0);
    // Stops one short of the end, since this object itself becomes the outermost pair: for A, B,
    // C, D the loop makes ((A, B), C), and D is joined below.
    for (ssize_t i = 1; i < count - 1; ++i) prev = createWithTwoActions(prev, arrayOfActions.at(i));
    return initWithTwoActions(prev, arrayOfActions.at(count - 1));
}

bool Sequence::initWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo) {
    if (!actionOne || !actionTwo) {
        log("Sequence::initWithTwoActions error: action is nullptr!!");
        return false;
    }
    (void)initWithDuration(actionOne->getDuration() + actionTwo->getDuration());
    actionOne->retain();
    actionTwo->retain();
    releaseIfAny(_actions[0]);
    releaseIfAny(_actions[1]);
    _actions[0] = actionOne;
    _actions[1] = actionTwo;
    return true;
}

Sequence* Sequence::clone() const {
    if (!_actions[0] || !_actions[1]) return nullptr;
    FiniteTimeAction* one = _actions[0]->clone();
    FiniteTimeAction* two = _actions[1]->clone();
    return Sequence::create(one, two, nullptr);
}

Sequence* Sequence::reverse() const {
    if (!_actions[0] || !_actions[1]) return nullptr;
    // Both the order and the children are reversed: A then B becomes B reversed, then A reversed.
    // A child whose reverse is null makes initWithTwoActions fail.
    FiniteTimeAction* two = _actions[1]->reverse();
    FiniteTimeAction* one = _actions[0]->reverse();
    return Sequence::createWithTwoActions(two, one);
}

void Sequence::startWithTarget(Node* target) {
    if (!target) {
        log("Sequence::startWithTarget error: target is nullptr!");
        return;
    }
    if (!_actions[0] || !_actions[1]) {
        log("Sequence::startWithTarget error: _actions[0] or _actions[1] is nullptr!");
        return;
    }
    // The split is the first child's share of the whole: 0.25 for children of 1 s and 3 s. The -1
    // set in _last below means that no child has been started in this run.
    if (_duration > MIN_DURATION) _split = _actions[0]->getDuration() / _duration;
    ActionInterval::startWithTarget(target);
    _last = -1;
}

void Sequence::stop() {
    // Only the current child needs stopping, as update has already stopped the one it left.
    if (_last != -1 && _actions[_last]) _actions[_last]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    int found = 0;
    float childT = 0.0f;

    if (t < _split) {
        found = 0;
        // With a split of 0.25, t = 0.1 gives the first child 0.4, and t = 0.5 gives the second
        // (0.5 - 0.25) / 0.75, about 0.33. The tests for a split of 0 here and of 1 below prevent
        // a division by zero.
        childT = _split != 0.0f ? t / _split : 1.0f;
        // Time moved back into the first child (a reversed or overshooting ease).
        if (_last == 1) {
            _actions[1]->update(0.0f);
            _actions[1]->stop();
        }
    } else {
        found = 1;
        childT = _split == 1.0f ? 1.0f : (t - _split) / (1.0f - _split);
        if (_last == -1) {
            // The first child was skipped entirely: run it whole now.
            _actions[0]->startWithTarget(_target);
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        } else if (_last == 0) {
            // A frame seldom lands exactly on the split, so the first child is brought to its end
            // state before the second one starts.
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        }
    }

    // Keeps an instant child from being applied on every frame: its isDone is always true, so
    // after its first update it is left alone. A plain interval child, whose clock update does not
    // advance, stays undone and goes on receiving t.
    if (found == _last && _actions[found]->isDone()) return;
    if (found != _last) _actions[found]->startWithTarget(_target);
    _actions[found]->update(childT);
    _last = found;
}

// ---------------------------------------------------------------------------------------------------
// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return makeAction<Repeat>([&](Repeat* r) { return r->initWithAction(action, times); });
}

Repeat::~Repeat() { releaseIfAny(_innerAction); }

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    (void)initWithDuration(action->getDuration() * static_cast<float>(times));
    _times = times;
    action->retain();
    releaseIfAny(_innerAction);
    _innerAction = action;
    _actionInstant = dynamic_cast<ActionInstant*>(action) != nullptr;
    _total = 0;
    return true;
}

Repeat* Repeat::clone() const { return Repeat::create(_innerAction->clone(), _times); }

Repeat* Repeat::reverse() const { return Repeat::create(_innerAction->reverse(), _times); }

// Decided by the passes counted, not by elapsed time, so the action does not end before its last
// pass is run; with _times = 0 it is done at once.
bool Repeat::isDone() const { return _total == _times; }

void Repeat::startWithTarget(Node* target) {
    _total = 0;
    // _nextDt is the t at which the current pass ends, at first one child's share of the whole:
    // 0.25 for four passes.
    _nextDt = _innerAction->getDuration() / _duration;
    ActionInterval::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

void Repeat::stop() {
    _innerAction->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float share = _innerAction->getDuration() / _duration;
    if (t < _nextDt) {
        // Still inside a pass: with four passes and t = 0.3, one pass is over and fmod(1.2, 1)
        // gives the child 0.2.
        _innerAction->update(std::fmod(t * static_cast<float>(_times), 1.0f));
        return;
    }
    // A long frame can cross several boundaries; each pass crossed is finished, counted and
    // started anew. A child of duration 0 has a share of 0, so the boundary stays at 0 and one
    // update runs all the passes, with the count ending the loop.
    while (t >= _nextDt && _total < _times) {
        _innerAction->update(1.0f);
        ++_total;
        _innerAction->stop();
        _innerAction->startWithTarget(_target);
        _nextDt = share * static_cast<float>(_total + 1);
    }
    // Rounding can leave the last boundary just above 1.
    if (std::fabs(t - 1.0f) < MIN_DURATION && _total < _times) {
        _innerAction->update(1.0f);
        ++_total;
    }
    if (_actionInstant) return;
    if (_total == _times) {
        // The loop above starts the child again even after the last pass, so it has to be stopped
        // once more.
        _innerAction->stop();
    } else {
        // _nextDt - share is where the current pass began. With two passes and t = 0.6 that is
        // 0.5, and the 0.1 since then, a tenth of the whole, is 0.2 of the child.
        _innerAction->update((t - (_nextDt - share)) * _duration / _innerAction->getDuration());
    }
}

// ---------------------------------------------------------------------------------------------------
// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return makeAction<RepeatForever>([&](RepeatForever* r) { return r->initWithAction(action); });
}

RepeatForever::~RepeatForever() { releaseIfAny(_innerAction); }

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("RepeatForever::initWithAction error:action is nullptr!");
        return false;
    }
    action->retain();
    releaseIfAny(_innerAction);
    _innerAction = action;
    return true;
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(_innerAction->clone()); }

RepeatForever* RepeatForever::reverse() const { return RepeatForever::create(_innerAction->reverse()); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    _innerAction->step(dt);
    if (!_innerAction->isDone()) return;
    // At most one restart per step: whole passes inside one long frame are skipped.
    const float innerDuration = _innerAction->getDuration();
    float diff = _innerAction->getElapsed() - innerDuration;
    // The overrun is carried into the next pass so that the loop does not drift. A 2 s child at
    // 2.3 s carries 0.3; at 5 s the overrun of 3 is cut to 1.
    if (diff > innerDuration) diff = std::fmod(diff, innerDuration);
    _innerAction->startWithTarget(_target);
    // The step of 0 uses up the child's first tick, which would otherwise swallow diff.
    _innerAction->step(0.0f);
    _innerAction->step(diff);
}

// ---------------------------------------------------------------------------------------------------
// Spawn

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2) {
    return makeAction<Spawn>([&](Spawn* s) { return s->initWithTwoActions(action1, action2); });
}

Spawn* Spawn::create(FiniteTimeAction* action1, ...) {
    va_list args;
    va_start(args, action1);
    Spawn* result = createWithVariableList(action1, args);
    va_end(args);
    return result;
}

Spawn* Spawn::createWithVariableList(FiniteTimeAction* action1, va_list args) {
    if (!action1) return nullptr;
    FiniteTimeAction* prev = action1;
    bool oneAction = true;
    while (FiniteTimeAction* now = va_arg(args, FiniteTimeAction*)) {
        // Nests to the left as Sequence does, but the depth has no effect on timing: each level
        // passes the same t to both of its children.
        prev = createWithTwoActions(prev, now);
        oneAction = false;
    }
    if (oneAction) return createWithTwoActions(action1, ExtraAction::create());
    return static_cast<Spawn*>(prev);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& arrayOfActions) {
    return makeAction<Spawn>([&](Spawn* s) { return s->init(arrayOfActions); });
}

Spawn::~Spawn() {
    releaseIfAny(_one);
    releaseIfAny(_two);
}

bool Spawn::init(const Vector<FiniteTimeAction*>& arrayOfActions) {
    const ssize_t count = arrayOfActions.size();
    if (count == 0) return false;
    if (count == 1) return initWithTwoActions(arrayOfActions.at(0), ExtraAction::create());

    FiniteTimeAction* prev = arrayOfActions.at(0);
    for (ssize_t i = 1; i < count - 1; ++i) prev = createWithTwoActions(prev, arrayOfActions.at(i));
    return initWithTwoActions(prev, arrayOfActions.at(count - 1));
}

bool Spawn::initWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2) {
    if (!action1 || !action2) {
        log("Spawn::initWithTwoActions error: action is nullptr!");
        return false;
    }
    const float d1 = action1->getDuration();
    const float d2 = action2->getDuration();
    (void)initWithDuration(std::max(d1, d2));

    FiniteTimeAction* one = action1;
    FiniteTimeAction* two = action2;
    // The shorter child is padded with a delay so that both last equally long. For 1 s and 3 s,
    // the first is wrapped in a sequence with a 2 s delay after it.
    if (d1 > d2) {
        two = Sequence::createWithTwoActions(action2, DelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        one = Sequence::createWithTwoActions(action1, DelayTime::create(d2 - d1));
    }
    if (!one || !two) return false;
    one->retain();
    two->retain();
    releaseIfAny(_one);
    releaseIfAny(_two);
    _one = one;
    _two = two;
    return true;
}

Spawn* Spawn::clone() const {
    if (!_one || !_two) return nullptr;
    FiniteTimeAction* one = _one->clone();
    FiniteTimeAction* two = _two->clone();
    return Spawn::createWithTwoActions(one, two);
}

Spawn* Spawn::reverse() const {
    if (!_one || !_two) return nullptr;
    // The padding is reversed along with the child, so the delay comes first: a 1 s action beside
    // a 3 s one then runs in the last second, not the first.
    FiniteTimeAction* one = _one->reverse();
    FiniteTimeAction* two = _two->reverse();
    return Spawn::createWithTwoActions(one, two);
}

void Spawn::startWithTarget(Node* target) {
    if (!target) {
        log("Spawn::startWithTarget error: target is nullptr!");
        return;
    }
    if (!_one || !_two) {
        log("Spawn::startWithTarget error: _one or _two is nullptr!");
        return;
    }
    ActionInterval::startWithTarget(target);
    _one->startWithTarget(target);
    _two->startWithTarget(target);
}

void Spawn::stop() {
    if (_one) _one->stop();
    if (_two) _two->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // Both children can take t unchanged only because initWithTwoActions made them equally long.
    if (_one) _one->update(t);
    if (_two) _two->update(t);
}

// ---------------------------------------------------------------------------------------------------
// DelayTime

DelayTime* DelayTime::create(float d) {
    return makeAction<DelayTime>([&](DelayTime* a) { return a->initWithDuration(d); });
}

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }

DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

// ---------------------------------------------------------------------------------------------------
// ReverseTime

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    // Works on a copy, so the action passed in is not started, stopped or updated by this one.
    FiniteTimeAction* copy = action->clone();
    return makeAction<ReverseTime>([&](ReverseTime* r) { return r->initWithAction(copy); });
}

ReverseTime::~ReverseTime() { releaseIfAny(_other); }

bool ReverseTime::initWithAction(FiniteTimeAction* action) {
    // The test against _other protects the release below, which comes before the retain and could
    // destroy the very action being set.
    if (!action || action == _other) {
        log("ReverseTime::initWithAction error: action is null or action equal to _other");
        return false;
    }
    (void)initWithDuration(action->getDuration());
    releaseIfAny(_other);
    _other = action;
    _other->retain();
    return true;
}

ReverseTime* ReverseTime::clone() const { return _other ? ReverseTime::create(_other->clone()) : nullptr; }

ActionInterval* ReverseTime::reverse() const {
    if (!_other) return nullptr;
    // The reverse of a backwards run is the plain action, so an interval child is copied out
    // without the wrapper.
    if (auto* interval = dynamic_cast<ActionInterval*>(_other)) return interval->clone();
    // An instant action is no interval: played backwards twice, it runs forwards.
    return ReverseTime::create(clone());
}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_other) _other->startWithTarget(target);
}

void ReverseTime::stop() {
    if (_other) _other->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float t) {
    // At t = 0 the child gets 1, and at t = 0.25 it gets 0.75. A child must therefore cope with
    // starting at its end; Sequence does so by running its first child whole before it enters the
    // second.
    if (_other) _other->update(1.0f - t);
}

// ---------------------------------------------------------------------------------------------------
// TargetedAction

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!action) return nullptr;
    return makeAction<TargetedAction>([&](TargetedAction* a) { return a->initWithTarget(target, action); });
}

TargetedAction::~TargetedAction() {
    releaseIfAny(_forcedTarget);
    releaseIfAny(_action);
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    // NOTE: a null action (say, the reverse of a "To" action) fails here instead of being dereferenced.
    if (!action) return false;
    (void)initWithDuration(action->getDuration());
    setForcedTarget(target);
    action->retain();
    releaseIfAny(_action);
    _action = action;
    return true;
}

void TargetedAction::setForcedTarget(Node* forcedTarget) {
    if (_forcedTarget == forcedTarget) return;
    retainIfAny(forcedTarget);
    releaseIfAny(_forcedTarget);
    _forcedTarget = forcedTarget;
}

TargetedAction* TargetedAction::clone() const { return TargetedAction::create(_forcedTarget, _action->clone()); }

TargetedAction* TargetedAction::reverse() const {
    return TargetedAction::create(_forcedTarget, _action->reverse());
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action works on _forcedTarget, not on the node passed in, which serves only the
    // wrapper itself.
    _action->startWithTarget(_forcedTarget);
}

void TargetedAction::stop() { _action->stop(); }

void TargetedAction::update(float t) { _action->update(t); }

} // namespace engine
