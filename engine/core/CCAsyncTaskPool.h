// The worker task pool: three queues, one worker thread each, with completions handed back to
// the main thread through the director's scheduler.
//
// Thread note: enqueue, getInstance and destroyInstance belong to the main thread; tasks run on
// their type's worker, one at a time in queue order; callbacks run on the main thread during a
// later Scheduler::update, after their task has finished.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <utility>

namespace engine {

class Scheduler;

class AsyncTaskPool {
public:
    using TaskCallBack = std::function<void(void*)>;

    // The index of the queue; each type runs in parallel with the others.
    enum class TaskType {
        TASK_IO = 0,
        TASK_NETWORK = 1,
        TASK_OTHER = 2,
        TASK_MAX_TYPE = 3,
    };

    static AsyncTaskPool* getInstance();
    // Drops the queued tasks (their callbacks never run), waits for running ones (their callbacks
    // are still delivered) and lets the next getInstance() build a fresh pool.
    static void destroyInstance();

    // Queues task on the type's worker; callback(callbackParam) follows on the main thread.
    // Nothing is queued once the pool is being destroyed.
    template <class F>
    void enqueue(TaskType type, const TaskCallBack& callback, void* callbackParam, F&& task)
    {
        _threadTasks[static_cast<int>(type)].enqueue(callback, callbackParam, std::forward<F>(task));
    }

    AsyncTaskPool(const AsyncTaskPool&) = delete;
    AsyncTaskPool& operator=(const AsyncTaskPool&) = delete;

private:
    struct AsyncTaskCallBack {
        TaskCallBack callback;
        void* callbackParam = nullptr;
        // Where the completion goes: the director's scheduler when the task was queued.
        Scheduler* scheduler = nullptr;
    };

    class ThreadTasks {
    public:
        ThreadTasks();
        ~ThreadTasks();
        ThreadTasks(const ThreadTasks&) = delete;
        ThreadTasks& operator=(const ThreadTasks&) = delete;

        template <class F>
        void enqueue(const TaskCallBack& callback, void* callbackParam, F&& task)
        {
            auto work = std::make_shared<std::decay_t<F>>(std::forward<F>(task));
            Scheduler* scheduler = mainScheduler();
            {
                std::lock_guard<std::mutex> lock(_queueMutex);
                if (_stop)
                    return;
                _tasks.emplace([work] { (*work)(); });
                _callbacks.push(AsyncTaskCallBack { callback, callbackParam, scheduler });
            }
            _condition.notify_one();
        }

    private:
        void run();

        std::thread _thread;
        std::queue<std::function<void()>> _tasks;
        std::queue<AsyncTaskCallBack> _callbacks;
        std::mutex _queueMutex;
        std::condition_variable _condition;
        bool _stop = false;
    };

    AsyncTaskPool() = default;
    ~AsyncTaskPool() = default;

    static Scheduler* mainScheduler();

    // Built in type order and destroyed in reverse.
    ThreadTasks _threadTasks[static_cast<int>(TaskType::TASK_MAX_TYPE)];
};

} // namespace engine
