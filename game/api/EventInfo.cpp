#include "game/api/EventInfo.h"

#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"

#include <algorithm>

namespace {

constexpr int32_t kContinueCampaignEvent = 24;
constexpr int32_t kClearCampaignEvent = 21;
constexpr int32_t kFestEvent = 11;
constexpr int64_t kDayMilliseconds = 24LL * 60 * 60 * 1000;

} // namespace

EventInfo* EventInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getEventInfo() : nullptr;
}

void EventInfo::addEventData(std::unique_ptr<EventData> data)
{
    if (data)
        _eventData[data->getEventId()].push_back(std::move(data));
}

const EventData* EventInfo::getEventDataByType(const std::string& eventId, int32_t type) const
{
    const auto it = _eventData.find(eventId);
    if (it == _eventData.end())
        return nullptr;
    for (const auto& data : it->second)
        if (data->getType() == type)
            return data.get();
    return nullptr;
}

const EventData* EventInfo::getEventDataBySubId(const std::string& eventId, int32_t eventSubId) const
{
    const auto it = _eventData.find(eventId);
    if (it == _eventData.end())
        return nullptr;
    for (const auto& data : it->second)
        if (data->getEventSubId() == eventSubId)
            return data.get();
    return nullptr;
}

bool EventInfo::addAlreadyGotReward(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index)
{
    const auto it = _eventData.find(eventId);
    if (it == _eventData.end())
        return false;
    for (auto& data : it->second)
        if (data->getEventSubId() == eventSubId) {
            EventData::Details details = data->getDetails();
            const std::pair<int32_t, int32_t> got { rewardBoxId, index };
            // A second answer for the same reward must not list it twice.
            if (std::find(details.alreadyGetRewards.begin(), details.alreadyGetRewards.end(), got)
                == details.alreadyGetRewards.end())
                details.alreadyGetRewards.push_back(got);
            data->setDetails(std::move(details));
            return true;
        }
    return false;
}

const EventData* EventInfo::getHeldEventDataByType(int32_t type, bool grace) const
{
    ClientState* state = ClientState::getInstance();
    const int64_t now = state ? state->getServices()->getServerTime() : 0;
    for (const auto& [eventId, list] : _eventData)
        for (const auto& data : list) {
            const int64_t end = data->getEndDate() + (grace ? kDayMilliseconds : 0);
            if (data->getType() == type && data->getStartDate() <= now && now <= end)
                return data.get();
        }
    return nullptr;
}

void EventInfo::setRainbowChallengeStageInfo(int32_t stageId, bool cleared)
{
    _rainbowStages.clear();
    _rainbowStages.emplace(stageId, cleared);
}

bool EventInfo::isContinueCampaignActive() const
{
    if (!getHeldEventDataByType(kContinueCampaignEvent, false))
        return false;
    const GameData* gameData = GameData::getInstance();
    return gameData && gameData->getContinueCampaignMapId() > 1;
}

const EventData* EventInfo::getHeldClearCampaignEvent(int32_t stageId) const
{
    if (stageId != 0) {
        if (stageId >= 1 && stageId <= 20)
            return nullptr;
        ClientState* state = ClientState::getInstance();
        const PlayerData* player = state ? state->getPlayerData() : nullptr;
        if (player && player->findClearedStage(stageId))
            return nullptr;
    }
    return getHeldEventDataByType(kClearCampaignEvent, false);
}

std::vector<const EventRewardMast*> EventInfo::getClearCampaignRewards(
    const std::string& eventId, int32_t group, int32_t step) const
{
    std::vector<const EventRewardMast*> rows;
    if (const auto* list = eventRewardMastMap.find(eventId))
        for (const auto& row : *list)
            if (row->eventSubId == group && row->rewardBoxId == step)
                rows.push_back(&*row);
    return rows;
}

const EventFesDetailMast* EventInfo::findRunningFestTerm(const std::string& eventId, int64_t at) const
{
    const EventData* entry = getEventDataByType(eventId, kFestEvent);
    const auto* rows = eventFesDetailMastMap.find(eventId);
    if (rows == nullptr || entry == nullptr || at >= entry->getEndDate())
        return nullptr;
    const EventFesDetailMast* running = nullptr;
    for (const auto& row : *rows)
        if (row->startDate <= at && (running == nullptr || row->startDate >= running->startDate))
            running = row.get();
    return running;
}

int EventInfo::getCurrentFestTermId(const std::string& eventId, int64_t at) const
{
    const EventFesDetailMast* term = findRunningFestTerm(eventId, at);
    return term != nullptr ? term->fesTermId : 4;
}

const FestRankingData* EventInfo::getMyFestRankingData(const std::string& eventId, int64_t at) const
{
    const int current = getCurrentFestTermId(eventId, at);
    const int term = current == 4 ? 3 : current;
    ClientState* state = ClientState::getInstance();
    const PlayerData* player = state ? state->getPlayerData() : nullptr;
    if (player == nullptr)
        return nullptr;
    for (const FestData& data : festDataList)
        if (data.fesTermId == term)
            for (const FestRankingData& row : data.rankingList)
                if (row.playerId == player->getPlayerId())
                    return &row;
    return nullptr;
}

FestData& EventInfo::getOrAddFestData(int32_t fesTermId)
{
    for (FestData& data : festDataList)
        if (data.fesTermId == fesTermId)
            return data;
    festDataList.push_back(FestData { fesTermId, 0, 0, {}, {} });
    std::stable_sort(festDataList.begin(), festDataList.end(),
        [](const FestData& a, const FestData& b) { return a.fesTermId < b.fesTermId; });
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
    std::stable_sort(festPointRankingList.begin(), festPointRankingList.end(),
        [](const FestPointRankingData& a, const FestPointRankingData& b) { return a.rank < b.rank; });
}
