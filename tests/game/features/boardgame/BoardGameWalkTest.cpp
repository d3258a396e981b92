// The board game by touches on the shared test road: the board event from a test master
// document, its board-state answers scripted over the API client's answer hook (the server has
// no handler for them); and the real road, where the server's refusal ends at the title.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/extension/CCScrollView.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/SugorokuInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/app/MapScene.h"
#include "game/features/boardgame/SugorokuDialogs.h"
#include "game/features/boardgame/SugorokuIndoorMapWnd.h"
#include "game/features/boardgame/SugorokuListDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CommodityMast.h"
#include "game/server/InsideServer.h"
#include "game/ui/BaseDialog.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/boardgame/BoardGameFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

namespace {

// Opening the board and throwing a die are both answered under this path, so a test scripts it
// again before each throw; whichever answer was scripted last is the one the next request gets.
constexpr char kInfoPath[] = "/eventSugoroku/getSugorokuInfo";

// The tests that reach the board go through the same order: launch, holdBoardEvent, walkToMap,
// script the board's answer, then enterBoardGame. After that they work in pairs of a tap and a
// wait, with waitActive and closeBy for dialogs and activeBoard for the moment the board can be
// touched again.
class BoardGameWalk : public featureroad::FeatureWalkTest {
protected:
    BoardGameWalk()
        : FeatureWalkTest("boardgame")
    {
    }

    // The board event held by the server's master document; its board-game entries go into the
    // client's event state by the plain insert (the event list never carries them).
    void holdBoardEvent()
    {
        featureroad::HeldEvent event;
        event.eventId = boardtest::kEventId;
        event.type = 25;
        event.tables = boardtest::boardTables();
        std::string error;
        // ASSERT_TRUE returns from the function it stands in, which therefore has to be void. It
        // leaves this helper but not the test that called it, which records the failure and goes
        // on.
        ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error))
            << error;
    }

    void enterBoardGame()
    {
        // The entries, the play mode and the event id are in place before the scene change is
        // asked for, so that the map scene finds them when it is built. The answer for kInfoPath
        // has to be scripted before this call too, or the request goes to the server, which has no
        // handler for it.
        boardtest::insertBoardEntries();
        GameData::getInstance()->setPlayMode(GameData::kSugorokuMode);
        GameData::getInstance()->setEventId(boardtest::kEventId);
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 7);
    }

    SugorokuIndoorMapWnd* activeBoard()
    {
        // Null stands for three cases: no board yet, a board that takes no touches, for example
        // under a dialog, and a board whose throw still runs. Waiting for a non-null result is
        // therefore also the wait for the end of a throw.
        auto* board = find<SugorokuIndoorMapWnd>();
        return board != nullptr && board->isActive() && !board->isRolling() ? board : nullptr;
    }

    template <class T> T* waitActive(int budget = 600)
    {
        // Written anew at each poll, so it holds what the last look found, not a dialog from an
        // earlier frame.
        T* found = nullptr;
        runUntil(
            [this, &found] {
                found = find<T>();
                return found != nullptr && found->isActive();
            },
            budget);
        // The condition is tested again because the result of runUntil is dropped: a dialog that
        // exists but has not become active when the budget runs out gives null, not a pointer to a
        // dialog that would ignore the tap.
        return found != nullptr && found->isActive() ? found : nullptr;
    }

    // Taps the dialog's button and waits until no dialog of the type stands.
    template <class T> void closeBy(const char* part)
    {
        // The tap has to wait for the active dialog, as its button may be drawn before it takes
        // touches. The last wait looks for the type, not for this one object, so a second dialog
        // of the same type would hold it up.
        ASSERT_NE(waitActive<T>(), nullptr) << typeid(T).name();
        ASSERT_TRUE(tapPart(part)) << part;
        ASSERT_TRUE(runUntil([this] { return find<T>() == nullptr; })) << typeid(T).name() << " closes";
    }
};

