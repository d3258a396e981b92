/*
 * Runs the craft event's map window, from the request for the event's state through layout,
 * buttons and countdown to the crafting sequence. initWithCode only registers listeners and sends
 * the request; the layout is built when the answer comes, and until the built flag is set the
 * listeners that redraw and the frame update do nothing. The opening steps wait for the same flag
 * and run once. Most buttons act only while the window is active, and the paths that send a
 * request and then open a dialog switch it inactive until the answer. Callbacks for server answers
 * go through whileOpen, which drops them once the window has gone. The state itself lives in the
 * shared CraftInfo and is read again at each redraw.
 */
#include "game/features/craft/CraftWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/craft/CraftArt.h"
#include "game/features/craft/CraftEntryDialog.h"
#include "game/features/craft/CraftLevels.h"
#include "game/features/craft/CraftPhotoDialog.h"
#include "game/features/craft/CraftRankingTabs.h"
#include "game/features/craft/CraftRewardDialogs.h"
#include "game/features/craft/CraftTeamDialogs.h"
#include "game/features/craft/CraftTradeDialogs.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

constexpr int kCraftPointEventType = 19;
using craftlevels::kMaxLevel;
// These tags are how craft() finds its two effect players again when it takes them off the menu,
// so no other child of the menu may use them.
constexpr int kPressEffectTag = 999999;
constexpr int kDeliverablesEffectTag = 9999;
constexpr int kCraftSe = 157;
constexpr int kFirstTutorial = 701;
constexpr int kLanguageEnglish = 0;
constexpr int kLanguageTraditionalChinese = 1;
constexpr int kLanguageJapanese = 11;
constexpr int kItemCountCap = 9999;

// Server time in milliseconds, the unit countdownOf divides by; it is compared with endDate.
int64_t now()
{
    return uirole::serverClock().getServerTime();
}

CraftInfo* craftInfo()
{
    return CraftInfo::getInstance();
}

// Empty without a ClientState. With one, its player data must exist, as it is used unchecked.
std::string ownPlayerId()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData()->getPlayerId() : std::string();
}

std::string format1(const char* pattern, int value)
{
    return uitext::format(pattern, { value });
}

// Unlike a plain number replacement this also turns the part visible, because callers switch
// between alternative parts and hide the one not used. A null layout is ignored.
void showNumber(anim::Player* layout, const std::string& part, int value, int style)
{
    if (layout == nullptr)
        return;
    if (anim::Player* host = layout->getPartPlayer(part))
        CommonUtil::replaceNumberSprite(host, value, style);
    layout->setPartVisible(part, true);
}

// Waits for a player's animation to play out; one that does not exist counts as ended at once
// (next frame), so that nothing waits for it for good.
void whenPlayedOut(anim::Player* player, const std::string& animation, const std::function<void(anim::Player*)>& done)
{
    if (player->hasAnime(animation)) {
        player->setPlayEndCallback(done);
        return;
    }
    engine::log("CraftWnd: no animation %s; taken as ended", animation.c_str());
    // The delay means done never runs inside this call, so a caller may still set up the player
    // after calling; dispCraftNotice adds its name labels that way.
    CommonUtil::delayCallFrames(
        player, [player, done] { done(player); }, 1);
}

} // namespace

CraftWnd* CraftWnd::create(ECreateCode code)
{
    return makeDialogWith<CraftWnd>([code](CraftWnd* window) { return window->initWithCode(code); });
}

CraftWnd::~CraftWnd() = default;

// Chooses the layout by play status. Not held, not joined and a missing CraftInfo all fall to the
// layout shown before taking part.
std::string CraftWnd::getMenuAnimeName() const
{
    const CraftInfo* craft = craftInfo();
    switch (craft != nullptr ? craft->getCraftPlayStatus() : CraftInfo::kNotHeld) {
    case CraftInfo::kPlaying:
        return "map_craft/map_craft_2_play";
    case CraftInfo::kEnded:
        return "map_craft/map_craft_3_end";
    default:
        return "map_craft/map_craft_1_before";
    }
}

