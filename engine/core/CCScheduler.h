// The scheduler: per-frame updates in priority order, timers, and the main-thread function queue.
//
// Thread note: everything here belongs to the main thread except performFunctionInMainThread,
// which any thread may call.
//
// One frame of Scheduler::update(dt):
//   lock the update lists
//   per-frame updates: negative list -> zero list -> positive list (skipping paused / deleted)
//   timers: each target in the order its timers were first scheduled, each timer by position
//   remove per-frame entries marked for deletion during the walk; unlock
//   run the functions posted to the main thread before this step (posting order)
#pragma once

#include "engine/core/CCRef.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler;
struct RefArray;

using ccSchedulerFunc = std::function<void(float)>;
using SEL_SCHEDULE = void (Ref::*)(float);

// Turns a member function of a Ref subclass into a selector the scheduler can call.
#define CC_SCHEDULE_SELECTOR(selector) static_cast<engine::SEL_SCHEDULE>(&selector)

// A timer fires repeat + 1 times in all; kRepeatForever never stops.
constexpr unsigned int kRepeatForever = std::numeric_limits<unsigned int>::max() - 1;

class Timer : public Ref {
public:
    void setupTimerWithInterval(float seconds, unsigned int repeat, float delay);
    // Advances the timer by one frame, firing it as often as the elapsed time allows.
    void update(float dt);

    float getInterval() const { return _interval; }
    void setInterval(float interval) { _interval = interval; }

    virtual void trigger(float dt) = 0;
    virtual void cancel() = 0;

protected:
    Timer() = default;

    Scheduler* _scheduler = nullptr;
    float _elapsed = -1.0f;
    bool _runForever = false;
    bool _useDelay = false;
    unsigned int _timesExecuted = 0;
    unsigned int _repeat = 0;
    float _delay = 0.0f;
    float _interval = 0.0f;
};

class TimerTargetSelector : public Timer {
public:
    TimerTargetSelector() = default;
    bool initWithSelector(
        Scheduler* scheduler, SEL_SCHEDULE selector, Ref* target, float seconds, unsigned int repeat, float delay);

    SEL_SCHEDULE getSelector() const { return _selector; }

    void trigger(float dt) override;
    void cancel() override;

private:
    Ref* _target = nullptr;
    SEL_SCHEDULE _selector = nullptr;
};

class TimerTargetCallback : public Timer {
public:
    TimerTargetCallback() = default;
    bool initWithCallback(Scheduler* scheduler, const ccSchedulerFunc& callback, void* target, const std::string& key,
        float seconds, unsigned int repeat, float delay);

    const ccSchedulerFunc& getCallback() const { return _callback; }
    const std::string& getKey() const { return _key; }

    void trigger(float dt) override;
    void cancel() override;

private:
    void* _target = nullptr;
    ccSchedulerFunc _callback;
    std::string _key;
};

class Scheduler : public Ref {
public:
    // Runs before every other per-frame update (the action manager's priority).
    static constexpr int PRIORITY_SYSTEM = std::numeric_limits<int>::min();
    static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

    Scheduler();
    ~Scheduler() override;

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    void update(float dt);

    // Timers identified by (target, key). Scheduling an existing one only changes its interval.
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
        bool paused, const std::string& key);
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused, const std::string& key);
    // Timers identified by (target, selector).
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    // One per-frame callback per target; lower priorities run first, equal ones in scheduling order.
    void schedulePerFrame(const ccSchedulerFunc& callback, void* target, int priority, bool paused);
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    // Removes every timer, and the per-frame updates whose priority is at least minPriority.
    void unscheduleAllWithMinPriority(int minPriority);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;
    std::set<void*> pauseAllTargets();
    std::set<void*> pauseAllTargetsWithMinPriority(int minPriority);
    void resumeTargets(const std::set<void*>& targets);

    // Queues a function for the end of the next update. Callable from any thread.
    void performFunctionInMainThread(const std::function<void()>& function);

private:
    struct ListEntry {
        ListEntry* prev = nullptr;
        ListEntry* next = nullptr;
        ccSchedulerFunc callback;
        void* target = nullptr;
        int priority = 0;
        bool paused = false;
        bool markedForDeletion = false;
    };
    struct UpdateIndexEntry {
        ListEntry** list = nullptr;
        ListEntry* entry = nullptr;
    };
    struct TimerEntry {
        RefArray* timers = nullptr;
        void* target = nullptr;
        int timerIndex = 0;
        Timer* currentTimer = nullptr;
        bool currentTimerSalvaged = false;
        bool paused = false;
        // Insertion order, for the walk in update().
        TimerEntry* prev = nullptr;
        TimerEntry* next = nullptr;
    };

    TimerEntry* findTimerEntry(const void* target) const;
    TimerEntry* addTimerEntry(void* target, bool paused);
    void removeTimerEntry(TimerEntry* entry);
    void scheduleTimer(Timer* timer, void* target, bool paused);
    void unscheduleTimerAt(TimerEntry* entry, std::int64_t index);
    void insertByPriority(ListEntry** list, ListEntry* entry);
    void appendTo(ListEntry** list, ListEntry* entry);
    void removeUpdateEntry(ListEntry* entry);
    void removeMarkedEntries(ListEntry* list);

    float _timeScale = 1.0f;

    ListEntry* _updatesNegList = nullptr;
    ListEntry* _updates0List = nullptr;
    ListEntry* _updatesPosList = nullptr;
    std::unordered_map<const void*, UpdateIndexEntry> _hashForUpdates;

    std::unordered_map<const void*, TimerEntry*> _hashForTimers;
    TimerEntry* _timersHead = nullptr;
    TimerEntry* _timersTail = nullptr;
    TimerEntry* _currentTarget = nullptr;
    bool _currentTargetSalvaged = false;
    bool _updateHashLocked = false;

    std::vector<std::function<void()>> _functionsToPerform;
    std::mutex _performMutex;
};

} // namespace engine