TEST_F(BoardGameWalk, ABoardThrowOverTheGoalShowsItsListsNoticeAndStopStageThenReturnsToTheMap)
{
    launch();
    holdBoardEvent();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    boardtest::addDicePrices();
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    boardtest::BoardEntriesKeeper entries;
    answers.script(kInfoPath, boardtest::openAnswer(22, 3));
    enterBoardGame();

    SugorokuIndoorMapWnd* board = nullptr;
    // Existence is waited for separately and first, because the failure message of the next wait
    // reads members of the found board and would otherwise go through a null pointer.
    ASSERT_TRUE(runUntil([&] { return find<SugorokuIndoorMapWnd>() != nullptr; }, 1500)) << "the board after 154";
    ASSERT_TRUE(runUntil([&] { return (board = activeBoard()) != nullptr; }, 1500))
        << "the board takes touches; active " << find<SugorokuIndoorMapWnd>()->isActive() << " opened "
        << find<SugorokuIndoorMapWnd>()->getOpenDialogCount();
    // Opening the board costs exactly one request; a second one would show that the window asks
    // for its state twice while it is set up.
    EXPECT_EQ(answers.answeredCount(kInfoPath), 1);
    EXPECT_FALSE(board->isEventEndedAtSetUp());
    EXPECT_EQ(board->getShownBoardMapId(), 1);
    // Block 25 is thus the goal of the first board map, and a throw from 22 reaches it after three
    // steps.
    EXPECT_EQ(board->getBoardBlocks().size(), 25u);
    frames.steps(20);
    shot("board");

    // A six from block 22: over the goal onto the second board map's reward square at block 4.
    answers.script(kInfoPath, boardtest::throwOverGoalAnswer());
    // From 22 a six counts to 28, three past the goal at 25. The answer names the landing block,
    // and the dialogs come in a fixed order: goal list, second map notice, then the rewards of the
    // landing square. The first wait has a larger budget because the icon walks to the goal before
    // any dialog opens.
    ASSERT_TRUE(tapPart("button_sugoroku_dice")) << "the dice button";
    ASSERT_NE(waitActive<SugorokuGoalRewardListDialog>(1500), nullptr) << "the goal list after the walk to 25";
    shot("goal_list");
    closeBy<SugorokuGoalRewardListDialog>("button_common_close2_1");
    ASSERT_NE(waitActive<SugorokuOpenSecondMapDialog>(), nullptr) << "the second board map opened";
    shot("second_map");
    closeBy<SugorokuOpenSecondMapDialog>("button_common_ok_1");
    // The budget is larger again, since the icon has to finish its way on the second board map
    // before the square gives its rewards.
    ASSERT_NE(waitActive<SugorokuRewardGetListDialog>(2500), nullptr) << "the landing square's rewards";
    shot("reward_list");
    closeBy<SugorokuRewardGetListDialog>("button_common_close2_1");
    ASSERT_TRUE(runUntil([&] { return activeBoard() != nullptr; }, 1500)) << "the throw ends";
    // The window is looked up afresh after the throw instead of trusting the pointer from before
    // it. The shown map has gone from 1 to 2, and the block number counts within the new map.
    board = activeBoard();
    EXPECT_EQ(board->getMyIconBlockId(), 4);
    EXPECT_EQ(board->getShownBoardMapId(), 2);
    shot("board_second_map");

    // A three onto the stop square: its points, then the stop stage's dialog.
    answers.script(kInfoPath, boardtest::stopSquareAnswer());
    // The icon stands on block 4, so a three brings it to block 7, which is checked once the stage
    // dialog has closed.
    ASSERT_TRUE(tapPart("button_sugoroku_dice"));
    ASSERT_NE(waitActive<SugorokuPointGetListDialog>(1500), nullptr) << "the points of the stop square";
    shot("point_list");
    closeBy<SugorokuPointGetListDialog>("button_common_close2_1");
    // The search by the base type would match any dialog. It finds the right one because closeBy
    // has already waited until the point list is gone.
    BaseDialog* stage = nullptr;
    ASSERT_TRUE(runUntil([&] {
        stage = find<BaseDialog>();
        return stage != nullptr && stage->isActive();
    })) << "the stop stage's dialog";
    // Read from the shared board state, not from the dialog, so it shows that the stop in the
    // answer was stored as well as displayed.
    EXPECT_TRUE(SugorokuInfo::getInstance()->isStopStage());
    shot("stop_stage");
    // The throw is still running while this dialog stands; the board becomes active and stops
    // rolling only after it closes.
    ASSERT_TRUE(tapPart("button_common_close_1")) << "the stage dialog closes";
    ASSERT_TRUE(runUntil([&] { return activeBoard() != nullptr; }, 1500)) << "the throw ends after the stage dialog";
    EXPECT_EQ(activeBoard()->getMyIconBlockId(), 7);

    ASSERT_TRUE(tapPart("button_return")) << "the return button";
    ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 3000))
        << "back on the normal map";
    shot("normal_map");
}

