// Storing a lineup answer of 50 gachas of 30 characters each (parse, the passes by gacha kind,
// the row sort, the banners) against a raw RapidJSON parse of the same text (the anchor),
// measured in the same run.
#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/api/HttpInfo.h"
#include "game/master/GachaMast.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <string>

namespace {

// Times the storing of a gacha lineup answer, parse included, against a bare parse of the same
// text, and reports the two summed times as one quotient. A client state on the stack is
// registered and given a master row for each gacha the text names, then the text is built once.
// Each pass parses it into a fresh document for the store and into another for the anchor, so
// neither half reuses the other's work.
constexpr int kGachas = 50;
constexpr int kRows = 30;

// Character ids come from (r * 17 + g) % 97 + 1. As 97 is prime and there are 30 rows, no id
// repeats within a gacha: gacha 1 begins 1, 18, 35, 52.
std::string makeLineupAnswer()
{
    std::string text = R"({"lineupList":[)";
    for (int g = 0; g < kGachas; ++g) {
        text += (g ? "," : "") + std::string("{\"gachaId\":") + std::to_string(g + 1)
            + ",\"gachaType\":1,\"beginDate\":1700000000000,\"endDate\":1900000000000,\"expirationDate\":0,\"lineup\":"
              "[";
        // Rows arrive in no useful order: the store sorts them by badge, then character.
        for (int r = 0; r < kRows; ++r)
            text += (r ? "," : "") + std::string("{\"quroId\":") + std::to_string((r * 17 + g) % 97 + 1)
                + ",\"badgeFlg\":" + std::to_string(r % 3) + ",\"rate\":\"" + std::to_string(r % 9) + ".5\"}";
        text += "]}";
    }
    text += R"(],"gachaBannerList":[{"gachaBannerNo":1,"gachaId":1,"bannerUrl":"http://localhost/b1.png",)"
            R"("startDate":1700000000000,"endDate":1900000000000}]})";
    return text;
}

void BM_GachaLineupStoreOverParseRatio(benchmark::State& state)
{
    ClientState client;
    // Keeps the earlier instance so that the last line can put it back before the stack object
    // goes away.
    ClientState* previous = ClientState::setInstance(&client);
    GachaInfo& gacha = *client.getGachaInfo();
    for (int g = 1; g <= kGachas; ++g) {
        auto* row = new GachaMast();
        row->gachaId = g;
        row->gachaType = 1;
        gacha.gachaMastMap.add(row);
    }
    const std::string text = makeLineupAnswer();
    using Steady = std::chrono::steady_clock;
    Steady::duration stored {}, parsed {};
    long long sink = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        {
            // The document dies inside the block, so its teardown is timed here just as in the
            // anchor.
            rapidjson::Document answer;
            answer.Parse(text.c_str(), text.size());
            sink += HttpInfo::receiveGetGachaLineup(answer) ? 1 : 0;
        }
        const auto t1 = Steady::now();
        {
            rapidjson::Document answer;
            answer.Parse(text.c_str(), text.size());
            sink += answer.HasParseError() ? 0 : 1;
        }
        const auto t2 = Steady::now();
        stored += t1 - t0;
        parsed += t2 - t1;
    }
    benchmark::DoNotOptimize(sink);
    // The same answer is stored on each pass, so a list that grew instead of being replaced would
    // also fail this check.
    if (gacha.getLineupList().size() != static_cast<std::size_t>(kGachas))
        state.SkipWithError("the lineup was not stored");
    if (parsed.count() > 0)
        state.counters["ratio"] = static_cast<double>(stored.count()) / static_cast<double>(parsed.count());
    ClientState::setInstance(previous);
}
BENCHMARK(BM_GachaLineupStoreOverParseRatio);

} // namespace
