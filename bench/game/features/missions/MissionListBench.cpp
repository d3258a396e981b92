// A grouped event-area reload of 300 missions in 30 groups (rows grouped, groups and rows put in
// mission order, the list rows copied out) against one std::stable_sort of the same rows by
// mission order (the anchor), measured in the same run; the ratio is reported.
#include "game/features/missions/EventAreaMissionDialog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kListedMissions = 300;
constexpr int kGroups = 30;

void BM_GroupedReloadOverStableSortRatio(benchmark::State& state)
{
    std::vector<std::pair<EventAreaMissionData, bool>> missions;
    for (int id = 1; id <= kListedMissions; ++id) {
        EventAreaMissionData row;
        row.missionId = id;
        row.missionText = "Mission";
        row.missionGroupId = id % kGroups;
        row.count = 10;
        // A third claimable, a third received, a third running.
        row.currentCount = id % 3 == 0 ? 3 : 10;
        row.isReceivedReward = id % 3 == 1 ? 1 : 0;
        missions.emplace_back(row, id % 50 == 0);
    }
    EventAreaMissionRows rows;
    // Every group open: every row is listed.
    for (int group = 0; group < kGroups; ++group)
        rows.openedGroups[group] = true;
    using Steady = std::chrono::steady_clock;
    Steady::duration built {}, anchored {};
    long long sink = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        rows.buildGrouped(missions);
        sink += static_cast<long long>(rows.missionList.size());
        const auto t1 = Steady::now();
        std::vector<EventAreaMissionData> plain;
        plain.reserve(missions.size());
        for (const auto& [row, notice] : missions)
            plain.push_back(row);
        std::stable_sort(plain.begin(), plain.end(),
            [&rows](const EventAreaMissionData& a, const EventAreaMissionData& b) { return rows.before(a, b); });
        sink += plain.front().missionId;
        const auto t2 = Steady::now();
        built += t1 - t0;
        anchored += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    if (anchored.count() > 0)
        state.counters["ratio"] = static_cast<double>(built.count()) / static_cast<double>(anchored.count());
}
BENCHMARK(BM_GroupedReloadOverStableSortRatio);

} // namespace
