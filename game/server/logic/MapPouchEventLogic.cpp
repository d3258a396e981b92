// Map pouch events: shown and running periods, the player's pouches and their rewards.
#include "game/server/logic/MapPouchEventLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <rapidjson/document.h>

#include <limits>

using namespace serverlogic;

namespace {

// Decides which map pouch events are visible or running at a given time, finds the player's pouch
// behind a cleared stage and pays out its rewards. Event, position and reward rows come from the
// master data, while pouch rows and the play start cache live in the player database. Normal and
// dinner maps share the same templates and helpers and differ in the map type or the list passed
// in. A caller looks up an event, then a pouch with one of the find methods, and hands that
// pointer to the matching receive method, which marks the row as received so that later lookups
// pass it over.
constexpr std::int64_t kHourMs = 3600000;
constexpr std::int32_t kActivityTickets = 920;
constexpr std::int32_t kSkippedReward = 1101;

std::int64_t addCapped(std::int64_t a, std::int64_t b)
{
    // Signed overflow is undefined in C++, so the builtin tests for it. Overflow needs both
    // operands to have the same sign, which is why the sign of b alone tells which end to cap at.
    // A very late end date thus stays in the far future instead of wrapping to a negative time.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// Unlimited clover and unlimited dinner tickets: one gift per unit, so that each starts alone.
bool isTimedReward(std::int32_t commodityId)
{
    return commodityId == 110 || commodityId == 111 || commodityId == 6010 || commodityId == 6011;
}

// The first row on stageId + 1, when some row belongs to the event at all.
template <class List>
auto findPouchRow(List& list, std::int32_t stageId, std::int64_t seq, bool open, std::int64_t nowMs)
    -> decltype(list.front().get())
{
    if (!findFirst(list, [&](const auto& row) { return row.mapPouchEventSeq == seq; }))
        return nullptr;
    // Widened before adding 1, so the largest stage id cannot overflow.
    const std::int64_t pouchStage = static_cast<std::int64_t>(stageId) + 1;
    // Received rows are passed over in both modes; only the open mode compares limitDate with the
    // time, and a limit equal to nowMs counts as passed. The unsigned date is capped at the signed
    // maximum first, because a larger value would turn negative in the cast and look expired.
    return findFirst(list, [&](const auto& row) {
        return row.stageId == pouchStage && row.isReceived == 0
            && (!open
                || static_cast<std::int64_t>(std::min<std::uint64_t>(
                       row.limitDate, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
                    > nowMs);
    });
}

} // namespace

// --- Events ----------------------------------------------------------------------------------------

std::int64_t MapPouchEventLogic::getLimitDate(const EventMapPouchMast& event)
{
    // limitTime is in hours and is widened before the multiplication, so the product is formed in
    // 64 bits. A limitTime of 24 moves the end by 86400000 ms.
    return addCapped(event.endDate, static_cast<std::int64_t>(event.limitTime) * kHourMs);
}

std::vector<const EventMapPouchMast*> MapPouchEventLogic::getAllMapPouchEvents()
{
    // The pointers refer to rows that the master tables own; the vector must not outlive them.
    std::vector<const EventMapPouchMast*> events;
    for (const auto& [seq, event] : _server->getMasterData().getTables().eventMapPouchMasts)
        events.push_back(event.get());
    return events;
}

std::vector<const EventMapPouchMast*> MapPouchEventLogic::getShownEvents(std::int64_t nowMs, std::int32_t targetMapType)
{
    std::vector<const EventMapPouchMast*> shown;
    // Both comparisons are strict. An event starting at 200000000 is shown once nowMs is above
    // 27200000, which is the start less kShowAheadMs, and disappears at the very millisecond of
    // its limit date. The sum is capped so that a very large nowMs does not wrap.
    for (const EventMapPouchMast* event : getAllMapPouchEvents())
        if (event->targetMapType == targetMapType && event->startDate < addCapped(nowMs, kShowAheadMs)
            && nowMs < getLimitDate(*event))
            shown.push_back(event);
    return shown;
}

std::vector<const EventMapPouchMast*> MapPouchEventLogic::getOpenMapPouchEvents(std::int64_t nowMs)
{
    return getShownEvents(nowMs, kNormalMaps);
}

std::vector<const EventMapPouchMast*> MapPouchEventLogic::getOpenDinnerMapPouchEvents(std::int64_t nowMs)
{
    return getShownEvents(nowMs, kDinnerMaps);
}

const EventMapPouchMast* MapPouchEventLogic::findRunningEvent(std::int64_t nowMs, std::int32_t targetMapType)
{
    // Unlike the shown list there is no lead time here: the start must already have passed. The
    // event runs until the later of its end and its limit date, and when several overlap the one
    // with the lowest sequence wins.
    for (const EventMapPouchMast* event : getAllMapPouchEvents())
        if (event->targetMapType == targetMapType && event->startDate < nowMs
            && (nowMs < event->endDate || nowMs < getLimitDate(*event)))
            return event;
    return nullptr;
}

const EventMapPouchMast* MapPouchEventLogic::findCurrentMapPouchEvent(std::int64_t nowMs)
{
    return findRunningEvent(nowMs, kNormalMaps);
}

const EventMapPouchMast* MapPouchEventLogic::findCurrentDinnerMapPouchEvent(std::int64_t nowMs)
{
    return findRunningEvent(nowMs, kDinnerMaps);
}

bool MapPouchEventLogic::isMapPouchEventRunning(std::int64_t nowMs)
{
    // Considers events of both map types together and leaves the limit hours out, so it can be
    // false while findRunningEvent still returns an event in its extra hours.
    for (const EventMapPouchMast* event : getAllMapPouchEvents())
        if (event->startDate < nowMs && nowMs < event->endDate)
            return true;
    return false;
}

const EventMapPouchMast* MapPouchEventLogic::findMapPouchEvent(std::int64_t mapPouchEventSeq)
{
    return _server->getMasterData().getEventMapPouchMast(mapPouchEventSeq);
}

// --- Positions and rewards ---------------------------------------------------------------------------

std::vector<const EventMapPouchPositionMast*> MapPouchEventLogic::getPouchPositions(const EventMapPouchMast& event)
{
    std::vector<const EventMapPouchPositionMast*> positions;
    // An event without position rows gives an empty list, not an error.
    if (const auto* rows = _server->getMasterData().getEventMapPouchPositionMast(event.mapPouchEventSeq))
        for (const auto& row : *rows)
            positions.push_back(row.get());
    return positions;
}

std::vector<const EventMapPouchPositionMast*> MapPouchEventLogic::getPouchPositionsOfMap(
    std::int32_t mapId, const EventMapPouchMast& event)
{
    std::vector<const EventMapPouchPositionMast*> positions = getPouchPositions(event);
    // Both ends of the range belong to it: a row from 10 to 20 is kept for maps 10 and 20 and
    // dropped for 9 and 21.
    std::erase_if(positions, [&](const auto* row) { return !(row->fromMapId <= mapId && mapId <= row->toMapId); });
    return positions;
}

std::vector<EventMapPouchRewardMast> MapPouchEventLogic::getPouchRewards(std::int32_t rewardId)
{
    // The rows are copied here, unlike the positions, which are returned as pointers; an unknown
    // reward id gives an empty list.
    std::vector<EventMapPouchRewardMast> rewards;
    if (const auto* rows = _server->getMasterData().getEventMapPouchRewardMast(rewardId))
        for (const auto& row : *rows)
            rewards.push_back(*row);
    return rewards;
}

// --- The player's pouches ----------------------------------------------------------------------------

ServerPlayerEventMapPouchEntity* MapPouchEventLogic::findOpenPouch(std::int32_t stageId, std::int64_t seq)
{
    // The pointer refers to a row owned by the player's list and goes stale if that row is
    // removed.
    return findPouchRow(_server->getPlayerDatabase().playerEventMapPouchList, stageId, seq, true, nowMs(*_server));
}

ServerPlayerEventMapPouchEntity* MapPouchEventLogic::findPouch(std::int32_t stageId, std::int64_t seq)
{
    // The time of 0 is a filler, since the limit is not compared when open is false.
    return findPouchRow(_server->getPlayerDatabase().playerEventMapPouchList, stageId, seq, false, 0);
}

ServerPlayerEventDinnerMapPouchEntity* MapPouchEventLogic::findOpenDinnerPouch(std::int32_t stageId, std::int64_t seq)
{
    return findPouchRow(
        _server->getPlayerDatabase().playerEventDinnerMapPouchList, stageId, seq, true, nowMs(*_server));
}

ServerPlayerEventDinnerMapPouchEntity* MapPouchEventLogic::findDinnerPouch(std::int32_t stageId, std::int64_t seq)
{
    return findPouchRow(_server->getPlayerDatabase().playerEventDinnerMapPouchList, stageId, seq, false, 0);
}

rapidjson::Value MapPouchEventLogic::receiveRewards(rapidjson::Document& doc, std::int32_t stageId,
    std::int64_t mapPouchEventSeq, std::int32_t rewardId, std::int16_t& isReceived)
{
    rapidjson::Value result(rapidjson::kArrayType);
    const std::vector<EventMapPouchRewardMast> rows = getPouchRewards(rewardId);
    // Leaves before isReceived is touched, so the pouch can still be claimed once reward rows
    // exist.
    if (rows.empty())
        return result;
    PlayerLogic& playerLogic = _server->getPlayerLogic();
    // All values are built with the allocator of the answer's document, because the returned value
    // is meant to become part of it and must not outlive its memory.
    auto& allocator = doc.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    bool recountBadge = false;
    for (const EventMapPouchRewardMast& row : rows) {
        // These rows are neither granted nor listed. If a pouch has no others, it is still marked
        // received and answered with an empty rewardList.
        if (row.commodityId == kSkippedReward)
            continue;
        if (isTimedReward(row.commodityId)) {
            // An amount of 3 makes three gifts of one unit each, while the answer below lists a
            // single entry with rewardCount 3. An amount of 0 adds no gift.
            for (std::int32_t i = 0; i < row.amount; ++i)
                playerLogic.addGiftbox(row.commodityId, 1, kRewardGiftType, row.paramId, -1);
        } else if (row.commodityId == kActivityTickets) {
            // Tickets are credited straight away and do not pass through the gift box.
            _server->getActivityLogic().addActivityTickets(row.amount);
        } else {
            playerLogic.addGiftbox(row.commodityId, row.amount, kRewardGiftType, row.paramId, -1);
            recountBadge = true;
        }
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", row.commodityId, allocator);
        entry.AddMember("paramId", row.paramId, allocator);
        entry.AddMember("rewardCount", row.amount, allocator);
        // PushBack moves the entry and leaves it null, so each round needs a fresh object.
        list.PushBack(entry, allocator);
    }
    rapidjson::Value info(rapidjson::kObjectType);
    info.AddMember("stageId", stageId, allocator);
    info.AddMember("mapPouchEventSeq", mapPouchEventSeq, allocator);
    info.AddMember("rewardList", list, allocator);
    result.PushBack(info, allocator);
    // isReceived refers to the field of the pouch row itself. Setting it is what keeps
    // findPouchRow from offering the same pouch a second time.
    isReceived = 1;
    // Recounted once after the loop, since each recount walks the whole gift box.
    if (recountBadge)
        _server->getPlayerBadgeLogic().updateGiftBadge();
    return result;
}

rapidjson::Value MapPouchEventLogic::receivePouchRewards(
    rapidjson::Document& doc, ServerPlayerEventMapPouchEntity* pouch)
{
    // Null is accepted, so the result of a find method can be passed in without a test.
    if (!pouch)
        return rapidjson::Value(rapidjson::kArrayType);
    // The stage reported is the one the pouch lies on, which is one above the cleared stage given
    // to the find method.
    return receiveRewards(doc, pouch->stageId, pouch->mapPouchEventSeq, pouch->rewardId, pouch->isReceived);
}

rapidjson::Value MapPouchEventLogic::receiveDinnerPouchRewards(
    rapidjson::Document& doc, ServerPlayerEventDinnerMapPouchEntity* pouch)
{
    if (!pouch)
        return rapidjson::Value(rapidjson::kArrayType);
    return receiveRewards(doc, pouch->stageId, pouch->mapPouchEventSeq, pouch->rewardId, pouch->isReceived);
}

// --- Play start cache ----------------------------------------------------------------------------------

MapPouchPlayStartCache* MapPouchEventLogic::getMapPouchPlayStartCache()
{
    // Null when there is no cache. The database keeps ownership, so a pointer obtained here is
    // dangling after clearMapPouchPlayStartCache.
    return _server->getPlayerDatabase().playerMapPouchPlayStartCache.get();
}

void MapPouchEventLogic::clearMapPouchPlayStartCache()
{
    _server->getPlayerDatabase().playerMapPouchPlayStartCache.reset();
}
