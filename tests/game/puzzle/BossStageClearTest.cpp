// The sample's boss stage played to its end by taps aimed at the boss: the first boss falls in
// phase 1; on an extended stage the second comes in on its row's cell; the board ends cleared
// (110) however the last boss falls: by a tap, by the last move's tap, or at the end of a refill
// (as a delivery beats it).
#include "BoardPlayFixture.h"

#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroGroup.h"

#include <functional>
#include <string>

namespace {

constexpr int kBossStage = 9;
constexpr unsigned kSeed = 5;
constexpr int kMoves = 60;

class BossStageClearTest : public BoardPlayTest {
protected:
    QuroBoss* boss() const { return board->getBossCell() ? board->getBossCell()->getBoss() : nullptr; }
    // The tap a player aims at the boss: a group that hits it before one that does not, a super
    // piece first, then the biggest.
    QuroCell* aimedCell(bool mustHitBoss) const
    {
        QuroBoss* standing = boss();
        QuroCell* best = nullptr;
        int bestScore = 0;
        for (QuroCell* cell : board->getCellList()) {
            QuroGroup* group = cell->getQuro() ? board->findQuroGroup(cell) : nullptr;
            if (!group)
                continue;
            const bool hits = standing && group->checkHitBoss(standing);
            if (mustHitBoss && !hits)
                continue;
            const bool super = cell->getQuro()->isSpecialQuro();
            const int score
                = (hits ? 1000 : 0) + (super ? 500 : 0) + static_cast<int>(group->getMemberCells().size());
            if (score > bestScore) {
                bestScore = score;
                best = cell;
            }
        }
        return best;
    }
    // A group that does not touch the boss.
    QuroCell* missingCell() const
    {
        for (QuroCell* cell : board->getCellList())
            if (QuroGroup* group = cell->getQuro() ? board->findQuroGroup(cell) : nullptr;
                group && !group->checkHitBoss(boss()))
                return cell;
        return nullptr;
    }
    bool tapAimed()
    {
        QuroCell* cell = aimedCell(false);
        return cell && harness.tap(cell->getLeftIndex(), cell->getRightIndex());
    }
    // A new player's three characters in the team (their scores set the boss's damage), and
    // moves enough for the greedy taps: how many are left does not change a boss stage's end.
    bool start(bool extended)
    {
        std::string error;
        harness.setMapAllFlagged(extended);
        if (!harness.start({ kBossStage, kSeed, {}, { 1, 2, 3 }, {} }, error))
            return false;
        board = harness.getBoard();
        game().setMoveLimit(kMoves);
        return true;
    }
    // Taps toward the boss while the play goes on and goOn holds.
    void playWhile(const std::function<bool()>& goOn)
    {
        for (int taps = 0; taps < kMoves && !harness.hasEnded() && goOn(); ++taps)
            if (!tapAimed())
                return;
    }
    bool reachPhaseTwo()
    {
        if (!start(true))
            return false;
        playWhile([this] { return game().getPhase() == 1; });
        return game().getPhase() == 2 && harness.isWaitingForTap();
    }
    std::string where() const
    {
        std::string remain;
        for (std::size_t i = 0; i < game().getRule().getMissions().size(); ++i)
            remain += " " + std::to_string(game().getMissionRemainCountAt(static_cast<int>(i)));
        return "boss hp " + std::to_string(boss() ? boss()->getHitPoint() : -1) + ", missions" + remain + ", phase " + std::to_string(game().getPhase()) + ", " + std::to_string(harness.getMovesUsed())
            + " moves used, end " + std::to_string(harness.getEndCode()) + "\n" + harness.dump();
    }
};

TEST_F(BossStageClearTest, TheStageClearsOnceItsBossesFallAndTheSecondComesOnlyOnAnExtendedStage)
{
    for (bool extended : { false, true }) {
        SCOPED_TRACE(extended ? "extended" : "not extended");
        ASSERT_TRUE(start(extended));
        playWhile([this] { return game().getPhase() == 1; });
        if (extended) {
            // The second boss lands on its row's cell once the first has fallen.
            ASSERT_EQ(game().getPhase(), 2) << where();
            ASSERT_TRUE(harness.isWaitingForTap()) << where();
            QuroBoss* second = boss();
            ASSERT_TRUE(second) << where();
            EXPECT_EQ(second->getBossId(), 2);
            EXPECT_EQ(board->getBossCell()->getLeftIndex(), 1);
            EXPECT_EQ(board->getBossCell()->getRightIndex(), 1);
            EXPECT_EQ(second->getHitPoint(), 80000);
            playWhile([] { return true; });
        }
        EXPECT_EQ(harness.getEndCode(), 110) << where();
        EXPECT_EQ(harness.getEndCalls(), 1);
        EXPECT_EQ(game().getPhase(), extended ? 2 : 1);
        EXPECT_FALSE(board->hasBoss());
        EXPECT_TRUE(game().isAllMissionComplete());
    }
}

TEST_F(BossStageClearTest, TheStageEndsClearedHoweverTheLastBossFalls)
{
    enum class Fall { LastMoveTap, RefillEnd };
    struct Case {
        const char* name;
        Fall fall;
    };
    const Case cases[] = { { "the last move's tap", Fall::LastMoveTap }, { "the end of a refill", Fall::RefillEnd } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(reachPhaseTwo()) << where();
        QuroBoss* last = boss();
        ASSERT_TRUE(last);
        switch (c.fall) {
        case Fall::LastMoveTap: {
            game().setMovesUsed(game().getMoveLimit() - 1);
            last->setHitPoint(1);
            QuroCell* cell = aimedCell(true);
            ASSERT_TRUE(cell) << where();
            ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
            EXPECT_EQ(harness.getMovesUsed(), game().getMoveLimit());
            break;
        }
        case Fall::RefillEnd: {
            QuroCell* cell = missingCell();
            ASSERT_TRUE(cell) << where();
            board->quroOnTapped(cell->getQuro());
            ASSERT_NE(board->getMatrixState(), QuroMatrix::WaitTap);
            // Points brought beside the passable boss while the tap's refill runs use it up.
            last->setHitPoint(0);
            last->addHitCombo();
            harness.runUntilIdle();
            break;
        }
        }
        EXPECT_EQ(harness.getEndCode(), 110) << where();
        EXPECT_EQ(harness.getEndCalls(), 1);
        EXPECT_FALSE(board->hasBoss());
        EXPECT_TRUE(game().isAllMissionComplete());
    }
}

} // namespace
