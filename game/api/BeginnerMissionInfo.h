// BeginnerMissionInfo: the client's holder of the beginner mission tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/BeginnerMissionInfoMasters.h"

class BeginnerMissionInfo : public BeginnerMissionInfoMasters {
public:
    BeginnerMissionInfo() = default;
    ~BeginnerMissionInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static BeginnerMissionInfo* getInstance();
};
