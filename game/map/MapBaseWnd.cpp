// MapBaseWnd: construction, the menu and its listeners, activity, dialogs on the map, the
// opening branches and the clocks.
#include "game/map/MapBaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventData.h"
#include "game/api/GameData.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/TutorialInfo.h"
#include "game/map/EventButtonInfo.h"
#include "game/map/MapLookups.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/RubyPurchaseDialogs.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

using maplookup::isFeatureOn;
using maplookup::isTutorialCleared;

// The posters pass the integer as an engine::Value in the event's user data; the cast is
// unchecked, so another payload type must not be sent to a listener that uses this. A null event
// or one without data reads as 0, which the badge listener below matches to no badge.
int eventValue(engine::EventCustom* event)
{
    const auto* value = event != nullptr ? static_cast<const engine::Value*>(event->getUserData()) : nullptr;
    return value != nullptr ? value->asInt() : 0;
}

using maplookup::postEvent;

} // namespace

MapBaseWnd::MapBaseWnd()
{
    if (uirole::IconServices* icons = uirole::iconServices())
        icons->loadIconFrames();
}

// The window owns the mapIconInfo and EventButtonInfo records outright and deletes them. The
// stage-button players are reference counted, so the map entry gives back its one reference
// instead; entries must not be null, as they are released unchecked.
MapBaseWnd::~MapBaseWnd()
{
    for (auto& [mapId, stages] : friendIcons)
        for (auto& [stageId, info] : stages)
            delete info;
    for (EventButtonInfo* button : eventButtons)
        delete button;
    for (auto& [stageId, button] : stageButtonPlayers)
        button->release();
}

void MapBaseWnd::playSe(int id)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(id);
}

// Wraps a step that may run late, such as a server answer or the end of an animation. The wrapper
// holds a weak reference to the window's liveness cell and drops the step when the cell is gone or
// has been emptied, so fn may capture this freely. A dropped step also ends the chain it would
// have continued. An empty fn is accepted and does nothing.
std::function<void()> MapBaseWnd::guarded(const std::function<void()>& fn)
{
    std::weak_ptr<BaseWnd*> alive = _alive;
    return [alive, fn] {
        // The locked pointer keeps the cell alive while fn runs, not the window itself.
        const std::shared_ptr<BaseWnd*> wnd = alive.lock();
        if (!wnd || *wnd == nullptr) {
            engine::log("MapBaseWnd: a delayed step arrived after the map closed; dropped");
            return;
        }
        if (fn)
            fn();
    };
}

// Builds the menu in dependency order: play mode, base window, menu player, header and footer
// players, then the buttons that hang on them. The base's result is dropped and true is returned,
// so a missing menu project costs a log line and the parts that would have come from it.
bool MapBaseWnd::initWithCode(ECreateCode code)
{
    // Stays false until the last line of opened().
    shopDialogEnabled = false;
    GameData* game = GameData::getInstance();
    if (game != nullptr) {
        // The mode comes before the star-count refresh, so the refresh runs under this map's mode
        // and not the one of the map left behind.
        game->setPlayMode(getMapType());
        // A return from a stage keeps the count cached before the play, which the flags rise
        // from. The event map opened from another map refreshes it too: the cache then holds the
        // other map's current stage, and the event's own stage would be drawn with its flags.
        if (code == CREATE_DEFAULT || code == CREATE_NORMAL_MAP || code == CREATE_EVENT_MAP
            || code == CREATE_DINNER_MAP || code == CREATE_EXISTING_PLAYER)
            game->updateStageBestStar();
    }
    (void)BaseWnd::initWithCode(code);

    menuPlayer = anim::Player::create();
    if (!getMenuDataName().empty() && !menuPlayer->setData(getMenuDataName()))
        engine::log("MapBaseWnd: no menu project %s", getMenuDataName().c_str());
    if (!getMenuAnimeName().empty())
        menuPlayer->play(getMenuAnimeName(), 1, 0);
    // With a layout part in the map's own player the menu replaces that part's picture and follows
    // its placement; otherwise it is a direct child of the window.
    if (player != nullptr && player->getPart(layoutPartName) != nullptr) {
        player->hidePartImage(layoutPartName);
        player->addChildToPart(layoutPartName, menuPlayer, 1);
    } else {
        addChild(menuPlayer, 1);
    }

    ClientState::services()->resetTurnDirection();

    headerPlayer = menuPlayer->getPartPlayer("menu_header_menu_header_1");
    if (headerPlayer != nullptr)
        makeMapHeader(headerPlayer);
    // A map mode without a footer returns an empty name. footerPlayer is then null, and
    // makeGuardedButton turns each footer button into a no-op, which is why most calls below need
    // no test of their own.
    footerPlayer = getFooterPartName().empty() ? nullptr : menuPlayer->getPartPlayer(getFooterPartName());

    makeMenuButtons();
    return true;
}

