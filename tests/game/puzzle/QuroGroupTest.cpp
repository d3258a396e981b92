/*
 * Checks how a QuroGroup gathers cells on a real board and what it answers about them: its
 * members, the super piece its size earns, the combination its super pieces make, and whether it
 * reaches a boss. SetUp builds a new grid for each test, and the helpers put TestPiece objects on
 * it as pieces or gimmicks. Groups are then filled by a scan or by hand with addCell. Table tests
 * call buildGrid again before each case so that pieces from the last case cannot join the next
 * scan.
 */
#include "PuzzleTestPieces.h"

#include "engine/core/CCRandom.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class QuroGroupTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Reseeding before each test makes draws from the engine's random source repeat from run
        // to run, whatever order the tests run in.
        engine::setRandomSeed(5);
        matrix = QuroMatrix::create([](int) {});
        matrix->retain();
        // A fatal failure here keeps the test body from running on a missing grid; TearDown still
        // runs and gives back the reference taken above.
        ASSERT_TRUE(matrix->buildGrid(5));
    }
    void TearDown() override { matrix->release(); }

    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
    TestPiece* piece(int l, int r, GimmickId id, int quroId)
    {
        TestPiece* p = TestPiece::create(id, quroId);
        p->addToBoard(matrix);
        at(l, r)->setQuro(p);
        return p;
    }
    // Registers one object on every cell its own getCellList names for this anchor, so a large
    // object is found from each cell it covers; null entries are skipped.
    TestPiece* gimmick(int l, int r, GimmickId id)
    {
        TestPiece* p = TestPiece::create(id);
        p->addToBoard(matrix);
        for (QuroCell* c : p->getCellList(at(l, r)))
            if (c)
                c->setGimmick(p);
        at(l, r)->setGimmick(p); // the object's own cell is its anchor
        return p;
    }
    QuroGroup* group()
    {
        QuroGroup* g = QuroGroup::create();
        return g;
    }

    QuroMatrix* matrix = nullptr;
};

} // namespace

TEST_F(QuroGroupTest, LikePiecesJoinAcrossOpenSidesOnly)
{
    piece(4, 4, 1, 3);
    piece(4, 5, 1, 3);
    piece(4, 6, 1, 3);
    // (5,5) touches both (4,4) and (4,5), so only its different character, 9 against 3, keeps it
    // out.
    piece(5, 5, 1, 9);
    QuroGroup* g = group();
    g->scanGroupedNormalQuro(at(4, 4));
    EXPECT_EQ(g->getMemberCells(), (std::vector<QuroCell*> { at(4, 4), at(4, 5), at(4, 6) }));

    TestWall* wall = TestWall::create();
    // Side 3 of (4,5) faces (4,6), so the scan now stops after two pieces. A new group is used
    // because the first one already holds all three.
    at(4, 5)->setWall(wall, 3);
    QuroGroup* cut = group();
    cut->scanGroupedNormalQuro(at(4, 4));
    EXPECT_EQ(cut->getMemberCells(), (std::vector<QuroCell*> { at(4, 4), at(4, 5) }));
}

TEST_F(QuroGroupTest, SuperPieceKindBySize)
{
    // Fill cells in a snake so each group is connected; one extra piece fails its free test.
    struct Case {
        int size;
        int kind;
    };
    for (const Case& c : { Case { 6, 1 }, Case { 7, 10002 }, Case { 8, 10003 }, Case { 9, 10001 }, Case { 10, 20000 },
             Case { 25, 20000 } }) {
        ASSERT_TRUE(matrix->buildGrid(5));
        int placed = 0;
        for (QuroCell* cell : matrix->getCellList()) {
            if (placed == c.size)
                break;
            piece(cell->getLeftIndex(), cell->getRightIndex(), 1, 4);
            ++placed;
        }
        QuroGroup* g = group();
        g->scanGroupedNormalQuro(matrix->getCellList().front());
        // Confirms that the scan reached every placed piece; a gap in the fill would otherwise
        // look like a wrong size threshold below.
        ASSERT_EQ(static_cast<int>(g->getMemberCells().size()), c.size);
        EXPECT_EQ(g->getSuperGimmickId(), c.kind) << c.size;
    }
    // A member that fails its free test does not count (the last board held 25).
    ASSERT_TRUE(matrix->buildGrid(5));
    QuroGroup* g = group();
    for (std::size_t i = 0; i < 8; ++i) {
        QuroCell* cell = matrix->getCellList()[i];
        piece(cell->getLeftIndex(), cell->getRightIndex(), 1, 4);
        g->addCell(cell);
    }
    EXPECT_EQ(g->getSuperGimmickId(), 10003);
    // Locking one of the eight leaves seven that count, so the answer drops from 10003 to 10002.
    static_cast<TestPiece*>(matrix->getCellList()[3]->getQuro())->locked = true;
    EXPECT_EQ(g->getSuperGimmickId(), 10002);
    // A group with no members answers 1, the same as a group of six.
    EXPECT_EQ(QuroGroup::create()->getSuperGimmickId(), 1);
}

