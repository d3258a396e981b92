// The answer handling of the API client (parse, envelope checks, every common list, removal and
// callback) on an answer carrying every common list at a realistic size, against a raw RapidJSON
// parse of the same text (the anchor), measured in the same run.
#include "bench/support/BenchApiClient.h"
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/server/ServerRequest.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Builds one large JSON answer, then times a bare parse of it against a full trip through the HTTP
// client. The text is made once per run: an opening envelope, a row of lists whose lengths grow
// with the scale, and a few closing fields. In each iteration the clock is moved on, the raw parse
// is timed, and then a request is queued and answered at once with the prepared response, so no
// network is involved. A callback counter proves at the end that the answers got through.
std::string period(int i)
{
    return "\"startDate\":" + std::to_string(1700000000000LL + i)
        + ",\"endDate\":" + std::to_string(1800000000000LL + i);
}

// An answer such as a stage result brings: every list the common parsers read.
std::string makeScaledAnswer(int scale)
{
    // The object is left open here, because each list below adds its own leading comma and the
    // closing brace comes with the last fields.
    std::string text = R"({"commResult":0,"systemResultCode":0,"systemStatus":{"serverStatus":0,"statusMessage":"",)"
                       R"("clientUpdate":0,"masterDataUpdate":0,"serverDate":1765704600000,"stopInviteFlg":0})";
    // Appends one named array of count * scale elements, with a comma before each element but the
    // first. The counts below add up to 135 elements at scale 1 and 540 at scale 4.
    auto list = [&text, scale](const char* name, int count, auto element) {
        text += std::string(",\"") + name + "\":[";
        for (int i = 0; i < count * scale; ++i)
            text += (i ? "," : "") + element(i);
        text += "]";
    };
    // The counts cycle through 0, 1 and 2, so badges with nothing to show are present as well.
    list("badgeCountList", 30,
        [](int i) { return "{\"badgeId\":" + std::to_string(i) + ",\"badgeCount\":" + std::to_string(i % 3) + "}"; });
    list("saleEventList", 10, [](int i) {
        return "{\"shopSaleEventSeq\":" + std::to_string(i) + "," + period(i)
            + ",\"saleTarget\":1,\"shopType\":1,\"campaignType\":2,\"bannerUrl\":\"sale/banner_" + std::to_string(i)
            + ".png\",\"paramId\":0}";
    });
    // The explicit std::string matters: the helper joins a separator literal and the element with
    // +, which does not compile for two plain character pointers.
    list("penaltyList", 1, [](int) { return std::string("{\"penaltyType\":0,\"endDate\":0}"); });
    // The heaviest element, with two nested arrays. At scale 1 the ids run from EV1000 to EV1019
    // and the types from 0 to 19; at scale 4 there are 80 events and the types start again at 0
    // from the 31st.
    list("eventList", 20, [](int i) {
        return "{\"eventId\":\"EV" + std::to_string(1000 + i) + "\",\"eventSubId\":" + std::to_string(i % 4)
            + ",\"type\":" + std::to_string(i % 30) + "," + period(i)
            + ",\"reOpenFlag\":0,\"eventButtonFlag\":1,\"point\":120,\"maxPoint\":5000,\"fesRankingRewardNoticeFlag\":"
              "0,"
              "\"alreadyGetRewardList\":[{\"rewardBoxId\":1,\"index\":0},{\"rewardBoxId\":1,\"index\":1}],"
              "\"extInfoList\":[{\"eventStageId\":101,\"value\":1}],\"dispOrder\":"
            + std::to_string(i) + ",\"aggregateTime\":0}";
    });
    list("rainbowFlagEventList", 3,
        [](int i) { return "{\"rainbowFlagEventSeq\":" + std::to_string(i) + "," + period(i) + ",\"stageCnt\":5}"; });
    list("mapPouchEventList", 3, [](int i) {
        return "{\"mapPouchEventSeq\":" + std::to_string(i) + ",\"eventType\":1," + period(i) + ",\"limitDate\":0}";
    });
    list("newlyAcquiredTitleList", 2, [](int i) { return "{\"titleId\":" + std::to_string(i) + "}"; });
    list("newlyAcquiredProfilePictureList", 2, [](int i) { return "{\"pictureId\":" + std::to_string(i) + "}"; });
    list("packSaleList", 10, [](int i) {
        return "{\"packSaleId\":\"pack" + std::to_string(i) + "\",\"purchaseId\":" + std::to_string(i) + "," + period(i)
            + ",\"buyCount\":0,\"limitCount\":3}";
    });
    list("offerWallEventList", 2,
        [](int i) { return "{\"offerWallEventSeq\":" + std::to_string(i) + "," + period(i) + "}"; });
    list("stageRewardEventList", 5, [](int i) {
        return "{\"stageRewardEventSeq\":" + std::to_string(i) + ",\"targetMapType\":1," + period(i)
            + ",\"rewardType\":1,\"commodityId\":511,\"timesCount\":2}";
    });
    list("dailyMissionRewardEventList", 2,
        [](int i) { return "{\"dailyMissionRewardEventSeq\":" + std::to_string(i) + "," + period(i) + "}"; });
    // The elements have the same fields as those of mapPouchEventList; only the list's name
    // differs.
    list("mapDinnerPouchEventList", 2, [](int i) {
        return "{\"mapPouchEventSeq\":" + std::to_string(i) + ",\"eventType\":1," + period(i) + ",\"limitDate\":0}";
    });
    list("dinnerDailyMissionRewardEventList", 2,
        [](int i) { return "{\"dinnerDailyMissionRewardEventSeq\":" + std::to_string(i) + "," + period(i) + "}"; });
    // Ids run from 301 to 307 at scale 1 and up to 328 at scale 4, so none repeats within the
    // list.
    list("freeItemInfo", 7,
        [](int i) { return "{\"commodityId\":" + std::to_string(301 + i) + ",\"expireDate\":1800000000000}"; });
    list("configList", 32,
        [](int i) { return "{\"configName\":\"FLAG_" + std::to_string(i) + "\",\"configString\":\"ON\"}"; });
    list("maintenancePlanList", 2, [](int i) { return "{\"startDate\":" + std::to_string(1800000000000LL + i) + "}"; });
    // Plain fields follow the last list, and the brace here closes the object opened by the
    // envelope.
    text += R"(,"greeAdsRewardFlg":1,"otomoQuroDelCountDouble":0})";
    return text;
}

