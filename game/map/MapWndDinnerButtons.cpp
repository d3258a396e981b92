// MapWndDinner: the minimap button, the area mission button that follows the scroll over the
// unlocked areas, and the scroll that shows the way to an area's missing stars.
#include "game/map/MapWndDinner.h"

#include "anim/Player.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapMissionButton.h"
#include "game/map/MapRoles.h"
#include "game/map/MinimapDialog.h"
#include "game/ui/UiFrameRoles.h"

namespace {

constexpr int kMissionTutorial = 801;
constexpr float kMissionThreshold = 1067.0f;

} // namespace

// Part indexes run from 1 to 3, so exactly layout_time_eventmap_1, _2 and _3 are hidden. The
// button made here is kept in minimapButton, because openMinimap hides it and shows it again.
void MapWndDinner::initButton()
{
    for (int i = 1; i <= 3; ++i)
        menuPlayer->setPartVisible("layout_time_eventmap_" + std::to_string(i), false);
    minimapButton = makeMinimapButton([this] { openMinimap(); });
}

void MapWndDinner::openMinimap()
{
    // Unlike the normal map's, no tutorial step lets the dinner minimap open.
    if (!isActive() || uirole::tutorials().isPlaying())
        return;
    // The second entry of builtAreas is taken as the current area; with fewer than two entries the
    // dialog is given 0 instead of an index past the end.
    const int current = builtAreas.size() > 1 ? builtAreas[1] : 0;
    MinimapDialog* dialog = MinimapDialog::create(MapInfo::MAP_TYPE_DINNER, current);
    if (dialog == nullptr) {
        engine::log("MapWndDinner: the minimap cannot be made");
        return;
    }
    // Hidden only after the null check, since the close callback below is what shows the button
    // again. Without a dialog that callback would not run and the button would stay hidden.
    minimapButton->setVisible(false);
    openDialogOnTop(dialog, [this](EResultCode result) {
        minimapButton->setVisible(true);
        if (result == RESULT_GO_NORMAL_MAP) {
            close(RESULT_GO_NORMAL_MAP);
        } else if (result == RESULT_GO_CHOSEN_AREA) {
            const MapInfo* maps = MapInfo::getInstance();
            const int chosen = maps != nullptr ? maps->getSelectedMapId() : kFirstArea;
            // The map takes no taps while it scrolls to the chosen area; the continuation passed
            // to scrollMap activates it again at the end.
            setActive(false);
            scrollMap(
                chosen - kAreaBase, [this] { setActive(true); }, 1.0f);
        }
    });
}

// Turns a scroll distance into the area whose mission button belongs there. Each area ends one
// kAreaPageHeight after the one before it, and the first ends at kMissionThreshold: a distance of
// 1066 gives kFirstArea, while exactly 1067 already falls to the next area if count allows it.
// Past the last threshold, or with a count of 0, the result is 0.
int MapWndDinner::missionAreaAt(float s, int count)
{
    for (int i = 0; i < count; ++i)
        if (s < static_cast<float>(i) * kAreaPageHeight + kMissionThreshold)
            return kFirstArea + i;
    return 0;
}

void MapWndDinner::setAreaMissionButton(int area)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    // Repeated calls for the same area do nothing, so the animation does not restart during a
    // scroll. An area beyond the last unlocked one leaves the button of the previous area in
    // place.
    if (area == missionArea || dinner == nullptr || dinner->getLastUnlockedMapId() < area)
        return;
    // Kept before missionArea is overwritten, because the leaving animation further down must play
    // for the old area. A value of 0 means that no area had the button yet, so nothing has to
    // leave.
    const int previous = missionArea;
    missionArea = area;
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    if (tutorials == nullptr || !tutorials->isCleared(kMissionTutorial)) {
        menuPlayer->setPartVisible("anm_missionbutton_button_act_1", true);
        setAreaMissionButtonActive();
    } else {
        menuPlayer->setPartVisible("anm_missionbutton_button_in", true);
        playMissionButtonAnime(
            "anm_missionbutton_button_in", area, "anm_missionbutton/button_in", false, guarded([this] {
                menuPlayer->setPartVisible("anm_missionbutton_button_act_1", true);
                menuPlayer->setPartVisible("anm_missionbutton_button_in", false);
                // The tap button is made only once the entering animation has ended and its part
                // has given way to the resting part.
                setAreaMissionButtonActive();
            }));
    }
    if (previous == 0)
        return;
    menuPlayer->setPartVisible("anm_missionbutton_button_act_1", false);
    menuPlayer->setPartVisible("anm_missionbutton_button_out", true);
    playMissionButtonAnime("anm_missionbutton_button_out", previous, "anm_missionbutton/button_out", false,
        guarded([this] { menuPlayer->setPartVisible("anm_missionbutton_button_out", false); }));
    // The sound follows the menu: while the unlock presentation has it hidden, the button changes
    // silently.
    if (menuPlayer->isVisible())
        playSe(57);
}

