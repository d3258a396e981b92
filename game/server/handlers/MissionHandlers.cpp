// The mission paths: area and dinner area claims, beginner claims and the name card share, the
// power daily id lists and the daily draw (which draws nothing in this edition).
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerMissionLogic.h"

#include <algorithm>

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// 24 hours of 60 minutes of 60 seconds, in milliseconds: the unit of the times it is added to.
constexpr std::int64_t kDayMs = 86400000;

void addUnlimitedCloverEndTime(InsideServer& server, rapidjson::Document& answer)
{
    answer.AddMember(
        "unlimitedCloverEndTime", server.getPlayerDatabase().player->unlimitedCloverEndTime, answer.GetAllocator());
}

// Claims counted per map, in the order the maps first came up: condition 9100 counts the
// missions actually handed out, each on its own map.
struct ReceiptCounts {
    // Pairs of map id and count, with each map id in the list once.
    std::vector<std::pair<std::int32_t, std::int32_t>> perMap;

    void add(std::int32_t mapId)
    {
        // The pairs are taken by reference, so the increment reaches the stored count. Claims on
        // maps 3, 5 and 3 end as (3, 2) and (5, 1).
        for (auto& [map, count] : perMap)
            if (map == mapId) {
                ++count;
                return;
            }
        perMap.emplace_back(mapId, 1);
    }
};

// Serves both the area and the dinner area table: the row type is taken from the table's own smart
// pointer, and a row only needs an areaMapId. The pointers returned are not owned and are good
// only while the table keeps its rows.
template <class Table> auto missionsOfMap(const Table& table, std::int32_t mapId)
{
    std::vector<const typename Table::Map::mapped_type::element_type*> missions;
    for (const auto& [id, row] : table)
        if (row->areaMapId == mapId)
            missions.push_back(row.get());
    return missions;
}

std::vector<std::int32_t> powerDailyIds(InsideServer& server, int weekday)
{
    std::vector<std::int32_t> ids;
    const std::int64_t now = nowMs(server);
    // A row must be for the given weekday and be open at this moment. Both ends are exclusive: a
    // row whose startDate or endDate equals now is left out. The window is tested against the
    // current time whichever weekday is asked for.
    for (const auto& [id, row] : server.getMasterData().getTables().powerDailyMissionMasts)
        if (row->dayOfWeek == weekday && row->startDate < now && now < row->endDate)
            ids.push_back(id);
    return ids;
}

void addMissionIdList(rapidjson::Document& answer, const char* key, const std::vector<std::int32_t>& ids)
{
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (std::int32_t id : ids) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("missionId", id, allocator);
        // PushBack moves the entry away, which is why a new object is made for each id.
        list.PushBack(entry, allocator);
    }
    // StringRef keeps the pointer and copies nothing, so the key must outlive the answer; the
    // callers pass literals.
    answer.AddMember(rapidjson::StringRef(key), list, allocator);
}

} // namespace

// Claims each id in turn, then counts the successful ones per map, then writes the answer. A claim
// that hands out nothing does not fail the request: the result code is still success, and the
// claim is just left out of the counts.
bool handleMissionAreaGetReward(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::vector<std::int32_t> ids;
    if (!readClaimIds(request, "areaMissionIdList", ids))
        return fail(answer, kBadRequest);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    MissionIdList beginnerJust;
    ReceiptCounts receipts;
    // Decided once from the length of the list, so each claim in a list of several is made as part
    // of a batch, whatever becomes of the others.
    const bool batch = ids.size() > 1;
    for (std::int32_t id : ids) {
        bool received = false;
        // The returned map id is used only when received comes back true; the flag starts at false
        // for each id so that one success can't carry over to the next.
        const std::int32_t mapId = missions.receiveAreaMissionReward(id, batch, beginnerJust, &received);
        if (received)
            receipts.add(mapId);
    }
    // Counting waits until all claims are made, so each map is reported once with its total: two
    // missions handed out on map 3 make one call with a count of 2.
    for (const auto& [mapId, count] : receipts.perMap)
        missions.countAreaRewardReceipts(
            missionsOfMap(server.getMasterData().getTables().areaMissionMasts, mapId), count);
    addUnlimitedCloverEndTime(server, answer);
    addBeginnerProgress(server, answer, beginnerJust);
    // A mission may pay activity tickets; the map footer shows their count.
    addActivityTickets(server, answer);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Works like the area claim but on the dinner tables, and it answers neither the clover end time
// nor the activity tickets.
bool handleMissionDinnerAreaGetReward(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    const ServerPlayerDinnerInfoEntity* dinner = server.getPlayerDatabase().playerDinnerInfo.get();
    // Tested before the ids are read, so a player without a dinner record gets the no-record code
    // even when the list is malformed too. A record with an empty playerId counts as none.
    if (!dinner || dinner->playerId.empty())
        return fail(answer, kNoRecord);
    std::vector<std::int32_t> ids;
    if (!readClaimIds(request, "dinnerAreaMissionIdList", ids))
        return fail(answer, kBadRequest);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    MissionIdList beginnerJust;
    ReceiptCounts receipts;
    const bool batch = ids.size() > 1;
    for (std::int32_t id : ids) {
        bool received = false;
        const std::int32_t mapId = missions.receiveDinnerAreaMissionReward(id, batch, beginnerJust, &received);
        if (received)
            receipts.add(mapId);
    }
    for (const auto& [mapId, count] : receipts.perMap)
        missions.countDinnerAreaRewardReceipts(
            missionsOfMap(server.getMasterData().getTables().dinnerAreaMissionMasts, mapId), count);
    addBeginnerProgress(server, answer, beginnerJust);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

bool handleMissionBeginnerGetReward(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::vector<std::int32_t> ids;
    if (!readClaimIds(request, "missionIdList", ids))
        return fail(answer, kBadRequest);
    MissionIdList just;
    const bool batch = ids.size() > 1;
    // One just list is passed through all the claims, so the progress written below covers the
    // whole request. Beginner missions are not counted per map, so there are no receipts here.
    for (std::int32_t id : ids)
        server.getPlayerMissionLogic().receiveBeginnerMissionRewards(id, batch, just);
    addUnlimitedCloverEndTime(server, answer);
    addBeginnerProgress(server, answer, just);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

bool handleMissionBeginnerShareNameCard(
    InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    // No claim is made, so the list of just-finished missions is empty; the helper still updates
    // the beginner missions and answers their progress.
    addBeginnerProgress(server, answer, {});
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

bool handleMissionPowerDailyGetPowerDailyMissionIdList(
    InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    DateTimeUtil& dates = server.getDateTimeUtil();
    // The day comes from the date stored on the player, not from the clock, so the lists stay with
    // that date until it is changed. The conversion gives seconds, and the factor of 1000 turns
    // them into milliseconds.
    const std::int64_t day
        = dates.dateNumberToTime(server.getPlayerDatabase().player->powerDailyMissionYyyymmdd) * 1000;
    addMissionIdList(answer, "missionIdList", powerDailyIds(server, dates.getWeekday(day)));
    // The day is added to the time and not to the weekday number, so the step from the last
    // weekday to the first needs no wrapping here.
    addMissionIdList(answer, "nextDayMissionIdList", powerDailyIds(server, dates.getWeekday(day + kDayMs)));
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

bool handleMissionDailyLot(InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    // The one draw is made when the player is made; nothing advances it or tells it, so this
    // request draws nothing and answers no mission.
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}
