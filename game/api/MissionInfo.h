// MissionInfo: the client's holder of the area, daily, power-daily and companion mission tables. Its master tables are
// filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/MissionProgress.h"
#include "game/api/masters/MissionInfoMasters.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A daily-mission reward campaign (kind 0 daily, 3 dinner daily).
struct MissionRewardEvent {
    int64_t seq = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
};

class MissionInfo : public MissionInfoMasters {
public:
    MissionInfo() = default;
    ~MissionInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static MissionInfo* getInstance();

    // --- Area and companion mission rows ---------------------------------------------------------
    const AreaMissionMast* findAreaMissionMast(int32_t areaMissionId) const { return areaMissionMastMap.find(areaMissionId); }
    // Every mission of the area, all steps of every series, ascending id.
    std::vector<const AreaMissionMast*> getAreaMissionList(int32_t areaMapId) const;
    // The area's received missions and the next step of each series, as the player's progress
    // stands (PlayerData).
    std::vector<const AreaMissionMast*> getDisplayAreaMissionList(int32_t areaMapId) const;
    // The companion missions whose map range holds the player's last unlocked normal map.
    std::vector<const OtomoQuroMissionMast*> getCurrentOtomoMissionList() const;
    // The text with its first "name" replaced by name, then (in the result) its first "count" by count.
    static std::string makeMissionText(const std::string& text, const std::string& name, int count);

    void clearRewardEvents(int32_t kind) { _rewardEvents.erase(kind); }
    // Updates the campaign of that sequence number or adds it.
    void addRewardEvent(int32_t kind, const MissionRewardEvent& event) { _rewardEvents[kind][event.seq] = event; }
    const std::map<int64_t, MissionRewardEvent>& getRewardEvents(int32_t kind) { return _rewardEvents[kind]; }

    // Daily missions just achieved, one per draw sequence number; the first entry of a number stays.
    void addJustAchievedDailyMission(const DailyMissionRecord& record)
    {
        _justAchievedDaily.emplace(record.dailyMissionLotSeq, record);
    }
    const std::map<int64_t, DailyMissionRecord>& getJustAchievedDailyMissions() const { return _justAchievedDaily; }
    // Takes the queued record of the smallest draw number; lot sequence 0 when none is queued.
    DailyMissionRecord popDailyMissionNotice()
    {
        if (_justAchievedDaily.empty())
            return {};
        const DailyMissionRecord first = _justAchievedDaily.begin()->second;
        _justAchievedDaily.erase(_justAchievedDaily.begin());
        return first;
    }
    void clearJustAchievedDailyMissions() { _justAchievedDaily.clear(); }

    bool isPowerDailyMissionOpen() const { return _powerDailyOpen; }
    void setPowerDailyMissionOpen(bool open) { _powerDailyOpen = open; }
    void clearPowerDailyProgress() { _powerDaily.clear(); }
    // Creates the mission's entry when absent; its just-achieved flag changes only to 1.
    void setPowerDailyProgress(const MissionProgress& progress);
    const std::map<int32_t, MissionProgress>& getPowerDailyProgress() const { return _powerDaily; }
    // Carries the flags the last answer left into the entries this answer made, then keeps a copy
    // of them: a flag once set stays until the reset.
    void keepPowerDailyMissionJustAchieved();
    // Clears every flag and the kept copy (the achievement list does so when it goes).
    void resetPowerDailyMissionJustAchieved();
    bool hasPowerDailyMissionJustAchieved() const;
    // Every mission known to the table has reached its target; false without progress.
    bool isPowerDailyMissionAllAchieved() const;
    const PowerDailyMissionMast* findPowerDailyMissionMast(int32_t missionId) const
    {
        return powerDailyMissionMastMap.find(missionId);
    }
    const DailyMissionMast* findDailyMissionMast(int32_t dailyMissionId) const
    {
        return dailyMissionMastMap.find(dailyMissionId);
    }
    // The campaign of the kind whose period holds the server time, smallest sequence first; null
    // when none.
    const MissionRewardEvent* getCurrentDailyMissionRewardEvent(int32_t kind) const;

    // Today's and the next day's power-daily mission ids, as the last id-list answer gave them.
    std::vector<int32_t> powerDailyMissionIds;
    std::vector<int32_t> nextDayPowerDailyMissionIds;

private:
    std::map<int32_t, std::map<int64_t, MissionRewardEvent>> _rewardEvents;
    std::map<int64_t, DailyMissionRecord> _justAchievedDaily;
    bool _powerDailyOpen = false;
    std::map<int32_t, MissionProgress> _powerDaily;
    std::map<int32_t, MissionProgress> _powerDailyKept;
};
