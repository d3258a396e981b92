// FriendInfo: the client's holder of the player's friends, friend offers, recommendations, search
// results and event friends, as the last answers that carried each list gave them.
#pragma once

#include "game/api/PlayerToPlayerSendData.h"
#include "game/api/SimplePlayerData.h"

class HttpData;
struct GiftboxData;
struct PlayerMapUnlockKeyData;

#include <rapidjson/fwd.h>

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

    virtual int32_t getFacebookFlg() const { return _facebookFlg; }
    virtual void setFacebookFlg(int32_t flag) { _facebookFlg = flag; }
    virtual std::string getPictureUrl() const { return _pictureUrl; }
    virtual void setPictureUrl(const std::string& url) { _pictureUrl = url; }
    virtual int32_t getFriendStatus() const { return _friendStatus; }
    virtual void setFriendStatus(int32_t status) { _friendStatus = status; }
    virtual int32_t getRank() const { return _rank; }
    virtual void setRank(int32_t rank) { _rank = rank; }
    virtual int64_t getFriendDate() const { return _friendDate; }
    virtual void setFriendDate(int64_t date) { _friendDate = date; }
    virtual int64_t getLastActiveDate() const { return _lastActiveDate; }
    virtual void setLastActiveDate(int64_t date) { _lastActiveDate = date; }

    // The picture's source as the icon helpers ask for it.
    int32_t getPictureType() const { return _facebookFlg; }

    // Picture 1, friend status -1, every other number 0, texts and the list empty.
    void clear();

