// ActionInterval: the core of every timed action, turning frame steps into update(t) with a normalised
// time; and the composites built on it: Sequence, Spawn, Repeat, RepeatForever, DelayTime,
// ReverseTime, TargetedAction, with ExtraAction as the do-nothing filler.
//
// Timing of one interval action:
//   step 1 after a start:   elapsed = 0 (dt not added)     -> update(0)
//   later steps:            elapsed += dt                   -> update(clamp(elapsed / duration, 0, 1))
//   the manager stops it in the step in which elapsed >= duration.
#pragma once

#include "engine/actions/CCAction.h"
#include "engine/core/CCVector.h"

#include <cstdarg>

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // The shortest duration an interval action can have (2^-23 s).
    static constexpr float MIN_DURATION = 1.1920929e-7f;

    float getElapsed() const { return _elapsed; }

    // Durations at or below MIN_DURATION (zero and negative included) become MIN_DURATION.
    [[nodiscard]] bool initWithDuration(float d);

    // The strength an amplitude wrapper hands on; actions without an amplitude ignore it.
    virtual void setAmplitudeRate(float amp) {}
    virtual float getAmplitudeRate() { return 0.0f; }

    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInterval() = default;

    float _elapsed = 0.0f;
    bool _firstTick = true;
};

// Duration 0, does nothing; pads sequences and spawns of one action.
class ExtraAction : public FiniteTimeAction {
public:
    static ExtraAction* create();
    ExtraAction* clone() const override;
    ExtraAction* reverse() const override;
    void update(float t) override {}
    void step(float dt) override {}
};

class Sequence : public ActionInterval {
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo);
    // The list ends at the first null pointer; the result nests to the left: ((a, b), c).
    static Sequence* create(FiniteTimeAction* action1, ...) __attribute__((sentinel));
    static Sequence* createWithVariableList(FiniteTimeAction* action1, va_list args);
    static Sequence* create(const Vector<FiniteTimeAction*>& arrayOfActions);

    ~Sequence() override;

    [[nodiscard]] bool initWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo);
    [[nodiscard]] bool init(const Vector<FiniteTimeAction*>& arrayOfActions);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    FiniteTimeAction* _actions[2] = {nullptr, nullptr};
    float _split = 0.0f;
    int _last = -1;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    ~Repeat() override;

    [[nodiscard]] bool initWithAction(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* getInnerAction() const { return _innerAction; }

    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    unsigned int _times = 0;
    unsigned int _total = 0;
    float _nextDt = 0.0f;
    bool _actionInstant = false;
    FiniteTimeAction* _innerAction = nullptr;
};

// Restarts its inner action whenever it finishes; never done. Its own duration stays 0, so inside a
// sequence or spawn it is only started and updated, never repeated.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    ~RepeatForever() override;

    [[nodiscard]] bool initWithAction(ActionInterval* action);

    ActionInterval* getInnerAction() const { return _innerAction; }

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override {}

protected:
    ActionInterval* _innerAction = nullptr;
};

// Runs two actions at once; the shorter is padded with a delay to the longer's duration.
class Spawn : public ActionInterval {
public:
    static Spawn* createWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2);
    static Spawn* create(FiniteTimeAction* action1, ...) __attribute__((sentinel));
    static Spawn* createWithVariableList(FiniteTimeAction* action1, va_list args);
    static Spawn* create(const Vector<FiniteTimeAction*>& arrayOfActions);

    ~Spawn() override;

    [[nodiscard]] bool initWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2);
    [[nodiscard]] bool init(const Vector<FiniteTimeAction*>& arrayOfActions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    FiniteTimeAction* _one = nullptr;
    FiniteTimeAction* _two = nullptr;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override {}
};

// Plays a copy of an action backwards in time.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);

    ~ReverseTime() override;

    [[nodiscard]] bool initWithAction(FiniteTimeAction* action);

    ReverseTime* clone() const override;
    // The wrapped action, forwards.
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    FiniteTimeAction* _other = nullptr;
};

// Applies an action to another node (retained) while being run on this one.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);

    ~TargetedAction() override;

    [[nodiscard]] bool initWithTarget(Node* target, FiniteTimeAction* action);

    Node* getForcedTarget() const { return _forcedTarget; }
    void setForcedTarget(Node* forcedTarget);

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    FiniteTimeAction* _action = nullptr;
    Node* _forcedTarget = nullptr;
};

} // namespace engine
