// The event button column's questions (the held event of a kind, an event's entry of a kind, its
// completion rate) over 200 events of five entries each, against a hand-written loop over a flat
// copy of the same entries (the anchor), in the same run.
#include "engine/core/CCClock.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

class KnownTime final : public ApiSessionHost {
public:
    void goToTitle() override { }
    void reloadPlayerDataWithLogin() override { }
    int64_t getServerTime() const override { return engine::Clock::getInstance()->systemMilliseconds(); }
    bool hasServerTime() const override { return true; }
    std::optional<std::string> loadUserKey() override { return std::nullopt; }
    bool saveUserKey(const std::string&) override { return false; }
    void deleteUserKey() override { }
    void setUpStoreProducts(const std::vector<std::string>&) override { }
    int32_t getLangId() const override { return 2; }
};

struct Flat {
    std::string eventId;
    int32_t type;
    int64_t start, end;
};

void BM_EventColumnQueriesOverFlatLoopRatio(benchmark::State& state)
{
    KnownTime session;
    ClientState client;
    client.setSessionHost(&session);
    ClientState* previous = ClientState::setInstance(&client);
    EventInfo& events = *client.getEventInfo();
    const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
    std::vector<Flat> flat;
    for (int e = 0; e < 200; ++e)
        for (int sub = 1; sub <= 5; ++sub) {
            const std::string id = "ev" + std::to_string(1000 + e);
            // Only the last event holds kind 7: the walk goes through every entry.
            const int32_t type = e == 199 && sub == 5 ? 7 : sub;
            events.addEventData(std::make_unique<EventData>(id, sub, type, now - 1000, now + 1000));
            flat.push_back({ id, type, now - 1000, now + 1000 });
        }
    using Steady = std::chrono::steady_clock;
    Steady::duration queried {}, looped {};
    long long sink = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        sink += events.getHeldEventDataByType(7, true) != nullptr;
        sink += events.getEventDataByType("ev1150", 4) != nullptr;
        sink += events.getEventCompletionRate("ev1150");
        const auto t1 = Steady::now();
        for (const Flat& f : flat)
            if (f.type == 7 && f.start <= now && now <= f.end + 86'400'000) {
                ++sink;
                break;
            }
        for (const Flat& f : flat)
            if (f.eventId == "ev1150" && f.type == 4) {
                ++sink;
                break;
            }
        const auto t2 = Steady::now();
        queried += t1 - t0;
        looped += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    if (looped.count() > 0)
        state.counters["ratio"] = static_cast<double>(queried.count()) / static_cast<double>(looped.count());
    ClientState::setInstance(previous);
}

BENCHMARK(BM_EventColumnQueriesOverFlatLoopRatio);

} // namespace
