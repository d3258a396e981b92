/*
 * Checks which cells a clearing pattern takes, which it passes on to a chain, and in what order a
 * group is deleted. The fixture lays a known board of ordinary pieces, then a test changes the
 * kind of single pieces and runs a QuroGroup scan from a chosen cell. Results are read from the
 * group as members, chain cells or a map from cell to step. Scans share protect flags on the
 * board, so these are reset after a scan.
 */
#include "BoardPlayFixture.h"

#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroGroup.h"

#include <set>
#include <utility>

namespace {

using Cells = std::set<std::pair<int, int>>;

// Collecting into an ordered set makes comparisons independent of the order in which the scan met
// the cells; a cell listed twice would show up once.
Cells membersOf(const QuroGroup* group)
{
    Cells out;
    for (const QuroCell* c : group->getMemberCells())
        out.insert({ c->getLeftIndex(), c->getRightIndex() });
    return out;
}

class HitScanTest : public BoardPlayTest {
protected:
    // Stage 5's board (6 x 6 indices); every piece a different character from its neighbours.
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        play(5, 3);
        for (QuroCell* cell : board->getCellList()) {
            if (QuroBase* p = cell->getQuro())
                p->removeFromBoard();
            cell->setClosed(false);
            // The character follows the index sum, so one step along either index changes it: (2,
            // 2) gets 1 + 4 % 3 = 2, (2, 1) gets 1 and (2, 3) gets 3. A plain scan from (2, 2)
            // therefore finds that cell alone.
            board->addQuro(cell, 1, 1 + (cell->getLeftIndex() + cell->getRightIndex()) % 3);
        }
    }
    Cells scanOf(int kind, int l, int r)
    {
        // Needs a piece standing on the cell, and the new kind stays on it after the call.
        at(l, r)->getQuro()->replaceGimmickId(kind);
        QuroGroup* group = QuroGroup::create();
        switch (kind) {
        case 10001:
            group->scanCircle(at(l, r));
            break;
        case 10002:
            group->scanLineFirst(at(l, r));
            break;
        case 10003:
            group->scanLineSecond(at(l, r));
            break;
        case 30001:
            group->scanCrossLine(at(l, r));
            break;
        case 30003:
            group->scanBigCross(at(l, r));
            break;
        default:
            group->scan(at(l, r));
            break;
        }
        board->resetProtectFlag();
        return membersOf(group);
    }
};

} // namespace

TEST_F(HitScanTest, PatternsByTurnDirection)
{
    struct Case {
        int kind;
        int direction;
        Cells cells;
    };
    // Columns: pattern, turn direction, the cells it clears from (2, 2).
    const Case cases[] = {
        { 1, 0, { { 2, 2 } } },
        { 10001, 0, { { 2, 2 }, { 3, 3 }, { 1, 1 }, { 3, 2 }, { 2, 1 }, { 2, 3 }, { 1, 2 }, { 1, 3 }, { 3, 1 } } },
        { 10002, 0, { { 2, 0 }, { 2, 1 }, { 2, 2 }, { 2, 3 }, { 2, 4 }, { 2, 5 } } },
        { 10002, 1, { { 0, 2 }, { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 } } },
        { 10003, 0, { { 0, 2 }, { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 } } },
        { 10003, 1, { { 2, 0 }, { 2, 1 }, { 2, 2 }, { 2, 3 }, { 2, 4 }, { 2, 5 } } },
        { 30001, 0,
            { { 2, 0 }, { 2, 1 }, { 2, 2 }, { 2, 3 }, { 2, 4 }, { 2, 5 }, { 0, 2 }, { 1, 2 }, { 3, 2 }, { 4, 2 },
                { 5, 2 } } },
    };
    for (const Case& c : cases) {
        // Set before the scan because 10002 and 10003 swap their lines when the board turns; 30001
        // takes both, 6 + 6 - 1 = 11 cells, as the centre is shared.
        harness.setFallDirection(c.direction);
        EXPECT_EQ(scanOf(c.kind, 2, 2), c.cells) << c.kind << " " << c.direction;
        at(2, 2)->getQuro()->replaceGimmickId(1);
    }
    harness.setFallDirection(0);
}

TEST_F(HitScanTest, ALineFiresALikeLineAtOnceAndChainsOtherSuperPieces)
{
    at(2, 4)->getQuro()->replaceGimmickId(10002); // same kind on the line: fires along it now
    at(2, 0)->getQuro()->replaceGimmickId(10001); // another kind: next wave
    at(2, 2)->getQuro()->replaceGimmickId(10002);
    QuroGroup* group = QuroGroup::create();
    group->scanLineFirst(at(2, 2));
    const Cells cells = membersOf(group);
    EXPECT_TRUE(cells.count({ 2, 4 }));
    // The circle stands on the fired line yet is no member: it goes to the chain cells instead.
    EXPECT_FALSE(cells.count({ 2, 0 }));
    // The circle is met by both lines; the chain lists it each time (the plan takes it once).
    ASSERT_FALSE(group->getChainCells().empty());
    for (QuroCell* chained : group->getChainCells())
        EXPECT_EQ(chained, at(2, 0));
    board->resetProtectFlag();
}

TEST_F(HitScanTest, DeleteOrderSpreadsFromTheTappedCell)
{
    // A group of five ordinary pieces in a row of the line (2, 0..4).
    for (int r = 0; r <= 4; ++r) {
        at(2, r)->getQuro()->removeFromBoard();
        // Character 9 lies outside the 1 to 3 of the fixture's fill, so no neighbour can join the
        // five.
        board->addQuro(at(2, r), 1, 9);
    }
    QuroGroup* group = QuroGroup::create();
    group->scanDeleteNormalQuro(at(2, 2));
    // Stops here on a wrong group, since order.at below throws for a cell missing from the map.
    ASSERT_EQ(group->getMemberCells().size(), 5u);
    const std::map<QuroCell*, int> order = group->makeDeleteOrder(at(2, 2), 1);
    EXPECT_EQ(order.at(at(2, 2)), 0);
    EXPECT_EQ(order.at(at(2, 1)), 1);
    EXPECT_EQ(order.at(at(2, 3)), 1);
    EXPECT_EQ(order.at(at(2, 0)), 2);
    EXPECT_EQ(order.at(at(2, 4)), 2);
    // Every other kind deletes all at once; a double rainbow row by row.
    for (const auto& [cell, step] : group->makeDeleteOrder(at(2, 2), 10001))
        EXPECT_EQ(step, 0);
    const std::map<QuroCell*, int> rows = group->makeDeleteOrder(at(2, 2), 30006);
    EXPECT_EQ(rows.at(at(2, 2)), 0);
    // These steps are not distances from the tapped cell: (2, 4) is two cells away and had step 2
    // above, but has step 6 here.
    EXPECT_EQ(rows.at(at(2, 4)), 6);
    board->resetProtectFlag();
}
