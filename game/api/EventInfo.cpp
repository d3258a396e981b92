/*
 * Keeps the player's event entries, mission progress, pouches and fest data, and answers questions
 * about them by joining that state with the master tables. Entries are grouped by event id and
 * told apart inside an event by sub id or type; a typical question finds the entry first, then the
 * table rows sharing its sub id or map. Questions about time compare stored millisecond periods
 * with the server clock. Progress has to be stored before a mission can count as done, since a
 * missing progress row reads as not done. Pointers handed out lead into the holder's own
 * containers, so they last only as long as the rows behind them.
 */
#include "game/api/EventInfo.h"

#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/json/CheckedJson.h"
#include "game/ui/CommonUtil.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace {

constexpr int32_t kPointEvent = 3;
constexpr int32_t kEventPointEvent = 4;
constexpr int32_t kFestEvent = 11;
constexpr int32_t kClearCampaignEvent = 21;
constexpr int32_t kItemUseRankingEvent = 22;
constexpr int32_t kContinueCampaignEvent = 24;
constexpr int32_t kCountMissionType = 9100;
constexpr int32_t kScoreMissionType = 1300;
constexpr int32_t kFixedAreaMission = 527140106;
constexpr int32_t kEventPointLimit = 1000;
// 86,400,000 ms. Events looked up with grace, and all-area mission groups, stay reachable for this
// long after the event's end.
constexpr int64_t kDayMilliseconds = 24LL * 60 * 60 * 1000;

int64_t serverNow()
{
    return ClientState::services()->getServerTime();
}

// Empty when there is no client state. The ranking lookups treat an empty id as no player, so a
// row with an empty player id is not taken for the player's own.
std::string ownPlayerId()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData()->getPlayerId() : std::string();
}

// The entry types that hasReceivableReward weighs against point rewards; it passes over entries of
// other types.
bool isPointEntryType(int32_t type)
{
    return type == 2 || type == 3 || type == 12 || type == 13 || type == 19 || type == 20;
}

// Box and index must both match: the pair (2, 1) does not cover (1, 1).
bool isListed(const std::vector<EventData::AlreadyGetIndex>& got, int32_t rewardBoxId, int32_t index)
{
    return std::find(got.begin(), got.end(), EventData::AlreadyGetIndex(rewardBoxId, index)) != got.end();
}

// Each chain's completed steps, then its next (lowest-target) uncompleted step; missions come
// in ascending id.
template <class Mission, class SameChain, class Completed>
std::vector<const Mission*> currentChainSteps(
    const std::vector<const Mission*>& missions, SameChain sameChain, Completed completed)
{
    std::vector<const Mission*> shown;
    for (const Mission* m : missions) {
        // Only an uncompleted step holds back the rest of its chain. With targets 5, 10 and 20 and
        // a count of 7, step 5 is done and stays, 10 finds no open step and is added, and 20 finds
        // 10 open and is left out, which gives 5 and 10.
        auto open = std::find_if(
            shown.begin(), shown.end(), [&](const Mission* e) { return sameChain(*e, *m) && !completed(*e); });
        if (open == shown.end()) {
            shown.push_back(m);
            continue;
        }
        // Score missions keep their goal in targetScore, the others in count. Both steps belong to
        // one chain and so share the mission type, which is why the type of m settles it for both.
        const bool byScore = m->missionType == kScoreMissionType;
        const int32_t mine = byScore ? m->targetScore : m->count;
        const int32_t theirs = byScore ? (*open)->targetScore : (*open)->count;
        // On equal targets the step met first stays. Both targets are read before the erase, which
        // invalidates the iterator, and the replacement goes to the end of the list, so the result
        // need not be in id order.
        if (mine < theirs) {
            shown.erase(open);
            shown.push_back(m);
        }
    }
    return shown;
}

} // namespace

// The gate of the addEventData overload that takes single values. A type that is not listed, even
// an unknown one, counts as supported.
bool EventData::isUnsupportedType(int32_t type)
{
    switch (type) {
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 22:
    case 25:
    case 26:
    case 27:
        return true;
    default:
        return false;
    }
}

std::vector<EventData::AlreadyGetIndex> EventData::getAlreadyGetRewardsOfKind(int32_t rewardBoxId) const
{
    std::vector<AlreadyGetIndex> rows;
    for (const AlreadyGetIndex& got : _details.alreadyGetRewards)
        if (got.first == rewardBoxId)
            rows.push_back(got);
    return rows;
}

// The pointer leads into the details' own vector, so a later setDetails makes it stale.
const EventData::ExtInfo* EventData::findExtInfo(int32_t eventStageId) const
{
    for (const ExtInfo& ext : _details.extInfos)
        if (ext.first == eventStageId)
            return &ext;
    return nullptr;
}

bool EventData::addAlreadyGetIndex(int32_t rewardBoxId, int32_t index)
{
    if (isListed(_details.alreadyGetRewards, rewardBoxId, index))
        return false;
    _details.alreadyGetRewards.emplace_back(rewardBoxId, index);
    return true;
}

EventInfo* EventInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getEventInfo() : nullptr;
}

// --- Entries -------------------------------------------------------------------------------------

void EventInfo::addEventData(std::unique_ptr<EventData> data)
{
    // A null is dropped. Unlike the overload below, this one neither filters by type nor looks for
    // an entry with the same sub id; if two entries share one, getEventDataBySubId returns the one
    // added first.
    if (data)
        _eventData[data->getEventId()].push_back(std::move(data));
}

void EventInfo::addEventData(const std::string& eventId, int32_t eventSubId, int32_t type, int64_t startDate,
    int64_t endDate, int32_t point, const EventData::Details& details)
{
    // Checked before the list is looked up, because operator[] would otherwise leave an empty list
    // under the event id and getEventDataList would no longer return null for it.
    if (EventData::isUnsupportedType(type))
        return;
    EventDataList& list = _eventData[eventId];
    EventData* entry = nullptr;
    // An entry with the same sub id is refilled in place, so a repeated answer does not duplicate
    // it and pointers to the entry stay valid.
    for (auto& data : list)
        if (data->getEventSubId() == eventSubId) {
            entry = data.get();
            break;
        }
    if (entry == nullptr) {
        list.push_back(std::make_unique<EventData>());
        entry = list.back().get();
    }
    entry->setEventId(eventId);
    entry->setEventSubId(eventSubId);
    entry->setType(type);
    entry->setStartDate(startDate);
    entry->setEndDate(endDate);
    entry->setPoint(point);
    // Replaces the details as a whole, the received rewards included. A reward noted earlier
    // through addAlreadyGotReward survives only if the new details list it too.
    entry->setDetails(details);
}

