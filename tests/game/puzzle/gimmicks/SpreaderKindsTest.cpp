// Neriame bottles and floors, the jelly material and the chocolate chip cookie: what they spread
// onto, across walls and at the board's edge, and that every hit calls back once.
#include "GimmickTestBoard.h"

#include "game/master/StageSetWallMast.h"

#include <memory>

namespace {

// The tests place a spreader, hit it directly or run one of the board's turn phases, then read the
// floors and gimmicks left around it. Several tests call TearDown() and SetUp() between cases,
// because spread floors and walls would change the next case.
class SpreaderKindsTest : public GimmickBoardTest {
protected:
    void wallBetween(int l1, int r1, int l2, int r2, GimmickId id = 151, int type = 0)
    {
        auto row = std::make_unique<StageSetWallMast>();
        row->gimmickId = id;
        row->initialLeftIndex1 = l1;
        row->initialRightIndex1 = r1;
        row->initialLeftIndex2 = l2;
        row->initialRightIndex2 = r2;
        row->phase = 1;
        row->setType = type;
        matrix->stageSetWall({ row.get() });
        rows.push_back(std::move(row));
    }
    GimmickId floorAt(int l, int r)
    {
        QuroCell* c = at(l, r);
        // Gives 0 both for a cell off the board and for one without a floor.
        return c && c->getFloorGimmick() ? c->getFloorGimmick()->getGimmickId() : 0;
    }
    // Hits the gimmick once and steps until its callback; the number of calls.
    int hit(QuroGimmick* g, int delay = 0)
    {
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, delay);
        // Using the whole budget counts as a failure, so a hit that never ends is reported here
        // and not just as a wrong count.
        EXPECT_LT(stepUntil(calls, 600), 600);
        // Time for an unwanted second callback to appear in the count.
        frames(40);
        return calls;
    }
    std::vector<std::unique_ptr<StageSetWallMast>> rows;
};

TEST_F(SpreaderKindsTest, BottlesPourOntoReachableDiagonalsAndTheirOwnCell)
{
    struct Case {
        const char* what;
        GimmickId bottle;
        int l, r;
        GimmickId poured;
    };
    const Case cases[] = {
        { "neriame", 4402, 4, 4, 4401 },
        { "extending neriame", 5271, 4, 4, 5270 },
        { "top corner", 4402, 0, 0, 4401 },
    };
    for (const Case& c : cases) {
        QuroGimmick* bottle = place(c.l, c.r, c.bottle);
        ASSERT_TRUE(bottle) << c.what;
        // The bottle leaves the board when it breaks, and its parent is read after that.
        bottle->retain();
        EXPECT_EQ(hit(bottle), 1) << c.what;
        EXPECT_EQ(bottle->getParent(), nullptr) << c.what;
        EXPECT_EQ(at(c.l, c.r)->getGimmickLayer(), nullptr) << c.what;
        bottle->release();
        EXPECT_EQ(floorAt(c.l, c.r), c.poured) << c.what;
        QuroCell* own = at(c.l, c.r);
        // The predicate accepts every cell, so the list holds whatever diagonals exist: four for
        // (4, 4), only two for (0, 0).
        for (QuroCell* n : own->getSideCellList([](QuroCell*) { return true; }, false))
            EXPECT_EQ(n->getFloorGimmick() ? n->getFloorGimmick()->getGimmickId() : 0, c.poured) << c.what;
        for (QuroCell* n : { own->getUpCell(), own->getDownCell() })
            if (n) {
                EXPECT_EQ(n->getFloorGimmick(), nullptr) << c.what << ": never above or below";
            }
        EXPECT_EQ(std::count(posted.begin(), posted.end(), c.bottle), 1) << c.what;
        TearDown();
        SetUp();
        // The list of posted ids is cleared by hand so that each case counts only its own bottle.
        posted.clear();
    }
}

TEST_F(SpreaderKindsTest, WallsKeepNeriameOutButNotJelly)
{
    // A blocking wall to the lower left, a sunk protruding wall to the upper left.
    wallBetween(4, 4, 5, 4);
    wallBetween(4, 4, 4, 3, 152, 1);
    QuroGimmick* bottle = place(4, 4, 4402);
    ASSERT_TRUE(bottle);
    EXPECT_EQ(hit(bottle), 1);
    // Only the blocking wall keeps its cell dry. The sunk one lets the floor through to (4, 3),
    // and the two sides without walls are filled as usual.
    EXPECT_EQ(floorAt(5, 4), 0);
    EXPECT_EQ(floorAt(4, 3), 4401);
    EXPECT_EQ(floorAt(3, 4), 4401);
    EXPECT_EQ(floorAt(4, 5), 4401);

    TearDown();
    SetUp();
    wallBetween(4, 4, 5, 4);
    // The second wall stands towards the cell straight below, which jelly covers as well.
    wallBetween(4, 4, 5, 5);
    QuroGimmick* material = place(4, 4, 311);
    ASSERT_TRUE(material);
    EXPECT_EQ(hit(material), 1);
    // The own cell and all six neighbours, including the two behind the walls.
    for (auto [l, r] : { std::pair { 4, 4 }, { 5, 5 }, { 3, 3 }, { 5, 4 }, { 4, 3 }, { 3, 4 }, { 4, 5 } })
        EXPECT_EQ(floorAt(l, r), 301) << l << "," << r;
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 311), 1);
}

