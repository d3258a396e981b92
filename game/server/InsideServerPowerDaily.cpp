// Power daily missions: counting actions into today's records, the rewards at a target, and the
// map from a deleted board object to its condition type.
#include "game/server/InsideServer.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"

#include <initializer_list>
#include <vector>

using namespace serverlogic;

namespace {

// Turns player actions into progress on power daily missions. The count methods translate an
// action into one or more condition types and pass them to addPowerDailyMissionProgress, which
// picks the matching unfinished records; applyPowerDailyProgress then checks the day, adds the
// count and sends the gifts when the target is reached. Board objects take a detour through a
// lookup table from object and kind to condition type. initConditionTypeMap must have filled that
// table first, since an empty one yields type 0 and the object's own type is not counted.
constexpr std::int32_t kGiftType = 45;
// Rewards with this commodity are passed over when gifts are sent at the target.
constexpr std::int32_t kProfilePictureCommodity = 1101;

// Several objects may share one condition type; expand turns such a row into single pairs.
struct ConditionRow {
    std::int32_t conditionType;
    std::vector<std::int32_t> objectIds;
};

// One condition type per listed object, in order, starting at `first`.
void addSequence(std::vector<ConditionRow>& rows, std::int32_t first, std::initializer_list<std::int32_t> objectIds)
{
    std::int32_t type = first;
    for (std::int32_t id : objectIds)
        rows.push_back({ type++, { id } });
}

// Turns the rows round for lookup by object: { 502, { 201, 261 } } gives the pairs (201, 502) and
// (261, 502).
std::vector<std::pair<std::int32_t, std::int32_t>> expand(const std::vector<ConditionRow>& rows)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const ConditionRow& row : rows)
        for (std::int32_t id : row.objectIds)
            pairs.emplace_back(id, row.conditionType);
    return pairs;
}

// Packs both numbers into one integer key, the object in the upper 32 bits and the kind in the
// lower. Object 201 with kind 3 gives 863288426499. The unsigned cast stops a negative kind from
// spreading its sign bits over the object half.
std::int64_t conditionIndex(std::int32_t objectId, std::int32_t kind)
{
    return (static_cast<std::int64_t>(objectId) << 32) | static_cast<std::uint32_t>(kind);
}

// Decides which ordinary board objects countPowerDailyGimmick looks up in the condition map.
// Passing here is not enough to count, as the map must also hold the object for the given kind.
bool isDirectlyMapped(std::int32_t id)
{
    static const std::int32_t kIds[] = { 201, 261, 271, 281, 301, 361, 371, 381, 401, 461, 471, 481, 501, 561, 571, 581,
        601, 611, 661, 671, 681, 701, 801, 1001, 1011, 1101, 1201, 1301, 1321, 1401, 1402, 1513, 1611, 1621, 1631, 1641,
        1651, 1661, 1691, 1711, 1721, 1731, 1741, 1751, 1761, 1791, 1801, 1901, 2001, 2101, 2301, 2401, 2601, 2701,
        2901, 3001, 3101, 3201, 3301, 3401, 3501, 3601, 3701, 3801, 3901, 4001, 4401, 4501, 4601, 4801, 5001, 5101,
        5111, 5120, 5141, 5151, 5160, 5180 };
    if (id >= 2801 && id <= 2809)
        return true;
    return containsId(kIds, id);
}

// For these types the day is judged by the server's _now, and the time handed in by the caller is
// ignored.
bool countsWithCurrentTime(std::int32_t type)
{
    return type == 820 || type == 1000 || type == 1100;
}

// These types use the caller's time and need no target id. A type that is in neither list and is
// not 310 or 810 makes no progress, so a new condition type has to be entered here or handled in
// addPowerDailyMissionProgress.
bool countsWithGivenTime(std::int32_t type)
{
    return type == 100 || type == 101 || type == 200 || type == 300 || (type >= 502 && type <= 508)
        || (type >= 510 && type <= 560) || type == 600 || type == 700 || type == 800 || (type >= 900 && type <= 903)
        || (type >= 1502 && type <= 1511);
}

} // namespace

std::string InsideServer::makeConditionKey(std::int32_t a, std::int32_t b)
{
    return std::to_string(a) + ":" + std::to_string(b);
}

