/*
 * Checks how cells look around themselves on a grid: which neighbours can be reached past walls,
 * in what order they are listed, and how rings, chains and random targets are picked from them.
 * Reachability comes first, because the chain, grouping and growth searches rest on it. A test
 * places pieces, gimmicks and walls by hand, with no play running, and asks a single cell. Where a
 * search shuffles, the seed is fixed, and the test compares sets or properties of the result
 * unless one answer alone is possible.
 */
#include "PuzzleTestPieces.h"

#include "engine/core/CCRandom.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Gives a test an empty board and short ways to put pieces and walls on it. No piece is there at
// the start, so a search sees only what the test has placed.
class CellSearchTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The random searches draw from the engine's shared generator. A fixed seed makes a
        // failure repeat.
        engine::setRandomSeed(77);
        matrix = QuroMatrix::create([](int) {});
        // Keeps the board past the autorelease; TearDown gives the reference back.
        matrix->retain();
        ASSERT_TRUE(matrix->buildGrid(5));
    }
    void TearDown() override { matrix->release(); }

    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
    // The kind is fixed at 1, an ordinary piece, and just the quro id varies, which is what
    // grouping compares.
    TestPiece* piece(int l, int r, int quroId = 1)
    {
        TestPiece* p = TestPiece::create(1, quroId);
        p->addToBoard(matrix);
        at(l, r)->setQuro(p);
        return p;
    }
    // Sides name the four slanted edges: 2 upper right, 3 lower right, 5 lower left, 6 upper left.
    // There is no edge for straight up or down; those steps are blocked through the slanted ones.
    TestWall* wall(int l, int r, int side, bool blocking = true)
    {
        TestWall* w = TestWall::create(blocking);
        at(l, r)->setWall(w, side);
        return w;
    }

    QuroMatrix* matrix = nullptr;
};

// True for the six neighbours, straight up and down included, and it takes no account of walls.
bool adjacent(const QuroCell* a, const QuroCell* b)
{
    return a->getHexDistance(b) == 1;
}

} // namespace

// A slanted step crosses one edge. A straight step has two ways, round the left neighbour and
// round the right one, and is blocked only when both are.
TEST_F(CellSearchTest, WallsDecideReachability)
{
    // Each case: walls placed (cell, side, blocking), then from (4,4) toward a neighbour.
    struct WallAt {
        int l, r, side;
        bool blocking;
    };
    struct Case {
        const char* name;
        std::vector<WallAt> walls;
        int tl, tr;
        bool reachable;
    };
    // Up from (4,4) to (3,3) goes by (4,3) or (3,4). Side 6 of (4,4) shuts the left way, and side
    // 3 of (3,3) shuts the right way, so the two together block it. Side 5 of (3,3) with side 2 of
    // (4,4) does the same from the other ends. A wall recorded only on the far cell does not stop
    // the slanted step down to (4,5).
    const Case cases[] = {
        { "open lower right", {}, 4, 5, true },
        { "wall lower right", { { 4, 4, 3, true } }, 4, 5, false },
        { "switched-off wall", { { 4, 4, 3, false } }, 4, 5, true },
        { "wall on the other side only", { { 4, 5, 6, true } }, 4, 5, true },
        { "up, left way blocked, right open", { { 4, 4, 6, true } }, 3, 3, true },
        { "up, both ways blocked", { { 4, 4, 6, true }, { 3, 3, 3, true } }, 3, 3, false },
        { "up, up cell's side 5 and own side 2", { { 3, 3, 5, true }, { 4, 4, 2, true } }, 3, 3, false },
        { "down, both ways blocked", { { 4, 4, 5, true }, { 5, 5, 2, true } }, 5, 5, false },
        { "down, left way blocked only", { { 5, 5, 6, true } }, 5, 5, true },
        { "same row two columns over", {}, 5, 3, false },
    };
    for (const Case& c : cases) {
        // A new grid drops the walls of the previous row.
        ASSERT_TRUE(matrix->buildGrid(5));
        for (const WallAt& w : c.walls)
            wall(w.l, w.r, w.side, w.blocking);
        EXPECT_EQ(at(4, 4)->isReachable(at(c.tl, c.tr)), c.reachable) << c.name;
    }
}

