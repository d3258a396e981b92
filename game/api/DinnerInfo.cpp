#include "game/api/DinnerInfo.h"

#include "game/api/ClientState.h"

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
