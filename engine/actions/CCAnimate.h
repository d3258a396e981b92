// engine::Animate: plays a frame animation on a sprite, switching its frame at the times the frames'
// delay units give, loop after loop, and announcing every frame that carries user information
// through the custom event "CCAnimationFrameDisplayedNotification".
#pragma once

#include "engine/actions/CCActionInterval.h"
#include "engine/scene/CCAnimation.h"

#include <vector>

namespace engine {

class EventCustom;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    static constexpr const char* FRAME_DISPLAYED_EVENT = "CCAnimationFrameDisplayedNotification";

    // Null (logged) for a null animation.
    static Animate* create(Animation* animation);

    Animate() = default;
    ~Animate() override;

    [[nodiscard]] bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return _animation; }
    void setAnimation(Animation* animation);
    int getCurrentFrameIndex() const { return _currFrameIndex; }

    Animate* clone() const override;
    // The frames backwards, each a clone.
    Animate* reverse() const override;
    // A target that is not a Sprite shows nothing.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    std::vector<float> _splitTimes;
    int _nextFrame = 0;
    SpriteFrame* _origFrame = nullptr;
    int _currFrameIndex = 0;
    unsigned int _executedLoops = 0;
    Animation* _animation = nullptr;
    EventCustom* _frameDisplayedEvent = nullptr;
    AnimationFrame::DisplayedEventInfo _frameDisplayedEventInfo;
};

} // namespace engine
