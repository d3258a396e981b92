// Dinner mode: the open test and the map tests.
#include "game/server/logic/DinnerLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"

using namespace serverlogic;

bool DinnerLogic::isDinnerOpen()
{
    const ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    return player && player->clearedStageId >= 200;
}

bool DinnerLogic::isDinnerMapCleared(std::int32_t mapId, std::int32_t stageId, bool countStageAsCleared)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    for (const auto& [id, stage] : _server->getMasterData().getTables().dinnerStageMasts) {
        if (stage->mapId != mapId)
            continue;
        if (countStageAsCleared && id == stageId)
            continue;
        const auto* record
            = findFirst(database.playerDinnerStageList, [&, id = id](const auto& row) { return row.stageId == id; });
        if (!record || record->isClear != 1)
            return false;
    }
    return true;
}

std::int32_t DinnerLogic::getDinnerMapChallengeStarCount(std::int32_t mapId)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    std::int64_t stars = 0;
    for (const auto& [id, stage] : _server->getMasterData().getTables().dinnerStageMasts) {
        if (stage->mapId != mapId)
            continue;
        if (const auto* record
            = findFirst(database.playerDinnerStageList, [&, id = id](const auto& row) { return row.stageId == id; }))
            stars += record->challengeStarCount;
    }
    return clampToInt32(stars);
}
