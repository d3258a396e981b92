// WorldRecordPlayerData: a player holding a top score of a stage (the world record or the monthly
// best), as the stage score ranking answer names it.
#pragma once

#include "game/api/SimplePlayerData.h"

// Adds one score to the shared player fields of SimplePlayerData. Code that fills, copies or
// clears a record has to use this type's own functions, since the base ones know nothing of the
// score.
class WorldRecordPlayerData : public SimplePlayerData {
public:
    WorldRecordPlayerData() = default;
    WorldRecordPlayerData(const std::string& playerId, const std::string& userName, int32_t pictureId,
        int32_t pictureIdFlg, int32_t titleId, int32_t score, int32_t totalLoginDays, int32_t stageId,
        int32_t stageFlagCount, int32_t stageGreatFlagCount, int32_t stageRainbowFlagCount, int32_t myBackgroundQuroId,
        int32_t totalDinnerStageClearCount, int32_t totalDinnerStageChallengeStarCount,
        const std::vector<int32_t>& myQuroIdList);
    ~WorldRecordPlayerData() override = default;

    void setData(const std::string& playerId, const std::string& userName, int32_t pictureId, int32_t pictureIdFlg,
        int32_t titleId, int32_t score, int32_t totalLoginDays, int32_t stageId, int32_t stageFlagCount,
        int32_t stageGreatFlagCount, int32_t stageRainbowFlagCount, int32_t myBackgroundQuroId,
        int32_t totalDinnerStageClearCount, int32_t totalDinnerStageChallengeStarCount,
        const std::vector<int32_t>& myQuroIdList);
    // Hides the base function of the same name, so on this type a plain SimplePlayerData is not
    // accepted as the source.
    void copyFrom(const WorldRecordPlayerData& other);
    void clear();

    int32_t getScore() const { return _score; }
    void setScore(int32_t score) { _score = score; }

private:
    // Starts at 0 and returns there on clear, so a score of 0 cannot be told from one not yet set.
    int32_t _score = 0;
};
