/*
 * Runs the gacha draw window: it builds a page for each gacha in the lineup, flips between pages
 * and carries a draw from button to result. A draw goes through doResourceCheck, a confirmation, a
 * server request, a roll animation and the result dialogs, and ends in gachaResultFinish, which
 * refreshes the lineup and may rebuild the pages or start the next draw. currentIndex points into
 * pages and is -1 when there are none, while pagePlayers holds a retained player by gacha id. The
 * window is set inactive for the length of a request and must be made active again on every path
 * that keeps it open.
 */
#include "game/features/gacha/GachaWnd.h"
#include "game/features/gacha/GachaWndShared.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventDevice.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/physics/CCPhysicsWorld.h"
#include "engine/platform/CCDevice.h"
#include "engine/ui/UIVideoPlayer.h"
#include "engine/scene/CCScene.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/gacha/GachaBoxDialogs.h"
#include "game/features/gacha/GachaConfirmDialogs.h"
#include "game/features/gacha/GachaListDialog.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/gacha/GachaServices.h"
#include "game/master/CommodityMast.h"
#include "game/master/GachaLineupMast.h"
#include "game/master/GachaMast.h"
#include "game/master/QuroMast.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/RubyPurchaseDialogs.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

using gachawnd::format;
using gachawnd::kData;
using gachawnd::playerData;
// The part that page players and flip players hang under; rebuildPages empties it as a whole.
constexpr const char* kInside = "inside";
constexpr const char* kHeader = "menu_header_menu_header_1";
constexpr const char* kFlickArea = "button_zqlist_gacha_area_flick_1";
constexpr const char* kReveal = "ch_gacha_2_ch_gacha_open_1";
constexpr const char* kSkipAllPart = "button_skip_all_skip_all_1";
// A finger has to travel further than this to turn a page: a start at 400 turns at 299 but not at
// 300.
constexpr float kFlickDistance = 100.0f;
// Holds the price of a draw paid with points. Comparing a commodity id with it also tells later
// steps whether a draw was paid that way.
constexpr int kPointCommodity = 11;
constexpr int kWndCharacterCommodity = 801;
constexpr int kRollZOrder = 3;
// The single roll is cut at these frames: 0 to 208 opens, 209 to 269 shows the drawn character,
// and 270 onwards runs with the reveal sound.
constexpr int kRevealFrame = 208;
constexpr int kSoundFrame = 269;
constexpr int kGetQuroRevealFrame = 113;
constexpr int kSeRoll = 95;
constexpr int kSeReveal = 96;
constexpr int kSeResult = 97;
constexpr int kSeSkill = 100;
constexpr int kQuroRollAnime = 53;

GachaInfo& gachas()
{
    return *GachaInfo::getInstance();
}

int gachaKind(int gachaId)
{
    const GachaMast* row = gachas().getGachaMast(gachaId);
    // 0 stands for an unknown gacha. It matches no case in playRollGacha, so such a roll has no
    // animation and ends a frame later.
    return row != nullptr ? row->gachaType : 0;
}

std::string gachaWndText(const char* key)
{
    return uirole::textSource().getText(key);
}

bool tutorialPlaying()
{
    return uirole::tutorials().isPlaying();
}

// Physics belongs to the running scene and not to the window, so the result is null with no
// running scene; callers must check it.
engine::PhysicsWorld* runningPhysicsWorld()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr ? scene->getPhysicsWorld() : nullptr;
}

// The touch lies in the hit area of an instance part (or in the part itself).
bool partContains(anim::Player* host, const char* name, const engine::Vec2& world)
{
    anim::CustomSprite* part = host != nullptr ? host->getPart(name) : nullptr;
    if (part == nullptr || !part->isVisible())
        return false;
    anim::Player* look = part->getChildPlayer();
    // Parts are tested through the _hit_area inside their child player; with either one missing
    // the touch counts as outside.
    anim::CustomSprite* area = look != nullptr ? look->getPart("_hit_area") : nullptr;
    if (area == nullptr)
        return false;
    const anim::PartState& state = area->getState();
    // Compared in the area's own space, so moving or scaling its parents needs no change here. The
    // edges count as inside.
    const engine::Vec2 local = area->convertToNodeSpace(world);
    return local.x >= 0 && local.y >= 0 && local.x <= state.sizeX && local.y <= state.sizeY;
}

} // namespace

GachaWnd::Sounds& GachaWnd::sounds()
{
    // One table for the whole program, returned by reference. Each entry looks the services up
    // when it is called, so they may be registered after the table is built, and without them a
    // sound is dropped. Channel sounds use their id as the channel: the roll sound 95 is stopped
    // with stopChannel(95).
    static Sounds current {
        [](int id) {
            if (gacha::GachaServices* s = gacha::services())
                s->playSeOnChannel(id, id, true, false);
        },
        [](int channel) {
            if (gacha::GachaServices* s = gacha::services())
                s->stopSeOnChannel(channel);
        },
        [](int id) {
            if (gacha::GachaServices* s = gacha::services())
                s->playSe(id);
        },
        [](int id) {
            // A loop does not ask to replace what its channel holds, unlike the one-shot channel
            // sound above.
            if (gacha::GachaServices* s = gacha::services())
                s->playSeOnChannel(id, id, false, true);
        },
    };
    return current;
}

GachaWnd* GachaWnd::create()
{
    auto* wnd = new (std::nothrow) GachaWnd();
    if (wnd == nullptr)
        return nullptr;
    if (!wnd->init()) {
        // Not in the autorelease pool yet, so nothing else would free it.
        delete wnd;
        return nullptr;
    }
    wnd->autorelease();
    return wnd;
}

GachaWnd::GachaWnd()
    : _token(std::make_shared<GachaWnd*>(this))
{
    pagePlayers.max_load_factor(1.0f);
}

GachaWnd::~GachaWnd()
{
    *_token = nullptr;
    // The gacha state may already be gone when the whole scene tree goes at shutdown.
    const GachaInfo* info = GachaInfo::getInstance();
    const int boxGacha = info != nullptr ? info->getCurrentBoxGachaId() : -1;
    // -1 is the value init sets for no box gacha, so there is no picture to forget.
    if (boxGacha != -1) {
        if (gacha::GachaServices* s = gacha::services())
            s->dropBoxTexture(boxGacha);
    }
    if (NoticeInfo* notices = NoticeInfo::getInstance())
        notices->clearGachaBannerLoops();
    if (skillMovie != nullptr) {
        // The movie is stopped before the window gives up its reference, and the pointer is
        // cleared so nothing later uses it.
        skillMovie->stop();
        skillMovie->release();
        skillMovie = nullptr;
    }
    releasePagePlayers();
    if (_accelerationListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_accelerationListener);
        _accelerationListener = nullptr;
    }
}

// The base window's init is not called here but inside setupGachaInfo, which does it on the first
// build only. The box gacha is reset before the pages are made, and its player data is prepared
// only when the list is still empty.
bool GachaWnd::init()
{
    gachas().setCurrentBoxGachaId(-1);
    if (gachas().getBoxGachaPlayerDataList(-1).empty())
        gachas().initBoxGachaPlayerData(-1);
    setupGachaInfo();
    return true;
}

// Gives back the reference openGacha took on each page player. The map is emptied right after,
// because its pointers may be dead once released.
void GachaWnd::releasePagePlayers()
{
    ++pickupSection;
    for (auto& [id, page] : pagePlayers)
        page->release();
    pagePlayers.clear();
}

// Makes the page list from the lineup. The first call also builds the window's player, header and
// list button; a call from rebuildPages finds the player in place and renews the pages and the
// banner alone.
void GachaWnd::setupGachaInfo()
{
    pages.clear();
    const std::vector<int32_t> ids = gachas().getLineupGachaIds();
    lineupCount = static_cast<int>(ids.size());
    for (int32_t id : ids) {
        // An id of -1 gets no page: the lineup 0, -1, 3 gives two pages, for 0 and 3.
        if (id == -1)
            continue;
        auto page = std::make_unique<GachaPageInfo>();
        page->kind = 1;
        page->gachaId = id;
        page->jarLayout = jarLayoutOf(id);
        page->mainAnime = "anm_gacha_main_inside_ac/main_qurogami";
        page->eventButtonPart = "button_chara_all_event_qurogami";
        page->flipLeftOut = "anm_gacha_main_inside_ac/flip_qurogami_left_out";
        page->flipLeftIn = "anm_gacha_main_inside_ac/flip_qurogami_left_in";
        page->flipRightOut = "anm_gacha_main_inside_ac/flip_qurogami_right_out";
        page->flipRightIn = "anm_gacha_main_inside_ac/flip_qurogami_right_in";
        pages.push_back(std::move(page));
    }
    // The last page is shown first. With no pages this is -1, the value the range checks on
    // currentIndex treat as no page.
    currentIndex = static_cast<int>(pages.size()) - 1;
    // A rebuild keeps the window's player, its header and its list button.
    if (player != nullptr) {
        initGachaBanner();
        return;
    }
    if (!BaseWnd::init())
        return;
    initPlayerWithLayout(kData, "anm_gacha_main", "main_gacha");
    makeButton(player, "button_zqlist_gacha_list_1", [this](anim::CustomSprite*) {
        if (!isActive() || tutorialPlaying())
            return;
        GachaListDialog* list = GachaListDialog::create(guarded<int>([this](int gachaId) {
            // The gacha may have closed while the list stood open, so it is checked again at the
            // choice.
            if (gachas().isGachaOpen(gachaId))
                jumpToGacha(gachaId);
        }));
        openDialog(list, nullptr, 0, nullptr);
    });
    player->setPartVisible("ui_txt_quro_attention", true);
    makeMapHeader(player->getPartPlayer(kHeader));
    initGachaBanner();
}

void GachaWnd::onEnter()
{
    BasePurchaseWnd::onEnter();
    setupGachaWnd();
}

// Turns the tilt off and clears the gravity, which belongs to the running scene's world and not to
// this window. onEnter sets both up again.
void GachaWnd::onExit()
{
    BasePurchaseWnd::onExit();
    setAccelerometer(false);
    setGravity(0.0f, 0.0f);
}

