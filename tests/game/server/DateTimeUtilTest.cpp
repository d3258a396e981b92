// The server's local calendar helpers, in fixed time zones.
#include "game/server/DateTimeUtil.h"

#include "tests/game/server/ServerFixtures.h"

#include <gtest/gtest.h>

namespace {

using serverfixtures::ScopedTimeZone;

// 2024-03-05 00:00:00 in UTC+9, in milliseconds.
constexpr std::int64_t kMarch5Tokyo = 1'709'564'400'000;
constexpr std::int64_t kDay = 86'400'000;

TEST(DateTimeUtil, SameDayComparesLocalYearAndDayOfYear)
{
    ScopedTimeZone zone("Asia/Tokyo");
    DateTimeUtil util;
    // Columns: time a, time b, same day.
    const std::tuple<std::int64_t, std::int64_t, bool> cases[] = {
        { kMarch5Tokyo, kMarch5Tokyo + kDay - 1, true },
        { kMarch5Tokyo - 1, kMarch5Tokyo, false },
        { kMarch5Tokyo + kDay - 1, kMarch5Tokyo + kDay, false },
        { kMarch5Tokyo, kMarch5Tokyo + 365 * kDay, false }, // 2025-03-05: same date, another year
        { kMarch5Tokyo + 999, kMarch5Tokyo + 1, true },
    };
    for (const auto& [a, b, same] : cases)
        EXPECT_EQ(util.isSameDay(a, b), same) << a << " " << b;
}

TEST(DateTimeUtil, WeekdayAndDayTextsFollowTheLocalCalendar)
{
    ScopedTimeZone zone("Asia/Tokyo");
    DateTimeUtil util;
    // 2024-03-03 is a Sunday, 2024-03-09 a Saturday.
    EXPECT_EQ(util.getWeekday(kMarch5Tokyo - 2 * kDay), 1);
    EXPECT_EQ(util.getWeekday(kMarch5Tokyo), 3);
    EXPECT_EQ(util.getWeekday(kMarch5Tokyo + 4 * kDay + kDay - 1), 7);
    EXPECT_EQ(util.formatDay(kMarch5Tokyo), "20240305");
    EXPECT_EQ(util.formatDay(kMarch5Tokyo - 1), "20240304");
    EXPECT_EQ(util.formatMonth(kMarch5Tokyo), "2403");
    // The same instant is the day before in UTC.
    ScopedTimeZone utc("UTC");
    EXPECT_EQ(util.formatDay(kMarch5Tokyo), "20240304");
}

TEST(DateTimeUtil, DateNumberGivesLocalMidnightBuiltAsStandardTime)
{
    DateTimeUtil util;
    {
        ScopedTimeZone zone("Asia/Tokyo");
        EXPECT_EQ(util.dateNumberToTime(20240305), kMarch5Tokyo / 1000);
        EXPECT_EQ(util.dateNumberToTime(20240301), kMarch5Tokyo / 1000 - 4 * 86'400);
    }
    {
        ScopedTimeZone zone("America/New_York");
        // 2024-01-15 00:00 EST = 05:00 UTC.
        EXPECT_EQ(util.dateNumberToTime(20240115), 1'705'294'800);
        // 2024-07-15 is in daylight saving time: built as standard time, the result is 01:00 EDT.
        EXPECT_EQ(util.dateNumberToTime(20240715), 1'721'016'000 + 3'600);
    }
}

} // namespace
