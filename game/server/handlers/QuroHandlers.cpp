// The character paths: a level-up paid with coin, the my-character list and the three decks.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/records/RecordJson.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <set>

using namespace serverhandlers;
using namespace serverlogic;

// Each handler checks the request against the master data and the player's rows, changes those
// rows, counts the matching mission event, and answers with the new state before saving. The rows
// of the player's characters are shared state: the level-up raises a level in them, and the
// my-character list is stored as an index on each. Decks live in a list of their own, one row per
// slot, and are replaced as a whole. The list writer turns character rows into a JSON array in
// list order, dropping whatever the output value held.
template <class JsonValue, class Allocator>
void InsideServer::writePlayerQuroList(
    const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& list, JsonValue& out, Allocator& allocator)
{
    out.SetArray();
    for (const auto& row : list) {
        JsonValue entry(rapidjson::kObjectType);
        row->writeClientJson(entry, allocator);
        out.PushBack(entry, allocator);
    }
}

// The template's body is in this source file, so this instantiation is what lets other source
// files link against it for RapidJSON's default value and allocator.
template void InsideServer::writePlayerQuroList<rapidjson::Value, rapidjson::Document::AllocatorType>(
    const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>&, rapidjson::Value&,
    rapidjson::Document::AllocatorType&);

namespace {

constexpr std::int32_t kNotEnoughCoin = 10018;
constexpr std::int32_t kTooManyMyQuro = 10201;
constexpr std::int32_t kAtMaximum = 10202;
// Also the answer when the cost table has no row for the character's grade and level.
constexpr std::int32_t kNotOwned = 10203;
// Passed to both the beginner missions and the character missions on a level-up.
constexpr std::int32_t kLevelUpCondition = 1000;
constexpr std::int32_t kMyQuroCondition = 9404;
// Keeps the background in the same list as the deck's characters, whose indexes count up from 0.
constexpr std::int32_t kBackgroundIndex = 100;

// Every id has a character master row and none repeats.
bool areDistinctCharacters(InsideServer& server, const std::vector<std::int32_t>& ids)
{
    // insert reports false for an id it already holds, so {5, 7, 5} fails at the third id. An
    // empty list passes.
    std::set<std::int32_t> seen;
    for (std::int32_t id : ids)
        if (!server.getMasterData().getQuroMast(id) || !seen.insert(id).second)
            return false;
    return true;
}

void addDeckList(InsideServer& server, rapidjson::Document& answer)
{
    rapidjson::Value decks;
    server.getPlayerQuroLogic().writeQuroDeckList(decks, answer);
    answer.AddMember("quroDeckList", decks, answer.GetAllocator());
}

} // namespace