const EventInfo::EventDataList* EventInfo::getEventDataList(const std::string& eventId) const
{
    const auto it = _eventData.find(eventId);
    return it == _eventData.end() ? nullptr : &it->second;
}

// The first entry of the type in list order; an event may hold further entries of the same type
// under other sub ids.
const EventData* EventInfo::getEventDataByType(const std::string& eventId, int32_t type) const
{
    if (const EventDataList* list = getEventDataList(eventId))
        for (const auto& data : *list)
            if (data->getType() == type)
                return data.get();
    return nullptr;
}

const EventData* EventInfo::getEventDataBySubId(const std::string& eventId, int32_t eventSubId) const
{
    if (const EventDataList* list = getEventDataList(eventId))
        for (const auto& data : *list)
            if (data->getEventSubId() == eventSubId)
                return data.get();
    return nullptr;
}

bool EventInfo::addAlreadyGotReward(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index)
{
    const auto it = _eventData.find(eventId);
    if (it == _eventData.end())
        return false;
    bool found = false;
    // The loop does not stop at the first match, so each entry with this sub id gets the reward.
    for (auto& data : it->second)
        if (data->getEventSubId() == eventSubId) {
            // A second answer for the same reward must not list it twice.
            data->addAlreadyGetIndex(rewardBoxId, index);
            found = true;
        }
    // Tells whether an entry was there to take the reward, not whether the reward was new: a
    // repeat also returns true.
    return found;
}

const EventData* EventInfo::getHeldEventDataByType(int32_t type, bool grace) const
{
    // Before the first server time the device clock decides nothing.
    if (!ClientState::sessionHost()->hasServerTime())
        return nullptr;
    const int64_t now = serverNow();
    // When several events of the type run at once, the first one met in the map's order is
    // returned.
    for (const auto& [eventId, list] : _eventData)
        for (const auto& data : list) {
            // Start and end both count as held. With grace, an event that ended 23 hours ago is
            // still found; without it, the event is gone one millisecond after its end.
            const int64_t end = data->getEndDate() + (grace ? kDayMilliseconds : 0);
            if (data->getType() == type && data->getStartDate() <= now && now <= end)
                return data.get();
        }
    return nullptr;
}

const EventInfo::EventDataList* EventInfo::getTopDispOrderEventDataList() const
{
    const EventDataList* top = nullptr;
    // Starting from 0 with a strict comparison means that an event whose first entry has order 0
    // or less is never chosen, and that on a tie the event met first stays. Null is returned when
    // no event qualifies.
    int32_t best = 0;
    for (const auto& [eventId, list] : _eventData)
        if (!list.empty() && list.front()->getDispOrder() > best) {
            best = list.front()->getDispOrder();
            top = &list;
        }
    return top;
}

// A gift of the same event and NPC that still waits is not queued twice; once popped, it can be
// pushed again.
void EventInfo::pushNpcCloverGift(const std::string& eventId, int32_t npcId)
{
    for (const GiftCloverNpcExtInfo& gift : _npcCloverGifts)
        if (gift.eventId == eventId && gift.npcId == npcId)
            return;
    _npcCloverGifts.push_back({ eventId, npcId });
}

GiftCloverNpcExtInfo EventInfo::popNpcCloverGift()
{
    if (_npcCloverGifts.empty())
        return {};
    // Copied before the erase destroys the element. Gifts leave in the order they came, and an
    // empty queue gives a default-made value, so callers must be able to tell that from a real
    // gift.
    GiftCloverNpcExtInfo oldest = _npcCloverGifts.front();
    _npcCloverGifts.erase(_npcCloverGifts.begin());
    return oldest;
}

void EventInfo::setRainbowChallengeStageInfo(int32_t stageId, bool cleared)
{
    // One challenge stage is held at a time, so the previous one is removed before the new one
    // goes in.
    _rainbowStages.clear();
    _rainbowStages.emplace(stageId, cleared);
}

// --- Mission progress ------------------------------------------------------------------------------

void EventInfo::setAreaMissionProgress(const MissionProgress& progress)
{
    // The new row replaces the old one whole, counts added locally by addAreaMissionCount
    // included.
    _areaMissions[progress.missionId] = progress;
    // The announcement needs the mission's table row for its text. Without that row or the notice
    // holder the progress is still stored, only silently. Storing a row with the flag set a second
    // time announces it again.
    if (progress.isJustAchieved == 1)
        if (const EventAreaMissionMast* mission = eventAreaMissionMastMap.find(progress.missionId))
            if (NoticeInfo* notices = NoticeInfo::getInstance())
                notices->pushAnnounce(mission->missionText);
}

void EventInfo::setAllAreaMissionProgress(const MissionProgress& progress)
{
    // Kept in a map of its own, so an all-area mission and an area mission may have the same id
    // without overwriting each other.
    _allAreaMissions[progress.missionId] = progress;
    if (progress.isJustAchieved == 1)
        if (const EventAllAreaMissionMast* mission = eventAllAreaMissionMastMap.find(progress.missionId))
            if (NoticeInfo* notices = NoticeInfo::getInstance())
                notices->pushAnnounce(mission->missionText);
}

const MissionProgress* EventInfo::getAreaMissionProgress(int32_t missionId) const
{
    const auto it = _areaMissions.find(missionId);
    return it == _areaMissions.end() ? nullptr : &it->second;
}

const MissionProgress* EventInfo::getAllAreaMissionProgress(int32_t missionId) const
{
    const auto it = _allAreaMissions.find(missionId);
    return it == _allAreaMissions.end() ? nullptr : &it->second;
}

// --- Map pouches -------------------------------------------------------------------------------------

const MapPouchStageEntry* EventInfo::findMapPouchStageData(int32_t stageId) const
{
    const auto it = mapPouchStages.find(stageId);
    return it == mapPouchStages.end() ? nullptr : &it->second;
}