// Builds the page players and connects the window to the device and its events. It runs on every
// entry and again from rebuildPages, so each step has to replace or skip what an earlier run left
// behind. It does nothing until setupGachaInfo has made the player.
void GachaWnd::setupGachaWnd()
{
    if (player == nullptr)
        return;
    player->setPartVisible("ui_banner_shop_dummy", true);
    const std::unordered_map<std::string, std::string> downloads = collectBannerDownloads();
    openGacha();
    if (NoticeInfo* notices = NoticeInfo::getInstance())
        notices->buildGachaBannerLoops(pages.empty() ? 1 : pages[currentIndex]->kind,
            GachaSaleEventChecker::isTapiocaSaleOn(), GachaSaleEventChecker::isQurogamiGachaSale());
    const int shownId = pages.empty() ? -1 : pages[currentIndex]->gachaId;
    // With nothing to fetch the buttons are set at once; otherwise they wait for the one
    // completion below.
    if (downloads.empty()) {
        updateDrawButtons(getCurrentPagePlayer(), 1, shownId);
    } else {
        LoadingDialog::show();
        // One completion, also when a banner could not be fetched; none once the window is gone.
        std::weak_ptr<GachaWnd*> token = _token;
        CommonUtil::downloadFile(
            downloads,
            [this, token](bool) {
                // Comes before the check of the window, since the loading dialog was shown for the
                // download and has to go even when the window did not last.
                LoadingDialog::hide();
                const std::shared_ptr<GachaWnd*> alive = token.lock();
                if (!alive || *alive == nullptr)
                    return;
                // Read again instead of using shownId: the page may have changed while the banners
                // were loading.
                const int id = currentIndex >= 0 && currentIndex < static_cast<int>(pages.size())
                    ? pages[currentIndex]->gachaId
                    : -1;
                updateDrawButtons(getCurrentPagePlayer(), 1, id);
                showGachaBanners(currentIndex, true);
            },
            true);
    }

    // Tilt: gravity follows the device from half a second on; a second entry stacks nothing.
    setAccelerometer(false);
    addAccelerationListener();
    engine::Device::setAccelerometerInterval(0.5f);
    // Each run takes a new number. If the window is entered twice within half a second, the first
    // delayed call holds 1, finds 2 and leaves the start to the second.
    const int generation = ++_accelerometerGeneration;
    CommonUtil::delayCall(this, guardedCall([this, generation] {
        if (generation != _accelerometerGeneration)
            return;
        // Gives a plain downward pull until the first tilt reading replaces it.
        setGravity(1.0f, -98.0f);
        setAccelerometer(true);
    }),
        0.5f);
    // Cleared first, because a second run would otherwise add every listener again.
    _windowEvents.removeAllListeners();
    for (const char* off : { "event_ResignActive", "event_EnterBackground" })
        _windowEvents.addListenerWithFlag(
            off, [this](engine::EventCustom*) { setAccelerometer(false); }, false);
    for (const char* on : { "event_BecomeActive", "event_EnterForeground" })
        _windowEvents.addListenerWithFlag(
            on, [this](engine::EventCustom*) { setAccelerometer(true); }, false);
    _windowEvents.addListenerWithFlag(
        "event_RubyShopClose", [this](engine::EventCustom*) { setSkillMovieActive(true); }, false);

    // Kept across runs, so one touch is not counted by two listeners.
    if (_flickListener == nullptr) {
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // Touches are passed on, so the buttons lying under the flick area still work.
        touches->setSwallowTouches(false);
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            // Returning false gives the touch up, and its moves then do not reach flickMoved. A
            // flick therefore has to start inside the area, though it may leave it.
            if (!partContains(player, kFlickArea, touch->getLocation()))
                return false;
            flickBegan(touch->getLocation().x);
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { flickMoved(touch->getLocation().x); };
        engine::Director::getInstance()->getEventDispatcher()->addListenerForNode(touches, this);
        _flickListener = touches;
    }
}

void GachaWnd::addAccelerationListener()
{
    // setupGachaWnd can run again while the listener exists; a second one would apply each reading
    // twice.
    if (_accelerationListener != nullptr)
        return;
    _accelerationListener = engine::EventListenerAcceleration::create(
        [this](engine::Acceleration* acceleration, engine::Event* event) { onAcceleration(acceleration, event); });
    engine::Director::getInstance()->getEventDispatcher()->addListenerForNode(_accelerationListener, this);
}

void GachaWnd::setAccelerometer(bool on)
{
    engine::Device::setAccelerometerEnabled(on);
}

void GachaWnd::setGravity(float x, float y)
{
    if (engine::PhysicsWorld* world = runningPhysicsWorld())
        world->setGravity(engine::Vec2(x, y));
}

void GachaWnd::onAcceleration(engine::Acceleration* acceleration, engine::Event*)
{
    if (acceleration == nullptr)
        return;
    // Device axes are scaled straight to gravity: a reading of x 0 and y -1 gives a pull of -200
    // downwards.
    setGravity(static_cast<float>(acceleration->x * 200.0), static_cast<float>(acceleration->y * 200.0));
}

// Makes a player for each page, hidden and paused at its opened label, and fills in its buttons.
// The current page alone is then shown and plays its opening. The map keeps plain pointers, so
// each player is retained here and released in rebuildPages, in releasePagePlayers or when it is
// replaced.
void GachaWnd::openGacha()
{
    for (const auto& page : pages) {
        anim::Player* pagePlayer = anim::Player::create();
        pagePlayer->setData(kData);
        pagePlayer->setVisible(false);
        pagePlayer->play(page->mainAnime, 1);
        pagePlayer->pauseAtLabel("opened");
        player->addChildToPart(kInside, pagePlayer, 0);
        pagePlayer->retain();
        // Entering the window again makes new players for the same ids. The old one has to leave
        // the tree and give back its reference, or it would stay under the new one.
        if (auto found = pagePlayers.find(page->gachaId); found != pagePlayers.end()) {
            found->second->removeFromParent();
            found->second->release();
        }
        pagePlayers[page->gachaId] = pagePlayer;
        if (anim::Player* wait = pagePlayer->getPartPlayer("anm_gacha_pickup_wait_1")) {
            if (gacha::GachaServices* s = gacha::services())
                if (engine::Texture2D* texture = s->getQuroTexture(0))
                    wait->replaceCellMapTexture("gacha_ch_dummy", texture);
        }
        makeButton(pagePlayer, "button_zqlist_close_s", [this](anim::CustomSprite*) { closeIfActive(RESULT_OK); });
        // Copied for the button handlers, because the page records are destroyed whenever the list
        // is rebuilt.
        const int gachaId = page->gachaId;
        const int kind = page->kind;
        if (!page->eventButtonPart.empty()) {
            makeButton(pagePlayer, page->eventButtonPart.c_str(), [this, gachaId, kind](anim::CustomSprite*) {
                setSkillMovieActive(false);
                if (!isActive() || tutorialPlaying())
                    return;
                engine::ValueMap args;
                args["gachaType"] = engine::Value(kind);
                args["gachaId"] = engine::Value(gachaId);
                args["featuredQuroId"] = engine::Value(0);
                openDialog(createFeatureDialog("GachaInfoDialog", args),
                    guarded<EResultCode>([this](EResultCode) { setSkillMovieActive(true); }), 0, nullptr);
            });
        }
        if (!page->secondButtonPart.empty()) {
            makeButton(pagePlayer, page->secondButtonPart.c_str(), [this](anim::CustomSprite*) {
                if (!isActive() || tutorialPlaying() || currentIndex < 0
                    || currentIndex >= static_cast<int>(pages.size()) || pages[currentIndex]->kind == 4)
                    return;
                openDialog(BoxGachaInfoDialog::create(), nullptr, 0, nullptr);
            });
        }
        refreshGachaButton(pagePlayer, gachaId);
        updateDrawButtons(pagePlayer, kind, gachaId);
    }
    if (anim::Player* current = getCurrentPagePlayer()) {
        current->setVisible(true);
        const int chosen = pages[currentIndex]->chosenQuroId;
        current->setPlayEndCallback(guarded<anim::Player*>([this, chosen](anim::Player* shown) {
            // Cleared so that a later play of the same player does not run the opening steps
            // again.
            shown->setPlayEndCallback(nullptr);
            // Tells rebuildPages that the pickup loop may be restarted; before this, starting it
            // is left to opened.
            hasOpened = true;
            setSkillMovieQuro(chosen);
        }));
        current->playSectionByLabel("open", "opened", 1);
    }
    if (!pages.empty())
        setBackground(pages[currentIndex]->kind);
}

// Starts the window's working life once it is open: it registers the pickup listener, fills the
// list for the current page, starts the loop and lets input in. The order counts, since the
// listener must exist before the event is sent and the list must be built before the loop plays.
void GachaWnd::opened()
{
    if (pages.empty()) {
        // Nothing is on offer: the close button would sit on a page that does not exist.
        showMessage("LS_MSG_NOT_GACHA_TERM", "LS_TEXT_NOT_GACHA_TERM", [this] { close(RESULT_OK); });
        return;
    }
    pickupPosition = 0;
    pickupEntry = nullptr;
    pickupQuro = nullptr;
    eventManager.addListenerWithFlag(
        "event_UpdatePickup",
        [this](engine::EventCustom* event) {
            const auto* value = event != nullptr ? static_cast<const engine::Value*>(event->getUserData()) : nullptr;
            // An event without a value asks for the list of gacha -1.
            buildPickupList(value != nullptr ? value->asInt() : -1);
        },
        false);
    // The event carries a pointer to this local value, so a listener has to read it during the
    // dispatch and must not keep it.
    engine::Value shown(pages[currentIndex]->gachaId);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdatePickup", &shown);
    playPickupLoop();
    setActive(true);
    uirole::TutorialStep step;
    if (tutorialPlaying() && uirole::tutorials().getCurrentStep(step))
        playTutorial(step.tutorialId);
    scheduleUpdate();
}

bool GachaWnd::hasChildWnd()
{
    // Dialogs may hang on the window or on its player, as getDialogParent shows, so both have to
    // be searched.
    return BaseWnd::hasChildWnd(this) || (player != nullptr && BaseWnd::hasChildWnd(player));
}

int GachaWnd::getDialogZOrder() const
{
    anim::CustomSprite* header = player != nullptr ? player->getPart(kHeader) : nullptr;
    // One below the header keeps the header in front of dialogs: a header at 10 puts them at 9.
    // Without a header they go to 0.
    return header != nullptr ? header->getLocalZOrder() - 1 : 0;
}

engine::Node* GachaWnd::getDialogParent()
{
    return player != nullptr ? static_cast<engine::Node*>(player) : this;
}

anim::Player* GachaWnd::getPagePlayer(int gachaId) const
{
    auto found = pagePlayers.find(gachaId);
    return found != pagePlayers.end() ? found->second : nullptr;
}

anim::Player* GachaWnd::getCurrentPagePlayer() const
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(pages.size()))
        return nullptr;
    return getPagePlayer(pages[currentIndex]->gachaId);
}

// Answers from the flags last stored by updateDrawButtons, so it tells what the buttons show and
// not whether a sale is running at this moment. Unknown targets count as no sale.
bool GachaWnd::getSaleFlag(int target) const
{
    switch (target) {
    case 7:
        return tapiocaSale;
    case 8:
        return qurogamiSale;
    case 10:
        return boxSale;
    case 11:
        return eventGachaSale;
    default:
        return false;
    }
}

