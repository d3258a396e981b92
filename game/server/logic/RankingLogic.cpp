// Boss stages.
#include "game/server/logic/RankingLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"

namespace {

// Recognises a boss stage by a mission row that asks for gimmick 99999. The event flag selects the
// mission table, so equal ids in the two modes are judged apart, and a stage without mission rows
// is no boss stage.
constexpr std::int32_t kBossGimmickId = 99999;

// A template because the two tables have their own row types.
template <class Rows> bool hasBossMission(const Rows* rows)
{
    if (!rows)
        return false;
    for (const auto& row : *rows)
        if (row->gimmickId == kBossGimmickId)
            return true;
    return false;
}

} // namespace

bool RankingLogic::isBossStage(std::int32_t stageId)
{
    return isBossStageInMode(stageId, false);
}

bool RankingLogic::isBossStageInMode(std::int32_t stageId, bool event)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    return event ? hasBossMission(master.getEventStageMissionMast(stageId))
                 : hasBossMission(master.getStageMissionMast(stageId));
}
