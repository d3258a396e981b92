// The own icon's walk after a first clear: to the next playable stage, or to the next map's
// entrance when everything open is cleared; a friend icon standing there steps aside; a walk to
// where the icon stands ends at once. Friends at the stage left behind step back.
#include "tests/game/map/MapTestSupport.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/LoginState.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace maptest {
namespace {

// Stage 6 leads to stage 7 of map 2; every stage and map is open.
class NextStages : public maprole::NeutralMapReturn {
public:
    // For a stage other than 6 it returns false and leaves the output untouched, so callers may
    // read it only after a true result.
    bool findNextStage(int stageId, maprole::NextStage& out) const override
    {
        if (stageId != 6)
            return false;
        out = { 7, 2 };
        return true;
    }
    bool isStageOpen(int) const override { return true; }
    bool isMapUnlocked(int) const override { return true; }
};

// Fixture with the own icon standing at stage 5 of map 1, stage 6 beside it and the entrance to
// map 2 above. Progress and the next stage come from the two role members, which the tests can
// change between walks.
class IconWalkTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // The base set-up may have skipped or failed, in which case the scene cannot be relied on.
        // The map pointer then stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The roles are plain pointers to members of this fixture, so TearDown has to clear them
        // before the members are destroyed.
        maprole::setMapTutorials(&progress);
        maprole::setMapReturn(&next);
        session.rows[5] = { 5, 1 };
        session.rows[6] = { 6, 1 };
        enterScene();
        map = makeMap();
        map->mapLayer = engine::Node::create();
        // An offset that is not zero, so a mix-up of layer and map coordinates would shift the
        // icon by 10 and 20, far beyond the half-pixel tolerance of the walk test.
        map->mapLayer->setPosition(engine::Vec2(10, 20));
        map->addChild(map->mapLayer);
        for (int stageId : { 5, 6 }) {
            anim::Player* button = map->makeStageButton(stageId, false);
            // The place follows from the id: stage 5 stands at x = 500 and stage 6 at x = 600, the
            // positions the walk cases expect.
            button->setPosition(engine::Vec2(100.0f * stageId, 300));
            map->mapLayer->addChild(button);
        }
        map->areaRecords[2].entrance = engine::Node::create();
        map->areaRecords[2].entrance->setPosition(engine::Vec2(400, 900));
        map->mapLayer->addChild(map->areaRecords[2].entrance);
        map->myIconStageId = 5;
        map->myIconMapId = 1;
        map->playMyIconWait();
    }
    void TearDown() override
    {
        maprole::setMapTutorials(nullptr);
        maprole::setMapReturn(nullptr);
        MapTest::TearDown();
    }
    // Compares the whole entry, so another sound such as "se 55" is not counted as a walk.
    int walkSounds() const { return static_cast<int>(std::count(sounds.calls.begin(), sounds.calls.end(), "se 5")); }

    ClearedUpTo progress;
    NextStages next;
    TestMap* map = nullptr;
};

