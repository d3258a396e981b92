// Daily, area, dinner area, event area and all-area missions; claims and answers.
#include "game/server/logic/PlayerMissionLogic.h"

#include "game/json/CheckedJson.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/DinnerLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/logic/ProfilePictureLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/logic/TitleLogic.h"

#include <rapidjson/document.h>

#include <ctime>

using namespace serverlogic;

namespace {

// Type 810 daily missions take their target from here: lotDailyMissions indexes this array with a
// random number modulo 7, so the literal there must equal the number of entries. A shorter array
// would be read past its end, and entries beyond the seventh would not be drawn.
constexpr std::int32_t kMissionItemTargets[] = { 301, 302, 303, 304, 401, 402, 403 };

// What a claim of more than one mission may hand out.
bool isAreaBatchCommodity(std::int32_t id)
{
    // This set overlaps isAddedCommodity but is not a superset of it: 110 and 111 are absent. So
    // are 801, 1501, 1502, 6010 and 6011. In a batch claim deliverMissionReward refuses all of
    // these, and the progress row stays unreceived, so the mission can still be claimed singly.
    return id == 101 || isInRange(id, 301, 304) || isInRange(id, 401, 403) || id == 503 || id == 511 || id == 512
        || id == 621 || isInRange(id, 631, 633) || id == 920 || id == 1101 || id == 2101 || id == 6000
        || isInRange(id, 7000, 7006) || id == 270001;
}

// These ids go through PlayerLogic::addCommodity, which may refuse at a limit;
// deliverMissionReward then sends the amount as a gift instead. An id added here leaves its other
// branch in that method, because this test comes first.
bool isAddedCommodity(std::int32_t id)
{
    return id == 101 || id == 110 || id == 111 || isInRange(id, 301, 304) || isInRange(id, 401, 403) || id == 503
        || id == 511 || id == 512 || id == 2101;
}

// Gives a key that is the same for all times of one local day. tm_year counts from 1900 and
// tm_yday from 0, so 1 February 2024 becomes 124 * 1000 + 31 = 124031. The day of the year stays
// at or below 365, so the factor 1000 keeps the years apart and the keys ascending.
std::int32_t missionLocalDaySeq(std::int64_t seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm fields {};
    // The reentrant form fills the local struct instead of a buffer shared by the whole process,
    // and it follows the time zone of the process.
    localtime_r(&time, &fields);
    return fields.tm_year * 1000 + fields.tm_yday;
}

// Writes the four members shared by the mission answers, so that only the name of the id member
// differs between the tables.
template <class Row>
void addMissionMembers(rapidjson::Value& entry, rapidjson::Document& doc, const char* idKey, std::int32_t id,
    std::int32_t currentCount, std::int32_t received, const MissionIdList& just)
{
    auto& allocator = doc.GetAllocator();
    // StringRef keeps the pointer and does not copy the text, so idKey must outlive the document.
    // The callers pass string literals, which do.
    entry.AddMember(rapidjson::StringRef(idKey), id, allocator);
    entry.AddMember("currentCount", currentCount, allocator);
    entry.AddMember("isReceivedReward", received, allocator);
    // Tells whether this request brought the mission to its target: just holds the ids gathered
    // while counting. The answer carries 1 or 0, not a JSON boolean.
    entry.AddMember("isJustAchieved", containsId(just, id) ? 1 : 0, allocator);
}

// The received flag is written as a fixed 0 because the lists come from the update methods below,
// which keep only rows whose reward has not been received.
void writeProgressList(rapidjson::Document& doc, const char* idKey, const MissionProgressList& list,
    const MissionIdList& just, rapidjson::Value& out)
{
    // Replaces whatever out held before, so an empty list is answered as an empty array and not as
    // null.
    out.SetArray();
    for (const auto& [id, currentCount] : list) {
        rapidjson::Value entry(rapidjson::kObjectType);
        addMissionMembers<void>(entry, doc, idKey, id, currentCount, 0, just);
        // PushBack moves the value into the array and leaves entry null, which is why a new object
        // is made on each pass.
        out.PushBack(entry, doc.GetAllocator());
    }
}

// Splits on commas and silently drops the pieces that are not whole int32 numbers. For "12,,7x,30"
// the pieces are "12", "", "7x" and "30", and the result is 12 and 30. Order and duplicates are
// kept, and an empty text gives an empty list.
std::vector<std::int32_t> parseIdList(const std::string& text)
{
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    // With start equal to the size there is still one empty piece to read, as after a trailing
    // comma, and substr accepts that position. After the last piece start becomes size + 1, which
    // ends the loop.
    while (start <= text.size()) {
        // find returns npos when no comma is left; the minimum turns that into the end of the
        // text, so the last piece needs no special case.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string piece = text.substr(start, comma - start);
        char* end = nullptr;
        const long value = std::strtol(piece.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so a terminator at end means the
        // whole piece was a number. The empty piece needs its own test: it also ends on the
        // terminator and would otherwise be added as 0. The range test comes before the narrowing
        // cast.
        if (!piece.empty() && end && *end == '\0' && value >= std::numeric_limits<std::int32_t>::min()
            && value <= std::numeric_limits<std::int32_t>::max())
            ids.push_back(static_cast<std::int32_t>(value));
        start = comma + 1;
    }
    return ids;
}

// Only these gimmicks enter the sums for mission types 300, 310, 400 and 401. Type 320 does not
// use this set and looks at gimmick 1 alone.
bool isMissionCharacterPiece(std::int32_t gimmickId)
{
    return gimmickId == 1 || gimmickId == 11 || gimmickId == 21;
}

// Used for mission type 900 by both evaluateCondition and updateStageMissions. Being in this set
// is not enough there: findConditionType must also return something other than 0 for the gimmick.
bool isSpecialObject(std::int32_t gimmickId)
{
    return gimmickId == 10001 || gimmickId == 10002 || gimmickId == 10003 || gimmickId == 20000;
}

// Mission types whose own number is compared with the result of findConditionType. The gaps
// matter: 509, for example, lies between two ranges, so evaluateCondition returns 0 for it.
bool isConditionMapType(std::int32_t type)
{
    return isInRange(type, 502, 508) || isInRange(type, 510, 560) || isInRange(type, 901, 909)
        || isInRange(type, 1502, 1511);
}

} // namespace

// Brings an area row into the shape shared by the four mission tables, so that one set of methods
// can count, evaluate and claim them. The table member later selects the progress list that the
// entry belongs to.
MissionEntry MissionEntry::fromArea(const AreaMissionMast& row)
{
    MissionEntry entry;
    entry.missionId = row.areaMissionId;
    entry.missionType = row.missionType;
    entry.mapId = row.areaMapId;
    entry.targetId = row.targetId;
    entry.targetScore = row.targetScore;
    entry.count = row.count;
    entry.rewardCommodityId = row.rewardCommodityId;
    // No parameter is taken from the area row. deliverMissionReward passes this -1 on wherever its
    // branch uses a parameter, as for commodities 801, 1501 and 1502.
    entry.rewardParamId = -1;
    entry.rewardAmount = row.rewardAmount;
    entry.table = MissionTable::Area;
    // Must equal the play kind that countStageResultMissions puts into its log, since a type 1300
    // mission counts only when the two agree.
    entry.playKind = 0;
    entry.receiptKind = 1;
    return entry;
}

// Area and dinner rows both call their id areaMissionId, so the id alone does not tell them apart.
// The table member set here does, and it must stay in step with the factory that is used.
MissionEntry MissionEntry::fromDinnerArea(const DinnerAreaMissionMast& row)
{
    MissionEntry entry;
    entry.missionId = row.areaMissionId;
    entry.missionType = row.missionType;
    entry.mapId = row.areaMapId;
    entry.targetId = row.targetId;
    entry.targetScore = row.targetScore;
    entry.count = row.count;
    entry.rewardCommodityId = row.rewardCommodityId;
    entry.rewardParamId = -1;
    entry.rewardAmount = row.rewardAmount;
    entry.table = MissionTable::DinnerArea;
    // Has three effects in evaluateCondition: it must match the kind of a dinner log for type
    // 1300, it selects map kind 3 for gimmick lookups, and it sends type 9000 to the dinner check.
    entry.playKind = 3;
    entry.receiptKind = 3;
    return entry;
}

// Unlike the area and dinner factories, this one carries the row's reward parameter, so the
// rewards that are identified by a parameter get a real value.
MissionEntry MissionEntry::fromEventArea(const EventAreaMissionMast& row)
{
    MissionEntry entry;
    entry.missionId = row.eventAreaMissionId;
    entry.missionType = row.missionType;
    entry.mapId = row.areaMapId;
    entry.targetId = row.targetId;
    entry.targetScore = row.targetScore;
    entry.count = row.count;
    entry.rewardCommodityId = row.rewardCommodityId;
    entry.rewardParamId = row.rewardParamId;
    entry.rewardAmount = row.rewardAmount;
    entry.table = MissionTable::EventArea;
    // Matches the logs of event plays and event tickets, which carry play kind 1; type 1300
    // missions compare the two.
    entry.playKind = 1;
    entry.receiptKind = 2;
    return entry;
}

MissionEntry MissionEntry::fromEventAllArea(const EventAllAreaMissionMast& row)
{
    MissionEntry entry;
    entry.missionId = row.eventAllAreaMissionId;
    entry.missionType = row.missionType;
    // For this table mapId holds a mission group and not a map. addAreaMissionProgress relies on
    // that when it forwards the entry with mapId as the group.
    entry.mapId = row.eventAllAreaMissionGroup;
    entry.targetId = row.targetId;
    entry.targetScore = row.targetScore;
    entry.count = row.count;
    entry.rewardCommodityId = row.rewardCommodityId;
    entry.rewardParamId = row.rewardParamId;
    entry.rewardAmount = row.rewardAmount;
    entry.table = MissionTable::EventAllArea;
    // With kind 0, a type 1300 mission of this table can match a stage or trial log but not an
    // event log (1) or a dinner log (3).
    entry.playKind = 0;
    entry.receiptKind = 5;
    return entry;
}

// --- Daily missions ----------------------------------------------------------------------------------

std::unique_ptr<ServerPlayerDailyMissionProgressEntity> PlayerMissionLogic::lotDailyMissions(std::int32_t starCount)
{
    // Random numbers are used in a fixed order: the mission, then the count, then a target if the
    // type needs one. The new row is handed to the caller and not added to the database here;
    // nullptr means that no mission could be drawn for this star count.
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    std::vector<const DailyMissionMast*> candidates;
    std::int64_t sum = 0;
    for (const auto& [id, row] : _server->getMasterData().getTables().dailyMissionMasts) {
        // Both bounds are inclusive. A negative weight counts as 0 here and again in the drawing
        // loop; the two loops must treat weights alike, or the remainder would not fit the running
        // total.
        if (row->starMin <= starCount && starCount <= row->starMax) {
            candidates.push_back(row.get());
            sum += std::max(0, row->weight);
        }
    }
    // Drawn before the sum is checked, so one number is used up even when there is no candidate.
    const std::int64_t r1 = InsideServer::drawRandom();
    if (sum <= 0)
        return nullptr;
    const DailyMissionMast* drawn = nullptr;
    std::int64_t running = 0;
    // Picks the first row whose running total exceeds the remainder. With weights 3, 0 and 5 the
    // sum is 8; r1 = 11 leaves 3, the totals run 3, 3, 8, and the third row is drawn. A row of
    // weight 0 does not move the total, so it is never the one drawn.
    for (const DailyMissionMast* row : candidates) {
        running += std::max(0, row->weight);
        if (running != 0 && running > r1 % sum) {
            drawn = row;
            break;
        }
    }
    if (!drawn)
        return nullptr;

    const std::int64_t r2 = InsideServer::drawRandom();
    // Counts the values from countMin to countMax in steps of countStep, both ends included. For
    // 10 to 30 in steps of 5 that is 20 / 5 + 1 = 5 values; r2 = 13 selects index 3, and the count
    // is 10 + 15 = 25. A step of 0 leaves a single value, countMin.
    std::int64_t steps = 1;
    if (drawn->countStep != 0)
        steps = (static_cast<std::int64_t>(drawn->countMax) - drawn->countMin) / drawn->countStep + 1;
    // A countMax below countMin can bring the result to 0 or less: 10 down to 5 in steps of 5
    // gives 0, and the modulo below would divide by zero. Raised to 1, the count is simply
    // countMin.
    steps = std::max<std::int64_t>(steps, 1);
    // The product is formed in 64 bits and brought into int32 range only at the end, so a large
    // step cannot overflow on the way.
    const std::int32_t count
        = clampToInt32(drawn->countMin + static_cast<std::int64_t>(drawn->countStep) * (r2 % steps));

    // Stays -1 for mission types without a target, and for type 310 when the player has no
    // characters.
    std::int32_t target = -1;
    if (drawn->missionType == 310) {
        // Without characters there is nothing to target: no third number is drawn.
        const auto n = static_cast<std::int64_t>(database.playerQuroList.size());
        if (n > 0)
            target = database.playerQuroList[static_cast<std::size_t>(InsideServer::drawRandom() % n)]->quroId;
    } else if (drawn->missionType == 810) {
        target = kMissionItemTargets[InsideServer::drawRandom() % 7];
    }

    // The target and the count are stored in the progress row itself because the master row holds
    // only the range they were drawn from.
    auto row = std::make_unique<ServerPlayerDailyMissionProgressEntity>();
    // Ties the row to the local day of the server time, using the day key and not a timestamp.
    row->dailyMissionLotSeq = missionLocalDaySeq(_server->getNow());
    row->playerId = playerRecordId(database);
    row->dailyMissionId = drawn->dailyMissionId;
    row->targetId = target;
    row->count = count;
    row->currentCount = 0;
    return row;
}

// --- Progress ----------------------------------------------------------------------------------------

namespace {

// Adds to the first row found (appending one made by `make` when none): true when the target
// is reached by this count.
template <class Row, class Find, class Make>
bool addProgress(RecordList<Row>& list, Find find, Make make, std::int64_t amount, std::int32_t target)
{
    // Returning before the search means that an amount of 0 does not create an empty progress row.
    if (amount <= 0)
        return false;
    Row* row = findFirst(list, find);
    // A finished mission no longer grows and no longer reports true, so only the call that crosses
    // the target does. With target 10 and count 8, adding 5 stores 13 and returns true; the next
    // call returns false and leaves 13.
    if (row && row->currentCount >= target)
        return false;
    if (!row) {
        list.push_back(make());
        // Taken from the list after the append, because make() has given up ownership of the row
        // by then.
        row = list.back().get();
    }
    // The sum is not cut down to the target, so the stored count may end above it.
    row->currentCount = saturatingAdd(row->currentCount, amount);
    return row->currentCount >= target;
}

} // namespace

// Counts one entry in the progress list of its table and returns true only when this call reaches
// the target. A mission without a row gets one on its first positive amount.
bool PlayerMissionLogic::addAreaMissionProgress(const MissionEntry& entry, std::int64_t amount)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const std::string& playerId = playerRecordId(database);
    switch (entry.table) {
    case MissionTable::Area:
        return addProgress(
            database.playerAreaMissionProgressList,
            [&](const auto& row) { return row.areaMissionId == entry.missionId; },
            [&] {
                auto row = std::make_unique<ServerPlayerAreaMissionProgressEntity>();
                row->playerId = playerId;
                row->areaMissionId = entry.missionId;
                return row;
            },
            amount, entry.count);
    case MissionTable::DinnerArea:
        return addProgress(
            database.playerDinnerAreaMissionProgressList,
            [&](const auto& row) { return row.areaMissionId == entry.missionId; },
            [&] {
                auto row = std::make_unique<ServerPlayerDinnerAreaMissionProgressEntity>();
                row->playerId = playerId;
                row->areaMissionId = entry.missionId;
                return row;
            },
            amount, entry.count);
    case MissionTable::EventArea:
        return addProgress(
            database.playerEventAreaMissionProgressList,
            [&](const auto& row) { return row.eventAreaMissionId == entry.missionId; },
            [&] {
                auto row = std::make_unique<ServerPlayerEventAreaMissionProgressEntity>();
                row->playerId = playerId;
                // Event area rows also record the map, but the search above uses the mission id
                // alone.
                row->mapId = entry.mapId;
                row->eventAreaMissionId = entry.missionId;
                return row;
            },
            amount, entry.count);
    case MissionTable::EventAllArea:
        // Here the group comes from the entry itself. Code that walks the open groups calls
        // addEventAllAreaMissionProgress directly and names the group it is working on.
        return addEventAllAreaMissionProgress(entry, entry.mapId, amount);
    }
    return false;
}

