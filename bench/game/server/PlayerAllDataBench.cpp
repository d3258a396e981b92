// The whole player-data answer of a large player (999 gifts, 1,000 stage records, 200 characters,
// 200 area mission records) next to RapidJSON writing the same answer document alone. The "ratio"
// counter is the request's time (rules, lists, save) over the plain serialisation.
#include "game/server/InsideServer.h"

#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <string>

namespace {

// Pushes rows straight into the lists, without going through requests. The lists own the records,
// and each row carries the player id the benchmark gives the account.
void fillLargePlayer(ServerPlayerDatabase& database)
{
    for (int i = 0; i < 999; ++i) {
        auto gift = std::make_unique<ServerPlayerGiftboxEntity>();
        gift->giftboxSeq = i + 1;
        gift->playerId = "PL_B";
        gift->commodityId = 101 + i % 3;
        gift->number = 5;
        // Starts at the request's clientDate and adds one millisecond per gift, so no two gifts
        // share a date.
        gift->receiveDate = 1700000000000ULL + static_cast<std::uint64_t>(i);
        database.playerGiftboxList.push_back(std::move(gift));
    }
    for (int i = 0; i < 1000; ++i) {
        auto stage = std::make_unique<ServerPlayerStageEntity>();
        stage->playerId = "PL_B";
        stage->stageId = i + 1;
        stage->score = 1000 + i;
        stage->star = 1 + i % 4;
        database.playerStageList.push_back(std::move(stage));
    }
    // One pass fills two lists, a character and an area mission record for each id from 1 to 200.
    // Levels cycle from 1 to 30.
    for (int i = 0; i < 200; ++i) {
        auto quro = std::make_unique<ServerPlayerQuroEntity>();
        quro->playerId = "PL_B";
        quro->quroId = i + 1;
        quro->level = 1 + i % 30;
        database.playerQuroList.push_back(std::move(quro));
        auto mission = std::make_unique<ServerPlayerAreaMissionProgressEntity>();
        mission->playerId = "PL_B";
        mission->areaMissionId = i + 1;
        database.playerAreaMissionProgressList.push_back(std::move(mission));
    }
}

void BM_PlayerAllDataOverSerialiseRatio(benchmark::State& state)
{
    testsupport::TempDir folder;
    InsideServer::Settings settings;
    settings.saveFolder = folder.str();
    settings.scheduleUpdate = false;
    settings.masterLanguage = 0;
    auto server = InsideServer::create(settings);
    server->getPlayerDatabase().commonPlayerAuth->playerId = "PL_B";
    server->getPlayerLogic().makePlayerData("PL_B");
    // The large lists are added once the player exists, on top of what makePlayerData() created.
    fillLargePlayer(server->getPlayerDatabase());
    const std::string body = R"({"clientDate":1700000000000,"isOnline":1})";

    rapidjson::Document answer;
    // This first request is not timed. Its parsed answer is kept for the whole run, so the anchor
    // only writes and never parses.
    answer.Parse(server->answerRequest("/player/getPlayerAllData", body).c_str());
    // A failed parse leaves the document null, so the object test must come first: HasMember() may
    // only be called on an object.
    if (!answer.IsObject() || !answer.HasMember("playerData")) {
        state.SkipWithError("no player data answered");
        return;
    }

    using Steady = std::chrono::steady_clock;
    Steady::duration requestTime {}, writeTime {};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        // The text lives until the end of the iteration, so freeing it falls outside both spans.
        const std::string text = server->answerRequest("/player/getPlayerAllData", body);
        const auto t1 = Steady::now();
        // A new buffer each time, so the anchor also pays for growing its output, as a server
        // building a new answer must.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        answer.Accept(writer);
        // Keeps the written text observable, or the compiler could remove work whose result nobody
        // reads.
        benchmark::DoNotOptimize(buffer.GetString());
        const auto t2 = Steady::now();
        bytes += text.size();
        requestTime += t1 - t0;
        writeTime += t2 - t1;
    }
    if (writeTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(requestTime.count()) / static_cast<double>(writeTime.count());
    // The byte rate is taken over the benchmark's own time, which includes the anchor's writing,
    // so it is lower than the rate of the request alone.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_PlayerAllDataOverSerialiseRatio)->Unit(benchmark::kMillisecond);

} // namespace
