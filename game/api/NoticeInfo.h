// NoticeInfo: the client's holder of the login-bonus reward table, beside its notices and badges. Its master tables are
// filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/NoticeInfoMasters.h"

class NoticeInfo : public NoticeInfoMasters {
public:
    NoticeInfo() = default;
    ~NoticeInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static NoticeInfo* getInstance();
};
