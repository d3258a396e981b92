// A large localized table read by the text manager, against a hand-written split of the same
// bytes into lines and key/value halves (the floor any reader pays).
#include "game/app/LocalizedManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>

namespace {

using Steady = std::chrono::steady_clock;

// Entry 0 reads "LS_TEXT_KEY_0" = "Some interface text number 0 with a\nline break"; and the \n
// inside the value is a backslash and a letter, not a real newline. A real newline only ends an
// entry, so splitLines finds exactly one pair per entry, 5000 for the registered argument.
std::string makeTable(int entries)
{
    std::string text;
    for (int i = 0; i < entries; ++i)
        text += "\"LS_TEXT_KEY_" + std::to_string(i) + "\" = \"Some interface text number " + std::to_string(i)
            + " with a\\nline break\";\n";
    return text;
}

std::size_t splitLines(std::string_view text)
{
    std::size_t pairs = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a closing newline end is npos and this takes the whole rest. The next statement
        // must then empty text itself, because npos + 1 wraps to 0 and the loop would read the
        // same text forever.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        benchmark::DoNotOptimize(line.substr(0, eq));
        benchmark::DoNotOptimize(line.substr(eq + 1));
        ++pairs;
    }
    return pairs;
}

void BM_LocalizedParseOverLineSplitRatio(benchmark::State& state)
{
    const std::string text = makeTable(static_cast<int>(state.range(0)));
    Steady::duration parseTime {}, anchorTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        // A new manager each round makes every parse fill an empty table. Its construction is
        // timed, but its destruction comes after t2, outside both spans.
        LocalizedManager manager;
        manager.parse(text);
        benchmark::DoNotOptimize(manager.size());
        const auto t1 = Steady::now();
        benchmark::DoNotOptimize(splitLines(text));
        const auto t2 = Steady::now();
        parseTime += t1 - t0;
        anchorTime += t2 - t1;
    }
    if (anchorTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(parseTime.count()) / static_cast<double>(anchorTime.count());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LocalizedParseOverLineSplitRatio)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
