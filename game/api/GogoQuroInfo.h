// GogoQuroInfo: the client's holder of the gogo reward table. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/SimplePlayerData.h"
#include "game/api/masters/GogoQuroInfoMasters.h"

#include <cstdint>
#include <vector>

class GogoQuroInfo : public GogoQuroInfoMasters {
public:
    GogoQuroInfo() = default;
    ~GogoQuroInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static GogoQuroInfo* getInstance();

    // The gogo state the stage answers carry; -1 where an answer left a count out.
    int64_t endTime = 0;
    int32_t gogoType = 0;
    int32_t attendNum = -1;
    int32_t serialClearCount = -1;
    int32_t prevSerialClearCount = -1;
    int32_t playerNum = -1;
    int32_t failedPlayerNum = -1;
    std::vector<int32_t> targetStageIds;
    std::vector<int32_t> prevTargetStageIds;
    // While the game clock is before the end time (never without one).
    bool isBeforeEnd() const;
    // The stage is one of the current targets.
    bool isTargetStage(int32_t stageId) const;
    // The gogo information answer: players keeping their clear streak.
    std::vector<SimplePlayerData> clearKeepingPlayers;
};