// --- Pages -----------------------------------------------------------------------------------

void GachaWnd::flickBegan(float x)
{
    flickStartX = x;
    isFlicking = true;
}

void GachaWnd::flickMoved(float x)
{
    // A page change while a draw runs would swap the page under its roll and its finish.
    if (isChangingPage || !isFlicking || !isActive())
        return;
    // Positive when the finger moves left, which leads to the next page; a move to the right leads
    // to the previous one.
    const float d = flickStartX - x;
    const bool unlocked = GachaSaleEventChecker::isGachaUnlocked();
    if (d > kFlickDistance && unlocked && currentIndex + 1 < static_cast<int>(pages.size())) {
        // Cleared before the change, so one touch turns at most one page however far the finger
        // goes on.
        isFlicking = false;
        showNextGacha(-1);
    } else if (d < -kFlickDistance && unlocked && currentIndex >= 1) {
        isFlicking = false;
        showPrevGacha(-1);
    }
}

// Flips leftwards to a page. An index of -1 means the neighbour, any other value names the target
// itself, so a jump from page 0 to page 3 is one flip. A target outside the list is ignored, which
// also covers the last page.
void GachaWnd::showNextGacha(int index)
{
    const int target = index == -1 ? currentIndex + 1 : index;
    if (target < 0 || target >= static_cast<int>(pages.size()) || currentIndex < 0)
        return;
    flipBannerToNext(target);
    // The animation leaving comes from the page being left and the one arriving from the target,
    // so both are looked up before changeGacha moves currentIndex.
    changeGacha(1, pages[target]->gachaId, pages[currentIndex]->flipLeftOut, pages[target]->flipLeftIn, false, false);
}

// The mirror of showNextGacha, with the flips to the right.
void GachaWnd::showPrevGacha(int index)
{
    if (index == -1 && currentIndex < 1)
        return;
    const int target = index == -1 ? currentIndex - 1 : index;
    if (target < 0 || target >= static_cast<int>(pages.size()) || currentIndex < 0)
        return;
    flipBannerToPrev(target);
    changeGacha(1, pages[target]->gachaId, pages[currentIndex]->flipRightOut, pages[target]->flipRightIn, false, false);
}

// Picks the direction from the positions: from page 2, index 0 flips back and index 3 flips on.
// The current page itself needs no flip.
void GachaWnd::moveToPage(int index)
{
    if (index == currentIndex)
        return;
    if (index < currentIndex)
        showPrevGacha(index);
    else
        showNextGacha(index);
}

// An id without a page leaves the window where it is.
void GachaWnd::jumpToGacha(int gachaId)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->gachaId == gachaId) {
            moveToPage(static_cast<int>(i));
            return;
        }
}

// Changes the page in three steps: the old page player is hidden and a flip player shows it
// leaving, a second flip shows the new page arriving, and pageShown then takes over. currentIndex
// moves at the start, so everything that reads it during the flips already sees the new page.
// isChangingPage keeps further flicks out meanwhile.
void GachaWnd::changeGacha(
    int kind, int gachaId, const std::string& outAnime, const std::string& inAnime, bool outByLabels, bool inByLabels)
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(pages.size()))
        return;
    // Kept before currentIndex moves, because the leaving flip has to be decorated as the old
    // page.
    const int oldId = pages[currentIndex]->gachaId;
    const int oldKind = pages[currentIndex]->kind;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->kind == kind && pages[i]->gachaId == gachaId) {
            currentIndex = static_cast<int>(i);
            break;
        }
    isChangingPage = true;
    player->setPartVisible("ui_txt_quro_attention", kind != 6 && kind != 11);
    if (anim::Player* old = getPagePlayer(oldId)) {
        old->setVisible(false);
        old->pausePartPlayer("anm_gacha_pickup_wait_1");
    }
    // One flip player over the page: played by its labels or whole, decorated as the page it shows.
    const auto flip
        = [this](const std::string& anime, bool byLabels, const char* from, const char* to, int pageId, int pageKind) {
              anim::Player* shown = anim::Player::create();
              shown->setData(kData);
              // Order 1 puts the flip above the page players, which openGacha adds at 0.
              player->addChildToPart(kInside, shown, 1);
              if (byLabels)
                  shown->playSectionByLabel(anime, from, to, 1);
              else
                  shown->play(anime, 1);
              decoratePagePlayer(shown, pageId, pageKind);
              return shown;
          };
    anim::Player* out = flip(outAnime, outByLabels, "close", "closed", oldId, oldKind);
    const int newId = pages[currentIndex]->gachaId;
    const int newKind = pages[currentIndex]->kind;
    const auto inEnded
        = guarded<anim::Player*>([this, newId, newKind](anim::Player* in) { pageShown(in, newId, newKind); });
    out->setPlayEndCallback(
        guarded<anim::Player*>([this, flip, inAnime, inByLabels, newId, newKind, inEnded](anim::Player* ended) {
            // The background changes between the two flips, once the old page has left.
            setBackground(newKind);
            // The arriving flip is added before the leaving one is removed.
            anim::Player* in = flip(inAnime, inByLabels, "open", "opened", newId, newKind);
            in->setPlayEndCallback(inEnded);
            // An absent arriving animation would not report its end, so the end is called by hand
            // a frame later.
            if (!in->hasAnime(inAnime))
                CommonUtil::delayCallFrames(this, guardedCall([inEnded, in] { inEnded(in); }), 1);
            ended->setPlayEndCallback(nullptr);
            ended->removeFromParent();
        }));
    if (!out->hasAnime(outAnime)) {
        // A missing flip would leave the window changing pages for good.
        auto next = out;
        CommonUtil::delayCallFrames(this, guardedCall([next] { next->callPlayEndCallback(); }), 1);
    }
}

// Makes a flip player look like the page it stands for. Badges and pickup parts are hidden and the
// prices are filled in, so the picture does not jump when the real page takes its place. Pages of
// a kind other than 1 are left as they are.
void GachaWnd::decoratePagePlayer(anim::Player* target, int gachaId, int kind)
{
    if (target == nullptr || kind != 1)
        return;
    for (int n = 3; n <= 12; ++n)
        target->setPartVisible(format("badge_icon_event_%d", n), false);
    for (const char* badge :
        { "badge_icon_new", "anm_badge_pointget_1", "anm_badge_pointget_1-double", "anm_badge_pointget_1_triple",
            "anm_badge_pointget_10", "anm_badge_pointget_10-double", "anm_badge_pointget_10_triple" })
        target->setPartVisible(badge, false);
    // The parts become buttons that do nothing: the flip is only a picture, and a press during it
    // must not start a draw.
    const auto noAction = [](anim::CustomSprite*) {};
    for (const char* part : { "button_gacha_gachapo_not_1", "button_gacha_gachapo_act_1", "button_zqlist_close_s",
             "button_zqlist_quro_detail_1", "button_chara_all_event_qurogami" })
        target->makeButton(part, noAction);
    setSingleSalePrice(target, "button_gacha_qurogami_1-sale", gachaId);
    setSinglePrice(target, "button_gacha_qurogami_1", gachaId);
    setSerialSalePrice(target, "button_gacha_qurogami_10-sale", gachaId);
    setSerialPrice(target, "button_gacha_qurogami_10", gachaId);
    for (const char* part : { "button_gacha_qurogami_1-sale", "button_gacha_qurogami_1",
             "button_gacha_qurogami_10-sale", "button_gacha_qurogami_10" })
        target->makeButton(part, noAction);
    if (anim::Player* wait = target->getPartPlayer("anm_gacha_pickup_wait_1"))
        for (const char* part : { "anm_zqlist_ch_wait_gacha_1", "anm_zqlist_ch_wait_gacha_2", "ui_badge_event_2",
                 "ui_badge_new_2", "ui_badge_fever_zqlist", "ui_badge_get_zqlist", "ui_badge_recomend" })
            wait->setPartVisible(part, false);
    updateLineupCount(target, gachaId);
}

void GachaWnd::setBackground(int kind)
{
    // Other kinds keep whatever background is showing.
    if (player == nullptr || kind != 1)
        return;
    player->setPartCell("ui_bg_gacha", "ui_zqlist", "ui_bg_book");
    for (const char* cloud : { "ui_bg_cloud_1", "ui_bg_cloud_2", "ui_bg_cloud_3" })
        player->setPartVisible(cloud, true);
}

// Throws all page players away and builds the window's pages again from the current lineup. The
// players go first, then the page list, then the new players, because setupGachaWnd works on the
// list that setupGachaInfo has made. The last page is current afterwards, so a caller that wants
// to stay on its gacha has to call jumpToGacha.
void GachaWnd::rebuildPages()
{
    ++pickupSection;
    for (auto& [id, page] : pagePlayers) {
        page->removeFromParent();
        page->release();
    }
    pagePlayers.clear();
    // Also removes flips still playing, which are not in pagePlayers.
    player->removeAllPartChildren(kInside);
    setupGachaInfo();
    setupGachaWnd();
    // The new page players start their pickup from the first featured character.
    if (hasOpened && !pages.empty()) {
        engine::Value shown(pages[currentIndex]->gachaId);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdatePickup", &shown);
        playPickupLoop();
    }
}

// --- Draw buttons and prices -------------------------------------------------------------------

void GachaWnd::refreshGachaButton(anim::Player* page, int gachaId)
{
    if (page == nullptr)
        return;
    const int balance = playerData().getUsableRuby();
    // Held on its look: a part not yet made a button would follow its page's frame back to it.
    page->setButtonEnabledAndShow("button_gacha_qurogami_1", balance >= singleDrawRubyThreshold);
    page->setButtonEnabledAndShow("button_gacha_qurogami_10", balance >= serialDrawRubyThreshold);
    setSinglePrice(page, "button_gacha_qurogami_1", gachaId);
    // A balance exactly at the threshold is enough. Below it the button is shown disabled and gets
    // no handler here.
    if (balance >= singleDrawRubyThreshold)
        makeButton(page, "button_gacha_qurogami_1", [this, gachaId](anim::CustomSprite*) {
            // checkCompleteStartGacha may take the press over, in which case no draw is begun.
            if (!isActive() || checkCompleteStartGacha())
                return;
            setSkillMovieActive(false);
            doResourceCheck(gachaId, false, false, false);
        });
    setSerialPrice(page, "button_gacha_qurogami_10", gachaId);
    if (balance >= serialDrawRubyThreshold)
        makeButton(page, "button_gacha_qurogami_10", [this, gachaId](anim::CustomSprite*) {
            if (isActive())
                doResourceCheck(gachaId, true, false, false);
        });
    makeButton(page, "button_gacha_gachapo_act_1", [this, gachaId](anim::CustomSprite*) {
        if (isActive())
            doResourceCheck(gachaId, false, true, false);
    });
    makeButton(page, "button_gacha_gachapo_not_1", [this](anim::CustomSprite*) {
        if (!isActive() || currentIndex < 0 || currentIndex >= static_cast<int>(pages.size()))
            return;
        openDialog(GachaPointLackDialog::create(pages[currentIndex]->gachaId), nullptr, 0, nullptr);
    });
    updateLineupCount(page, gachaId);
}

