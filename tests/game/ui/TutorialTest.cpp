// Tutorial steps on a window: skip-all starts, board, talk, review and button steps, and the
// steps that cannot be played (no talk dialog, no button) passing instead of locking the window.
#include "game/ui/BaseWnd.h"

#include "game/ui/UiFrameRoles.h"
#include "tests/game/ui/UiTestSupport.h"

#include "engine/director/CCEventDispatcher.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class Steps final : public uirole::Tutorials {
public:
    bool findTutorial(int id, uirole::TutorialStep& out) const override
    {
        auto it = rows.find(id);
        if (it == rows.end())
            return false;
        out = it->second;
        return true;
    }
    void startTutorial(int id) override { log.push_back("start " + std::to_string(id)); }
    bool isSkippedTutorial(int) const override { return skipAll; }
    void endTutorial(bool postEvent) override { log.push_back(postEvent ? "end+event" : "end"); }
    void nextStep() override { log.push_back("next"); }
    bool isPlaying() const override { return false; }
    bool getCurrentStep(uirole::TutorialStep&) const override { return false; }
    void sendTutorialLog(int id) override { log.push_back("log " + std::to_string(id)); }
    void setSkipAll(bool on) override { log.push_back(on ? "skipAll" : "noSkipAll"); }
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override
    {
        talk = makeTalk ? uitest::TestDialog::create(key) : nullptr;
        return talk;
    }
    void openReviewGuide(const std::function<void()>& done) override
    {
        log.push_back("review");
        done();
    }
    std::map<int, uirole::TutorialStep> rows;
    std::vector<std::string> log;
    bool skipAll = false;
    bool makeTalk = true;
    std::string key;
    BaseDialog* talk = nullptr;
};

class TutorialTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        steps.key = addProject("ui_test_window", {});
        enterScene();
        wnd = BaseWnd::create();
        wnd->initPlayerWithLayout(steps.key, "anm_window", "window");
        root->addChild(wnd);
        stepFrames(6);
        director->getEventDispatcher()->setEnabled(true);
        uirole::setTutorials(&steps);
        // id -> type, next; 5 has no row
        steps.rows = { { 1, { 1, 1, 2 } }, { 2, { 2, 201, 3 } }, { 3, { 3, 901, 4 } }, { 4, { 4, 1001, 5 } },
            { 10301, { 10301, 201, 0 } }, { 7, { 7, 301, 0 } } };
    }
    void TearDown() override
    {
        uirole::setTutorials(nullptr);
        WindowTest::TearDown();
    }
    void post(const char* event) { director->getEventDispatcher()->dispatchCustomEvent(event); }
    Steps steps;
    BaseWnd* wnd = nullptr;
};

TEST_F(TutorialTest, SkipAllStarts)
{
    int ends = 0, badges = 0;
    auto* endListener = director->getEventDispatcher()->addCustomEventListener(
        "event_TutorialEnd", [&](engine::EventCustom*) { ++ends; });
    auto* badgeListener = director->getEventDispatcher()->addCustomEventListener(
        "event_UpdateBadgeCount", [&](engine::EventCustom*) { ++badges; });
    steps.skipAll = true;
    wnd->setActive(false);
    wnd->startTutorial(10301);
    EXPECT_EQ(steps.log, (std::vector<std::string> { "start 10301", "log 10303", "end" }));
    EXPECT_EQ(badges, 1);
    EXPECT_TRUE(wnd->isActive());
    steps.log.clear();
    wnd->startTutorial(1);
    EXPECT_EQ(steps.log, (std::vector<std::string> { "start 1", "end+event" }));
    director->getEventDispatcher()->removeEventListener(endListener);
    director->getEventDispatcher()->removeEventListener(badgeListener);
    (void)ends;
}

TEST_F(TutorialTest, ChainRunsBoardTalkReviewAndAButtonStepWithoutItsButton)
{
    wnd->startTutorial(1);
    EXPECT_EQ(steps.log, (std::vector<std::string> { "start 1" }));
    post("event_TapEnd"); // the board step ends; the talk opens
    ASSERT_NE(steps.talk, nullptr);
    EXPECT_FALSE(wnd->isActive());
    stepFrames(6);
    steps.talk->closeIfActive(RESULT_OK);
    stepFrames(6);
    // Talk done -> review -> the button step finds no button on this window and passes.
    EXPECT_EQ(steps.log, (std::vector<std::string> { "start 1", "next", "next", "review", "next", "next" }));
    EXPECT_TRUE(wnd->isActive());
    post("event_TapEnd"); // the board step's listener is gone
    EXPECT_EQ(steps.log.size(), 6u);
}

TEST_F(TutorialTest, TalkResultsSkipOrSkipAll)
{
    struct Case {
        EResultCode result;
        std::vector<std::string> log;
    };
    for (const Case& c : { Case { RESULT_SKIP_TUTORIAL, { "end+event" } },
             Case { RESULT_SKIP_ALL_TUTORIALS, { "skipAll", "end+event" } } }) {
        steps.log.clear();
        wnd->playTutorial(2);
        ASSERT_NE(steps.talk, nullptr);
        stepFrames(6);
        steps.talk->closeIfActive(c.result);
        stepFrames(6);
        EXPECT_EQ(steps.log, c.log);
        EXPECT_TRUE(wnd->isActive());
    }
    // A talk that cannot be made gives the window back and passes the step.
    steps.makeTalk = false;
    steps.log.clear();
    steps.rows[3] = { 3, 0, 0 }; // stop the chain after the talk
    wnd->playTutorial(2);
    EXPECT_TRUE(wnd->isActive());
    EXPECT_EQ(steps.log, (std::vector<std::string> { "next" }));
}

TEST_F(TutorialTest, DragStepWaitsForTheTutorialEndAndUnknownStepsPlayNothing)
{
    wnd->playTutorial(7);
    post("event_TutorialEnd");
    post("event_TutorialEnd"); // the listener went with the first
    EXPECT_TRUE(steps.log.empty());
    wnd->playTutorial(0);
    wnd->playTutorial(5);
    EXPECT_TRUE(steps.log.empty());
}

} // namespace
