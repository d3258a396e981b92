// Time texts and the game calendar. The game's day changes at 00:00 UTC+9 whatever the device's
// zone; only the date texts for the player (getDateTimeStr, getGameDateTimeStr, getDaysSince) use
// the device's local zone. Break-downs use the reentrant calls and timegm, so no conversion
// touches the process's TZ.
#include "game/ui/CommonUtil.h"

#include "engine/director/CCDirector.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <cstdio>
#include <time.h>

namespace {

// Divides millisecond spans, while kZone below is in seconds, so kZone may only be added after a
// value in ms has been divided by 1000.
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kZone = CommonUtil::kGameZoneSeconds;

// Indexed by tm_mon, which runs 0 to 11, so January must stay first.
const char* const kMonthNames[]
    = { "Jan.", "Feb.", "Mar.", "Apr.", "May ", "Jun.", "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec." };
// These are text keys, not texts. They are indexed by tm_wday, where Sunday is 0.
const char* const kWeekdayKeys[] = { "LS_TEXT_SUNDAY", "LS_TEXT_MONDAY", "LS_TEXT_TUESDAY", "LS_TEXT_WEDNESDAY",
    "LS_TEXT_THURSDAY", "LS_TEXT_FRIDAY", "LS_TEXT_SATURDAY" };

// The process-wide end of today (epoch seconds of 23:59:59 UTC+9), 0 until first computed.
std::int64_t endOfToday = 0;

std::int64_t nowMs()
{
    return uirole::serverClock().getServerTime();
}

std::tm breakDownUtc(std::int64_t seconds)
{
    std::tm out {};
    const time_t t = static_cast<time_t>(seconds);
    gmtime_r(&t, &out);
    return out;
}

std::tm breakDownLocal(std::int64_t seconds)
{
    std::tm out {};
    const time_t t = static_cast<time_t>(seconds);
    localtime_r(&t, &out);
    return out;
}

// The teens need no case of their own: 11, 12 and 13 miss the lists and fall through to "th",
// while 22 gives "nd".
const char* ordinalSuffix(int day)
{
    if (day <= 0 || day > 31)
        return "";
    if (day == 1 || day == 21 || day == 31)
        return "st";
    if (day == 2 || day == 22)
        return "nd";
    if (day == 3 || day == 23)
        return "rd";
    return "th";
}

std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

bool isEnglish()
{
    return uirole::textSource().getLanguage() == 0;
}

// Game-calendar midnight of a time in ms, read as UTC (the value still carries the +9 h shift).
std::int64_t gameMidnightAsUtc(std::int64_t ms)
{
    // With 20:00 UTC on 1 January, the game calendar reads 05:00 on 2 January, so the result is 2
    // January 00:00 as if in UTC. Subtract kZone to get the real instant.
    std::tm day = CommonUtil::toGameCalendar(ms);
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    return CommonUtil::toEpochUtc(day);
}

// Takes milliseconds but returns real epoch seconds, so any part of a second is dropped.
std::int64_t movedOn(std::int64_t ms, int days, int hours)
{
    std::tm time = CommonUtil::toGameCalendar(ms);
    // The fields may leave their normal range here, because timegm carries them over: 31 January
    // plus one day is day 32, which becomes 1 February.
    time.tm_mday += days;
    time.tm_hour += hours;
    return CommonUtil::toEpochUtc(time) - kZone;
}

} // namespace

std::int64_t CommonUtil::toEpochUtc(const std::tm& time)
{
    // timegm normalises the struct it is given, so it works on a copy and the caller's fields stay
    // as they were.
    std::tm copy = time;
    copy.tm_isdst = 0;
    return static_cast<std::int64_t>(timegm(&copy));
}

// Shifts the instant by the zone and then reads it as UTC, so the fields show game wall time. To
// go back, call toEpochUtc and subtract kZone.
std::tm CommonUtil::toGameCalendar(std::int64_t ms)
{
    return breakDownUtc(ms / 1000 + kZone);
}

