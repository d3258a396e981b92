// The one-shot timer: fires once, after its time, on the scheduler.
#include "engine/audio/AudioOneShotTimer.h"
#include "engine/audio/AudioMainThread.h"
#include "engine/core/CCScheduler.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioOneShotTimerTest, FiresOnceAfterItsTime)
{
    engine::Scheduler* scheduler = engine::experimental::audioScheduler();
    int calls = 0;
    auto* timer = engine::experimental::AudioOneShotTimer::create(0.5f, [&] { ++calls; });
    ASSERT_NE(timer, nullptr);
    timer->retain();
    const unsigned int heldWhileWaiting = timer->getReferenceCount();
    // The first pass only starts the timer.
    for (int i = 0; i < 4; ++i)
        scheduler->update(0.2f);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 10; ++i)
        scheduler->update(0.2f);
    EXPECT_EQ(calls, 1);
    timer->onTimeoutCallback();
    EXPECT_EQ(calls, 1);
    // Once fired, the scheduler no longer holds it.
    EXPECT_EQ(timer->getReferenceCount(), heldWhileWaiting - 1);
    timer->release();
}

} // namespace
