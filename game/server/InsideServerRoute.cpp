// The path router: open paths, the player check, the day's bookkeeping, the path's handler, the
// undo of a failed handler and the lists every successful answer carries.
#include "game/server/InsideServer.h"

#include "game/master/ServerMasterDataManager.h"

#include "game/json/CheckedJson.h"
#include "game/server/ServerHandler.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/MapPouchEventLogic.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The systemResultCode for a URL that matches no row of the routed table, and for a row of either
// table whose handler is null.
constexpr std::int32_t kNoHandlerResult = 980001;

// Walks the table in order and returns the first match, so an earlier row wins over a later one
// that would match the same URL. The pointer leads into the table itself and stays valid as long
// as the table does.
const ServerPath* findPath(std::span<const ServerPath> paths, std::string_view url)
{
    for (const ServerPath& path : paths) {
        if (InsideServer::isPath(url, path.path))
            return &path;
    }
    return nullptr;
}

// AddMember does not look for an existing member of that name, so this belongs where no handler
// has written a code yet.
void addRouteResultCode(rapidjson::Document& answer, std::int32_t code)
{
    answer.AddMember("systemResultCode", code, answer.GetAllocator());
}

// The ids as an array of {name: id}, ascending; the set is emptied.
void appendIdList(rapidjson::Document& answer, const char* listName, const char* idName, std::set<std::int32_t>& ids)
{
    // With no ids the member is left out of the answer altogether, rather than sent as an empty
    // array.
    if (ids.empty())
        return;
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (std::int32_t id : ids) {
        rapidjson::Value entry(rapidjson::kObjectType);
        // StringRef keeps the pointer without copying the text, so idName and listName must
        // outlive the answer; the callers pass literals. For the ids 7 and 3 under "titleId" the
        // list becomes [{"titleId":3},{"titleId":7}].
        entry.AddMember(rapidjson::StringRef(idName), id, allocator);
        list.PushBack(entry, allocator);
    }
    answer.AddMember(rapidjson::StringRef(listName), list, allocator);
    ids.clear();
}

// Today's power daily missions and those not yet at their target before the handler runs.
struct PowerDailyDay {
    // Borrowed from the master data tables, so they hold only while those tables keep their rows.
    std::vector<const PowerDailyMissionMast*> missions;
    std::vector<std::int32_t> pending;
};

// Drops progress of other days, creates today's records if none are left, and notes which missions
// are still short of their target. Must run before the handler, because appendPowerDailyProgress
// compares this state with the one after it.
PowerDailyDay refreshPowerDailyMissions(ServerPlayerDatabase& database, const ServerMasterDataManager& masterData,
    int weekday, std::int32_t dayKey, std::int64_t nowMs)
{
    PowerDailyDay day;
    for (const auto& [missionId, mission] : masterData.getTables().powerDailyMissionMasts) {
        // Both ends are exclusive: a mission is not open in the exact millisecond of its startDate
        // or endDate.
        if (mission->dayOfWeek == weekday && mission->startDate < nowMs && nowMs < mission->endDate)
            day.missions.push_back(mission.get());
    }
    auto& progress = database.playerPowerDailyMissionProgressList;
    std::erase_if(progress, [&](const auto& record) { return record->yyyymmdd != dayKey; });
    // One remaining record of today is enough to skip this, so progress already made today is not
    // reset or doubled by the next request.
    if (progress.empty()) {
        for (const PowerDailyMissionMast* mission : day.missions) {
            auto record = std::make_unique<ServerPlayerPowerDailyMissionProgressEntity>();
            record->playerId = database.player->playerId;
            record->yyyymmdd = dayKey;
            record->missionId = mission->missionId;
            record->updateDate = static_cast<std::uint64_t>(nowMs);
            progress.push_back(std::move(record));
        }
    }
    for (const PowerDailyMissionMast* mission : day.missions) {
        auto found = std::find_if(progress.begin(), progress.end(),
            [&](const auto& record) { return record->missionId == mission->missionId; });
        // A mission without a record is not pending, so it cannot be reported as just achieved.
        if (found != progress.end() && (*found)->currentCount < mission->targetCount)
            day.pending.push_back(mission->missionId);
    }
    return day;
}

