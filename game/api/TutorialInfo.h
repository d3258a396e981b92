// TutorialInfo: the client's holder of the tutorial tables, beside the player's tutorial progress. Its master tables
// are filled by the client's master-data ingest (ClientMasterIngest.h); the progress by the player-data answer and
// by the end logs.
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

    // The player's cleared tutorials (head ids), as the answers and the end logs list them.
    void addCleared(int32_t tutorialId) { _cleared.insert(tutorialId); }
    bool isCleared(int32_t tutorialId) const { return _cleared.count(tutorialId) != 0; }

    // Sends the tutorial log of a step (protocol 67).
    void reqSetTutorialLog(const std::function<void(HttpData*)>& callback, int32_t tutorialId, int32_t recordType);
    // The end log: sent as finished, and the id cleared at once, before any answer.
    void reqSetTutorialLog(int32_t tutorialId);

    // Step lookups (see TutorialLookups.h); null when there is no such step.
    const TutorialMast* findStep(int32_t tutorialId) const { return tutorialMastMap.find(tutorialId); }
    const TutorialMast* findTutorialMast(int32_t tutorialId) const { return findStep(tutorialId); }
    // The first step (lowest id) that starts on this trigger for the stage.
    const TutorialMast* findTutorial(int32_t trigger, int32_t stageId) const;
    const TutorialMast* headOf(int32_t tutorialId) const;
    const TutorialMast* nextStepOf(int32_t tutorialId) const;
    const TutorialMast* findTapGuideStep(int32_t tutorialId) const;
    const TutorialMast* getParentTutorialMast(const TutorialMast* row) const;
    const MastList<TutorialTextMast>* getTexts(int32_t tutorialId) const
    {
        return tutorialTextMastMap.find(tutorialId);
    }
    // The text of a step whose sequence number is seq.
    const TutorialTextMast* getText(int32_t tutorialId, int32_t seq) const;
    const TutorialTextMast* findTutorialText(int32_t tutorialId, int32_t seq) const { return getText(tutorialId, seq); }
    const MastList<TutorialStageSetMast>* getStageSets(int32_t tutorialId) const
    {
        return tutorialStageSetMastMap.find(tutorialId);
    }

    // The dinner-ticket hold: set while the dinner's first tutorial runs before the result; the
    // dinner-ticket count is held until the result dialog clears it.
    void setDinnerTutorialPending(bool pending) { _dinnerTutorialPending = pending; }
    bool isDinnerTutorialPending() const { return _dinnerTutorialPending; }

private:
    std::set<int32_t> _cleared;
    bool _dinnerTutorialPending = false;
};
