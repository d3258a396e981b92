// TutorialInfo: the client's holder of the tutorial tables, beside the player's tutorial progress. Its master tables
// are filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/TutorialInfoMasters.h"

#include <cstdint>
#include <set>

class TutorialInfo : public TutorialInfoMasters {
public:
    TutorialInfo() = default;
    ~TutorialInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static TutorialInfo* getInstance();

    // The player's cleared tutorials, as the answers list them.
    void addCleared(int32_t tutorialId) { _cleared.insert(tutorialId); }
    bool isCleared(int32_t tutorialId) const { return _cleared.count(tutorialId) != 0; }

    // Set while the dinner's first tutorial runs before the result; the dinner-ticket count is
    // held until the result dialog clears it.
    void setDinnerTutorialPending(bool pending) { _dinnerTutorialPending = pending; }
    bool isDinnerTutorialPending() const { return _dinnerTutorialPending; }

private:
    std::set<int32_t> _cleared;
    bool _dinnerTutorialPending = false;
};