// The group is a separate argument because callers pass the open group they are counting for,
// which need not be read from the entry.
bool PlayerMissionLogic::addEventAllAreaMissionProgress(
    const MissionEntry& entry, std::int32_t group, std::int64_t amount)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const std::string& playerId = playerRecordId(database);
    return addProgress(
        database.playerEventAllAreaMissionProgressList,
        [&](const auto& row) {
            // Mission id and group form the key together, so one mission counted under two groups
            // keeps two separate counts.
            return row.eventAllAreaMissionId == entry.missionId && row.eventAllAreaMissionGroup == group;
        },
        [&] {
            auto row = std::make_unique<ServerPlayerEventAllAreaMissionProgressEntity>();
            row->playerId = playerId;
            row->eventAllAreaMissionId = entry.missionId;
            row->eventAllAreaMissionGroup = group;
            return row;
        },
        amount, entry.count);
}

// The results are dropped: a mission that reaches its target through play-time counting is not
// reported to the caller as just achieved.
void PlayerMissionLogic::applyMissionProgress(const std::vector<MissionEntry>& entries, std::int64_t amount)
{
    for (const MissionEntry& entry : entries)
        addAreaMissionProgress(entry, amount);
}

// --- Play-time counting ------------------------------------------------------------------------------

void PlayerMissionLogic::countStagePlayMissions(
    const MissionIdList& openGroups, std::int32_t stageId, std::int32_t amount, std::int32_t conditionType)
{
    // conditionType is compared directly with the mission type and amount is added unchanged;
    // evaluateCondition plays no part at play time. The entries are for the map that the stage
    // belongs to.
    const ServerMasterDataManager& master = _server->getMasterData();
    // An unknown stage id skips only the area missions. The missions of the open groups are still
    // counted below.
    if (const StageMast* stage = master.getStageMast(stageId)) {
        std::vector<MissionEntry> entries;
        for (const auto& [id, row] : master.getTables().areaMissionMasts)
            if (row->areaMapId == stage->mapId && row->missionType == conditionType)
                entries.push_back(MissionEntry::fromArea(*row));
        applyMissionProgress(entries, amount);
    }
    countQuroMissions(openGroups, amount, conditionType);
}

