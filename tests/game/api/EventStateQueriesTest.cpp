// The gogo event's clock and target queries, the craft cheer level the stage and result dialogs read,
// and the fest rank rise.
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/PlayerData.h"
#include "game/master/EventFesDetailMast.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// isBeforeEnd takes no time and reads the installed clock, so a ManualClock stands in for the
// system one. Real time could move between building the cases and checking them, and the
// one-millisecond cases would then fail at random.
TEST(GogoQuroInfoTest, RunsUntilItsEndTimeOnTheGameClock)
{
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    // The clock counts microseconds, while endTime is compared in milliseconds.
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
    // The values sit on both sides of each bound: 49 is level 0 and 50 level 1, 179 is level 3 and
    // 180 level 4. A negative value stays at 0, and the largest int32 stays at 5.
    const std::pair<int32_t, int32_t> cases[] = { { -20, 0 }, { 0, 0 }, { 49, 0 }, { 50, 1 }, { 99, 1 }, { 100, 2 },
        { 149, 2 }, { 150, 3 }, { 179, 3 }, { 180, 4 }, { 199, 4 }, { 200, 5 }, { 2147483647, 5 } };
    for (const auto& [value, level] : cases) {
        CraftInfo craft;
        craft.helpBoostValue = value;
        EXPECT_EQ(craft.getHelpBoostLevel(), level) << value;
    }
}

// A smaller number is the better rank, so 40 to 12 is a rise. A previous rank of 0 means none is
// known, so 0 to 5 is no rise.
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

TEST(EventInfoTest, OwnFestRowIsTheRunningTermsAndTheLastTermsAfterTheFest)
{
    constexpr int64_t day = 86'400'000;
    constexpr int64_t start = 1'800'000'000'000;
    ClientState state;
    // The state is a local object, so the earlier instance goes back in at the end, or the global
    // would dangle. The checks here are EXPECTs, because a failing ASSERT would return before that
    // line.
    ClientState* previous = ClientState::setInstance(&state);
    state.getPlayerData()->setPlayerId("me");
    EventInfo* events = state.getEventInfo();
    // Terms start on days 0, 2 and 4 of a six-day fest; term 2's list has no own row.
    for (int term = 1; term <= 3; ++term) {
        auto* row = new EventFesDetailMast();
        row->setData("fe1", term, "", start + (term - 1) * 2 * day, 900 + term, "");
        events->eventFesDetailMastMap.add(row);
    }
    events->addEventData(std::make_unique<EventData>("fe1", 3, 11, start, start + 6 * day));
    // The own row is second in term 1's list, so it has to be found by player id and not by
    // position.
    events->getOrAddFestData(1).rankingList = { { "other", 1, 900, 0 }, { "me", 7, 300, 0 } };
    events->getOrAddFestData(2).rankingList = { { "other", 1, 900, 0 } };
    events->getOrAddFestData(3).rankingList = { { "me", 3, 5000, 0 } };
    struct Case {
        const char* name;
        const char* eventId;
        int64_t at;
        int term;
        int rank;
    };
    // Term 4 is one past the last and stands for any time outside the terms, and for an unknown
    // event. The own row then comes from term 3's list, hence rank 3.
    const Case cases[] = {
        { "before the first term", "fe1", start - 1, 4, 3 },
        { "first term", "fe1", start, 1, 7 },
        { "the boundary instant: still the first term", "fe1", start + 2 * day, 1, 7 },
        { "second term, no own row", "fe1", start + 2 * day + 1, 2, 0 },
        { "third term", "fe1", start + 5 * day, 3, 3 },
        { "after the fest: the last term's list", "fe1", start + 6 * day, 4, 3 },
        { "another event", "fe2", start, 4, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(events->getCurrentFestTermId(c.eventId, c.at), c.term);
        const FestRankingData* mine = events->getMyFestRankingData(c.eventId, c.at);
        // A missing row reads as rank 0, which is what the term without an own row expects.
        EXPECT_EQ(mine != nullptr ? mine->rank : 0, c.rank);
    }
    // The start instant falls in term 1, whose list is now gone, so the result must be null.
    events->festDataList.clear();
    EXPECT_EQ(events->getMyFestRankingData("fe1", start), nullptr) << "no list";
    ClientState::setInstance(previous);
}

} // namespace
