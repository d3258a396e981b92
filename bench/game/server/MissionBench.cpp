// The mission evaluation of one stage result: 300 played-gimmick entries against a map with 200
// area missions and an open group of 100 all-area missions, next to a hand-written loop that sums
// the same counts per condition type. The "ratio" counter is the rules' time over the loop's.
#include "game/server/InsideServer.h"

#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Condition types the missions cycle through, and the board objects the play deleted.
constexpr std::int32_t kTypes[] = { 100, 101, 200, 300, 310, 502, 503, 529, 700, 900, 902, 903, 1300 };
// Ten ids, so each one appears 30 times among the 300 entries of resultRequest().
constexpr std::int32_t kObjects[] = { 1, 11, 21, 201, 301, 2805, 10001, 20000, 30001, 777 };

std::string masterDocument()
{
    std::string areas;
    for (int i = 0; i < 200; ++i) {
        // The comma goes before every entry but the first, as JSON allows no trailing one. The
        // target count is the largest 32-bit value, far above the 900 objects one result holds, so
        // a single play cannot complete a mission.
        areas += (i ? "," : "") + std::string(R"({"areaMissionId":)") + std::to_string(i + 1) + R"(,"missionType":)"
            + std::to_string(kTypes[i % std::size(kTypes)]) + R"(,"areaMapId":10,"targetId":)" + std::to_string(i % 7)
            + R"(,"count":2147483647})";
    }
    std::string allAreas;
    for (int i = 0; i < 100; ++i) {
        // Group 4 is the one the benchmark passes as open; with another number here these 100
        // missions would not belong to it.
        allAreas += (i ? "," : "") + std::string(R"({"eventAllAreaMissionId":)") + std::to_string(i + 1)
            + R"(,"missionGroupId":4,"missionType":)" + std::to_string(kTypes[i % std::size(kTypes)])
            + R"(,"count":2147483647})";
    }
    // Stage 1 lies on map 10, the map of the area missions and the one the benchmark passes to the
    // count.
    return R"({"masterVersion":"bench","masterData":{"MastMap":[{"mapId":10,"mapType":0}],"MastStage":[{"stageId":1,"mapId":10}],)"
           R"("MastAreaMission":[)"
        + areas + R"(],"MastEventAllAreaMission":[)" + allAreas + "]}}";
}

std::string resultRequest()
{
    std::string gimmicks;
    for (int i = 0; i < 300; ++i) {
        // The three fields cycle at different lengths: i = 8 gives object 30001 with quroId 1 and
        // count 4. Since 5 divides 10, an object always comes with the same count.
        gimmicks += (i ? "," : "") + std::string(R"({"gimmickId":)") + std::to_string(kObjects[i % std::size(kObjects)])
            + R"(,"quroId":)" + std::to_string(i % 7) + R"(,"count":)" + std::to_string(1 + i % 5) + "}";
    }
    return R"({"stageId":1,"star":3,"score":900,"playResultType":1,"playGimmickList":[)" + gimmicks + "]}";
}

struct HandWrittenSums {
    std::vector<PlayedGimmick> gimmicks;
    // Runs parallel to gimmicks: entry i holds the condition type of gimmicks[i], so both must
    // have the same length.
    std::vector<std::int32_t> objectTypes;

    // Scans all the gimmicks for one mission. An entry that meets several conditions is added
    // once. For type 900 the ids 10001 and 20000 match, with counts 2 and 3 at 30 entries each, so
    // they add 150.
    std::int64_t evaluate(std::int32_t type, std::int32_t targetId) const
    {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < gimmicks.size(); ++i) {
            const PlayedGimmick& g = gimmicks[i];
            const bool piece = g.gimmickId == 1 || g.gimmickId == 11 || g.gimmickId == 21;
            if ((type == 300 && piece) || (type == 310 && piece && g.quroId == targetId) || objectTypes[i] == type
                || (type == 900 && (g.gimmickId == 10001 || g.gimmickId == 20000)))
                sum += g.count;
        }
        // These types count the play itself and give 1 whatever was deleted; the scan has still
        // run, so its cost is the same for every mission.
        return type == 100 || type == 101 || type == 200 || type == 700 || type == 1300 ? 1 : sum;
    }
};

void BM_StageResultMissionsOverHandWrittenRatio(benchmark::State& state)
{
    testsupport::TempDir folder;
    InsideServer::Settings settings;
    settings.saveFolder = folder.str();
    settings.scheduleUpdate = false;
    settings.masterLanguage = 0;
    auto server = InsideServer::create(settings);
    if (!server->loadMasterDataFromString(masterDocument())) {
        state.SkipWithError("master data did not load");
        return;
    }
    server->getPlayerDatabase().commonPlayerAuth->playerId = "PL_B";
    server->getPlayerLogic().makePlayerData("PL_B");
    rapidjson::Document request;
    request.Parse(resultRequest().c_str());
    PlayerMissionLogic& missions = server->getPlayerMissionLogic();

    HandWrittenSums hand;
    // Takes the gimmicks as the server reads them from the request, so both sides work on the same
    // entries. Parsing and the type lookups below stay outside the timed loop.
    hand.gimmicks = missions.writeStageResultLog(request, 0, -1).playedGimmicks;
    for (const PlayedGimmick& g : hand.gimmicks)
        hand.objectTypes.push_back(server->findConditionType(g.gimmickId, 0));
    std::vector<std::int64_t> handTotals(300);

    using Steady = std::chrono::steady_clock;
    Steady::duration rulesTime {}, handTime {};
    const MissionIdList openGroups { 4 };
    for (auto _ : state) {
        // New lists for each iteration, so ids reported by one count do not pile up in the next.
        MissionIdList areaJust;
        MissionIdList allJust;
        const auto t0 = Steady::now();
        missions.countStageResultMissions(openGroups, 10, request, 0, areaJust, allJust);
        const auto t1 = Steady::now();
        // Indexes 0 to 199 repeat the types and targets of the area missions. From 200 on they
        // wrap to 0 to 99, which gives the types of the all-area missions: i = 213 becomes 13 and
        // takes kTypes[0], as the 14th all-area mission does.
        for (int i = 0; i < 300; ++i)
            handTotals[i] += hand.evaluate(kTypes[(i % 200) % std::size(kTypes)], (i % 200) % 7);
        // Makes the totals count as used, so the compiler cannot drop the loop whose time is the
        // divisor.
        benchmark::DoNotOptimize(handTotals.data());
        const auto t2 = Steady::now();
        rulesTime += t1 - t0;
        handTime += t2 - t1;
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(rulesTime.count()) / static_cast<double>(handTime.count());
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_StageResultMissionsOverHandWrittenRatio)->Unit(benchmark::kMicrosecond);

} // namespace
