// The normal world map: which pages exist around a scroll height, the map lists by type, and a
// window built on written area pages (pages, locks, stage buttons, the own icon by code).
#include "tests/game/map/MapTestSupport.h"

#include "engine/core/CCEventDevice.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MapBagButton.h"
#include "game/map/MapWnd.h"
#include "game/map/MapWndNormal.h"
#include "game/map/MinimapDialog.h"
#include "game/map/SkipMenuDialog.h"
#include "game/master/MapMast.h"
#include "game/master/StageMast.h"
#include "game/master/TutorialMast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace maptest {
namespace {

TEST(MapWndNormalPages, WantedPagesAndMissionAreaFollowTheThresholds)
{
    struct Case {
        float s;
        int areas;
        std::vector<int> wanted;
        int missionArea;
    };
    const std::vector<Case> cases = {
        { 0.0f, 5, { 0, 1, 2 }, 1 },
        { 399.0f, 5, { 0, 1, 2 }, 1 },
        { 400.0f, 5, { 1, 2, 3 }, 1 },
        { 1066.0f, 5, { 1, 2, 3 }, 1 },
        { 1067.0f, 5, { 1, 2, 3 }, 2 },
        { 1734.0f, 5, { 2, 3, 4 }, 2 },
        { 400.0f + 3 * 1334.0f - 1, 5, { 3, 4, 5 }, 4 },
        // Past the last threshold the end page joins.
        { 400.0f + 3 * 1334.0f, 5, { 4, 5, 999 }, 4 },
        { 99999.0f, 5, { 4, 5, 999 }, 0 },
        // One area: the start page, the area and the end page.
        { 0.0f, 1, { 0, 1, 999 }, 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapWndNormal::wantedAreas(c.s, c.areas), c.wanted) << "s " << c.s << " N " << c.areas;
        EXPECT_EQ(MapWndNormal::missionAreaAt(c.s, c.areas), c.missionArea) << "s " << c.s << " N " << c.areas;
    }
}

// Stage lookups read the client's stage table, as the app's services do.
class StageRows : public PlayModeDouble {
public:
    const StageMast* findStageMast(int32_t stageId) override
    {
        return StageInfo::getInstance()->stageMastMap.find(stageId);
    }
    const StageMast* getNextStageMast(int32_t stageId) override
    {
        return StageInfo::getInstance()->getNextStageMast(stageId);
    }
    std::vector<const StageMast*> getStageListByMapId(int32_t mapId) override
    {
        return StageInfo::getInstance()->getStageListByMapId(mapId);
    }
};

std::string normalThreeDigits(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// An area page: stage slots, their dummies and the video notice parts.
std::string pageProject(int area)
{
    std::vector<std::string> parts = { "dummy_video_notice", "dummy_video_notice_1" };
    for (int n = 1; n <= MapWndNormal::kStageSlots; ++n) {
        parts.push_back("button_stage_" + std::to_string(n));
        parts.push_back("dummy_button_stage_" + std::to_string(n));
    }
    std::string j = R"({"cellMaps": [{"name": "pg", "image": "pg.png", "wrap": 0, "filter": 0,
        "shape": {"width": 8, "height": 8, "color": [40, 90, 160, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [{"name": ")"
        + normalThreeDigits("layout_map_%03d", area) + R"(", "parts": [{"name": "root"})";
    for (const std::string& p : parts)
        j += R"(, {"name": ")" + p + R"(", "parent": "root"})";
    j += R"(], "animations": [{"name": "map_all", "fps": 30, "frames": 10, "labels": [], "initial": {)";
    for (size_t i = 0; i < parts.size(); ++i)
        j += std::string(i ? ", " : "") + R"(")" + parts[i] + R"(": {"cell": "pg/c"})";
    return j + "}}]}]}";
}

// Every dialog below the node.
std::vector<BaseDialog*> dialogsUnder(engine::Node* node)
{
    std::vector<BaseDialog*> found;
    if (auto* dialog = dynamic_cast<BaseDialog*>(node))
        found.push_back(dialog);
    for (engine::Node* child : node->getChildren())
        for (BaseDialog* dialog : dialogsUnder(child))
            found.push_back(dialog);
    return found;
}

class MapWndNormalTest : public MapTest {
protected:
    static constexpr int kStagesPerArea = 3;

    void SetUp() override
    {
        MapTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state->setServices(&rows);
        project("ui_menu_main", menuProject());
        registry()->addData((folder / "ui_menu_main.abp").string());
        std::filesystem::create_directories(folder / "ma");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        searchPaths = files->getSearchPaths();
        files->addSearchPath(folder.string(), true);
        files->purgeCachedEntries();
    }
    void TearDown() override
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(searchPaths);
        files->purgeCachedEntries();
        MapTest::TearDown();
    }

    // N normal areas of three stages each; pages written for the listed areas only.
    void makeWorld(int areas, const std::vector<int>& pages)
    {
        for (int area = 1; area <= areas; ++area) {
            auto* map = new MapMast();
            map->setData(area, 0, 10, 0);
            state->getMapInfo()->mapMastMap.add(map);
            for (int n = 1; n <= kStagesPerArea; ++n) {
                auto* stage = new StageMast();
                stage->stageId = (area - 1) * kStagesPerArea + n;
                stage->stageNumber = stage->stageId;
                stage->mapId = area;
                session.rows[stage->stageId] = { stage->stageNumber, area };
                state->getStageInfo()->stageMastMap.add(stage);
            }
        }
        for (int area : pages)
            animtest::writeProject(folder / "ma", normalThreeDigits("ma_%03d", area), pageProject(area));
    }

    // The player cleared stages 1..cleared with three flags and unlocked areas up to lastArea.
    void makePlayer(int cleared, int lastArea)
    {
        PlayerData* me = state->getPlayerData();
        for (int id = 1; id <= cleared; ++id)
            me->addStage(id, 1000, 3, 0);
        me->setLastUnlockedNormalMapId(lastArea);
        me->updateCurrentStage();
    }

    MapWndNormal* makeNormal(ECreateCode code)
    {
        MapWndNormal* map = MapWndNormal::create(code);
        if (map != nullptr)
            root->addChild(map);
        return map;
    }

    StageRows rows;
    std::vector<std::string> searchPaths;
};

TEST_F(MapWndNormalTest, MapListsByTypeAndOpenLists)
{
    for (const auto& [id, type] :
        std::vector<std::pair<int, int>> { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 100001, 3 }, { 100002, 3 }, { 7, 1 } }) {
        auto* map = new MapMast();
        map->setData(id, type, 0, 0);
        state->getMapInfo()->mapMastMap.add(map);
    }
    state->getPlayerData()->setLastUnlockedNormalMapId(2);
    state->getDinnerInfo()->setLastUnlockedMapId(100001);
    const MapInfo& maps = *state->getMapInfo();
    auto ids = [](const std::vector<const MapMast*>& list) {
        std::vector<int> out;
        for (const MapMast* m : list)
            out.push_back(m->mapId);
        return out;
    };
    EXPECT_EQ(ids(maps.getMapListByType(0)), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(ids(maps.getMapListByType(5)), std::vector<int> {});
    EXPECT_EQ(ids(maps.getOpenMapListByType(0)), (std::vector<int> { 1, 2 }));
    // Dinner maps follow the dinner holder alone, not the player's normal progress.
    EXPECT_EQ(ids(maps.getOpenMapListByType(3)), std::vector<int> { 100001 });
    EXPECT_TRUE(maps.isNormalMapType(2));
    EXPECT_FALSE(maps.isNormalMapType(100001));
    EXPECT_FALSE(maps.isNormalMapType(42));
}

TEST_F(MapWndNormalTest, ThreePagesAroundThePlayedStageThenScrollingSwapsThem)
{
    makeWorld(4, { 1, 2, 3 });
    makePlayer(4, 2);
    game().setCurrentStageId(5);
    MapWndNormal* map = makeNormal(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);

    // The restored scroll stands on the played stage's area.
    const std::vector<int> first = map->getBuiltAreas();
    EXPECT_NE(std::find(first.begin(), first.end(), 2), first.end());
    map->updateVisibleAreas(1067.0f);
    EXPECT_EQ(map->getBuiltAreas(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(map->areaCount, 4);
    EXPECT_FLOAT_EQ(map->contentSize.height, 4 * 1334.0f + 800.0f);
    const auto& nodes = map->getAreaNodes();
    ASSERT_EQ(nodes.count(3), 1u);
    EXPECT_FLOAT_EQ(nodes.at(2).page->getPositionY(), 2 * 1334.0f - 934.0f);
    EXPECT_FLOAT_EQ(nodes.at(2).river->getPositionY(), 2 * 1334.0f - 934.0f + 1249.0f);
    // Only the area beyond the last unlocked one is under a cloud.
    EXPECT_EQ(nodes.at(2).cloud, nullptr);
    ASSERT_NE(nodes.at(3).cloud, nullptr);
    EXPECT_NE(nodes.at(3).sign, nullptr);
    EXPECT_EQ(map->stageButtonPlayers.size(), 9u);
    ASSERT_EQ(nodes.count(1), 1u);
    // Three stages hang on their slots; every dummy of the page is hidden.
    EXPECT_FALSE(partShown(nodes.at(1).page, "dummy_button_stage_1"));
    EXPECT_FALSE(partShown(nodes.at(1).page, "dummy_button_stage_4"));
    EXPECT_FALSE(partShown(nodes.at(1).page, "dummy_button_stage_20"));

    // Far up: area 4 has no page file, so it yields no page and no buttons.
    map->updateVisibleAreas(99999.0f);
    EXPECT_EQ(map->getBuiltAreas(), (std::vector<int> { 3, 4, 999 }));
    EXPECT_EQ(nodes.count(1), 0u);
    EXPECT_EQ(nodes.count(4), 0u);
    EXPECT_EQ(map->stageButtonPlayers.size(), 3u);
    EXPECT_EQ(map->stageButtonPlayers.count(7), 1u);
    EXPECT_FALSE(registry()->isDataKeyExists("ma_001"));

    // And back down to the start.
    map->updateVisibleAreas(0.0f);
    EXPECT_EQ(map->getBuiltAreas(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(map->stageButtonPlayers.size(), 6u);
}

// Each open area above the first keeps its bridge whenever its page is built again (after a play,
// another screen or a restart), not only while the unlock's show plays; a locked area has its sign.
TEST_F(MapWndNormalTest, AnOpenAreaKeepsItsBridgeWhenItsPageIsBuiltAgain)
{
    makeWorld(4, { 1, 2, 3 });
    makePlayer(6, 2);
    game().setCurrentStageId(6);
    MapWndNormal* map = makeNormal(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);
    map->updateVisibleAreas(1067.0f);
    const auto& nodes = map->getAreaNodes();
    ASSERT_EQ(nodes.count(2), 1u);
    ASSERT_EQ(nodes.count(3), 1u);
    auto bridges = [](const MapWndNormal::AreaNodes& area) {
        int found = 0;
        for (engine::Node* child : area.bridgeHolder->getChildren())
            if (child->getLocalZOrder() == 10 && child != area.sign && child->getContentSize().width == 32.0f)
                ++found;
        return found;
    };
    EXPECT_EQ(bridges(nodes.at(2)), 1) << "area 2 is open: its bridge, the cell ma_bridge of ma_common";
    EXPECT_EQ(nodes.at(2).sign, nullptr);
    EXPECT_EQ(bridges(nodes.at(3)), 0) << "area 3 is locked: its sign, no bridge";
    EXPECT_NE(nodes.at(3).sign, nullptr);
}

TEST_F(MapWndNormalTest, OwnIconPlaceAndStageLockFollowTheCode)
{
    struct Case {
        const char* label;
        int cleared;
        int lastArea;
        ECreateCode code;
        int iconStage;
        int iconArea;
    };
    const std::vector<Case> cases = {
        // The next stage lies behind a locked area: the icon waits at that area.
        { "waiting at a lock", 6, 2, CREATE_DEFAULT, -1, 3 },
        { "after a first clear", 6, 2, CREATE_FIRST_CLEAR_LATEST, 6, 2 },
        { "after an area's last stage", 6, 2, CREATE_FIRST_CLEAR_MAP_END, 6, 2 },
        { "on the next stage", 4, 2, CREATE_DEFAULT, 5, 2 },
    };
    makeWorld(3, { 1, 2, 3 });
    for (const Case& c : cases) {
        freshState();
        state->setServices(&rows);
        makeWorld(3, {});
        makePlayer(c.cleared, c.lastArea);
        game().setCurrentStageId(c.cleared);
        MapWndNormal* map = makeNormal(c.code);
        ASSERT_NE(map, nullptr) << c.label;
        EXPECT_EQ(map->myIconStageId, c.iconStage) << c.label;
        EXPECT_EQ(map->myIconMapId, c.iconArea) << c.label;
        root->removeAllChildren();
    }
}

TEST_F(MapWndNormalTest, FriendsStandOnTheirStagesOrAtTheLockTheyWaitAtOnBuiltPagesOnly)
{
    makeWorld(4, { 1, 2, 3, 4 });
    makePlayer(4, 2);
    game().setCurrentStageId(5);
    state->getPlayerData()->setPlayerId("me");
    addFriends({ { "me", 2, 0 }, { "overtook", 2, 0 }, { "new", 0, 0 }, { "a", 2, 0 }, { "b", 5, 0 }, { "c", 5, 0 },
        { "lock", 6, 1 }, { "last", 12, 1 }, { "unknown", 99, 0 } });
    state->getNoticeInfo()->addStageOvertake({ 2, "overtook", 10 });
    MapWndNormal* map = makeNormal(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);
    // Waiting at a lock: the entrance of the next stage's area; after the last stage there is none.
    const std::map<std::pair<int, int>, std::vector<std::string>> expected = {
        { { 1, 2 }, { "a" } },
        { { 2, 5 }, { "b", "c" } },
        { { 3, -1 }, { "lock" } },
        { { 4, 12 }, { "last" } },
    };
    EXPECT_EQ(friendsPlaced(*map), expected);

    // The pages around the played stage carry their icons.
    map->updateVisibleAreas(1067.0f);
    for (const auto& [area, stage] : std::vector<std::pair<int, int>> { { 1, 2 }, { 2, 5 }, { 3, -1 } }) {
        const anim::Player* icon = map->friendIcons.at(area).at(stage)->player;
        ASSERT_NE(icon, nullptr) << area << "/" << stage;
        EXPECT_TRUE(icon->isVisible()) << area << "/" << stage;
        EXPECT_EQ(icon->getPosition(), map->getIconPosition(area, stage)) << area << "/" << stage;
    }
    EXPECT_EQ(map->friendIcons.at(4).at(12)->player, nullptr);
    // A released page takes its icons along; a page made later brings its own.
    map->updateVisibleAreas(99999.0f);
    EXPECT_EQ(map->friendIcons.at(1).at(2)->player, nullptr);
    EXPECT_NE(map->friendIcons.at(4).at(12)->player, nullptr);
    map->updateVisibleAreas(0.0f);
    EXPECT_NE(map->friendIcons.at(1).at(2)->player, nullptr);
}

// Writes down the kind each stage button was made with.
class NormalKindRecorder : public MapWndNormal {
public:
    static NormalKindRecorder* create(ECreateCode code)
    {
        auto* map = new NormalKindRecorder();
        if (!map->initWithCode(code)) {
            delete map;
            return nullptr;
        }
        map->autorelease();
        return map;
    }
    int getStageButtonKind(int stageId) override
    {
        const int kind = MapWndNormal::getStageButtonKind(stageId);
        if (isBuilding())
            madeKinds[stageId] = kind;
        return kind;
    }
    std::map<int, int> madeKinds;
};

TEST_F(MapWndNormalTest, AFirstClearKeepsTheNextStageLockedOnTheFirstPagesOnly)
{
    makeWorld(3, { 1, 2, 3 });
    makePlayer(4, 2);
    game().setCurrentStageId(4);
    ASSERT_EQ(state->getPlayerData()->getCurrentStageId(), 5);
    struct Case {
        ECreateCode code;
        int kindOfNext;
    };
    for (const Case& c :
        { Case { CREATE_DEFAULT, 1 }, Case { CREATE_FIRST_CLEAR_LATEST, 0 }, Case { CREATE_FIRST_CLEAR_MAP_END, 1 } }) {
        NormalKindRecorder* map = NormalKindRecorder::create(c.code);
        ASSERT_NE(map, nullptr);
        root->addChild(map);
        EXPECT_EQ(map->madeKinds[4], 1) << c.code;
        EXPECT_EQ(map->madeKinds[5], c.kindOfNext) << c.code;
        EXPECT_EQ(map->madeKinds[6], 0) << c.code;
        // Pages made later use the open test.
        EXPECT_EQ(map->getStageButtonKind(5), 1) << c.code;
        root->removeAllChildren();
    }
}

TEST(AreaUnlockBridge, ThreeKeysSpendTheKeysFewerUnlockByFlags)
{
    for (const auto& [keys, code] : std::vector<std::pair<int, EResultCode>> { { 0, RESULT_UNLOCK_AREA_1 },
             { 2, RESULT_UNLOCK_AREA_1 }, { 3, RESULT_UNLOCK_AREA_3 }, { 4, RESULT_UNLOCK_AREA_3 } })
        EXPECT_EQ(CompUnlockDialog::bridgeResult(keys), code) << keys;
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

TEST(MinimapRows, AreasFromTheTopWithDotsAndTheDojoEntryOnTheNormalMap)
{
    using Source = MinimapMapIdDataSource;
    EXPECT_EQ(Source::makeRows(MapInfo::MAP_TYPE_NORMAL, { 1, 2, 3 }), (std::vector<int> { -1, 0, 3, 0, 2, 0, 1 }));
    // Dinner ids never equal 1, so every area is followed by a dot.
    EXPECT_EQ(Source::makeRows(MapInfo::MAP_TYPE_DINNER, { 100001, 100002, 100003 }),
        (std::vector<int> { 100003, 0, 100002, 0, 100001, 0 }));
    EXPECT_EQ(Source::makeRows(MapInfo::MAP_TYPE_NORMAL, {}), (std::vector<int> { -1, 0 }));
    std::vector<float> heights;
    for (int value : Source::makeRows(MapInfo::MAP_TYPE_NORMAL, { 1, 2, 3 }))
        heights.push_back(Source::rowHeight(value));
    EXPECT_EQ(heights, (std::vector<float> { 120, 20, 100, 20, 100, 20, 100 }));
}

TEST_F(MapWndNormalTest, MinimapRowLooksFollowLocksAndFlags)
{
    makeWorld(3, {});
    PlayerData* me = state->getPlayerData();
    // Area 1 all at five flags, area 2 partly flagged, area 3 locked.
    for (int id = 1; id <= 3; ++id)
        me->addStage(id, 1000, 5, 0);
    me->addStage(4, 1000, 3, 0);
    me->setLastUnlockedNormalMapId(2);
    MinimapMapIdDataSource::mapType() = MapInfo::MAP_TYPE_NORMAL;
    struct Case {
        int value;
        const char* anime;
    };
    for (const Case& c : { Case { -1, "set_minimap/set_area_dojo_reserve" }, Case { 0, "set_minimap/set_dot" },
             Case { 1, "set_minimap/set_area_high_2" }, Case { 2, "set_minimap/set_area_normal" },
             Case { 3, "set_minimap/set_lock" } })
        EXPECT_EQ(MinimapMapIdDataSource::rowAnime(c.value), c.anime) << c.value;
    MinimapMapIdDataSource::mapType() = MapInfo::MAP_TYPE_DINNER;
    EXPECT_EQ(MinimapMapIdDataSource::rowAnime(100001), "set_minimap/set_area_dinner");
    MinimapMapIdDataSource::mapType() = MapInfo::MAP_TYPE_NORMAL;
}

// The normal stages and one event stage, whose thresholds the last play's score is ranked on.
class StageRowsAndAnEventStage : public StageRows {
public:
    static constexpr int kEventStage = 1001;

    StageRowsAndAnEventStage()
    {
        eventRow.stageId = kEventStage;
        eventRow.stageNumber = 1;
        eventRow.moveCount = 20;
        eventRow.starScore1 = 100;
        eventRow.starScore2 = 200;
        eventRow.starScore3 = 300;
    }
    const StageMast* findStageMast(int32_t stageId) override
    {
        return stageId == kEventStage ? &eventRow : StageRows::findStageMast(stageId);
    }

    StageMast eventRow;
};

// Area 1's stages 1 and 2 hold three flags; stage 3 is the normal map's current stage. After the
// last play (an event stage's or stage 3's, scored at three flags) the map is built and its stage
// buttons read: three flags in the great-flag look on every button, or stage 3 with the flags the
// player holds.
TEST_F(MapWndNormalTest, AnAreaCountsFullOnTheFlagsItsStagesHoldNotOnAnotherModesPlay)
{
    struct Case {
        const char* label;
        int flagsBefore; // stage 3's record before the last play, -1 never cleared
        int flagsAfter; // and after it
        bool eventPlay; // the last play was the event stage's, else stage 3's
        ECreateCode code;
        bool full; // area 1 counts full: its buttons are drawn in the great-flag look
        const char* stage3Look; // else stage 3's button
    };
    const std::vector<Case> cases = {
        { "an event play, stage 3 never cleared", -1, -1, true, CREATE_NORMAL_MAP, false, "button_stage/button_stage_0" },
        { "an event play, stage 3 at two flags", 2, 2, true, CREATE_NORMAL_MAP, false, "button_stage/button_stage_2" },
        { "an event play, stage 3 at three flags", 3, 3, true, CREATE_NORMAL_MAP, true, "" },
        { "stage 3 replayed at three flags", 3, 3, false, CREATE_CLEARED_AGAIN, true, "" },
        { "stage 3's first three flags, the map opened again", 1, 3, false, CREATE_DEFAULT, true, "" },
        // The result's chain plays the flags going up and then turns the area.
        { "stage 3's first three flags, the map after its result", 1, 3, false, CREATE_CLEARED_AGAIN, false,
            "button_stage/button_stage_1" },
    };
    StageRowsAndAnEventStage eventRows;
    for (const Case& c : cases) {
        freshState();
        state->setServices(&eventRows);
        eventRows.stars.clear();
        makeWorld(2, { 1 });
        PlayerData* me = state->getPlayerData();
        for (int id = 1; id <= 2; ++id) {
            me->addStage(id, 1000, 3, 0);
            eventRows.stars[id] = 3;
        }
        if (c.flagsBefore >= 0) {
            me->addStage(3, 1000, c.flagsBefore, 0);
            eventRows.stars[3] = c.flagsBefore;
        }
        me->setLastUnlockedNormalMapId(1);
        me->updateCurrentStage();
        game().setPlayMode(GameData::kNormalMode);
        game().setCurrentStageId(3);

        // The last play, started with the records before it and scored at three flags.
        if (c.eventPlay)
            game().setPlayMode(GameData::kEventMode);
        state->getStageInfo()->resetForStage(c.eventPlay ? StageRowsAndAnEventStage::kEventStage : 3);
        game().initStage();
        game().setScore(350);
        ASSERT_EQ(game().getStarCount(), 3) << c.label;
        if (c.flagsAfter >= 0) {
            me->addStage(3, 1000, c.flagsAfter, 0);
            eventRows.stars[3] = c.flagsAfter;
        }

        MapWndNormal* map = makeNormal(c.code);
        ASSERT_NE(map, nullptr) << c.label;
        ASSERT_EQ(game().getCurrentStageId(), 3) << c.label;
        EXPECT_EQ(map->isAreaFullyCleared(1), c.full) << c.label;
        for (int id = 1; id <= 3; ++id) {
            ASSERT_TRUE(map->stageButtonPlayers.count(id)) << c.label << ": stage " << id;
            const std::string drawn = map->stageButtonPlayers.at(id)->getPlayAnimeKey();
            if (c.full)
                EXPECT_EQ(drawn, "button_stage_2/button_stage_h_3") << c.label << ": stage " << id;
            else
                EXPECT_EQ(drawn, id == 3 ? c.stage3Look : "button_stage/button_stage_3") << c.label << ": stage " << id;
        }
        // Once the result's chain is over the play's own flags count.
        game().updateStageBestStar();
        EXPECT_EQ(map->isAreaFullyCleared(1), c.flagsAfter >= 3) << c.label << ", after the chain";
        root->removeAllChildren();
    }
    state->setServices(&rows);
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

TEST(MapUnlockRubies, PriceTakenFromFreeRubiesFirstKeepsTotalEqualFreePlusPaid)
{
    struct Case {
        int total;
        int free;
        int price;
        int totalAfter;
        int freeAfter;
    };
    for (const Case& c : { Case { 100, 30, 50, 50, 0 }, Case { 100, 80, 50, 50, 30 }, Case { 100, 0, 50, 50, 0 },
             Case { 100, 30, 0, 100, 30 }, Case { 40, 10, 50, 0, 0 } }) {
        const auto [total, free] = MapWndNormal::spendRubies(c.total, c.free, c.price);
        EXPECT_EQ(total, c.totalAfter) << c.total << " " << c.free << " " << c.price;
        EXPECT_EQ(free, c.freeAfter) << c.total << " " << c.free << " " << c.price;
    }
}

TEST_F(MapWndNormalTest, UnlockDialogChoiceAndAreasUnlockedAlready)
{
    makeWorld(3, {});
    state->getMapInfo()->mapMastMap.replace([] {
        auto* map = new MapMast();
        map->setData(3, 0, 10, 1);
        return map;
    }());
    struct Case {
        const char* label;
        int flagsOfAreaOne;
        int keysForTwo;
        int area;
        const char* dialog;
    };
    const std::vector<Case> cases = {
        { "previous area not flagged", 2, 0, 2, "unlock" },
        { "previous area flagged", 3, 0, 2, "complete" },
        { "three keys", 2, 3, 2, "complete" },
        { "free route allowed", 2, 0, 3, "beginner" },
    };
    for (const Case& c : cases) {
        state->releasePlayerData();
        PlayerData* me = state->getPlayerData();
        for (int id = 1; id <= 3; ++id)
            me->addStage(id, 1000, c.flagsOfAreaOne, 0);
        for (int k = 0; k < c.keysForTwo; ++k)
            me->addMapUnlockKey(2, k, "friend", 0);
        me->setLastUnlockedNormalMapId(1);
        me->updateCurrentStage();
        dialogs.others.clear();
        dialogs.otherCode = RESULT_CANCEL;
        MapWndNormal* map = makeNormal(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr) << c.label;
        map->dispUnlockDialog(c.area);
        std::string opened = "none";
        for (BaseDialog* dialog : dialogsUnder(map)) {
            if (auto* unlock = dynamic_cast<MapUnlockDialog*>(dialog)) {
                opened = dynamic_cast<BeginnerMapUnlockDialog*>(dialog) != nullptr ? "beginner" : "unlock";
                EXPECT_EQ(unlock->getMapId(), c.area) << c.label;
            } else if (dynamic_cast<CompUnlockDialog*>(dialog) != nullptr) {
                opened = "complete";
            }
        }
        EXPECT_EQ(opened, c.dialog) << c.label;
        root->removeAllChildren();
    }

    // The way to the area: nothing when every stage before it has three flags.
    state->releasePlayerData();
    for (int id = 1; id <= 3; ++id)
        state->getPlayerData()->addStage(id, 1000, 3, 0);
    state->getPlayerData()->setLastUnlockedNormalMapId(1);
    dialogs.opened.clear();
    MapWndNormal* flagged = makeNormal(CREATE_DEFAULT);
    flagged->onCloseMapUnlockDialog(RESULT_SHOW_WAY_TO_AREA, 2);
    EXPECT_TRUE(dialogs.opened.empty());
    root->removeAllChildren();

    // An area unlocked already skips the request and goes straight on.
    MapWndNormal* map = makeNormal(CREATE_DEFAULT);
    bool done = false;
    map->reqMapUnlock(1, 1, [&done] { done = true; });
    EXPECT_TRUE(done);
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

TEST_F(MapWndNormalTest, MinimapButtonShowsOnTheTickAfterTheSecondAreaOpens)
{
    makeWorld(3, {});
    makePlayer(0, 1);
    MapWndNormal* map = makeNormal(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getMinimapButton(), nullptr);
    enterScene();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent("event_UpdateTime1Sec");
    EXPECT_FALSE(map->getMinimapButton()->isVisible());
    state->getPlayerData()->setLastUnlockedNormalMapId(2);
    EXPECT_FALSE(map->getMinimapButton()->isVisible()) << "only the tick shows it";
    dispatcher->dispatchCustomEvent("event_UpdateTime1Sec");
    EXPECT_TRUE(map->getMinimapButton()->isVisible());
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

class TestIndoor : public IndoorMapWnd {
public:
    static TestIndoor* create()
    {
        auto* map = new TestIndoor();
        if (!map->initWithCode(CREATE_DEFAULT)) {
            delete map;
            return nullptr;
        }
        map->autorelease();
        return map;
    }
    int getMapType() const override { return 2; }
    int getStageFlagCount(int) override { return 0; }
};

TEST_F(MapTest, IndoorEventTutorialStartsOnlyWhenKnownIdleAndNotDone)
{
    uitest::TutorialRunning tutorials;
    auto* row = new TutorialMast();
    row->tutorialId = 9001;
    state->getEventTutorialInfo()->tutorialMastMap.add(row);
    game().setEventId("fes1");
    TestIndoor* map = TestIndoor::create();
    ASSERT_NE(map, nullptr);
    root->addChild(map);
    EXPECT_EQ(map->getAreaSize(1).height, 1624.0f);
    EXPECT_FALSE(map->checkAndPlayEventTutorial(9002)) << "no such tutorial";
    tutorials.playing = true;
    EXPECT_FALSE(map->checkAndPlayEventTutorial(9001)) << "another tutorial runs";
    tutorials.playing = false;
    state->getEventTutorialInfo()->addCleared("fes1", 9001);
    EXPECT_FALSE(map->checkAndPlayEventTutorial(9001)) << "done already";
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

TEST(MapBagCountdown, DaysThenTimeThenHiddenAndTheBlinkSteps)
{
    constexpr int64_t kDay = 24LL * 3600 * 1000;
    struct Case {
        int64_t remaining;
        MapBagButton::Countdown kind;
        int value;
    };
    using C = MapBagButton::Countdown;
    for (const Case& c : { Case { 150 * kDay, C::Days, 99 }, Case { 2 * kDay + 5, C::Days, 2 },
             Case { kDay, C::Days, 1 }, Case { kDay - 1000, C::Time, 235959 },
             Case { (3600 + 62) * 1000LL, C::Time, 10102 }, Case { 1000, C::Time, 1 }, Case { 999, C::Ended, 0 },
             Case { 0, C::Ended, 0 }, Case { -5000, C::Ended, 0 } }) {
        const MapBagButton::Display shown = MapBagButton::countdown(c.remaining);
        EXPECT_EQ(shown.kind, c.kind) << c.remaining;
        EXPECT_EQ(shown.value, c.value) << c.remaining;
    }
    EXPECT_EQ(MapBagButton::nextOpacity(255), 254);
    EXPECT_EQ(MapBagButton::nextOpacity(254), 1);
    EXPECT_EQ(MapBagButton::nextOpacity(1), 255);
    EXPECT_EQ(MapBagButton::nextOpacity(128), 255);
}

TEST_F(MapTest, MapBagHidesWhenItsOfferEndsAndBlinksWhileItRuns)
{
    MapBagButton bag;
    anim::Player* shown = anim::Player::create();
    bag.setPlayer(shown);
    bag.setEndTime(10000);
    bag.setBlink(true);
    bag.update(1000);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->getOpacity(), 254);
    bag.update(2000);
    EXPECT_EQ(shown->getOpacity(), 1);
    bag.update(9500);
    EXPECT_FALSE(shown->isVisible());
    // A hidden bag is left as it is.
    const int opacityWhenHidden = shown->getOpacity();
    bag.update(9600);
    EXPECT_EQ(shown->getOpacity(), opacityWhenHidden);
    // An end time far in the future shows days, without overflow.
    MapBagButton far;
    far.setEndTime(INT64_MAX);
    far.update(-INT64_MAX);
    EXPECT_EQ(MapBagButton::countdown(INT64_MAX).value, 99);
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

TEST(SkipMenuChoice, OnlyTheFirstTrialWithoutStarsCanBeChosen)
{
    struct Case {
        std::vector<int> stars;
        int choosable;
    };
    for (const Case& c :
        { Case { { 2, 1, 0 }, 3 }, Case { { 0, 0, 0 }, 1 }, Case { { 3, 3, 3 }, 0 }, Case { { 1, 0, 2 }, 2 } }) {
        std::vector<PlayerTrialStageData> records;
        for (size_t i = 0; i < c.stars.size(); ++i)
            records.push_back({ static_cast<int32_t>(i + 1), static_cast<int32_t>(900 + i), c.stars[i] });
        EXPECT_EQ(SkipMenuDialog::choosableTrial(records), c.choosable);
    }
}

// The map follows a finger dragged fast or slowly and a mouse wheel, never past its ends, once
// stage 7 is cleared; before that it stands still.
TEST_F(MapWndNormalTest, DragsAndTheWheelScrollTheMapWithinItsEndsOnceStageSevenIsCleared)
{
    enterTouchScene();
    makeWorld(4, { 1, 2, 3 });
    makePlayer(4, 2);
    game().setCurrentStageId(5);
    struct Case {
        bool stageSevenCleared;
        bool moves;
    };
    for (const Case& c : { Case { false, false }, Case { true, true } }) {
        session.stageSevenCleared = c.stageSevenCleared;
        MapWndNormal* map = makeNormal(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr);
        map->setActive(true);
        engine::extension::ScrollView* view = map->scrollView;
        ASSERT_NE(view, nullptr);
        // The headless director has no visible area: the view gets the screen's size.
        view->setViewSize(engine::Size(kDesignW, kDesignH));
        const float lowest = view->getViewSize().height - map->contentSize.height;
        const auto offset = [view] { return view->getContentOffset().y; };
        const engine::Vec2 middle = view->convertToWorldSpace(
            engine::Vec2(view->getViewSize().width / 2, view->getViewSize().height / 2));
        // A finger pulled down 300 points in the given number of moves; the offset just before it
        // lifts (the glide after it is the view's own).
        const auto drag = [&](int moves) {
            sendTouch(engine::EventTouch::EventCode::BEGAN, middle);
            for (int i = 1; i <= moves; ++i)
                sendTouch(engine::EventTouch::EventCode::MOVED, middle - engine::Vec2(0, 300.0f * i / moves));
            const float moved = offset();
            sendTouch(engine::EventTouch::EventCode::ENDED, middle - engine::Vec2(0, 300));
            runFor(3.0f);
            return moved;
        };
        const auto wheel = [&](float notches) {
            engine::EventMouse turn(engine::EventMouse::MouseEventType::MOUSE_SCROLL);
            turn.setScrollData(0, notches);
            const engine::Vec2 at = viewPoint(middle);
            turn.setCursorPosition(at.x, at.y);
            director->getEventDispatcher()->dispatchEvent(&turn);
            return offset();
        };
        for (int moves : { 3, 60 }) {
            const float before = offset();
            const float during = drag(moves);
            if (c.moves) {
                // The move that tells a drag from a tap does not scroll; the rest follows the finger.
                EXPECT_LT(during, before - 150.0f) << moves << " moves";
                EXPECT_GE(during, before - 300.0f) << moves << " moves";
            } else {
                EXPECT_FLOAT_EQ(offset(), before) << moves << " moves before stage 7";
            }
            EXPECT_GE(offset(), lowest);
            EXPECT_LE(offset(), 0.0f);
        }
        // One notch up shows what lies above, one down what lies below; many stop at the ends.
        const float before = offset();
        if (c.moves) {
            EXPECT_FLOAT_EQ(wheel(-1), std::max(lowest, before - MapBaseWnd::kWheelStep));
            EXPECT_FLOAT_EQ(wheel(1), std::max(lowest, before - MapBaseWnd::kWheelStep) + MapBaseWnd::kWheelStep);
            EXPECT_FLOAT_EQ(wheel(-100), lowest);
            EXPECT_FLOAT_EQ(wheel(100), 0.0f);
            // A map that a dialog covers takes no wheel.
            map->setActive(false);
            EXPECT_FLOAT_EQ(wheel(-1), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(wheel(-1), before) << "the wheel before stage 7";
        }
        root->removeAllChildren();
    }
}

TEST_F(MapWndNormalTest, AirshipStandsOnTheTrialAreaAndNeedsThreeTrialStages)
{
    makeWorld(3, { 1, 2, 3 });
    makePlayer(4, 2);
    game().setCurrentStageId(5);
    PlayerData* me = state->getPlayerData();
    me->setTrialMapId(2);
    me->setPrevTrialMapId(1);
    struct Case {
        ECreateCode code;
        int area;
    };
    for (const Case& c : { Case { CREATE_DEFAULT, 2 }, Case { CREATE_TRIAL_CLEARED, 1 } }) {
        MapWndNormal* map = makeNormal(c.code);
        ASSERT_NE(map, nullptr);
        map->updateVisibleAreas(1067.0f);
        for (const auto& [area, nodes] : map->getAreaNodes())
            EXPECT_EQ(nodes.airship != nullptr, area == c.area) << "code " << c.code << " area " << area;
        root->removeAllChildren();
    }
    me->clearTrialStages();
    me->addTrialStage(1, 901, 0);
    me->addTrialStage(2, 902, 0);
    EXPECT_EQ(SkipMenuDialog::create(), nullptr);
    me->addTrialStage(3, 903, 0);
    EXPECT_NE(SkipMenuDialog::create(), nullptr);
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// A button step of the map's own tutorials points at its button: the minimap for step 2011,
// the area-mission button for every other step, brought out first for step 2007. The step shows
// the focus, makes that button the one that ends it, and its tap ends the step.
TEST_F(MapWndNormalTest, MapTutorialStepsPointAtTheMinimapOrTheMissionButton)
{
    registry()->removeData("ui_menu_main");
    project("ui_menu_main", missionMenuProject());
    registry()->addData((folder / "ui_menu_main.abp").string());
    registry()->addData(project("ui_info", focusInfoProject()));
    makeWorld(3, { 1, 2 });
    makePlayer(3, 2);
    struct Case {
        int type;
        // Whether the step points at the minimap button (else at the mission button).
        bool minimap;
        // Whether the mission button's act part shows once the step is set up.
        bool actShown;
    };
    for (const Case& c : { Case { 2011, true, false }, Case { 2007, false, true }, Case { 2012, false, false } }) {
        SCOPED_TRACE(c.type);
        ButtonStepDouble tutorial({ 60101, c.type, 0 });
        MapWndNormal* map = makeNormal(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->getMinimapButton(), nullptr);
        anim::CustomSprite* minimap = map->getMinimapButton()->getPart("button_minimap_minimap_1");
        anim::Player* act = map->menuPlayer->getPartPlayer("anm_missionbutton_button_act_1");
        ASSERT_NE(minimap, nullptr);
        ASSERT_NE(act, nullptr);
        anim::CustomSprite* mission = act->getPart("button_mission_dummy");
        ASSERT_NE(mission, nullptr);
        map->menuPlayer->setPartVisible("anm_missionbutton_button_act_1", false);

        tutorial.current = true;
        map->playTutorial(60101);
        EXPECT_TRUE(map->isFocusShown()) << "the step passed without its pointer";
        EXPECT_EQ(tutorial.stepsEnded, 0);
        EXPECT_EQ(minimap->postsTapEvent, c.minimap);
        EXPECT_EQ(mission->postsTapEvent, !c.minimap);
        EXPECT_EQ(partShown(map->menuPlayer, "anm_missionbutton_button_act_1"), c.actShown);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ButtonTapCallback");
        EXPECT_EQ(tutorial.stepsEnded, 1);
        EXPECT_FALSE(map->isFocusShown());
        root->removeAllChildren();
    }
}

} // namespace
} // namespace maptest
