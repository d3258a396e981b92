// DinnerMissionInfo: the client's holder of the dinner daily and area mission tables. Its master tables are filled by
// the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/DinnerMissionInfoMasters.h"

class DinnerMissionInfo : public DinnerMissionInfoMasters {
public:
    DinnerMissionInfo() = default;
    ~DinnerMissionInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static DinnerMissionInfo* getInstance();
};