void GachaWnd::refreshAllGachaButtons()
{
    for (auto& [id, page] : pagePlayers)
        refreshGachaButton(page, id);
}

// Stores the sale states and chooses which draw buttons a page shows. The flags are stored even
// when page is null, because doResourceCheck later compares them with the state at the moment of
// the press.
void GachaWnd::updateDrawButtons(anim::Player* page, int kind, int gachaId)
{
    qurogamiSale = GachaSaleEventChecker::isQurogamiGachaSale();
    tapiocaSale = GachaSaleEventChecker::isTapiocaSaleOn();
    boxSale = GachaSaleEventChecker::isQuroquroKujiSale();
    eventGachaSale = GachaSaleEventChecker::isParamGachaSale(gachaId);
    if (page != nullptr && kind == 1) {
        const CommodityMast* points = CommodityInfo::getInstance()->getCommodityMast(kPointCommodity);
        // With a price of 10, 9 points are short and the ruby button for one draw is shown; 10
        // points put the point button in its place. A missing price record counts as short. The
        // button for ten draws does not depend on points.
        const bool short_ = points == nullptr || playerData().getGachaPoint() < points->price;
        page->setPartVisible("button_gacha_gachapo_not_1", false);
        page->setPartVisible("button_gacha_gachapo_act_1", !short_);
        page->setPartVisible("button_gacha_qurogami_1", short_ && !qurogamiSale);
        page->setPartVisible("button_gacha_qurogami_1-sale", short_ && qurogamiSale);
        page->setPartVisible("button_gacha_qurogami_10", !qurogamiSale);
        page->setPartVisible("button_gacha_qurogami_10-sale", qurogamiSale);
        setGachaPointNumbers(page->getPartPlayer("layout_gachapoint_1"));
        setGachaPointNumbers(page->getPartPlayer("layout_gachapoint"));
        page->setPartVisible("layout_gachapoint", !short_);
    }
    if (!GachaSaleEventChecker::isGachaUnlocked()) {
        if (anim::Player* first = getPagePlayer(gachas().getGachaIdByType(1)))
            setSinglePrice(first, "button_gacha_gachapo_act_1", 0);
    }
}

void GachaWnd::setGachaPointNumbers(anim::Player* layout)
{
    if (layout == nullptr)
        return;
    const CommodityMast* points = CommodityInfo::getInstance()->getCommodityMast(kPointCommodity);
    // The field has three digits, so a balance of 1250 is shown as 999. The balance itself is not
    // changed.
    CommonUtil::addNumberSprite(
        layout->getPartPlayer("num_set_right_num_3digit_1"), std::min(playerData().getGachaPoint(), 999), 4);
    CommonUtil::addNumberSprite(
        layout->getPartPlayer("num_set_right_num_2digit_1"), points != nullptr ? points->price : 0, 4);
}

void GachaWnd::setSinglePrice(anim::Player* page, const char* part, int gachaId)
{
    anim::Player* button = page != nullptr ? page->getPartPlayer(part) : nullptr;
    if (button == nullptr)
        return;
    const int kind = gachaKind(gachaId);
    // Kind 5 takes its price from a fixed record instead of the gacha's own; a missing record
    // shows 0.
    const CommodityMast* commodity = kind == 5 ? CommodityInfo::getInstance()->getCommodityMast(42)
                                               : CommodityInfo::getInstance()->getGachaCommodity(gachaId, false);
    CommonUtil::setRightNumber(button, kind == 2 ? 4 : 2, commodity != nullptr ? commodity->price : 0);
}

void GachaWnd::setSerialPrice(anim::Player* page, const char* part, int gachaId)
{
    anim::Player* button = page != nullptr ? page->getPartPlayer(part) : nullptr;
    if (button == nullptr)
        return;
    const CommodityMast* commodity = CommodityInfo::getInstance()->getGachaCommodity(gachaId, false);
    // The price of ten draws is worked out from that of one: 5 is shown as 50.
    CommonUtil::setRightNumber(button, 3, commodity != nullptr ? commodity->price * 10 : 0);
}

void GachaWnd::setSingleSalePrice(anim::Player* page, const char* part, int gachaId)
{
    anim::Player* button = page != nullptr ? page->getPartPlayer(part) : nullptr;
    if (button == nullptr)
        return;
    // Kind 5 keeps full and sale price in two separate records, where the other kinds have both in
    // one.
    if (gachaKind(gachaId) == 5) {
        const CommodityMast* full = CommodityInfo::getInstance()->getCommodityMast(42);
        const CommodityMast* sale = CommodityInfo::getInstance()->getCommodityMast(41);
        CommonUtil::setShopPriceNumbers(button, full != nullptr ? full->price : 0, sale != nullptr ? sale->price : 0);
        return;
    }
    const CommodityMast* commodity = CommodityInfo::getInstance()->getGachaCommodity(gachaId, false);
    CommonUtil::setShopPriceNumbers(
        button, commodity != nullptr ? commodity->price : 0, commodity != nullptr ? commodity->discountPrice : 0);
}

void GachaWnd::setSerialSalePrice(anim::Player* page, const char* part, int gachaId)
{
    anim::Player* button = page != nullptr ? page->getPartPlayer(part) : nullptr;
    if (button == nullptr)
        return;
    const CommodityMast* commodity = CommodityInfo::getInstance()->getGachaCommodity(gachaId, false);
    // Both numbers are multiplied alike: 5 reduced to 3 is shown as 50 reduced to 30.
    CommonUtil::setShopPriceNumbers(button, commodity != nullptr ? commodity->price * 10 : 0,
        commodity != nullptr ? commodity->discountPrice * 10 : 0);
}

// Shows the volume sign of the page's own gacha, with the number of characters in its lineup and
// the number owned, and hides the signs of the others. With a lineup of 0 and 2 and gacha 2, sign
// 0 is hidden and sign 2 is shown with its numbers.
void GachaWnd::updateLineupCount(anim::Player* page, int gachaId)
{
    if (page == nullptr)
        return;
    // Hidden by name first, because the loop touches only the signs of gachas in the lineup and 1
    // need not be among them.
    page->setPartVisible("set_quro_kind_vol_1", false);
    for (int32_t id : gachas().getLineupGachaIds()) {
        const std::string part = format("set_quro_kind_vol_%d", id);
        page->setPartVisible(part, id == gachaId);
        // Gacha 0 has its sign shown but gets no numbers.
        if (id != gachaId || id == 0)
            continue;
        anim::Player* vol = page->getPartPlayer(part);
        if (vol == nullptr)
            continue;
        CommonUtil::addNumberSprite(vol->getPartPlayer("num_set_left_2digit"), gachas().getLineupCount(id), 4);
        CommonUtil::addNumberSprite(vol->getPartPlayer("num_set_right_2digit"), gachas().getOwnedLineupCount(id), 4);
        // The two-digit fields are used for every count, so the one-digit ones have to go or both
        // would show.
        vol->setPartVisible("num_set_left_1digit", false);
        vol->setPartVisible("num_set_right_1digit", false);
    }
}

// --- Tutorial hooks ----------------------------------------------------------------------------

void GachaWnd::setUpButtonTutorial(int type)
{
    if (type != 5001)
        return;
    eventManager.addListener("event_CloseDialogGachaResult", [this](engine::EventCustom*) {
        const int gachaId = gachas().getGachaIdByType(1);
        setSinglePrice(getPagePlayer(gachaId), "button_gacha_gachapo_act_1", gachaId);
        uirole::TutorialStep step;
        if (uirole::tutorials().getCurrentStep(step))
            playTutorial(step.tutorialId);
    });
}

// Finds the part a tutorial step points at, on the page of gacha 0. sizeIndex is written for the
// two known types alone, and the result is null for any other type or when that page is absent.
anim::CustomSprite* GachaWnd::getTutorialFocusPart(int type, int& sizeIndex)
{
    anim::Player* first = getPagePlayer(0);
    if (type == 5001) {
        sizeIndex = 1;
        return first != nullptr ? first->getPart("button_gacha_gachapo_act_1") : nullptr;
    }
    if (type == 1001) {
        sizeIndex = 2;
        return first != nullptr ? first->getPart("button_zqlist_close_s") : nullptr;
    }
    return nullptr;
}

// --- The draw ----------------------------------------------------------------------------------

void GachaWnd::showMessage(const char* message, const char* title, const std::function<void()>& next)
{
    // The closing code is ignored: next runs however the message is closed, so it suits steps that
    // have to follow in any case.
    CommonDialog::showMessage(gachaWndText(message), gachaWndText(title), 0, [next](EResultCode) {
        if (next)
            next();
    });
}

// Opens a shop dialog known by its name. The dialog is made once beforehand to learn whether it
// exists; if it does not, onClose gets a cancel, so that a caller waiting to resume is not left
// hanging.
void GachaWnd::openShopByName(const char* name, const CloseCallback& onClose)
{
    BaseDialog* first = createFeatureDialog(name);
    if (first == nullptr) {
        engine::log("GachaWnd: no %s to open", name);
        if (onClose)
            onClose(RESULT_CANCEL);
        return;
    }
    bool handed = false;
    const std::string shop = name;
    openShopDialog(
        [first, handed, shop]() mutable -> BaseDialog* {
            // The dialog made for the check is handed out on the first call; later calls make a
            // new one, because the first belongs to whoever received it.
            if (!handed) {
                handed = true;
                return first;
            }
            return createFeatureDialog(shop);
        },
        onClose, false);
}

