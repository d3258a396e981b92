#include "game/api/EventTutorialInfo.h"

#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/TutorialLookups.h"

EventTutorialInfo* EventTutorialInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getEventTutorialInfo() : nullptr;
}

void EventTutorialInfo::clearMasterData()
{
    EventTutorialInfoMasters::clearMasterData();
    tutorialMastMap.clear();
    tutorialTextMastMap.clear();
    tutorialStageSetMastMap.clear();
    _tutorialEventId.clear();
    _derived = false;
}

void EventTutorialInfo::makeEventTutorials(const std::string& eventId)
{
    if (_derived && eventId == _tutorialEventId)
        return;
    tutorialMastMap.clear();
    tutorialTextMastMap.clear();
    tutorialStageSetMastMap.clear();
    _tutorialEventId = eventId;
    _derived = true;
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

const TutorialMast* EventTutorialInfo::findTutorial(int32_t group, int32_t stageId) const
{
    return tutoriallookup::findOfGroup(tutorialMastMap, group, stageId);
}

const TutorialMast* EventTutorialInfo::getParentTutorialMast(const TutorialMast* row) const
{
    return tutoriallookup::findParent(tutorialMastMap, row);
}

const TutorialMast* EventTutorialInfo::getRootTutorialMast(const TutorialMast* row) const
{
    return tutoriallookup::findRoot(tutorialMastMap, row);
}

const TutorialMast* EventTutorialInfo::getLeafTutorialMast(const TutorialMast* row) const
{
    return tutoriallookup::findLeaf(tutorialMastMap, row);
}

const TutorialTextMast* EventTutorialInfo::findTutorialText(int32_t listId, int32_t seq) const
{
    return tutoriallookup::findText(tutorialTextMastMap, listId, seq);
}
