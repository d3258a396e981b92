// The application: language from the environment, the main-loop driver's pacing and activity,
// the frame-limited run, and the window lifecycle reaching the game's hooks.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCClock.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCApplication.h"
#include "engine/platform/CCGLView.h"
#include "engine/platform/linux/CCDirectorCaller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Application;
using engine::DirectorCaller;
using engine::LanguageType;

// Logs the hooks in call order and pairs them with the director's animation: launch and foreground
// start it, background stops it.
class TestApp : public Application {
public:
    bool launchResult = true;
    std::vector<std::string> calls;

    bool applicationDidFinishLaunching() override
    {
        calls.push_back("launch");
        // A refused launch leaves the animation unstarted.
        if (launchResult)
            engine::Director::getInstance()->startAnimation();
        return launchResult;
    }
    void applicationDidEnterBackground() override
    {
        calls.push_back("background");
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override
    {
        calls.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }
};

// Sets or unsets an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : _name(name)
    {
        // The old value is copied into a string because a later setenv or unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Kept as a pointer, not copied, so the name must outlive the scope; the tests pass literals.
    const char* _name;
    // Empty means the variable was unset before, which the destructor restores with unsetenv. A
    // variable that was set to "" comes back as "".
    std::optional<std::string> _old;
};

// A null lcAll or lang means the variable is unset, which is a different case from "".
struct LanguageCase {
    const char* lcAll;
    const char* lang;
    LanguageType language;
    const char* code;
};

// googletest finds this by argument type and uses it to name the case in its output. Null pointers
// are replaced by "unset" because streaming a null char pointer is undefined.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << "LC_ALL " << (c.lcAll ? c.lcAll : "unset") << ", LANG " << (c.lang ? c.lang : "unset");
}

class LanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTest, ComesFromTheLocale)
{
    const LanguageCase& c = GetParam();
    ScopedEnv all("LC_ALL", c.lcAll);
    // In POSIX, LC_MESSAGES ranks between LC_ALL and LANG, so a value inherited from the shell
    // could hide the LANG under test.
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", c.lang);
    TestApp app;
    EXPECT_EQ(app.getCurrentLanguage(), c.language);
    EXPECT_STREQ(app.getCurrentLanguageCode(), c.code);
}

// The language and the code can disagree: sv_SE has no match and gives ENGLISH, yet its code stays
// "sv". The code is two letters long, so fil_PH gives "fi". For Chinese the region or script
// decides: zh_SG alone is CHINESE_OTHER, with @Hant it is traditional. An empty LC_ALL counts as
// unset, so de_DE from LANG wins in the last case.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageTest,
    ::testing::Values(
        // LC_ALL, LANG, language, code
        LanguageCase { nullptr, "zh_TW.UTF-8", LanguageType::CHINESE_TRADITIONAL, "zh" },
        LanguageCase { nullptr, "zh_HK.UTF-8", LanguageType::CHINESE_TRADITIONAL, "zh" },
        LanguageCase { nullptr, "zh_CN.UTF-8", LanguageType::CHINESE_SIMPLIFIED, "zh" },
        LanguageCase { nullptr, "zh_SG.UTF-8@Hant", LanguageType::CHINESE_TRADITIONAL, "zh" },
        LanguageCase { nullptr, "zh", LanguageType::CHINESE_OTHER, "zh" },
        LanguageCase { nullptr, "zh_SG", LanguageType::CHINESE_OTHER, "zh" },
        LanguageCase { nullptr, "ja_JP.UTF-8", LanguageType::JAPANESE, "ja" },
        LanguageCase { nullptr, "en_US.UTF-8", LanguageType::ENGLISH, "en" },
        LanguageCase { nullptr, "nb_NO.UTF-8", LanguageType::NORWEGIAN, "nb" },
        LanguageCase { nullptr, "pt_BR", LanguageType::PORTUGUESE, "pt" },
        LanguageCase { nullptr, "bg_BG.UTF-8", LanguageType::BULGARIAN, "bg" },
        LanguageCase { nullptr, "sv_SE.UTF-8", LanguageType::ENGLISH, "sv" },
        LanguageCase { nullptr, "fil_PH.UTF-8", LanguageType::ENGLISH, "fi" },
        LanguageCase { nullptr, "C.UTF-8", LanguageType::ENGLISH, "en" },
        LanguageCase { nullptr, nullptr, LanguageType::ENGLISH, "en" },
        LanguageCase { "fr_FR.UTF-8", "de_DE.UTF-8", LanguageType::FRENCH, "fr" },
        LanguageCase { "", "de_DE.UTF-8", LanguageType::GERMAN, "de" }));