const MapPouchStageEntry* EventInfo::findUnexpiredMapPouchStageData(int32_t stageId) const
{
    const MapPouchStageEntry* pouch = findMapPouchStageData(stageId);
    // The limit itself is already too late: at exactly limitDate the pouch counts as expired,
    // whereas event periods include their last millisecond.
    return pouch != nullptr && serverNow() < pouch->limitDate ? pouch : nullptr;
}

const MapPouchStageEntry* EventInfo::findMapPouchGetData(int32_t stageId) const
{
    const auto it = mapPouchContents.find(stageId);
    return it == mapPouchContents.end() ? nullptr : &it->second;
}

// --- Rewards -------------------------------------------------------------------------------------------

const MastList<EventRewardMast>* EventInfo::getEventRewardList(const std::string& eventId) const
{
    return eventRewardMastMap.find(eventId);
}

std::vector<const EventRewardMast*> EventInfo::getEventRewardListBySubId(
    const std::string& eventId, int32_t eventSubId) const
{
    std::vector<const EventRewardMast*> rows;
    if (const auto* all = getEventRewardList(eventId))
        for (const auto& row : *all)
            if (row->eventSubId == eventSubId)
                rows.push_back(row.get());
    // Ordered by the points needed, lowest first. The stable sort keeps rows with equal needs in
    // table order.
    std::stable_sort(rows.begin(), rows.end(),
        [](const EventRewardMast* a, const EventRewardMast* b) { return a->needPoint < b->needPoint; });
    return rows;
}

std::vector<const EventRewardMast*> EventInfo::getEventRewardListByKind(
    const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId) const
{
    std::vector<const EventRewardMast*> rows;
    if (const auto* all = getEventRewardList(eventId))
        for (const auto& row : *all)
            if (row->eventSubId == eventSubId && row->rewardBoxId == rewardBoxId)
                rows.push_back(row.get());
    return rows;
}

const EventRewardMast* EventInfo::findEventReward(
    const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index) const
{
    if (const auto* all = getEventRewardList(eventId))
        for (const auto& row : *all)
            if (row->eventSubId == eventSubId && row->rewardBoxId == rewardBoxId && row->index == index)
                return row.get();
    return nullptr;
}

bool EventInfo::isRewardAlreadyGot(
    const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index) const
{
    // The search goes on through further entries with the same sub id, so a reward counts as
    // received as soon as one of them lists it.
    if (const EventDataList* list = getEventDataList(eventId))
        for (const auto& data : *list)
            if (data->getEventSubId() == eventSubId && isListed(data->getAlreadyGetRewardList(), rewardBoxId, index))
                return true;
    return false;
}

// True when some reward row of a point entry is within reach and its index is not yet among the
// entry's received ones. Needs both the table rows and the player's entries; an empty event id or
// a lack of either gives false.
bool EventInfo::hasReceivableReward(const std::string& eventId) const
{
    const auto* rows = eventId.empty() ? nullptr : getEventRewardList(eventId);
    const EventDataList* entries = eventId.empty() ? nullptr : getEventDataList(eventId);
    if (rows == nullptr || entries == nullptr)
        return false;
    for (const auto& entry : *entries) {
        if (!isPointEntryType(entry->getType()))
            continue;
        // Type 3 is measured by its maximum points, the other point types by their current points.
        // With 80 current and 120 maximum points, a row needing 100 is reachable only for type 3.
        const int64_t counter = entry->getType() == kPointEvent ? entry->getMaxPoint() : entry->getPoint();
        const auto& got = entry->getAlreadyGetRewardList();
        for (const auto& row : *rows) {
            if (row->eventSubId != entry->getEventSubId() || row->needPoint > counter)
                continue;
            // Only the index counts here, whatever the box.
            if (std::none_of(got.begin(), got.end(), [&row](const auto& pair) { return pair.second == row->index; }))
                return true;
        }
    }
    return false;
}

// Compares totals only, without matching rewards one by one: with 10 table rows, 6 received in one
// entry and 4 in another are enough. An event without reward rows is never reported as complete.
bool EventInfo::isAllRewardReceived(const std::string& eventId) const
{
    const auto* rows = getEventRewardList(eventId);
    if (rows == nullptr || rows->empty())
        return false;
    std::size_t received = 0;
    if (const EventDataList* list = getEventDataList(eventId))
        for (const auto& data : *list)
            received += data->getAlreadyGetRewardList().size();
    return received >= rows->size();
}

bool EventInfo::isBoxAllReceived(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId) const
{
    const EventData* entry = getEventDataByType(eventId, kEventPointEvent);
    if (entry == nullptr)
        return false;
    // Received pairs of the box are counted in the event's first type 4 entry, whatever its sub
    // id, while eventSubId only selects the table rows. A box without rows passes as soon as that
    // entry exists.
    return entry->getAlreadyGetRewardsOfKind(rewardBoxId).size()
        >= getEventRewardListByKind(eventId, eventSubId, rewardBoxId).size();
}

int32_t EventInfo::checkEventPointLimit(const std::string& eventId, int32_t commodityId, int32_t amount) const
{
    const EventData* entry = getEventDataByType(eventId, kEventPointEvent);
    if (entry == nullptr || !isEventPointCommodity(commodityId))
        return 30;
    // The sum is made in 64 bits so that a large amount cannot overflow. The limit itself is
    // excluded: 900 points plus 99 give 22, 900 plus 100 give 26. The code 30 above stands for a
    // missing entry or a commodity that is no event point.
    return static_cast<int64_t>(entry->getPoint()) + amount < kEventPointLimit ? 22 : 26;
}

// --- Areas and area missions ---------------------------------------------------------------------------

const EventAreaOpenMast* EventInfo::findEventAreaOpen(const std::string& eventId, int32_t eventSubId) const
{
    if (const auto* areas = eventAreaOpenMastMap.find(eventId))
        for (const auto& area : *areas)
            if (area->eventSubId == eventSubId)
                return area.get();
    return nullptr;
}

