#include "game/api/GardeningInfo.h"

#include "game/api/ClientState.h"

GardeningInfo* GardeningInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGardeningInfo() : nullptr;
}
