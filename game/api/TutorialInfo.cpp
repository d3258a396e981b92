#include "game/api/TutorialInfo.h"

#include "game/api/ClientState.h"

TutorialInfo* TutorialInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getTutorialInfo() : nullptr;
}
