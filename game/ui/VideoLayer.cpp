/*
 * Puts a movie player inside a layer that also catches touches. create() builds the layer, init()
 * registers its one swallowing touch listener, and play() makes the movie player, fits it to the
 * visible area and starts it. Movie events travel from the player through _callback to whoever
 * called play(). Until play() has run there is no movie player, so the other methods test the
 * pointer first and otherwise do only the layer's own part.
 */
#include "game/ui/VideoLayer.h"

#include "engine/core/CCEventListener.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/UiFrameRoles.h"

#include <new>

// VideoLayer's constructor is protected, so create() goes through this subclass, which may run it.
// The nothrow new gives null when memory runs out, and create() passes that null on.
class VideoLayerFactory : public VideoLayer {
public:
    static VideoLayer* make() { return new (std::nothrow) VideoLayerFactory(); }
};

VideoLayer* VideoLayer::create()
{
    VideoLayer* layer = VideoLayerFactory::make();
    if (layer == nullptr)
        return nullptr;
    if (!layer->init()) {
        // The layer still holds the reference from new, so this release destroys it; it has not
        // been handed to the pool yet.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

VideoLayer::~VideoLayer()
{
    _callback = nullptr;
}

bool VideoLayer::init()
{
    if (!engine::Layer::init())
        return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    // The same test as the answer of onTouchBegan, so a hidden layer claims no touch.
    listener->claimsTouchAt = [this](const engine::Vec2&) { return isVisible(); };
    getEventDispatcher()->addListenerForNode(listener, this);
    return true;
}

void VideoLayer::play(const std::string& path, const EventCallback& callback, bool skippable)
{
    _callback = callback;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _moviePlayer = createMoviePlayer();
    _moviePlayer->setContentSize(visible);
    _moviePlayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _moviePlayer->setPosition(visible.width / 2, visible.height / 2);
    _moviePlayer->setFullScreenEnabled(true);
    _moviePlayer->setKeepAspectRatioEnabled(true);
    _moviePlayer->setVolume(uirole::soundSettings().getMusicVolume());
    addChild(_moviePlayer);
    // The handler reads the member at each event, so play() may be given an empty callback.
    _moviePlayer->addEventListener([this](engine::Ref* sender, engine::experimental::ui::VideoPlayer::EventType type) {
        if (_callback)
            _callback(sender, type);
    });
    _moviePlayer->setSkippable(skippable);
    _moviePlayer->setFileName(path);
    _moviePlayer->play();
}

engine::experimental::ui::VideoPlayer* VideoLayer::createMoviePlayer()
{
    return engine::experimental::ui::VideoPlayer::create();
}

bool VideoLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    // Stopping the movie does not change the answer below: a visible layer takes the touch even
    // when no movie exists or skipping is off.
    if (_moviePlayer != nullptr && _moviePlayer->isSkippable() && _moviePlayer->isPlaying())
        _moviePlayer->stop();
    return isVisible();
}

void VideoLayer::setVisible(bool visible)
{
    engine::Layer::setVisible(visible);
    if (_moviePlayer != nullptr)
        _moviePlayer->setVisible(visible);
}

void VideoLayer::resume()
{
    // Also the node's own resume: entering the scene runs it through here, and without it the
    // layer's touch listener would stay paused.
    engine::Layer::resume();
    if (_moviePlayer != nullptr)
        _moviePlayer->resume();
}

bool VideoLayer::isPlaying() const
{
    return _moviePlayer != nullptr && _moviePlayer->isPlaying();
}

void VideoLayer::seekTo(float seconds)
{
    if (_moviePlayer != nullptr)
        _moviePlayer->seekTo(seconds);
}
