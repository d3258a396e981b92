/*
 * Loads the event stage tables from master data, works out which stages are open at the server
 * time, and answers queries about stages, player records and events. Stage rows go from
 * stageMastMap through makeOpenStageList or addOpenStage into openStageMap as StageMast objects,
 * while the companion tables are read straight into the stage classes so that the stagequery
 * helpers can work on them. Loading has to come first, then the open list, then
 * updateCurrentStage, which matches player records against open stages. Queries over a whole map
 * read stageMastMap and so include stages that have not opened.
 */
#include "game/api/EventStageInfo.h"

#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/StageQueries.h"
#include "game/master/EventStageAddGimmickMast.h"
#include "game/master/EventStageAdjustMast.h"
#include "game/master/EventStageMissionMast.h"
#include "game/master/EventStageRewardMast.h"
#include "game/master/EventStageRuleChangeMast.h"
#include "game/master/EventStageSetMast.h"
#include "game/master/EventStageSetWallMast.h"
#include "game/master/MastReader.h"

#include <algorithm>

using stagequery::SetFilter;

namespace {

constexpr int32_t kAreaEventType = 1;

// An event table read into its stage twin: the event table's keys, in its order and widths,
// land in the stage class's fields at the same positions (the event stage id in the stage id).
template <class Stage, class Event> const MastTable<Stage>& eventTableAs()
{
    // Built once per Stage and Event pair, on first use, and then shared by later reads.
    static const MastTable<Stage> table = [] {
        const MastTable<Event>& event = Event::table();
        const MastTable<Stage>& stage = Stage::table();
        MastTable<Stage> joined { event.name, {} };
        // Pairing is purely by position: the event key at index 2 fills the stage field at index
        // 2, whatever either is called. Reordering the keys of one table without the other
        // therefore sends values to the wrong fields. Keys beyond the shorter table are dropped.
        for (std::size_t i = 0; i < event.keys.size() && i < stage.keys.size(); ++i)
            joined.keys.push_back({ event.keys[i].key, stage.keys[i].field });
        return joined;
    }();
    return table;
}

template <class Stage, class Event, class Container>
void readEventTable(const rapidjson::Value& masterData, Container& container)
{
    const MastTable<Stage>& table = eventTableAs<Stage, Event>();
    forEachMastRow(masterData, table.name, [&](const MastRow& row) {
        // The unique_ptr owns the record while its fields are read, and release hands it to the
        // container only once it is filled.
        auto record = std::make_unique<Stage>();
        readMastRow(row, table, *record);
        container.add(record.release());
    });
}

// Copies an event row into a new StageMast, with the event stage id in the stage id's place. The
// arguments are positional, so their order must follow setData's parameters.
std::unique_ptr<StageMast> makeOpenStage(const EventStageMast& row)
{
    auto stage = std::make_unique<StageMast>();
    stage->setData(row.eventStageId, row.stageNumber, row.mapId, row.boardId, row.quroGroupId, row.quroTypeCount,
        row.moveCount, row.turnMode, row.difficulty, row.starScore1, row.starScore2, row.starScore3, row.starScore4,
        row.itemScoreup, row.itemRainbow, row.itemDrumset, row.itemMovesup, row.itemHandbell, row.itemSnowtamb,
        row.itemXylophone, 0);
    return stage;
}

int64_t serverTime()
{
    return ClientState::services()->getServerTime();
}

} // namespace

EventStageInfo* EventStageInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getEventStageInfo() : nullptr;
}

void EventStageInfo::AddEventStageMastFromJson(const rapidjson::Value& masterData)
{
    addMasts(stageMastMap, masterData, &EventStageMast::make);
}

void EventStageInfo::addEventStageInfoFromJson(const rapidjson::Value& masterData)
{
    AddEventStageMastFromJson(masterData);
    readEventTable<StageAdjustMast, EventStageAdjustMast>(masterData, adjustMastMap);
    readEventTable<StageMissionMast, EventStageMissionMast>(masterData, missionMastMap);
    readEventTable<StageRewardMast, EventStageRewardMast>(masterData, rewardMastMap);
    readEventTable<StageSetMast, EventStageSetMast>(masterData, setMastMap);
    readEventTable<StageSetWallMast, EventStageSetWallMast>(masterData, setWallMastMap);
    readEventTable<StageAddGimmickMast, EventStageAddGimmickMast>(masterData, addGimmickMastMap);
    readEventTable<StageRuleChangeMast, EventStageRuleChangeMast>(masterData, ruleChangeMastMap);
}

