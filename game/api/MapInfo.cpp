/*
 * Filters the map table by type and, for open maps, by the progress held in the registered client
 * state at the time of the call. The open lists are cut down from getMapListByType, which sets
 * their order. The lists hold plain pointers that do not own their records.
 */
#include "game/api/MapInfo.h"

#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/PlayerData.h"

MapInfo* MapInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getMapInfo() : nullptr;
}

std::vector<const MapMast*> MapInfo::getMapListByType(int mapType) const
{
    std::vector<const MapMast*> list;
    for (const auto& [id, record] : mapMastMap)
        if (record->mapType == mapType)
            list.push_back(record.get());
    return list;
}

std::vector<const MapMast*> MapInfo::getOpenMapListByType(int mapType) const
{
    std::vector<const MapMast*> list;
    ClientState* state = ClientState::getInstance();
    // Dinner maps open as a run of ids: with a last id of 305, map 305 is listed and 306 is not.
    if (mapType == MAP_TYPE_DINNER) {
        const DinnerInfo* dinner = state != nullptr ? state->getDinnerInfo() : nullptr;
        const int last = dinner != nullptr ? dinner->getLastUnlockedMapId() : 0;
        for (const MapMast* record : getMapListByType(mapType))
            if (record->mapId <= last)
                list.push_back(record);
        return list;
    }
    const PlayerData* player = state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
    if (player == nullptr)
        return list;
    for (const MapMast* record : getMapListByType(mapType))
        if (player->isMapUnlocked(record->mapId))
            list.push_back(record);
    return list;
}

bool MapInfo::isNormalMapType(int mapId) const
{
    // An unknown id gives false, the same as a record of another type.
    const MapMast* record = mapMastMap.find(mapId);
    return record != nullptr && (record->mapType == 0 || record->mapType == 999);
}
