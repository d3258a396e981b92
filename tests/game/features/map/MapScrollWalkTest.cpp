// The normal map scrolled by a finger on the real app: from the first map up to the last one and
// the dojo above it, the pages come as the map moves and the ones left behind go.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/extension/CCScrollView.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/dojo/DojoWnd.h"
#include "game/map/MapWndNormal.h"
#include "game/master/MapMast.h"
#include "game/master/StageMast.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

namespace {

class MapScrollWalk : public featureroad::FeatureWalkTest {
protected:
    MapScrollWalk()
        : FeatureWalkTest("map")
    {
    }

    // A player past the first map (so that the map scrolls) with maps up to unlockedMaps open,
    // back on the first map's first stage.
    MapWndNormal* standOnTheFirstMap(int unlockedMaps)
    {
        PlayerData* me = ClientState::getInstance()->getPlayerData();
        for (const StageMast* stage : ClientState::services()->getStageListByMapId(1))
            me->addStage(stage->stageId, 1000, 1, 0);
        me->setLastUnlockedNormalMapId(unlockedMaps);
        GameData::getInstance()->setPlayMode(GameData::kNormalMode);
        GameData::getInstance()->setStageId(1);
        markMapLeft();
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_EXISTING_PLAYER);
        if (!runUntil([this] { return rebuiltMapStands(true); }, 1500))
            return nullptr;
        frames.steps(60);
        return currentMap();
    }

    // One finger pulled down the screen, which brings the map's upper pages in.
    void pullDown()
    {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 from(size.width / 2.0f, size.height * 0.15f);
        const engine::Vec2 to(size.width / 2.0f, size.height * 0.85f);
        finger.down(from);
        frames.step();
        for (int i = 1; i <= 8; ++i) {
            finger.move(from + (to - from) * (static_cast<float>(i) / 8.0f));
            frames.step();
        }
        finger.up(to);
        frames.steps(30);
    }

    // Whether a node's origin stands inside the screen.
    static bool onScreen(const engine::Node* node)
    {
        if (node == nullptr || node->getParent() == nullptr)
            return false;
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2::ZERO);
        return at.x >= 0 && at.x <= size.width && at.y >= 0 && at.y <= size.height;
    }

    // The stage buttons of a map that hang on its page and show on the screen.
    static int shownStageButtons(MapWndNormal* map, int mapId)
    {
        const auto nodes = map->getAreaNodes().find(mapId);
        if (nodes == map->getAreaNodes().end() || nodes->second.page == nullptr)
            return 0;
        int shown = 0;
        for (int slot = 1; slot <= MapWndNormal::kStageSlots; ++slot) {
            anim::CustomSprite* part = nodes->second.page->getPart("button_stage_" + std::to_string(slot));
            if (part == nullptr)
                continue;
            for (engine::Node* child : part->getChildren())
                if (dynamic_cast<anim::Player*>(child) != nullptr && onScreen(child))
                    ++shown;
        }
        return shown;
    }

    walk::Finger finger;
};

TEST_F(MapScrollWalk, PullingTheMapFromTheFirstMapShowsTheLastMapsStagesAndTheDojoAbove)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    const std::vector<const MapMast*> maps = MapInfo::getInstance()->getMapListByType(0);
    ASSERT_GE(maps.size(), 3u) << "the sample data holds three normal maps";
    const int last = maps.back()->mapId;
    const size_t lastStages = ClientState::services()->getStageListByMapId(last).size();
    ASSERT_GT(lastStages, 0u);

    MapWndNormal* map = standOnTheFirstMap(last);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getAreaNodes().count(last), 0u) << "the last map is not built while the first one shows";
    shot("first_map");

    int pulls = 0;
    for (; pulls < 40 && shownStageButtons(currentMap(), last) < static_cast<int>(lastStages); ++pulls)
        pullDown();
    map = currentMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(shownStageButtons(map, last), static_cast<int>(lastStages))
        << "every stage button of map " << last << " stands on the screen after " << pulls << " pulls";
    EXPECT_EQ(map->getAreaNodes().count(1), 0u) << "the first map's page went when it left the screen";
    EXPECT_LE(map->getAreaNodes().size(), 3u);
    shot("last_map");

    for (int more = 0; more < 10 && !onScreen(findPart("button_dojo_reserve")) && !onScreen(findPart("button_dojo"));
         ++more)
        pullDown();
    const std::string entrance = findPart("button_dojo_reserve") != nullptr ? "button_dojo_reserve" : "button_dojo";
    anim::CustomSprite* dojo = findPart(entrance);
    ASSERT_NE(dojo, nullptr) << "the dojo entrance above the last map";
    EXPECT_TRUE(onScreen(dojo));
    shot("dojo_above_last_map");

    // The entrance reached by scrolling takes its tap as the one the map opens on does.
    ASSERT_TRUE(tapPart(entrance));
    EXPECT_TRUE(runUntil([this] { return findActive<DojoWnd>() != nullptr; }, 900)) << "the dojo hall";
    shot("dojo_hall");
}

} // namespace
