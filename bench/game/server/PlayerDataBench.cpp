// Saving and loading a large player database through the scrambled save file, grown 1x, 10x
// and 30x. The ratio benchmark runs the save beside a raw write, fsync and rename of the same
// bytes to the same file (the anchor) and reports the save's time over the anchor's as "ratio",
// and over the anchor plus an fsync of the folder as "ratio_folder_synced".
#include "game/server/InsideServer.h"

#include "game/server/records/PlayerDataFile.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/game/server/DatabaseFill.h"
#include "tests/game/server/ServerFixtures.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr std::int64_t kSaveNow = 1'709'590'089;

// 999 gifts, 1,000 stage records and ten rows in every other list, the first two times scale.
void fillLarge(ServerPlayerDatabase& database, int scale = 1)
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
    grow(database.playerGiftboxList, static_cast<std::size_t>(999 * scale));
    grow(database.playerStageList, static_cast<std::size_t>(1000 * scale));
}

std::unique_ptr<InsideServer> makeSavingServer(const testsupport::TempDir& folder)
{
    InsideServer::Settings settings;
    settings.saveFolder = folder.str();
    return InsideServer::create(settings);
}

void BM_SaveLargeDatabase(benchmark::State& state)
{
    testsupport::TempDir folder;
    auto server = makeSavingServer(folder);
    fillLarge(server->getPlayerDatabase(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!server->savePlayerData(kSaveNow))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(
        state.iterations() * static_cast<std::int64_t>(encodePlayerData(server->getPlayerDatabase(), kSaveNow).size()));
}
BENCHMARK(BM_SaveLargeDatabase)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// The anchor: the bytes the save writes, put in place by hand beside the save's own file.
bool writeRaw(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".raw";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(temp.c_str(), (path + ".anchor").c_str()) == 0;
}

// The save also makes its rename durable by an fsync of the folder, which the anchor leaves out.
bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Both in turn, so they share the machine's conditions (and its disk). "ratio_folder_synced"
// counts the anchor with an fsync of its folder after the rename, as the save does.
void BM_SaveOverRawWriteRatio(benchmark::State& state)
{
    testsupport::TempDir folder;
    auto server = makeSavingServer(folder);
    fillLarge(server->getPlayerDatabase(), static_cast<int>(state.range(0)));
    if (!server->savePlayerData(kSaveNow)) {
        state.SkipWithError("save failed");
        return;
    }
    const std::string path = folder.str() + PlayerDataFile::kFileName;
    const std::string bytes = PlayerDataFile::scramble(
        encodePlayerData(server->getPlayerDatabase(), kSaveNow), InsideServer::Settings().saveKey);
    using Steady = std::chrono::steady_clock;
    Steady::duration saveTime {}, rawTime {}, folderTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        const bool raw = writeRaw(path, bytes);
        const auto t1 = Steady::now();
        const bool synced = syncFolder(folder.str());
        const auto t2 = Steady::now();
        const bool saved = server->savePlayerData(kSaveNow);
        const auto t3 = Steady::now();
        if (!raw || !synced || !saved) {
            state.SkipWithError("write failed");
            return;
        }
        rawTime += t1 - t0;
        folderTime += t2 - t1;
        saveTime += t3 - t2;
    }
    if (rawTime.count() > 0) {
        state.counters["ratio"] = static_cast<double>(saveTime.count()) / static_cast<double>(rawTime.count());
        state.counters["ratio_folder_synced"]
            = static_cast<double>(saveTime.count()) / static_cast<double>((rawTime + folderTime).count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_SaveOverRawWriteRatio)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_LoadLargeDatabase(benchmark::State& state)
{
    testsupport::TempDir folder;
    auto server = makeSavingServer(folder);
    fillLarge(server->getPlayerDatabase());
    if (!server->savePlayerData(kSaveNow)) {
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
