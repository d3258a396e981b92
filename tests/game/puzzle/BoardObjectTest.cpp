/*
 * Covers the rules of single board objects on a grid of board 5: which kind an id makes them, how
 * deep they draw, how their callbacks fire, and how cells hold, walk and give them up. The fixture
 * builds a new matrix for each test, and place() puts a TestPiece both on the board and into the
 * cell slot that fits its id. Cell and object refer to each other, so moves and reservations are
 * checked from both ends.
 */
#include "PuzzleTestPieces.h"

#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BoardObjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        matrix = QuroMatrix::create([](int) {});
        matrix->retain();
        ASSERT_TRUE(matrix->buildGrid(5));
    }
    void TearDown() override { matrix->release(); }

    // Picks the slot by id: 1, 11 and 21 go to the piece slot, floor kinds to the floor, and
    // everything else to the gimmick layer. Thus three calls with ids 1, 201 and 301 can fill one
    // cell.
    TestPiece* place(int l, int r, GimmickId id, int quroId = 0)
    {
        TestPiece* p = TestPiece::create(id, quroId);
        p->addToBoard(matrix);
        QuroCell* cell = matrix->findMatrix(l, r);
        if (id == 1 || id == 11 || id == 21)
            cell->setQuro(p);
        else if (GimmickInfo::isFloorLayer(id))
            cell->setFloorGimmick(p);
        else
            cell->setGimmick(p);
        return p;
    }

    QuroMatrix* matrix = nullptr;
};

} // namespace

TEST_F(BoardObjectTest, IdentityRules)
{
    TestPiece* boss = TestPiece::create(1);
    // Setting a boss id overrides the kind given at creation: the gimmick id turns from 1 into
    // 99999.
    boss->setBossId(42);
    EXPECT_EQ(boss->getGimmickId(), 99999);
    EXPECT_EQ(boss->getQuroId(), 0);
    EXPECT_EQ(boss->getBossId(), 42);
    EXPECT_TRUE(boss->isLargeGimmick());
    EXPECT_TRUE(boss->isFixedKind());

    TestPiece* piece = TestPiece::create(1, 7);
    EXPECT_TRUE(piece->isNormalQuro(7));
    EXPECT_EQ(piece->getBossId(), 0);
    // Changing the kind drops the quro id, here from 7 to 0.
    piece->setGimmickId(501);
    EXPECT_EQ(piece->getQuroId(), 0);
    EXPECT_TRUE(piece->isDountKind());
    piece->replaceGimmickId(10002);
    EXPECT_TRUE(piece->isSpecialQuro());
    EXPECT_TRUE(piece->isSpecialKind());
    // The two predicates are not interchangeable: 10004 is of a special kind without being a
    // special quro, while 10002 is both.
    piece->replaceGimmickId(10004);
    EXPECT_FALSE(piece->isSpecialQuro());
    EXPECT_TRUE(piece->isSpecialKind());
}

TEST_F(BoardObjectTest, DepthRulesFollowTheBody)
{
    struct Case {
        GimmickId id;
        float bodyY;
        int baseZ;
        int z;
    };
    // Depth is the base minus the body's y, cut to a whole number, plus an offset for some kinds.
    // Kind 1 gives 10000 - 100.5, cut to 9899; kind 152 gives 9900 + 11; kind 3301 gives 9900 -
    // 10; kind 4602 gives 15020 - 10.
    for (const Case& c : { Case { 1, 100.5f, 10000, 9899 }, Case { 152, 100.0f, 10000, 9911 },
             Case { 3301, 100.0f, 10000, 9890 }, Case { 4602, -20.0f, 15000, 15010 } }) {
        TestPiece* p = TestPiece::create(c.id);
        p->setPosition(0.0f, c.bodyY);
        p->changeLocalZOrder(c.baseZ);
        EXPECT_EQ(p->getLocalZOrder(), c.z) << c.id;
    }
    // A large kind lies 49 lower and draws one half-row deeper.
    TestPiece* large = place(2, 2, 1101);
    EXPECT_EQ(large->getLocalZOrderOfCell(), QuroBase::getLocalZOrderFromIndex(2, 2) + 49);
    // Cell (2, 2) lies at y 385 - 4 * 49 = 189, so the large piece sits at 140, halfway to cell
    // (3, 3) at 91.
    EXPECT_FLOAT_EQ(large->getCellPosition().y, getPositionFromIndex(5, 2, 2).y - 49.0f);
    const auto covered = large->getCellList();
    ASSERT_EQ(covered.size(), 4u);
    EXPECT_EQ(covered[1], matrix->findMatrix(3, 3));
    EXPECT_EQ(covered[2], matrix->findMatrix(3, 2));
    EXPECT_EQ(covered[3], matrix->findMatrix(2, 3));
    // The covered anchor cell takes on the depth of the large piece instead of keeping its own.
    EXPECT_EQ(matrix->findMatrix(2, 2)->getLocalZOrder(), large->getLocalZOrderOfCell());
}

