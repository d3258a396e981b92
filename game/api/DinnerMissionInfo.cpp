#include "game/api/DinnerMissionInfo.h"

#include "game/api/AreaMissionLists.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"

DinnerMissionInfo* DinnerMissionInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getDinnerMissionInfo() : nullptr;
}

std::vector<const DinnerAreaMissionMast*> DinnerMissionInfo::getAreaMissionList(int32_t areaMapId) const
{
    return areamission::missionsOfArea(dinnerAreaMissionMastMap, areaMapId);
}

std::vector<const DinnerAreaMissionMast*> DinnerMissionInfo::getDisplayAreaMissionList(int32_t areaMapId) const
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    return areamission::displayList<DinnerAreaMissionMast>(getAreaMissionList(areaMapId), [dinner](int32_t id) {
        const MissionProgress* progress = dinner != nullptr ? dinner->findAreaMissionProgress(id) : nullptr;
        return progress != nullptr && progress->isReceivedReward != 0;
    });
}
