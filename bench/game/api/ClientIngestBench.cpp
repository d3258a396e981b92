// The client's master-data ingest of a synthesised document of realistic size, against a raw
// RapidJSON parse of the same text (the anchor), measured in the same run.
#include "game/api/ClientMasterIngest.h"
#include "game/api/ClientState.h"
#include "tools/masterpack/MasterSynth.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <string>

namespace {

// The anchor: parsing the document's text.
void BM_RawParse(benchmark::State& state)
{
    const std::string text = masterpack::synthesiseDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Every holder cleared and filled from the parsed document.
void BM_ClientIngest(benchmark::State& state)
{
    const std::string text = masterpack::synthesiseDocument(static_cast<int>(state.range(0)));
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    ClientState client;
    std::string version;
    for (auto _ : state) {
        if (!ingestClientMasterData(client, document, version)) {
            state.SkipWithError("synthesised document was refused");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Both in turn, so they share the machine's conditions; "ratio" is the ingest's time over
// the raw parse's time.
void BM_ClientIngestOverRawParseRatio(benchmark::State& state)
{
    const std::string text = masterpack::synthesiseDocument(static_cast<int>(state.range(0)));
    rapidjson::Document parsed;
    parsed.Parse(text.c_str(), text.size());
    ClientState client;
    std::string version;
    using Steady = std::chrono::steady_clock;
    Steady::duration ingestTime {}, parseTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
        const auto t1 = Steady::now();
        const bool ingested = ingestClientMasterData(client, parsed, version);
        const auto t2 = Steady::now();
        if (!ingested) {
            state.SkipWithError("synthesised document was refused");
            return;
        }
        parseTime += t1 - t0;
        ingestTime += t2 - t1;
    }
    if (parseTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(ingestTime.count()) / static_cast<double>(parseTime.count());
}

BENCHMARK(BM_RawParse)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientIngest)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientIngestOverRawParseRatio)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
