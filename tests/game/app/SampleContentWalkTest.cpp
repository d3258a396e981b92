// What our sample content holds beyond the first stages, reached in the running game by touches
// from the map on the content as built, with nothing held by the test: stage 5, whose first
// cleared group lets a fifth kind onto the board, and the spring meadow event with its own event
// stages and its how-to-play page. The player's progress up to there is given by the server's own clears; everything after
// is touched. A picture per screen goes to the feature walk folder "sample".
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/extension/CCScrollView.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/StageInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/app/MapScene.h"
#include "game/map/MapWndEvent.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/BannerDialogs.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class SampleContentWalk : public featureroad::FeatureWalkTest {
protected:
    SampleContentWalk()
        : FeatureWalkTest("sample")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    MainWnd* playWindow() const
    {
        MainScene* scene = find<MainScene>();
        return scene != nullptr ? scene->getWindow() : nullptr;
    }
    bool boardWaits() const
    {
        MainWnd* wnd = playWindow();
        return wnd != nullptr && wnd->isActive() && wnd->getBoard() != nullptr && wnd->getBoard()->isWaitTap()
            && walk::topDialog() == nullptr;
    }
    MapWndEvent* eventMap() const
    {
        MapScene* scene = find<MapScene>();
        return scene != nullptr ? dynamic_cast<MapWndEvent*>(scene->getWnd()) : nullptr;
    }

    // A new player who has cleared the stages up to lastCleared (and, past the first map, opened
    // the second), back on the normal map with the server's record read again.
    void walkToMapAfterClears(int lastCleared, bool pastFirstMap)
    {
        launch();
        ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
        ASSERT_TRUE(server().debugClearStages(lastCleared, 3));
        if (pastFirstMap)
            server().getPlayerDatabase().player->lastUnlockedNormalMapId = 2;
        bool read = false;
        GameManager::getInstance()->getHttpInfo()->reqGetPlayerAllData([&read](HttpData*) { read = true; });
        ASSERT_TRUE(runUntil([&read] { return read; }));
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_NORMAL_MAP);
        ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500));
        frames.steps(60);
    }

    // The stage dialog's play button, until the board waits for a tap.
    void playFromTheStageDialog()
    {
        ASSERT_TRUE(runUntil([] { return walk::topDialog() != nullptr; }, 600)) << "the stage dialog";
        frames.steps(30);
        shot("stage_dialog");
        ASSERT_TRUE(tapPart("button_all_play_1")) << "the stage dialog's play button";
        ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 3000)) << "the board waiting for a tap";
    }

    // Touches a piece of the largest group (or of the smallest of two or more) and waits for the
    // board's next turn; false when no such group is left.
    bool clearGroup(bool largest)
    {
        QuroMatrix* board = playWindow()->getBoard();
        QuroBase* chosen = nullptr;
        std::size_t chosenSize = 0;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
            const std::size_t size = group != nullptr ? group->getMemberCells().size() : 0;
            if (piece == nullptr || piece->getButton() == nullptr || size < 2)
                continue;
            if (chosen == nullptr || (largest ? size > chosenSize : size < chosenSize)) {
                chosen = piece;
                chosenSize = size;
            }
        }
        const auto point = chosen != nullptr ? walk::buttonPoint(chosen->getButton()) : std::nullopt;
        if (!point)
            return false;
        tapAt(point->x, point->y);
        // The turn starts with the touch, and the board waits again once it has ended.
        if (!runUntil([this] { return !boardWaits(); }, 60))
            return false;
        return runUntil([this] { return boardWaits() || walk::topDialog() != nullptr; }, 1500);
    }

    // The kinds of the character pieces drawn on the board.
    std::set<int> drawnKinds() const
    {
        std::set<int> kinds;
        for (QuroCell* cell : playWindow()->getBoard()->getCellList())
            if (QuroBase* piece = cell->getQuro(); piece != nullptr && piece->getGimmickId() == 1 && walk::isShown(piece))
                kinds.insert(piece->getQuroId());
        return kinds;
    }
};

// Pieces cleared one by one tell the stage where they were; a large group that turns into a
// special piece does not, so the walk clears small groups, as a new player mostly does.
TEST_F(SampleContentWalk, StageFiveLetsAFifthKindOntoTheBoardOnceAGroupIsCleared)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapAfterClears(4, false);
    if (HasFatalFailure())
        return;
    shot("map_stage5");
    ASSERT_TRUE(tapPart("button_stage_5")) << "stage 5's button on the map";
    playFromTheStageDialog();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(GameData::getInstance()->getStageId(), 5);
    shot("stage5_board");
    const int kindsAtStart = StageInfo::getInstance()->getAppearKindLimit();
    EXPECT_EQ(kindsAtStart, 4);
    EXPECT_LE(drawnKinds().size(), 4u);

    ASSERT_TRUE(clearGroup(false));
    EXPECT_EQ(StageInfo::getInstance()->getAppearKindLimit(), kindsAtStart + 1) << "the rule change after a clear";
    // The refills bring the new kind; later clears do not raise the count again.
    for (int taps = 0; taps < 8 && drawnKinds().size() < 5 && boardWaits(); ++taps)
        ASSERT_TRUE(clearGroup(true));
    frames.steps(2);
    shot("stage5_fifth_kind");
    EXPECT_EQ(drawnKinds().size(), 5u);
    EXPECT_EQ(StageInfo::getInstance()->getAppearKindLimit(), kindsAtStart + 1);
}

