/*
 * Delegates to ClientState on each call, so no pointer is cached here.
 */
#include "game/api/BeginnerMissionInfo.h"

#include "game/api/ClientState.h"

BeginnerMissionInfo* BeginnerMissionInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getBeginnerMissionInfo() : nullptr;
}
