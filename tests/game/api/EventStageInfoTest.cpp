// EventStageInfo: the event-stage tables read into the stage record classes, the open stages
// of an event and their delays on the UTC+9 calendar, next and current stage, and the
// player's event-stage records.
#include "game/api/EventInfo.h"
#include "game/api/GimmickInfo.h"
#include "game/master/EventRewardMast.h"
#include "tests/game/api/ApiTestSupport.h"

#include <memory>
#include <ostream>
#include <vector>

namespace {

// A day in milliseconds. The value is 64-bit because multiples of it are used: thirty days are
// 2,592,000,000, more than a signed 32-bit number holds.
constexpr int64_t kStageDay = 24LL * 60 * 60 * 1000;
// 2026-03-01 00:00:00 UTC, plus a part of a second that the delay test drops.
constexpr int64_t kEventStart = 1'772'323'200'000 + 999;

// Adds short ways to reach the event stages, to register a sub-event and to list the open stages
// on top of the client state fixture.
class EventStageInfoTest : public apitest::ClientStateTest {
protected:
    EventStageInfo& events() { return *state.getEventStageInfo(); }

    void addEventData(const std::string& eventId, int32_t subId, int32_t type, int64_t start)
    {
        // The sub-event lasts thirty days from its start, so the delays tested here, up to seven
        // days, end well before it does.
        state.getEventInfo()->addEventData(
            std::make_unique<EventData>(eventId, subId, type, start, start + 30 * kStageDay));
    }

    // Returns the ids in the order of openStageMap. The tests compare whole vectors, so they rely
    // on ascending ids as well as on the right set.
    std::vector<int32_t> openIds() const
    {
        std::vector<int32_t> ids;
        for (const auto& [id, stage] : state.getEventStageInfo()->openStageMap)
            ids.push_back(id);
        return ids;
    }
};

TEST_F(EventStageInfoTest, EventTablesAreReadIntoTheStageRecords)
{
    // Stage 101 has two rows in the stage table and two in the adjust table. The checks below
    // expect the first of each, mapId 10 rather than 99 and kind 1 rather than 2, so a later
    // duplicate is ignored.
    loadMasterData(R"({"MastEventStage":[{"eventStageId":101,"mapId":10,"moveCount":20,"itemXylophone":1},
                                          {"eventStageId":101,"mapId":99}],
        "MastEventStageMission":[{"eventStageId":101,"eventStageMissionId":2,"gimmickId":99999,"quroId":3,"bossId":4,
                                  "count":5,"phase":1}],
        "MastEventStageAdjust":[{"eventStageId":101,"adjAddQuroKind":1},{"eventStageId":101,"adjAddQuroKind":2}],
        "MastEventStageSet":[{"eventStageId":101,"gimmickId":0,"phase":1},{"eventStageId":101,"gimmickId":1,"phase":2},
                             {"eventStageId":101,"gimmickId":225,"value":3001,"phase":1}],
        "MastEventStageSetWall":[{"eventStageId":101,"gimmickId":151,"phase":2}],
        "MastEventStageReward":[{"eventStageId":101,"commodityId":7,"amount":3}],
        "MastEventStageAddGimmick":[{"eventStageId":101,"gimmickId":230,"value":5}],
        "MastEventStageRuleChange":[{"eventStageId":101,"leftIndex":1,"rightIndex":2,"ruleChangeLevel":3}]})");

    ASSERT_NE(events().findStageMast(101), nullptr);
    EXPECT_EQ(events().findStageMast(101)->mapId, 10);
    EXPECT_EQ(events().findAdjustMast(101)->adjAddQuroKind, 1);
    const auto* missions = events().findMissionList(101);
    ASSERT_NE(missions, nullptr);
    const StageMissionMast& mission = *(*missions)[0];
    // The event columns land in the general stage fields: eventStageId is read as stageId and
    // eventStageMissionId as stageMissionId.
    EXPECT_EQ(mission.stageId, 101);
    EXPECT_EQ(mission.stageMissionId, 2);
    EXPECT_EQ(mission.bossId, 4);
    EXPECT_EQ(mission.count, 5);
    EXPECT_TRUE(events().isBossStage(101));
    EXPECT_EQ((*events().rewardMastMap.find(101))[0]->amount, 3);
    EXPECT_EQ(events().findRuleChange(101, 1, 2)->ruleChangeLevel, 3);
    EXPECT_TRUE(events().hasRuleChange(101));
    EXPECT_FALSE(events().hasRuleChange(102));

    // The stage has three set rows: one with gimmickId 0, which counts as empty, one in phase 2,
    // and 225 in phase 1. findById returns them together, whatever their phase.
    EXPECT_EQ(events().getStageSetEmptyMast(101).size(), 1u);
    EXPECT_EQ(events().getStageSetMast(101, 2).size(), 1u);
    EXPECT_EQ(events().findById(101)->size(), 3u);
    // The one wall row belongs to phase 2, and a lookup that names no phase does not return it.
    EXPECT_TRUE(events().getStageSetWallMast(101).empty());
    // 225 carries 3001; 230 is outside 220-229; the wall of phase 2 adds nothing.
    EXPECT_EQ(events().getStageGimmickIdSet(101), (std::set<int32_t> { 0, 1, 225, 230, 3001 }));

    // Items are read from the open stage only.
    EXPECT_FALSE(events().isItemEnabled(101, 3));
    events().addOpenStage(101);
    EXPECT_TRUE(events().isItemEnabled(101, 3));
    EXPECT_FALSE(events().isItemEnabled(101, 1));
    EXPECT_FALSE(events().isItemEnabled(101, 4));
    EXPECT_EQ(events().findOpenStage(101)->moveCount, 20);
    // The row does not name this column, so it reads 0.
    EXPECT_EQ(events().findOpenStage(101)->mapPouchFlg, 0);
}

