#include "game/api/MissionInfo.h"

#include "game/api/AreaMissionLists.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"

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
    for (const auto& entry : otomoQuroMissionMastMap)
        if (entry.second != nullptr && entry.second->targetMapIdMin <= last && last <= entry.second->targetMapIdMax)
            missions.push_back(entry.second.get());
    return missions;
}

std::string MissionInfo::makeMissionText(const std::string& text, const std::string& name, int count)
{
    std::string result = text;
    if (const size_t at = result.find("name"); at != std::string::npos)
        result.replace(at, 4, name);
    if (const size_t at = result.find("count"); at != std::string::npos)
        result.replace(at, 5, std::to_string(count));
    return result;
}
