// The trial rows' rules and their answer.
#include "game/server/logic/TrialStageLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <rapidjson/document.h>

#include <algorithm>

using namespace serverlogic;

namespace {

// A stage is a boss stage when at least one of its missions has gimmick id 99999; a stage without
// mission rows is not one.
bool isBossStage(const ServerMasterDataManager& master, std::int32_t stageId)
{
    if (const auto* missions = master.getStageMissionMast(stageId))
        for (const auto& mission : *missions)
            if (mission->gimmickId == 99999)
                return true;
    return false;
}

} // namespace

// The trial concerns the map after the last unlocked one: with map 5 unlocked last, map 6 must
// exist and have type 0. It stays closed while the last unlocked map is 1 or lower, or while the
// player's progress stands on a boss stage.
bool TrialStageLogic::isTrialOpen()
{
    const ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    if (!player || player->lastUnlockedNormalMapId <= 1)
        return false;
    const ServerMasterDataManager& master = _server->getMasterData();
    if (isBossStage(master, player->progressStageId))
        return false;
    const MapMast* next = master.getMapMast(player->lastUnlockedNormalMapId + 1);
    return next && next->mapType == 0;
}

bool TrialStageLogic::areTrialStagesCleared()
{
    const auto& rows = _server->getPlayerDatabase().playerTrialStageInfoList;
    // Row number 0 is the header, not a stage, so its star is left out of the test.
    return !rows.empty()
        && std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row->stageNo != 0 && row->star == 0; });
}

bool TrialStageLogic::canUseSkipTicket()
{
    if (!isTrialOpen() || !areTrialStagesCleared())
        return false;
    const ServerPlayerTrialStageInfoEntity* header = findCurrentTrialStage();
    // isTrialOpen returned true above, which proves the player row exists, so it can be
    // dereferenced here.
    const ServerPlayerEntity& player = *_server->getPlayerDatabase().player;
    // The header must still be without a star and belong to the map that is next now; rows kept
    // from an earlier map do not qualify.
    return header && header->star == 0 && header->stageId == player.lastUnlockedNormalMapId + 1;
}

// The header is the row with stageNo 0. Its stageId field holds the id of the trial's map, not of
// a stage. The pointer refers to a row of the database list and must not be used after that list
// is cleared.
ServerPlayerTrialStageInfoEntity* TrialStageLogic::findCurrentTrialStage()
{
    return findFirst(
        _server->getPlayerDatabase().playerTrialStageInfoList, [](const auto& row) { return row.stageNo == 0; });
}

ServerPlayerTrialStageInfoEntity* TrialStageLogic::findTrialStageById(std::int32_t stageId)
{
    if (stageId <= 0)
        return nullptr;
    // The header is excluded because its map id could equal the stage id searched for.
    return findFirst(_server->getPlayerDatabase().playerTrialStageInfoList,
        [&](const auto& row) { return row.stageNo != 0 && row.stageId == stageId; });
}

ServerPlayerTrialStageInfoEntity* TrialStageLogic::findTrialStageByNo(std::int32_t stageNo)
{
    // Stage rows are numbered 1 to 3; number 0 passes and yields the header.
    if (stageNo > 3)
        return nullptr;
    return findFirst(
        _server->getPlayerDatabase().playerTrialStageInfoList, [&](const auto& row) { return row.stageNo == stageNo; });
}

std::vector<const StageMast*> TrialStageLogic::getTrialStageCandidates(std::int32_t mapId)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    std::vector<const StageMast*> stages;
    for (const auto& [stageId, stage] : master.getTables().stageMasts)
        if (stage->mapId == mapId && !isBossStage(master, stageId))
            stages.push_back(stage.get());
    // The order decides which stage gets which number: resetTrialStages takes the first three, so
    // numbers 1 to 3 are the lowest non-boss stage ids of the map.
    std::sort(
        stages.begin(), stages.end(), [](const StageMast* a, const StageMast* b) { return a->stageId < b->stageId; });
    return stages;
}

