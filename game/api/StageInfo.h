// StageInfo: the client's holder of the normal stages' eight master tables and of the stage
// about to be played or being played: its characters and their order on the board, the
// character of each mission, the pre-game items, the play sequence number, the friend ranking
// and the rewards of the last result.
//
// Lookups that depend on the play mode (the stage row, its missions, its adjust row, the
// player's records) go through PlayModeServices, so that event and dinner stages are read
// from their own tables. Main thread only.
#pragma once

#include "game/api/ScoreRankData.h"
#include "game/api/SimplePlayerData.h"
#include "game/api/WorldRecordPlayerData.h"
#include "game/api/masters/StageInfoMasters.h"

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GameData;

// A stage reward campaign of the stage reward event list.
struct StageRewardEvent {
    int64_t seq = 0;
    int32_t targetMapType = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int32_t rewardType = 0;
    int32_t commodityId = 0;
    int32_t timesCount = 0;
};

class StageInfo : public StageInfoMasters {
public:
    // What the appearing-character queries answer when there is no character to give.
    static constexpr int32_t kNoQuro = -1;
    // The index that asks for a random appearing character.
    static constexpr int32_t kRandomQuroIndex = 999;

    StageInfo() = default;
    ~StageInfo() override = default;

    static StageInfo* getInstance();

    virtual int32_t getStageId() const { return _stageId; }
    virtual void setStageId(int32_t stageId) { _stageId = stageId; }
    virtual int64_t getStagePlaySeq() const { return _stagePlaySeq; }
    virtual void setStagePlaySeq(int64_t seq) { _stagePlaySeq = seq; }
    // The event stage the last stage-play answer of the dojo, craft or board game named.
    int32_t getCurrentEventStageId() const { return _currentEventStageId; }
    void setCurrentEventStageId(int32_t stageId) { _currentEventStageId = stageId; }
    virtual std::vector<int32_t> getAppearQuroList() const { return _appearQuroList; }
    virtual std::vector<int32_t> getShuffledAppearQuroList() const { return _shuffledAppearQuroList; }
    virtual std::vector<int32_t> getMissionQuroList() const { return _missionQuroList; }
    virtual std::vector<int32_t> getSelectedItemIds() const { return _selectedItemIds; }
    virtual void setSelectedItemIds(const std::vector<int32_t>& ids) { _selectedItemIds = ids; }
    virtual int32_t getAppearKindLimit() const { return _appearKindLimit; }

    // Queries on this holder's tables. Lists keep the row order; a stage without rows gives an
    // empty list or null.
    const StageMast* findStageMast(int32_t stageId) const { return stageMastMap.find(stageId); }
    const StageAdjustMast* getStageAdjustMast(int32_t stageId) const { return stageAdjustMastMap.find(stageId); }
    const MastList<StageMissionMast>* getStageMissionMast(int32_t stageId) const
    {
        return stageMissionMastMap.find(stageId);
    }
    const MastList<StageSetMast>* getStageSetMastList(int32_t stageId) const { return stageSetMastMap.find(stageId); }
    const MastList<StageAddGimmickMast>* getStageAddGimmickMast(int32_t stageId) const
    {
        return stageAddGimmickMastMap.find(stageId);
    }
    const MastList<StageRuleChangeMast>* getStageRuleChangeMast(int32_t stageId) const
    {
        return stageRuleChangeMastMap.find(stageId);
    }
    bool hasStageRuleChange(int32_t stageId) const { return stageRuleChangeMastMap.find(stageId) != nullptr; }

    std::vector<const StageMast*> getStageListByMapId(int32_t mapId) const;
    // The row of stageId + 1, or null.
    const StageMast* getNextStageMast(int32_t stageId) const { return stageMastMap.find(stageId + 1); }
    // No next stage, or the next one lies on another map (mode-aware lookups).
    bool isLastStageOfMap(int32_t stageId) const;
    const StageRuleChangeMast* findRuleChange(int32_t stageId, int32_t leftIndex, int32_t rightIndex) const;
    std::vector<const StageSetMast*> getStageInitMast(int32_t stageId) const;
    std::vector<const StageSetMast*> getStageQuroMast(int32_t stageId, int32_t phase) const;
    std::vector<const StageSetMast*> getStageSetMastForStart(int32_t stageId) const;
    std::vector<const StageSetMast*> getStageSetMast(int32_t stageId, int32_t phase) const;
    std::vector<const StageSetMast*> getStageSetEmptyMast(int32_t stageId) const;
    std::vector<const StageSetWallMast*> getStageSetWallMastForStart(int32_t stageId) const;
    bool hasBossMission(int32_t stageId) const;
    // Item kinds 1 handbell, 2 snow tambourine, 3 xylophone, of the mode's stage row.
    bool isStageItemEnabled(int32_t stageId, int32_t kind) const;
    std::set<int32_t> getStageGimmickIdSet(int32_t stageId) const;
    // Every stage of the stage's map has the player's record with three flags or more.
    bool isMapAllFlagged(int32_t stageId) const;

