// PlayerToPlayerSendData: what the own player has sent to one other player (clover requests and
// presents, map-unlock requests and the gift replies to that player's requests), in the order
// sent. The friend state keeps one per player id. The daily removal forgets one clover request
// and one clover present; map-unlock records stay until the whole record is cleared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlayerToPlayerSendData {
public:
    enum ESendType : int32_t {
        SEND_TYPE_REQUEST_CLOVER = 2,
        // Passed with gift replies; never recorded by the friend state.
        SEND_TYPE_REPLY_GIFT_CLOVER = 3,
        SEND_TYPE_PRESENT_CLOVER = 4,
        SEND_TYPE_REQUEST_MAP_UNLOCK = 5,
        // Passed with gift replies of another commodity; never recorded either.
        SEND_TYPE_REPLY_GIFT_OTHER = 6,
        SEND_TYPE_REPLY_GIFT_MAP_UNLOCK = 7,
    };

    struct SendData {
        ESendType sendType = SEND_TYPE_REQUEST_CLOVER;
        // The map of a map-unlock record; 0 for clover records.
        int32_t mapId = 0;
    };

    PlayerToPlayerSendData() = default;
    ~PlayerToPlayerSendData() { clear(); }
    PlayerToPlayerSendData(const PlayerToPlayerSendData&) = delete;
    PlayerToPlayerSendData& operator=(const PlayerToPlayerSendData&) = delete;

    // Forgets the player id and every record.
    void clear();
    // Takes the player id, then appends the record (equal records are kept twice).
    void addSendData(const std::string& playerId, ESendType sendType, int32_t mapId);
    // Removes the first clover request, then the first clover present; nothing else.
    void removeDailyRecords();

    bool isRequestedClover() const;
    bool isPresentedClover() const;
    bool isRequestedMapUnlock(int32_t mapId) const;
    bool hasReplyGiftMapUnlock(int32_t mapId) const;

    const std::string& getPlayerId() const { return playerId; }
    const std::vector<std::unique_ptr<SendData>>& getSendDataList() const { return sendDataList; }

private:
    bool has(ESendType type, bool anyMap, int32_t mapId) const;
    void removeFirst(ESendType type);

    std::string playerId;
    std::vector<std::unique_ptr<SendData>> sendDataList;
};
