// The embedded server's calendar: same-day tests, weekdays and dates as text, all in the
// device's local time zone (the client's calendar uses a fixed UTC+9 clock instead).
#pragma once

#include <cstdint>
#include <string>

class DateTimeUtil {
public:
    DateTimeUtil() = default;
    virtual ~DateTimeUtil() = default;

    // Times are milliseconds since the epoch; each is first cut to whole seconds.
    bool isSameDay(std::int64_t timeA, std::int64_t timeB) const;
    // year * 10000 + month * 100 + day -> local midnight of that date in whole seconds. The date is
    // built as standard time, so on a day with daylight saving time the result is an hour off.
    std::int64_t dateNumberToTime(std::int32_t dateNumber) const;
    // 1 = Sunday .. 7 = Saturday.
    int getWeekday(std::int64_t time) const;
    // "%Y%m%d", eight digits.
    std::string formatDay(std::int64_t time) const;
    // "%y%m", four digits.
    std::string formatMonth(std::int64_t time) const;
};
