// Instant actions: applied in the first step after they start and done at once. Visibility,
// removal from the parent, placing, and calling the game's code (function objects or member functions).
#pragma once

#include "engine/actions/CCAction.h"
#include "engine/math/CCVec2.h"

#include <functional>

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }
    bool isDone() const override { return true; }
    // Applies the whole change whatever dt is.
    void step(float dt) override;
    void update(float t) override {}

protected:
    ActionInstant() = default;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    ActionInstant* reverse() const override;
    Show* clone() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    ActionInstant* reverse() const override;
    Hide* clone() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* reverse() const override;
    ToggleVisibility* clone() const override;
};

// Removes the target from its parent, with or without cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool isNeedCleanUp = true);
    [[nodiscard]] bool init(bool isNeedCleanUp);
    void update(float t) override;
    RemoveSelf* reverse() const override;
    RemoveSelf* clone() const override;

protected:
    bool _isNeedCleanUp = true;
};

// The target must be a sprite.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool x);
    [[nodiscard]] bool initWithFlipX(bool x);
    void update(float t) override;
    FlipX* reverse() const override;
    FlipX* clone() const override;

protected:
    bool _flipX = false;
};

// The target must be a sprite.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool y);
    [[nodiscard]] bool initWithFlipY(bool y);
    void update(float t) override;
    FlipY* reverse() const override;
    FlipY* clone() const override;

protected:
    bool _flipY = false;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& pos);
    [[nodiscard]] bool initWithPosition(const Vec2& pos);
    void update(float t) override;
    Place* reverse() const override;
    Place* clone() const override;

protected:
    Vec2 _position;
};

using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

#define CC_CALLFUNC_SELECTOR(selector) static_cast<engine::SEL_CallFunc>(&selector)
#define CC_CALLFUNCN_SELECTOR(selector) static_cast<engine::SEL_CallFuncN>(&selector)
#define CC_CALLFUNCND_SELECTOR(selector) static_cast<engine::SEL_CallFuncND>(&selector)
#define CC_CALLFUNCO_SELECTOR(selector) static_cast<engine::SEL_CallFuncO>(&selector)

// Calls a function object, or a member function of a retained selector target.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    static CallFunc* create(Ref* selectorTarget, SEL_CallFunc selector);

    ~CallFunc() override;

    [[nodiscard]] bool initWithFunction(const std::function<void()>& func);
    // Retains the new selector target (when not null) before releasing the old one.
    [[nodiscard]] bool initWithTarget(Ref* selectorTarget);

    // The call itself; update runs it.
    virtual void execute();

    Ref* getTargetCallback() const { return _selectorTarget; }

    void update(float t) override;
    CallFunc* reverse() const override;
    CallFunc* clone() const override;

protected:
    Ref* _selectorTarget = nullptr;
    SEL_CallFunc _callFunc = nullptr;
    std::function<void()> _function;
};

// Passes the node the action runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    static CallFuncN* create(Ref* selectorTarget, SEL_CallFuncN selector);

    [[nodiscard]] bool initWithFunction(const std::function<void(Node*)>& func);
    [[nodiscard]] bool initWithTarget(Ref* selectorTarget, SEL_CallFuncN selector);

    void execute() override;
    CallFuncN* clone() const override;

protected:
    SEL_CallFuncN _callFuncN = nullptr;
    std::function<void(Node*)> _functionN;
};

// Passes the node and an untyped data pointer that is not owned.
class __CCCallFuncND : public CallFunc {
public:
    static __CCCallFuncND* create(Ref* selectorTarget, SEL_CallFuncND selector, void* d);

    [[nodiscard]] bool initWithTarget(Ref* selectorTarget, SEL_CallFuncND selector, void* d);

    void execute() override;
    __CCCallFuncND* clone() const override;

protected:
    SEL_CallFuncND _callFuncND = nullptr;
    void* _data = nullptr;
};

// Passes a retained object.
class __CCCallFuncO : public CallFunc {
public:
    static __CCCallFuncO* create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object);

    ~__CCCallFuncO() override;

    [[nodiscard]] bool initWithTarget(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object);

    Ref* getObject() const { return _object; }
    void setObject(Ref* obj);

    void execute() override;
    __CCCallFuncO* clone() const override;

protected:
    SEL_CallFuncO _callFuncO = nullptr;
    Ref* _object = nullptr;
};

} // namespace engine
