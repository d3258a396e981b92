// MissionInfo: the client's holder of the area, daily, power-daily and companion mission tables. Its master tables are
// filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/MissionInfoMasters.h"

class MissionInfo : public MissionInfoMasters {
public:
    MissionInfo() = default;
    ~MissionInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static MissionInfo* getInstance();
};
