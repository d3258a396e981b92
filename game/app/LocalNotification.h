// LocalNotification: the come-back reminder. Leaving the app schedules one notification (id 3)
// 30 hours later, moved to 07:00 when quiet hours are on and it would fall before 07:00; coming
// back cancels ids 1 and 3. Nothing is scheduled without the player's permission, without player
// data or before the player owns a character.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class LocalNotification {
public:
    static constexpr int kStandardId = 1;
    static constexpr int kReturnReminderId = 3;
    static constexpr std::int64_t kReturnReminderDelay = 108000;

    // What the rule reads of the rest of the game; the app shell installs it at start-up.
    struct Context {
        // The settings' quiet-hours ("local manner") flag.
        std::function<bool()> quietHours;
        // True when there is player data and the player owns at least one character.
        std::function<bool()> hasPlayerWithCharacter;
        // The localized text of a key.
        std::function<std::string(const std::string&)> localizedText;
    };
    static void setContext(Context context);

    // The app went to the background.
    static void registPush();
    // The app came back to the foreground.
    static void cancelStandardNotifications();
    static void cancel(int id);
    static void scheduleReturnReminder(bool quietHours);
    static void schedule(const std::string& text, std::int64_t delaySeconds, int id);
    // The delay moved out of the hours 00:00-06:59 (local time) to 07:00 of the same day.
    static std::int64_t quietHoursDelay(std::int64_t delaySeconds);
};