TEST_F(SampleContentWalk, TheSpringMeadowEventOpensItsMapAndItsFirstStageLaysItsOwnBoard)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapAfterClears(12, true);
    if (HasFatalFailure())
        return;
    shot("map_with_event");
    ASSERT_TRUE(tapPart("button_event_event_dummy_1")) << "the event's button on the map";
    ASSERT_TRUE(runUntil([this] { return eventMap() != nullptr && eventMap()->isActive(); }, 3000))
        << "the event map";
    frames.steps(60);
    shot("event_map");
    for (int stage = 1; stage <= 3; ++stage)
        EXPECT_NE(findPart("button_stage_" + std::to_string(stage)), nullptr) << "event stage " << stage;

    // The first stage stands at the bottom, where the deck's footer character covers the
    // button's middle: the finger goes to its uncovered lower right corner.
    anim::CustomSprite* first = findPart("button_stage_1");
    ASSERT_NE(first, nullptr);
    const engine::Vec2 corner = walk::toScreen(first->convertToWorldSpace(engine::Vec2::ZERO) + engine::Vec2(44, -44));
    tapAt(corner.x, corner.y);
    playFromTheStageDialog();
    if (HasFatalFailure())
        return;
    shot("event_board");
    EXPECT_EQ(GameData::getInstance()->getPlayMode(), GameData::kEventMode);
    EXPECT_EQ(GameData::getInstance()->getStageId(), 5101);
    // The event stage's own rows: two corners left empty and a chocolate in the middle.
    QuroMatrix* board = playWindow()->getBoard();
    for (const auto& [l, r] : { std::pair { 0, 0 }, std::pair { 4, 4 } }) {
        QuroCell* cell = board->findMatrix(l, r);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isClosed()) << l << "," << r;
        EXPECT_EQ(cell->getQuro(), nullptr) << l << "," << r;
    }
    QuroCell* middle = board->findMatrix(2, 2);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(middle->getGimmickLayer(), nullptr);
    EXPECT_EQ(middle->getGimmickLayer()->getGimmickId(), 401);
    EXPECT_TRUE(walk::isShown(middle->getGimmickLayer()));
    EXPECT_EQ(drawnKinds().size(), 3u) << "the event stage's three kinds";
}

// The event map's missions hold the event's How to play: its page, drawn in the event's own
// sheet, scrolls in the news dialog.
TEST_F(SampleContentWalk, TheSpringMeadowEventsMissionsOpenItsHowToPlayPage)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapAfterClears(12, true);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapPart("button_event_event_dummy_1")) << "the event's button on the map";
    ASSERT_TRUE(runUntil([this] { return eventMap() != nullptr && eventMap()->isActive(); }, 3000))
        << "the event map";
    frames.steps(60);
    shot("event_map_missions");
    ASSERT_TRUE(tapPart("button_mission_event_2")) << "the event map's missions button";
    ASSERT_TRUE(runUntil([] { return walk::topDialog() != nullptr && walk::topDialog()->isActive(); }, 600))
        << "the event's missions";
    frames.steps(30);
    shot("event_missions");
    ASSERT_TRUE(tapPart("button_all_event_tuto_1")) << "the missions' How to play";
    BannerEventDialog* page = nullptr;
    ASSERT_TRUE(runUntil([this, &page] {
        page = find<BannerEventDialog>();
        return page != nullptr && page->isActive();
    }, 600)) << "the event's page";
    EXPECT_EQ(page->eventId, "ev001");
    ASSERT_NE(page->scrollView, nullptr) << "the page's picture, found in the event's sheet";
    ASSERT_NE(page->scrollView->getContainer(), nullptr);
    EXPECT_GT(page->scrollView->getContainer()->getContentSize().height, 700.0f)
        << "the whole page: its days, picture, stages and how to play them";
    frames.steps(20);
    shot("event_how_to_play");
    ASSERT_TRUE(tapPart("button_common_close"));
    EXPECT_TRUE(runUntil([this] { return find<BannerEventDialog>() == nullptr; }, 600));
}

} // namespace
