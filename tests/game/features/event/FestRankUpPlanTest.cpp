// The rank-up dialog's motion: the slide tables, the scroll's start row and the blank row, and
// what happens when a lookup finds nothing.
#include "game/features/event/fest/FestRankUpPlan.h"

#include <gtest/gtest.h>

namespace {

using festrankup::Motion;

// Ranks 1..n, one row each, player "p<rank>".
std::vector<FestRankingData> ranking(int n)
{
    // The row of a rank stands at index rank - 1, and a rank above n has no row.
    std::vector<FestRankingData> rows;
    for (int rank = 1; rank <= n; ++rank)
        rows.push_back({ "p" + std::to_string(rank), rank, 1000 - rank, 1 });
    return rows;
}

TEST(FestRankUpPlan, SlidesScrollsAndBlanks)
{
    struct Case {
        const char* label;
        int pre, now;
        Motion motion;
        float from, to;
        int scrollFrom; // -1: none
    };
    // from and to count only for slides, scrollFrom only for scrolls. A scroll starts at the
    // previous rank's index, so 40 gives 39 and 94 gives 93. Previous rank 0 has no place of its
    // own, so the slide starts and ends at 263.
    const Case cases[] = {
        { "8 to 2: from the fifth place's y", 8, 2, Motion::SlideTop, -209, 145, -1 },
        { "99 to 96", 99, 96, Motion::SlideBottom, -323, 91, -1 },
        { "40 to 12: the list starts at rank 40", 40, 12, Motion::Scroll, 0, 0, 39 },
        { "94 to 93 scrolls", 94, 93, Motion::Scroll, 0, 0, 93 },
        { "no previous rank: the own row stays on its place", 0, 1, Motion::SlideTop, 263, 263, -1 },
    };
    // All 99 ranks have a row, so each case must find its blank.
    const std::vector<FestRankingData> rows = ranking(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const festrankup::Plan plan = festrankup::plan(c.pre, c.now, rows);
        EXPECT_EQ(plan.motion, c.motion);
        ASSERT_TRUE(plan.blank.has_value());
        // The blank is the new rank's index: 2 gives 1, 96 gives 95.
        EXPECT_EQ(*plan.blank, static_cast<std::size_t>(c.now - 1));
        if (c.motion != Motion::Scroll) {
            EXPECT_FLOAT_EQ(plan.fromY, c.from);
            EXPECT_FLOAT_EQ(plan.toY, c.to);
        } else {
            ASSERT_TRUE(plan.scrollFrom.has_value());
            EXPECT_EQ(static_cast<int>(*plan.scrollFrom), c.scrollFrom);
        }
    }
}

TEST(FestRankUpPlan, NoRowOfTheNewRankMovesNothing)
{
    // The ranking ends at rank 5, so rank 7 is not found and the plan has neither motion nor
    // blank.
    const festrankup::Plan plan = festrankup::plan(30, 7, ranking(5));
    EXPECT_EQ(plan.motion, Motion::None);
    EXPECT_FALSE(plan.blank.has_value());
    // Ranks outside the slide tables give no position instead of a default one.
    EXPECT_FALSE(festrankup::topY(0).has_value());
    EXPECT_FALSE(festrankup::bottomY(100).has_value());
}

} // namespace
