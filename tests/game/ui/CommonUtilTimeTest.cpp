// Time texts and the game calendar: remaining-time texts at the day boundary, game days at
// 00:00 UTC+9 under several device zones, end of today, a month end, hhmmss, date texts.
#include "game/ui/CommonUtil.h"

#include "UiDoubles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// 2024-01-01 00:00:00 UTC in ms.
constexpr long long kNewYearUtcMs = 1704067200000LL;
// Being a long long, it keeps the products below in 64 bits: 30 * 24 * kHourMs is 2,592,000,000,
// too large for a 32-bit int.
constexpr long long kHourMs = 3600000LL;

// Sets TZ for one test and puts the old value back.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone)
    {
        // The old value is copied because setenv may invalidate the pointer that getenv gave.
        // Whether it was set is kept apart from its text, since an empty TZ and an unset one do
        // not mean the same to the C library.
        if (const char* old = std::getenv("TZ")) {
            _had = true;
            _old = old;
        }
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so that local time follows the new zone from here on.
        tzset();
    }
    ~ScopedZone()
    {
        if (_had)
            setenv("TZ", _old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool _had = false;
    std::string _old;
};

class GameCalendar : public ::testing::TestWithParam<const char*> { };

// The game day starts at 15:00 UTC. Every expected value is computed from UTC milliseconds alone,
// so the same numbers must come out for each zone in the list; any use of the device's local time
// would shift at least one of them.
TEST_P(GameCalendar, DaysChangeAtMidnightUtcPlusNineWhateverTheDeviceZone)
{
    ScopedZone zone(GetParam());
    uitest::FixedClock clock;
    const long long lastSecond = kNewYearUtcMs + 14 * kHourMs + 59 * 60000 + 59000; // 23:59:59 JST
    const long long nextDay = kNewYearUtcMs + 15 * kHourMs; // 00:00:00 JST

    // Ten hours before 23:59:59 is 13:59:59 on the same game day, while one second later is
    // already the next day, though the UTC date has not changed.
    clock.now = lastSecond;
    EXPECT_FALSE(CommonUtil::isDifferentDayFromNow(lastSecond - 10 * kHourMs));
    EXPECT_TRUE(CommonUtil::isDifferentDayFromNow(nextDay));
    clock.now = nextDay;
    EXPECT_TRUE(CommonUtil::isDifferentDayFromNow(lastSecond));
    EXPECT_FALSE(CommonUtil::isDifferentDayFromNow(nextDay + 23 * kHourMs));

    // 10:00 JST on 2024-01-02: today ends at 14:59:59 UTC of the same calendar date.
    clock.now = kNewYearUtcMs + 25 * kHourMs;
    // Stores the last second of the current game day, in seconds. From the start of 2024 in UTC it
    // is 39 hours to 00:00 JST on the 3rd, minus one second. The countdown runs to that second and
    // not to midnight: from 10:00:00 it is 13:59:59, packed as 135959.
    CommonUtil::updateEndOfTodayTime();
    EXPECT_EQ(CommonUtil::getEndOfTodayTime(), (kNewYearUtcMs + 24 * kHourMs + 15 * kHourMs) / 1000 - 1);
    EXPECT_EQ(CommonUtil::getHhmmssUntilDayChange(), 135959);
    EXPECT_FALSE(CommonUtil::isDayChanged());
    // isDayChanged compares the clock with the stored end, so it turns true at midnight and stays
    // so until updateEndOfTodayTime is called for the new day.
    clock.now = kNewYearUtcMs + 39 * kHourMs; // 00:00 JST of the 3rd
    EXPECT_TRUE(CommonUtil::isDayChanged());
    // Without a known time the answer is "not changed", so a missing clock cannot pass for a new
    // day.
    clock.hasTime = false;
    EXPECT_FALSE(CommonUtil::isDayChanged());
    clock.hasTime = true;
    CommonUtil::updateEndOfTodayTime();
    EXPECT_FALSE(CommonUtil::isDayChanged());

    // One day on from 2024-01-31 12:00:01.234 JST is 2024-02-01 12:00:01 JST (milliseconds dropped).
    const long long jan31Noon = kNewYearUtcMs + 30 * 24 * kHourMs + 3 * kHourMs + 1234;
    const long long feb1Noon = kNewYearUtcMs + 31 * 24 * kHourMs + 3 * kHourMs;
    EXPECT_EQ(CommonUtil::addDaysHours(jan31Noon, 1, 0), feb1Noon + 1000);
    // Adding hours drops the 234 milliseconds too, and 13 hours after noon crosses into the next
    // day and month.
    EXPECT_EQ(CommonUtil::addDaysHours(jan31Noon, 0, 13), jan31Noon - 234 + 13 * kHourMs);
    // tm_mon counts from zero, so 1 is February.
    EXPECT_EQ(CommonUtil::toGameCalendar(feb1Noon).tm_mon, 1);
}

// In POSIX zone strings the number is what must be added to local time to reach UTC, so "JST-9" is
// nine hours ahead and "EST5EDT" five behind. The last two also have summer time.
INSTANTIATE_TEST_SUITE_P(Zones, GameCalendar, ::testing::Values("UTC0", "JST-9", "EST5EDT", "NZST-12NZDT"));

// From 86400000 ms, exactly one day, the text with days is used; one millisecond less gives
// 23:59:59. Zero still counts as running, and only a negative rest is finished. Smaller units are
// cut off, not rounded, so 7 minutes 59 seconds shows as 7m.
TEST(CommonUtilTime, LeftTimeTextsAroundOneDay)
{
    uitest::FixedClock clock(kNewYearUtcMs);
    uitest::Texts texts;
    texts.texts["LS_TEXT_FORMAT_REMAINING_DD_HH_MM"] = "%dd %dh %dm";
    texts.texts["LS_TEXT_FORMAT_REMAINING_HH_MM_SS"] = "%02d:%02d:%02d";
    texts.texts["LS_TEXT_FORMAT_REMAINING_FINISHED"] = "ended";
    texts.texts["LS_TEXT_FORMAT_REMAIN_TIME_ERROR"] = "--";
    texts.texts["OWN_DAY"] = "%d days";

    struct Case {
        long long ms;
        const char* text;
    };
    const Case cases[] = {
        { 86400000LL, "1d 0h 0m" },
        { 86399999LL, "23:59:59" },
        { 0, "00:00:00" },
        { -1, "ended" },
        { 3 * 86400000LL + 5 * kHourMs + 7 * 60000 + 59000, "3d 5h 7m" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonUtil::getLeftTimeStr(c.ms), c.text) << c.ms;
    // This format uses only the first of the values, the days, and the others are left out.
    EXPECT_EQ(CommonUtil::getLeftTimeStr(2 * 86400000LL, "OWN_DAY", ""), "2 days");

    // A localized format that does not fit its values is shown as it is.
    texts.texts["LS_TEXT_FORMAT_REMAINING_HH_MM_SS"] = "%s left";
    EXPECT_EQ(CommonUtil::getLeftTimeStr(1000), "%s left");

    // Even with the remaining time passed in, the text depends on the clock being known.
    clock.hasTime = false;
    EXPECT_EQ(CommonUtil::getLeftTimeStr(1000), "--");
}

TEST(CommonUtilTime, ClockValuesAndPeriods)
{
    uitest::FixedClock clock(kNewYearUtcMs);
    // The packed form is hours * 10000 + minutes * 100 + seconds: 3661 seconds are 1:01:01, so
    // 10101. Hours do not wrap at a day, and 90000 seconds give 250000.
    EXPECT_EQ(CommonUtil::secondsToHhmmss(3661), 10101);
    EXPECT_EQ(CommonUtil::secondsToHhmmss(90000), 250000);
    EXPECT_EQ(CommonUtil::secondsToHhmmss(30 * 3600 + 5 * 60), 300500);
    // The 999 milliseconds are dropped, leaving 3661 seconds.
    EXPECT_EQ(CommonUtil::getHhmmssUntil(kNewYearUtcMs + 3661999), 10101);

    // Both ends belong to the period: the clock stands exactly on the start in the first check and
    // exactly on the end in the second.
    EXPECT_TRUE(CommonUtil::isNowInPeriod(kNewYearUtcMs, kNewYearUtcMs + 1));
    EXPECT_TRUE(CommonUtil::isNowInPeriod(kNewYearUtcMs - 1, kNewYearUtcMs));
    EXPECT_FALSE(CommonUtil::isNowInPeriod(kNewYearUtcMs + 1, kNewYearUtcMs + 2));

    EXPECT_TRUE(CommonUtil::hasPassedSince(kNewYearUtcMs + 86400000LL, 0, 0)); // even in the future
    EXPECT_TRUE(CommonUtil::hasPassedSince(kNewYearUtcMs - 2 * kHourMs, 0, 1));
    EXPECT_FALSE(CommonUtil::hasPassedSince(kNewYearUtcMs - 1 * kHourMs, 0, 1)); // strictly before
    EXPECT_FALSE(CommonUtil::hasPassedSince(kNewYearUtcMs - 1 * kHourMs, 1, 0));
    EXPECT_EQ(CommonUtil::isDelayElapsed(kNewYearUtcMs - 2 * kHourMs, 0, 1), true);

    // 125 hours reach the formatter as 25, so the hours wrap at one hundred; wrapping at a day
    // would give 5. formatDuration below splits off the days first, so 25 hours become one day and
    // one hour.
    EXPECT_EQ(
        CommonUtil::formatClock(125 * kHourMs + 61000,
            [](int h, int m, int s) { return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s); }),
        "25:1:1");
    EXPECT_EQ(CommonUtil::formatDuration(25 * kHourMs + 61000,
                  [](int d, int h, int m, int s) {
                      return std::to_string(d) + "/" + std::to_string(h) + "/" + std::to_string(m) + "/"
                          + std::to_string(s);
                  }),
        "1/1/1/1");
}

// The device zone is UTC, so the two texts show which clock each uses: the same instant reads
// 09:05 in getDateTimeStr, which follows the device, and 18:05 in getEndDateStr, which follows the
// game calendar.
TEST(CommonUtilTime, DatesPerLanguage)
{
    ScopedZone zone("UTC0");
    uitest::FixedClock clock(kNewYearUtcMs);
    uitest::Texts texts(0);
    texts.texts["LS_TEXT_FORMAT_DATE_AND_TIME"] = "%s %d%s %02d:%02d";
    texts.texts["LS_TEXT_FORMAT_END_DATE"] = "%s %d, %d %02d:%02d";
    texts.texts["LS_TEXT_TUESDAY"] = "(Tue)";

    // 2024-05-21 09:05 UTC = 18:05 JST.
    const long long may21 = 1716282300000LL;
    EXPECT_EQ(CommonUtil::getDateTimeStr(may21), "May  21st 09:05");
    EXPECT_EQ(CommonUtil::getEndDateStr(may21), "May  21, 2024 18:05");

    // Language 11 takes the month as a number and has no ordinal ending, and its end date also
    // gets the weekday text. The formats have to change along with the language, since the order
    // and kind of the values differ.
    texts.language = 11;
    texts.texts["LS_TEXT_FORMAT_DATE_AND_TIME"] = "%d/%d %02d:%02d";
    texts.texts["LS_TEXT_FORMAT_END_DATE"] = "%d-%d-%d%s %02d:%02d";
    EXPECT_EQ(CommonUtil::getDateTimeStr(may21), "5/21 09:05");
    EXPECT_EQ(CommonUtil::getEndDateStr(may21), "2024-5-21(Tue) 18:05");

    // Month and day are written without a leading zero, the time always with two digits.
    EXPECT_EQ(CommonUtil::getGameDateTimeStr(61), "2024/1/1 00:01:01");
}

TEST(CommonUtilTime, ToEpochUtcNormalisesWithoutTouchingTheZone)
{
    ScopedZone zone("JST-9");
    std::tm t {};
    // tm_year counts from 1900, so 124 is 2024. Day 32 of January has to roll over into February.
    t.tm_year = 124;
    t.tm_mon = 0;
    t.tm_mday = 32; // 1 February
    // Read as local time in this zone, the same fields would give a value nine hours, or 32400
    // seconds, smaller.
    EXPECT_EQ(CommonUtil::toEpochUtc(t), 1706745600LL);
    EXPECT_STREQ(std::getenv("TZ"), "JST-9");
}

} // namespace
