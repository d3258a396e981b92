// A server with a made player for the tests of the server's rules: fixed time zone, a manual
// clock, a seeded random engine, master data from the sample content or from hand-written
// tables, and requests answered through answerRequest.
#pragma once

#include "engine/core/CCClock.h"
#include "engine/core/CCRandom.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/game/server/ServerFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

namespace serverfixtures {

// 2024-03-06 12:00:00 in UTC+9, a Wednesday.
constexpr std::int64_t kWednesdayNoon = 1709694000;

inline std::string readSampleMasterData()
{
    std::ifstream file(std::string(ZQ2_CONTENT_DIR) + "/masterData/quroquroMasterJP.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ServerLogicTest : public ::testing::Test {
protected:
    ServerLogicTest()
        : _clock(kWednesdayNoon * 1'000'000)
        , _useClock(&_clock)
        , _zone("JST-9")
    {
        engine::setRandomSeed(20240306);
        InsideServer::Settings settings;
        settings.saveFolder = _folder.str();
        settings.scheduleUpdate = false;
        settings.masterLanguage = 0;
        server = InsideServer::create(settings);
    }

    // Loads the master tables of a "masterData" object written as JSON members.
    void loadTables(const std::string& tables)
    {
        ASSERT_TRUE(server->loadMasterDataFromString(R"({"masterVersion":"test","masterData":{)" + tables + "}}"));
    }

    // A player made as the player-creation handler makes it, with the account the login sets.
    void makePlayer(const char* id = "PL_1")
    {
        server->resetPlayerData(true);
        ServerPlayerDatabase& db = server->getPlayerDatabase();
        db.commonPlayerAuth->playerId = id;
        setNow(_now);
        server->getPlayerLogic().makePlayerData(id);
    }

    // The request time for logic calls made outside a request.
    void setNow(std::int64_t seconds)
    {
        _now = seconds;
        server->answerRequest("/login/refreshToken", R"({"clientDate":)" + std::to_string(seconds * 1000) + "}");
    }

    std::string body(const std::string& members = "") const
    {
        return R"({"clientDate":)" + std::to_string(_now * 1000) + R"(,"isOnline":1)" + members + "}";
    }

    rapidjson::Document ask(const std::string& url, const std::string& members = "")
    {
        rapidjson::Document answer;
        answer.Parse(server->answerRequest(url, body(members)).c_str());
        EXPECT_TRUE(answer.IsObject());
        return answer;
    }

    ServerPlayerDatabase& db() { return server->getPlayerDatabase(); }
    ServerPlayerEntity& player() { return *server->getPlayerDatabase().player; }
    // The player's save as the server wrote it; empty when none is written.
    std::string saveFileBytes() const
    {
        std::ifstream file(_folder.path() / PlayerDataFile::kFileName, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    testsupport::TempDir _folder;
    engine::ManualClock _clock;
    engine::ScopedClock _useClock;
    ScopedTimeZone _zone;
    std::unique_ptr<InsideServer> server;
    std::int64_t _now = kWednesdayNoon;
};

} // namespace serverfixtures
