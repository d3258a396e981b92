// MapBaseWnd: which tutorial the player's progress calls for after the opening or a stage.
// A tutorial without a row in the tutorial table is not due: starting it would start nothing
// and post no end, and the chain waiting for that end would stall.
#include "game/map/MapBaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/GameData.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapLookups.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

namespace {

using maplookup::run;

// Without TutorialInfo, a tutorial counts as not cleared.
bool isCleared(int id)
{
    const TutorialInfo* info = TutorialInfo::getInstance();
    return info != nullptr && info->isCleared(id);
}

// Id 0 stands for no tutorial. Only the result of the lookup matters; the step it fills in is
// dropped.
bool hasRow(int id)
{
    uirole::TutorialStep step;
    return id != 0 && uirole::tutorials().findTutorial(id, step);
}

} // namespace

bool MapBaseWnd::isTutorialDue(int tutorialId)
{
    if (tutorialId == 0 || isCleared(tutorialId))
        return false;
    if (!hasRow(tutorialId)) {
        engine::log("MapBaseWnd: tutorial %d has no row; not due", tutorialId);
        return false;
    }
    return true;
}

// Starts at most one tutorial: 10101 first, then the one triggered by the highest cleared stage,
// then those of the last unlocked map. onDone runs at once when none starts, or on an end event
// where onEnd was set up. On the remaining paths the tutorial takes over and onDone is not run.
void MapBaseWnd::checkAndPlayTutorial(const Continuation& onDone)
{
    if (static_cast<int>(getCreateCode()) == 103) {
        run(onDone);
        return;
    }
    if (isTutorialDue(10101)) {
        startTutorial(10101);
        return;
    }
    maprole::MapTutorials& roles = maprole::mapTutorials();
    // The listener holds its own copy of onDone, which outlives this call.
    const auto onEnd = [this, onDone](const char* event) {
        eventManager.addListener(event, [onDone](engine::EventCustom*) { run(onDone); });
    };
    const int stageId = roles.getHighestClearedStageId();
    const int found = stageId > 0 ? roles.findTutorialByTrigger(3, stageId) : 0;
    // If one of these conditions fails, control goes on to the map unlock tutorials below, not
    // straight to onDone.
    if (found != 0 && !isCleared(found) && roles.hasClearedRecord(stageId) && hasRow(found)) {
        switch (found) {
        case 70301: {
            // One trigger stands for three lessons: hasOwnQuros picks 80101 whatever the gacha
            // count; otherwise a count above 0 picks 70401. The id may now differ from found,
            // whose row was tested above, so its own row is tested too.
            int id = 70301;
            if (roles.hasOwnQuros())
                id = 80101;
            else if (roles.getGachaCount(0) > 0)
                id = 70401;
            if (!hasRow(id)) {
                run(onDone);
                return;
            }
            onEnd("event_TutorialEnd");
            startTutorial(id);
            return;
        }
        case 90301:
            // Put off, not dropped: the tutorial is not marked done here, so a later check can
            // still start it.
            if (!uirole::serverClock().hasServerTime() || !roles.hasOwnQuros()) {
                run(onDone);
                return;
            }
            onEnd("event_TutorialEnd");
            startTutorial(found);
            return;
        case 180101:
        case 190101:
            eventManager.addListener(
                "event_CloseDialogOption", [this](engine::EventCustom*) { dispNoticeIfDue(nullptr); });
            if (uirole::tutorials().isSkippedTutorial(found))
                onEnd("event_TutorialEnd");
            else
                // The chain ends here, and the button the lesson points at acts only on an active
                // map: held inactive by the chain (after a result), the lesson could never end.
                setActive(true);
            startTutorial(found);
            return;
        case 200301:
            // A pageFraction of 1.67 centres the point 0.5 * 1.67 = 0.835 of the area's height
            // above its position. The tutorial starts right away, without waiting for the scroll
            // to end.
            scrollMap(1, nullptr, 1.67f);
            startTutorial(found);
            return;
        case 250301:
            if (roles.needsTitleTutorial()) {
                onEnd("event_CloseDialogOption");
                startTutorial(found);
                return;
            }
            // Marked done although it was not played, so that later checks do not choose it again.
            roles.markTutorialDone(found);
            run(onDone);
            return;
        case 300301:
            if (roles.getAccountLinkState() != 0) {
                roles.markTutorialDone(found);
                run(onDone);
                return;
            }
            onEnd("event_CloseDialogOption");
            startTutorial(found);
            return;
        default:
            onEnd("event_TutorialEnd");
            startTutorial(found);
            return;
        }
    }
    const int mapId = roles.getLastUnlockedNormalMapId();
    // The second tutorial is tried only when the first did not start, so this call does not start
    // both.
    if (checkAndPlayMapUnlockTutorial(mapId))
        return;
    if (checkAndPlayMapUnlockAfterTutorial(mapId)) {
        onEnd("event_TutorialEnd");
        return;
    }
    run(onDone);
}

bool MapBaseWnd::checkAndPlayMapUnlockTutorial(int mapId)
{
    const int id = maprole::mapTutorials().findTutorialByTrigger(11, mapId);
    if (!isTutorialDue(id))
        return false;
    startTutorial(id);
    // After 201101 the follow-up for the same map comes as soon as the option dialog closes,
    // without waiting for another checkAndPlayTutorial.
    if (id == 201101)
        eventManager.addListener("event_CloseDialogOption",
            [this, mapId](engine::EventCustom*) { checkAndPlayMapUnlockAfterTutorial(mapId); });
    return true;
}

