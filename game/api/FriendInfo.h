// FriendInfo: the client's holder of the player's friends, friend offers, recommendations, search
// results and event friends, as the last answers that carried each list gave them.
#pragma once

#include "game/api/PlayerToPlayerSendData.h"
#include "game/api/SimplePlayerData.h"

struct GiftboxData;

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FriendData : public SimplePlayerData {
public:
    FriendData() = default;
    ~FriendData() override = default;

    virtual int32_t getFriendStatus() const { return _friendStatus; }
    virtual void setFriendStatus(int32_t status) { _friendStatus = status; }
    virtual int32_t getRank() const { return _rank; }
    virtual void setRank(int32_t rank) { _rank = rank; }
    virtual int64_t getFriendDate() const { return _friendDate; }
    virtual void setFriendDate(int64_t date) { _friendDate = date; }
    virtual int64_t getLastActiveDate() const { return _lastActiveDate; }
    virtual void setLastActiveDate(int64_t date) { _lastActiveDate = date; }
    // The linked provider (1: linked) and its text; no friend answer carries them.
    int32_t providerNumber = 0;
    std::string providerText;

private:
    int32_t _friendStatus = -1;
    int32_t _rank = 0;
    int64_t _friendDate = 0;
    int64_t _lastActiveDate = 0;
};

struct EventFriendData {
    std::string eventId;
    std::string playerId;
    int32_t rank = 0;
    int32_t eventMapId = 0;
    int32_t eventStageId = 0;
    int32_t eventStageFlagCount = 0;
    int32_t eventStageGreatFlagCount = 0;
};

class FriendInfo {
public:
    using FriendMap = std::map<std::string, std::unique_ptr<FriendData>>;
    using PlayerMap = std::map<std::string, std::unique_ptr<SimplePlayerData>>;

    FriendInfo() = default;
    virtual ~FriendInfo() = default;
    FriendInfo(const FriendInfo&) = delete;
    FriendInfo& operator=(const FriendInfo&) = delete;

    // The holder of the registered client state; null when none is registered.
    static FriendInfo* getInstance();

    FriendMap& friends() { return _friends; }
    PlayerMap& offers() { return _offers; }
    PlayerMap& offered() { return _offered; }
    PlayerMap& recommends() { return _recommends; }
    PlayerMap& searchResults() { return _searchResults; }
    const FriendMap& friends() const { return _friends; }
    const PlayerMap& offers() const { return _offers; }
    const PlayerMap& offered() const { return _offered; }
    const PlayerMap& recommends() const { return _recommends; }
    const PlayerMap& searchResults() const { return _searchResults; }

    // The player's own record as the friend screens show it; null until one is made.
    FriendData* getMyPlayerData() { return _myPlayerData.get(); }
    void setMyPlayerData(std::unique_ptr<FriendData> data) { _myPlayerData = std::move(data); }

    const FriendData* findFriend(const std::string& playerId) const
    {
        const auto found = _friends.find(playerId);
        return found == _friends.end() ? nullptr : found->second.get();
    }

    void clearEventFriends() { _eventFriends.clear(); }
    // Replaces the record of (event id, player id), or appends one.
    void setEventFriend(const EventFriendData& data);
    const std::vector<EventFriendData>* findEventFriends(const std::string& eventId) const
    {
        const auto found = _eventFriends.find(eventId);
        return found == _eventFriends.end() ? nullptr : &found->second;
    }

    // What the own player has sent to each other player, by player id.
    using SendRecordMap = std::map<std::string, std::unique_ptr<PlayerToPlayerSendData>>;
    // Makes the player's record when it is the first one, then adds the entry.
    void addPlayerToPlayerSend(
        const std::string& playerId, PlayerToPlayerSendData::ESendType sendType, int32_t mapId);
    const PlayerToPlayerSendData* findPlayerToPlayerSend(const std::string& playerId) const
    {
        const auto found = _sendRecords.find(playerId);
        return found == _sendRecords.end() ? nullptr : found->second.get();
    }
    void clearPlayerToPlayerSend() { _sendRecords.clear(); }
    // The game day changed: each record forgets one clover request and one clover present.
    void removeDailyPlayerToPlayerSend();

    // --- Answers to friends' gifts ------------------------------------------------------------
    // No clover has been presented to the player today.
    bool canPresentClover(const std::string& playerId) const;
    // Presents a clover in reply; a successful answer records the present. The callback runs on
    // every answer that reaches the requester.
    void reqPresentCloverAsReply(
        const std::string& playerId, const std::function<void()>& callback, bool showLoading);
    // Answers a gift or a request with a present of the matching kind (3 a clover for a clover
    // request, 6 a key for any other request, else 7, which is recorded for the sender); the
    // callback gets the kind.
    void reqReplyGift(
        const GiftboxData& gift, const std::function<void(PlayerToPlayerSendData::ESendType)>& callback);

private:
    std::unique_ptr<FriendData> _myPlayerData;
    SendRecordMap _sendRecords;
    FriendMap _friends;
    PlayerMap _offers;
    PlayerMap _offered;
    PlayerMap _recommends;
    PlayerMap _searchResults;
    std::map<std::string, std::vector<EventFriendData>> _eventFriends;
};
