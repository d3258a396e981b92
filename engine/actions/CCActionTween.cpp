// The named-property tween.
#include "engine/actions/CCActionTween.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/scene/CCNode.h"

namespace engine {

// Interpolates linearly between two values and hands each result, together with its key, to a
// target that implements ActionTweenDelegate. startWithTarget has to run before update, because it
// computes the difference update works from.
ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    return makeAction<ActionTween>([&](ActionTween* a) { return a->initWithDuration(duration, key, from, to); });
}

bool ActionTween::initWithDuration(float duration, const std::string& key, float from, float to) {
    (void)ActionInterval::initWithDuration(duration);
    _key = key;
    _from = from;
    _to = to;
    return true;
}

ActionTween* ActionTween::clone() const { return create(_duration, _key, _from, _to); }

ActionTween* ActionTween::reverse() const { return create(_duration, _key, _to, _from); }

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _delta = _to - _from;
}

void ActionTween::update(float t) {
    if (auto* delegate = dynamic_cast<ActionTweenDelegate*>(_target)) {
        // Counting back from _to makes t = 1 yield exactly _to. From 10 to 20, t = 0.25 gives 20 -
        // 10 * 0.75 = 12.5.
        delegate->updateTweenAction(_to - _delta * (1.0f - t), _key);
    }
}

} // namespace engine
