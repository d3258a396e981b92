// Fuzz target: request bodies posted to the embedded server. The input is the URL, a newline and
// the body; every request comes from a player made afresh by the player-creation rules, with the
// same master data and clock, and every answer must be a JSON object.
#include "engine/core/CCClock.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tools/masterpack/MasterSynth.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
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
    // The synthesised tables with a dojo event and a map pouch event open until 2100.
    rapidjson::Document master;
    master.Parse(masterpack::synthesiseDocument(2).c_str());
    rapidjson::Document extra;
    extra.Parse(R"({"MastEvent":[{"eventId":"dj","eventName":"Dojo","startDate":0,"endDate":4102444800000}],
        "MastEventDetail":[{"eventId":"dj","eventSubId":1,"type":16}],
        "MastEventDojoLevelStage":[{"dojoLevel":1,"stageId":"1,2,x"},{"dojoLevel":2,"stageId":"2"}],
        "MastEventDojoLevel":[{"dojoLevel":1,"dojoLevelName":"a","clearCount":1},{"dojoLevel":2,"dojoLevelName":"b","clearCount":1}],
        "MastEventDojoLevelReward":[{"dojoLevel":1,"commodityId":801,"paramId":1,"amount":1},
            {"dojoLevel":2,"commodityId":920,"paramId":0,"amount":3}],
        "MastEventMapPouch":[{"mapPouchEventSeq":1,"eventType":1,"startDate":0,"endDate":4102444800000,"limitTime":24,
            "targetMapType":1}],
        "MastEventMapPouchPosition":[{"mapPouchEventSeq":1,"fromMapId":1,"toMapId":9,"pouchPosition":1,"mapPouchRewardId":1}],
        "MastEventMapPouchReward":[{"mapPouchRewardId":1,"rewardIndex":1,"commodityId":110,"paramId":0,"amount":2},
            {"mapPouchRewardId":1,"rewardIndex":2,"commodityId":512,"paramId":0,"amount":5}]})");
    if (!master.IsObject() || !master.HasMember("masterData") || !extra.IsObject())
        std::abort();
    auto& tables = master["masterData"];
    for (auto& table : extra.GetObject()) {
        if (tables.HasMember(table.name))
            tables.RemoveMember(table.name);
        tables.AddMember(table.name, table.value, master.GetAllocator());
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    master.Accept(writer);
    if (!g_server->loadMasterDataFromString(text.GetString()))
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
    // Characters, items and an open play give the stage, commodity and character paths
    // something to work on.
    ServerPlayerDatabase& database = g_server->getPlayerDatabase();
    for (std::int32_t quroId = 1; quroId <= 3; ++quroId) {
        auto quro = std::make_unique<ServerPlayerQuroEntity>();
        quro->playerId = "PL_FUZZ";
        quro->quroId = quroId;
        quro->level = 1;
        quro->skillLevel = 1;
        quro->myQuroIndex = quroId == 1 ? 0 : -1;
        database.playerQuroList.push_back(std::move(quro));
    }
    for (std::int32_t itemId : { 301, 302, 303 }) {
        auto item = std::make_unique<ServerPlayerItemEntity>();
        item->playerId = "PL_FUZZ";
        item->commodityId = itemId;
        item->number = 2;
        database.playerItemList.push_back(std::move(item));
    }
    auto stage = std::make_unique<ServerPlayerStageEntity>();
    stage->playerId = "PL_FUZZ";
    stage->stageId = 1;
    database.playerStageList.push_back(std::move(stage));
    database.player->lastStagePlaySeq = 0;
    database.player->lastStagePlayStageId = 1;
    database.player->coin = 5000;
    database.player->freeRuby = 500;
    auto trial = std::make_unique<ServerPlayerTrialStageInfoEntity>();
    trial->playerId = "PL_FUZZ";
    database.playerTrialStageInfoList.push_back(std::move(trial));
    // A dojo record and a pouch on stage 2, which clearing stage 1 opens.
    database.player->lastUnlockedNormalMapId = 2;
    auto dojo = std::make_unique<ServerPlayerEventDojoInfoEntity>();
    dojo->playerId = "PL_FUZZ";
    dojo->eventId = "dj";
    database.playerEventDojoInfoList.push_back(std::move(dojo));
    auto pouch = std::make_unique<ServerPlayerEventMapPouchEntity>();
    pouch->playerId = "PL_FUZZ";
    pouch->stageId = 2;
    pouch->mapPouchEventSeq = 1;
    pouch->rewardId = 1;
    pouch->limitDate = 4102444800000ULL;
    database.playerEventMapPouchList.push_back(std::move(pouch));
    database.playerMapPouchPlayStartCache = std::make_unique<MapPouchPlayStartCache>(MapPouchPlayStartCache { 1, 0, 1 });
    // A gift box of every kind of gift the receipt rules tell apart, seqs 1 to 12.
    const std::int32_t gifts[][4] = { { 101, 5, 1, 0 }, { 621, 1, 1, 1 }, { 631, 1, 1, 1 }, { 701, 1, 1, 2 },
        { 801, 1, 1, 1 }, { 920, 2, 1, 0 }, { 1501, 1, 1, 0 }, { 1502, 1, 1, 1 }, { 6000, 3, 1, 0 },
        { 6010, 1, 1, 0 }, { 503, 4, 13, 0 }, { 512, 9, 1, 0 } };
    auto& box = g_server->getPlayerDatabase().playerGiftboxList;
    for (std::size_t i = 0; i < std::size(gifts); ++i) {
        auto gift = std::make_unique<ServerPlayerGiftboxEntity>();
        gift->giftboxSeq = static_cast<std::int64_t>(i) + 1;
        gift->playerId = "PL_FUZZ";
        gift->sendPlayerId = i == 3 ? "PL_OTHER" : "PL_FUZZ";
        gift->commodityId = gifts[i][0];
        gift->number = gifts[i][1];
        gift->type = gifts[i][2];
        gift->quroId = gifts[i][3];
        gift->mapId = gifts[i][3];
        box.push_back(std::move(gift));
    }

    const std::string answer = g_server->answerRequest(url, body);
    rapidjson::Document parsed;
    parsed.Parse(answer.c_str());
    if (parsed.HasParseError() || !parsed.IsObject()) {
        std::fprintf(stderr, "the answer is no JSON object:\n%s\n", answer.c_str());
        std::abort();
    }
    return 0;
}
