// Master-data loading: the sample archive through the server's table set, and parse plus load
// of synthesised documents of realistic size.
#include "game/master/ServerMasterDataManager.h"
#include "tools/masterpack/MasterSynth.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The packed sample data from the resources folder (ZQ2_RESOURCES, or beside the binary).
void BM_LoadSampleArchive(benchmark::State& state)
{
    for (auto _ : state) {
        ServerMasterDataManager manager;
        if (!manager.load(1)) {
            state.SkipWithError("no sample archive in the resources");
            return;
        }
        benchmark::DoNotOptimize(manager.getStageMast(1));
    }
}
BENCHMARK(BM_LoadSampleArchive)->Unit(benchmark::kMillisecond);

// A document with the given number of stages (about 50 board rows each).
void BM_ParseSynthesisedDocument(benchmark::State& state)
{
    const std::string text = masterpack::synthesiseDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ServerMasterDataManager manager;
        if (!manager.parse(text)) {
            state.SkipWithError("synthesised document did not parse");
            return;
        }
        benchmark::DoNotOptimize(manager.getStageSetMast(1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseSynthesisedDocument)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace
