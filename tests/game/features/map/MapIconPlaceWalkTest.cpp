// The player's own icon on the normal map of the real app, read where the map draws it against the
// place it stands for: beside the button of the stage the player plays next, or before the sign of
// the next map's area while that map waits to be unlocked. Read on a fresh home, after stages
// played by touch (a first clear, the boss stage given up), after the game is closed and started
// again on the same home (past the boss, at a map's end before and after its unlock, at the end of
// the sample road).
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/map/MapWndNormal.h"
#include "game/master/StageMast.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/BaseDialog.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/map/MapRoadWalk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The own icon waits this far from the sign of a locked area's entrance.
const engine::Vec2 kBesideTheSign(-80, -122);
// And this far above the button of a stage that holds flags, so that they show under it.
const engine::Vec2 kAboveTheFlags(0, 40);

class MapIconPlaceWalk : public maproad::MapRoadWalk {
protected:
    MapIconPlaceWalk()
        : MapRoadWalk("map_icon")
    {
    }

    // The map once it takes taps with nothing over it and the own icon has come to rest.
    MapWndNormal* mapAtRest()
    {
        const bool rests = runUntilInRealTime(
            [this] {
                MapWndNormal* map = currentMap();
                return map != nullptr && map->isActive() && !map->isBuilding() && top() == nullptr
                    && (map->getMyIconPlayer() == nullptr || map->getMyIconPlayer()->getNumberOfRunningActions() == 0);
            },
            1200);
        return rests ? currentMap() : nullptr;
    }

    struct Spot {
        int mapId = 0;
        int stageId = 0;
    };
    // Where the player's progress puts the icon: the stage played next, or the entrance of the
    // next map's area while everything open is cleared and that map is locked.
    static Spot expectedSpot()
    {
        const PlayerData* me = ClientState::getInstance()->getPlayerData();
        PlayModeServices* stages = ClientState::services();
        const StageMast* next = stages->getNextStageMast(me->getHighestClearedStageId());
        if (next != nullptr && !me->isStageOpen(next->stageId))
            return { next->mapId, -1 };
        const StageMast* row = stages->findStageMast(me->getCurrentStageId());
        return { row != nullptr ? row->mapId : 0, me->getCurrentStageId() };
    }

    // The icon stands where its spot is drawn: over its stage's button as the page lays it out,
    // or beside the sign of the locked area; a picture of the map goes with it.
    void expectIconAtItsPlace(const std::string& when)
    {
        SCOPED_TRACE(when);
        MapWndNormal* map = mapAtRest();
        ASSERT_NE(map, nullptr) << "the map at rest";
        const Spot spot = expectedSpot();
        EXPECT_EQ(map->myIconMapId, spot.mapId);
        EXPECT_EQ(map->myIconStageId, spot.stageId);
        anim::Player* icon = map->getMyIconPlayer();
        ASSERT_NE(icon, nullptr) << "no own icon on the map";
        ASSERT_EQ(icon->getParent(), map->mapLayer);
        shot(when);

        std::optional<engine::Vec2> place;
        std::string what;
        if (spot.stageId == -1) {
            const auto area = map->getAreaNodes().find(spot.mapId);
            if (area != map->getAreaNodes().end() && area->second.sign != nullptr) {
                engine::Node* sign = area->second.sign;
                place = map->mapLayer->convertToNodeSpace(sign->getParent()->convertToWorldSpace(sign->getPosition()))
                    + kBesideTheSign;
            }
            what = "beside the sign of map " + std::to_string(spot.mapId);
        } else {
            const auto button = map->stageButtonPlayers.find(spot.stageId);
            if (button != map->stageButtonPlayers.end() && button->second->getParent() != nullptr)
                place = map->mapLayer->convertToNodeSpace(button->second->convertToWorldSpace(engine::Vec2::ZERO));
            const PlayerStageData* record = ClientState::getInstance()->getPlayerData()->findClearedStage(spot.stageId);
            const bool flagged = record != nullptr && record->star > 0;
            if (place && flagged)
                *place += kAboveTheFlags;
            what = std::string(flagged ? "above the flags of " : "at ") + "stage " + std::to_string(spot.stageId)
                + "'s button";
        }
        ASSERT_TRUE(place.has_value()) << "the map shows no place " << what;
        const engine::Vec2 at = icon->getPosition();
        EXPECT_LT(at.distance(*place), 1.0f) << "the icon stands at " << at.x << "," << at.y << ", not " << what
                                             << " at " << place->x << "," << place->y;
    }


