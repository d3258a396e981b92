// The stage road walked on the real resources with the real embedded server: boot to the map's
// stand-in, a tap opens the current stage's dialog, a tap on its play button sends the stage-play
// request, the dialog closes with 251 and the puzzle scene follows; a return with a failed code
// shows the failed result dialog. One picture per step goes to $ZQ2_STAGE_WALK_DIR (else
// stage-walk/ beside the resources folder) for a person to look at.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "game/api/HttpData.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"

#include <filesystem>

namespace {

using StageWalkTest = apptest::AppSceneTest;

using walk::findNode;

std::string walkStageDirectory(const std::string& resources)
{
    if (const char* dir = std::getenv("ZQ2_STAGE_WALK_DIR"); dir && *dir)
        return dir;
    return (std::filesystem::path(resources).parent_path() / "stage-walk").string();
}

TEST_F(StageWalkTest, MapTapPlaysStageOneAndAFailedReturnShowsTheResult)
{
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    std::string resources = files->getResourceDirectory();
    while (resources.size() > 1 && resources.back() == '/')
        resources.pop_back();
    if (!std::filesystem::exists(resources + "/ui/ui_menu_stage_01_normal.abp"))
        GTEST_SKIP() << "no built content in " << resources;
    const std::string out = walkStageDirectory(resources);
    std::filesystem::create_directories(out);

    app.applicationDidFinishLaunching();
    std::vector<std::string> bodies;
    HttpInfo* http = GameManager::getInstance()->getHttpInfo();
    http->setAnswerHook([&bodies, http](const std::string& url, std::string&, ServerResponse&) {
        const HttpData* request = http->getFrontRequest();
        if (url.find("/stagePlay/stagePlay") == std::string::npos || request == nullptr)
            return;
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        request->getRequest().Accept(writer);
        bodies.push_back(buffer.GetString());
    });
    for (int i = 0; i < 4000 && StandInScene::openCount() == 0; ++i) {
        frames.step();
        TitleWnd* title = apptest::findTitleWindow(director->getRunningScene());
        if (title && title->getState() == TitleWnd::STATE_READY && title->isActive())
            tapCentre();
    }
    ASSERT_EQ(StandInScene::lastName(), "MapScene");
    frames.steps(10);

    // A tap on the map opens the dialog of the player's current stage.
    tapCentre();
    StageInfoDialog* dialog = nullptr;
    for (int i = 0; i < 120 && !(dialog && dialog->isActive()); ++i) {
        frames.step();
        dialog = findNode<StageInfoDialog>(director->getRunningScene());
    }
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isActive());
    EXPECT_EQ(dialog->getStageId(), 1);
    frames.steps(5);
    EXPECT_TRUE(frame().writePng(out + "/01_stage_dialog.png"));

    // The play button, tapped where it is drawn.
    ASSERT_NE(dialog->player, nullptr);
    anim::CustomSprite* play = dialog->player->getPart("button_all_play_1");
    ASSERT_TRUE(play != nullptr && play->getChildPlayer() != nullptr);
    engine::Node* hit = play->getChildPlayer()->getPart("_hit_area");
    ASSERT_NE(hit, nullptr);
    const engine::Vec2 at
        = hit->convertToWorldSpace(engine::Vec2(hit->getContentSize().width / 2, hit->getContentSize().height / 2));
    const intptr_t id = 1;
    const float x = at.x;
    const float y = H - at.y;
    director->getOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
    director->getOpenGLView()->handleTouchesEnd(1, &id, &x, &y);

    auto puzzleRuns = [&] { return findNode<MainScene>(director->getRunningScene()) != nullptr; };
    for (int i = 0; i < 600 && !puzzleRuns(); ++i)
        frames.step();
    ASSERT_EQ(bodies.size(), 1u) << "one stage-play request";
    EXPECT_TRUE(puzzleRuns()) << "the dialog's 251 starts the puzzle";
    const std::string& body = bodies[0];
    size_t last = 0;
    for (const char* member :
        { "\"stageId\"", "\"serialClearCount\"", "\"useCommodityIdList\"", "\"movieCommodityIdList\"",
            "\"freeUseCommodityIdList\"", "\"discountFlg\"", "\"langId\"", "\"forcePlayFlg\"" }) {
        const size_t found = body.find(member);
        ASSERT_NE(found, std::string::npos) << member << " in " << body;
        EXPECT_GT(found, last) << member << " out of order in " << body;
        last = found;
    }

    // Back from a failed stage: the map shows the failed result dialog.
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 103);
    ResultDialog* result = nullptr;
    for (int i = 0; i < 600 && !(result && result->isActive()); ++i) {
        frames.step();
        result = findNode<ResultDialog>(director->getRunningScene());
    }
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->isActive());
    EXPECT_FALSE(result->isCleared());
    EXPECT_EQ(result->player->getPartPlayer("dlg_failed"), result->getContentPlayer());
    frames.steps(5);
    EXPECT_TRUE(frame().writePng(out + "/02_result_failed.png"));
}

} // namespace
