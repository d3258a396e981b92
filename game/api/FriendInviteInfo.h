// FriendInviteInfo: the client's holder of the invitation tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/FriendInviteInfoMasters.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FriendInviteInfo : public FriendInviteInfoMasters {
public:
    FriendInviteInfo() = default;
    ~FriendInviteInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static FriendInviteInfo* getInstance();

    // An invited player, keyed by the invite count that reached it.
    struct InvitedPlayer {
        // Set in the name-change answer's invitations.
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
        int32_t inviteCount = 0;
        // Not in the invitation answer.
        int32_t extraValue = 0;
        std::string extraText;
    };
    struct AchievementReward {
        int32_t inviteCount = 0;
        int32_t commodityId = 0;
        int32_t paramId = 0;
        int32_t amount = 0;
    };
    // One event's invitations.
    struct InviteData {
        std::string eventId;
        int32_t inviteCount = 0;
        std::map<int32_t, InvitedPlayer> players;
        std::map<int32_t, AchievementReward> rewards;
    };
    std::vector<InviteData> inviteDataList;
    // The invitations of the last name-change answer, in answer order.
    std::vector<InvitedPlayer> invitations;
    void clear()
    {
        inviteDataList.clear();
        invitations.clear();
    }
};
