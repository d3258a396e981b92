// The whole game of a new player (the request transcript of the server tests) answered by a fresh
// server, saves into a temporary folder included, next to the JSON library parsing and writing
// the same request bodies and answers alone. The "ratio" counter is the server's time over that
// anchor's; "requests" per second are the server's.
#include "engine/core/CCClock.h"
#include "engine/core/CCRandom.h"
#include "game/server/InsideServer.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// In seconds. This is 03:00 UTC, so it is noon only in the UTC+9 zone the benchmark sets.
constexpr std::int64_t kWednesdayNoon = 1709694000;

// Returns an empty string when the file cannot be opened, which the benchmark checks for the
// master data and the transcript reader meets as a parse error.
std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// (path, body) of every step.
std::vector<std::pair<std::string, std::string>> readTranscript()
{
    std::vector<std::pair<std::string, std::string>> steps;
    rapidjson::Document transcript;
    transcript.Parse(readFile(std::string(ZQ2_SOURCE_DIR) + "/tests/data/server/newPlayerWholeGame.json").c_str());
    // An unreadable transcript gives an empty list, which the benchmark reports as a skip.
    if (transcript.HasParseError() || !transcript.IsArray())
        return steps;
    for (const auto& step : transcript.GetArray()) {
        // Writes the body back as compact JSON, since answerRequest() takes text. Every step needs
        // a body and a string path, as RapidJSON asserts on a missing member.
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        step["body"].Accept(writer);
        steps.emplace_back(step["path"].GetString(), text.GetString());
    }
    return steps;
}

std::unique_ptr<InsideServer> makeTranscriptServer(const testsupport::TempDir& folder, const std::string& master)
{
    InsideServer::Settings settings;
    settings.saveFolder = folder.str();
    settings.scheduleUpdate = false;
    settings.masterLanguage = 0;
    auto server = InsideServer::create(settings);
    // Returns null when the master data is refused, so no caller gets a server without its tables.
    if (!server->loadMasterDataFromString(master))
        return nullptr;
    return server;
}

// Parses and writes one JSON text, as the anchor's unit of work.
std::size_t parseAndWrite(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    document.Accept(writer);
    return out.GetSize();
}

void BM_WholeGameTranscriptOverJsonRatio(benchmark::State& state)
{
    // In the POSIX form the sign is reversed: JST-9 means nine hours ahead of UTC. tzset() makes
    // the C library take up the new value.
    setenv("TZ", "JST-9", 1);
    tzset();
    // The clock counts in microseconds, hence the factor of a million. It is declared before the
    // servers, so it outlives them.
    engine::ManualClock clock(kWednesdayNoon * 1'000'000);
    engine::ScopedClock useClock(&clock);
    const auto steps = readTranscript();
    const std::string master = readFile(std::string(ZQ2_SOURCE_DIR) + "/content/masterData/quroquroMasterJP.json");
    if (steps.empty() || master.empty()) {
        state.SkipWithError("the transcript or the sample master data did not load");
        return;
    }

    std::vector<std::string> answers;
    {
        testsupport::TempDir folder;
        // The same seed, set at the same point before the server is made, as in the timed loop.
        // These answers thus stand for the ones given there, and answers[i] belongs to steps[i].
        engine::setRandomSeed(20240306);
        auto server = makeTranscriptServer(folder, master);
        if (!server) {
            state.SkipWithError("the sample master data did not load");
            return;
        }
        for (const auto& [path, body] : steps)
            answers.push_back(server->answerRequest(path, body));
    }

    using TranscriptClock = std::chrono::steady_clock;
    TranscriptClock::duration serverTime {}, jsonTime {};
    std::size_t written = 0;
    for (auto _ : state) {
        // Keeps making the folder and loading the master data out of the benchmark's own time.
        // Their destruction at the end of the iteration falls inside it, but in neither of the two
        // spans behind the ratio.
        state.PauseTiming();
        testsupport::TempDir folder;
        engine::setRandomSeed(20240306);
        auto server = makeTranscriptServer(folder, master);
        state.ResumeTiming();
        const auto t0 = TranscriptClock::now();
        for (const auto& [path, body] : steps)
            benchmark::DoNotOptimize(server->answerRequest(path, body));
        const auto t1 = TranscriptClock::now();
        // One parse and one write for each request body and each recorded answer, so the anchor
        // handles the same JSON volume as the server.
        for (std::size_t i = 0; i < steps.size(); ++i)
            written += parseAndWrite(steps[i].second) + parseAndWrite(answers[i]);
        benchmark::DoNotOptimize(written);
        const auto t2 = TranscriptClock::now();
        serverTime += t1 - t0;
        jsonTime += t2 - t1;
    }
    if (jsonTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(serverTime.count()) / static_cast<double>(jsonTime.count());
    // The request rate uses the server's span alone, without the anchor: 2 iterations of 100 steps
    // in 0.5 seconds would give 400.
    const double seconds = std::chrono::duration<double>(serverTime).count();
    if (seconds > 0)
        state.counters["requests"] = static_cast<double>(state.iterations() * steps.size()) / seconds;
}
BENCHMARK(BM_WholeGameTranscriptOverJsonRatio)->Unit(benchmark::kMillisecond);

} // namespace
