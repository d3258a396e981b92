/*
 * Exercises how QuroMatrix puts pieces and gimmicks into cells, counts them, and removes or
 * replaces them, on a board built with size kind 5. The fixture installs a factory that makes
 * TestPiece objects, then builds a fresh matrix for each test; the tests place things by id and
 * read the result back from the cell's slots and the matrix counters. The factory is static on
 * QuroMatrix and captures the fixture, so it has to be cleared again in TearDown.
 */
#include "PuzzleTestPieces.h"

#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

namespace {

class PlacementTest : public testing::Test {
protected:
    void SetUp() override
    {
        QuroMatrix::setGimmickFactory([this](int id, int quroId, int) -> QuroBase* {
            ++made;
            // Id 777 plays a failed creation: the matrix gets null from the factory and addPiece
            // must pass that on as null, leaving the cell empty.
            return id == 777 ? nullptr : TestPiece::create(id, quroId);
        });
        matrix = QuroMatrix::create([](int) {});
        // The fixture keeps its own reference until TearDown, since a created object is otherwise
        // owned by nobody here.
        matrix->retain();
        ASSERT_TRUE(matrix->buildGrid(5));
    }
    void TearDown() override
    {
        matrix->release();
        QuroMatrix::setGimmickFactory(nullptr);
    }
    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }

    int made = 0;
    QuroMatrix* matrix = nullptr;
};

} // namespace

TEST_F(PlacementTest, AddPieceDispatchesByKind)
{
    struct Case {
        int id;
        bool piece; // lands in the piece slot
        bool exists; // an object is made
    };
    // Ids 201 and 301 show why the two flags are separate: an object is made, yet hasQuro stays
    // false because it lands outside the piece slot. Id 11 makes nothing at all.
    const Case cases[] = { { 1, true, true }, { 10002, true, true }, { 20000, true, true }, { 0, false, false },
        { 11, false, false }, { 21, false, false }, { 30001, false, false }, { 30004, false, false },
        { 99999, false, false }, { 201, false, true }, { 301, false, true }, { 777, false, false } };
    for (const Case& c : cases) {
        // A new grid for every row, otherwise the piece left by id 1 would still fill the slot
        // when id 0 is checked.
        ASSERT_TRUE(matrix->buildGrid(5));
        QuroBase* object = matrix->addPiece(at(2, 2), c.id, 4, 0);
        EXPECT_EQ(object != nullptr, c.exists) << c.id;
        EXPECT_EQ(at(2, 2)->hasQuro(), c.piece) << c.id;
        if (object) {
            EXPECT_EQ(object->getCell(), at(2, 2));
            EXPECT_EQ(object->getParent(), matrix);
        }
    }
    // A floor kind lands in the floor slot, a large kind in every covered cell.
    QuroBase* floor = matrix->addGimmickToCell(at(4, 4), 301);
    EXPECT_EQ(at(4, 4)->getFloorGimmick(), floor);
    EXPECT_EQ(at(4, 4)->getGimmickLayer(), nullptr);
    QuroBase* large = matrix->addGimmickToCell(at(6, 6), 1101);
    for (QuroCell* c : { at(6, 6), at(7, 7), at(7, 6), at(6, 7) })
        EXPECT_EQ(c->getGimmickLayer(), large);
    // At the bottom corner three covered cells are off the board and skipped.
    QuroBase* edge = matrix->addGimmickToCell(at(8, 8), 1101);
    EXPECT_EQ(at(8, 8)->getGimmickLayer(), edge);
}

TEST_F(PlacementTest, CountersAndRemoval)
{
    matrix->addGimmickToCell(at(1, 1), 5270);
    EXPECT_EQ(matrix->getExtendNeriameCount(), 2); // the first counts twice
    QuroBase* second = matrix->addGimmickToCell(at(1, 2), 5270);
    EXPECT_EQ(matrix->getExtendNeriameCount(), 3);
    // Deleting moves one from the live count to the deleted count: 3 becomes 2, and 0 becomes 1.
    matrix->countDeletedGimmick(second);
    EXPECT_EQ(matrix->getExtendNeriameCount(), 2);
    EXPECT_EQ(matrix->getExtendNeriameDeletedCount(), 1);
    QuroBase* cotton = matrix->addGimmickToCell(at(2, 1), 801);
    EXPECT_EQ(matrix->getCottonCandyCount(), 1);
    matrix->countDeletedGimmick(cotton);
    EXPECT_EQ(matrix->getCottonCandyDeletedCount(), 1);

    QuroBase* placeholder = matrix->addGimmickToCell(at(3, 3), 101);
    // removeQuro leaves an object alone when it sits in the gimmick layer.
    matrix->removeQuro(placeholder);
    EXPECT_EQ(at(3, 3)->getGimmickLayer(), placeholder);

    QuroBase* piece = matrix->addQuro(at(3, 4), 1, 6);
    EXPECT_TRUE(matrix->isTappableNormalQuro(at(3, 4), 6));
    EXPECT_FALSE(matrix->isTappableNormalQuro(at(3, 4), 7));
    EXPECT_FALSE(matrix->isTappableNormalQuro(at(0, 0), 6));
    matrix->addGimmickToCell(at(3, 4), 201); // a cover holds the piece
    EXPECT_FALSE(matrix->isTappableNormalQuro(at(3, 4), 6));
    EXPECT_FALSE(piece->isUncovered());
    matrix->addGimmickToCell(at(3, 4), 4401); // except a neriame...
    EXPECT_FALSE(piece->isSelectable(nullptr)); // ...but the gimmick layer still answers first

    int done = 0;
    matrix->replaceCellContents(at(3, 4), 10001, 0, [&] { ++done; });
    // No frames are stepped, so the callback must have run before replaceCellContents returned.
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(at(3, 4)->hasQuro());
    EXPECT_EQ(at(3, 4)->getQuro()->getGimmickId(), 10001);
    EXPECT_EQ(at(3, 4)->getGimmickLayer(), nullptr);
    EXPECT_EQ(piece->getParent(), nullptr);

    // An empty cell has nothing to clear, but the callback still runs, taking done from 1 to 2.
    matrix->replaceCellContents(at(0, 0), 201, 0, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_NE(at(0, 0)->getGimmickLayer(), nullptr);
}
