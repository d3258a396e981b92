// The clock seam: installation and the manual clock.
#include "engine/core/CCClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::Clock;
using engine::ManualClock;
using engine::ScopedClock;

// Checks the replaceable Clock and its system, manual and started versions. Code asks
// Clock::getInstance() for the time, and a ScopedClock swaps in another clock until its scope
// ends, then brings back the one before it, so scopes can nest. Each clock gives a steady reading
// and a calendar reading, and the tests check how the two move together or apart.
TEST(ClockTest, RealClockIsTheDefaultAndScopedInstallRestoresIt)
{
    Clock* real = Clock::getInstance();
    EXPECT_EQ(real, engine::SystemClock::getInstance());
    ManualClock manual;
    {
        ScopedClock scope(&manual);
        EXPECT_EQ(Clock::getInstance(), &manual);
        ManualClock inner;
        {
            ScopedClock nested(&inner);
            EXPECT_EQ(Clock::getInstance(), &inner);
        }
        EXPECT_EQ(Clock::getInstance(), &manual);
    }
    EXPECT_EQ(Clock::getInstance(), real);
}

TEST(ClockTest, RealSystemTimeIsNearTheStandardClock)
{
    const auto expected = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // Five seconds of slack absorb a slow machine between the two readings and still catch a wrong
    // unit or epoch.
    EXPECT_NEAR(static_cast<double>(engine::SystemClock::getInstance()->systemMilliseconds()),
        static_cast<double>(expected), 5000.0);
}

TEST(ClockTest, ManualClockMovesBothReadingsOnlyWhenTold)
{
    ManualClock clock(1'000'000'500'000);
    EXPECT_EQ(clock.steadyMicroseconds(), 0);
    EXPECT_EQ(clock.systemMilliseconds(), 1'000'000'500);
    // A sixtieth of a second is 16666.67 microseconds, which rounds to 16667 and does not
    // truncate.
    clock.advanceSeconds(1.0 / 60.0);
    EXPECT_EQ(clock.steadyMicroseconds(), 16'667);
    EXPECT_EQ(clock.systemMicroseconds(), 1'000'000'516'667);
    // Steps back are allowed, even below zero: 16667 - 20000 = -3333.
    clock.advanceMicroseconds(-20'000);
    EXPECT_EQ(clock.steadyMicroseconds(), -3'333);
    // Setting the calendar time leaves the steady reading alone.
    clock.setSystemMicroseconds(2'000'000);
    EXPECT_EQ(clock.steadyMicroseconds(), -3'333);
    EXPECT_DOUBLE_EQ(clock.systemSeconds(), 2.0);
}

TEST(ClockTest, StartedClockStartsAtItsMomentAndRunsOnWithTheSteadyTime)
{
    constexpr std::int64_t kStart = 1'798'765'200'000'000;
    const engine::Clock* steady = engine::SystemClock::getInstance();
    // Read before the clock is built, so b - before covers its whole life up to the first reading.
    const std::int64_t before = steady->steadyMicroseconds();
    engine::StartedClock clock(kStart);
    // Each system reading is bracketed by steady readings taken around it.
    const std::int64_t a = steady->steadyMicroseconds();
    const std::int64_t first = clock.systemMicroseconds();
    const std::int64_t b = steady->steadyMicroseconds();
    const std::int64_t c = steady->steadyMicroseconds();
    const std::int64_t second = clock.systemMicroseconds();
    const std::int64_t d = steady->steadyMicroseconds();
    EXPECT_GE(first, kStart);
    EXPECT_LE(first - kStart, b - before) << "no more than the steady time run since";
    // It runs on as the steady time does, whatever the machine's own calendar says.
    EXPECT_GE(second - first, c - b);
    EXPECT_LE(second - first, d - a);
}

TEST(ClockTest, MillisecondsFloorBeforeTheEpoch)
{
    // One microsecond before the epoch belongs to millisecond -1; plain integer division would
    // give 0.
    ManualClock clock(-1);
    EXPECT_EQ(clock.systemMilliseconds(), -1);
}

} // namespace
