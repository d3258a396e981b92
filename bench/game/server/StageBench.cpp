// A stage play and its result through the server (saves into a temporary folder included)
// against the two saves of the same database alone, and a ten-draw against ten hand-written
// weighted picks over the same lineup. The "ratio" counters are the server's time over the anchor's.
#include "game/server/InsideServer.h"

#include "engine/core/CCRandom.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// In seconds. The save calls take it as it is, while the request bodies multiply it by 1000 for
// clientDate.
constexpr std::int64_t kStageNow = 1'709'694'000;
using Steady = std::chrono::steady_clock;

// The lineup and the rates are repeated by hand in the ten-draw benchmark: grade 3 at 80 holds
// weights 30 and 10, grade 4 at 20 holds 20 and 40. Change both places together, or the anchor
// picks from another lineup.
const char* kTables = R"({"masterVersion":"bench","masterData":{
    "MastMap":[{"mapId":1,"mapType":0}],
    "MastQuro":[{"quroId":1,"quroGrade":3,"maxSkillLv":99},{"quroId":2,"quroGrade":3,"maxSkillLv":99},
        {"quroId":3,"quroGrade":4,"maxSkillLv":99},{"quroId":4,"quroGrade":4,"maxSkillLv":99}],
    "MastQuroGroup":[{"quroGroupId":1,"quroId":1,"quroWeight":10},{"quroGroupId":1,"quroId":2,"quroWeight":10},
        {"quroGroupId":1,"quroId":3,"quroWeight":10},{"quroGroupId":1,"quroId":4,"quroWeight":10}],
    "MastStage":[{"stageId":1,"mapId":1,"quroGroupId":1,"quroTypeCount":3}],
    "MastStageReward":[{"stageId":1,"commodityId":511,"rewardType":10,"amount":5}],
    "MastGacha":[{"gachaId":1,"gachaType":1,"gachaRateId":1,"normalCommodityId":901}],
    "MastGachaLineup":[{"gachaId":1,"quroId":1,"weight":30},{"gachaId":1,"quroId":2,"weight":10},
        {"gachaId":1,"quroId":3,"weight":20},{"gachaId":1,"quroId":4,"weight":40}],
    "MastGachaRate":[{"gachaRateId":1,"quroGrade":3,"rate":80},{"gachaRateId":1,"quroGrade":4,"rate":20}],
    "MastCommodity":[{"commodityId":901,"type":0,"priceType":0,"price":0}]}})";

// Sets up a server with a new player for both benchmarks. The folder must outlive the server,
// which saves into it; callers declare it first, so it is destroyed last.
std::unique_ptr<InsideServer> makeStageServer(const testsupport::TempDir& folder)
{
    InsideServer::Settings settings;
    settings.saveFolder = folder.str();
    settings.scheduleUpdate = false;
    settings.masterLanguage = 0;
    auto server = InsideServer::create(settings);
    server->loadMasterDataFromString(kTables);
    server->resetPlayerData(true);
    // The id is set after the reset and before the player is made, and matches the one passed to
    // makePlayerData().
    server->getPlayerDatabase().commonPlayerAuth->playerId = "PL_B";
    server->answerRequest("/login/refreshToken", R"({"clientDate":)" + std::to_string(kStageNow * 1000) + "}");
    server->getPlayerLogic().makePlayerData("PL_B");
    // Makes the first save here, so the timed loops write over existing player data.
    server->savePlayerData(kStageNow);
    return server;
}

// Members must be empty or begin with a comma, since they follow the isOnline value directly. A
// member list of ,"stageId":1 gives {"clientDate":1709694000000,"isOnline":1,"stageId":1}.
std::string body(const std::string& members)
{
    return R"({"clientDate":)" + std::to_string(kStageNow * 1000) + R"(,"isOnline":1)" + members + "}";
}

