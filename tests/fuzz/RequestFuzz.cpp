// Fuzz target: request bodies posted to the embedded server. The input is the URL, a newline and
// the body; every request comes from a player made afresh by the player-creation rules and given
// characters, items, gifts and event, dinner and campaign records, with the same master data and
// clock, and every answer must be a JSON object.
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

// Builds one embedded server with extended master data, then sends it one request per fuzz input
// and aborts unless the answer parses as a JSON object. LLVMFuzzerInitialize runs once, fixes the
// time zone, clock and save folder, and leaves the server in this pointer. Each later input resets
// the player data, rebuilds the same records for the player PL_FUZZ and only then passes its URL
// and body on. The master data stays loaded between inputs, so the ids in the records have to
// match the table rows added here.
InsideServer* g_server = nullptr;

// Tables of an event with an area map, points and all-area missions, and of a dinner map, added
// to the synthesised master data (their windows hold the seeds' request dates).
const char* const kEventAndDinnerTables = R"({
    "MastEvent":[{"eventId":"evf","startDate":1690000000000,"endDate":1800000000000}],
    "MastEventDetail":[{"eventId":"evf","eventSubId":1,"type":1},{"eventId":"evf","eventSubId":2,"type":4},
        {"eventId":"evf","eventSubId":3,"type":6},{"eventId":"evf","eventSubId":4,"type":32}],
    "MastEventAreaOpen":[{"eventId":"evf","eventSubId":2,"index":"1","mapId":9001}],
    "MastEventStage":[{"eventStageId":90011,"mapId":9001,"starScore1":1000},
        {"eventStageId":90012,"mapId":9001,"starScore1":2000,"openDelayDay":1}],
    "MastEventStageReward":[{"eventStageId":90011,"commodityId":511,"rewardType":0,"amount":30}],
    "MastEventReward":[{"eventId":"evf","eventSubId":2,"rewardBoxId":1,"index":1,"needPoint":5,"commodityId":503,"amount":1},
        {"eventId":"evf","eventSubId":4,"rewardBoxId":0,"index":1,"needPoint":0,"commodityId":801,"paramId":2,"amount":1}],
    "MastEventAreaMission":[{"eventAreaMissionId":1,"missionType":100,"areaMapId":9001,"count":1,
        "rewardCommodityId":270001,"rewardAmount":10},
        {"eventAreaMissionId":2,"missionType":9100,"areaMapId":9001,"count":1,"rewardCommodityId":101,"rewardAmount":1}],
    "MastEventAllAreaMissionGroupOpen":[{"eventId":"evf","eventSubId":3,"eventAllAreaMissionGroup":7}],
    "MastEventAllAreaMission":[{"eventAllAreaMissionId":1,"eventAllAreaMissionGroup":7,"missionType":100,"count":1,
        "rewardCommodityId":512,"rewardAmount":3}],
    "MastMap":[{"mapId":9001,"mapType":2},{"mapId":100001,"mapType":3},{"mapId":100002,"mapType":3}],
    "MastDinnerStage":[{"stageId":1001,"mapId":100001},{"stageId":1002,"mapId":100001}],
    "MastDinnerStageStarChallenge":[{"stageId":1001,"challengeId":1,"challengeType":600,"count":1,
        "rewardCommodityId":511,"rewardAmount":5},
        {"stageId":1001,"challengeId":2,"challengeType":810,"targetId":301,"count":1,"rewardCommodityId":511,"rewardAmount":5},
        {"stageId":1001,"challengeId":3,"challengeType":900,"count":2,"rewardCommodityId":6000,"rewardAmount":7}],
    "MastDinnerDailyMission":[{"dailyMissionId":1,"missionType":310,"countMin":1,"countMax":9,"countStep":4,"weight":1,
        "challengeStarMin":0,"challengeStarMax":99}],
    "MastCommodity":[{"commodityId":2101,"type":71},{"commodityId":6003,"type":0,"priceType":10,"price":50}]
})";

