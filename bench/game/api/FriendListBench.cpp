// A 1,000-friend list answer applied to the friend state (parse, read, map rebuilt, the update
// event posted), next to a raw RapidJSON parse filling a std::map of plain records by hand. The
// "ratio" counter is the friend state's time over the raw fill's.
#include "bench/support/BenchApiClient.h"
#include "bench/support/PlainJson.h"
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/server/ServerRequest.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using benchsupport::intOf;

// Times two readers of the same generated friend list: the client's own request and answer path,
// and a short hand-written loop that fills a map of plain records. The answer text is built once,
// and each iteration runs the hand-written fill first and the client second, adding to separate
// totals. Both maps must hold 1,000 friends at the end, and the callback must have run once per
// iteration, or the result is reported as an error.
std::string makeFriendsAnswer(int friends)
{
    std::string text = R"({"commResult":0,"systemResultCode":0,"friendList":[)";
    // The player ids are distinct, so the map size equals the number of friends. Stage ids run
    // from 1 to 400 and start over: friend 400 has stage 1 and rank 401.
    for (int i = 0; i < friends; ++i) {
        text += (i ? "," : "") + std::string(R"({"playerId":"PL_)") + std::to_string(i)
            + R"(","userName":"Friend )" + std::to_string(i)
            + R"(","pictureId":2,"pictureIdFlg":0,"friendStatus":2,"titleId":1,"totalLoginDays":30,"stageId":)"
            + std::to_string(i % 400 + 1)
            + R"(,"onBridgeFlag":0,"stageFlagCount":300,"stageGreatFlagCount":50,"stageRainbowFlagCount":5,"rank":)"
            + std::to_string(i + 1)
            + R"(,"friendDate":1690000000000,"lastActiveDate":1699000000000,"myBackgroundQuroId":0,)"
              R"("myQuroIdList":[{"quroId":1},{"quroId":2},{"quroId":3}]})";
    }
    return text + R"(],"eventFriendList":[]})";
}

// What a hand-written reader would keep of a friend.
struct PlainFriend {
    std::string userName;
    int pictureId = 0, pictureIdFlg = 0, friendStatus = 0, titleId = 0, totalLoginDays = 0, stageId = 0;
    int onBridgeFlag = 0, stageFlagCount = 0, stageGreatFlagCount = 0, stageRainbowFlagCount = 0, rank = 0;
    // Dates such as 1690000000000 do not fit in 32 bits, hence the wider type and the separate
    // reader below.
    int64_t friendDate = 0, lastActiveDate = 0;
    int myBackgroundQuroId = 0;
    std::vector<int> quroIds;
};

// Gives 0 when the field is missing or is not an integer that fits in 64 bits. FindMember is used
// because RapidJSON's operator[] asserts on a name that is not there.
int64_t int64Of(const rapidjson::Value& o, const char* key)
{
    const auto m = o.FindMember(key);
    return m != o.MemberEnd() && m->value.IsInt64() ? m->value.GetInt64() : 0;
}

// Parses the text and replaces the content of the map, returning its size. It checks neither the
// parse nor the presence of the list, the ids, the names or the nested arrays, so it suits only
// text in the shape built above. The document is local, so freeing it is part of the time measured
// by the caller.
std::size_t rawFill(const std::string& text, std::map<std::string, PlainFriend>& out)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    out.clear();
    for (const auto& e : document["friendList"].GetArray()) {
        // Creates the record or finds the one already there; a repeated id would overwrite the
        // earlier friend rather than add a second.
        PlainFriend& f = out[e["playerId"].GetString()];
        f.userName = e["userName"].GetString();
        f.pictureId = intOf(e, "pictureId");
        f.pictureIdFlg = intOf(e, "pictureIdFlg");
        f.friendStatus = intOf(e, "friendStatus");
        f.titleId = intOf(e, "titleId");
        f.totalLoginDays = intOf(e, "totalLoginDays");
        f.stageId = intOf(e, "stageId");
        f.onBridgeFlag = intOf(e, "onBridgeFlag");
        f.stageFlagCount = intOf(e, "stageFlagCount");
        f.stageGreatFlagCount = intOf(e, "stageGreatFlagCount");
        f.stageRainbowFlagCount = intOf(e, "stageRainbowFlagCount");
        f.rank = intOf(e, "rank");
        f.friendDate = int64Of(e, "friendDate");
        f.lastActiveDate = int64Of(e, "lastActiveDate");
        f.myBackgroundQuroId = intOf(e, "myBackgroundQuroId");
        // A record found again under the same id would otherwise keep its old entries and gain the
        // new ones on top.
        f.quroIds.clear();
        for (const auto& q : e["myQuroIdList"].GetArray())
            f.quroIds.push_back(intOf(q, "quroId"));
    }
    return out.size();
}

void BM_FriendListAnswerOverRawFillRatio(benchmark::State& state)
{
    benchsupport::ApiClient api("zq2-bench-friend-list");
    engine::ManualClock& clock = api.clock;
    ClientState& client = api.client;
    HttpInfo& http = api.http;

    ServerResponse response;
    response.data = makeFriendsAnswer(1000);
    response.succeeded = true;
    const std::string url = HttpInfo::getBaseUrl() + "/friend/friendList";
    // Kept across iterations, so from the second one on the raw side also pays for emptying a full
    // map.
    std::map<std::string, PlainFriend> plain;
    int callbacks = 0;
    using Steady = std::chrono::steady_clock;
    Steady::duration stateTime {}, rawTime {};
    for (auto _ : state) {
        clock.advanceMicroseconds(2'000'000); // past the spacing
        const auto t0 = Steady::now();
        // The returned size is handed to DoNotOptimize so that the compiler cannot drop the fill
        // as unused.
        benchmark::DoNotOptimize(rawFill(response.data, plain));
        const auto t1 = Steady::now();
        http.commonRequestProc(HttpInfo::FRIEND_FRIEND_LIST, [&callbacks](HttpData*) { ++callbacks; }, nullptr, false);
        // Delivers the prepared text as the answer to the request queued just above, found by its
        // sequence number at the front of the queue.
        http.httpReqCallBack(std::to_string(http.getFrontRequest()->getSeqNo()), url, response);
        const auto t2 = Steady::now();
        rawTime += t1 - t0;
        stateTime += t2 - t1;
        // Runs after t2, so emptying the queue is not timed, and the next iteration starts without
        // leftover requests.
        http.clearRequests();
    }
    // The map sizes show only the state after the last iteration; the callback count covers all of
    // them.
    if (callbacks != static_cast<int>(state.iterations()) || client.getFriendInfo()->getPlayerDataMap().size() != 1000
        || plain.size() != 1000)
        state.SkipWithError("the friend list was not read");
    if (rawTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(stateTime.count()) / static_cast<double>(rawTime.count());
}

BENCHMARK(BM_FriendListAnswerOverRawFillRatio)->Unit(benchmark::kMicrosecond);

} // namespace