void PlayerMissionLogic::countEventPlayMissions(
    const MissionIdList& openGroups, std::int32_t eventStageId, std::int32_t amount, std::int32_t conditionType)
{
    // Same path as for normal stages, but the map is found through the event stage table and the
    // progress goes to the event area list. The two stage id spaces must not be mixed up.
    const ServerMasterDataManager& master = _server->getMasterData();
    if (const EventStageMast* stage = master.getEventStageMast(eventStageId)) {
        std::vector<MissionEntry> entries;
        for (const auto& [id, row] : master.getTables().eventAreaMissionMasts)
            if (row->areaMapId == stage->mapId && row->missionType == conditionType)
                entries.push_back(MissionEntry::fromEventArea(*row));
        applyMissionProgress(entries, amount);
    }
    countQuroMissions(openGroups, amount, conditionType);
}

void PlayerMissionLogic::countDinnerPlayMissions(
    const MissionIdList& openGroups, std::int32_t dinnerStageId, std::int32_t amount, std::int32_t conditionType)
{
    // The dinner form of the play-time count: the map comes from the dinner stage, and an unknown
    // stage again leaves only the open groups to be counted.
    const ServerMasterDataManager& master = _server->getMasterData();
    if (const DinnerStageMast* stage = master.getDinnerStageMast(dinnerStageId)) {
        std::vector<MissionEntry> entries;
        for (const auto& [id, row] : master.getTables().dinnerAreaMissionMasts)
            if (row->areaMapId == stage->mapId && row->missionType == conditionType)
                entries.push_back(MissionEntry::fromDinnerArea(*row));
        applyMissionProgress(entries, amount);
    }
    countQuroMissions(openGroups, amount, conditionType);
}