// The given master data with the tables above appended to theirs.
std::string masterDataWithEvents(const std::string& base)
{
    // Works from text to text: the base is parsed, the extra rows are added to its tables and the
    // whole is written out again. A table present in both keeps its own rows first, and one the
    // base lacks starts as an empty array.
    rapidjson::Document document;
    document.Parse(base.c_str());
    rapidjson::Document extra;
    extra.Parse(kEventAndDinnerTables);
    // A parse error is tested first, so HasMember is reached only after both texts have parsed. A
    // typing slip in the literal above therefore stops the fuzzer at startup.
    if (document.HasParseError() || extra.HasParseError() || !document.HasMember("masterData"))
        std::abort();
    auto& allocator = document.GetAllocator();
    rapidjson::Value& tables = document["masterData"];
    for (auto& table : extra.GetObject()) {
        if (!tables.HasMember(table.name))
            tables.AddMember(rapidjson::Value(table.name, allocator), rapidjson::Value(rapidjson::kArrayType), allocator);
        // Both the row and, above, the table name are deep copies made with the target document's
        // allocator. Values from extra live in its own memory pool, and one document should not
        // depend on the pool of another.
        for (auto& row : table.value.GetArray())
            tables[table.name].PushBack(rapidjson::Value(row, allocator), allocator);
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    document.Accept(writer);
    return text.GetString();
}

template <class Record> Record& addRecord(RecordList<Record>& list)
{
    // The record is a separate heap object, so the reference returned below stays usable when the
    // list grows, until the record itself is removed. Callers fill in the remaining fields through
    // it.
    auto record = std::make_unique<Record>();
    record->playerId = "PL_FUZZ";
    list.push_back(std::move(record));
    return *list.back();
}

// Event, dinner and campaign records for the event and dinner paths.
void addEventAndDinnerRecords(ServerPlayerDatabase& database)
{
    database.player->lastUnlockedNormalMapId = 2;
    database.player->clearedStageId = 200;
    // The 40 points lie above the needPoint of 5 that MastEventReward sets for this event and
    // eventSubId 2, so the record stands past that reward's threshold.
    auto& point = addRecord(database.playerEventPointList);
    point.eventId = "evf";
    point.eventSubId = 2;
    point.point = 40;
    point.maxPoint = 40;
    // Only stage 90011 of map 9001 gets a record; 90012, the map's other stage in the added
    // tables, is left without one.
    auto& eventStage = addRecord(database.playerEventStageList);
    eventStage.eventStageId = 90011;
    eventStage.mapId = 9001;
    auto& progress = addRecord(database.playerEventStageProgressList);
    progress.eventId = "evf";
    progress.mapId = 9001;
    progress.progressStageId = 90011;
    // A currentCount of 1 equals the count of 1 in the row for area mission 1, so its target is
    // already reached. Mission 2 of the same map has no progress record. The all-area mission
    // below likewise stands at 1 of 1.
    auto& mission = addRecord(database.playerEventAreaMissionProgressList);
    mission.mapId = 9001;
    mission.eventAreaMissionId = 1;
    mission.currentCount = 1;
    auto& allArea = addRecord(database.playerEventAllAreaMissionProgressList);
    allArea.eventAllAreaMissionId = 1;
    allArea.eventAllAreaMissionGroup = 7;
    allArea.currentCount = 1;
    auto& serial = addRecord(database.playerEventSerialClearCountList);
    serial.eventId = "cp001";
    serial.serialClearCount = 2;
    serial.continueBonusStatus = 2;
    // Commodity 2101 is one of the two MastCommodity rows added above, so this item has master
    // data to be looked up in.
    auto& ticket = addRecord(database.playerItemList);
    ticket.commodityId = 2101;
    ticket.number = 1;

    // This record is changed in place, not created, so it must exist by now. The caller runs this
    // function after resetPlayerData and makePlayerData.
    ServerPlayerDinnerInfoEntity& dinner = *database.playerDinnerInfo;
    dinner.playerId = "PL_FUZZ";
    dinner.lastUnlockedMapId = 100001;
    dinner.dinnerTicketCount = 5;
    dinner.lastDinnerStagePlaySeq = 0;
    dinner.lastDinnerStagePlayStageId = 1001;
    auto& dinnerStage = addRecord(database.playerDinnerStageList);
    dinnerStage.stageId = 1001;
    dinnerStage.challengeStarCount = 1;
    // Challenge 1 is marked clear to agree with the challengeStarCount of 1 on the stage record
    // above; challenges 2 and 3 of stage 1001 stay open.
    auto& challenge = addRecord(database.playerDinnerStageStarChallengeProgressList);
    challenge.stageId = 1001;
    challenge.challengeId = 1;
    challenge.isClear = 1;
    // The material belongs to map 100002, while the last unlocked dinner map is 100001, so it is
    // held for a different map.
    auto& material = addRecord(database.playerDinnerMapMaterialList);
    material.mapId = 100002;
    material.count = 3;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In POSIX notation the sign is reversed: JST-9 means nine hours ahead of UTC. Fixing the zone
    // keeps local dates, and with them a failing input, the same on every machine; tzset makes the
    // C library take up the new value.
    setenv("TZ", "JST-9", 1);
    tzset();
    // The clock is static because setInstance receives its address and the inputs run after this
    // function has returned.
    static engine::ManualClock clock;
    engine::Clock::setInstance(&clock);

    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X characters in the
    // string's own buffer, so folder holds the real name afterwards, and parallel fuzzer processes
    // each get a folder of their own.
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/zq2-fuzz-server-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    // The variable is set before the server is created, and the last argument replaces a value
    // inherited from the shell.
    setenv("ZQ2_HOME", folder.c_str(), 1);
    InsideServer::Settings settings;
    settings.saveFolder = folder + "/";
    settings.scheduleUpdate = false;
    settings.masterLanguage = 0;
    // release gives up the smart pointer's ownership, so the server lives until the process ends
    // and serves every input.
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
    // Here a table of the same name is replaced, whereas masterDataWithEvents appends. The order
    // matters: MastEvent first becomes just the dj row, and evf is added after it. The other way
    // round, this loop would throw the evf rows away.
    for (auto& table : extra.GetObject()) {
        if (tables.HasMember(table.name))
            tables.RemoveMember(table.name);
        // AddMember moves the name and value out of extra without copying them. Their memory still
        // belongs to extra's allocator, so extra must stay alive until master has been written to
        // text below.
        tables.AddMember(table.name, table.value, master.GetAllocator());
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    master.Accept(writer);
    if (!g_server->loadMasterDataFromString(masterDataWithEvents(text.GetString())))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Only the first newline divides the input: "a", newline, "{}" gives the URL "a" and the body
    // "{}", and further newlines stay in the body. Without a newline the URL is empty and the
    // whole input is the body.
    const std::size_t newline = input.find('\n');
    const std::string_view url = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);

    // Starting from a reset keeps the inputs independent, so a crash can be reproduced from its
    // single input. The records are then made under the same id that was just put into
    // commonPlayerAuth.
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
        // Character 1 gets index 0 and characters 2 and 3 get -1, so the list holds both kinds of
        // value.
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
    // Fixed balances replace whatever the creation rules gave, so spending requests start from the
    // same amounts each time.
    database.player->coin = 5000;
    database.player->freeRuby = 500;
    auto trial = std::make_unique<ServerPlayerTrialStageInfoEntity>();
    trial->playerId = "PL_FUZZ";
    database.playerTrialStageInfoList.push_back(std::move(trial));
    // A dojo record and a pouch on stage 2, which clearing stage 1 opens.
    database.player->lastUnlockedNormalMapId = 2;
    auto dojo = std::make_unique<ServerPlayerEventDojoInfoEntity>();
    dojo->playerId = "PL_FUZZ";
    // The id names the dojo event that LLVMFuzzerInitialize put into the master data.
    dojo->eventId = "dj";
    database.playerEventDojoInfoList.push_back(std::move(dojo));
    auto pouch = std::make_unique<ServerPlayerEventMapPouchEntity>();
    pouch->playerId = "PL_FUZZ";
    pouch->stageId = 2;
    // Sequence 1 and reward 1 refer to the pouch event and reward rows loaded at startup, and the
    // limit date below equals that event's endDate.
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
    // The four columns are commodityId, number, type and a last value that goes into both quroId
    // and mapId. The first row thus becomes gift 1: five of commodity 101, type 1, with 0 for both
    // ids.
    for (std::size_t i = 0; i < std::size(gifts); ++i) {
        auto gift = std::make_unique<ServerPlayerGiftboxEntity>();
        gift->giftboxSeq = static_cast<std::int64_t>(i) + 1;
        gift->playerId = "PL_FUZZ";
        // Index 3, the gift with seq 4 and commodity 701, is the only one sent by another player.
        gift->sendPlayerId = i == 3 ? "PL_OTHER" : "PL_FUZZ";
        gift->commodityId = gifts[i][0];
        gift->number = gifts[i][1];
        gift->type = gifts[i][2];
        gift->quroId = gifts[i][3];
        gift->mapId = gifts[i][3];
        box.push_back(std::move(gift));
    }

    // This comes last because it appends to lists and overwrites fields of the player prepared
    // above, such as clearedStageId.
    addEventAndDinnerRecords(database);

    const std::string answer = g_server->answerRequest(url, body);
    rapidjson::Document parsed;
    parsed.Parse(answer.c_str());
    // An empty answer counts as a parse error, and an array or a bare number parses but fails
    // IsObject, so both end in the abort. An error answer passes as long as it is an object.
    if (parsed.HasParseError() || !parsed.IsObject()) {
        std::fprintf(stderr, "the answer is no JSON object:\n%s\n", answer.c_str());
        std::abort();
    }
    return 0;
}
