#include "game/api/MapInfo.h"

#include "game/api/ClientState.h"

MapInfo* MapInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getMapInfo() : nullptr;
}
