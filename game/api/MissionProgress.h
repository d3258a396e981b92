// MissionProgress: one mission's progress as the answers give it, shared by the mission holders.
#pragma once

#include <cstdint>

struct MissionProgress {
    int32_t missionId = 0;
    int32_t currentCount = 0;
    int32_t isReceivedReward = 0;
    int32_t isJustAchieved = 0;
};
