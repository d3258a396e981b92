/*
 * Checks the grid that QuroMatrix::buildGrid makes for a board id: cell count, column heights,
 * order, neighbour links, positions and draw depth, then the ready gate, lookups, random picks,
 * hex distance and fall directions. The parameterized suite runs one body over five board sizes
 * with the expected numbers in GridCase, while the plain tests each make their own matrix. Each
 * test holds a reference from retain to release, and a grid has to be built before its cells can
 * be looked up. Indices are written left first, then right.
 */
#include "PuzzleTestPieces.h"

#include "engine/core/CCRandom.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>

namespace {

struct GridCase {
    int boardId;
    int cells;
    float baseY;
    std::vector<int> columnHeights; // column k = right - left, from -4 to 4
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GridCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GridCase& c, std::ostream* out)
{
    *out << "board " << c.boardId;
}

class BoardGridTest : public testing::TestWithParam<GridCase> {
protected:
    void SetUp() override
    {
        matrix = QuroMatrix::create([](int) {});
        ASSERT_NE(matrix, nullptr);
        matrix->retain();
    }
    void TearDown() override
    {
        // TearDown runs even when the assertion in SetUp has failed, and then matrix may still be
        // null.
        if (matrix)
            matrix->release();
    }
    QuroMatrix* matrix = nullptr;
};

} // namespace

TEST_P(BoardGridTest, SizeColumnsOrderLinksAndPositions)
{
    const GridCase& c = GetParam();
    ASSERT_TRUE(matrix->buildGrid(c.boardId));
    const auto& cells = matrix->getCellList();
    ASSERT_EQ(static_cast<int>(cells.size()), c.cells);

    std::vector<int> heights(9, 0);
    // The difference right - left runs from -4 to 4, and adding 4 makes it a vector index from 0
    // to 8. Cell (1, 0) counts into column 3. A grid wider than nine columns would need a longer
    // vector here.
    for (const QuroCell* cell : cells)
        ++heights[static_cast<std::size_t>(cell->getRightIndex() - cell->getLeftIndex() + 4)];
    EXPECT_EQ(heights, c.columnHeights);

    // Right index first, then left index.
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const QuroCell* a = cells[i - 1];
        const QuroCell* b = cells[i];
        EXPECT_TRUE(a->getRightIndex() < b->getRightIndex()
            || (a->getRightIndex() == b->getRightIndex() && a->getLeftIndex() < b->getLeftIndex()));
    }
    EXPECT_EQ(cells[0]->getIndex(), (QuroCellIndex { 0, 0 }));
    // Left 1, right 0 comes second because both cells have right index 0 and the left index breaks
    // the tie.
    EXPECT_EQ(cells[1]->getIndex(), (QuroCellIndex { 1, 0 }));

    struct Link {
        int dl, dr;
        QuroCell* (QuroCell::*get)() const;
        QuroCell* (QuroCell::*back)() const;
        int side;
    };
    // Each row pairs an index step with the getter for it, the getter that leads back, and the
    // side expected from getDirectionTo. Straight left and right neighbours touch at no edge, so
    // their side is None.
    const Link links[] = {
        { 1, 1, &QuroCell::getDownCell, &QuroCell::getUpCell, QuroCell::Bottom },
        { -1, -1, &QuroCell::getUpCell, &QuroCell::getDownCell, QuroCell::Top },
        { 1, 0, &QuroCell::getLowerLeftCell, &QuroCell::getUpperRightCell, QuroCell::LowerLeft },
        { 0, -1, &QuroCell::getUpperLeftCell, &QuroCell::getLowerRightCell, QuroCell::UpperLeft },
        { 0, 1, &QuroCell::getLowerRightCell, &QuroCell::getUpperLeftCell, QuroCell::LowerRight },
        { -1, 0, &QuroCell::getUpperRightCell, &QuroCell::getLowerLeftCell, QuroCell::UpperRight },
        { -1, 1, &QuroCell::getRightCell, &QuroCell::getLeftCell, QuroCell::None },
        { 1, -1, &QuroCell::getLeftCell, &QuroCell::getRightCell, QuroCell::None },
    };
    for (QuroCell* cell : cells) {
        const int l = cell->getLeftIndex();
        const int r = cell->getRightIndex();
        for (const Link& link : links) {
            QuroCell* expected = matrix->findMatrix(l + link.dl, r + link.dr);
            // Steps over the rim are part of the check: there the lookup has to give null exactly
            // where the geometry says that no cell exists.
            EXPECT_EQ(expected != nullptr, puzzlegeometry::isCellOfBoard(c.boardId, l + link.dl, r + link.dr));
            QuroCell* got = (cell->*link.get)();
            ASSERT_EQ(got, expected) << l << "," << r << " toward " << link.dl << "," << link.dr;
            if (got) {
                EXPECT_EQ((got->*link.back)(), cell);
                EXPECT_EQ(cell->getDirectionTo(got), link.side);
            }
        }
        const engine::Vec2 p = getPositionFromIndex(c.boardId, l, r);
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(r - l) * 79.0f);
        EXPECT_FLOAT_EQ(p.y, c.baseY - static_cast<float>(l + r) * 49.0f);
        // The depth grows as y falls, so lower cells draw in front. On board 1, cell (0, 0) has y
        // 218 and depth 9782, and cell (1, 0) has y 169 and depth 9831.
        EXPECT_EQ(cell->getLocalZOrder(), static_cast<int>(10000.0f - p.y));
    }
}

