#include "game/api/DinnerMissionInfo.h"

#include "game/api/ClientState.h"

DinnerMissionInfo* DinnerMissionInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getDinnerMissionInfo() : nullptr;
}