// Drops the loaded tables together with the open stages derived from them. Player records do not
// come from master data and are kept.
void EventStageInfo::clearMasterData()
{
    openStageMap.clear();
    stageMastMap.clear();
    adjustMastMap.clear();
    missionMastMap.clear();
    rewardMastMap.clear();
    setMastMap.clear();
    setWallMastMap.clear();
    addGimmickMastMap.clear();
    ruleChangeMastMap.clear();
}

void EventStageInfo::makeOpenStageList(const std::string& eventId)
{
    const int64_t now = serverTime();
    // Both results are reset before any early return, so an unknown event leaves an empty open
    // list and no unopened stage, not the previous event's state.
    openStageMap.clear();
    hasUnopenedStage = false;
    const EventInfo* events = EventInfo::getInstance();
    const MastList<EventAreaOpenMast>* areas = events ? events->getEventAreaOpenList(eventId) : nullptr;
    if (!areas)
        return;
    for (const auto& area : *areas) {
        const EventData* data = events->getEventDataBySubId(area->eventId, area->eventSubId);
        // An area whose event data is missing or starts at or after the current time is skipped
        // whole, so its stages neither open nor set hasUnopenedStage.
        if (!data || data->getStartDate() >= now)
            continue;
        for (const auto& [stageId, row] : stageMastMap) {
            if (row->mapId != area->mapId)
                continue;
            // The delay counts from the start of the area's event data, so stages of one map can
            // open at different times. Those still waiting are recorded only through the flag,
            // which isLastStageOfMap relies on.
            if (stagequery::isDelayElapsed(data->getStartDate(), row->openDelayDay, row->openDelayHour, now))
                openStageMap.add(makeOpenStage(*row).release());
            else
                hasUnopenedStage = true;
        }
    }
}

// Opens a single stage without checking its delay or event dates. An id with no row in
// stageMastMap adds nothing.
void EventStageInfo::addOpenStage(int32_t stageId)
{
    if (const EventStageMast* row = stageMastMap.find(stageId))
        openStageMap.add(makeOpenStage(*row).release());
}

std::vector<const StageMast*> EventStageInfo::getStageListByMapId(int32_t mapId) const
{
    std::vector<const StageMast*> stages;
    for (const auto& [stageId, stage] : openStageMap)
        if (stage->mapId == mapId)
            stages.push_back(stage.get());
    return stages;
}

// The next stage is the open one whose id is exactly one higher. Id 0 stands for no stage cleared
// yet and falls back to the first open stage. With 101 and 102 open, 0 gives 101, 101 gives 102,
// and 102 gives null.
const StageMast* EventStageInfo::getNextStageMast(int32_t stageId) const
{
    if (const StageMast* next = openStageMap.find(stageId + 1))
        return next;
    if (stageId == 0 && !openStageMap.empty())
        return openStageMap.begin()->second.get();
    return nullptr;
}

bool EventStageInfo::isLastStageOfMap(int32_t stageId) const
{
    // While some stage is still waiting for its delay, a later one may yet follow, so no stage is
    // reported as last.
    if (getHasUnopenedStage())
        return false;
    const EventStageMast* row = findStageMast(stageId);
    if (!row)
        return false;
    const StageMast* next = getNextStageMast(stageId);
    // The stage ends its map when nothing open follows it or when the following id belongs to
    // another map. If 10 is on map 1 and 11 on map 2, 10 is the last of map 1.
    return !next || next->mapId != row->mapId;
}

std::vector<const EventStageMast*> EventStageInfo::getMapStageListByMapId(int32_t mapId) const
{
    std::vector<const EventStageMast*> stages;
    for (const auto& [stageId, row] : stageMastMap)
        if (row->mapId == mapId)
            stages.push_back(row.get());
    return stages;
}

bool EventStageInfo::isStageDelayElapsed(const std::string& eventId, int32_t stageId) const
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* data = events ? events->getEventDataByType(eventId, kAreaEventType) : nullptr;
    const EventStageMast* row = findStageMast(stageId);
    if (!data || !row)
        return false;
    return stagequery::isDelayElapsed(data->getStartDate(), row->openDelayDay, row->openDelayHour, serverTime());
}