// Common second half of the three play counters. The order of openGroups matters: with groups 5, 6
// and 7 and no missions for 6, group 5 is counted and group 7 is not reached.
void PlayerMissionLogic::countQuroMissions(
    const MissionIdList& openGroups, std::int32_t amount, std::int32_t conditionType)
{
    const auto& missions = _server->getMasterData().getTables().eventAllAreaMissionMasts;
    for (std::int32_t group : openGroups) {
        // Set by any mission of the group, before the type is compared. A group whose missions are
        // all of other types therefore does not stop the walk.
        bool groupHasMissions = false;
        for (const auto& [id, row] : missions) {
            if (row->missionGroupId != group)
                continue;
            groupHasMissions = true;
            if (row->missionType == conditionType)
                addEventAllAreaMissionProgress(MissionEntry::fromEventAllArea(*row), group, amount);
        }
        // Play-time counting stops at the first open group without missions.
        if (!groupHasMissions)
            break;
    }
}

// --- Result-time counting ----------------------------------------------------------------------------

void PlayerMissionLogic::countResultMissions(MissionTable table, const MissionIdList& openGroups, std::int32_t mapId,
    const StageResultLog& log, std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust)
{
    // Works in two passes over the same log: first the map's missions of the chosen table, with
    // achieved ids going to areaJust, then the missions of the open groups, with ids going to
    // allAreaJust. The lists are appended to and not cleared.
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const ServerMasterTables& tables = _server->getMasterData().getTables();
    std::vector<MissionEntry> entries;
    // Generic over master table and progress list. idOf is needed because the progress rows name
    // their id member differently, and make turns the row into an entry of the right table.
    auto collect = [&](const auto& missions, auto& rows, auto idOf, auto make) {
        for (const auto& [id, row] : missions) {
            if (row->areaMapId != mapId)
                continue;
            // The init capture id = id is needed because C++17 does not let a lambda capture a
            // structured binding directly.
            const auto* progress = findFirst(rows, [&, id = id](const auto& p) { return idOf(p) == id; });
            // A missing progress row means that nothing has been counted yet, so the mission is
            // still open. Finished missions are left out before any condition is evaluated.
            if (!progress || progress->currentCount < row->count)
                entries.push_back(make(*row));
        }
    };
    switch (table) {
    case MissionTable::Area:
        collect(
            tables.areaMissionMasts, database.playerAreaMissionProgressList,
            [](const auto& p) { return p.areaMissionId; }, &MissionEntry::fromArea);
        break;
    case MissionTable::DinnerArea:
        collect(
            tables.dinnerAreaMissionMasts, database.playerDinnerAreaMissionProgressList,
            [](const auto& p) { return p.areaMissionId; }, &MissionEntry::fromDinnerArea);
        break;
    case MissionTable::EventArea:
        collect(
            tables.eventAreaMissionMasts, database.playerEventAreaMissionProgressList,
            [](const auto& p) { return p.eventAreaMissionId; }, &MissionEntry::fromEventArea);
        break;
    // This table has no missions tied to a map, so entries stays empty and only the second pass
    // below does any work.
    case MissionTable::EventAllArea:
        break;
    }
    evaluateResultMissions(log, entries, mapId, resultKind, areaJust);
    evaluateEventAllAreaResultMissions(log, openGroups, resultKind, allAreaJust);
}

// Unlike countQuroMissions, this walk goes through all open groups: one without missions yields an
// empty entry list and the next group follows.
void PlayerMissionLogic::evaluateEventAllAreaResultMissions(
    const StageResultLog& log, const MissionIdList& openGroups, std::int32_t resultKind, MissionIdList& allAreaJust)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const auto& missions = _server->getMasterData().getTables().eventAllAreaMissionMasts;
    for (std::int32_t group : openGroups) {
        std::vector<MissionEntry> entries;
        for (const auto& [id, row] : missions) {
            if (row->missionGroupId != group)
                continue;
            // Looked up by id and group, the same key under which addEventAllAreaMissionProgress
            // stores the row. With the id alone, a count finished in one group would hide the
            // mission in another.
            const auto* progress
                = findFirst(database.playerEventAllAreaMissionProgressList, [&, id = id](const auto& p) {
                      return p.eventAllAreaMissionId == id && p.eventAllAreaMissionGroup == group;
                  });
            if (!progress || progress->currentCount < row->count)
                entries.push_back(MissionEntry::fromEventAllArea(*row));
        }
        // The group travels in the mapId parameter, where evaluateResultMissions uses it as the
        // group for entries of this table.
        evaluateResultMissions(log, entries, group, resultKind, allAreaJust);
    }
}

// Turns the request into a log once and uses it for both passes. The double-count sequence comes
// from the cache for normal stages; event and dinner plays each have their own cache, so a
// sequence stored for one mode is not compared with plays of another.
void PlayerMissionLogic::countStageResultMissions(const MissionIdList& openGroups, std::int32_t mapId,
    const rapidjson::Value& request, std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust)
{
    const StageResultLog log
        = writeStageResultLog(request, 0, _server->getPlayerDatabase().playerOtomoQuroDelDoublePlaySeqCache);
    countResultMissions(MissionTable::Area, openGroups, mapId, log, resultKind, areaJust, allAreaJust);
}

// Play kind 1 in the log is what lets type 1300 missions of the event area table match. The map id
// must be that of the event map, since it selects the missions.
void PlayerMissionLogic::countEventResultMissions(const MissionIdList& openGroups, std::int32_t mapId,
    const rapidjson::Value& request, std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust)
{
    const StageResultLog log
        = writeStageResultLog(request, 1, _server->getPlayerDatabase().playerOtomoQuroDelDoubleEventPlaySeqCache);
    countResultMissions(MissionTable::EventArea, openGroups, mapId, log, resultKind, areaJust, allAreaJust);
}

// Play kind 3 matches the entries made by fromDinnerArea. The sequence for doubled counts comes
// from the dinner cache.
void PlayerMissionLogic::countDinnerResultMissions(const MissionIdList& openGroups, std::int32_t mapId,
    const rapidjson::Value& request, std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust)
{
    const StageResultLog log
        = writeStageResultLog(request, 3, _server->getPlayerDatabase().playerOtomoQuroDelDoubleDinnerPlaySeqCache);
    countResultMissions(MissionTable::DinnerArea, openGroups, mapId, log, resultKind, areaJust, allAreaJust);
}

// A ticket brings no request, so the log is built from the stage and the score alone. With no
// gimmicks put into it, conditions that sum gimmicks get nothing from a ticket, while those on
// clearing, score or last stage still can.
void PlayerMissionLogic::countTicketMissions(const MissionIdList& openGroups, std::int32_t mapId, std::int32_t stageId,
    std::int32_t score, std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust)
{
    const StageResultLog log = makeTicketResultLog(playerRecordId(_server->getPlayerDatabase()), stageId, score);
    countResultMissions(MissionTable::Area, openGroups, mapId, log, resultKind, areaJust, allAreaJust);
}

void PlayerMissionLogic::countEventTicketMissions(const MissionIdList& openGroups, std::int32_t mapId,
    std::int32_t eventStageId, std::int32_t score, std::int32_t resultKind, MissionIdList& areaJust,
    MissionIdList& allAreaJust)
{
    StageResultLog log = makeTicketResultLog(playerRecordId(_server->getPlayerDatabase()), eventStageId, score);
    // The log built for tickets is not specific to events. Without this line a type 1300 event
    // area mission, whose entry has kind 1, would not match the ticket.
    log.playKind = 1;
    countResultMissions(MissionTable::EventArea, openGroups, mapId, log, resultKind, areaJust, allAreaJust);
}

