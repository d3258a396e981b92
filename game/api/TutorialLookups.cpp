#include "game/api/TutorialLookups.h"

namespace tutoriallookup {

namespace {

constexpr int32_t kRootKind = 1;
constexpr int32_t kSilentKind = 0;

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
    for (const auto& [id, step] : steps)
        if (step->nextId == row->tutorialId && step.get() != row)
            return step.get();
    return nullptr;
}

const TutorialMast* findRoot(const Steps& steps, const TutorialMast* row)
{
    for (std::size_t walked = 0; row != nullptr && walked <= steps.size(); ++walked) {
        if (row->type == kRootKind)
            return row;
        row = findParent(steps, row);
    }
    return nullptr;
}

const TutorialMast* findLeaf(const Steps& steps, const TutorialMast* row)
{
    for (std::size_t walked = 0; row != nullptr && walked <= steps.size(); ++walked) {
        if (row->type != kSilentKind)
            return row;
        row = row->nextId != 0 ? steps.find(row->nextId) : nullptr;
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
