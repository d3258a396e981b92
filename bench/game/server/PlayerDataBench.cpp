// Saving and loading a large player database through the scrambled save file.
#include "game/server/InsideServer.h"

#include "game/server/records/PlayerDataFile.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/game/server/ServerFixtures.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int64_t kNow = 1'709'590'089;

// 999 gifts, 1,000 stage records and ten rows in every other list.
void fillLarge(ServerPlayerDatabase& database)
{
    serverfixtures::fillDatabase(database, 10);
    auto grow = [](auto& list, std::size_t rows) {
        using Record = typename std::decay_t<decltype(list)>::value_type::element_type;
        for (int seed = static_cast<int>(list.size()); list.size() < rows; ++seed) {
            auto record = std::make_unique<Record>();
            serverfixtures::fillRecord(*record, seed);
            list.push_back(std::move(record));
        }
    };
    grow(database.playerGiftboxList, 999);
    grow(database.playerStageList, 1000);
}

std::unique_ptr<InsideServer> makeServer(const testsupport::TempDir& folder)
{
    InsideServer::Settings settings;
    settings.saveFolder = folder.str();
    return InsideServer::create(settings);
}

void BM_SaveLargeDatabase(benchmark::State& state)
{
    testsupport::TempDir folder;
    auto server = makeServer(folder);
    fillLarge(server->getPlayerDatabase());
    for (auto _ : state) {
        if (!server->savePlayerData(kNow))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations()
        * static_cast<std::int64_t>(encodePlayerData(server->getPlayerDatabase(), kNow).size()));
}
BENCHMARK(BM_SaveLargeDatabase)->Unit(benchmark::kMillisecond);

void BM_LoadLargeDatabase(benchmark::State& state)
{
    testsupport::TempDir folder;
    auto server = makeServer(folder);
    fillLarge(server->getPlayerDatabase());
    if (!server->savePlayerData(kNow)) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        if (!server->loadPlayerData())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(server->getPlayerDatabase().playerStageList.size());
    }
}
BENCHMARK(BM_LoadLargeDatabase)->Unit(benchmark::kMillisecond);

} // namespace
