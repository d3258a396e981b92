// The message box: animation by type and line count, its buttons and their results, the error
// box that leads to the title, and the path through showMessage with a tap during the opening.
#include "game/ui/CommonDialog.h"

#include "anim/CustomSprite.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds the project that the dialog plays its parts from. The five animations differ only in
// name, so a test can tell from the name which one was chosen while the timing and the button
// positions stay the same for every box.
std::string menuMainProject()
{
    std::string holderParts = R"({"name": "root"}, {"name": "systemfont_title"})";
    // Adds the parts systemfont_7 to systemfont_12 next to systemfont_title, all within the one
    // holder animation that both text holders use.
    for (int i = 7; i <= 12; ++i)
        holderParts += R"(, {"name": "systemfont_)" + std::to_string(i) + R"("})";
    std::string animations;
    // The labels set the step counts used in the tests: "opened" comes at frame 2 and "closed" two
    // frames after "close". Moving a label means going over the stepFrames calls in tap and in the
    // error test as well. Each animation places all four buttons, so a button part can be found
    // whatever the type.
    for (const char* name :
        { "dlg_system_xs_1", "dlg_system_xs_2", "dlg_system_s_1", "dlg_system_s_2", "dlg_system_s_3" })
        animations += std::string(animations.empty() ? "" : ",") + R"({"name": ")" + name
            + R"(", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]],
              "initial": {"button_common_close": {"x": 0, "y": -200}, "button_common_cancel": {"x": -150, "y": -100},
                "button_common_ok": {"x": 150, "y": -100}, "button_common_setting": {"x": 0, "y": 100}}})";
    // The hit area is 80 by 40 while the buttons stand at least 100 apart in height or 150 in
    // width, so a touch at the middle of one button cannot also land on another.
    return R"({"packs": [
      {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
       "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
         "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
      {"name": "holder", "parts": [)"
        + holderParts + R"(], "animations": [{"name": "h", "frames": 1}]},
      {"name": "anm_dlg_system", "parts": [{"name": "root"},
         {"name": "button_common_close", "type": 3, "instance": "btn/b"},
         {"name": "button_common_cancel", "type": 3, "instance": "btn/b"},
         {"name": "button_common_ok", "type": 3, "instance": "btn/b"},
         {"name": "button_common_setting", "type": 3, "instance": "btn/b"},
         {"name": "dlg_system_dlg_system_xs_1", "type": 3, "instance": "holder/h"},
         {"name": "dlg_system_dlg_system_s_1", "type": 3, "instance": "holder/h"}],
       "animations": [)"
        + animations + "]}]}";
}

// One object plays both roles: it counts the calls to goToTitle and hands out whatever window the
// test has put in. A null window is a valid state, with which the error test checks that
// showMessage gives back no dialog.
class Shell final : public uirole::AppFlow, public uirole::CurrentWindow {
public:
    void goToTitle() override { ++titles; }
    bool isEventMode() const override { return false; }
    std::string getStorePageUrl() const override { return {}; }
    std::string getNewsPageUrl() const override { return "https://news.example"; }
    BaseWnd* getCurrentWnd() const override { return window; }
    int titles = 0;
    BaseWnd* window = nullptr;
};

class CommonDialogTest : public uitest::WindowTest {
protected:
    // A skip or a fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before the project and the scene are used.
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // addData gives back the key under which the project was registered, and the dialog tests
        // depend on that key being exactly "ui_menu_main".
        ASSERT_EQ(registry()->addData(project("ui_menu_main", menuMainProject())), "ui_menu_main");
        // The boxes stand in the middle of the screen, where a finger reaches their buttons.
        enterTouchScene();
        root->setPosition(kDesignW / 2, kDesignH / 2);
        shell.window = BaseWnd::create();
        root->addChild(shell.window);
        shell.window->setActive(true);
        uirole::setAppFlow(&shell);
        uirole::setCurrentWindow(&shell);
    }
    // Both roles hold the address of a fixture member, so they are cleared here, before the
    // fixture and its shell are destroyed.
    void TearDown() override
    {
        uirole::setAppFlow(nullptr);
        uirole::setCurrentWindow(nullptr);
        WindowTest::TearDown();
    }
    // Touches a button of the open dialog, once during the opening (ignored) and once after.
    std::vector<int> tap(CommonDialog* dialog, const char* button, std::vector<int>& results)
    {
        anim::CustomSprite* part = dialog->player->getPart(button);
        EXPECT_NE(part, nullptr) << button;
        // With no callback there is nothing to touch. The empty result then fails the caller's
        // comparison, since every case there expects exactly one value.
        if (part == nullptr || !part->getTapCallback())
            return results;
        // The first touch comes before any step, while the box is still opening. One step later
        // nothing may have been reported; three more carry the box past "opened" at frame 2, and
        // the same touch must then count. The last six steps cover the run from "close" to
        // "closed".
        touchPart(part);
        stepFrames(1);
        EXPECT_TRUE(results.empty());
        stepFrames(3);
        touchPart(part);
        stepFrames(6);
        return results;
    }
    std::string text(int lineCount)
    {
        std::string s;
        for (int i = 0; i < lineCount; ++i)
            s += "line " + std::to_string(i) + "\n";
        return s;
    }
    Shell shell;
};

struct LayoutCase {
    int type;
    int lineCount;
    const char* animation;
};

// For types 0 and 1 the small layout holds up to three lines and the larger one starts at four:
// type 0 gives dlg_system_xs_1 with 3 lines and dlg_system_s_1 with 4. Type 2 has one layout, so
// even a single line plays dlg_system_s_3.
TEST_F(CommonDialogTest, AnimationFollowsTypeAndLineCount)
{
    const LayoutCase cases[] = {
        // type, display lines, animation
        { 0, 0, "dlg_system_xs_1" },
        { 1, 0, "dlg_system_xs_2" },
        { 0, 3, "dlg_system_xs_1" },
        { 0, 4, "dlg_system_s_1" },
        { 1, 4, "dlg_system_s_2" },
        { 2, 1, "dlg_system_s_3" },
        { 0, 8, "dlg_system_s_1" },
    };
    for (const LayoutCase& c : cases) {
        CommonDialog* dialog = CommonDialog::showMessage(text(c.lineCount), "title", c.type, nullptr);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->player->getPlayAnimeName(), c.animation) << c.type << "/" << c.lineCount;
        EXPECT_EQ(dialog->lines.size(), static_cast<size_t>(c.lineCount));
        // The holder name is worked out from the type and line count, and must name a part with a
        // player of its own inside the chosen animation.
        EXPECT_NE(dialog->player->getPartPlayer(CommonDialog::holderFor(c.type, dialog->lines.size())), nullptr);
        // Takes the box off directly, without its close animation, so that the next case does not
        // open over it.
        dialog->removeFromParent();
    }
    // Holders go by size, not by type: type 1 plays dlg_system_xs_2 but shares the xs_1 holder
    // with type 0, and type 2 uses the s_1 holder even with no lines.
    EXPECT_EQ(CommonDialog::holderFor(1, 2), "dlg_system_dlg_system_xs_1");
    EXPECT_EQ(CommonDialog::holderFor(2, 0), "dlg_system_dlg_system_s_1");
}

