// The dinner map: which pages exist around a scroll height, a window built on written dinner
// pages (locks, clouds, stage buttons that open with their area), the unlock dialog by stars and
// materials, the request's short cuts, and the opening of every stage of an unlocked area; the
// minimap button, the mission button over the unlocked areas and the way to missing stars.
#include "tests/game/map/MapTestSupport.h"

#include "anim/CustomSprite.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/extension/CCScrollView.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MapWndDinner.h"
#include "game/master/DinnerAreaMissionMast.h"
#include "game/master/DinnerStageMast.h"
#include "game/master/MapMast.h"
#include "game/ui/RewardDialogs.h"

#include "tests/game/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace maptest {
namespace {

std::string threeDigits(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A dinner page: stage slots with their dummies and the lock hit area of the signs.
std::string dinnerPageProject(int page)
{
    std::vector<std::pair<std::string, std::string>> parts;
    for (int n = 1; n <= MapWndDinner::kStageSlots; ++n) {
        parts.emplace_back("button_stage_" + std::to_string(n), "");
        parts.emplace_back("dummy_button_stage_" + std::to_string(n), "");
    }
    std::string j = R"({"cellMaps": [{"name": "dl", "image": "dl.png", "wrap": 0, "filter": 0,
        "shape": {"width": 8, "height": 8, "color": [160, 120, 40, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [)";
    j += layoutPack(threeDigits("layout_map_%03d", page), { "map_all_dinner" }, parts, "[]");
    return j + "]}";
}

// Writes down the kind each stage button was first drawn with.
class KindRecorder : public MapWndDinner {
public:
    static KindRecorder* create(ECreateCode code)
    {
        auto* map = new KindRecorder();
        if (!map->initWithCode(code)) {
            delete map;
            return nullptr;
        }
        map->autorelease();
        return map;
    }
    std::string getStageButtonAnime(
        int type, int kind, std::map<std::string, int>& parts, int flagsShown, int flagsNow, bool gogo) override
    {
        if (type == STAGE_ANIME_REST_BEFORE)
            madeKinds.push_back(kind);
        return MapWndDinner::getStageButtonAnime(type, kind, parts, flagsShown, flagsNow, gogo);
    }
    std::vector<int> madeKinds;
};

// Texture double: the area mission icons asked for and the releases.
class TexturesDouble : public maprole::MapTextures {
public:
    engine::Texture2D* getAreaMissionTexture(int area, int playMode) override
    {
        asked.push_back({ area, playMode });
        return nullptr;
    }
    void releaseAreaMissionTextures() override { ++releases; }
    std::vector<std::pair<int, int>> asked;
    int releases = 0;
};

class MapWndDinnerTest : public MapTest {
protected:
    static constexpr int kStagesPerArea = 3;

    void SetUp() override
    {
        MapTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        project("ui_menu_main", missionMenuProject());
        registry()->addData((folder / "ui_menu_main.abp").string());
        std::filesystem::create_directories(folder / "ma");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        searchPaths = files->getSearchPaths();
        files->addSearchPath(folder.string(), true);
        files->purgeCachedEntries();
        enterScene();
    }
    void TearDown() override
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(searchPaths);
        files->purgeCachedEntries();
        MapTest::TearDown();
    }

    // `areas` dinner areas of three stages each (area n holds stages 3n-2..3n); pages written
    // for the listed page numbers; areas up to `lastUnlocked` open.
    void makeDinner(int areas, const std::vector<int>& pages, int lastUnlocked)
    {
        DinnerInfo* dinner = state->getDinnerInfo();
        for (int n = 1; n <= areas; ++n) {
            auto* map = new MapMast();
            map->setData(MapWndDinner::kAreaBase + n, 3, 10, 0);
            state->getMapInfo()->mapMastMap.add(map);
            for (int k = 1; k <= kStagesPerArea; ++k) {
                auto* stage = new DinnerStageMast();
                stage->stageId = (n - 1) * kStagesPerArea + k;
                stage->stageNumber = stage->stageId;
                stage->mapId = MapWndDinner::kAreaBase + n;
                session.rows[stage->stageId] = { stage->stageNumber, stage->mapId };
                dinner->dinnerStageMastMap.add(stage);
            }
        }
        dinner->setLastUnlockedMapId(MapWndDinner::kAreaBase + lastUnlocked);
        for (int page : pages)
            animtest::writeProject(folder / "ma",
                page == MapWndDinner::kEndArea ? "ma_999" : threeDigits("ma_di%03d", page), dinnerPageProject(page));
        game().setPlayMode(GameData::kDinnerMode);
    }
    // Stages 1..cleared cleared with every star challenge.
    void clearStages(int cleared)
    {
        for (int id = 1; id <= cleared; ++id)
            state->getDinnerInfo()->addStageRecord({ id, 100, 1, 0 });
    }
    MapWndDinner* makeDinnerMap(ECreateCode code)
    {
        MapWndDinner* map = MapWndDinner::create(code);
        if (map != nullptr)
            root->addChild(map);
        return map;
    }
    BaseDialog* dialogOn(engine::Node* node)
    {
        if (auto* dialog = dynamic_cast<BaseDialog*>(node))
            return dialog;
        for (engine::Node* child : node->getChildren())
            if (BaseDialog* found = dialogOn(child))
                return found;
        return nullptr;
    }

    std::vector<std::string> searchPaths;
};

TEST(MapWndDinnerPages, WantedPagesAreTheNormalMapsInDinnerIds)
{
    struct Case {
        float s;
        int count;
        std::vector<int> wanted;
    };
    const std::vector<Case> cases = {
        { 0.0f, 5, { 0, 100001, 100002 } },
        { 400.0f, 5, { 100001, 100002, 100003 } },
        { 99999.0f, 5, { 100004, 100005, 999 } },
        // One area: the start page, the area and the end page, wherever the scroll stands.
        { 0.0f, 1, { 0, 100001, 999 } },
        { 99999.0f, 1, { 0, 100001, 999 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapWndDinner::wantedAreas(c.s, c.count), c.wanted) << c.s << " " << c.count;
}

TEST_F(MapWndDinnerTest, PagesAroundThePlayedStageWithLocksCloudsAndOpenStages)
{
    makeDinner(3, { 1, 2, 3 }, 1);
    clearStages(3);
    game().setCurrentStageId(4); // the dinner mode's stage: area 100002
    KindRecorder* map = KindRecorder::create(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);
    root->addChild(map);
    const std::vector<int> first = map->getBuiltAreas();
    EXPECT_NE(std::find(first.begin(), first.end(), 100002), first.end()) << "the played stage's area is built";
    map->updateVisibleAreas(400.0f);
    EXPECT_EQ(map->getBuiltAreas(), (std::vector<int> { 100001, 100002, 100003 }));
    EXPECT_EQ(map->areaCount, 3);
    // Buttons of the unlocked area open; those behind the lock stay shut, whatever was cleared.
    map->updateVisibleAreas(0.0f);
    map->madeKinds.clear();
    map->updateVisibleAreas(99999.0f);
    EXPECT_EQ(map->madeKinds, (std::vector<int> { 0, 0, 0 })) << "area 100003 built again";
    map->madeKinds.clear();
    map->updateVisibleAreas(0.0f);
    EXPECT_EQ(map->madeKinds, (std::vector<int> { 1, 1, 1 })) << "area 100001 built again";
    map->updateVisibleAreas(400.0f);
    const auto& nodes = map->getAreaNodes();
    ASSERT_EQ(nodes.count(100001), 1u);
    ASSERT_EQ(nodes.count(100002), 1u);
    ASSERT_EQ(nodes.count(100003), 1u);
    EXPECT_FLOAT_EQ(nodes.at(100002).page->getPositionY(), 2 * 1334.0f - 934.0f);
    EXPECT_EQ(nodes.at(100001).cloud, nullptr) << "unlocked";
    ASSERT_NE(nodes.at(100002).cloud, nullptr);
    ASSERT_NE(nodes.at(100003).cloud, nullptr);
    // The first locked area's sign is the unlock button: a stage row follows the newest clear.
    EXPECT_EQ(map->getUnlockSign(), nodes.at(100002).sign);
    EXPECT_EQ(map->stageButtonPlayers.size(), 9u);
    EXPECT_FALSE(partShown(nodes.at(100001).page, "dummy_button_stage_1"));
    EXPECT_FALSE(partShown(nodes.at(100001).page, "dummy_button_stage_20"));

    map->updateVisibleAreas(0.0f);
    EXPECT_EQ(map->getBuiltAreas(), (std::vector<int> { 0, 100001, 100002 }));
    EXPECT_EQ(nodes.count(100003), 0u);
    EXPECT_EQ(map->stageButtonPlayers.size(), 6u);
    EXPECT_FALSE(registry()->isDataKeyExists("ma_di003"));
}

// An open area above the first stands behind its bridge each time its page is built.
TEST_F(MapWndDinnerTest, AnOpenAreaAboveTheFirstKeepsItsBridge)
{
    makeDinner(3, { 1, 2, 3 }, 2);
    clearStages(6);
    game().setCurrentStageId(4);
    MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);
    map->updateVisibleAreas(400.0f);
    const auto& nodes = map->getAreaNodes();
    ASSERT_EQ(nodes.count(100002), 1u);
    ASSERT_EQ(nodes.count(100003), 1u);
    auto bridges = [](const MapWndDinner::AreaNodes& area) {
        int found = 0;
        for (engine::Node* child : area.lockHolder->getChildren())
            if (child->getLocalZOrder() == 10 && child != area.sign && child->getContentSize().width == 32.0f)
                ++found;
        return found;
    };
    EXPECT_EQ(bridges(nodes.at(100002)), 1) << "area 100002 is open: its bridge, the cell ma_bridge of ma_common";
    EXPECT_EQ(bridges(nodes.at(100003)), 0) << "area 100003 is locked";
}

TEST_F(MapWndDinnerTest, DinnerLooksByKindAndStars)
{
    makeDinner(2, { 1, 2 }, 1);
    MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);
    std::map<std::string, int> parts;
    // The dinner looks: the rest look by stars and the tap part carrying its number.
    EXPECT_EQ(map->getStageButtonAnime(MapBaseWnd::STAGE_ANIME_REST_NOW, 1, parts, 0, 2, false),
        "button_stage_dinner/button_stage_2");
    EXPECT_EQ(parts, (std::map<std::string, int> { { "button_stage_dinner_2", 1 } }));
    parts.clear();
    EXPECT_EQ(map->getStageButtonAnime(MapBaseWnd::STAGE_ANIME_FLAG_CHANGE, 1, parts, 1, 3, false),
        "ma_stage_change_dinner/1_3");
    EXPECT_EQ(parts,
        (std::map<std::string, int> { { "set_button_stage_dinner_0", 1 }, { "set_button_stage_dinner_1", 1 },
            { "set_button_stage_dinner_3", 1 } }));
    parts.clear();
    EXPECT_EQ(
        map->getStageButtonAnime(MapBaseWnd::STAGE_ANIME_OPEN, 1, parts, 0, 0, true), "ma_stage_open/ma_stage_open")
        << "no gogo variant";
    EXPECT_EQ(map->getStageButtonAnime(99, 1, parts, 0, 0, false), "");
}

TEST_F(MapWndDinnerTest, UnlockDialogByPreviousStarsAndMaterials)
{
    struct Case {
        const char* label;
        bool previousAllStars;
        int materials;
        const char* dialog;
    };
    const Case cases[] = {
        { "stars of the previous area, no materials", true, 0, "complete" },
        { "two materials, stars missing", false, 2, "unlock" },
        { "three materials", false, 3, "complete" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshState();
        makeDinner(2, {}, 1);
        clearStages(3);
        if (!c.previousAllStars)
            state->getDinnerInfo()->addStageChallengeId(2, 5);
        state->getDinnerInfo()->setUnlockMaterialCount(100002, c.materials);
        MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr);
        map->dispUnlockDialog(100002);
        BaseDialog* dialog = dialogOn(map);
        std::string opened = "none";
        if (dynamic_cast<DinnerCompUnlockDialog*>(dialog) != nullptr)
            opened = "complete";
        else if (dynamic_cast<DinnerMapUnlockDialog*>(dialog) != nullptr)
            opened = "unlock";
        EXPECT_EQ(opened, c.dialog);
        root->removeAllChildren();
    }
}

TEST_F(MapWndDinnerTest, UnlockRequestShortCutsAndAreaOpening)
{
    makeDinner(3, { 1, 2, 3 }, 2);
    game().setCurrentStageId(4);
    MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);

    // An area unlocked already goes straight on, without a request.
    int done = 0;
    map->reqMapUnlock(100002, 1, [&done] { ++done; });
    EXPECT_EQ(done, 1);

    // An area without stage buttons still calls back, so that the map becomes active again.
    done = 0;
    map->playMapButtonUnlock(100009, [&done] { ++done; });
    EXPECT_EQ(done, 1);

    // Every stage of an area opens together; the callback runs once, with one sound.
    map->updateVisibleAreas(400.0f);
    ASSERT_EQ(map->stageButtonPlayers.count(4), 1u);
    sounds.calls.clear();
    done = 0;
    map->playMapButtonUnlock(100002, [&done] { ++done; });
    runFor(2.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(std::count(sounds.calls.begin(), sounds.calls.end(), "se 4"), 1);

    // Without the API client the unlock cannot be asked for: back to the title.
    map->reqMapUnlock(100003, 1, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(map->isClosing());
}

TEST_F(MapWndDinnerTest, BagsOnValidPouchesEarlierStagesOnTopAndTheWonBagOpens)
{
    constexpr int64_t kDinnerNow = 1'800'000'000'000;
    uitest::FixedClock clock(kDinnerNow);
    makeDinner(2, { 1, 2 }, 1);
    DinnerInfo* dinner = state->getDinnerInfo();
    dinner->addMapDinnerPouchEvent({ 7, 2, -1000, 4'000'000'000'000, 0 });
    const auto pouch = [](int stageId, int64_t limit, bool received) {
        MapPouchStageEntry entry;
        entry.mapPouchEventSeq = 7;
        entry.stageId = stageId;
        entry.limitDate = limit;
        entry.received = received;
        entry.rewards = { { 1, 0, 100 } };
        return entry;
    };
    dinner->mapPouchStages[1] = pouch(1, kDinnerNow + 86'400'000, false);
    dinner->mapPouchStages[2] = pouch(2, kDinnerNow + 3'600'000, false);
    dinner->mapPouchStages[3] = pouch(3, kDinnerNow - 1, false); // its time is over
    dinner->mapPouchStages[4] = pouch(4, kDinnerNow + 3'600'000, true); // received
    game().setCurrentStageId(2);
    MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);
    map->updateVisibleAreas(400.0f);
    const auto& bags = map->getBags();
    EXPECT_EQ(bags.size(), 2u);
    ASSERT_EQ(bags.count(1), 1u);
    ASSERT_EQ(bags.count(2), 1u);
    ASSERT_NE(bags.at(1)->getPlayer(), nullptr);
    ASSERT_NE(bags.at(1)->getPlayer()->getParent(), nullptr);
    EXPECT_EQ(bags.at(1)->getPlayer()->getLocalZOrder(), 120);
    EXPECT_EQ(bags.at(2)->getPlayer()->getLocalZOrder(), 119);
    EXPECT_EQ(MapWndDinner::bagKind(7), 2);
    EXPECT_EQ(MapWndDinner::bagKind(99), 1) << "a pouch whose event is missing is a normal bag";

    // No result for the played stage: the chain goes on at once.
    int done = 0;
    map->dispOpenMapBag([&done] { ++done; });
    EXPECT_EQ(done, 1);

    // The bag won on stage 2 leaves the map, and its list follows the opening.
    dinner->mapPouchRecords[2] = DinnerMapPouchRecord { 7, 2, { { 1, 0, 100 } } };
    done = 0;
    dialogs.others.clear();
    map->dispOpenMapBag([&done] { ++done; });
    EXPECT_TRUE(dinner->mapPouchStages[2].received);
    EXPECT_EQ(bags.at(2)->getPlayer()->getParent(), nullptr);
    runFor(2.0f);
    // The list carries the bag's rewards; the chain goes on when it closes.
    RewardBagGetListDialog* list = nullptr;
    for (engine::Node* child : map->getChildren())
        if ((list = dynamic_cast<RewardBagGetListDialog*>(child)) != nullptr)
            break;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getRewards(), (std::vector<RewardValue> { { 1, 0, 100 } }));
    EXPECT_EQ(done, 0);
    list->close(RESULT_OK);
    runFor(2.0f);
    EXPECT_EQ(done, 1);
}

TEST(MapWndDinnerPages, TheMissionButtonFollowsThePageUnderTheScroll)
{
    struct Case {
        float s;
        int area;
    };
    for (const Case& c : { Case { 0.0f, 100001 }, Case { 1066.9f, 100001 }, Case { 1067.0f, 100002 },
             Case { 2400.0f, 100002 }, Case { 2401.0f, 100003 }, Case { 99999.0f, 0 } })
        EXPECT_EQ(MapWndDinner::missionAreaAt(c.s, 3), c.area) << c.s;
}

TEST_F(MapWndDinnerTest, MinimapButtonAndTheMissionButtonOnUnlockedAreasOnly)
{
    struct Case {
        int lastNormalMap;
        bool shown;
    };
    for (const Case& c : { Case { 1, false }, Case { 2, true } }) {
        SCOPED_TRACE(c.lastNormalMap);
        freshState();
        makeDinner(3, { 1, 2, 3 }, 2);
        state->getPlayerData()->setLastUnlockedNormalMapId(c.lastNormalMap);
        MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->getMinimapButton(), nullptr);
        EXPECT_EQ(map->getMinimapButton()->isVisible(), c.shown);
        root->removeAllChildren();
    }

    // Hidden at first, shown on the next second once a second normal area is open.
    freshState();
    makeDinner(3, { 1, 2, 3 }, 2);
    state->getPlayerData()->setLastUnlockedNormalMapId(1);
    MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);
    state->getPlayerData()->setLastUnlockedNormalMapId(3);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateTime1Sec");
    EXPECT_TRUE(map->getMinimapButton()->isVisible());

