// The dojo on the features' road: the normal map's dojo button asks for the dojo information and
// opens the hall (its reserve look on the sample data; open for a player past the last normal
// stage while a dojo event is held); the stage result's rank-up notice opens the rank-up dialog,
// whose close redraws the panel. A picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/DojoInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/features/dojo/DojoRankupDialog.h"
#include "game/features/dojo/DojoWnd.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

namespace {

// Level 1 takes two clears, level 2 one; the sample's last normal stage is 12.
constexpr char kDojoTables[] = R"({"MastEventDojoLevelStage":[{"dojoLevel":1,"stageId":"1"},{"dojoLevel":2,"stageId":"2"}],
    "MastEventDojoLevel":[{"dojoLevel":0,"dojoLevelName":"e","clearCount":1},
        {"dojoLevel":1,"dojoLevelName":"a","clearCount":2},{"dojoLevel":2,"dojoLevelName":"b","clearCount":3}],
    "MastEventDojoLevelReward":[{"dojoLevel":1,"commodityId":511,"paramId":0,"amount":300},
        {"dojoLevel":2,"commodityId":920,"paramId":0,"amount":4}]})";
constexpr int kLastNormalStage = 12;

class DojoWalk : public featureroad::FeatureWalkTest {
protected:
    DojoWalk()
        : FeatureWalkTest("dojo")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // A player who cleared the last normal stage, on both sides.
    void clearLastNormalStage()
    {
        PlayerData* me = ClientState::getInstance()->getPlayerData();
        me->addStage(kLastNormalStage, 1000, 1, 0);
        auto row = std::make_unique<ServerPlayerStageEntity>();
        row->playerId = me->getPlayerId();
        row->stageId = kLastNormalStage;
        row->star = 1;
        server().getPlayerDatabase().playerStageList.push_back(std::move(row));
    }

    // Taps the normal map's dojo button and waits for the hall.
    DojoWnd* openHall(const char* button)
    {
        if (!tapPart(button)) {
            ADD_FAILURE() << "the dojo button " << button << " shows";
            return nullptr;
        }
        if (!runUntil([this] { return find<DojoWnd>() != nullptr && find<DojoWnd>()->isActive(); }, 900)) {
            ADD_FAILURE() << "the dojo hall, taking touches";
            return nullptr;
        }
        frames.steps(30);
        return find<DojoWnd>();
    }
};

TEST_F(DojoWalk, TheDojoButtonOpensTheReserveHallOnTheSampleDataAndItsButtonGoesBack)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    frames.steps(30);
    EXPECT_FALSE(shot("normal_map").empty());
    DojoWnd* hall = openHall("button_dojo_reserve");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->getOpenState(), DojoInfo::OPEN_NONE);
    EXPECT_EQ(hall->getEventId(), "");
    anim::Player* menu = hall->menuPlayer;
    EXPECT_FALSE(menu->getPart("button_dojo_stage")->isVisible()) << "no stage without an event";
    EXPECT_FALSE(menu->getPart("button_dojo_reward")->isVisible());
    EXPECT_FALSE(menu->getPart("button_dojo_past-certificate")->isVisible()) << "no record";
    EXPECT_TRUE(menu->getPart("ui_dojo_txt_rank-entry")->isVisible()) << "no level: the entry art";
    EXPECT_FALSE(shot("hall_reserve").empty());

    ASSERT_TRUE(tapPart("button_normalmap"));
    ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 900))
        << "the normal map again";
}

TEST_F(DojoWalk, AHeldDojoOpensForAPlayerPastTheLastNormalStageAndARankUpIsCelebrated)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    featureroad::HeldEvent event;
    event.eventId = "dj_walk";
    event.type = DojoInfo::kDojoEventType;
    event.tables = kDojoTables;
    std::string error;
    ASSERT_TRUE(featureroad::holdEvent(server(), event, error)) << error;
    ASSERT_NE(walkToMap(), nullptr);
    clearLastNormalStage();
    DojoWnd* hall = openHall("button_dojo");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->getEventId(), "dj_walk");
    EXPECT_EQ(hall->getOpenState(), DojoInfo::OPEN_PLAY);
    EXPECT_EQ(hall->getShownClearsNeeded(), 2) << "level 1 needs two clears";
    EXPECT_TRUE(hall->menuPlayer->getPart("button_dojo_stage")->isVisible());
    ASSERT_NE(hall->getMasterPlayer(), nullptr);
    EXPECT_NE(hall->getMasterPlayer()->getPlayAnimeName().find("wait_"), std::string::npos) << "a random pose of the open hall";
    EXPECT_FALSE(shot("hall_open").empty());

    // A dojo stage's result raised the level: its dialog posts the notice as it closes.
    DojoInfo* dojo = DojoInfo::getInstance();
    dojo->setPreDojoLevel(0);
    dojo->dojoLevel = 1;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_dojoRankUp");
    ASSERT_TRUE(runUntil([this] { return find<DojoRankupDialog>() != nullptr; }));
    DojoRankupDialog* rankup = find<DojoRankupDialog>();
    EXPECT_TRUE(rankup->player->getPart("ui_dojo_txt_rank-entry")->isVisible()) << "the old level first";
    ASSERT_TRUE(runUntil([rankup] { return rankup->isSwapped(); }));
    EXPECT_TRUE(rankup->player->getPart("ui_dojo_txt_rank-first-jp")->isVisible()) << "the new level at 35";
    ASSERT_TRUE(runUntil([rankup] { return rankup->isActive(); }));
    EXPECT_FALSE(shot("rankup").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<DojoRankupDialog>() == nullptr && find<DojoWnd>()->isActive(); }));
    EXPECT_FALSE(dojo->isLevelChanged()) << "seen";
    EXPECT_EQ(find<DojoWnd>()->getShownClearsNeeded(), 3) << "the clears of level 2";
    EXPECT_TRUE(find<DojoWnd>()->menuPlayer->getPart("ui_dojo_txt_rank-first-jp")->isVisible());
    EXPECT_FALSE(shot("hall_after_rankup").empty());

    // More clears than the level asks for need none further, never a negative count.
    dojo->setDojoLevelStepCount(7);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_dojoRankUpUpdate");
    EXPECT_EQ(find<DojoWnd>()->getShownClearsNeeded(), 0);
}

} // namespace