TEST_F(BoardObjectTest, CallbacksRunOnceAndMayRearm)
{
    TestPiece* p = TestPiece::create(1, 3);
    int runs = 0;
    p->setActionCallback(
        [&] {
            ++runs;
            // Re-arming from inside the callback must survive the completion that ran it.
            p->setActionCallback([&] { runs += 10; }, QuroBase::Move);
        },
        QuroBase::Move);
    EXPECT_TRUE(p->isActing());
    p->completeAction(QuroBase::Move);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(p->hasActionCallback(QuroBase::Move));
    p->completeAction(QuroBase::Move);
    EXPECT_EQ(runs, 11);
    // The callback set from inside ran once and did not set another, so a third completion adds
    // nothing and runs stays at 11.
    p->completeAction(QuroBase::Move);
    EXPECT_EQ(runs, 11);
    EXPECT_FALSE(p->isActing());
    p->completeAction(QuroBase::Action); // a tag never set only clears the flag

    int done = 0;
    p->setCountdownCallback([&] { ++done; }, 3);
    p->countDown();
    p->countDown();
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(p->isActing());
    // The third call uses up the count, runs the callback and ends the acting state; a fourth one
    // has no effect.
    p->countDown();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(p->isActing());
    p->countDown();
    EXPECT_EQ(done, 1);

    // Hits are capped: three of them on this piece still count as 1, which is already full.
    for (int i = 0; i < 3; ++i)
        p->addHit();
    EXPECT_EQ(p->getHitCount(), 1);
    EXPECT_TRUE(p->isHitFull());
    p->resetHit();
    EXPECT_FALSE(p->isHitFull());
}

TEST_F(BoardObjectTest, SlotsLayersAndWalks)
{
    TestPiece* piece = place(1, 1, 1, 5);
    TestPiece* cover = place(1, 1, 201);
    TestPiece* floor = place(1, 1, 301);
    QuroCell* cell = matrix->findMatrix(1, 1);
    EXPECT_EQ(piece->getCell(), cell);
    EXPECT_EQ(cell->getTopObject(), piece);
    EXPECT_EQ(cell->getGimmick(), cover);
    EXPECT_EQ(cell->getFloorGimmick(), floor);
    EXPECT_FALSE(cell->isEmpty());

    std::vector<QuroBase*> seen;
    cell->forEachObject([&](QuroBase* o) { seen.push_back(o); });
    // Walks go from the piece over the gimmick to the floor.
    EXPECT_EQ(seen, (std::vector<QuroBase*> { piece, cover, floor }));
    seen.clear();
    cell->forEachObjectExceptGimmickLayer([&](QuroBase* o) { seen.push_back(o); });
    EXPECT_EQ(seen, (std::vector<QuroBase*> { piece, floor }));

    // The placeholder kind is stepped over by walks but still tops the cell.
    TestPiece* placeholder = place(2, 1, 101);
    QuroCell* other = matrix->findMatrix(2, 1);
    EXPECT_TRUE(other->hasPlaceholder());
    seen.clear();
    other->forEachObject([&](QuroBase* o) { seen.push_back(o); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(other->getTopObject(), placeholder);

    cell->moveQuroTo(matrix->findMatrix(0, 0));
    EXPECT_EQ(piece->getCell(), matrix->findMatrix(0, 0));
    EXPECT_FALSE(cell->hasQuro());

    cell->swapGimmickAndFloor();
    EXPECT_EQ(cell->getGimmickLayer(), floor);
    EXPECT_EQ(cell->getFloorGimmick(), cover);
    // Swapping a second time restores the layers for the checks that follow.
    cell->swapGimmickAndFloor();

    // Soda floor 111 lets pieces pass, a lock piece does not; the sweet tea takes pieces in.
    QuroCell* soda = matrix->findMatrix(3, 3);
    place(3, 3, 111);
    EXPECT_TRUE(soda->letsFillPass());
    // A cell with just this floor still counts as empty, although it holds an object.
    EXPECT_TRUE(soda->isEmpty());
    place(3, 3, 1);
    EXPECT_FALSE(soda->letsFillPass());
    QuroCell* tea = matrix->findMatrix(4, 4);
    place(4, 4, 3301);
    EXPECT_TRUE(tea->isReceiverCell());
    EXPECT_FALSE(tea->isEmpty());

    // Every object of the board, counted once per cell.
    int count = 0;
    matrix->every([&](QuroBase*) { ++count; });
    // Cover and floor at (1, 1), the moved piece at (0, 0), soda and piece at (3, 3), and the tea
    // at (4, 4) make 6. The placeholder at (2, 1) is stepped over.
    EXPECT_EQ(count, 2 + 1 + 2 + 1);

    cell->removeAllObjects();
    EXPECT_FALSE(cell->hasObject());
    EXPECT_EQ(cover->getParent(), nullptr);
}

TEST_F(BoardObjectTest, LeavingTheBoardReleasesTheReservation)
{
    TestPiece* mover = place(0, 0, 1, 2);
    // Keeps the piece alive past removeFromBoard, since its reservation is read afterwards.
    mover->retain();
    QuroCell* target = matrix->findMatrix(1, 1);
    mover->reserveCell(target);
    EXPECT_EQ(target->getIncomingPiece(), mover);
    mover->removeFromBoard();
    // The reservation is recorded on both sides, and leaving has to clear both, or the target
    // would go on expecting a piece that is gone.
    EXPECT_EQ(target->getIncomingPiece(), nullptr);
    EXPECT_EQ(mover->getReservedCell(), nullptr);
    EXPECT_FALSE(matrix->findMatrix(0, 0)->hasQuro());
    mover->release();
}
