// Frame animation data: frames, their timing and cloning.
#include "engine/scene/CCAnimation.h"

#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSpriteFrame.h"

#include <new>

namespace engine {

// ---------------------------------------------------------------------------------------------------
// AnimationFrame

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo)
{
    // The frame holds its own reference to spriteFrame and its own copy of userInfo. A null
    // spriteFrame is accepted and gives a frame without an image.
    auto* frame = new (std::nothrow) AnimationFrame();
    if (frame == nullptr)
        return nullptr;
    (void)frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    frame->autorelease();
    return frame;
}

AnimationFrame::~AnimationFrame()
{
    if (_spriteFrame != nullptr)
        _spriteFrame->release();
}

bool AnimationFrame::initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo)
{
    setSpriteFrame(spriteFrame);
    _delayUnits = delayUnits;
    _userInfo = userInfo;
    return true;
}

// Null clears the frame's image and gives up the reference held on it.
void AnimationFrame::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == _spriteFrame)
        return;
    // The new frame is retained before the old one is released, in case the old one holds the last
    // reference to it.
    if (frame != nullptr)
        frame->retain();
    if (_spriteFrame != nullptr)
        _spriteFrame->release();
    _spriteFrame = frame;
}

AnimationFrame* AnimationFrame::clone() const
{
    // create() retains the cloned sprite frame, so the new frame keeps it alive by itself.
    SpriteFrame* copy = _spriteFrame != nullptr ? _spriteFrame->clone() : nullptr;
    return AnimationFrame::create(copy, _delayUnits, _userInfo);
}

// ---------------------------------------------------------------------------------------------------
// Animation

namespace {

// Shared by the factories: allocates, runs init on the new object and hands it to the autorelease
// pool. A caller that wants to keep the result must retain it.
template <class Init> Animation* makeAnimation(Init&& init)
{
    auto* animation = new (std::nothrow) Animation();
    if (animation == nullptr)
        return nullptr;
    if (!init(animation)) {
        // Deleted directly, as the object has not yet been given to the autorelease pool.
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

} // namespace

Animation* Animation::create()
{
    return makeAnimation([](Animation* a) { return a->init(); });
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops)
{
    // Capturing by reference is enough, because makeAnimation() calls the lambda before it
    // returns.
    return makeAnimation([&](Animation* a) { return a->initWithSpriteFrames(frames, delay, loops); });
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    return makeAnimation([&](Animation* a) { return a->initWithAnimationFrames(frames, delayPerUnit, loops); });
}

Animation::~Animation() = default;

bool Animation::init()
{
    // The member's default is 0 loops, so an Animation constructed directly without an init
    // differs from a created one.
    _loops = 1;
    _delayPerUnit = 0.0f;
    return true;
}

// Every frame lasts one unit, so delay is the seconds per frame: 4 frames at 0.25 give 4 units and
// a duration of 1 second.
bool Animation::initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops)
{
    _delayPerUnit = delay;
    _loops = loops;
    for (SpriteFrame* spriteFrame : frames) {
        AnimationFrame* frame = AnimationFrame::create(spriteFrame, 1.0f, ValueMap());
        // Skipping both steps keeps the unit total in line with the frames actually stored.
        if (frame == nullptr)
            continue;
        _frames.pushBack(frame);
        _totalDelayUnits += 1.0f;
    }
    return true;
}

bool Animation::initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    // setFrames() replaces the list without touching the unit total, so the units are summed here.
    // Frames of 2, 1 and 3 units at 0.1 seconds give 6 units and 0.6 seconds.
    setFrames(frames);
    for (AnimationFrame* frame : _frames)
        _totalDelayUnits += frame->getDelayUnits();
    return true;
}

// Adds one unit to the total, so the duration grows by one delayPerUnit. A null spriteFrame still
// adds a frame, one without an image.
void Animation::addSpriteFrame(SpriteFrame* spriteFrame)
{
    AnimationFrame* frame = AnimationFrame::create(spriteFrame, 1.0f, ValueMap());
    if (frame == nullptr)
        return;
    _frames.pushBack(frame);
    _totalDelayUnits += 1.0f;
}

// Loads the image through the shared texture cache and adds one frame covering the texture's whole
// content size. Nothing is added when the image gives no texture.
void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (texture == nullptr)
        return;
    Rect rect;
    rect.size = texture->getContentSize();
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

// The length of a single pass; the loop count is not included.
float Animation::getDuration() const
{
    return _totalDelayUnits * _delayPerUnit;
}

// Because the frames are shared, changing one through the copy, such as its delay units, also
// shows in this animation. The list itself is separate, so adding a frame to one leaves the other
// alone.
Animation* Animation::clone() const
{
    Animation* copy
        = makeAnimation([&](Animation* a) { return a->initWithAnimationFrames(_frames, _delayPerUnit, _loops); });
    // The init used above takes no restore flag, so it is carried over separately.
    if (copy != nullptr)
        copy->setRestoreOriginalFrame(_restoreOriginalFrame);
    return copy;
}

} // namespace engine
