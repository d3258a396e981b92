#include "game/api/FriendInviteInfo.h"

#include "game/api/ClientState.h"

FriendInviteInfo* FriendInviteInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getFriendInviteInfo() : nullptr;
}
