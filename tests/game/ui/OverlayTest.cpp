// Overlays: nesting of the connecting indicator, the countdown, and the repeat-tap guard that
// must not leave the indicator behind when its dialog goes early.
#include "game/ui/LoadingDialog.h"

#include "engine/core/CCEventListener.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using uitest::TestDialog;

// Stands in for both roles the overlays ask for: which window is on top, chosen by the test, and
// which projects to keep, written down with a mark for the permanent ones.
class Windows final : public uirole::CurrentWindow, public uirole::KeptProjects {
public:
    BaseWnd* getCurrentWnd() const override { return current; }
    bool addKeepAbp(const std::string& path, bool permanent) override
    {
        kept.push_back(path + (permanent ? " permanent" : ""));
        return true;
    }
    BaseWnd* current = nullptr;
    std::vector<std::string> kept;
};

class OverlayTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // LoadingDialog plays this pack and animation, so the project must be registered before
        // the first show.
        testsupport::UiWindowLayout loading;
        loading.pack = "anm_loading";
        loading.animation = "loading";
        ASSERT_EQ(addProject("ui_loading", loading), "ui_loading");
        windowKey = addProject("ui_test_window", {});
        enterScene();
        wnd = BaseWnd::create();
        wnd->initPlayerWithLayout(windowKey, "anm_window", "window");
        root->addChild(wnd);
        // The overlays take no window argument; they find theirs through this role, so it has to
        // name the window before a test calls show.
        windows.current = wnd;
        uirole::setCurrentWindow(&windows);
        uirole::setKeptProjects(&windows);
    }
    void TearDown() override
    {
        // The roles point at a member of this fixture, so they are cleared before the base class
        // takes the scene down and before the member goes.
        uirole::setCurrentWindow(nullptr);
        uirole::setKeptProjects(nullptr);
        WindowTest::TearDown();
    }
    // Looks the indicator up again on each call, because a hide may have removed it and a stored
    // pointer would then dangle. Null means that none is showing on wnd.
    LoadingDialog* overlay() { return dynamic_cast<LoadingDialog*>(wnd->getChildByTag(LoadingDialog::kTag)); }

    Windows windows;
    std::string windowKey;
    BaseWnd* wnd = nullptr;
};

TEST_F(OverlayTest, ShowsNestAndTheLastHideRemovesTheIndicator)
{
    LoadingDialog::hide(); // nothing to hide
    EXPECT_EQ(overlay(), nullptr);
    LoadingDialog::show();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(windows.kept, (std::vector<std::string> { "ui/ui_loading.abp permanent" }));
    EXPECT_TRUE(overlay()->isBackKeyLocked());
    LoadingDialog::show();
    // nestCount counts the shows beyond the first, so two shows give 1. A hide at 0 removes the
    // indicator.
    EXPECT_EQ(overlay()->nestCount, 1);
    LoadingDialog::hide();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->nestCount, 0);
    LoadingDialog::hide();
    EXPECT_EQ(overlay(), nullptr);
    // A hide too many must not be remembered: the next show starts at 0 again and is not cancelled
    // out by it.
    LoadingDialog::hide();
    LoadingDialog::show();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->nestCount, 0);

    // Another window became current: the hide finds nothing there.
    BaseWnd* other = BaseWnd::create();
    root->addChild(other);
    windows.current = other;
    // Hide works on the window that is current at the time of the call, not on the one that was
    // current at the show.
    LoadingDialog::hide();
    windows.current = wnd;
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(OverlayTest, RepeatTapGuardRunsTheActionOnceAndComesBackAfterTwoSeconds)
{
    // The frames let first the window and then the dialog finish opening; the guard is tested on a
    // dialog that is already active.
    stepFrames(6);
    TestDialog* dialog = TestDialog::create(windowKey);
    wnd->openDialogOnTop(dialog, nullptr);
    stepFrames(6);
    ASSERT_TRUE(dialog->isActive());
    int runs = 0;
    // Two taps in a row. The first makes the dialog inactive and puts up the indicator, and the
    // second must not queue its action, so runs ends at 1.
    dialog->openWithPreventRepeatTap([&] { ++runs; });
    dialog->openWithPreventRepeatTap([&] { ++runs; });
    EXPECT_FALSE(dialog->isActive());
    EXPECT_NE(overlay(), nullptr);
    // The times add up over the test: no action yet at 0.1 s, run by 0.3 s, still locked at 1.8 s,
    // and free again without the indicator at 2.1 s.
    runFor(0.1f);
    EXPECT_EQ(runs, 0);
    runFor(0.2f);
    EXPECT_EQ(runs, 1);
    runFor(1.5f);
    EXPECT_FALSE(dialog->isActive());
    runFor(0.3f);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(runs, 1);
}

