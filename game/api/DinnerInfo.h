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
    virtual int32_t getCurrentStageId() const { return _currentStageId; }
    void setCurrentStageId(int32_t stageId) { _currentStageId = stageId; }
    // The highest dinner stage the player has cleared; 0 before the first clear.
    virtual int32_t getHighestClearedStageId() const { return _clearedStageId; }
    int32_t getClearedStageId() const { return _clearedStageId; }
    // Moves the level on from the records: the newest cleared stage is the highest cleared one;
    // the current stage is the row after it when that row's map is unlocked, else the newest
    // cleared stage.
    void updateLevel();
    void updateCurrentStage() { updateLevel(); }

    // Stage rows (a dinner row is a stage row of the dinner map's areas).
    const StageMast* findStageMast(int32_t stageId) const { return dinnerStageMastMap.find(stageId); }
    // The rows of a map, in stage id order.
    std::vector<const StageMast*> getStageListByArea(int32_t mapId) const;
    // The stage after stageId in id order (ids are consecutive); for 0, the table's first row.
    const StageMast* getNextStageMast(int32_t stageId) const;
    const StageMast* getLevelRow(int32_t stageId) const { return getNextStageMast(stageId); }
    // No row after the stage, or the next one lies on another map.
    bool isLastStageOfMap(int32_t stageId) const;
    bool isLastStageOfArea(int32_t stageId) const { return isLastStageOfMap(stageId); }
    const DinnerStageStarChallengeMast* findStarChallengeMast(int32_t stageId, int32_t challengeId) const;

    void addStageRecord(const DinnerStageRecord& record) { _stageRecords.push_back(record); }
    void addStageProgress(int32_t stageId, int32_t score, int32_t isClear, int32_t continueCount)
    {
        addStageRecord({ stageId, score, isClear, continueCount });
    }
    void clearStageRecords() { _stageRecords.clear(); }
    const std::vector<DinnerStageRecord>& getStageRecords() const { return _stageRecords; }
    // The first record of the stage, or null.
    DinnerStageRecord* findStageRecord(int32_t stageId);
    const DinnerStageRecord* findStageProgress(int32_t stageId) const;
    // The stage's record when it is cleared, else null.
    const DinnerStageRecord* findClearedStageProgress(int32_t stageId) const;
    int32_t getClearedStageCount() const;
    int32_t countClearedStages() const { return getClearedStageCount(); }
    bool isStageCleared(int32_t stageId) const { return _clearedStageId >= stageId; }
    // Every dinner stage may be played; the result chain asks all the same.
    bool isStageOpen(int32_t) const { return true; }
    int32_t getLastUnlockedMapId() const { return _lastUnlockedMapId; }
    void setLastUnlockedMapId(int32_t mapId) { _lastUnlockedMapId = mapId; }
    bool isMapUnlocked(int32_t mapId) const { return _lastUnlockedMapId >= mapId; }

    void clearAreaMissionProgress() { _areaMissions.clear(); }
    // Replaces or adds the record; a just-achieved mission's text goes to the ticker.
    void setAreaMissionProgress(const MissionProgress& progress);
    const std::map<int32_t, MissionProgress>& getAreaMissionProgress() const { return _areaMissions; }
    const MissionProgress* findAreaMissionProgress(int32_t areaMissionId) const
    {
        const auto found = _areaMissions.find(areaMissionId);
        return found == _areaMissions.end() ? nullptr : &found->second;
    }
    // Every dinner mission of the map (all steps) has its reward received; true for a map without missions.
    bool isAreaMissionAllCleared(int32_t mapId) const;
    // Some mission of the map has reached its count and its reward is not yet received.
    bool hasReceivableAreaMission(int32_t mapId) const;
    // Raises the map's first reward-count mission by count (its record made when it has none).
    void addAreaMissionRewardCount(int32_t mapId, int32_t count);
    void addAreaMissionCount(int32_t mapId, int32_t count) { addAreaMissionRewardCount(mapId, count); }

    // Map-unlock materials the player holds, by map id.
    void clearUnlockMaterialCounts() { _unlockMaterialCounts.clear(); }
    void clearMapUnlockMaterialCounts() { clearUnlockMaterialCounts(); }
    void setUnlockMaterialCount(int32_t mapId, int32_t count) { _unlockMaterialCounts[mapId] = count; }
    void setMapUnlockMaterialCount(int32_t mapId, int32_t count) { setUnlockMaterialCount(mapId, count); }
    int32_t getUnlockMaterialCount(int32_t mapId) const
    {
        const auto found = _unlockMaterialCounts.find(mapId);
        return found == _unlockMaterialCounts.end() ? 0 : found->second;
    }
    int32_t getMapUnlockMaterialCount(int32_t mapId) const { return getUnlockMaterialCount(mapId); }
    // Three materials complete a map's set.
    bool isMapUnlockMaterialComplete(int32_t mapId) const { return getUnlockMaterialCount(mapId) > 2; }

    // Adds a challenge to the stage's list of challenges not yet achieved, once.
    void addStageChallengeId(int32_t stageId, int32_t challengeId);
    void addRemainingChallenge(int32_t stageId, int32_t challengeId) { addStageChallengeId(stageId, challengeId); }
    void clearStageChallengeIds() { _openChallenges.clear(); }
    void clearRemainingChallenges() { clearStageChallengeIds(); }
    // Cleared star challenges of a stage: 0 without a record of the stage, 3 without a list of
    // open challenges, else 3 minus the open ones (not below 0).
    int32_t getClearedStarCount(int32_t stageId) const;
    int32_t getStarCount(int32_t stageId) const { return getClearedStarCount(stageId); }
    // Every stage of the map has three stars; true for a map without stages.
    bool isAreaAllStarCleared(int32_t mapId) const;
    // The stars of the map's stages; stageCount (when given) gets the number of its stages.
    int32_t getMapStarCount(int32_t mapId, int32_t* stageCount = nullptr) const;
    int32_t getTotalStarCount() const;
    // Stars still open: 3 less the listed challenges, 3 before any is listed, 0 without challenges.
    int32_t getRemainingStarCount(int32_t stageId) const;
    // What the profile shows: the open stars summed over the dinner stage table.
    int32_t sumStarCount() const;
    // The stage's "starChallengeIdList" as the player answer gave it: the challenges not yet
    // achieved; null when the stage has no list.
    const std::vector<int32_t>* getClearedChallengeList(int32_t stageId) const
    {
        const auto it = _openChallenges.find(stageId);
        return it == _openChallenges.end() ? nullptr : &it->second;
    }
    const std::vector<int32_t>* getRemainingChallenges(int32_t stageId) const
    {
        return getClearedChallengeList(stageId);
    }
    // The stage's star-challenge rows, or null.
    const MastList<DinnerStageStarChallengeMast>* getStageChallengeList(int32_t stageId) const
    {
        return dinnerStageStarChallengeMastMap.find(stageId);
    }

    // The star challenges of the last stage result, all of one stage.
    void clearChallengeResults() { _challengeResults.clear(); }
    void clearLastResultChallenges() { clearChallengeResults(); }
    void addChallengeResult(int32_t stageId, const DinnerChallengeResult& result)
    {
        if (stageId != _challengeResultStageId)
            _challengeResults.clear();
        _challengeResultStageId = stageId;
        _challengeResults.push_back(result);
    }
    void addLastResultChallenge(int32_t stageId, const DinnerChallengeResult& result)
    {
        addChallengeResult(stageId, result);
    }
    int32_t getChallengeResultStageId() const { return _challengeResultStageId; }
    const std::vector<DinnerChallengeResult>& getChallengeResults() const { return _challengeResults; }
    int32_t getJustAchievedChallengeCount() const;

    // --- Map pouches ---
    // The first dinner pouch event whose period holds the server time; null when none.
    const MapPouchEvent* getOpenMapPouchEvent() const;
    const MapPouchEvent* findMapPouchEvent(int64_t seq) const;
    // Asks for the pouch stages of the open event once per event; the callback runs at once
    // when there is none or its stages are held, else after the answer.
    void reqMapPouchStageInfo(const std::function<void()>& callback);
    virtual bool getSettingFlag() const { return _pouchSettingFlag; }
    virtual void setSettingFlag(bool flag) { _pouchSettingFlag = flag; }

    void clearMapDinnerPouchEvents() { _mapDinnerPouchEvents.clear(); }
    void clearMapPouchEvents() { clearMapDinnerPouchEvents(); }
    void addMapDinnerPouchEvent(const MapPouchEvent& event) { _mapDinnerPouchEvents[event.seq] = event; }
    void setMapPouchEvent(const MapPouchEvent& event) { addMapDinnerPouchEvent(event); }
    const std::map<int64_t, MapPouchEvent>& getMapDinnerPouchEvents() const { return _mapDinnerPouchEvents; }

    const std::map<int32_t, MapPouchStageEntry>& getMapPouchStageDataMap() const { return mapPouchStages; }
    void setMapPouchStageData(const MapPouchStageEntry& stage) { mapPouchStages[stage.stageId] = stage; }
    void clearMapPouchStageData() { mapPouchStages.clear(); }
    const MapPouchStageEntry* findMapPouchStageData(int32_t stageId) const;
    // The stage's pouch while the server time is before its limit.
    const MapPouchStageEntry* findValidMapPouchStageData(int32_t stageId) const;
    bool hasMapPouchStageData(int32_t stageId) const { return mapPouchStages.count(stageId) != 0; }
    void setMapPouchGetData(const DinnerMapPouchRecord& pouch) { mapPouchRecords[pouch.stageId] = pouch; }
    void clearMapPouchGetData() { mapPouchRecords.clear(); }
    const DinnerMapPouchRecord* findMapPouchGetData(int32_t stageId) const;

    // Map-pouch stages of the open pouch event by stage id.
    std::map<int32_t, MapPouchStageEntry> mapPouchStages;
    // The map-pouch contents of the last stage result, by stage id.
    std::map<int32_t, DinnerMapPouchRecord> mapPouchRecords;

private:
    int32_t _currentStageId = 0;
    int32_t _clearedStageId = 0;
    int32_t _challengeResultStageId = 0;
    std::vector<DinnerChallengeResult> _challengeResults;
    // The first dinner map is open from the start.
    int32_t _lastUnlockedMapId = 100001;
    std::map<int32_t, MissionProgress> _areaMissions;
    std::map<int32_t, int32_t> _unlockMaterialCounts;
    std::vector<DinnerStageRecord> _stageRecords;
    std::map<int32_t, std::vector<int32_t>> _openChallenges;
    std::map<int64_t, MapPouchEvent> _mapDinnerPouchEvents;
    int64_t _lastPouchEventSeq = -1;
    bool _pouchSettingFlag = false;
};
