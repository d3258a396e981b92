// The player-data answer of a large player (300 characters, 3,000 stage and 3,000 event-stage
// records, every list well filled) read into the client state, next to a raw RapidJSON parse of
// the same text. The "ratio" counter is the reading's time over the raw parse's.
#include "bench/support/BenchApiClient.h"
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/server/ServerRequest.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// Measures reading a full player-data answer into the client state against a bare parse of the
// same text. The text is assembled once from small element builders that turn an index into a JSON
// object, which keeps ids and counts predictable. In each pass the bare parse is timed first; then
// a request is queued and the prepared response is delivered to it by sequence number. The counter
// is the quotient of the two sums, and the state is checked after the loop for the sizes the text
// was built with.
std::string list(const char* name, int count, const std::function<std::string(int)>& element)
{
    // The text starts with a comma, so a list can be appended only after an earlier member of the
    // same object. With the name titleList and two elements the result is
    // ,"titleList":[{"titleId":0},{"titleId":1}], and a count of zero gives an empty array.
    std::string text = std::string(",\"") + name + "\":[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + element(i);
    return text + "]";
}

// Builds two nested levels. The player object is written first and left open so that its own lists
// can follow; once closed it becomes one member of the answer, and the later lists are its
// siblings, not its members.
std::string makePlayerDataAnswer()
{
    std::string player
        = R"({"playerId":"PL_BENCH","pictureId":1,"ruby":500,"freeRuby":100,"coin":90000,"clover":50,)"
          R"("totalStageFlagCount":9000,"myQuroCount":300,"nextCloverRecoveryTime":1700000000000,)"
          R"("lastUnlockedNormalMapId":100,"activeSkillPoint":5,"nextRollingRecoveryTime":1700000000000,)"
          R"("totalLoginDays":400,"scoreUpQuroId":3,"titleId":2,"gachaPoint":10)";
    player
        += list("item", 20, [](int i) { return R"({"commodityId":)" + std::to_string(301 + i) + R"(,"number":9})"; });
    // Three keys per map: indexes 0 to 2 give map 2 with orders 1 to 3, and index 99 gives map 35
    // with order 1. No pair of map and order repeats.
    player += list("mapUnlockKey", 100, [](int i) {
        return R"({"mapId":)" + std::to_string(i / 3 + 2) + R"(,"order":)" + std::to_string(i % 3 + 1)
            + R"(,"fromPlayerId":"PL_F","fromGiftboxSeq":)" + std::to_string(1000 + i) + "}";
    });
    player
        += list("tutorialLog", 200, [](int i) { return R"({"tutorialId":)" + std::to_string(10000 + i * 100) + "}"; });
    player += list("gachaCount", 50, [](int i) { return R"({"gachaId":)" + std::to_string(i) + R"(,"count":3})"; });
    // Closes the player object. A list appended after this point belongs to the outer answer.
    player += "}";
    std::string text = R"({"commResult":0,"systemResultCode":0,"friendCode":"FC","playerData":)" + player;
    // Ids run from 1 to 3000 without repeats, which the size check after the loop relies on.
    text += list("stageList", 3000, [](int i) {
        return R"({"stageId":)" + std::to_string(i + 1) + R"(,"score":12345,"star":3,"continueCount":0})";
    });
    // Ids start at 100000, clear of the ordinary stage ids above.
    text += list("eventStageList", 3000, [](int i) {
        return R"({"eventStageId":)" + std::to_string(100000 + i) + R"(,"score":999,"star":2,"continueCount":1})";
    });
    // The first three characters get the indexes 0, 1 and 2; the remaining 297 get -1.
    text += list("playerQuro", 300, [](int i) {
        return R"({"quroId":)" + std::to_string(i + 1) + R"(,"level":5,"skillLevel":2,"myQuroIndex":)"
            + std::to_string(i < 3 ? i : -1) + R"(,"addScore":3})";
    });
    // Each deck fills indexes 0 and 2 and leaves 1 out, so the reader meets a gap.
    text += list("quroDeckList", 3, [](int i) {
        return R"({"deckId":)" + std::to_string(i + 1)
            + R"(,"quroIdList":[{"quroIndex":0,"quroId":1},{"quroIndex":2,"quroId":3}]})";
    });
    text += list("titleList", 100, [](int i) { return R"({"titleId":)" + std::to_string(i) + "}"; });
    text += list("profilePictureList", 100, [](int i) { return R"({"pictureId":)" + std::to_string(i) + "}"; });
    text += list("eventAreaMissionProgress", 200,
        [](int i) { return R"({"eventAreaMissionId":)" + std::to_string(i) + R"(,"currentCount":1})"; });
    text += list("trialStageInfoList", 10, [](int i) {
        return R"({"trialMapId":)" + std::to_string(i)
            + R"(,"skipTicketFlag":0,"stageList":[{"stageNo":1,"stageId":5,"star":1}]})";
    });
    text += list("dinnerStageList", 300, [](int i) {
        return R"({"stageId":)" + std::to_string(600 + i) + R"(,"score":10,"isClear":1,"continueCount":0})";
    });
    // The count of 100 is repeated in the check after the loop; change both together.
    text += list("friendList", 100, [](int i) {
        return R"({"playerId":"PL_)" + std::to_string(i)
            + R"(","userName":"Friend","pictureId":2,"titleId":1,"totalLoginDays":30,"stageId":200,)"
              R"("onBridgeFlag":0,"stageFlagCount":300,"stageGreatFlagCount":50,"stageRainbowFlagCount":5,"rank":1,)"
              R"("friendDate":1690000000000,"lastActiveDate":1699000000000,"myQuroIdList":[{"quroId":1},{"quroId":2}]})";
    });
    text += list("inviteDataList", 5, [](int i) {
        return R"({"eventId":"IV)" + std::to_string(i)
            + R"(","inviteCount":3,"invitePlayerList":[{"playerId":"PL_I","playerName":"I","pictureId":1,)"
              R"("titleId":1,"friendStatus":1,"commodityId":101,"paramId":0,"amount":5,"inviteCount":1}],)"
              R"("achievementRewardList":[{"inviteCount":3,"commodityId":512,"paramId":0,"amount":50}]})";
    });
    text += list("beginnerMissionProgress", 50, [](int i) {
        return R"({"beginnerMissionId":)" + std::to_string(i)
            + R"(,"currentCount":1,"isReceivedReward":0,"isJustAchieved":0})";
    });
    return text + "}";
}

