// Fuzz target: request bodies posted to the embedded server. The input is the URL, a newline and
// the body; every request comes from a player made afresh by the player-creation rules, with the
// same master data and clock, and every answer must be a JSON object.
#include "engine/core/CCClock.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tools/masterpack/MasterSynth.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

InsideServer* g_server = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", "JST-9", 1);
    tzset();
    static engine::ManualClock clock;
    engine::Clock::setInstance(&clock);

    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/zq2-fuzz-server-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    setenv("ZQ2_HOME", folder.c_str(), 1);
    InsideServer::Settings settings;
    settings.saveFolder = folder + "/";
    settings.scheduleUpdate = false;
    settings.masterLanguage = 0;
    g_server = InsideServer::create(settings).release();
    if (!g_server->loadMasterDataFromString(masterpack::synthesiseDocument(2)))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view url = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);

    g_server->resetPlayerData(true);
    g_server->getPlayerDatabase().commonPlayerAuth->playerId = "PL_FUZZ";
    g_server->getPlayerLogic().makePlayerData("PL_FUZZ");

    const std::string answer = g_server->answerRequest(url, body);
    rapidjson::Document parsed;
    parsed.Parse(answer.c_str());
    if (parsed.HasParseError() || !parsed.IsObject()) {
        std::fprintf(stderr, "the answer is no JSON object:\n%s\n", answer.c_str());
        std::abort();
    }
    return 0;
}
