// FriendInviteInfo: the client's holder of the invitation tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/FriendInviteInfoMasters.h"

class FriendInviteInfo : public FriendInviteInfoMasters {
public:
    FriendInviteInfo() = default;
    ~FriendInviteInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static FriendInviteInfo* getInstance();
};
