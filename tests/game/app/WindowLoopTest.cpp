// Windows and dialogs on the director's own loop: nothing here steps a player by hand, so a player
// that the scheduler never runs leaves a dialog half open and deaf to taps.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/BaseWnd.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/UiProjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The same name goes into the layout, the result binding and the tap, so the three cannot drift
// apart.
constexpr const char* kButton = "button_ok";

// Builds its player in the enter step, as the message box does.
class EnterStepDialog : public NoTutorialBaseDialog {
public:
    // The key is stored before init and first used in onEnter. The dialog is returned
    // autoreleased, so a caller that needs it beyond its parent's hold must retain it.
    static EnterStepDialog* create(std::string key)
    {
        auto* d = new EnterStepDialog();
        d->_key = std::move(key);
        if (!d->init()) {
            delete d;
            return nullptr;
        }
        d->autorelease();
        return d;
    }
    // Until this step has run the dialog has no player of its own making. The player is built
    // before the button is bound because the binding looks the button up in it.
    void onEnter() override
    {
        NoTutorialBaseDialog::onEnter();
        initPlayerWithLayout(_key, "anm_window", "window");
        makeButtonWithResultCode(player, kButton, RESULT_CANCEL);
    }

private:
    std::string _key;
};

// Holds a factory rather than a dialog, because the parameters are built before SetUp has
// registered the project and learned its key.
struct DialogCase {
    const char* name;
    std::function<BaseDialog*(const std::string& key)> make;
};

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowLoopTest : public apptest::AppSceneTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::UiWindowLayout layout;
        layout.buttons = { { kButton, 0, 0 } };
        const std::string path
            = animtest::writeProject(home.dir().path(), "ui_loop", testsupport::uiWindowProject(layout));
        key = anim::ResourceManager::getInstance()->addData(path);
        ASSERT_EQ(key, "ui_loop");
    }

    // Taps the centre of a button's hit area through the view, as a finger would.
    void tapButton(anim::CustomSprite* button)
    {
        anim::Player* look = button->getChildPlayer();
        ASSERT_NE(look, nullptr);
        engine::Node* hit = look->getPart("_hit_area");
        ASSERT_NE(hit, nullptr);
        const engine::Size size = hit->getContentSize();
        // The centre is taken in the hit area's own coordinates and then converted, so the
        // position and scale of the parents are accounted for.
        const engine::Vec2 world = hit->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        const intptr_t id = 7;
        const float x = world.x;
        // Touch input counts y down from the top while world space counts it up from the bottom: a
        // world y of 100 is sent as H - 100. Begin and end share one id so that they form a single
        // touch.
        const float y = H - world.y;
        director->getOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
        director->getOpenGLView()->handleTouchesEnd(1, &id, &x, &y);
    }

    std::string key;
};

TEST_P(WindowLoopTest, DialogOpensAndTakesATapOnTheDirectorsLoop)
{
    engine::Scene* scene = engine::Scene::create();
    BaseWnd* window = BaseWnd::create();
    scene->addChild(window);
    // Made active by hand so that the test can see the dialog take the activity away and the close
    // give it back.
    window->setActive(true);
    start(scene);

    BaseDialog* dialog = GetParam().make(key);
    ASSERT_NE(dialog, nullptr);
    std::vector<int> results;
    window->openDialog(
        dialog, [&results](EResultCode code) { results.push_back(code); }, 10, nullptr);
    // Closing removes the dialog from its parent, which may drop the last reference. This one
    // keeps it alive for the getParent check and is given back at the end.
    dialog->retain();
    // No frame has run yet, so for the dialog that builds its player on entering, onEnter must
    // already have run inside openDialog.
    ASSERT_NE(dialog->player, nullptr);

    for (int i = 0; i < 60 && !dialog->isActive(); ++i)
        frames.step();
    // Checked before the active state, so that a player that never ran is reported apart from one
    // that ran but missed its label.
    EXPECT_GT(dialog->player->getFrameNo(), 0) << "the scheduler never ran the dialog's player";
    ASSERT_TRUE(dialog->isActive()) << "the dialog never reached its opened label";
    EXPECT_FALSE(window->isActive());

    anim::CustomSprite* button = dialog->player->getPart(kButton);
    ASSERT_NE(button, nullptr);
    tapButton(button);
    for (int i = 0; i < 60 && results.empty(); ++i)
        frames.step();
    // The whole list is compared, so a result delivered twice fails as well.
    EXPECT_EQ(results, std::vector<int> { RESULT_CANCEL });
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(window->isActive());
    dialog->release();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, WindowLoopTest,
    ::testing::Values(DialogCase { "PlayerMadeInInit",
                          [](const std::string& key) -> BaseDialog* {
                              return uitest::TestDialog::create(key, { { nullptr, kButton, RESULT_CANCEL } });
                          } },
        DialogCase { "PlayerMadeInEnterStep",
            [](const std::string& key) -> BaseDialog* { return EnterStepDialog::create(key); } }),
    [](const ::testing::TestParamInfo<DialogCase>& param) { return std::string(param.param.name); });

// A player's own pause (the game's) and the node's lifecycle pause are separate: entering a scene
// runs the scheduler entry but keeps a paused player on its frame; leaving and entering again
// keeps a playing one playing.
using PlayerLoopTest = apptest::AppSceneTest;

TEST_F(PlayerLoopTest, PlaybackPauseSurvivesEnterAndExit)
{
    testsupport::UiWindowLayout layout;
    // Well above the ten steps run in each case, to leave a playing player room to advance.
    layout.frames = 40;
    const std::string path
        = animtest::writeProject(home.dir().path(), "ui_pause", testsupport::uiWindowProject(layout));
    const std::string key = anim::ResourceManager::getInstance()->addData(path);
    engine::Scene* scene = engine::Scene::create();
    start(scene);

    struct Case {
        const char* name;
        bool pausedBeforeEntering;
        bool reenter;
        bool expectAdvance;
    };
    const Case cases[] = {
        { "playing", false, false, true },
        { "paused", true, false, false },
        { "playing, entered again", false, true, true },
        { "paused, entered again", true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim::Player* player = anim::Player::create();
        player->setData(key);
        player->play("anm_window/window", 0);
        // Paused before it joins the running scene, so an enter step that wrongly resumed playback
        // would show up as a changed frame.
        if (c.pausedBeforeEntering)
            player->pause();
        scene->addChild(player);
        if (c.reenter) {
            // Removal drops the scene's reference, so the player is retained across the gap.
            // Passing false leaves out the cleanup, so this is a plain exit and enter.
            player->retain();
            player->removeFromParentAndCleanup(false);
            scene->addChild(player);
            player->release();
        }
        // Read after any second entering, so the comparison covers just the ten steps below. A
        // paused player must stay on exactly this frame.
        const int before = player->getFrameNo();
        frames.steps(10);
        EXPECT_EQ(player->isPausing(), c.pausedBeforeEntering);
        if (c.expectAdvance)
            EXPECT_GT(player->getFrameNo(), before);
        else
            EXPECT_EQ(player->getFrameNo(), before);
        // The scene is shared by all four cases, so each one takes its player out again.
        player->removeFromParent();
    }
}

} // namespace
