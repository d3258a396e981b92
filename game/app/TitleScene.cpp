/*
 * Runs the title screen, from its opening animation to the tap that starts the game. TitleScene
 * registers the shared projects and opens a TitleWnd, which settles pending link files and then
 * arms the tap. _state guards that tap: enableTapStart sets STATE_READY, and a touch released in
 * the start zone moves it to STATE_STARTING. loadData then goes straight to loading or first
 * offers the saved backup, and leaving that offer without a choice arms the tap again. Callbacks
 * around the backup hold the window only through the weak _alive handle.
 */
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
#include "game/api/EventInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/AppShared.h"
#include "game/app/ArcadeSaveSelectDialog.h"
#include "game/app/AudioManager.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/app/ICloudDataManager.h"
#include "game/app/LocalizedManager.h"
#include "game/app/PlaceholderScene.h"
#include "game/app/ProfileConnectDialog.h"
#include "game/app/TitleDialogs.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LoadingDialog.h"

namespace {

using appshell::kTitleProject;
// TitleScene::init checks these paths one by one and skips those that do not exist.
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
    // Reached after a failed allocation as well as a failed init; deleting null does nothing.
    delete wnd;
    return nullptr;
}

// Leaves at most one of player and _tapStart set, the animation or the plain prompt. Later methods
// therefore test each pointer before using it.
bool TitleWnd::init()
{
    (void)BasePurchaseWnd::init();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    if (engine::FileUtils::getInstance()->isFileExist(kTitleProject)) {
        anim::ResourceManager::getInstance()->addData(kTitleProject);
        initPlayerWithLayout("ui_title", "anm_title", "title_start");
        // The opening waits at its first label until the window has entered.
        player->pauseAtLabel("open");
        player->setPartVisible("tapstart", false);
    }
    // Without the title project a plain prompt stands in.
    _tapStart = player ? nullptr : engine::Label::createWithSystemFont("TAP TO START", "", 40.0f);
    if (_tapStart) {
        // The offset is in the window's own coordinates, and TitleScene::init places the window at
        // the middle of the visible area. A visible height of 1136 gives y = -284.
        _tapStart->setPosition(0, -size.height * 0.25f);
        _tapStart->setVisible(false);
        addChild(_tapStart);
    }
    eventManager.addListenerWithFlag(
        "event_EnterForeground",
        [this](engine::EventCustom*) {
            // Returning to the app arms the tap again only for the value 2. enableTapStart also
            // resets _state, so a start already under way no longer blocks a new tap.
            if (GameManager::getInstance()->getClientUpdate() == 2)
                enableTapStart();
        },
        false);
    // Back at the title, the next login's answers announce afresh and no event stays picked.
    if (NoticeInfo* notices = NoticeInfo::getInstance())
        notices->clear();
    if (EventInfo* events = EventInfo::getInstance()) {
        events->resetCurrentSelection();
        // The next map asks for the rainbow challenge's stage again.
        events->resetRainbowChallengeRequest();
    }
    return true;
}

void TitleWnd::onEnter()
{
    BasePurchaseWnd::onEnter();
    if (_tapStart)
        _tapStart->setVisible(false);
    GameManager* manager = GameManager::getInstance();
    manager->clearPlayerId();
    if (player) {
        player->setPartVisible("tapstart", false);
        makeButton(player, "button_title_connect_1", [this](anim::CustomSprite*) {
            openDialogFromFactory([] { return ProfileConnectDialog::create(); }, nullptr);
        });
        makeButton(player, "button_title_help_1", [this](anim::CustomSprite*) { openHelp(); });
        // Hidden, and no recommendation request goes out; the list still opens should it show.
        makeButton(player, "button_recommend",
            [this](anim::CustomSprite*) { openDialogIfActive(createFeatureDialog("RecommendDialog"), nullptr); });
        player->setPartVisible("button_recommend", false);
        makeButton(player, "button_play_movie", [this](anim::CustomSprite*) {
            if (!active)
                return;
            AudioManager::getInstance()->stopBgm();
            GameManager::getInstance()->goToSplash();
        });
        // Hidden only until enableTapStart, called further down in this method, shows it together
        // with the tap prompt.
        player->setPartVisible("button_play_movie", false);
    }
    // Comes before enableTapStart so that leftover link files are handled before _state accepts a
    // tap. The logins it requests report back through callbacks and are not waited for here.
    finishPendingLink();
    enableTapStart();
    if (player) {
        // init paused the animation at "open"; this lets it run on after 0.2 seconds. Without a
        // player there is no animation to wait for, so the other branch calls opened() directly.
        scheduleOnce([this](float) { player->resume(); }, 0.2f, "title_open");
    } else {
        opened();
    }
    // No callback is passed, so nothing here waits for the time. loadData asks for it at the tap
    // and skips the backup offer when there is none.
    manager->syncServerTimeFromNTP(nullptr);
    CommonPlatform::gameCenterAuth(nullptr);
}

