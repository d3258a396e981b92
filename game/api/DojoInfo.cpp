#include "game/api/DojoInfo.h"

#include "game/api/ClientState.h"

DojoInfo* DojoInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getDojoInfo() : nullptr;
}