// A trial belongs to no map here, so only the missions of the open groups are evaluated and there
// is no list for area missions. The log is written as for a normal stage, with play kind 0.
void PlayerMissionLogic::countTrialResultMissions(const MissionIdList& openGroups, const rapidjson::Value& request,
    std::int32_t resultKind, MissionIdList& allAreaJust)
{
    const StageResultLog log
        = writeStageResultLog(request, 0, _server->getPlayerDatabase().playerOtomoQuroDelDoublePlaySeqCache);
    evaluateEventAllAreaResultMissions(log, openGroups, resultKind, allAreaJust);
}

// Dojo results count exactly as trial results do, so a change to the trial path changes both.
void PlayerMissionLogic::countDojoResultMissions(const MissionIdList& openGroups, const rapidjson::Value& request,
    std::int32_t resultKind, MissionIdList& allAreaJust)
{
    countTrialResultMissions(openGroups, request, resultKind, allAreaJust);
}

// evaluateCondition returns 0 for type 9300, so evaluating a dinner result does not move these
// missions. Their amount is given by the caller and goes straight into the progress.
void PlayerMissionLogic::countDinnerAreaClearMissions(
    std::int32_t mapId, MissionIdList& dinnerJust, std::int32_t amount)
{
    if (amount <= 0)
        return;
    for (const auto& [id, row] : _server->getMasterData().getTables().dinnerAreaMissionMasts) {
        if (row->areaMapId != mapId || row->missionType != 9300)
            continue;
        // Only missions that reach their target through this call are reported; the others just
        // grow.
        if (addAreaMissionProgress(MissionEntry::fromDinnerArea(*row), amount))
            dinnerJust.push_back(id);
    }
}

// --- Claims ----------------------------------------------------------------------------------------

namespace {

void markReceived(std::int16_t& flag)
{
    flag = 1;
}

} // namespace

// Hands out one reward and tells whether it may be marked as received. A reward diverted to the
// gift box counts as received; on false claimRow leaves the mission open for a later claim.
bool PlayerMissionLogic::deliverMissionReward(const MissionEntry& entry, bool batch, MissionIdList& beginnerJust)
{
    const std::int32_t commodity = entry.rewardCommodityId;
    const std::int32_t amount = entry.rewardAmount;
    // The check comes before anything is handed out, so a refusal has no side effects. Only
    // negative amounts are refused; an amount of 0 goes on to the branches.
    if ((batch && !isAreaBatchCommodity(commodity)) || amount < 0)
        return false;
    PlayerLogic& players = _server->getPlayerLogic();
    bool received = false;
    bool toGiftBox = false;
    if (isAddedCommodity(commodity)) {
        const std::int32_t status = players.addCommodity(commodity, amount);
        // At the limit nothing is lost: the full amount goes to the gift box, and the claim still
        // succeeds. Any status other than these two leaves received false.
        if (status == PlayerLogic::kRefusedAtLimit) {
            players.sendGift(commodity, amount, 2);
            toGiftBox = true;
        }
        received = status == PlayerLogic::kReceived || status == PlayerLogic::kRefusedAtLimit;
    } else if (commodity == 621 || isInRange(commodity, 631, 633) || commodity == 1101) {
        // These commodities do not go to the player directly but are sent as gifts together with
        // the reward parameter. For area and dinner missions that parameter is -1.
        players.sendGiftWithNumber(commodity, amount, 7, 0, entry.rewardParamId);
        received = toGiftBox = true;
    } else if (commodity == 801) {
        // The parameter, not the amount, names the character to grant. This is the only branch
        // that uses beginnerJust. A refusal at the limit is answered with a gift, as for the added
        // commodities.
        const std::int32_t status = players.grantQuro(entry.rewardParamId, beginnerJust);
        if (status == PlayerLogic::kRefusedAtLimit) {
            players.sendGift(801, amount, 2);
            toGiftBox = true;
        }
        received = status == PlayerLogic::kReceived || status == PlayerLogic::kRefusedAtLimit;
    } else if (commodity == 920) {
        _server->getActivityLogic().addActivityTickets(amount);
        received = true;
    } else if (commodity == 1501) {
        _server->getTitleLogic().addTitleSilently(entry.rewardParamId);
        received = true;
    } else if (commodity == 1502) {
        _server->getProfilePictureLogic().addProfilePicture(entry.rewardParamId);
        received = true;
    } else if (commodity == 6000) {
        // Splits the amount into gifts of 5 and one for the rest. For 13 there are two gifts of 5
        // and one of 3; for 10 there are two gifts and no rest. The last argument differs between
        // the full gifts and the rest.
        for (std::int32_t i = 0; i < amount / 5; ++i)
            players.sendGift(6000, 5, 47);
        if (amount % 5 > 0)
            players.sendGift(6000, amount % 5, 7);
        received = toGiftBox = true;
    } else if (commodity == 6010 || commodity == 6011) {
        // Sends each unit as its own gift, so an amount of 3 makes three gifts of 1 and not one
        // gift of 3.
        for (std::int32_t i = 0; i < amount; ++i)
            players.sendGift(commodity, 1, 7);
        received = toGiftBox = true;
    } else if (isInRange(commodity, 7000, 7006) || commodity == 270001) {
        received = true;
    }
    // Refreshed once, after all gifts have been sent, and only when this claim used the gift box.
    if (received && toGiftBox)
        _server->getPlayerBadgeLogic().updateGiftBadge();
    return received;
}

namespace {

// A claim: the first row of the mission id must be achieved and unreceived; the reward goes out
// and that same row is marked.
template <class Row, class Find>
std::int32_t claimRow(PlayerMissionLogic& logic, RecordList<Row>& rows, Find find, const MissionEntry* entry,
    std::int32_t answer, bool batch, MissionIdList& beginnerJust, bool* received)
{
    // The pointer is optional. It is cleared first so that the early return below also leaves a
    // defined answer.
    if (received)
        *received = false;
    Row* row = findFirst(rows, find);
    // The order matters: row and entry are tested before they are used. A missing row, an unknown
    // mission, a count below the target and a reward already received all answer 0, with nothing
    // handed out.
    if (!row || !entry || row->currentCount < entry->count || row->isReceivedReward > 0)
        return 0;
    // Records are held by pointer, so rows the reward appends leave this one where it is.
    const bool handedOut = logic.deliverMissionReward(*entry, batch, beginnerJust);
    // Marked only after the delivery has succeeded, so a refused reward leaves the row claimable.
    if (handedOut)
        markReceived(row->isReceivedReward);
    if (received)
        *received = handedOut;
    // Returned even when the delivery was refused. A batch claim of commodity 801, for example,
    // returns the answer with *received set to false, so callers that need the outcome must pass
    // received and not rely on the return value.
    return answer;
}

} // namespace

