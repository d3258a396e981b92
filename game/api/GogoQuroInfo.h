// GogoQuroInfo: the client's holder of the gogo reward table. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/GogoQuroInfoMasters.h"

class GogoQuroInfo : public GogoQuroInfoMasters {
public:
    GogoQuroInfo() = default;
    ~GogoQuroInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static GogoQuroInfo* getInstance();
};
