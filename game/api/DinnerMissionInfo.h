// DinnerMissionInfo: the client's holder of the dinner daily and area mission tables. Its master tables are filled by
// the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/DinnerMissionInfoMasters.h"

#include <cstdint>
#include <string>
#include <vector>

class DinnerMissionInfo : public DinnerMissionInfoMasters {
public:
    DinnerMissionInfo() = default;
    ~DinnerMissionInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static DinnerMissionInfo* getInstance();

    void clearMasters() { clearMasterData(); }
    const DinnerDailyMissionMast* getDinnerDailyMissionMast(int32_t dailyMissionId) const
    {
        return dinnerDailyMissionMastMap.find(dailyMissionId);
    }
    const DinnerAreaMissionMast* getDinnerAreaMissionMast(int32_t areaMissionId) const
    {
        return dinnerAreaMissionMastMap.find(areaMissionId);
    }
    const DinnerAreaMissionMast* findAreaMissionMast(int32_t areaMissionId) const
    {
        return getDinnerAreaMissionMast(areaMissionId);
    }
    // Every mission of the dinner map, all steps of every series, ascending id.
    std::vector<const DinnerAreaMissionMast*> getAreaMissionListByMap(int32_t mapId) const;
    std::vector<const DinnerAreaMissionMast*> getAreaMissionList(int32_t mapId) const
    {
        return getAreaMissionListByMap(mapId);
    }
    // The map's received missions and the next step of each series, as DinnerInfo's progress stands.
    std::vector<const DinnerAreaMissionMast*> getAreaMissionDisplayList(int32_t mapId) const;
    std::vector<const DinnerAreaMissionMast*> getDisplayAreaMissionList(int32_t mapId) const
    {
        return getAreaMissionDisplayList(mapId);
    }
    // The text with its first "name" replaced by name and its first "count" by count; both are
    // found in the original text, so a name holding "count" keeps it.
    static std::string formatMissionText(const std::string& text, const std::string& name, int32_t count);
};
