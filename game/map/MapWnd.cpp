#include "game/map/MapWnd.h"

#include "game/api/EventTutorialInfo.h"
#include "game/api/GameData.h"
#include "game/ui/UiFrameRoles.h"

bool IndoorMapWnd::checkAndPlayEventTutorial(int tutorialId)
{
    const EventTutorialInfo* info = EventTutorialInfo::getInstance();
    if (info == nullptr || info->tutorialMastMap.find(tutorialId) == nullptr)
        return false;
    const GameData* game = GameData::getInstance();
    const std::string runningEvent = game != nullptr ? game->getEventId() : std::string();
    if (uirole::tutorials().isPlaying() || info->isCleared(runningEvent, tutorialId))
        return false;
    startTutorial(tutorialId);
    return true;
}
