// Walls laid out from wall rows: placement and caps, blocking per kind and phase, the joined art
// names, the protruding walls' turn toggle and the phase walls' refresh.
#include "GimmickTestBoard.h"

#include "game/master/StageSetWallMast.h"
#include "game/puzzle/gimmicks/QuroGimmickWalls.h"

#include <memory>

namespace {

// Walls are written as pairs of neighbouring cells, turned into master rows, laid on the test
// board in one or more calls and then read back through a cell and a side number. Seen from a cell
// (l, r), side 2 faces (l-1, r), side 3 faces (l, r+1), side 5 faces (l+1, r) and side 6 faces (l,
// r-1); sides 1 and 4 face the cells straight above and below, (l-1, r-1) and (l+1, r+1). Later
// calls add walls to the same board, so table tests rebuild the board between cases, while others
// build on what they laid before.
struct Row {
    int l1, r1, l2, r2;
    GimmickId id = 151;
    int setType = 0;
};

class WallKindsTest : public GimmickBoardTest {
protected:
    void lay(std::initializer_list<Row> rows)
    {
        std::vector<const StageSetWallMast*> pointers;
        for (const Row& r : rows) {
            auto m = std::make_unique<StageSetWallMast>();
            m->gimmickId = r.id;
            m->initialLeftIndex1 = r.l1;
            m->initialRightIndex1 = r.r1;
            m->initialLeftIndex2 = r.l2;
            m->initialRightIndex2 = r.r2;
            m->phase = 1;
            m->setType = r.setType;
            pointers.push_back(m.get());
            // The raw pointer is taken before the move. Moving the unique_ptr leaves the row where
            // it is, so the pointer given to the board stays valid as long as the fixture lives,
            // even when this vector grows.
            owned.push_back(std::move(m));
        }
        matrix->stageSetWall(pointers);
    }
    // Null means no such cell, no wall on that side or a wall of another class, so tests check the
    // result before they use it.
    QuroGimmickWallKind* wall(int l, int r, int side)
    {
        QuroCell* c = at(l, r);
        return c ? dynamic_cast<QuroGimmickWallKind*>(c->getWall(side)) : nullptr;
    }
    // Counts the board's child nodes, not the cells' sides: a wall registered on two facing sides
    // still counts once.
    int wallCount() const
    {
        int n = 0;
        for (engine::Node* child : matrix->getChildren())
            if (dynamic_cast<QuroGimmickWallBase*>(child))
                ++n;
        return n;
    }
    // A new empty board for the next case of a table.
    void fresh()
    {
        // The framework runs SetUp and TearDown once around the whole test, so calling them here
        // in the reverse order keeps the pairs balanced.
        TearDown();
        SetUp();
    }
    // The phase lives in the shared game data, not in the fixture. Tests that change it put 1 back
    // when they are done.
    void setPhase(int p) { ClientState::getInstance()->getGameData()->setPhase(p); }
    std::vector<std::unique_ptr<StageSetWallMast>> owned;
};

TEST_F(WallKindsTest, RowsPlaceWallsOnlyOnSharedSides)
{
    struct Case {
        const char* what;
        std::vector<Row> rows;
        int walls;
    };
    const Case cases[] = {
        { "same cell", { { 4, 4, 4, 4 } }, 0 },
        { "above one another", { { 4, 4, 5, 5 } }, 0 },
        { "two apart", { { 4, 4, 4, 6 } }, 0 },
        { "both cells off the board", { { -1, 4, -2, 4 } }, 0 },
        { "lower right", { { 4, 4, 4, 5 } }, 1 },
        { "one cell off the board", { { 0, 4, -1, 4 } }, 1 },
        { "two rows on one side", { { 4, 4, 5, 4 }, { 5, 4, 4, 4, 152 } }, 1 },
    };
    for (const Case& c : cases) {
        // Each row goes in by a call of its own. In the last case the second row names the same
        // pair of cells in reverse and with another kind, and must find the side already taken.
        for (const Row& r : c.rows)
            lay({ r });
        EXPECT_EQ(wallCount(), c.walls) << c.what;
        fresh();
    }
    // Registered on facing sides, owned by the upper cell.
    lay({ { 5, 4, 4, 4 } });
    // The row names the lower cell first and the owner is still (4, 4), so the order of the cells
    // in a row does not choose the owner. Side 5 of (4, 4) and side 2 of (5, 4) are the same edge
    // and must give the same object.
    ASSERT_TRUE(wall(4, 4, 5));
    EXPECT_EQ(wall(4, 4, 5), at(5, 4)->getWall(2));
    EXPECT_EQ(wall(4, 4, 5)->getCell(), at(4, 4));
    EXPECT_EQ(wall(4, 4, 5)->getGimmickId(), 151);
    // Off the board only the existing cell has it, drawn at the missing upper cell.
    lay({ { 0, 4, -1, 4 } });
    ASSERT_TRUE(wall(0, 4, 2));
    EXPECT_EQ(wall(0, 4, 2)->getCell(), at(0, 4));
    EXPECT_EQ(wall(0, 4, 2)->getCellPosition(), getPositionFromIndex(-1, 4));
    EXPECT_EQ(wall(0, 4, 2)->getBodyPosition(), getPositionFromIndex(-1, 4));
}

TEST_F(WallKindsTest, CellsClosedOnBothUpperSidesGetACapUnlessTheCellAboveClosesThem)
{
    // The first row closes side 2 with a 152 of setType 1, the second closes side 6 with a 151.
    // The cap on side 1 takes its kind from the first but not its setType: it reports type 0.
    lay({ { 4, 4, 3, 4, 152, 1 }, { 4, 4, 4, 3 } });
    QuroGimmickWallKind* cap = wall(4, 4, 1);
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->getGimmickId(), 152) << "the kind of the upper-right wall";
    EXPECT_EQ(cap->getWallType(), 0);
    EXPECT_EQ(cap->getCell(), at(4, 4));
    EXPECT_EQ(at(3, 3)->getWall(4), nullptr) << "registered on one cell only";
    EXPECT_EQ(cap->getBodyPosition(), getPositionFromIndex(3, 3));
    EXPECT_EQ(cap->getAnimeNameCopy(0), "gi_00152_part_center_wait/part_center_wait");
    // The sunk upper-right wall leaves a way round through (3, 4). With two blocking walls the
    // cell above would be out of reach, as ReachabilityAcrossEverySide shows.
    EXPECT_TRUE(at(4, 4)->isReachable(at(3, 3))) << "a cap does not close the way up";