TEST_F(EventStageInfoTest, NextStageAmongTheOpenStages)
{
    // Asked before any table is loaded, the lookup gives null.
    EXPECT_EQ(events().getNextStageMast(0), nullptr);
    loadMasterData(R"({"MastEventStage":[{"eventStageId":101},{"eventStageId":102},{"eventStageId":103},
        {"eventStageId":201},{"eventStageId":202}]})");
    for (int32_t id : { 101, 102, 103 })
        events().addOpenStage(id);
    // There is no row for 999, so adding it leaves the map as it was.
    events().addOpenStage(999);
    EXPECT_EQ(openIds(), (std::vector<int32_t> { 101, 102, 103 }));
    // 0 asks for the first open stage. After the last one there is no next stage and the result is
    // null.
    EXPECT_EQ(events().getNextStageMast(0)->stageId, 101);
    EXPECT_EQ(events().getNextStageMast(101)->stageId, 102);
    EXPECT_EQ(events().getNextStageMast(103), nullptr);

    events().openStageMap.clear();
    events().addOpenStage(201);
    events().addOpenStage(202);
    // Stage 101 still has a row in the table but is no longer open, so the search starts from the
    // open stages and finds 201.
    EXPECT_EQ(events().getNextStageMast(0)->stageId, 201);
}

TEST_F(EventStageInfoTest, TheCurrentStageFollowsTheHighestClearedOpenStage)
{
    loadMasterData(R"({"MastEventStage":[{"eventStageId":101},{"eventStageId":102},{"eventStageId":103},
        {"eventStageId":104},{"eventStageId":105},{"eventStageId":110}]})");
    for (int32_t id = 101; id <= 105; ++id)
        events().addOpenStage(id);

    // With no records the cleared id is 0 and the first open stage is current. Being in
    // openStageMap is not enough for isStageOpen: 102 is in it but lies beyond the current stage.
    events().updateCurrentStage();
    EXPECT_EQ(events().getClearedStageId(), 0);
    EXPECT_EQ(events().getCurrentStageId(), 101);
    EXPECT_TRUE(events().isStageOpen(101));
    EXPECT_FALSE(events().isStageOpen(102));

    events().setPlayerStage(101, 500, 2, 0);
    // A record without score or stars does not count as cleared, even with a 3 in its last
    // argument.
    events().setPlayerStage(102, 0, 0, 3);
    events().setPlayerStage(110, 900, 4, 0); // cleared, but not open
    events().updateCurrentStage();
    // The highest cleared stage that is also open is 101, so 102 becomes current. Counting 110
    // would have moved the player past the open stages.
    EXPECT_EQ(events().getClearedStageId(), 101);
    EXPECT_EQ(events().getCurrentStageId(), 102);
    EXPECT_TRUE(events().isStageCleared(101));
    EXPECT_FALSE(events().isStageCleared(102));

    for (int32_t id = 101; id <= 105; ++id)
        events().setPlayerStage(id, 1, 1, 0);
    events().updateCurrentStage();
    // Once the last open stage is cleared nothing follows it, so it stays current.
    EXPECT_EQ(events().getCurrentStageId(), 105);

    events().resetCurrentStage();
    // The reset goes back to the fixed id 1, not to the first open stage 101.
    EXPECT_EQ(events().getCurrentStageId(), 1);
    EXPECT_EQ(events().getClearedStageId(), 0);
}

