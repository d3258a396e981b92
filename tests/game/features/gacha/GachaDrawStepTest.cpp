// The step a draw answer leads to, and where a skill gauge starts and ends.
#include "game/api/ClientState.h"
#include "game/api/QuroInfo.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillGrowthMast.h"

#include <gtest/gtest.h>

namespace {

using Kind = GachaWnd::DrawKind;
using Step = GachaWnd::AnswerStep;

// The same code can lead to different steps by kind: 11101 is Complete for a Box but Success for a
// Serial, while 11103 is the reverse. The spotlight flag turns a Single's code 0 into Complete,
// yet leaves a Serial's at Success.
TEST(GachaDrawStep, AnswerCodesLeadByTheDrawsKind)
{
    struct Case {
        Kind kind;
        int code;
        bool spotlightEmpty;
        Step step;
    };
    const Case cases[] = {
        { Kind::Single, 0, false, Step::Success },
        { Kind::Single, 0, true, Step::Complete },
        { Kind::Single, 11001, false, Step::Complete },
        { Kind::Serial, 11103, false, Step::Complete },
        { Kind::Start, 11002, false, Step::OutOfTerm },
        { Kind::Serial, 11101, false, Step::Success },
        { Kind::Serial, 0, true, Step::Success },
        { Kind::Box, 11001, false, Step::Success },
        { Kind::Box, 11103, false, Step::Success },
        { Kind::Box, 11101, false, Step::Complete },
        { Kind::Box, 11002, false, Step::OutOfTerm },
    };
    for (const Case& c : cases) {
        // Every row shares one expectation, so the trace is what tells which row failed; the kind
        // is printed as its number.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.code << " " << c.spotlightEmpty);
        EXPECT_EQ(GachaWnd::answerStep(c.kind, c.code, c.spotlightEmpty), c.step);
    }
}

// Read from the answer itself: its code, its spotlight flag and, for a box, its place.
TEST(GachaDrawStep, AnswersReadFromTheirText)
{
    struct Case {
        Kind kind;
        const char* answer;
        Step step;
    };
    // For a box, code 0 is not enough: quroId and order must both be there, and quroId as a
    // number, so "8" in quotes gives Unplaced. A refusal code is judged without a place, as 11101
    // alone gives Complete. Text that cannot be parsed counts as a success for a Single but as
    // Unplaced for a Box.
    const Case cases[] = {
        { Kind::Single, R"({"systemResultCode":0,"quroId":3})", Step::Success },
        { Kind::Single, R"({"systemResultCode":0,"isSpotlightGachaEmpty":1})", Step::Complete },
        { Kind::Serial, R"({"systemResultCode":0,"isSpotlightGachaEmpty":1})", Step::Success },
        { Kind::Start, R"({"systemResultCode":11002,"quroId":4})", Step::OutOfTerm },
        { Kind::Box, R"({"systemResultCode":0,"quroId":8,"order":3})", Step::Success },
        { Kind::Box, R"({"systemResultCode":0,"quroId":"8","order":3})", Step::Unplaced },
        { Kind::Box, R"({"systemResultCode":0,"quroId":8})", Step::Unplaced },
        { Kind::Box, R"({"systemResultCode":11101})", Step::Complete },
        { Kind::Box, R"({"systemResultCode":11002})", Step::OutOfTerm },
        { Kind::Single, "not json", Step::Success },
        { Kind::Box, "", Step::Unplaced },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(GachaWnd::answerStepOf(c.kind, c.answer), c.step);
    }
}

class GachaGaugeFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The fixture's own state stands in as the shared instance, so the records added here are
        // the ones looked up; the one it displaced is kept for TearDown.
        previous = ClientState::setInstance(&state);
        auto* quro = new QuroMast();
        quro->quroId = 5;
        quro->activeSkillGrowthId = 9;
        quro->maxSkillLv = 6;
        state.getQuroInfo()->quroMastMap.add(quro);
    }
    // The state dies with the fixture, so the shared instance must be put back before then.
    void TearDown() override { ClientState::setInstance(previous); }
    // Adds one step of growth 9, the id the character's active skill uses: the level is reached
    // once the copy count is at least the required one.
    void growth(int level, int required)
    {
        auto* row = new QuroSkillGrowthMast();
        row->skillGrowthId = 9;
        row->level = level;
        row->requiredLevel = required;
        state.getQuroInfo()->quroSkillGrowthMastMap.add(row);
    }
    ClientState state;
    ClientState* previous = nullptr;
};

TEST_F(GachaGaugeFixture, TheGaugeRunsFromTheOldCountTowardsTheNextLevel)
{
    growth(1, 1);
    growth(2, 3);
    growth(3, 6);
    struct Case {
        // The copy count after the draw; the gauge starts from one copy fewer.
        int count;
        float from, to;
        bool moves, levelUp;
        int before, after;
    };
    // With levels at 1, 3 and 6 copies, a count of 4 starts from 3, which is level 2: (3-3)/(6-3)
    // = 0 to (4-3)/(6-3) = 1/3. A count of 3 starts from 2: (2-1)/(3-1) = 0.5, and fills to 1 as
    // level 2 is reached.
    const Case cases[] = {
        { 3, 0.5f, 1.0f, true, true, 1, 2 },
        { 4, 0.0f, 1.0f / 3.0f, true, false, 2, 2 },
        { 6, 2.0f / 3.0f, 1.0f, true, true, 2, 3 },
        // At the top there is nothing left to fill: the gauge stands full and still.
        { 7, 1.0f, 1.0f, false, false, 3, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const GachaResultDialog::GaugeMove move = GachaResultDialog::gaugeMove(5, c.count, 9);
        EXPECT_FLOAT_EQ(move.from, c.from);
        EXPECT_FLOAT_EQ(move.to, c.to);
        EXPECT_EQ(move.moves, c.moves);
        EXPECT_EQ(move.levelUp, c.levelUp);
        EXPECT_EQ(move.levelBefore, c.before);
        EXPECT_EQ(move.levelAfter, c.after);
        EXPECT_EQ(move.levelTop, 3);
    }
    // Without growth records, or with two records needing the same count, nothing moves.
    EXPECT_FALSE(GachaResultDialog::gaugeMove(5, 3, 77).moves);
    // Added only after the loop, whose rows expect a top level of 3. Going from 6 copies to 7
    // crosses neither of the two records at 6, so no level is gained.
    growth(4, 6);
    EXPECT_FALSE(GachaResultDialog::gaugeMove(5, 7, 9).levelUp);
}

} // namespace
