/*
 * Searches the step and text tables by plain scans and by walking the nextId chain, forward
 * through find and backward through findParent. Every function takes a null row or a missing entry
 * as "no result", so the walks can feed one lookup's answer straight into the next.
 */
#include "game/api/TutorialLookups.h"

namespace tutoriallookup {

namespace {

constexpr int32_t kTapGuideKind = 1;

} // namespace

const TutorialMast* findOfGroup(const Steps& steps, int32_t group, int32_t stageId)
{
    for (const auto& [id, row] : steps)
        if (row->trigger == group && row->stage == stageId)
            return row.get();
    return nullptr;
}

const TutorialMast* findParent(const Steps& steps, const TutorialMast* row)
{
    if (row == nullptr)
        return nullptr;
    // The second condition keeps a step whose nextId is its own id from being its own predecessor.
    for (const auto& [id, step] : steps)
        if (step->nextId == row->tutorialId && step.get() != row)
            return step.get();
    return nullptr;
}

const TutorialMast* headOf(const Steps& steps, const TutorialMast* row)
{
    // Two untriggered steps naming each other (5 to 6 to 5) are looked at three times, walked 0 to
    // 2, then the result is null.
    for (std::size_t walked = 0; row != nullptr && walked <= steps.size(); ++walked) {
        if (row->trigger != 0)
            return row;
        row = findParent(steps, row);
    }
    return nullptr;
}

const TutorialMast* nextStepOf(const Steps& steps, const TutorialMast* row)
{
    return row != nullptr ? steps.find(row->nextId) : nullptr;
}

const TutorialMast* findTapGuideStep(const Steps& steps, const TutorialMast* row)
{
    for (std::size_t walked = 0; row != nullptr && walked <= steps.size(); ++walked) {
        if (row->type == kTapGuideKind)
            return row;
        row = nextStepOf(steps, row);
    }
    return nullptr;
}

const TutorialTextMast* findText(const Texts& texts, int32_t tutorialId, int32_t seq)
{
    const MastList<TutorialTextMast>* list = texts.find(tutorialId);
    if (list == nullptr)
        return nullptr;
    for (const auto& row : *list)
        if (row->seq == seq)
            return row.get();
    return nullptr;
}

} // namespace tutoriallookup
