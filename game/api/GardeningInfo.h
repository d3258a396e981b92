// GardeningInfo: the client's holder of the garden material and tree tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/GardeningInfoMasters.h"

class GardeningInfo : public GardeningInfoMasters {
public:
    GardeningInfo() = default;
    ~GardeningInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static GardeningInfo* getInstance();
};