int32_t EventInfo::getThreeStarStageCount(int32_t& stageTotal, const std::string& eventId) const
{
    // Set before the early return, so the caller's total is 0 rather than stale when the area or
    // the stage holder is missing.
    stageTotal = 0;
    const EventAreaOpenMast* area = findEventAreaOpen(eventId, 1);
    EventStageInfo* stages = EventStageInfo::getInstance();
    if (area == nullptr || stages == nullptr)
        return 0;
    int32_t count = 0;
    // The total counts each stage of the map; the result counts those whose player record has 3
    // stars or more. A stage without a record adds to the total only.
    for (const EventStageMast* stage : stages->getMapStageListByMapId(area->mapId)) {
        ++stageTotal;
        const PlayerEventStage* record = stages->findPlayerStage(stage->eventStageId);
        if (record != nullptr && record->star > 2)
            ++count;
    }
    return count;
}

std::vector<const EventAreaMissionMast*> EventInfo::getAreaMissionListByMapId(int32_t mapId) const
{
    std::vector<const EventAreaMissionMast*> missions;
    for (const auto& [id, mission] : eventAreaMissionMastMap)
        if (mission->areaMapId == mapId)
            missions.push_back(mission.get());
    return missions;
}

std::vector<const EventAreaMissionMast*> EventInfo::getAreaMissionList(
    const std::string& eventId, int32_t eventSubId) const
{
    const EventAreaOpenMast* area = findEventAreaOpen(eventId, eventSubId);
    return area != nullptr ? getAreaMissionListByMapId(area->mapId) : std::vector<const EventAreaMissionMast*>();
}

std::vector<const EventAreaMissionMast*> EventInfo::getCurrentAreaMissionList(
    const std::string& eventId, int32_t eventSubId) const
{
    // Steps form one chain when mission type, target and additional info agree. A step is
    // completed once its count is reached, whether or not its reward was taken, so a finished but
    // unclaimed step does not hide the next one.
    return currentChainSteps(
        getAreaMissionList(eventId, eventSubId),
        [](const EventAreaMissionMast& a, const EventAreaMissionMast& b) {
            return a.missionType == b.missionType && a.targetId == b.targetId && a.addInfo == b.addInfo;
        },
        [this](const EventAreaMissionMast& m) {
            const MissionProgress* progress = getAreaMissionProgress(m.eventAreaMissionId);
            return progress != nullptr && progress->currentCount >= m.count;
        });
}

bool EventInfo::hasReceivableAreaMission(const std::string& eventId, int32_t type) const
{
    const EventData* entry = getEventDataByType(eventId, type);
    const EventAreaOpenMast* area = entry != nullptr ? findEventAreaOpen(eventId, entry->getEventSubId()) : nullptr;
    if (area == nullptr)
        return false;
    // Walks the stored progress instead of the mission table, since a mission without progress
    // cannot be claimed. Ids that have no table row or belong to another map are passed over.
    for (const auto& [id, progress] : _areaMissions) {
        const EventAreaMissionMast* mission = eventAreaMissionMastMap.find(id);
        if (mission != nullptr && mission->areaMapId == area->mapId && progress.currentCount >= mission->count
            && progress.isReceivedReward == 0)
            return true;
    }
    return false;
}

bool EventInfo::isAllAreaMissionCleared(const std::string& eventId, int32_t type) const
{
    const EventData* entry = getEventDataByType(eventId, type);
    if (entry == nullptr)
        return false;
    const auto current = getCurrentAreaMissionList(eventId, entry->getEventSubId());
    // The emptiness test is needed because all_of is true for an empty list. The list also holds
    // each chain's next open step, so one unfinished chain is enough for false as long as that
    // step's reward is not marked received.
    return !current.empty() && std::all_of(current.begin(), current.end(), [this](const EventAreaMissionMast* m) {
        const MissionProgress* progress = getAreaMissionProgress(m->eventAreaMissionId);
        return progress != nullptr && progress->isReceivedReward != 0;
    });
}

void EventInfo::addAreaMissionCount(const std::string& eventId, int32_t eventSubId, int32_t amount)
{
    // Only the first counting mission of the area gets the amount; the return ends the search
    // there.
    for (const EventAreaMissionMast* mission : getAreaMissionList(eventId, eventSubId))
        if (mission->missionType == kCountMissionType) {
            // A mission without progress starts at the amount, its flags at zero; otherwise the
            // amount is added to the stored count. Starting at 3 and adding 2 gives 5. Nothing is
            // announced here, unlike in setAreaMissionProgress.
            auto [it, made] = _areaMissions.try_emplace(
                mission->eventAreaMissionId, MissionProgress { mission->eventAreaMissionId, amount, 0, 0 });
            if (!made)
                it->second.currentCount += amount;
            return;
        }
}

bool EventInfo::isFixedAreaMissionCleared() const
{
    const EventAreaMissionMast* mission = eventAreaMissionMastMap.find(kFixedAreaMission);
    const MissionProgress* progress = getAreaMissionProgress(kFixedAreaMission);
    // Both the table row and the stored progress must be there, so before the tables are filled
    // this is false.
    return mission != nullptr && progress != nullptr && progress->currentCount >= mission->count;
}

// --- All-area missions -----------------------------------------------------------------------------------

bool EventInfo::isAllAreaMissionGroupOpen(const std::string& eventId, int32_t group) const
{
    const auto* rows = eventAllAreaMissionGroupOpenMastMap.find(eventId);
    if (rows == nullptr)
        return false;
    const int64_t now = serverNow();
    // A group may have several rows, each tied to one event part; a single running part opens it.
    // A part counts from its start until a full day after its end, so missions can still be
    // reached in the grace day.
    for (const auto& row : *rows) {
        if (row->eventAllAreaMissionGroup != group)
            continue;
        const EventData* entry = getEventDataBySubId(eventId, row->eventSubId);
        if (entry != nullptr && entry->getStartDate() <= now && now <= entry->getEndDate() + kDayMilliseconds)
            return true;
    }
    return false;
}

std::vector<const EventAllAreaMissionMast*> EventInfo::getAllAreaMissionList(const std::string& eventId) const
{
    std::vector<const EventAllAreaMissionMast*> missions;
    // The mission table knows no event id; the link to the event is made only through the group,
    // so missions of closed groups drop out here.
    for (const auto& [id, mission] : eventAllAreaMissionMastMap)
        if (isAllAreaMissionGroupOpen(eventId, mission->eventAllAreaMissionGroup))
            missions.push_back(mission.get());
    return missions;
}