// Open delays on the UTC+9 calendar, against the server clock in whole seconds.
TEST_F(EventStageInfoTest, StagesOpenWithTheirAreaAfterTheirDelay)
{
    // A stage reaches its sub-event through its map: map 10 belongs to sub-event 1 and map 20 to
    // sub-event 2, which starts five days later. Stage 201 therefore stays out of the lists below.
    loadMasterData(R"({"MastEventAreaOpen":[{"eventId":"ev001","eventSubId":1,"mapId":10},
                                             {"eventId":"ev001","eventSubId":2,"mapId":20}],
        "MastEventStage":[{"eventStageId":101,"mapId":10},{"eventStageId":102,"mapId":10,"openDelayDay":1},
                          {"eventStageId":103,"mapId":10,"openDelayHour":30},{"eventStageId":201,"mapId":20}]})");
    addEventData("ev001", 1, 1, kEventStart);
    addEventData("ev001", 2, 2, kEventStart + 5 * kStageDay);

    setNow(kEventStart);
    events().makeOpenStageList("ev001");
    EXPECT_TRUE(openIds().empty()); // the sub-event has not begun
    // Stages of a sub-event that has not begun do not count as waiting. The flag turns true one
    // second later, when 102 and 103 wait for their delays.
    EXPECT_FALSE(events().getHasUnopenedStage());

    setNow(kEventStart + 1000);
    events().makeOpenStageList("ev001");
    EXPECT_EQ(openIds(), (std::vector<int32_t> { 101 }));
    EXPECT_TRUE(events().getHasUnopenedStage());
    // While a stage waits, no stage is the last of its map.
    EXPECT_FALSE(events().isLastStageOfMap(101));

    // One day after the start, in whole seconds: not yet; a second later: open.
    setNow(kEventStart - 999 + kStageDay);
    events().makeOpenStageList("ev001");
    EXPECT_EQ(openIds(), (std::vector<int32_t> { 101 }));
    clock.advanceSeconds(1.0);
    // The list is built again after each change of the clock, because moving the clock alone does
    // not refill it.
    events().makeOpenStageList("ev001");
    EXPECT_EQ(openIds(), (std::vector<int32_t> { 101, 102 }));

    // A delay in hours may be longer than a day: 30 hours and one second after the start, 103
    // joins the others. Sub-event 2 is still to come, yet nothing counts as waiting.
    setNow(kEventStart + 30 * 3600 * 1000LL + 1000);
    events().makeOpenStageList("ev001");
    EXPECT_EQ(openIds(), (std::vector<int32_t> { 101, 102, 103 }));
    EXPECT_FALSE(events().getHasUnopenedStage());
    EXPECT_FALSE(events().isLastStageOfMap(101));
    EXPECT_TRUE(events().isLastStageOfMap(103));
    // An id without a row is not the last of any map.
    EXPECT_FALSE(events().isLastStageOfMap(555));

    // An event without areas empties the list built for the event before it.
    events().makeOpenStageList("ev404");
    EXPECT_TRUE(openIds().empty());
    EXPECT_FALSE(events().getHasUnopenedStage());
}

TEST_F(EventStageInfoTest, TheLatterHalfStartsWithTheFirstAreasLastStage)
{
    // Stage 108 stands before 104 in the table, so the last stage has to be found by more than row
    // order. Going by the last row, 104 with two days, the latter half would begin five days
    // early.
    loadMasterData(R"({"MastEventAreaOpen":[{"eventId":"ev001","eventSubId":1,"mapId":10}],
        "MastEventStage":[{"eventStageId":101,"mapId":10},{"eventStageId":108,"mapId":10,"openDelayDay":7},
                          {"eventStageId":104,"mapId":10,"openDelayDay":2}]})");
    // The tables are loaded but the event itself is not registered yet, so the answer is false.
    EXPECT_FALSE(events().getFirstAreaStageParam("ev001"));
    addEventData("ev001", 1, 1, kEventStart);
    setNow(kEventStart + 7 * kStageDay - 1000);
    EXPECT_FALSE(events().getFirstAreaStageParam("ev001"));
    // One second before the seven days are over, the two-day delay of 104 has long passed and that
    // of 108 has not. An id without a row never counts as elapsed.
    EXPECT_TRUE(events().isStageDelayElapsed("ev001", 104));
    EXPECT_FALSE(events().isStageDelayElapsed("ev001", 108));
    EXPECT_FALSE(events().isStageDelayElapsed("ev001", 999));
    setNow(kEventStart + 7 * kStageDay + 1000);
    EXPECT_TRUE(events().getFirstAreaStageParam("ev001"));
    EXPECT_FALSE(events().getFirstAreaStageParam("ev002"));
}

// Columns: stars of the map's two stages (-1: no record), then isMapAllFlagged,
// isMapAllFlagged4, isStageFlaggedAbove(1, map) and isStageFlaggedAbove(102, map).
struct FlagCase {
    int first;
    int second;
    bool all3;
    bool all4;
    // With 1 as the stage, the call covers the whole map and needs four stars on both stages, so
    // it matches all4 in the cases below.
    bool aboveMap;
    // With 102 as the stage, the stars of 101 no longer matter.
    bool aboveStage;
};

