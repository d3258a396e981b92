// The character list of 2,000 characters built and put in score order (the list the window
// shows: owned, offered by no gacha or by one of the lineup, released first, highest score
// first) against a hand-written filter and std::sort over plain structs whose keys were worked
// out beforehand (the anchor), measured in the same run.
#include "game/api/ClientState.h"
#include "game/api/QuroInfo.h"
#include "game/features/collection/QuroSortOrders.h"
#include "game/master/QuroMast.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kCharacters = 2000;

struct Plain {
    int32_t quroId;
    int32_t dispOrder;
    bool listed;
    bool released;
    int32_t score;
};

void BM_CollectionListOverPlainSortRatio(benchmark::State& state)
{
    ClientState client;
    ClientState* previous = ClientState::setInstance(&client);
    QuroInfo::resetFirstGachaTable();
    QuroInfo& quros = *client.getQuroInfo();
    std::vector<Plain> plain;
    for (int i = 1; i <= kCharacters; ++i) {
        auto* quro = new QuroMast();
        quro->quroId = i;
        // Display order runs against the ids, scores repeat: both keys matter.
        quro->dispOrder = kCharacters - i;
        quro->baseScore = 1000 + (i * 37) % 500;
        quro->growthScore = 10 + i % 7;
        quro->maxLv = 10 + i % 20;
        quros.quroMastMap.add(quro);
        int32_t bonus = 0, level = 0;
        plain.push_back({ i, quro->dispOrder, true, quros.isReleased(i), quros.calcScore(bonus, level, i) });
    }
    using Steady = std::chrono::steady_clock;
    Steady::duration built {}, anchored {};
    long long sink = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        std::vector<const QuroMast*> list = quros.getCollectionQuroList();
        collection::sortQuroList(list, 1);
        sink += list.front()->quroId;
        const auto t1 = Steady::now();
        std::vector<Plain> shown;
        shown.reserve(plain.size());
        for (const Plain& p : plain)
            if (p.listed)
                shown.push_back(p);
        std::sort(shown.begin(), shown.end(), [](const Plain& a, const Plain& b) {
            if (a.released != b.released)
                return a.released;
            if (a.score != b.score)
                return a.score > b.score;
            return a.dispOrder < b.dispOrder;
        });
        sink += shown.front().quroId;
        const auto t2 = Steady::now();
        built += t1 - t0;
        anchored += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    if (anchored.count() > 0)
        state.counters["ratio"] = static_cast<double>(built.count()) / static_cast<double>(anchored.count());
    ClientState::setInstance(previous);
}
BENCHMARK(BM_CollectionListOverPlainSortRatio);

} // namespace
