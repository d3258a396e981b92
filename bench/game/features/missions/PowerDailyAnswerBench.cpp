// A power-daily id-list answer of 999 missions (their progress and today's and the next day's
// ids) through the API client's answer handling, then the day's rows and both reward totals the
// lists show, next to a hand-written reader: a raw RapidJSON parse into plain records, one
// std::stable_sort of them by achieved and a std::map summing the rewards. The "ratio" counter
// is the client's time over the hand-written one's, measured in the same run.
#include "bench/support/BenchApiClient.h"
#include "game/api/ClientMasterIngest.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/MissionInfo.h"
#include "game/features/missions/PowerDailyMissionDialogs.h"
#include "game/server/ServerRequest.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kDailyMissions = 999;

int targetOf(int id)
{
    return id % 7 + 1;
}

// Missions 1..999, three rewards each: coins, rubies and one of twenty items.
std::string makeMaster()
{
    std::string missions, rewards;
    for (int id = 1; id <= kDailyMissions; ++id) {
        missions += (id > 1 ? "," : "") + std::string(R"({"missionId":)") + std::to_string(id)
            + R"(,"missionText":"Mission","dayOfWeek":1,"missionType":100,"targetId":0,"targetCount":)"
            + std::to_string(targetOf(id)) + R"(,"startDate":0,"endDate":4102412400000})";
        for (const auto& [commodity, amount] : { std::pair { 511, 100 }, { 512, 2 }, { 301 + id % 20, 1 } })
            rewards += (rewards.empty() ? "" : ",") + std::string(R"({"missionId":)") + std::to_string(id)
                + R"(,"commodityId":)" + std::to_string(commodity) + R"(,"paramId":0,"amount":)"
                + std::to_string(amount) + "}";
    }
    return R"({"masterVersion":"bench","masterData":{"MastPowerDailyMission":[)" + missions
        + R"(],"MastPowerDailyMissionReward":[)" + rewards + "]}}";
}

// Every mission in progress, every third achieved; today's and the next day's ids all of them.
std::string makeAnswer()
{
    std::string progress, ids;
    for (int id = 1; id <= kDailyMissions; ++id) {
        progress += (id > 1 ? "," : "") + std::string(R"({"missionId":)") + std::to_string(id)
            + R"(,"currentCount":)" + std::to_string(id % 3 == 0 ? targetOf(id) : 0) + R"(,"isJustAchieved":0})";
        ids += (id > 1 ? "," : "") + std::string(R"({"missionId":)") + std::to_string(id) + "}";
    }
    return R"({"commResult":0,"systemResultCode":0,"powerDailyMissionOpen":1,"powerDailyMissionProgress":[)"
        + progress + R"(],"missionIdList":[)" + ids + R"(],"nextDayMissionIdList":[)" + ids + "]}";
}

struct PlainProgress {
    int missionId = 0;
    int currentCount = 0;
    bool achieved = false;
};

// What a hand-written reader would do with the answer: the rows in list order and the totals.
std::size_t rawRead(const std::string& text, const std::unordered_map<int, int>& targets,
    const std::unordered_map<int, std::vector<std::pair<int, int>>>& rewards)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    std::vector<PlainProgress> rows;
    for (const auto& e : document["powerDailyMissionProgress"].GetArray()) {
        PlainProgress row { e["missionId"].GetInt(), e["currentCount"].GetInt(), false };
        const auto target = targets.find(row.missionId);
        row.achieved = row.currentCount >= (target != targets.end() ? target->second : 0);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(),
        [](const PlainProgress& a, const PlainProgress& b) { return !a.achieved && b.achieved; });
    std::size_t kept = rows.size();
    for (const char* list : { "missionIdList", "nextDayMissionIdList" }) {
        std::map<std::pair<int, int>, int> totals { { { 511, 0 }, 0 }, { { 512, 0 }, 0 } };
        for (const auto& e : document[list].GetArray())
            if (const auto found = rewards.find(e["missionId"].GetInt()); found != rewards.end())
                for (const auto& [commodity, amount] : found->second)
                    totals[{ commodity, 0 }] += amount;
        kept += totals.size();
    }
    return kept;
}

void BM_PowerDailyAnswerOverHandWrittenRatio(benchmark::State& state)
{
    benchsupport::ApiClient api("zq2-bench-power-daily");
    HttpInfo& http = api.http;
    rapidjson::Document master;
    const std::string masterText = makeMaster();
    master.Parse(masterText.c_str());
    std::string version;
    if (!ingestClientMasterData(api.client, master, version)) {
        state.SkipWithError("the bench tables were not taken");
        return;
    }
    MissionInfo& missions = *api.client.getMissionInfo();
    std::unordered_map<int, int> targets;
    std::unordered_map<int, std::vector<std::pair<int, int>>> rewards;
    for (int id = 1; id <= kDailyMissions; ++id) {
        targets[id] = targetOf(id);
        rewards[id] = { { 511, 100 }, { 512, 2 }, { 301 + id % 20, 1 } };
    }

    ServerResponse response;
    response.data = makeAnswer();
    response.succeeded = true;
    const std::string url = HttpInfo::getBaseUrl() + "/mission/powerDaily/getPowerDailyMissionIdList";
    std::size_t rows = 0, totals = 0, raw = 0;
    using Steady = std::chrono::steady_clock;
    Steady::duration clientTime {}, rawTime {};
    for (auto _ : state) {
        api.clock.advanceMicroseconds(2'000'000); // past the spacing
        const auto t0 = Steady::now();
        raw = rawRead(response.data, targets, rewards);
        benchmark::DoNotOptimize(raw);
        const auto t1 = Steady::now();
        http.reqGetPowerDailyMissionIdList(nullptr);
        http.httpReqCallBack(std::to_string(http.getFrontRequest()->getSeqNo()), url, response);
        rows = powerdaily::makeMissionRows(missions).size();
        totals = powerdaily::rewardTotals(missions, missions.powerDailyMissionIds).size()
            + powerdaily::rewardTotals(missions, missions.nextDayPowerDailyMissionIds).size();
        benchmark::DoNotOptimize(rows);
        const auto t2 = Steady::now();
        rawTime += t1 - t0;
        clientTime += t2 - t1;
        http.clearRequests();
    }
    if (rows != kDailyMissions || totals != raw - kDailyMissions)
        state.SkipWithError("the answer was not read");
    if (rawTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(clientTime.count()) / static_cast<double>(rawTime.count());
}

BENCHMARK(BM_PowerDailyAnswerOverHandWrittenRatio)->Unit(benchmark::kMicrosecond);

} // namespace