INSTANTIATE_TEST_SUITE_P(AllBoardSizes, BoardGridTest,
    testing::Values(GridCase { 1, 25, 218.0f, { 1, 2, 3, 4, 5, 4, 3, 2, 1 } },
        GridCase { 2, 34, 244.0f, { 2, 3, 4, 5, 6, 5, 4, 3, 2 } },
        GridCase { 3, 43, 291.0f, { 3, 4, 5, 6, 7, 6, 5, 4, 3 } },
        GridCase { 4, 52, 323.0f, { 4, 5, 6, 7, 8, 7, 6, 5, 4 } },
        GridCase { 5, 61, 385.0f, { 5, 6, 7, 8, 9, 8, 7, 6, 5 } }));

TEST(BoardGrid, SizeKindWithoutGeometryBuildsNoGrid)
{
    QuroMatrix* matrix = QuroMatrix::create([](int) {});
    matrix->retain();
    for (int boardId : { 0, 6, -4, 99 }) {
        EXPECT_FALSE(matrix->buildGrid(boardId)) << boardId;
        EXPECT_TRUE(matrix->getCellList().empty());
        EXPECT_EQ(matrix->findMatrix(0, 0), nullptr);
    }
    // The same matrix is used again, which shows that refused ids leave it able to build a valid
    // grid.
    EXPECT_TRUE(matrix->buildGrid(1));
    EXPECT_EQ(matrix->getCellList().size(), 25u);
    matrix->release();
}

TEST(BoardGrid, ReadyGateInEitherOrder)
{
    QuroMatrix* matrix = QuroMatrix::create([](int) {});
    matrix->retain();
    matrix->setMatrixReady();
    EXPECT_EQ(matrix->getMatrixState(), 0);
    EXPECT_FALSE(matrix->isAllReady());
    matrix->setMainReady();
    EXPECT_EQ(matrix->getMatrixState(), 1);
    // Flags stay set: a later matrix-ready starts play at once.
    matrix->setMatrixState(0);
    matrix->setMatrixReady();
    EXPECT_EQ(matrix->getMatrixState(), 1);
    matrix->release();
}

TEST(BoardGrid, LookupsAndSeededRandomPick)
{
    QuroMatrix* matrix = QuroMatrix::create([](int) {});
    matrix->retain();
    ASSERT_TRUE(matrix->buildGrid(5));
    TestPiece* piece = TestPiece::create(1, 7);
    matrix->findMatrix(2, 4)->setQuro(piece);

    auto everyOther = [](QuroCell* c) { return (c->getLeftIndex() + c->getRightIndex()) % 2 == 0; };
    const auto quros = matrix->findMatrixQuroList(everyOther);
    // The list keeps one entry per matching cell, null where the cell has no piece. Only (2, 4) is
    // filled, and its index sum 6 passes the filter, so all entries but one are null.
    EXPECT_EQ(quros.size(), matrix->findMatrixList(everyOther).size());
    EXPECT_EQ(std::count(quros.begin(), quros.end(), nullptr), static_cast<long>(quros.size()) - 1);
    EXPECT_EQ(matrix->findMatrixIf([](QuroCell* c) { return c->hasQuro(); })->getIndex(), (QuroCellIndex { 2, 4 }));
    EXPECT_EQ(matrix->findMatrixRandom([](QuroCell*) { return false; }), nullptr);

    // The pick is the engine's draw with its low bit dropped, modulo the list size.
    engine::setRandomSeed(1234);
    std::mt19937 expected(1234);
    const auto list = matrix->findMatrixList(everyOther);
    for (int i = 0; i < 5; ++i) {
        // Each pick has to take exactly one draw, or the two generators would drift apart from the
        // second round on.
        QuroCell* pick = matrix->findMatrixRandom(everyOther);
        EXPECT_EQ(pick, list[(expected() >> 1) % list.size()]);
    }
    matrix->release();
}

TEST(BoardCell, HexDistanceAndFlowDirections)
{
    QuroMatrix* matrix = QuroMatrix::create([](int) {});
    matrix->retain();
    ASSERT_TRUE(matrix->buildGrid(5));
    QuroCell* c = matrix->findMatrix(4, 4);
    struct Case {
        int l, r, distance;
    };
    // Steps with the same sign share moves, so the larger one counts: (6, 5) is 2 and 1 away,
    // giving 2. Steps with opposite signs add up: (2, 6) is -2 and +2 away, giving 4.
    for (const Case& k : { Case { 4, 4, 0 }, Case { 5, 5, 1 }, Case { 6, 5, 2 }, Case { 3, 5, 2 }, Case { 2, 6, 4 },
             Case { 0, 0, 4 }, Case { 8, 6, 4 } })
        EXPECT_EQ(c->getHexDistance(matrix->findMatrix(k.l, k.r)), k.distance) << k.l << "," << k.r;

    {
        // Direction 0 falls to the lower right, raising the right index, and direction 1 to the
        // lower left, raising the left index. The blocks end the first TestDirection before the
        // second one is made.
        TestDirection right(0);
        EXPECT_EQ(c->getCellInFallDirection(), matrix->findMatrix(4, 5));
        EXPECT_EQ(c->getCellInRiseDirection(), matrix->findMatrix(4, 3));
        EXPECT_EQ(QuroCell::getFallSide(), 3);
        EXPECT_EQ(QuroCell::getRiseSide(), 6);
    }
    {
        TestDirection left(1);
        EXPECT_EQ(c->getCellInFallDirection(), matrix->findMatrix(5, 4));
        EXPECT_EQ(c->getCellInRiseDirection(), matrix->findMatrix(3, 4));
        EXPECT_EQ(QuroCell::getFallSide(), 5);
        EXPECT_EQ(QuroCell::getRiseSide(), 2);
    }
    matrix->release();
}
