// What the result dialog reads of the event state: the craft cheer level at its thresholds and
// the fest rank rise.
#include "game/api/CraftInfo.h"
#include "game/api/EventInfo.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace {

TEST(ResultStateLevelsTest, CheerLevelStartsAtEachThreshold)
{
    const std::pair<int32_t, int32_t> rows[] = { { -5, 0 }, { 49, 0 }, { 50, 1 }, { 99, 1 }, { 100, 2 }, { 149, 2 },
        { 150, 3 }, { 179, 3 }, { 180, 4 }, { 199, 4 }, { 200, 5 }, { 100000, 5 } };
    CraftInfo craft;
    for (const auto& [value, level] : rows) {
        craft.helpBoostValue = value;
        EXPECT_EQ(craft.getHelpBoostLevel(), level) << value;
    }
}

TEST(ResultStateLevelsTest, FestRankRisesOnlyFromAKnownRankToABetterOne)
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
