// ActionTween: animates a property by name. Over its duration it hands the interpolated value and the
// key to its target, which takes part by also deriving ActionTweenDelegate.
#pragma once

#include "engine/actions/CCActionInterval.h"

#include <string>

namespace engine {

class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);

    [[nodiscard]] bool initWithDuration(float duration, const std::string& key, float from, float to);

    ActionTween* clone() const override;
    ActionTween* reverse() const override;
    void startWithTarget(Node* target) override;
    // A target that is not a delegate is left alone.
    void update(float t) override;

protected:
    std::string _key;
    float _from = 0.0f;
    float _to = 0.0f;
    float _delta = 0.0f;
};

} // namespace engine
