// MapInfo: the client's holder of the map table. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/MapInfoMasters.h"

class MapInfo : public MapInfoMasters {
public:
    MapInfo() = default;
    ~MapInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static MapInfo* getInstance();
};
