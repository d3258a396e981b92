#include "game/api/CraftInfo.h"

#include "game/api/ClientState.h"

CraftInfo* CraftInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getCraftInfo() : nullptr;
}

int32_t CraftInfo::cheerRankOf(int32_t cheer)
{
    if (cheer >= 200)
        return 5;
    if (cheer >= 180)
        return 4;
    if (cheer >= 150)
        return 3;
    if (cheer >= 100)
        return 2;
    return cheer >= 50 ? 1 : 0;
}
