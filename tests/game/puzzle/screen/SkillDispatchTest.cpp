// The board operation of each skill kind and roll, its arguments and what is kept, and the
// skill's two-sided completion.
#include "game/puzzle/screen/SkillDispatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using skilldispatch::Stored;
using skilldispatch::Subject;

// Checks the plan that describe() returns for a skill, without a board: the operation's name, whom
// it is applied to, the number passed along and what is kept of the result. A kind and a success
// roll go in with two effect values, and each table row lists the whole answer expected. The
// second test covers the counter that holds back a skill's end until both of its halves have
// reported.
TEST(SkillDispatchTest, KindAndRollChooseTheOperationAndItsArguments)
{
    const struct {
        int kind;
        bool success;
        const char* operation;
        // Roll and kind can both change the subject: 401 works on a cell when the roll succeeds,
        // but its failure falls back to a score bonus on the character.
        Subject subject;
        // When false, the operation takes no number and the value column is not compared.
        bool hasValue;
        // Fractions are cut off, not rounded: 7.9 becomes 7 and 3.2 becomes 3. Two different
        // inputs show which one was used: the failed roll of kind 11 takes the second value, 3,
        // while failures of 401 and 402 take the first, 7.
        int value; // with effectVal 7.9 and effectVal2 3.2
        // Tells what has to be remembered after the call. Similar operations can differ here: 112
        // on a failure and 114 on a success both name applySkillGatherQuroOther, but only 112
        // keeps the target cell.
        Stored stored;
    } cases[] = {
        { 1, true, "applySkillBaseScoreUp", Subject::Character, false, 0, Stored::Nothing },
        { 2, false, "applySkillBaseScoreUpNeighbor", Subject::Cell, false, 0, Stored::Nothing },
        { 11, true, "applySkillMoveUp", Subject::Character, true, 7, Stored::Nothing },
        { 11, false, "applySkillFailureScoreUp", Subject::Character, true, 3, Stored::Nothing },
        { 111, true, "applySkillGatherQuro", Subject::Cell, true, 7, Stored::TargetCell },
        { 112, false, "applySkillGatherQuroOther", Subject::Cell, true, 7, Stored::TargetCell },
        { 113, true, "applySkillGatherQuroRandom", Subject::Character, true, 7, Stored::ReturnedCell },
        { 114, true, "applySkillGatherQuroOther", Subject::Cell, true, 7, Stored::Nothing },
        { 114, false, "applySkillGatherRandomQuro", Subject::Cell, true, 7, Stored::Nothing },
        { 202, true, "applySkillChangeChain", Subject::Cell, true, 7, Stored::ReturnedCells },
        { 303, true, "applySkillMoveAwayExcept", Subject::Character, true, 7, Stored::ReturnedCells },
        { 401, true, "applySkillDeleteNeighborOne", Subject::Cell, false, 0, Stored::ReturnedCell },
        { 401, false, "applySkillFailureScoreUp", Subject::Character, true, 7, Stored::Nothing },
        { 402, true, "applySkillDeleteNeighborGimmickChocolate", Subject::Cell, false, 0, Stored::ReturnedCell },
        { 402, false, "applySkillFailureScoreUp", Subject::Character, true, 7, Stored::Nothing },
        { 451, true, "applySkillDeleteRandom", Subject::CharacterAndCell, true, 7, Stored::Nothing },
        { 501, false, "applySkillGetCoin", Subject::Character, true, 7, Stored::ReturnedCoins },
        { 521, true, "applySkillSpaceDropQuro", Subject::Character, true, 7, Stored::Nothing },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.success ? " success" : " failure"));
        const skilldispatch::SkillCall call = skilldispatch::describe(c.kind, c.success, 7.9, 3.2);
        // Has to stop the test, because building a std::string from a null pointer below is
        // undefined.
        ASSERT_NE(call.operation, nullptr);
        EXPECT_EQ(std::string(call.operation), c.operation);
        EXPECT_EQ(call.subject, c.subject);
        EXPECT_EQ(call.hasValue, c.hasValue);
        if (c.hasValue) {
            EXPECT_EQ(call.value, c.value);
        }
        EXPECT_EQ(call.stored, c.stored);
    }
    // Some operations need the roll or the kind itself as an argument; these flags ask for it
    // separately from the effect value.
    EXPECT_TRUE(skilldispatch::describe(211, false, 0, 0).passesSuccess);
    EXPECT_TRUE(skilldispatch::describe(6, true, 0, 0).passesKind);
    // A double beyond the int range is held at the largest int; converting it directly would be
    // undefined behaviour.
    EXPECT_EQ(skilldispatch::describe(11, true, 1e30, 0).value, 2147483647);
    // A kind without an operation gives a null name and not an error, so a caller has to test for
    // null before using it.
    for (int kind : { 0, 7, 12, 999, -1 })
        EXPECT_EQ(skilldispatch::describe(kind, true, 1, 1).operation, nullptr) << kind;
}

// Both halves report through the same completeOne(), so their order does not matter. The callback
// runs inside the second call, and a further call neither runs it again nor takes the remaining
// count below 0.
TEST(SkillDispatchTest, CompletionRunsOnceAfterBothHalves)
{
    int done = 0;
    skilldispatch::Completion completion([&done] { ++done; });
    completion.completeOne();
    EXPECT_EQ(done, 0);
    completion.completeOne();
    EXPECT_EQ(done, 1);
    completion.completeOne();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(completion.remaining(), 0);
}

} // namespace