// Brings the rows in line with the player's progress: a closed trial drops them, an open one
// rewrites the rows of another map in place, or creates them when there are none.
bool TrialStageLogic::resetTrialStages()
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const ServerPlayerEntity* player = database.player.get();
    if (!player)
        return false;
    auto& rows = database.playerTrialStageInfoList;
    const bool open = isTrialOpen();
    if (!open) {
        if (rows.empty())
            return false;
        rows.clear();
        return true;
    }
    const std::int32_t mapId = player->lastUnlockedNormalMapId + 1;
    const std::vector<const StageMast*> candidates = getTrialStageCandidates(mapId);
    if (!rows.empty()) {
        ServerPlayerTrialStageInfoEntity* header = findCurrentTrialStage();
        // Rows already on the current map are left alone, which keeps their stars and counts. When
        // the last unlocked map goes from 5 to 6, a header holding 6 differs from the new map 7
        // and the rows are rewritten.
        if (!header || header->stageId == 0 || header->stageId == mapId || candidates.size() < 3)
            return false;
        for (auto& row : rows) {
            // Skips the header and keeps the index below within the first three candidates:
            // stageNo 1 reads candidates[0], stageNo 3 reads candidates[2].
            if (row->stageNo < 1 || row->stageNo > 3)
                continue;
            row->stageId = candidates[static_cast<std::size_t>(row->stageNo - 1)]->stageId;
            row->star = 0;
            row->playCount = 0;
            row->continueCount = 0;
        }
        // The header moves to the new map too; otherwise the next call would again see a different
        // map and wipe the stars.
        header->stageId = mapId;
        header->star = 0;
        header->playCount = 0;
        return true;
    }
    // Sets only the player, number and id; star and counts keep the entity's defaults.
    auto makeRow = [&](std::int32_t stageNo, std::int32_t stageId) {
        auto row = std::make_unique<ServerPlayerTrialStageInfoEntity>();
        row->playerId = accountPlayerId(database);
        row->stageNo = stageNo;
        row->stageId = stageId;
        rows.push_back(std::move(row));
    };
    makeRow(0, mapId);
    if (candidates.size() < 3)
        return false;
    for (std::int32_t no = 1; no <= 3; ++no)
        makeRow(no, candidates[static_cast<std::size_t>(no - 1)]->stageId);
    return true;
}

// The answer is an array: empty without rows, otherwise holding one object that describes the
// whole trial.
void TrialStageLogic::writeTrialStageInfo(rapidjson::Value& out, rapidjson::Document& doc)
{
    auto& allocator = doc.GetAllocator();
    out.SetArray();
    const auto& rows = _server->getPlayerDatabase().playerTrialStageInfoList;
    if (rows.empty())
        return;
    const ServerPlayerTrialStageInfoEntity* header = findCurrentTrialStage();
    const bool allStarred
        = std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row->stageNo != 0 && row->star == 0; });
    rapidjson::Value info(rapidjson::kObjectType);
    // The map id is sent as 0 when the header is missing or its playCount is exactly 1.
    info.AddMember("trialMapId", header && header->playCount != 1 ? header->stageId : 0, allocator);
    info.AddMember("skipTicketFlag", header && header->star == 0 && allStarred && isTrialOpen() ? 1 : 0, allocator);
    rapidjson::Value stages(rapidjson::kArrayType);
    for (const auto& row : rows) {
        if (row->stageNo == 0)
            continue;
        rapidjson::Value stage(rapidjson::kObjectType);
        stage.AddMember("stageNo", row->stageNo, allocator);
        stage.AddMember("stageId", row->stageId, allocator);
        stage.AddMember("star", row->star, allocator);
        stages.PushBack(stage, allocator);
    }
    // RapidJSON moves the value on AddMember and PushBack, so the stage list must be filled before
    // it is attached, and the info object completed before it goes into the array.
    info.AddMember("stageList", stages, allocator);
    out.PushBack(info, allocator);
}
