/*
 * Resets, fills and copies a player summary as a whole. Each of the three methods lists the fields
 * by hand, so a new field has to be added to all of them, or it will keep an old value.
 */
#include "game/api/SimplePlayerData.h"

void SimplePlayerData::clear()
{
    _playerId.clear();
    _userName.clear();
    _pictureId = 1;
    _pictureIdFlg = 0;
    _titleId = 0;
    _totalLoginDays = 0;
    _stageId = 0;
    _onBridgeFlag = 0;
    _stageFlagCount = 0;
    _stageGreatFlagCount = 0;
    _stageRainbowFlagCount = 0;
    _offerDate = 0;
    _myBackgroundQuroId = 0;
    _myQuroIdList.clear();
    _totalDinnerStageClearCount = 0;
    _totalDinnerStageChallengeStarCount = 0;
    _deleteAccountFlag = 0;
}

// Long runs of parameters share the type int32_t, so the compiler does not notice two swapped
// arguments. The order is that of the private fields.
void SimplePlayerData::setAll(const std::string& playerId, const std::string& userName, int32_t pictureId,
    int32_t pictureIdFlg, int32_t titleId, int32_t totalLoginDays, int32_t stageId, int32_t onBridgeFlag,
    int32_t stageFlagCount, int32_t stageGreatFlagCount, int32_t stageRainbowFlagCount, int64_t offerDate,
    int32_t myBackgroundQuroId, const std::vector<int32_t>& myQuroIdList, int32_t totalDinnerStageClearCount,
    int32_t totalDinnerStageChallengeStarCount, int32_t deleteAccountFlag)
{
    _playerId = playerId;
    _userName = userName;
    _pictureId = pictureId;
    _pictureIdFlg = pictureIdFlg;
    _titleId = titleId;
    _totalLoginDays = totalLoginDays;
    _stageId = stageId;
    _onBridgeFlag = onBridgeFlag;
    _stageFlagCount = stageFlagCount;
    _stageGreatFlagCount = stageGreatFlagCount;
    _stageRainbowFlagCount = stageRainbowFlagCount;
    _offerDate = offerDate;
    _myBackgroundQuroId = myBackgroundQuroId;
    // Replaces the list, so ids added earlier through addQuroId are gone.
    _myQuroIdList = myQuroIdList;
    _totalDinnerStageClearCount = totalDinnerStageClearCount;
    _totalDinnerStageChallengeStarCount = totalDinnerStageChallengeStarCount;
    _deleteAccountFlag = deleteAccountFlag;
}

// Copies the fields of this class only; what a derived class adds stays as it was. Passing the
// object itself changes nothing, since strings and vectors allow self-assignment.
void SimplePlayerData::copyFrom(const SimplePlayerData& other)
{
    _playerId = other._playerId;
    _userName = other._userName;
    _pictureId = other._pictureId;
    _pictureIdFlg = other._pictureIdFlg;
    _titleId = other._titleId;
    _totalLoginDays = other._totalLoginDays;
    _stageId = other._stageId;
    _onBridgeFlag = other._onBridgeFlag;
    _stageFlagCount = other._stageFlagCount;
    _stageGreatFlagCount = other._stageGreatFlagCount;
    _stageRainbowFlagCount = other._stageRainbowFlagCount;
    _offerDate = other._offerDate;
    _myBackgroundQuroId = other._myBackgroundQuroId;
    _myQuroIdList = other._myQuroIdList;
    _totalDinnerStageClearCount = other._totalDinnerStageClearCount;
    _totalDinnerStageChallengeStarCount = other._totalDinnerStageChallengeStarCount;
    _deleteAccountFlag = other._deleteAccountFlag;
}
