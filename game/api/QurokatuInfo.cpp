/*
 * Reaches the activity line-up through ClientState; null without a state.
 */
#include "game/api/QurokatuInfo.h"

#include "game/api/ClientState.h"

QurokatuInfo* QurokatuInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getQurokatuInfo() : nullptr;
}
