#include "game/api/FriendInfo.h"

#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerInfo.h"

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

bool FriendInfo::canPresentClover(const std::string& playerId) const
{
    const PlayerToPlayerSendData* record = findPlayerToPlayerSend(playerId);
    return record == nullptr || !record->isPresentedClover();
}

void FriendInfo::reqPresentCloverAsReply(
    const std::string& playerId, const std::function<void()>& callback, bool showLoading)
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr) {
        if (callback)
            callback();
        return;
    }
    http->reqPresentClover(
        [this, playerId, callback](HttpData* data) {
            if (data != nullptr && data->getSystemResultCode() == 0)
                addPlayerToPlayerSend(playerId, PlayerToPlayerSendData::SEND_TYPE_PRESENT_CLOVER, 0);
            if (callback)
                callback();
        },
        playerId, showLoading);
}

void FriendInfo::reqReplyGift(
    const GiftboxData& gift, const std::function<void(PlayerToPlayerSendData::ESendType)>& callback)
{
    PlayerToPlayerSendData::ESendType kind = PlayerToPlayerSendData::SEND_TYPE_REPLY_GIFT_MAP_UNLOCK;
    if (gift.type == 13)
        kind = gift.commodityId == 101 ? PlayerToPlayerSendData::SEND_TYPE_REPLY_CLOVER
                                       : PlayerToPlayerSendData::SEND_TYPE_REPLY_MAP_UNLOCK;
    else
        addPlayerToPlayerSend(gift.sendPlayerId, kind, gift.mapId);
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr) {
        if (callback)
            callback(kind);
        return;
    }
    http->reqReplyGift(
        [kind, callback](HttpData*) {
            if (callback)
                callback(kind);
        },
        gift.sendPlayerId, gift.giftboxSeq, kind, gift.mapId);
}
