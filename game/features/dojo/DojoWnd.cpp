/*
 * Runs the dojo hall, the map window of the dojo event. initWithCode reads the held event and its
 * open state once, and that state then decides the buttons, labels and master character. The level
 * panel can hold back a level change: it shows the previous level until checkRankUp, started by an
 * event, opens the celebration, whose closing sends a second event that redraws the panel. Once
 * the window is open, opened starts a due tutorial and shows a waiting season result.
 */
#include "game/features/dojo/DojoWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "game/api/ClientState.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/features/dojo/DojoArt.h"
#include "game/features/dojo/DojoDialogs.h"
#include "game/features/dojo/DojoRankingDialog.h"
#include "game/features/dojo/DojoRankupDialog.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

constexpr int kClearsDigitStyle = 5;
using dojoart::kRewardNumberStyle;
constexpr float kMasterY = 229.0f;
constexpr int kMasterZ = 10;
constexpr int kFirstVisitTutorial = 601;
const engine::Color3B kSeasonColour { 86, 70, 70 };
const engine::Color3B kTimeColour { 255, 255, 255 };

// Maps any state outside 0 to 3 to 0, so that 4 or -1 is treated as "no event" and lookups by
// state stay in range.
int stateRow(int openState)
{
    return openState >= 0 && openState <= 3 ? openState : 0;
}

} // namespace

DojoWnd* DojoWnd::create(ECreateCode code)
{
    return makeDialogWith<DojoWnd>([code](DojoWnd* window) { return window->initWithCode(code); });
}

std::string DojoWnd::mapAnimeFor(int openState)
{
    // Indexed by the open state, so the order of the names must follow the state values and there
    // must be one for each of 0 to 3.
    static const char* const names[] = { "map_dojo/dojo_reserve", "map_dojo/dojo_before", "map_dojo/dojo",
        "map_dojo/dojo_after" };
    return names[stateRow(openState)];
}

std::string DojoWnd::footerPartFor(int openState)
{
    return stateRow(openState) == 0 ? "menu_footer_dojo_menu_footer_d_1" : "menu_footer_dojo";
}

std::string DojoWnd::masterAnimeFor(int openState, int variant)
{
    switch (stateRow(openState)) {
    case DojoInfo::OPEN_PLAY:
        // Only the play state uses the variant, held to 1 to 4: 0 gives wait_1 and 7 gives wait_4.
        return uitext::format("anm_qurogami_dojo/wait_%d", { std::clamp(variant, 1, 4) });
    case DojoInfo::OPEN_COMPLETED:
        return "anm_qurogami_dojo/wait_1";
    default:
        return "anm_qurogami_dojo/before";
    }
}

std::string DojoWnd::masterPlaceholderFor(int openState)
{
    // Names the part in the layout that makeMasterCharacter hides, so it follows the state only
    // and not the variant drawn.
    return stateRow(openState) >= DojoInfo::OPEN_PLAY ? "wait_1" : "before";
}

int DojoWnd::getMapType() const
{
    return GameData::kDojoMode;
}

bool DojoWnd::initWithCode(ECreateCode code)
{
    if (EventStageInfo* stages = EventStageInfo::getInstance())
        stages->resetCurrentStage();
    const EventInfo* events = EventInfo::getInstance();
    const EventData* held
        = events != nullptr ? events->getHeldEventDataByType(DojoInfo::kDojoEventType, false) : nullptr;
    // These three fields are set before any button or label is made, because initButton,
    // showSeasonAndTime and makeMasterCharacter read them. Without a held event the id is empty
    // and the end date 0; without DojoInfo the state is OPEN_NONE.
    eventId = held != nullptr ? held->getEventId() : std::string();
    endDate = held != nullptr ? held->getEndDate() : 0;
    const DojoInfo* dojo = DojoInfo::getInstance();
    openState = dojo != nullptr ? dojo->getOpenState(eventId) : DojoInfo::OPEN_NONE;

    // The first event asks for a celebration; the second is sent by DojoRankupDialog::close and
    // redraws the panel.
    eventManager.addListenerWithFlag(
        "event_dojoRankUp", [this](engine::EventCustom*) { checkRankUp(); }, false);
    eventManager.addListenerWithFlag(
        "event_dojoRankUpUpdate", [this](engine::EventCustom*) { updateLevelPanel(); }, false);

    initPlayerWithLayout(getMenuDataName(), "anm_layout_fade", "layout_fade");
    addBlankEventButton();
    if (!MapBaseWnd::initWithCode(code))
        return false;
    menuPlayer->setPartVisible("button_normalmap", true);
    initButton();
    if (openState != DojoInfo::OPEN_NONE)
        showSeasonAndTime();
    // A change not yet celebrated draws the old level, so the hall does not give the new one away
    // before the dialog does. A missing DojoInfo is caught inside updateLevelPanel.
    updateLevelPanel(dojo != nullptr && dojo->isLevelChanged());
    showMyIcon();
    makeMasterCharacter();
    return true;
}