// Returns true before anything is visible: the layout follows in onCraftInfo. Event id and end
// date are fixed here for the window's life, so a change of event needs a new window.
bool CraftWnd::initWithCode(ECreateCode code)
{
    createCode = code;
    if (EventStageInfo* stages = EventStageInfo::getInstance())
        stages->resetCurrentStage();
    const CraftInfo* craft = craftInfo();
    const auto held = craft != nullptr ? craft->getHeldCraftEvent() : std::nullopt;
    eventId = held ? held->eventId : kNoCraftEventId;
    // Without a held event the end date is 0, which the countdown treats as already ended.
    endDate = held ? held->endDate : 0;
    if (uirole::SceneFrame* frame = uirole::sceneFrame())
        frame->recordDiagnosticNote("EventId", eventId);

    // Posted from inside the entry dialog's close: the window leaves once that has run.
    eventManager.addListenerWithFlag(
        "event_craftEntryUpdate",
        [this](engine::EventCustom*) {
            CommonUtil::delayCallFrames(this, guarded([this] { close(RESULT_GO_CRAFT_MAP_2); }), 1);
        },
        false);
    // Shared by the level-up and item events. These can arrive before the answer has built the
    // layout, hence the check of the built flag.
    const auto recount = [this](engine::EventCustom*) {
        if (!built)
            return;
        dispCraftCount();
        updateCraftButton();
    };
    eventManager.addListenerWithFlag("event_craftLevelUpUpdate", recount, false);
    eventManager.addListenerWithFlag("event_UpdatePlayerCraftItem", recount, false);
    eventManager.addListenerWithFlag(
        "event_UpdateAreaMission",
        [this](engine::EventCustom*) {
            if (built)
                updateMissionButton();
        },
        false);
    eventManager.addListenerWithFlag(
        "event_craftItemCntUpdate",
        [this](engine::EventCustom*) {
            if (built)
                onCraftItemCountUpdate();
        },
        false);

    // The same request is used with different third and fourth arguments: 0, 0 here, 1, 0 from the
    // join button, and 2 with a count after crafting.
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqGetCraftInfo(whileOpen([this](HttpData* answer) { onCraftInfo(answer); }), eventId, 0, 0);
    return true;
}

// Wraps an answer handler so that it runs only while the window exists. Handlers capture this, so
// passing one to HttpInfo unwrapped would let it run on a destroyed window.
std::function<void(HttpData*)> CraftWnd::whileOpen(const std::function<void(HttpData*)>& fn)
{
    std::weak_ptr<BaseWnd*> alive = _alive;
    return [alive, fn](HttpData* answer) {
        const std::shared_ptr<BaseWnd*> wnd = alive.lock();
        if (!wnd || *wnd == nullptr) {
            engine::log("CraftWnd: an answer arrived after the window left; dropped");
            return;
        }
        fn(answer);
    };
}

// Returns true when the caller must stop, which is for every code but 0, and a null answer counts
// as -1. With the event-end dialog open the window isn't reactivated here; in the other failing
// cases it is, so that the player isn't left with a dead map.
bool CraftWnd::endedByAnswer(HttpData* answer)
{
    const int code = answer != nullptr ? answer->getSystemResultCode() : -1;
    if (code == 0)
        return false;
    if (code == 10902 || code == 12002 || code == 12007) {
        if (EventEndDialog* dialog = EventEndDialog::create()) {
            openDialogOnTop(dialog, nullptr);
            return true;
        }
    } else {
        engine::log("CraftWnd: answer with code %d; nothing read", code);
    }
    setActive(true);
    return true;
}

void CraftWnd::onCraftInfo(HttpData* answer)
{
    if (answer == nullptr || answer->getSystemResultCode() != 0) {
        // Without the state there is no layout to show: back to the normal map.
        engine::log("CraftWnd: the craft state did not come; back to the normal map");
        close(RESULT_GO_NORMAL_MAP);
        return;
    }
    buildLayout();
}

// Builds everything in a fixed order: the status first, because the buttons and counts branch on
// it, then the base map, which must yield menuPlayer, then buttons, timers and labels. If the map
// fails, built stays false and the redraw listeners and update keep doing nothing.
void CraftWnd::buildLayout()
{
    CraftInfo* craft = craftInfo();
    craftPlayStatus = craft != nullptr ? craft->getCraftPlayStatus() : CraftInfo::kNotHeld;
    initPlayerWithLayout(getMenuDataName(), "anm_layout_fade", "layout_fade");
    addBlankEventButton();
    if (!MapBaseWnd::initWithCode(createCode) || menuPlayer == nullptr) {
        engine::log("CraftWnd: the map could not be built");
        return;
    }
    menuPlayer->setPartVisible("button_normalmap", true);
    initButton();

    if (anim::Player* button = missionButtonPlayer()) {
        if (anim::Player* mission = button->getPartPlayer("num_time_num_time_mission_1"))
            if ((remainingTimeNumber = CommonUtil::makeNumberSpriteOfType(mission, 5, 0, 6)) != nullptr) {
                mission->addChild(remainingTimeNumber);
                remainingTimeNumber->setVisible(false);
            }
        if (anim::Player* timer = button->getPartPlayer("num_time_num_time_event_1")) {
            auto font = std::make_unique<AnimFontData>();
            if (font->initWithPart(timer, "ui_dummy_systemfont")) {
                font->partName = "ui_systemfont_data";
                // English text gets size 18, other languages 21. The style object is kept because
                // update makes a new label with it whenever the days text changes.
                font->fontSize = uirole::textSource().getLanguage() == kLanguageEnglish ? 18 : 21;
                font->fontColor = engine::Color3B(255, 255, 255);
                font->makeLabelOnPlayer(timer, "");
                remainingDaysStyle = std::move(font);
            }
        }
        button->setPartVisible("ui_txt_event_end", false);
    }
    updateMissionButton();

    AnimFontData top;
    top.fontSize = 26;
    top.fontColor = engine::Color3B(255, 255, 255);
    top.makeLabelOnPart(menuPlayer, "ui_systemfont_toptxt", CommonUtil::getCraftEndDateText(endDate));
    AnimFontData name;
    name.fontSize = 26;
    name.fontColor = engine::Color3B(140, 97, 71);
    name.makeLabelOnPart(menuPlayer, "ui_systemfont_name",
        craft != nullptr ? craft->getDeliverablesName(eventId, craft->deliverablesLevel) : std::string());

    // From here on events and frame updates may redraw. It is set only after the mission timer and
    // the buttons exist, since update uses them.
    built = true;
    if (craftPlayStatus == CraftInfo::kPlaying)
        updateCraftButton();
    dispCraftCount();
    // opened() has already come and gone, so its steps are made up for now that the layout stands.
    if (openedPending) {
        openedPending = false;
        runOpenedSteps();
    }
}

