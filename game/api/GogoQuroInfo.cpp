#include "game/api/GogoQuroInfo.h"

#include "game/api/ClientState.h"

GogoQuroInfo* GogoQuroInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGogoQuroInfo() : nullptr;
}