// One wall is shared by the two cells it separates. Both know it, on opposite sides, but only the
// upper one owns it, so a walk over all objects meets it once.
TEST_F(CellSearchTest, WallSidesAndOwnership)
{
    TestWall* w = TestWall::create();
    // The numbers are the neighbour's indices, not a side; the cell works out the side from them.
    at(2, 2)->addWall(w, 2, 3); // lower right of (2,2)
    at(2, 3)->addWall(w, 2, 2); // the same wall seen from below: upper left
    EXPECT_EQ(at(2, 2)->getWallSide(w), 3);
    EXPECT_EQ(at(2, 3)->getWallSide(w), 6);
    EXPECT_EQ(w->getCell(), at(2, 2)); // belongs to the upper cell
    EXPECT_EQ(w->getParent(), matrix);
    // An existing wall on a side stays.
    at(2, 2)->setWall(TestWall::create(), 3);
    // The side was already taken, so the second wall changes nothing.
    EXPECT_EQ(at(2, 2)->getWall(3), w);
    // Only the owning cell walks it.
    int seenUpper = 0, seenLower = 0;
    at(2, 2)->forEachObject([&](QuroBase*) { ++seenUpper; });
    at(2, 3)->forEachObject([&](QuroBase*) { ++seenLower; });
    EXPECT_EQ(seenUpper, 1);
    EXPECT_EQ(seenLower, 0);
    {
        TestDirection d(0);
        // The wall lies below (2,2) and above (2,3), so it counts as a fall obstacle for the first
        // and a rise obstacle for the second.
        EXPECT_TRUE(at(2, 2)->hasWallInFallDirection(true));
        EXPECT_TRUE(at(2, 3)->hasWallInRiseDirection(true));
    }
    w->blocking = false;
    // With true, only a wall that blocks at the moment counts; with false, a switched-off one
    // counts as well.
    EXPECT_FALSE(at(2, 2)->hasWall(3, true));
    EXPECT_TRUE(at(2, 2)->hasWall(3, false));
}

// The order is part of the contract: down, up, lower left, upper left, upper right, lower right.
// The side list is the same without the first two.
TEST_F(CellSearchTest, AroundAndSideOrders)
{
    auto all = [](QuroCell*) { return true; };
    EXPECT_EQ(at(4, 4)->getAroundCellList(all, false),
        (std::vector<QuroCell*> { at(5, 5), at(3, 3), at(5, 4), at(4, 3), at(3, 4), at(4, 5) }));
    EXPECT_EQ(
        at(4, 4)->getSideCellList(all, false), (std::vector<QuroCell*> { at(5, 4), at(4, 3), at(3, 4), at(4, 5) }));
    // The top corner (0,0) has three neighbours.
    EXPECT_EQ(at(0, 0)->getAroundCellList(all, false), (std::vector<QuroCell*> { at(1, 1), at(1, 0), at(0, 1) }));
    // The wall on side 5 cuts off (5,4) alone. The cell below, (5,5), can still be reached round
    // the right, so five neighbours remain.
    wall(4, 4, 5);
    const auto reachable = at(4, 4)->getAroundCellList(all, true);
    EXPECT_EQ(std::count(reachable.begin(), reachable.end(), at(5, 4)), 0);
    EXPECT_EQ(reachable.size(), 5u);
}

