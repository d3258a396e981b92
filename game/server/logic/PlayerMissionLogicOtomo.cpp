// The weekly otomo runs: the period, the current mission, counting the otomo's pieces, the
// boosts and the double-count caches.
#include "game/server/logic/PlayerMissionLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/logic/StageLogic.h"

#include <rapidjson/document.h>

#include <ctime>
#include <set>

using namespace serverlogic;

namespace {

// The companion boost: the companion's pieces count twice for half an hour.
constexpr std::int32_t kOtomoBoost = 8000;
constexpr std::int32_t kOtomoBoostMinutes = 30;

// Reads the time in the process's local time zone, so the weekday and midnight that the period is
// built from are local ones. localtime_r fills the caller's own buffer instead of the shared one
// localtime uses.
std::tm localFields(std::int64_t seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm fields {};
    localtime_r(&time, &fields);
    return fields;
}

// Takes the fields by value, so the caller's copy of the day stays as it was while the clock time
// is replaced and mktime normalises the rest.
std::int64_t localTime(std::tm fields, int hour, int minute, int second)
{
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // -1 lets mktime work out whether summer time holds at the new clock time. The flag copied
    // from the input belongs to another hour and could shift the result by an hour.
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields));
}

// Both ends of the map range count. The order is that of the master table, and callers depend on
// it: the first unfinished entry is the current mission and front() opens a run. The pointers are
// borrowed from the master data.
std::vector<const OtomoQuroMissionMast*> missionsForMap(const ServerMasterDataManager& master, std::int32_t mapId)
{
    std::vector<const OtomoQuroMissionMast*> missions;
    for (const auto& [id, row] : master.getTables().otomoQuroMissionMasts)
        if (row->targetMapIdMin <= mapId && mapId <= row->targetMapIdMax)
            missions.push_back(row.get());
    return missions;
}

} // namespace

// Gives the Monday to Thursday window around now, or nothing outside it. With includeFriday a
// Friday still gets the period of its own week, whose endDate has by then passed, so a run can
// still be looked up after it has closed.
std::optional<OtomoMissionPeriod> PlayerMissionLogic::getOtomoMissionPeriod(bool includeFriday)
{
    const std::tm today = localFields(_server->getNow());
    const int weekday = today.tm_wday;
    // tm_wday counts from Sunday as 0, so 1 is Monday, 4 Thursday and 5 Friday.
    if (weekday < 1 || weekday > (includeFriday ? 5 : 4))
        return std::nullopt;
    OtomoMissionPeriod period;
    // Steps back to Monday's midnight and, below, forward to the last second of Thursday. On a
    // Wednesday (3) that is two days back and one day on; on a Friday (5) the end lies one day
    // back.
    const std::int64_t start = localTime(today, 0, 0, 0) - (weekday - 1) * 86400LL;
    period.startDate = start * 1000;
    period.endDate = (localTime(today, 23, 59, 59) + (4 - weekday) * 86400LL) * 1000;
    const std::tm monday = localFields(start);
    // Names the week by its Monday, so each day of the period gives the same seq. Monday 1 January
    // 2024 has tm_year 124 and tm_yday 0, which gives 124000, and the next Monday gives 124007.
    // tm_yday stays below 1000, so two years cannot share a value.
    period.seq = monday.tm_year * 1000LL + monday.tm_yday;
    return period;
}

bool PlayerMissionLogic::hasOtomoMissionStartArea(std::int64_t seq)
{
    return findFirst(_server->getPlayerDatabase().playerOtomoQuroMissionStartAreaList, [&](const auto& row) {
        return row.otomoQuroMissionSeq == seq;
    }) != nullptr;
}

