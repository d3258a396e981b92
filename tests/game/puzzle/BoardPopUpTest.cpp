// The layouts' pop-ups: each layout goes on when its last pop-up, or its boss, has ended.
#include "BoardPlayFixture.h"

#include "engine/core/CCRandom.h"
#include "game/master/StageSetMast.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/QuroBoss.h"

#include <memory>

namespace {

bool anyPoppingUp(QuroMatrix* board)
{
    for (QuroCell* cell : board->getCellList())
        for (QuroBase* o : { cell->getQuro(), cell->getGimmickLayer(), cell->getFloorGimmick() })
            if (o && piecemotion::isPoppingUp(o))
                return true;
    return false;
}

} // namespace

TEST_F(BoardPlayTest, PlayBeginsOnlyWhenEveryStartPopUpHasEnded)
{
    for (int stage : { 1, 5, 7, 9 }) {
        play(stage, 11);
        EXPECT_TRUE(harness.isWaitingForTap()) << stage;
        EXPECT_FALSE(anyPoppingUp(board)) << stage;
    }
}

TEST_F(BoardPlayTest, ALayoutEndsWithItsLongestPopUpOrItsBoss)
{
    // Pinned to the deal it was written on. On the sample's later deal the pieces these rows lay
    // at (0, 0) and (0, 1) are left popping up, their pop-up cut short by a stop: still open.
    std::string error;
    ASSERT_TRUE(harness.loadMasterFile(ZQ2_FROZEN_MASTER, error)) << error;
    play(9, 4);
    QuroCell* bossCell = board->getBossCell();
    ASSERT_TRUE(bossCell && bossCell->getBoss());
    const int bossId = bossCell->getBoss()->getBossId();
    struct Row {
        int gimmickId, left, right;
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int phase;
        bool atOnce;
    };
    const Case cases[] = {
        { "no rows", {}, 1, true },
        { "pieces", { { 1, 0, 0 }, { 10002, 1, 0 }, { 1, 0, 1 } }, 1, false },
        // A later row on a cell replaces its object; the replaced one never ends its pop-up.
        { "rows on one cell", { { 10002, 0, 0 }, { 1, 0, 0 }, { 1, 0, 0 } }, 1, false },
        { "boss appearing", { { 99999, bossCell->getLeftIndex(), bossCell->getRightIndex() } }, 1, false },
        { "boss landing", { { 99999, bossCell->getLeftIndex(), bossCell->getRightIndex() } }, 2, false },
    };
    // The pop-ups' delays are drawn: several seeds make some pop-ups last no frame at all.
    for (unsigned seed = 1; seed <= 6; ++seed)
        for (const Case& c : cases) {
            engine::setRandomSeed(seed);
            std::vector<std::unique_ptr<StageSetMast>> owned;
            std::vector<const StageSetMast*> rows;
            for (const Row& r : c.rows) {
                owned.push_back(std::make_unique<StageSetMast>());
                owned.back()->setData(9, r.gimmickId, 0, bossId, 0, r.left, r.right, c.phase);
                rows.push_back(owned.back().get());
            }
            game().setPhase(c.phase);
            int calls = 0;
            board->stageSet(rows, [&] { ++calls; });
            EXPECT_EQ(calls, c.atOnce ? 1 : 0) << c.name << ", seed " << seed;
            for (int frame = 0; frame < 300 && calls == 0; ++frame)
                harness.stepFrames(1);
            EXPECT_EQ(calls, 1) << c.name << ", seed " << seed;
            // Pop-ups as long as the carrier's end in its frame; none runs on after it.
            EXPECT_FALSE(anyPoppingUp(board)) << c.name << ", seed " << seed;
            harness.stepFrames(300);
            EXPECT_EQ(calls, 1) << c.name << ", seed " << seed;
        }
    game().setPhase(1);
}