void MapWndDinner::playMissionButtonAnime(
    const std::string& part, int area, const std::string& anime, bool loop, const Continuation& onEnd)
{
    mapmission::playButtonAnime(menuPlayer, part, area - kAreaBase, 3, anime, loop, onEnd);
}

void MapWndDinner::setAreaMissionButtonActive()
{
    anim::Player* act = menuPlayer->getPartPlayer("anm_missionbutton_button_act_1");
    if (act == nullptr)
        return;
    // This runs again for each new area on the same player, so earlier buttons are taken off
    // before makeButton adds one; otherwise they would pile up on the part.
    act->removeButtonsExceptTouched();
    playMissionButtonAnime("anm_missionbutton_button_act_1", missionArea, "anm_missionbutton/button_act", true, {});
    makeButton(act, "button_mission_dummy", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        // missionArea is read at the tap and not captured, so the dialog opens for the area shown
        // at that moment.
        openDialogOnMap(
            maprole::mapDialogs().createFeatureDialog("AreaMissionDialog", std::to_string(missionArea)), nullptr);
    });
    refreshAreaMissionButton();
}

// A reward waits when the mission belongs to the area, its count is reached and the reward is not
// yet taken. For a mission with count 5, a progress of 5 with isReceivedReward 0 gives true; a
// progress of 4, a taken reward or no progress entry does not.
bool MapWndDinner::hasReceivableAreaMission(int area)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
    if (dinner == nullptr || missions == nullptr)
        return false;
    const auto& progress = dinner->getAreaMissionProgress();
    for (const auto& [id, mission] : missions->dinnerAreaMissionMastMap) {
        if (mission == nullptr || mission->areaMapId != area)
            continue;
        const auto found = progress.find(id);
        if (found != progress.end() && found->second.currentCount >= mission->count
            && found->second.isReceivedReward == 0)
            return true;
    }
    return false;
}

// Asks for taken rewards, not just reached counts: a finished mission whose reward still waits
// makes this false, and so does one without a progress entry. An area with no missions passes the
// loop and counts as all cleared.
bool MapWndDinner::isAreaMissionAllCleared(int area)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
    if (dinner == nullptr || missions == nullptr)
        return true;
    const auto& progress = dinner->getAreaMissionProgress();
    for (const auto& [id, mission] : missions->dinnerAreaMissionMastMap) {
        if (mission == nullptr || mission->areaMapId != area)
            continue;
        const auto found = progress.find(id);
        if (found == progress.end() || found->second.isReceivedReward == 0)
            return false;
    }
    return true;
}

void MapWndDinner::onTutorialStep(int tutorialStepId)
{
    mapmission::showForTutorialStep(menuPlayer, tutorialStepId);
}

anim::CustomSprite* MapWndDinner::getTutorialFocusPartForSubMap(int)
{
    return mapmission::tutorialFocusPart(menuPlayer);
}

void MapWndDinner::refreshAreaMissionButton()
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_missionbutton_button_act_1") : nullptr;
    if (act == nullptr)
        return;
    const bool receivable = hasReceivableAreaMission(missionArea);
    act->setPartVisible("effect_1", receivable);
    act->setPartVisible("eff_flare_rot_2_eff_flare_rot_2", receivable);
    // setAreaMissionButtonActive starts the looping animation just before it calls this, so
    // without a waiting reward the loop is stopped at its first frame.
    if (!receivable)
        act->pauseAtFrame(0);
    if (anim::Player* icon = act->getPartPlayer("button_mission_dummy"))
        icon->setPartVisible("ui_badge_fin", isAreaMissionAllCleared(missionArea));
}

void MapWndDinner::scrollToStageOfArea(int area, int stageId, const Continuation& then)
{
    const auto nodes = areaNodes.find(area);
    const auto button = stageButtonPlayers.find(stageId);
    if (scrollView == nullptr || nodes == areaNodes.end() || nodes->second.page == nullptr
        || button == stageButtonPlayers.end() || button->second->getParent() == nullptr) {
        // The page is not built: the general scroll finds the area.
        scrollToStage(area, stageId, then);
        return;
    }
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    // Chooses the offset that puts the stage at mid-screen. The stage's height is the page
    // position plus that of the button's parent, as the button hangs on a part of the page. With a
    // visible height of 1334, a page at 2000 and a parent at 300, y is 667 - 2000 - 300 = -1633.
    const float y
        = visibleHeight * 0.5f - nodes->second.page->getPositionY() - button->second->getParent()->getPositionY();
    // The horizontal offset is carried over, so the move is purely vertical.
    const engine::Vec2 target(scrollView->getContentOffset().x, y);
    auto* move = engine::EaseInOut::create(engine::MoveTo::create(0.33333334f, target), 5.0f);
    scrollView->runScrollAction(engine::Sequence::create(move, engine::CallFunc::create([then] {
        if (then)
            then();
    }),
        nullptr));
}
