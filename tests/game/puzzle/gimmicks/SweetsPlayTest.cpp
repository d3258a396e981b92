// Stages with sticks, eclairs, dango, joined sweets, switches and boxes laid out from stage rows
// and played through the board: long kinds at the board's edge, and a mission of each counted
// kind finished.
#include "../BoardPlayFixture.h"

#include "game/api/GimmickInfo.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"

#include <fstream>
#include <sstream>
#include <tuple>

namespace {

std::string sweetsRow(int gimmickId, int l, int r, int value = 0)
{
    std::ostringstream out;
    out << "{\"stageId\": 1, \"gimmickId\": " << gimmickId
        << ", \"quroIndex\": 999, \"bossId\": 0, \"value\": " << value << ", \"initialLeftIndex\": " << l
        << ", \"initialRightIndex\": " << r << ", \"phase\": 1}";
    return out.str();
}

bool sweetsReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

struct SweetsPlaced {
    int id;
    int l;
    int r;
    int value;
};

class SweetsPlayTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        QuroGimmick::installBoardFactory();
        // Their rows go in place of the character rows of stage 1 as it was written: one on every cell.
        std::ifstream in(ZQ2_FROZEN_MASTER);
        std::stringstream buffer;
        buffer << in.rdbuf();
        master = buffer.str();
    }
    void TearDown() override { QuroMatrix::setGimmickFactory(nullptr); }
    // Stage 1 (a 5 x 5 board) with these rows in place of quro rows, and one mission.
    void load(const std::vector<SweetsPlaced>& rows, int missionId = 1, int count = 12)
    {
        std::string text = master;
        for (const SweetsPlaced& p : rows)
            ASSERT_TRUE(sweetsReplaceOnce(text, sweetsRow(1, p.l, p.r), sweetsRow(p.id, p.l, p.r, p.value))) << p.id;
        ASSERT_TRUE(sweetsReplaceOnce(text,
            "\"stageMissionId\": 1, \"gimmickId\": 1, \"quroId\": 0, \"bossId\": 0, \"count\": 12",
            "\"stageMissionId\": 1, \"gimmickId\": " + std::to_string(missionId)
                + ", \"quroId\": 0, \"bossId\": 0, \"count\": " + std::to_string(count)));
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(text, error)) << error;
    }
    GimmickId idAt(int l, int r) const
    {
        const QuroBase* g = at(l, r)->getGimmickLayer();
        return g ? g->getGimmickId() : 0;
    }
    void turnEnds(const char* what)
    {
        harness.runUntilIdle(20000);
        ASSERT_TRUE(harness.isWaitingForTap() || harness.hasEnded()) << what << "\n" << harness.dump();
    }

    std::string master;
};

TEST_F(SweetsPlayTest, LongKindsAndDangoLayOutAtTheEdgeAndEveryTurnEnds)
{
    // 2102 from (3, 4) down-left to (4, 4); 2119 from (1, 3) runs off the board after (1, 4);
    // 5211 from (4, 0) has no room for its end; 5228 from (0, 2) stops after (0, 4); a dango
    // head at (2, 0) with its ball at (2, 1).
    load({ { 2102, 3, 4, 0 }, { 2119, 1, 3, 0 }, { 5211, 4, 0, 0 }, { 5228, 0, 2, 0 }, { 4803, 2, 0, 0 },
        { 4806, 2, 1, 0 }, { 5131, 4, 2, 0 }, { 223, 2, 3, 401 } });
    for (unsigned seed : { 1u, 2u, 3u }) {
        SCOPED_TRACE(seed);
        play(1, seed);
        ASSERT_TRUE(harness.isWaitingForTap());
        // The start waits for the last pop-up, the parts of the long kinds included.
        for (QuroCell* cell : board->getCellList())
            for (QuroBase* o : { cell->getQuro(), cell->getGimmickLayer(), cell->getFloorGimmick() }) {
                EXPECT_FALSE(o && piecemotion::isPoppingUp(o)) << cell->getLeftIndex() << " " << cell->getRightIndex();
            }
        struct Expect {
            int l;
            int r;
            GimmickId id;
        };
        for (const Expect e : { Expect { 3, 4, 2102 }, { 4, 4, 2102 }, { 1, 3, 2119 }, { 1, 4, 2119 }, { 4, 0, 5211 },
                 { 0, 2, 5228 }, { 0, 3, 5228 }, { 0, 4, 5228 }, { 2, 0, 4803 }, { 2, 1, 4806 }, { 2, 3, 221 } }) {
            EXPECT_EQ(idAt(e.l, e.r), e.id) << e.l << " " << e.r;
            EXPECT_EQ(at(e.l, e.r)->getQuro(), nullptr) << e.l << " " << e.r;
        }
        auto* eclairEnd = dynamic_cast<QuroGimmickCreamEclair*>(at(1, 4)->getGimmickLayer());
        ASSERT_TRUE(eclairEnd);
        EXPECT_EQ(eclairEnd->getPartIndex(), 3);
        EXPECT_EQ(eclairEnd->getRemainingHitCount(), 2);
        auto* ball = dynamic_cast<QuroGimmickDango*>(at(2, 1)->getGimmickLayer());
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->getHeadCell(), at(2, 0)) << "the layout links the dango";
        for (int move = 0; move < 12 && !harness.hasEnded(); ++move) {
            QuroCell* cell = harness.findLargestGroupCell();
            if (!cell)
                break;
            ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
            turnEnds("after a tap");
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(SweetsPlayTest, MissionsOfTheseKindsCanBeFinished)
{
    struct Case {
        int mission;
        std::vector<SweetsPlaced> rows;
        std::vector<std::pair<int, int>> hits; // cells whose gimmick is hit directly, in order
    };
    const Case cases[] = {
        { 2101, { { 2102, 1, 1, 0 } }, { { 1, 1 }, { 2, 1 } } },
        { 4801, { { 4803, 1, 1, 0 }, { 4806, 1, 2, 0 } }, { { 1, 2 }, { 1, 1 } } },
        { 3401, { { 3402, 1, 1, 0 } }, { { 1, 1 } } },
        { 5101, { { 5102, 1, 1, 0 } }, { { 1, 1 } } },
        { 5212, { { 5212, 1, 1, 0 } }, { { 1, 1 }, { 2, 1 }, { 3, 1 } } },
        { 5111, { { 5111, 1, 1, 0 } }, { { 1, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        load(c.rows, c.mission, c.mission == 5212 ? 3 : 1);
        play(1, 6);
        for (const auto& [l, r] : c.hits) {
            QuroBase* g = at(l, r)->getGimmickLayer();
            ASSERT_TRUE(g) << l << " " << r;
            int calls = 0;
            g->deleteGimmick([&calls] { ++calls; }, 0);
            for (int i = 0; i < 400 && calls == 0; ++i)
                harness.stepFrames(1);
            EXPECT_EQ(calls, 1);
            harness.stepFrames(60);
        }
        EXPECT_EQ(game().getMissionRemainCount(c.mission, -1), 0);
    }
}

} // namespace
