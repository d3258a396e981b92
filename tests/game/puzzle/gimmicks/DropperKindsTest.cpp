// Sweets balloons and big scones: a hit marks them, the board's post-processing lets them drop
// their products into its changeable cells.
#include "GimmickTestBoard.h"

#include <algorithm>

namespace {

// Each test goes through the same two stages: hit readies a piece, and postProcess then lets it
// drop its products. The board is filled between the two, which fixes how many products can land.
class DropperKindsTest : public GimmickBoardTest {
protected:
    // Gives the number of times the continuation ran, so 1 is the good answer and 0 means the
    // budget ran out.
    int hit(QuroBase* g, int budget = 300)
    {
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, 0);
        stepUntil(calls, budget);
        return calls;
    }
    // Has a larger budget than a hit, and steps 30 more frames after the continuation so that late
    // changes and a second call are seen by the checks.
    int postProcess(int budget = 900)
    {
        int calls = 0;
        matrix->postProcessingGimmick([&calls] { ++calls; });
        stepUntil(calls, budget);
        frames(30);
        return calls;
    }
    // Every cell but the kept ones and the free ones gets a fortune cookie, so the board's
    // changeable list is exactly the free cells.
    void fillBoardExcept(const std::vector<QuroCell*>& kept, int freeCells)
    {
        // The free cells are the first ones in the board's list that are not kept. With one kept
        // and nine free, the first nine others stay empty and the rest are filled.
        int left = freeCells;
        for (QuroCell* cell : matrix->getCellList()) {
            if (std::find(kept.begin(), kept.end(), cell) != kept.end())
                continue;
            if (left > 0) {
                --left;
                continue;
            }
            place(cell->getLeftIndex(), cell->getRightIndex(), 1801);
        }
    }
    // Looks at the gimmick layer cell by cell and adds at most one for each, so a piece held by
    // several cells would count once per cell.
    int countOnBoard(std::initializer_list<GimmickId> ids)
    {
        int n = 0;
        for (QuroCell* cell : matrix->getCellList())
            if (const QuroBase* g = cell->getGimmickLayer())
                n += std::count(ids.begin(), ids.end(), g->getGimmickId()) ? 1 : 0;
        return n;
    }
};

TEST_F(DropperKindsTest, LargeBalloonStepsDownDropsAndStays)
{
    struct Case {
        int freeCells;
        int dropped;
    };
    // The balloon drops up to four products, limited by the room: no free cell gives 0, one gives
    // 1, and nine still give 4.
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 9, 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeCells);
        // The same board serves every case, so cookies and products of the previous round are
        // cleared first.
        for (QuroCell* cell : matrix->getCellList())
            cell->removeAllObjects();
        auto* balloon = dynamic_cast<QuroGimmickSweetsBalloon*>(place(2, 2, 5202));
        ASSERT_TRUE(balloon);
        EXPECT_FALSE(balloon->isLastLevel());
        // Both ids are summed because the hit turns 5202 into 5201; a count booked under either
        // one would raise the sum.
        const int before = counted(5202) + counted(5201);
        posted.clear();
        EXPECT_EQ(hit(balloon), 1);
        EXPECT_EQ(balloon->getGimmickId(), 5201);
        EXPECT_EQ(balloon->getPopLevel(), 1);
        EXPECT_EQ(at(2, 2)->getGimmickLayer(), balloon);
        // After the step down the balloon holds only (2, 2), so these cells are open to the
        // filling below like any others.
        for (QuroCell* below : { at(3, 3), at(3, 2), at(2, 3) })
            EXPECT_EQ(below->getGimmickLayer(), nullptr);
        // The step down is no deletion.
        EXPECT_EQ(counted(5202) + counted(5201), before);
        fillBoardExcept({ at(2, 2) }, c.freeCells);
        EXPECT_EQ(postProcess(), 1);
        EXPECT_EQ(countOnBoard({ 5120, 801, 1322, 3402 }), c.dropped);
        EXPECT_EQ(at(2, 2)->getGimmickLayer(), balloon);
        // The hit raised the level to 1 and the drop uses it up, leaving the balloon ready for
        // another hit. Since it stays on the board, no event is posted.
        EXPECT_EQ(balloon->getPopLevel(), 0);
        EXPECT_TRUE(posted.empty());
    }
}

