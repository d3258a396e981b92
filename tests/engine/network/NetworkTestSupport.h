#pragma once
// Shared helpers of the network tests: pumping the director's scheduler (which runs what worker
// threads hand to the main thread) until a condition holds.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/director/CCDirector.h"
#include "engine/core/CCScheduler.h"

namespace nettest {

// Runs scheduler updates until done() holds or the time runs out; the result of done().
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0)
{
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        scheduler->update(1.0f / 60.0f);
    }
    return true;
}

// Pumps for a while, for checks that something does not happen.
inline void pumpFor(double seconds)
{
    pumpUntil([] { return false; }, seconds);
}

} // namespace nettest