    // A top-row cell has no cell above: it is capped too.
    lay({ { 0, 2, -1, 2 }, { 0, 2, 0, 1 } });
    EXPECT_TRUE(wall(0, 2, 1));
    // The cell above closes it: no cap.
    lay({ { 6, 6, 5, 6 }, { 6, 6, 6, 5 }, { 5, 5, 5, 6 } });
    EXPECT_EQ(wall(6, 6, 1), nullptr);
}

TEST_F(WallKindsTest, BlockingFollowsTheKindTheTypeAndThePhase)
{
    struct Case {
        GimmickId id;
        int setType;
        bool phases[6]; // phases 1 to 6
    };
    // Kind 151 blocks in every phase, and 152 blocks with setType 0 but not with 7. The 153 rows
    // fit reading setType as digits from the left, one per phase, padded with zeros to three
    // digits: 1 blocks, other digits and phases past the last digit do not. So 11 reads as 011 and
    // blocks in phases 2 and 3, while 2121 blocks in 2 and 4.
    const Case cases[] = {
        { 151, 0, { true, true, true, true, true, true } },
        { 152, 0, { true, true, true, true, true, true } },
        { 152, 7, { false, false, false, false, false, false } },
        { 153, 1010, { true, false, true, false, false, false } },
        { 153, 101, { true, false, true, false, false, false } },
        { 153, 2, { false, false, false, false, false, false } },
        { 153, 1111, { true, true, true, true, false, false } },
        { 153, 11, { false, true, true, false, false, false } },
        { 153, 2121, { false, true, false, true, false, false } },
    };
    for (const Case& c : cases) {
        lay({ { 4, 4, 4, 5, c.id, c.setType } });
        for (int p = 1; p <= 6; ++p) {
            setPhase(p);
            const bool open = at(4, 4)->isReachable(at(4, 5));
            EXPECT_EQ(!open, c.phases[p - 1]) << c.id << " type " << c.setType << " phase " << p;
            EXPECT_EQ(!at(4, 5)->isReachable(at(4, 4)), c.phases[p - 1]);
        }
        // The loop leaves phase 6 behind. It is put back before the next case lays its wall.
        setPhase(1);
        fresh();
    }
}