TEST_F(OverlayTest, ADialogLeavingEarlyTakesItsOverlayWithIt)
{
    stepFrames(6);
    TestDialog* dialog = TestDialog::create(windowKey);
    wnd->openDialogOnTop(dialog, nullptr);
    stepFrames(6);
    LoadingDialog::show(); // a request of someone else is also waiting
    // An empty action is allowed; the guard still shows its indicator, which brings the count to 1
    // on top of the show above.
    dialog->openWithPreventRepeatTap(nullptr);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->nestCount, 1);
    // Removal would drop the last reference, and the dialog is needed again below.
    dialog->retain();
    dialog->removeFromParent();
    // The guard's hide ran once; the other show still holds the overlay.
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->nestCount, 0);
    // Back in the scene, the dialog gets 2.5 s, longer than the guard's two seconds. If its timer
    // still ran, a second hide at count 0 would remove the indicator that belongs to the other
    // request.
    root->addChild(dialog);
    runFor(2.5f);
    EXPECT_NE(overlay(), nullptr);
    dialog->release();
}

// The countdown: a wait project whose timer part plays 4 frames per cycle.
const char* kWait = R"({"packs": [
  {"name": "timer", "parts": [{"name": "root"}, {"name": "num_set_wait"}],
   "animations": [{"name": "t", "fps": 30, "frames": 4}]},
  {"name": "anm_wait", "parts": [{"name": "root"},
     {"name": "anm_wait_time", "type": 3, "instance": "timer/t"}, {"name": "anm_wait_loop", "type": 3, "instance": "timer/t"}],
   "animations": [{"name": "wait", "fps": 30, "frames": 20,
     "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]],
     "initial": {"anm_wait_time": {"instance": {"start": 0, "end": 3, "loop": 1, "flags": 0}},
                 "anm_wait_loop": {"instance": {"start": 0, "end": 3, "loop": 1, "flags": 0}}}}]}]})";

TEST_F(OverlayTest, CountdownClosesWithZeroAfterFiveCycles)
{
    ASSERT_EQ(registry()->addData(project("ui_loading_wait", kWait)), "ui_loading_wait");
    std::vector<int> results;
    WaitDialog* wait = WaitDialog::show([&](EResultCode r) { results.push_back(r); });
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->waitCount, 5);
    EXPECT_TRUE(wait->isBackKeyLocked());
    // The close removes the dialog from its parent, so a reference is needed to look at it
    // afterwards.
    wait->retain();
    // Brings the dialog past its opening frames, labels 0 to 2, before the cycles are counted.
    stepFrames(3);
    // Each end of the timer's cycle is one step; the close follows the fifth.
    anim::Player* timer = wait->player->getPartPlayer("anm_wait_time");
    ASSERT_NE(timer, nullptr);
    for (int cycle = 1; cycle <= 5; ++cycle) {
        EXPECT_FALSE(wait->isClosing()) << cycle;
        // Ends a cycle by hand, so the count depends on the calls alone and not on elapsed time.
        // waitCount goes 4, 3, 2, 1, 0, and only 0 starts the close.
        timer->callPlayEndCallback();
        EXPECT_EQ(wait->waitCount, 5 - cycle);
    }
    EXPECT_TRUE(wait->isClosing());
    // The result comes when the closing frames have played, not when the count reaches 0, and it
    // comes once.
    stepFrames(10);
    EXPECT_EQ(results, (std::vector<int> { RESULT_OK }));
    EXPECT_EQ(wait->getParent(), nullptr);
    wait->release();
}