void BM_PlayerDataAnswerOverRawParseRatio(benchmark::State& state)
{
    benchsupport::ApiClient api("zq2-bench-player-data");
    engine::ManualClock& clock = api.clock;
    ClientState& client = api.client;
    HttpInfo& http = api.http;

    ServerResponse response;
    response.data = makePlayerDataAnswer();
    response.succeeded = true;
    const std::string url = HttpInfo::getBaseUrl() + "/player/getPlayerAllData";
    int callbacks = 0;
    using Steady = std::chrono::steady_clock;
    Steady::duration handlingTime {}, parseTime {};
    for (auto _ : state) {
        clock.advanceMicroseconds(2'000'000); // past the spacing
        const auto t0 = Steady::now();
        // This document lives until the end of the pass, beyond the last clock reading. The anchor
        // therefore covers parsing but not the freeing of the document.
        rapidjson::Document document;
        document.Parse(response.data.c_str(), response.data.size());
        // Uses the parse result so that the compiler cannot drop the work.
        benchmark::DoNotOptimize(document.IsObject());
        const auto t1 = Steady::now();
        // Queueing the request is part of the measured time, together with the delivery of its
        // answer.
        http.commonRequestProc(
            HttpInfo::PLAYER_GET_PLAYER_ALL_DATA, [&callbacks](HttpData*) { ++callbacks; }, nullptr, false);
        http.httpReqCallBack(std::to_string(http.getFrontRequest()->getSeqNo()), url, response);
        const auto t2 = Steady::now();
        parseTime += t1 - t0;
        handlingTime += t2 - t1;
        // Empties the queue outside the timed spans, so that the front request in the next pass is
        // the one just made.
        http.clearRequests();
    }
    // Each pass reads the same ids again, so the sizes must stay at 3,000 and 100 however many
    // passes ran.
    if (callbacks != static_cast<int>(state.iterations()) || client.getPlayerData()->getStages().size() != 3000
        || client.getFriendInfo()->friends().size() != 100)
        state.SkipWithError("the player-data answer was not read");
    if (parseTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(handlingTime.count()) / static_cast<double>(parseTime.count());
    // Counts the text once per pass, although the pass also includes the bare parse. The
    // throughput shown is thus for the pair, not for the reading alone.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(response.data.size()));
}

BENCHMARK(BM_PlayerDataAnswerOverRawParseRatio)->Unit(benchmark::kMicrosecond);

} // namespace
