/*
 * Fills, copies and clears a ranking player by letting SimplePlayerData handle the shared fields
 * and treating the score separately. The constructor goes through setData, so both ways of filling
 * share one mapping of arguments to fields.
 */
#include "game/api/WorldRecordPlayerData.h"

WorldRecordPlayerData::WorldRecordPlayerData(const std::string& playerId, const std::string& userName,
    int32_t pictureId, int32_t pictureIdFlg, int32_t titleId, int32_t score, int32_t totalLoginDays, int32_t stageId,
    int32_t stageFlagCount, int32_t stageGreatFlagCount, int32_t stageRainbowFlagCount, int32_t myBackgroundQuroId,
    int32_t totalDinnerStageClearCount, int32_t totalDinnerStageChallengeStarCount,
    const std::vector<int32_t>& myQuroIdList)
{
    setData(playerId, userName, pictureId, pictureIdFlg, titleId, score, totalLoginDays, stageId, stageFlagCount,
        stageGreatFlagCount, stageRainbowFlagCount, myBackgroundQuroId, totalDinnerStageClearCount,
        totalDinnerStageChallengeStarCount, myQuroIdList);
}

// The argument order differs from setAll: score sits between titleId and totalLoginDays here, and
// the dinner counts come before the quro list instead of after it. Nearly all are int32_t, so the
// compiler does not notice two swapped values.
void WorldRecordPlayerData::setData(const std::string& playerId, const std::string& userName, int32_t pictureId,
    int32_t pictureIdFlg, int32_t titleId, int32_t score, int32_t totalLoginDays, int32_t stageId,
    int32_t stageFlagCount, int32_t stageGreatFlagCount, int32_t stageRainbowFlagCount, int32_t myBackgroundQuroId,
    int32_t totalDinnerStageClearCount, int32_t totalDinnerStageChallengeStarCount,
    const std::vector<int32_t>& myQuroIdList)
{
    // The bridge flag, offer date and deletion flag are not part of a record holder: they stay as they are.
    setAll(playerId, userName, pictureId, pictureIdFlg, titleId, totalLoginDays, stageId, getOnBridgeFlag(),
        stageFlagCount, stageGreatFlagCount, stageRainbowFlagCount, getOfferDate(), myBackgroundQuroId, myQuroIdList,
        totalDinnerStageClearCount, totalDinnerStageChallengeStarCount, getDeleteAccountFlag());
    _score = score;
}

void WorldRecordPlayerData::copyFrom(const WorldRecordPlayerData& other)
{
    // The base name must stay in front; without it the call would find this same function and
    // recurse without end. The same holds in clear.
    SimplePlayerData::copyFrom(other);
    _score = other._score;
}

void WorldRecordPlayerData::clear()
{
    SimplePlayerData::clear();
    _score = 0;
}
