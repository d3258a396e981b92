#include "game/api/GimmickInfo.h"

#include "game/api/ClientState.h"

GimmickInfo* GimmickInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGimmickInfo() : nullptr;
}