void CraftWnd::opened()
{
    // The opening's player is made on the answer; its end may come before the layout stands.
    if (!built) {
        openedPending = true;
        return;
    }
    runOpenedSteps();
}

// Can be reached from opened() and from buildLayout, and the openedDone flag lets it through once.
// A second run would register the listeners twice and repeat the notice.
void CraftWnd::runOpenedSteps()
{
    if (openedDone)
        return;
    openedDone = true;
    MapBaseWnd::opened();
    CraftInfo* craft = craftInfo();
    const CraftInfo::CraftPlayStatus status = craft != nullptr ? craft->getCraftPlayStatus() : CraftInfo::kNotHeld;
    dispCraftNotice(status);
    // Registered before the dispatch further down, which would otherwise find no listener.
    eventManager.addListenerWithFlag(
        "event_craftGetRankingReward", [this](engine::EventCustom*) { openRankingRewardDialogs(); }, false);
    eventManager.addListenerWithFlag(
        "event_reloadCraftMap",
        [this](engine::EventCustom*) {
            EventEndDialog* dialog = EventEndDialog::create();
            if (dialog == nullptr) {
                close(RESULT_GO_CRAFT_MAP_1);
                return;
            }
            openDialogOnTop(dialog, [this](EResultCode) { close(RESULT_GO_CRAFT_MAP_1); });
        },
        false);
    // A level-up takes precedence over the ranking reward: only one of the two is started here.
    // The reward also needs the event to have ended and a non-empty reward list.
    if (craft != nullptr && (status == CraftInfo::kPlaying || status == CraftInfo::kEnded)) {
        if (craft->isDeliverablesLevelUp())
            openRankup();
        else if (status == CraftInfo::kEnded && !craft->getCraftRewardList(2).empty())
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_craftGetRankingReward");
    }
    if (craftPlayStatus == CraftInfo::kNotJoined && isTutorialDue(kFirstTutorial))
        startTutorial(kFirstTutorial);
}

// Opens one reward dialog for each ranking row that carries the player's own id, so being ranked
// for two items gives two dialogs.
void CraftWnd::openRankingRewardDialogs()
{
    const CraftInfo* craft = craftInfo();
    if (craft == nullptr)
        return;
    // Loops over a copy, so the rows stay valid even if CraftInfo's list is refilled while dialogs
    // are being opened.
    const std::vector<CraftData> rankings = craft->craftDataList;
    const std::string own = ownPlayerId();
    for (const CraftData& data : rankings)
        for (const CraftRankingData& row : data.craftRankingDataList)
            if (row.playerId == own)
                if (CraftRewardGetListDialog* dialog = CraftRewardGetListDialog::create(data.craftItemId, row.rank))
                    openDialogOnTop(dialog, nullptr);
}

// Opens a dialog by name through the feature directory, without needing its class here. When none
// is made, the window is set active again so that it can still be used.
void CraftWnd::openNamed(const std::string& name, const engine::ValueMap& args)
{
    BaseDialog* dialog = createFeatureDialog(name, args);
    if (dialog == nullptr) {
        // As after a neutral close.
        setActive(true);
        return;
    }
    openDialogOnTop(dialog, nullptr);
}

void CraftWnd::openRankup()
{
    if (CraftRankupDialog* dialog = CraftRankupDialog::create())
        openDialogOnTop(dialog, nullptr);
}

// The mission button sits two levels deep, inside its animated holder. Null if either level is
// missing, so callers check the result.
anim::Player* CraftWnd::missionButtonPlayer() const
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_button_craft_mission_act") : nullptr;
    return act != nullptr ? act->getPartPlayer("button_craft_mission") : nullptr;
}