TEST_F(QuroGroupTest, SuperCombinations)
{
    struct Case {
        const char* name;
        std::vector<GimmickId> kinds;
        std::set<int> results;
    };
    const Case cases[] = {
        { "circle and line", { 10001, 10002 }, { 30003 } },
        { "two rainbows and a circle", { 20000, 20000, 10001 }, { 30006 } },
        { "rainbow and circle", { 20000, 10001 }, { 30005 } },
        { "rainbow and first line", { 20000, 10002 }, { 30007 } },
        { "rainbow and second line", { 20000, 10003 }, { 30008 } },
        { "rainbow with one line of each", { 20000, 10002, 10003 }, { 30007, 30008 } },
        { "two circles", { 10001, 10001 }, { 30002 } },
        { "two circles, two lines", { 10001, 10001, 10002, 10003 }, { 30002 } },
        { "two circles, three lines", { 10001, 10001, 10002, 10003, 10002 }, { 30003 } },
        { "two lines", { 10002, 10003 }, { 30001 } },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(matrix->buildGrid(5));
        int r = 4;
        for (GimmickId kind : c.kinds) {
            // Characters run 14, 15, 16 and so on along the row, so the pieces can only join
            // through being super pieces, not through a shared character.
            piece(4, r, kind, 10 + r); // touching, different characters
            ++r;
        }
        QuroGroup* g = group();
        g->scanGroupedSuperQuro(at(4, 4));
        ASSERT_EQ(g->getMemberCells().size(), c.kinds.size()) << c.name;
        EXPECT_TRUE(g->hasSuperQuroCombi());
        std::set<int> seen;
        // A rainbow with one line of each kind may answer 30007 or 30008, so the draw is repeated
        // until both have had ample chance to appear; the other rows must give the same answer all
        // 30 times.
        for (int i = 0; i < 30; ++i)
            seen.insert(g->getSuperQuroCombiType());
        EXPECT_EQ(seen, c.results) << c.name;
    }
    EXPECT_EQ(QuroGroup::create()->getSuperQuroCombiType(), 30001);
}

TEST_F(QuroGroupTest, LargeObjectIsOneMemberAtItsAnchor)
{
    gimmick(2, 2, 1101);
    QuroGroup* g = group();
    g->addCell(at(3, 3));
    g->addCell(at(2, 3));
    g->addCell(at(2, 2));
    // Three different cells of the object were added, the anchor last, yet one member remains. The
    // check below finds (3,2) as well, though it was never added.
    EXPECT_EQ(g->getMemberCells(), (std::vector<QuroCell*> { at(2, 2) }));
    EXPECT_TRUE(g->containsCell(at(3, 2)));

    // A scan through the large object reaches around all four of its cells.
    QuroGroup* flood = group();
    flood->addCell(at(2, 2));
    // The index sum bounds the flood: (4,3) adds up to 7 and is let in, (5,5) adds up to 10 and is
    // refused. (4,3) borders the object's lower cells but not its anchor.
    flood->scanNeighbors(
        at(2, 2), [](QuroCell* c) { return c->getLeftIndex() + c->getRightIndex() <= 7; }, true);
    EXPECT_FALSE(flood->containsCell(at(5, 5)));
    EXPECT_TRUE(flood->containsCell(at(1, 1)));
    EXPECT_TRUE(flood->containsCell(at(4, 3)));
}

TEST_F(QuroGroupTest, BossHitSkipsDoughnutsAndPlaceholders)
{
    QuroBoss* boss = QuroBoss::create(1);
    boss->addToBoard(matrix);
    at(3, 3)->setBoss(boss);
    boss->setCell(at(3, 3));
    // The boss's area follows from its anchor, so setCell has to come before this loop.
    for (QuroCell* c : boss->getCellList())
        c->setBoss(boss);

    piece(2, 2, 1, 1); // above the boss's anchor
    QuroGroup* g = group();
    g->addCell(at(2, 2));
    EXPECT_TRUE(g->checkHitBoss(boss));

    // The group and the piece stay as they were; only the gimmick now on the cell turns the hit
    // into a miss.
    gimmick(2, 2, 502);
    EXPECT_FALSE(g->checkHitBoss(boss));

    QuroGroup* far = group();
    far->addCell(at(0, 0));
    EXPECT_FALSE(far->checkHitBoss(boss));

    QuroGroup* walled = group();
    // (5,5) lies below the boss's down cell; walls on both ways down cut it off.
    walled->addCell(at(5, 5));
    EXPECT_TRUE(walled->checkHitBoss(boss));
    // (4,4) is the only boss cell that (5,5) touches, so walls on its sides are enough to end the
    // hit.
    at(4, 4)->setWall(TestWall::create(), 5);
    at(4, 4)->setWall(TestWall::create(), 3);
    EXPECT_FALSE(walled->checkHitBoss(boss));
}

TEST_F(QuroGroupTest, NeighbourVectorSkipsMembersAndProtectedCells)
{
    QuroGroup* g = group();
    g->addCell(at(4, 4));
    at(5, 5)->setProtectFlag(1);
    // The vector starts with an unrelated cell to show that old contents are dropped. Of the six
    // neighbours of (4,4), the protected (5,5) is left out, and the order of the other five is
    // checked too.
    std::vector<QuroCell*> out { at(0, 0) };
    auto all = [](QuroCell*) { return true; };
    g->constructNeighborVect(&out, all, all);
    EXPECT_EQ(out, (std::vector<QuroCell*> { at(3, 3), at(5, 4), at(4, 3), at(3, 4), at(4, 5) }));
}