// Finds the current mission: the first in table order whose count is below its target. It also
// writes: a mission reached for the first time gets its progress row here. Null means no period,
// no run started in it, or every mission finished.
const OtomoQuroMissionMast* PlayerMissionLogic::updateOtomoQuroMissions()
{
    const std::optional<OtomoMissionPeriod> period = getOtomoMissionPeriod(true);
    if (!period)
        return nullptr;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const auto* start = findFirst(database.playerOtomoQuroMissionStartAreaList,
        [&](const auto& row) { return row.otomoQuroMissionSeq == period->seq; });
    if (!start)
        return nullptr;
    auto& progress = database.playerOtomoQuroMissionProgressList;
    if (!findFirst(progress, [&](const auto& row) { return row.otomoQuroMissionSeq == period->seq; }))
        return nullptr;
    // Uses the map stored when the run started, not the player's newest one, so unlocking a map in
    // midweek does not change the set of missions.
    for (const OtomoQuroMissionMast* mission : missionsForMap(_server->getMasterData(), start->mapId)) {
        const auto* row = findFirst(progress, [&](const auto& p) {
            return p.otomoQuroMissionSeq == period->seq && p.otomoQuroMissionId == mission->otomoQuroMissionId;
        });
        // Each mission before this one has reached its target, so this is the next to open, and
        // its new row makes it current.
        if (!row) {
            auto made = std::make_unique<ServerPlayerOtomoQuroMissionProgressEntity>();
            made->playerId = playerRecordId(database);
            made->otomoQuroMissionSeq = period->seq;
            made->otomoQuroMissionId = mission->otomoQuroMissionId;
            progress.push_back(std::move(made));
            return mission;
        }
        if (row->currentCount < mission->targetCount)
            return mission;
    }
    return nullptr;
}

// Adds the otomo's pieces of one play to the run and carries any surplus into the next mission.
// With targets 20 and 50, a first count of 15 and 12 pieces, the first mission takes 5 and
// completes, and the second gets the other 7. Ids completed by this call are appended to just.
void PlayerMissionLogic::countOtomoQuroDelete(
    std::int64_t seq, MissionIdList& just, rapidjson::Document& doc, const StageResultLog& log)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const ServerPlayerQuroEntity* otomo = _server->getPlayerQuroLogic().getFirstSlotQuro();
    std::int64_t pieces = 0;
    if (otomo) {
        // Takes the first log entry of gimmick 1 that carries the otomo's id and ignores later
        // ones. Without an otomo in slot 0 the count stays 0.
        for (const PlayedGimmick& gimmick : log.playedGimmicks)
            if (gimmick.gimmickId == 1 && gimmick.quroId == otomo->quroId) {
                pieces = gimmick.count;
                break;
            }
    }
    // The count doubles when the log's double-count seq is this very play. 64 bits keep the
    // doubling and the sums below from overflowing; values are clamped where they go back to 32
    // bits.
    std::int64_t left = log.playSeq == log.doubleCountSeq ? pieces * 2 : pieces;
    // Written before the early return, so the answer has the field for a play without pieces or
    // without a run as well.
    doc.AddMember("otomoQuroDelCount", clampToInt32(left), doc.GetAllocator());
    if (pieces <= 0)
        return;
    std::set<std::int32_t> completed;
    while (left > 0) {
        // Asked again on each turn, because completing a mission below is what makes the next one
        // current.
        const OtomoQuroMissionMast* mission = updateOtomoQuroMissions();
        // A mission completed in this call coming back means the run is not of this seq: stop.
        if (!mission || !completed.insert(mission->otomoQuroMissionId).second)
            return;
        auto& progress = database.playerOtomoQuroMissionProgressList;
        auto* row = findFirst(progress, [&](const auto& p) {
            return p.otomoQuroMissionSeq == seq && p.otomoQuroMissionId == mission->otomoQuroMissionId;
        });
        // updateOtomoQuroMissions makes sure of a row for the present period, so a row can be
        // absent here just when seq names another one.
        if (!row) {
            auto made = std::make_unique<ServerPlayerOtomoQuroMissionProgressEntity>();
            made->playerId = playerRecordId(database);
            made->otomoQuroMissionSeq = seq;
            made->otomoQuroMissionId = mission->otomoQuroMissionId;
            // Taken before the move. The list owns the entity through a unique_ptr, so its address
            // stays good when the vector grows.
            row = made.get();
            progress.push_back(std::move(made));
        }
        // Strictly less: a count that lands exactly on the target completes the mission and leaves
        // 0 to carry, which ends the loop.
        if (row->currentCount + left < mission->targetCount) {
            row->currentCount = clampToInt32(row->currentCount + left);
            return;
        }
        just.push_back(mission->otomoQuroMissionId);
        // Spends just what the mission still lacked. The floor of 0 keeps a row already past its
        // target from adding pieces to the remainder.
        left -= std::max<std::int64_t>(0, static_cast<std::int64_t>(mission->targetCount) - row->currentCount);
        row->currentCount = std::max(row->currentCount, mission->targetCount);
    }
}

