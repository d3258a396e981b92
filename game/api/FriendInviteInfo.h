// FriendInviteInfo: the client's holder of the invitation campaign: the campaign tables (filled by
// the client's master-data ingest, ClientMasterIngest.h), the players this player invited with
// the rewards for invitation totals (the player-data answer), and the players who invited this
// player (the name-change answer). Readers get pointers that stay valid until the next clear of
// their member. Main thread only.
#pragma once

#include "game/api/masters/FriendInviteInfoMasters.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One invited player, seen by the inviter; keyed by inviteCount.
struct InvitePlayerData {
    std::string playerId;
    std::string playerName;
    int32_t pictureId = 0;
    int32_t pictureIdFlg = 0;
    int32_t titleId = 0;
    int32_t friendStatus = 0;
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
    int32_t inviteCount = 0;
};

// One inviter, seen by the invited player; keyed by playerId.
struct InvitedMeData {
    std::string eventId;
    std::string playerId;
    std::string playerName;
    int32_t pictureId = 0;
    int32_t pictureIdFlg = 0;
    int32_t titleId = 0;
    int32_t friendStatus = 0;
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};

// The reward for reaching an invitation total; keyed by inviteCount.
struct AchievementRewardData {
    int32_t inviteCount = 0;
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};

class FriendInviteInfo : public FriendInviteInfoMasters {
public:
    FriendInviteInfo() = default;
    ~FriendInviteInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static FriendInviteInfo* getInstance();

    void clearEventInviteMast() { clearMasterData(); }

    const std::string& getEventId() const { return _eventId; }
    void setEventId(const std::string& eventId) { _eventId = eventId; }
    int32_t getInviteCount() const { return _inviteCount; }
    void setInviteCount(int32_t count) { _inviteCount = count; }

    // Empties the invited players and the total rewards; the event id and count stay.
    void clearInviteData();
    // Updates the record of that inviteCount in place, or adds one and keeps the list ascending.
    void setInvitePlayerData(const InvitePlayerData& data);
    InvitePlayerData* getInvitePlayerData(int32_t inviteCount) const;
    const std::vector<std::unique_ptr<InvitePlayerData>>& getInvitePlayerList() const { return _invitePlayerList; }
    void setAchievementRewardData(const AchievementRewardData& data);
    AchievementRewardData* getAchievementRewardData(int32_t inviteCount) const;
    const std::vector<std::unique_ptr<AchievementRewardData>>& getAchievementRewardList() const
    {
        return _achievementRewardList;
    }

    void clearInvitedMeData();
    void setInvitedMeData(const InvitedMeData& data);
    // An empty id answers the first inviter in player-id order.
    InvitedMeData* getInvitedMeData(const std::string& playerId) const;
    const std::map<std::string, std::unique_ptr<InvitedMeData>>& getInvitedMeMap() const { return _invitedMe; }

    // The last campaign, in id text order, that started before the server's now; null when none.
    const EventInviteMast* getCurrentEventInviteMast() const;
    const EventInviteMast* getCurrentEventInviteMast(int64_t now) const;
    std::vector<const EventInviteRewardMast*> getEventInviteRewardMastList(
        const std::string& eventId, int32_t rewardType) const;

private:
    std::string _eventId;
    int32_t _inviteCount = 0;
    std::vector<std::unique_ptr<InvitePlayerData>> _invitePlayerList;
    std::vector<std::unique_ptr<AchievementRewardData>> _achievementRewardList;
    std::map<std::string, std::unique_ptr<InvitedMeData>> _invitedMe;
};
