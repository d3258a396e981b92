#include "game/api/GachaInfo.h"

#include "game/api/ClientState.h"

GachaInfo* GachaInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGachaInfo() : nullptr;
}
