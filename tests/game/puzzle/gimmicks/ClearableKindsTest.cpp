// The collecting, spreading and parfait kinds that neighbouring groups hit can finish a mission of
// their counted id: one tap of a pair beside it (or on it, for a floor) on a stage whose only
// mission is one of that id. Bottles and the jelly material break only when hit directly.
#include "../BoardPlayFixture.h"

#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"

#include <fstream>
#include <sstream>

namespace {

class ClearableKindsTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        QuroGimmick::installBoardFactory();
        std::ifstream in(ZQ2_SAMPLE_MASTER);
        std::stringstream buffer;
        buffer << in.rdbuf();
        master = buffer.str();
    }
    void TearDown() override { QuroMatrix::setGimmickFactory(nullptr); }
    // The sample stage 1 with its one mission asking for one of counted.
    void playFor(GimmickId counted)
    {
        std::string text = master;
        const std::string from = "\"stageMissionId\": 1, \"gimmickId\": 1, \"quroId\": 0, \"bossId\": 0, \"count\": 12";
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(),
            "\"stageMissionId\": 1, \"gimmickId\": " + std::to_string(counted)
                + ", \"quroId\": 0, \"bossId\": 0, \"count\": 1");
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(text, error)) << error;
        play(1, 6);
    }

    std::string master;
};

TEST_F(ClearableKindsTest, OneTapFinishesTheMissionOfEachKind)
{
    struct Case {
        GimmickId placed;
        GimmickId counted;
        bool floor; // lies under the tapped quro
    };
    const Case cases[] = {
        { 1991, 1901, false },
        { 3791, 3701, false },
        { 5120, 5120, false },
        { 3201, 3201, false },
        { 4401, 4401, true },
        { 5270, 5270, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed);
        playFor(c.counted);
        ASSERT_FALSE(HasFatalFailure());
        // The kind at (2, 2) (a parfait spans (2, 2) to (3, 3)) or under (2, 3); the pair on
        // (2, 3) and (2, 4).
        const bool large = GimmickInfo::isLargeGimmick(c.placed);
        std::vector<QuroCell*> covered { at(2, 2) };
        if (large)
            covered = { at(2, 2), at(3, 3), at(3, 2), at(2, 3) };
        QuroCell* first = large ? at(2, 4) : at(2, 3);
        QuroCell* second = large ? at(1, 4) : at(2, 4);
        QuroBase* g = nullptr;
        if (c.floor) {
            g = board->addGimmickToCell(first, c.placed);
        } else {
            for (QuroCell* cell : covered)
                if (QuroBase* p = cell->getQuro())
                    p->removeFromBoard();
            g = board->addGimmickPiece(at(2, 2), c.placed, 0, 0);
        }
        ASSERT_TRUE(g);
        int pairCharacter = 1;
        if (auto* parfait = dynamic_cast<QuroGimmickParfaitPortrait*>(g))
            pairCharacter = parfait->getTargetQuroId(0);
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* quro = cell->getQuro();
            if (!quro || quro->getGimmickId() != 1)
                continue;
            const int l = cell->getLeftIndex();
            const int r = cell->getRightIndex();
            quro->removeFromBoard();
            const bool pair = cell == first || cell == second;
            board->addQuro(cell, 1, pair ? pairCharacter : 90 + (l + r) % 3);
        }
        board->scanQuroGroupList();
        ASSERT_TRUE(harness.tap(first->getLeftIndex(), first->getRightIndex()));
        harness.runUntilIdle(20000);
        EXPECT_EQ(game().getMissionRemainCount(c.counted, -1), 0);
        EXPECT_TRUE(harness.hasEnded());
    }
}

TEST_F(ClearableKindsTest, ATapOnAKindIsIgnoredAndATurnEndLeavesItInPlace)
{
    for (GimmickId id : { 1991, 3791, 4402, 5271, 311, 5120, 3202 }) {
        SCOPED_TRACE(id);
        playFor(1);
        ASSERT_FALSE(HasFatalFailure());
        for (QuroCell* cell : { at(2, 2), at(3, 3), at(3, 2), at(2, 3) })
            if (QuroBase* quro = cell->getQuro())
                quro->removeFromBoard();
        QuroBase* g = board->addGimmickPiece(at(2, 2), id, 0, 0);
        ASSERT_TRUE(g);
        const int moves = game().getMovesUsed();
        harness.tap(2, 2);
        harness.runUntilIdle(20000);
        EXPECT_EQ(at(2, 2)->getGimmickLayer(), g);
        EXPECT_EQ(game().getMovesUsed(), moves);
        // A turn elsewhere that does not touch it.
        QuroCell* far = harness.findLargestGroupCell();
        ASSERT_TRUE(far);
        if (far->getHexDistance(at(2, 2)) > 3) {
            ASSERT_TRUE(harness.tap(far->getLeftIndex(), far->getRightIndex()));
            harness.runUntilIdle(20000);
            EXPECT_TRUE(harness.isWaitingForTap() || harness.hasEnded());
            EXPECT_EQ(at(2, 2)->getGimmickLayer(), g);
        }
    }
}

// The multi-cell, joined and sweets box kinds: taps of a pair beside the kind at (2, 2), the pair
// laid anew before each tap, finish a one-count mission of the id it counts within the taps its
// hits need (a part laid alone is its own one-cell eclair or stick).
TEST_F(ClearableKindsTest, TapsBesideALinkedKindFinishItsMission)
{
    struct Case {
        GimmickId placed;
        GimmickId counted;
        int taps;
    };
    const Case cases[] = {
        { 2102, 2101, 1 },
        { 5211, 5211, 1 },
        { 4803, 4801, 1 },
        { 5111, 5111, 1 },
        { 5250, 5250, 1 },
        { 5101, 5101, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed);
        playFor(c.counted);
        ASSERT_FALSE(HasFatalFailure());
        if (QuroBase* p = at(2, 2)->getQuro())
            p->removeFromBoard();
        ASSERT_TRUE(board->addGimmickPiece(at(2, 2), c.placed, 0, 0));
        int taps = 0;
        while (taps < 6 && game().getMissionRemainCount(c.counted, -1) > 0 && harness.isWaitingForTap()) {
            for (QuroCell* cell : board->getCellList()) {
                QuroBase* quro = cell->getQuro();
                if (!quro || quro->getGimmickId() != 1)
                    continue;
                const int l = cell->getLeftIndex();
                const int r = cell->getRightIndex();
                quro->removeFromBoard();
                const bool pair = cell == at(2, 3) || cell == at(2, 4);
                board->addQuro(cell, 1, pair ? 1 : 90 + (l + r) % 3);
            }
            board->scanQuroGroupList();
            ++taps;
            if (!harness.tap(2, 3))
                break;
            harness.runUntilIdle(20000);
        }
        EXPECT_EQ(game().getMissionRemainCount(c.counted, -1), 0);
        EXPECT_EQ(taps, c.taps);
        EXPECT_TRUE(harness.hasEnded());
    }
}

} // namespace
