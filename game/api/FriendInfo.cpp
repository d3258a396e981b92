#include "game/api/FriendInfo.h"

#include "game/api/ClientState.h"

FriendInfo* FriendInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getFriendInfo() : nullptr;
}

void FriendInfo::setEventFriend(const EventFriendData& data)
{
    std::vector<EventFriendData>& list = _eventFriends[data.eventId];
    for (EventFriendData& entry : list)
        if (entry.playerId == data.playerId) {
            entry = data;
            return;
        }
    list.push_back(data);
}
