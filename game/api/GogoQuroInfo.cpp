/*
 * Answers queries on the gogo state held in GogoQuroInfo's fields: the end time is compared with
 * the server clock, and stage ids are searched in the current and previous target lists.
 */
#include "game/api/GogoQuroInfo.h"

#include "game/api/ClientState.h"
#include "game/api/PlayModeServices.h"

#include <algorithm>

GogoQuroInfo* GogoQuroInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGogoQuroInfo() : nullptr;
}

bool GogoQuroInfo::isBeforeEnd() const
{
    return ClientState::services()->getServerTime() < endTime;
}

bool GogoQuroInfo::isTargetStage(int32_t stageId) const
{
    return std::find(targetStageIds.begin(), targetStageIds.end(), stageId) != targetStageIds.end();
}

bool GogoQuroInfo::isMissionOpen() const
{
    // With kSeriesLength at 6, a count of 6 without targets is closed, while 7 stays open without
    // targets until the end time.
    return isBeforeEnd() && !(serialClearCount <= kSeriesLength && targetStageIds.empty());
}

bool GogoQuroInfo::wasTargetStage(int32_t stageId) const
{
    return std::find(prevTargetStageIds.begin(), prevTargetStageIds.end(), stageId) != prevTargetStageIds.end();
}

const GogoQuroRewardMast* GogoQuroInfo::getRewardMast(int32_t gogoQuroType) const
{
    const MastList<GogoQuroRewardMast>* rows = gogoQuroRewardMastMap.find(gogoQuroType);
    return rows != nullptr && !rows->empty() ? rows->front().get() : nullptr;
}