TEST_F(WallKindsTest, ReachabilityAcrossEverySide)
{
    // Sides 2, 3, 5, 6 close alone; up and down need both ways round closed.
    lay({ { 4, 4, 3, 4 } });
    EXPECT_FALSE(at(4, 4)->isReachable(at(3, 4)));
    EXPECT_FALSE(at(3, 4)->isReachable(at(4, 4)));
    EXPECT_TRUE(at(4, 4)->isReachable(at(3, 3)));
    // This adds to the wall already there. With sides 2 and 6 both closed, neither (3, 4) nor (4,
    // 3) offers a way to (3, 3), and the way back is closed as well.
    lay({ { 4, 4, 4, 3 } });
    EXPECT_FALSE(at(4, 4)->isReachable(at(4, 3)));
    EXPECT_FALSE(at(4, 4)->isReachable(at(3, 3)));
    EXPECT_FALSE(at(3, 3)->isReachable(at(4, 4)));
    EXPECT_TRUE(at(4, 4)->isReachable(at(5, 5)));
    // The walls below differ: side 5 is sunk and side 3 blocks, so (5, 5) is still reached by way
    // of (5, 4).
    lay({ { 4, 4, 5, 4, 152, 1 }, { 4, 4, 4, 5 } });
    EXPECT_TRUE(at(4, 4)->isReachable(at(5, 4))) << "a sunk wall lets quros pass";
    EXPECT_TRUE(at(4, 4)->isReachable(at(5, 5)));
    EXPECT_FALSE(at(4, 4)->isReachable(at(4, 5)));
}

