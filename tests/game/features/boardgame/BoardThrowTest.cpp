// Throws on the running board with scripted board answers: the order of the square steps, and
// that every throw ends (window usable and not rolling, or closed with 409) whatever the answer.
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/boardgame/SugorokuIndoorMapWnd.h"
#include "game/server/InsideServer.h"
#include "game/features/boardgame/SugorokuDialogs.h"
#include "game/features/boardgame/SugorokuListDialogs.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FixedDialogs.h"
#include "tests/game/features/boardgame/BoardGameFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/features/ScriptedAnswers.h"
#include "tests/support/features/TopDialog.h"

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

// Serves the opening of the board as well as each throw; the script is replaced between them.
constexpr char kThrowPath[] = "/eventSugoroku/getSugorokuInfo";

// Turns a dialog into the class name that the cases list as a step. Known classes are matched with
// dynamic_cast, which also accepts the local subclasses made by the factories; the rest are named
// from their run-time type.
std::string className(const BaseDialog& dialog)
{
    // The factories make a local subclass: the board's own classes are named by their type.
    if (dynamic_cast<const SugorokuPointGetListDialog*>(&dialog))
        return "SugorokuPointGetListDialog";
    if (dynamic_cast<const SugorokuRewardGetListDialog*>(&dialog))
        return "SugorokuRewardGetListDialog";
    if (dynamic_cast<const SugorokuGoalRewardListDialog*>(&dialog))
        return "SugorokuGoalRewardListDialog";
    if (dynamic_cast<const SugorokuDiceNormalDialog*>(&dialog))
        return "SugorokuDiceNormalDialog";
    if (dynamic_cast<const SugorokuOpenSecondMapDialog*>(&dialog))
        return "SugorokuOpenSecondMapDialog";
    if (dynamic_cast<const EventEndDialog*>(&dialog))
        return "EventEndDialog";
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer frees it with std::free instead of
    // delete. When demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : typeid(dialog).name();
    const std::string made = "makeDialogWith<";
    // A dialog built by the factory template has a type name that begins with the template and its
    // arguments, and the first argument is the class wanted.
    // "makeDialogWith<QurokorogashiResultDialog, ..." is cut from index 15 up to the comma at 40,
    // which leaves the 25 letters of the class. Names that do not begin this way stay whole.
    if (text.rfind(made, 0) == 0)
        text = text.substr(made.size(), text.find_first_of(",>") - made.size());
    return text;
}

// Members of a board answer; the rest take the reader's defaults.
std::string throwAnswer(const std::string& members)
{
    // The given members close the object, so they come without a comma at either end. The item
    // list holds die 7000, the one the test throws.
    return R"({"sugorokuExcecuteFlag":1,"boardMapId":1,"sugorokuLap":3,"sugorokuItemList":[{"commodityId":7000,"amount":9}],)"
           R"("sugorokuFriendList":[],)"
        + members + "}";
}

// A test scripts an answer, calls rollDice and then runThrow, which plays the throw to its end and
// returns the class names of the dialogs it closed, in order.
class BoardThrow : public featureroad::FeatureWalkTest {
protected:
    BoardThrow()
        : FeatureWalkTest("boardgame")
    {
    }

    // Every dialog over the board is closed as soon as it takes touches, its class noted.
    std::vector<std::string> runThrow(
        SugorokuIndoorMapWnd* board, featureroad::ScriptedAnswers& answers, int budget = 3000)
    {
        std::vector<std::string> seen;
        // The throw starts with its answer.
        EXPECT_TRUE(runUntil([&answers] { return answers.answeredCount(kThrowPath) > 0; }, 300));
        // The loop ends when the board closes, when the throw is over, or when the budget is
        // spent. The last case raises no failure here; the caller's checks on isActive and
        // isRolling notice a throw that still runs.
        for (int i = 0; i < budget; ++i) {
            frames.step();
            if (board->isClosing())
                break;
            // While a dialog stands, the test for the end of the throw is skipped. One that is not
            // active yet is left for a later frame, and the name is taken before the dialog is
            // told to close.
            if (BaseDialog* dialog = featureroad::topDialogBelow(board)) {
                if (dialog->isActive()) {
                    seen.push_back(className(*dialog));
                    dialog->close(RESULT_OK);
                }
                continue;
            }
            // The first six frames cannot end the loop, so a board that looks idle just after its
            // answer is not taken for a finished throw.
            if (board->isActive() && !board->isRolling() && i > 5)
                break;
        }
        return seen;
    }
};

