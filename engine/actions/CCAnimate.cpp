// The frame animation action.
#include "engine/actions/CCAnimate.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Plays an Animation's frames on a sprite by comparing progress with split times worked out once
// at initialisation. Initialisation stretches the duration over every loop, startWithTarget
// rewinds the frame cursor and may retain the sprite's current frame, and update maps overall
// progress to a position within one loop and shows the frames that have come due. stop puts the
// retained frame back when the animation asks for it. The action holds its own references to the
// animation and the saved frame and gives them up in its destructor.
Animate* Animate::create(Animation* animation)
{
    return makeAction<Animate>([&](Animate* a) { return a->initWithAnimation(animation); });
}

Animate::~Animate()
{
    if (_animation != nullptr)
        _animation->release();
    if (_origFrame != nullptr)
        _origFrame->release();
    delete _frameDisplayedEvent;
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (animation == nullptr) {
        log("Animate::initWithAnimation: argument Animation must be non-nullptr");
        return false;
    }
    // The interval covers all loops: a pass of 0.5 s with 3 loops lasts 1.5 s, and update divides
    // it up again.
    const float singleDuration = animation->getDuration();
    if (!initWithDuration(singleDuration * static_cast<float>(animation->getLoops())))
        return false;

    _nextFrame = 0;
    setAnimation(animation);
    if (_origFrame != nullptr)
        _origFrame->release();
    _origFrame = nullptr;
    _executedLoops = 0;

    // A frame's split time is the share of the delay units before it; units summing to zero
    // (or a zero time per unit) show every frame at once rather than at NaN.
    const auto& frames = animation->getFrames();
    const float totalUnits = animation->getTotalDelayUnits();
    _splitTimes.clear();
    _splitTimes.reserve(static_cast<std::size_t>(frames.size()));
    float accumUnits = 0.0f;
    for (AnimationFrame* frame : frames) {
        // Units of 1, 2 and 1 total 4 and give split times 0, 0.25 and 0.75, so the first frame is
        // due at once.
        _splitTimes.push_back(totalUnits > 0.0f ? accumUnits / totalUnits : 0.0f);
        accumUnits += frame->getDelayUnits();
    }
    return true;
}

void Animate::setAnimation(Animation* animation)
{
    if (_animation == animation)
        return;
    // Retaining before releasing keeps the new animation alive even if the old one held the last
    // reference to it.
    if (animation != nullptr)
        animation->retain();
    if (_animation != nullptr)
        _animation->release();
    _animation = animation;
}

Animate* Animate::clone() const
{
    return _animation != nullptr ? Animate::create(_animation->clone()) : nullptr;
}

Animate* Animate::reverse() const
{
    if (_animation == nullptr)
        return nullptr;
    const auto& frames = _animation->getFrames();
    Vector<AnimationFrame*> reversed(frames.size());
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        AnimationFrame* copy = (*it)->clone();
        if (copy == nullptr)
            break;
        reversed.pushBack(copy);
    }
    Animation* animation = Animation::create(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
    if (animation == nullptr)
        return nullptr;
    animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    // Going through create computes fresh split times from the reversed list, so they are not
    // mirrored by hand.
    return Animate::create(animation);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // A frame saved by an earlier run is dropped first, so a restart remembers what the sprite
    // shows now.
    if (_origFrame != nullptr)
        _origFrame->release();
    _origFrame = nullptr;
    if (sprite != nullptr && _animation->getRestoreOriginalFrame()) {
        _origFrame = sprite->getSpriteFrame();
        if (_origFrame != nullptr)
            _origFrame->retain();
    }
    _nextFrame = 0;
    _executedLoops = 0;
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (_animation->getRestoreOriginalFrame() && sprite != nullptr) {
        // The blend function is saved and set again around the frame change, so the sprite keeps
        // its own whatever setSpriteFrame does to it. update does the same.
        const BlendFunc blend = sprite->getBlendFunc();
        if (_origFrame != nullptr)
            sprite->setSpriteFrame(_origFrame);
        sprite->setBlendFunc(blend);
    }
    ActionInterval::stop();
}

void Animate::update(float t)
{
    // t = 1 stays as it is: scaled by 3 loops it would become 3, wrap to 0 and hide the closing
    // frames. At 1 every frame still pending is due.
    if (t < 1.0f) {
        t *= static_cast<float>(_animation->getLoops());
        const auto loopNumber = static_cast<unsigned int>(t);
        // With 3 loops, t = 0.5 scales to 1.5: loop 1 exceeds the 0 executed, so the cursor
        // rewinds and the position within the loop becomes 0.5.
        if (loopNumber > _executedLoops) {
            _nextFrame = 0;
            ++_executedLoops;
        }
        t = std::fmod(t, 1.0f);
    }

    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite == nullptr)
        return;
    const auto& frames = _animation->getFrames();
    // Frames set on the animation after this action was made have no split time: not shown.
    const auto count = static_cast<int>(std::min(static_cast<std::size_t>(frames.size()), _splitTimes.size()));
    // Every frame passed since the last update is shown in turn, so a long step still announces
    // the frames it runs through. Split times never decrease while delay units are not negative,
    // which lets the first one later than t end the search.
    for (int i = _nextFrame; i < count; ++i) {
        if (_splitTimes[static_cast<std::size_t>(i)] > t)
            break;
        AnimationFrame* frame = frames.at(i);
        _currFrameIndex = i;
        const BlendFunc blend = sprite->getBlendFunc();
        if (frame->getSpriteFrame() != nullptr)
            sprite->setSpriteFrame(frame->getSpriteFrame());
        sprite->setBlendFunc(blend);
        // Set before the dispatch: a listener may stop or restart this action.
        _nextFrame = i + 1;

        if (!frame->getUserInfo().empty()) {
            // Created when first needed, then reused for later frames until the destructor deletes
            // it.
            if (_frameDisplayedEvent == nullptr)
                _frameDisplayedEvent = new EventCustom(FRAME_DISPLAYED_EVENT);
            _frameDisplayedEventInfo.target = sprite;
            // Points at the frame's own user information rather than a copy, and the next
            // announced frame overwrites this struct.
            _frameDisplayedEventInfo.userInfo = &frame->getUserInfo();
            _frameDisplayedEvent->setUserData(&_frameDisplayedEventInfo);
            Director::getInstance()->getEventDispatcher()->dispatchEvent(_frameDisplayedEvent);
        }
    }
}

} // namespace engine
