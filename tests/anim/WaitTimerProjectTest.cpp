// The wait overlay's shipped project counts down by frames alone: its timer part ends a cycle about
// once a second while the window stands still on its "opened" frame, as the dialog's countdown
// needs (the dialog closes after the fifth end).
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/CCScheduler.h"
#include "engine/scene/CCNode.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

class WaitTimerProjectTest : public animtest::AnimTest { };

TEST_F(WaitTimerProjectTest, TimerEndsACycleEverySecondWhileTheWindowStands)
{
    std::ifstream in(std::string(ZQ2_CONTENT_ABP) + "/ui_loading_wait.json");
    ASSERT_TRUE(in) << "no ui_loading_wait.json in " << ZQ2_CONTENT_ABP;
    const std::string description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(registry()->addData(project("ui_loading_wait", description)), "ui_loading_wait");

    // Players run from the scheduler, as in the game; they are updated only while on a running node.
    engine::Node* root = engine::Node::create();
    root->retain();
    root->onEnter();
    for (const int fps : { 30, 60 }) {
        SCOPED_TRACE(std::to_string(fps) + " updates a second");
        anim::Player* window = player("ui_loading_wait");
        root->addChild(window);
        window->playSectionByLabel("anm_wait/wait", "open", "opened", 1, true, false);
        anim::Player* timer = window->getPartPlayer("anm_wait_time");
        ASSERT_NE(timer, nullptr);

        // As the dialog does: each end of the timer restarts it (and the ring) for the next count.
        int frame = 0;
        std::vector<int> ends;
        timer->setPlayEndCallback([&](anim::Player*) {
            ends.push_back(frame);
            window->replayPartPlayer("anm_wait_loop", 1);
            window->replayPartPlayer("anm_wait_time", 1);
        });
        const int opened = window->getLabelFrame("opened");
        for (frame = 1; frame <= fps * 8 && ends.size() < 5; ++frame) {
            engine::Director::getInstance()->getScheduler()->update(1.0f / static_cast<float>(fps));
            if (frame == fps) {
                EXPECT_EQ(window->getFrameNo(), opened) << "the window stands on its opened frame";
            }
        }
        EXPECT_EQ(ends.size(), 5u) << "the countdown does not end while the window stands";
        int previous = 0;
        for (int end : ends) {
            EXPECT_EQ(end - previous, fps) << "one cycle a second";
            previous = end;
        }
        window->removeFromParent();
    }
    root->onExit();
    root->cleanup();
    root->release();
}

} // namespace
