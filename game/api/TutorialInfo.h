// TutorialInfo: the client's holder of the tutorial tables, beside the player's tutorial progress. Its master tables
// are filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/TutorialInfoMasters.h"

class TutorialInfo : public TutorialInfoMasters {
public:
    TutorialInfo() = default;
    ~TutorialInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static TutorialInfo* getInstance();
};