TEST_F(SpreaderKindsTest, AnOwnCellWithAFloorCountsItsShareAtOnce)
{
    for (GimmickId id : { GimmickId { 4402 }, GimmickId { 311 } }) {
        // The floor is there first, so the spreader finds its own cell taken.
        matrix->addGimmickToCell(at(4, 4), 3601);
        QuroGimmick* g = place(4, 4, id);
        ASSERT_TRUE(g);
        EXPECT_EQ(hit(g), 1) << id;
        // The existing floor is kept, not replaced, and the pour onto the neighbours still
        // happens.
        EXPECT_EQ(floorAt(4, 4), 3601) << id;
        EXPECT_NE(floorAt(4, 5), 0) << id;
        TearDown();
        SetUp();
    }
    // A full own cell and no free neighbour: nothing is poured, the break still ends once.
    for (QuroCell* c : at(0, 0)->getAroundCellList([](QuroCell*) { return true; }, false))
        matrix->addGimmickToCell(c, 3601);
    matrix->addGimmickToCell(at(0, 0), 3601);
    QuroGimmick* bottle = place(0, 0, 5271);
    ASSERT_TRUE(bottle);
    // With nothing poured there is no pour to wait for; a break that counted on one would return 0
    // here.
    EXPECT_EQ(hit(bottle), 1);
}

TEST_F(SpreaderKindsTest, ExtendingNeriameGrowsWithItsOwnAnimation)
{
    QuroGimmick* floor = place(4, 4, 5270);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->getAnimeNameCopy(56), "gi_05270_growth_1/growth");
    EXPECT_EQ(floor->getAnimeNameCopy(55), "gi_05270_growth/growth");
    EXPECT_TRUE(floor->canMove());
    quro(3, 3);
    int calls = 0;
    // Grows the floor straight onto the cell, without going through a turn.
    at(3, 3)->changeQuroExtendNeriame([&calls] { ++calls; });
    ASSERT_EQ(floorAt(3, 3), 5270);
    // Read before any frame runs: the new floor has to start in its growth animation, and by the
    // end it must be back in animation 0.
    EXPECT_EQ(at(3, 3)->getFloorGimmick()->getCurrentAnimeType(), 56);
    stepUntil(calls, 300);
    frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(at(3, 3)->getFloorGimmick()->getCurrentAnimeType(), 0);
}