// Tells whether the highest stage of the event's first listed area has passed its opening delay;
// later areas are not looked at. A missing event, area or stage gives false.
bool EventStageInfo::getFirstAreaStageParam(const std::string& eventId) const
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* data = events ? events->getEventDataByType(eventId, kAreaEventType) : nullptr;
    if (!data)
        return false;
    const MastList<EventAreaOpenMast>* areas = events->getEventAreaOpenList(eventId);
    if (!areas || areas->empty())
        return false;
    const std::vector<const EventStageMast*> stages = getMapStageListByMapId(areas->front()->mapId);
    if (stages.empty())
        return false;
    // The list is ascending by id, so its last stage is the highest.
    const EventStageMast* highest = stages.back();
    return stagequery::isDelayElapsed(
        data->getStartDate(), highest->openDelayDay, highest->openDelayHour, serverTime());
}

// This and the next four queries differ only in the filter, the phase and whether GimmickInfo is
// passed along. Those without a phase parameter always ask for phase 1.
std::vector<const StageSetMast*> EventStageInfo::getStageInitMast(int32_t stageId) const
{
    return stagequery::filterSets(setMastMap.find(stageId), 1, SetFilter::Category0, GimmickInfo::getInstance());
}

std::vector<const StageSetMast*> EventStageInfo::getStageQuroMast(int32_t stageId, int32_t phase) const
{
    return stagequery::filterSets(setMastMap.find(stageId), phase, SetFilter::Category1, GimmickInfo::getInstance());
}

std::vector<const StageSetMast*> EventStageInfo::getStageSetMastForStart(int32_t stageId) const
{
    return stagequery::filterSets(setMastMap.find(stageId), 1, SetFilter::Category2, GimmickInfo::getInstance());
}

std::vector<const StageSetMast*> EventStageInfo::getStageSetMast(int32_t stageId, int32_t phase) const
{
    return stagequery::filterSets(setMastMap.find(stageId), phase, SetFilter::All, nullptr);
}

std::vector<const StageSetMast*> EventStageInfo::getStageSetEmptyMast(int32_t stageId) const
{
    return stagequery::filterSets(setMastMap.find(stageId), 1, SetFilter::Empty, nullptr);
}

std::vector<const StageSetWallMast*> EventStageInfo::getStageSetWallMast(int32_t stageId) const
{
    return stagequery::startWalls(setWallMastMap.find(stageId));
}

// The pair is ordered: a row for left 2 and right 3 does not match a query for left 3 and right 2.
// The first matching row wins.
const StageRuleChangeMast* EventStageInfo::findRuleChange(int32_t stageId, int32_t leftIndex, int32_t rightIndex) const
{
    if (const MastList<StageRuleChangeMast>* rows = ruleChangeMastMap.find(stageId))
        for (const auto& row : *rows)
            if (row->leftIndex == leftIndex && row->rightIndex == rightIndex)
                return row.get();
    return nullptr;
}

bool EventStageInfo::isBossStage(int32_t stageId) const
{
    return stagequery::hasBossMission(missionMastMap.find(stageId));
}

// Kinds 1 to 3 select one of three item columns, where any nonzero value means enabled. Other
// kinds, and a stage that findOpenStage does not return, give false.
bool EventStageInfo::isItemEnabled(int32_t stageId, int32_t kind) const
{
    const StageMast* stage = findOpenStage(stageId);
    if (!stage)
        return false;
    switch (kind) {
    case 1:
        return stage->itemHandbell != 0;
    case 2:
        return stage->itemSnowtamb != 0;
    case 3:
        return stage->itemXylophone != 0;
    default:
        return false;
    }
}

std::set<int32_t> EventStageInfo::getStageGimmickIdSet(int32_t stageId) const
{
    return stagequery::gimmickIdSet(
        setMastMap.find(stageId), setWallMastMap.find(stageId), addGimmickMastMap.find(stageId));
}