    // The mission button moves to unlocked areas only; a locked one keeps the last.
    map->setAreaMissionButton(100002);
    EXPECT_EQ(map->getMissionArea(), 100002);
    map->setAreaMissionButton(100003);
    EXPECT_EQ(map->getMissionArea(), 100002);
    map->setAreaMissionButton(100001);
    EXPECT_EQ(map->getMissionArea(), 100001);
}

TEST_F(MapWndDinnerTest, MissionIconIsTheAreasPictureAndPicturesGoWithTheWindow)
{
    TexturesDouble pictures;
    maprole::setMapTextures(&pictures);
    const std::shared_ptr<void> unregister(nullptr, [](void*) { maprole::setMapTextures(nullptr); });
    struct Case {
        const char* label;
        EResultCode closedWith;
        int releases;
    };
    for (const Case& c : { Case { "closed plainly", RESULT_OK, 1 },
             Case { "closed with 601: kept for the next map", static_cast<EResultCode>(601), 0 } }) {
        SCOPED_TRACE(c.label);
        freshState();
        pictures = TexturesDouble();
        makeDinner(3, { 1, 2, 3 }, 3);
        MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr);
        map->setAreaMissionButton(100002);
        runFor(1.0f);
        // The new area's icon comes in, the old one's goes out; dinner areas count from 1 in mode 3.
        EXPECT_NE(std::find(pictures.asked.begin(), pictures.asked.end(), std::make_pair(2, 3)), pictures.asked.end());
        EXPECT_NE(std::find(pictures.asked.begin(), pictures.asked.end(), std::make_pair(1, 3)), pictures.asked.end());
        map->close(c.closedWith);
        root->removeAllChildren();
        EXPECT_EQ(pictures.releases, 0);
        // The frame's pool holds the last reference.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_EQ(pictures.releases, c.releases);
    }
}

