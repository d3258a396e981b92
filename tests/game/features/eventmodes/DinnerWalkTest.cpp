// The dinner road on the sample dinner map: the map from the real dinner answer with its three
// stages, a stage button's dialog and its challenge board, closed by touch back to the map; a
// stage played from its play button to its result, the challenges it achieved and the map again.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/DinnerInfo.h"
#include "game/api/GameData.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/eventmodes/dinner/DinnerChallengeDialogs.h"
#include "game/api/HttpInfo.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "tests/game/app/PlayerFinger.h"
#include "game/map/MapWndDinner.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/DinnerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFirstDinnerStage = 20001;

class DinnerWalk : public featureroad::FeatureWalkTest {
protected:
    DinnerWalk()
        : FeatureWalkTest("eventmodes")
    {
    }

    MapWndDinner* dinnerMap() const { return find<MapWndDinner>(); }

    void arriveOnTheDinnerMap()
    {
        launch();
        ASSERT_NE(walkToMap(), nullptr);
        ASSERT_NE(enterDinnerMap(), nullptr);
    }

    // Taps the stage button in a slot of the first dinner area where a finger would.
    bool tapStageSlot(int slot)
    {
        MapWndDinner* map = dinnerMap();
        if (map == nullptr)
            return false;
        const auto area = map->getAreaNodes().find(MapWndDinner::kFirstArea);
        if (area == map->getAreaNodes().end() || area->second.page == nullptr)
            return false;
        anim::CustomSprite* part = area->second.page->getPart("button_stage_" + std::to_string(slot));
        if (part == nullptr)
            return false;
        const engine::Vec2 at = screenPointOf(part);
        tapAt(at.x, at.y);
        return true;
    }

    static MainWnd* shownBoard()
    {
        MainScene* scene = walk::onScreen<MainScene>();
        return scene != nullptr ? scene->getWindow() : nullptr;
    }

    // The biggest group on the board, where a player aiming for a clear taps.
    static QuroBase* biggestGroup(QuroMatrix* board)
    {
        QuroBase* best = nullptr;
        size_t bestSize = 0;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
            if (group == nullptr || piece->getButton() == nullptr || group->getMemberCells().size() <= bestSize)
                continue;
            bestSize = group->getMemberCells().size();
            best = piece;
        }
        return best;
    }

    // Taps groups (and closes whatever the play puts on top) until the dinner map stands again.
    bool playUntilTheMap()
    {
        bool pictured = false;
        return runUntil(
            [&] {
                if (dinnerMap() != nullptr)
                    return true;
                MainWnd* wnd = shownBoard();
                if (wnd == nullptr)
                    return false;
                if (BaseDialog* top = walk::topDialog()) {
                    if (auto point = walk::dismissPoint(top))
                        tapAt(point->x, point->y);
                    return false;
                }
                if (!wnd->isActive() || wnd->getBoard() == nullptr || !wnd->getBoard()->isWaitTap())
                    return false;
                if (!pictured) {
                    pictured = true;
                    shot("dinner_board");
                }
                if (QuroBase* piece = biggestGroup(wnd->getBoard())) {
                    const engine::Vec2 at = screenPointOf(piece->getButton());
                    tapAt(at.x, at.y);
                }
                return false;
            },
            20000);
    }
};

TEST_F(DinnerWalk, TheDinnerMapStandsOnTheSampleStagesAndShowsAStagesChallenges)
{
    arriveOnTheDinnerMap();
    // The map's entry asks for the dinner state afresh: the tickets the server holds now, not
    // the login's count from before the dinner began.
    InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
    EXPECT_EQ(ClientState::getInstance()->getPlayerData()->getDinnerTicketCount(), server.getPlayerDatabase().playerDinnerInfo->dinnerTicketCount);
    EXPECT_EQ(ClientState::getInstance()->getPlayerData()->getDinnerTicketCount(), PlayerData::kMaxDinnerTickets);
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    ASSERT_NE(dinner, nullptr);
    EXPECT_EQ(dinner->getStageListByArea(MapWndDinner::kFirstArea).size(), 3u);
    EXPECT_TRUE(dinner->isMapUnlocked(MapWndDinner::kFirstArea));
    EXPECT_EQ(dinner->getCurrentStageId(), kFirstDinnerStage);
    shot("dinner_map");
    // The map's pages reach down to the footer: no row of the window is left black under them.
    const testsupport::Frame drawn = testsupport::Frame::readSurface();
    int blackRows = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        bool black = true;
        for (int x = 0; x < drawn.width() && black; x += 4) {
            const testsupport::Rgba c = drawn.at(x, y);
            black = c.r + c.g + c.b < 30;
        }
        blackRows += black ? 1 : 0;
    }
    EXPECT_EQ(blackRows, 0) << "rows of the window drawn black under the dinner map's pages";

    engine::ValueMap args { { "stageId", engine::Value(kFirstDinnerStage) } };
    auto* board = dynamic_cast<DinnerChallengeDialog*>(createFeatureDialog("DinnerChallengeDialog", args));
    ASSERT_NE(board, nullptr);
    dinnerMap()->openDialogOnTop(board, nullptr);
    ASSERT_TRUE(runUntil([board] { return board->isActive(); }));
    anim::Player* bars = board->player->getPartPlayer("dlg_dinner_challenge_board");
    ASSERT_NE(bars, nullptr);
    // The sample stage's three challenges: rubies, coins, rubies; none achieved yet.
    EXPECT_TRUE(bars->getPart("dlg_challenge_bar_1")->isVisible());
    EXPECT_TRUE(bars->getPart("dlg_challenge_bar_coin_2")->isVisible());
    EXPECT_TRUE(bars->getPart("dlg_challenge_bar_3")->isVisible());
    shot("dinner_challenge_board_sample");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<DinnerChallengeDialog>() == nullptr && dinnerMap()->isActive(); }));
}