// Only the cancel button gives 1; close, ok and setting all give 0. Comparing with a one-element
// vector also proves that the two touches made by tap lead to a single report.
TEST_F(CommonDialogTest, ButtonsSendTheirResultsOnlyAfterOpening)
{
    struct Case {
        int type;
        const char* button;
        int result;
    };
    for (const Case& c : { Case { 0, "button_common_close", 0 }, Case { 1, "button_common_cancel", 1 },
             Case { 1, "button_common_ok", 0 }, Case { 2, "button_common_cancel", 1 },
             Case { 2, "button_common_setting", 0 } }) {
        // A fresh vector for each case keeps one box's result from being taken for the next one's.
        // The callback refers to it, and tap steps the close to its end while the vector still
        // exists.
        std::vector<int> results;
        CommonDialog* dialog
            = CommonDialog::showMessage("message", "title", c.type, [&](EResultCode r) { results.push_back(r); });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(tap(dialog, c.button, results), (std::vector<int> { c.result })) << c.type << " " << c.button;
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

// The error box is a plain type 0 box with just the close button to press. Its way to the title
// runs through the registered AppFlow, so the counter in shell shows that closing it led there
// exactly once.
TEST_F(CommonDialogTest, ErrorMessageLeadsToTheTitle)
{
    std::vector<int> none;
    CommonDialog* dialog = CommonDialog::showErrorMessage("broken", "error");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), 0);
    anim::CustomSprite* close = dialog->player->getPart("button_common_close");
    ASSERT_NE(close, nullptr);
    // Four steps pass "opened" at frame 2, because a touch before that would be ignored and the
    // title never reached.
    stepFrames(4);
    touchPart(close);
    stepFrames(6);
    EXPECT_EQ(shell.titles, 1);
    // With no current window there is nothing to put a box on, and showMessage answers with null,
    // so callers have to be ready for that.
    shell.window = nullptr;
    EXPECT_EQ(CommonDialog::showMessage("m", "t", 0, nullptr), nullptr);
}

TEST_F(CommonDialogTest, AMessageStandsAboveTheDialogThatRaisedIt)
{
    // A dialog opened on top (the name entry) asks for something and the answer comes as a message:
    // under it, the message could be neither read nor closed.
    CommonDialog* raiser = CommonDialog::create(0);
    ASSERT_NE(raiser, nullptr);
    shell.window->openDialogOnTop(raiser, nullptr);
    // If the raiser stood at order 0, a message merely above 0 would pass without proving
    // anything. This makes sure the comparison below is against a dialog that was really lifted.
    ASSERT_GT(raiser->getLocalZOrder(), 0);
    CommonDialog* message = CommonDialog::showMessage("agree first", "name", 0, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_GT(message->getLocalZOrder(), raiser->getLocalZOrder());
}

} // namespace
