// CraftInfo: the client's holder of the craft event tables, beside the craft event's player data. Its master tables are
// filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/FriendInfo.h"
#include "game/api/masters/CraftInfoMasters.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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
    // A player listed again keeps one row, with the later values in the first row's place.
    void addCraftRankingData(const std::string& playerId, int32_t rank, int32_t amount);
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
    // The cheer boost as a level: 0 below 50, then 1 from 50, 2 from 100, 3 from 150, 4 from 180, 5 from 200.
    int32_t getHelpBoostLevel() const
    {
        return helpBoostValue >= 200 ? 5
            : helpBoostValue >= 180  ? 4
            : helpBoostValue >= 150  ? 3
            : helpBoostValue >= 100  ? 2
            : helpBoostValue >= 50   ? 1
                                     : 0;
    }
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
    // --- play state ------------------------------------------------------------------------------
    enum CraftPlayStatus { kNotHeld = 0, kNotJoined = 1, kPlaying = 2, kEnded = 3 };
    // The held craft event as the queries see it. The event list of this edition keeps no craft
    // entry; heldCraftEventOverride stands in for it where one is held (tests).
    struct HeldCraftEvent {
        std::string eventId;
        int64_t endDate = 0;
        int32_t aggregateTime = 0;
    };
    std::optional<HeldCraftEvent> heldCraftEventOverride;
    std::optional<HeldCraftEvent> getHeldCraftEvent() const;

    // The craft item (index 0-2) the next craft stage aims at.
    int32_t selectedCraftIndex = 0;
    int32_t getSelectedCraftItemId() const
    {
        return selectedCraftIndex == 1 || selectedCraftIndex == 2 ? selectedCraftIndex + 1 : 1;
    }

    CraftPlayStatus getCraftPlayStatus(int64_t now) const;
    CraftPlayStatus getCraftPlayStatus() const;
    int64_t getCraftEndDate() const;
    int32_t getAggregateMinutes() const;
    bool isAggregating(int64_t now) const;
    bool isAggregating() const;
    bool isMaxDeliverablesLevel() const { return deliverablesLevel == 5; }
    bool isDeliverablesLevelUp() const
    {
        return preDeliverablesLevel != 0 && preDeliverablesLevel != deliverablesLevel;
    }

    // --- lists -----------------------------------------------------------------------------------
    const CraftData* getCraftData(int32_t craftItemId) const;
    CraftData& getOrAddCraftData(int32_t craftItemId);
    int32_t getPlayerCraftItemAmount(int32_t craftItemId) const;
    // Adds to a held item and posts "event_UpdatePlayerCraftItem"; an item not held changes
    // nothing and gives 0.
    int32_t addPlayerCraftItemAmount(int32_t craftItemId, int32_t count);
    std::vector<const CraftRewardData*> getCraftRewardList(int32_t rewardType) const;
    std::vector<const EventCraftRankingRewardMast*> getCraftRankingRewardList(
        const std::string& eventId, int32_t craftItemId, int32_t rankTier) const;

    // --- the craft tables ------------------------------------------------------------------------
    // A row whose need is 0 or below counts as no row.
    const EventCraftConditionMast* getCraftConditionMast(
        const std::string& eventId, int32_t deliverablesLv, int32_t craftItemId) const;
    int32_t getCraftConditionAmount(const std::string& eventId, int32_t deliverablesLv, int32_t craftItemId) const;
    // The target gimmick of a craft item index at the current level; -1 without a row.
    int32_t getTargetGimmickIdByIndex(int32_t index) const;
    int32_t getTargetGimmickId() const { return getTargetGimmickIdByIndex(selectedCraftIndex); }
    // Crafts the held items allow at a level: the fewest over the three items, at most 99.
    int32_t getCraftableCount(const std::string& eventId, int32_t deliverablesLv) const;
    // Crafts a level needs: the answer's count when above 0, else the master's.
    int32_t getDeliverablesCraftCount(const std::string& eventId, int32_t deliverablesLv) const;
    const std::string& getDeliverablesName(const std::string& eventId, int32_t deliverablesLv) const;

    // The lists of the craft answers, each in answer order.
    std::vector<CraftItemData> playerCraftItemList;
    std::vector<CraftData> craftDataList;
    std::vector<CraftRewardData> craftGetRewardList;
    std::vector<std::string> craftMessagePlayerList;
    std::vector<std::string> photoMessagePlayerList;
    std::vector<CraftDeliverablesData> craftDeliverablesList;
};