std::vector<const EventAllAreaMissionMast*> EventInfo::getCurrentAllAreaMissionList(const std::string& eventId) const
{
    return currentChainSteps(
        getAllAreaMissionList(eventId),
        [](const EventAllAreaMissionMast& a, const EventAllAreaMissionMast& b) {
            // The group belongs to the chain key, so that like missions in two open groups form
            // two chains and each shows its own next step.
            return a.missionType == b.missionType && a.targetId == b.targetId
                && a.eventAllAreaMissionGroup == b.eventAllAreaMissionGroup && a.addInfo == b.addInfo;
        },
        [this](const EventAllAreaMissionMast& m) {
            const MissionProgress* progress = getAllAreaMissionProgress(m.eventAllAreaMissionId);
            return progress != nullptr && progress->currentCount >= m.count;
        });
}

void EventInfo::addAllAreaMissionCount(const std::string& eventId, int32_t group, int32_t amount)
{
    // The cheap comparisons come first, the group check, which looks through tables and entries,
    // last. As in addAreaMissionCount, only the first fitting mission gets the amount.
    for (const auto& [id, mission] : eventAllAreaMissionMastMap)
        if (mission->missionType == kCountMissionType && mission->eventAllAreaMissionGroup == group
            && isAllAreaMissionGroupOpen(eventId, group)) {
            auto [it, made] = _allAreaMissions.try_emplace(id, MissionProgress { id, amount, 0, 0 });
            if (!made)
                it->second.currentCount += amount;
            return;
        }
}

bool EventInfo::hasReceivableAllAreaMission(const std::string& eventId) const
{
    // Without an entry of one of these types the event has nothing to claim here, whatever
    // progress is stored.
    if (getEventDataByType(eventId, 6) == nullptr && getEventDataByType(eventId, 15) == nullptr
        && getEventDataByType(eventId, 9) == nullptr)
        return false;
    // Progress rows are not tied to an event, so each candidate's group must also be open for this
    // event, or a mission of another event would answer true.
    for (const auto& [id, progress] : _allAreaMissions) {
        const EventAllAreaMissionMast* mission = eventAllAreaMissionMastMap.find(id);
        if (mission != nullptr && progress.isReceivedReward == 0 && progress.currentCount >= mission->count
            && isAllAreaMissionGroupOpen(eventId, mission->eventAllAreaMissionGroup))
            return true;
    }
    return false;
}

// --- Completion ---------------------------------------------------------------------------------------------

void EventInfo::getEventCompletionCounts(const std::string& eventId, int32_t& total, int32_t& done) const
{
    total = 0;
    done = 0;
    // Adds two kinds of goals into one total: the area missions of event part 1 and the boxed
    // rewards of every part. Both are done when the reward was received, not when the goal was
    // reached.
    for (const EventAreaMissionMast* mission : getAreaMissionList(eventId, 1)) {
        ++total;
        const MissionProgress* progress = getAreaMissionProgress(mission->eventAreaMissionId);
        if (progress != nullptr && progress->isReceivedReward != 0)
            ++done;
    }
    if (const auto* rows = getEventRewardList(eventId))
        for (const auto& row : *rows) {
            // Rows of box 0 are left out of both numbers, so they cannot lower the rate.
            if (row->rewardBoxId == 0)
                continue;
            ++total;
            if (isRewardAlreadyGot(eventId, row->eventSubId, row->rewardBoxId, row->index))
                ++done;
        }
}

int32_t EventInfo::getEventCompletionRate(const std::string& eventId) const
{
    int32_t total = 0;
    int32_t done = 0;
    getEventCompletionCounts(eventId, total, done);
    if (total == 0)
        return 0;
    // The cast cuts off the fraction: 2 of 3 gives 66. The early return above keeps an event
    // without goals from dividing by zero.
    return static_cast<int32_t>(static_cast<float>(done) * 100.0f / static_cast<float>(total));
}

// --- Boosted characters --------------------------------------------------------------------------------------

std::vector<const EventAreaBoostQuroMast*> EventInfo::getAreaBoostQuroList(
    const std::string& eventId, bool extended) const
{
    std::vector<const EventAreaBoostQuroMast*> rows;
    if (const auto* all = eventAreaBoostQuroMastMap.find(eventId))
        for (const auto& row : *all) {
            // The extended list takes orders 1 to 10, the plain one only 1, 3 to 6 and 10. A row
            // with order 2 or 7 is therefore seen only when extended is set.
            const int32_t order = row->dispOrder;
            const bool shown
                = extended ? order >= 1 && order <= 10 : order == 1 || (order >= 3 && order <= 6) || order == 10;
            if (shown)
                rows.push_back(row.get());
        }
    return rows;
}

const EventAreaBoostQuroMast* EventInfo::findAreaBoostQuro(
    int32_t quroId, const std::string& eventId, bool extended) const
{
    for (const EventAreaBoostQuroMast* row : getAreaBoostQuroList(eventId, extended))
        if (row->quroId == quroId)
            return row;
    return nullptr;
}

const EventAreaBoostQuroMast* EventInfo::findAreaBoostQuroOfCurrentEvent(int32_t quroId) const
{
    const GameData* game = GameData::getInstance();
    const EventStageInfo* stages = EventStageInfo::getInstance();
    if (game == nullptr)
        return nullptr;
    // The stage holder is optional: without it the plain list is searched. The game holder is not,
    // since it supplies the event id.
    const bool extended = stages != nullptr && stages->getFirstAreaStageParam(game->getEventId());
    return findAreaBoostQuro(quroId, game->getEventId(), extended);
}

// --- NPCs, campaigns, item-use ranking, offerwall, music -------------------------------------------------

const EventNpcMast* EventInfo::findEventNpc(const std::string& eventId, int32_t npcId) const
{
    if (const auto* npcs = eventNpcMastMap.find(eventId))
        for (const auto& npc : *npcs)
            if (npc->npcId == npcId)
                return npc.get();
    return nullptr;
}

bool EventInfo::isContinueCampaignActive() const
{
    if (!getHeldEventDataByType(kContinueCampaignEvent, false))
        return false;
    const GameData* gameData = GameData::getInstance();
    // A held event is not enough; the map id kept for the campaign must be above 1 as well.
    return gameData && gameData->getContinueCampaignMapId() > 1;
}

