#include "PuzzleTestPieces.h"

#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

namespace {

class QuroBossTest : public testing::Test {
protected:
    void SetUp() override
    {
        matrix = QuroMatrix::create([](int) {});
        matrix->retain();
        ASSERT_TRUE(matrix->buildGrid(5));
    }
    void TearDown() override { matrix->release(); }
    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
    QuroBoss* standAt(int l, int r)
    {
        QuroBoss* boss = QuroBoss::create(7);
        boss->addToBoard(matrix);
        boss->setCell(at(l, r));
        for (QuroCell* c : boss->getCellList())
            if (c)
                c->setBoss(boss);
        return boss;
    }
    QuroMatrix* matrix = nullptr;
};

} // namespace

TEST_F(QuroBossTest, WithoutATableRowAndCounters)
{
    QuroBoss* boss = QuroBoss::create(12345);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getBossId(), 12345);
    EXPECT_EQ(boss->getHitPoint(), 0);
    EXPECT_EQ(boss->getMoveFreq(), 0);
    boss->decrementMoveCountdown();
    EXPECT_EQ(boss->getMoveCountdown(), 0);
    EXPECT_FALSE(boss->isSelectable(nullptr));
    EXPECT_FALSE(boss->letsFillPass());
    boss->setLifted(true);
    EXPECT_TRUE(boss->letsFillPass());

    // A hit keeps the combo into the next tap; a tap without a hit resets it.
    boss->addHitCombo();
    boss->addHitCombo();
    boss->onTapBegin();
    EXPECT_EQ(boss->getHitCombo(), 2);
    EXPECT_FALSE(boss->isHitThisTap());
    boss->onTapBegin();
    EXPECT_EQ(boss->getHitCombo(), 0);
}

TEST_F(QuroBossTest, LandingRunsOnceOnTheLastStepAndMayReenter)
{
    QuroBoss* boss = QuroBoss::create(1);
    int landings = 0;
    boss->setPendingMoveSteps(2);
    std::function<void()> landing = [&] {
        ++landings;
        // A landing that completes at once and starts the next move must not deadlock.
        boss->setPendingMoveSteps(1);
    };
    boss->releaseMoveStep(landing);
    EXPECT_EQ(landings, 0);
    boss->releaseMoveStep(landing);
    EXPECT_EQ(landings, 1);
    boss->releaseMoveStep(nullptr);
    EXPECT_EQ(landings, 1);
}

TEST_F(QuroBossTest, HitCellsAroundTheArea)
{
    struct Case {
        int l, r;
        std::size_t cells;
    };
    // Inside the board: four own cells and ten around; at the top and bottom corners five are missing.
    for (const Case& c : { Case { 4, 4, 14 }, Case { 0, 0, 4 + 5 }, Case { 7, 7, 4 + 5 } }) {
        ASSERT_TRUE(matrix->buildGrid(5));
        QuroBoss* boss = standAt(c.l, c.r);
        EXPECT_EQ(boss->getHitCellList().size(), c.cells) << c.l << "," << c.r;
    }
    ASSERT_TRUE(matrix->buildGrid(5));
    QuroBoss* boss = standAt(4, 4);
    at(4, 4)->setWall(TestWall::create(), 2); // does not touch the up cell: the up way goes left
    EXPECT_EQ(boss->getHitCellList().size(), 14u);
    at(4, 4)->setWall(TestWall::create(), 6);
    EXPECT_EQ(boss->getHitCellList().size(), 13u);

    // The boss slot of all four cells empties when it leaves; a lifted boss lets fills pass.
    EXPECT_TRUE(at(5, 5)->isBlockedByBoss());
    boss->setLifted(true);
    EXPECT_FALSE(at(5, 5)->isBlockedByBoss());
    boss->detachFromCell();
    for (QuroCell* c : { at(4, 4), at(5, 5), at(5, 4), at(4, 5) })
        EXPECT_EQ(c->getBoss(), nullptr);
}