// As shipped, the timer runs on its own time while the dialog stands: the countdown ends by
// itself at any update rate.
TEST_F(OverlayTest, CountdownEndsByItselfAtSixtyUpdatesASecond)
{
    std::string onItsOwnTime = kWait;
    // Both timer parts carry the flag, so every occurrence is replaced. The new text no longer
    // matches the search, so starting again from the same place moves on to the next one and the
    // loop ends.
    for (std::size_t at = onItsOwnTime.find("\"flags\": 0"); at != std::string::npos;
         at = onItsOwnTime.find("\"flags\": 0", at))
        onItsOwnTime.replace(at, 10, "\"flags\": 8");
    ASSERT_EQ(registry()->addData(project("ui_loading_wait", onItsOwnTime)), "ui_loading_wait");
    std::vector<int> results;
    WaitDialog* wait = WaitDialog::show([&](EResultCode r) { results.push_back(r); });
    ASSERT_NE(wait, nullptr);
    // Five cycles of four frames are 40 updates.
    stepFrames(36, 1.0f / 60);
    // 36 updates are four short of the 40 that the cycles need, so the countdown must still be
    // running.
    EXPECT_GT(wait->waitCount, 0);
    EXPECT_TRUE(results.empty());
    // 60 more updates cover the rest of the last cycle and the closing frames.
    runFor(1.0f, 1.0f / 60);
    EXPECT_EQ(results, (std::vector<int> { RESULT_OK }));
}

TEST_F(OverlayTest, CountdownWithoutItsTimerClosesAtOnce)
{
    // This project has the window animation but no timer part. No cycle would ever end, so the
    // dialog must close by itself rather than lock the screen, and with the same result as a
    // finished countdown.
    testsupport::UiWindowLayout bare;
    bare.pack = "anm_wait";
    bare.animation = "wait";
    ASSERT_EQ(addProject("ui_loading_wait", bare), "ui_loading_wait");
    std::vector<int> results;
    WaitDialog* wait = WaitDialog::show([&](EResultCode r) { results.push_back(r); });
    ASSERT_NE(wait, nullptr);
    runFor(0.1f);
    stepFrames(20);
    EXPECT_EQ(results, (std::vector<int> { RESULT_OK }));
}

// A window whose menu hangs straight on it above its base (a map without a window animation):
// the countdown stands over the menu and takes the touches its buttons would.
class OverlayTouchTest : public uitest::WindowTest {
protected:
    // Sets up the same window as the other fixture, but in a scene that takes touches and with the
    // countdown project already registered.
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_loading_wait", kWait)), "ui_loading_wait");
        windowKey = addProject("ui_test_window", {});
        enterTouchScene();
        wnd = BaseWnd::create();
        wnd->initPlayerWithLayout(windowKey, "anm_window", "window");
        root->addChild(wnd);
        windows.current = wnd;
        uirole::setCurrentWindow(&windows);
    }
    void TearDown() override
    {
        uirole::setCurrentWindow(nullptr);
        WindowTest::TearDown();
    }

    Windows windows;
    std::string windowKey;
    BaseWnd* wnd = nullptr;
};

TEST_F(OverlayTouchTest, TheCountdownTakesTheTouchesOfTheMenuBelowIt)
{
    int menuTouches = 0;
    auto* menu = engine::Node::create();
    menu->setContentSize(engine::Size(kDesignW, kDesignH));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The listener claims and swallows each touch it gets, so the counter tells whether a touch
    // reached the menu before anything else took it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&menuTouches](engine::Touch*, engine::Event*) {
        ++menuTouches;
        return true;
    };
    director->getEventDispatcher()->addListenerForNode(listener, menu);
    // Order 1 puts the menu above the window's own content, so the countdown has to stand higher
    // still.
    wnd->addChild(menu, 1);
    stepFrames(2);
    touchAt(engine::Vec2(kDesignW / 2, 60));
    // Shows that the menu really listens at this point; without it, the unchanged count at the end
    // would prove nothing.
    ASSERT_EQ(menuTouches, 1) << "the menu takes touches before the countdown";

    WaitDialog* wait = WaitDialog::show([](EResultCode) { });
    ASSERT_NE(wait, nullptr);
    stepFrames(3);
    // One point is where the menu was just touched and the other is the middle of the screen. The
    // count must stay at 1 for both.
    for (const engine::Vec2& at : { engine::Vec2(kDesignW / 2, 60), engine::Vec2(kDesignW / 2, kDesignH / 2) })
        touchAt(at);
    EXPECT_EQ(menuTouches, 1) << "a button under the countdown was still touched";
}

} // namespace