const EventData* EventInfo::getHeldClearCampaignEvent(int32_t stageId) const
{
    // Stage 0 asks only whether a campaign is held and skips the stage checks. Otherwise stages
    // below 21 and stages already cleared get no campaign.
    if (stageId != 0) {
        if (stageId < 21)
            return nullptr;
        ClientState* state = ClientState::getInstance();
        const GameData* game = GameData::getInstance();
        // The cleared record comes from the event stages in event mode and from the player data
        // otherwise. When the holder in question is missing, the stage counts as not cleared.
        if (game != nullptr && game->isEventMode()) {
            const EventStageInfo* stages = EventStageInfo::getInstance();
            if (stages != nullptr && stages->findClearedPlayerStage(stageId))
                return nullptr;
        } else {
            const PlayerData* player = state ? state->getPlayerData() : nullptr;
            if (player && player->findClearedStage(stageId))
                return nullptr;
        }
    }
    return getHeldEventDataByType(kClearCampaignEvent, false);
}

std::vector<const EventRewardMast*> EventInfo::getClearCampaignRewards(
    const std::string& eventId, int32_t group, int32_t step) const
{
    // The campaign's group is stored as the event sub id and its step as the reward box id, so the
    // ordinary box lookup serves it.
    return getEventRewardListByKind(eventId, group, step);
}

bool EventInfo::isItemUseRankingAggregating() const
{
    // Looked up with the grace day, because without it an event that has just ended would not be
    // found and this could never be true. It also means nothing is found more than a day after the
    // end.
    const EventData* entry = getHeldEventDataByType(kItemUseRankingEvent, true);
    if (entry == nullptr)
        return false;
    const int64_t now = serverNow();
    if (entry->getEndDate() >= now)
        return false;
    // Minutes turned into milliseconds, in 64 bits: 30 gives 1,800,000. A value below 1 falls back
    // to 900,000 ms, which is 15 minutes. The window opens just after the end and excludes its own
    // last instant.
    const int64_t window
        = entry->getAggregateTime() >= 1 ? static_cast<int64_t>(entry->getAggregateTime()) * 60'000 : 900'000;
    return now < entry->getEndDate() + window;
}

bool EventInfo::hasItemUseRankingRewardNotice(const std::string& eventId) const
{
    const EventData* entry = getEventDataByType(eventId, kItemUseRankingEvent);
    return entry != nullptr && entry->getFesRankingRewardNoticeFlag() != 0;
}

void EventInfo::clearItemUseRankingRewardNotice(const std::string& eventId)
{
    // The lookup is const, but the entry is owned by this object and this method is not const, so
    // removing the const is legitimate and saves a second lookup.
    if (auto* entry = const_cast<EventData*>(getEventDataByType(eventId, kItemUseRankingEvent)))
        entry->setFesRankingRewardNoticeFlag(0);
}

const ItemUseRankData* EventInfo::getMyUseItemCntRankingData() const
{
    const std::string me = ownPlayerId();
    // The test for an empty id keeps a row without a player id from matching when no player is
    // known.
    for (const ItemUseRankData& row : itemUseRanking)
        if (!me.empty() && row.playerId == me)
            return &row;
    return nullptr;
}

const OfferwallEvent* EventInfo::getHeldOfferWallEventData() const
{
    const int64_t now = serverNow();
    // Both ends of the period are included. If periods overlap, the first in the map's order is
    // taken.
    for (const auto& [seq, period] : _offerwallEvents)
        if (period.startDate <= now && now <= period.endDate)
            return &period;
    return nullptr;
}

bool EventInfo::getSpecialEventBgm(int& loopBgm, int& introBgm, const std::string& eventId, bool forPuzzle)
{
    // Both outputs are cleared first, so an event without a row leaves 0 and 0 along with the
    // false result.
    loopBgm = 0;
    introBgm = 0;
    struct Row {
        const char* eventId;
        int puzzleLoop, puzzleIntro, mapLoop, mapIntro;
    };
    // An intro of 0 is passed on as it stands: for ev363 the map gives loop 15 and intro 0, still
    // with true. Callers must cope with a zero intro on success.
    static const Row rows[] = { { "ev333", 10, 11, 12, 13 }, { "ev363", 14, 0, 15, 0 }, { "ev470", 10, 11, 16, 17 } };
    for (const Row& row : rows)
        if (eventId == row.eventId) {
            loopBgm = forPuzzle ? row.puzzleLoop : row.mapLoop;
            introBgm = forPuzzle ? row.puzzleIntro : row.mapIntro;
            return true;
        }
    return false;
}

// --- Fest score bonus ------------------------------------------------------------------------------------

namespace {

// The last points of levels 1 to 4: running totals of the band widths 720, 600, 480 and 360. They
// must be changed together with getFestScoreBonusBandWidth.
constexpr int32_t kBonusBandTops[] = { 720, 1320, 1800, 2160 };

} // namespace

int32_t EventInfo::getFestScoreBonusLevelOf(int32_t points)
{
    if (points < 1)
        return 0;
    // Each band includes its top: 720 is level 1, 721 level 2, and 2161 passes all four tops and
    // ends at level 5. No upper bound is applied beyond that.
    int32_t level = 1;
    for (int32_t top : kBonusBandTops) {
        if (points <= top)
            return level;
        ++level;
    }
    return level;
}

int32_t EventInfo::getFestScoreBonusRate() const
{
    // Indexed straight by the level, so it needs one value for each level from 0 to 5, the range
    // getFestScoreBonusLevelOf returns.
    static const int32_t rates[] = { 0, 1, 3, 6, 10, 15 };
    return rates[getFestScoreBonusLevel()];
}

int32_t EventInfo::getFestScoreBonusProgressOf(int32_t points)
{
    const int32_t level = getFestScoreBonusLevelOf(points);
    // Points gained inside the current band. 800 points are level 2, whose lower edge is the top
    // of band 1, so the result is 800 - 720 = 80. Levels 0 and 1 have no earlier band, and the
    // index would be negative there.
    return level <= 1 ? points : points - kBonusBandTops[level - 2];
}

int32_t EventInfo::getFestScoreBonusBandWidth(int32_t level)
{
    // Widths shrink by 120 a level: 720, 600, 480, 360 and 240. Together with
    // getFestScoreBonusProgressOf this gives the filled part of a band, such as 80 of 600 for 800
    // points. Other levels give 0, so test before dividing.
    return level >= 1 && level <= 5 ? 840 - 120 * level : 0;
}

