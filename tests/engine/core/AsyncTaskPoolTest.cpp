// Worker task pool: per-type order, parallel types, callbacks on the main thread, teardown.
#include "engine/core/CCAsyncTaskPool.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AsyncTaskPool;
using TaskType = engine::AsyncTaskPool::TaskType;

// Runs AsyncTaskPool with real worker threads and plays the part of the main loop itself. A task
// is queued under a type and runs on a worker; its callback waits until the scheduler is updated,
// which happens here only when a test calls pumpUntil or update. Tasks and callbacks capture
// locals by reference, so a test waits for them, or destroys the pool, before those locals go
// away. TearDown destroys the pool so that the next test starts with a new one.
class AsyncTaskPoolTest : public ::testing::Test {
protected:
    void SetUp() override { scheduler = engine::Director::getInstance()->getScheduler(); }
    void TearDown() override { AsyncTaskPool::destroyInstance(); }

    // Runs main-loop updates until the condition holds or a generous limit passes.
    template <class Condition>
    bool pumpUntil(Condition condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            // This is what runs the finished tasks' callbacks; without it the condition would
            // never change.
            scheduler->update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    engine::Scheduler* scheduler = nullptr;
    // Set when the fixture is constructed, on the thread that also runs the test and its updates.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AsyncTaskPoolTest, OneTypeRunsInQueueOrderAndCallsBackOnTheMainThread)
{
    std::vector<std::string> taskOrder; // written by the one worker only
    std::vector<std::string> callbacks;
    bool callbacksOnMain = true;
    int param = 7;
    for (const char* name : { "first", "second", "third" }) {
        // The name is captured by value because the loop variable changes with each pass; the
        // result vectors are shared by reference.
        AsyncTaskPool::getInstance()->enqueue(
            TaskType::TASK_IO,
            [&, name](void* p) {
                callbacksOnMain = callbacksOnMain && std::this_thread::get_id() == mainThread;
                EXPECT_EQ(p, &param);
                callbacks.push_back(name);
            },
            &param,
            [&, name] {
                // The pause makes tasks overlap if one type ever ran on several workers, so a
                // break in the order would show.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                taskOrder.push_back(name);
            });
    }
    ASSERT_TRUE(pumpUntil([&] { return callbacks.size() == 3; }));
    EXPECT_EQ(taskOrder, std::vector<std::string>({ "first", "second", "third" }));
    EXPECT_EQ(callbacks, taskOrder);
    EXPECT_TRUE(callbacksOnMain);
}

TEST_F(AsyncTaskPoolTest, AnotherTypeRunsWhileALongTaskIsRunning)
{
    std::promise<void> otherRan;
    std::future<void> otherRanFuture = otherRan.get_future();
    std::atomic<bool> longTaskSawOther { false };
    bool done = false;
    // The long task waits for the other type to run. If both types shared a worker, the second
    // task could not start, the wait would time out and the flag would stay false.
    AsyncTaskPool::getInstance()->enqueue(
        TaskType::TASK_IO, [&](void*) { done = true; }, nullptr,
        [&] { longTaskSawOther = otherRanFuture.wait_for(std::chrono::seconds(10)) == std::future_status::ready; });
    AsyncTaskPool::getInstance()->enqueue(TaskType::TASK_NETWORK, [](void*) {}, nullptr, [&] { otherRan.set_value(); });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_TRUE(longTaskSawOther);
}

TEST_F(AsyncTaskPoolTest, DestroyDropsQueuedTasksButDeliversTheRunningOne)
{
    std::promise<void> started;
    std::promise<void> gate;
    std::shared_future<void> gateFuture = gate.get_future().share();
    std::atomic<bool> queuedTaskRan { false };
    std::vector<std::string> callbacks;
    AsyncTaskPool::getInstance()->enqueue(
        TaskType::TASK_IO, [&](void*) { callbacks.push_back("running"); }, nullptr,
        [&, gateFuture] {
            started.set_value();
            gateFuture.wait();
        });
    // Makes sure the first task is really running; otherwise it could still be in the queue and be
    // dropped with the second one.
    started.get_future().wait();
    AsyncTaskPool::getInstance()->enqueue(
        TaskType::TASK_IO, [&](void*) { callbacks.push_back("queued"); }, nullptr, [&] { queuedTaskRan = true; });
    // The running task can only end after the pool has begun to stop.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        gate.set_value();
    });
    AsyncTaskPool::destroyInstance();
    opener.join();
    // The finished task's callback still arrives through the scheduler, although the pool is
    // already gone.
    scheduler->update(0.0f);
    EXPECT_FALSE(queuedTaskRan);
    EXPECT_EQ(callbacks, std::vector<std::string>({ "running" }));

    // A fresh pool accepts work again.
    bool fresh = false;
    // getInstance() makes a new pool after the old one was destroyed.
    AsyncTaskPool::getInstance()->enqueue(TaskType::TASK_OTHER, [&](void*) { fresh = true; }, nullptr, [] {});
    EXPECT_TRUE(pumpUntil([&] { return fresh; }));
}

} // namespace
