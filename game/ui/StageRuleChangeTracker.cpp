/*
 * Turns board events into rule changes for one stage. start selects the stage and copies its
 * type-2 rows into a waiting list; a later deletion or phase change fetches the stage's rows
 * again, picks the first that fits and passes it to apply unless its level is already recorded.
 * Rows of all types share that record, so a level applied by one route is closed for the others.
 * start has to come before the events of a new stage, because both handlers look rows up by the
 * stored id.
 */
#include "game/ui/StageRuleChangeTracker.h"

#include <algorithm>

StageRuleChangeTracker* StageRuleChangeTracker::getInstance()
{
    static StageRuleChangeTracker* instance = new StageRuleChangeTracker();
    return instance;
}

void StageRuleChangeTracker::start(int stageId)
{
    _stageId = stageId;
    clear();
    const std::vector<uirole::StageRuleChangeRow> rows = uirole::stageRuleChanges().getStageRuleChangeList(stageId);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The index kept is the position in the whole list, not among type-2 rows, since
        // onQuroDeleted compares it with a position in a freshly fetched list.
        if (rows[i].ruleChangeType == 2)
            _pendingRows.push_back(PendingRow { i, rows[i], false });
    }
}

void StageRuleChangeTracker::clear()
{
    _appliedLevels.clear();
    _pendingRows.clear();
}

bool StageRuleChangeTracker::isApplied(int level) const
{
    return std::find(_appliedLevels.begin(), _appliedLevels.end(), level) != _appliedLevels.end();
}

void StageRuleChangeTracker::apply(const uirole::StageRuleChangeRow& row)
{
    uirole::stageRuleChanges().updateAppearQuroList(row.ruleChangeId);
    _appliedLevels.push_back(row.ruleChangeLevel);
}

void StageRuleChangeTracker::onQuroDeleted(int leftIndex, int rightIndex)
{
    const std::vector<uirole::StageRuleChangeRow> rows = uirole::stageRuleChanges().getStageRuleChangeList(_stageId);
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const uirole::StageRuleChangeRow& row) {
        return row.leftIndex == leftIndex && row.rightIndex == rightIndex;
    });
    if (found == rows.end())
        return;
    const uirole::StageRuleChangeRow& row = *found;
    const size_t index = static_cast<size_t>(found - rows.begin());
    switch (row.ruleChangeType) {
    case 0:
    case 1:
        if (!isApplied(row.ruleChangeLevel))
            apply(row);
        return;
    case 2:
        if (isApplied(row.ruleChangeLevel))
            return;
        // The level fires only with its rows completed in list order: an earlier open row of
        // the level stops the walk before this one is marked.
        for (PendingRow& pending : _pendingRows) {
            if (pending.row.ruleChangeLevel != row.ruleChangeLevel || pending.done)
                continue;
            // With open rows at 3 and 5, deleting 3 marks it and stops here at 5; deleting 5 then
            // skips 3, marks 5 and reaches apply.
            if (pending.index != index)
                return;
            pending.done = true;
        }
        apply(row);
        return;
    default:
        return;
    }
}

void StageRuleChangeTracker::onPhaseChanged(int phase)
{
    const std::vector<uirole::StageRuleChangeRow> rows = uirole::stageRuleChanges().getStageRuleChangeList(_stageId);
    const auto found = std::find_if(rows.begin(), rows.end(),
        [&](const uirole::StageRuleChangeRow& row) { return row.ruleChangeType == 3 && row.ruleChangeLevel == phase; });
    if (found == rows.end() || isApplied(found->ruleChangeLevel))
        return;
    apply(*found);
}