// Minutes a reward runs, or nothing for an id that is not a timed reward. Ordinary ids hold the
// item in front and the minutes in the last two digits: 30115 is item 301 for 15 minutes, while
// 30145 is refused because 45 is not a permitted length.
std::optional<std::int32_t> PlayerMissionLogic::otomoRewardMinutes(std::int32_t rewardCommodityId)
{
    const std::int32_t id = rewardCommodityId;
    if (id == 109 || id == 110)
        return static_cast<std::int32_t>(PlayerLogic::unlimitedCloverDuration(id) / 60000);
    if (id == kOtomoBoost)
        return kOtomoBoostMinutes;
    const std::int32_t item = id / 100;
    const std::int32_t minutes = id % 100;
    const bool knownItem = (item >= 301 && item <= 304) || (item >= 401 && item <= 403);
    if (knownItem && (minutes == 5 || minutes == 15 || minutes == 30 || minutes == 60))
        return minutes;
    return std::nullopt;
}

void PlayerMissionLogic::grantOtomoMissionReward(std::int32_t rewardCommodityId)
{
    PlayerLogic& players = _server->getPlayerLogic();
    const std::int32_t id = rewardCommodityId;
    const std::optional<std::int32_t> minutes = otomoRewardMinutes(id);
    // Unlimited clover has its own start call and does not use minutes. If it cannot be started
    // now, the same commodity goes out as a gift, and the gift badge is refreshed after the gift
    // is sent.
    if (id == 109 || id == 110) {
        ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
        if (player && !players.startUnlimitedClover(*player, id)) {
            players.sendGift(id, 1, 55);
            _server->getPlayerBadgeLogic().updateGiftBadge();
        }
        return;
    }
    if (!minutes)
        return;
    // The values 1 and 2 are the extraId and statusType that setDoubleSeqWhileActive looks for.
    // Item rewards below use the item number and status type 1, the pair
    // StageLogic::checkStageItems matches.
    if (id == kOtomoBoost)
        players.addSpecialStatus(1, *minutes, 2);
    else
        players.addSpecialStatus(id / 100, *minutes, 1);
}

// Writes the run's state into the answer and keeps the run itself in order: it drops old rows
// outside the period, reports a run already started, or starts a new one. A player who gets no run
// gets no fields.
void PlayerMissionLogic::writeOtomoQuroMission(rapidjson::Document& doc)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    auto& allocator = doc.GetAllocator();
    const std::optional<OtomoMissionPeriod> period = getOtomoMissionPeriod(true);
    if (!period) {
        database.playerOtomoQuroMissionStartAreaList.clear();
        database.playerOtomoQuroMissionProgressList.clear();
        return;
    }
    auto& progress = database.playerOtomoQuroMissionProgressList;
    // Copied before updateOtomoQuroMissions runs, since that call may add a row and the erase
    // below destroys some. A mission opened by that call is therefore not in held, and its id and
    // count are left out of this answer.
    std::vector<std::pair<std::int32_t, std::int32_t>> held;
    for (const auto& row : progress)
        if (row->otomoQuroMissionSeq == period->seq)
            held.emplace_back(row->otomoQuroMissionId, row->currentCount);
    if (!held.empty()) {
        if (const OtomoQuroMissionMast* mission = updateOtomoQuroMissions()) {
            const std::int32_t currentId = mission->otomoQuroMissionId;
            // Drops this period's rows with an id above the current mission's, so they start from
            // a fresh row when reached. Rows of other periods stay.
            std::erase_if(progress, [&](const auto& row) {
                return row->otomoQuroMissionSeq == period->seq && row->otomoQuroMissionId > currentId;
            });
            for (const auto& [id, count] : held) {
                if (id != currentId)
                    continue;
                doc.AddMember("otomoQuroMissionId", currentId, allocator);
                doc.AddMember("currentCount", count, allocator);
                doc.AddMember(
                    "otomoQuroMissionNormalMapValid", hasOtomoMissionStartArea(period->seq) ? 1 : 0, allocator);
                break;
            }
        }
        // Written even when every mission is finished and no mission id went out.
        doc.AddMember("otomoQuroMissionEndDate", period->endDate, allocator);
        return;
    }
    const ServerPlayerEntity* player = database.player.get();
    // On a Friday the period exists but ended on Thursday night, so a run in progress is reported
    // above while a new one is not started.
    if (!player || nowMs(*_server) > period->endDate)
        return;
    // A run needs stages left to play: a normal map beyond the newest unlocked one, or an open map
    // event stage not yet cleared.
    const bool somethingToPlay = player->lastUnlockedNormalMapId != _server->getStageLogic().getLastNormalMapId()
        || !_server->getEventLogic().areOpenMapEventStagesCleared();
    if (!somethingToPlay)
        return;
    const std::vector<const OtomoQuroMissionMast*> missions
        = missionsForMap(_server->getMasterData(), player->lastUnlockedNormalMapId);
    // Both rows are needed to start a run: updateOtomoQuroMissions returns null if either the
    // start area or a first progress row is absent. The start area also fixes the map for the rest
    // of the period.
    if (!missions.empty()) {
        auto start = std::make_unique<ServerPlayerOtomoQuroMissionStartAreaEntity>();
        start->playerId = player->playerId;
        start->otomoQuroMissionSeq = period->seq;
        start->mapId = player->lastUnlockedNormalMapId;
        database.playerOtomoQuroMissionStartAreaList.push_back(std::move(start));
        auto row = std::make_unique<ServerPlayerOtomoQuroMissionProgressEntity>();
        row->playerId = player->playerId;
        row->otomoQuroMissionSeq = period->seq;
        row->otomoQuroMissionId = missions.front()->otomoQuroMissionId;
        progress.push_back(std::move(row));
        doc.AddMember("otomoQuroMissionId", missions.front()->otomoQuroMissionId, allocator);
        doc.AddMember("currentCount", 0, allocator);
        doc.AddMember("otomoQuroMissionNormalMapValid", 1, allocator);
    }
    doc.AddMember("otomoQuroMissionEndDate", period->endDate, allocator);
}

