// MapBaseWnd: which tutorial the player's progress calls for after the opening or a stage.
// A tutorial without a row in the tutorial table is not due: starting it would start nothing
// and post no end, and the chain waiting for that end would stall.
#include "game/map/MapBaseWnd.h"

#include "engine/core/CCLog.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

namespace {

void run(const MapBaseWnd::Continuation& continuation)
{
    if (continuation)
        continuation();
}

bool isCleared(int id)
{
    const TutorialInfo* info = TutorialInfo::getInstance();
    return info != nullptr && info->isCleared(id);
}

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
    const auto onEnd = [this, onDone](const char* event) {
        eventManager.addListener(event, [onDone](engine::EventCustom*) { run(onDone); });
    };
    const int stageId = roles.getHighestClearedStageId();
    const int found = stageId > 0 ? roles.findTutorialByTrigger(3, stageId) : 0;
    if (found != 0 && !isCleared(found) && roles.hasClearedRecord(stageId) && hasRow(found)) {
        switch (found) {
        case 70301: {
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
            startTutorial(found);
            return;
        case 200301:
            scrollMap(1, nullptr, 1.67f);
            startTutorial(found);
            return;
        case 250301:
            if (roles.needsTitleTutorial()) {
                onEnd("event_CloseDialogOption");
                startTutorial(found);
                return;
            }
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
    eventManager.addListener("event_TutorialEnd", [this](engine::EventCustom*) { dispNoticeIfDue(nullptr); });
    return true;
}
