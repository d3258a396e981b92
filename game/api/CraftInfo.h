// CraftInfo: the client's holder of the craft event tables, beside the craft event's player data. Its master tables are
// filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/FriendInfo.h"
#include "game/api/masters/CraftInfoMasters.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct CraftItemData {
    int32_t craftItemId = 0;
    int32_t amount = 0;
};

struct CraftRewardData {
    int32_t rewardType = 0;
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};

struct CraftDeliverablesData {
    int32_t deliverablesLv = 0;
    int32_t craftCount = 0;
};

struct CraftRankingData {
    std::string playerId;
    int32_t rank = 0;
    int32_t amount = 0;
};

// One craft item's ranking.
struct CraftData {
    int32_t craftItemId = 0;
    std::vector<CraftRankingData> craftRankingDataList;
};

class CraftTeamPlayerData : public FriendData {
public:
    CraftTeamPlayerData() = default;
    ~CraftTeamPlayerData() override = default;

    virtual int64_t getNextHelpRecoveryTime() const { return _nextHelpRecoveryTime; }
    virtual void setNextHelpRecoveryTime(int64_t time) { _nextHelpRecoveryTime = time; }
    virtual int64_t getLastHelpReceiveTime() const { return _lastHelpReceiveTime; }
    virtual void setLastHelpReceiveTime(int64_t time) { _lastHelpReceiveTime = time; }

private:
    int64_t _nextHelpRecoveryTime = 0;
    int64_t _lastHelpReceiveTime = 0;
};

class CraftInfo : public CraftInfoMasters {
public:
    CraftInfo() = default;
    ~CraftInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static CraftInfo* getInstance();

    // The craft help answer's values: helpers and the percentage a craft result adds to its points.
    int32_t helpPlayerCount = 0;
    int32_t helpBoostValue = 0;
    // The team's cheer: the help boost percentage, and its rank 0-5 (50, 100, 150, 180, 200).
    int32_t getCheerBoostRate() const { return helpBoostValue; }
    static int32_t cheerRankOf(int32_t cheer);
    int32_t getCheerRank() const { return cheerRankOf(helpBoostValue); }
    // The craft information answer's values.
    int32_t dispStatus = 0;
    int32_t teamId = 0;
    int32_t preDeliverablesLevel = 0;
    int32_t deliverablesLevel = 0;
    int32_t teamCraftCount = 0;
    // The craft item the last craft stage result added to, and how many.
    int32_t targetCraftItemId = 0;
    int32_t targetCraftItemCount = 0;
    // The player's team (the own player included), by player id.
    std::map<std::string, std::unique_ptr<CraftTeamPlayerData>> craftTeamPlayerMap;
    CraftTeamPlayerData* getCraftTeamPlayer(const std::string& playerId)
    {
        const auto found = craftTeamPlayerMap.find(playerId);
        return found == craftTeamPlayerMap.end() ? nullptr : found->second.get();
    }
    // The lists of the craft answers, each in answer order.
    std::vector<CraftItemData> playerCraftItemList;
    std::vector<CraftData> craftDataList;
    std::vector<CraftRewardData> craftGetRewardList;
    std::vector<std::string> craftMessagePlayerList;
    std::vector<std::string> photoMessagePlayerList;
    std::vector<CraftDeliverablesData> craftDeliverablesList;
};
