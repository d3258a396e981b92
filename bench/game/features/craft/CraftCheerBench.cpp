// A cheer answer for a team of 30 read into the craft state and the cheer list's order rebuilt,
// with each row's member looked up and its marks worked out as the rows are drawn, next to a raw
// RapidJSON parse of the same text. The "ratio" counter is the first's time over the parse's.
#include "bench/support/BenchApiClient.h"
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/features/craft/CraftTeamDialogs.h"
#include "game/server/ServerRequest.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kMembers = 30;

// Builds one JSON object per member, with a comma before all but the first. The last help times
// wrap at 100,000 ms, so they do not follow the member order: member 12 gets an offset of 95,028
// and member 13 gets 102,947 - 100,000 = 2,947.
std::string makeAnswer()
{
    std::string text = R"({"commResult":0,"systemResultCode":0,"craftTeamPlayerList":[)";
    for (int i = 0; i < kMembers; ++i)
        text += std::string(i ? "," : "") + R"({"playerId":"PL_)" + std::to_string(i)
            + R"(","userName":"Member","pictureId":2,"pictureIdFlg":0,"friendStatus":)" + std::to_string(i % 5)
            + R"(,"nextHelpRecoveryTime":)" + std::to_string(1'700'000'000'000LL + i * 60'000)
            + R"(,"lastHelpReceiveTime":)" + std::to_string(1'699'990'000'000LL + (i * 7919) % 100'000)
            + R"(,"titleId":1,"totalLoginDays":30,"stageId":200,"stageFlagCount":300,"stageGreatFlagCount":50,)"
              R"("stageRainbowFlagCount":5,"myQuroIdList":[1,2,3],"deleteAccountFlag":0})";
    return text + "]}";
}

void BM_CheerAnswerAndListOverRawParseRatio(benchmark::State& state)
{
    benchsupport::ApiClient api("zq2-bench-craft-cheer");
    engine::ManualClock& clock = api.clock;
    ClientState& client = api.client;
    HttpInfo& http = api.http;

    ServerResponse response;
    response.data = makeAnswer();
    response.succeeded = true;
    const std::string url = HttpInfo::getBaseUrl() + "/eventCraft/sendCraftHelp";
    // Fixed rather than read from the manual clock, so the marks come out the same in every round.
    // The members' last help lies between 9,900 and 10,000 seconds before it.
    const int64_t now = 1'700'000'000'000LL;
    using Steady = std::chrono::steady_clock;
    Steady::duration handlingTime {}, parseTime {};
    int shown = 0;
    for (auto _ : state) {
        // The clock moves only when told to, so without this step each new request would come at
        // the same instant as the one before.
        clock.advanceMicroseconds(2'000'000); // past the spacing
        const auto t0 = Steady::now();
        rapidjson::Document document;
        document.Parse(response.data.c_str(), response.data.size());
        benchmark::DoNotOptimize(document.IsObject());
        const auto t1 = Steady::now();
        // The request has to be queued first, because the callback below is given the sequence
        // number of the front request. The prepared answer is then handed in directly, without a
        // network.
        http.commonRequestProc(
            HttpInfo::EVENT_CRAFT_SEND_CRAFT_HELP, [](HttpData*) {}, nullptr, false);
        http.httpReqCallBack(std::to_string(http.getFrontRequest()->getSeqNo()), url, response);
        CraftInfo& craft = *client.getCraftInfo();
        // The order holds ids only, so each row looks its member up again, and an id without a
        // member is skipped. A row adds 2 with marks and 1 without, so 30 rows add between 30 and
        // 60 a round and the work has a result that is used.
        for (const std::string& id : craftteam::cheerOrder(craft))
            if (const CraftTeamPlayerData* member = craft.getCraftTeamPlayer(id))
                shown += craftteam::showsCheerMarks(now, member->getLastHelpReceiveTime()) ? 2 : 1;
        const auto t2 = Steady::now();
        parseTime += t1 - t0;
        handlingTime += t2 - t1;
        // Empties the queue outside the timed spans, so the front request of the next round is the
        // one that round makes.
        http.clearRequests();
    }
    // The same 30 ids are read in every round, so the map must still hold exactly 30 at the end; a
    // failed read or members piling up turns the run into an error instead of a misleading ratio.
    if (client.getCraftInfo()->craftTeamPlayerMap.size() != kMembers || shown == 0)
        state.SkipWithError("the cheer answer was not read");
    if (parseTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(handlingTime.count()) / static_cast<double>(parseTime.count());
}

BENCHMARK(BM_CheerAnswerAndListOverRawParseRatio)->Unit(benchmark::kMicrosecond);

} // namespace