TEST_F(DinnerWalk, AStageButtonLeadsToItsDialogAndItsChallengeBoard)
{
    arriveOnTheDinnerMap();
    ASSERT_TRUE(tapStageSlot(1));
    ASSERT_TRUE(runUntil([this] { return findPart("button_challenge_challenge_1") != nullptr; }));
    shot("dinner_stage_dialog");
    ASSERT_TRUE(tapPart("button_challenge_challenge_1"));
    DinnerChallengeDialog* board = nullptr;
    ASSERT_TRUE(runUntil([&] {
        board = find<DinnerChallengeDialog>();
        return board != nullptr && board->isActive();
    }));
    EXPECT_EQ(board->getStageId(), kFirstDinnerStage);
    shot("dinner_challenge_board");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<DinnerChallengeDialog>() == nullptr; }));
    // Back on the stage dialog, its close button leads back to the map.
    ASSERT_TRUE(tapPart("button_common_close_1"));
    ASSERT_TRUE(runUntil([this] { return findPart("button_challenge_challenge_1") == nullptr && dinnerMap()->isActive(); }));
    shot("dinner_map_again");
}

TEST_F(DinnerWalk, AStagePlayedToItsClearShowsTheChallengesItAchievedThenItsResult)
{
    arriveOnTheDinnerMap();
    ASSERT_GT(ClientState::getInstance()->getPlayerData()->getDinnerTicketCount(), 0);
    ASSERT_TRUE(tapStageSlot(1));
    ASSERT_TRUE(runUntil([this] { return findActive<StageInfoDialog>() != nullptr; }));
    shot("dinner_stage_before_play");
    ASSERT_TRUE(tapPart("button_all_play_1"));
    ASSERT_TRUE(runUntil([] { return shownBoard() != nullptr; }, 1500)) << "the play never started";
    // The dinner stage's own board (its row is among the dinner stages only) is laid out.
    ASSERT_TRUE(runUntil([] { return shownBoard()->getBoard() != nullptr && !shownBoard()->getBoard()->getCellList().empty(); }));
    ASSERT_TRUE(playUntilTheMap());

    // A clear achieves the stage's "clear" challenge: its dialog comes before the result.
    DinnerChallengeClearDialog* cleared = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            cleared = find<DinnerChallengeClearDialog>();
            return cleared != nullptr && cleared->isActive();
        },
        1500));
    runUntil([] { return false; }, 60);
    shot("dinner_challenges_cleared");
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    EXPECT_TRUE(dinner->isStageCleared(kFirstDinnerStage));
    ASSERT_TRUE(runUntil([&] {
        if (BaseDialog* top = walk::topDialog(); top == cleared)
            if (auto point = walk::dismissPoint(top))
                tapAt(point->x, point->y);
        return find<DinnerChallengeClearDialog>() == nullptr;
    }));
    ResultDialog* result = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            result = find<ResultDialog>();
            return result != nullptr && result->isActive();
        },
        1500));
    EXPECT_TRUE(result->isCleared());
    runUntil([] { return false; }, 120);
    shot("dinner_result");
    ASSERT_TRUE(runUntil(
        [&] {
            if (BaseDialog* top = walk::topDialog())
                if (auto point = walk::dismissPoint(top))
                    tapAt(point->x, point->y);
            return walk::topDialog() == nullptr && dinnerMap() != nullptr && dinnerMap()->isActive();
        },
        3000));
    shot("dinner_map_after_play");
}

} // namespace
