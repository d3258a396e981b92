/*
 * Answers the craft event's questions from three sources: the held event, the player's lists from
 * the craft answers, and the master tables keyed by event id. Play status and the aggregation
 * window both derive from the held event's end date, in milliseconds. Craft counts and gimmick
 * targets go through one condition lookup, so its rule for rows without a need applies to all of
 * them. Pointers and references handed out point into the lists and tables and last only until
 * those change.
 */
#include "game/api/CraftInfo.h"

#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/PlayModeServices.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include <algorithm>
#include <climits>

CraftInfo* CraftInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getCraftInfo() : nullptr;
}

namespace {

constexpr char kNoCraftEventId[] = "ev000";
constexpr int32_t kCraftEventType = 18;
constexpr int32_t kMaxCrafts = 99;
constexpr int32_t kDefaultAggregateMinutes = 30;
// The header's isMaxDeliverablesLevel compares with its own literal 5, so the two must change
// together.
constexpr int32_t kMaxDeliverablesLevel = 5;

int64_t craftNow()
{
    PlayModeServices* services = ClientState::services();
    return services != nullptr ? services->getServerTime() : 0;
}

} // namespace

void CraftData::addCraftRankingData(const std::string& playerId, int32_t rank, int32_t amount)
{
    for (CraftRankingData& row : craftRankingDataList)
        if (row.playerId == playerId) {
            row.rank = rank;
            row.amount = amount;
            return;
        }
    craftRankingDataList.push_back({ playerId, rank, amount });
}

std::optional<CraftInfo::HeldCraftEvent> CraftInfo::getHeldCraftEvent() const
{
    // The override wins even when the event list holds a craft event.
    if (heldCraftEventOverride)
        return heldCraftEventOverride;
    const EventInfo* events = EventInfo::getInstance();
    const EventData* held = events != nullptr ? events->getHeldEventDataByType(kCraftEventType, true) : nullptr;
    if (held == nullptr)
        return std::nullopt;
    return HeldCraftEvent { held->getEventId(), held->getEndDate(), held->getAggregateTime() };
}

CraftInfo::CraftPlayStatus CraftInfo::getCraftPlayStatus(int64_t now) const
{
    const auto held = getHeldCraftEvent();
    if (!held)
        return kNotHeld;
    // The last second already counts as ended: with an end date of 10,000, a time of 9,000 is
    // still running and 9,001 is over. This is tested before the team, so a player without a team
    // also gets kEnded.
    if (held->endDate - now < 1000)
        return kEnded;
    return teamId != 0 ? kPlaying : kNotJoined;
}

CraftInfo::CraftPlayStatus CraftInfo::getCraftPlayStatus() const
{
    return getCraftPlayStatus(craftNow());
}

int64_t CraftInfo::getCraftEndDate() const
{
    const auto held = getHeldCraftEvent();
    return held ? held->endDate : 0;
}

int32_t CraftInfo::getAggregateMinutes() const
{
    const auto held = getHeldCraftEvent();
    // An aggregate time below 1 falls back to the default, as does having no held event.
    return held && held->aggregateTime >= 1 ? held->aggregateTime : kDefaultAggregateMinutes;
}

bool CraftInfo::isAggregating(int64_t now) const
{
    if (getCraftPlayStatus(now) != kEnded)
        return false;
    // Whole seconds since the end are compared with the window, and the limit itself is included:
    // 30 minutes allow 1,800 seconds, so aggregation lasts through 1,800,999 ms after the end
    // date. In the final second before the end date the quotient truncates to 0, so that counts as
    // aggregating too.
    return (now - getCraftEndDate()) / 1000 <= static_cast<int64_t>(getAggregateMinutes()) * 60;
}

bool CraftInfo::isAggregating() const
{
    return isAggregating(craftNow());
}

const CraftData* CraftInfo::getCraftData(int32_t craftItemId) const
{
    for (const CraftData& data : craftDataList)
        if (data.craftItemId == craftItemId)
            return &data;
    return nullptr;
}

// The reference is good only until another item is added, since growing the vector may move its
// elements.
CraftData& CraftInfo::getOrAddCraftData(int32_t craftItemId)
{
    for (CraftData& data : craftDataList)
        if (data.craftItemId == craftItemId)
            return data;
    craftDataList.push_back({ craftItemId, {} });
    return craftDataList.back();
}

int32_t CraftInfo::getPlayerCraftItemAmount(int32_t craftItemId) const
{
    for (const CraftItemData& item : playerCraftItemList)
        if (item.craftItemId == craftItemId)
            return item.amount;
    return 0;
}

