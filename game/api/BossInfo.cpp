/*
 * Asks ClientState each time; without a registered state the result is null.
 */
#include "game/api/BossInfo.h"

#include "game/api/ClientState.h"

BossInfo* BossInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getBossInfo() : nullptr;
}
