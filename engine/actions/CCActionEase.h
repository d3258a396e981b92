// Easing actions: wrap an interval action and hand it the wrapper's time mapped through a curve
// (the curves are in CCTweenFunction.h). The eased action keeps the wrapped action's duration.
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace engine {

// Declares the easing hierarchy: a base that owns the wrapped action, two intermediate classes
// that add a rate or a period, and the concrete eases stamped out by macros. The base forwards
// start, stop and time, and a concrete ease replaces update, clone and reverse with its own. An
// ease becomes usable through initWithAction, which the create functions call, and it holds one
// reference to the wrapped action until it is destroyed.
class ActionEase : public ActionInterval {
public:
    // Releases the reference taken by initWithAction; an ease whose initialisation failed has none
    // to release.
    ~ActionEase() override;

    // False for a null action.
    [[nodiscard]] bool initWithAction(ActionInterval* action);

    // The ease keeps its reference, so a caller who needs the action for longer than the ease
    // lives must retain it.
    virtual ActionInterval* getInnerAction() { return _inner; }

    // The base has no curve to rebuild, so clone and reverse give null here. Callers must check
    // for it, since EaseRateAction and EaseElastic do not override them either.
    ActionEase* clone() const override { return nullptr; }
    ActionEase* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void stop() override;
    // Hands t on unchanged; the concrete eases map it first.
    void update(float t) override;

protected:
    // Owned through retain and release. Null until initWithAction succeeds, which is why the
    // methods that use it check it first.
    ActionInterval* _inner = nullptr;
};

class EaseRateAction : public ActionEase {
public:
    // Gives a plain EaseRateAction, whose inherited update passes time on unbent; EaseIn, EaseOut
    // and EaseInOut hide this with a create of their own type.
    static EaseRateAction* create(ActionInterval* action, float rate);

    // Hides the one-argument version of ActionEase, so a rate must be given for these eases.
    [[nodiscard]] bool initWithAction(ActionInterval* action, float rate);

    // Takes effect at the next update and also decides the rate of later clones and reverses.
    void setRate(float rate) { _rate = rate; }
    float getRate() const { return _rate; }

protected:
    // Stays 0 until initWithAction stores the caller's value.
    float _rate = 0.0f;
};

// Declares what differs from one rate ease to the next. clone returns the concrete type, while
// reverse returns ActionEase.
#define ENGINE_DECLARE_RATE_EASE(CLASS)                                                                          \
    class CLASS : public EaseRateAction {                                                                        \
    public:                                                                                                      \
        static CLASS* create(ActionInterval* action, float rate);                                                \
        void update(float t) override;                                                                           \
        CLASS* clone() const override;                                                                           \
        ActionEase* reverse() const override;                                                                    \
    };

ENGINE_DECLARE_RATE_EASE(EaseIn)
ENGINE_DECLARE_RATE_EASE(EaseOut)
ENGINE_DECLARE_RATE_EASE(EaseInOut)

// Never created itself; holds the period of the elastic eases.
class EaseElastic : public ActionEase {
public:
    // Shared by the create functions without a period and by the default argument below, so both
    // routes give the same curve.
    static constexpr float DEFAULT_PERIOD = 0.3f;

    // The default argument matters because this declaration hides the one-argument version of the
    // base, and a call with just an action must still set a period.
    [[nodiscard]] bool initWithAction(ActionInterval* action, float period = DEFAULT_PERIOD);

    float getPeriod() const { return _period; }
    // Read at each update, so a change during a run shows from the next step.
    void setPeriod(float period) { _period = period; }

protected:
    float _period = DEFAULT_PERIOD;
};

// Has two create overloads, where the shorter one fills in DEFAULT_PERIOD. reverse returns
// ActionEase because it may yield a different class: EaseElasticIn reverses to EaseElasticOut.
#define ENGINE_DECLARE_ELASTIC_EASE(CLASS)                                                                       \
    class CLASS : public EaseElastic {                                                                           \
    public:                                                                                                      \
        static CLASS* create(ActionInterval* action);                                                            \
        static CLASS* create(ActionInterval* action, float period);                                              \
        void update(float t) override;                                                                           \
        CLASS* clone() const override;                                                                           \
        ActionEase* reverse() const override;                                                                    \
    };

ENGINE_DECLARE_ELASTIC_EASE(EaseElasticIn)
ENGINE_DECLARE_ELASTIC_EASE(EaseElasticOut)
ENGINE_DECLARE_ELASTIC_EASE(EaseElasticInOut)

// Never created itself.
class EaseBounce : public ActionEase {};

// BASE lets the bounce eases sit under EaseBounce, so they can be recognised as a group by type,
// while the others derive straight from ActionEase.
#define ENGINE_DECLARE_EASE(CLASS, BASE)                                                                         \
    class CLASS : public BASE {                                                                                  \
    public:                                                                                                      \
        static CLASS* create(ActionInterval* action);                                                            \
        void update(float t) override;                                                                           \
        CLASS* clone() const override;                                                                           \
        ActionEase* reverse() const override;                                                                    \
    };

ENGINE_DECLARE_EASE(EaseBounceIn, EaseBounce)
ENGINE_DECLARE_EASE(EaseBounceOut, EaseBounce)
ENGINE_DECLARE_EASE(EaseBounceInOut, EaseBounce)
ENGINE_DECLARE_EASE(EaseExponentialIn, ActionEase)
ENGINE_DECLARE_EASE(EaseExponentialOut, ActionEase)
ENGINE_DECLARE_EASE(EaseExponentialInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseSineIn, ActionEase)
ENGINE_DECLARE_EASE(EaseSineOut, ActionEase)
ENGINE_DECLARE_EASE(EaseSineInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseBackIn, ActionEase)
ENGINE_DECLARE_EASE(EaseBackOut, ActionEase)
ENGINE_DECLARE_EASE(EaseBackInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseQuadraticActionIn, ActionEase)
ENGINE_DECLARE_EASE(EaseQuadraticActionOut, ActionEase)
ENGINE_DECLARE_EASE(EaseQuadraticActionInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseCubicActionIn, ActionEase)
ENGINE_DECLARE_EASE(EaseCubicActionOut, ActionEase)
ENGINE_DECLARE_EASE(EaseCubicActionInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseQuarticActionIn, ActionEase)
ENGINE_DECLARE_EASE(EaseQuarticActionOut, ActionEase)
ENGINE_DECLARE_EASE(EaseQuarticActionInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseQuinticActionIn, ActionEase)
ENGINE_DECLARE_EASE(EaseQuinticActionOut, ActionEase)
ENGINE_DECLARE_EASE(EaseQuinticActionInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseCircleActionIn, ActionEase)
ENGINE_DECLARE_EASE(EaseCircleActionOut, ActionEase)
ENGINE_DECLARE_EASE(EaseCircleActionInOut, ActionEase)

#undef ENGINE_DECLARE_RATE_EASE
#undef ENGINE_DECLARE_ELASTIC_EASE
#undef ENGINE_DECLARE_EASE

// A cubic Bezier time curve; its parameters are 0 until setBezierParams.
class EaseBezierAction : public ActionEase {
public:
    // The result still needs setBezierParams: with all four parameters at 0 the curve is flat, and
    // the wrapped action would not advance.
    static EaseBezierAction* create(ActionInterval* action);

    // The four values are the control values of the curve along the time output, from its start p0
    // to its end p3. With 0 and 1 at the ends, the wrapped action runs from its beginning to its
    // finish.
    virtual void setBezierParams(float p0, float p1, float p2, float p3);

    void update(float t) override;
    // Carries the four parameters over as well as the wrapped action; null if there is no wrapped
    // action.
    EaseBezierAction* clone() const override;
    EaseBezierAction* reverse() const override;

protected:
    float _p0 = 0.0f;
    float _p1 = 0.0f;
    float _p2 = 0.0f;
    float _p3 = 0.0f;
};

} // namespace engine
