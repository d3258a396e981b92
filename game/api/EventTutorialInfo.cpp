#include "game/api/EventTutorialInfo.h"

#include "game/api/ClientState.h"

EventTutorialInfo* EventTutorialInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getEventTutorialInfo() : nullptr;
}

void EventTutorialInfo::clearMasterData()
{
    EventTutorialInfoMasters::clearMasterData();
    tutorialMastMap.clear();
    tutorialTextMastMap.clear();
    tutorialStageSetMastMap.clear();
}