// An empty format key selects the default text. Exactly one day left already uses the day format,
// and 0 ms still shows as a zero countdown; only a negative value counts as finished.
std::string CommonUtil::getLeftTimeStr(
    std::int64_t remainingMs, const std::string& dayFormatKey, const std::string& hourFormatKey)
{
    if (!uirole::serverClock().hasServerTime())
        return text("LS_TEXT_FORMAT_REMAIN_TIME_ERROR");
    if (remainingMs < 0)
        return text("LS_TEXT_FORMAT_REMAINING_FINISHED");
    if (remainingMs >= kDayMs) {
        const std::string key = dayFormatKey.empty() ? "LS_TEXT_FORMAT_REMAINING_DD_HH_MM" : dayFormatKey;
        // For example, 90,061,000 ms gives 1 day, 1 hour and 1 minute; the remaining second is not
        // shown.
        return uitext::format(uirole::textSource().getText(key),
            { static_cast<long long>(remainingMs / kDayMs), static_cast<int>((remainingMs / 3'600'000) % 24),
                static_cast<int>((remainingMs / 60'000) % 60) });
    }
    const std::string key = hourFormatKey.empty() ? "LS_TEXT_FORMAT_REMAINING_HH_MM_SS" : hourFormatKey;
    // Less than a day is left on this path, so the hours stay within 0 to 23 without a modulo.
    return uitext::format(uirole::textSource().getText(key),
        { static_cast<int>(remainingMs / 3'600'000), static_cast<int>((remainingMs / 60'000) % 60),
            static_cast<int>((remainingMs / 1000) % 60) });
}

std::string CommonUtil::formatDuration(std::int64_t ms, const std::function<std::string(int, int, int, int)>& formatter)
{
    return formatter(static_cast<int>(ms / kDayMs), static_cast<int>((ms / 3'600'000) % 24),
        static_cast<int>((ms / 60'000) % 60), static_cast<int>((ms / 1000) % 60));
}

// There is no day part, so 25 hours stay 25, but the hours wrap at 100 to keep two digits: 100
// hours read as 0.
std::string CommonUtil::formatClock(std::int64_t ms, const std::function<std::string(int, int, int)>& formatter)
{
    return formatter(static_cast<int>((ms / 3'600'000) % 100), static_cast<int>((ms / 60'000) % 60),
        static_cast<int>((ms / 1000) % 60));
}

std::string CommonUtil::getDateTimeStr(std::int64_t ms)
{
    const std::tm t = breakDownLocal(ms / 1000);
    const std::string format = text("LS_TEXT_FORMAT_DATE_AND_TIME");
    // The English text receives five values, with month name and ordinal suffix, and the other
    // languages four, so each language's format must fit its own list.
    if (isEnglish())
        return uitext::format(
            format, { kMonthNames[t.tm_mon], t.tm_mday, ordinalSuffix(t.tm_mday), t.tm_hour, t.tm_min });
    return uitext::format(format, { t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min });
}

std::string CommonUtil::getGameDateTimeStr(std::int64_t offsetSeconds)
{
    // The offset is added before the break-down, so it carries into the next day, month or year.
    const std::tm t = breakDownLocal(nowMs() / 1000 + offsetSeconds);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%d/%d/%d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
        t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

std::string CommonUtil::getEndDateStr(std::int64_t ms)
{
    const std::tm t = toGameCalendar(ms);
    const std::string format = text("LS_TEXT_FORMAT_END_DATE");
    // The order of the values differs by language: English starts with the month and has no
    // weekday, while the others start with the year and include one.
    if (isEnglish())
        return uitext::format(format, { kMonthNames[t.tm_mon], t.tm_mday, t.tm_year + 1900, t.tm_hour, t.tm_min });
    return uitext::format(
        format, { t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, text(kWeekdayKeys[t.tm_wday]), t.tm_hour, t.tm_min });
}

// Compares calendar dates, not elapsed time: 23:59 and 00:00 game time differ though a minute
// apart. A future day counts as different too.
bool CommonUtil::isDifferentDayFromNow(std::int64_t ms)
{
    const std::tm a = toGameCalendar(ms);
    const std::tm b = toGameCalendar(nowMs());
    return a.tm_year != b.tm_year || a.tm_mon != b.tm_mon || a.tm_mday != b.tm_mday;
}

// Counts from the local midnight of the given day, so something from 23:00 yesterday is already 1
// day old at 01:00 today.
int CommonUtil::getDaysSince(std::int64_t ms)
{
    std::tm midnight = breakDownLocal(ms / 1000);
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    // A negative value lets mktime work out whether daylight saving applies at that midnight,
    // which may differ from the original hour.
    midnight.tm_isdst = -1;
    const std::int64_t start = static_cast<std::int64_t>(mktime(&midnight));
    return static_cast<int>((nowMs() / 1000 - start) / 86400);
}

bool CommonUtil::hasPassedSince(std::int64_t ms, int days, int hours)
{
    // A zero wait has passed by definition, even when ms lies in the future.
    if (days == 0 && hours == 0)
        return true;
    return movedOn(ms, days, hours) < nowMs() / 1000;
}

std::int64_t CommonUtil::addDaysHours(std::int64_t ms, int days, int hours)
{
    return movedOn(ms, days, hours) * 1000;
}

// The cached value does not move on by itself when the day ends. isDayChanged depends on that: it
// keeps answering true until updateEndOfTodayTime is called.
std::int64_t CommonUtil::getEndOfTodayTime()
{
    if (endOfToday == 0)
        updateEndOfTodayTime();
    return endOfToday;
}

// The two results differ in kind: the stored end is a real epoch second, while the returned
// midnight still carries the zone shift.
std::int64_t CommonUtil::updateEndOfTodayTime()
{
    const std::int64_t midnight = gameMidnightAsUtc(nowMs());
    endOfToday = midnight + 86399 - kZone;
    return midnight;
}

bool CommonUtil::isDayChanged()
{
    // Leaving here also keeps getEndOfTodayTime from filling its cache before the server time is
    // known.
    if (!uirole::serverClock().hasServerTime())
        return false;
    return getEndOfTodayTime() < nowMs() / 1000;
}

// Packs the time into decimal digits: 3,725 s is 1 h 2 min 5 s and gives 10205. The hours are not
// wrapped at 24.
int CommonUtil::secondsToHhmmss(std::int64_t seconds)
{
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = (seconds / 60) % 60;
    return static_cast<int>(hours * 10000 + minutes * 100 + seconds % 60);
}

int CommonUtil::getHhmmssUntil(std::int64_t ms)
{
    return secondsToHhmmss(ms / 1000 - nowMs() / 1000);
}

// Counts to 23:59:59, so it reaches 0 during the day's last second, and it needs the cached end to
// belong to the current day.
int CommonUtil::getHhmmssUntilDayChange()
{
    return secondsToHhmmss(getEndOfTodayTime() - nowMs() / 1000);
}

bool CommonUtil::isNowInPeriod(std::int64_t startMs, std::int64_t endMs)
{
    const std::int64_t now = nowMs();
    return startMs <= now && now <= endMs;
}

namespace {

// The director's frame interval; 1/60 before one is set.
float frameInterval()
{
    const float interval = engine::Director::getInstance()->getAnimationInterval();
    return interval > 0.0f ? interval : 1.0f / 60.0f;
}

} // namespace

float CommonUtil::framesToSeconds(int frames)
{
    return static_cast<float>(frames) * frameInterval();
}

// The result is not rounded, so a caller that needs whole frames must round it.
float CommonUtil::secondsToFrames(float seconds)
{
    return seconds / frameInterval();
}

std::int64_t CommonUtil::getTomorrowStartTime(std::int64_t nowSeconds)
{
    constexpr std::int64_t day = 86400;
    const std::int64_t local = nowSeconds + kGameZoneSeconds;
    // Floor division: a second before the epoch still belongs to the day before.
    const std::int64_t days = local >= 0 ? local / day : -((-local + day - 1) / day);
    // Second 0 is 09:00 game time on day 0, so the result is 86400 - 32400 = 54000. A time exactly
    // at midnight gives the following midnight, never itself.
    return (days + 1) * day - kGameZoneSeconds;
}

std::string CommonUtil::getTomorrowStartTimeString(std::int64_t nowSeconds)
{
    return std::to_string(getTomorrowStartTime(nowSeconds));
}