TEST_F(WallKindsTest, ArtJoinsEachWallToItsNeighbours)
{
    struct Case {
        const char* what;
        std::vector<Row> rows;
        int l, r, side;
        const char* name;
    };
    // A label gives the side under test, then the neighbouring wall that touches it. On sides 3
    // and 5, "side" means joined at the cell's bottom corner, "back" joined at its outer corner,
    // "center" at neither and "all" at both. Sides 2 and 6 show "side" until something joins them
    // at the top corner, then "all". A missing neighbour cell counts as a join: (4, 0) has no cell
    // (4, -1), so its side 5 is "back".
    const Case cases[] = {
        // Side 2 (the cell above the owner exists, the upper right does not).
        { "2 open", { { 1, 5, 0, 5 } }, 1, 5, 2, "part_l_side" },
        { "2 own 6", { { 1, 5, 0, 5 }, { 1, 5, 1, 4 } }, 1, 5, 2, "part_l_all" },
        { "2 above 5", { { 1, 5, 0, 5 }, { 0, 4, 1, 4 } }, 1, 5, 2, "part_l_all" },
        { "2 nothing above", { { 0, 2, -1, 2 } }, 0, 2, 2, "part_l_all" },
        // Side 6.
        { "6 open", { { 5, 1, 5, 0 } }, 5, 1, 6, "part_r_side" },
        { "6 above 3", { { 5, 1, 5, 0 }, { 4, 0, 4, 1 } }, 5, 1, 6, "part_r_all" },
        { "6 own 2", { { 5, 1, 5, 0 }, { 5, 1, 4, 1 } }, 5, 1, 6, "part_r_all" },
        // Side 5.
        { "5 open", { { 4, 4, 5, 4 } }, 4, 4, 5, "part_l_center" },
        { "5 own 6", { { 4, 4, 5, 4 }, { 4, 4, 4, 3 } }, 4, 4, 5, "part_l_back" },
        { "5 lower left 6", { { 4, 4, 5, 4 }, { 5, 4, 5, 3 } }, 4, 4, 5, "part_l_back" },
        { "5 upper left 5", { { 4, 4, 5, 4 }, { 4, 3, 5, 3 } }, 4, 4, 5, "part_l_back" },
        { "5 own 3", { { 4, 4, 5, 4 }, { 4, 4, 4, 5 } }, 4, 4, 5, "part_l_side" },
        { "5 lower right 5", { { 4, 4, 5, 4 }, { 4, 5, 5, 5 } }, 4, 4, 5, "part_l_side" },
        { "5 below 6", { { 4, 4, 5, 4 }, { 5, 5, 5, 4 } }, 4, 4, 5, "part_l_side" },
        { "5 both", { { 4, 4, 5, 4 }, { 4, 4, 4, 3 }, { 4, 4, 4, 5 } }, 4, 4, 5, "part_l_all" },
        { "5 no upper left", { { 4, 0, 5, 0 } }, 4, 0, 5, "part_l_back" },
        // Side 3.
        { "3 open", { { 4, 4, 4, 5 } }, 4, 4, 3, "part_r_center" },
        { "3 own 5", { { 4, 4, 4, 5 }, { 4, 4, 5, 4 } }, 4, 4, 3, "part_r_side" },
        { "3 lower left 3", { { 4, 4, 4, 5 }, { 5, 4, 5, 5 } }, 4, 4, 3, "part_r_side" },
        { "3 below 2", { { 4, 4, 4, 5 }, { 5, 5, 4, 5 } }, 4, 4, 3, "part_r_side" },
        { "3 own 2", { { 4, 4, 4, 5 }, { 4, 4, 3, 4 } }, 4, 4, 3, "part_r_back" },
        { "3 upper right 3", { { 4, 4, 4, 5 }, { 3, 4, 3, 5 } }, 4, 4, 3, "part_r_back" },
        { "3 lower right 2", { { 4, 4, 4, 5 }, { 4, 5, 3, 5 } }, 4, 4, 3, "part_r_back" },
        { "3 no lower left", { { 8, 4, 8, 5 } }, 8, 4, 3, "part_r_side" },
    };
    for (const Case& c : cases) {
        // The wall under test is in the first row and its neighbours come in later calls, so its
        // name must follow walls laid after it.
        for (const Row& r : c.rows)
            lay({ r });
        auto* w = dynamic_cast<QuroGimmickWall*>(wall(c.l, c.r, c.side));
        // An EXPECT with a guard, not an ASSERT, lets a failing case still reach fresh() and the
        // cases after it run.
        EXPECT_TRUE(w && w->getCell() == at(c.l, c.r)) << c.what;
        if (w) {
            EXPECT_EQ(w->getWallPartName(), c.name) << c.what;
        }
        fresh();
    }
    // The same place in the other kinds: protruding names, phase art sets.
    lay({ { 4, 4, 4, 5, 153, 1 }, { 4, 4, 5, 4, 152 } });
    EXPECT_EQ(wall(4, 4, 3)->getAnimeNameCopy(0), "gi_00153_part_r_3c_wait/part_r_side_wait");
    EXPECT_EQ(wall(4, 4, 3)->getAnimeNameCopy(69), "gi_00153_part_r_3c_down/part_r_side_down");
    EXPECT_EQ(wall(4, 4, 3)->getAnimeNameCopy(71), "gi_00153_stay_r_3c_wait/stay_r_side_wait");
    EXPECT_EQ(wall(4, 4, 5)->getAnimeNameCopy(70), "gi_00152_part_l_side_pop/part_l_side_pop");
    EXPECT_EQ(wall(4, 4, 5)->getAnimeNameCopy(27), "gi_00152_part_l_side_dark/part_l_side_dark");
    lay({ { 2, 2, 2, 3 } });
    // Kind 151 keeps one folder for the waiting and the dark art and tells them apart by the last
    // part of the name; in 152 the folder changes too.
    EXPECT_EQ(wall(2, 2, 3)->getAnimeNameCopy(1), "gi_00151_wait/part_r_center_wait");
    EXPECT_EQ(wall(2, 2, 3)->getAnimeNameCopy(27), "gi_00151_wait/part_r_center_dark");
}