// Answers with the map id of the mission, or 0 when it cannot be claimed. An unknown mission id
// gives claimRow a null entry, which it turns into 0 before anything is delivered.
std::int32_t PlayerMissionLogic::receiveAreaMissionReward(
    std::int32_t missionId, bool batch, MissionIdList& beginnerJust, bool* received)
{
    const AreaMissionMast* mission = _server->getMasterData().getAreaMissionMast(missionId);
    const std::optional<MissionEntry> entry = mission ? std::optional(MissionEntry::fromArea(*mission)) : std::nullopt;
    return claimRow(
        *this, _server->getPlayerDatabase().playerAreaMissionProgressList,
        [&](const auto& row) { return row.areaMissionId == missionId; }, entry ? &*entry : nullptr,
        mission ? mission->areaMapId : 0, batch, beginnerJust, received);
}

// The same claim over the dinner tables. Master row, entry and progress list must all be the
// dinner ones, because the id member has the same name in the area rows and a mix-up would still
// compile.
std::int32_t PlayerMissionLogic::receiveDinnerAreaMissionReward(
    std::int32_t missionId, bool batch, MissionIdList& beginnerJust, bool* received)
{
    const DinnerAreaMissionMast* mission = _server->getMasterData().getDinnerAreaMissionMast(missionId);
    const std::optional<MissionEntry> entry
        = mission ? std::optional(MissionEntry::fromDinnerArea(*mission)) : std::nullopt;
    return claimRow(
        *this, _server->getPlayerDatabase().playerDinnerAreaMissionProgressList,
        [&](const auto& row) { return row.areaMissionId == missionId; }, entry ? &*entry : nullptr,
        mission ? mission->areaMapId : 0, batch, beginnerJust, received);
}

// Event area entries carry a reward parameter, so a single claim here can name the character,
// title or picture to hand out.
std::int32_t PlayerMissionLogic::receiveEventAreaMissionReward(
    std::int32_t missionId, bool batch, MissionIdList& beginnerJust, bool* received)
{
    const EventAreaMissionMast* mission = _server->getMasterData().getEventAreaMissionMast(missionId);
    const std::optional<MissionEntry> entry
        = mission ? std::optional(MissionEntry::fromEventArea(*mission)) : std::nullopt;
    return claimRow(
        *this, _server->getPlayerDatabase().playerEventAreaMissionProgressList,
        [&](const auto& row) { return row.eventAreaMissionId == missionId; }, entry ? &*entry : nullptr,
        mission ? mission->areaMapId : 0, batch, beginnerJust, received);
}

// These missions belong to a group and not to a map, so a successful claim answers with
// missionGroupId where the other claims answer with a map id.
std::int32_t PlayerMissionLogic::receiveEventAllAreaMissionReward(
    std::int32_t missionId, bool batch, MissionIdList& beginnerJust, bool* received)
{
    const EventAllAreaMissionMast* mission = _server->getMasterData().getEventAllAreaMissionMast(missionId);
    const std::optional<MissionEntry> entry
        = mission ? std::optional(MissionEntry::fromEventAllArea(*mission)) : std::nullopt;
    return claimRow(
        *this, _server->getPlayerDatabase().playerEventAllAreaMissionProgressList,
        [&](const auto& row) { return row.eventAllAreaMissionId == missionId; }, entry ? &*entry : nullptr,
        mission ? mission->missionGroupId : 0, batch, beginnerJust, received);
}

// Feeds claims back into progress: a type 9100 mission grows by the number of claims made. Only
// the first one in the given list is counted. Zero claims change nothing, because addProgress
// ignores amounts that are not positive.
void PlayerMissionLogic::countAreaRewardReceipts(
    const std::vector<const AreaMissionMast*>& missions, std::int32_t claims)
{
    for (const AreaMissionMast* mission : missions)
        if (mission->missionType == 9100) {
            addAreaMissionProgress(MissionEntry::fromArea(*mission), claims);
            return;
        }
}

// Works on the list that the caller has already chosen, with no map filter of its own, and stops
// at the first type 9100 mission.
void PlayerMissionLogic::countDinnerAreaRewardReceipts(
    const std::vector<const DinnerAreaMissionMast*>& missions, std::int32_t claims)
{
    for (const DinnerAreaMissionMast* mission : missions)
        if (mission->missionType == 9100) {
            addAreaMissionProgress(MissionEntry::fromDinnerArea(*mission), claims);
            return;
        }
}

// The result of the count is dropped, so reaching the target through claims is not reported from
// here; it shows only in the stored count.
void PlayerMissionLogic::countEventAreaRewardReceipts(
    const std::vector<const EventAreaMissionMast*>& missions, std::int32_t claims)
{
    for (const EventAreaMissionMast* mission : missions)
        if (mission->missionType == 9100) {
            addAreaMissionProgress(MissionEntry::fromEventArea(*mission), claims);
            return;
        }
}

// Passes missionGroupId explicitly so that the count lands in the row kept for that group. Going
// through addAreaMissionProgress would take the group from the entry's mapId, which is filled from
// a different column.
void PlayerMissionLogic::countEventAllAreaRewardReceipts(
    const std::vector<const EventAllAreaMissionMast*>& missions, std::int32_t claims)
{
    for (const EventAllAreaMissionMast* mission : missions)
        if (mission->missionType == 9100) {
            addEventAllAreaMissionProgress(MissionEntry::fromEventAllArea(*mission), mission->missionGroupId, claims);
            return;
        }
}

// --- Answers -----------------------------------------------------------------------------------------

MissionProgressList PlayerMissionLogic::updateAreaMissions(std::int32_t mapId)
{
    // Changes nothing, despite the name: it pairs mission ids with their current counts for the
    // answer.
    MissionProgressList list;
    const MapMast* map = _server->getMasterData().getMapMast(mapId);
    // An unknown map and a map of type 999 both give an empty list and not an error.
    if (!map || map->mapType == 999)
        return list;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    for (const auto& [id, row] : _server->getMasterData().getTables().areaMissionMasts) {
        if (row->areaMapId != mapId)
            continue;
        const auto* progress = findFirst(
            database.playerAreaMissionProgressList, [&, id = id](const auto& p) { return p.areaMissionId == id; });
        // Missions that have never been counted have no row and are left out, as are those whose
        // reward has been received. Achieved but unclaimed missions stay in, with their full
        // count.
        if (progress && progress->isReceivedReward == 0)
            list.emplace_back(id, progress->currentCount);
    }
    return list;
}

// Follows the same rules as the area form, over the event area missions and their own progress
// list.
MissionProgressList PlayerMissionLogic::updateEventAreaMissions(std::int32_t mapId)
{
    MissionProgressList list;
    const MapMast* map = _server->getMasterData().getMapMast(mapId);
    if (!map || map->mapType == 999)
        return list;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    for (const auto& [id, row] : _server->getMasterData().getTables().eventAreaMissionMasts) {
        if (row->areaMapId != mapId)
            continue;
        const auto* progress = findFirst(database.playerEventAreaMissionProgressList,
            [&, id = id](const auto& p) { return p.eventAreaMissionId == id; });
        if (progress && progress->isReceivedReward == 0)
            list.emplace_back(id, progress->currentCount);
    }
    return list;
}

