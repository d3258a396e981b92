// MissionProgress: one mission's progress as the answers give it, shared by the mission holders.
#pragma once

#include <cstdint>

// The daily mission drawn for the player (normal or dinner).
struct DailyMissionRecord {
    int32_t isJustAchieved = 0;
    int64_t dailyMissionLotSeq = 0;
    int32_t dailyMissionId = 0;
    int32_t targetId = 0;
    int32_t count = 0;
    int32_t currentCount = 0;
    int64_t regDt = 0;
};

struct MissionProgress {
    int32_t missionId = 0;
    int32_t currentCount = 0;
    int32_t isReceivedReward = 0;
    int32_t isJustAchieved = 0;
};