TEST_F(BoardGameWalk, TheUnscriptedBoardRoadEndsAtTheErrorDialogAndTheTitle)
{
    // The same way in as enterBoardGame, but with no event held and no answer scripted, so the
    // request for the board's state reaches the real server and is refused.
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    boardtest::insertBoardEntries();
    GameData::getInstance()->setPlayMode(GameData::kSugorokuMode);
    GameData::getInstance()->setEventId(boardtest::kEventId);
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 7);
    ASSERT_TRUE(runUntil([this] { return find<MapScene>() != nullptr; }, 600));
    // These frames give the refusal time to come back and its dialog time to open. Without them
    // the check for a missing board would pass simply because it came too early.
    frames.steps(60);
    shot("error_dialog");
    EXPECT_EQ(find<SugorokuIndoorMapWnd>(), nullptr) << "no board without its state";
    // The second tap is tried only when the first part cannot be tapped, so the dialog may carry
    // either button.
    ASSERT_TRUE(tapPart("button_common_ok") || tapPart("button_common_close")) << "the error dialog's button";
    ASSERT_TRUE(runUntil([this] { return apptest::findTitleWindow(director->getRunningScene()) != nullptr; }, 1500))
        << "the title after the error";
    shot("title");
}

} // namespace

namespace {

// The board's other screens by touches: the dice shop, the special dice, the squares help, the
// lap ranking and the lap rewards; the friends on the board as icons.
TEST_F(BoardGameWalk, TheBoardsButtonsOpenTheShopDiceHelpRankingAndLapRewards)
{
    launch();
    holdBoardEvent();
    ASSERT_NE(walkToMap(), nullptr);
    boardtest::addDicePrices();
    ClientState* state = ClientState::getInstance();
    // The own id goes into the friend rows and into the ranking below, to show that the board
    // leaves the player out of the friends while the ranking may list it.
    const std::string own = state->getPlayerData()->getPlayerId();
    std::vector<std::string> friendIds;
    std::string friendRows;
    // Row i stands on block 2 + i % 5: f1 on 3, f4 on 6, f5 on 2. Rows 19 and 20 get board map 9,
    // so eighteen friends remain who could be shown, more than the board takes.
    for (int i = 1; i <= 20; ++i) {
        friendIds.push_back("f" + std::to_string(i));
        // Eighteen on the shown board map, two on another far away, all on blocks 2 to 6.
        friendRows += std::string(friendRows.empty() ? "" : ",") + R"({"playerId":"f)" + std::to_string(i)
            + R"(","sugorokuLap":2,"currentBoardMapId":)" + (i > 18 ? "9" : "1") + R"(,"currentBlockId":)"
            + std::to_string(2 + i % 5) + "}";
    }
    // The own player stands on the shown map and on block 3 among the friends, so the map filter
    // alone would not drop this row.
    friendRows += R"(,{"playerId":")" + own + R"(","sugorokuLap":3,"currentBoardMapId":1,"currentBlockId":3})";
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    boardtest::BoardEntriesKeeper entries;
    std::string open = boardtest::openAnswer(3, 4);
    // The empty list is found by its exact text, so openAnswer has to keep this spelling without
    // blanks. If the text were not there, find would give npos and replace would throw
    // std::out_of_range.
    open.replace(open.find(R"("sugorokuFriendList":[])"), std::string(R"("sugorokuFriendList":[])").size(),
        R"("sugorokuFriendList":[)" + friendRows + "]," + boardtest::friendListMember(friendIds));
    answers.script(kInfoPath, open);
    // Scripted before the ranking button is tapped, since the dialog asks for its rows itself. It
    // holds one friend at rank 1 and the own player at rank 2.
    answers.script("/eventSugoroku/getSugorokuLapRanking",
        R"({"sugorokuPointRankingList":[{"playerId":"f1","sugorokuLap":9,"rank":1},{"playerId":")" + own
            + R"(","sugorokuLap":4,"rank":2}],)" + boardtest::friendListMember(friendIds) + "}");
    enterBoardGame();
    SugorokuIndoorMapWnd* board = nullptr;
    ASSERT_TRUE(runUntil([&] { return (board = activeBoard()) != nullptr; }, 1500));
    size_t shownFriends = 0;
    for (const auto& [block, rows] : board->getFriendsByBlock())
        shownFriends += rows.size();
    // Eighteen friends and the own player are on map 1, so a count of 15 needs the cap to work. A
    // cap alone could still let a wrong row in, which this sum would not tell.
    EXPECT_EQ(shownFriends, 15u) << "at most fifteen friends, none of another map, never the own player";
    // Fifteen friends over the blocks 2 to 6 make five icons, not fifteen, because friends on one
    // block share an icon.
    EXPECT_EQ(board->getFriendIcons().size(), 5u) << "one icon per block";
    frames.steps(20);
    shot("board_friends");

    ASSERT_TRUE(tapPart("button_common_plus_ruby")) << "the plus button";
    ASSERT_NE(waitActive<SugorokuDiceShopDialog>(), nullptr) << "the dice shop";
    shot("dice_shop_by_touch");
    closeBy<SugorokuDiceShopDialog>("button_common_close2_1");

    // closeBy returns once the dialog is gone, which can be before the board takes touches again.
    // The same wait therefore stands before each of the next taps.
    ASSERT_TRUE(runUntil([&] { return activeBoard() != nullptr; }));
    ASSERT_TRUE(tapPart("button_sugoroku_dice_sp_1")) << "the special dice button";
    auto* list = waitActive<SugorokuItemListDialog>();
    ASSERT_NE(list, nullptr) << "the special dice";
    EXPECT_EQ(list->getRows()[2].total, 2) << "the third die is held twice";
    frames.steps(10);
    shot("special_dice");
    closeBy<SugorokuItemListDialog>("button_common_close2_1");

    ASSERT_TRUE(runUntil([&] { return activeBoard() != nullptr; }));
    ASSERT_TRUE(tapPart("button_sugoroku_square_info_1")) << "the squares help button";
    ASSERT_NE(waitActive<SugorokuSquaresInfoDialog>(), nullptr);
    shot("squares_help");
    closeBy<SugorokuSquaresInfoDialog>("button_common_close");

    ASSERT_TRUE(runUntil([&] { return activeBoard() != nullptr; }));
    ASSERT_TRUE(tapPart("button_all_foot_eventrank_1")) << "the lap ranking button";
    auto* ranking = waitActive<SugorokuRankingDialog>();
    ASSERT_NE(ranking, nullptr);
    // An active dialog is not enough here: its rows arrive with the ranking answer, and row 0 is
    // read next.
    ASSERT_TRUE(runUntil([ranking] { return !ranking->getRows().empty(); })) << "the ranking answer";
    EXPECT_EQ(ranking->getRows()[0].playerId, "f1");
    // The own row depends on whether the friend state has player data for the own id, so the
    // expected size is taken from that same lookup.
    EXPECT_EQ(ranking->getRows().size(), FriendInfo::getInstance()->getPlayerData(own) != nullptr ? 2u : 1u)
        << "ranked friends and the own player when the friend state holds it";
    frames.steps(10);
    shot("lap_ranking");
    closeBy<SugorokuRankingDialog>("button_common_close2_1");

    ASSERT_TRUE(runUntil([&] { return activeBoard() != nullptr; }));
    ASSERT_TRUE(tapPart("button_sugoroku_treasure_wait")) << "the treasure chest";
    auto* laps = waitActive<SugorokuPointRewardDialog>();
    ASSERT_NE(laps, nullptr) << "the lap rewards";
    EXPECT_EQ(laps->getRows().size(), 3u);
    // The board was opened with openAnswer(3, 4). Four laps are done and the next reward comes at
    // five, which leaves 5 - 4 = 1.
    EXPECT_EQ(laps->shownLaps, 4);
    EXPECT_EQ(laps->shownLapsLeft, 1) << "five laps for the next reward";
    frames.steps(10);
    shot("lap_rewards");
    // Laps reached with their badge and tick beside the next one: each row reads as drawn, and the
    // end date over the list stands off its ground.
    const fillcheck::Reading lapReading = fillcheck::read(laps);
    // ADD_FAILURE records a fault without leaving the test, so one run lists them all. Both loops
    // judge the same reading, taken once from the open dialog.
    for (const std::string& fault : fillcheck::faultsOf(lapReading, "lap rewards", frame()))
        ADD_FAILURE() << fault;
    for (const std::string& fault : fillcheck::faultsOfInk(lapReading, "lap rewards", frame()))
        ADD_FAILURE() << fault;
    closeBy<SugorokuPointRewardDialog>("button_common_close2_1");
    EXPECT_TRUE(runUntil([&] { return activeBoard() != nullptr; }));
}

} // namespace

