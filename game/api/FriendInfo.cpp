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

void FriendInfo::addPlayerToPlayerSend(
    const std::string& playerId, PlayerToPlayerSendData::ESendType sendType, int32_t mapId)
{
    std::unique_ptr<PlayerToPlayerSendData>& record = _sendRecords[playerId];
    if (record == nullptr)
        record = std::make_unique<PlayerToPlayerSendData>();
    record->addSendData(playerId, sendType, mapId);
}

void FriendInfo::removeDailyPlayerToPlayerSend()
{
    for (auto& [id, record] : _sendRecords)
        record->removeDailyRecords();
}
