// The clock seam: the real clock, the manual clock and the process-wide installation.
#include "engine/core/CCClock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
// Holds the one pointer through which the process picks its clock; null stands for the real clock,
// so nothing needs installing at startup. Callers reach a clock through getInstance(), and the
// millisecond and second readings are derived from the virtual microsecond reading, so they follow
// whichever clock is installed.
std::atomic<Clock*> s_installed { nullptr };
} // namespace

std::int64_t Clock::systemMilliseconds() const
{
    // -1 us gives -((1 + 999) / 1000) = -1 ms, where plain division would give 0; -1000 us still
    // gives -1.
    const std::int64_t us = systemMicroseconds();
    // Floor, so that times before the epoch do not round towards it.
    return us >= 0 ? us / 1000 : -((-us + 999) / 1000);
}

double Clock::systemSeconds() const { return static_cast<double>(systemMicroseconds()) / 1'000'000.0; }

Clock* Clock::getInstance()
{
    Clock* clock = s_installed.load();
    return clock != nullptr ? clock : SystemClock::getInstance();
}

Clock* Clock::setInstance(Clock* clock) { return s_installed.exchange(clock); }

std::int64_t SystemClock::steadyMicroseconds() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::systemMicroseconds() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

SystemClock* SystemClock::getInstance()
{
    static SystemClock instance;
    return &instance;
}

ManualClock::ManualClock(std::int64_t systemStartMicroseconds)
    : _system(systemStartMicroseconds)
{
}

void ManualClock::advanceMicroseconds(std::int64_t microseconds)
{
    // Two separate atomic steps: a thread reading between them sees steady time moved and system
    // time not yet.
    _steady.fetch_add(microseconds);
    _system.fetch_add(microseconds);
}

void ManualClock::advanceSeconds(double seconds)
{
    advanceMicroseconds(static_cast<std::int64_t>(std::llround(seconds * 1'000'000.0)));
}

StartedClock::StartedClock(std::int64_t systemStartMicroseconds)
    : _systemStart(systemStartMicroseconds)
    , _steadyStart(SystemClock::getInstance()->steadyMicroseconds())
{
}

} // namespace engine
