// One scheduler frame with 1,000 per-frame updates and 1,000 timers.
#include "engine/core/CCScheduler.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Registers all callbacks once, then times update() with a step of 1/60 second.
void BM_SchedulerFrame(benchmark::State& state)
{
    engine::Scheduler scheduler;
    // Only the addresses matter: each element is a distinct target, so the vector must not grow.
    std::vector<int> targets(2000);
    long long work = 0;
    for (int i = 0; i < 1000; ++i)
        scheduler.schedulePerFrame([&work](float) { ++work; }, &targets[static_cast<std::size_t>(i)], i % 7 - 3, false);
    // Intervals cycle through 0, 0.05, 0.10 and 0.15 seconds.
    for (int i = 0; i < 1000; ++i)
        scheduler.schedule([&work](float) { ++work; }, &targets[static_cast<std::size_t>(1000 + i)], 0.05f * static_cast<float>(i % 4),
            false, "timer");
    for (auto _ : state)
        scheduler.update(1.0f / 60.0f);
    benchmark::DoNotOptimize(work);
}
BENCHMARK(BM_SchedulerFrame);

} // namespace
