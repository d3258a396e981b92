// BeginnerMissionInfo: the client's holder of the beginner mission tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/MissionProgress.h"
#include "game/api/masters/BeginnerMissionInfoMasters.h"

#include <map>

class BeginnerMissionInfo : public BeginnerMissionInfoMasters {
public:
    BeginnerMissionInfo() = default;
    ~BeginnerMissionInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static BeginnerMissionInfo* getInstance();

    // The player's progress, by mission id.
    void clearProgress() { _progress.clear(); }
    void setProgress(const MissionProgress& progress) { _progress[progress.missionId] = progress; }
    const std::map<int32_t, MissionProgress>& getProgress() const { return _progress; }

private:
    std::map<int32_t, MissionProgress> _progress;
};