void EventInfo::updateScoreBonusFromDrinkJson(const rapidjson::Value& body)
{
    if (!body.IsObject())
        return;
    // The fallback of 2400 equals the sum of all five band widths, the end of the last band. The
    // check date falls back to the present server time.
    scoreBonusPoint = checkedjson::getInt(body, "scoreBonusPoint", 2400);
    scoreBonusPointCheckDate = checkedjson::getInt64(body, "scoreBonusPointCheckDate", serverNow());
}

// --- Fest terms ------------------------------------------------------------------------------------------

const EventFesDetailMast* EventInfo::getCurrentFestTerm(const std::string& eventId) const
{
    return getCurrentFestTerm(eventId, serverNow());
}

int64_t EventInfo::getCurrentFestTermEndTime(const std::string& eventId) const
{
    return getCurrentFestTermEndTime(eventId, serverNow());
}

int EventInfo::getCurrentFestTermId(const std::string& eventId) const
{
    return getCurrentFestTermId(eventId, serverNow());
}

int EventInfo::getFestTermState(const std::string& eventId) const
{
    return getFestTermState(eventId, serverNow());
}

namespace {

// The running term row and its end; null when none runs.
const EventFesDetailMast* runningTerm(
    const EventData* entry, const MastList<EventFesDetailMast>* rows, int64_t at, int64_t& end)
{
    end = 0;
    // Less than one full second before the event's end no term runs any more, even though the
    // event's own period is not over yet.
    if (entry == nullptr || rows == nullptr || entry->getEndDate() - at < 1000)
        return nullptr;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const int64_t start = (*rows)[i]->startDate;
        // A term has no end of its own: it lasts until the next row starts, the last one until the
        // event ends. The rows must therefore be in order of their start.
        const int64_t termEnd = i + 1 < rows->size() ? (*rows)[i + 1]->startDate : entry->getEndDate();
        // Both ends count and the first match wins, so a shared boundary belongs to the earlier
        // term. With starts at 100,000 and 200,000 and the event ending at 300,000, the time
        // 200,000 is still in the first term.
        if (start <= at && at <= termEnd) {
            end = termEnd;
            return (*rows)[i].get();
        }
    }
    return nullptr;
}

} // namespace

const EventFesDetailMast* EventInfo::getCurrentFestTerm(const std::string& eventId, int64_t at) const
{
    int64_t end = 0;
    return runningTerm(getEventDataByType(eventId, kFestEvent), eventFesDetailMastMap.find(eventId), at, end);
}

int64_t EventInfo::getCurrentFestTermEndTime(const std::string& eventId, int64_t at) const
{
    int64_t end = 0;
    // Called only for the end it writes, which is 0 when no term runs.
    runningTerm(getEventDataByType(eventId, kFestEvent), eventFesDetailMastMap.find(eventId), at, end);
    return end;
}

int EventInfo::getCurrentFestTermId(const std::string& eventId, int64_t at) const
{
    const EventFesDetailMast* term = getCurrentFestTerm(eventId, at);
    // 4 stands for no running term: before the first start, after the last end, or with no fest
    // entry at all. Lookups of fest data turn it into 3.
    return term != nullptr ? term->fesTermId : 4;
}

int EventInfo::getFestTermState(const std::string& eventId, int64_t at) const
{
    const EventData* entry = getEventDataByType(eventId, kFestEvent);
    if (entry == nullptr)
        return 0;
    int64_t end = 0;
    // No entry gave 0 above; an entry without a running term gives 4, and that includes the time
    // before the first term starts.
    if (runningTerm(entry, eventFesDetailMastMap.find(eventId), at, end) == nullptr)
        return 4;
    // Whole seconds, rounded down. With 30 aggregation minutes, 1,800,999 ms left count as 1800
    // seconds, which is already within the closing window and gives 3.
    const int64_t secondsLeft = (end - at) / 1000;
    if (secondsLeft <= static_cast<int64_t>(festAggregateMinutes) * 60)
        return 3;
    // Outside the closing window the state depends on whether fest data of any term has been
    // stored yet, not on data for the running one.
    return festDataList.empty() ? 1 : 2;
}

EventFesDetailMast* EventInfo::getFestTermByIndex(const std::string& eventId, int32_t term) const
{
    const auto* rows = eventFesDetailMastMap.find(eventId);
    if (getEventDataByType(eventId, kFestEvent) == nullptr || rows == nullptr || rows->empty())
        return nullptr;
    // Terms are counted from 1, and anything below 1 is taken as the first row. With three rows, 3
    // gives the last and 4 gives null.
    const std::size_t index = term < 1 ? 0 : static_cast<std::size_t>(term) - 1;
    return index < rows->size() ? (*rows)[index].get() : nullptr;
}

void EventInfo::updateAdminFestInfoFromJson(const rapidjson::Value& eventRow)
{
    if (!eventRow.IsObject())
        return;
    const std::string eventId = checkedjson::getString(eventRow, "eventId");
    const rapidjson::Value* admin = checkedjson::findArray(eventRow, "adminFesInfo");
    // The fest entry must already be stored when this runs, or the row is ignored, so add the
    // event before applying its admin data.
    if (admin == nullptr || checkedjson::getInt(eventRow, "type") != kFestEvent
        || getEventDataByType(eventId, kFestEvent) == nullptr)
        return;
    for (const auto& info : admin->GetArray()) {
        if (!info.IsObject())
            continue;
        // The current value is passed as the fallback, so a row without the field leaves the
        // setting alone. The settings are shared by all fests, not kept per event.
        festAggregateMinutes = checkedjson::getInt(info, "aggregateTime", festAggregateMinutes);
        festRewardMinutes = checkedjson::getInt(info, "rewardTime", festRewardMinutes);
        const rapidjson::Value* details = checkedjson::findArray(info, "adminFesDetailList");
        if (details == nullptr)
            continue;
        // Writes the new start into the master table row itself, so it holds for all later term
        // lookups. Since a term ends where the next one starts, moving one start also moves the
        // end of the term before it.
        for (const auto& detail : details->GetArray()) {
            if (!detail.IsObject() || !checkedjson::hasInt64(detail, "startDate"))
                continue;
            // A term the event does not have changes nothing.
            if (EventFesDetailMast* term = getFestTermByIndex(eventId, checkedjson::getInt(detail, "fesTermId")))
                term->startDate = checkedjson::getInt64(detail, "startDate");
        }
    }
}