TEST_F(DropperKindsTest, SmallBalloonDropsAgainAndLeaves)
{
    QuroGimmick* balloon = place(4, 4, 5201);
    ASSERT_TRUE(balloon);
    const int before = counted(5201);
    // Unlike the large balloon, this one is counted at the hit, before it has dropped anything or
    // left.
    EXPECT_EQ(hit(balloon), 1);
    EXPECT_EQ(counted(5201) - before, 1);
    // A second hit while it waits for its pop changes nothing.
    EXPECT_EQ(hit(balloon), 1);
    EXPECT_EQ(counted(5201) - before, 1);
    fillBoardExcept({ at(4, 4) }, 6);
    // Six cells are free, so all four products find room, and the balloon itself is gone
    // afterwards.
    EXPECT_EQ(postProcess(), 1);
    EXPECT_EQ(countOnBoard({ 5120, 801, 1322, 3402 }), 4);
    EXPECT_EQ(countOnBoard({ 5201 }), 0);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 5201), 1);
}

TEST_F(DropperKindsTest, TutorialKeepsItsCellsFree)
{
    services.tutorial = true;
    QuroGimmick* balloon = place(5, 5, 5201);
    ASSERT_TRUE(balloon);
    EXPECT_EQ(hit(balloon), 1);
    // Only the tutorial's cells and one other are free: one product lands, on the other.
    std::vector<QuroCell*> kept { at(5, 5) };
    // An index with no cell on this board is skipped. The others must be recognised as tutorial
    // cells and are left empty, so they would take products if the rule did not hold.
    for (const QuroCellIndex& index : { QuroCellIndex { 1, 0 }, { 0, 1 }, { 0, 2 }, { 1, 1 }, { 1, 2 }, { 1, 3 },
             { 1, 4 }, { 2, 1 }, { 2, 2 }, { 2, 3 } })
        if (QuroCell* cell = at(index.leftIndex, index.rightIndex)) {
            EXPECT_TRUE(QuroGimmickSweetsBalloon::isTutorialCell(cell));
            kept.push_back(cell);
        }
    kept.push_back(at(4, 4));
    fillBoardExcept(kept, 0);
    EXPECT_EQ(postProcess(), 1);
    // The balloon could drop four, but (4, 4) is the one free cell outside the tutorial's, so a
    // single 5120 lands there.
    EXPECT_EQ(countOnBoard({ 5120, 801, 1322, 3402 }), 1);
    ASSERT_TRUE(at(4, 4)->getGimmickLayer());
    EXPECT_EQ(at(4, 4)->getGimmickLayer()->getGimmickId(), 5120);
    services.tutorial = false;
}

TEST_F(DropperKindsTest, BigSconeDropsTwoSmallSconesAndLeaves)
{
    struct Case {
        int freeCells;
        int dropped;
    };
    // At most two small scones drop: five free cells still give 2, and with none the big scone
    // leaves all the same.
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 5, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeCells);
        for (QuroCell* cell : matrix->getCellList())
            cell->removeAllObjects();
        auto* scone = dynamic_cast<QuroGimmickSconeBig*>(place(3, 3, 3902));
        ASSERT_TRUE(scone);
        // Both cells are null here, so the answer must come without reading them.
        EXPECT_TRUE(scone->isDeletableOnNeighborQuroDeleted(2, nullptr, nullptr));
        const int before = counted(3902);
        posted.clear();
        EXPECT_EQ(hit(scone), 1);
        // The hit counts the scone at once but only marks it; it stays until the post-processing
        // below.
        EXPECT_TRUE(scone->isPopReady());
        EXPECT_EQ(counted(3902) - before, 1);
        fillBoardExcept({ at(3, 3) }, c.freeCells);
        EXPECT_EQ(postProcess(), 1);
        EXPECT_EQ(countOnBoard({ 3901 }), c.dropped);
        EXPECT_EQ(countOnBoard({ 3902 }), 0);
        // Comparing the whole list shows one event across both stages, and none for the small
        // scones.
        EXPECT_EQ(posted, (std::vector<int> { 3902 }));
    }
}

TEST_F(DropperKindsTest, BigSconeOnLockingFloorsMovesOnlyOnNeriame)
{
    struct Case {
        GimmickId floor;
        bool moves;
    };
    // Floor 0 stands for no floor at all. The other two are laid before the scone, and only 3601
    // holds it in place.
    const Case cases[] = { { 0, true }, { 4401, true }, { 3601, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        at(3, 3)->removeAllObjects();
        if (c.floor)
            place(3, 3, c.floor);
        QuroGimmick* scone = place(3, 3, 3902);
        ASSERT_TRUE(scone);
        EXPECT_EQ(scone->canMove(), c.moves);
    }
}

} // namespace