// The second call overwrites what the first returned: first was fetched under ko_KR but reads "ru"
// afterwards. A caller that needs the code for longer has to copy it.
TEST(LanguageCode, SharesOneBufferBetweenCalls)
{
    TestApp app;
    ScopedEnv all("LC_ALL", "ko_KR.UTF-8");
    const char* first = app.getCurrentLanguageCode();
    // Scopes nest: this one puts ko_KR back when it ends, then the outer one restores the value
    // from before the test.
    ScopedEnv all2("LC_ALL", "ru_RU.UTF-8");
    const char* second = app.getCurrentLanguageCode();
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "ru");
}

// The interval is the seconds times 60 refreshes, at least 1: 0.25 s gives 15, while 1/120 s is
// half a refresh and 0 s is none, and both give 1.
TEST(DirectorCaller, IntervalCountsRefreshesAndIsNeverZero)
{
    // seconds per frame -> refreshes per frame
    const struct {
        double seconds;
        int refreshes;
    } cases[] = { { 1.0 / 60, 1 }, { 1.0 / 120, 1 }, { 1.0 / 30, 2 }, { 0.25, 15 }, { 0.0, 1 } };
    for (const auto& c : cases) {
        DirectorCaller::getInstance()->setAnimationInterval(c.seconds);
        EXPECT_EQ(DirectorCaller::getInstance()->getInterval(), c.refreshes) << c.seconds;
        // Setting the interval is enough to have the driver running; startMainLoop is not called
        // here.
        EXPECT_TRUE(DirectorCaller::getInstance()->isRunning());
    }
    // Integer division: 16666 microseconds, the fraction dropped.
    EXPECT_EQ(DirectorCaller::getInstance()->getTickMicroseconds(), 1000000 / 60);
    DirectorCaller::destroy();
    // hasInstance has to be used for this check, since getInstance would create the driver again.
    EXPECT_FALSE(DirectorCaller::hasInstance());
}

// A surface-less view; ending it ends the driver, as the platform views do.
class PlainView : public engine::GLView {
public:
    PlainView() { setFrameSize(750, 1334); }
    void end() override
    {
        DirectorCaller::destroy();
        // After SetUp the director's reference is the last one, so this release deletes the view.
        // Nothing may touch the view after end().
        release();
    }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++swaps; }
    void setIMEKeyboardState(bool) override {}
    int swaps = 0;
};

class ApplicationLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = new PlainView();
        engine::Director::getInstance()->setOpenGLView(view);
        // Drops the reference from new; the one the director took keeps the view alive for the
        // test.
        view->release();
    }
    void TearDown() override
    {
        engine::Director* director = engine::Director::getInstance();
        // Tests that close the window have already ended the view, and then there is nothing left
        // to purge.
        if (director->getOpenGLView()) {
            director->end();
            // end() only asks for the purge; the next main loop pass carries it out.
            director->mainLoop();
        }
        DirectorCaller::destroy();
    }

    engine::ManualClock clock;
    // Must be declared after clock, whose address it takes: members are destroyed in reverse
    // order, so the clock is uninstalled before it goes away.
    engine::ScopedClock install { &clock };
    // Borrowed from the director, so it dangles once the director has ended the view.
    PlainView* view = nullptr;
};

TEST_F(ApplicationLoopTest, FailedLaunchStartsNothing)
{
    TestApp app;
    app.launchResult = false;
    app.setFrameLimit(3);
    // run() returns 0 for a refused launch too, so the result does not tell the two apart; the
    // hooks and the frame count do.
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string> { "launch" }));
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_EQ(view->swaps, 0);
}

TEST_F(ApplicationLoopTest, HeadlessRunStepsTheManualClockOneTickPerFrame)
{
    TestApp app;
    app.setFrameLimit(4);
    EXPECT_EQ(app.run(), 0);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getTotalFrames(), 4u);
    EXPECT_EQ(view->swaps, 4);
    // Three steps between four frames.
    EXPECT_EQ(clock.steadyMicroseconds(), 3 * (1000000 / 60));
    // The last step was 16666 microseconds, or 0.016666 s, which differs from 1/60 by less than
    // the tolerance.
    EXPECT_NEAR(director->getDeltaTime(), 1.0f / 60, 1e-5f);
}