// The gate every draw passes. It finds what the draw costs, compares the sale shown with the sale
// now, and then opens a confirmation if the player can pay or a shop if not. The confirmation's
// answer leads to the request that fits the kind of gacha. repeat is true when the balance was
// found short after a confirmation. An unknown gacha or price ends the call without a message.
void GachaWnd::doResourceCheck(int gachaId, bool tenDraw, bool withPoints, bool repeat)
{
    const GachaMast* row = gachas().getGachaMast(gachaId);
    if (row == nullptr)
        return;
    const int kind = row->gachaType;
    const CommodityMast* commodity = CommodityInfo::getInstance()->getGachaCommodity(gachaId, withPoints);
    if (commodity == nullptr)
        return;
    const int commodityId = commodity->commodityId;
    const int priceKind = commodity->priceType;
    // stored is what the buttons were last set to, current is the state now. They differ when a
    // sale began or ended since then, and doProcWithEventCheck gets both before it runs the rest.
    // Price types not handled below keep false for both, so no change is seen for them.
    bool stored = false;
    bool current = false;
    if (priceKind == 0 || priceKind == 1) {
        switch (kind) {
        case 1:
            stored = qurogamiSale;
            current = GachaSaleEventChecker::isQurogamiGachaSale();
            break;
        case 2:
            stored = tapiocaSale;
            current = GachaSaleEventChecker::isTapiocaSaleOn();
            break;
        case 3:
            stored = eventGachaSale;
            current = GachaSaleEventChecker::isParamGachaSale(gachaId);
            break;
        case 11:
            stored = boxSale;
            current = GachaSaleEventChecker::isQuroquroKujiSale();
            break;
        default:
            break;
        }
    } else if (priceKind == 10) {
        stored = tapiocaSale;
        current = GachaSaleEventChecker::isTapiocaSaleOn();
    }
    // The draw goes on at the price the player was shown.
    const bool sale = stored;
    // Stays 0 when the gacha has no page.
    int chosen = 0;
    for (const auto& page : pages)
        if (page->gachaId == gachaId)
            chosen = page->chosenQuroId;
    const auto confirmed
        = guarded<EResultCode>([this, gachaId, kind, commodityId, sale, tenDraw, chosen](EResultCode code) {
        if (code == RESULT_OK) {
            // The balance is checked again after the confirmation, since it may have changed while
            // the dialog was open.
            if (!CommodityInfo::getInstance()->canAffordAll(commodityId, sale, tenDraw)) {
                // repeat is set so that kind 4 does not open its confirmation once more: it opens
                // without a balance check on the first pass, and a player who cannot pay would go
                // round in circles. The commodity id tells whether points were used.
                doResourceCheck(gachaId, tenDraw, commodityId == kPointCommodity, true);
                return;
            }
            if (kind == 6)
                reqBuyStartGacha(gachaId, commodityId, chosen);
            else if (kind == 11)
                reqBuyBoxGacha(gachaId, commodityId, sale);
            else if (tenDraw)
                reqBuySerialGacha(gachaId, commodityId, sale, kind == 4 ? chosen : 0);
            else
                reqBuyGacha(gachaId, commodityId, sale);
        } else if (code == RESULT_CANCEL) {
            // Giving up ends a run of consecutive draws, and the movie stopped at the press plays
            // again.
            playerData().gachaConsecutiveCount = 0;
            setSkillMovieActive(true);
        } else if (code == kReload) {
            close(kReload);
        }
    });
    doProcWithEventCheck(
        this, stored, current, [this, gachaId, kind, commodityId, priceKind, sale, tenDraw, repeat, chosen, confirmed] {
            // On the first pass kind 4 shows its confirmation whatever the balance; the check
            // follows when the player agrees.
            if (!repeat && kind == 4) {
                openDialog(GachaConfirmDialog::create(commodityId, sale, tenDraw, gachaId), confirmed,
                    getDialogZOrder(), getDialogParent());
                return;
            }
            if (CommodityInfo::getInstance()->canAffordAll(commodityId, sale, tenDraw)) {
                BaseDialog* confirmation = nullptr;
                if (kind == 6)
                    confirmation = GachaConfirmDialog::createForStartGacha(commodityId, sale, gachaId, chosen);
                else if (kind == 11)
                    confirmation = BoxGachaConfirmDialog::create(commodityId, sale);
                else
                    confirmation = GachaConfirmDialog::create(commodityId, sale, tenDraw, gachaId);
                openDialog(confirmation, confirmed, getDialogZOrder(), getDialogParent());
                return;
            }
            // From here on the player cannot pay, which also ends the run of consecutive draws.
            playerData().gachaConsecutiveCount = 0;
            const CloseCallback movieOn = guarded<EResultCode>([this](EResultCode) { setSkillMovieActive(true); });
            // Kind 5 still shows the confirmation to a player without enough, but agreeing leads
            // to the ruby shop and not to a request.
            if (kind == 5) {
                openDialog(GachaConfirmDialog::create(commodityId, sale, tenDraw, gachaId),
                    guarded<EResultCode>([this](EResultCode code) {
                        if (code == RESULT_OK)
                            offerRubyShop(this, nullptr);
                    }),
                    0, nullptr);
                return;
            }
            if (priceKind == 0 || priceKind == 1) {
                // Where the shop does not open its message stands in; the movie goes on meanwhile.
                if (!offerRubyShop(this, movieOn))
                    movieOn(RESULT_CANCEL);
            } else if (priceKind == 10) {
                openShopByName("CoinShopDialog", movieOn);
            } else if (currentIndex >= 0 && currentIndex < static_cast<int>(pages.size())) {
                // What is left are draws paid with points. They cannot be bought in a shop, so a
                // notice is all there is.
                openDialog(GachaPointLackDialog::create(pages[currentIndex]->gachaId), nullptr, 0, this);
            }
        });
}

void GachaWnd::reqBuyGacha(int gachaId, int commodityId, bool sale)
{
    // Keeps the buttons dead until the answer has been dealt with, so a second press cannot buy
    // twice. The paths that follow have to make the window active again or close it.
    setActive(false);
    HttpInfo::getInstance()->reqBuyGacha(guarded<HttpData*>([this, gachaId, commodityId](HttpData* data) {
        onDrawAnswer(DrawKind::Single, gachaId, commodityId, data);
    }),
        gachaId, commodityId, sale);
}

void GachaWnd::reqBuySerialGacha(int gachaId, int commodityId, bool sale, int selectedQuroId)
{
    setActive(false);
    HttpInfo::getInstance()->reqBuySerialGacha(guarded<HttpData*>([this, gachaId, commodityId](HttpData* data) {
        // The request differs from a single draw, but the answer goes through the same handler;
        // DrawKind tells it which roll and which results to show.
        onDrawAnswer(DrawKind::Serial, gachaId, commodityId, data);
    }),
        gachaId, commodityId, sale, 0, selectedQuroId);
}

void GachaWnd::reqBuyStartGacha(int gachaId, int commodityId, int selectedQuroId)
{
    setActive(false);
    HttpInfo::getInstance()->reqBuyStartGacha(guarded<HttpData*>([this, gachaId, commodityId](HttpData* data) {
        // The chosen character is not passed on here: onDrawAnswer reads it back from the request
        // record.
        onDrawAnswer(DrawKind::Start, gachaId, commodityId, data);
    }),
        gachaId, commodityId, selectedQuroId);
}

