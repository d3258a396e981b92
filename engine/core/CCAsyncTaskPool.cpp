// The worker task pool.
#include "engine/core/CCAsyncTaskPool.h"

#include "engine/core/CCMainLoopServices.h"
#include "engine/core/CCScheduler.h"

namespace engine {

namespace {
AsyncTaskPool* s_asyncTaskPool = nullptr;
} // namespace

// The first call also starts the three workers, as each ThreadTasks launches its thread when
// built.
AsyncTaskPool* AsyncTaskPool::getInstance()
{
    if (s_asyncTaskPool == nullptr)
        s_asyncTaskPool = new AsyncTaskPool();
    return s_asyncTaskPool;
}

void AsyncTaskPool::destroyInstance()
{
    // Blocks until each worker has been joined, so a long running task delays the return.
    delete s_asyncTaskPool;
    s_asyncTaskPool = nullptr;
}

Scheduler* AsyncTaskPool::mainScheduler() { return MainLoopServices::mainScheduler(); }

AsyncTaskPool::ThreadTasks::ThreadTasks()
{
    // Started here, not in the initialiser list, so that the queues and the lock exist first.
    _thread = std::thread([this] { run(); });
}

AsyncTaskPool::ThreadTasks::~ThreadTasks()
{
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Set under the lock, or a worker between testing its condition and going to sleep could
        // miss the notify and join() would hang.
        _stop = true;
        _tasks = {};
        _callbacks = {};
    }
    _condition.notify_all();
    _thread.join();
}

void AsyncTaskPool::ThreadTasks::run()
{
    for (;;) {
        std::function<void()> task;
        AsyncTaskCallBack callback;
        {
            std::unique_lock<std::mutex> lock(_queueMutex);
            _condition.wait(lock, [this] { return _stop || !_tasks.empty(); });
            // An empty queue after the wait means _stop is set.
            if (_tasks.empty())
                return; // stopped
            task = std::move(_tasks.front());
            _tasks.pop();
            // Tasks and callbacks are pushed and popped in pairs under one lock, which keeps each
            // callback with its task.
            callback = std::move(_callbacks.front());
            _callbacks.pop();
        }
        // Runs unlocked, so enqueue() need not wait for the task to finish.
        task();
        if (callback.scheduler != nullptr && callback.callback) {
            callback.scheduler->performFunctionInMainThread(
                [fn = std::move(callback.callback), param = callback.callbackParam] { fn(param); });
        }
    }
}

} // namespace engine
