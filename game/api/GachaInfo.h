// GachaInfo: the client's holder of the gacha and lineup tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/GachaInfoMasters.h"

class GachaInfo : public GachaInfoMasters {
public:
    GachaInfo() = default;
    ~GachaInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static GachaInfo* getInstance();
};
