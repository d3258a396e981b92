// Makers charging and throwing their products, and the waffle makers' harvests.
#include "GimmickTestBoard.h"

#include <algorithm>
#include <deque>

namespace {

// Charges makers with hits, makes them pop and counts what lands on the board. Most pops take
// their targets from two lists held by the fixture, through a replaceable target source, so a test
// decides which cells are offered and when they run out. The helpers return how often the
// completion callback fired, and tests expect exactly one. The last test removes the source and
// lets the board's own post-processing choose the cells. Waffle makers are hit in the same way but
// stay at one level and are checked by their counts.
class MakerKindsTest : public GimmickBoardTest {
protected:
    void SetUp() override
    {
        GimmickBoardTest::SetUp();
        // Cells are handed out from the back, so the one pushed last is used first, and each is
        // offered once. An empty list gives null, which is how a test plays a pop that finds no
        // room.
        QuroGimmickMaker::setTargetSource([this](QuroMatrix*, bool changeable) -> QuroCell* {
            std::vector<QuroCell*>& list = changeable ? changeableCells : normalCells;
            if (list.empty())
                return nullptr;
            QuroCell* cell = list.back();
            list.pop_back();
            return cell;
        });
    }
    void TearDown() override
    {
        // The source captures this fixture, so it is removed before the fixture goes away.
        QuroGimmickMaker::setTargetSource(nullptr);
        GimmickBoardTest::TearDown();
    }
    // Returns 1 when the hit ended once, and 0 when it did not end within 300 frames.
    int hit(QuroGimmick* g)
    {
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, 0);
        stepUntil(calls, 300);
        return calls;
    }
    // The number of hits is one less than the number of levels: 3 for a maker that goes from 2501
    // to 2504. An id that does not make a maker gives null, so callers assert both the pointer and
    // isFull.
    QuroGimmickMaker* fullMaker(int l, int r, GimmickId first, int hits)
    {
        auto* maker = dynamic_cast<QuroGimmickMaker*>(place(l, r, first));
        for (int i = 0; maker && i < hits; ++i)
            EXPECT_EQ(hit(maker), 1);
        return maker;
    }
    int pop(QuroGimmickMaker* maker, int budget = 600)
    {
        int calls = 0;
        maker->playPop([&calls] { ++calls; });
        stepUntil(calls, budget);
        // The extra second of frames lets thrown pieces settle. The counter is still in scope, so
        // a second callback in that time would show up as 2.
        frames(60);
        return calls;
    }

    std::vector<QuroCell*> changeableCells;
    std::vector<QuroCell*> normalCells;
};