    // Plays the stage from its button on the map by its largest groups until the result, and
    // answers by touch what follows until the map takes taps again.
    void clearByTouch(int stageId)
    {
        ASSERT_TRUE(tapStageButton(stageId)) << "stage " << stageId << "'s button";
        ASSERT_NO_FATAL_FAILURE(playFromTheStageDialog());
        for (int turn = 0; turn < 200 && playWindow() != nullptr && top() == nullptr; ++turn)
            if (boardWaits() && !clearLargestGroup())
                break;
        ASSERT_TRUE(runUntilInRealTime([] { return dynamic_cast<ResultDialog*>(top()) != nullptr; }, 3000))
            << "the result of stage " << stageId;
        EXPECT_TRUE(dynamic_cast<ResultDialog*>(top())->isCleared()) << "stage " << stageId << " cleared";
        EXPECT_EQ(answerUntilTheMap([](BaseDialog*, const std::string&) {}), "") << "back to the map by touch";
    }

    // Plays the stage from its button and gives it up from the pause menu on its first turn;
    // back on the map by touch.
    void giveUpByTouch(int stageId)
    {
        ASSERT_TRUE(tapStageButton(stageId)) << "stage " << stageId << "'s button";
        ASSERT_NO_FATAL_FAILURE(playFromTheStageDialog());
        ASSERT_TRUE(tapPart("button_puzzle_stop_button_p_1", 40)) << "the board's pause button";
        ASSERT_TRUE(tapPart("button_dlg_pose_giveup_1", 40)) << "the pause menu's give-up button";
        ASSERT_TRUE(tapPart("button_common_ok_1", 40)) << "the give-up question's OK";
        EXPECT_EQ(answerUntilTheMap([](BaseDialog*, const std::string&) {}), "") << "back to the map by touch";
    }
};

TEST_F(MapIconPlaceWalk, OnAFreshHomeAfterAFirstClearAndAfterARestart)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToTheMap(), nullptr);
    expectIconAtItsPlace("fresh_home");
    ASSERT_NO_FATAL_FAILURE(clearByTouch(1));
    expectIconAtItsPlace("after_stage_1");
    ASSERT_NE(restartToTheMap(), nullptr) << "the map after a restart";
    expectIconAtItsPlace("after_restart");
}

// The boss stage given up by touch, then held cleared (its clear leaves the server's progress on
// it, the player waiting at the bridge), each with a restart.
TEST_F(MapIconPlaceWalk, AroundTheBossStageGivenUpAndClearedAndAfterARestart)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToTheMap(), nullptr);
    ASSERT_NE(restartPast(8), nullptr) << "the map past stage 8";
    expectIconAtItsPlace("before_the_boss");
    ASSERT_NO_FATAL_FAILURE(giveUpByTouch(9));
    expectIconAtItsPlace("boss_given_up");
    ASSERT_NE(restartToTheMap(), nullptr) << "the map after a restart";
    expectIconAtItsPlace("boss_given_up_restart");

    ASSERT_NE(restartPast(9), nullptr) << "the map past the boss";
    expectIconAtItsPlace("boss_cleared_restart");
}

// The last stage of the sample cleared by touch: the icon, with no stage to walk on to, stands
// above the flags it won there.
TEST_F(MapIconPlaceWalk, OverTheLastStageClearedByTouch)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToTheMap(), nullptr);
    ASSERT_NE(restartPast(18), nullptr) << "the map past stage 18";
    expectIconAtItsPlace("before_the_last_stage");
    ASSERT_NO_FATAL_FAILURE(clearByTouch(19));
    expectIconAtItsPlace("last_stage_cleared");
}

// Columns: the stages held cleared, whether the next map is then unlocked, the picture's name.
struct RoadCase {
    int cleared;
    bool unlockNext;
    const char* name;
};

void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

class MapIconAlongTheRoad : public MapIconPlaceWalk, public ::testing::WithParamInterface<RoadCase> { };

TEST_P(MapIconAlongTheRoad, StandsAtItsPlaceAfterARestart)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const RoadCase& c = GetParam();
    launch();
    ASSERT_NE(walkToTheMap(), nullptr);
    ASSERT_NE(restartPast(c.cleared,
                  [&c](ServerPlayerDatabase& records) {
                      if (!c.unlockNext)
                          return;
                      ServerPlayerEntity& player = *records.player;
                      player.lastUnlockedNormalMapId += 1;
                      player.progressStageId = player.clearedStageId + 1;
                  }),
        nullptr);
    expectIconAtItsPlace(c.name);
}

INSTANTIATE_TEST_SUITE_P(Road, MapIconAlongTheRoad,
    ::testing::Values(RoadCase { 12, false, "map_1_done_map_2_locked" }, RoadCase { 12, true, "map_2_unlocked" },
        RoadCase { 16, false, "map_2_done_map_3_locked" }, RoadCase { 19, false, "last_stage" }),
    [](const ::testing::TestParamInfo<RoadCase>& c) { return std::string(c.param.name); });

} // namespace
