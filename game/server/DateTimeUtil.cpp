// The embedded server's local calendar helpers.
#include "game/server/DateTimeUtil.h"

#include <ctime>

namespace {

std::tm localFields(std::int64_t timeMs)
{
    // The division cuts toward zero, so 1999 ms becomes second 1.
    std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm fields {};
    localtime_r(&seconds, &fields);
    return fields;
}

std::string formatLocal(std::int64_t timeMs, const char* pattern)
{
    std::tm fields = localFields(timeMs);
    char buffer[128];
    // If the text does not fit the buffer, strftime returns 0 and the result is an empty string.
    std::size_t length = std::strftime(buffer, sizeof buffer, pattern, &fields);
    return std::string(buffer, length);
}

} // namespace

bool DateTimeUtil::isSameDay(std::int64_t timeA, std::int64_t timeB) const
{
    std::tm a = localFields(timeA);
    std::tm b = localFields(timeB);
    // The day of the year repeats every year, so the year has to match too.
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

// 20240315 gives day 15, month 315 / 100 - 1 = 2 (March, counted from 0) and year 2024 - 1900 =
// 124. The result is in seconds, while the other methods take milliseconds.
std::int64_t DateTimeUtil::dateNumberToTime(std::int32_t dateNumber) const
{
    std::tm fields {};
    fields.tm_mday = dateNumber % 10000 % 100;
    fields.tm_mon = dateNumber % 10000 / 100 - 1;
    fields.tm_year = dateNumber / 10000 - 1900;
    fields.tm_isdst = 0;
    return static_cast<std::int64_t>(std::mktime(&fields));
}

int DateTimeUtil::getWeekday(std::int64_t time) const
{
    return localFields(time).tm_wday + 1;
}

std::string DateTimeUtil::formatDay(std::int64_t time) const
{
    return formatLocal(time, "%Y%m%d");
}

std::string DateTimeUtil::formatMonth(std::int64_t time) const
{
    return formatLocal(time, "%y%m");
}