void TitleWnd::openHelp()
{
    // After a data refresh the title starts again from the transit scene.
    openDialogFromFactory([] { return TitleHelpDialog::create(); }, [](EResultCode result) {
        // The callback captures nothing from the window, because the scene change goes through the
        // GameManager singleton.
        if (result == RESULT_OK)
            GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_LANGUAGE_CHANGED, 0);
    });
}

// Picks up a link or unlink whose file is still on the device. Each file is removed before the
// login is requested, so a later onEnter does not repeat the work for it. Both blocks can run in
// one call, the link first.
void TitleWnd::finishPendingLink()
{
    GameManager* manager = GameManager::getInstance();
    auto refreshLinkState = [manager](bool finish) {
        // Without player data only this refresh is skipped; the file removal and what follows it
        // still take place.
        if (!manager->hasPlayerData())
            return;
        manager->getPlayerData()->checkLinkingState();
        if (finish)
            manager->getPlayerData()->finishLinking();
    };
    if (PlayerData::existsLinkingFile()) {
        LoadingDialog::show();
        refreshLinkState(true);
        PlayerData::removeLinkingFile();
        // After a link, login needs a stored user key. With an empty key no login is requested, so
        // the loading dialog must be hidden here, before the message, instead of in the login's
        // callback.
        if (!manager->loadUserKeySafe().empty()) {
            manager->reqCheckMasterAndLogin([] { LoadingDialog::hide(); });
        } else {
            LoadingDialog::hide();
            CommonDialog::showMessage(LocalizedManager::getText("LS_MSG_DATA_LINK_UNUSUAL"),
                LocalizedManager::getText("LS_TEXT_DATA_LINK"), 0, nullptr);
        }
    }
    if (PlayerData::existsUnlinkingFile()) {
        LoadingDialog::show();
        refreshLinkState(false);
        PlayerData::removeUnlinkingFile();
        manager->reqCheckMasterAndLogin([] { LoadingDialog::hide(); });
    }
}

void TitleWnd::opened()
{
    BasePurchaseWnd::opened();
    AudioManager::getInstance()->changeBgm(AudioManager::BGM_MAP_2, true);
}

// Makes the title tappable, and may be called repeatedly: on entering, on return to the
// foreground, and when the save choice ends without a start. STATE_READY is set whether the
// animation, the plain prompt or neither is there.
void TitleWnd::enableTapStart()
{
    if (_tapStart)
        _tapStart->setVisible(true);
    if (player) {
        player->setPartVisible("button_play_movie", true);
        player->setPartVisible("tapstart", true);
        if (anim::Player* prompt = player->getPartPlayer("tapstart"))
            prompt->playSection(prompt->getPlayAnimeKey(), 0, 59, 0, true, false);
    }
    _state = STATE_READY;
}

// The area in which a release starts the game, relative to the visible origin. With a visible
// height of 1136 it covers y from 100 to 1056, leaving strips of 100 and 80 units outside it.
engine::Rect TitleWnd::startZone()
{
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return engine::Rect(0, 100, size.width, size.height - 180);
}

bool TitleWnd::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    return touchBeganAt(touch->getLocation());
}

void TitleWnd::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    touchEndedAt(touch->getLocation());
}

bool TitleWnd::touchBeganAt(const engine::Vec2& location)
{
    return claimsTouchAt(location);
}

// Claims a touch anywhere on the screen while the title is ready. The position counts only on
// release, so a touch that begins outside the start zone and ends inside it still starts the game.
bool TitleWnd::claimsTouchAt(const engine::Vec2&) const
{
    return _state == STATE_READY;
}