TEST_F(MapWndDinnerTest, TheWayToMissingStarsCentresTheStageAndOpensItsDialog)
{
    struct Case {
        const char* label;
        bool missing;
    };
    for (const Case& c : { Case { "stage 2 short of stars", true }, Case { "every star there", false } }) {
        SCOPED_TRACE(c.label);
        freshState();
        dialogs.opened.clear();
        makeDinner(3, { 1, 2, 3 }, 1);
        clearStages(3);
        if (c.missing)
            state->getDinnerInfo()->addStageChallengeId(2, 5);
        game().setCurrentStageId(4);
        MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr);
        map->updateVisibleAreas(400.0f);
        ASSERT_EQ(map->stageButtonPlayers.count(2), 1u);
        const engine::Vec2 before = map->scrollView->getContentOffset();
        // The holder's place on its page counts, not the stage's rank in its area.
        map->stageButtonPlayers.at(2)->getParent()->setPositionY(300.0f);
        const float expectedY = engine::Director::getInstance()->getVisibleSize().height * 0.5f
            - map->getAreaNodes().at(100001).page->getPositionY()
            - map->stageButtonPlayers.at(2)->getParent()->getPositionY();
        map->onCloseMapUnlockDialog(RESULT_SHOW_WAY_TO_AREA, 100002);
        runFor(1.0f);
        if (!c.missing) {
            EXPECT_TRUE(dialogs.opened.empty());
            EXPECT_EQ(map->scrollView->getContentOffset(), before);
        } else {
            ASSERT_EQ(dialogs.opened.size(), 1u);
            EXPECT_EQ(dialogs.opened[0].stageId, 2);
            EXPECT_NEAR(map->scrollView->getContentOffset().y, expectedY, 0.5f);
            EXPECT_FLOAT_EQ(map->scrollView->getContentOffset().x, before.x);
        }
        root->removeAllChildren();
    }
}