// Makes the handlers first and hides what does not apply afterwards. It relies on openState being
// settled. Each handler checks isActive, so taps that arrive while the window is not active do
// nothing.
void DojoWnd::initButton()
{
    makeButton(menuPlayer, "button_normalmap", [this](anim::CustomSprite*) {
        if (isActive())
            close(RESULT_GO_NORMAL_MAP);
    });
    if (footerPlayer != nullptr) {
        footerPlayer->setPartVisible("button_all_foot_friend_1", true);
        makeButton(footerPlayer, "button_all_foot_friend_1", [this](anim::CustomSprite*) {
            if (isActive())
                uirole::platformBridge().showLeaderboard("01");
        });
    }
    // The footer's rank button is the hall's way to the season's ranking.
    if (footerPlayer != nullptr && openState != DojoInfo::OPEN_NONE)
        makeButton(footerPlayer, "button_footer_dojorank", [this](anim::CustomSprite*) {
            if (isActive())
                openDojoRanking();
        });
    makeButton(menuPlayer, "button_dojo_reward", [this](anim::CustomSprite*) {
        if (isActive())
            openDojoRankReward();
    });
    makeButton(menuPlayer, "button_dojo_stage", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        // The event may have ended since the window opened.
        const EventInfo* events = EventInfo::getInstance();
        if (events != nullptr && events->getHeldEventDataByType(DojoInfo::kDojoEventType, false) != nullptr)
            dispDojoStageDialog(0);
    });
    const auto openHelp = [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        // The help pages' data is added before the dialog is created.
        anim::ResourceManager::getInstance()->addData("ui/ui_menu_option.abp");
        BaseDialog* help = createFeatureDialog("DojoTutorialPageDialog");
        if (help == nullptr) {
            engine::log("DojoWnd: no dojo help pages; the hall stays as it is");
            return;
        }
        openDialogOnTop(help, nullptr);
    };
    makeButton(menuPlayer, "button_dummy_qurogami", openHelp);
    makeButton(menuPlayer, "button_common_info", openHelp);
    const DojoInfo* dojo = DojoInfo::getInstance();
    // With no past records the button is hidden and gets no handler. The record list is looked at
    // here only, while the window is being built.
    if (dojo == nullptr || dojo->getRecordList().empty()) {
        menuPlayer->setPartVisible("button_dojo_past-certificate", false);
    } else {
        makeButton(menuPlayer, "button_dojo_past-certificate", [this](anim::CustomSprite*) {
            if (isActive())
                openDialogOnTop(DojoRecordlistDialog::create(), nullptr);
        });
    }
    // Outside an event the ranking, reward and stage buttons disappear; the way back to the normal
    // map and the help stay available.
    if (openState == DojoInfo::OPEN_NONE) {
        if (footerPlayer != nullptr)
            footerPlayer->setPartVisible("button_footer_dojorank", false);
        menuPlayer->setPartVisible("button_dojo_reward", false);
        menuPlayer->setPartVisible("button_dojo_stage", false);
    }
}

void DojoWnd::showSeasonAndTime()
{
    dojoart::putLabel(menuPlayer->getPartPlayer("map_dojo_bg"), "systemfont_season",
        dojoart::seasonText(dojoart::eventSeasonText(eventId)), kSeasonColour, 32);
    dojoart::putLabel(menuPlayer, "systemfont_time", CommonUtil::getDojoEndDateText(endDate), kTimeColour, 26);
}

// Draws the level, its belt, the next level's reward and the clears still needed. Pending means a
// change waits to be celebrated: with previous level 3 and displayed level 4, the panel shows
// level 3, the reward of level 4 and one clear to go. Otherwise the displayed level is used: at
// level 3, if level 4 takes 10 clears and 7 are done, it shows 3; with 12 done it shows 0.
void DojoWnd::updateLevelPanel(bool pending)
{
    DojoInfo* dojo = DojoInfo::getInstance();
    if (dojo == nullptr || menuPlayer == nullptr)
        return;
    const int level = pending ? dojo->getPreDojoLevel() : dojo->getDisplayLevel();
    // Unranked is -1, and adding one would give level 0; the first level to reach is 1 from both
    // -1 and 0.
    const int next = level == -1 ? 1 : level + 1;
    if (anim::Player* reward = menuPlayer->getPartPlayer("num_set_dojo-reward")) {
        const EventDojoLevelRewardMast* row = dojo->getLevelReward(next, true);
        if (row != nullptr)
            CommonUtil::setRewardIcon(reward, "icon", row->commodityId, row->paramId, false, false, false);
        // Without a reward row the amount is drawn as 0, so a number from an earlier call does not
        // stay.
        CommonUtil::addNumberSprite(
            reward->getPartPlayer("num_set_right_num_5digit_1"), row != nullptr ? row->amount : 0, kRewardNumberStyle);
    }
    // A step count past the level's clear count needs no further clear, not a negative one.
    shownClearsNeeded
        = pending ? 1 : std::max(0, dojo->getLevelClearCount(next) - dojo->getDojoLevelStepCount());
    CommonUtil::addDigitNumberSprite(menuPlayer->getPartPlayer("num_set_dojo_play"), shownClearsNeeded, kClearsDigitStyle);
    dojoart::showLevelArt(menuPlayer, level);
    CommonUtil::setDojoBelt(menuPlayer, level);
}