// The result follows the order of openGroups and then that of the master table. There is no check
// on the map, and a group given twice is listed twice.
MissionProgressList PlayerMissionLogic::updateEventAllAreaMissions(const MissionIdList& openGroups)
{
    MissionProgressList list;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    for (std::int32_t group : openGroups) {
        for (const auto& [id, row] : _server->getMasterData().getTables().eventAllAreaMissionMasts) {
            if (row->missionGroupId != group)
                continue;
            // Goes through all matching rows, where the two methods above take only the first.
            for (const auto& progress : database.playerEventAllAreaMissionProgressList)
                if (progress->eventAllAreaMissionId == id && progress->eventAllAreaMissionGroup == group
                    && progress->isReceivedReward == 0)
                    list.emplace_back(id, progress->currentCount);
        }
    }
    return list;
}

// The three progress writers differ only in the name of the id member. They expect a list from the
// matching update method, since the received flag is written as 0 without looking at the rows.
void PlayerMissionLogic::writeAreaMissionProgress(
    rapidjson::Document& doc, const MissionProgressList& list, const MissionIdList& just, rapidjson::Value& out)
{
    writeProgressList(doc, "areaMissionId", list, just, out);
}

void PlayerMissionLogic::writeEventAreaMissionProgress(
    rapidjson::Document& doc, const MissionProgressList& list, const MissionIdList& just, rapidjson::Value& out)
{
    writeProgressList(doc, "eventAreaMissionId", list, just, out);
}

void PlayerMissionLogic::writeEventAllAreaMissionProgress(
    rapidjson::Document& doc, const MissionProgressList& list, const MissionIdList& just, rapidjson::Value& out)
{
    writeProgressList(doc, "eventAllAreaMissionId", list, just, out);
}

// Writes the whole progress list, with no filter by map and with received missions included. The
// stored flag is therefore written here, in contrast to writeAreaMissionProgress.
void PlayerMissionLogic::writeAreaMissionList(
    rapidjson::Document& doc, const MissionIdList& just, rapidjson::Value& out)
{
    out.SetArray();
    for (const auto& row : _server->getPlayerDatabase().playerAreaMissionProgressList) {
        rapidjson::Value entry(rapidjson::kObjectType);
        addMissionMembers<void>(
            entry, doc, "areaMissionId", row->areaMissionId, row->currentCount, row->isReceivedReward, just);
        out.PushBack(entry, doc.GetAllocator());
    }
}

// Dinner missions are answered under the same member name, areaMissionId, as area missions; only
// the list they are in tells them apart.
void PlayerMissionLogic::writeDinnerAreaMissionList(
    rapidjson::Document& doc, const MissionIdList& just, rapidjson::Value& out)
{
    out.SetArray();
    for (const auto& row : _server->getPlayerDatabase().playerDinnerAreaMissionProgressList) {
        rapidjson::Value entry(rapidjson::kObjectType);
        addMissionMembers<void>(
            entry, doc, "areaMissionId", row->areaMissionId, row->currentCount, row->isReceivedReward, just);
        out.PushBack(entry, doc.GetAllocator());
    }
}

// --- Stage result conditions -------------------------------------------------------------------------

StageResultLog PlayerMissionLogic::writeStageResultLog(
    const rapidjson::Value& request, std::int32_t playKind, std::int64_t doubleCountSeq)
{
    using namespace checkedjson;
    // Copies what the conditions need out of the request, so that evaluateCondition does not touch
    // JSON. The play kind and the double-count sequence are not in the request and come from the
    // caller.
    StageResultLog log;
    log.playerId = getString(request, "playerId");
    // Normal and event requests name the stage differently, and both end up in the same member.
    // Only playKind tells afterwards which kind of stage the id means.
    log.stageId = hasInt(request, "stageId") ? getInt(request, "stageId") : getInt(request, "eventStageId");
    log.star = getInt(request, "star");
    log.score = getInt(request, "score");
    log.playResultType = getInt(request, "playResultType");
    log.playKind = playKind;
    log.specialFlag = 0;
    log.matchString = getString(request, "matchString");
    // A request without this array leaves the list empty and the rest of the log is still written.
    if (const rapidjson::Value* turns = findArray(request, "eachTurnResultList")) {
        for (const auto& turn : turns->GetArray()) {
            log.turnResults.push_back(TurnResult { getInt(turn, "index"), getInt(turn, "mnpInfo"),
                getInt(turn, "residualMove"), getInt(turn, "coin"), getInt(turn, "totalCoin"), getInt(turn, "score"),
                getInt(turn, "totalScore") });
        }
    }
    if (const rapidjson::Value* gimmicks = findArray(request, "playGimmickList")) {
        for (const auto& gimmick : gimmicks->GetArray())
            log.playedGimmicks.push_back(
                PlayedGimmick { getInt(gimmick, "gimmickId"), getInt(gimmick, "quroId"), getInt(gimmick, "count") });
    }
    // Same fallback as for the stage id: the event name is read only when the normal one is
    // absent.
    log.playSeq = hasInt64(request, "stagePlaySeq") ? getInt64(request, "stagePlaySeq")
                                                    : getInt64(request, "eventStagePlaySeq");
    log.doubleCountSeq = doubleCountSeq;
    return log;
}

StageResultLog PlayerMissionLogic::makeTicketResultLog(
    const std::string& playerId, std::int32_t stageId, std::int32_t score)
{
    // Members that are not set here keep the defaults of StageResultLog; countEventTicketMissions
    // adjusts the play kind afterwards.
    StageResultLog log;
    log.playerId = playerId;
    log.stageId = stageId;
    // A ticket counts as cleared, but one star is below the three that mission type 200 asks for,
    // so tickets do not advance those missions.
    log.star = 1;
    log.score = score;
    log.playResultType = 1;
    return log;
}

