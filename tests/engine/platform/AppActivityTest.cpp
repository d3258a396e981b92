// The window's focus changes reach the activity observers as "will resign active" and "did
// become active", once per change of the app's activity.
#include "engine/platform/CCAppActivity.h"
#include "engine/platform/CCApplication.h"
#include "engine/platform/linux/CCDirectorCaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Application;
using WindowEvent = engine::Application::WindowEvent;

// The three hooks do nothing, so whatever the recorder holds comes from the observer notices
// alone.
class QuietApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { }
    void applicationWillEnterForeground() override { }
};

class Recorder : public engine::AppActivityObserver {
public:
    void applicationWillResignActive() override { notices.push_back("resign"); }
    void applicationDidBecomeActive() override { notices.push_back("active"); }
    // Grows for the whole test and is never cleared, so order and repeats both show.
    std::vector<std::string> notices;
};

TEST(AppActivityTest, EachChangeOfActivityIsToldOnce)
{
    QuietApp app;
    Recorder recorder;
    engine::AppActivityObserver::addObserver(&recorder);
    // Adding the same pointer again must not double the notices: the first FOCUS_LOST expects one
    // "resign", not two.
    engine::AppActivityObserver::addObserver(&recorder);

    // window event, notices so far
    const struct {
        WindowEvent event;
        // The whole history up to this step, not the step's own share. A list equal to the one
        // above it means the event told the observers nothing.
        std::vector<std::string> notices;
    } steps[] = {
        { WindowEvent::FOCUS_LOST, { "resign" } },
        { WindowEvent::FOCUS_LOST, { "resign" } },
        { WindowEvent::MINIMIZED, { "resign" } },
        { WindowEvent::FOCUS_GAINED, { "resign" } }, // a minimised window stays inactive
        { WindowEvent::RESTORED, { "resign", "active" } },
        { WindowEvent::FOCUS_GAINED, { "resign", "active" } },
        { WindowEvent::MINIMIZED, { "resign", "active", "resign" } },
        { WindowEvent::RESTORED, { "resign", "active", "resign", "active" } },
    };
    int index = 0;
    for (const auto& step : steps) {
        app.handleWindowEvent(step.event);
        EXPECT_EQ(recorder.notices, step.notices) << "step " << index++;
    }

    // One removal undoes both adds: the focus loss that follows leaves the count at 4. The
    // recorder lives on the stack, so it must not stay registered past this test.
    engine::AppActivityObserver::removeObserver(&recorder);
    app.handleWindowEvent(WindowEvent::FOCUS_LOST);
    EXPECT_EQ(recorder.notices.size(), 4u);
    engine::DirectorCaller::destroy();
}

} // namespace
