// A typed post (map packed, keys looked up, callback called) against a raw engine dispatch of the
// same name to the same number of listeners that read nothing (the anchor), in the same run.
#include "game/ui/EventManager.h"
#include "game/ui/EventNames.h"

#include "engine/core/CCEvent.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

engine::EventDispatcher* dispatcher()
{
    engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
    d->setEnabled(true);
    return d;
}

void BM_TypedPostOverRawDispatchRatio(benchmark::State& state)
{
    const int listeners = static_cast<int>(state.range(0));
    long long sum = 0;
    EventManager typed;
    for (int i = 0; i < listeners; ++i)
        typed.addDeleteMissionEventListener([&sum](int a, int b, int c, engine::Vec2 p, bool d) {
            sum += a + b + c + static_cast<long long>(p.x) + d;
        });
    EventManager raw;
    for (int i = 0; i < listeners; ++i)
        raw.addListenerWithFlag(
            "event_BenchRaw", [&sum](engine::EventCustom* e) { sum += e->getUserData() != nullptr; }, false);

    engine::EventDispatcher* d = dispatcher();
    using Steady = std::chrono::steady_clock;
    Steady::duration typedTime {}, rawTime {};
    int value = 1;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        d->dispatchCustomEvent("event_BenchRaw", &value);
        const auto t1 = Steady::now();
        EventManager::dispatchDeleteMissionEvent(1, 2, 3, engine::Vec2(4.0f, 5.0f), true);
        const auto t2 = Steady::now();
        rawTime += t1 - t0;
        typedTime += t2 - t1;
    }
    benchmark::DoNotOptimize(sum);
    if (rawTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(typedTime.count()) / static_cast<double>(rawTime.count());
}

BENCHMARK(BM_TypedPostOverRawDispatchRatio)->Arg(1)->Arg(8);

} // namespace