// --- Fest rankings ---------------------------------------------------------------------------------------

const FestData* EventInfo::getFestData(int32_t fesTermId) const
{
    for (const FestData& data : festDataList)
        if (data.fesTermId == fesTermId)
            return &data;
    return nullptr;
}

const FestData* EventInfo::getCurrentFestData(const std::string& eventId) const
{
    const int term = getCurrentFestTermId(eventId);
    // With no running term the data of term 3 is used, so the last standings can still be read
    // after the fest's final term.
    return getFestData(term == 4 ? 3 : term);
}

const FestRankingData* EventInfo::getMyFestRankingData(const std::string& eventId) const
{
    return getMyFestRankingData(eventId, serverNow());
}

const FestRankingData* EventInfo::getMyFestRankingData(const std::string& eventId, int64_t at) const
{
    // Uses the caller's time for the term choice, so a question about a given moment reads that
    // moment's term, with the same change from 4 to 3 as in getCurrentFestData.
    const int current = getCurrentFestTermId(eventId, at);
    const FestData* data = getFestData(current == 4 ? 3 : current);
    const std::string me = ownPlayerId();
    if (data == nullptr || me.empty())
        return nullptr;
    for (const FestRankingData& row : data->rankingList)
        if (row.playerId == me)
            return &row;
    return nullptr;
}

const FestPointRankingData* EventInfo::findFestPointRankingData(const std::string& playerId) const
{
    for (const FestPointRankingData& row : festPointRankingList)
        if (row.playerId == playerId)
            return &row;
    return nullptr;
}

bool EventInfo::isFestRankingRewardNotice(const std::string& eventId) const
{
    const EventData* entry = getEventDataByType(eventId, kFestEvent);
    return entry != nullptr && entry->getFesRankingRewardNoticeFlag() != 0;
}

std::vector<const EventFesRankingRewardMast*> EventInfo::getFesRankingRewardList(
    const std::string& eventId, int32_t rewardType, int32_t fesTermId, int32_t rankDispOrder) const
{
    // Table order: the rows of one bracket are never reordered.
    std::vector<const EventFesRankingRewardMast*> rows;
    if (const auto* all = getFesRankingRewardMastList(eventId))
        for (const auto& row : *all)
            if (row->rewardType == rewardType && row->fesTermId == fesTermId && row->rankDispOrder == rankDispOrder)
                rows.push_back(row.get());
    return rows;
}

std::vector<const EventFesRankingRewardMast*> EventInfo::getFesLuckyRewardList(
    const std::string& eventId, int32_t fesTermId) const
{
    std::vector<const EventFesRankingRewardMast*> rows;
    if (const auto* all = getFesRankingRewardMastList(eventId))
        for (const auto& row : *all)
            if (row->rewardType == 2 && row->fesTermId == fesTermId)
                rows.push_back(row.get());
    return rows;
}

int32_t EventInfo::getRankIconType(int32_t rank)
{
    return CommonUtil::getRankIconType(rank);
}

// The badges of the first three ranks carry no second rank.
std::pair<int32_t, int32_t> EventInfo::getRankIconTypeRange(int32_t iconType)
{
    auto range = CommonUtil::getRankRangeOfTier(iconType);
    if (iconType >= 1 && iconType <= 3)
        range.second = 0;
    return range;
}

// Ranks 1 to 3 each have their own tier, 4 to 8 share tier 4 and 9 to 20 share tier 5. Rank 0,
// negative ranks and those from 21 on give 0.
int32_t EventInfo::getFestPointRankTier(int32_t rank)
{
    if (rank >= 1 && rank <= 3)
        return rank;
    if (rank >= 4 && rank <= 8)
        return 4;
    if (rank >= 9 && rank <= 20)
        return 5;
    return 0;
}

std::pair<int32_t, int32_t> EventInfo::getFestPointRankRange(int32_t bracket)
{
    auto range = CommonUtil::getPointRankRangeOfTier(bracket);
    // The first three brackets hold a single rank, so the second number is cleared, as in
    // getRankIconTypeRange.
    if (bracket >= 1 && bracket <= 3)
        range.second = 0;
    return range;
}

int32_t EventInfo::getFestBoostQuroId(int32_t boostId, bool withGraceDay) const
{
    // The fest is found by type and time, not passed in. With the grace day the boosted character
    // can still be asked for one day after the end; 0 means no fest or no such boost.
    const EventData* fest = getHeldEventDataByType(kFestEvent, withGraceDay);
    const auto* rows = fest != nullptr ? eventFesBoostQuroMastMap.find(fest->getEventId()) : nullptr;
    if (rows != nullptr)
        for (const auto& row : *rows)
            if (row->boostId == boostId)
                return row->quroId;
    return 0;
}

// The returned reference leads into the vector, and a later call that adds a term may move the
// elements, so use it before asking for another term.
FestData& EventInfo::getOrAddFestData(int32_t fesTermId)
{
    for (FestData& data : festDataList)
        if (data.fesTermId == fesTermId)
            return data;
    festDataList.push_back(FestData { fesTermId, 0, 0, {}, {} });
    std::stable_sort(festDataList.begin(), festDataList.end(),
        [](const FestData& a, const FestData& b) { return a.fesTermId < b.fesTermId; });
    // Searched again because the sort may have moved the new element away from the end: adding
    // term 1 to a list of 2 and 3 puts it first.
    for (FestData& data : festDataList)
        if (data.fesTermId == fesTermId)
            return data;
    return festDataList.back();
}

void EventInfo::setFestPointRankingData(const FestPointRankingData& row)
{
    for (FestPointRankingData& entry : festPointRankingList)
        if (entry.playerId == row.playerId) {
            entry.rank = row.rank;
            entry.fesPoint = row.fesPoint;
            return;
        }
    festPointRankingList.push_back(row);
    // A newly added row is sorted in by rank. The stable sort keeps rows of equal rank in their
    // previous order, with the new one after them.
    std::stable_sort(festPointRankingList.begin(), festPointRankingList.end(),
        [](const FestPointRankingData& a, const FestPointRankingData& b) { return a.rank < b.rank; });
}
