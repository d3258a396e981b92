// DojoInfo: the client's holder of the dojo level tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/DojoInfoMasters.h"

class DojoInfo : public DojoInfoMasters {
public:
    DojoInfo() = default;
    ~DojoInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static DojoInfo* getInstance();
};
