// Which rule-change rows fire, and that each level reaches the appearing-character list once.
#include "game/ui/StageRuleChangeTracker.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using RuleRow = uirole::StageRuleChangeRow;

// The tracker under test reads a stage's rows through a uirole hook when it starts, then reacts to
// deletions and phase changes by passing a row's id to updateAppearQuroList. This table supplies
// the rows and records those ids in order, so applied shows which rows fired and how often. The
// tracker is a singleton, so start() or clear() has to separate one run from the next.
class RuleTable final : public uirole::StageRuleChanges {
public:
    std::vector<RuleRow> getStageRuleChangeList(int stageId) const override
    {
        // A stage without an entry gives an empty list, which is how stage 8 is tested below.
        auto found = rows.find(stageId);
        return found != rows.end() ? found->second : std::vector<RuleRow> {};
    }
    void updateAppearQuroList(int amount) override { applied.push_back(amount); }

    std::map<int, std::vector<RuleRow>> rows;
    std::vector<int> applied;
};

// The stage number is fixed at 7, the key under which the tests store their rows. left and right
// are matched against the pair given to onQuroDeleted, and rows of equal level belong together.
RuleRow row(int left, int right, int type, int id, int level)
{
    return RuleRow { 7, left, right, type, id, level };
}

class StageRuleChangeTrackerTest : public ::testing::Test {
protected:
    void SetUp() override { uirole::setStageRuleChanges(&_table); }
    void TearDown() override
    {
        // The tracker outlives the test, so it is emptied while the table, a member of this
        // fixture, is still registered.
        tracker()->clear();
        uirole::setStageRuleChanges(nullptr);
    }
    StageRuleChangeTracker* tracker() { return StageRuleChangeTracker::getInstance(); }

    RuleTable _table;
};

TEST_F(StageRuleChangeTrackerTest, SingleDeletionRowsApplyTheirLevelOnce)
{
    // The first two rows share level 1. Deleting (2, 2) fires 12 and uses the level up, so (1, 1)
    // no longer fires 11. Level 2 is separate and still fires 13.
    _table.rows[7] = { row(1, 1, 0, 11, 1), row(2, 2, 1, 12, 1), row(3, 3, 1, 13, 2) };
    tracker()->start(7);
    tracker()->onQuroDeleted(2, 2);
    tracker()->onQuroDeleted(1, 1); // same level: ignored
    tracker()->onQuroDeleted(2, 2);
    tracker()->onQuroDeleted(9, 9); // no row there
    tracker()->onQuroDeleted(3, 3);
    EXPECT_EQ(_table.applied, (std::vector<int> { 12, 13 }));
    EXPECT_EQ(tracker()->getAppliedLevels(), (std::vector<int> { 1, 2 }));
}

TEST_F(StageRuleChangeTrackerTest, TypeTwoLevelFiresWhenItsRowsCompleteInListOrder)
{
    // Three rows form level 3 and only the id of the last one, 23, is applied once all are marked.
    // Level 4 has a single row.
    _table.rows[7] = { row(1, 1, 2, 21, 3), row(2, 2, 2, 22, 3), row(3, 3, 2, 23, 3), row(4, 4, 2, 24, 4) };
    tracker()->start(7);
    // Out of order: the second row is not marked while the first waits.
    tracker()->onQuroDeleted(2, 2);
    // This marks the first row only. The earlier (2, 2) left no trace and must come again before
    // (3, 3) can count.
    tracker()->onQuroDeleted(1, 1);
    EXPECT_TRUE(_table.applied.empty());
    tracker()->onQuroDeleted(3, 3); // the second is still open
    EXPECT_TRUE(_table.applied.empty());
    tracker()->onQuroDeleted(2, 2);
    EXPECT_TRUE(_table.applied.empty());
    tracker()->onQuroDeleted(3, 3);
    EXPECT_EQ(_table.applied, (std::vector<int> { 23 }));
    // Level 3 has already been applied, so repeating its last deletion adds nothing.
    tracker()->onQuroDeleted(3, 3);
    tracker()->onQuroDeleted(4, 4); // a level of one row fires at once
    EXPECT_EQ(_table.applied, (std::vector<int> { 23, 24 }));
}

TEST_F(StageRuleChangeTrackerTest, PhaseRowFiresOnceAndDeletionsIgnoreIt)
{
    // For type 3 the level is compared with the phase, so the first row waits for phase 2, and its
    // pair (5, 5) plays no part.
    _table.rows[7] = { row(5, 5, 3, 31, 2), row(6, 6, 3, 32, 3) };
    tracker()->start(7);
    tracker()->onQuroDeleted(5, 5);
    tracker()->onPhaseChanged(1);
    EXPECT_TRUE(_table.applied.empty());
    tracker()->onPhaseChanged(2);
    tracker()->onPhaseChanged(2);
    EXPECT_EQ(_table.applied, (std::vector<int> { 31 }));
}

TEST_F(StageRuleChangeTrackerTest, StartForgetsThePreviousStageAndAStageWithoutRowsIgnoresAll)
{
    _table.rows[7] = { row(1, 1, 0, 11, 1), row(2, 2, 2, 22, 5) };
    tracker()->start(7);
    tracker()->onQuroDeleted(1, 1);
    // Starting another stage empties the tracker's levels, while applied belongs to the table and
    // keeps the 11 from before.
    tracker()->start(8);
    EXPECT_TRUE(tracker()->getAppliedLevels().empty());
    tracker()->onQuroDeleted(1, 1);
    tracker()->onQuroDeleted(2, 2);
    tracker()->onPhaseChanged(1);
    EXPECT_EQ(_table.applied, (std::vector<int> { 11 }));
    // Same stage again: its levels apply anew.
    tracker()->start(7);
    tracker()->onQuroDeleted(1, 1);
    EXPECT_EQ(_table.applied, (std::vector<int> { 11, 11 }));
    // Both accessors must lead to the same object, or callers would work with different states.
    EXPECT_EQ(getStageMissionTracker(), tracker());
}

} // namespace
