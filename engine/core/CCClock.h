// The clock seam: every reading of time in the engine and the game goes through Clock.
//
// Two readings: a steady time for frame deltas and timers (microseconds from an arbitrary
// origin, never going back), and the device's system time (microseconds since the Unix epoch).
// The process uses the real clock unless another one is installed; tests install a
// ManualClock and advance it by hand, so nothing depends on wall time.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    // Microseconds from an arbitrary origin; the real clock never goes back.
    virtual std::int64_t steadyMicroseconds() const = 0;
    // Microseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t systemMicroseconds() const = 0;

    std::int64_t systemMilliseconds() const;
    double systemSeconds() const;

    // The installed clock, or the real one when none is installed.
    static Clock* getInstance();
    // Installs a clock for the whole process; null restores the real one. The caller keeps
    // ownership and must keep the clock alive while it is installed. Returns the previous one.
    static Clock* setInstance(Clock* clock);
};

// The real clock: the standard library's steady and system clocks.
class SystemClock final : public Clock {
public:
    std::int64_t steadyMicroseconds() const override;
    std::int64_t systemMicroseconds() const override;

    static SystemClock* getInstance();
};

// A clock that moves only when told to. Both readings advance together.
// Thread note: readings and moves are atomic, so worker threads may read it.
class ManualClock final : public Clock {
public:
    // Starts at steady time 0 and at the given system time.
    explicit ManualClock(std::int64_t systemStartMicroseconds = 1'700'000'000'000'000);

    std::int64_t steadyMicroseconds() const override { return _steady.load(); }
    std::int64_t systemMicroseconds() const override { return _system.load(); }

    // A negative step is allowed, so tests can show how callers treat a clock that goes back.
    void advanceMicroseconds(std::int64_t microseconds);
    // Rounded to the nearest microsecond.
    void advanceSeconds(double seconds);
    // Sets the system reading only (as when the device's time is changed); steady time stays.
    void setSystemMicroseconds(std::int64_t microseconds) { _system.store(microseconds); }

private:
    std::atomic<std::int64_t> _steady { 0 };
    std::atomic<std::int64_t> _system;
};

// The real clock's steady time, and a system time that starts at a given moment and runs on with
// it: a walk of the running game meets the same calendar (the same day, never a day's end) whenever
// it is run.
class StartedClock final : public Clock {
public:
    explicit StartedClock(std::int64_t systemStartMicroseconds);

    std::int64_t steadyMicroseconds() const override { return SystemClock::getInstance()->steadyMicroseconds(); }
    std::int64_t systemMicroseconds() const override { return _systemStart + (steadyMicroseconds() - _steadyStart); }

private:
    std::int64_t _systemStart;
    std::int64_t _steadyStart;
};

// Installs a clock for the lifetime of the object and restores the previous one afterwards.
class ScopedClock {
public:
    explicit ScopedClock(Clock* clock)
        : _previous(Clock::setInstance(clock))
    {
    }
    ~ScopedClock() { Clock::setInstance(_previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* _previous;
};

} // namespace engine
