/*
 * Selects missions and reward campaigns from the holder's tables and tracks power-daily progress
 * with its just-achieved flags. Progress is entered mission by mission, and
 * keepPowerDailyMissionJustAchieved then has to run after the last entry to bring back flags lost
 * when the progress was cleared.
 */
#include "game/api/MissionInfo.h"

#include "game/api/ApiSessionHost.h"
#include "game/api/AreaMissionLists.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"

#include <algorithm>

MissionInfo* MissionInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getMissionInfo() : nullptr;
}

std::vector<const AreaMissionMast*> MissionInfo::getAreaMissionList(int32_t areaMapId) const
{
    return areamission::missionsOfArea(areaMissionMastMap, areaMapId);
}

std::vector<const AreaMissionMast*> MissionInfo::getDisplayAreaMissionList(int32_t areaMapId) const
{
    ClientState* state = ClientState::getInstance();
    const PlayerData* player = state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
    // The callback reports whether a reward was received; with no player or no progress entry it
    // answers no.
    return areamission::displayList<AreaMissionMast>(getAreaMissionList(areaMapId), [player](int32_t id) {
        const PlayerAreaMissionData* progress = player != nullptr ? player->findAreaMissionProgress(id) : nullptr;
        return progress != nullptr && progress->isReceivedReward != 0;
    });
}

std::vector<const OtomoQuroMissionMast*> MissionInfo::getCurrentOtomoMissionList() const
{
    std::vector<const OtomoQuroMissionMast*> missions;
    ClientState* state = ClientState::getInstance();
    if (state == nullptr || !state->hasPlayerData())
        return missions;
    const int32_t last = state->getPlayerData()->getLastUnlockedNormalMapId();
    // Both bounds are inclusive: with last = 12, a range of 10 to 12 matches and 13 to 20 does
    // not.
    for (const auto& entry : otomoQuroMissionMastMap)
        if (entry.second != nullptr && entry.second->targetMapIdMin <= last && last <= entry.second->targetMapIdMax)
            missions.push_back(entry.second.get());
    return missions;
}

std::string MissionInfo::makeMissionText(const std::string& text, const std::string& name, int count)
{
    // "name x count" with "Mimi" and 3 becomes "Mimi x 3"; a text without either word comes back
    // unchanged.
    std::string result = text;
    if (const size_t at = result.find("name"); at != std::string::npos)
        result.replace(at, 4, name);
    if (const size_t at = result.find("count"); at != std::string::npos)
        result.replace(at, 5, std::to_string(count));
    return result;
}

void MissionInfo::setPowerDailyProgress(const MissionProgress& progress)
{
    // try_emplace leaves an existing entry as it is, so the zeros apply to a new mission only. The
    // count is then overwritten, while an incoming flag of 0 leaves an earlier 1 standing.
    auto [entry, made] = _powerDaily.try_emplace(progress.missionId, MissionProgress { progress.missionId, 0, 0, 0 });
    entry->second.currentCount = progress.currentCount;
    if (progress.isJustAchieved == 1)
        entry->second.isJustAchieved = 1;
}

void MissionInfo::keepPowerDailyMissionJustAchieved()
{
    for (auto& [id, entry] : _powerDaily) {
        const auto kept = _powerDailyKept.find(id);
        if (kept != _powerDailyKept.end() && kept->second.isJustAchieved == 1)
            entry.isJustAchieved = 1;
    }
    // Copied after the merge so that carried flags also survive the next round; copied before it,
    // they would be lost one answer later.
    _powerDailyKept = _powerDaily;
}

void MissionInfo::resetPowerDailyMissionJustAchieved()
{
    // The kept copy has to go too, or the next keep would set the old flags again. Counts stay.
    _powerDailyKept.clear();
    for (auto& [id, entry] : _powerDaily)
        entry.isJustAchieved = 0;
}

bool MissionInfo::hasPowerDailyMissionJustAchieved() const
{
    return std::any_of(
        _powerDaily.begin(), _powerDaily.end(), [](const auto& entry) { return entry.second.isJustAchieved != 0; });
}

bool MissionInfo::isPowerDailyMissionAllAchieved() const
{
    // std::all_of is true for an empty range, so missing progress is ruled out first.
    if (_powerDaily.empty())
        return false;
    return std::all_of(_powerDaily.begin(), _powerDaily.end(), [this](const auto& entry) {
        const PowerDailyMissionMast* mission = findPowerDailyMissionMast(entry.first);
        // A mission without a table row has no target to compare with and does not hold back the
        // result.
        return mission == nullptr || entry.second.currentCount >= mission->targetCount;
    });
}

const MissionRewardEvent* MissionInfo::getCurrentDailyMissionRewardEvent(int32_t kind) const
{
    // Kind 3 has its own campaigns; any other value reads those stored under 0.
    const auto events = _rewardEvents.find(kind == 3 ? 3 : 0);
    const ApiSessionHost* host = ClientState::sessionHost();
    if (events == _rewardEvents.end() || host == nullptr)
        return nullptr;
    const int64_t now = host->getServerTime();
    // Start and end both count as inside the period. If campaigns 4 and 9 are both running, 4 is
    // returned, as a pointer into the map that is valid until that entry is erased.
    for (const auto& [seq, event] : events->second)
        if (event.startDate <= now && now <= event.endDate)
            return &event;
    return nullptr;
}
