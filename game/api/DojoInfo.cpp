/*
 * Holds the player's dojo level, records, rankings and season result, and works out whether the
 * dojo of an event can be played. The open state joins the event's end, the dojo level and the
 * player's stage progress, and the displayed level depends on it in turn. Rankings are kept as a
 * list of rows beside a map of profiles, both keyed by player id and refilled together. Records
 * are sorted in place on request, so asking for one changes the order of the held list.
 */
#include "game/api/DojoInfo.h"

#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/master/MapMast.h"
#include "game/master/StageMast.h"

#include <algorithm>

namespace {

constexpr int64_t kClosingMs = 1000;

// The highest cleared stage of the current play mode.
int32_t highestClearedStageId(ClientState& state)
{
    // Event mode is tested before dinner mode; without game data the player data answers, or 0
    // when there is none.
    const GameData* game = state.getGameData();
    if (game != nullptr && game->isEventMode())
        return state.getEventStageInfo()->getClearedStageId();
    if (game != nullptr && game->isDinnerMode())
        return state.getDinnerInfo()->getHighestClearedStageId();
    return state.hasPlayerData() ? state.getPlayerData()->getHighestClearedStageId() : 0;
}

} // namespace

DojoInfo::DojoInfo() = default;
DojoInfo::~DojoInfo() = default;

DojoInfo* DojoInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getDojoInfo() : nullptr;
}

// Builds list and profiles anew, which destroys the earlier rows, so pointers to them must not be
// kept across a refill. Each row needs a profile, as the player id is read from it.
void DojoInfo::fillRanking(
    const std::vector<RankingEntry>& rows, std::vector<std::unique_ptr<DojoRankingData>>& list, Profiles& profiles)
{
    list.clear();
    profiles.clear();
    for (const RankingEntry& row : rows) {
        const std::string& id = row.profile->getPlayerId();
        profiles[id] = row.profile;
        auto same = std::find_if(
            list.begin(), list.end(), [&id](const std::unique_ptr<DojoRankingData>& r) { return r->getPlayerId() == id; });
        if (same != list.end()) {
            // A later row of the same player takes its place without a new sort.
            (*same)->setRank(row.rank);
            (*same)->setDojoLevel(row.dojoLevel);
            continue;
        }
        auto ranked = std::make_unique<DojoRankingData>();
        ranked->setPlayerId(id);
        ranked->setRank(row.rank);
        ranked->setDojoLevel(row.dojoLevel);
        list.push_back(std::move(ranked));
        // The sort is stable, so players of equal rank stay in the order they arrived: ranks 3, 1,
        // 1 give the two firsts in arrival order, then the third.
        std::stable_sort(list.begin(), list.end(),
            [](const std::unique_ptr<DojoRankingData>& a, const std::unique_ptr<DojoRankingData>& b) {
                return a->getRank() < b->getRank();
            });
    }
}

void DojoInfo::setRecordList(std::vector<DojoRecordData> records)
{
    _recordList.clear();
    for (DojoRecordData& record : records)
        _recordList.push_back(std::make_unique<DojoRecordData>(std::move(record)));
}

void DojoInfo::setSeasonResult(bool hasResult, const std::string& eventId, int32_t level, const std::string& userName,
    int32_t pictureId, int32_t pictureIdFlg, int32_t titleId, int32_t rank)
{
    // The reward fields are left as they are; setSeasonReward fills those.
    _seasonResult.hasResult = hasResult;
    _seasonResult.eventId = eventId;
    _seasonResult.dojoLevel = level;
    _seasonResult.userName = userName;
    _seasonResult.pictureId = pictureId;
    _seasonResult.pictureIdFlg = pictureIdFlg;
    _seasonResult.titleId = titleId;
    _seasonResult.rank = rank;
}

void DojoInfo::setSeasonReward(int32_t commodityId, int32_t amount, int32_t paramId)
{
    _seasonResult.commodityId = commodityId;
    _seasonResult.amount = amount;
    _seasonResult.paramId = paramId;
}

void DojoInfo::clearSeasonResult()
{
    // The rank is carried over the reset, while the other fields go back to their defaults.
    const int32_t rank = _seasonResult.rank;
    _seasonResult = DojoSeasonResult();
    _seasonResult.rank = rank;
}

std::string DojoInfo::getHeldDojoEventId()
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* held = events != nullptr ? events->getHeldEventDataByType(kDojoEventType, false) : nullptr;
    return held != nullptr ? held->getEventId() : std::string();
}