// The list begins with the cell itself, whether or not the predicate accepts it, and then takes
// accepted cells ring by ring.
TEST_F(CellSearchTest, NearCellListGrowsByRings)
{
    std::set<QuroCell*> allowed { at(4, 5) };
    auto only = [&](QuroCell* c) { return allowed.count(c) > 0; };
    EXPECT_EQ(at(4, 4)->getNearCellList(only, 3), (std::vector<QuroCell*> { at(4, 4), at(4, 5) }));
    // Even with a limit of 1, the accepted neighbour is added after the cell itself.
    EXPECT_EQ(at(4, 4)->getNearCellList(only, 1), (std::vector<QuroCell*> { at(4, 4), at(4, 5) }));
    allowed.clear();
    EXPECT_EQ(at(4, 4)->getNearCellList(only, 1), (std::vector<QuroCell*> { at(4, 4) }));

    // A chain reaches its second ring through the first.
    allowed = { at(4, 5), at(4, 6), at(4, 7) };
    // (4,6) is two steps away and gets in only because (4,5) was accepted, and (4,7) likewise
    // through (4,6).
    const auto ring = at(4, 4)->getNearCellList(only, 4);
    EXPECT_EQ(ring, (std::vector<QuroCell*> { at(4, 4), at(4, 5), at(4, 6), at(4, 7) }));

    // Ten cells are the centre, the six of the first ring and three of the second. Indices 1 to 6
    // must therefore all lie at distance 1.
    const auto many = at(4, 4)->getNearCellList([](QuroCell*) { return true; }, 10);
    ASSERT_EQ(many.size(), 10u);
    EXPECT_EQ(std::set<QuroCell*>(many.begin(), many.end()).size(), 10u);
    for (std::size_t i = 1; i < 7; ++i) // the first ring is used up before the second
        EXPECT_EQ(at(4, 4)->getHexDistance(many[i]), 1);
}

// A chain is a path: neighbours in the list are neighbours on the board, and no cell comes twice.
TEST_F(CellSearchTest, ChainIsAPathAndBounded)
{
    auto all = [](QuroCell*) { return true; };
    EXPECT_EQ(at(4, 4)->getChainCellList(all, 1), (std::vector<QuroCell*> { at(4, 4) }));

    const auto chain = at(4, 4)->getChainCellList(all, 8);
    ASSERT_EQ(chain.size(), 8u);
    EXPECT_EQ(chain.front(), at(4, 4));
    for (std::size_t i = 1; i < chain.size(); ++i)
        EXPECT_TRUE(adjacent(chain[i - 1], chain[i]));
    EXPECT_EQ(std::set<QuroCell*>(chain.begin(), chain.end()).size(), chain.size());

    // A region where no path of the asked length exists ends within the visit budget.
    const auto longest = at(4, 4)->getChainCellList(all, 200);
    EXPECT_GE(longest.size(), 2u);
    EXPECT_LE(longest.size(), 61u);
    for (std::size_t i = 1; i < longest.size(); ++i)
        EXPECT_TRUE(adjacent(longest[i - 1], longest[i]));

    // Walls cut the chain.
    for (int side : { 2, 3, 5, 6 })
        wall(0, 0, side);
    EXPECT_EQ(at(0, 0)->getChainCellList(all, 5).size(), 1u); // walled in, down included
}

TEST_F(CellSearchTest, ChainFindsTheOnlyLongestPathWhateverTheShuffle)
{
    // A straight line with a side cell that touches two of its cells: the longest path takes the
    // detour through the side cell; a short path that ends at it must be given up for it.
    const std::vector<QuroCell*> region = { at(2, 2), at(3, 3), at(4, 3), at(4, 4), at(5, 5), at(6, 6) };
    auto inRegion = [&region](QuroCell* c) { return std::find(region.begin(), region.end(), c) != region.end(); };
    for (std::uint32_t seed : { 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u }) {
        engine::setRandomSeed(seed);
        EXPECT_EQ(at(2, 2)->getChainCellList(inRegion, 200), region) << seed;
        // Bounded to four cells, the first path of four found is kept.
        const auto four = at(2, 2)->getChainCellList(inRegion, 4);
        // Several paths of four cells fit, such as one ending at (5,5) and one ending at (4,3), so
        // only the length and the joins are checked.
        ASSERT_EQ(four.size(), 4u) << seed;
        for (std::size_t i = 1; i < four.size(); ++i)
            EXPECT_TRUE(adjacent(four[i - 1], four[i])) << seed;
    }
}

