// The map road walked on the real resources with the real embedded server and the real map:
// boot to the normal map with its 12 stage buttons, a tap on stage 1 opens its dialog, the 12
// stages cleared through the play screen's result calls with the map reopened after the first
// clear and its result dialog closed by its button. Pictures go to $ZQ2_MAP_WALK_DIR (else map-walk/ beside the
// resources folder) for a person to look at.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/extension/CCScrollView.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/StageInfo.h"
#include "game/app/MapScene.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/PlayEndRules.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"

#include <cmath>
#include <filesystem>

namespace {

using walk::findNode;

constexpr int kStages = 12;

class MapWalkTest : public apptest::AppSceneTest {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        // This walk wants the real map, not the stand-in.
        ClearTextureCacheScene::setMapSceneMaker(nullptr);
    }


    // The normal map once it is built and its area pages stand.
    // At boot, the dialogs the map opens on arrival (the login bonus sheets) are closed by touch.
    MapWndNormal* waitForMap(int budget, bool closeArrival = false)
    {
        for (int i = 0; i < budget; ++i) {
            MapScene* scene = findNode<MapScene>(director->getRunningScene());
            auto* wnd = scene ? dynamic_cast<MapWndNormal*>(scene->getWnd()) : nullptr;
            if (wnd && !wnd->isBuilding() && wnd->getAreaNodes().count(1)) {
                frames.steps(240);
                if (!closeArrival)
                    return wnd;
                walk::Finger finger;
                int quiet = 0;
                for (int j = 0; j < 3000 && quiet < 30; ++j) {
                    BaseDialog* top = walk::topDialog();
                    quiet = top == nullptr ? quiet + 1 : 0;
                    if (top != nullptr && j % 10 == 0)
                        if (auto point = walk::dismissPoint(top))
                            finger.tap(*point);
                    frames.step();
                }
                return quiet >= 30 ? currentMap() : nullptr;
            }
            frames.step();
            TitleWnd* title = apptest::findTitleWindow(director->getRunningScene());
            if (title && title->getState() == TitleWnd::STATE_READY && title->isActive())
                tapCentre();
        }
        return nullptr;
    }

    // The normal map the running scene shows now. Frames may rebuild the window, so nothing of
    // it is kept across frames: each step asks again.
    MapWndNormal* currentMap()
    {
        MapScene* scene = findNode<MapScene>(director->getRunningScene());
        return scene ? dynamic_cast<MapWndNormal*>(scene->getWnd()) : nullptr;
    }

    static engine::extension::ScrollView* scrollOf(MapWndNormal* wnd, int stage)
    {
        engine::extension::ScrollView* scroll = nullptr;
        for (engine::Node* n = slotOf(wnd, stage).part; n != nullptr && scroll == nullptr; n = n->getParent())
            scroll = dynamic_cast<engine::extension::ScrollView*>(n);
        return scroll;
    }

    // The slot of a stage button on area 1's page, with its screen point (top-left origin).
    struct Slot {
        anim::CustomSprite* part = nullptr;
        engine::Vec2 world;
        engine::Vec2 screen;
    };
    static Slot slotOf(MapWndNormal* wnd, int stage)
    {
        Slot slot;
        const auto& areas = wnd->getAreaNodes();
        const auto area = areas.find(1);
        if (area == areas.end() || area->second.page == nullptr)
            return slot;
        slot.part = area->second.page->getPart("button_stage_" + std::to_string(stage));
        if (slot.part != nullptr) {
            slot.world = slot.part->convertToWorldSpace(engine::Vec2::ZERO);
            slot.screen = engine::Vec2(slot.world.x, static_cast<float>(H) - slot.world.y);
        }
        return slot;
    }

    void tapAt(engine::Vec2 screen)
    {
        const intptr_t id = 1;
        director->getOpenGLView()->handleTouchesBegin(1, &id, &screen.x, &screen.y);
        director->getOpenGLView()->handleTouchesEnd(1, &id, &screen.x, &screen.y);
    }
};