namespace {

// Tells a missing number from one that is 0, which memberInt cannot do. The object test has to
// come first, because rapidjson allows FindMember on objects only.
bool hasMemberInt(const HttpData* data, const char* name)
{
    const rapidjson::Value* answer = data != nullptr ? data->getResponse() : nullptr;
    if (answer == nullptr || !answer->IsObject())
        return false;
    auto found = answer->FindMember(name);
    return found != answer->MemberEnd() && found->value.IsInt();
}

int memberInt(const HttpData* data, const char* name)
{
    // Indexing is allowed because the check has just found the member; rapidjson's operator needs
    // it to exist.
    return hasMemberInt(data, name) ? (*data->getResponse())[name].GetInt() : 0;
}

// Reads what was sent and not what came back, with the same fallback of 0.
int requestInt(const HttpData* data, const char* name)
{
    if (data == nullptr)
        return 0;
    const rapidjson::Document& request = data->getRequest();
    if (!request.IsObject())
        return 0;
    auto found = request.FindMember(name);
    return found != request.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

} // namespace

// Turns the answer to a draw into what the player sees. A single draw plays its roll and then the
// result of one character, a serial draw plays one roll and then walks its results or goes to the
// summary, and a start draw shows the chosen character and then the summary. Box draws have their
// own path through onBoxAnswer.
void GachaWnd::onDrawAnswer(DrawKind kind, int gachaId, int commodityId, HttpData* data)
{
    // The answer is read here and now: the record goes once the handler returns.
    const int quroId = memberInt(data, "quroId");
    const int selected = requestInt(data, "selectedQuroId");
    receiveBuyAnyHandler<HttpData>(data, [this, kind, gachaId, commodityId, quroId, selected](HttpData* answer) {
        // No answer at all is treated as code -1, so it goes through answerStep like any other
        // code.
        const int code = answer != nullptr ? answer->getSystemResultCode() : -1;
        if (endsWithoutDraw(answerStep(kind, code, gachas().spotlightGachaEmpty)))
            return;
        if (kind == DrawKind::Single) {
            // Counted here, so the number is right before the lineup is next fetched.
            playerData().setGachaCount(gachaId, playerData().getGachaCount(gachaId) + 1);
            playRollGacha(gachaId, quroId, [this, gachaId, commodityId, quroId] {
                refreshSpotlightJar(gachaId);
                // Looked up when the roll has ended, so no pointer into the player's data is kept
                // while the animation runs.
                const PlayerQuroData* record = playerData().getPlayerQuro(quroId);
                const ResultDone finish = [this, gachaId, commodityId](EResultCode result) {
                    gachaResultFinish(result, gachaId, false, commodityId == kPointCommodity);
                };
                if (record == nullptr) {
                    engine::log("GachaWnd: no record of the drawn character %d", quroId);
                    // Reported as a cancel, so a draw without a record still refreshes the lineup
                    // and gives the buttons back.
                    reportResult(finish, RESULT_CANCEL);
                    return;
                }
                dispGachaResultDialog(gachaId, false, quroId, record->skillLevel, record->boostTargetFlag, finish);
            });
        } else if (kind == DrawKind::Serial) {
            setActive(false);
            playRollSerialGacha(gachaId, [this, gachaId](bool skipped) {
                // Without results there is nothing to walk: the summary tells what came back.
                if (skipped || gachas().serialResults.empty())
                    openSummary(gachaId);
                else
                    openSerialGachaResultDialog(gachaId);
            });
        } else if (kind == DrawKind::Start) {
            playerData().setGachaCount(gachaId, playerData().getGachaCount(gachaId) + 1);
            // Shows the character named in the request, as the player chose it beforehand.
            playRollGacha(gachaId, selected, [this, gachaId] { openSummary(gachaId); });
        }
    });
}

// Opens the closing list of a draw with several results. Both its close code and a failure to make
// it end in gachaResultFinish with the ten-draw flag set, so an OK leads to the same kind of draw
// again.
void GachaWnd::openSummary(int gachaId)
{
    const int kind = currentIndex >= 0 && currentIndex < static_cast<int>(pages.size()) ? pages[currentIndex]->kind : 1;
    GachaSerialResultDialog* summary = GachaSerialResultDialog::create(kind);
    const ResultDone finish = [this, gachaId](EResultCode result) { gachaResultFinish(result, gachaId, true, false); };
    if (summary == nullptr) {
        engine::log("GachaWnd: the summary of gacha %d cannot be made", gachaId);
        reportResult(finish, RESULT_CANCEL);
        return;
    }
    openDialogOnTop(summary, guarded<EResultCode>(finish));
}

// Ends a draw whose dialog could not be shown. The window was made inactive for the request and no
// dialog will close to wake it, so it is made active before done runs.
void GachaWnd::reportResult(const ResultDone& done, EResultCode code)
{
    setActive(true);
    if (done)
        done(code);
}

void GachaWnd::openSerialGachaResultDialog(int gachaId)
{
    if (gachas().serialResults.empty())
        return;
    openSerialGachaResultDialog(gachaId, 0, [this, gachaId] { openSummary(gachaId); });
}

// Walks the results one at a time: roll, then dialog, then the next entry, until the index passes
// the end and done is called. A skip in the roll or in the dialog goes straight to the summary.
// With three results and a skip in the second roll, neither the second dialog nor the third entry
// is shown.
void GachaWnd::openSerialGachaResultDialog(int gachaId, size_t entry, const std::function<void()>& done)
{
    if (entry >= gachas().serialResults.size()) {
        done();
        return;
    }
    // A copy, because the callbacks use it after animations and dialogs during which the list
    // could be replaced.
    const GachaSerialData result = gachas().serialResults[entry];
    setActive(false);
    playRollGetQuro(result.quroId, [this, gachaId, entry, result, done](bool skipAll) {
        if (skipAll) {
            openSummary(gachaId);
            return;
        }
        dispGachaResultDialog(gachaId, true, result.quroId, result.skillLevel, result.boostTargetFlag != 0,
            [this, gachaId, entry, done](EResultCode code) {
                if (code == kSkipAll) {
                    openSummary(gachaId);
                    return;
                }
                openSerialGachaResultDialog(gachaId, entry + 1, done);
            });
    });
}

// Shows what one drawn character brought. Skill level 1 means it is new and gets a single dialog.
// A higher level plays the level-up presentation, then the active skill dialog if that skill rose,
// then the rolling skill dialog. done is called once at the end of whichever path is taken, with
// kSkipAll when the player leaves the rest.
void GachaWnd::dispGachaResultDialog(
    int gachaId, bool serial, int quroId, int skillLevel, bool boostTarget, const ResultDone& done)
{
    sounds().play(kSeResult);
    const int kind = gachaKind(gachaId);
    if (skillLevel == 1) {
        PlayerQuroData* record = playerData().getPlayerQuro(quroId);
        // The draw's own flag is written to the record, because the dialog is given the record and
        // not the flag.
        if (record != nullptr)
            record->boostTargetFlag = boostTarget;
        GachaResultNewDialog* dialog = record != nullptr ? GachaResultNewDialog::create(kind, record, serial) : nullptr;
        if (dialog == nullptr) {
            engine::log("GachaWnd: no result for character %d", quroId);
            reportResult(done, RESULT_CANCEL);
            return;
        }
        openDialogOnTop(dialog, guarded<EResultCode>(done));
        return;
    }
    const QuroMast* quro = QuroInfo::getInstance()->getQuroMast(quroId);
    const int growthId = quro != nullptr ? quro->activeSkillGrowthId : 0;
    const QuroSkillGrowthMast* now = QuroInfo::getInstance()->getSkillGrowthMast(growthId, skillLevel);
    const QuroSkillGrowthMast* before = QuroInfo::getInstance()->getSkillGrowthMast(growthId, skillLevel - 1);
    // The skill rises only at some skill levels. If the growth record is level 1 at skill level 4
    // and level 2 at 5, reaching 5 counts as risen and reaching 4 from another level 1 record does
    // not. A missing record counts as not risen.
    const bool risen = now != nullptr && before != nullptr && now->level > before->level;
    // Kept as a closure because three paths end in it: no rise, an active skill dialog that cannot
    // be made, and the close of that dialog.
    const auto rolling = [this, kind, quroId, skillLevel, serial, done] {
        sounds().play(kSeSkill);
        GachaResultRollingSkillDialog* dialog = GachaResultRollingSkillDialog::create(kind, quroId, skillLevel, serial);
        if (dialog == nullptr) {
            engine::log("GachaWnd: no skill result for character %d", quroId);
            reportResult(done, RESULT_CANCEL);
            return;
        }
        openDialogOnTop(dialog, guarded<EResultCode>(done));
    };
    GachaResultDialog::playSkillLevelUp(this, kind, quroId, skillLevel, serial,
        guarded<EResultCode>([this, risen, kind, quroId, skillLevel, serial, done, rolling](EResultCode code) {
            if (code == kSkipAll) {
                // Passes over both skill dialogs and lets the caller decide what follows.
                done(kSkipAll);
                return;
            }
            if (!risen) {
                rolling();
                return;
            }
            sounds().play(kSeSkill);
            GachaResultActiveSkillDialog* activeSkill
                = GachaResultActiveSkillDialog::create(kind, quroId, skillLevel, serial);
            if (activeSkill == nullptr) {
                // A missing dialog is left out and the chain goes on, so done is still reached.
                rolling();
                return;
            }
            openDialogOnTop(activeSkill, guarded<EResultCode>([done, rolling](EResultCode next) {
                if (next == kSkipAll)
                    done(kSkipAll);
                else
                    rolling();
            }));
        }));
}

// The common end of a draw. A start page or a gacha that has closed gives a message, fetches the
// lineup and closes the window for a reload. Otherwise the lineup is fetched and compared with the
// pages, which are rebuilt if they no longer match. After that OK means the same draw again, while
// a cancel returns the window to rest.
void GachaWnd::gachaResultFinish(EResultCode result, int gachaId, bool tenDraw, bool withPoints)
{
    const bool startPage
        = currentIndex >= 0 && currentIndex < static_cast<int>(pages.size()) && pages[currentIndex]->kind == 6;
    if (startPage) {
        // The button is turned off at once, so it cannot be pressed while the message and the
        // reload are under way.
        if (anim::Player* page = getCurrentPagePlayer())
            page->setButtonEnabled("button_gacha_beginner_1", false);
    }
    if (startPage || !gachas().isGachaOpenOrNone(gachaId)) {
        showMessage("LS_MSG_NOT_GACHA_TERM", "LS_TEXT_NOT_GACHA_TERM",
            guardedCall([this] { gachas().reqGetGachaLineup(guardedCall([this] { close(kReload); })); }));
        return;
    }
    // Everything below needs the new lineup, so it waits for the answer.
    gachas().reqGetGachaLineup(guardedCall([this, result, gachaId, tenDraw, withPoints] {
        updateDrawButtons(getCurrentPagePlayer(), 1, gachaId);
        const std::vector<int32_t> ids = gachas().getLineupGachaIds();
        lineupCount = static_cast<int>(ids.size());
        refreshAllGachaButtons();
        // The count alone misses a gacha that closed while another opened: compare the ids.
        const auto hasPage = [this](int32_t id) {
            return std::any_of(pages.begin(), pages.end(), [id](const auto& page) { return page->gachaId == id; });
        };
        // With pages for 1 and 2 and a new lineup of 1 and 3 both counts are 2, yet 3 has opened
        // and 2 has closed. Entries of -1 have no page and must not count as new.
        const bool opened = std::any_of(ids.begin(), ids.end(), [&](int32_t id) { return id != -1 && !hasPage(id); });
        const bool closed = std::any_of(pages.begin(), pages.end(),
            [&](const auto& page) { return std::find(ids.begin(), ids.end(), page->gachaId) == ids.end(); });
        // The notice takes the place of what result asked for: after this branch neither another
        // draw nor the cancel steps follow. Gacha 0 gets no notice and goes on below.
        if (gachaId != 0 && opened) {
            rebuildPages();
            // The drawn gacha's page, where the player was, before the notice of the new ones.
            jumpToGacha(gachaId);
            const int last = lineupCount - 1;
            openDialogOnTop(ArcadeNewGachaDialog::create(), guarded<EResultCode>([this, last](EResultCode code) {
                if (code == RESULT_OK)
                    moveToPage(last);
            }));
            return;
        }
        if (opened || closed) {
            rebuildPages();
            // The rebuild has made the last page current, so the window goes back to the drawn
            // gacha; if that has no page, it stays on the last one.
            jumpToGacha(gachaId);
        }
        if (result == RESULT_CANCEL) {
            const auto after = [this] {
                playerData().gachaConsecutiveCount = 0;
                playPickupLoop();
                setSkillMovieActive(true);
            };
            // The bonus of a box gacha is due once its boxes are used up.
            if (gachas().getBoxBonusCommodityId() != 0 && !gachas().hasBoxGachaRemaining()) {
                openDialogOnTop(BoxGachaGetRewardDialog::create(), guarded<EResultCode>([after](EResultCode) {
                    // Cleared after the dialog, which may still need it; left in place, the bonus
                    // would be shown after the next draw too.
                    gachas().clearBoxGachaBonusReward();
                    after();
                }));
            } else {
                after();
            }
        } else if (result == RESULT_OK) {
            playerData().gachaConsecutiveCount += 1;
            // A draw again goes through the whole check as a first attempt, because price, sale
            // and balance may all have changed.
            doResourceCheck(gachaId, tenDraw, withPoints, false);
        }
    }));
}

void GachaWnd::reqBuyBoxGacha(int gachaId, int commodityId, bool sale)
{
    setActive(false);
    HttpInfo::getInstance()->reqBuyBoxGacha(guarded<HttpData*>([this, gachaId](HttpData* data) {
        // Noted before the values are read, since memberInt gives 0 for a missing number and 0
        // could not be told from a real answer later.
        const bool wellFormed = hasMemberInt(data, "order") && hasMemberInt(data, "quroId");
        const int order = memberInt(data, "order");
        const int quroId = memberInt(data, "quroId");
        receiveBuyAnyHandler<HttpData>(data, [this, gachaId, order, quroId, wellFormed](HttpData* answer) {
            onBoxAnswer(gachaId, answer != nullptr ? answer->getSystemResultCode() : -1, order, quroId, wellFormed);
        });
    }),
        gachaId, commodityId, sale);
}

// Handles the answers that end a draw with a message, and returns true when the caller has to
// stop. A finished gacha leaves the window open, so it is made active again; one out of term stays
// inactive because closing the message closes the window.
bool GachaWnd::endsWithoutDraw(AnswerStep step)
{
    switch (step) {
    case AnswerStep::Complete:
        showMessage("LS_MSG_COMPLETE_GACHA", "LS_TEXT_MAINTENANCE", nullptr);
        setActive(true);
        return true;
    case AnswerStep::OutOfTerm:
        showMessage("LS_MSG_NOT_GACHA_TERM", "LS_TEXT_NOT_GACHA_TERM", guardedCall([this] { close(kReload); }));
        return true;
    case AnswerStep::Success:
    case AnswerStep::Unplaced:
        // Left to the caller: a success goes on to the roll, and a missing place is dealt with in
        // onBoxAnswer.
        break;
    }
    return false;
}

void GachaWnd::onBoxAnswer(int gachaId, int code, int order, int quroId, bool wellFormed)
{
    const AnswerStep step = placedStep(answerStep(DrawKind::Box, code, false), DrawKind::Box, wellFormed);
    if (endsWithoutDraw(step))
        return;
    if (step == AnswerStep::Unplaced) {
        // Nothing can be shown of a place the answer does not name.
        engine::log("GachaWnd: a box answer of gacha %d without its place", gachaId);
        setActive(true);
        return;
    }
    // Stored before the roll starts, because the board shown in the roll reads the places from
    // this data.
    gachas().updateBoxGachaStatus(gachaId, quroId, order, 1);
    playRollBoxGacha(gachaId, order, [this, gachaId, quroId] { endBoxDraw(gachaId, quroId); });
}

// Ends a box draw after its roll. The page's boxes are redrawn first, so they are right behind any
// dialog. A refund of 0 gives the usual result dialogs; any other value gives the refund message
// instead.
void GachaWnd::endBoxDraw(int gachaId, int quroId)
{
    updateBoxInfo(nullptr);
    if (playerData().returnRuby == 0) {
        const PlayerQuroData* record = playerData().getPlayerQuro(quroId);
        const ResultDone finish = [this, gachaId](EResultCode code) { gachaResultFinish(code, gachaId, false, false); };
        if (record == nullptr) {
            engine::log("GachaWnd: no record of the drawn character %d", quroId);
            reportResult(finish, RESULT_CANCEL);
            return;
        }
        dispGachaResultDialog(gachaId, false, quroId, record->skillLevel, record->boostTargetFlag, finish);
        return;
    }
    // A refunded draw shows no result; it still ends like every other draw.
    CommonUtil::showSkillLevelMaxMessage(this, quroId, guarded<int>([this](int) {
        // Reset as soon as the message closes, or the next box draw would be taken for a refunded
        // one.
        playerData().returnRuby = 0;
        setActive(true);
        if (gachas().getBoxBonusCommodityId() == 0) {
            reloadAfterRefund();
            return;
        }
        openDialogOnTop(BoxGachaGetRewardDialog::create(), guarded<EResultCode>([this](EResultCode) {
            gachas().clearBoxGachaBonusReward();
            reloadAfterRefund();
        }));
    }));
}

// The end of a refunded box draw. It fetches the lineup and sets buttons, count and pickup loop to
// rest, much like a cancel in gachaResultFinish, but it leaves the page list as it is.
void GachaWnd::reloadAfterRefund()
{
    gachas().reqGetGachaLineup(guardedCall([this] {
        const int gachaId
            = currentIndex >= 0 && currentIndex < static_cast<int>(pages.size()) ? pages[currentIndex]->gachaId : -1;
        updateDrawButtons(getCurrentPagePlayer(), 1, gachaId);
        lineupCount = static_cast<int>(gachas().getLineupGachaIds().size());
        refreshAllGachaButtons();
        playerData().gachaConsecutiveCount = 0;
        playPickupLoop();
    }));
}

// Puts one numbered place on the box board: a player for its state, with the box and character
// pictures, the number and a button for the details. ACT marks the place just drawn, GOT one taken
// before and WAIT one still open.
void GachaWnd::updateBoxQuro(anim::Player* board, int quroId, int order, BOX_ANIME state)
{
    // Indexed with BOX_ANIME, so the order of the names has to follow the values of that enum.
    static const char* const kPlaces[]
        = { "set_box_quro/box_quro_act", "set_box_quro/box_quro_got", "set_box_quro/box_quro_wait" };
    if (board == nullptr)
        return;
    const std::string part = format("set_box_quro_%d", order);
    const std::string child = format("quro_%d", order);
    // The same place can be set twice, as at the end of a box roll; without this the old player
    // would stay under the new one.
    board->removePartChildByName(part, child);
    anim::Player* place = anim::Player::create();
    place->setData(kData);
    place->play(kPlaces[state], 1);
    if (gacha::GachaServices* s = gacha::services()) {
        if (engine::Texture2D* box = s->getBoxTexture(gachas().getCurrentBoxGachaId()))
            place->replaceCellMapTexture("ui_dummy_bx", box);
        if (engine::Texture2D* face = s->getQuroTexture(quroId))
            place->replaceCellMapTexture("ch_dummy", face);
    }
    place->makeButton("button_dummy_chara", [this, quroId](anim::CustomSprite*) {
        if (isActive())
            openQuroDetail(quroId);
    });
    if (NumberSpriteCell* number = NumberSpriteCell::create(
            place->getPartPlayer("num_box_kuji_1"), "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d")) {
        number->style = 5;
        number->setNumber(order);
    }
    if (state == BOX_ANIME_WAIT) {
        const QuroMast* row = QuroInfo::getInstance()->getQuroMast(quroId);
        place->setPartVisible("badge_icon_event", row != nullptr && row->eventStatus != 0);
    }
    board->addChildToPart(part, place, 1, child);
    // The flare goes on a board part of its own and not into the place, so replacing the place
    // does not remove it.
    if (state == BOX_ANIME_ACT) {
        anim::Player* flare = anim::Player::create();
        flare->setData(kData);
        flare->play("eff_flare_get_box/eff_flare_get_box", 0);
        board->addChildToPart(format("eff_flare_get_box_%d", order), flare, 1);
    }
}

void GachaWnd::updateBoxQuroList(anim::Player* board)
{
    const int boxId = gachas().getCurrentBoxGachaId();
    // Status 1 marks a place already drawn; every other status is shown as waiting.
    for (const BoxGachaPlayerData& place : gachas().getBoxGachaPlayerDataList(boxId))
        updateBoxQuro(board, place.quroId, place.order, place.status == 1 ? BOX_ANIME_GOT : BOX_ANIME_WAIT);
}

// Shows the bonus for emptying the box, taken from the first reward on record. Characters and
// other items have separate layouts, and the unused one is hidden so that a page set earlier for
// the other does not show both.
void GachaWnd::showBoxReward(anim::Player* page)
{
    const MastList<BoxGachaBonusRewardMast>* rewards
        = gachas().boxGachaBonusRewardMastMap.find(gachas().getCurrentBoxGachaId());
    if (page == nullptr || rewards == nullptr || rewards->empty())
        return;
    const BoxGachaBonusRewardMast& reward = *rewards->front();
    const bool character = reward.commodityId == kWndCharacterCommodity;
    const char* used = character ? "layout_set_gift_box_quro" : "layout_set_gift_box";
    page->setPartVisible(character ? "layout_set_gift_box" : "layout_set_gift_box_quro", false);
    page->setPartVisible(used, true);
    if (anim::Player* gift = page->getPartPlayer(used)) {
        // NOTE: the amount is the icon's number and the param id names the item, as in the
        // bonus dialog; the record's field order (param id, then amount) is not the call's.
        CommonUtil::setGiftIconWithAmount(gift, reward.commodityId, reward.amount, reward.paramId);
        gift->resumeFromFrame(0);
    }
}

// Brings a box page up to date: sold-out or remaining signs, counts, bonus and the board of
// places. A null page means that of the current box gacha, and without such a page nothing is
// done.
void GachaWnd::updateBoxInfo(anim::Player* page)
{
    if (page == nullptr)
        page = getPagePlayer(gachas().getCurrentBoxGachaId());
    if (page == nullptr)
        return;
    const bool remaining = gachas().hasBoxGachaRemaining();
    for (const char* part :
        { "set_box_box_wait_1", "ui_bx_001_get_bonus", "ui_txt_box_got", "ui_box_soldout_base", "ui_txt_box_soldout" })
        page->setPartVisible(part, !remaining);
    for (const char* part : { "set_box_box_act_1", "num_set_box_num_box_1", "num_set_box_num_box_2" })
        page->setPartVisible(part, remaining);
    // The counts are fetched only while boxes remain, as their parts are hidden otherwise.
    if (remaining) {
        int left = 0;
        int total = 0;
        gachas().getBoxGachaCounts(left, total);
        CommonUtil::makeNumberSpriteOfType(page->getPartPlayer("num_set_box_num_box_1"), 28, left, 1);
        CommonUtil::makeNumberSpriteOfType(page->getPartPlayer("num_set_box_num_box_2"), 29, total, 1);
    } else {
        page->setPartVisible("ui_txt_box_bonus", false);
        page->setPartVisible("ui_txt_box_left", false);
    }
    showBoxReward(page);
    updateBoxQuroList(page->getPartPlayer("set_box_list"));
}

// --- Rolls -------------------------------------------------------------------------------------

anim::Player* GachaWnd::makeRollPlayer()
{
    anim::Player* roll = anim::Player::create();
    roll->setData(kData);
    addChild(roll, kRollZOrder);
    return roll;
}

// True means the roll is already being ended and the caller must not play it. An empty key stands
// for a kind or style without an animation. Ending a frame later keeps the report from running
// inside the call that started the roll.
bool GachaWnd::endRollWithoutAnime(anim::Player* roll, const std::string& key, const std::function<void()>& end)
{
    if (!key.empty() && roll->hasAnime(key))
        return false;
    // Nothing would ever end this roll: it ends a frame later, as played out.
    CommonUtil::delayCallFrames(this, guardedCall(end), 1);
    return true;
}

std::function<void(bool)> GachaWnd::rollEnd(
    anim::Player* roll, std::vector<int> channels, const std::function<void(bool)>& report)
{
    // The last section's end and a skip both come here; only the first reports.
    auto reported = std::make_shared<bool>(false);
    return [this, roll, channels = std::move(channels), report, reported](bool skipped) {
        if (*reported)
            return;
        *reported = true;
        // Stopped before the roll goes, since a skip can come in the middle of a sound.
        for (int channel : channels)
            sounds().stopChannel(channel);
        finishRoll(roll, [report, skipped] { report(skipped); });
    };
}

// Takes a roll down and then reports. The end callback is cleared first, so the removal cannot end
// it a second time, and the extra reference keeps the player alive while the report runs, which
// may itself open dialogs or start the next roll.
void GachaWnd::finishRoll(anim::Player* roll, const std::function<void()>& report)
{
    roll->setPlayEndCallback(nullptr);
    roll->retain();
    roll->removeFromParent();
    if (report)
        report();
    roll->release();
}

engine::Node* GachaWnd::makeDrawnQuro(int quroId)
{
    Quro* quro = Quro::create(quroId);
    if (quro != nullptr)
        quro->setupAnime(kQuroRollAnime, false, nullptr);
    // Null when the character cannot be made; the rolls then go on without it.
    return quro;
}

// Lays a dummy button over a roll, so that a press ends it early. It is a child of the roll and
// goes away with it.
void GachaWnd::makeSkipPlayer(anim::Player* roll, const std::function<void(anim::Player*)>& onSkip)
{
    anim::Player* skip = anim::Player::create();
    skip->setData("ui_dummy");
    skip->play("layout_button_dummy/dummy_all", 1);
    roll->addChild(skip);
    skip->makeButton("button_dummy_dummy_all_1", [roll, onSkip](anim::CustomSprite*) {
        if (onSkip)
            onSkip(roll);
    });
}

// Plays the roll of a single draw. The kind and style of the gacha choose the animation, pictures
// are put in for the kinds that need them, and the animation then runs in three sections, where
// the end of one starts the next. A press anywhere on the skip button ends the whole chain at
// once.
void GachaWnd::playRollGacha(int gachaId, int quroId, const std::function<void()>& done)
{
    anim::Player* roll = makeRollPlayer();
    sounds().playOnChannel(kSeRoll);
    std::string key;
    switch (gachaKind(gachaId)) {
    case 1:
        key = "anm_gacha_open/gacha_open_quro";
        break;
    case 2:
        key = "anm_gacha_open/gacha_open_tapi";
        break;
    case 3: {
        const int style = gachas().getEventGachaStyle(gachaId);
        // Styles 1 to 3 become the letters a to c, so 2 gives gacha_open_event_b. Any other style
        // leaves the key empty, and the roll ends a frame later.
        if (style >= 1 && style <= 3)
            key = std::string("anm_gacha_open/gacha_open_event_") + static_cast<char>('a' + style - 1);
        break;
    }
    case 5: {
        const int style = gachas().getSpotlightGachaStyle(gachaId);
        const std::vector<SpotlightGachaPlayerData> undrawn = gachas().getSpotlightUndrawnList(gachaId);
        // There are seven variants by the number of characters not yet drawn: 0 gives 1, 3 gives
        // 4, and 6 or more give 7.
        const int variant = std::min(static_cast<int>(undrawn.size()), 6) + 1;
        if (style == 6)
            key = format("anm_gacha_open_spotlight_a/gacha_open_spotlight_a_%d", variant);
        else if (style == 7)
            key = format("anm_gacha_open_spotlight_b/gacha_open_spotlight_b_%d", variant);
        if (gacha::GachaServices* s = gacha::services()) {
            if (engine::Texture2D* drawn = s->getQuroTexture(quroId)) {
                roll->replaceCellMapTexture("ch_dummy_1", drawn);
                roll->replaceCellMapTexture("ch_dummy", drawn);
            }
            for (size_t i = 0; i < undrawn.size(); ++i)
                if (engine::Texture2D* other = s->getQuroTexture(undrawn[i].quroId))
                    roll->replaceCellMapTexture(format("ch_dummy_%d", static_cast<int>(i) + 2), other);
        }
        break;
    }
    case 6:
        key = "anm_gacha_open/gacha_open_beginner";
        if (gacha::GachaServices* s = gacha::services()) {
            anim::Player* reveal = roll->getPartPlayer(kReveal);
            engine::Texture2D* texture = s->getQuroTexture(quroId);
            if (reveal != nullptr && texture != nullptr)
                reveal->replaceCellMapTexture("ch_dummy_1", texture);
        }
        break;
    default:
        break;
    }
    // Both sounds are listed, because a skip may come in either section. This also stops the roll
    // sound started above when there is no animation.
    const auto once = rollEnd(roll, { kSeRoll, kSeReveal }, [done](bool) { done(); });
    const auto end = [once] { once(false); };
    if (endRollWithoutAnime(roll, key, end))
        return;
    roll->setPlayEndCallback([this, quroId, end](anim::Player* p) {
        // The part's own picture is hidden and the drawn character is hung on the same part in its
        // place.
        if (anim::Player* reveal = p->getPartPlayer(kReveal))
            reveal->setVisible(false);
        if (engine::Node* drawn = makeDrawnQuro(quroId))
            p->addChildToPart(kReveal, drawn, 1);
        // Replaced before the next section is played, so that its end runs the following step and
        // not this one again.
        p->setPlayEndCallback([end](anim::Player* q) {
            sounds().playOnChannel(kSeReveal);
            q->setPlayEndCallback([end](anim::Player*) { end(); });
            q->playSection(kSoundFrame + 1, q->getMaxFrame() - 1, 1);
        });
        p->playSection(kRevealFrame + 1, kSoundFrame, 1);
    });
    roll->playSection(key, 0, kRevealFrame, 1);
    // After the play: a new animation hides every child the roll already has.
    makeSkipPlayer(roll, [end](anim::Player*) { end(); });
}

// Plays the roll of a box draw in three sections: 0 to 259, 260 to 332, and 333 to the end with
// the board of places in view. The data of the places has to be up to date before that last
// section, which is why onBoxAnswer stores the draw first.
void GachaWnd::playRollBoxGacha(int gachaId, int order, const std::function<void()>& done)
{
    constexpr int kBoxTurn = 259;
    constexpr int kBoxBoard = 332;
    constexpr int kBoxSound = 144;
    const std::string key = "anm_gacha_open_box/gacha_open_box";
    anim::Player* roll = makeRollPlayer();
    const int quroId = gachas().getBoxGachaQuroId(gachaId, order);
    if (gacha::GachaServices* s = gacha::services())
        if (engine::Texture2D* box = s->getBoxTexture(gachaId))
            roll->replaceCellMapTexture("ui_dummy_bx", box);
    if (NumberSpriteCell* number = NumberSpriteCell::create(
            roll->getPartPlayer("num_box_kuji_num_box_kuji_1"), "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d")) {
        number->style = 5;
        number->setNumber(order);
    }
    const auto once = rollEnd(roll, { kBoxSound }, [done](bool) { done(); });
    const auto end = [once] { once(false); };
    if (endRollWithoutAnime(roll, key, end))
        return;
    roll->setPlayEndCallback([this, quroId, order, end](anim::Player* p) {
        p->setPlayEndCallback([this, quroId, order, end](anim::Player* q) {
            anim::Player* board = q->getPartPlayer("set_box_list_box_1");
            updateBoxQuroList(board);
            // The list has just set this place as taken, like the rest; it is set again so that
            // the new one stands out.
            updateBoxQuro(board, quroId, order, BOX_ANIME_ACT);
            q->setPlayEndCallback([end](anim::Player*) { end(); });
            // Keeps the section's end from lying before its start: an animation of 320 frames
            // would give 319, and 333 is used instead.
            q->playSection(kBoxBoard + 1, std::max(kBoxBoard + 1, q->getMaxFrame() - 1), 1);
        });
        p->playSection(kBoxTurn + 1, kBoxBoard, 1);
    });
    roll->playSection(key, 0, kBoxTurn, 1);
    makeSkipPlayer(roll, [end](anim::Player*) { end(); });
}

// Plays the one opening roll of a serial draw. The kind comes from the lineup data here, and kinds
// other than 1, 3 and 4 have no animation. done gets true when the player skipped, which leads to
// the summary instead of the single results.
void GachaWnd::playRollSerialGacha(int gachaId, const std::function<void(bool)>& done)
{
    anim::Player* roll = makeRollPlayer();
    std::string key;
    const GachaLineupData* lineup = gachas().findLineupData(gachaId);
    const int kind = lineup != nullptr ? lineup->gachaType : 0;
    if (kind == 1) {
        key = "anm_gacha_open_10/gacha_open_quro_10";
    } else if (kind == 3) {
        const int style = gachas().getEventGachaStyle(gachaId);
        // The same letters as in the single roll: style 3 gives gacha_open_event_c_10.
        if (style >= 1 && style <= 3)
            key = format("anm_gacha_open_10/gacha_open_event_%c_10", 'a' + style - 1);
    } else if (kind == 4) {
        key = "anm_gacha_open_10/gacha_open_beginner_10";
    }
    const auto end = rollEnd(roll, {}, done);
    if (endRollWithoutAnime(roll, key, [end] { end(false); }))
        return;
    roll->play(key, 1);
    roll->setPlayEndCallback([end](anim::Player*) { end(false); });
    roll->makeButton(kSkipAllPart, [end](anim::CustomSprite*) { end(true); });
}

// Plays the short roll before each character of a serial draw. The animation follows the kind of
// the page in view, with 1 assumed when there is none. The character is put in place between the
// two sections, and done gets true when the player wants to skip the remaining ones.
void GachaWnd::playRollGetQuro(int quroId, const std::function<void(bool)>& done)
{
    anim::Player* roll = makeRollPlayer();
    const int kind = currentIndex >= 0 && currentIndex < static_cast<int>(pages.size()) ? pages[currentIndex]->kind : 1;
    std::string key;
    if (kind == 4 || kind == 6) {
        key = "anm_gacha_open_10_2/gacha_open_beginner_2";
    } else if (kind == 1) {
        key = "anm_gacha_open_10_2/gacha_open_quro10_2";
    } else if (kind == 3) {
        const int style = currentIndex >= 0 ? gachas().getEventGachaStyle(pages[currentIndex]->gachaId) : 0;
        if (style >= 1 && style <= 3)
            key = format("anm_gacha_open_10_2/gacha_open_event_%c10_2", 'a' + style - 1);
    }
    const auto end = rollEnd(roll, {}, done);
    if (endRollWithoutAnime(roll, key, [end] { end(false); }))
        return;
    roll->setPlayEndCallback([this, quroId, end](anim::Player* p) {
        if (anim::Player* reveal = p->getPartPlayer(kReveal))
            reveal->setVisible(false);
        if (engine::Node* drawn = makeDrawnQuro(quroId))
            p->addChildToPart(kReveal, drawn, 1);
        // Set before the second section, or its end would add the character again and repeat the
        // section.
        p->setPlayEndCallback([end](anim::Player*) { end(false); });
        p->playSection(kGetQuroRevealFrame, p->getMaxFrame() - 1, 1);
    });
    roll->playSection(key, 0, kGetQuroRevealFrame, 1);
    // The parts exist once the animation is set.
    roll->makeButton(kSkipAllPart, [end](anim::CustomSprite*) { end(true); });
}
