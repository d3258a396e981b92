// EventTutorialInfo: the client's holder of the event-tutorial tables, of the step, text and
// board tables copied from them for the event set up last, and of the finished event tutorials.
#pragma once

#include "game/api/masters/EventTutorialInfoMasters.h"
#include "game/master/MastContainers.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialStageSetMast.h"
#include "game/master/TutorialTextMast.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

class HttpData;

class EventTutorialInfo : public EventTutorialInfoMasters {
public:
    EventTutorialInfo() = default;
    ~EventTutorialInfo() override = default;

    static EventTutorialInfo* getInstance();

    // The player's finished event tutorials, by event id.
    void addFinished(const std::string& eventId, int32_t tutorialId) { _finished[eventId].insert(tutorialId); }
    bool isFinished(const std::string& eventId, int32_t tutorialId) const
    {
        const auto found = _finished.find(eventId);
        return found != _finished.end() && found->second.count(tutorialId) != 0;
    }
    // Of the event played now (the game data's event id).
    bool isFinished(int32_t tutorialId) const;
    // The event has a tutorial starting on the trigger (from its own rows, set up or not) that
    // the player has not finished.
    bool hasUnfinishedTutorialOfTrigger(const std::string& eventId, int32_t trigger) const;
    void addCleared(const std::string& eventId, int32_t tutorialId) { addFinished(eventId, tutorialId); }
    bool isCleared(const std::string& eventId, int32_t tutorialId) const { return isFinished(eventId, tutorialId); }

    // Empties the three master tables and the three copied tables; the finished lists stay.
    void clearMasterData() override;

    // Copies the event's rows (eventTutorialId as the step id) into the step, text and board
    // tables, once, when at least one of its areas is open now (start < now < end); otherwise
    // they stay empty, so that no event tutorial can start.
    void setupEventTutorial(const std::string& eventId);
    void selectEventTutorials(const std::string& eventId) { setupEventTutorial(eventId); }
    // The event set up last; empty when none.
    const std::string& getTutorialEventId() const { return _tutorialEventId; }

    // Sends the event tutorial log of a step (protocol 80); nothing without a current event.
    void reqSetTutorialLog(const std::function<void(HttpData*)>& callback, int32_t tutorialId, int32_t recordType);
    // The end log for the current event: sent as finished, and marked at once.
    void reqSetTutorialLog(int32_t tutorialId);

    // Lookups in the copied tables (see TutorialLookups.h); null when there is no such step.
    const TutorialMast* findStep(int32_t tutorialId) const { return tutorialMastMap.find(tutorialId); }
    const TutorialMast* findTutorialMast(int32_t tutorialId) const { return findStep(tutorialId); }
    // Null whatever the rows in the fest mode.
    const TutorialMast* findTutorial(int32_t trigger, int32_t stageId) const;
    const TutorialMast* headOf(int32_t tutorialId) const;
    const TutorialMast* nextStepOf(int32_t tutorialId) const;
    const TutorialMast* findTapGuideStep(int32_t tutorialId) const;
    const TutorialMast* getParentTutorialMast(const TutorialMast* row) const;
    const MastList<TutorialTextMast>* getTexts(int32_t tutorialId) const
    {
        return tutorialTextMastMap.find(tutorialId);
    }
    const TutorialTextMast* getText(int32_t tutorialId, int32_t seq) const;
    const TutorialTextMast* findTutorialText(int32_t tutorialId, int32_t seq) const { return getText(tutorialId, seq); }
    const MastList<TutorialStageSetMast>* getStageSets(int32_t tutorialId) const
    {
        return tutorialStageSetMastMap.find(tutorialId);
    }

    // Copied for the event set up last: one step row per id, text and board rows per id.
    MastRecordMap<TutorialMast, &TutorialMast::tutorialId> tutorialMastMap;
    MastListMap<TutorialTextMast, &TutorialTextMast::tutorialId> tutorialTextMastMap;
    MastListMap<TutorialStageSetMast, &TutorialStageSetMast::tutorialId> tutorialStageSetMastMap;

private:
    void clearCopies();

    std::map<std::string, std::set<int32_t>> _finished;
    std::string _tutorialEventId;
};