// Returns how much the play adds to the mission, with 0 for no progress, and stores nothing
// itself. Conditions that are simply met or not met give 1 or 0; the others give a number of
// pieces or objects.
std::int64_t PlayerMissionLogic::evaluateCondition(
    const StageResultLog& log, const MissionEntry& entry, std::int32_t resultKind)
{
    const std::int32_t type = entry.missionType;
    const bool cleared = log.playResultType == 1;
    const ServerPlayerQuroEntity* otomo = _server->getPlayerQuroLogic().getFirstSlotQuro();
    // True when this play is the one whose sequence was cached for double counting. It affects
    // only piece counts, through pieceCount.
    const bool doubled = log.playSeq == log.doubleCountSeq;
    // In a doubled play the pieces of the character in the first slot count twice. If it was
    // played with count 12, it adds 24, while another character with 12 adds 12. With an empty
    // first slot nothing is doubled.
    auto pieceCount = [&](const PlayedGimmick& gimmick) -> std::int64_t {
        const bool twice = doubled && otomo && gimmick.quroId == otomo->quroId;
        return static_cast<std::int64_t>(gimmick.count) * (twice ? 2 : 1);
    };
    // Adds the character pieces that the given test accepts. Types 300, 310, 400 and 401 differ
    // only in that test, so doubling works alike in all of them.
    auto sumPieces = [&](auto accept) {
        std::int64_t sum = 0;
        for (const PlayedGimmick& gimmick : log.playedGimmicks)
            if (isMissionCharacterPiece(gimmick.gimmickId) && accept(gimmick))
                sum += pieceCount(gimmick);
        return sum;
    };
    // Gimmick lookups know only two cases here: event plays, whose entries have kind 1, are looked
    // up with 0 like normal stages.
    const std::int32_t mapKind = entry.playKind == 3 ? 3 : 0;

    switch (type) {
    case 100:
        return 1;
    case 101:
        return cleared ? 1 : 0;
    case 200:
        return cleared && log.star >= 3 ? 1 : 0;
    case 300:
        return sumPieces([](const PlayedGimmick&) { return true; });
    case 310:
        return sumPieces([&](const PlayedGimmick& g) { return g.quroId == entry.targetId; });
    // Counts pieces of the first-slot character only. It returns at the first matching record
    // instead of summing, and gimmicks 11 and 21 do not count, unlike in sumPieces.
    case 320: {
        if (!otomo)
            return 0;
        for (const PlayedGimmick& gimmick : log.playedGimmicks)
            if (gimmick.gimmickId == 1 && gimmick.quroId == otomo->quroId)
                return pieceCount(gimmick);
        return 0;
    }
    case 400:
    case 401: {
        const ServerMasterDataManager& master = _server->getMasterData();
        std::string addInfo;
        // The accepted character ids are in the master row and not in the entry, so the row is
        // fetched again by mission id. Type 400 reads the event area table and type 401 the
        // all-area table.
        if (type == 400) {
            const EventAreaMissionMast* row = master.getEventAreaMissionMast(entry.missionId);
            addInfo = row ? row->addInfo : "";
        } else {
            const EventAllAreaMissionMast* row = master.getEventAllAreaMissionMast(entry.missionId);
            addInfo = row ? row->addInfo : "";
        }
        if (addInfo.empty())
            return 0;
        const std::vector<std::int32_t> ids = parseIdList(addInfo);
        // With the list "3,8", a play with 5 pieces of character 3 and 4 of character 9 adds 5
        // when nothing is doubled.
        return sumPieces([&](const PlayedGimmick& g) { return containsId(ids, g.quroId); });
    }
    case 700:
        return resultKind == 0 ? 1 : 0;
    // Objects add their plain count; the doubling for the first slot does not apply to them.
    case 900: {
        std::int64_t sum = 0;
        for (const PlayedGimmick& gimmick : log.playedGimmicks)
            if (isSpecialObject(gimmick.gimmickId) && _server->findConditionType(gimmick.gimmickId, mapKind) != 0)
                sum += gimmick.count;
        return sum;
    }
    // The play kind has to agree because the stage id alone is ambiguous: the log keeps normal and
    // event stage ids in the same member. The target score itself is enough, as the comparison is
    // inclusive.
    case 1300:
        return log.playKind == entry.playKind && log.stageId == entry.targetId && log.score >= entry.targetScore
                && cleared
            ? 1
            : 0;
    case 2009:
        return log.specialFlag == 1 && cleared ? 1 : 0;
    // Counts the clear that completes a map. Dinner maps are judged by DinnerLogic, while for
    // other entries the play must be on the last stage of the entry's map.
    case 9000: {
        if (!cleared)
            return 0;
        if (entry.playKind == 3)
            return _server->getDinnerLogic().isDinnerMapCleared(entry.mapId, log.stageId, true) ? 1 : 0;
        return log.stageId == _server->getStageLogic().getLastStageIdOfMap(entry.mapId) ? 1 : 0;
    }
    default:
        break;
    }
    // Here the mission type itself is the condition looked for. For type 510, two gimmicks that
    // map to 510 with counts 2 and 3 add 5; gimmicks that map to another type add nothing.
    if (isConditionMapType(type)) {
        std::int64_t sum = 0;
        for (const PlayedGimmick& gimmick : log.playedGimmicks)
            if (_server->findConditionType(gimmick.gimmickId, mapKind) == type)
                sum += gimmick.count;
        return sum;
    }
    // A type that is not handled above makes no progress from results; it can still grow through
    // the play-time counters or the receipt counters.
    return 0;
}

// Joins the two halves of result counting: evaluateCondition gives the amount, and the progress
// methods store it. Ids are appended to just, which may already hold some.
void PlayerMissionLogic::evaluateResultMissions(const StageResultLog& log, const std::vector<MissionEntry>& entries,
    std::int32_t mapId, std::int32_t resultKind, MissionIdList& just)
{
    for (const MissionEntry& entry : entries) {
        const std::int64_t amount = evaluateCondition(log, entry, resultKind);
        if (amount <= 0)
            continue;
        // mapId is used only for all-area entries, where the caller passes the open group in it.
        // Other entries find their row by table and mission id.
        const bool achieved = entry.table == MissionTable::EventAllArea
            ? addEventAllAreaMissionProgress(entry, mapId, amount)
            : addAreaMissionProgress(entry, amount);
        // True only on the call that crosses the target, so a mission finished earlier is not
        // announced again.
        if (achieved)
            just.push_back(entry.missionId);
    }
}

// Counts beginner missions for a finished stage. It handles a smaller set of types than
// evaluateCondition, with its own switch, so a change to a shared type such as 900 has to be made
// in both places.
void PlayerMissionLogic::updateStageMissions(std::int32_t kind, std::int32_t playResultType,
    const std::vector<PlayedGimmick>& gimmicks, std::int32_t resultKind, MissionIdList& beginnerJust)
{
    if (!isBeginnerMissionActive())
        return;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    for (const auto& [id, mission] : _server->getMasterData().getTables().beginnerMissionMasts) {
        const auto* progress = findFirst(database.playerBeginnerMissionProgressList,
            [&, id = id](const auto& p) { return p.beginnerMissionId == id; });
        // Skips finished missions before the amount is worked out; a mission without a progress
        // row goes on.
        if (progress && progress->currentCount >= mission->count)
            continue;
        std::int64_t amount = 0;
        switch (mission->missionType) {
        case 100:
            amount = 1;
            break;
        case 101:
            amount = playResultType == 1 ? 1 : 0;
            break;
        case 700:
            amount = resultKind == 0 ? 1 : 0;
            break;
        case 900:
            // kind goes to findConditionType as given, whereas evaluateCondition first reduces its
            // kind to 0 or 3. The caller therefore decides which lookup applies.
            for (const PlayedGimmick& gimmick : gimmicks)
                if (isSpecialObject(gimmick.gimmickId) && _server->findConditionType(gimmick.gimmickId, kind) != 0)
                    amount += gimmick.count;
            break;
        default:
            break;
        }
        // The amount is tested first, so addBeginnerMissionProgress is not called for missions
        // that this play does not advance.
        if (amount > 0 && addBeginnerMissionProgress(id, amount, mission->count))
            beginnerJust.push_back(id);
    }
}
