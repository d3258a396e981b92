#include "game/api/MissionInfo.h"

#include "game/api/ClientState.h"

MissionInfo* MissionInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getMissionInfo() : nullptr;
}
