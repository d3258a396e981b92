/*
 * Keeps the sends to one recipient in a vector that grows at the end and is searched from the
 * front, so the first match is the oldest record of its type. The public queries share one search
 * that either compares the map id or ignores it.
 */
#include "game/api/PlayerToPlayerSendData.h"

#include <algorithm>

void PlayerToPlayerSendData::clear()
{
    playerId.clear();
    sendDataList.clear();
}

void PlayerToPlayerSendData::addSendData(const std::string& id, ESendType sendType, int32_t mapId)
{
    // The id is replaced while earlier records stay, so every call on one object has to name the
    // same player.
    playerId = id;
    auto record = std::make_unique<SendData>();
    record->sendType = sendType;
    record->mapId = mapId;
    sendDataList.push_back(std::move(record));
}

void PlayerToPlayerSendData::removeFirst(ESendType type)
{
    const auto found = std::find_if(sendDataList.begin(), sendDataList.end(),
        [type](const std::unique_ptr<SendData>& record) { return record->sendType == type; });
    // Erasing end() is undefined, so a type without a record has to be skipped here.
    if (found != sendDataList.end())
        sendDataList.erase(found);
}

void PlayerToPlayerSendData::removeDailyRecords()
{
    removeFirst(SEND_TYPE_REQUEST_CLOVER);
    removeFirst(SEND_TYPE_PRESENT_CLOVER);
}

bool PlayerToPlayerSendData::has(ESendType type, bool anyMap, int32_t mapId) const
{
    return std::any_of(sendDataList.begin(), sendDataList.end(), [=](const std::unique_ptr<SendData>& record) {
        return record->sendType == type && (anyMap || record->mapId == mapId);
    });
}

bool PlayerToPlayerSendData::isRequestedClover() const
{
    // With anyMap true the 0 is never compared.
    return has(SEND_TYPE_REQUEST_CLOVER, true, 0);
}

bool PlayerToPlayerSendData::isPresentedClover() const
{
    return has(SEND_TYPE_PRESENT_CLOVER, true, 0);
}

bool PlayerToPlayerSendData::isRequestedMapUnlock(int32_t mapId) const
{
    return has(SEND_TYPE_REQUEST_MAP_UNLOCK, false, mapId);
}

bool PlayerToPlayerSendData::hasReplyGiftMapUnlock(int32_t mapId) const
{
    return has(SEND_TYPE_REPLY_GIFT_MAP_UNLOCK, false, mapId);
}
