#include "game/api/TutorialInfo.h"

#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/TutorialLookups.h"

TutorialInfo* TutorialInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getTutorialInfo() : nullptr;
}

void TutorialInfo::reqSetTutorialLog(
    const std::function<void(HttpData*)>& callback, int32_t tutorialId, int32_t recordType)
{
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqSetTutorialLog(callback, tutorialId, recordType);
}

const TutorialMast* TutorialInfo::findTutorial(int32_t group, int32_t stageId) const
{
    return tutoriallookup::findOfGroup(tutorialMastMap, group, stageId);
}

const TutorialMast* TutorialInfo::getParentTutorialMast(const TutorialMast* row) const
{
    return tutoriallookup::findParent(tutorialMastMap, row);
}

const TutorialMast* TutorialInfo::getRootTutorialMast(const TutorialMast* row) const
{
    return tutoriallookup::findRoot(tutorialMastMap, row);
}

const TutorialMast* TutorialInfo::getLeafTutorialMast(const TutorialMast* row) const
{
    return tutoriallookup::findLeaf(tutorialMastMap, row);
}

const TutorialTextMast* TutorialInfo::findTutorialText(int32_t listId, int32_t seq) const
{
    return tutoriallookup::findText(tutorialTextMastMap, listId, seq);
}