void appendPowerDailyProgress(
    rapidjson::Document& answer, const ServerPlayerDatabase& database, const PowerDailyDay& day)
{
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    const auto& progress = database.playerPowerDailyMissionProgressList;
    for (const PowerDailyMissionMast* mission : day.missions) {
        // Searches from the back, so of several records for one mission the one added last counts.
        // A mission without a record is left out of the list.
        auto last = std::find_if(progress.rbegin(), progress.rend(),
            [&](const auto& record) { return record->missionId == mission->missionId; });
        if (last == progress.rend())
            continue;
        const bool wasPending
            = std::find(day.pending.begin(), day.pending.end(), mission->missionId) != day.pending.end();
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("missionId", mission->missionId, allocator);
        entry.AddMember("currentCount", (*last)->currentCount, allocator);
        // Is 1 only in the request that crosses the target. With a target of 3, going from 2 to 3
        // gives 1; the next request starts at 3, is no longer pending and gives 0.
        entry.AddMember(
            "isJustAchieved", wasPending && (*last)->currentCount >= mission->targetCount ? 1 : 0, allocator);
        list.PushBack(entry, allocator);
    }
    answer.AddMember("powerDailyMissionProgress", list, allocator);
    answer.AddMember("powerDailyMissionOpen", 1, allocator);
}

// The client is told the end of an event's running time, not the plain end of its row.
rapidjson::Value writeMapPouchEvents(rapidjson::Document& answer, const std::vector<const EventMapPouchMast*>& events)
{
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (const EventMapPouchMast* event : events) {
        const std::int64_t limit = MapPouchEventLogic::getLimitDate(*event);
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("mapPouchEventSeq", event->mapPouchEventSeq, allocator);
        entry.AddMember("eventType", event->eventType, allocator);
        entry.AddMember("startDate", event->startDate, allocator);
        entry.AddMember("endDate", limit, allocator);
        entry.AddMember("limitDate", limit, allocator);
        list.PushBack(entry, allocator);
    }
    return list;
}

} // namespace

// Gives a time in milliseconds within the power daily mission day. A stored day of 0 is left at 0
// and the current time is used; a stored day that is still today gives that day's own time; any
// other stored day is replaced by today. That last case changes the player, so route calls this
// after taking its snapshot.
std::int64_t InsideServer::getPowerDailyMissionDayTime()
{
    ServerPlayerEntity& player = *_playerDatabase->player;
    const std::int64_t nowMs = _now * 1000;
    if (player.powerDailyMissionYyyymmdd == 0)
        return nowMs;
    const std::int64_t storedDay = _dateTimeUtil->dateNumberToTime(player.powerDailyMissionYyyymmdd) * 1000;
    if (_dateTimeUtil->isSameDay(storedDay, nowMs))
        return storedDay;
    player.powerDailyMissionYyyymmdd = std::atoi(_dateTimeUtil->formatDay(nowMs).c_str());
    return nowMs;
}

