/*
 * Plays the introductions, each a layer whose init starts its own show and which ends by asking
 * GameManager for the next screen. Both movies end in goToTitle, the logo in goToTitleMovie.
 * Movies end through player events, the logo through its last action or a tap; as more than one of
 * these can come for one showing, a _done flag or the _step counter lets just the first switch the
 * scene. Whether the splash movie may be skipped is kept in UserDefault, so it carries over to
 * later launches.
 */
#include "game/app/SplashScenes.h"

#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCUserDefault.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCScene.h"
#include "engine/scene/CCSprite.h"
#include "engine/ui/UIVideoPlayer.h"
#include "game/app/AppDelegate.h"
#include "game/app/AudioManager.h"
#include "game/app/GameManager.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/VideoLayer.h"

#include <cmath>

using engine::experimental::ui::VideoPlayer;

namespace {

// Null when the engine gives no player; the caller then has to end its scene another way.
VideoPlayer* makeFullScreenPlayer(const std::string& file)
{
    VideoPlayer* player = VideoPlayer::create();
    if (!player)
        return nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    player->setContentSize(size);
    player->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The visible area need not start at (0, 0), so its origin is added to reach its centre.
    player->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    player->setFullScreenEnabled(true);
    player->setUserInputEnabled(false);
    player->setFileName(file);
    return player;
}

// A movie that was stopped and one that ran out count alike. Both events may come for one movie,
// so callers keep a flag of their own.
bool endsMovie(VideoPlayer::EventType type)
{
    return type == VideoPlayer::EventType::STOPPED || type == VideoPlayer::EventType::COMPLETED;
}

} // namespace

// --- Splash movie ------------------------------------------------------------------------------

engine::Scene* SplashMovieScene::createScene()
{
    return wrap("SplashMovieScene", create());
}

// A failed init deletes the layer and gives null. A good one is autoreleased, so it lives on only
// if something retains it, such as the scene it is added to. The other two scenes are created the
// same way.
SplashMovieScene* SplashMovieScene::create()
{
    auto* layer = new (std::nothrow) SplashMovieScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool SplashMovieScene::init()
{
    if (!BaseScene::init())
        return false;
    GameManager::getInstance()->setTouchEffectEnabled(false);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addListenerForNode(listener, this);
    show();
    return true;
}

std::string SplashMovieScene::selectMovieFile(float width, float height)
{
    // Each shape matches within 0.05 of its height / width, and the first match wins. The order
    // matters between 1.55 and about 1.574, where 16:10.5 (1.524) and 16:10 (1.6) both match and
    // the former is taken.
    const float r = height / width;
    auto near = [r](float k) { return std::fabs(r - k) < 0.05f; };
    if (near(4.0f / 3.0f))
        return "splash_video/4x3/4x3_Portrait.mp4";
    if (near(4.3f / 3.0f))
        return "splash_video/4.3x3/4.3x3_Portrait.mp4";
    if (near(16.0f / 10.5f))
        return "splash_video/16x10.5/16x10.5_Portrait.mp4";
    if (near(1.6f))
        return height <= 1440 ? "splash_video/16x10/1440_1280/16x10_Portrait_1440.mp4"
                              : "splash_video/16x10/2880_2560_2304/16x10_Portrait_2880.mp4";
    // Within this shape the height picks the smallest movie that covers it: 750 x 1334 has ratio
    // 1.779 and gets the 1920 file, 1440 x 2560 the 2560 one.
    if (near(16.0f / 9.0f)) {
        if (height <= 1920)
            return "splash_video/16x9/1920_1366_1334_1136/16x9_Portrait_1920.mp4";
        if (height <= 2560)
            return "splash_video/16x9/2560_2208/16x9_Portrait_2560.mp4";
        if (height <= 4096)
            return "splash_video/16x9/4096_3840/16x9_Portrait_4096.mp4";
        return "splash_video/16x9/5120_and_higher/16x9_Portrait_5120.mp4";
    }
    // Whatever matched nothing ends here: tall screens such as 1125 x 2436 (2.165), but also
    // ratios in a gap between the shapes, such as 1.7.
    return "splash_video/19.5x9/19.5x9_Portrait.mp4";
}

std::string SplashMovieScene::selectMovieFile()
{
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return selectMovieFile(size.width, size.height);
}

void SplashMovieScene::show()
{
    _player = makeFullScreenPlayer(selectMovieFile());
    if (!_player) {
        // Without a player nothing would ever end the splash.
        scheduleOnce([this](float) { finished(); }, 0.0f, "splash_no_player");
        return;
    }
    // The listener is set before play, so an event sent as early as the start still ends the
    // splash.
    _player->addEventListener([this](engine::Ref*, VideoPlayer::EventType type) {
        if (endsMovie(type))
            finished();
    });
    _player->play();
    addChild(_player);
}

void SplashMovieScene::finished()
{
    // Later end events must not switch the scene again.
    if (_done)
        return;
    _done = true;
    // The mark is written at the first end of whatever kind, also when there was no player, and
    // from then on a tap can skip the movie.
    setMovieShown();
    GameManager::getInstance()->goToTitle();
}

bool SplashMovieScene::onTouchBegan(engine::Touch*, engine::Event*)
{
    // A tap doesn't leave the scene itself: it stops the player, and the STOPPED event leads to
    // finished. Until the mark is stored a tap is taken without effect.
    if (wasMovieShown() && _player && _player->isPlaying())
        _player->stop();
    return true;
}

bool SplashMovieScene::wasMovieShown()
{
    return !engine::UserDefault::getInstance()->getStringForKey(kShownKey).empty();
}

void SplashMovieScene::setMovieShown()
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(kShownKey, "1");
    // Flushed at once, so the mark is not left waiting in memory if the app is ended soon after.
    store->flush();
}

