// DinnerInfo: the client's holder of the dinner stage and star-challenge tables, with the
// player's dinner stage records, their star challenges not yet cleared and the current dinner
// stage. The dinner screens' state comes with their feature.
#pragma once

#include "game/api/EventData.h"
#include "game/api/MissionProgress.h"
#include "game/api/masters/DinnerInfoMasters.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct DinnerStageRecord {
    int32_t stageId = 0;
    int32_t score = 0;
    int32_t isClear = 0;
    int32_t continueCount = 0;
};

// One star challenge of the last dinner stage result.
struct DinnerChallengeResult {
    int32_t challengeId = 0;
    bool isClear = false;
    bool isJustAchieved = false;
    int32_t rewardCommodityId = 0;
    int32_t rewardAmount = 0;
};

// The map-pouch rewards a dinner stage offers.
struct DinnerMapPouchRecord {
    int64_t mapPouchEventSeq = 0;
    int32_t stageId = 0;
    std::vector<RewardData> rewards;
};

class DinnerInfo : public DinnerInfoMasters {
public:
    DinnerInfo() = default;
    ~DinnerInfo() override = default;

    static DinnerInfo* getInstance();

    // The current dinner level: the stage to play next.
    int32_t getCurrentStageId() const { return _currentStageId; }
    void setCurrentStageId(int32_t stageId) { _currentStageId = stageId; }
    // The highest dinner stage the player has cleared; 0 before the first clear.
    int32_t getClearedStageId() const { return _clearedStageId; }
    // Moves the level on from the records: the newest cleared stage is the highest cleared one;
    // the current stage is the row after it when that row's area is unlocked, else the newest
    // cleared stage.
    void updateLevel();

    // Stage rows (a dinner row is a stage row of the dinner map's areas).
    const StageMast* findStageMast(int32_t stageId) const { return dinnerStageMastMap.find(stageId); }
    // The rows of an area, in table order.
    std::vector<const StageMast*> getStageListByArea(int32_t areaId) const;
    // The row after the stage in table order (the first row for 0); null at the end.
    const StageMast* getLevelRow(int32_t stageId) const;
    // No row after the stage, or the next one lies in another area.
    bool isLastStageOfArea(int32_t stageId) const;

    void addStageRecord(const DinnerStageRecord& record) { _stageRecords.push_back(record); }
    void clearStageRecords() { _stageRecords.clear(); }
    const std::vector<DinnerStageRecord>& getStageRecords() const { return _stageRecords; }
    int32_t getLastUnlockedMapId() const { return _lastUnlockedMapId; }
    void setLastUnlockedMapId(int32_t mapId) { _lastUnlockedMapId = mapId; }
    void clearAreaMissionProgress() { _areaMissions.clear(); }
    void setAreaMissionProgress(const MissionProgress& progress) { _areaMissions[progress.missionId] = progress; }
    const std::map<int32_t, MissionProgress>& getAreaMissionProgress() const { return _areaMissions; }
    const MissionProgress* findAreaMissionProgress(int32_t areaMissionId) const
    {
        const auto found = _areaMissions.find(areaMissionId);
        return found == _areaMissions.end() ? nullptr : &found->second;
    }
    // Every dinner mission of the area (all steps) has its reward received; true for an area without missions.
    bool isAreaMissionAllCleared(int32_t areaId) const;
    // Raises the area's first reward-count mission by count (its record made when it has none).
    void addAreaMissionCount(int32_t areaId, int32_t count);
    // Map-unlock materials the player holds, by map id.
    void clearUnlockMaterialCounts() { _unlockMaterialCounts.clear(); }
    void setUnlockMaterialCount(int32_t mapId, int32_t count) { _unlockMaterialCounts[mapId] = count; }
    int32_t getUnlockMaterialCount(int32_t mapId) const
    {
        const auto found = _unlockMaterialCounts.find(mapId);
        return found == _unlockMaterialCounts.end() ? 0 : found->second;
    }
    // The first record of the stage, or null.
    DinnerStageRecord* findStageRecord(int32_t stageId);

    // Adds a challenge to the stage's list of challenges not yet cleared, once.
    void addStageChallengeId(int32_t stageId, int32_t challengeId);
    void clearStageChallengeIds() { _openChallenges.clear(); }
    // Cleared star challenges of a stage: 0 without a record of the stage, 3 without a list of
    // open challenges, else 3 minus the open ones (not below 0).
    int32_t getClearedStarCount(int32_t stageId) const;
    // The stage's "starChallengeIdList" as the player answer gave it (the ids the open count
    // above is taken from); null when the stage has no list.
    const std::vector<int32_t>* getClearedChallengeList(int32_t stageId) const
    {
        const auto it = _openChallenges.find(stageId);
        return it == _openChallenges.end() ? nullptr : &it->second;
    }
    // The stage's star-challenge rows, or null.
    const MastList<DinnerStageStarChallengeMast>* getStageChallengeList(int32_t stageId) const
    {
        return dinnerStageStarChallengeMastMap.find(stageId);
    }

    // The first dinner pouch event whose period holds the server time; null when none.
    const MapPouchEvent* getOpenMapPouchEvent() const;
    // Asks for the pouch stages of the open event once per event; the callback runs at once
    // when there is none or its stages are held, else after the answer.
    void reqMapPouchStageInfo(const std::function<void()>& callback);
    bool getSettingFlag() const { return _pouchSettingFlag; }
    void setSettingFlag(bool flag) { _pouchSettingFlag = flag; }

    void clearMapDinnerPouchEvents() { _mapDinnerPouchEvents.clear(); }
    void addMapDinnerPouchEvent(const MapPouchEvent& event) { _mapDinnerPouchEvents[event.seq] = event; }
    const std::map<int64_t, MapPouchEvent>& getMapDinnerPouchEvents() const { return _mapDinnerPouchEvents; }

    // The star challenges of the last stage result, all of one stage.
    void clearChallengeResults() { _challengeResults.clear(); }
    void addChallengeResult(int32_t stageId, const DinnerChallengeResult& result)
    {
        if (stageId != _challengeResultStageId)
            _challengeResults.clear();
        _challengeResultStageId = stageId;
        _challengeResults.push_back(result);
    }
    int32_t getChallengeResultStageId() const { return _challengeResultStageId; }
    const std::vector<DinnerChallengeResult>& getChallengeResults() const { return _challengeResults; }

    // Map-pouch stages of the dinner map by stage id (they accumulate).
    std::map<int32_t, MapPouchStageEntry> mapPouchStages;
    bool mapPouchSettingFlag = false;
    // The map-pouch contents of the last stage result, by stage id.
    std::map<int32_t, DinnerMapPouchRecord> mapPouchRecords;

private:
    int32_t _currentStageId = 0;
    int32_t _clearedStageId = 0;
    int32_t _challengeResultStageId = 0;
    std::vector<DinnerChallengeResult> _challengeResults;
    int32_t _lastUnlockedMapId = 0;
    std::map<int32_t, MissionProgress> _areaMissions;
    std::map<int32_t, int32_t> _unlockMaterialCounts;
    std::vector<DinnerStageRecord> _stageRecords;
    std::map<int32_t, std::vector<int32_t>> _openChallenges;
    std::map<int64_t, MapPouchEvent> _mapDinnerPouchEvents;
    int64_t _lastPouchEventSeq = -1;
    bool _pouchSettingFlag = false;
};