// Both in turn, so they share the machine's conditions; "ratio" is the handling's time over the
// raw parse's time.
void BM_AnswerHandlingOverRawParseRatio(benchmark::State& state)
{
    benchsupport::ApiClient api("zq2-bench-answers");
    engine::ManualClock& clock = api.clock;
    HttpInfo& http = api.http;

    ServerResponse response;
    // The scale comes from the Arg values at registration.
    response.data = makeScaledAnswer(static_cast<int>(state.range(0)));
    response.succeeded = true;
    const std::string url = HttpInfo::getBaseUrl() + "/player/checkBadge";
    int callbacks = 0;
    using Steady = std::chrono::steady_clock;
    Steady::duration handlingTime {}, parseTime {};
    for (auto _ : state) {
        // The client runs on this manual clock, so the wait between requests costs no real time;
        // it is advanced before t0 and stays out of both measurements.
        clock.advanceMicroseconds(2'000'000); // past the spacing
        const auto t0 = Steady::now();
        // Lives until the end of the loop body, after t2, so freeing the parsed tree counts
        // towards neither side.
        rapidjson::Document document;
        document.Parse(response.data.c_str(), response.data.size());
        benchmark::DoNotOptimize(document.IsObject());
        const auto t1 = Steady::now();
        http.commonRequestProc(
            HttpInfo::PLAYER_CHECK_BADGE, [&callbacks](HttpData*) { ++callbacks; }, nullptr, false);
        // The answer is matched by sequence number, read from the front of the queue, so the
        // request made just above has to be the one at the front.
        http.httpReqCallBack(std::to_string(http.getFrontRequest()->getSeqNo()), url, response);
        const auto t2 = Steady::now();
        parseTime += t1 - t0;
        handlingTime += t2 - t1;
    }
    // Exactly one callback per iteration is expected. An answer dropped early would make the
    // handling look fast, so a mismatch turns the result into an error.
    if (callbacks != static_cast<int>(state.iterations()))
        state.SkipWithError("an answer did not reach its callback");
    if (parseTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(handlingTime.count()) / static_cast<double>(parseTime.count());
    // Counts the text once per iteration, although the iteration's time covers both the raw parse
    // and the handling.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(response.data.size()));
}

BENCHMARK(BM_AnswerHandlingOverRawParseRatio)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
