// EventStageInfo: the client's holder of the event-stage master tables and of the player's
// progress on event stages. The "MastEventStage" rows are kept as EventStageMast records; the
// seven other event-stage tables are read into the normal stage record classes (the stage id
// holds the event stage id), so the board and the stage screens read event stages like normal
// ones. The open stages of one event are built as StageMast records when its map opens.
//
// All stage ids here are event stage ids. Main thread only.
#pragma once

#include "game/master/EventStageMast.h"
#include "game/master/MastContainers.h"
#include "game/master/StageAddGimmickMast.h"
#include "game/master/StageAdjustMast.h"
#include "game/master/StageMast.h"
#include "game/master/StageMissionMast.h"
#include "game/master/StageRewardMast.h"
#include "game/master/StageRuleChangeMast.h"
#include "game/master/StageSetMast.h"
#include "game/master/StageSetWallMast.h"

#include <rapidjson/fwd.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The player's record of one event stage.
struct PlayerEventStage {
    int32_t eventStageId = 0;
    int32_t score = 0; // best score
    int32_t star = 0; // 0 not cleared, 1-4 by threshold, 5 the extra rank
    int32_t continueCount = 0; // failed attempts while not cleared
};

class EventStageInfo {
public:
    EventStageInfo() = default;
    virtual ~EventStageInfo() = default;
    EventStageInfo(const EventStageInfo&) = delete;
    EventStageInfo& operator=(const EventStageInfo&) = delete;

    static EventStageInfo* getInstance();

    virtual bool getHasUnopenedStage() const { return hasUnopenedStage; }
    virtual void setHasUnopenedStage(bool value) { hasUnopenedStage = value; }
    virtual int32_t getCurrentStageId() const { return currentStageId; }
    virtual int32_t getClearedStageId() const { return clearedStageId; }

    // Loading: the eight event-stage tables of masterData, first row of an id winning in the
    // one-record tables.
    void addEventStageInfoFromJson(const rapidjson::Value& masterData);
    void AddEventStageMastFromJson(const rapidjson::Value& masterData);
    // Deletes every record of the nine tables (the open stages too); player records stay.
    void clearMasterData();

    // Open stages of one event: the stages of its started areas whose open delay has passed.
    void makeOpenStageList(const std::string& eventId);
    // Copies one event stage into the open stages; nothing when the id has no row.
    void addOpenStage(int32_t stageId);
    const StageMast* findOpenStage(int32_t stageId) const { return openStageMap.find(stageId); }
    std::vector<const StageMast*> getStageListByMapId(int32_t mapId) const;
    // The open stage of id + 1; else the first open stage when the id is 0; else null.
    const StageMast* getNextStageMast(int32_t stageId) const;
    // While a stage of a started area waits, no stage is the last of its map. An id without a
    // row is not the last of any map.
    bool isLastStageOfMap(int32_t stageId) const;

    const EventStageMast* findStageMast(int32_t stageId) const { return stageMastMap.find(stageId); }
    std::vector<const EventStageMast*> getMapStageListByMapId(int32_t mapId) const;
    bool isStageDelayElapsed(const std::string& eventId, int32_t stageId) const;
    // The event's stage list holds the stage and its release time has passed.
    bool isStageReleased(const std::string& eventId, int32_t stageId) const
    {
        return isStageDelayElapsed(eventId, stageId);
    }
    // True once the event is in its latter half: the open delay of the highest stage of its
    // first area has passed.
    bool getFirstAreaStageParam(const std::string& eventId) const;