// Marking a cell twice raises its own count to 2, but the gimmick on it takes one hit for both.
// Resetting clears the two counts together.
TEST_F(CellSearchTest, DeleteTargetMarksAndGrouping)
{
    TestPiece* cover = TestPiece::create(201);
    cover->addToBoard(matrix);
    at(2, 2)->setGimmick(cover);
    at(2, 2)->setDeleteTarget();
    at(2, 2)->setDeleteTarget();
    EXPECT_EQ(at(2, 2)->getTargetedCount(), 2);
    EXPECT_EQ(cover->getHitCount(), 1);
    EXPECT_TRUE(at(2, 2)->isTargeted());
    at(2, 2)->resetTargetedCount();
    EXPECT_FALSE(at(2, 2)->isTargeted());
    EXPECT_EQ(cover->getHitCount(), 0);

    piece(4, 4, 7);
    piece(4, 5, 7);
    piece(5, 5, 8);
    EXPECT_TRUE(at(4, 4)->isGrouped());
    // Side 3 of (4,4) is the edge shared with (4,5), the only match, so the group breaks up though
    // the pieces have not moved.
    wall(4, 4, 3);
    EXPECT_FALSE(at(4, 4)->isGrouped()); // the match stands behind a wall
    EXPECT_FALSE(at(5, 5)->isGrouped());
}

// A closed cell is passed over while it is empty, yet (3,3) is chosen once it holds a piece, still
// closed. An open empty cell such as (5,5) qualifies as well.
TEST_F(CellSearchTest, RandomNormalNeighbourSkipsClosedAndCovered)
{
    for (QuroCell* c : at(4, 4)->getAroundCellList([](QuroCell*) { return true; }, false))
        c->setClosed(true);
    EXPECT_EQ(at(4, 4)->getRandomNormalCellFromAround(), nullptr);
    piece(3, 3, 4);
    EXPECT_EQ(at(4, 4)->getRandomNormalCellFromAround(), at(3, 3));
    at(5, 5)->setClosed(false);
    std::set<QuroCell*> seen;
    // Forty draws are meant to bring up both candidates; the set then shows that no other cell is
    // ever among them.
    for (int i = 0; i < 40; ++i)
        seen.insert(at(4, 4)->getRandomNormalCellFromAround());
    EXPECT_EQ(seen, (std::set<QuroCell*> { at(3, 3), at(5, 5) }));
}

// All cells at the smallest distance are returned, not just one: three targets at distance 3 come
// back together, in no promised order.
TEST_F(CellSearchTest, NearestSatisfyingCellsAroundTheRegion)
{
    std::set<QuroCell*> targets { at(4, 7), at(1, 4), at(7, 7) };
    auto isTarget = [&](QuroCell* c) { return targets.count(c) > 0; };
    // (4,7) and (1,4) lie 3 away from (4,4); (7,7) lies 3 away too.
    auto nearest = at(4, 4)->getNearestNeighborCell(isTarget);
    EXPECT_EQ(std::set<QuroCell*>(nearest.begin(), nearest.end()), targets);
    // A target at distance 1 displaces the three farther ones entirely.
    targets.insert(at(5, 5));
    nearest = at(4, 4)->getNearestNeighborCell(isTarget);
    EXPECT_EQ(nearest, (std::vector<QuroCell*> { at(5, 5) }));
    // The cell itself satisfying the test still only answers cells around it.
    targets.insert(at(4, 4));
    nearest = at(4, 4)->getNearestNeighborCell(isTarget);
    EXPECT_EQ(nearest, (std::vector<QuroCell*> { at(5, 5) }));
    EXPECT_TRUE(at(4, 4)->getNearestNeighborCell([](QuroCell*) { return false; }).empty());
}

