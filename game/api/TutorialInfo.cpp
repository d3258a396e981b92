/*
 * Finds the tutorial holder through the registered client state, passes tutorial logs on to
 * HttpInfo, and answers step and text queries by handing its own master tables to the
 * tutoriallookup functions. Queries by id resolve the id with findStep first; the null of an
 * unknown id then passes through the lookup and comes back as null.
 */
#include "game/api/TutorialInfo.h"

#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/TutorialLookups.h"

namespace {
constexpr int32_t kRecordFinished = 2;
}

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

void TutorialInfo::reqSetTutorialLog(int32_t tutorialId)
{
    // The null callback selects the three-argument overload, so this does not call itself.
    reqSetTutorialLog(nullptr, tutorialId, kRecordFinished);
    // Marks exactly the id given, without looking up its head, and does so even when there is no
    // HttpInfo and nothing was sent.
    addCleared(tutorialId);
}

const TutorialMast* TutorialInfo::findTutorial(int32_t trigger, int32_t stageId) const
{
    return tutoriallookup::findOfGroup(tutorialMastMap, trigger, stageId);
}

const TutorialMast* TutorialInfo::headOf(int32_t tutorialId) const
{
    return tutoriallookup::headOf(tutorialMastMap, findStep(tutorialId));
}

const TutorialMast* TutorialInfo::nextStepOf(int32_t tutorialId) const
{
    return tutoriallookup::nextStepOf(tutorialMastMap, findStep(tutorialId));
}

const TutorialMast* TutorialInfo::findTapGuideStep(int32_t tutorialId) const
{
    return tutoriallookup::findTapGuideStep(tutorialMastMap, findStep(tutorialId));
}

const TutorialMast* TutorialInfo::getParentTutorialMast(const TutorialMast* row) const
{
    return tutoriallookup::findParent(tutorialMastMap, row);
}

const TutorialTextMast* TutorialInfo::getText(int32_t tutorialId, int32_t seq) const
{
    return tutoriallookup::findText(tutorialTextMastMap, tutorialId, seq);
}