void PrintTo(const FlagCase& c, std::ostream* out)
{
    *out << "stars " << c.first << " and " << c.second;
}

class EventStageFlagTest : public EventStageInfoTest, public testing::WithParamInterface<FlagCase> { };

TEST_P(EventStageFlagTest, FlagsOverAMap)
{
    const FlagCase c = GetParam();
    loadMasterData(R"({"MastEventStage":[{"eventStageId":101,"mapId":10},{"eventStageId":102,"mapId":10}]})");
    // A negative count writes no record, so the pair 3 and -1 shows that a stage never played
    // keeps its map from being complete.
    if (c.first >= 0)
        events().setPlayerStage(101, 0, c.first, 0);
    if (c.second >= 0)
        events().setPlayerStage(102, 0, c.second, 0);
    EXPECT_EQ(events().isMapAllFlagged(10), c.all3);
    EXPECT_EQ(events().isMapAllFlagged4(10), c.all4);
    EXPECT_EQ(events().isStageFlaggedAbove(1, 10), c.aboveMap);
    EXPECT_EQ(events().isStageFlaggedAbove(102, 10), c.aboveStage);
    // Map 77 has no stages, and with nothing left to flag it counts as complete.
    EXPECT_TRUE(events().isMapAllFlagged(77));
}

// The thresholds are at least three and at least four stars: 5 and 3 pass the first and fail the
// second. The pair 2 and 4 fails both for the map but passes from stage 102 on.
INSTANTIATE_TEST_SUITE_P(Stars, EventStageFlagTest,
    testing::Values(FlagCase { 3, 3, true, false, false, false }, FlagCase { 3, -1, false, false, false, false },
        FlagCase { 4, 5, true, true, true, true }, FlagCase { 5, 3, true, false, false, false },
        FlagCase { 2, 4, false, false, false, true }));

TEST_F(EventStageInfoTest, ClearingKeepsThePlayerRecords)
{
    loadMasterData(R"({"MastEventStage":[{"eventStageId":101}]})");
    events().addOpenStage(101);
    events().setPlayerStage(101, 10, 3, 0);
    // A second call for the same stage replaces its record, so score 20 is expected below.
    events().setPlayerStage(101, 20, 4, 0);
    // Loading empty tables drops the stage rows and the open stages, but the player's records come
    // from elsewhere and must outlive it.
    loadMasterData("{}");
    EXPECT_TRUE(events().openStageMap.empty());
    EXPECT_EQ(events().findStageMast(101), nullptr);
    ASSERT_NE(events().findPlayerStage(101), nullptr);
    EXPECT_EQ(events().findPlayerStage(101)->score, 20);
    // The cleared lookup still works without a stage row, so it depends on the record alone.
    EXPECT_NE(events().findClearedPlayerStage(101), nullptr);
    events().setPlayerStage(102, 0, 0, 1);
    EXPECT_EQ(events().findClearedPlayerStage(102), nullptr);
    // Stage 101 counts with its four stars, and 102, which has a record without stars, does not.
    EXPECT_EQ(events().countStagesWithAllFlags(), 1);
}

TEST_F(EventStageInfoTest, CountsTheAreaEvents)
{
    addEventData("ev002", 1, 1, 0);
    addEventData("ev001", 1, 1, 0);
    addEventData("ev001", 2, 4, 0);
    // Three sub-events are registered but two are counted: the second one of ev001, of type 4,
    // adds nothing.
    EXPECT_EQ(events().countOpenEventsOfKind(), 2);

    // Complete: every boxed reward of the event got; one with nothing to do is complete too.
    EventInfo& info = *state.getEventInfo();
    // Two rewards for ev002 under the same sub-event and type. They differ in their index, which
    // is how the calls below tell them apart.
    for (int index : { 1, 2 }) {
        auto* row = new EventRewardMast();
        row->setData("ev002", 1, 1, index, "", index * 10, 101, 0, 1);
        info.eventRewardMastMap.add(row);
    }
    EXPECT_EQ(events().countOpenEventsOfKindFiltered(), 1) << "ev001 has nothing to do";
    ASSERT_TRUE(info.addAlreadyGotReward("ev002", 1, 1, 1));
    EXPECT_EQ(events().countOpenEventsOfKindFiltered(), 1) << "one reward of two";
    ASSERT_TRUE(info.addAlreadyGotReward("ev002", 1, 1, 2));
    EXPECT_EQ(events().countOpenEventsOfKindFiltered(), 2);
}

} // namespace
