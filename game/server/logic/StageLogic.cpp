// Stage rules: map bounds.
#include "game/server/logic/StageLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"

#include <algorithm>

namespace {

template <class Table> std::int32_t lastStageOf(const Table& table, std::int32_t mapId)
{
    std::int32_t last = -1;
    for (const auto& [stageId, stage] : table)
        if (stage->mapId == mapId)
            last = std::max<std::int32_t>(last, stageId);
    return last;
}

} // namespace

std::int32_t StageLogic::getLastStageIdOfMap(std::int32_t mapId)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    const MapMast* map = master.getMapMast(mapId);
    const int mapType = map ? map->mapType : 0;
    if (mapType == 3)
        return lastStageOf(master.getTables().dinnerStageMasts, mapId);
    if (mapType == 1)
        return lastStageOf(master.getTables().eventStageMasts, mapId);
    return lastStageOf(master.getTables().stageMasts, mapId);
}

std::int32_t StageLogic::getLastNormalMapId()
{
    std::int32_t last = -1;
    for (const auto& [mapId, map] : _server->getMasterData().getTables().mapMasts)
        if (map->mapType == 0)
            last = std::max(last, mapId);
    return last > 0 ? last : -1;
}
