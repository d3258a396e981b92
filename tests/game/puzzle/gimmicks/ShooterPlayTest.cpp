// A stage with the shooting, dropping and sweet kinds played through the board: every turn ends.
#include "../BoardPlayFixture.h"

#include "game/puzzle/QuroBase.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"

#include <fstream>
#include <sstream>

namespace {

// The text serves both as the search key and as its replacement, so spacing, field order and the
// fixed values must match the master's rows to the letter.
std::string shooterRow(int gimmickId, int l, int r)
{
    std::ostringstream out;
    out << "{\"stageId\": 1, \"gimmickId\": " << gimmickId << ", \"quroIndex\": 999, \"bossId\": 0, \"value\": 0, "
        << "\"initialLeftIndex\": " << l << ", \"initialRightIndex\": " << r << ", \"phase\": 1}";
    return out.str();
}

// Plays whole stages on a master whose rows were swapped in memory; the file itself is not
// changed.
class ShooterPlayTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        QuroGimmick::installBoardFactory();
        // Their rows go in place of the character rows of stage 1 as it was written: one on every cell.
        std::ifstream in(ZQ2_FROZEN_MASTER);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string master = buffer.str();
        const std::tuple<int, int, int> kinds[] = { { 1001, 0, 4 }, { 3101, 4, 0 }, { 2701, 4, 4 }, { 2704, 0, 0 },
            { 1801, 0, 2 }, { 5161, 3, 1 }, { 5162, 1, 4 }, { 3902, 2, 4 }, { 5201, 4, 2 } };
        for (const auto& [id, l, r] : kinds) {
            const std::string from = shooterRow(1, l, r);
            const std::size_t at = master.find(from);
            // A row that is not found stops the set-up, as the stage would otherwise be played
            // without that kind.
            ASSERT_NE(at, std::string::npos) << id;
            master.replace(at, from.size(), shooterRow(id, l, r));
        }
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(master, error)) << error;
    }
    void TearDown() override { QuroMatrix::setGimmickFactory(nullptr); }
};

TEST_F(ShooterPlayTest, EveryTurnEnds)
{
    for (unsigned seed : { 1u, 2u, 3u, 4u, 5u }) {
        SCOPED_TRACE(seed);
        play(1, seed);
        // Proves that the swapped rows reached the board before any turn is judged.
        ASSERT_TRUE(dynamic_cast<QuroGimmickRocketCandy*>(at(4, 4)->getGimmickLayer()));
        // Stops after 22 moves, at the end of the stage, or when no group is left to tap.
        for (int move = 0; move < 22 && !harness.hasEnded(); ++move) {
            QuroCell* cell = harness.findLargestGroupCell();
            if (!cell)
                break;
            ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
            harness.runUntilIdle(20000);
            // Idle alone is not enough: the turn must have given control back to the player or
            // ended the stage. The dump shows where it hangs.
            ASSERT_TRUE(harness.isWaitingForTap() || harness.hasEnded()) << harness.dump();
            // Covers all the rocket variants; a hit on a fired rocket must not push its count
            // below 0.
            for (QuroCell* c : board->getGimmickCellList({ { 2701, 2706 } }))
                EXPECT_GE(c->getGimmickLayer()->getLaunchCount(), 0);
        }
    }
}

} // namespace