template <class JsonDocument>
void InsideServer::route(const JsonDocument& request, JsonDocument& answer, std::string_view url)
{
    // Open paths are answered without touching the player, the snapshot or the common lists. The
    // handler's result is ignored here, so false undoes nothing.
    if (const ServerPath* open = findPath(openServerPaths(), url)) {
        if (open->handler)
            open->handler(*this, request, answer);
        else
            addRouteResultCode(answer, kNoHandlerResult);
        return;
    }

    ServerPlayerDatabase& database = *_playerDatabase;
    // Without a player whose id agrees in both records, the answer goes back as it came in,
    // without even a result code. The empty check is needed because two empty ids would compare
    // equal.
    if (!database.commonPlayerAuth || !database.player || database.commonPlayerAuth->playerId.empty()
        || database.commonPlayerAuth->playerId != database.player->playerId)
        return;
    ServerPlayerEntity& player = *database.player;
    // The database as the request found it, so that a failed request leaves it exactly so: also
    // what earlier requests changed without saving stays.
    ServerPlayerDatabase snapshot;
    // Taken before the bookkeeping below, so a failed handler also takes back the login dates, the
    // ticket record and the recovered clover.
    snapshot.copyFrom(database);

    const std::int64_t nowMs = _now * 1000;
    // On the first request of a new day the old first login moves to loginDateYesterdayBefore
    // before it is overwritten; the order of the two lines matters. Later requests of that day
    // change neither.
    if (!_dateTimeUtil->isSameDay(nowMs, static_cast<std::int64_t>(player.todayFirstLoginDate))) {
        player.loginDateYesterdayBefore = player.todayFirstLoginDate;
        player.todayFirstLoginDate = static_cast<std::uint64_t>(nowMs);
    }

    // Weekday and day key come from this one time, so the missions chosen and the key of their
    // records belong to the same day.
    const std::int64_t dayTime = getPowerDailyMissionDayTime();
    const int weekday = _dateTimeUtil->getWeekday(dayTime);
    const std::int32_t dayKey = std::atoi(_dateTimeUtil->formatDay(dayTime).c_str());
    // "isOnline" is always sent; one that is absent or no integer counts as offline.
    const bool powerDailyActive = checkedjson::getInt(request, "dailyMissionIsValid", 0) != 0
        && checkedjson::getInt(request, "isOnline", 0) != 0;
    PowerDailyDay powerDaily;
    if (powerDailyActive)
        powerDaily = refreshPowerDailyMissions(database, *_masterData, weekday, dayKey, nowMs);

    // Whatever is in these sets after the handler was gained in this request, and
    // appendCommonLists reports it as new.
    database.newlyAcquiredTitleIds.clear();
    database.newlyAcquiredProfilePictureIds.clear();

    bool hasTicketRecord = false;
    for (const auto& ticket : database.playerQuroActivityTicketList)
        hasTicketRecord = hasTicketRecord || ticket->quroActivityId == ActivityLogic::kActivityId;
    // Makes sure a record for this activity exists before the handler runs.
    if (!hasTicketRecord) {
        auto ticket = std::make_unique<ServerPlayerQuroActivityTicketEntity>();
        ticket->playerId = player.playerId;
        ticket->quroActivityId = ActivityLogic::kActivityId;
        database.playerQuroActivityTicketList.push_back(std::move(ticket));
    }
    // Comes before the handler so that the handler works on the state after recovery.
    _playerLogic->recoverClover();

    const ServerPath* routed = findPath(routedServerPaths(), url);
    // Unlike an open path, an unknown path still gets the common lists, and the day's bookkeeping
    // stays in place.
    if (!routed || !routed->handler) {
        addRouteResultCode(answer, kNoHandlerResult);
    } else {
        const bool succeeded = routed->handler(*this, request, answer);
        // Only a failure whose row has resultUsed set is undone, and it returns without the common
        // lists. If resultUsed is false, a failed handler's changes stay and the answer is
        // completed as after a success.
        if (!succeeded && routed->resultUsed) {
            database.copyFrom(snapshot);
            // The snapshot was taken before the sets were first emptied, so restoring it could
            // bring back ids from an earlier request.
            database.newlyAcquiredTitleIds.clear();
            database.newlyAcquiredProfilePictureIds.clear();
            return;
        }
    }
    if (powerDailyActive)
        appendPowerDailyProgress(answer, database, powerDaily);
    appendCommonLists(answer);
}

// Runs after the handler, so badges, events and free items show the state it left behind.
template <class JsonDocument> void InsideServer::appendCommonLists(JsonDocument& answer)
{
    ServerPlayerDatabase& database = *_playerDatabase;
    auto& allocator = answer.GetAllocator();

    rapidjson::Value badges(rapidjson::kArrayType);
    for (const auto& [badgeId, count] : _playerBadgeLogic->getBadgeCounts()) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("badgeId", badgeId, allocator);
        entry.AddMember("badgeCount", count, allocator);
        badges.PushBack(entry, allocator);
    }
    answer.AddMember("badgeCountList", badges, allocator);

    const std::int64_t nowMs = _now * 1000;
    answer.AddMember(
        "mapPouchEventList", writeMapPouchEvents(answer, _mapPouchEventLogic->getOpenMapPouchEvents(nowMs)), allocator);
    answer.AddMember("mapDinnerPouchEventList",
        writeMapPouchEvents(answer, _mapPouchEventLogic->getOpenDinnerMapPouchEvents(nowMs)), allocator);

    // A handler may already have written its own eventList; adding another would leave two members
    // of the same name. The filter below runs on either one.
    if (!answer.HasMember("eventList")) {
        rapidjson::Value events;
        _eventLogic->writeEventData(answer, _eventLogic->getEventDataList(), events);
        answer.AddMember("eventList", events, allocator);
    }
    _eventLogic->filterEventList(answer);

    rapidjson::Value freeItems;
    _playerLogic->writeFreeItemInfo(freeItems, answer);
    answer.AddMember("freeItemInfo", freeItems, allocator);
    // The member is sent only for a count above 0; for the client, absence stands for nothing to
    // report.
    if (const std::int64_t doubleCount = _playerLogic->getOtomoQuroDelCountDouble(); doubleCount > 0)
        answer.AddMember("otomoQuroDelCountDouble", doubleCount, allocator);

    appendIdList(answer, "newlyAcquiredTitleList", "titleId", database.newlyAcquiredTitleIds);
    appendIdList(answer, "newlyAcquiredProfilePictureList", "pictureId", database.newlyAcquiredProfilePictureIds);
}

// The template bodies live in this .cpp, so other source files can link only against the
// instantiation made here. It brings in appendCommonLists for the same document type.
template void InsideServer::route<rapidjson::Document>(
    const rapidjson::Document& request, rapidjson::Document& answer, std::string_view url);
