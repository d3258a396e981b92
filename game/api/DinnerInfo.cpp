#include "game/api/DinnerInfo.h"

#include "game/api/AreaMissionLists.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerMissionInfo.h"

#include <algorithm>

DinnerInfo* DinnerInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getDinnerInfo() : nullptr;
}

DinnerStageRecord* DinnerInfo::findStageRecord(int32_t stageId)
{
    for (DinnerStageRecord& record : _stageRecords)
        if (record.stageId == stageId)
            return &record;
    return nullptr;
}

void DinnerInfo::addStageChallengeId(int32_t stageId, int32_t challengeId)
{
    std::vector<int32_t>& open = _openChallenges[stageId];
    if (std::find(open.begin(), open.end(), challengeId) == open.end())
        open.push_back(challengeId);
}

int32_t DinnerInfo::getClearedStarCount(int32_t stageId) const
{
    const bool hasRecord = std::any_of(_stageRecords.begin(), _stageRecords.end(),
        [stageId](const DinnerStageRecord& record) { return record.stageId == stageId; });
    if (!hasRecord)
        return 0;
    const auto it = _openChallenges.find(stageId);
    if (it == _openChallenges.end())
        return 3;
    return std::max(0, 3 - static_cast<int32_t>(it->second.size()));
}

std::vector<const StageMast*> DinnerInfo::getStageListByArea(int32_t areaId) const
{
    std::vector<const StageMast*> rows;
    for (const auto& [stageId, row] : dinnerStageMastMap)
        if (row->mapId == areaId)
            rows.push_back(row.get());
    return rows;
}

const StageMast* DinnerInfo::getLevelRow(int32_t stageId) const
{
    for (const auto& [id, row] : dinnerStageMastMap)
        if (id > stageId)
            return row.get();
    return nullptr;
}

bool DinnerInfo::isLastStageOfArea(int32_t stageId) const
{
    const StageMast* next = getLevelRow(stageId);
    if (!next)
        return true;
    const StageMast* stage = findStageMast(stageId);
    return !stage || next->mapId != stage->mapId;
}

void DinnerInfo::updateLevel()
{
    int32_t cleared = 0;
    for (const DinnerStageRecord& record : _stageRecords)
        if (record.isClear > 0)
            cleared = std::max(cleared, record.stageId);
    _clearedStageId = cleared;
    const StageMast* next = getLevelRow(cleared);
    _currentStageId = next && next->mapId <= _lastUnlockedMapId ? next->stageId : cleared;
}

bool DinnerInfo::isAreaMissionAllCleared(int32_t areaId) const
{
    const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
    if (missions == nullptr)
        return true;
    for (const DinnerAreaMissionMast* mission : missions->getAreaMissionList(areaId)) {
        const MissionProgress* progress = findAreaMissionProgress(mission->areaMissionId);
        if (progress == nullptr || progress->isReceivedReward == 0)
            return false;
    }
    return true;
}

void DinnerInfo::addAreaMissionCount(int32_t areaId, int32_t count)
{
    const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
    if (missions == nullptr)
        return;
    for (const DinnerAreaMissionMast* mission : missions->getAreaMissionList(areaId))
        if (mission->missionType == areamission::kRewardCountType) {
            MissionProgress& progress = _areaMissions[mission->areaMissionId];
            progress.missionId = mission->areaMissionId;
            progress.currentCount += count;
            return;
        }
}
