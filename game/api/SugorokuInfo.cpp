#include "game/api/SugorokuInfo.h"

#include "game/api/ClientState.h"

SugorokuInfo* SugorokuInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getSugorokuInfo() : nullptr;
}