private:
    int32_t _facebookFlg = 0;
    std::string _pictureUrl;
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
    // What each send wrapper runs once the request succeeded.
    using Completion = std::function<void()>;
    using ReplyCompletion = std::function<void(PlayerToPlayerSendData::ESendType)>;
    using RequestCallback = std::function<void(HttpData*)>;

    enum FacebookFlg : int32_t {
        FACEBOOK_FLG_GAME_ICON = 0,
        FACEBOOK_FLG_PICTURE_URL = 1,
    };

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

    // --- Friends ---------------------------------------------------------------------------------
    const FriendMap& getPlayerDataMap() const { return _friends; }
    FriendData* getPlayerData(const std::string& playerId) const;
    const FriendData* findFriend(const std::string& playerId) const { return getPlayerData(playerId); }
    // The own player's entry of the friends map; null when the last list left it out.
    FriendData* getMyPlayerData() const;
    // Creates or updates one friend from the friend-list answer's values.
    void setFriendData(const FriendData& data);
    // A newly accepted friend, ranked among the others by its flag count.
    void addFriend(const SimplePlayerData* player);
    // Also drops the player's stage ranking row; the friends below move up one place.
    bool removeFriend(const std::string& playerId);
    // Every friend with a downloaded picture, the own entry kept.
    void removeFacebookFriends();
    void clearPlayerDataMap() { _friends.clear(); }
    bool removePlayerData(const std::string& playerId) { return _friends.erase(playerId) > 0; }

    // --- Event friends ---------------------------------------------------------------------------
    void clearEventFriends() { _eventFriends.clear(); }
    void clearEventFriendDataMap() { _eventFriends.clear(); }
    // Replaces the record of (event id, player id), or appends one.
    void setEventFriend(const EventFriendData& data);
    const std::vector<EventFriendData>* findEventFriends(const std::string& eventId) const
    {
        const auto found = _eventFriends.find(eventId);
        return found == _eventFriends.end() ? nullptr : &found->second;
    }
    const std::vector<EventFriendData>* getEventFriendDataList(const std::string& eventId) const
    {
        return findEventFriends(eventId);
    }
    const EventFriendData* getEventFriendData(const std::string& eventId, const std::string& playerId) const;
    const EventFriendData* getMyEventFriendData(const std::string& eventId) const;

    // --- The four player lists -------------------------------------------------------------------
    const SimplePlayerData* getOfferPlayerData(const std::string& playerId) const { return find(_offers, playerId); }
    const SimplePlayerData* getOfferedPlayerData(const std::string& playerId) const { return find(_offered, playerId); }
    const SimplePlayerData* getRecommendPlayerData(const std::string& playerId) const
    {
        return find(_recommends, playerId);
    }
    const SimplePlayerData* getSearchPlayerData(const std::string& playerId) const
    {
        return find(_searchResults, playerId);
    }
    const PlayerMap& getSearchPlayerDataMap() const { return _searchResults; }
    void addOfferPlayerData(const SimplePlayerData* player) { copyInto(_offers, player); }
    void addOfferPlayer(const SimplePlayerData* player) { addOfferPlayerData(player); }
    void addOfferedPlayerData(const SimplePlayerData* player) { copyInto(_offered, player); }
    void addRecommendPlayerData(const SimplePlayerData* player) { copyInto(_recommends, player); }
    bool removeOfferPlayerData(const std::string& playerId) { return _offers.erase(playerId) > 0; }
    bool removeOfferedPlayerData(const std::string& playerId) { return _offered.erase(playerId) > 0; }
    void removeSearchPlayerData(const std::string& playerId) { _searchResults.erase(playerId); }
    void clearOfferPlayerDataMap() { _offers.clear(); }
    void clearOfferedPlayerDataMap() { _offered.clear(); }
    void clearRecommendPlayerDataMap() { _recommends.clear(); }
    void clearSearchPlayerDataMap() { _searchResults.clear(); }

    // --- Counts ----------------------------------------------------------------------------------
    // Friends with that picture flag; the own entry never counts.
    int32_t countPlayersWithFacebookFlg(int32_t flag) const;
    int32_t getFriendCount() const { return countPlayersWithFacebookFlg(FACEBOOK_FLG_GAME_ICON); }
    // The friend limit of the player's last unlocked map; 0 when that map has no row.
    int32_t getMaxFriendCount() const;

    // --- Send records ----------------------------------------------------------------------------
    // What the own player has sent to each other player, by player id.
    using SendRecordMap = std::map<std::string, std::unique_ptr<PlayerToPlayerSendData>>;
    // Makes the player's record when it is the first one, then adds the entry.
    void addPlayerToPlayerSend(const std::string& playerId, PlayerToPlayerSendData::ESendType sendType, int32_t mapId);
    void addPlayerToPlayerSendData(
        const std::string& playerId, PlayerToPlayerSendData::ESendType sendType, int32_t mapId)
    {
        addPlayerToPlayerSend(playerId, sendType, mapId);
    }
    const PlayerToPlayerSendData* findPlayerToPlayerSend(const std::string& playerId) const
    {
        const auto found = _sendRecords.find(playerId);
        return found == _sendRecords.end() ? nullptr : found->second.get();
    }
    const PlayerToPlayerSendData* getPlayerToPlayerSendData(const std::string& playerId) const
    {
        return findPlayerToPlayerSend(playerId);
    }
    void clearPlayerToPlayerSend() { _sendRecords.clear(); }
    void clearPlayerToPlayerSendDataMap() { _sendRecords.clear(); }
    // Empties the records, then adds each element of the object's "playerToPlayerSend"
    // (malformed elements skipped).
    void SetPlayerToPlayerSendFromJson(const rapidjson::Value& object);
    // The game day changed: each record forgets one clover request and one clover present.
    void resetDailySendData();
    void removeDailyPlayerToPlayerSend() { resetDailySendData(); }
    // A clover present to every friend but the own player.
    void setPresentedCloverAll();

    // Checks; each holds too for a player without records.
    bool canRequestClover(const std::string& playerId) const;
    bool canPresentClover(const std::string& playerId) const;
    bool canRequestMapUnlock(const std::string& playerId, int32_t mapId) const;
    bool canReplyGiftMapUnlock(const std::string& playerId, int32_t mapId) const;
    bool existsPresentableFriend() const;

    // --- Requests --------------------------------------------------------------------------------
    void reqFriendList(const RequestCallback& callback);
    void reqFriendOfferList(const RequestCallback& callback);
    void reqReplyFriendOffer(const std::string& playerId, bool accept, const RequestCallback& callback);
    void reqSendOffer(const std::string& playerId, const RequestCallback& callback);
    void sendOffer(const std::string& playerId, const RequestCallback& callback) { reqSendOffer(playerId, callback); }
    void reqStopOffer(const std::string& playerId, const RequestCallback& callback);
    void reqFriendCancel(const std::string& playerId, const RequestCallback& callback);
    void reqSearchFriend(const std::string& friendCode, const RequestCallback& callback);

    // Send wrappers. Only a successful answer writes the record and runs the completion; any
    // other answer shows the changed-list message, re-reads the friends and runs onFailed once
    // the message is closed.
    void reqRequestClover(const std::string& playerId, const Completion& completion, const Completion& onFailed = {});
    void reqPresentClover(const std::string& playerId, const Completion& completion, const Completion& onFailed = {});
    // One clover to every friend at once (a movie's reward); recorded for all of them on success.
    void reqPresentCloverAll(int32_t movieStatus, const Completion& completion, const Completion& onFailed = {});
    // The gift box's answer to a clover request: records only on success, completes always.
    void reqPresentCloverAsReply(const std::string& playerId, const Completion& completion, bool showIndicator);
    void reqRequestMapUnlock(
        const std::string& playerId, int32_t mapId, const Completion& completion, const Completion& onFailed = {});
    // Replies record before sending and report their kind on every answer.
    void reqReplyGift(const GiftboxData* gift, const ReplyCompletion& completion);
    void reqReplyGiftMapUnlock(const PlayerMapUnlockKeyData* key, const ReplyCompletion& completion);
    // The changed-list message with that title; closing it re-reads the friend list.
    void showSendErrorDialog(const std::string& titleKey, const Completion& onClosed = {});

    // The send record a successful clover present writes (shared with other clover senders).
    void notePresentedClover(const std::string& playerId)
    {
        addPlayerToPlayerSend(playerId, PlayerToPlayerSendData::SEND_TYPE_PRESENT_CLOVER, 0);
    }

private:
    static const SimplePlayerData* find(const PlayerMap& map, const std::string& playerId)
    {
        const auto found = map.find(playerId);
        return found == map.end() ? nullptr : found->second.get();
    }
    static void copyInto(PlayerMap& map, const SimplePlayerData* player);
    static std::string ownPlayerId();
    // Runs the send wrappers' answer rule.
    void sendResult(HttpData* data, const std::string& titleKey, const std::function<void()>& record,
        const Completion& completion, const Completion& onFailed);

    SendRecordMap _sendRecords;
    FriendMap _friends;
    PlayerMap _offers;
    PlayerMap _offered;
    PlayerMap _recommends;
    PlayerMap _searchResults;
    std::map<std::string, std::vector<EventFriendData>> _eventFriends;
};
