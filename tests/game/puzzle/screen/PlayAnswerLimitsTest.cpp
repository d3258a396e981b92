// Answers at the edge of their range reaching the play window: the moves a bought continue adds
// come from the answer and never wrap the play's move limit around.
#include "game/puzzle/screen/PlayDialogs.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include <climits>

namespace {

using PlayAnswerLimitsTest = playwindow::Fixture;

TEST_F(PlayAnswerLimitsTest, ContinueMovesSaturateTheMoveLimit)
{
    openWindow(9);
    GameData& game = *GameData::getInstance();
    const int base = game.getMoveLimit();
    wnd->onGameEnd(112);
    settleUntil([this] { return topDialog<ContinueDialog>() != nullptr; });
    ContinueDialog* offer = topDialog<ContinueDialog>();
    ASSERT_NE(offer, nullptr);
    offer->close(RESULT_OK);
    settle(20);
    answerBuy(0, R"({"systemResultCode": 0, "continueAddMove": 2147483647})");
    settle(60);
    EXPECT_EQ(game.getMoveLimit(), INT_MAX);
    EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap) << "the play goes on";
    EXPECT_GT(base, 0);

    struct Case {
        int limit;
        int added;
        int expected;
    };
    for (const Case& c : { Case { 20, 5, 25 }, Case { INT_MAX - 1, 9, INT_MAX }, Case { INT_MIN + 2, -9, INT_MIN },
             Case { 20, -25, -5 } }) {
        game.setMoveLimit(c.limit);
        game.addMoveLimit(c.added);
        EXPECT_EQ(game.getMoveLimit(), c.expected) << c.limit << " + " << c.added;
    }
}

} // namespace
