// TutorialInfo: the client's holder of the tutorial tables, beside the player's tutorial progress. Its master tables
// are filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/TutorialInfoMasters.h"

#include <cstdint>
#include <functional>
#include <set>

class HttpData;

class TutorialInfo : public TutorialInfoMasters {
public:
    TutorialInfo() = default;
    ~TutorialInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static TutorialInfo* getInstance();

    // The player's cleared tutorials, as the answers list them.
    void addCleared(int32_t tutorialId) { _cleared.insert(tutorialId); }
    bool isCleared(int32_t tutorialId) const { return _cleared.count(tutorialId) != 0; }

    // Sends the tutorial log of a step (protocol 67).
    void reqSetTutorialLog(const std::function<void(HttpData*)>& callback, int32_t tutorialId, int32_t recordType);

    // Step lookups (see TutorialLookups.h); null when there is no such step.
    const TutorialMast* findTutorialMast(int32_t tutorialId) const { return tutorialMastMap.find(tutorialId); }
    // The step that starts by itself on occasion group (trigger) for the stage.
    const TutorialMast* findTutorial(int32_t group, int32_t stageId) const;
    const TutorialMast* getParentTutorialMast(const TutorialMast* row) const;
    const TutorialMast* getRootTutorialMast(const TutorialMast* row) const;
    const TutorialMast* getLeafTutorialMast(const TutorialMast* row) const;
    // The text of list (step) listId whose sequence number is seq.
    const TutorialTextMast* findTutorialText(int32_t listId, int32_t seq) const;

    // Set while the dinner's first tutorial runs before the result; the dinner-ticket count is
    // held until the result dialog clears it.
    void setDinnerTutorialPending(bool pending) { _dinnerTutorialPending = pending; }
    bool isDinnerTutorialPending() const { return _dinnerTutorialPending; }

private:
    std::set<int32_t> _cleared;
    bool _dinnerTutorialPending = false;
};