    // The stage about to be played: the stage dialog resets it, the stage-play answer fills it.
    void resetForStage(int32_t stageId);
    // The commodities used for the play (used, video, free), set before the play answer comes.
    void setUseCommodityIdList(const std::vector<int32_t>& ids) { _useCommodityIdList = ids; }
    const std::vector<int32_t>& getUseCommodityIdList() const { return _useCommodityIdList; }
    // Appends the lotted characters and gives each mission of the stage its character.
    void setLottedList(const std::vector<int32_t>& ids);
    void setAdjustStatus(bool adjustStatus) { _adjustStatus = adjustStatus; }
    // Rebuilds the board's appearing order with addKinds more kinds allowed.
    void updateAppearQuroList(int32_t addKinds);
    // How many entries of the appearing order random picks may use; at least 1.
    int32_t getAppearQuroKindCount();
    // 999: a random appearing character; an index of the lotted list: that entry; any other
    // index: the last entry. kNoQuro when nothing was lotted.
    int32_t getAppearQuroId(int32_t index);
    // A character of the first getAppearQuroKindCount entries of the appearing order, drawn
    // from the shared engine; kNoQuro when the order is empty.
    int32_t getRandomAppearQuroId();
    // The adjust status is on, at least three kinds are allowed and the play is within its
    // first tenth of moves (at least one move).
    bool isAdjustActive() const;

    // Rankings of the last stage ranking answer, in answer order: appends a friend row.
    void addScoreRankData(const std::string& playerId, int32_t score, int32_t rank);
    void addScoreRank(const std::string& playerId, int32_t rank, int32_t score)
    {
        addScoreRankData(playerId, score, rank);
    }
    // Removes the player's first row; rows ranked below it move up by one.
    void removeScoreRankData(const std::string& playerId);
    void removeScoreRank(const std::string& playerId) { removeScoreRankData(playerId); }
    void clearRankingList() { _friendRanking.clear(); }
    const std::vector<std::unique_ptr<ScoreRankData>>& getFriendRanking() const { return _friendRanking; }
    int32_t getWorldRank() const { return _worldRank; }
    void setWorldRank(int32_t rank) { _worldRank = rank; }

    // Stage reward campaigns by sequence number.
    void setStageRewardEvent(const StageRewardEvent& event) { _stageRewardEvents[event.seq] = event; }
    void addStageRewardEvent(const StageRewardEvent& event) { setStageRewardEvent(event); }
    // The first campaign, by sequence, whose period holds the server time; null when none.
    const StageRewardEvent* getActiveStageRewardEvent() const;
    void clearStageRewardEvents() { _stageRewardEvents.clear(); }

    // Rewards of the last stage result, summed per commodity.
    // Answer amounts: summed wide and kept in range.
    void addStageResultReward(int32_t commodityId, int32_t amount)
    {
        const int64_t total = int64_t { _stageResultRewards[commodityId] } + amount;
        _stageResultRewards[commodityId]
            = static_cast<int32_t>(total > INT32_MAX ? INT32_MAX : (total < INT32_MIN ? INT32_MIN : total));
    }
    void clearStageResultRewards() { _stageResultRewards.clear(); }
    const std::map<int32_t, int32_t>& getStageResultRewards() const { return _stageResultRewards; }

    // The record holders of the last stage ranking answer (null when it named none).
    std::unique_ptr<WorldRecordPlayerData> worldRecordPlayer;
    std::unique_ptr<WorldRecordPlayerData> monthlyBestPlayer;

private:
    int32_t _currentEventStageId = 0;
    int32_t _stageId = 0;
    int64_t _stagePlaySeq = -1;
    std::vector<int32_t> _appearQuroList;
    std::vector<int32_t> _shuffledAppearQuroList;
    std::vector<int32_t> _missionQuroList;
    std::vector<int32_t> _selectedItemIds;
    std::vector<int32_t> _useCommodityIdList;
    int32_t _appearKindLimit = 0;
    bool _adjustStatus = false;
    int32_t _worldRank = 0;
    std::vector<std::unique_ptr<ScoreRankData>> _friendRanking;
    std::map<int64_t, StageRewardEvent> _stageRewardEvents;
    std::map<int32_t, int32_t> _stageResultRewards;
};
