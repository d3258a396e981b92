// Scheduler: timer arithmetic, priorities, re-entrant unscheduling, pausing, the main-thread queue.
#include "engine/core/CCScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::kRepeatForever;
using engine::Scheduler;

// Columns: interval, repeat, delay, the deltas fed (the first one only arms the timer),
// the deltas it fires with, whether it is still scheduled at the end.
struct TimerCase {
    // Also becomes the test's name through the generator at the end of the table, so it must be
    // unique and made of letters and digits.
    const char* label;
    float interval;
    // Counts the firings after the first: 0 fires once, 2 fires three times.
    unsigned int repeat;
    float delay;
    std::vector<float> deltas;
    std::vector<float> fired;
    bool scheduledAtEnd;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the raw
// bytes.
void PrintTo(const TimerCase& c, std::ostream* out)
{
    *out << c.label;
}

class SchedulerTimer : public ::testing::TestWithParam<TimerCase> { };

TEST_P(SchedulerTimer, FiresAsTheElapsedTimeAllows)
{
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    // Only the address matters: with the key "t" it identifies the timer.
    int target = 0;
    std::vector<float> fired;
    std::vector<std::size_t> firedAtUpdate;
    std::size_t updateIndex = 0;
    scheduler.schedule(
        [&](float dt) {
            fired.push_back(dt);
            firedAtUpdate.push_back(updateIndex);
        },
        &target, c.interval, c.repeat, c.delay, false, "t");
    for (float dt : c.deltas) {
        // Raised before the update, so the recorded indices count from 1.
        ++updateIndex;
        scheduler.update(dt);
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same count.
    ASSERT_EQ(fired.size(), c.fired.size());
    for (std::size_t i = 0; i < fired.size(); ++i)
        EXPECT_FLOAT_EQ(fired[i], c.fired[i]) << "firing " << i;
    EXPECT_EQ(scheduler.isScheduled("t", &target), c.scheduledAtEnd);
    // With deltas of 0.5 the first update arms the timer, and the second and third add up to the
    // interval of 1.0. It therefore fires in update 3, then every second update, and is gone after
    // update 7.
    if (std::string(c.label) == "repeatTwiceEveryOtherHalfSecond") {
        EXPECT_EQ(firedAtUpdate, std::vector<std::size_t>({ 3, 5, 7 }));
    }
}

// A timer receives its interval or delay as the delta, not the frame's. With an interval of 0.1, a
// frame of 0.35 fires three times and keeps 0.05; a further 0.06 makes 0.11 and fires once more.
// After a delay of 2.0, a frame of 3.5 fires with 2.0, then once with 1.0, and keeps 0.5. An
// interval of zero passes on the frame's delta. The tiny interval fires once in a one-second
// frame, although about a billion intervals would fit.
INSTANTIATE_TEST_SUITE_P(Table, SchedulerTimer,
    ::testing::Values(
        TimerCase { "repeatTwiceEveryOtherHalfSecond", 1.0f, 2, 0.0f, { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f },
            { 1.0f, 1.0f, 1.0f }, false },
        TimerCase { "catchUpKeepsRemainder", 0.1f, kRepeatForever, 0.0f, { 0.0f, 0.35f }, { 0.1f, 0.1f, 0.1f }, true },
        TimerCase { "remainderCarriesOver", 0.1f, kRepeatForever, 0.0f, { 0.0f, 0.35f, 0.06f }, { 0.1f, 0.1f, 0.1f, 0.1f },
            true },
        TimerCase { "zeroIntervalFiresOncePerUpdate", 0.0f, kRepeatForever, 0.0f, { 0.2f, 0.3f, 0.7f }, { 0.3f, 0.7f },
            true },
        TimerCase { "delayedFiringCountsAsFirst", 1.0f, 0, 2.0f, { 0.0f, 1.5f, 1.0f, 5.0f }, { 2.0f }, false },
        TimerCase { "delayThenIntervalInSameUpdate", 1.0f, kRepeatForever, 2.0f, { 0.0f, 3.5f }, { 2.0f, 1.0f }, true },
        TimerCase { "tinyIntervalDoesNotHang", 1e-9f, kRepeatForever, 0.0f, { 0.0f, 1.0f }, { 1e-9f }, true }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// Key and target together identify a timer. The second call passes another callback and a repeat
// of 0, but only its interval of 0.5 is taken over, so a frame of 1.0 runs the first callback
// twice.
TEST(SchedulerTest, SchedulingTheSameKeyAgainOnlyChangesTheInterval)
{
    Scheduler scheduler;
    int target = 0;
    int firstCalls = 0;
    int secondCalls = 0;
    scheduler.schedule([&](float) { ++firstCalls; }, &target, 1.0f, kRepeatForever, 0.0f, false, "k");
    scheduler.schedule([&](float) { ++secondCalls; }, &target, 0.5f, 0, 0.0f, false, "k");
    scheduler.update(0.0f);
    scheduler.update(1.0f);
    EXPECT_EQ(firstCalls, 2); // the old callback at the new interval, still repeating forever
    EXPECT_EQ(secondCalls, 0);
}

// Counts the two ways of being called apart: tick() through a selector timer, update() through
// scheduleUpdate(), which takes no selector.
class Ticker : public engine::Ref {
public:
    void tick(float) { ++ticks; }
    void update(float) { ++updates; }
    int ticks = 0;
    int updates = 0;
};

TEST(SchedulerTest, SelectorTimersAndTemplateUpdate)
{
    Scheduler scheduler;
    auto* ticker = new Ticker();
    scheduler.schedule(CC_SCHEDULE_SELECTOR(Ticker::tick), ticker, 0.0f, false);
    scheduler.scheduleUpdate(ticker, 0, false);
    EXPECT_TRUE(scheduler.isScheduled(CC_SCHEDULE_SELECTOR(Ticker::tick), ticker));
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    // The first update only arms the selector timer, while the per-frame update needs no arming
    // and runs both times.
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(ticker->updates, 2);
    // Must come before the release below, so that the scheduler holds no callback into a destroyed
    // object.
    scheduler.unscheduleAllForTarget(ticker);
    EXPECT_FALSE(scheduler.isScheduled(CC_SCHEDULE_SELECTOR(Ticker::tick), ticker));
    scheduler.update(0.1f);
    EXPECT_EQ(ticker->updates, 2);
    ticker->release();
}

// Removing the running timer shifts its target's list while the scheduler walks it. "b" must still
// run in that same frame, neither skipped nor run twice.
TEST(SchedulerTest, TimerUnschedulingItselfLetsTheNextTimerRun)
{
    Scheduler scheduler;
    int target = 0;
    std::vector<std::string> calls;
    scheduler.schedule(
        [&](float) {
            calls.push_back("a");
            scheduler.unschedule("a", &target);
        },
        &target, 0.0f, false, "a");
    scheduler.schedule([&](float) { calls.push_back("b"); }, &target, 0.0f, false, "b");
    scheduler.update(0.1f); // arms both
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>({ "a", "b", "b" }));
    EXPECT_FALSE(scheduler.isScheduled("a", &target));
}

// The callback removes its own target, with a timer not yet reached, and the next target in line.
// Neither "first2" nor "second" may run afterwards, and the walk must still get to "third" in that
// frame.
TEST(SchedulerTest, TimerRemovingAllOfItsTargetAndAnotherTargetMidFrame)
{
    Scheduler scheduler;
    int first = 0;
    int second = 0;
    int third = 0;
    std::vector<std::string> calls;
    scheduler.schedule(
        [&](float) {
            calls.push_back("first");
            scheduler.unscheduleAllForTarget(&first);
            scheduler.unscheduleAllForTarget(&second);
        },
        &first, 0.0f, false, "x");
    scheduler.schedule([&](float) { calls.push_back("first2"); }, &first, 0.0f, false, "y");
    scheduler.schedule([&](float) { calls.push_back("second"); }, &second, 0.0f, false, "x");
    // Reuses the key "x" under another target, which makes it a separate timer.
    scheduler.schedule([&](float) { calls.push_back("third"); }, &third, 0.0f, false, "x");
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>({ "first", "third", "third" }));
    EXPECT_FALSE(scheduler.isScheduled("y", &first));
}

// Lower numbers run first. The system priority comes before -5, the entries 0 and 4 share -5 and
// keep their scheduling order, then follow 1 and 2 at 0, and 3 at the end.
TEST(SchedulerTest, PerFrameUpdatesRunByPriorityThenSchedulingOrder)
{
    Scheduler scheduler;
    int targets[6] = {};
    std::vector<int> order;
    const int priorities[] = { -5, 0, 0, 3, -5, engine::Scheduler::PRIORITY_SYSTEM };
    // The index is captured by value, because the callbacks run after the loop has ended.
    for (int i = 0; i < 6; ++i)
        scheduler.schedulePerFrame([&order, i](float) { order.push_back(i); }, &targets[i], priorities[i], false);
    scheduler.update(0.016f);
    EXPECT_EQ(order, std::vector<int>({ 5, 0, 4, 1, 2, 3 }));
}

// After the change a and b share -5, and b goes behind a, which was there first; c at -4 is now
// last. Each runs once, so b's entry at -3 is gone.
TEST(SchedulerTest, ChangingPriorityMovesTheUpdate)
{
    Scheduler scheduler;
    int a = 0;
    int b = 0;
    int c = 0;
    std::vector<char> order;
    scheduler.schedulePerFrame([&](float) { order.push_back('a'); }, &a, -5, false);
    scheduler.schedulePerFrame([&](float) { order.push_back('b'); }, &b, -3, false);
    scheduler.schedulePerFrame([&](float) { order.push_back('c'); }, &c, -4, false);
    // b asks for the list head's priority; it must still move.
    scheduler.schedulePerFrame([&](float) { order.push_back('b'); }, &b, -5, false);
    scheduler.update(0.0f);
    EXPECT_EQ(order, std::vector<char>({ 'a', 'b', 'c' }));
}

// The killer runs at -1, before the victim at 1, so the victim is removed ahead of its turn in the
// same frame.
TEST(SchedulerTest, UnschedulingAnotherUpdateMidFrameSkipsItAndRevivalKeepsItsPriority)
{
    Scheduler scheduler;
    int killer = 0;
    int victim = 0;
    int middle = 0;
    std::vector<std::string> order;
    bool revive = false;
    scheduler.schedulePerFrame(
        [&](float) {
            order.push_back("killer");
            scheduler.unscheduleUpdate(&victim);
            if (revive)
                scheduler.schedulePerFrame([&](float) { order.push_back("revived"); }, &victim, -10, false);
        },
        &killer, -1, false);
    scheduler.schedulePerFrame([&](float) { order.push_back("middle"); }, &middle, 0, false);
    scheduler.schedulePerFrame([&](float) { order.push_back("victim"); }, &victim, 1, false);

    scheduler.update(0.0f);
    EXPECT_EQ(order, std::vector<std::string>({ "killer", "middle" }));

    // A second frame shows that the victim is gone for good and was not merely skipped once.
    order.clear();
    scheduler.update(0.0f);
    EXPECT_EQ(order, std::vector<std::string>({ "killer", "middle" }));

    // Re-add the victim, then revive it during the walk: the old entry keeps its priority and callback.
    scheduler.unscheduleUpdate(&killer);
    // The victim was fully removed by the earlier frames, so this makes a new entry with its own
    // callback and priority.
    scheduler.schedulePerFrame([&](float) { order.push_back("victim"); }, &victim, 1, false);
    revive = true;
    scheduler.schedulePerFrame(
        [&](float) {
            order.push_back("killer");
            scheduler.unscheduleUpdate(&victim);
            // Unscheduled and scheduled again within one walk, the entry is taken back into use.
            // Neither the priority -10 nor the new callback takes effect, so "victim" still runs
            // last.
            scheduler.schedulePerFrame([&](float) { order.push_back("revived"); }, &victim, -10, false);
        },
        &killer, -1, false);
    order.clear();
    scheduler.update(0.0f);
    EXPECT_EQ(order, std::vector<std::string>({ "killer", "middle", "victim" }));
}

TEST(SchedulerTest, UnscheduleAllWithMinPriorityKeepsLowerUpdatesOnly)
{
    Scheduler scheduler;
    int low = 0;
    int zero = 0;
    int high = 0;
    int timed = 0;
    std::vector<std::string> order;
    scheduler.schedulePerFrame([&](float) { order.push_back("low"); }, &low, -1, false);
    scheduler.schedulePerFrame([&](float) { order.push_back("zero"); }, &zero, 0, false);
    scheduler.schedulePerFrame([&](float) { order.push_back("high"); }, &high, 1, false);
    scheduler.schedule([&](float) { order.push_back("timer"); }, &timed, 0.0f, false, "t");
    // The minimum is inclusive: the update at 1 goes, those at -1 and 0 stay. The timer, which has
    // no priority of its own, goes as well.
    scheduler.unscheduleAllWithMinPriority(1);
    scheduler.update(0.1f);
    // Needed for the timer's sake: one that had survived would only arm in the first update and
    // fire in this one.
    scheduler.update(0.1f);
    EXPECT_EQ(order, std::vector<std::string>({ "low", "zero", "low", "zero" }));
    EXPECT_FALSE(scheduler.isScheduled("t", &timed));
}

TEST(SchedulerTest, PauseAndResumeTargets)
{
    Scheduler scheduler;
    int a = 0;
    int b = 0;
    int aCalls = 0;
    int bCalls = 0;
    scheduler.schedule([&](float) { ++aCalls; }, &a, 0.0f, false, "t");
    scheduler.schedulePerFrame([&](float) { ++bCalls; }, &b, -2, false);
    scheduler.update(0.1f); // arms a, runs b
    // The timer is already armed here. Pausing keeps that state, so after the resume a single
    // update is enough to fire it.
    scheduler.pauseTarget(&a);
    EXPECT_TRUE(scheduler.isTargetPaused(&a));
    scheduler.update(0.1f);
    EXPECT_EQ(aCalls, 0);
    scheduler.resumeTarget(&a);

    // Returns the targets it paused, so that the caller can later resume just those. The timer's
    // target is among them, though timers have no priority.
    const std::set<void*> paused = scheduler.pauseAllTargetsWithMinPriority(-1);
    EXPECT_EQ(paused, std::set<void*>({ &a })); // b's priority is below the minimum
    scheduler.update(0.1f);
    EXPECT_EQ(aCalls, 0);
    // b was never paused and has run in each of the three updates so far.
    EXPECT_EQ(bCalls, 3);
    scheduler.resumeTargets(paused);
    scheduler.update(0.1f);
    EXPECT_EQ(aCalls, 1);

    // A paused timer entry keeps its flag when more timers are scheduled on it.
    scheduler.pauseTarget(&a);
    scheduler.schedule([&](float) { ++aCalls; }, &a, 0.0f, false, "u");
    EXPECT_TRUE(scheduler.isTargetPaused(&a));
    // An address that was never scheduled counts as not paused.
    EXPECT_FALSE(scheduler.isTargetPaused(&aCalls));
}

TEST(SchedulerTest, FunctionsPostedFromWorkersRunInOrderAtTheEndOfTheNextUpdate)
{
    Scheduler scheduler;
    std::vector<int> ran;
    int target = 0;
    scheduler.schedulePerFrame([&](float) { ran.push_back(-1); }, &target, 0, false);

    // Must stay below 1000, because each posted value is thread * 1000 + index and is taken apart
    // again below.
    constexpr int kPerThread = 200;
    std::vector<std::thread> workers;
    std::atomic<int> posted { 0 };
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Thread and index are captured by value, since the function runs long after the
                // loop has moved on. The list itself needs no lock: only update() on the main
                // thread runs the functions that write to it.
                scheduler.performFunctionInMainThread([&ran, t, i] { ran.push_back(t * 1000 + i); });
                ++posted;
            }
        });
    }
    // The workers must be done before the update, or the exact count below would depend on timing.
    for (auto& worker : workers)
        worker.join();

    scheduler.performFunctionInMainThread([&] {
        ran.push_back(-2);
        scheduler.performFunctionInMainThread([&] { ran.push_back(-3); });
    });
    scheduler.update(0.0f);
    // One per-frame update, 800 functions from the workers and the outer function posted last make
    // 802.
    ASSERT_EQ(ran.size(), 1u + 4 * kPerThread + 1);
    EXPECT_EQ(ran.front(), -1); // updates first
    EXPECT_EQ(ran.back(), -2); // the nested post waits for the next frame
    // Each worker's functions keep their posting order.
    std::vector<int> last(4, -1);
    // Leaves out the first and last entries, which are the negative markers. The workers may
    // interleave freely; only the order within each thread is checked. Starting at -1 lets index 0
    // pass.
    for (std::size_t i = 1; i + 1 < ran.size(); ++i) {
        const int t = ran[i] / 1000;
        EXPECT_GT(ran[i] % 1000, last[static_cast<std::size_t>(t)]);
        last[static_cast<std::size_t>(t)] = ran[i] % 1000;
    }
    ran.clear();
    scheduler.update(0.0f);
    EXPECT_EQ(ran, std::vector<int>({ -1, -3 }));
}

// The scale applies to what callbacks receive: 0.25 at a scale of 2 arrives as 0.5.
TEST(SchedulerTest, TimeScaleMultipliesDeltas)
{
    Scheduler scheduler;
    int target = 0;
    float seen = 0.0f;
    scheduler.schedulePerFrame([&](float dt) { seen = dt; }, &target, 0, false);
    scheduler.setTimeScale(2.0f);
    scheduler.update(0.25f);
    EXPECT_FLOAT_EQ(seen, 0.5f);
}

} // namespace
