/*
 * Copies one event's tutorial rows from tables keyed by event id into tables keyed by step id, and
 * answers step, text and board lookups from those copies. setupEventTutorial has to run before
 * these lookups find anything. The finished checks do not depend on it: they read the finished
 * sets and the event's own rows. The copies serve one event at a time, because the step id alone
 * is their key. Finishing a step sends a log and marks the step locally for the event named by the
 * game data.
 */
#include "game/api/EventTutorialInfo.h"

#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/TutorialLookups.h"

namespace {

constexpr int32_t kRecordFinished = 2;

const GameData* gameData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getGameData() : nullptr;
}

// Whether any area of the event is open now, both bounds excluded.
bool hasOpenArea(const std::string& eventId)
{
    ClientState* state = ClientState::getInstance();
    const EventInfo* events = state != nullptr ? state->getEventInfo() : nullptr;
    const auto* areas = events != nullptr ? events->getEventAreaOpenList(eventId) : nullptr;
    if (areas == nullptr)
        return false;
    // Read once, so that the areas are judged against the same moment.
    const int64_t now = ClientState::services()->getServerTime();
    for (const auto& area : *areas) {
        // An area without event data counts as closed. With start 100 and end 200, the times 101
        // to 199 are open, while 100 and 200 are not.
        const EventData* data = events->getEventDataBySubId(eventId, area->eventSubId);
        if (data != nullptr && data->getStartDate() < now && now < data->getEndDate())
            return true;
    }
    return false;
}

} // namespace

EventTutorialInfo* EventTutorialInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getEventTutorialInfo() : nullptr;
}

// Without game data there is no current event, and the answer is false.
bool EventTutorialInfo::isFinished(int32_t tutorialId) const
{
    const GameData* game = gameData();
    return game != nullptr && isFinished(game->getEventId(), tutorialId);
}

// False has two meanings: the matching tutorials are finished, or the event has no row for the
// trigger.
bool EventTutorialInfo::hasUnfinishedTutorialOfTrigger(const std::string& eventId, int32_t trigger) const
{
    if (const auto* rows = eventTutorialMastMap.find(eventId))
        for (const auto& row : *rows)
            if (row->trigger == trigger && !isFinished(eventId, row->eventTutorialId))
                return true;
    return false;
}

void EventTutorialInfo::clearCopies()
{
    tutorialMastMap.clear();
    tutorialTextMastMap.clear();
    tutorialStageSetMastMap.clear();
    _tutorialEventId.clear();
}

// The copies hold values taken out of the master rows, so without this second step they would go
// on offering steps of the old tables.
void EventTutorialInfo::clearMasterData()
{
    EventTutorialInfoMasters::clearMasterData();
    clearCopies();
}

void EventTutorialInfo::setupEventTutorial(const std::string& eventId)
{
    // Emptied before the area check, so that a closed event does not leave the steps of the
    // previous event startable.
    clearCopies();
    if (!hasOpenArea(eventId))
        return;
    // Set only past the area check, so the id stays empty for a closed event. It is set even when
    // the event has no tutorial rows.
    _tutorialEventId = eventId;
    if (const auto* rows = eventTutorialMastMap.find(eventId)) {
        for (const auto& row : *rows) {
            auto* step = new TutorialMast();
            step->setData(row->eventTutorialId, row->type, row->trigger, row->stage, row->nextId);
            tutorialMastMap.add(step);
        }
    }
    if (const auto* rows = eventTutorialTextMastMap.find(eventId)) {
        for (const auto& row : *rows) {
            auto* text = new TutorialTextMast();
            text->setData(row->eventTutorialId, row->seq, row->text, row->animeType, row->qurogamiType, row->type,
                row->focusScaleX, row->focusScaleY, row->qurogamiPositionX, row->qurogamiPositionY);
            tutorialTextMastMap.add(text);
        }
    }
    if (const auto* rows = eventTutorialStageSetMastMap.find(eventId)) {
        for (const auto& row : *rows) {
            auto* set = new TutorialStageSetMast();
            set->setData(row->eventTutorialId, row->gimmickId, row->quroIndex, row->bossId, row->value, row->leftIndex,
                row->rightIndex, row->type);
            tutorialStageSetMastMap.add(set);
        }
    }
}

void EventTutorialInfo::reqSetTutorialLog(
    const std::function<void(HttpData*)>& callback, int32_t tutorialId, int32_t recordType)
{
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqSetEventTutorialLog(callback, tutorialId, recordType);
}

void EventTutorialInfo::reqSetTutorialLog(int32_t tutorialId)
{
    // No callback is passed, so the local mark below does not depend on the answer.
    // hasUnfinishedTutorialOfTrigger skips the step from then on.
    reqSetTutorialLog(nullptr, tutorialId, kRecordFinished);
    if (const GameData* game = gameData())
        addFinished(game->getEventId(), tutorialId);
}

// Fest mode blocks only this lookup by trigger; findStep, headOf and the other lookups by step id
// still answer from the copies.
const TutorialMast* EventTutorialInfo::findTutorial(int32_t trigger, int32_t stageId) const
{
    const GameData* game = gameData();
    if (game != nullptr && game->isFestMode())
        return nullptr;
    return tutoriallookup::findOfGroup(tutorialMastMap, trigger, stageId);
}

const TutorialMast* EventTutorialInfo::headOf(int32_t tutorialId) const
{
    return tutoriallookup::headOf(tutorialMastMap, findStep(tutorialId));
}

const TutorialMast* EventTutorialInfo::nextStepOf(int32_t tutorialId) const
{
    return tutoriallookup::nextStepOf(tutorialMastMap, findStep(tutorialId));
}

const TutorialMast* EventTutorialInfo::findTapGuideStep(int32_t tutorialId) const
{
    return tutoriallookup::findTapGuideStep(tutorialMastMap, findStep(tutorialId));
}

const TutorialMast* EventTutorialInfo::getParentTutorialMast(const TutorialMast* row) const
{
    return tutoriallookup::findParent(tutorialMastMap, row);
}

const TutorialTextMast* EventTutorialInfo::getText(int32_t tutorialId, int32_t seq) const
{
    return tutoriallookup::findText(tutorialTextMastMap, tutorialId, seq);
}