TEST_F(MapWalkTest, TwelveStageButtonsADialogAndTwelveClearsTheServerAgreesWith)
{
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    std::string resources = files->getResourceDirectory();
    while (resources.size() > 1 && resources.back() == '/')
        resources.pop_back();
    if (!std::filesystem::exists(resources + "/ma/ma_001.abp"))
        GTEST_SKIP() << "no built content in " << resources;
    std::string out = (std::filesystem::path(resources).parent_path() / "map-walk").string();
    if (const char* dir = std::getenv("ZQ2_MAP_WALK_DIR"); dir && *dir)
        out = dir;
    std::filesystem::create_directories(out);

    app.applicationDidFinishLaunching();
    MapWndNormal* wnd = waitForMap(5000, true);
    ASSERT_NE(wnd, nullptr) << "the normal map after boot";
    EXPECT_TRUE(frame().writePng(out + "/01_map.png"));

    // Each stage button, scrolled to the middle of the screen, differs from the page drawn
    // without it.
    engine::extension::ScrollView* scroll = scrollOf(wnd, 1);
    ASSERT_NE(scroll, nullptr);
    const engine::Vec2 startOffset = scroll->getContentOffset();
    for (int stage = 1; stage <= kStages; ++stage) {
        wnd = currentMap();
        ASSERT_NE(wnd, nullptr) << "stage " << stage;
        scroll = scrollOf(wnd, stage);
        ASSERT_NE(scroll, nullptr) << "stage " << stage;
        Slot slot = slotOf(wnd, stage);
        ASSERT_NE(slot.part, nullptr) << "stage " << stage;
        const engine::Vec2 offset = scroll->getContentOffset();
        scroll->setContentOffset(engine::Vec2(offset.x, offset.y + static_cast<float>(H) / 2 - slot.world.y));
        frames.steps(3);
        wnd = currentMap();
        ASSERT_NE(wnd, nullptr) << "stage " << stage;
        slot = slotOf(wnd, stage);
        ASSERT_NE(slot.part, nullptr) << "stage " << stage;
        const int x = static_cast<int>(std::lround(slot.world.x));
        const int y = static_cast<int>(std::lround(slot.world.y));
        ASSERT_TRUE(x >= 0 && y >= 0 && x < W && y < H) << "stage " << stage << " at " << x << "," << y;
        const auto shown = frame().at(x, y);
        // The page player sets its parts' own visibility every frame; what the map hangs on a
        // slot is left alone.
        for (engine::Node* child : slot.part->getChildren())
            child->setVisible(false);
        frames.step();
        const auto page = frame().at(x, y);
        wnd = currentMap();
        ASSERT_NE(wnd, nullptr) << "stage " << stage;
        slot = slotOf(wnd, stage);
        ASSERT_NE(slot.part, nullptr) << "stage " << stage;
        for (engine::Node* child : slot.part->getChildren())
            child->setVisible(true);
        const int diff = std::abs(shown.r - page.r) + std::abs(shown.g - page.g) + std::abs(shown.b - page.b);
        EXPECT_GT(diff, 60) << "stage " << stage << " at " << x << "," << y << ": " << shown << " on " << page;
    }
    wnd = currentMap();
    ASSERT_NE(wnd, nullptr);
    scroll = scrollOf(wnd, 1);
    ASSERT_NE(scroll, nullptr);
    scroll->setContentOffset(startOffset);
    frames.steps(3);
    wnd = currentMap();
    ASSERT_NE(wnd, nullptr);
    const Slot first = slotOf(wnd, 1);

    // A tap on stage 1's button opens its dialog.
    tapAt(first.screen);
    StageInfoDialog* dialog = nullptr;
    for (int i = 0; i < 240 && !(dialog && dialog->isActive()); ++i) {
        frames.step();
        dialog = findNode<StageInfoDialog>(director->getRunningScene());
    }
    ASSERT_NE(dialog, nullptr) << "a tap on stage 1's button";
    ASSERT_TRUE(dialog->isActive());
    EXPECT_EQ(dialog->getStageId(), 1);
    frames.steps(5);
    EXPECT_TRUE(frame().writePng(out + "/02_stage_dialog.png"));
    dialog->close(RESULT_CANCEL);
    frames.steps(60);

    // Each stage played and cleared through the calls the play screen makes at its end.
    ClientState* state = ClientState::getInstance();
    ASSERT_NE(state, nullptr);
    GameData* game = state->getGameData();
    StageInfo* stages = state->getStageInfo();
    PlayScreenServices* services = PlayScreenServices::getInstance();
    ASSERT_NE(services, nullptr);
    std::vector<int> codes;
    std::vector<int> answers;
    for (int stage = 1; stage <= kStages; ++stage) {
        game->setPlayMode(GameData::kNormalMode);
        game->setStageId(stage);
        stages->resetForStage(stage);
        bool played = false;
        GameManager::getInstance()->reqStagePlay(
            stage, {}, {}, {}, false, false, [&played](HttpData* data) { played = data != nullptr; });
        for (int i = 0; i < 600 && !played; ++i)
            frames.step();
        ASSERT_TRUE(played) << "stage play " << stage;
        game->initStage();
        bool answered = false;
        services->reqStageResultForMode(playend::toStagePlayResultType(QuroMatrix::kResultClear), [&](HttpData* data) {
            answered = true;
            const int answer = data ? data->getSystemResultCode() : -1;
            answers.push_back(answer);
            codes.push_back(playend::returnCodeFor(answer, QuroMatrix::kResultClear, GameData::kNormalMode,
                [services] { return services->updateStageClearRecord(); }));
        });
        for (int i = 0; i < 600 && !answered; ++i)
            frames.step();
        ASSERT_TRUE(answered) << "stage result " << stage;

        if (stage == 1) {
            // The map again after the first clear, with the clear's code.
            GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, codes.back());
            // The old map goes first (a new window may take the old one's address).
            for (int i = 0; i < 600 && findNode<MapScene>(director->getRunningScene()) != nullptr; ++i)
                frames.step();
            ASSERT_EQ(findNode<MapScene>(director->getRunningScene()), nullptr) << "the map leaves for the reload";
            wnd = waitForMap(2000);
            ASSERT_NE(wnd, nullptr) << "the map after the first clear";
            // The clear's result dialog waits for a person: its close button, once the character's
            // chain has enabled it, closes with 103 and the map stays.
            ResultDialog* result = nullptr;
            for (int i = 0; i < 600 && !(result && result->isActive()); ++i) {
                frames.step();
                result = findNode<ResultDialog>(director->getRunningScene());
            }
            ASSERT_NE(result, nullptr) << "the map opens the result dialog after the first clear";
            ASSERT_TRUE(result->isActive());
            EXPECT_TRUE(result->isCleared());
            anim::Player* content = result->getContentPlayer();
            ASSERT_NE(content, nullptr);
            ASSERT_NE(content->getPart("button_common_close_1"), nullptr) << "the clear layout's close button";
            // The dialog and its parts are looked up again for each tap: a tap may close it.
            for (int i = 0; i < 1200 && (result = findNode<ResultDialog>(director->getRunningScene())) != nullptr;
                 ++i) {
                anim::Player* shown = result->getContentPlayer();
                anim::CustomSprite* close = shown ? shown->getPart("button_common_close_1") : nullptr;
                if (i % 30 == 0 && close != nullptr) {
                    const engine::Vec2 world = close->convertToWorldSpace(engine::Vec2::ZERO);
                    tapAt(engine::Vec2(world.x, static_cast<float>(H) - world.y));
                }
                frames.step();
            }
            EXPECT_EQ(findNode<ResultDialog>(director->getRunningScene()), nullptr) << "a tap on its close button";
            // The chain after a clear ends with the map taking taps again; on its way the first
            // tutorial asks for a name and a first picture, answered as a player answers them.
            walk::Finger finger;
            bool named = false;
            int quiet = 0;
            for (int i = 0; i < 2400 && quiet < 30; ++i) {
                BaseDialog* top = walk::topDialog();
                named = named || (top != nullptr && top->getAnimePackName() == "anm_dlg_nickname");
                if (top != nullptr && i % 30 == 0)
                    if (auto point = walk::dismissPoint(top))
                        finger.tap(*point);
                quiet = top == nullptr && (wnd = currentMap()) && wnd->isActive() ? quiet + 1 : 0;
                frames.step();
            }
            EXPECT_TRUE(named) << "the first clear asks for the player's name";
            wnd = currentMap();
            ASSERT_NE(wnd, nullptr);
            EXPECT_TRUE(wnd->isActive()) << "the chain after the first clear ends";
            frames.steps(5);
            EXPECT_TRUE(frame().writePng(out + "/03_map_after_first_clear.png"));
        }
    }
    std::vector<int> expected(kStages, 104);
    expected.back() = 105;
    EXPECT_EQ(codes, expected) << "the map's last stage closes the map";
    EXPECT_EQ(answers, std::vector<int>(kStages, 0)) << "the server takes every clear";
    for (int stage = 1; stage <= kStages; ++stage)
        EXPECT_TRUE(GameManager::getInstance()->findPlayerStageStar(stage).value_or(0) >= 1) << "stage " << stage;
}

} // namespace
