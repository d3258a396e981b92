// The come-back reminder's rule over the bridge's notification operations.
#include "game/app/LocalNotification.h"

#include "engine/core/CCClock.h"
#include "game/app/AppShared.h"
#include "game/app/CommonPlatform.h"

#include <cstdio>
#include <ctime>

namespace {

LocalNotification::Context& context()
{
    static LocalNotification::Context c;
    return c;
}

using appshell::nowSeconds;

std::tm localFields(std::int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields {};
    localtime_r(&t, &fields);
    return fields;
}

} // namespace

void LocalNotification::setContext(Context c)
{
    context() = std::move(c);
}

void LocalNotification::registPush()
{
    // Scheduling waits inside the answer, so nothing is scheduled before the permission is known.
    // A quietHours callback that is not installed counts as off.
    CommonPlatform::isNotificationAuthorized([](bool authorized) {
        if (authorized)
            scheduleReturnReminder(context().quietHours && context().quietHours());
    });
}

void LocalNotification::cancelStandardNotifications()
{
    cancel(kStandardId);
    cancel(kReturnReminderId);
}

void LocalNotification::cancel(int id)
{
    CommonPlatform::cancelLocalNotifications(id);
}

void LocalNotification::scheduleReturnReminder(bool quietHours)
{
    // Cancelled before the check, so leaving the app repeatedly keeps one reminder at most, and an
    // old one goes even when no new one follows.
    cancel(kReturnReminderId);
    if (!context().hasPlayerWithCharacter || !context().hasPlayerWithCharacter())
        return;
    const std::int64_t delay = quietHours ? quietHoursDelay(kReturnReminderDelay) : kReturnReminderDelay;
    const std::string key = "LS_MSG_NOTIFICATION_QUROKORO30H";
    schedule(context().localizedText ? context().localizedText(key) : key, delay, kReturnReminderId);
}

void LocalNotification::schedule(const std::string& text, std::int64_t delaySeconds, int id)
{
    CommonPlatform::scheduleLocalNotification(text, delaySeconds, id);
    const std::tm t = localFields(nowSeconds() + delaySeconds);
    char note[64];
    std::snprintf(note, sizeof note, "%d/%d/%d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
        t.tm_min, t.tm_sec);
    CommonPlatform::recordDiagnosticNote("RegNotif_" + std::to_string(id), note);
}

// Judges by the local hour at which the notification would fire. At 20:00 a delay of 108000 lands
// on 02:00, so the result is 126000 (35 hours) for 07:00 that day, if no clock change intervenes;
// at 10:00 it lands on 16:00 and stays 108000.
std::int64_t LocalNotification::quietHoursDelay(std::int64_t delaySeconds)
{
    const std::int64_t now = nowSeconds();
    std::tm fire = localFields(now + delaySeconds);
    if (fire.tm_hour >= 7)
        return delaySeconds;
    fire.tm_hour = 7;
    fire.tm_min = 0;
    fire.tm_sec = 0;
    // The move to 07:00 can cross a daylight saving change, so mktime has to work out the flag
    // itself.
    fire.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fire)) - now;
}
