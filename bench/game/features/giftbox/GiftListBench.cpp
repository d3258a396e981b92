// The gift box's refresh over 999 gifts (the box's list order taken and the rows copied out)
// against one std::stable_sort of the same records by that order (the anchor), measured in the
// same run; the ratio is reported.
#include "game/api/ClientState.h"
#include "game/api/PlayerInfo.h"
#include "game/features/giftbox/GiftListDialog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kGifts = 999;

// The box without its layout: the refresh works on the player's gifts alone.
class BareBox final : public GiftListDialog {
public:
    BareBox() = default;
    ~BareBox() override = default;
};

void BM_GiftListRefreshOverStableSortRatio(benchmark::State& state)
{
    ClientState client;
    ClientState* previous = ClientState::setInstance(&client);
    PlayerInfo& info = *client.getPlayerInfo();
    std::vector<GiftboxData> plain;
    for (int seq = 1; seq <= kGifts; ++seq) {
        GiftboxData gift;
        gift.giftboxSeq = static_cast<uint64_t>(seq);
        // Every seventh a special gift (listed first); receive dates repeat, so the stable order
        // of equal keys matters.
        gift.type = seq % 7 == 0 ? 10 : 20;
        gift.commodityId = 511;
        gift.number = seq;
        gift.receiveDate = 1'700'000'000'000LL + (seq % 97) * 1000;
        gift.limitDate = 4'000'000'000'000LL;
        gift.giftboxMessage = "A gift";
        info.addGiftData(gift);
        plain.push_back(gift);
    }
    auto* box = new BareBox();
    using Steady = std::chrono::steady_clock;
    Steady::duration built {}, anchored {};
    long long sink = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        box->refreshList();
        sink += static_cast<long long>(box->getGifts().front().giftboxSeq);
        const auto t1 = Steady::now();
        std::vector<GiftboxData> shown = plain;
        std::stable_sort(shown.begin(), shown.end(), [](const GiftboxData& a, const GiftboxData& b) {
            if ((a.type == 10) != (b.type == 10))
                return a.type == 10;
            return a.receiveDate > b.receiveDate;
        });
        sink += static_cast<long long>(shown.front().giftboxSeq);
        const auto t2 = Steady::now();
        built += t1 - t0;
        anchored += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    if (box->getGifts().size() != static_cast<size_t>(kGifts))
        state.SkipWithError("the box was not listed");
    if (anchored.count() > 0)
        state.counters["ratio"] = static_cast<double>(built.count()) / static_cast<double>(anchored.count());
    box->release();
    ClientState::setInstance(previous);
}
BENCHMARK(BM_GiftListRefreshOverStableSortRatio);

} // namespace