TEST_F(IconWalkTest, WalksToItsNewPlaceInNinetyFramesThenGoesOnOnce)
{
    // One walk from stage 5: what is playable and cleared beforehand, and where the icon must end
    // up. A stageId of -1 means that it stands at the entrance of mapId instead of at a stage.
    struct Case {
        int nextPlayable;
        int highest;
        bool friendThere;
        int stageId;
        int mapId;
        engine::Vec2 position;
        bool walks;
    };
    // Rows one and three differ only in the highest cleared stage. With 5 the icon goes to stage
    // 6; with 6 that stage is done too, so it goes to map 2, where it stands 80 left of and 122
    // below the entrance: (400 - 80, 900 - 122) = (320, 778). In the last row the target is where
    // it already stands.
    const Case cases[] = {
        { 6, 5, false, 6, 1, engine::Vec2(600, 300), true },
        { 6, 5, true, 6, 1, engine::Vec2(600, 300), true },
        // Everything open is cleared: to the next map's entrance.
        { 6, 6, false, -1, 2, engine::Vec2(320, 778), true },
        { 5, 4, false, 5, 1, engine::Vec2(500, 300), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.nextPlayable) + " " + std::to_string(c.highest) + " " + std::to_string(c.friendThere));
        // All cases share one map, so the icon's stage, map and position are set back by hand.
        // Left out, each walk would begin where the last one ended.
        map->myIconStageId = 5;
        map->myIconMapId = 1;
        map->myIconPlayer->setPosition(map->getIconPosition(1, 5));
        features.nextStage = c.nextPlayable;
        progress.highest = c.highest;
        MapBaseWnd::mapIconInfo friendIcon;
        friendIcon.player = anim::Player::create();
        // Copies of this record share the same player pointer. The test's own reference keeps the
        // player alive until the matching release at the end of the case.
        friendIcon.player->retain();
        friendIcon.playerIds = { "f1" };
        map->friendIcons.clear();
        if (c.friendThere)
            map->friendIcons[1][6] = new MapBaseWnd::mapIconInfo(friendIcon);
        sounds.calls.clear();
        int runs = 0;
        map->playMyIconMove([&runs] { ++runs; });
        EXPECT_EQ(walkSounds(), c.walks ? 1 : 0);
        if (c.walks) {
            // The walk takes ninety frames. After 85 the callback must not have run, and ten more
            // frames pass the end. A case without a walk gets only those ten, so it cannot pass by
            // waiting out a full walk.
            runFor(CommonUtil::framesToSeconds(85));
            EXPECT_EQ(runs, 0) << "still walking";
        }
        runFor(CommonUtil::framesToSeconds(10));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(map->myIconStageId, c.stageId);
        EXPECT_EQ(map->myIconMapId, c.mapId);
        EXPECT_NEAR(map->myIconPlayer->getPosition().x, c.position.x, 0.5f);
        EXPECT_NEAR(map->myIconPlayer->getPosition().y, c.position.y, 0.5f);
        // The table holds raw pointers made with new, and clearing it frees none of them. Each
        // record is deleted first.
        for (auto& [mapId, stages] : map->friendIcons)
            for (auto& [stageId, info] : stages)
                delete info;
        map->friendIcons.clear();
        friendIcon.player->release();
    }
}

TEST_F(IconWalkTest, FriendsStepBackOnlyWhereTheOwnIconDoesNotStand)
{
    MapBaseWnd::mapIconInfo friendIcon;
    friendIcon.player = anim::Player::create();
    friendIcon.player->retain();
    friendIcon.playerIds = { "f1", "f2" };
    map->friendIcons[1][5] = new MapBaseWnd::mapIconInfo(friendIcon);
    map->friendIcons[1][6] = new MapBaseWnd::mapIconInfo(friendIcon);
    EXPECT_TRUE(map->hasFriendIcon(1, 6));
    EXPECT_FALSE(map->hasFriendIcon(2, 6));
    // Three situations: stage 5 where the own icon stands, stage 6 with friends only, and stage 9
    // with nobody. The callback has to run exactly once in each, or whatever waits on it would
    // hang or go on twice.
    for (const auto& [stageId, expectRuns] : std::vector<std::pair<int, int>> { { 5, 1 }, { 6, 1 }, { 9, 1 } }) {
        int runs = 0;
        map->moveBackFriendIcon(1, stageId, [&runs] { ++runs; });
        runFor(0.5f);
        EXPECT_EQ(runs, expectRuns) << stageId;
    }
    for (auto& [mapId, stages] : map->friendIcons)
        for (auto& [stageId, info] : stages)
            delete info;
    map->friendIcons.clear();
    friendIcon.player->release();
}