TEST_F(MapWndDinnerTest, FriendIconsByStageAndBridgeWithoutSelfOrPendingOvertakes)
{
    makeDinner(3, { 1, 2, 3 }, 3);
    state->getPlayerData()->setPlayerId("me");
    addFriends({ { "me", 2, 0 }, { "overtook", 2, 0 }, { "new", 0, 0 }, { "a", 2, 0 }, { "bridge", 3, 1 }, { "b", 5, 0 },
        { "last", 9, 1 } });
    state->getNoticeInfo()->addStageOvertake({ 2, "overtook", 10 });
    MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
    ASSERT_NE(map, nullptr);
    // On the bridge: the entrance of the next stage's area; after the last stage there is none.
    const std::map<std::pair<int, int>, std::vector<std::string>> expected = {
        { { 100001, 2 }, { "a" } },
        { { 100002, -1 }, { "bridge" } },
        { { 100002, 5 }, { "b" } },
        { { 100003, 9 }, { "last" } },
    };
    EXPECT_EQ(friendsPlaced(*map), expected);

    // Icons stand only on built pages; a released page takes its icons along.
    map->updateVisibleAreas(400.0f);
    ASSERT_NE(map->friendIcons.at(100001).at(2)->player, nullptr);
    map->updateVisibleAreas(99999.0f);
    EXPECT_EQ(map->friendIcons.at(100001).at(2)->player, nullptr);
    EXPECT_NE(map->friendIcons.at(100003).at(9)->player, nullptr);
}