// The two conditions are read at the tap, not at the build, so buttons made while the window is
// still inactive start working once opened() activates it. The action is called unchecked and must
// not be empty.
anim::CustomSprite* MapBaseWnd::makeGuardedButton(
    anim::Player* target, const char* part, const std::function<void()>& action)
{
    if (target == nullptr)
        return nullptr;
    return makeButton(target, part, [this, action](anim::CustomSprite*) {
        if (footerEnabled && isActive())
            action();
    });
}

// The badge updates, the event column and the listeners come after the buttons they touch.
// footerPlayer may be null here, so direct calls on it stand behind a test.
void MapBaseWnd::makeMenuButtons()
{
    // The footer's friend search or qurokatu button.
    if (isFeatureOn("QURO_KATU")) {
        makeGuardedButton(footerPlayer, "button_all_foot_qurokatu", [this] { openQurokatuListDialog(); });
        updateQurokatuTicketBadge();
    } else if (footerPlayer != nullptr) {
        makeGuardedButton(footerPlayer, "button_all_foot_search_1", [this] { openFriendSearch(); });
        footerPlayer->setPartVisible("button_all_foot_search_1", true);
        footerPlayer->setPartVisible("button_all_foot_qurokatu", false);
        footerPlayer->setPartVisible("badge_qurokatu_count", false);
    }
    // The window is made inactive first, so that a second tap fails the guard while the gift list
    // is being fetched. The dialog is opened by the listener below, which gives other posters of
    // this event the same path.
    makeGuardedButton(footerPlayer, "button_all_foot_gift_1", [this] {
        setActive(false);
        postEvent("event_OpenDialogGiftBox");
    });

    eventManager.addListenerWithFlag(
        "event_OpenDialogGiftBox",
        [this](engine::EventCustom*) {
            // The answer may come after the map has closed, hence guarded(); the dialog is created
            // only once the list has arrived. On its close the badge is refreshed first, and the
            // closing event is posted as the continuation of the daily-mission notice, so it comes
            // after that notice.
            maprole::mapDialogs().requestGiftBoxList(guarded([this] {
                openDialog(
                    maprole::mapDialogs().createGiftListDialog(),
                    [this](EResultCode) {
                        updateGiftBadge();
                        checkAndDailyMissionNotice([] { postEvent("event_CloseDialogGiftBox"); });
                    },
                    getDialogZOrder(), getDialogParent());
            }));
        },
        false);
    eventManager.addListenerWithFlag(
        "event_UpdateGachaLineup", [this](engine::EventCustom*) { updateGachaButtonBadge(); }, false);
    updateGachaButtonBadge();

    // Inactive before the request: the map closes when the lineup answers, and until then no
    // guarded button may act.
    makeGuardedButton(footerPlayer, "button_all_foot_gacha_1", [this] {
        setActive(false);
        closeAndOpenGacha();
    });
    makeGuardedButton(footerPlayer, "button_all_foot_option",
        [this] { openDialogOnTop(maprole::mapDialogs().createOptionDialog(), nullptr); });
    // Deals opens once its tutorial is behind the player, but this edition sells no pack: the
    // open button says so rather than taking the tap in silence.
    makeGuardedButton(footerPlayer, "button_all_foot_otoku_1", [this] {
        const uirole::TextSource& texts = uirole::textSource();
        if (CommonDialog* dialog
            = CommonDialog::createWithText(texts.getText("LS_MSG_DEALS_NOT_SOLD"), texts.getText("LS_TEXT_DEALS"), 0))
            openDialogOnTop(dialog, nullptr);
    });

    // Hiding comes before the update calls further down; in the other order it would wipe out a
    // badge they had just shown.
    if (footerPlayer != nullptr) {
        for (const char* badge :
            { "badge_new_friend", "badge_event_friend", "badge_event_invite", "badge_event_gift", "badge_event_quro" })
            footerPlayer->setPartVisible(badge, false);
    }
    CommonUtil::hidePartRange(menuPlayer, "button_rolling_%d", 1, 3);
    CommonUtil::hidePartRange(menuPlayer, "button_event_event_dummy_%d", 1, 5);
    CommonUtil::hidePartRange(menuPlayer, "anm_eventbutton_button_act_%d", 1, 5);

    updateFriendBadge();
    updateGiftBadge();
    updateInviteBadge();
    updateNewQuroBadge();
    updateCoinSaleBadge();
    refreshEventButtons(true);

    registerListeners();

    makeGuardedButton(menuPlayer, "button_mission_mission_daily_1", [this] { openDailyMission(); });
    checkDayOnBuild();
    hideDailyMissionParts();
    makeDailyMissionTimer();

    // A tap does nothing until the server time is known.
    makeGuardedButton(menuPlayer, "button_item_free_item_free_1", [this] {
        if (uirole::serverClock().hasServerTime())
            openDialogOnTop(maprole::mapDialogs().createItemFreeListDialog(), nullptr);
    });
    // Both parts open the same dialog, with the event id read at the tap. Close codes 254 and 255
    // are passed on and close the map too; with another code the map stays open.
    for (const char* part : { "button_main_event_boost_1", "button_main_event_boost_2" }) {
        makeGuardedButton(menuPlayer, part, [this] {
            const GameData* game = GameData::getInstance();
            openDialogOnTop(maprole::mapDialogs().createEventBoostDialog(game ? game->getEventId() : std::string()),
                [this](EResultCode result) {
                    if (result == 254 || result == 255)
                        close(result);
                });
        });
    }
    updateFreeItemButtons();

    // The footer character button checks only footerEnabled; closeIfActive ignores it while
    // the window is inactive.
    if (footerPlayer != nullptr) {
        // The two trailing callbacks switch the footer characters between kind 47, played once,
        // and kind 46, looped again as their resting state.
        makeButton(
            footerPlayer, "button_all_foot_quro_1",
            [this](anim::CustomSprite*) {
                if (footerEnabled)
                    closeIfActive(static_cast<EResultCode>(254));
            },
            true, false, [this](anim::CustomSprite*) { playFooterQuros(47, false); },
            [this](anim::CustomSprite*) { playFooterQuros(46, true); });
        if (anim::Player* wait = footerPlayer->getPartPlayer("ch_footer_ch_footer_wait_1")) {
            for (int i = 1; i <= 3; ++i) {
                wait->hidePartImage(uitext::format("CH_dummy_l_%d", { i }));
                wait->hidePartImage(uitext::format("ch_shadow_%d", { i }));
                wait->hidePartImage(uitext::format("ch_dummy_l_glow_%d", { i }));
            }
        }
        makeFooterQuros();
        // The deals button's look is held still as a button's is, so that it shows locked or open.
        footerPlayer->pausePartPlayer("button_all_foot_otoku_1");
        guardFooterTouches();
    }
    updateFooterButtons();
}

