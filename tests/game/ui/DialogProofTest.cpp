// A window opened on the manual clock, a dialog over it: the dialog's buttons ignore taps
// during its opening, close it with their result afterwards, and the opener's callback runs
// before the dialog leaves. Screenshots go to build/ui-proof/ for a person to look at.
#include "tests/game/ui/UiTestSupport.h"

#include "anim/AnimMenu.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCScene.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef ZQ2_UI_PROOF_DIR
#define ZQ2_UI_PROOF_DIR "build/ui-proof"
#endif

namespace {

using testsupport::Rgba;
using uitest::TestDialog;

// The middle of this area, (375, 667), is where the window and the boxes are centred; the pixel
// checks and the taps are worked out from it.
constexpr float kW = 750;
constexpr float kH = 1334;

class DialogProofTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The window keeps the layout's default colour, which the pixel checks expect as 40, 90,
        // 200. The dialog gets a clearly different red, so a single pixel tells which of the two
        // is in front.
        testsupport::UiWindowLayout window;
        window.width = 750;
        window.height = 1334;
        windowKey = addProject("ui_proof_window", window);
        testsupport::UiWindowLayout dialog;
        dialog.rgb[0] = 210;
        dialog.rgb[1] = 60;
        dialog.rgb[2] = 50;
        dialog.width = 400;
        dialog.height = 300;
        // The button offsets are from the dialog's middle. The taps below repeat them, so the
        // numbers must change together.
        dialog.buttons = { { "button_common_cancel", -100, -80 }, { "button_common_ok", 100, -80 } };
        dialogKey = addProject("ui_proof_dialog", dialog);

        enterTouchScene();
        // A failed ASSERT inside enterTouchScene only leaves that function, so it is checked again
        // before root is used.
        if (HasFatalFailure())
            return;

        wnd = BaseWnd::create();
        wnd->initPlayerWithLayout(windowKey, "anm_window", "window");
        wnd->setPosition(kW / 2, kH / 2);
        root->addChild(wnd);
        // The folder has to exist before the first shot is written.
        std::filesystem::create_directories(ZQ2_UI_PROOF_DIR);
    }
    void tap(float x, float y) { touchAt(engine::Vec2(x, y)); }

    // Clearing first keeps pixels of an earlier shot from passing for something the scene has
    // drawn now.
    testsupport::Frame shot(const std::string& name)
    {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        drawNode(scene);
        testsupport::Frame frame = readFrame();
        EXPECT_TRUE(frame.writePng(std::string(ZQ2_UI_PROOF_DIR) + "/" + name + ".png"));
        return frame;
    }

    // Opens a dialog and checks one button's effect; returns the results seen by the opener.
    void runDialogPath(float buttonX, int expected, const std::string& name)
    {
        // Lets the window finish its own opening, so that what follows depends on the dialog
        // alone.
        stepFrames(6);
        ASSERT_TRUE(wnd->isActive());
        TestDialog* dialog = TestDialog::create(dialogKey,
            { { nullptr, "button_common_ok", RESULT_OK }, { nullptr, "button_common_cancel", RESULT_CANCEL } });
        ASSERT_NE(dialog, nullptr);
        std::vector<int> results;
        // Set inside the callback by asking the window whether it still has a child. If the dialog
        // left before its result was reported, this would stay false.
        bool dialogStillThere = false;
        wnd->openDialogOnTop(dialog, [&](EResultCode r) {
            results.push_back(r);
            dialogStillThere = wnd->hasChildWnd();
        });
        // The dialog is still read after it has left its parent, so the test holds a reference of
        // its own until release; otherwise the removal could free it.
        dialog->retain();
        stepFrames(1);
        // During the open animation the button does nothing.
        tap(kW / 2 + buttonX, kH / 2 - 80);
        stepFrames(6);
        EXPECT_TRUE(results.empty());
        ASSERT_TRUE(dialog->isActive());

        // The first point lies 100 from the middle, inside the dialog's half height of 150 and
        // away from the buttons. The second, near the corner, is outside the 400 by 300 box and
        // must still show the window.
        const testsupport::Frame over = shot(name + "_dialog");
        EXPECT_TRUE(testsupport::pixelsMatch(
            over, { { 375, 667 + 100, Rgba { 210, 60, 50, 255 }, 8 }, { 40, 40, Rgba { 40, 90, 200, 255 }, 8 } }));

        // The first tap starts the closing and the second falls into it. Exactly one result is
        // expected, so a button that still reacted while closing would show up as a second entry.
        tap(kW / 2 + buttonX, kH / 2 - 80);
        EXPECT_TRUE(dialog->isClosing());
        tap(kW / 2 + buttonX, kH / 2 - 80); // during the close animation: ignored
        // Runs the close animation to its end, after which the dialog is detached and the window
        // active again with no open dialogs counted.
        stepFrames(12);
        EXPECT_EQ(results, (std::vector<int> { expected }));
        EXPECT_TRUE(dialogStillThere);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_TRUE(wnd->isActive());
        EXPECT_EQ(wnd->getOpenDialogCount(), 0);
        dialog->release();

        // The point that was red now has the window's colour, so the dialog has gone from the
        // picture as well as from the tree.
        const testsupport::Frame alone = shot(name + "_window_alone");
        EXPECT_TRUE(testsupport::pixelMatches(alone, 375, 667 + 100, Rgba { 40, 90, 200, 255 }, 8));
    }

    BaseWnd* wnd = nullptr;
    std::string windowKey;
    std::string dialogKey;
};

