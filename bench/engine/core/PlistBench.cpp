// Loading a property list of about 1 MB (a sprite-sheet-like dictionary of frame records).
#include "engine/core/CCFileUtilsLinux.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Appends numbered frame records until the text reaches the target size, then closes the tags. The
// length is tested before each record, so the result passes the target by at most one record plus
// the closing tags. The benchmark builds this text once, outside the timed loop, and parses it
// anew in each iteration.
std::string makeSheet(std::size_t targetBytes)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>frames</key><dict>\n";
    for (int i = 0; xml.size() < targetBytes; ++i) {
        xml += "<key>frame_" + std::to_string(i) + ".png</key><dict>"
               "<key>frame</key><string>{{" + std::to_string(i % 2048) + ",4},{32,32}}</string>"
               "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
               "<key>index</key><integer>" + std::to_string(i) + "</integer>"
               "<key>scale</key><real>0.75</real></dict>\n";
    }
    xml += "</dict></dict></plist>\n";
    return xml;
}

void BM_LoadOneMegabytePlist(benchmark::State& state)
{
    const std::string xml = makeSheet(1 << 20);
    engine::FileUtilsLinux utils;
    for (auto _ : state) {
        engine::ValueMap map = utils.getValueMapFromData(xml.data(), static_cast<int>(xml.size()));
        benchmark::DoNotOptimize(map);
    }
    // Reports throughput from the real text length, which is slightly above the 1,048,576 bytes
    // asked for.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_LoadOneMegabytePlist)->Unit(benchmark::kMillisecond);

} // namespace