TEST_F(BoardThrow, EveryAnswerEndsItsThrowWithTheStepsOfItsSquaresInOrder)
{
    launch();
    featureroad::HeldEvent event;
    event.eventId = boardtest::kEventId;
    event.type = 25;
    event.tables = boardtest::boardTables();
    std::string error;
    ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error)) << error;
    ASSERT_NE(walkToMap(), nullptr);
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    boardtest::BoardEntriesKeeper entries;
    answers.script(kThrowPath, boardtest::openAnswer(3, 3));
    boardtest::insertBoardEntries();
    GameData::getInstance()->setPlayMode(GameData::kSugorokuMode);
    GameData::getInstance()->setEventId(boardtest::kEventId);
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 7);
    SugorokuIndoorMapWnd* board = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            board = find<SugorokuIndoorMapWnd>();
            return board != nullptr && board->isActive();
        },
        1500));
    // A reference to the live state, so the cases can put the icon's block where they need it
    // before a throw and read the flags left after it.
    SugorokuData& data = SugorokuInfo::getInstance()->getData();

    // In the plus case 20 + 3 = 23, and three more pass the goal at 25 to block 1, so the die
    // notice precedes the goal list. In the minus case 10 + 3 = 13, less two is 11. In the stop
    // case a five from 5 would reach 10 but ends on 7.
    const struct Case {
        const char* name;
        int from;
        std::string members;
        // The lowest int is written as -2147483647 - 1 in its row, because 2147483648 on its own
        // does not fit an int.
        int icon; // the icon's running number once the throw has ended
        // Class names as className gives them, in the order the dialogs took touches; an empty
        // list means the throw ends without a dialog.
        std::vector<std::string> steps;
        // Stays -1 when the answer has no isPassingGoal key. The plus case is answered with 1 and
        // still expects 0, so the flag has to be cleared by the end of a throw over the goal.
        int passingGoalAfter;
    } cases[] = {
        { "a throw without the goal key is no throw over the goal", 3,
            R"("blockId":5,"diceResult":2,"blockTypeResult":5)", 5, {}, -1 },
        { "no die rolled: nothing happens", 5, R"("blockId":5)", 5, {}, -1 },
        { "a die far past the board places the icon", 5,
            R"("blockId":9,"diceResult":1000000,"isPassingGoal":0,"blockTypeResult":5)", 9, {}, 0 },
        // Numbers at the ends of int: the walk's bound must not wrap into a walk of billions.
        { "a square far below the board places the icon", 10,
            R"("blockId":-2147483648,"diceResult":9,"isPassingGoal":0,"blockTypeResult":5)", -2147483647 - 1, {}, 0 },
        { "the largest die places the icon", 5,
            R"("blockId":9,"diceResult":2147483647,"isPassingGoal":0,"blockTypeResult":5)", 9, {}, 0 },
        { "a letter drawn on a random square, then its points", 1,
            R"("blockId":10,"diceResult":9,"isPassingGoal":0,"blockTypeResult":0,"randomBlockTypeResult":7,)"
            R"("randomBlockId":9,"sugorokuRewardList":[{"rewardType":1,"commodityId":7010,"paramId":0,"amount":5}])",
            10, { "QurokorogashiResultDialog", "SugorokuPointGetListDialog" }, 0 },
        { "a plus square short of the goal pushes over it", 20,
            R"("blockId":1,"diceResult":3,"isPassingGoal":1,"blockTypeResult":4,"advanceBlockNum":3,)"
            R"("sugorokuRewardList":[{"rewardType":6,"commodityId":512,"paramId":0,"amount":3}])",
            1, { "SugorokuDiceNormalDialog", "SugorokuGoalRewardListDialog" }, 0 },
        { "a minus square takes the icon back", 10,
            R"("blockId":11,"diceResult":3,"isPassingGoal":0,"blockTypeResult":8,"retreatBlockNum":2)", 11,
            { "SugorokuDiceNormalDialog" }, 0 },
        { "a ruby square lists its rewards", 9,
            R"("blockId":11,"diceResult":2,"isPassingGoal":0,"blockTypeResult":10,)"
            R"("sugorokuRewardList":[{"rewardType":2,"commodityId":512,"paramId":0,"amount":3}])",
            11, { "SugorokuRewardGetListDialog" }, 0 },
        { "a stop square two ahead cuts a five short", 5,
            R"("blockId":7,"diceResult":5,"isPassingGoal":0,"blockTypeResult":9,"stopStageId":1,"stopStageStatus":1)",
            7, { "SugorokuStageInfoDialog" }, 0 },
    };
    // The cases share one open board and run one after another, so a throw that did not end
    // properly would disturb the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.blockId = c.from;
        // Reset so that a stop stored by an earlier answer cannot hold the next throw.
        data.stopStageStatus = 0;
        answers.script(kThrowPath, throwAnswer(c.members));
        // The die is thrown by a direct call, not a touch, and after the answer is scripted, since
        // the throw sends its request itself.
        board->rollDice(7000);
        const std::vector<std::string> steps = runThrow(board, answers);
        EXPECT_EQ(steps, c.steps);
        EXPECT_TRUE(board->isActive());
        EXPECT_FALSE(board->isRolling());
        EXPECT_EQ(board->getMyIconBlockId(), c.icon);
        EXPECT_EQ(data.isPassingGoal, c.passingGoalAfter);
    }
    frames.steps(10);
    shot("throws_done");

    // Without an event id nothing is asked and the board stays usable.
    GameData::getInstance()->setEventId("");
    board->rollDice(7000);
    frames.steps(10);
    EXPECT_TRUE(board->isActive());
    EXPECT_FALSE(board->isRolling());
    // The id is put back because the next throw has to ask again to receive the scripted end of
    // the event.
    GameData::getInstance()->setEventId(boardtest::kEventId);

    // The event has ended meanwhile: its notice, then the board closes to be built again.
    answers.script(kThrowPath, "{}", 17001);
    board->rollDice(7000);
    const std::vector<std::string> steps = runThrow(board, answers);
    EXPECT_EQ(steps, std::vector<std::string>({ "EventEndDialog" }));
    // runThrow stops at the first frame in which the board is closing, so the window's state and
    // result are read here before further frames run.
    EXPECT_TRUE(board->isClosing());
    EXPECT_EQ(static_cast<int>(board->getCloseResult()), 409);
}

} // namespace
