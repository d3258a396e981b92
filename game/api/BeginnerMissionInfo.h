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
    const MissionProgress* findBeginnerMissionProgress(int32_t missionId) const
    {
        const auto found = _progress.find(missionId);
        return found != _progress.end() ? &found->second : nullptr;
    }
    const BeginnerMissionMast* findBeginnerMissionMast(int32_t missionId) const
    {
        return beginnerMissionMastMap.find(missionId);
    }
    // The mission's reward rows in load order; null when it has none.
    const MastList<BeginnerMissionRewardMast>* findBeginnerMissionRewardList(int32_t missionId) const
    {
        return beginnerMissionRewardMastMap.find(missionId);
    }
    // Some mission with a row is achieved and not received (the map's badge).
    bool hasReceivableMission() const
    {
        for (const auto& [id, progress] : _progress) {
            const BeginnerMissionMast* mission = findBeginnerMissionMast(id);
            if (mission != nullptr && progress.isReceivedReward == 0 && progress.currentCount >= mission->count)
                return true;
        }
        return false;
    }

private:
    std::map<int32_t, MissionProgress> _progress;
};