// The shot before any dialog is the baseline: the middle has the window's colour, so red there
// later can come only from the dialog.
TEST_F(DialogProofTest, OkClosesTheDialogWithZeroAfterItOpened)
{
    const testsupport::Frame window = shot("window");
    EXPECT_TRUE(testsupport::pixelMatches(window, 375, 667, Rgba { 40, 90, 200, 255 }, 8));
    runDialogPath(100, RESULT_OK, "ok");
}

// Same path with the left button, which shows that the result follows the button touched and not
// merely the closing.
TEST_F(DialogProofTest, CancelClosesTheDialogWithOne)
{
    runDialogPath(-100, RESULT_CANCEL, "cancel");
}

// Gives CommonDialog the window to open on; it only points at the window, which stays a child of
// root.
class ProofWindow final : public uirole::CurrentWindow {
public:
    BaseWnd* getCurrentWnd() const override { return window; }
    BaseWnd* window = nullptr;
};

// Unlike TestDialog, this box is built by CommonDialog itself, which looks up its own pack,
// animation and button names. The project therefore has to carry exactly those names and be
// registered as "ui_menu_main".
TEST_F(DialogProofTest, MessageBoxCancelGivesOne)
{
    // The message box's own project: type 1 with a short message plays "dlg_system_xs_2".
    testsupport::UiWindowLayout box;
    box.pack = "anm_dlg_system";
    box.animation = "dlg_system_xs_2";
    box.rgb[0] = 210;
    box.rgb[1] = 60;
    box.rgb[2] = 50;
    box.width = 400;
    box.height = 300;
    box.buttons = { { "button_common_cancel", -100, -80 }, { "button_common_ok", 100, -80 } };
    ASSERT_EQ(addProject("ui_menu_main", box), "ui_menu_main");
    ProofWindow current;
    current.window = wnd;
    uirole::setCurrentWindow(&current);
    stepFrames(6);

    // Filled by the callback, as in runDialogPath: the list shows how often and with what the box
    // answered, the flag that it was still on the window at that moment.
    std::vector<int> results;
    bool stillThere = false;
    CommonDialog* dialog = CommonDialog::showMessage("message", "title", 1, [&](EResultCode r) {
        results.push_back(r);
        stillThere = wnd->hasChildWnd();
    });
    ASSERT_NE(dialog, nullptr);
    dialog->retain();
    stepFrames(1);
    tap(kW / 2 - 100, kH / 2 - 80); // during the opening: nothing
    stepFrames(6);
    EXPECT_TRUE(results.empty());
    const testsupport::Frame over = shot("message_box");
    EXPECT_TRUE(testsupport::pixelsMatch(
        over, { { 375, 667 + 100, Rgba { 210, 60, 50, 255 }, 8 }, { 40, 40, Rgba { 40, 90, 200, 255 }, 8 } }));
    // Only this second tap may count, since the first fell into the opening. The twelve steps then
    // take the box through its close animation.
    tap(kW / 2 - 100, kH / 2 - 80);
    stepFrames(12);
    EXPECT_EQ(results, (std::vector<int> { RESULT_CANCEL }));
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(wnd->isActive());
    EXPECT_EQ(wnd->getOpenDialogCount(), 0);
    dialog->release();
    uirole::setCurrentWindow(nullptr);
}

} // namespace
