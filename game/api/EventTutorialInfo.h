// EventTutorialInfo: the client's holder of the event-tutorial tables and of the three tutorial
// tables it derives from them for the running event (built by the tutorial feature).
#pragma once

#include "game/api/masters/EventTutorialInfoMasters.h"
#include "game/master/MastContainers.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialStageSetMast.h"
#include "game/master/TutorialTextMast.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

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

    // Derived for the running event: one tutorial row per id, text and board rows per id.
    MastRecordMap<TutorialMast, &TutorialMast::tutorialId> tutorialMastMap;
    MastListMap<TutorialTextMast, &TutorialTextMast::tutorialId> tutorialTextMastMap;
    MastListMap<TutorialStageSetMast, &TutorialStageSetMast::tutorialId> tutorialStageSetMastMap;

private:
    std::map<std::string, std::set<int32_t>> _cleared;
};