namespace {

// A friend's icon scrolled beneath the plate at the screen's foot is out of a finger's reach: a
// tap on the plate over it opens nothing, while the icon in sight opens the friend's profile.
TEST_F(BoardGameWalk, AFriendScrolledBeneathTheFootPlateTakesNoTapThere)
{
    launch();
    holdBoardEvent();
    ASSERT_NE(walkToMap(), nullptr);
    boardtest::addDicePrices();
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    boardtest::BoardEntriesKeeper entries;
    std::string open = boardtest::openAnswer(3, 4);
    // One string serves as the search text and as the length to replace, so the two cannot drift
    // apart.
    const std::string noFriends = R"("sugorokuFriendList":[])";
    open.replace(open.find(noFriends), noFriends.size(),
        R"("sugorokuFriendList":[{"playerId":"f1","sugorokuLap":2,"currentBoardMapId":1,"currentBlockId":2}],)"
            + boardtest::friendListMember({ "f1" }));
    answers.script(kInfoPath, open);
    enterBoardGame();
    SugorokuIndoorMapWnd* board = nullptr;
    ASSERT_TRUE(runUntil([&] { return (board = activeBoard()) != nullptr; }, 1500));
    // Asserted before at(2) below, which throws when the block has no icon.
    ASSERT_EQ(board->getFriendIcons().count(2), 1u) << "the friend on block 2";
    anim::CustomSprite* face = board->getFriendIcons().at(2)->getPart("button_dummy_icon");
    ASSERT_NE(face, nullptr);
    anim::CustomSprite* plate = findPart("ui_footer_cover");
    ASSERT_NE(plate, nullptr) << "the plate at the screen's foot";

    // Drags to the board's head take block 2 down beneath the plate.
    engine::extension::ScrollView* scroll = board->getBoardScrollView();
    // The offset is 0 at the board's foot and falls to this negative value at its head. A view 800
    // high over a content 2000 high, for example, would give -1200.
    const float head = scroll->getViewSize().height - scroll->getContentSize().height;
    // At most twelve drags, ending early within half a unit of the head. The frames after each
    // drag let the scrolling settle, so the next look at the offset does not read a moving value.
    for (int drag = 0; drag < 12 && scroll->getContentOffset().y > head + 0.5f; ++drag) {
        dragAt(245, 560, 0, 110, 40);
        frames.steps(60);
    }
    ASSERT_NEAR(scroll->getContentOffset().y, head, 0.5f) << "the board's head";
    // Taken after the scrolling, because the face moves with the board and an earlier point would
    // miss it.
    const engine::Vec2 beneath = screenPointOf(face);
    // Touch points count y from the top of the screen and the drawn box counts it from the bottom,
    // hence H - y. Without this check the tap could pass by landing beside the plate.
    ASSERT_TRUE(walk::drawnBox(plate).containsPoint(engine::Vec2(beneath.x, static_cast<float>(H) - beneath.y)))
        << "the icon lies beneath the plate";
    tapAt(beneath.x, beneath.y);
    // A profile needs some frames to open; a count of 0 straight after the tap would prove
    // nothing.
    frames.steps(30);
    EXPECT_EQ(board->getOpenDialogCount(), 0) << "a tap on the plate opens nothing beneath it";
    EXPECT_TRUE(board->isActive());

    // One long drag the other way brings the offset back to 0, where block 2 is clear of the
    // plate.
    dragAt(245, 300, 0, -900, 12);
    frames.steps(60);
    ASSERT_NEAR(scroll->getContentOffset().y, 0.0f, 0.5f) << "back at the board's foot";
    // The point has to be read again, as the same face now stands elsewhere on the screen. This
    // second tap also proves that the icon does answer touches, so the silence above came from the
    // plate.
    const engine::Vec2 inSight = screenPointOf(face);
    tapAt(inSight.x, inSight.y);
    EXPECT_TRUE(runUntil([board] { return board->getOpenDialogCount() > 0; }, 300))
        << "the icon in sight opens the friend's profile";
    shot("friend_profile");
}

} // namespace