// Compares three ways of picking a neighbour on one board. The indices follow the around order: 0
// is (5,5), 1 is (3,3), 2 is (5,4), 3 is (4,3), 4 is (3,4) and 5 is (4,5).
TEST_F(CellSearchTest, SpreadTargetsAroundACell)
{
    QuroCell* centre = at(4, 4);
    const auto any = [](QuroCell*) { return true; };
    const std::vector<QuroCell*> around = centre->getAroundCellList(any, false);
    ASSERT_EQ(around.size(), 6u);
    auto gimmick = [&](QuroCell* c, GimmickId id) {
        TestPiece* g = TestPiece::create(id);
        g->addToBoard(matrix);
        c->setGimmick(g);
        return g;
    };

    // Random neighbour: only a reachable ordinary piece on no floor, whatever the shuffle.
    EXPECT_EQ(centre->getRandomNeighborQuroCell(), nullptr);
    // Kind 11 is a piece but not an ordinary one, so none of the three picks may choose its cell.
    TestPiece* mission = TestPiece::create(11, 0);
    mission->addToBoard(matrix);
    around[0]->setQuro(mission);
    piece(around[1]->getLeftIndex(), around[1]->getRightIndex());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(centre->getRandomNeighborQuroCell(), around[1]);

    // Growth needs something to grow over; cotton candy needs an empty gimmick layer.
    std::set<QuroCell*> grown;
    for (int i = 0; i < 30; ++i)
        grown.insert(centre->getRandomCellForGrowth(any));
    // Only cell 1 holds something growth can cover: cell 0 has the kind 11 piece and the other
    // four are empty.
    EXPECT_EQ(grown, (std::set<QuroCell*> { around[1] }));
    gimmick(around[2], 2201); // a maker
    gimmick(around[3], 201);
    grown.clear();
    for (int i = 0; i < 40; ++i)
        grown.insert(centre->getRandomCellForGrowth(any));
    // Growth may replace gimmick 201 but not the maker, so cell 3 joins and cell 2 does not.
    EXPECT_EQ(grown, (std::set<QuroCell*> { around[1], around[3] }));
    EXPECT_TRUE(around[2]->isMakerCell());
    EXPECT_EQ(centre->getRandomCellForGrowth([](QuroCell*) { return false; }), nullptr);

    std::set<QuroCell*> cotton;
    for (int i = 0; i < 60; ++i)
        cotton.insert(centre->getRandomCellForCottonCandy(any));
    // Here empty cells 4 and 5 qualify, unlike for growth, while cells 2 and 3 drop out because
    // their gimmick layer is taken.
    EXPECT_EQ(cotton, (std::set<QuroCell*> { around[1], around[4], around[5] }));
    TestPiece* doughnut = TestPiece::create(5001);
    // This time the floor of the asking cell matters: with 5001 beneath the centre, no neighbour
    // is offered.
    centre->setFloorGimmick(doughnut);
    EXPECT_EQ(centre->getRandomCellForCottonCandy(any), nullptr);
}

// The id of the dango in the asking cell fixes the one neighbour the line may grow into, so
// nothing is random here: 4802 points to the upper right, 4803 lower right, 4804 upper left and
// 4805 lower left.
TEST_F(CellSearchTest, DangoGrowsAlongItsDirection)
{
    const auto any = [](QuroCell*) { return true; };
    QuroCell* centre = at(4, 4);
    EXPECT_EQ(centre->getDangoTargetCell(any), nullptr); // no dango here
    // Member pointers let one loop check the four directions against the cell's own links instead
    // of written-out indices.
    const struct {
        GimmickId id;
        QuroCell* (QuroCell::*link)() const;
    } cases[] = {
        { 4802, &QuroCell::getUpperRightCell },
        { 4803, &QuroCell::getLowerRightCell },
        { 4804, &QuroCell::getUpperLeftCell },
        { 4805, &QuroCell::getLowerLeftCell },
    };
    for (const auto& c : cases) {
        TestPiece* dango = TestPiece::create(c.id);
        centre->setGimmick(dango);
        QuroCell* target = (centre->*c.link)();
        EXPECT_EQ(centre->getDangoTargetCell(any), target) << c.id;
        // The direction alone is not enough: the target must also pass the caller's predicate, and
        // there is no second choice.
        EXPECT_EQ(centre->getDangoTargetCell([](QuroCell*) { return false; }), nullptr);
        centre->setGimmick(nullptr);
    }
    // A blocking wall, or a gimmick in the target, stops the line.
    TestPiece* dango = TestPiece::create(4805);
    centre->setGimmick(dango);
    // The side is worked out from the neighbour, so the wall stands exactly on the edge that 4805
    // grows across.
    wall(4, 4, centre->getDirectionTo(centre->getLowerLeftCell()));
    EXPECT_EQ(centre->getDangoTargetCell(any), nullptr);
    // Any other dango id grows on its own cell, which it already fills.
    centre->setGimmick(TestPiece::create(4801));
    EXPECT_EQ(centre->getDangoTargetCell(any), nullptr);
    centre->setGimmick(nullptr);
}
