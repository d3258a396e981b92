// StageRuleChangeTracker: during one stage, watches the deletions and phase changes that the
// board reports, decides which rule-change rows fire and applies each level once to the
// stage's appearing-character list. Main thread only.
#pragma once

#include "game/ui/UiFrameRoles.h"

#include <cstddef>
#include <vector>

class StageRuleChangeTracker {
public:
    // Created empty on first use, kept for the life of the process.
    static StageRuleChangeTracker* getInstance();

    StageRuleChangeTracker(const StageRuleChangeTracker&) = delete;
    StageRuleChangeTracker& operator=(const StageRuleChangeTracker&) = delete;

    // Forgets the previous stage and loads the new stage's pending type-2 rows.
    void start(int stageId);
    // A piece at (leftIndex, rightIndex) was deleted.
    void onQuroDeleted(int leftIndex, int rightIndex);
    // The board moves on from this phase.
    void onPhaseChanged(int phase);
    void clear();

    int getStageId() const { return _stageId; }
    const std::vector<int>& getAppliedLevels() const { return _appliedLevels; }

private:
    // A type-2 row waiting for its deletion; the list index tells rows with equal fields apart.
    struct PendingRow {
        std::size_t index = 0;
        uirole::StageRuleChangeRow row;
        bool done = false;
    };

    StageRuleChangeTracker() = default;
    ~StageRuleChangeTracker() = default;

    bool isApplied(int level) const;
    void apply(const uirole::StageRuleChangeRow& row);

    int _stageId = 0;
    std::vector<int> _appliedLevels;
    std::vector<PendingRow> _pendingRows;
};

// The name the puzzle screen knows the tracker by.
inline StageRuleChangeTracker* getStageMissionTracker()
{
    return StageRuleChangeTracker::getInstance();
}