// Stores playSeq while the companion boost is running. Otherwise the cache keeps its earlier
// value, which belongs to an older play.
bool PlayerMissionLogic::setDoubleSeqWhileActive(std::int64_t& cache, std::int64_t playSeq)
{
    const auto* status = findFirst(_server->getPlayerDatabase().playerSpecialStatusInfoList,
        [](const auto& row) { return row.statusType == 2 && row.extraId == 1; });
    // At expireDate itself the boost is already over, unlike the free items in StageLogic, which
    // still count at that instant.
    if (!status || nowMs(*_server) >= static_cast<std::int64_t>(status->expireDate))
        return false;
    cache = playSeq;
    return true;
}

// Normal, event and dinner plays each have a cache of their own, so starting a play in one mode
// does not overwrite the mark of another.
void PlayerMissionLogic::setOtomoQuroDelDoublePlaySeq(std::int64_t playSeq)
{
    setDoubleSeqWhileActive(_server->getPlayerDatabase().playerOtomoQuroDelDoublePlaySeqCache, playSeq);
}

void PlayerMissionLogic::setOtomoQuroDelDoubleEventPlaySeq(std::int64_t playSeq)
{
    setDoubleSeqWhileActive(_server->getPlayerDatabase().playerOtomoQuroDelDoubleEventPlaySeqCache, playSeq);
}

void PlayerMissionLogic::setOtomoQuroDelDoubleDinnerPlaySeq(std::int64_t playSeq)
{
    setDoubleSeqWhileActive(_server->getPlayerDatabase().playerOtomoQuroDelDoubleDinnerPlaySeqCache, playSeq);
}

// -1 stands for no doubled play.
void PlayerMissionLogic::clearOtomoQuroDelDoublePlaySeq()
{
    _server->getPlayerDatabase().playerOtomoQuroDelDoublePlaySeqCache = -1;
}

void PlayerMissionLogic::clearOtomoQuroDelDoubleEventPlaySeq()
{
    _server->getPlayerDatabase().playerOtomoQuroDelDoubleEventPlaySeqCache = -1;
}

void PlayerMissionLogic::clearOtomoQuroDelDoubleDinnerPlaySeq()
{
    _server->getPlayerDatabase().playerOtomoQuroDelDoubleDinnerPlaySeqCache = -1;
}
