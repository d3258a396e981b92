#include "game/api/CommodityInfo.h"

#include "game/api/ClientState.h"

CommodityInfo* CommodityInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getCommodityInfo() : nullptr;
}