// All refusals come before the first change, so a refused level-up leaves level, coin and missions
// as they were.
bool handleQuroLevelUpQuro(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t dailyMission = 0;
    if (!checkedjson::hasInt(request, "quroId") || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    const std::int32_t quroId = checkedjson::getInt(request, "quroId");
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    const QuroMast* quro = server.getMasterData().getQuroMast(quroId);
    if (!quro)
        return fail(answer, kNoMasterRow);
    ServerPlayerQuroEntity* row
        = findLast(database.playerQuroList, [&](const auto& owned) { return owned.quroId == quroId; });
    if (!row)
        return fail(answer, kNotOwned);
    // Stays true only while every owned character is at level 1, which makes the player's very
    // first level-up free. With levels 1, 1, 1 nothing is paid; once one of them is 2, each
    // further level-up costs coin, whichever character it is for.
    bool free = true;
    for (const auto& owned : database.playerQuroList)
        free = free && owned->level == 1;
    // The cost row is the one for the current level: going from 3 to 4 uses the row of level 3. A
    // free level-up needs this row as well, because it also tells whether the maximum is reached.
    const QuroLevelupCostMast* cost = nullptr;
    if (const auto* costs = server.getMasterData().getQuroLevelupCostMast(quro->quroGrade))
        for (const auto& candidate : *costs)
            if (candidate->level == row->level) {
                cost = candidate.get();
                break;
            }
    if (!cost)
        return fail(answer, kNotOwned);
    // A cost of -1 marks the last level. The test stands before the coin check, which refuses
    // negative costs and would report missing coin instead.
    if (cost->levelupCoin == -1)
        return fail(answer, kAtMaximum);
    if (!free && (cost->levelupCoin < 0 || player.coin < cost->levelupCoin))
        return fail(answer, kNotEnoughCoin);
    row->level = saturatingAdd(row->level, 1);
    const bool active = dailyMission != 0;
    const auto playTime = static_cast<std::int64_t>(player.lastStagePlayTime);
    server.countPowerDailyType1000(active, playTime);
    MissionIdList just;
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    missions.countBeginnerMissions(kLevelUpCondition, 1, just);
    missions.countQuroMissions(server.getEventLogic().getOpenAllAreaMissionGroups(kEventGraceMs), 1, kLevelUpCondition);
    // A free level-up skips the payment and the daily count of spent coin, but has already been
    // counted as a level-up above.
    if (!free) {
        server.getPlayerLogic().useCoin(player, cost->levelupCoin);
        server.countPowerDailyGacha(cost->levelupCoin, active, playTime);
    }
    addBeginnerProgress(server, answer, just);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

bool handleQuroSetMyQuro(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::vector<std::int32_t> ids;
    std::int32_t backgroundId = 0;
    if (!checkedjson::readIntArray(request, "myQuroIdList", ids)
        || !readOptionalInt(request, "backgroundId", 0, backgroundId))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    // Widened to a signed type so that the limit is compared as a signed number and not converted
    // to unsigned.
    if (static_cast<std::int64_t>(ids.size()) > database.player->myQuroCount)
        return fail(answer, kTooManyMyQuro);
    // A character row holds just one index, so a repeated id can't fill two places: {5, 5} would
    // write 0 and then 1 to the same row.
    if (!areDistinctCharacters(server, ids))
        return fail(answer, kBadRequest);
    // Takes characters that are no longer chosen off the list; -1 means not on it. Those that stay
    // get their new index in the next loop. Going from {4, 9} to {9, 6} clears 4, moves 9 from 1
    // to 0 and gives 6 index 1.
    for (auto& row : database.playerQuroList)
        if (row->myQuroIndex != -1 && !containsId(ids, row->quroId))
            row->myQuroIndex = -1;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ServerPlayerQuroEntity* row
            = findLast(database.playerQuroList, [&](const auto& owned) { return owned.quroId == ids[i]; });
        if (!row)
            return fail(answer, kNotOwned);
        row->myQuroIndex = static_cast<std::int32_t>(i);
    }
    MissionIdList just;
    server.getPlayerMissionLogic().countBeginnerMissions(kMyQuroCondition, 1, just);
    // The order is kept twice, as this id list and as the index on each row, so a change to one
    // has to be made to the other.
    database.playerMyQuroIdList = ids;

    auto& allocator = answer.GetAllocator();
    rapidjson::Value quros;
    // Written after the indexes are set, so the client receives the new order.
    server.writePlayerQuroList(database.playerQuroList, quros, allocator);
    answer.AddMember("playerQuro", quros, allocator);
    addDeckList(server, answer);
    answer.AddMember("quroGardeningList", emptyArray(), allocator);
    answer.AddMember("gardeningMaterialList", emptyArray(), allocator);
    answer.AddMember("quroBackgroundList", emptyArray(), allocator);
    addBeginnerProgress(server, answer, just);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

bool handleQuroQuroDeckSave(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::vector<std::int32_t> ids;
    std::int32_t deckId = 0;
    std::int32_t backgroundId = 0;
    if (!checkedjson::readIntArray(request, "quroIdList", ids) || !readOptionalInt(request, "deckId", 0, deckId)
        || !readOptionalInt(request, "backgroundId", 0, backgroundId))
        return fail(answer, kBadRequest);
    // Decks are numbered 1 to 3, so a request without a deckId, read as 0, is refused here.
    // Background 0 is allowed and is also the default.
    if (deckId < 1 || deckId > 3 || backgroundId < 0 || !areDistinctCharacters(server, ids))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    auto& decks = database.playerQuroDeckList;
    // The deck's old rows go first, background included; otherwise the new ones would stand beside
    // them. Rows of the other decks stay in their order.
    decks.erase(std::remove_if(decks.begin(), decks.end(), [&](const auto& row) { return row->deckId == deckId; }),
        decks.end());
    auto append = [&](std::int32_t index, std::int32_t quroId) {
        auto row = std::make_unique<ServerPlayerQuroDeckEntity>();
        row->playerId = accountPlayerId(database);
        row->deckId = deckId;
        row->quroIndex = index;
        row->quroId = quroId;
        decks.push_back(std::move(row));
    };
    // Deck 2 with ids {11, 12} and background 7 becomes three rows of index and id: (0, 11), (1,
    // 12) and (100, 7).
    for (std::size_t i = 0; i < ids.size(); ++i)
        append(static_cast<std::int32_t>(i), ids[i]);
    // Written even when the id is 0 or the character list is empty, so a saved deck has at least
    // this row.
    append(kBackgroundIndex, backgroundId);
    // Sends the deck list back after the change, through the same writer the login answer uses.
    addDeckList(server, answer);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}
