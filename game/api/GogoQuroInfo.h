// GogoQuroInfo: the client's holder of the gogo reward table. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/SimplePlayerData.h"
#include "game/api/masters/GogoQuroInfoMasters.h"

#include <cstdint>
#include <vector>

// A player still in the run, with the series count the member answer gave.
class GogoQuroClearKeepingPlayerData : public SimplePlayerData {
public:
    GogoQuroClearKeepingPlayerData() = default;
    GogoQuroClearKeepingPlayerData(const SimplePlayerData& player, int32_t count)
        : SimplePlayerData(player)
        , serialClearCount(count)
    {
    }
    int32_t getSerialClearCount() const { return serialClearCount; }
    void setSerialClearCount(int32_t count) { serialClearCount = count; }
    void clearKeeping()
    {
        clear();
        serialClearCount = 0;
    }

private:
    int32_t serialClearCount = 0;
};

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
    // Before the end, and a target is set unless the series is already complete.
    bool isMissionOpen() const;
    bool isSeriesComplete() const { return serialClearCount > kSeriesLength; }
    bool hasSeriesStarted() const { return serialClearCount > 0; }
    bool isFirstClear() const { return serialClearCount == 1; }
    // The stage is one of the current targets.
    bool isTargetStage(int32_t stageId) const;
    // The stage was a target before the last update.
    bool wasTargetStage(int32_t stageId) const;
    // The first reward row of the type, or null.
    const GogoQuroRewardMast* getRewardMast(int32_t gogoQuroType) const;
    // The gogo information answer: players keeping their clear streak, each with its count.
    std::vector<GogoQuroClearKeepingPlayerData> clearKeepingPlayers;

    static constexpr int32_t kSeriesLength = 6;
};