// Makes only the buttons that fit craftPlayStatus, which buildLayout must have set before. Members
// for buttons of other states are not assigned here, so code using them checks for null.
void CraftWnd::initButton()
{
    const CraftInfo* info = craftInfo();
    const int status = craftPlayStatus;
    makeButton(menuPlayer, "button_normalmap", [this](anim::CustomSprite*) {
        if (isActive())
            close(RESULT_GO_NORMAL_MAP);
    });
    stageButton = makeButton(menuPlayer, "button_craft_stage", [this](anim::CustomSprite*) {
        if (isActive())
            dispCraftStageDialog(0);
    });
    if (status == CraftInfo::kNotJoined) {
        makeButton(menuPlayer, "button_craft_join", [this](anim::CustomSprite*) { onJoin(); });
        tutorialButton = makeButton(menuPlayer, "button_craft_tutorial", [this](anim::CustomSprite*) {
            if (isActive())
                openTutorialPages();
        });
    }
    if (status == CraftInfo::kPlaying) {
        craftButton = makeButton(menuPlayer, "button_craft_craft", [this](anim::CustomSprite*) {
            if (isActive())
                craft();
        });
        // Stays disabled until updateCraftButton has read how many crafts are possible, which
        // buildLayout does right after setting built.
        if (craftButton != nullptr)
            craftButton->setButtonEnabled(false);
        tradeButton = makeButton(menuPlayer, "button_craft_trade", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            if (CraftTradeDialog* dialog = CraftTradeDialog::create())
                openDialogOnTop(dialog, nullptr);
        });
        cheerButton = makeButton(menuPlayer, "button_craft_cheer", [this](anim::CustomSprite*) { onCheer(); });
        tutorialButton = makeButton(menuPlayer, "button_common_info_1", [this](anim::CustomSprite*) {
            if (isActive())
                openTutorialPages();
        });
        const char* gimmicks[]
            = { "button_craft_gimmick_left", "button_craft_gimmick_center", "button_craft_gimmick_right" };
        for (int i = 0; i < 3; ++i) {
            gimmickButtons[static_cast<size_t>(i)]
                = makeButton(menuPlayer, gimmicks[i], [this, i](anim::CustomSprite*) {
                      if (isActive())
                          selectCraftGimmick(i);
                  });
            // The icon must be set on all three faces of the button (normal, tapped, active), or
            // it would change with the button's state. Button index 0 to 2 maps to item 1 to 3.
            if (anim::Player* face = menuPlayer->getPartPlayer(gimmicks[i]))
                for (const char* part : { "normal_1", "tap_1", "active_1" })
                    CommonUtil::setCraftSelectItemIcon(face, part, i + 1);
        }
        // Restores the choice kept in CraftInfo, with the left button as fallback, and so marks
        // one gimmick active from the start.
        selectCraftGimmick(info != nullptr ? info->selectedCraftIndex : 0);
    }
    // The member list and the photo need a team, so a player with team id 0 gets neither after the
    // end.
    if (status == CraftInfo::kEnded && info != nullptr && info->teamId != 0) {
        memberButton = makeButton(menuPlayer, "button_craft_member", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            if (CraftMemberListDialog* dialog = CraftMemberListDialog::create())
                openDialogOnTop(dialog, nullptr);
        });
        photoButton = makeButton(menuPlayer, "button_craft_photo", [this](anim::CustomSprite*) { onPhoto(); });
    }
    if (status != CraftInfo::kNotJoined && footerPlayer != nullptr)
        footerButton = makeButton(footerPlayer, "button_footer_craft", [this](anim::CustomSprite*) {
            if (isActive())
                onFooter();
        });
    if (anim::Player* act = menuPlayer->getPartPlayer("anm_button_craft_mission_act"))
        missionButton = makeButton(act, "button_craft_mission", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            engine::ValueMap args;
            args["eventId"] = engine::Value(eventId);
            openNamed("CraftMissionDialog", args);
        });
}

void CraftWnd::openTutorialPages()
{
    engine::ValueMap args;
    args["page"] = engine::Value(0);
    openNamed("CraftTutorialPageDialog", args);
}

// Common path of the buttons that need fresh data first. The window goes inactive before sending,
// which stops a second tap, and the dialog is made only after a code 0 answer. If no dialog
// results the window becomes active again.
void CraftWnd::requestThenOpen(
    const std::function<void(const HttpInfo::Callback&)>& send, const std::function<BaseDialog*()>& make)
{
    if (!isActive())
        return;
    setActive(false);
    send(whileOpen([this, make](HttpData* answer) {
        if (endedByAnswer(answer))
            return;
        if (BaseDialog* dialog = make())
            openDialogOnTop(dialog, nullptr);
        else
            setActive(true);
    }));
}

