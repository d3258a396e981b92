// The gogo event's clock and target queries, the craft cheer level the stage and result dialogs read,
// and the fest rank rise.
#include "engine/core/CCClock.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GogoQuroInfo.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(GogoQuroInfoTest, RunsUntilItsEndTimeOnTheGameClock)
{
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    const int64_t now = manual.systemMicroseconds() / 1000;
    struct Case {
        int64_t endTime;
        bool beforeEnd;
    };
    // Without an end time the event never runs; the end itself is already over.
    const Case cases[] = { { 0, false }, { now - 1, false }, { now, false }, { now + 1, true } };
    for (const Case& c : cases) {
        GogoQuroInfo gogo;
        gogo.endTime = c.endTime;
        EXPECT_EQ(gogo.isBeforeEnd(), c.beforeEnd) << c.endTime - now;
    }
}

TEST(GogoQuroInfoTest, TargetStagesAreTheLastAnswersOnly)
{
    GogoQuroInfo gogo;
    gogo.targetStageIds = { 7 };
    gogo.prevTargetStageIds = { 3 };
    EXPECT_TRUE(gogo.isTargetStage(7));
    EXPECT_FALSE(gogo.isTargetStage(3)) << "a previous target is no target";
    EXPECT_FALSE(gogo.isTargetStage(0));
    gogo.targetStageIds.clear();
    EXPECT_FALSE(gogo.isTargetStage(7));
}

TEST(CraftInfoTest, CheerBoostLevelsStartAtTheirLowerBounds)
{
    const std::pair<int32_t, int32_t> cases[] = { { -20, 0 }, { 0, 0 }, { 49, 0 }, { 50, 1 }, { 99, 1 }, { 100, 2 },
        { 149, 2 }, { 150, 3 }, { 179, 3 }, { 180, 4 }, { 199, 4 }, { 200, 5 }, { 2147483647, 5 } };
    for (const auto& [value, level] : cases) {
        CraftInfo craft;
        craft.helpBoostValue = value;
        EXPECT_EQ(craft.getHelpBoostLevel(), level) << value;
    }
}

TEST(EventInfoTest, FestRankRisesOnlyFromAKnownRankToABetterOne)
{
    // pre, now, rose
    const std::tuple<int32_t, int32_t, bool> rows[]
        = { { 40, 12, true }, { 40, 40, false }, { 12, 40, false }, { 0, 5, false }, { 0, 0, false } };
    EventInfo events;
    for (const auto& [pre, now, rose] : rows) {
        events.festPreRank = pre;
        events.festNowRank = now;
        EXPECT_EQ(events.isFestRankUp(), rose) << pre << " -> " << now;
    }
}

} // namespace

