// DojoInfo: the client's holder of the dojo level tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/DojoInfoMasters.h"

#include <cstdint>

class DojoInfo : public DojoInfoMasters {
public:
    DojoInfo() = default;
    ~DojoInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static DojoInfo* getInstance();

    // Set when the player-data answer asks for the dojo result notice.
    int32_t getResultNoticeFlag() const { return _resultNoticeFlag; }
    void setResultNoticeFlag(int32_t flag) { _resultNoticeFlag = flag; }

private:
    int32_t _resultNoticeFlag = 0;
};