TEST_F(SpreaderKindsTest, CookiesChargeThenChipTheirFreeDiagonals)
{
    auto* first = dynamic_cast<QuroGimmickChocolateChipCookie*>(place(4, 4, 5120));
    auto* second = dynamic_cast<QuroGimmickChocolateChipCookie*>(place(4, 6, 5120));
    ASSERT_TRUE(first && second);
    // (4, 5) is a diagonal of both; (5, 4) holds an item-like quro; (3, 4) is walled off.
    for (auto [l, r] : { std::pair { 4, 5 }, { 4, 3 }, { 5, 6 }, { 3, 6 }, { 4, 7 } })
        quro(l, r);
    matrix->addQuro(at(5, 4), 10001, 0);
    wallBetween(4, 4, 3, 4);
    for (auto* cookie : { first, second }) {
        EXPECT_EQ(hit(cookie), 1);
        // The second hit must neither set the cookie off nor take its charge away; popping is left
        // to the post-processing.
        EXPECT_TRUE(cookie->isCharged());
        EXPECT_EQ(hit(cookie), 1) << "a charged cookie stays charged";
        EXPECT_TRUE(cookie->isCharged());
        EXPECT_EQ(cookie->getCell()->getGimmickLayer(), cookie) << "the hit leaves it on the board";
    }
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 5120), 0) << "charging does not count";
    // Both cookies leave the board when they pop and are still read after that.
    first->retain();
    second->retain();
    int calls = 0;
    matrix->postProcessingGimmick([&calls] { ++calls; });
    // The targets are chosen inside the call, before any frame. The shared (4, 5) goes to the
    // first cookie only, and the comparison also fixes the order in each list.
    EXPECT_EQ(first->getChipTargets(), (std::vector<QuroCell*> { at(4, 3), at(4, 5) }));
    EXPECT_EQ(second->getChipTargets(), (std::vector<QuroCell*> { at(5, 6), at(3, 6), at(4, 7) }));
    EXPECT_EQ(matrix->takeChangeableCell(at(5, 4)), nullptr) << "a refused cell stays out of the list";
    EXPECT_LT(stepUntil(calls, 900), 900);
    frames(60);
    EXPECT_EQ(calls, 1);
    // The two cookies' own cells and their five targets, seven in all, end up as 401 with no quro
    // left on them.
    for (auto [l, r] : { std::pair { 4, 4 }, { 4, 6 }, { 4, 3 }, { 4, 5 }, { 5, 6 }, { 3, 6 }, { 4, 7 } }) {
        QuroBase* g = at(l, r)->getGimmickLayer();
        EXPECT_TRUE(g && g->getGimmickId() == 401) << l << "," << r;
        EXPECT_EQ(at(l, r)->getQuro(), nullptr) << l << "," << r;
    }
    // The refused quro is untouched and the walled cell stays empty.
    EXPECT_NE(at(5, 4)->getQuro(), nullptr);
    EXPECT_EQ(at(3, 4)->getGimmickLayer(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    // One for each cookie, posted by the pop and not by the two hits before it.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 5120), 2);
    first->release();
    second->release();
}

TEST_F(SpreaderKindsTest, AnUnchargedCookieDoesNotPopAndALoneOneStillBecomesAChip)
{
    auto* cookie = dynamic_cast<QuroGimmickChocolateChipCookie*>(place(0, 0, 5120));
    ASSERT_TRUE(cookie);
    int calls = 0;
    cookie->playPop([&calls] { ++calls; });
    // No frame has passed: without a charge the pop calls back from inside the call and leaves the
    // cookie in place.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(at(0, 0)->getGimmickLayer(), cookie);
    for (QuroCell* c : at(0, 0)->getSideCellList([](QuroCell*) { return true; }, false))
        matrix->addGimmickPiece(c, 1991, 0, 0);
    EXPECT_EQ(hit(cookie), 1);
    calls = 0;
    matrix->postProcessingGimmick([&calls] { ++calls; });
    // Read before stepping, while the cookie is still on the board; the test holds no reference to
    // it.
    EXPECT_TRUE(cookie->getChipTargets().empty());
    stepUntil(calls, 900);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(at(0, 0)->getGimmickLayer());
    EXPECT_EQ(at(0, 0)->getGimmickLayer()->getGimmickId(), 401);
}

TEST_F(SpreaderKindsTest, AHitDuringAnUnfinishedHitCompletesAtOnce)
{
    for (GimmickId id : { 4402, 5271, 311, 5120, 3201 }) {
        QuroGimmick* g = place(4, 4, id);
        ASSERT_TRUE(g) << id;
        g->retain();
        int first = 0;
        int second = 0;
        g->deleteGimmick([&first] { ++first; }, 0);
        g->deleteGimmick([&second] { ++second; }, 0);
        EXPECT_EQ(second, 1) << id;
        // Still 0 at this point, which proves that the second hit really came while the first was
        // running.
        EXPECT_EQ(first, 0) << id;
        EXPECT_LT(stepUntil(first, 600), 600) << id;
        frames(60);
        // After the extra frames both counts are still 1, so the ending of the first hit did not
        // call the second callback again.
        EXPECT_EQ(first, 1) << id;
        EXPECT_EQ(second, 1) << id;
        g->release();
        TearDown();
        SetUp();
    }
}

TEST_F(SpreaderKindsTest, ExtendingNeriameGrowsIntoOneNeighbourPerTurn)
{
    struct Case {
        const char* what;
        bool floorsAround; // every neighbour already has a floor
        GimmickId around; // the quro on the free neighbours
        int grown;
    };
    const Case cases[] = {
        { "free neighbours", false, 1, 1 },
        { "only item-like quros: the second pass takes one", false, 10001, 1 },
        { "closed in by floors", true, 1, 0 },
    };
    for (const Case& c : cases) {
        for (QuroCell* n : at(4, 4)->getAroundCellList([](QuroCell*) { return true; }, false)) {
            matrix->addQuro(n, c.around, c.around == 1 ? 2 : 0);
            if (c.floorsAround)
                matrix->addGimmickToCell(n, 3601);
        }
        ASSERT_TRUE(place(4, 4, 5270)) << c.what;
        matrix->resetGimmickCounts();
        // No tap has been played, so the turn state and the fresh counts that the refresh works
        // from are set by hand.
        matrix->setMatrixState(QuroMatrix::Turn);
        int calls = 0;
        matrix->gimmickRefresh([&calls] { ++calls; });
        stepUntil(calls, 300);
        // When every neighbour is closed the refresh has nothing to grow, yet it must still call
        // back.
        EXPECT_EQ(calls, 1) << c.what;
        int grown = 0;
        // Counts over all six neighbours, so growing into two of them in one turn would fail as
        // well.
        for (QuroCell* n : at(4, 4)->getAroundCellList([](QuroCell*) { return true; }, false))
            grown += floorAt(n->getLeftIndex(), n->getRightIndex()) == 5270 ? 1 : 0;
        EXPECT_EQ(grown, c.grown) << c.what;
        TearDown();
        SetUp();
    }
}

} // namespace
