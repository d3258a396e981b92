// The come-back reminder: quiet hours, one reminder per background entry, the foreground's cancel,
// and no reminder without permission, player data or a character.
#include "tests/game/app/PlatformFixture.h"

#include "game/app/LocalNotification.h"

#include <cstdlib>
#include <ctime>

namespace {

// Local time is UTC for these tests, so the hours below are the hours the rule sees.
class UtcZone {
public:
    UtcZone()
    {
        // The value is copied because setenv may invalidate the pointer from getenv. The flag
        // keeps an unset variable apart from one set to an empty text.
        if (const char* old = std::getenv("TZ"))
            _old = old, _had = true;
        setenv("TZ", "UTC", 1);
        // The C library reads TZ again here, so the change takes effect for later local-time
        // conversions.
        tzset();
    }
    ~UtcZone()
    {
        if (_had)
            setenv("TZ", _old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string _old;
    bool _had = false;
};

// 2024-03-05 00:00:00 UTC.
constexpr std::int64_t kDay = 1'709'596'800;

class LocalNotificationTest : public apptest::PlatformFixture {
protected:
    LocalNotificationTest()
    {
        // The functions capture the fixture and read its fields when called, so a test can change
        // quiet or hasPlayer midway.
        LocalNotification::setContext({ [this] { return quiet; }, [this] { return hasPlayer; },
            [](const std::string& key) { return "text of " + key; } });
    }
    // The context must go before the fields its functions refer to.
    ~LocalNotificationTest() override { LocalNotification::setContext({}); }

    void at(std::int64_t secondsOfDay) { _clock.setSystemMicroseconds((kDay + secondsOfDay) * 1'000'000); }
    std::vector<LinuxPlatformBackend::ScheduledNotification> scheduled() const
    {
        // A newly made backend loads the stored state, so the tests see what was really saved and
        // not one object's memory.
        return makeBackend()->loadNotificationState().scheduled;
    }

    UtcZone zone;
    bool quiet = false;
    bool hasPlayer = true;
};

TEST_F(LocalNotificationTest, QuietHoursMoveTheReminderTo7)
{
    struct Case {
        std::int64_t leave;
        bool quiet;
        std::int64_t delay;
    };
    // Columns: time of day the app is left (seconds), quiet hours, expected delay.
    const Case cases[] = {
        { 20 * 3600, false, 30 * 3600 },
        { 20 * 3600, true, 35 * 3600 },
        { 1800, true, 30 * 3600 + 1800 },
        { 3600, true, 30 * 3600 },
        { 3600, false, 30 * 3600 },
        { 23 * 3600 + 3599, true, 31 * 3600 + 1 },
        { 2 * 3600, true, 30 * 3600 },
    };
    // The usual delay is 108000 seconds, 30 hours. Leaving at 20:00 would fire at 02:00, so five
    // hours are added to reach 07:00; leaving at 00:30 gives 06:30 and adds 30 minutes. Leaving at
    // 01:00 lands exactly on 07:00 and stays unchanged.
    for (const Case& c : cases) {
        at(c.leave);
        EXPECT_EQ(c.quiet ? LocalNotification::quietHoursDelay(108000) : 108000, c.delay) << c.leave;
    }
}

TEST_F(LocalNotificationTest, TwoBackgroundEntriesLeaveOneReminderAndTheForegroundCancelsIt)
{
    CommonPlatform::registerForNotifications();
    CommonPlatform::scheduleLocalNotification("standard", 60, 1);
    at(20 * 3600);
    quiet = true;
    LocalNotification::registPush();
    LocalNotification::registPush();
    frames(4);
    auto entries = scheduled();
    // One entry is the standard notification and one the reminder: the second registPush replaced
    // the first one's reminder instead of adding to it.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].id, 3);
    EXPECT_EQ(entries[1].text, "text of LS_MSG_NOTIFICATION_QUROKORO30H");
    // 20:00 plus 35 hours is 07:00 two days after kDay.
    EXPECT_EQ(entries[1].fireTime, kDay + 20 * 3600 + 35 * 3600);

    LocalNotification::cancelStandardNotifications();
    EXPECT_TRUE(scheduled().empty());
}

TEST_F(LocalNotificationTest, NothingIsScheduledWithoutPermissionPlayerOrCharacter)
{
    at(12 * 3600);
    LocalNotification::registPush();
    frames(4);
    EXPECT_TRUE(scheduled().empty()) << "no permission";

    CommonPlatform::registerForNotifications();
    LocalNotification::scheduleReturnReminder(false);
    ASSERT_EQ(scheduled().size(), 1u);
    hasPlayer = false;
    LocalNotification::registPush();
    frames(4);
    // The count falls from one to zero, so the old reminder is cancelled even when the missing
    // player prevents a new one.
    EXPECT_TRUE(scheduled().empty()) << "the old reminder is cancelled, no new one";
}

} // namespace