    // Stage content, as StageInfo's.
    std::vector<const StageSetMast*> getStageInitMast(int32_t stageId) const;
    std::vector<const StageSetMast*> getStageQuroMast(int32_t stageId, int32_t phase) const;
    std::vector<const StageSetMast*> getStageSetMastForStart(int32_t stageId) const;
    std::vector<const StageSetMast*> getStageSetMast(int32_t stageId, int32_t phase) const;
    std::vector<const StageSetMast*> getStageSetEmptyMast(int32_t stageId) const;
    const MastList<StageSetMast>* findById(int32_t stageId) const { return setMastMap.find(stageId); }
    std::vector<const StageSetWallMast*> getStageSetWallMast(int32_t stageId) const;
    const MastList<StageAddGimmickMast>* findAddGimmickList(int32_t stageId) const
    {
        return addGimmickMastMap.find(stageId);
    }
    const MastList<StageMissionMast>* findMissionList(int32_t stageId) const { return missionMastMap.find(stageId); }
    const StageAdjustMast* findAdjustMast(int32_t stageId) const { return adjustMastMap.find(stageId); }
    bool hasRuleChange(int32_t stageId) const { return ruleChangeMastMap.find(stageId) != nullptr; }
    const MastList<StageRuleChangeMast>* findRuleChangeList(int32_t stageId) const
    {
        return ruleChangeMastMap.find(stageId);
    }
    const StageRuleChangeMast* findRuleChange(int32_t stageId, int32_t leftIndex, int32_t rightIndex) const;
    bool isBossStage(int32_t stageId) const;
    // Kinds 1 handbell, 2 snow tambourine, 3 xylophone of the open stage; false otherwise and
    // for a stage that is not open.
    bool isItemEnabled(int32_t stageId, int32_t kind) const;
    std::set<int32_t> getStageGimmickIdSet(int32_t stageId) const;

    // Player progress.
    void setPlayerStage(int32_t stageId, int32_t score, int32_t star, int32_t continueCount);
    PlayerEventStage* findPlayerStage(int32_t stageId);
    const PlayerEventStage* findClearedPlayerStage(int32_t stageId) const;
    // cleared = the highest cleared open stage; current = the open stage after it (or it).
    void updateCurrentStage();
    void resetCurrentStage();
    bool isStageOpen(int32_t stageId) const { return currentStageId >= stageId; }
    bool isStageCleared(int32_t stageId) const { return clearedStageId >= stageId; }
    bool isMapAllFlagged(int32_t mapId) const { return isMapFlagged(mapId, 3); }
    bool isMapAllFlagged4(int32_t mapId) const { return isMapFlagged(mapId, 4); }
    bool isStageFlaggedAbove(int32_t stageId, int32_t mapId) const;
    int32_t countStagesWithAllFlags() const;
    // The player's event entries of type 1, and how many of them are complete. An event with
    // nothing to complete (no missions or rewards known) is not complete.
    int32_t countOpenEventsOfKind() const;
    int32_t countOpenEventsOfKindFiltered() const;

    MastRecordMap<StageMast, &StageMast::stageId> openStageMap;
    MastRecordMap<EventStageMast, &EventStageMast::eventStageId> stageMastMap;
    MastRecordMap<StageAdjustMast, &StageAdjustMast::stageId> adjustMastMap;
    MastListMap<StageMissionMast, &StageMissionMast::stageId> missionMastMap;
    MastListMap<StageRewardMast, &StageRewardMast::stageId> rewardMastMap;
    MastListMap<StageSetMast, &StageSetMast::stageId> setMastMap;
    MastListMap<StageSetWallMast, &StageSetWallMast::stageId> setWallMastMap;
    MastListMap<StageAddGimmickMast, &StageAddGimmickMast::stageId> addGimmickMastMap;
    MastListMap<StageRuleChangeMast, &StageRuleChangeMast::stageId> ruleChangeMastMap;

private:
    bool isMapFlagged(int32_t mapId, int32_t minStar) const;
    const PlayerEventStage* playerStage(int32_t stageId) const;

    bool hasUnopenedStage = false;
    int32_t currentStageId = 1;
    int32_t clearedStageId = 0;
    std::vector<std::unique_ptr<PlayerEventStage>> playerStageList;
};