// The handlers capture this and run on events posted from anywhere, at any moment of the window's
// life, so those that open something in answer to a tap test isActive() themselves.
void MapBaseWnd::registerListeners()
{
    // The header's ruby, clover and dinner-ticket plus buttons post events that only the play
    // window answers; on the map they would do nothing, so the map answers them the same way.
    eventManager.addListenerWithFlag(
        "event_PlusRubyBtnTapped",
        [this](engine::EventCustom*) {
            if (isActive() && !uirole::tutorials().isPlaying())
                offerRubyShop(this, nullptr);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_PlusCloverBtnTapped",
        [this](engine::EventCustom*) {
            if (isActive() && !uirole::tutorials().isPlaying())
                stagerole::stagePlayRequests().openCloverPlus(this);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_PlusDinnerTicketBtnTapped",
        [this](engine::EventCustom*) {
            if (isActive() && !uirole::tutorials().isPlaying())
                stagerole::stagePlayRequests().buyDinnerTicket(this, nullptr, nullptr);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_UpdateBadgeCount",
        [this](engine::EventCustom* event) {
            // 2 refreshes the friend and invite badges, 1 the gift badge. Other values, including
            // the 0 of an event without data, change nothing.
            const int which = eventValue(event);
            if (which == 2) {
                updateFriendBadge();
                updateInviteBadge();
            } else if (which == 1) {
                updateGiftBadge();
            }
        },
        false);
    eventManager.addListenerWithFlag(
        "event_EnterForeground",
        [this](engine::EventCustom*) {
            for (auto& [stageId, button] : stageButtonPlayers)
                button->clearPartShaders();
        },
        false);
    eventManager.addListenerWithFlag(
        "event_UpdateTime5Sec",
        [this](engine::EventCustom*) {
            // The flag gathers the whole pass, so three pop-ups hidden together give one sound and
            // a pass that finds none visible stays silent.
            bool hidden = false;
            for (auto& [area, record] : areaRecords) {
                if (record.popup != nullptr && record.popup->isVisible()) {
                    record.popup->setVisible(false);
                    hidden = true;
                }
            }
            if (hidden)
                playSe(101);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_UpdateFriend",
        [this](engine::EventCustom* event) {
            // The icon data is rebuilt from the event before the areas are redrawn, otherwise they
            // would show the friends' former stages.
            makeFriendIconData(event);
            for (auto& [area, record] : areaRecords)
                showAreaFriendIcons(area);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_UpdateQurokatuTicket", [this](engine::EventCustom*) { updateQurokatuTicketBadge(); }, false);
    for (const char* changed : { "event_UpdateProvider", "event_UpdatePicture", "event_UpdateTitleId" })
        eventManager.addListenerWithFlag(changed, [this](engine::EventCustom*) { updateMyIconPicture(); }, false);
    eventManager.addListenerWithFlag(
        "event_OpenStageInfo", [this](engine::EventCustom*) { openStageInfoOfNextStage(); }, false);
    eventManager.addListenerWithFlag(
        "event_CloseMapAndOpenBook", [this](engine::EventCustom*) { close(static_cast<EResultCode>(254)); }, false);
    eventManager.addListenerWithFlag(
        "event_CloseMapAndOpenGacha",
        [this](engine::EventCustom*) {
            setActive(false);
            closeAndOpenGacha();
        },
        false);
    eventManager.addListenerWithFlag(
        "event_OpenFriendSearch", [this](engine::EventCustom*) { openFriendSearch(); }, false);
    // footerEnabled is a plain flag, not a count: two disables are undone by a single enable.
    // Through makeGuardedButton it also blocks menu buttons outside the footer, such as the daily
    // mission.
    eventManager.addListenerWithFlag(
        "event_FooterBtnDisable", [this](engine::EventCustom*) { footerEnabled = false; }, false);
    eventManager.addListenerWithFlag(
        "event_FooterBtnEnable", [this](engine::EventCustom*) { footerEnabled = true; }, false);
    // The event is entered before the close, so its id is already set when the result code reaches
    // whoever opens the next map.
    eventManager.addMapWndCloseAndOpenEventListener([this](int result, const std::string& id) {
        enterEvent(id);
        close(static_cast<EResultCode>(result));
    });
}

// When a lot is due it is requested first and the dialog waits for the answer, with the window
// inactive meanwhile. mapType is captured by value, so the dialog belongs to the map the tap was
// made on.
void MapBaseWnd::openDailyMission()
{
    const int mapType = getMapType();
    if (maprole::mapFeatureState().isDailyMissionLotDue(mapType == GameData::kDinnerMode)) {
        setActive(false);
        maprole::mapDialogs().requestDailyMissionLot(guarded([this, mapType] {
            setActive(true);
            openDialogOnTop(maprole::mapDialogs().createDailyMissionDialog(mapType), nullptr);
        }));
        return;
    }
    openDialogOnTop(maprole::mapDialogs().createDailyMissionDialog(mapType), nullptr);
}

// The invite badge is refreshed on the way in and the clover badge on the way out.
void MapBaseWnd::openFriendSearch()
{
    updateInviteBadge();
    openDialogOnTop(
        maprole::mapDialogs().createFeatureDialog("FriendDialog", {}), [this](EResultCode) { updateCloverBadge(); });
}

// The map closes with 255 only when the lineup request answers. Before stage 7, or with tutorial
// 11 cleared, that is one plain request. With stage 7 cleared and tutorial 11 still open, two
// requests run in a row, each answer checked by its own guarded().
void MapBaseWnd::closeAndOpenGacha()
{
    maprole::MapDialogs& dialogs = maprole::mapDialogs();
    const auto closeToGacha = guarded([this] { close(static_cast<EResultCode>(255)); });
    if (!maprole::mapSession().isStageSevenCleared() || isTutorialCleared(11)) {
        dialogs.requestGachaLineup(false, closeToGacha);
        return;
    }
    // The first visit after stage 7 logs the gacha tutorial's step and asks for a fresh lineup.
    dialogs.requestTutorialLog(
        11, 2, guarded([closeToGacha] { maprole::mapDialogs().requestGachaLineup(true, closeToGacha); }));
}

void MapBaseWnd::openQurokatuListDialog()
{
    openDialogOnTop(maprole::mapDialogs().createFeatureDialog("QurokatuListDialog", {}),
        [this](EResultCode) { updateQurokatuTicketBadge(); });
}

// A new day found while building only marks the notices as due, clears the friends' daily sending
// data and moves the end of the day. The same change found by update() on a running map sends the
// player to the title instead.
void MapBaseWnd::checkDayOnBuild()
{
    if (!CommonUtil::isDayChanged())
        return;
    maprole::mapSession().setNoticeDue(true);
    maprole::mapSession().resetFriendDailySendData();
    CommonUtil::updateEndOfTodayTime();
}

// The digits sit two players deep, inside the mission button's time part. If a level is missing
// the method leaves dailyMissionTimer null, which update() tests before writing to it.
void MapBaseWnd::makeDailyMissionTimer()
{
    anim::Player* button = menuPlayer->getPartPlayer("button_mission_mission_daily_1");
    if (button == nullptr)
        return;
    anim::Player* host = button->getPartPlayer("num_time_num_time_mission_1");
    if (host == nullptr)
        return;
    dailyMissionTimer = CommonUtil::addNumberSpriteOfType(host, 5, 0);
    if (dailyMissionTimer == nullptr)
        return;
    // Six digits keep the leading zeros of hhmmss: 5 minutes 9 seconds left is the number 509 and
    // shows as 000509.
    dailyMissionTimer->minDigits = 6;
    // A negative time left is shown as 0.
    dailyMissionTimer->setNumber(std::max(0, CommonUtil::getTimeLeftTodayHhmmss()));
}

// The scroll view may not exist yet, in which case only the base state changes. An active map can
// be dragged only after stage 7 is cleared; until then the view is resumed but takes no touches.
void MapBaseWnd::setActive(bool value)
{
    BaseWnd::setActive(value);
    if (scrollView == nullptr)
        return;
    if (value) {
        scrollView->setTouchEnabled(maprole::mapSession().isStageSevenCleared());
        scrollView->resume(scrollView);
    } else {
        scrollView->setTouchEnabled(false);
        scrollView->pause(scrollView);
    }
}

// openDialogOnMap gives menuPlayer as the parent, so dialogs are looked for there as well as on
// the window.
bool MapBaseWnd::hasChildWnd()
{
    return BaseWnd::hasChildWnd(this) || BaseWnd::hasChildWnd(menuPlayer);
}

void MapBaseWnd::onAndroidBackKeyReleased()
{
    confirmAndApplicationEnd();
}

// One below the currency header, so the header stays drawn over the dialog: a header at 10 gives
// 9. Without a menu or a header the order is 0.
int MapBaseWnd::getDialogZOrder() const
{
    if (menuPlayer == nullptr)
        return 0;
    const engine::Node* header = menuPlayer->getPart("menu_header_menu_header_1");
    return header != nullptr ? header->getLocalZOrder() - 1 : 0;
}

engine::Node* MapBaseWnd::getDialogParent()
{
    return menuPlayer;
}

void MapBaseWnd::openDialogOnMap(BaseDialog* dialog, const CloseCallback& callback)
{
    openDialog(dialog, callback, getDialogZOrder(), menuPlayer);
}

// Passes the state on to buttons that live in other players and are not covered by the base call.
void MapBaseWnd::setButtonsEnabled(bool enabled)
{
    BaseWnd::setButtonsEnabled(enabled);
    setStageButtonsEnabled(enabled);
    if (hitAreaPlayer != nullptr)
        hitAreaPlayer->setButtonEnabled(hitAreaPartName, enabled);
    if (rollingButton != nullptr)
        rollingButton->setButtonEnabled(enabled);
    // Only resume and pause are used here. The touch flag is left alone, so the stage 7 rule of
    // setActive() survives a disable and enable.
    if (scrollView != nullptr) {
        if (enabled)
            scrollView->resume(scrollView);
        else
            scrollView->pause(scrollView);
    }
    // Blank entries of the column have no player or no button part, and a named part may be absent
    // from the player; these are skipped.
    for (EventButtonInfo* button : eventButtons) {
        if (button->player != nullptr && !button->buttonPartName.empty()
            && button->player->getPart(button->buttonPartName) != nullptr)
            button->player->setButtonEnabled(button->buttonPartName, enabled);
    }
}

// A touch anywhere asks running presentations to hurry: the flag is raised for those that read it,
// and a rolling draw in progress gets a step of 5. Nothing is lowered here. Returning true claims
// the touch.
bool MapBaseWnd::onTouchBegan(engine::Touch*, engine::Event*)
{
    fastForward = true;
    if (rollingAnimePlayer != nullptr)
        rollingAnimePlayer->setStep(5.0f);
    return true;
}

void MapBaseWnd::setMenuVisible(bool visible)
{
    for (anim::Player* p : { menuPlayer, headerPlayer, footerPlayer })
        if (p != nullptr)
            p->setVisible(visible);
}

// The result tells the caller whether tutorial 801 was started, so that opened() does not go on to
// the event tutorial in the same pass.
bool MapBaseWnd::checkAndPlayDinnerOpenTutorial()
{
    if (isTutorialCleared(801) || !maprole::mapSession().isDinnerOpen())
        return false;
    startTutorial(801);
    return true;
}

// In normal mode the dialog opens right here. Other modes leave a deferred mark in the session and
// close with 401; the map opened next finds the mark in opened() and calls this method again under
// normal mode. The mark must be set before the close.
void MapBaseWnd::openStageInfoOfNextStage()
{
    const GameData* game = GameData::getInstance();
    if (game != nullptr && game->isNormalMode()) {
        dispStageDialog(maprole::mapFeatureState().getNextPlayableStageId());
        return;
    }
    maprole::mapSession().setStageDialogDeferred(true);
    close(static_cast<EResultCode>(401));
}

// --- stage dialogs ------------------------------------------------------------------------------

void MapBaseWnd::dispStageDialog(int stageId)
{
    openStageDialog(maprole::StageDialogKind::Plain, stageId);
}

void MapBaseWnd::openStageDialog(maprole::StageDialogKind kind, int stageId)
{
    using Kind = maprole::StageDialogKind;
    // The close code decides what follows. 10 reopens the same kind at once, and 251 and 601 close
    // the map for each kind. 252 and 253 close it for plain and trial dialogs, 254 and 255 for
    // plain ones. A trial dialog ending in 252 thus closes the map, while a fest dialog ending in
    // 252 leaves it open.
    BaseDialog* dialog = maprole::mapDialogs().createStageDialog(kind, stageId);
    openDialog(
        dialog,
        [this, kind, stageId](EResultCode result) {
            const bool plain = kind == Kind::Plain;
            const bool trial = kind == Kind::Trial;
            switch (static_cast<int>(result)) {
            case 3:
                // The reopening goes through the virtual dispStageDialog, so a map mode's own
                // version is used. It waits half a second on this window.
                if (plain)
                    CommonUtil::delayCall(
                        this, [this, stageId] { dispStageDialog(stageId); }, 0.5f);
                break;
            case 10:
                openStageDialog(kind, stageId);
                break;
            case 251:
            case 601:
                close(result);
                break;
            case 252:
            case 253:
                if (plain || trial)
                    close(result);
                break;
            case 254:
            case 255:
                if (plain)
                    close(result);
                break;
            default:
                break;
            }
        },
        getDialogZOrder(), menuPlayer);
}

// --- opening and clocks -------------------------------------------------------------------------

void MapBaseWnd::opened()
{
    // The window starts inactive and the branch of its create code makes it active, at once or at
    // the end of a dialog chain. A new create code therefore needs a branch here.
    setActive(false);
    if (maprole::mapFeatureState().isRollingDrawDue())
        rollingButton = createRollingButton();
    // Until now update() returned before its clocks, so no tick could reach a half-built map.
    clocksRunning = true;

    const int code = static_cast<int>(getCreateCode());
    // 101 to 106, 110 and 111 come back from a played stage; 107, 112 and 113 from one given up.
    if ((code >= 101 && code <= 106) || code == 110 || code == 111) {
        openAfterStage();
    } else if (code == 107 || code == 112 || code == 113) {
        openAfterGiveUp();
    } else if (code == 109) {
        const uirole::TextSource& texts = uirole::textSource();
        CommonDialog* dialog = CommonDialog::createWithText(
            texts.getText("LS_MSG_FEST_TERM_END"), texts.getText("LS_TEXT_FEST_TERM_END"), 0);
        // If the dialog cannot be made there is no close to wait for, so the map is activated
        // directly.
        if (dialog != nullptr)
            openDialogOnTop(dialog, [this](EResultCode) { setActive(true); });
        else
            setActive(true);
    } else if (code >= 0 && code <= 7) {
        setActive(true);
        uirole::Tutorials& tutorials = uirole::tutorials();
        // While a tutorial runs the notices wait for its end event, except for code 6, which
        // registers no such listener. The listener is added before playTutorial(), so an end
        // posted during that call is not missed.
        if (tutorials.isPlaying()) {
            if (code != 6)
                eventManager.addListenerWithFlag(
                    "event_TutorialEnd", [this](engine::EventCustom*) { checkAndDispNotice(nullptr); }, true);
            uirole::TutorialStep step;
            if (tutorials.getCurrentStep(step))
                playTutorial(step.tutorialId);
        } else if (!checkAndPlayMapUnlockAfterTutorial(uirole::friendLimits().getCurrentMapId())) {
            // Reached when no map-unlock tutorial was started. A stage dialog deferred by another
            // map mode opens after the notices, not under them.
            dispNoticeIfDue(guarded([this] {
                if (!maprole::mapSession().isStageDialogDeferred())
                    return;
                // The mark is cleared before the mode test, so it serves one opening. The test
                // itself matters too: outside normal mode openStageInfoOfNextStage() would set the
                // mark again and close this map with 401.
                maprole::mapSession().setStageDialogDeferred(false);
                const GameData* current = GameData::getInstance();
                if (current != nullptr && current->isNormalMode())
                    openStageInfoOfNextStage();
            }));
        }
    } else if (code == 8 || code == 9) {
        anim::ResourceManager* registry = anim::ResourceManager::getInstance();
        if (registry->isDataKeyExists("ui_title"))
            registry->removeData("ui_title");
        setActive(true);
        // Set before the chain below, whose dispNoticeIfDue() step depends on it.
        maprole::mapSession().setNoticeDue(true);
        // A strict sequence: great-flag change, tutorial, notices, and last the dinner tutorial
        // or, if that did not start and the feature is on, the event tutorial. Each step hands its
        // continuation to the next, and each is guarded because the map may close in between.
        checkAndChangeGreatFlagMode(guarded([this] {
            checkAndPlayTutorial(guarded([this] {
                dispNoticeIfDue(guarded([this] {
                    if (!checkAndPlayDinnerOpenTutorial() && isFeatureOn("EVENT_MAP_FIRST_TUTORIAL"))
                        checkAndGoToEventTutorial();
                }));
            }));
        }));
    }
    // Runs for all create codes and does not wait for the dialogs the branches above may have
    // opened.
    checkAndDailyMissionNotice(guarded([] {}));
    checkAnnounce();
    shopDialogEnabled = true;
}

// Fest mode has its own result dialog, the other modes share one. A pending skip purchase of the
// board game takes the place of the result dialog.
void MapBaseWnd::openAfterStage()
{
    const GameData* game = GameData::getInstance();
    // Without game data the return is treated as one from a normal stage.
    const int mode = game != nullptr ? game->getPlayMode() : GameData::kNormalMode;
    if (mode == GameData::kFestMode) {
        dispFestResultDialog(getCreateCode());
        return;
    }
    // The pending purchase is asked for only in sugoroku mode; in other modes the first half of
    // the condition already decides.
    if (mode != GameData::kSugorokuMode || !maprole::mapFeatureState().takeBoardGamePurchasePending()) {
        dispResultDialog(getCreateCode());
        return;
    }
    // The liveness test is written out because guarded() wraps functions without arguments and
    // this answer carries a result code.
    std::weak_ptr<BaseWnd*> alive = _alive;
    const bool sent = maprole::mapDialogs().requestBoardGameSkipPurchase([this, alive](int resultCode) {
        const std::shared_ptr<BaseWnd*> wnd = alive.lock();
        if (!wnd || *wnd == nullptr)
            return;
        // 17001 is answered with the event-end dialog. Other codes, or a dialog that could not be
        // made, just make the map active again.
        BaseDialog* ended
            = resultCode == 17001 ? maprole::mapDialogs().createFeatureDialog("EventEndDialog", {}) : nullptr;
        if (ended != nullptr)
            openDialogOnTop(ended, nullptr);
        else
            setActive(true);
    });
    if (!sent) {
        // Nothing would answer; the map must not stay inactive.
        engine::log("MapBaseWnd: no board-game stage skip to buy; the map goes on");
        setActive(true);
    }
}

// The map is activated first, so each early return below leaves it playable. The dialog appears
// only in normal mode, for a mission that has not ended, with a run of clears above 0 and the
// given-up stage among the previous targets.
void MapBaseWnd::openAfterGiveUp()
{
    setActive(true);
    const GameData* game = GameData::getInstance();
    const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
    if (game == nullptr || !game->isNormalMode() || gogo == nullptr)
        return;
    // The end moment itself counts as over: with an end time equal to the server time nothing is
    // shown.
    if (gogo->endTime <= uirole::serverClock().getServerTime() || gogo->prevSerialClearCount <= 0)
        return;
    const std::vector<int32_t>& previous = gogo->prevTargetStageIds;
    if (std::find(previous.begin(), previous.end(), game->getCurrentStageId()) == previous.end())
        return;
    // An attendNum of 3 or more gives the end dialog, 2 or less the fail dialog.
    const char* name = gogo->attendNum > 2 ? "GogoQuroMemberEndDialog" : "GogoQuroMemberFailDialog";
    openDialogOnMap(maprole::mapDialogs().createFeatureDialog(name, {}), nullptr);
}

// The stage id is set to 0 while event mode is switched on, then the former mode is put back,
// because the map that calls this is still open and runs under its own mode.
void MapBaseWnd::enterEvent(const std::string& eventName)
{
    GameData* game = GameData::getInstance();
    if (game == nullptr)
        return;
    game->setEventId(eventName);
    const int mode = game->getPlayMode();
    game->setPlayMode(GameData::kEventMode);
    game->setCurrentStageId(0);
    game->setPlayMode(mode);
}

// Takes the first event in list order that passes the tests, enters it and closes the map, so one
// call leads to one event at most. Needs map 2 or later and no tutorial in progress.
bool MapBaseWnd::checkAndGoToEventTutorial()
{
    if (uirole::friendLimits().getCurrentMapId() < 2 || uirole::tutorials().isPlaying())
        return false;
    const maprole::MapFeatureState& state = maprole::mapFeatureState();
    const int64_t now = uirole::serverClock().getServerTime();
    for (const EventData* event : state.getCurrentEventList()) {
        // Both ends are exclusive: with a start of 1000 and an end of 2000, a time of 1500 passes
        // while 1000 and 2000 do not. Reopened events are skipped as well.
        if (event == nullptr || !(event->getStartDate() < now && now < event->getEndDate())
            || event->getDetails().reOpenFlag == 1)
            continue;
        // 0 means that the event has no tutorial to go to. Type 1 closes with 402; type 25 closes
        // with 409, unless its maintenance switch is on, which leaves 0 and moves on to the next
        // event.
        int closeCode = 0;
        if (event->getType() == 1)
            closeCode = 402;
        else if (event->getType() == 25 && !isFeatureOn("SUGOROKU_MAINTENANCE"))
            closeCode = 409;
        if (closeCode == 0 || !state.hasUndoneEventStartTutorial(event->getEventId()))
            continue;
        enterEvent(event->getEventId());
        close(static_cast<EResultCode>(closeCode));
        return true;
    }
    return false;
}

// The base update runs on every frame; the map's own work begins once opened() has started the
// clocks.
void MapBaseWnd::update(float delta)
{
    UIBaseLayer::update(delta);
    if (!clocksRunning)
        return;
    if (maprole::mapFeatureState().isRollingDrawDue())
        rollingButton = createRollingButton();
    elapsed += delta;
    if (elapsed >= 1.0f) {
        // The remainder is dropped: a long frame gives one tick, not several.
        elapsed = 0.0f;
        // The player is sent to the title when the dialog closes, or at once if it could not be
        // made. The rest of this tick still runs in both cases.
        if (CommonUtil::isDayChanged()) {
            CommonUtil::updateEndOfTodayTime();
            const uirole::TextSource& texts = uirole::textSource();
            CommonDialog* dialog = CommonDialog::createWithText(
                texts.getText("LS_TEXT_OVER_THE_DAY_TEXT"), texts.getText("LS_TEXT_OVER_THE_DAY_TITLE"), 0);
            if (dialog != nullptr)
                openDialogOnTop(dialog, [](EResultCode) { uirole::appFlow().goToTitle(); });
            else
                uirole::appFlow().goToTitle();
        }
        checkMaintenanceTime();
        refreshEventButtons(false);
        updateOtomoMissionTime(nullptr);
        if (dailyMissionTimer != nullptr)
            dailyMissionTimer->setNumber(std::max(0, CommonUtil::getTimeLeftTodayHhmmss()));
        updateAnnounce();
        checkAnnounce();
        // Posted after the window has refreshed its own parts, so listeners see the state of this
        // second.
        postEvent("event_UpdateTime1Sec");
    }
    // Counts on its own, apart from the one-second clock, and also drops the remainder: a 7 second
    // frame posts one event. Pop-ups are hidden on this beat and not by their own age, so one
    // opened 3 seconds into a period is gone after about 2.
    fiveSecondTimer += delta;
    if (fiveSecondTimer >= 5.0f) {
        fiveSecondTimer = 0.0f;
        postEvent("event_UpdateTime5Sec");
    }
}
