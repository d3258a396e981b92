// A boss turn dropping the multi-cell, joined, switch and box kinds: each lands as its own kind on
// a cell the boss covers (or the cell its dango head names), the dango head with its ball, and the
// boss's continuation runs once within its budget.
#include "../BoardPlayFixture.h"

#include "game/api/BossInfo.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"

#include <algorithm>

namespace {

class BossDropKindsTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        QuroGimmick::installBoardFactory();
    }
    void TearDown() override { QuroMatrix::setGimmickFactory(nullptr); }
};

TEST_F(BossDropKindsTest, EachKindLandsOnceAndTheTurnGoesOn)
{
    struct Case {
        GimmickId dropped;
        GimmickId shown; // the id the board holds after the drop
        bool ball; // a dango ball (4806) lies next to the head
        int cells = 1; // cells holding the id: an eclair or stick lies over its length
    };
    const Case cases[] = {
        { 2102, 2102, false, 2 },
        { 5214, 5214, false, 5 },
        { 4803, 4803, true },
        { 4805, 4805, true },
        { 223, 221, false },
        { 5131, 5131, false },
        { 5111, 5111, false },
        { 5250, 5250, false },
        { 3401, 3401, false },
        { 5101, 5101, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        play(9, 4);
        ASSERT_FALSE(HasFatalFailure());
        QuroCell* anchor = board->getBossCell();
        ASSERT_TRUE(anchor && anchor->getBoss());
        QuroBoss* boss = anchor->getBoss();
        BossInfo* bosses = BossInfo::getInstance();
        ASSERT_TRUE(bosses);
        MastList<BossAddGimmickMast> rows;
        rows.push_back(std::make_unique<BossAddGimmickMast>());
        rows.back()->setData(boss->getBossId(), 1, c.dropped, 999, 0, 100);
        bosses->setBossAddGimmickList(boss->getBossId(), std::move(rows));
        auto count = [this](GimmickId id, std::vector<QuroCell*>* where) {
            int n = 0;
            for (QuroCell* cell : board->getCellList())
                if (const QuroBase* g = cell->getGimmickLayer(); g && g->getGimmickId() == id) {
                    ++n;
                    if (where)
                        where->push_back(cell);
                }
            return n;
        };
        const int before = count(c.shown, nullptr);
        const int ballsBefore = count(4806, nullptr);
        int calls = 0;
        board->dropBossGimmicks(boss, [&calls] { ++calls; });
        for (int frame = 0; frame < 600 && calls == 0; ++frame)
            harness.stepFrames(1);
        harness.stepFrames(30);
        EXPECT_EQ(calls, 1);
        std::vector<QuroCell*> landed;
        EXPECT_EQ(count(c.shown, &landed), before + c.cells);
        std::vector<QuroCell*> balls;
        count(4806, &balls);
        ASSERT_EQ(balls.size(), static_cast<std::size_t>(ballsBefore + (c.ball ? 1 : 0)));
        if (c.ball && !landed.empty()) {
            EXPECT_TRUE(std::any_of(
                balls.begin(), balls.end(), [&landed](QuroCell* b) { return b->getHexDistance(landed.front()) == 1; }));
        }
    }
}

} // namespace