// A tap on a friend icon opens the first friend's stage; on an event map that friend's event
// stage, held to the last stage shown while later stages wait for their opening time.
TEST_F(IconWalkTest, FriendIconTapPicksTheFirstFriendsStage)
{
    // One tap on the icon at stage 6: what is known about the first friend, and the stage that
    // must open.
    struct Case {
        const char* name;
        int mapType;
        // 0: no friend record.
        int friendStage;
        // 0: not in the event's friend list.
        int eventStage;
        bool heldBack;
        int expected;
    };
    // The event stage counts only on an event map. If later stages are held back, 9 is cut to 6,
    // while 3 and -1 lie below 6 and pass unchanged. Without an event record, the friend's normal
    // stage 4 is used even while stages are held back.
    const Case cases[] = {
        { "normal map: the friend's stage", 0, 4, 9, true, 4 },
        { "normal map without a record: the spot", 0, 0, 0, false, 6 },
        { "event map: the friend's event stage", 1, 4, 9, false, 9 },
        { "event map: held back to the last shown", 1, 4, 9, true, 6 },
        { "event map: a stage below stays", 1, 4, 3, true, 3 },
        { "event map: the entry spot stays", 1, 4, -1, true, -1 },
        { "event map: not in the event's list", 1, 4, 0, true, 4 },
    };
    MapBaseWnd::mapIconInfo spot;
    spot.player = anim::Player::create();
    spot.player->retain();
    // Only p1 ever gets records below, so the results show that the first id in the list decides.
    spot.playerIds = { "p1", "p2" };
    map->friendIcons[1][6] = new MapBaseWnd::mapIconInfo(spot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the records of the previous case. The event id is set after it, and it must equal
        // data.eventId for the friend's event stage to be found.
        freshState();
        game().setEventId("ev");
        if (c.friendStage != 0) {
            auto record = std::make_unique<FriendData>();
            record->setPlayerId("p1");
            record->setStageId(c.friendStage);
            FriendInfo::getInstance()->friends()["p1"] = std::move(record);
        }
        if (c.eventStage != 0) {
            EventFriendData data;
            data.eventId = "ev";
            data.playerId = "p1";
            data.eventStageId = c.eventStage;
            FriendInfo::getInstance()->setEventFriend(data);
        }
        EventStageInfo::getInstance()->setHasUnopenedStage(c.heldBack);
        map->mapType = c.mapType;
        EXPECT_EQ(map->getFriendIconStage(&spot), c.expected);
    }
    spot.player->release();
}

// The own icon shows the own record's picture when it waits, and again when the picture, its
// provider or the title changes; without an own record it stays empty.
TEST_F(MapTest, OwnIconShowsTheOwnPictureAndRedrawsWhenItChanges)
{
    registry()->addDataWithKey("ui_map_user", project("ui_map_user", R"({"cellMaps": [{"name": "icon", "image":
        "icon.png", "wrap": 0, "filter": 0, "shape": {"width": 8, "height": 8, "color": [9, 9, 9, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [
      {"name": "icon", "parts": [{"name": "root"}, {"name": "user_icon", "parent": "root"}],
       "animations": [{"name": "icon", "fps": 30, "frames": 10, "labels": [],
         "initial": {"user_icon": {"cell": "icon/c"}}}]},
      {"name": "ma_user_icon_myself", "parts": [{"name": "root"},
         {"name": "set_icon_myself", "parent": "root", "type": 3, "instance": "icon/icon"}],
       "animations": [{"name": "wait_myself", "fps": 30, "frames": 10, "labels": [],
         "initial": {"set_icon_myself": {"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}}}}]}]})"),
        "");
    enterScene();
    // Counts the pictures attached to the own icon. A missing inner player gives 99, which matches
    // neither expected value, so it cannot be mistaken for an empty icon.
    const auto pictures = [](TestMap* map) {
        anim::Player* icon = map->myIconPlayer->getPartPlayer("set_icon_myself");
        return icon != nullptr ? icon->getPart("user_icon")->getChildrenCount() : 99u;
    };
    for (const bool hasOwnRecord : { false, true }) {
        SCOPED_TRACE(hasOwnRecord ? "own record" : "no own record");
        freshState();
        if (hasOwnRecord) {
            // The own record is the friends' entry of the session's player.
            FriendData me;
            // The own record is found by id, so this value and the login state's playerId have to
            // be the same.
            me.setPlayerId("me");
            me.setPictureId(3);
            ClientState::getInstance()->getLoginState()->playerId = "me";
            FriendInfo::getInstance()->setFriendData(me);
        }
        TestMap* map = makeMap();
        map->playMyIconWait();
        ASSERT_NE(map->myIconPlayer, nullptr);
        EXPECT_EQ(pictures(map), hasOwnRecord ? 1u : 0u);
        for (const char* changed : { "event_UpdatePicture", "event_UpdateProvider", "event_UpdateTitleId" }) {
            // Takes the picture off before each event, so a count of 1 afterwards can come only
            // from a redraw and not from the earlier drawing.
            map->myIconPlayer->getPartPlayer("set_icon_myself")->removeAllPartChildren("user_icon");
            // The event carries no data, so the listener has to read the current record itself.
            // Without an own record the redraw must leave the icon empty.
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(changed, nullptr);
            EXPECT_EQ(pictures(map), hasOwnRecord ? 1u : 0u) << changed;
        }
        map->removeFromParent();
    }
}
} // namespace
} // namespace maptest
