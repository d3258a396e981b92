// The scheduler: per-frame updates, timers and the main-thread queue.
#include "engine/core/CCScheduler.h"

#include "engine/core/CCRefArray.h"

#include <utility>

namespace engine {

// --- timers ---------------------------------------------------------------------------------

void Timer::setupTimerWithInterval(float seconds, unsigned int repeat, float delay)
{
    // The value -1 marks a timer that is armed but has not started. The first update() sees it and
    // sets the clock to zero without firing. Comparing the float exactly works there because the
    // value is assigned, not computed.
    _elapsed = -1.0f;
    _interval = seconds;
    _delay = delay;
    // With a delay of zero or less the delay stage is left out, and the first firing comes after
    // one interval.
    _useDelay = _delay > 0.0f;
    // Counts the firings after the first one: 0 fires once and 2 fires three times, because
    // update() cancels when _timesExecuted exceeds it.
    _repeat = repeat;
    _runForever = _repeat == kRepeatForever;
    _timesExecuted = 0;
}

void Timer::update(float dt)
{
    if (_elapsed == -1.0f) {
        // The frame in which the timer was armed does not count.
        _elapsed = 0.0f;
        _timesExecuted = 0;
        return;
    }

    _elapsed += dt;

    // The delay runs once, ahead of the intervals, and its firing counts as an execution. With
    // delay 2, interval 1 and 2.5 elapsed, it fires with 2 and carries 0.5 over into the interval
    // stage below.
    if (_useDelay) {
        if (_elapsed < _delay)
            return;
        trigger(_delay);
        _elapsed -= _delay;
        _timesExecuted += 1;
        _useDelay = false;
        if (!_runForever && _timesExecuted > _repeat) {
            // cancel() makes the scheduler drop this timer from its array. The object outlives the
            // call because the scheduler retains a running timer, but it must not fire again,
            // hence the return.
            cancel();
            return;
        }
    }

    // Missed intervals are caught up, each with the interval as its delta.
    const float step = _interval > 0.0f ? _interval : _elapsed;
    // With interval 1 and 2.5 elapsed this fires twice and keeps 0.5 for the next frame. With no
    // interval the step is the whole elapsed time, so this loop fires once per update.
    while (_elapsed >= step) {
        trigger(step);
        const float before = _elapsed;
        _elapsed -= step;
        _timesExecuted += 1;
        if (!_runForever && _timesExecuted > _repeat) {
            cancel();
            break;
        }
        // When both the interval and the elapsed time are zero the step is zero too, and the loop
        // condition would hold for good. This test ends it after one firing.
        if (_elapsed <= 0.0f)
            break;
        // NOTE: an interval too small to change the elapsed time would loop forever.
        if (_elapsed == before) {
            _elapsed = 0.0f;
            break;
        }
    }
}

bool TimerTargetSelector::initWithSelector(
    Scheduler* scheduler, SEL_SCHEDULE selector, Ref* target, float seconds, unsigned int repeat, float delay)
{
    _scheduler = scheduler;
    _target = target;
    _selector = selector;
    setupTimerWithInterval(seconds, repeat, delay);
    return true;
}

void TimerTargetSelector::trigger(float dt)
{
    if (_target != nullptr && _selector != nullptr)
        (_target->*_selector)(dt);
}

// Goes through the scheduler with the selector and target it was scheduled under, so that the
// array, the walk index and the salvage flags are updated together.
void TimerTargetSelector::cancel() { _scheduler->unschedule(_selector, _target); }

bool TimerTargetCallback::initWithCallback(Scheduler* scheduler, const ccSchedulerFunc& callback, void* target,
    const std::string& key, float seconds, unsigned int repeat, float delay)
{
    _scheduler = scheduler;
    _target = target;
    _callback = callback;
    _key = key;
    setupTimerWithInterval(seconds, repeat, delay);
    return true;
}

void TimerTargetCallback::trigger(float dt)
{
    if (_callback)
        _callback(dt);
}

void TimerTargetCallback::cancel() { _scheduler->unschedule(_key, _target); }

// --- construction ---------------------------------------------------------------------------

Scheduler::Scheduler() { _functionsToPerform.reserve(30); }

// Timer and update entries come from plain new, so the normal removal path is run here to free
// them and to release the timers.
Scheduler::~Scheduler() { unscheduleAll(); }

// --- timer entries --------------------------------------------------------------------------

namespace {

// Returns the slot of the first timer that match accepts, or -1, also when the target has no timer
// array.
template <typename Match>
std::int64_t findTimer(const RefArray* timers, Match match)
{
    if (timers == nullptr)
        return -1;
    for (std::int64_t i = 0; i < timers->count; ++i) {
        if (match(static_cast<Timer*>(timers->items[i])))
            return i;
    }
    return -1;
}

std::int64_t findCallbackTimer(const RefArray* timers, const std::string& key)
{
    return findTimer(timers, [&key](Timer* timer) {
        // Timers of both kinds share one array per target. The cast passes over selector timers,
        // so the key is compared with callback timers only.
        auto* callbackTimer = dynamic_cast<TimerTargetCallback*>(timer);
        return callbackTimer != nullptr && callbackTimer->getKey() == key;
    });
}

std::int64_t findSelectorTimer(const RefArray* timers, SEL_SCHEDULE selector)
{
    return findTimer(timers, [selector](Timer* timer) {
        auto* selectorTimer = dynamic_cast<TimerTargetSelector*>(timer);
        return selectorTimer != nullptr && selectorTimer->getSelector() == selector;
    });
}

} // namespace

Scheduler::TimerEntry* Scheduler::findTimerEntry(const void* target) const
{
    auto it = _hashForTimers.find(target);
    return it != _hashForTimers.end() ? it->second : nullptr;
}

// Puts the entry into two structures that must agree: the linked list, which sets the order in
// which update() visits targets, and the hash, which finds an entry by address. The target is
// stored as a bare pointer and is not retained here.
Scheduler::TimerEntry* Scheduler::addTimerEntry(void* target, bool paused)
{
    auto* entry = new TimerEntry();
    entry->target = target;
    entry->paused = paused;
    entry->prev = _timersTail;
    if (_timersTail != nullptr)
        _timersTail->next = entry;
    else
        _timersHead = entry;
    _timersTail = entry;
    _hashForTimers.emplace(target, entry);
    return entry;
}

// Undoes addTimerEntry() and releases the timers still held. It must not be called on the entry
// whose timers update() is running, because the walk still reads that entry afterwards; callers
// set _currentTargetSalvaged for that one instead.
void Scheduler::removeTimerEntry(TimerEntry* entry)
{
    RefArray::destroy(entry->timers);
    if (entry->prev != nullptr)
        entry->prev->next = entry->next;
    else
        _timersHead = entry->next;
    if (entry->next != nullptr)
        entry->next->prev = entry->prev;
    else
        _timersTail = entry->prev;
    _hashForTimers.erase(entry->target);
    delete entry;
}

void Scheduler::scheduleTimer(Timer* timer, void* target, bool paused)
{
    TimerEntry* entry = findTimerEntry(target);
    // The paused argument counts only for a new entry. A target that already has one keeps its
    // state, since the flag covers all its timers together.
    if (entry == nullptr)
        entry = addTimerEntry(target, paused);
    if (entry->timers == nullptr)
        entry->timers = RefArray::create(10);
    else
        entry->timers->ensureExtraCapacity(1);
    entry->timers->append(timer);
    // A new timer starts with one reference and append() adds a second. Giving up the first leaves
    // the array as the owner, so taking the timer out of the array can destroy it.
    timer->release();
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat,
    float delay, bool paused, const std::string& key)
{
    if (TimerEntry* entry = findTimerEntry(target)) {
        const std::int64_t index = findCallbackTimer(entry->timers, key);
        if (index != -1) {
            // Scheduling a key the target already has changes only the interval. The existing
            // timer stays, and the new callback, repeat, delay and paused arguments are not used.
            static_cast<Timer*>(entry->timers->items[index])->setInterval(interval);
            return;
        }
    }
    auto* timer = new TimerTargetCallback();
    (void)timer->initWithCallback(this, callback, target, key, interval, repeat, delay);
    scheduleTimer(timer, target, paused);
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused, const std::string& key)
{
    schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay, bool paused)
{
    if (TimerEntry* entry = findTimerEntry(target)) {
        const std::int64_t index = findSelectorTimer(entry->timers, selector);
        if (index != -1) {
            // The same rule as for keys: a selector already scheduled on this target only gets a
            // new interval.
            static_cast<Timer*>(entry->timers->items[index])->setInterval(interval);
            return;
        }
    }
    auto* timer = new TimerTargetSelector();
    (void)timer->initWithSelector(this, selector, target, interval, repeat, delay);
    scheduleTimer(timer, target, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::unscheduleTimerAt(TimerEntry* entry, std::int64_t index)
{
    auto* timer = static_cast<Timer*>(entry->timers->items[index]);
    if (timer == entry->currentTimer && !entry->currentTimerSalvaged) {
        // It is running: keep it alive until its update returns.
        entry->currentTimer->retain();
        // Tells update() to give back the extra reference, and keeps the timer from being retained
        // twice in one run.
        entry->currentTimerSalvaged = true;
    }
    entry->timers->removeAt(index, true);
    // The later timers have moved down one slot, so the walk must step back or it would skip one.
    // If the timer in slot 1 of three removes itself, the index becomes 0, and the loop's
    // increment brings it to 1, where the third timer now is.
    if (entry->timerIndex >= index)
        entry->timerIndex--;
    if (entry->timers->count == 0) {
        // An entry without timers is removed at once, unless update() is working on it. Then the
        // flag leaves the removal to update(), after the entry's last timer has returned.
        if (_currentTarget == entry)
            _currentTargetSalvaged = true;
        else
            removeTimerEntry(entry);
    }
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    if (target == nullptr || key.empty())
        return;
    TimerEntry* entry = findTimerEntry(target);
    if (entry == nullptr)
        return;
    const std::int64_t index = findCallbackTimer(entry->timers, key);
    if (index != -1)
        unscheduleTimerAt(entry, index);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target)
{
    if (target == nullptr || selector == nullptr)
        return;
    TimerEntry* entry = findTimerEntry(target);
    if (entry == nullptr)
        return;
    const std::int64_t index = findSelectorTimer(entry->timers, selector);
    if (index != -1)
        unscheduleTimerAt(entry, index);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    if (target == nullptr || key.empty())
        return false;
    const TimerEntry* entry = findTimerEntry(target);
    return entry != nullptr && findCallbackTimer(entry->timers, key) != -1;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const
{
    if (target == nullptr || selector == nullptr)
        return false;
    const TimerEntry* entry = findTimerEntry(target);
    return entry != nullptr && findSelectorTimer(entry->timers, selector) != -1;
}

// --- per-frame updates ----------------------------------------------------------------------

void Scheduler::appendTo(ListEntry** list, ListEntry* entry)
{
    entry->next = nullptr;
    if (*list == nullptr) {
        entry->prev = nullptr;
        *list = entry;
        return;
    }
    ListEntry* tail = *list;
    // No tail pointer is kept, so each append walks the list. Entries of priority 0 therefore run
    // in the order in which they were added.
    while (tail->next != nullptr)
        tail = tail->next;
    tail->next = entry;
    entry->prev = tail;
}

void Scheduler::insertByPriority(ListEntry** list, ListEntry* entry)
{
    ListEntry* after = nullptr;
    ListEntry* cursor = *list;
    // Lower numbers run first. Equal priorities are passed over, so a new entry goes behind its
    // equals: adding 5 to 1, 5, 9 gives 1, 5, 5, 9 with the new one third.
    while (cursor != nullptr && cursor->priority <= entry->priority) {
        after = cursor;
        cursor = cursor->next;
    }
    entry->prev = after;
    entry->next = cursor;
    if (cursor != nullptr)
        cursor->prev = entry;
    if (after != nullptr)
        after->next = entry;
    else
        *list = entry;
}

void Scheduler::schedulePerFrame(const ccSchedulerFunc& callback, void* target, int priority, bool paused)
{
    auto it = _hashForUpdates.find(target);
    if (it != _hashForUpdates.end()) {
        ListEntry* existing = it->second.entry;
        // While the lists are walked an entry cannot move; it is only revived.
        if (existing->priority == priority || _updateHashLocked) {
            // Clearing the mark also undoes an unschedule made earlier in the same frame. The
            // entry keeps its first callback; only the paused flag is taken over.
            existing->markedForDeletion = false;
            existing->paused = paused;
            return;
        }
        // Another priority means another place in the lists, so the old entry is removed and a new
        // one is built below.
        unscheduleUpdate(target);
    }

    auto* entry = new ListEntry();
    entry->callback = callback;
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;

    ListEntry** list = nullptr;
    // update() runs the negative, zero and positive lists in that order. Only the outer two need
    // sorting, as the entries of the middle one all have the same priority.
    if (priority == 0) {
        list = &_updates0List;
        appendTo(list, entry);
    } else {
        list = priority < 0 ? &_updatesNegList : &_updatesPosList;
        insertByPriority(list, entry);
    }
    // The address of the list head is stored with the entry, so removeUpdateEntry() can replace
    // the head without working out the list from the priority.
    _hashForUpdates[target] = UpdateIndexEntry { list, entry };
}

void Scheduler::removeUpdateEntry(ListEntry* entry)
{
    auto it = _hashForUpdates.find(entry->target);
    if (it == _hashForUpdates.end())
        return;
    ListEntry** list = it->second.list;
    if (entry->prev != nullptr)
        entry->prev->next = entry->next;
    else
        *list = entry->next;
    if (entry->next != nullptr)
        entry->next->prev = entry->prev;
    _hashForUpdates.erase(it);
    delete entry;
}

void Scheduler::unscheduleUpdate(void* target)
{
    if (target == nullptr)
        return;
    auto it = _hashForUpdates.find(target);
    if (it == _hashForUpdates.end())
        return;
    // update() holds a pointer to the next entry while a callback runs, so freeing an entry then
    // could leave that pointer dangling. The mark stops further calls at once, and
    // removeMarkedEntries() frees the entry at the end of the walks.
    if (_updateHashLocked)
        it->second.entry->markedForDeletion = true;
    else
        removeUpdateEntry(it->second.entry);
}

// --- bulk operations ------------------------------------------------------------------------

void Scheduler::unscheduleAllForTarget(void* target)
{
    if (target == nullptr)
        return;
    if (TimerEntry* entry = findTimerEntry(target)) {
        // The running timer needs a reference of its own before removeAll() drops the array's, or
        // it would be destroyed inside its own update.
        if (entry->currentTimer != nullptr && entry->timers->contains(entry->currentTimer)
            && !entry->currentTimerSalvaged) {
            entry->currentTimer->retain();
            entry->currentTimerSalvaged = true;
        }
        entry->timers->removeAll();
        if (_currentTarget == entry)
            _currentTargetSalvaged = true;
        else
            removeTimerEntry(entry);
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() { unscheduleAllWithMinPriority(PRIORITY_SYSTEM); }

void Scheduler::unscheduleAllWithMinPriority(int minPriority)
{
    // Timers carry no priority, so the minimum does not spare them: every target in this list
    // loses its timers, and its per-frame update with them.
    for (TimerEntry* entry = _timersHead; entry != nullptr;) {
        TimerEntry* next = entry->next;
        unscheduleAllForTarget(entry->target);
        entry = next;
    }

    auto removeFrom = [this, minPriority](ListEntry* list) {
        for (ListEntry* entry = list; entry != nullptr;) {
            // Read before the call, because unscheduleUpdate() deletes the entry when the lists
            // are not locked.
            ListEntry* next = entry->next;
            if (entry->priority >= minPriority)
                unscheduleUpdate(entry->target);
            entry = next;
        }
    };
    // Lists that cannot hold a matching priority are not walked. A minimum of 1 visits only the
    // positive list, and 0 visits the zero list as well.
    if (minPriority < 0)
        removeFrom(_updatesNegList);
    if (minPriority <= 0)
        removeFrom(_updates0List);
    removeFrom(_updatesPosList);
}

void Scheduler::pauseTarget(void* target)
{
    if (TimerEntry* entry = findTimerEntry(target))
        entry->paused = true;
    if (auto it = _hashForUpdates.find(target); it != _hashForUpdates.end())
        it->second.entry->paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    if (TimerEntry* entry = findTimerEntry(target))
        entry->paused = false;
    if (auto it = _hashForUpdates.find(target); it != _hashForUpdates.end())
        it->second.entry->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const
{
    // A target may have both kinds of entry. pauseTarget() and resumeTarget() set both flags, and
    // the timer entry's flag is the one reported.
    if (const TimerEntry* entry = findTimerEntry(target))
        return entry->paused;
    if (auto it = _hashForUpdates.find(target); it != _hashForUpdates.end())
        return it->second.entry->paused;
    return false;
}

std::set<void*> Scheduler::pauseAllTargets() { return pauseAllTargetsWithMinPriority(PRIORITY_SYSTEM); }

std::set<void*> Scheduler::pauseAllTargetsWithMinPriority(int minPriority)
{
    // The set is meant for resumeTargets(). It also takes in targets that were paused before the
    // call, so resuming the set starts those too. A target found in more than one list is held
    // once.
    std::set<void*> paused;
    for (TimerEntry* entry = _timersHead; entry != nullptr; entry = entry->next) {
        entry->paused = true;
        paused.insert(entry->target);
    }
    auto pauseIn = [&paused, minPriority](ListEntry* list) {
        for (ListEntry* entry = list; entry != nullptr; entry = entry->next) {
            if (entry->priority >= minPriority) {
                entry->paused = true;
                paused.insert(entry->target);
            }
        }
    };
    if (minPriority < 0)
        pauseIn(_updatesNegList);
    if (minPriority <= 0)
        pauseIn(_updates0List);
    pauseIn(_updatesPosList);
    return paused;
}

void Scheduler::resumeTargets(const std::set<void*>& targets)
{
    for (void* target : targets)
        resumeTarget(target);
}

void Scheduler::performFunctionInMainThread(const std::function<void()>& function)
{
    // The mutex guards the queue against update(), which empties it, so functions can be posted
    // from other threads.
    std::lock_guard<std::mutex> lock(_performMutex);
    _functionsToPerform.push_back(function);
}

// --- the frame step -------------------------------------------------------------------------

void Scheduler::removeMarkedEntries(ListEntry* list)
{
    for (ListEntry* entry = list; entry != nullptr;) {
        // Read first, since removeUpdateEntry() deletes the entry.
        ListEntry* next = entry->next;
        if (entry->markedForDeletion)
            removeUpdateEntry(entry);
        entry = next;
    }
}

void Scheduler::update(float dt)
{
    // The lock stays on during the timer walk too, so a timer callback that unschedules a
    // per-frame update also just marks it.
    _updateHashLocked = true;
    // The scale applies to per-frame updates and timers alike: at scale 2 a frame of 0.016 counts
    // as 0.032.
    if (_timeScale != 1.0f)
        dt *= _timeScale;

    // Per-frame updates. Entries are only marked for deletion while the lists are locked,
    // so taking the next entry before the callback is safe.
    for (ListEntry* list : { _updatesNegList, _updates0List, _updatesPosList }) {
        for (ListEntry* entry = list; entry != nullptr;) {
            ListEntry* next = entry->next;
            if (!entry->paused && !entry->markedForDeletion)
                entry->callback(dt);
            entry = next;
        }
    }

    // Timers. The current entry is never freed while its timers run (it is salvaged instead);
    // the next entry is taken only after them, as they may remove any other entry.
    for (TimerEntry* entry = _timersHead; entry != nullptr;) {
        _currentTarget = entry;
        _currentTargetSalvaged = false;
        if (!entry->paused && entry->timers != nullptr) {
            // Index and count are read afresh on each pass, because a callback may add or remove
            // timers. A timer added to this target during the walk is reached in the same frame,
            // but that first update only starts its clock.
            for (entry->timerIndex = 0; entry->timerIndex < entry->timers->count; ++entry->timerIndex) {
                entry->currentTimer = static_cast<Timer*>(entry->timers->items[entry->timerIndex]);
                entry->currentTimerSalvaged = false;
                entry->currentTimer->update(dt);
                // Balances the retain made when the timer was unscheduled during its own update.
                // This may destroy the timer, so it comes after the last use of it.
                if (entry->currentTimerSalvaged)
                    entry->currentTimer->release();
                entry->currentTimer = nullptr;
            }
        }
        // Moves on before the removal below, which may free the entry just visited.
        entry = entry->next;
        // The count is tested again because a callback may have unscheduled the last timer and
        // then scheduled a new one on the same target. In that case the entry stays.
        if (_currentTargetSalvaged && _currentTarget->timers != nullptr && _currentTarget->timers->count == 0)
            removeTimerEntry(_currentTarget);
    }

    // No walk is in progress any more, so the marked entries can now be freed.
    removeMarkedEntries(_updatesNegList);
    removeMarkedEntries(_updates0List);
    removeMarkedEntries(_updatesPosList);

    _updateHashLocked = false;
    // Cleared so that an unschedule between frames removes an empty entry at once rather than
    // leaving it to a walk that is over.
    _currentTarget = nullptr;

    // Functions posted while these run wait for the next frame.
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        if (!_functionsToPerform.empty()) {
            // Swapping takes the whole queue in one short step under the lock and leaves an empty
            // one for new posts.
            functions.swap(_functionsToPerform);
            _functionsToPerform.reserve(30);
        }
    }
    // Runs outside the lock, so a function may itself call performFunctionInMainThread() without
    // blocking on the mutex. The lists are unlocked by now, so unscheduling from here takes effect
    // directly.
    for (const auto& function : functions)
        function();
}

} // namespace engine