TEST_F(ApplicationLoopTest, InactiveAppRunsNoFrames)
{
    TestApp app;
    engine::Director* director = engine::Director::getInstance();
    // run() is not used here, so no launch hook starts the animation; the test starts it and then
    // calls tick() by hand.
    director->startAnimation();
    DirectorCaller* caller = DirectorCaller::getInstance();
    caller->startMainLoop();

    EXPECT_TRUE(caller->tick());
    app.handleWindowEvent(Application::WindowEvent::FOCUS_LOST);
    // tick() returns false when it runs no frame, and the total stays at 1 however often it is
    // called.
    EXPECT_FALSE(caller->tick());
    EXPECT_FALSE(caller->tick());
    EXPECT_EQ(director->getTotalFrames(), 1u);
    app.handleWindowEvent(Application::WindowEvent::FOCUS_GAINED);
    EXPECT_TRUE(caller->tick());
    EXPECT_EQ(director->getTotalFrames(), 2u);
    EXPECT_TRUE(app.calls.empty()) << "focus alone is no trip to the background";
}

TEST_F(ApplicationLoopTest, MinimiseAndRestoreReachTheBackgroundHooksOnce)
{
    TestApp app;
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    DirectorCaller* caller = DirectorCaller::getInstance();
    caller->startMainLoop();

    // Losing focus already makes the app inactive, but the background hook waits for the first
    // MINIMIZED; the second one adds nothing.
    app.handleWindowEvent(Application::WindowEvent::FOCUS_LOST);
    app.handleWindowEvent(Application::WindowEvent::MINIMIZED);
    app.handleWindowEvent(Application::WindowEvent::MINIMIZED);
    EXPECT_EQ(app.calls, (std::vector<std::string> { "background" }));
    app.handleWindowEvent(Application::WindowEvent::FOCUS_GAINED);
    EXPECT_FALSE(caller->isAppActive()) << "a minimised window stays inactive";
    EXPECT_FALSE(caller->tick());

    app.handleWindowEvent(Application::WindowEvent::RESTORED);
    app.handleWindowEvent(Application::WindowEvent::RESTORED);
    EXPECT_EQ(app.calls, (std::vector<std::string> { "background", "foreground" }));
    EXPECT_TRUE(caller->isAppActive());
    EXPECT_TRUE(caller->tick());
    // The tick refused while minimised was not counted, so this is the first frame of the test.
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_EQ(director->getDeltaTime(), 0.0f) << "the first frame back starts from zero";
}

TEST_F(ApplicationLoopTest, CloseEndsTheLoopEvenFromTheBackground)
{
    TestApp app;
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    DirectorCaller* caller = DirectorCaller::getInstance();
    caller->startMainLoop();
    app.handleWindowEvent(Application::WindowEvent::MINIMIZED);
    app.handleWindowEvent(Application::WindowEvent::CLOSE_REQUESTED);
    // The app is inactive and its animation stopped, yet this tick must run, because it is the one
    // that purges the director.
    EXPECT_TRUE(caller->tick());
    // Purging the director ended the view, and with it the driver.
    EXPECT_FALSE(DirectorCaller::hasInstance());
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView(), nullptr);
}

// A close request sends the game to the background once, as leaving it does, and ends the loop in
// the next tick whatever the window reports after it in the same batch (the focus a window manager
// takes for its close button, a hide, a second close).
TEST_F(ApplicationLoopTest, CloseKeepsTheGameOnceAndEndsWhateverFollowsIt)
{
    using Event = Application::WindowEvent;
    // Events that arrive between the close request and the next tick; the empty list is a plain
    // close.
    const std::vector<std::vector<Event>> afterClose = {
        {},
        { Event::FOCUS_LOST },
        { Event::MINIMIZED },
        { Event::FOCUS_LOST, Event::MINIMIZED, Event::CLOSE_REQUESTED },
    };
    for (const std::vector<Event>& following : afterClose) {
        SCOPED_TRACE(following.size());
        TestApp app;
        engine::Director* director = engine::Director::getInstance();
        // The first round uses the view from SetUp. Its tick ends that view, so the later rounds
        // each need a new one.
        if (director->getOpenGLView() == nullptr) {
            auto* fresh = new PlainView();
            director->setOpenGLView(fresh);
            fresh->release();
        }
        director->startAnimation();
        DirectorCaller::getInstance()->startMainLoop();
        app.handleWindowEvent(Event::CLOSE_REQUESTED);
        for (Event event : following)
            app.handleWindowEvent(event);
        // Still one call in the last round, where a MINIMIZED and a second CLOSE_REQUESTED follow
        // the first close.
        EXPECT_EQ(app.calls, (std::vector<std::string> { "background" }));
        EXPECT_TRUE(DirectorCaller::getInstance()->tick()) << "the tick that ends the director runs";
        EXPECT_FALSE(DirectorCaller::hasInstance());
        EXPECT_EQ(engine::Director::getInstance()->getOpenGLView(), nullptr);
    }
}

} // namespace