void TitleWnd::touchEndedAt(const engine::Vec2& location)
{
    // Checked again on release, because the state may have changed since the touch began, for
    // example when another finger has already started the game.
    if (_state != STATE_READY)
        return;
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // Touches come in screen coordinates, the zone in visible-area ones. With an origin of y = 88,
    // a release at y = 150 becomes 62, which is below 100 and is ignored.
    if (!startZone().containsPoint(location - origin))
        return;
    // Set before startGame, so a second release is ignored. The order matters too: a road that
    // arms the tap again during the call would otherwise have its STATE_READY overwritten.
    _state = STATE_STARTING;
    startGame();
}

void TitleWnd::startGame()
{
    if (_tapStart)
        _tapStart->setVisible(false);
    if (player)
        player->setPartVisible("tapstart", false);
    loadData();
}

void TitleWnd::loadData()
{
    GameManager* manager = GameManager::getInstance();
    ICloudDataManager* cloud = ICloudDataManager::getInstance();
    // The backup offer needs both a server time and a backup; if either is missing, the game loads
    // without asking.
    if (!manager->hasServerTime() || !cloud->hasBackup()) {
        manager->goToGameStartLoading();
        return;
    }
    // The read may finish after the window has gone. The lock covers a released handle and the
    // second test a cleared one; the cast holds because the handle is this window's own.
    std::weak_ptr<BaseWnd*> alive = _alive;
    cloud->readNewestBackup([alive] {
        if (auto window = alive.lock(); window && *window)
            static_cast<TitleWnd*>(*window)->openSaveChoice();
    });
}

void TitleWnd::openSaveChoice()
{
    ArcadeSaveSelectDialog* dialog = ArcadeSaveSelectDialog::create();
    // If the dialog cannot be made, the game starts as if there were no backup, so the tap is not
    // lost.
    if (dialog == nullptr) {
        GameManager::getInstance()->goToGameStartLoading();
        return;
    }
    std::weak_ptr<BaseWnd*> alive = _alive;
    auto tappable = [alive] {
        if (auto window = alive.lock(); window && *window)
            static_cast<TitleWnd*>(*window)->enableTapStart();
    };
    dialog->setCloseCallback([] { GameManager::getInstance()->goToGameStartLoading(); });
    // A restore that did not load leaves the title usable, as does closing without a choice.
    dialog->setNotChosenCallback(tappable);
    openDialogOnTop(dialog, [tappable](EResultCode result) {
        // RESULT_OK leaves _state at STATE_STARTING, so further taps stay shut out while the
        // chosen road continues.
        if (result != RESULT_OK)
            tappable();
    });
}

// --- Scene -------------------------------------------------------------------------------------------

engine::Scene* TitleScene::createScene()
{
    CommonPlatform::recordDiagnosticNote("Scene", "TitleScene");
    TitleScene* layer = create();
    // The layer is made first, so a failure returns null before any scene exists.
    if (!layer)
        return nullptr;
    // Without the title project the placeholder picture stands in for it.
    engine::Scene* scene = engine::FileUtils::getInstance()->isFileExist(kTitleProject) ? engine::Scene::create()
                                                                                        : PlaceholderScene::create();
    // If the placeholder cannot be made either, a plain scene carries the layer.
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
    // A window that could not be made does not fail the scene: init goes on to the version label
    // and the notification step, and still returns true.
    if (_window) {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        _window->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
        addChild(_window);
        _window->open([this](EResultCode result) {
            // Only these two results lead to the map; any other closes the window without a scene
            // change from here.
            if (result == 301 || result == 302)
                goToMap();
        });
    }
    addVersionLabel();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The first run finds no value, stores "1" and does not register for notifications. From the
    // next run of init on, the stored value is found and registration is requested each time.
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
    // With the anchor at the right edge, the text grows leftwards from a point 350 units right of
    // the middle. A visible width of 750 puts its right end at 725, 25 units from the edge.
    label->setPosition(origin.x + size.width / 2 + 350, origin.y + 50);
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(engine::Color4B::WHITE, 1);
    addChild(label);
}

void TitleScene::goToMap()
{
    // Ends the title music that TitleWnd::opened started before the scene is replaced.
    AudioManager::getInstance()->stopBgm();
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 0);
}