int32_t DojoInfo::getDisplayLevel() const
{
    // A level of -1 is shown as 0 once the dojo can be played; in any other open state it is
    // returned as it is.
    if (dojoLevel == -1 && getOpenState(getHeldDojoEventId()) == OPEN_PLAY)
        return 0;
    return dojoLevel;
}

bool DojoInfo::isLevelChanged() const
{
    // Going from -1 to 0 is not a change, in line with getDisplayLevel showing both as 0 while the
    // dojo is open. From -1 to 1 or from 4 to 5 is one.
    return (preDojoLevel != -1 || dojoLevel != 0) && preDojoLevel != dojoLevel;
}

int DojoInfo::getOpenState(const std::string& eventId) const
{
    ClientState* state = ClientState::getInstance();
    const EventInfo* events = state != nullptr ? state->getEventInfo() : nullptr;
    const EventData* event = events != nullptr ? events->getEventDataByType(eventId, kDojoEventType) : nullptr;
    // Past this test the client state is known to exist, as the event could only be found through
    // it; the code below uses it without asking again.
    if (event == nullptr)
        return OPEN_NONE;
    // With 999 ms left the event already counts as closed; with 1000 ms the checks go on. This
    // comes before the completed test, so a player who finished every level also gets OPEN_BEFORE
    // at the end.
    if (event->getEndDate() - ClientState::services()->getServerTime() < kClosingMs)
        return OPEN_BEFORE;
    if (dojoLevel == kCompletedLevel)
        return OPEN_COMPLETED;
    // Open only for a player who cleared the last stage of the last normal map.
    const std::vector<const MapMast*> maps = state->getMapInfo()->getMapListByType(0);
    // Calling back() on an empty list is undefined, so both lists are tested first. The last entry
    // is taken as the last map or stage, which relies on the lists' order.
    if (maps.empty())
        return OPEN_BEFORE;
    const std::vector<const StageMast*> stages = state->getStageInfo()->getStageListByMapId(maps.back()->mapId);
    if (stages.empty())
        return OPEN_BEFORE;
    return stages.back()->stageId == highestClearedStageId(*state) ? OPEN_PLAY : OPEN_BEFORE;
}

const EventDojoLevelRewardMast* DojoInfo::getLevelReward(int32_t level, bool noneWhenCompleted) const
{
    // With the flag off, a completed player can still look up a level's reward.
    if (noneWhenCompleted && isCompleted())
        return nullptr;
    return eventDojoLevelRewardMastMap.find(level);
}

int32_t DojoInfo::getLevelClearCount(int32_t level) const
{
    if (isCompleted())
        return 0;
    const EventDojoLevelMast* row = eventDojoLevelMastMap.find(level);
    // A level without a row gives 0 just as a completed dojo does, so 0 alone does not tell them
    // apart.
    return row != nullptr ? row->clearCount : 0;
}

std::vector<const EventDojoLevelRewardMast*> DojoInfo::getLevelRewardList() const
{
    // The pointers are borrowed from the table and hold only while its rows do.
    std::vector<const EventDojoLevelRewardMast*> rows;
    for (const auto& [level, row] : eventDojoLevelRewardMastMap)
        rows.push_back(row.get());
    return rows;
}

FriendData* DojoInfo::findRankingProfile(const std::string& playerId) const
{
    const auto found = _rankingProfiles.find(playerId);
    // The map keeps its hold on the profile; the next refill may end the pointer's life.
    return found != _rankingProfiles.end() ? found->second.get() : nullptr;
}

FriendData* DojoInfo::findPreRankingProfile(const std::string& playerId) const
{
    const auto found = _preRankingProfiles.find(playerId);
    return found != _preRankingProfiles.end() ? found->second.get() : nullptr;
}

DojoRecordData* DojoInfo::getLatestRecord()
{
    // Sorting moves the owning pointers and not the records, so a record handed out earlier stays
    // where it is until setRecordList replaces the list.
    std::stable_sort(_recordList.begin(), _recordList.end(),
        [](const std::unique_ptr<DojoRecordData>& a, const std::unique_ptr<DojoRecordData>& b) {
            return a->getRecordDate() > b->getRecordDate();
        });
    return _recordList.empty() ? nullptr : _recordList.front().get();
}

DojoRecordData* DojoInfo::getBestRecord()
{
    // Among records of equal level the order already in the list decides: after getLatestRecord,
    // the newest of the best ones comes first.
    std::stable_sort(_recordList.begin(), _recordList.end(),
        [](const std::unique_ptr<DojoRecordData>& a, const std::unique_ptr<DojoRecordData>& b) {
            return a->getDojoLevel() > b->getDojoLevel();
        });
    return _recordList.empty() ? nullptr : _recordList.front().get();
}