void CraftWnd::onJoin()
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http != nullptr)
        requestThenOpen([this, http](const HttpInfo::Callback& done) { http->reqGetCraftInfo(done, eventId, 1, 0); },
            [] { return CraftEntryDialog::create(); });
}

void CraftWnd::onCheer()
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http != nullptr)
        requestThenOpen([this, http](const HttpInfo::Callback& done) { http->reqGetCraftHelpInfo(done, eventId); },
            [] { return CraftCheerListDialog::create(); });
}

void CraftWnd::onPhoto()
{
    // The photo is asked for even while the window waits; it opens only over an active window.
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    // A failed or late answer is dropped without a message. The window was never made inactive for
    // this request, so there is nothing to restore.
    http->reqCraftPhoto(whileOpen([this](HttpData* answer) {
        if (answer == nullptr || answer->getSystemResultCode() != 0 || !isActive())
            return;
        if (CraftPhotoDialog* dialog = CraftPhotoDialog::create())
            openDialogOnTop(dialog, nullptr);
    }),
        eventId);
}

// Reads the status anew instead of using the one from the build. An ended event opens the results,
// a running one the count ranking on tab 1, and in any other state the button does nothing.
void CraftWnd::onFooter()
{
    const CraftInfo* craft = craftInfo();
    const int status = craft != nullptr ? craft->getCraftPlayStatus() : CraftInfo::kNotHeld;
    if (status == CraftInfo::kEnded) {
        if (CraftRankResultDialog* dialog = CraftRankResultDialog::create())
            openDialogOnTop(dialog, nullptr);
    } else if (status == CraftInfo::kPlaying) {
        engine::ValueMap args;
        args["tab"] = engine::Value(1);
        args["eventId"] = engine::Value(eventId);
        openNamed("CraftCntRankingDialog", args);
    }
}

// Makes exactly one of the three buttons active for an index of 0 to 2. The choice is written to
// CraftInfo, from which initButton reads it back when the window is built again.
void CraftWnd::selectCraftGimmick(int index)
{
    for (int i = 0; i < 3; ++i)
        if (anim::CustomSprite* button = gimmickButtons[static_cast<size_t>(i)])
            button->setButtonActive(i == index);
    if (CraftInfo* craft = craftInfo())
        craft->selectedCraftIndex = index;
}

// Crafts the team still needs to leave its current level. The counts of levels 1 up to the current
// one are summed, plus one more below the top level: at level 2 with counts 10 and 20, 31 are
// needed, so a team count of 25 leaves 6. At the top level the extra one is left out. The 64-bit
// sum and the clamp keep the result between 0 and INT32_MAX.
int CraftWnd::remainingCrafts(const CraftInfo& craft, const std::string& eventId, int level, int teamCount)
{
    int64_t needed = level < kMaxLevel ? 1 : 0;
    for (int k = 1; k <= std::min(level, kMaxLevel); ++k)
        needed += craft.getDeliverablesCraftCount(eventId, k);
    return static_cast<int>(std::clamp<int64_t>(needed - teamCount, 0, INT32_MAX));
}

// Gives one of three forms: whole days, a clock time, or ended. 90,000,000 ms is 1 day, rounded
// down; 3,661,000 ms has no full day and becomes the clock time for 3661 seconds; 0 or less is
// ended. The last 999 ms still count as running, with a clock of 0 seconds.
CraftWnd::Countdown CraftWnd::countdownOf(int64_t remainingMs)
{
    Countdown shown;
    shown.days = static_cast<int>(std::clamp<int64_t>(remainingMs / 86'400'000, INT32_MIN, INT32_MAX));
    if (shown.days >= 1)
        return shown;
    if (remainingMs >= 1)
        shown.hhmmss = CommonUtil::secondsToHhmmss(remainingMs / 1000);
    else
        shown.ended = true;
    return shown;
}