// --- Logo --------------------------------------------------------------------------------------

engine::Scene* SplashScene::createScene()
{
    return wrap("SplashScene", create());
}

SplashScene* SplashScene::create()
{
    auto* layer = new (std::nothrow) SplashScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool SplashScene::init()
{
    if (!BaseScene::init())
        return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // A tap during the logo's first moments is swallowed too, but moves nothing on.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        if (_skippable)
            showNext();
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addListenerForNode(listener, this);
    showNext();
    return true;
}

// Steps the logo on from both the action's end and a tap. Step 0 shows the picture and makes it
// step 1, step 1 finishes and makes it step 2, and at step 2 a late call does nothing. The
// picture's tag equals its step, so removing by _step takes away the current one together with its
// running actions.
void SplashScene::showNext()
{
    removeChildByTag(_step);
    if (_step == 1)
        finish();
    else if (_step == 0)
        showSplash(1, kLogoImage, false);
}

void SplashScene::showSplash(int tag, const std::string& image, bool fadeIn)
{
    // Set before the picture is loaded: if that fails, showNext sees step 1 and finishes instead
    // of trying the same picture again.
    _step = tag;
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite) {
        showNext();
        return;
    }
    const float designWidth = AppDelegate::DESIGN_WIDTH;
    const float imageWidth = sprite->getContentSize().width;
    // The picture is only ever enlarged, to the full design width: one half as wide gets scale 2,
    // a wider one keeps its size.
    if (imageWidth > 0 && designWidth > imageWidth)
        sprite->setScale(designWidth / imageWidth);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(AppDelegate::DESIGN_WIDTH / 2, AppDelegate::DESIGN_HEIGHT / 2);
    sprite->setTag(tag);
    addChild(sprite);
    auto* next = engine::CallFunc::create([this] { showNext(); });
    if (fadeIn) {
        sprite->setOpacity(0);
        sprite->runAction(engine::Sequence::create(engine::FadeIn::create(0.4f), engine::DelayTime::create(2.0f),
            engine::FadeOut::create(0.4f), next, nullptr));
    } else {
        sprite->runAction(
            engine::Sequence::create(engine::DelayTime::create(2.0f), engine::FadeOut::create(0.4f), next, nullptr));
    }
    // Without the fade-in the logo takes 2.0 + 0.4 = 2.4 seconds, and a tap can cut it short after
    // the first 1.0.
    _skippable = false;
    runAfterDelay([this] { _skippable = true; }, fadeIn ? 0.5f : 1.0f);
}

void SplashScene::finish()
{
    if (_step != 1)
        return;
    _step = 2;
    _skippable = false;
    GameManager::getInstance()->goToTitleMovie();
}

void SplashScene::runAfterDelay(const std::function<void()>& callback, float seconds)
{
    runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(callback), nullptr));
}

// --- Opening movie -------------------------------------------------------------------------------

engine::Scene* TitleMovieScene::createScene()
{
    return wrap("TitleMovieScene", create());
}

TitleMovieScene* TitleMovieScene::create()
{
    auto* layer = new (std::nothrow) TitleMovieScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TitleMovieScene::init()
{
    if (!BaseScene::init())
        return false;
    GameManager::getInstance()->setTouchEffectEnabled(false);
    showOpeningMovie();
    return true;
}

// May be called again: the previous video layer is taken out first, and the foreground listener is
// registered only once.
void TitleMovieScene::showOpeningMovie()
{
    AudioManager::getInstance()->stopBgm();
    if (_videoLayer)
        _videoLayer->removeFromParent();
    _videoLayer = VideoLayer::create();
    if (!_videoLayer) {
        scheduleOnce([](float) { GameManager::getInstance()->goToTitle(); }, 0.0f, "opening_no_player");
        return;
    }
    addChild(_videoLayer);
    CommonUtil::addScreenCovers(this);
    CommonUtil::addScreenCoversTopBottom(this);
    // A missing or undecodable movie reports completed on a later frame, so the title always comes.
    // The layer stops a skippable movie at a tap and swallows the touch.
    _videoLayer->play(
        kMovie,
        [this](engine::Ref*, VideoPlayer::EventType type) {
            if (!endsMovie(type) || _done)
                return;
            _done = true;
            GameManager::getInstance()->goToTitle();
        },
        true);
    // A movie halted while the app was in the background is taken up again on return, unless it
    // has already ended.
    if (!_foregroundListener)
        _foregroundListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "event_EnterForeground", [this](engine::EventCustom*) {
                if (_videoLayer && !_videoLayer->isPlaying() && !_done)
                    _videoLayer->resume();
            });
}

VideoPlayer* TitleMovieScene::getPlayer() const
{
    return _videoLayer ? _videoLayer->getMoviePlayer() : nullptr;
}

// The dispatcher doesn't tie a custom listener to a node. Left registered, it would call into this
// scene after its end.
void TitleMovieScene::onExit()
{
    if (_foregroundListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_foregroundListener);
        _foregroundListener = nullptr;
    }
    BaseScene::onExit();
}
