// EventTutorialInfo: the client's holder of the event-tutorial tables and of the three tutorial
// tables it derives from them for the running event (built by the tutorial feature).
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

    // The player's cleared event tutorials, by event id.
    void addCleared(const std::string& eventId, int32_t tutorialId) { _cleared[eventId].insert(tutorialId); }
    bool isCleared(const std::string& eventId, int32_t tutorialId) const
    {
        const auto found = _cleared.find(eventId);
        return found != _cleared.end() && found->second.count(tutorialId) != 0;
    }

    // Empties the three master tables and the three derived tables.
    void clearMasterData() override;

    // Fills the three derived tables from the event's rows (eventTutorialId as the step id);
    // nothing is rebuilt while they already hold that event's rows.
    void makeEventTutorials(const std::string& eventId);
    const std::string& getTutorialEventId() const { return _tutorialEventId; }

    // Sends the event tutorial log of a step (protocol 80).
    void reqSetTutorialLog(const std::function<void(HttpData*)>& callback, int32_t tutorialId, int32_t recordType);

    // Lookups in the derived tables (see TutorialLookups.h); null when there is no such step.
    const TutorialMast* findTutorialMast(int32_t tutorialId) const { return tutorialMastMap.find(tutorialId); }
    const TutorialMast* findTutorial(int32_t group, int32_t stageId) const;
    const TutorialMast* getParentTutorialMast(const TutorialMast* row) const;
    const TutorialMast* getRootTutorialMast(const TutorialMast* row) const;
    const TutorialMast* getLeafTutorialMast(const TutorialMast* row) const;
    const TutorialTextMast* findTutorialText(int32_t listId, int32_t seq) const;

    // Derived for the running event: one tutorial row per id, text and board rows per id.
    MastRecordMap<TutorialMast, &TutorialMast::tutorialId> tutorialMastMap;
    MastListMap<TutorialTextMast, &TutorialTextMast::tutorialId> tutorialTextMastMap;
    MastListMap<TutorialStageSetMast, &TutorialStageSetMast::tutorialId> tutorialStageSetMastMap;

private:
    std::map<std::string, std::set<int32_t>> _cleared;
    // The event whose rows the derived tables hold; empty when none.
    std::string _tutorialEventId;
    bool _derived = false;
};
