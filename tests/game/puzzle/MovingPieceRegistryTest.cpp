#include "PuzzleTestPieces.h"

#include "game/puzzle/MovingPieceRegistry.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

namespace {

// Turn direction 0: the fall link is the lower-right cell (l, r + 1), pieces travel up-left.
class MovingPieceRegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        matrix = QuroMatrix::create([](int) {});
        matrix->retain();
        ASSERT_TRUE(matrix->buildGrid(5));
        registry.clear();
    }
    void TearDown() override
    {
        registry.clear();
        matrix->release();
    }
    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
    TestPiece* put(int l, int r, GimmickId id)
    {
        TestPiece* p = TestPiece::create(id, id == 1 ? 3 : 0);
        p->addToBoard(matrix);
        if (id == 1)
            at(l, r)->setQuro(p);
        else if (GimmickInfo::isFloorLayer(id))
            at(l, r)->setFloorGimmick(p);
        else
            at(l, r)->setGimmick(p);
        return p;
    }

    TestDirection direction { 0 };
    QuroMatrix* matrix = nullptr;
    MovingPieceRegistry& registry = getMovingPieceRegistry();
};

} // namespace

TEST_F(MovingPieceRegistryTest, Routes)
{
    EXPECT_FALSE(registry.hasRoute(at(1, 1)));
    registry.popRoute(at(1, 1));
    EXPECT_FALSE(registry.hasRoute(at(1, 1)));
    registry.setRoute(at(1, 1), { at(2, 2), at(3, 3) });
    EXPECT_EQ(registry.getNextRouteCell(at(1, 1)), at(3, 3));
    registry.popRoute(at(1, 1));
    EXPECT_EQ(registry.getNextRouteCell(at(1, 1)), at(2, 2));
    registry.popRoute(at(1, 1));
    EXPECT_FALSE(registry.hasRoute(at(1, 1)));
    registry.setRoute(at(1, 1), { at(2, 2) });
    registry.clear();
    EXPECT_FALSE(registry.hasRoute(at(1, 1)));
}

TEST_F(MovingPieceRegistryTest, FlowWalksAndPlaceholders)
{
    EXPECT_EQ(at(4, 4)->getNextCellInFallDirection(), at(4, 5));
    EXPECT_EQ(at(4, 4)->getNextCellInRiseDirection(), at(4, 3));
    put(4, 5, 101); // a placeholder is stepped over
    EXPECT_EQ(at(4, 4)->getNextCellInFallDirection(), at(4, 6));
    put(4, 6, 1101); // a locked, unmovable gimmick blocks the cell it stands in, not the step into it
    EXPECT_EQ(at(4, 6)->getNextCellInFallDirection(), nullptr);
    EXPECT_EQ(at(4, 4)->getNextCellInFallDirection(), at(4, 6));
    TestWall* wall = TestWall::create();
    at(4, 4)->setWall(wall, 3);
    EXPECT_EQ(at(4, 4)->getNextCellInFallDirection(), nullptr);
    wall->blocking = false;
    EXPECT_EQ(at(4, 4)->getNextCellInFallDirection(), at(4, 6));

    QuroBoss* boss = QuroBoss::create(3);
    at(2, 2)->setBoss(boss);
    EXPECT_EQ(at(2, 2)->getNextCellInFallDirection(), nullptr);
    boss->setLifted(true);
    EXPECT_EQ(at(2, 2)->getNextCellInFallDirection(), at(2, 3));
}

TEST_F(MovingPieceRegistryTest, WaitingListsInFlowOrderAndWaypoints)
{
    // A soda entrance at (2,2); targets up the rise chain: (2,1) and (2,0) and (2,2) itself.
    put(2, 2, 111);
    EXPECT_EQ(at(2, 0)->findFirstGroupSodaOnRise(), nullptr);
    EXPECT_EQ(at(2, 4)->findFirstGroupSodaOnRise(), at(2, 2));

    registry.addQueueEntries(at(2, 4));
    registry.addQueueEntries(at(2, 3));
    registry.addQueueEntries(at(2, 3));
    registry.addQueueEntries(at(2, 2));
    const auto* list = registry.getWaitingList(at(2, 2));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, (std::vector<QuroCell*> { at(2, 2), at(2, 3), at(2, 4) }));

    // The first target is the soda cell itself; the third waits two cells past the soda.
    EXPECT_EQ(registry.getWaypoint(at(2, 2), at(2, 2)), at(2, 2));
    EXPECT_EQ(registry.getWaypoint(at(2, 2), at(2, 3)), at(2, 3));
    EXPECT_EQ(registry.getWaypoint(at(2, 2), at(2, 4)), at(2, 4));
    // Blocked past the second cell: the third waits where it stands in line.
    put(2, 4, 1101);
    EXPECT_EQ(registry.getWaypoint(at(2, 2), at(2, 4)), at(2, 4));
    // A target absent from the list counts as last: it starts three cells past the soda.
    EXPECT_EQ(registry.getWaypoint(at(2, 2), at(2, 6)), at(2, 6)); // from (2,5) the way is free

    EXPECT_EQ(registry.getWaypointForCell(at(2, 3)), at(2, 3));
    EXPECT_EQ(registry.getWaypointForCell(at(6, 6)), nullptr); // no soda on its chain
    registry.removeQueueEntries(at(2, 3));
    EXPECT_EQ(*registry.getWaitingList(at(2, 2)), (std::vector<QuroCell*> { at(2, 2), at(2, 4) }));

    // An arrived piece leaves the list.
    TestPiece* arrived = put(2, 2, 1);
    arrived->setPosition(getPositionFromIndex(at(2, 2)->getIndex()));
    EXPECT_EQ(registry.getWaypoint(at(2, 2), at(2, 4)), at(2, 2));
}

TEST_F(MovingPieceRegistryTest, PieceLeavingTheBoardLeavesTheQueue)
{
    put(2, 2, 111);
    TestPiece* mover = put(2, 3, 1);
    registry.addQueueEntries(at(2, 3));
    registry.setRoute(at(2, 3), { at(2, 2) });
    mover->reserveCell(at(2, 2));
    mover->removeFromBoard();
    EXPECT_TRUE(registry.getWaitingList(at(2, 2))->empty());
    EXPECT_FALSE(registry.hasRoute(at(2, 3)));
    EXPECT_EQ(at(2, 2)->getIncomingPiece(), nullptr);
}
