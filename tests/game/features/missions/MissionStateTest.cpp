// The mission state the lists read: which missions of an area a list shows, the mission texts,
// the reward-count mission and the companion missions of the player's map range.
#include "game/api/AreaMissionLists.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "tests/game/features/missions/MissionsFixture.h"

#include <set>

namespace {

using missionstest::MissionsTest;

// Carries the fields a case sets for displayList, in the order the tables below list them: id,
// type, count, then target and score, which stay 0 outside the score series.
struct Row {
    int32_t areaMissionId;
    int32_t missionType;
    int32_t count;
    int32_t targetId = 0;
    int32_t targetScore = 0;
};

// Hands displayList pointers into the caller's table and turns its answer back into ids in the
// order given, so a case checks the order as well as the choice. No row is copied here, so the
// table has to outlive the call.
std::vector<int> shownIds(const std::vector<Row>& table, const std::set<int>& received)
{
    std::vector<const Row*> missions;
    for (const Row& row : table)
        missions.push_back(&row);
    std::vector<int> ids;
    // Whether a mission was received is asked through a function, so a plain set of ids can take
    // the place of a player's progress.
    for (const Row* row : areamission::displayList<Row>(missions, [&](int32_t id) { return received.count(id) != 0; }))
        ids.push_back(row->areaMissionId);
    return ids;
}

TEST(AreaMissionDisplayList, ShowsEveryReceivedMissionAndTheNextStepOfEachSeries)
{
    struct Case {
        const char* name;
        std::vector<Row> missions;
        std::set<int> received;
        std::vector<int> shown;
    };
    // A smaller count takes over its series but not the place in the list: in the replacement case
    // 3 (count 5) ousts 1 (count 10) and lands behind 2. An equal count ousts nothing. In type
    // 1300 the target id splits the series and the score ranks it: target 7 keeps 300 over 900,
    // target 8 keeps 500 over 800.
    const Case cases[] = {
        { "smallest count of a series", { { 1, 100, 10 }, { 2, 100, 5 }, { 3, 100, 20 } }, {}, { 2 } },
        { "first of equal counts", { { 1, 100, 5 }, { 2, 100, 5 } }, {}, { 1 } },
        { "received kept, then the next step", { { 1, 100, 5 }, { 2, 100, 10 }, { 3, 100, 20 } }, { 1 }, { 1, 2 } },
        { "every step received", { { 1, 100, 5 }, { 2, 100, 10 } }, { 1, 2 }, { 1, 2 } },
        { "a replacement moves to the end", { { 1, 100, 10 }, { 2, 200, 3 }, { 3, 100, 5 } }, {}, { 2, 3 } },
        { "score series per target",
            { { 1, 1300, 1, 7, 900 }, { 2, 1300, 1, 8, 500 }, { 3, 1300, 1, 7, 300 }, { 4, 1300, 1, 8, 800 } }, {},
            { 2, 3 } },
        { "a score series is not a count series", { { 1, 1300, 1, 7, 100 }, { 2, 100, 1 } }, {}, { 1, 2 } },
        { "no missions", {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownIds(c.missions, c.received), c.shown);
    }
}

TEST(MissionText, PutsTheNameAndThenTheCountIn)
{
    struct Case {
        const char* text;
        const char* name;
        int count;
        const char* expected;
    };
    // Each pattern is replaced at its first place only, so the last case keeps its second "name"
    // and second "count". A text without a pattern ignores that argument.
    const Case cases[] = {
        { "Use name count times", "Momo", 3, "Use Momo 3 times" },
        { "Clear count stages", "Momo", 12, "Clear 12 stages" },
        { "Meet name", "Momo", 3, "Meet Momo" },
        { "No patterns", "Momo", 3, "No patterns" },
        // The count search runs over the text with the name in it.
        { "Use name count times", "Viscount", 5, "Use Vis5 count times" },
        { "name name count count", "A", 1, "A name 1 count" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissionInfo::makeMissionText(c.text, c.name, c.count), c.expected) << c.text;
}

TEST_F(MissionsTest, OnlyTheFirstRewardCountMissionOfTheAreaCounts)
{
    // All three rows have type 9100, the one addAreaMissionCount adds to. 92 shares the area and
    // 93 does not, so a count that spreads too far shows up in one of them.
    addMission(91, 1, 9100, 1, 511, 10);
    addMission(92, 1, 9100, 3, 511, 10);
    addMission(93, 2, 9100, 1, 511, 10);
    me().setAreaMissionProgress(91, 1, 0, 0);
    me().addAreaMissionCount(1, 2);
    // 1 held plus 2 added gives 3, although the row asks for 1: the sum is not cut at the target.
    EXPECT_EQ(me().findAreaMissionProgress(91)->currentCount, 3);
    // Null means that no progress entry was made, not that one stands at 0.
    EXPECT_EQ(me().findAreaMissionProgress(92), nullptr);
    EXPECT_EQ(me().findAreaMissionProgress(93), nullptr);

    // An area without a reward-count mission is left alone.
    me().addAreaMissionCount(4, 2);
    EXPECT_EQ(me().findAreaMissionProgress(91)->currentCount, 3);
}

TEST_F(MissionsTest, TheDisplayListReadsTheProgressOfItsMapKind)
{
    addMission(11, 5, 100, 5, 511, 10);
    addMission(12, 5, 100, 10, 511, 10);
    // The 1 after the count marks the reward as received, and that brings 12 in as the next step.
    // Unreceived, 11 would stand alone, since both rows are of type 100 and 5 is the smaller
    // count.
    me().setAreaMissionProgress(11, 5, 1, 0);
    const auto ids = [](const auto& rows) {
        std::vector<int> out;
        for (const auto* row : rows)
            out.push_back(row->areaMissionId);
        return out;
    };
    EXPECT_EQ(ids(missions().getDisplayAreaMissionList(5)), (std::vector<int> { 11, 12 }));
    EXPECT_EQ(ids(missions().getAreaMissionList(5)), (std::vector<int> { 11, 12 }));

    DinnerMissionInfo& dinnerMissions = *state().getDinnerMissionInfo();
    DinnerInfo& dinner = *state().getDinnerInfo();
    // The two types make two series, so both rows show before there is any progress. Only 22 is of
    // the type the count below goes to.
    for (int id : { 21, 22 }) {
        auto* row = new DinnerAreaMissionMast();
        row->setData(id, "Dinner", id == 21 ? 100 : 9100, 100001, 0, 0, 5, 511, 10);
        dinnerMissions.dinnerAreaMissionMastMap.replace(row);
    }
    EXPECT_EQ(ids(dinnerMissions.getDisplayAreaMissionList(100001)), (std::vector<int> { 21, 22 }));
    EXPECT_FALSE(dinner.isAreaMissionAllCleared(100001));
    dinner.setAreaMissionProgress({ 21, 5, 1, 0 });
    // 22 has no progress entry yet, so this call makes one that starts from 0 and ends at 2.
    dinner.addAreaMissionCount(100001, 2);
    EXPECT_EQ(dinner.findAreaMissionProgress(22)->currentCount, 2);
    // Overwrites the 2 with 5 of 5, marked received like 21, which leaves no row of the area open.
    dinner.setAreaMissionProgress({ 22, 5, 1, 0 });
    EXPECT_TRUE(dinner.isAreaMissionAllCleared(100001));
}

TEST_F(MissionsTest, CompanionMissionsHoldTheLastUnlockedMapWithinTheirBounds)
{
    for (auto [id, low, high] : { std::tuple { 1, 1, 3 }, { 2, 3, 5 }, { 3, 4, 9 }, { 4, 6, 8 } }) {
        auto* row = new OtomoQuroMissionMast();
        row->setData(id, low, high, "Otomo", 100, 1, 511, 10);
        missions().otomoQuroMissionMastMap.replace(row);
    }
    struct Case {
        int lastMap;
        std::vector<int> ids;
    };
    // Both bounds are inclusive: map 3 is the top of row 1 (1 to 3) and the bottom of row 2 (3 to
    // 5). At 9 row 4 (6 to 8) has ended, and 10 is past every range.
    for (const Case& c : { Case { 3, { 1, 2 } }, Case { 5, { 2, 3 } }, Case { 9, { 3 } }, Case { 10, {} } }) {
        me().setLastUnlockedNormalMapId(c.lastMap);
        std::vector<int> ids;
        for (const OtomoQuroMissionMast* row : missions().getCurrentOtomoMissionList())
            ids.push_back(row->otomoQuroMissionId);
        EXPECT_EQ(ids, c.ids) << "last map " << c.lastMap;
    }
}

} // namespace

namespace {

// The power-daily flags across answers: each answer rebuilds the progress and keeps what the
// answer before it flagged, until the reset.
TEST(PowerDailyMissionState, FlagsStayAcrossAnswersUntilTheReset)
{
    MissionInfo info;
    // Plays one server answer. The old entries go first, so the counts come from this answer
    // alone, and the keep step runs last because it needs the new entries in place to carry
    // earlier flags over to them.
    const auto answer = [&info](const std::vector<MissionProgress>& rows) {
        info.clearPowerDailyProgress();
        for (const MissionProgress& row : rows)
            info.setPowerDailyProgress(row);
        info.keepPowerDailyMissionJustAchieved();
    };
    const auto flagOf = [&info](int id) { return info.getPowerDailyProgress().at(id).isJustAchieved; };
    answer({ { 1, 3, 0, 1 }, { 2, 0, 0, 0 } });
    EXPECT_TRUE(info.hasPowerDailyMissionJustAchieved());
    // The next answer says 0 for mission 1: it stays flagged.
    answer({ { 1, 3, 0, 0 }, { 2, 1, 0, 0 } });
    EXPECT_EQ(flagOf(1), 1);
    EXPECT_EQ(flagOf(2), 0);
    // Two elements of one mission: one entry, the later count, a flag only from a 1.
    answer({ { 2, 4, 0, 1 }, { 2, 5, 0, 0 } });
    EXPECT_EQ(info.getPowerDailyProgress().at(2).currentCount, 5);
    EXPECT_EQ(flagOf(2), 1);
    // Clears the remembered flags along with the current ones; otherwise the next answer would
    // bring the flag of mission 2 back.
    info.resetPowerDailyMissionJustAchieved();
    EXPECT_FALSE(info.hasPowerDailyMissionJustAchieved());
    answer({ { 2, 5, 0, 0 } });
    EXPECT_EQ(flagOf(2), 0) << "nothing kept after the reset";
}

TEST(PowerDailyMissionState, AllAchievedCountsOnlyMissionsOfTheTable)
{
    MissionInfo info;
    // An empty progress counts as not achieved, rather than as having nothing left to do.
    EXPECT_FALSE(info.isPowerDailyMissionAllAchieved()) << "no progress";
    auto* row = new PowerDailyMissionMast();
    row->missionId = 1;
    row->targetCount = 3;
    info.powerDailyMissionMastMap.add(row);
    info.setPowerDailyProgress({ 1, 2, 0, 0 });
    info.setPowerDailyProgress({ 9, 0, 0, 0 });
    EXPECT_FALSE(info.isPowerDailyMissionAllAchieved());
    // Replaces the entry of mission 1, moving it from 2 to its target of 3. The received mark is
    // still 0, so reaching the count is enough.
    info.setPowerDailyProgress({ 1, 3, 0, 0 });
    EXPECT_TRUE(info.isPowerDailyMissionAllAchieved()) << "mission 9 has no row and is left out";
}

} // namespace
