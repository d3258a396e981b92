// DinnerMissionInfo: the client's holder of the dinner daily and area mission tables. Its master tables are filled by
// the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/DinnerMissionInfoMasters.h"

#include <cstdint>
#include <vector>

class DinnerMissionInfo : public DinnerMissionInfoMasters {
public:
    DinnerMissionInfo() = default;
    ~DinnerMissionInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static DinnerMissionInfo* getInstance();

    const DinnerAreaMissionMast* findAreaMissionMast(int32_t areaMissionId) const
    {
        return dinnerAreaMissionMastMap.find(areaMissionId);
    }
    // Every mission of the dinner area, all steps of every series, ascending id.
    std::vector<const DinnerAreaMissionMast*> getAreaMissionList(int32_t areaMapId) const;
    // The area's received missions and the next step of each series, as DinnerInfo's progress stands.
    std::vector<const DinnerAreaMissionMast*> getDisplayAreaMissionList(int32_t areaMapId) const;
};
