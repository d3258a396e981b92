#include "game/app/TitleScene.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCUserDefault.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCScene.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/app/AudioManager.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/app/PlaceholderScene.h"

namespace {

constexpr const char* kTitleProject = "ui/ui_title.abp";
constexpr const char* kSharedProjects[] = { "ui/ui_num_all.abp", "ui/ui_dummy.abp", "ui/ui_menu_main.abp",
    "ui/ui_zqlist.abp", "ui/ui_announce.abp", "ch/ch_all.abp", "ch/ch_menu.abp", "ch/ch_puzzle.abp" };

} // namespace

// --- Window ----------------------------------------------------------------------------------------

TitleWnd* TitleWnd::create()
{
    auto* wnd = new (std::nothrow) TitleWnd();
    if (wnd && wnd->init()) {
        wnd->autorelease();
        return wnd;
    }
    delete wnd;
    return nullptr;
}

bool TitleWnd::init()
{
    if (!Layer::init())
        return false;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    if (engine::FileUtils::getInstance()->isFileExist(kTitleProject)) {
        anim::ResourceManager::getInstance()->addData(kTitleProject);
        _player = anim::Player::create();
        if (_player && _player->setData("ui_title")) {
            _player->play("anm_title/title_start", 1);
            _player->pauseAtLabel("open");
            _player->setPartVisible("tapstart", false);
            _player->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
            addChild(_player);
        } else {
            _player = nullptr;
        }
    }
    // Without the title project a plain prompt stands in.
    _tapStart = _player ? nullptr : engine::Label::createWithSystemFont("TAP TO START", "", 40.0f);
    if (_tapStart) {
        _tapStart->setPosition(size.width / 2, size.height * 0.25f);
        _tapStart->setVisible(false);
        addChild(_tapStart);
    }
    _foregroundListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_EnterForeground", [this](engine::EventCustom*) {
            if (GameManager::getInstance()->getClientUpdate() == 2)
                enableTapStart();
        });
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan
        = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch->getLocation()); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch->getLocation()); };
    engine::Director::getInstance()->getEventDispatcher()->addListenerForNode(listener, this);
    return true;
}

void TitleWnd::onEnter()
{
    Layer::onEnter();
    if (_tapStart)
        _tapStart->setVisible(false);
    GameManager* manager = GameManager::getInstance();
    manager->clearPlayerId();
    if (_player) {
        _player->setPartVisible("tapstart", false);
        // The account-link, help and recommendation dialogs come with their screens.
        _player->makeButton("button_title_connect_1",
            [](anim::CustomSprite*) { engine::log("TitleWnd: ProfileConnectDialog is not available yet"); });
        _player->makeButton("button_title_help_1",
            [](anim::CustomSprite*) { engine::log("TitleWnd: TitleHelpDialog is not available yet"); });
        _player->makeButton("button_recommend",
            [](anim::CustomSprite*) { engine::log("TitleWnd: RecommendDialog is not available yet"); });
        _player->setPartVisible("button_recommend", false);
        _player->makeButton("button_play_movie", [this](anim::CustomSprite*) {
            if (_state != STATE_READY)
                return;
            AudioManager::getInstance()->stopBgm();
            GameManager::getInstance()->goToSplash();
        });
        _player->setPartVisible("button_play_movie", false);
        // The window opens to its "opened" frame and stays there.
        scheduleOnce([this](float) { _player->playSectionByLabel("open", "opened", 1); }, 0.2f, "title_open");
    }
    enableTapStart();
    manager->syncServerTimeFromNTP(nullptr);
    CommonPlatform::gameCenterAuth(nullptr);
    opened();
}

void TitleWnd::onExit()
{
    if (_foregroundListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_foregroundListener);
        _foregroundListener = nullptr;
    }
    Layer::onExit();
}

void TitleWnd::opened()
{
    AudioManager::getInstance()->changeBgm(AudioManager::BGM_MAP_2, true);
}

void TitleWnd::enableTapStart()
{
    if (_tapStart)
        _tapStart->setVisible(true);
    if (_player) {
        _player->setPartVisible("button_play_movie", true);
        _player->setPartVisible("tapstart", true);
    }
    _state = STATE_READY;
}

engine::Rect TitleWnd::startZone()
{
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return engine::Rect(0, 100, size.width, size.height - 180);
}

bool TitleWnd::onTouchBegan(const engine::Vec2&)
{
    return _state == STATE_READY;
}

void TitleWnd::onTouchEnded(const engine::Vec2& location)
{
    if (_state != STATE_READY)
        return;
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    if (!startZone().containsPoint(location - origin))
        return;
    _state = STATE_STARTING;
    startGame();
}

void TitleWnd::startGame()
{
    if (_tapStart)
        _tapStart->setVisible(false);
    if (_player)
        _player->setPartVisible("tapstart", false);
    loadData();
}

void TitleWnd::loadData()
{
    // The save-slot choice belongs to the backup dialog, which is not built yet: the game starts
    // at once, as when that dialog cannot be made.
    GameManager::getInstance()->goToGameStartLoading();
}

// --- Scene -------------------------------------------------------------------------------------------

engine::Scene* TitleScene::createScene()
{
    CommonPlatform::recordDiagnosticNote("Scene", "TitleScene");
    TitleScene* layer = create();
    if (!layer)
        return nullptr;
    // Without the title project the placeholder picture stands in for it.
    engine::Scene* scene = engine::FileUtils::getInstance()->isFileExist(kTitleProject) ? engine::Scene::create()
                                                                                        : PlaceholderScene::create();
    if (!scene)
        scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

TitleScene* TitleScene::create()
{
    auto* layer = new (std::nothrow) TitleScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TitleScene::init()
{
    if (!BaseScene::init())
        return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* path : kSharedProjects)
        if (files->isFileExist(path))
            ClearTextureCacheScene::registerData(path, false);
    _window = TitleWnd::create();
    if (_window)
        addChild(_window);
    addVersionLabel();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->getStringForKey("InitPushNoticeConfirm").empty()) {
        CommonPlatform::registerForNotifications();
    } else {
        store->setStringForKey("InitPushNoticeConfirm", "1");
        store->flush();
    }
    return true;
}

void TitleScene::addVersionLabel()
{
    engine::Label* label = GameManager::getInstance()->createVersionLabel();
    if (!label)
        return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    label->setPosition(origin.x + size.width / 2 + 350, origin.y + 50);
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(engine::Color4B::WHITE, 1);
    addChild(label);
}

void TitleScene::goToMap()
{
    AudioManager::getInstance()->stopBgm();
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 0);
}