// Rebuilds both tables from scratch, so calling it again leaves no old entries. Kind 0 takes the
// normal rows, kind 3 the dinner rows, and the common rows go under both. Object 801 thus means
// type 508 under kind 0 but 1506 under kind 3.
void InsideServer::initConditionTypeMap()
{
    std::vector<ConditionRow> common = {
        { 901, { 10002, 10003 } },
        { 902, { 10001 } },
        { 903, { 20000 } },
        { 904, { 30001 } },
        { 905, { 30002 } },
        { 906, { 30003 } },
        { 907, { 30007, 30008 } },
        { 908, { 30005 } },
        { 909, { 30006 } },
    };
    std::vector<ConditionRow> normal = {
        { 502, { 201, 261, 271, 281 } },
        { 503, { 301, 361, 371, 381 } },
        { 504, { 401, 461, 471, 481 } },
        { 505, { 501, 561, 571, 581 } },
        { 506, { 601, 661, 671, 681 } },
        { 507, { 611 } },
        { 508, { 801 } },
        { 510, { 1001 } },
        { 511, { 1101 } },
        { 512, { 1201 } },
        { 513, { 1301 } },
        { 514, { 1401 } },
        { 515, { 1321 } },
        { 516, { 701 } },
        { 517, { 1402 } },
        { 518, { 1513 } },
        { 519, { 1611, 1621, 1631, 1641, 1651, 1661, 1691 } },
        { 520, { 1801 } },
        { 521, { 1901 } },
        { 522, { 2001 } },
        { 523, { 2101 } },
        { 524, { 1711, 1721, 1731, 1741, 1751, 1761, 1791 } },
        { 529, { 2801, 2802, 2803, 2804, 2805, 2806, 2807, 2808, 2809 } },
        { 550, { 1011 } },
        { 559, { 5261, 5262, 5263, 5264, 5265, 5266, 5267, 5268, 5269 } },
        { 560, { 5270 } },
    };
    // Types follow from position: 2301 is 525, 2401 is 526, 2601 is 527 and 2701 is 528, right
    // before the explicit 529. Inserting an id in the middle would shift every later type in its
    // list, and a longer list would run into the next range.
    addSequence(normal, 525, { 2301, 2401, 2601, 2701 });
    addSequence(
        normal, 530, { 2901, 3001, 3101, 3201, 3301, 3401, 3501, 3601, 3701, 3801, 3901, 4001, 4401, 4501, 4601 });
    addSequence(normal, 545, { 4801, 5001, 5101, 5111, 5120 });
    addSequence(normal, 551, { 5141, 5151, 5160, 5180, 5201, 5210, 5240, 5250 });
    std::vector<ConditionRow> dinner = {
        { 1502, { 201, 261, 271, 281 } },
        { 1503, { 301, 361, 371, 381 } },
        { 1504, { 401, 461, 471, 481 } },
        { 1505, { 501, 561, 571, 581 } },
        { 1506, { 801 } },
        { 1507, { 601, 661, 671, 681 } },
        { 1508, { 611 } },
        { 1509, { 1001 } },
        { 1510, { 1101 } },
        { 1511, { 1201 } },
    };
    _conditionTypeMap.clear();
    for (const auto& [id, type] : expand(normal))
        _conditionTypeMap[makeConditionKey(id, 0)] = type;
    for (const auto& [id, type] : expand(dinner))
        _conditionTypeMap[makeConditionKey(id, 3)] = type;
    for (const auto& [id, type] : expand(common)) {
        _conditionTypeMap[makeConditionKey(id, 0)] = type;
        _conditionTypeMap[makeConditionKey(id, 3)] = type;
    }
    _conditionTypeIndex.clear();
    // The numeric index is derived from the text map by splitting each key at its colon, so
    // "201:3" becomes 201 and 3. Lookups use only the index, which means a later change to the map
    // alone would not reach them.
    for (const auto& [key, type] : _conditionTypeMap) {
        const std::size_t colon = key.find(':');
        _conditionTypeIndex[conditionIndex(std::stoi(key.substr(0, colon)), std::stoi(key.substr(colon + 1)))] = type;
    }
}

// Returns 0 for an unknown pair, which callers take as nothing to count; 0 must therefore not be
// used as a real condition type.
std::int32_t InsideServer::findConditionType(std::int32_t objectId, std::int32_t kind) const
{
    auto found = _conditionTypeIndex.find(conditionIndex(objectId, kind));
    return found == _conditionTypeIndex.end() ? 0 : found->second;
}

// Offers one action to all of today's candidate records, so several missions with the same
// condition advance together. targetId matters only for types 310 and 810.
void InsideServer::addPowerDailyMissionProgress(
    std::int32_t conditionType, std::int32_t count, std::int32_t targetId, bool active, std::int64_t time)
{
    if (!active || count <= 0)
        return;
    ServerPlayerDatabase& database = *_playerDatabase;
    for (const auto& record : database.playerPowerDailyMissionProgressList) {
        // A record whose master row has gone can no longer be judged: it is skipped.
        const PowerDailyMissionMast* mission = _masterData->getPowerDailyMissionMast(record->missionId);
        // A record that has reached its target is skipped. This is also what keeps the rewards
        // from being sent again on later actions.
        if (!mission || record->currentCount >= mission->targetCount || mission->missionType != conditionType)
            continue;
        std::int64_t dayTime = time;
        // Converts seconds to the milliseconds that the day check is given in the other cases as
        // well.
        if (countsWithCurrentTime(conditionType))
            dayTime = _now * 1000;
        else if (conditionType == 310 || conditionType == 810) {
            if (mission->targetId != targetId)
                continue;
        } else if (!countsWithGivenTime(conditionType)) {
            continue;
        }
        applyPowerDailyProgress(dayTime, count, *mission, *record);
    }
}