int32_t CraftInfo::addPlayerCraftItemAmount(int32_t craftItemId, int32_t count)
{
    for (CraftItemData& item : playerCraftItemList)
        if (item.craftItemId == craftItemId) {
            // Answer counts: summed wide and kept in range.
            const int64_t total = int64_t { item.amount } + count;
            // The new amount is stored before the event goes out, so listeners that read the list
            // see it. A negative count subtracts and may take the amount below zero.
            item.amount = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
            if (engine::Director* director = engine::Director::getInstance())
                director->getEventDispatcher()->dispatchCustomEvent("event_UpdatePlayerCraftItem");
            return item.amount;
        }
    return 0;
}

std::vector<const CraftRewardData*> CraftInfo::getCraftRewardList(int32_t rewardType) const
{
    std::vector<const CraftRewardData*> rows;
    for (const CraftRewardData& row : craftGetRewardList)
        if (row.rewardType == rewardType)
            rows.push_back(&row);
    return rows;
}

std::vector<const EventCraftRankingRewardMast*> CraftInfo::getCraftRankingRewardList(
    const std::string& eventId, int32_t craftItemId, int32_t rankTier) const
{
    std::vector<const EventCraftRankingRewardMast*> rows;
    if (const auto* list = eventCraftRankingRewardMastMap.find(eventId))
        for (const auto& row : *list)
            if (row->craftItemId == craftItemId && row->rankDispOrder == rankTier)
                rows.push_back(row.get());
    return rows;
}

const EventCraftConditionMast* CraftInfo::getCraftConditionMast(
    const std::string& eventId, int32_t deliverablesLv, int32_t craftItemId) const
{
    if (const auto* list = eventCraftConditionMastMap.find(eventId))
        for (const auto& row : *list)
            if (row->deliverablesLv == deliverablesLv && row->craftItemId == craftItemId)
                return row->amount > 0 ? row.get() : nullptr;
    return nullptr;
}

int32_t CraftInfo::getCraftConditionAmount(
    const std::string& eventId, int32_t deliverablesLv, int32_t craftItemId) const
{
    const EventCraftConditionMast* row = getCraftConditionMast(eventId, deliverablesLv, craftItemId);
    return row != nullptr ? row->amount : 0;
}

int32_t CraftInfo::getTargetGimmickIdByIndex(int32_t index) const
{
    const auto held = getHeldCraftEvent();
    // Indexes 0, 1 and 2 become item ids 1, 2 and 3; any other index is treated as 0, as in
    // getSelectedCraftItemId.
    const int32_t craftItemId = index == 1 || index == 2 ? index + 1 : 1;
    // With no event held, the row is looked up under the fallback event id.
    const EventCraftConditionMast* row
        = getCraftConditionMast(held ? held->eventId : std::string(kNoCraftEventId), deliverablesLevel, craftItemId);
    return row != nullptr ? row->gimmickId : -1;
}

int32_t CraftInfo::getCraftableCount(const std::string& eventId, int32_t deliverablesLv) const
{
    int32_t fewest = INT32_MAX;
    for (int32_t item = 1; item <= 3; ++item) {
        const int32_t needed = getCraftConditionAmount(eventId, deliverablesLv, item);
        // A missing condition row reads as a need of 0, which gives 0 crafts and so makes the
        // whole result 0. Holding 10, 7 and 9 against needs of 3, 2 and 4 allows 3, 3 and 2
        // crafts, so the answer is 2.
        const int32_t crafts = needed != 0 ? getPlayerCraftItemAmount(item) / needed : 0;
        fewest = std::min(fewest, crafts);
    }
    return std::min(fewest, kMaxCrafts);
}

int32_t CraftInfo::getDeliverablesCraftCount(const std::string& eventId, int32_t deliverablesLv) const
{
    if (deliverablesLv > kMaxDeliverablesLevel)
        return 0;
    // An event without master rows gives 0 even when the answer's list has a count for the level.
    const auto* masters = eventCraftDeliverablesMastMap.find(eventId);
    if (masters == nullptr)
        return 0;
    int32_t remembered = 0;
    for (const CraftDeliverablesData& row : craftDeliverablesList)
        if (row.deliverablesLv == deliverablesLv) {
            if (row.craftCount > 0)
                return row.craftCount;
            // A count of 0 or below from the answer is used only if the master list has no row for
            // this level.
            remembered = row.craftCount;
            break;
        }
    for (const auto& row : *masters)
        if (row->deliverablesLv == deliverablesLv)
            return row->craftCount;
    return remembered;
}

const std::string& CraftInfo::getDeliverablesName(const std::string& eventId, int32_t deliverablesLv) const
{
    // Static because the method returns a reference, which must outlive the call when no row
    // matches.
    static const std::string none;
    if (const auto* list = eventCraftDeliverablesMastMap.find(eventId))
        for (const auto& row : *list)
            if (row->deliverablesLv == deliverablesLv)
                return row->deliverablesName;
    return none;
}
