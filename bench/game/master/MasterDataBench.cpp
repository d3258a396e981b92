// Master-data loading: the sample archive through the server's table set, and parse plus load
// of synthesised documents of realistic size, grown 1x, 10x and 30x. The ratio benchmark runs the
// load beside a raw RapidJSON parse of the same text (the anchor) and reports the load's time
// over the parse's as its "ratio" counter; a flat bytes-per-second across sizes shows the load
// is linear. "held_per_byte" is the heap the loaded table set keeps per byte of document;
// "peak_per_byte" is the most resident memory the load added at any moment, per byte of document.
#include "game/master/ServerMasterDataManager.h"
#include "tools/masterpack/MasterSynth.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status in bytes; 0 when it cannot be read.
std::size_t statusBytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    std::size_t kib = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0) {
            kib = static_cast<std::size_t>(std::strtoull(line + length, nullptr, 10));
            break;
        }
    }
    std::fclose(status);
    return kib * 1024;
}

// The peak resident memory that loading the text adds, in bytes; 0 when the kernel's peak
// cannot be reset. Freed heap is handed back first, so the load's memory shows as new pages.
std::size_t peakLoadBytes(const std::string& text)
{
    malloc_trim(0);
    // Writing 5 sets the process's peak resident size back to its current one (Linux 4.0 on).
    std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (!clear)
        return 0;
    const bool reset = std::fputs("5", clear) >= 0;
    if (std::fclose(clear) != 0 || !reset)
        return 0;
    const std::size_t before = statusBytes("VmRSS:");
    std::size_t peak = 0;
    {
        ServerMasterDataManager manager;
        if (manager.parse(text))
            peak = statusBytes("VmHWM:");
    }
    return peak > before ? peak - before : 0;
}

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

// Both in turn, so they share the machine's conditions; the anchor parses as the load does
// (iteratively, up to the first NUL).
void BM_ParseSynthesisedDocumentOverRawParseRatio(benchmark::State& state)
{
    const std::string text = masterpack::synthesiseDocument(static_cast<int>(state.range(0)));
    using Steady = std::chrono::steady_clock;
    Steady::duration loadTime {}, parseTime {};
    double heldPerByte = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        {
            rapidjson::Document document;
            document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
            benchmark::DoNotOptimize(document.IsObject());
        }
        const auto t1 = Steady::now();
        const std::size_t before = mallinfo2().uordblks;
        {
            ServerMasterDataManager manager;
            if (!manager.parse(text)) {
                state.SkipWithError("synthesised document did not parse");
                return;
            }
            heldPerByte = static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(text.size());
            benchmark::DoNotOptimize(manager.getStageSetMast(1));
        }
        const auto t2 = Steady::now();
        parseTime += t1 - t0;
        loadTime += t2 - t1;
    }
    if (parseTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(loadTime.count()) / static_cast<double>(parseTime.count());
    state.counters["held_per_byte"] = heldPerByte;
    if (const std::size_t peak = peakLoadBytes(text); peak > 0)
        state.counters["peak_per_byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseSynthesisedDocumentOverRawParseRatio)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);

} // namespace
