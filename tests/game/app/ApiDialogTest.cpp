// The API client's dialogs on the game's windows: an error answer opens a real message box on the
// running scene's window, holds the switch until the player closes it, and then runs the client's
// close action; the named dialog is found while open.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
#include "game/app/UiDialogPresenter.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The message box's animations (one and more lines), its close button and text holders.
std::string menuMainProject()
{
    std::string holderParts = R"({"name": "root"}, {"name": "systemfont_title"})";
    for (int i = 7; i <= 12; ++i)
        holderParts += R"(, {"name": "systemfont_)" + std::to_string(i) + R"("})";
    std::string animations;
    for (const char* name : { "dlg_system_xs_1", "dlg_system_s_1" })
        animations += std::string(animations.empty() ? "" : ",") + R"({"name": ")" + name
            + R"(", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]})";
    return R"({"packs": [
      {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
       "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
         "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
      {"name": "holder", "parts": [)"
        + holderParts + R"(], "animations": [{"name": "h", "frames": 1}]},
      {"name": "anm_dlg_system", "parts": [{"name": "root"},
         {"name": "button_common_close", "type": 3, "instance": "btn/b"},
         {"name": "dlg_system_dlg_system_xs_1", "type": 3, "instance": "holder/h"},
         {"name": "dlg_system_dlg_system_s_1", "type": 3, "instance": "holder/h"}],
       "animations": [)"
        + animations + "]}]}";
}

CommonDialog* findDialog(BaseWnd* window)
{
    for (engine::Node* child : window->getChildren())
        if (auto* dialog = dynamic_cast<CommonDialog*>(child))
            return dialog;
    return nullptr;
}

class ApiDialogTest : public apptest::AppSceneTest {
protected:
    // A director frame, and a frame of every player under the window: players made while a
    // scene runs are not advanced by the director here, so the dialog's sections are driven.
    void stepWithPlayers(BaseWnd* window, int count)
    {
        for (int i = 0; i < count; ++i) {
            frames.step();
            std::vector<anim::Player*> all;
            uitest::collectPlayers(window, all);
            for (anim::Player* p : all)
                p->retain();
            for (anim::Player* p : all) {
                p->update(1.0f / 30);
                p->release();
            }
        }
    }

    void SetUp() override
    {
        AppSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string path = animtest::writeProject(home.dir().path(), "ui_menu_main", menuMainProject());
        ASSERT_EQ(anim::ResourceManager::getInstance()->addData(path), "ui_menu_main");
    }

    // A running scene whose one window is active.
    BaseWnd* startWithWindow()
    {
        engine::Scene* scene = engine::Scene::create();
        BaseWnd* window = BaseWnd::create();
        scene->addChild(window);
        window->setActive(true);
        start(scene);
        return window;
    }
};

TEST_F(ApiDialogTest, ErrorAnswerWaitsOnTheWindowUntilClosedThenGoesToTheTitle)
{
    BaseWnd* window = startWithWindow();
    // Kept past the switch to the title, which takes it out of the scene.
    window->retain();
    GameManager* manager = GameManager::getInstance();
    ASSERT_EQ(uirole::currentWindow().getCurrentWnd(), window);
    ASSERT_NE(ClientState::dialogPresenter(), nullptr);
    // An undefined code: a message box whose close action restarts from the title.
    failures["/master/getMasterVersion"] = 980001;
    installAnswers(false);
    bool calledBack = false;
    manager->reqCheckMasterVersion([&calledBack](HttpData*) { calledBack = true; });

    CommonDialog* dialog = nullptr;
    for (int i = 0; i < 300 && dialog == nullptr; ++i) {
        frames.step();
        dialog = findDialog(window);
    }
    ASSERT_NE(dialog, nullptr) << "the error must show a real message box on the window";
    EXPECT_EQ(dialog->title, uirole::textSource().getText("LS_TEXT_ACQUIRE_LATEST_DATA"));
    EXPECT_EQ(dialog->type, 0);
    EXPECT_FALSE(window->isActive()) << "the window waits for the dialog";

    // While it is open nothing switches the scene.
    for (int i = 0; i < 60; ++i)
        stepWithPlayers(window, 1);
    EXPECT_EQ(apptest::findTitleWindow(director->getRunningScene()), nullptr);
    EXPECT_FALSE(calledBack);

    anim::CustomSprite* close = dialog->player->getPart("button_common_close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->getTapCallback());
    const auto closePoint = walk::buttonPoint(close);
    ASSERT_TRUE(closePoint && walk::isOnScreen(*closePoint)) << "the close button is not on the screen";
    walk::Finger().tap(*closePoint);
    bool onTitle = false;
    for (int i = 0; i < 600 && !onTitle; ++i) {
        stepWithPlayers(window, 1);
        onTitle = apptest::findTitleWindow(director->getRunningScene()) != nullptr;
    }
    EXPECT_TRUE(onTitle) << "closing the box runs the client's close action";
    EXPECT_FALSE(calledBack);
    window->release();
}

TEST_F(ApiDialogTest, NamedDialogIsFoundWhileOpenAndResultReachesTheCloseAction)
{
    BaseWnd* window = startWithWindow();
    GameManager::getInstance();
    ApiDialogPresenter* presenter = ClientState::dialogPresenter();
    ASSERT_NE(presenter, nullptr);

    ApiDialog dialog;
    dialog.name = "notLogin";
    dialog.titleKey = "LS_TEXT_STOP_USING";
    dialog.messageText = "plain";
    std::vector<int> results;
    ASSERT_TRUE(presenter->open(dialog, [&results](int result) { results.push_back(result); }));
    EXPECT_TRUE(presenter->isOpen("notLogin"));
    EXPECT_FALSE(presenter->isOpen("other"));
    CommonDialog* shown = findDialog(window);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->message, "plain");

    for (int i = 0; i < 10; ++i)
        stepWithPlayers(window, 1);
    anim::CustomSprite* close = shown->player->getPart("button_common_close");
    ASSERT_NE(close, nullptr);
    const auto closePoint = walk::buttonPoint(close);
    ASSERT_TRUE(closePoint && walk::isOnScreen(*closePoint)) << "the close button is not on the screen";
    walk::Finger().tap(*closePoint);
    for (int i = 0; i < 30 && results.empty(); ++i)
        stepWithPlayers(window, 1);
    EXPECT_EQ(results, std::vector<int> { 0 });
    EXPECT_FALSE(presenter->isOpen("notLogin"));
    EXPECT_EQ(findDialog(window), nullptr);

    // Without a window nothing opens; the client then closes the dialog itself.
    start(engine::Scene::create());
    EXPECT_EQ(uirole::currentWindow().getCurrentWnd(), nullptr);
    EXPECT_FALSE(presenter->open(dialog, [](int) {}));
}

} // namespace
