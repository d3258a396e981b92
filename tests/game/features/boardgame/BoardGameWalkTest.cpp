// The board game by touches on the shared test road: the board event from a test master
// document, its board-state answers scripted over the API client's answer hook (the server has
// no handler for them); and the real road, where the server's refusal ends at the title.
#include "game/api/CommodityInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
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
#include "tests/game/features/boardgame/BoardGameFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

namespace {

constexpr char kInfoPath[] = "/eventSugoroku/getSugorokuInfo";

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
        ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error))
            << error;
    }

    void enterBoardGame()
    {
        boardtest::insertBoardEntries();
        GameData::getInstance()->setPlayMode(GameData::kSugorokuMode);
        GameData::getInstance()->setEventId(boardtest::kEventId);
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 7);
    }

    SugorokuIndoorMapWnd* activeBoard()
    {
        auto* board = find<SugorokuIndoorMapWnd>();
        return board != nullptr && board->isActive() && !board->isRolling() ? board : nullptr;
    }

    template <class T> T* waitActive(int budget = 600)
    {
        T* found = nullptr;
        runUntil(
            [this, &found] {
                found = find<T>();
                return found != nullptr && found->isActive();
            },
            budget);
        return found != nullptr && found->isActive() ? found : nullptr;
    }

    // Taps the dialog's button and waits until no dialog of the type stands.
    template <class T> void closeBy(const char* part)
    {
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
    ASSERT_TRUE(runUntil([&] { return find<SugorokuIndoorMapWnd>() != nullptr; }, 1500)) << "the board after 154";
    ASSERT_TRUE(runUntil([&] { return (board = activeBoard()) != nullptr; }, 1500))
        << "the board takes touches; active " << find<SugorokuIndoorMapWnd>()->isActive() << " opened "
        << find<SugorokuIndoorMapWnd>()->getOpenDialogCount();
    EXPECT_EQ(answers.answeredCount(kInfoPath), 1);
    EXPECT_FALSE(board->isEventEndedAtSetUp());
    EXPECT_EQ(board->getShownBoardMapId(), 1);
    EXPECT_EQ(board->getBoardBlocks().size(), 25u);
    frames.steps(20);
    shot("board");

    // A six from block 22: over the goal onto the second board map's reward square at block 4.
    answers.script(kInfoPath, boardtest::throwOverGoalAnswer());
    ASSERT_TRUE(tapPart("button_sugoroku_dice")) << "the dice button";
    ASSERT_NE(waitActive<SugorokuGoalRewardListDialog>(1500), nullptr) << "the goal list after the walk to 25";
    shot("goal_list");
    closeBy<SugorokuGoalRewardListDialog>("button_common_close2_1");
    ASSERT_NE(waitActive<SugorokuOpenSecondMapDialog>(), nullptr) << "the second board map opened";
    shot("second_map");
    closeBy<SugorokuOpenSecondMapDialog>("button_common_ok_1");
    ASSERT_NE(waitActive<SugorokuRewardGetListDialog>(2500), nullptr) << "the landing square's rewards";
    shot("reward_list");
    closeBy<SugorokuRewardGetListDialog>("button_common_close2_1");
    ASSERT_TRUE(runUntil([&] { return activeBoard() != nullptr; }, 1500)) << "the throw ends";
    board = activeBoard();
    EXPECT_EQ(board->getMyIconBlockId(), 4);
    EXPECT_EQ(board->getShownBoardMapId(), 2);
    shot("board_second_map");

    // A three onto the stop square: its points, then the stop stage's dialog.
    answers.script(kInfoPath, boardtest::stopSquareAnswer());
    ASSERT_TRUE(tapPart("button_sugoroku_dice"));
    ASSERT_NE(waitActive<SugorokuPointGetListDialog>(1500), nullptr) << "the points of the stop square";
    shot("point_list");
    closeBy<SugorokuPointGetListDialog>("button_common_close2_1");
    BaseDialog* stage = nullptr;
    ASSERT_TRUE(runUntil([&] {
        stage = find<BaseDialog>();
        return stage != nullptr && stage->isActive();
    })) << "the stop stage's dialog";
    EXPECT_TRUE(SugorokuInfo::getInstance()->isStopStage());
    shot("stop_stage");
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
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    boardtest::insertBoardEntries();
    GameData::getInstance()->setPlayMode(GameData::kSugorokuMode);
    GameData::getInstance()->setEventId(boardtest::kEventId);
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 7);
    ASSERT_TRUE(runUntil([this] { return find<MapScene>() != nullptr; }, 600));
    frames.steps(60);
    shot("error_dialog");
    EXPECT_EQ(find<SugorokuIndoorMapWnd>(), nullptr) << "no board without its state";
    ASSERT_TRUE(tapPart("button_common_ok") || tapPart("button_common_close")) << "the error dialog's button";
    ASSERT_TRUE(runUntil([this] { return apptest::findTitleWindow(director->getRunningScene()) != nullptr; }, 1500))
        << "the title after the error";
    shot("title");
}

} // namespace
