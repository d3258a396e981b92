#include "game/api/CraftInfo.h"

#include "game/api/ClientState.h"

CraftInfo* CraftInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getCraftInfo() : nullptr;
}
