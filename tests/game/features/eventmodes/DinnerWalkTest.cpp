// The dinner road on the sample dinner map: the map from the real dinner answer with its three
// stages, a stage button's dialog and its challenge board, closed by touch back to the map.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/DinnerInfo.h"
#include "game/api/GameData.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/eventmodes/dinner/DinnerChallengeDialogs.h"
#include "game/api/HttpInfo.h"
#include "game/map/MapWndDinner.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/DinnerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/FeatureDirectory.h"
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

    void enterDinnerMap()
    {
        launch();
        ASSERT_NE(walkToMap(), nullptr);
        // The sample road has twelve normal stages: the dinner map (open from stage 200 on) is
        // entered as its minimap button would, with the dinner record the server sets up then.
        InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
        server.getPlayerDatabase().player->clearedStageId = 200;
        server.getDinnerLogic().setUpDinnerInfo();
        GameData::getInstance()->setPlayMode(GameData::kDinnerMode);
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_DINNER_MAP);
        ASSERT_TRUE(runUntil([this] { return dinnerMap() != nullptr && dinnerMap()->isActive(); }, 1500));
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

};

TEST_F(DinnerWalk, TheDinnerMapStandsOnTheSampleStagesAndShowsAStagesChallenges)
{
    enterDinnerMap();
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    ASSERT_NE(dinner, nullptr);
    EXPECT_EQ(dinner->getStageListByArea(MapWndDinner::kFirstArea).size(), 3u);
    EXPECT_TRUE(dinner->isMapUnlocked(MapWndDinner::kFirstArea));
    EXPECT_EQ(dinner->getCurrentStageId(), kFirstDinnerStage);
    shot("dinner_map");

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
    enterDinnerMap();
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

} // namespace
