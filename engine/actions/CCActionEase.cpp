// Easing actions.
#include "engine/actions/CCActionEase.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/actions/CCTweenFunction.h"
#include "engine/core/CCLog.h"

namespace engine {

// Implements the easing wrappers, most of them generated by three macros that differ in whether
// the curve takes a rate, a period or nothing. Starting and stopping pass through ActionEase to
// the wrapped action, while each concrete update bends the time with its curve and passes the
// result on. The wrapped action is held by a reference from initialisation to destruction. Cloning
// and reversing clone or reverse the wrapped action and put a new ease around it; the elastic,
// bounce, exponential, sine and back eases swap In for Out when reversed.
ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    // Failing here makes the create functions return null. This also covers clone and reverse when
    // the wrapped action cannot be cloned or reversed and gives null, as ActionEase itself does.
    if (!action) return false;
    (void)initWithDuration(action->getDuration());
    // The new action is retained before the old one is released, so initialising again with the
    // same action does not destroy it.
    action->retain();
    if (_inner) _inner->release();
    _inner = action;
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    // Both checks come before the base class start, so a refused start leaves neither the wrapper
    // nor the wrapped action started.
    if (!target || !_inner) {
        log("ActionEase::startWithTarget error: target or _inner is nullptr!");
        return;
    }
    // The wrapper starts first and the wrapped action second; stop undoes this in the opposite
    // order.
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The guard lets an ease that was never initialised be stopped, in which case the base class
    // stop still runs.
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (_inner) _inner->update(t);
}

EaseRateAction* EaseRateAction::create(ActionInterval* action, float rate) {
    // The lambda calls the two-argument initWithAction, so the rate is stored before the action is
    // handed to the caller.
    return makeAction<EaseRateAction>([&](EaseRateAction* e) { return e->initWithAction(action, rate); });
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    // Must name the base class, because this overload hides the one-argument version. It takes the
    // reference and the duration; if it refuses the action, the rate stays as it was.
    if (!ActionEase::initWithAction(action)) return false;
    _rate = rate;
    return true;
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // Same order as for the rate eases: the wrapped action is checked and retained first, and the
    // period changes after that has succeeded.
    if (!ActionEase::initWithAction(action)) return false;
    _period = period;
    return true;
}

// Generates the whole class body for an ease with a rate. CURVE is called as a function of time
// and rate, and _rate is read at each update, so setRate during a run takes effect from the next
// step. REVERSE_RATE is pasted into reverse as an expression and evaluated there, against the rate
// the ease has at that moment.
#define ENGINE_DEFINE_RATE_EASE(CLASS, CURVE, REVERSE_RATE)                                                      \
    CLASS* CLASS::create(ActionInterval* action, float rate) {                                                   \
        return makeAction<CLASS>([&](CLASS* e) { return e->initWithAction(action, rate); });                     \
    }                                                                                                            \
    void CLASS::update(float t) {                                                                                \
        if (_inner) _inner->update(CURVE(t, _rate));                                                             \
    }                                                                                                            \
    CLASS* CLASS::clone() const { return _inner ? CLASS::create(_inner->clone(), _rate) : nullptr; }            \
    ActionEase* CLASS::reverse() const { return _inner ? CLASS::create(_inner->reverse(), REVERSE_RATE) : nullptr; }

ENGINE_DEFINE_RATE_EASE(EaseIn, curvePowerIn, 1.0f / _rate)
ENGINE_DEFINE_RATE_EASE(EaseOut, curvePowerOut, 1.0f / _rate)
ENGINE_DEFINE_RATE_EASE(EaseInOut, curvePowerInOut, _rate)

#define ENGINE_DEFINE_ELASTIC_EASE(CLASS, CURVE, REVERSE)                                                        \
    CLASS* CLASS::create(ActionInterval* action) { return create(action, DEFAULT_PERIOD); }                      \
    CLASS* CLASS::create(ActionInterval* action, float period) {                                                 \
        return makeAction<CLASS>([&](CLASS* e) { return e->initWithAction(action, period); });                   \
    }                                                                                                            \
    void CLASS::update(float t) {                                                                                \
        if (_inner) _inner->update(CURVE(t, _period));                                                           \
    }                                                                                                            \
    CLASS* CLASS::clone() const { return _inner ? CLASS::create(_inner->clone(), _period) : nullptr; }          \
    ActionEase* CLASS::reverse() const { return _inner ? REVERSE::create(_inner->reverse(), _period) : nullptr; }

ENGINE_DEFINE_ELASTIC_EASE(EaseElasticIn, curveElasticIn, EaseElasticOut)
ENGINE_DEFINE_ELASTIC_EASE(EaseElasticOut, curveElasticOut, EaseElasticIn)
ENGINE_DEFINE_ELASTIC_EASE(EaseElasticInOut, curveElasticInOut, EaseElasticInOut)

#define ENGINE_DEFINE_EASE(CLASS, CURVE, REVERSE)                                                                \
    CLASS* CLASS::create(ActionInterval* action) {                                                               \
        return makeAction<CLASS>([&](CLASS* e) { return e->initWithAction(action); });                           \
    }                                                                                                            \
    void CLASS::update(float t) {                                                                                \
        if (_inner) _inner->update(CURVE(t));                                                                    \
    }                                                                                                            \
    CLASS* CLASS::clone() const { return _inner ? CLASS::create(_inner->clone()) : nullptr; }                   \
    ActionEase* CLASS::reverse() const { return _inner ? REVERSE::create(_inner->reverse()) : nullptr; }

