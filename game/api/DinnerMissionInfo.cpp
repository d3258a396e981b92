/*
 * Picks a map's area missions out of the master table and fills in their texts. The table holds no
 * player state, so the display list asks DinnerInfo which rewards are received, while DinnerInfo
 * comes here for the mission rows.
 */
#include "game/api/DinnerMissionInfo.h"

#include "game/api/AreaMissionLists.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"

#include <algorithm>

DinnerMissionInfo* DinnerMissionInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getDinnerMissionInfo() : nullptr;
}

std::vector<const DinnerAreaMissionMast*> DinnerMissionInfo::getAreaMissionListByMap(int32_t areaMapId) const
{
    return areamission::missionsOfArea(dinnerAreaMissionMastMap, areaMapId);
}

std::vector<const DinnerAreaMissionMast*> DinnerMissionInfo::getAreaMissionDisplayList(int32_t areaMapId) const
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    return areamission::displayList<DinnerAreaMissionMast>(getAreaMissionList(areaMapId), [dinner](int32_t id) {
        // Without a DinnerInfo or a progress record, a mission counts as not received.
        const MissionProgress* progress = dinner != nullptr ? dinner->findAreaMissionProgress(id) : nullptr;
        return progress != nullptr && progress->isReceivedReward != 0;
    });
}

std::string DinnerMissionInfo::formatMissionText(const std::string& text, const std::string& name, int32_t count)
{
    struct Slot {
        size_t at;
        size_t length;
        std::string value;
    };
    std::vector<Slot> slots;
    if (const size_t at = text.find("name"); at != std::string::npos)
        slots.push_back({ at, 4, name });
    if (const size_t at = text.find("count"); at != std::string::npos)
        slots.push_back({ at, 5, std::to_string(count) });
    // The later place first, so the earlier one's position still holds.
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.at > b.at; });
    std::string out = text;
    // In "Clear count in name" the places are 6 and 15: the name goes in at 15 first, so its
    // length cannot shift the count at 6.
    for (const Slot& slot : slots)
        out.replace(slot.at, slot.length, slot.value);
    return out;
}
