// Dinner mode: the open test and the map tests.
#include "game/server/logic/DinnerLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"

#include <rapidjson/document.h>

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

rapidjson::Value DinnerLogic::writeDinnerStarChallengeList(rapidjson::Document& doc)
{
    const ServerPlayerDatabase& database = _server->getPlayerDatabase();
    auto& allocator = doc.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (const auto& stage : database.playerDinnerStageList) {
        rapidjson::Value open(rapidjson::kArrayType);
        bool recorded[4] = { false, false, false, false };
        for (const auto& progress : database.playerDinnerStageStarChallengeProgressList) {
            if (progress->stageId != stage->stageId || progress->challengeId < 1 || progress->challengeId > 3)
                continue;
            recorded[progress->challengeId] = true;
            if (progress->isClear == 0)
                open.PushBack(progress->challengeId, allocator);
        }
        for (std::int32_t challengeId = 1; challengeId <= 3; ++challengeId)
            if (!recorded[challengeId])
                open.PushBack(challengeId, allocator);
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("stageId", stage->stageId, allocator);
        entry.AddMember("starChallengeIdList", open, allocator);
        list.PushBack(entry, allocator);
    }
    return list;
}
