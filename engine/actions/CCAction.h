// The root of the action hierarchy (Action, FiniteTimeAction) and the two open-ended actions that
// derive from it directly: Speed (plays another action faster or slower) and Follow (keeps a node
// in view by moving the target).
//
// An action never retains its target: the action manager keeps the target alive while the action runs.
#pragma once

#include "engine/core/CCClonable.h"
#include "engine/core/CCRef.h"
#include "engine/math/CCGeometry.h"

#include <string>

namespace engine {

class ActionInterval;
class Node;

class Action : public Ref, public Clonable {
public:
    static constexpr int INVALID_TAG = -1;

    // "<Action | Tag = %d", without a closing bracket.
    virtual std::string description() const;
    // An unstarted copy; the base has none.
    Action* clone() const override { return nullptr; }
    // The opposite change; null when the action has none.
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Clears the target; the original target stays for lookups by tag and flags.
    virtual void stop();
    // Once per frame with the frame's delta time in seconds.
    virtual void step(float dt) {}
    // Applies the change for the normalised time t (0 at the start, 1 at the end).
    virtual void update(float t) {}

    Node* getTarget() const { return _target; }
    // Starts nothing.
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* originalTarget) { _originalTarget = originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    unsigned int getFlags() const { return _flags; }
    void setFlags(unsigned int flags) { _flags = flags; }

protected:
    Action() = default;

    Node* _originalTarget = nullptr;
    Node* _target = nullptr;
    int _tag = INVALID_TAG;
    unsigned int _flags = 0;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override { return nullptr; }
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;
};

// Steps an interval action with its delta time multiplied by a factor (0 freezes it, a negative
// factor runs its elapsed time backwards).
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);

    Speed() = default;
    ~Speed() override;

    [[nodiscard]] bool initWithAction(ActionInterval* action, float speed);

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _innerAction; }
    void setInnerAction(ActionInterval* action);

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    float _speed = 0.0f;
    ActionInterval* _innerAction = nullptr;
};

// Moves its target so that the followed node is held at the screen centre plus an offset, within an
// optional world rectangle (the zero rectangle: no limits). Done once the followed node stops running.
class Follow : public Action {
public:
    static Follow* create(Node* followedNode, const Rect& rect = Rect::ZERO);
    static Follow* createWithOffset(Node* followedNode, float xOffset, float yOffset, const Rect& rect = Rect::ZERO);

    Follow() = default;
    ~Follow() override;

    [[nodiscard]] bool initWithTarget(Node* followedNode, const Rect& rect = Rect::ZERO);
    [[nodiscard]] bool initWithTargetAndOffset(Node* followedNode, float xOffset, float yOffset,
                                               const Rect& rect = Rect::ZERO);

    bool isBoundarySet() const { return _boundarySet; }
    void setBoundarySet(bool value) { _boundarySet = value; }

    Follow* clone() const override;
    // The same as clone: following has no opposite.
    Follow* reverse() const override;
    bool isDone() const override;
    void step(float dt) override;

protected:
    Node* _followedNode = nullptr;
    bool _boundarySet = false;
    bool _boundaryFullyCovered = false;
    Vec2 _halfScreenSize;
    Vec2 _fullScreenSize;
    float _leftBoundary = 0.0f;
    float _rightBoundary = 0.0f;
    float _topBoundary = 0.0f;
    float _bottomBoundary = 0.0f;
    float _offsetX = 0.0f;
    float _offsetY = 0.0f;
    Rect _worldRect;
};

} // namespace engine
