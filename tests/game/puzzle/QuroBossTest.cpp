#include "PuzzleTestPieces.h"

#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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

TEST_F(QuroBossTest, AreaPlacementMoveAndPiecesUnder)
{
    QuroCell* anchor = at(4, 4);
    EXPECT_TRUE(anchor->canPlaceBossArea());
    EXPECT_TRUE(anchor->isAddableBoss(nullptr));
    // Each area cell is asked in order; the first refusal answers.
    QuroCell* lowerRight = anchor->getLowerRightCell();
    QuroCell* lowerLeft = anchor->getLowerLeftCell();
    QuroCell* down = anchor->getDownCell();
    std::vector<QuroCell*> asked;
    EXPECT_FALSE(anchor->isAddableBoss([&](QuroCell* c) {
        asked.push_back(c);
        return c != lowerLeft;
    }));
    EXPECT_EQ(asked, (std::vector<QuroCell*> { anchor, lowerRight, lowerLeft }));
    EXPECT_EQ(
        (std::set<QuroCell*> { lowerRight, lowerLeft, down }), (std::set<QuroCell*> { at(5, 5), at(5, 4), at(4, 5) }));

    TestPiece* floor = TestPiece::create(101);
    at(4, 5)->setFloorGimmick(floor);
    EXPECT_FALSE(anchor->isAddableBoss(nullptr));
    at(4, 5)->setFloorGimmick(nullptr);

    // A wall on a side inside the area stops the area, blocking or not.
    at(4, 4)->setWall(TestWall::create(false), 3);
    EXPECT_FALSE(anchor->canPlaceBossArea());
    ASSERT_TRUE(matrix->buildGrid(5));
    anchor = at(4, 4);
    lowerRight = anchor->getLowerRightCell();
    down = anchor->getDownCell();

    // An anchor whose area leaves the board is refused; no predicate is asked.
    for (int l = 0; l < 12; ++l)
        for (int r = 0; r < 12; ++r) {
            QuroCell* edge = at(l, r);
            if (!edge || edge->getDownCell())
                continue;
            bool askedEdge = false;
            EXPECT_FALSE(edge->isAddableBoss([&](QuroCell*) { return askedEdge = true; }));
            EXPECT_FALSE(askedEdge);
            EXPECT_EQ(edge->addBoss(3), nullptr);
            EXPECT_EQ(edge->getBoss(), nullptr);
        }

    QuroBoss* boss = at(2, 2)->addBoss(3);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getCell(), at(2, 2));
    EXPECT_EQ(boss->getParent(), matrix);
    for (QuroCell* c : { at(2, 2), at(3, 3), at(3, 2), at(2, 3) })
        EXPECT_EQ(c->getBoss(), boss);

    at(2, 2)->moveBossTo(at(4, 4));
    EXPECT_EQ(boss->getCell(), at(4, 4));
    for (QuroCell* c : { at(2, 2), at(3, 3), at(3, 2), at(2, 3) })
        EXPECT_EQ(c->getBoss(), nullptr);
    for (QuroCell* c : { at(4, 4), at(5, 5), at(5, 4), at(4, 5) })
        EXPECT_EQ(c->getBoss(), boss);

    // Pieces under the boss in area order, empty slots left out.
    TestPiece* onDown = TestPiece::create(1, 2);
    TestPiece* onLowerRight = TestPiece::create(1, 3);
    down->setQuro(onDown);
    lowerRight->setQuro(onLowerRight);
    EXPECT_EQ(anchor->getQuroListUnderBoss(), (std::vector<QuroBase*> { onLowerRight, onDown }));
}

TEST_F(QuroBossTest, AStandingBossHidesThePiecesOfItsFourCellsOnly)
{
    QuroBoss* boss = at(2, 2)->addBoss(3);
    ASSERT_NE(boss, nullptr);
    // A piece on each area cell (the stage's rows put them there before and after the boss row),
    // and pieces just outside the area, above and below it.
    const std::vector<QuroCell*> under = { at(2, 2), at(3, 3), at(3, 2), at(2, 3) };
    const std::vector<QuroCell*> around = { at(1, 1), at(1, 2), at(4, 4), at(4, 3), at(3, 4) };
    std::vector<std::pair<QuroCell*, TestPiece*>> pieces;
    for (QuroCell* c : under)
        pieces.emplace_back(c, TestPiece::create(1, 2));
    for (QuroCell* c : around)
        pieces.emplace_back(c, TestPiece::create(1, 3));
    for (auto& [cell, piece] : pieces) {
        piece->addToBoard(matrix);
        cell->setQuro(piece);
    }
    auto frame = [&] {
        for (auto& [cell, piece] : pieces)
            piece->update(0.0f);
    };
    auto shown = [&](const char* when, bool underShown) {
        for (auto& [cell, piece] : pieces) {
            const bool isUnder = std::find(under.begin(), under.end(), cell) != under.end();
            EXPECT_EQ(piece->isVisible(), isUnder ? underShown : true)
                << when << ": the piece at (" << cell->getLeftIndex() << ", " << cell->getRightIndex() << ")";
        }
    };
    frame();
    shown("standing", false);
    boss->setLifted(true);
    frame();
    shown("lifted for a move", true);
    boss->setLifted(false);
    frame();
    shown("landed", false);

    // A piece knocked out of the area flies in sight.
    TestPiece* knocked = pieces.front().second;
    knocked->detachFromCell();
    knocked->update(0.0f);
    EXPECT_TRUE(knocked->isVisible());
    pieces.erase(pieces.begin());

    // A boss that arrives by landing leaves its cells in sight until the landing knocks them away.
    at(2, 2)->moveBossTo(at(0, 2));
    boss->playLanding(nullptr);
    frame();
    shown("landing elsewhere", true);
}

// The boss shows again only what it hid: a piece its owner hides stays hidden, out of the area
// and under a boss that comes and goes.
TEST_F(QuroBossTest, APieceItsOwnerHidesStaysHiddenAroundABoss)
{
    QuroBoss* boss = at(2, 2)->addBoss(3);
    ASSERT_NE(boss, nullptr);
    struct Held {
        QuroCell* cell;
        const char* where;
    };
    const Held held[] = { { at(2, 2), "under the boss" }, { at(4, 4), "outside the area" } };
    std::vector<TestPiece*> pieces;
    for (const Held& h : held) {
        TestPiece* piece = TestPiece::create(1, 2);
        piece->addToBoard(matrix);
        h.cell->setQuro(piece);
        piece->setVisible(false);
        pieces.push_back(piece);
    }
    for (bool lifted : { false, true, false, true }) {
        boss->setLifted(lifted);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            pieces[i]->update(0.0f);
            EXPECT_FALSE(pieces[i]->isVisible()) << held[i].where << (lifted ? ", the boss lifted" : ", the boss standing");
        }
    }
}

TEST(QuroGoalTest, AnimationNamesByModeAndCount)
{
    const struct {
        int mode, count;
        const char* name;
    } cases[] = {
        { 0, 0, "gi_00001_wait/wait_empty" },
        { 0, 2, "gi_00001_wait/wait_2" },
        { 1, 0, "gi_00001_wait/dark_empty" },
        { 1, 1, "gi_00001_wait/dark_1" },
        { 2, 0, "gi_00001_goal/goal_0" },
        { 2, 3, "gi_00001_goal/goal_3" },
        { 3, 4, "gi_00001_goal_out/goal_out" },
        { 4, 1, "" },
        { -1, 1, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuroCell::getGoalAnimeName(c.mode, c.count), c.name) << c.mode << "," << c.count;
}