TEST_F(MapWndDinnerTest, AreaMissionFlareAndBadgeByProgress)
{
    struct Case {
        const char* label;
        std::vector<MissionProgress> progress;
        bool receivable;
        bool allReceived;
    };
    // Area 100001 holds missions 1 (target 3) and 2 (target 5); mission 3 belongs to 100002.
    const std::vector<Case> cases = {
        { "nothing done", {}, false, false },
        { "one reached", { { 1, 3, 0, 0 } }, true, false },
        { "below the target", { { 2, 4, 0, 0 } }, false, false },
        { "the other area's reached", { { 3, 9, 0, 0 } }, false, false },
        { "both received", { { 1, 3, 1, 0 }, { 2, 5, 1, 0 } }, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshState();
        for (const auto& [id, area, count] :
            { std::tuple { 1, 100001, 3 }, std::tuple { 2, 100001, 5 }, std::tuple { 3, 100002, 1 } }) {
            auto* mission = new DinnerAreaMissionMast();
            mission->areaMissionId = id;
            mission->areaMapId = area;
            mission->count = count;
            state->getDinnerMissionInfo()->dinnerAreaMissionMastMap.add(mission);
        }
        for (const MissionProgress& p : c.progress)
            state->getDinnerInfo()->setAreaMissionProgress(p);
        EXPECT_EQ(MapWndDinner::hasReceivableAreaMission(100001), c.receivable);
        EXPECT_EQ(MapWndDinner::isAreaMissionAllCleared(100001), c.allReceived);
    }
    EXPECT_TRUE(MapWndDinner::isAreaMissionAllCleared(100009)) << "an area without missions";
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// Every button step of the dinner map's own points at the area-mission button (the minimap's
// step too), brought out first for step 2007; the step shows the focus and its tap ends it.
TEST_F(MapWndDinnerTest, MapTutorialStepsPointAtTheMissionButton)
{
    registry()->addData(project("ui_info", focusInfoProject()));
    makeDinner(3, { 1, 2 }, 2);
    state->getPlayerData()->setLastUnlockedNormalMapId(2);
    struct Case {
        int type;
        // Whether the mission button's act part shows once the step is set up.
        bool actShown;
    };
    for (const Case& c : { Case { 2011, false }, Case { 2007, true }, Case { 2012, false } }) {
        SCOPED_TRACE(c.type);
        ButtonStepDouble tutorial({ 60101, c.type, 0 });
        MapWndDinner* map = makeDinnerMap(CREATE_DEFAULT);
        ASSERT_NE(map, nullptr);
        anim::Player* act = map->menuPlayer->getPartPlayer("anm_missionbutton_button_act_1");
        ASSERT_NE(act, nullptr);
        anim::CustomSprite* mission = act->getPart("button_mission_dummy");
        ASSERT_NE(mission, nullptr);
        ASSERT_NE(map->getMinimapButton(), nullptr);
        anim::CustomSprite* minimap = map->getMinimapButton()->getPart("button_minimap_minimap_1");
        map->menuPlayer->setPartVisible("anm_missionbutton_button_act_1", false);

        tutorial.current = true;
        map->playTutorial(60101);
        EXPECT_TRUE(map->isFocusShown()) << "the step passed without its pointer";
        EXPECT_TRUE(mission->postsTapEvent);
        if (minimap != nullptr) {
            EXPECT_FALSE(minimap->postsTapEvent);
        }
        EXPECT_EQ(partShown(map->menuPlayer, "anm_missionbutton_button_act_1"), c.actShown);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ButtonTapCallback");
        EXPECT_EQ(tutorial.stepsEnded, 1);
        root->removeAllChildren();
    }
}

} // namespace
} // namespace maptest