// Redraws the team's progress and then the item counts. It depends on craftPlayStatus from the
// build but reads level and count from CraftInfo, so it can be called after each answer.
void CraftWnd::dispCraftCount()
{
    const CraftInfo* craft = craftInfo();
    if (craft == nullptr || menuPlayer == nullptr)
        return;
    const int level = craft->deliverablesLevel;
    const int count = craft->teamCraftCount;
    const int remaining = remainingCrafts(*craft, eventId, level, count);
    const bool japanese = uirole::textSource().getLanguage() == kLanguageJapanese;
    // The layout has two places for the remaining count, and Japanese uses the other one. The
    // unused place is always hidden, or both could be seen at once.
    const std::string shownPart = japanese ? "num_set_right_num_4digit_7" : "num_set_right_num_4digit_8";
    const std::string otherPart = japanese ? "num_set_right_num_4digit_8" : "num_set_right_num_4digit_7";
    if (craftPlayStatus == CraftInfo::kPlaying) {
        showNumber(menuPlayer, shownPart, remaining, 6);
        menuPlayer->setPartVisible(otherPart, false);
    } else {
        menuPlayer->setPartVisible(shownPart, false);
        menuPlayer->setPartVisible(otherPart, false);
    }
    craftart::useDeliverablesArt(menuPlayer);
    CommonUtil::setCraftDeliverableIcon(menuPlayer, level);
    // Swaps the normal count base for the complete one at the top level. It must run after the
    // remaining count has been drawn, because there it hides both of that number's places again.
    const auto countBases = [this, level](const char* base, const char* complete) {
        const bool max = level >= kMaxLevel;
        menuPlayer->setPartVisible(complete, max);
        menuPlayer->setPartVisible(base, !max);
        if (max) {
            menuPlayer->setPartVisible("num_set_right_num_4digit_7", false);
            menuPlayer->setPartVisible("num_set_right_num_4digit_8", false);
        }
    };
    if (craftPlayStatus == CraftInfo::kPlaying) {
        showNumber(menuPlayer, "num_set_right_num_5digit_1", count, 4);
        countBases("ui_craft_play_countbase", "ui_craft_play_countbase_complete_every");
    } else if (craftPlayStatus == CraftInfo::kEnded) {
        // After the end the big number shows the player's event points instead of the team's craft
        // count, or 0 when there is no record for them.
        const EventInfo* events = EventInfo::getInstance();
        const EventData* points
            = events != nullptr ? events->getEventDataByType(eventId, kCraftPointEventType) : nullptr;
        showNumber(menuPlayer, "num_set_right_num_5digit_1", points != nullptr ? points->getPoint() : 0, 4);
        countBases("ui_craft_end_countbase", "ui_craft_end_countbase_complete_every");
    } else {
        menuPlayer->setPartVisible("num_set_right_num_5digit_1", false);
    }
    craftart::useItemArt(menuPlayer);
    dispCraftItemCount();
}

void CraftWnd::dispCraftItemCount()
{
    const CraftInfo* craft = craftInfo();
    if (craft == nullptr || menuPlayer == nullptr)
        return;
    // Parts 1 to 6 hold the owned amounts, which only a running event shows. Parts 7 and 8 belong
    // to dispCraftCount and are left alone.
    if (craftPlayStatus != CraftInfo::kPlaying) {
        for (int n = 1; n <= 6; ++n)
            menuPlayer->setPartVisible(format1("num_set_right_num_4digit_%d", n), false);
        return;
    }
    for (int i = 1; i <= 3; ++i) {
        const int owned = craft->getPlayerCraftItemAmount(i);
        const int needed = craft->getCraftConditionAmount(eventId, craft->deliverablesLevel, i);
        // Each item has a pair of parts for its owned amount: the even one when there are too few,
        // the odd one when there are enough. Item 2 uses part 4 when short and part 3 otherwise,
        // and its needed amount goes to three-digit part 4. Drawing one of the pair must hide the
        // other.
        const std::string short_ = format1("num_set_right_num_4digit_%d", 2 * i);
        const std::string enough = format1("num_set_right_num_4digit_%d", 2 * i - 1);
        if (owned < needed) {
            showNumber(menuPlayer, short_, owned, 4);
            menuPlayer->setPartVisible(enough, false);
        } else {
            showNumber(menuPlayer, enough, std::min(owned, kItemCountCap), 4);
            menuPlayer->setPartVisible(short_, false);
        }
        showNumber(menuPlayer, format1("num_set_right_num_3digit_%d", 2 * i), needed, 4);
        CommonUtil::setCraftItemIcon(menuPlayer, format1("ui_item%d", i), i);
    }
}

// Shows how many crafts the items allow and enables the button only above 0. Without a craft
// button, as in every state but playing, it does nothing.
void CraftWnd::updateCraftButton()
{
    if (craftButton == nullptr || menuPlayer == nullptr)
        return;
    const int count = getCraftableCount();
    showNumber(menuPlayer->getPartPlayer("button_craft_craft"), "num_set_right_craft_num_big_3__1", count, 5);
    craftButton->setButtonEnabled(count > 0);
}

// A waiting reward plays the glow and enables the button even for a player who hasn't joined.
// Otherwise the animation rests on frame 0 and only the not-joined state disables the button.
void CraftWnd::updateMissionButton()
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_button_craft_mission_act") : nullptr;
    if (act == nullptr)
        return;
    const EventInfo* events = EventInfo::getInstance();
    const bool receivable = events != nullptr && events->hasReceivableReward(eventId);
    act->setPartVisible("effect_1", receivable);
    act->setPartVisible("eff_flare_rot_2_eff_flare_rot_2", receivable);
    if (receivable) {
        act->replay(0);
        if (missionButton != nullptr)
            missionButton->setButtonEnabled(true);
    } else {
        act->pauseAtFrame(0);
        if (missionButton != nullptr)
            missionButton->setButtonEnabled(craftPlayStatus != CraftInfo::kNotJoined);
    }
}