void DojoWnd::showMyIcon()
{
    ClientState* state = ClientState::getInstance();
    if (state == nullptr || !state->hasPlayerData())
        return;
    const PlayerData* me = state->getPlayerData();
    dojoart::showIcon(menuPlayer, me->getPictureId(), me->getPictureIdFlg(), me->getTitleId());
}

void DojoWnd::makeMasterCharacter()
{
    const std::string placeholder = masterPlaceholderFor(openState);
    // The layout's placeholder is emptied and hidden, otherwise it would show together with the
    // character added below.
    if (anim::CustomSprite* part = menuPlayer->getPart(placeholder))
        part->removeAllChildren();
    menuPlayer->setPartVisible(placeholder, false);
    int variant = 1;
    // The remainder is 0 to 3, so the variant is 1 to 4; a random value of 10 leaves 2 and picks
    // wait_3. The other states keep 1.
    if (openState == DojoInfo::OPEN_PLAY)
        variant = 1 + static_cast<int>((engine::getRandomEngine()() & 0x7fffffffu) % 4u);
    masterPlayer = anim::Player::create();
    masterPlayer->setData("ui_menu_dojo");
    masterPlayer->setPositionY(kMasterY);
    masterPlayer->play(masterAnimeFor(openState, variant), 0, 0);
    menuPlayer->addChild(masterPlayer, kMasterZ);
}

void DojoWnd::opened()
{
    MapBaseWnd::opened();
    // The tutorial is started only while the event is being played or has been completed, and
    // before the season result is opened.
    if ((openState == DojoInfo::OPEN_PLAY || openState == DojoInfo::OPEN_COMPLETED)
        && isTutorialDue(kFirstVisitTutorial))
        startTutorial(kFirstVisitTutorial);
    openSeasonResult();
}

void DojoWnd::openSeasonResult()
{
    DojoInfo* dojo = DojoInfo::getInstance();
    if (dojo == nullptr)
        return;
    // Works on a copy of the result, so the dialog is built from values that stay put.
    const DojoSeasonResult result = dojo->getSeasonResult();
    if (!result.hasResult)
        return;
    openDialog(
        DojoRecordDialog::createWithSeasonResult(result),
        [this](EResultCode) {
            // Fetched again because this runs when the dialog closes, by which time the earlier
            // pointer may no longer hold.
            DojoInfo* info = DojoInfo::getInstance();
            if (info == nullptr)
                return;
            info->setDojoResultNoticeFlag(0);
            // The reward is looked up before the result is marked as shown, so the check still
            // sees the result as it was. A commodity id of 0 means there is no reward to present.
            if (info->getSeasonResult().commodityId != 0)
                openDialog(DojoGetRewardDialog::create(), nullptr, 0, nullptr);
            info->setSeasonResultShown();
        },
        0, nullptr);
}

void DojoWnd::checkRankUp()
{
    DojoInfo* dojo = DojoInfo::getInstance();
    if (dojo == nullptr)
        return;
    // From 3 to 4 opens the celebration, and its close sets the previous level to 4, so a repeated
    // event finds equal levels and does nothing. A previous level of -1 never opens the dialog.
    const int from = dojo->getPreDojoLevel();
    const int to = dojo->getDisplayLevel();
    if (from != -1 && from != to) {
        openDialogOnTop(DojoRankupDialog::create(from, to), nullptr);
    } else if (from == -1 && dojo->isLevelChanged()) {
        // A first clear that ranks the player is not celebrated, but the panel held back for the
        // change must not stay on "unranked" with its one clear to go.
        dojo->preDojoLevel = to;
        updateLevelPanel(false);
    }
}

void DojoWnd::openDojoRankReward()
{
    openDialogOnTop(DojoRankRewardDialog::create(), nullptr);
}

// Reached from the footer button, which gets its handler only when an event is held.
void DojoWnd::openDojoRanking()
{
    openDialogOnTop(DojoRankingDialog::create(), nullptr);
}
