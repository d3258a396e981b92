// The value-pack list's rebuild over 200 candidate packs (each on sale, each with one commodity
// row whose order places it) against std::stable_sort of the same orders over plain structs (the
// anchor), measured in the same run.
#include "game/api/ClientState.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/features/shop/PackPurchase.h"
#include "game/master/PackPurchaseProductCommodityMast.h"
#include "game/master/PackPurchaseProductMast.h"
#include "game/master/PurchaseProductMast.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kPacks = 200;

// The list without its layout: the rebuild works on the candidates alone.
class BareList final : public PackPurchaseListDialog {
public:
    BareList() = default;
    ~BareList() override = default;
};

struct Plain {
    int32_t purchaseId;
    int32_t order;
};

void BM_PackListRefreshOverStableSortRatio(benchmark::State& state)
{
    ClientState client;
    ClientState* previous = ClientState::setInstance(&client);
    PurchaseProductInfo& info = *client.getPurchaseProductInfo();
    auto* list = new BareList();
    std::vector<Plain> plain;
    for (int id = 1; id <= kPacks; ++id) {
        const std::string saleId = "NormalPack0002_" + std::to_string(id);
        auto* product = new PurchaseProductMast();
        product->setData(id, "zq.pack" + std::to_string(id), 1, 1, 980, 101, 0, 2000, 1);
        info.purchaseProductMastMap.add(product);
        auto* pack = new PackPurchaseProductMast();
        pack->setData(saleId, id, "", 1);
        info.packPurchaseProductMastMap.add(pack);
        // Orders repeat and run against the ids: the stable order of equal keys matters.
        const int32_t order = (kPacks - id) % 17;
        auto* content = new PackPurchaseProductCommodityMast();
        content->setData(id, order, 511, 1000, 0);
        info.packPurchaseProductCommodityMastMap.add(content);
        info.setPackSaleData({ saleId, id, -1000, 4'000'000'000'000LL, 0, 0 });
        list->candidates.push_back(info.getPurchaseProductMast(id));
        plain.push_back({ id, order });
    }
    using Steady = std::chrono::steady_clock;
    Steady::duration built {}, anchored {};
    long long sink = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        list->refreshList();
        sink += PackPurchaseListDialog::shownPurchaseIds().front();
        const auto t1 = Steady::now();
        std::vector<Plain> shown = plain;
        std::stable_sort(
            shown.begin(), shown.end(), [](const Plain& a, const Plain& b) { return a.order < b.order; });
        sink += shown.front().purchaseId;
        const auto t2 = Steady::now();
        built += t1 - t0;
        anchored += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    if (anchored.count() > 0)
        state.counters["ratio"] = static_cast<double>(built.count()) / static_cast<double>(anchored.count());
    list->release();
    ClientState::setInstance(previous);
}
BENCHMARK(BM_PackListRefreshOverStableSortRatio);

} // namespace