// Only the player's items have changed, so the team's progress isn't redrawn; the craft button
// follows because its count depends on the items.
void CraftWnd::onCraftItemCountUpdate()
{
    craftart::useItemArt(menuPlayer);
    dispCraftItemCount();
    updateCraftButton();
}

int CraftWnd::getCraftableCount() const
{
    const CraftInfo* craft = craftInfo();
    return craft != nullptr ? craft->getCraftableCount(eventId, craft->deliverablesLevel) : 0;
}

// Plays a banner naming teammates: those on the craft message list while the event runs, those on
// the photo list after its end. Other states, an inactive window or an empty list show nothing.
void CraftWnd::dispCraftNotice(CraftInfo::CraftPlayStatus status)
{
    CraftInfo* craft = craftInfo();
    if (craft == nullptr || menuPlayer == nullptr)
        return;
    const bool play = status == CraftInfo::kPlaying;
    if (!play && status != CraftInfo::kEnded)
        return;
    std::vector<std::string> names = play ? craft->craftMessagePlayerList : craft->photoMessagePlayerList;
    const std::string own = ownPlayerId();
    // The player's own id is removed before counting, since n chooses the animation: three names
    // including the player's own play the variant for 2.
    names.erase(std::remove(names.begin(), names.end(), own), names.end());
    if (!isActive() || names.empty())
        return;
    const int n = static_cast<int>(names.size());
    const std::string animation
        = format1(play ? "anm_craft_notice_play/notice_play_%d" : "anm_craft_notice_photo/notice_photo_%d", n);
    anim::Player* banner = anim::Player::create();
    banner->setData(getMenuDataName());
    banner->play(animation, 1);
    menuPlayer->addChild(banner, getDialogZOrder() - 1);
    // The banner is hidden at once but removed a frame later, so that it isn't destroyed inside
    // its own end callback.
    whenPlayedOut(banner, animation, [this](anim::Player* ended) {
        ended->setVisible(false);
        CommonUtil::delayCallFrames(
            this, [ended] { ended->removeFromParent(); }, 1);
    });
    const int language = uirole::textSource().getLanguage();
    // The photo banner has one text part for all languages; the play banner has separate ones for
    // English and Traditional Chinese.
    const char* namePart = !play                  ? "ui_systemfont_announce"
        : language == kLanguageEnglish            ? "ui_systemfont_announce_en"
        : language == kLanguageTraditionalChinese ? "ui_systemfont_announce_zhtw"
                                                  : "ui_systemfont_announce";
    AnimFontData style;
    style.fontSize = 17;
    style.fontColor = engine::Color3B(0, 179, 245);
    // Plates are numbered from 1, names from 0. A name whose record is no longer in the team
    // leaves its plate without a label.
    for (int i = 1; i <= n; ++i) {
        anim::Player* plate
            = banner->getPartPlayer(format1(play ? "set_craft_notice_play_%d" : "set_craft_notice_photo_%d", i));
        const CraftTeamPlayerData* member = craft->getCraftTeamPlayer(names[static_cast<size_t>(i - 1)]);
        if (plate != nullptr && member != nullptr)
            style.makeLabelOnPart(plate, namePart, member->getUserName());
    }
}

// Keeps the countdown and the buttons current in each frame once the layout stands. The days text
// is empty in the last day, which clears the label when the clock takes over.
void CraftWnd::update(float delta)
{
    MapBaseWnd::update(delta);
    if (!built)
        return;
    const Countdown shown = countdownOf(endDate - now());
    anim::Player* button = missionButtonPlayer();
    std::string text;
    if (shown.days >= 1)
        text = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_REMAINING_DAY"), { shown.days });
    // The label is made again only when the text changes, about once a day, rather than in each
    // frame.
    if (text != daysText) {
        daysText = text;
        if (remainingDaysStyle != nullptr && button != nullptr)
            if (anim::Player* timer = button->getPartPlayer("num_time_num_time_event_1"))
                remainingDaysStyle->makeLabelOnPlayer(timer, daysText);
    }
    if (remainingTimeNumber != nullptr) {
        const bool counting = shown.days < 1 && !shown.ended;
        remainingTimeNumber->setVisible(counting);
        if (counting)
            remainingTimeNumber->setNumber(shown.hhmmss);
    }
    // Repeated in each frame, so a button that updateCraftButton enables again after the end is
    // off by the next update.
    if (shown.ended) {
        if (button != nullptr)
            button->setPartVisible("ui_txt_event_end", true);
        for (anim::CustomSprite* play : { stageButton, craftButton, tradeButton, cheerButton })
            if (play != nullptr)
                play->setButtonEnabled(false);
    }
    // Shows the craft button part again from frame 56 of the press effect. The end callback clears
    // craftEffectPlayer, which stops this check and avoids use of a removed player.
    if (craftEffectPlayer != nullptr && craftEffectPlayer->getFrameNo() >= 56 && menuPlayer != nullptr)
        menuPlayer->setPartVisible("button_craft_craft", true);
}

