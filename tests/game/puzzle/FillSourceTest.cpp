#include "PuzzleTestPieces.h"

#include "game/master/StageAddGimmickMast.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

namespace {

// Turn direction 0: a cell's refill comes from its lower-right cell (l, r + 1).
class FillSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        matrix = QuroMatrix::create([](int) {});
        matrix->retain();
        ASSERT_TRUE(matrix->buildGrid(5));
    }
    void TearDown() override { matrix->release(); }

    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
    TestPiece* put(int l, int r, GimmickId id, int quroId = 0)
    {
        TestPiece* p = TestPiece::create(id, quroId);
        p->addToBoard(matrix);
        if (id == 1 || id == 11 || id == 21)
            at(l, r)->setQuro(p);
        else if (GimmickInfo::isFloorLayer(id))
            at(l, r)->setFloorGimmick(p);
        else
            at(l, r)->setGimmick(p);
        return p;
    }
    struct Result {
        bool found;
        QuroCell* source;
        std::vector<QuroCell*> path;
        QuroCell* spawn;
        QuroCell* edge;
    };
    Result search(int l, int r)
    {
        Result out { false, nullptr, {}, nullptr, reinterpret_cast<QuroCell*>(this) };
        out.found = at(l, r)->findFillSource(out.source, out.path, out.spawn, out.edge);
        return out;
    }

    TestDirection direction { 0 };
    QuroMatrix* matrix = nullptr;
};

} // namespace

TEST_F(FillSourceTest, EdgeAndSlidingPieces)
{
    // An ordinary piece comes next by default; it moves with the pieces and is made in the
    // receiver itself, without an entry cell.
    EXPECT_EQ(search(0, 4).edge, nullptr);
    // A kind that does not move with the pieces (401) is queued first from here on.
    StageAddGimmickMast row;
    row.gimmickId = 401;
    row.addWeight = 100;
    matrix->setAddGimmickRows({ &row });
    matrix->buildFillQueue();
    // (0,4) has no lower-right cell: a new piece enters there.
    Result edge = search(0, 4);
    EXPECT_TRUE(edge.found);
    EXPECT_EQ(edge.source, nullptr);
    EXPECT_EQ(edge.edge, at(0, 4));
    // From further down the same chain, the new piece still enters at the upstream end.
    EXPECT_EQ(search(0, 1).edge, at(0, 4));

    // Empty cells are passed; the first piece up the chain slides in.
    put(2, 5, 1, 3);
    Result slide = search(2, 2);
    EXPECT_TRUE(slide.found);
    EXPECT_EQ(slide.source, at(2, 5));
    EXPECT_EQ(slide.edge, nullptr);

    // A busy piece is not taken.
    at(2, 5)->getQuro()->setActionCallback([] {}, QuroBase::Move);
    EXPECT_FALSE(search(2, 2).found);

    // A full cell does not take part.
    EXPECT_FALSE(search(2, 5).found);
}

TEST_F(FillSourceTest, WallsAndTheBoss)
{
    TestWall* wall = TestWall::create();
    at(2, 3)->setWall(wall, 3);
    EXPECT_FALSE(search(2, 2).found);
    wall->blocking = false;
    EXPECT_TRUE(search(2, 2).found);

    QuroBoss* boss = QuroBoss::create(1);
    at(2, 4)->setBoss(boss);
    EXPECT_FALSE(search(2, 2).found);
    boss->setLifted(true);
    EXPECT_TRUE(search(2, 2).found);
    at(2, 4)->setBoss(nullptr);
}

TEST_F(FillSourceTest, ReceiversTakeOnlyTheirIngredient)
{
    put(3, 3, 1511); // juicer floor
    put(3, 4, 1, 2);
    EXPECT_FALSE(search(3, 3).found);
    at(3, 4)->getQuro()->removeFromBoard();
    put(3, 4, 1512); // the juice material
    Result juice = search(3, 3);
    EXPECT_TRUE(juice.found);
    EXPECT_EQ(juice.source, at(3, 4));

    // A receiver at the upstream edge gets nothing new.
    put(0, 4, 3301);
    Result tea = search(0, 4);
    EXPECT_FALSE(tea.found);
    EXPECT_EQ(tea.edge, nullptr);
}

TEST_F(FillSourceTest, SodasRouteAndSpring)
{
    // A soda exit at (4,5) paired with the entrance (6,2): the search continues past the entrance.
    put(4, 5, 112);
    put(6, 2, 111);
    at(4, 5)->setSodaPartner(at(6, 2));
    put(6, 3, 1, 5);
    Result routed = search(4, 4);
    EXPECT_TRUE(routed.found);
    EXPECT_EQ(routed.path, (std::vector<QuroCell*> { at(6, 2) }));
    EXPECT_EQ(routed.source, at(6, 3));

    // Without a partner the exit springs a new piece.
    at(4, 5)->setSodaPartner(nullptr);
    Result spring = search(4, 5);
    EXPECT_TRUE(spring.found);
    EXPECT_EQ(spring.source, nullptr);

    // A spring-out soda upstream makes a new piece spring out of it.
    put(5, 7, 161);
    put(5, 8, 1101); // unmovable above the soda
    Result springOut = search(5, 5);
    EXPECT_TRUE(springOut.found);
    EXPECT_EQ(springOut.spawn, at(5, 7));
}
