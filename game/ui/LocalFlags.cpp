/*
 * Keeps small per-device flags in the engine's user defaults and computes game-day boundaries from
 * the server clock. Flags are stored under fixed keys or under keys that keyFor builds from an id.
 * Numbers are kept as text, which readInt64 reads back through the strict parseInt64. Day
 * boundaries are returned as epoch seconds in text form.
 */
#include "game/ui/LocalFlags.h"

#include "engine/core/CCLog.h"
#include "engine/core/CCUserDefault.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiRoles.h"

#include <charconv>
#include <optional>
#include <cstdio>

namespace {

engine::UserDefault* store()
{
    return engine::UserDefault::getInstance();
}

// The id is widened to long long, so each format must use %lld: "NewBg_%lld" with 7 gives
// "NewBg_7".
std::string keyFor(const char* format, long long id)
{
    char key[96];
    std::snprintf(key, sizeof(key), format, id);
    return key;
}

std::int64_t nowSeconds()
{
    // The server clock counts milliseconds.
    return uirole::serverClock().getServerTime() / 1000;
}

// Today's game-calendar midnight read as UTC (still shifted by +9 h).
std::int64_t todayMidnightShifted()
{
    std::tm day = CommonUtil::toGameCalendar(uirole::serverClock().getServerTime());
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    return CommonUtil::toEpochUtc(day);
}

} // namespace

std::optional<std::int64_t> localflag::parseInt64(std::string_view text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: "42" passes, while "42x", " 42", "+42" or a value beyond
    // 64 bits gives nullopt.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::int64_t localflag::readInt64(const char* key, std::int64_t fallback)
{
    const std::string text = store()->getStringForKey(key, "");
    if (text.empty())
        return fallback;
    if (const std::optional<std::int64_t> value = parseInt64(text))
        return *value;
    engine::log("local flags: %s is no number; read as %lld", key, static_cast<long long>(fallback));
    return fallback;
}

std::string getTomorrowStartTimeString()
{
    // Subtracting the zone turns the shifted midnight into real epoch seconds; at +9 h the game
    // day ends at 15:00 UTC.
    return std::to_string(todayMidnightShifted() + 86400 - CommonUtil::kGameZoneSeconds);
}

std::string getDayStartTimeString(int days)
{
    // 0 gives today's start, 1 the same as getTomorrowStartTimeString, and -1 yesterday's start.
    // The cast comes before the multiplication because 86400 times a large day count would
    // overflow an int.
    return std::to_string(
        todayMidnightShifted() + static_cast<std::int64_t>(days) * 86400 - CommonUtil::kGameZoneSeconds);
}

void clearLocalFlags()
{
    for (const char* key : { localflag::UpdateAskDialog, localflag::DailyMissionDialog, localflag::TitleMovieEnableSkip,
             localflag::ReviewGuideDisplay, localflag::DoduzudaEventDisplay, localflag::TutorialSkipAll,
             localflag::UnlockMapVideo, localflag::DinnerUnlockMapVideo, localflag::GachaStartBeginDate })
        store()->deleteValueForKey(key);
}

void setNewlyQuroDisplayed(int quroId)
{
    store()->setBoolForKey(keyFor("NewlyQuroDisplay_%lld", quroId).c_str(), true);
}

bool isNewlyQuroDisplayed(int quroId)
{
    return store()->getBoolForKey(keyFor("NewlyQuroDisplay_%lld", quroId).c_str(), false);
}

void setNewBgSeen(int bgId)
{
    if (bgId > 0)
        store()->setBoolForKey(keyFor("NewBg_%lld", bgId).c_str(), true);
}

bool isNewBgSeen(int bgId)
{
    // Ids of 0 or less count as seen, and setNewBgSeen stores nothing for them.
    if (bgId <= 0)
        return true;
    return store()->getBoolForKey(keyFor("NewBg_%lld", bgId).c_str(), false);
}

bool isNewlyGachaQuroDisplayed(int quroId)
{
    return store()->getBoolForKey(keyFor("NewlyGachaQuroDisplay_%lld", quroId).c_str(), false);
}

void setNewlyBoxGachaDisplayed(const int& boxGachaId)
{
    // Stores a time instead of a flag, so the mark lapses by itself.
    const long long time = uirole::playerState().getBoxGachaTime(boxGachaId);
    store()->setStringForKey(keyFor("NewlyBoxGachaDisplay_%lld", boxGachaId).c_str(), std::to_string(time));
}

bool isNewlyBoxGachaDisplayed(const int& boxGachaId)
{
    const std::string key = keyFor("NewlyBoxGachaDisplay_%lld", boxGachaId);
    // With 1000 stored, this is true at second 999 and false from 1000 on; a missing or unreadable
    // value reads as 0 and gives false.
    return nowSeconds() < localflag::readInt64(key.c_str(), 0);
}

void setTutorialSkipAll()
{
    store()->setBoolForKey(localflag::TutorialSkipAll, true);
}

bool isTutorialSkipAll()
{
    return store()->getBoolForKey(localflag::TutorialSkipAll, false);
}