void BM_StagePlayAndResultOverTwoSavesRatio(benchmark::State& state)
{
    testsupport::TempDir folder;
    auto server = makeStageServer(folder);
    Steady::duration serverTime {}, saveTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        const std::string play = server->answerRequest("/stagePlay/stagePlay", body(R"(,"stageId":1)"));
        // The result must name the play it belongs to, so the number is read back from the
        // database after each stagePlay request.
        const std::int64_t seq = server->getPlayerDatabase().player->lastStagePlaySeq;
        const std::string result = server->answerRequest("/stagePlay/setPlayStageResult",
            body(R"(,"stageId":1,"stagePlaySeq":)" + std::to_string(seq)
                + R"(,"score":100,"mnpInfo":0,"star":3,"playResultType":1,"residualMove":0,"tutorialId":10033,)"
                  R"("continueCount":0,"gimmickCoin":10,"activeSkillPoint":0,"eventPoint":0,"matchString":"m",)"
                  R"("skillCoin":0)"));
        const auto t1 = Steady::now();
        // The anchor saves the state the two requests have just left, so it writes a database of
        // the same size.
        server->savePlayerData(kStageNow);
        server->savePlayerDataForICloud(kStageNow);
        const auto t2 = Steady::now();
        // Looked up after t2, so the search costs neither side. A refused result ends the run,
        // because a request that stops early would make the ratio too small. The message keeps the
        // first 300 characters of the answer.
        if (result.find(R"("systemResultCode":0)") == std::string::npos) {
            state.SkipWithError(("the stage result was refused: " + result.substr(0, 300)).c_str());
            return;
        }
        benchmark::DoNotOptimize(play.size() + result.size());
        serverTime += t1 - t0;
        saveTime += t2 - t1;
    }
    if (saveTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(serverTime.count()) / static_cast<double>(saveTime.count());
}
BENCHMARK(BM_StagePlayAndResultOverTwoSavesRatio)->Unit(benchmark::kMillisecond);

// Ten picks of grade then character with running sums, as a hand-written loop would do them.
std::int32_t handPick(const std::vector<std::int64_t>& weights)
{
    // The weights must add up to more than zero, as the total is used as a divisor.
    std::int64_t total = 0;
    for (std::int64_t w : weights)
        total += w;
    const std::int64_t r = InsideServer::drawRandom() % total;
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // The comparison is strict, so an entry gets exactly as many values of r as its weight.
        // With { 30, 10 }, r from 0 to 29 gives index 0 and 30 to 39 gives index 1; a weight of 0
        // is never picked.
        if (running > r)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void BM_TenDrawOverHandWrittenPicksRatio(benchmark::State& state)
{
    testsupport::TempDir folder;
    auto server = makeStageServer(folder);
    // Seeded once and not per iteration, so runs repeat while successive iterations go on through
    // the random sequence.
    engine::setRandomSeed(7);
    const std::vector<std::int64_t> grades { 80, 20 };
    // The outer index is the picked grade, in the order of grades above. Character 1 therefore
    // comes up with 80% times 30/40, which is 60%, and character 4 with 20% times 40/60, about
    // 13%.
    const std::vector<std::vector<std::int64_t>> characters { { 30, 10 }, { 20, 40 } };
    Steady::duration serverTime {}, handTime {};
    std::int64_t handSum = 0;
    for (auto _ : state) {
        // The characters drawn before stay owned; their skill levels stay far below the maximum.
        server->getPlayerDatabase().playerQuroList.clear();
        // The character list is emptied before this reading, so the clearing is not counted and
        // each ten-draw starts from an empty list.
        const auto t0 = Steady::now();
        const std::string answer
            = server->answerRequest("/commodity/buySerialGacha", body(R"(,"gachaId":1,"commodityId":901)"));
        const auto t1 = Steady::now();
        // Two random picks per draw, 20 in all, the second depending on the grade the first one
        // gave.
        for (int i = 0; i < 10; ++i) {
            const std::int32_t grade = handPick(grades);
            handSum += handPick(characters[static_cast<std::size_t>(grade)]);
        }
        const auto t2 = Steady::now();
        if (answer.find(R"("systemResultCode":0)") == std::string::npos) {
            state.SkipWithError("the ten draws were refused");
            return;
        }
        // The sum runs on over the iterations and is marked as used, which keeps the compiler from
        // removing the picks.
        benchmark::DoNotOptimize(handSum);
        serverTime += t1 - t0;
        handTime += t2 - t1;
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(serverTime.count()) / static_cast<double>(handTime.count());
}
BENCHMARK(BM_TenDrawOverHandWrittenPicksRatio)->Unit(benchmark::kMicrosecond);

} // namespace