TEST_F(WallKindsTest, ProtrudingWallsRiseAndSinkEveryTurn)
{
    lay({ { 4, 4, 4, 5, 152, 7 }, { 2, 2, 2, 3, 152, 0 } });
    auto* sunk = wall(4, 4, 3);
    auto* out = wall(2, 2, 3);
    ASSERT_TRUE(sunk && out);
    EXPECT_EQ(sunk->getCurrentAnimeType(), 69) << "a sunk wall shows its sinking first";
    EXPECT_EQ(out->getCurrentAnimeType(), 0);
    frames(40);
    EXPECT_EQ(sunk->getCurrentAnimeType(), 71);
    sunk->playQuroStop();
    EXPECT_EQ(sunk->getCurrentAnimeType(), 71) << "the sinking plays once";

    // The first pass raises the sunk wall and lowers the other, the second swaps them back.
    // Reachability is read right after the call, before any frame runs: blocking switches at once
    // and does not wait for the animation.
    for (bool blocks : { true, false }) {
        matrix->setMatrixState(QuroMatrix::Turn);
        int calls = 0;
        matrix->gimmickRefreshWall([&calls] { ++calls; });
        EXPECT_EQ(sunk->getCurrentAnimeType(), blocks ? 70 : 69);
        EXPECT_EQ(at(4, 4)->isReachable(at(4, 5)), !blocks);
        EXPECT_EQ(at(2, 2)->isReachable(at(2, 3)), blocks);
        EXPECT_LT(stepUntil(calls, 400), 400);
        // The extra frames would show a second callback. A wall that has risen rests in type 1,
        // not in the 0 it shows when laid standing.
        frames(10);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(sunk->getCurrentAnimeType(), blocks ? 1 : 71);
    }
    // A stop pose in the middle of a switch ends it: the refresh goes on once.
    matrix->setMatrixState(QuroMatrix::Turn);
    int calls = 0;
    // Two passes have left the first wall sunk again, so this refresh raises it. Two frames later
    // the stop cuts the rising short, yet the wall must already block.
    matrix->gimmickRefreshWall([&calls] { ++calls; });
    frames(2);
    sunk->playQuroStop();
    out->playQuroStop();
    EXPECT_TRUE(at(4, 4)->isReachable(at(4, 5)) == false);
    frames(200);
    EXPECT_EQ(calls, 1);
}

TEST_F(WallKindsTest, PhaseWallsChangeOnlyWhenTheirBlockingChanges)
{
    setPhase(1);
    lay({ { 4, 4, 4, 5, 153, 1100 }, { 2, 2, 2, 3, 153, 1001 } });
    auto* first = wall(4, 4, 3);
    auto* second = wall(2, 2, 3);
    ASSERT_TRUE(first && second);
    frames(40);
    struct Step {
        int phase;
        int firstType; // -1: nothing played
        int secondType;
    };
    // 1100 blocks in phases 1 and 2, 1001 in phases 1 and 4. Going from 1 to 2 only the second
    // wall sinks (69), at 3 only the first does, at 4 the second rises (70), and at 5, past the
    // last digit, it sinks again.
    const Step steps[] = { { 2, -1, 69 }, { 3, 69, -1 }, { 4, -1, 70 }, { 5, -1, 69 } };
    for (const Step& s : steps) {
        setPhase(s.phase);
        // Read after the phase change but before the refresh, so that -1 can be checked as "the
        // refresh left the animation alone".
        const int before[2] = { first->getCurrentAnimeType(), second->getCurrentAnimeType() };
        int calls = 0;
        matrix->gimmickRefreshWallWhite([&calls] { ++calls; });
        EXPECT_EQ(first->getCurrentAnimeType(), s.firstType < 0 ? before[0] : s.firstType) << s.phase;
        EXPECT_EQ(second->getCurrentAnimeType(), s.secondType < 0 ? before[1] : s.secondType) << s.phase;
        EXPECT_LT(stepUntil(calls, 400), 400);
        frames(10);
        EXPECT_EQ(calls, 1);
    }
    setPhase(1);
}

} // namespace