// Expects a record still below its target, as the caller ensures, so crossing the target happens
// once. With a target of 10 and a count of 8, adding 5 stores 13, not 10, and sends the rewards.
// The addition saturates, so a huge count cannot wrap round to a negative value.
void InsideServer::applyPowerDailyProgress(std::int64_t time, std::int32_t count, const PowerDailyMissionMast& row,
    ServerPlayerPowerDailyMissionProgressEntity& record)
{
    // An action of another day never counts.
    if (count <= 0 || !_dateTimeUtil->isSameDay(time, static_cast<std::int64_t>(record.updateDate)))
        return;
    record.currentCount = saturatingAdd(record.currentCount, count);
    if (record.currentCount < row.targetCount)
        return;
    if (const auto* rewards = _masterData->getPowerDailyMissionRewardMast(record.missionId)) {
        for (const auto& reward : *rewards) {
            if (reward->commodityId == kProfilePictureCommodity)
                continue;
            _playerLogic->sendGift(reward->commodityId, reward->amount, kGiftType);
            _playerBadgeLogic->updateGiftBadge();
        }
    }
}

void InsideServer::countPowerDailyStagePlay(bool active, std::int64_t time)
{
    addPowerDailyMissionProgress(100, 1, 0, active, time);
}

// A clear with 3 or more flags counts twice, under 101 and under 200; one with 2 flags counts
// under 101 only.
void InsideServer::countPowerDailyStageClear(std::int32_t flagCount, bool active, std::int64_t time)
{
    addPowerDailyMissionProgress(101, 1, 0, active, time);
    if (flagCount >= 3)
        addPowerDailyMissionProgress(200, 1, 0, active, time);
}

void InsideServer::countPowerDailyType700(bool active, std::int64_t time)
{
    addPowerDailyMissionProgress(700, 1, 0, active, time);
}

void InsideServer::countPowerDailySkillUse(bool active, std::int64_t time)
{
    addPowerDailyMissionProgress(600, 1, 0, active, time);
}

// Type 800 counts the use of any item, while 810 advances only missions whose targetId equals
// itemId.
void InsideServer::countPowerDailyItemUse(std::int32_t itemId, bool active, std::int64_t time)
{
    addPowerDailyMissionProgress(800, 1, 0, active, time);
    addPowerDailyMissionProgress(810, 1, itemId, active, time);
}

void InsideServer::countPowerDailyType1000(bool active, std::int64_t time)
{
    addPowerDailyMissionProgress(1000, 1, 0, active, time);
}

void InsideServer::countPowerDailyGacha(std::int32_t count, bool active, std::int64_t time)
{
    addPowerDailyMissionProgress(1100, count, 0, active, time);
}

void InsideServer::countPowerDailyType820(std::int32_t count, bool active, std::int64_t time)
{
    addPowerDailyMissionProgress(820, count, 0, active, time);
}

// Passes a target id of 0, so missions of type 310 or 810 whose targetId is another number do not
// advance through here.
void InsideServer::countPowerDailyMission(
    std::int32_t conditionType, std::int32_t count, bool active, std::int64_t time)
{
    addPowerDailyMissionProgress(conditionType, count, 0, active, time);
}

// Sorts an object into one of three routes. Objects 1, 11 and 21 count under 300 and, for missions
// aimed at this quroId, under 310. Special objects count under their mapped type and also under
// the collective type 900, so 10002 with kind 0 advances both 901 and 900. The remaining objects
// count under their mapped type if isDirectlyMapped accepts them, and are otherwise ignored.
void InsideServer::countPowerDailyGimmick(
    std::int32_t objectId, std::int32_t quroId, std::int32_t count, bool active, std::int32_t kind, std::int64_t time)
{
    if (objectId == 1 || objectId == 11 || objectId == 21) {
        addPowerDailyMissionProgress(300, count, 0, active, time);
        addPowerDailyMissionProgress(310, count, quroId, active, time);
        return;
    }
    static const std::int32_t kSpecialObjects[] = { 10001, 10002, 10003, 20000, 30005, 30006, 30007, 30008 };
    if (containsId(kSpecialObjects, objectId)) {
        countPowerDailyConditionMap(objectId, count, active, kind, time);
        addPowerDailyMissionProgress(900, count, 0, active, time);
        return;
    }
    if (isDirectlyMapped(objectId))
        countPowerDailyConditionMap(objectId, count, active, kind, time);
}

// The lookup result doubles as the condition: type 0 means no mapping for this object and kind,
// and nothing is counted.
void InsideServer::countPowerDailyConditionMap(
    std::int32_t objectId, std::int32_t count, bool active, std::int32_t kind, std::int64_t time)
{
    if (const std::int32_t type = findConditionType(objectId, kind))
        addPowerDailyMissionProgress(type, count, 0, active, time);
}