ENGINE_DEFINE_EASE(EaseBounceIn, curveBounceIn, EaseBounceOut)
ENGINE_DEFINE_EASE(EaseBounceOut, curveBounceOut, EaseBounceIn)
ENGINE_DEFINE_EASE(EaseBounceInOut, curveBounceInOut, EaseBounceInOut)
ENGINE_DEFINE_EASE(EaseExponentialIn, curveExpoIn, EaseExponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialOut, curveExpoOut, EaseExponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialInOut, curveExpoInOut, EaseExponentialInOut)
ENGINE_DEFINE_EASE(EaseSineIn, curveSineIn, EaseSineOut)
ENGINE_DEFINE_EASE(EaseSineOut, curveSineOut, EaseSineIn)
ENGINE_DEFINE_EASE(EaseSineInOut, curveSineInOut, EaseSineInOut)
ENGINE_DEFINE_EASE(EaseBackIn, curveBackIn, EaseBackOut)
ENGINE_DEFINE_EASE(EaseBackOut, curveBackOut, EaseBackIn)
ENGINE_DEFINE_EASE(EaseBackInOut, curveBackInOut, EaseBackInOut)
// NOTE: the polynomial eases reverse to their own kind (an In stays an In).
ENGINE_DEFINE_EASE(EaseQuadraticActionIn, curveQuadIn, EaseQuadraticActionIn)
ENGINE_DEFINE_EASE(EaseQuadraticActionOut, curveQuadOut, EaseQuadraticActionOut)
ENGINE_DEFINE_EASE(EaseQuadraticActionInOut, curveQuadInOut, EaseQuadraticActionInOut)
ENGINE_DEFINE_EASE(EaseCubicActionIn, curveCubicIn, EaseCubicActionIn)
ENGINE_DEFINE_EASE(EaseCubicActionOut, curveCubicOut, EaseCubicActionOut)
ENGINE_DEFINE_EASE(EaseCubicActionInOut, curveCubicInOut, EaseCubicActionInOut)
ENGINE_DEFINE_EASE(EaseQuarticActionIn, curveQuartIn, EaseQuarticActionIn)
ENGINE_DEFINE_EASE(EaseQuarticActionOut, curveQuartOut, EaseQuarticActionOut)
ENGINE_DEFINE_EASE(EaseQuarticActionInOut, curveQuartInOut, EaseQuarticActionInOut)
ENGINE_DEFINE_EASE(EaseQuinticActionIn, curveQuintIn, EaseQuinticActionIn)
ENGINE_DEFINE_EASE(EaseQuinticActionOut, curveQuintOut, EaseQuinticActionOut)
ENGINE_DEFINE_EASE(EaseQuinticActionInOut, curveQuintInOut, EaseQuinticActionInOut)
ENGINE_DEFINE_EASE(EaseCircleActionIn, curveCircIn, EaseCircleActionIn)
ENGINE_DEFINE_EASE(EaseCircleActionOut, curveCircOut, EaseCircleActionOut)
ENGINE_DEFINE_EASE(EaseCircleActionInOut, curveCircInOut, EaseCircleActionInOut)

#undef ENGINE_DEFINE_RATE_EASE
#undef ENGINE_DEFINE_ELASTIC_EASE
#undef ENGINE_DEFINE_EASE

EaseBezierAction* EaseBezierAction::create(ActionInterval* action) {
    // Uses the one-argument initialisation, which leaves the four curve parameters at their
    // defaults; the caller sets them afterwards.
    return makeAction<EaseBezierAction>([&](EaseBezierAction* e) { return e->initWithAction(action); });
}

// Can be called before or during a run, since update reads the four values each time. They are
// stored as given, with no range check.
void EaseBezierAction::setBezierParams(float p0, float p1, float p2, float p3) {
    _p0 = p0;
    _p1 = p1;
    _p2 = p2;
    _p3 = p3;
}

void EaseBezierAction::update(float t) {
    // The curve's result goes to the wrapped action without being clamped, so parameters outside 0
    // to 1 can give it a time outside that range.
    if (_inner) _inner->update(curveBezier(_p0, _p1, _p2, _p3, t));
}

EaseBezierAction* EaseBezierAction::clone() const {
    // Without a wrapped action there is nothing to copy, and the caller gets null instead of an
    // empty ease.
    if (!_inner) return nullptr;
    EaseBezierAction* copy = EaseBezierAction::create(_inner->clone());
    // create takes no parameters, so they have to be carried over separately or the copy would run
    // with zeros. The check covers a wrapped action whose clone was null.
    if (copy) copy->setBezierParams(_p0, _p1, _p2, _p3);
    return copy;
}

EaseBezierAction* EaseBezierAction::reverse() const {
    if (!_inner) return nullptr;
    EaseBezierAction* reversed = EaseBezierAction::create(_inner->reverse());
    if (reversed) reversed->setBezierParams(_p3, _p2, _p1, _p0);
    return reversed;
}

} // namespace engine