bool MapBaseWnd::checkAndPlayMapUnlockAfterTutorial(int mapId)
{
    const int id = maprole::mapTutorials().findTutorialByTrigger(12, mapId);
    if (!isTutorialDue(id))
        return false;
    startTutorial(id);
    // When checkAndPlayTutorial is the caller, it adds a listener for onDone to the same event, so
    // one end both shows due notices and continues the chain.
    eventManager.addListener("event_TutorialEnd", [this](engine::EventCustom*) { dispNoticeIfDue(nullptr); });
    return true;
}

// Prepares the control that a tutorial step needs; a footer or menu that does not exist is passed
// over.
void MapBaseWnd::setUpButtonTutorial(int type)
{
    const auto enable = [](anim::Player* target, const char* part) {
        if (target != nullptr)
            target->setButtonEnabled(part, true);
    };
    switch (type) {
    case 2003:
        enable(footerPlayer, "button_all_foot_quro_1");
        return;
    case 2004:
        enable(footerPlayer, "button_all_foot_gacha_1");
        return;
    case 2005:
        // Closing the gift box requests notice data, then checks the login bonus, and only then
        // plays the current step. That step is looked up at the end, not captured here, because it
        // may change in between; without one, nothing is played.
        eventManager.addListener("event_CloseDialogGiftBox", [this](engine::EventCustom*) {
            maprole::mapNotices().requestNoticeData(guarded([this] {
                checkAndDispLoginBonus(guarded([this] {
                    uirole::TutorialStep step;
                    if (uirole::tutorials().getCurrentStep(step))
                        playTutorial(step.tutorialId);
                }));
            }));
        });
        enable(footerPlayer, "button_all_foot_gift_1");
        if (footerPlayer != nullptr)
            footerPlayer->setPartBadgeNumber(
                "badge_new_gift", giftBadgeCount, engine::Color3B(255, 255, 255), giftBadgeCount > 0);
        return;
    case 2006:
        if (menuPlayer != nullptr) {
            menuPlayer->setPartVisible("button_mission_mission_daily_1", true);
            menuPlayer->setPartVisible("layout_time_dailymission_1", true);
        }
        return;
    case 2008:
        rollingButton = createRollingButton();
        eventManager.addListener("event_CloseDialogQuroRoll", [this](engine::EventCustom*) {
            uirole::TutorialStep step;
            if (uirole::tutorials().getCurrentStep(step))
                playTutorial(step.tutorialId);
        });
        return;
    case 2010:
        enable(footerPlayer, "button_all_foot_otoku_1");
        return;
    default:
        onTutorialStep(type);
        return;
    }
}

// Returns null when the player or the part is missing. sizeIndex is set before the switch, so it
// holds a value even then.
anim::CustomSprite* MapBaseWnd::getTutorialFocusPart(int type, int& sizeIndex)
{
    sizeIndex = 2;
    const auto part = [](anim::Player* target, const std::string& name) -> anim::CustomSprite* {
        return target != nullptr ? target->getPart(name) : nullptr;
    };
    switch (type) {
    case 2001: {
        uirole::TutorialStep step;
        const TutorialInfo* info = TutorialInfo::getInstance();
        if (!uirole::tutorials().getCurrentStep(step) || info == nullptr)
            return nullptr;
        const TutorialMast* row = info->tutorialMastMap.find(step.tutorialId);
        // A missing tutorial row and a stage without a button both end in end(), so one test
        // covers them.
        const auto button = row != nullptr ? stageButtonPlayers.find(row->stage) : stageButtonPlayers.end();
        if (button == stageButtonPlayers.end())
            return nullptr;
        // On a dinner map the last character of the animation's name picks the part: a name ending
        // in 2 leads to "button_stage_dinner_2". The test for an empty name keeps size() - 1 from
        // wrapping around.
        const std::string anime = button->second->getPlayAnimeName();
        if (getMapType() == GameData::kDinnerMode && !anime.empty())
            return part(button->second, "button_stage_dinner_" + anime.substr(anime.size() - 1));
        return part(button->second, anime);
    }
    case 2002:
        return part(hitAreaPlayer, hitAreaPartName);
    case 2003:
        return part(footerPlayer,
            maprole::mapTutorials().hasOwnQuros() ? "ch_footer_ch_footer_wait_1" : "button_all_foot_quro_1");
    case 2004:
        return part(footerPlayer, "button_all_foot_gacha_1");
    case 2005:
        return part(footerPlayer, "button_all_foot_gift_1");
    case 2006:
        return part(menuPlayer, "button_mission_mission_daily_1");
    case 2008:
        return part(menuPlayer, getRollingButtonName());
    case 2009:
        return part(footerPlayer, "button_all_foot_option");
    case 2010:
        return part(footerPlayer, "button_all_foot_otoku_1");
    case 2201:
        return part(headerPlayer, "ui_map_header_base_1");
    case 2202:
        return part(headerPlayer, "ui_map_header_base_3");
    case 2203:
        return part(headerPlayer, "ui_map_header_base_4");
    default:
        return getTutorialFocusPartForSubMap(type);
    }
}

anim::CustomSprite* MapBaseWnd::getTutorialButtonPart(int type)
{
    // Type 2003 is the one case that differs from the focus part: the footer button is returned
    // even when hasOwnQuros makes getTutorialFocusPart point elsewhere.
    if (type == 2003)
        return footerPlayer != nullptr ? footerPlayer->getPart("button_all_foot_quro_1") : nullptr;
    int sizeIndex = 2;
    return getTutorialFocusPart(type, sizeIndex);
}
