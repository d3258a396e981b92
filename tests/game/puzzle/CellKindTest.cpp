// The cells' kind queries and the compound tests built on their slots.
#include "PuzzleTestPieces.h"

#include "game/puzzle/QuroCell.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names the slot an object is put into, since the same id can give a different answer in another
// slot.
enum class Put { Piece, Gimmick, Floor };

struct Placed {
    Put slot;
    GimmickId id;
};

// A cell holding the given objects (the pieces are kept alive by the fixture).
class CellKindTest : public testing::Test {
protected:
    // Fills the slots in list order and leaves the others empty. An id goes into whatever slot the
    // row names, even one where play would not put it.
    void fill(QuroCell& cell, std::initializer_list<Placed> objects)
    {
        for (const Placed& p : objects) {
            TestPiece* object = TestPiece::create(p.id);
            // One reference per object belongs to the fixture and is given back in its destructor.
            object->retain();
            kept.push_back(object);
            if (p.slot == Put::Piece)
                cell.setQuro(object);
            else if (p.slot == Put::Gimmick)
                cell.setGimmick(object);
            else
                cell.setFloorGimmick(object);
        }
    }
    // The cells are locals of the test bodies, so they are gone before the pieces are released,
    // and no cell is left with a pointer to a dead piece.
    ~CellKindTest() override
    {
        for (TestPiece* p : kept)
            p->release();
    }
    std::vector<TestPiece*> kept;
};

} // namespace

// Asks by name, as data would, and shows that a query looks at its own slot: 3602 counts as agar
// on the floor but not in the gimmick layer.
TEST_F(CellKindTest, QueriesAskTheirOwnSlot)
{
    // Columns: query, objects in the cell, answer.
    struct Case {
        const char* query;
        std::initializer_list<Placed> objects;
        bool answer;
    };
    // Two rows cover a slot that is hidden by another: fruit 4604 under gimmick 201 answers no,
    // and so does maker 891 together with a piece. Others mark the end of a range, such as 5269
    // against 5270 or 4203 against 4204. An unknown name answers false.
    const Case cases[] = {
        { "isAgarFloor", { { Put::Floor, 3602 } }, true },
        { "isAgarFloor", { { Put::Gimmick, 3602 } }, false },
        { "isNumberJellyFloor", { { Put::Floor, 5269 } }, true },
        { "isNumberJellyFloor", { { Put::Floor, 5270 } }, false },
        { "isFruit4604", { { Put::Floor, 4604 } }, true },
        { "isFruit4604", { { Put::Gimmick, 201 }, { Put::Floor, 4604 } }, false },
        { "isSakuraMochi5254To5256", { { Put::Gimmick, 5256 } }, true },
        { "isCottonCandyMaker", { { Put::Gimmick, 891 } }, true },
        { "isCottonCandyMaker", { { Put::Piece, 1 }, { Put::Gimmick, 891 } }, false },
        { "isGimmick1491Or1492", { { Put::Gimmick, 1492 } }, true },
        { "isDrumMaker", { { Put::Gimmick, 4203 } }, true },
        { "isDrumMaker", { { Put::Gimmick, 4204 } }, false },
        { "isDango4802To4805", { { Put::Gimmick, 4806 } }, false },
        { "isDango", { { Put::Gimmick, 4806 } }, true },
        { "isColorfulChocolate", { { Put::Floor, 5165 } }, false },
        { "isTaiyaki", {}, false },
        { "noSuchQuery", { { Put::Gimmick, 4806 } }, false },
    };
    for (const Case& c : cases) {
        // A fresh cell per row, so objects from the row before cannot affect the answer.
        QuroCell cell;
        fill(cell, c.objects);
        EXPECT_EQ(cell.answersKindQuery(c.query), c.answer) << c.query;
    }
    QuroCell cell;
    // The named methods are called directly here, with a floor and a gimmick in one cell, to show
    // that the two slots do not disturb each other.
    fill(cell, { { Put::Floor, 4401 }, { Put::Gimmick, 5180 } });
    EXPECT_TRUE(cell.isNeriameFloor());
    EXPECT_TRUE(cell.isTaiyaki());
    EXPECT_FALSE(cell.isExtendNeriameFloor());
    // Guards the table of names: a query added or removed has to change this count too.
    EXPECT_EQ(QuroCell::getKindQueryNames().size(), 51u);
}

// The three answers are independent of one another. A cola floor, for example, is no normal cell,
// but takes a chip and counts as a receiver or ingredient.
TEST_F(CellKindTest, CompoundTests)
{
    // Columns: objects, normal cell for spreading, chocolate chip place, receiver or ingredient.
    struct Case {
        const char* what;
        std::initializer_list<Placed> objects;
        bool normal;
        bool chip;
        bool receiverOrIngredient;
    };
    // A super piece and a quroppo piece refuse the chip though their cells are normal, while a
    // placeholder does the reverse. A floor ends normality, but fruit 4605 in the gimmick layer
    // does not.
    const Case cases[] = {
        { "an ordinary piece", { { Put::Piece, 1 } }, true, true, false },
        { "a super piece", { { Put::Piece, 20000 } }, true, false, false },
        { "a quroppo piece", { { Put::Piece, 11 } }, true, false, false },
        { "a placeholder piece", { { Put::Piece, 101 } }, false, true, false },
        { "any floor", { { Put::Floor, 301 } }, false, true, false },
        { "a juicer", { { Put::Floor, 1511 } }, false, false, true },
        { "a cola", { { Put::Floor, 4901 } }, false, true, true },
        { "a fruit in the gimmick layer", { { Put::Gimmick, 4605 } }, true, false, true },
        { "a number macaron", { { Put::Gimmick, 2703 } }, false, false, false },
        { "a turn switch", { { Put::Gimmick, 5133 } }, false, false, false },
        { "a maker", { { Put::Gimmick, 2202 } }, false, false, false },
    };
    for (const Case& c : cases) {
        QuroCell cell;
        fill(cell, c.objects);
        EXPECT_EQ(cell.isNormalQuroCell(), c.normal) << c.what;
        EXPECT_EQ(cell.canPlaceChocolateChip(), c.chip) << c.what;
        EXPECT_EQ(cell.isReceiverOrIngredientCell(), c.receiverOrIngredient) << c.what;
    }
    QuroCell cola;
    fill(cola, { { Put::Floor, 4901 } });
    // The cola was the last object filled in, so it is the last one kept. The query must return
    // that very object, not just say that one is there.
    EXPECT_EQ(cola.getGulpColaInFloor(), kept.back());
}