TEST_F(MakerKindsTest, HitsChargeUntilFull)
{
    struct Case {
        GimmickId first;
        std::vector<GimmickId> levels;
    };
    // Each list is the chain of ids one maker goes through, from empty to full. The loop hits it
    // once for each step, three times for the four-level makers and twice for 4201.
    const Case cases[] = {
        { 2501, { 2501, 2502, 2503, 2504 } },
        { 2511, { 2511, 2512, 2513, 2514 } },
        { 5190, { 5190, 5191, 5192, 5193 } },
        { 5280, { 5280, 5281, 5282, 5283 } },
        { 4201, { 4201, 4202, 4203 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        auto* maker = dynamic_cast<QuroGimmickMaker*>(place(3, 3, c.first));
        ASSERT_TRUE(maker);
        for (std::size_t i = 0; i + 1 < c.levels.size(); ++i) {
            EXPECT_EQ(maker->getGimmickId(), c.levels[i]);
            EXPECT_TRUE(maker->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
            EXPECT_TRUE(maker->canMove());
            EXPECT_FALSE(maker->isFull());
            EXPECT_EQ(hit(maker), 1);
        }
        EXPECT_EQ(maker->getGimmickId(), c.levels.back());
        EXPECT_TRUE(maker->isFull());
        EXPECT_FALSE(maker->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
        EXPECT_FALSE(maker->canMove());
        // A full maker ignores further hits until it has popped.
        EXPECT_EQ(hit(maker), 1);
        EXPECT_EQ(maker->getGimmickId(), c.levels.back());
        // Frees cell (3, 3) for the next case.
        matrix->removeQuro(maker);
    }
}

TEST_F(MakerKindsTest, SecondHitDuringACharge)
{
    auto* maker = dynamic_cast<QuroGimmickMaker*>(place(3, 3, 2201));
    ASSERT_TRUE(maker);
    int first = 0;
    int second = 0;
    maker->deleteGimmick([&first] { ++first; }, 0);
    // A few frames in, the first charge is under way but has not ended, which is the moment the
    // second hit has to arrive.
    frames(5);
    maker->deleteGimmick([&second] { ++second; }, 0);
    // Checked before another frame is stepped: the second hit must call back at once instead of
    // waiting for the charge. It adds no level either, so the maker ends at 2202.
    EXPECT_EQ(second, 1);
    stepUntil(first, 300);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(maker->getGimmickId(), 2202);
}

TEST_F(MakerKindsTest, PopsThrowIntoTakenCellsAndAlwaysEnd)
{
    struct Case {
        GimmickId first;
        int hits;
        int freeCells;
        GimmickId product; // in the gimmick layer (floor for jellies)
        int landed;
    };
    // The free cells offered are the limit in these cases, so landed equals freeCells. The first
    // row offers none and shows that a pop without a target still ends.
    const Case cases[] = {
        { 5280, 3, 0, 1322, 0 },
        { 4701, 3, 2, 1302, 2 },
        { 2201, 3, 5, 201, 5 },
        { 5230, 3, 3, 601, 3 },
        { 2501, 3, 5, 301, 5 },
        { 2511, 3, 2, 2901, 2 },
    };
    const QuroCellIndex pool[] = { { 1, 1 }, { 1, 2 }, { 2, 1 }, { 2, 3 }, { 3, 2 }, { 4, 5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        QuroGimmickMaker* maker = fullMaker(5, 5, c.first, c.hits);
        ASSERT_TRUE(maker && maker->isFull());
        // Jellies lie on the floor and are asked for with changeable false, so their cells go into
        // the other list and they are looked up in the floor layer.
        const bool jelly = c.product == 301 || c.product == 2901;
        std::vector<QuroCell*>& list = jelly ? normalCells : changeableCells;
        for (int i = 0; i < c.freeCells; ++i)
            list.push_back(at(pool[i].leftIndex, pool[i].rightIndex));
        EXPECT_EQ(pop(maker), 1);
        // Popping takes the maker back to the first id of its chain, ready to be charged again.
        EXPECT_EQ(maker->getGimmickId(), c.first);
        EXPECT_FALSE(maker->isFull());
        int landed = 0;
        for (const QuroCellIndex& index : pool) {
            // The whole pool is searched, including cells that were not offered, so a product that
            // landed in one of those would make the count too high.
            QuroCell* cell = at(index.leftIndex, index.rightIndex);
            QuroBase* object = jelly ? cell->getFloorGimmick() : cell->getGimmickLayer();
            if (object && object->getGimmickId() == c.product) {
                ++landed;
                matrix->removeQuro(object);
            }
        }
        EXPECT_EQ(landed, c.landed);
        matrix->removeQuro(maker);
        // Cells that were offered but not taken must not carry over into the next case.
        changeableCells.clear();
        normalCells.clear();
    }
}

TEST_F(MakerKindsTest, DrumMakesItsQuroAndEndsWithoutACell)
{
    struct Case {
        GimmickId first;
        bool cell;
        GimmickId quro;
    };
    const Case cases[] = { { 4101, true, 10002 }, { 4201, true, 10003 }, { 4301, true, 10001 }, { 4301, false, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        QuroGimmickMaker* drum = fullMaker(5, 5, c.first, 2);
        ASSERT_TRUE(drum && drum->isFull());
        // The plain character at (2, 2) is what the drum replaces. In the case without a cell it
        // has to remain, so id 1 is expected there.
        quro(2, 2);
        if (c.cell)
            changeableCells.push_back(at(2, 2));
        EXPECT_EQ(pop(drum), 1);
        EXPECT_EQ(drum->getGimmickId(), c.first);
        QuroBase* made = at(2, 2)->getQuro();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getGimmickId(), c.cell ? c.quro : 1);
        matrix->removeQuro(made);
        matrix->removeQuro(drum);
    }
}

TEST_F(MakerKindsTest, WaffleHarvestsCountEveryTime)
{
    QuroGimmick* waffle = place(3, 3, 1491);
    QuroGimmick* portrait = place(4, 4, 1492, 5);
    ASSERT_TRUE(waffle && portrait);
    EXPECT_TRUE(waffle->isDeletableOnNeighborQuroDeleted(9, nullptr, nullptr));
    // The portrait was placed with character 5 and takes only a matching one here, while the
    // waffle placed without a character accepts 9.
    EXPECT_FALSE(portrait->isDeletableOnNeighborQuroDeleted(7, nullptr, nullptr));
    EXPECT_TRUE(portrait->isDeletableOnNeighborQuroDeleted(5, nullptr, nullptr));
    // Harvests are logged under 1401 although the piece on the board is 1491. The check is
    // relative, so it does not depend on an earlier count.
    const int before = counted(1401);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(hit(waffle), 1);
    EXPECT_EQ(counted(1401), before + 2);
    EXPECT_EQ(posted, (std::vector<int> { 1401, 1401 }));
    // A harvest neither removes the piece nor changes its id, so the same maker can be hit again.
    EXPECT_EQ(at(3, 3)->getGimmickLayer(), waffle);
    EXPECT_EQ(waffle->getGimmickId(), 1491);
    EXPECT_EQ(hit(portrait), 1);
    EXPECT_EQ(posted.back(), 1402);
}

// In real play nothing but the board tells a maker where to throw: its post-processing pops every
// full maker onto the board's own free cells, never onto one a gimmick holds.
TEST_F(MakerKindsTest, BoardPostProcessingPopsFullMakersOntoItsFreeCells)
{
    struct Case {
        GimmickId first;
        int hits;
        int freeCells;
        GimmickId product;
        int landed;
    };
    // What lands is the smaller of the free cells and the maker's throws: 2201 throws five, so 2
    // free cells take 2 and 9 take 5, while 4701 fills only 3 of 9.
    const Case cases[] = {
        { 2201, 3, 0, 201, 0 },
        { 2201, 3, 2, 201, 2 },
        { 2201, 3, 9, 201, 5 },
        { 4701, 3, 9, 1302, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " free " << c.freeCells);
        // Without a source the maker has to use the cells the board finds, which is the path under
        // test.
        QuroGimmickMaker::setTargetSource(nullptr);
        for (QuroCell* cell : matrix->getCellList())
            cell->removeAllObjects();
        QuroGimmickMaker* maker = fullMaker(2, 2, c.first, c.hits);
        ASSERT_TRUE(maker && maker->isFull());
        EXPECT_TRUE(maker->isPopPending());
        int left = c.freeCells;
        std::vector<QuroCell*> freeCells;
        for (QuroCell* cell : matrix->getCellList()) {
            // The maker's own cell is skipped before the countdown, so it does not use up one of
            // the free cells.
            if (cell == at(2, 2))
                continue;
            // The first cells in list order stay empty and the others are filled with 1801. With
            // freeCells at 2, left reads 2 and 1 for the two free cells, then 0 and below for the
            // filled ones.
            if (left-- > 0)
                freeCells.push_back(cell);
            else
                place(cell->getLeftIndex(), cell->getRightIndex(), 1801);
        }
        int calls = 0;
        matrix->postProcessingGimmick([&calls] { ++calls; });
        stepUntil(calls, 900);
        frames(60);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(maker->isFull());
        EXPECT_EQ(maker->getGimmickId(), c.first);
        int landed = 0;
        for (QuroCell* cell : matrix->getCellList()) {
            const QuroBase* g = cell->getGimmickLayer();
            if (g && g->getGimmickId() == c.product) {
                ++landed;
                // The count alone would not notice a product that took the place of a blocking
                // gimmick, so its cell must also be one of those left empty.
                EXPECT_NE(std::find(freeCells.begin(), freeCells.end(), cell), freeCells.end());
            }
        }
        EXPECT_EQ(landed, c.landed);
    }
}

} // namespace