// Runs the whole craft as a chain: press effect, product effect, a 0.1 second pause, removal of
// both, then the request. Each step starts the next, and the window stays inactive until
// onCraftAnswer, so a broken link would leave it blocked. Nothing is sent before the effects have
// ended.
void CraftWnd::craft()
{
    CraftInfo* craft = craftInfo();
    if (craft == nullptr || menuPlayer == nullptr)
        return;
    playSe(kCraftSe);
    setActive(false);
    if (craftButton != nullptr)
        craftButton->setButtonEnabled(false);
    const std::string press = "anm_craft_press_botton_ef/press_craft-button_ef";
    craftEffectPlayer = anim::Player::create();
    craftEffectPlayer->setData(getMenuDataName());
    craftEffectPlayer->play(press, 1);
    craftart::useItemArt(craftEffectPlayer);
    showNumber(craftEffectPlayer->getPartPlayer("button_craft_act_craft_act_1"), "num_set_right_craft_num_big_3__1",
        getCraftableCount(), 5);
    for (int i = 1; i <= 3; ++i)
        CommonUtil::setCraftItemIcon(craftEffectPlayer, format1("ui_ev000_item%d", i), i);
    menuPlayer->addChild(craftEffectPlayer, 10001, kPressEffectTag);
    // This window listens too, so its own mission button is refreshed at once.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateAreaMission");
    // Taken now and passed along, so that the product effect shows the level at which the button
    // was pressed, even if CraftInfo changes during the animation.
    const int level = craft->deliverablesLevel;
    whenPlayedOut(craftEffectPlayer, press, [this, level](anim::Player* ended) {
        // Taken off with the product's effect; removing a player inside its own end is unsafe.
        ended->setVisible(false);
        craftEffectPlayer = nullptr;
        // The menu's own product picture is hidden while the effect shows the same product, and
        // comes back when that effect ends.
        menuPlayer->setPartVisible("ui_deliverables_dummy_1", false);
        const std::string glow = "anm_craft_press_botton_deliverables/press_craft-deliverables_ef";
        anim::Player* product = anim::Player::create();
        product->setData(getMenuDataName());
        product->play(glow, 1);
        // Held on frame 0 while its art and icons are replaced, so the animation doesn't advance
        // with the placeholder pictures.
        product->pauseAtFrame(0);
        craftart::useDeliverablesArt(product);
        CommonUtil::setCraftIcon(product, "ui_deliverables_dummy_1", level);
        CommonUtil::setCraftGlowIcon(product, "ui_craft_cr1_glow", level);
        product->resumeFromFrame(0);
        menuPlayer->addChild(product, 10002, kDeliverablesEffectTag);
        whenPlayedOut(product, glow, [this](anim::Player*) {
            menuPlayer->setPartVisible("ui_deliverables_dummy_1", true);
            CommonUtil::delayCall(
                this,
                [this] {
                    // Removes by tag until none is left, which also clears effects that an earlier
                    // run may have left behind. Runs after the delay, outside the players' own end
                    // callbacks.
                    while (menuPlayer->getChildByTag(kPressEffectTag) != nullptr)
                        menuPlayer->removeChildByTag(kPressEffectTag);
                    while (menuPlayer->getChildByTag(kDeliverablesEffectTag) != nullptr)
                        menuPlayer->removeChildByTag(kDeliverablesEffectTag);
                    // The number of crafts is read again at sending time, so it follows the items
                    // held now, not the number drawn on the press effect.
                    if (HttpInfo* http = HttpInfo::getInstance())
                        http->reqGetCraftInfo(whileOpen([this](HttpData* answer) { onCraftAnswer(answer); }), eventId,
                            2, getCraftableCount());
                },
                0.1f);
        });
    });
}

// Ends the inactive state begun in craft(). On a refusal endedByAnswer has already dealt with the
// window, so nothing is redrawn here.
void CraftWnd::onCraftAnswer(HttpData* answer)
{
    if (endedByAnswer(answer))
        return;
    setActive(true);
    const CraftInfo* craft = craftInfo();
    // A level-up opens the rank-up dialog in place of redrawing; without one the new counts are
    // shown directly. The mission button is refreshed in both cases, as crafting may have made a
    // reward available.
    if (craft != nullptr && craft->isDeliverablesLevelUp()) {
        openRankup();
    } else {
        dispCraftCount();
        updateCraftButton();
    }
    updateMissionButton();
}