// Updates the stage's record in place or appends one, so repeated calls never create duplicates.
// The values overwrite the old ones even when lower, and the current stage stays as it was until
// updateCurrentStage runs.
void EventStageInfo::setPlayerStage(int32_t stageId, int32_t score, int32_t star, int32_t continueCount)
{
    PlayerEventStage* record = findPlayerStage(stageId);
    if (!record) {
        playerStageList.push_back(std::make_unique<PlayerEventStage>());
        record = playerStageList.back().get();
        record->eventStageId = stageId;
    }
    record->score = score;
    record->star = star;
    record->continueCount = continueCount;
}

PlayerEventStage* EventStageInfo::findPlayerStage(int32_t stageId)
{
    for (const auto& record : playerStageList)
        if (record->eventStageId == stageId)
            return record.get();
    return nullptr;
}

const PlayerEventStage* EventStageInfo::playerStage(int32_t stageId) const
{
    for (const auto& record : playerStageList)
        if (record->eventStageId == stageId)
            return record.get();
    return nullptr;
}

const PlayerEventStage* EventStageInfo::findClearedPlayerStage(int32_t stageId) const
{
    for (const auto& record : playerStageList)
        if (record->eventStageId == stageId && record->star > 0)
            return record.get();
    return nullptr;
}

// Takes the highest open stage with at least one star as cleared and moves on to the stage after
// it. Gaps are not considered: with 1 to 4 open and stars on 1 and 3, cleared becomes 3 and
// current 4.
void EventStageInfo::updateCurrentStage()
{
    int32_t best = 0;
    for (const auto& record : playerStageList)
        if (openStageMap.find(record->eventStageId) && record->star >= 1)
            best = std::max(best, record->eventStageId);
    const StageMast* next = getNextStageMast(best);
    clearedStageId = best;
    // With no stage after the best one, the player stays on it. If nothing is open at all, both
    // values end up 0.
    currentStageId = next ? next->stageId : best;
}

void EventStageInfo::resetCurrentStage()
{
    currentStageId = 1;
    clearedStageId = 0;
}

// Every stage of the map in stageMastMap needs a record with at least minStar stars, including
// stages that have not opened. One missing record fails the whole map, while a map without rows
// passes.
bool EventStageInfo::isMapFlagged(int32_t mapId, int32_t minStar) const
{
    for (const auto& [stageId, row] : stageMastMap) {
        if (row->mapId != mapId)
            continue;
        const PlayerEventStage* record = playerStage(stageId);
        if (!record || record->star < minStar)
            return false;
    }
    return true;
}

bool EventStageInfo::isStageFlaggedAbove(int32_t stageId, int32_t mapId) const
{
    // Ids below 2 ask about the whole map instead of a single stage; from 2 upwards the stage's
    // own record needs 4 stars or more.
    if (stageId < 2)
        return isMapAllFlagged4(mapId);
    const PlayerEventStage* record = playerStage(stageId);
    return record && record->star > 3;
}

// Counts records with 3 stars or more, whether or not their stages are currently open.
int32_t EventStageInfo::countStagesWithAllFlags() const
{
    return static_cast<int32_t>(std::count_if(
        playerStageList.begin(), playerStageList.end(), [](const auto& record) { return record->star > 2; }));
}

namespace {

// Counts event data entries of the area type, not event ids, so an id with two such entries counts
// twice. The predicate can narrow the count further; dates are not compared here.
template <class Counted> int32_t countAreaEvents(Counted counted)
{
    const EventInfo* events = EventInfo::getInstance();
    if (!events)
        return 0;
    int32_t count = 0;
    for (const auto& [eventId, list] : events->getEventDataMap())
        for (const auto& data : list)
            if (data->getType() == kAreaEventType && counted(*events, *data))
                ++count;
    return count;
}

} // namespace

int32_t EventStageInfo::countOpenEventsOfKind() const
{
    return countAreaEvents([](const EventInfo&, const EventData&) { return true; });
}

int32_t EventStageInfo::countOpenEventsOfKindFiltered() const
{
    return countAreaEvents([](const EventInfo& events, const EventData& data) {
        // Both start at 0 and are filled in by the call below. With a total of 5, the event counts
        // at 5 done but not at 4.
        int32_t total = 0;
        int32_t done = 0;
        events.getEventCompletionCounts(data.getEventId(), total, done);
        // An event with nothing to do counts as complete.
        return done >= total;
    });
}
