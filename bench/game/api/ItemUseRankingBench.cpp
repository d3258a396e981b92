// A 1,000-player item-use ranking answer applied to the event state (parse, three lists read, the
// ranking ordered, the team's records rebuilt), next to a raw RapidJSON parse filling plain rows,
// sorting them by the same rule and keying plain records by hand. The "ratio" counter is the event
// state's time over the raw fill's.
#include "bench/support/BenchApiClient.h"
#include "bench/support/PlainJson.h"
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/server/ServerRequest.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using benchsupport::intOf;

// Applies one ranking answer repeatedly to the event state and, beside it, to plain rows and
// records filled by hand. Each pass first times the hand fill, then queues a request and hands the
// prepared response to its callback, as if the server had replied. The request has to be queued
// before the answer is delivered, since its sequence number is what the callback is given.
// Clearing the queue at the end of the pass makes the next request the front one again.
constexpr int kPlayers = 1000;

// Ids are scattered by (i * 7919) % players. With 1,000 players the factor shares no divisor with
// the count, so each id occurs once: PL_0, PL_919, PL_838 and so on. Three neighbours share each
// rank, since i / 3 + 1 gives 1, 1, 1, 2, which makes the sort fall back on the id.
std::string makeRankingAnswer(int players)
{
    std::string ranking, team;
    for (int i = 0; i < players; ++i) {
        const std::string id = "PL_" + std::to_string((i * 7919) % players);
        ranking += (i ? "," : "") + std::string(R"({"playerId":")") + id + R"(","rank":)"
            + std::to_string(i / 3 + 1) + R"(,"useItemCnt":)" + std::to_string(5000 - i) + "}";
        team += (i ? "," : "") + std::string(R"({"playerId":")") + id + R"(","userName":"Player )"
            + std::to_string(i)
            + R"(","pictureId":2,"pictureIdFlg":0,"friendStatus":1,"titleId":1,"totalLoginDays":30,"stageId":120,)"
              R"("stageFlagCount":300,"stageGreatFlagCount":50,"stageRainbowFlagCount":5,"myBackgroundQuroId":0,)"
              R"("totalDinnerStageClearCount":3,"totalDinnerStageChallengeStarCount":7,"deleteAccountFlag":0})";
    }
    return R"({"commResult":0,"systemResultCode":0,"useItemCntRankingList":[)" + ranking
        + R"(],"useItemGetRewardList":[{"commodityId":1,"paramId":0,"amount":500}],"useItemTeamPlayerList":[)" + team
        + "]}";
}

// Holds its own copy of the id, because the JSON document is gone once the fill returns.
struct PlainRow {
    std::string playerId;
    int rank = 0, useItemCnt = 0;
};

// The player id is left out because it is the key of the map that holds these records.
struct PlainMember {
    std::string userName;
    int pictureId = 0, pictureIdFlg = 0, friendStatus = 0, titleId = 0, totalLoginDays = 0, stageId = 0;
    int stageFlagCount = 0, stageGreatFlagCount = 0, stageRainbowFlagCount = 0, myBackgroundQuroId = 0;
    int dinnerClears = 0, dinnerStars = 0, deleteAccountFlag = 0;
};

std::size_t rawFill(const std::string& text, std::vector<PlainRow>& rows, std::map<std::string, PlainMember>& team)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // The caller passes the same containers on each pass, so the previous rows must go first. The
    // vector keeps its capacity, while the map has to allocate its nodes again.
    rows.clear();
    team.clear();
    for (const auto& e : document["useItemCntRankingList"].GetArray())
        rows.push_back({ e["playerId"].GetString(), intOf(e, "rank"), intOf(e, "useItemCnt") });
    std::sort(rows.begin(), rows.end(), [](const PlainRow& a, const PlainRow& b) {
        // Ids compare as text, not as numbers: within one rank PL_10 comes before PL_2. Because
        // ids are unique, the order is fully determined even though std::sort is not stable.
        return a.rank != b.rank ? a.rank < b.rank : a.playerId < b.playerId;
    });
    for (const auto& e : document["useItemTeamPlayerList"].GetArray()) {
        // Creates the record on first sight; a repeated id would overwrite the earlier fields
        // instead of adding a second record.
        PlainMember& m = team[e["playerId"].GetString()];
        m.userName = e["userName"].GetString();
        m.pictureId = intOf(e, "pictureId");
        m.pictureIdFlg = intOf(e, "pictureIdFlg");
        m.friendStatus = intOf(e, "friendStatus");
        m.titleId = intOf(e, "titleId");
        m.totalLoginDays = intOf(e, "totalLoginDays");
        m.stageId = intOf(e, "stageId");
        m.stageFlagCount = intOf(e, "stageFlagCount");
        m.stageGreatFlagCount = intOf(e, "stageGreatFlagCount");
        m.stageRainbowFlagCount = intOf(e, "stageRainbowFlagCount");
        m.myBackgroundQuroId = intOf(e, "myBackgroundQuroId");
        m.dinnerClears = intOf(e, "totalDinnerStageClearCount");
        m.dinnerStars = intOf(e, "totalDinnerStageChallengeStarCount");
        m.deleteAccountFlag = intOf(e, "deleteAccountFlag");
    }
    // The sum, 2,000 for 1,000 players, gives the caller a value to pass to DoNotOptimize.
    return rows.size() + team.size();
}

void BM_ItemUseRankingAnswerOverRawFillRatio(benchmark::State& state)
{
    benchsupport::ApiClient api("zq2-bench-item-use-ranking");
    ServerResponse response;
    response.data = makeRankingAnswer(kPlayers);
    response.succeeded = true;
    const std::string url = HttpInfo::getBaseUrl() + "/event/eventItemUseRanking";
    std::vector<PlainRow> rows;
    std::map<std::string, PlainMember> team;
    int callbacks = 0;
    using Steady = std::chrono::steady_clock;
    Steady::duration stateTime {}, rawTime {};
    for (auto _ : state) {
        api.clock.advanceMicroseconds(2'000'000); // past the spacing
        const auto t0 = Steady::now();
        benchmark::DoNotOptimize(rawFill(response.data, rows, team));
        const auto t1 = Steady::now();
        api.http.reqEventItemUseRanking([&callbacks](HttpData*) { ++callbacks; }, "ev_bench");
        // The sequence number is read back from the queue, as it belongs to the request made on
        // the line above.
        api.http.httpReqCallBack(std::to_string(api.http.getFrontRequest()->getSeqNo()), url, response);
        const auto t2 = Steady::now();
        rawTime += t1 - t0;
        stateTime += t2 - t1;
        // Runs after the last clock reading, so emptying the queue is charged to neither side.
        api.http.clearRequests();
    }
    const EventInfo* events = api.client.getEventInfo();
    // Exact sizes catch both an answer that was not read and lists that pile up from pass to pass.
    if (callbacks != static_cast<int>(state.iterations()) || events->itemUseRanking.size() != kPlayers
        || events->itemUseTeam.size() != kPlayers || rows.size() != kPlayers)
        state.SkipWithError("the ranking was not read");
    if (rawTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(stateTime.count()) / static_cast<double>(rawTime.count());
}

BENCHMARK(BM_ItemUseRankingAnswerOverRawFillRatio)->Unit(benchmark::kMicrosecond);

} // namespace
