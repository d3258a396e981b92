// Players on instance parts under a parent that stands still: the parent's clock sets their frame
// and the end of their play comes once, on the update where the play runs out, at any update rate.
#include <string>
#include <vector>

#include "anim/CustomSprite.h"
#include "engine/core/CCScheduler.h"
#include "engine/scene/CCNode.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

// "h/host" holds the part endless on its own time; "h/once" plays frames 2 to 6 once on its own time.
const char* kPartsProject = R"({"packs": [
    {"name": "h", "parts": [{"name": "root"}, {"name": "inst", "type": 3, "instance": "kid/run"}],
     "animations": [
       {"name": "host", "fps": 30, "frames": 10,
        "initial": {"inst": {"instance": {"keyFrame": 0, "start": 0, "end": 11, "loop": 0, "speed": 1, "flags": 9}}}},
       {"name": "once", "fps": 30, "frames": 10,
        "initial": {"inst": {"instance": {"keyFrame": 0, "start": 2, "end": 6, "loop": 1, "speed": 1, "flags": 8}}}}]},
    {"name": "kid", "parts": [{"name": "root"}], "animations": [{"name": "run", "fps": 30, "frames": 12}]}]})";

// Gives the tests a root node that is entered by hand, so that players added under it run and
// receive the scheduler's updates without a scene. The root is retained because a node from
// create() is otherwise released by the autorelease pool.
class PartPlayerClockTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(registry()->addData(project("parts", kPartsProject)), "parts");
        root = engine::Node::create();
        root->retain();
        root->onEnter();
    }
    void TearDown() override
    {
        // root is null when the set-up was skipped or failed early. The root leaves and is
        // released before the base class takes its own things down.
        if (root != nullptr) {
            root->onExit();
            root->cleanup();
            root->release();
        }
        AnimTest::TearDown();
    }
    engine::Node* root = nullptr;
};

// Frames 3 to 8 are 6 frames, so at 30 updates a second the end comes on update 6 and at 60 on
// update 12: when the last frame's time has run out, not when it is first shown. The data's
// section, 2 to 6, is 5 frames. A reversed section ends on its start frame, 3.
TEST_F(PartPlayerClockTest, APlayOnAStandingParentEndsOnceWhenItRunsOut)
{
    enum class Stand { Paused, Ended };
    enum class Play { Section, SectionTwice, Reversed, FromTheData };
    struct Case {
        const char* name;
        int fps;
        Stand stand;
        Play play;
        int lastFrame; // shown when the end comes
        int framesLong; // animation frames until the end
    };
    const Case cases[] = {
        { "section at 60", 60, Stand::Paused, Play::Section, 8, 6 },
        { "section at 30", 30, Stand::Paused, Play::Section, 8, 6 },
        { "section after the parent ended, at 60", 60, Stand::Ended, Play::Section, 8, 6 },
        { "section twice at 60", 60, Stand::Paused, Play::SectionTwice, 8, 12 },
        { "reversed section at 60", 60, Stand::Paused, Play::Reversed, 3, 6 },
        { "the data's section at 60", 60, Stand::Paused, Play::FromTheData, 6, 5 },
        { "the data's section at 30", 30, Stand::Ended, Play::FromTheData, 6, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim::Player* parent = player("parts");
        root->addChild(parent);
        const bool fromData = c.play == Play::FromTheData;
        parent->play(fromData ? "h/once" : "h/host", 1, 0);
        if (c.stand == Stand::Paused) {
            parent->pauseAtFrame(4);
        } else {
            // Twelve steps of 1/30 second are more than the parent's 10 frames, so its single play
            // is over.
            for (int i = 0; i < 12; ++i)
                engine::Director::getInstance()->getScheduler()->update(1.0f / 30);
            ASSERT_FALSE(parent->isPlaying());
        }
        anim::Player* child = parent->getPartPlayer("inst");
        ASSERT_NE(child, nullptr);
        int update = 0;
        std::vector<std::pair<int, int>> ends; // update, frame shown
        // Captures update by reference, so each end is stored with the count at that moment. An
        // end raised by the start call itself would be stored as 0 and fail the check.
        child->setPlayEndCallback([&](anim::Player* ended) { ends.emplace_back(update, ended->getFrameNo()); });
        if (fromData)
            parent->replayPartPlayer("inst", 1);
        else
            parent->playPartSection(
                "inst", "kid/run", 3, 8, c.play == Play::SectionTwice ? 2 : 1, true, c.play == Play::Reversed);

        const int perFrame = c.fps / 30;
        // Runs 10 animation frames past the expected end, so that a second end would be caught
        // too. The loop has to count in the captured variable, not in one of its own.
        for (update = 1; update <= (c.framesLong + 10) * perFrame; ++update)
            engine::Director::getInstance()->getScheduler()->update(1.0f / static_cast<float>(c.fps));
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].first, c.framesLong * perFrame);
        EXPECT_EQ(ends[0].second, c.lastFrame);
        EXPECT_EQ(child->getFrameNo(), c.lastFrame) << "the play stays on its last frame";
        // Takes the parent off the root so that the updates of the next row do not drive it as
        // well.
        parent->removeFromParent();
    }
}

// The section starts on frame 3, and each update steps before the frame is read, so the first
// value is 4. A loop count of 0 means endless: after 8 comes 3 again, although the parent is
// paused throughout.
TEST_F(PartPlayerClockTest, TheParentsClockStepsThePartOneFrameAtATime)
{
    anim::Player* parent = player("parts");
    root->addChild(parent);
    parent->play("h/host", 0, 0);
    parent->pause();
    anim::Player* child = parent->playPartSection("inst", "kid/run", 3, 8, 0, true, false);
    ASSERT_NE(child, nullptr);
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
        engine::Director::getInstance()->getScheduler()->update(1.0f / 30);
        shown.push_back(child->getFrameNo());
    }
    EXPECT_EQ(shown, (std::vector<int> { 4, 5, 6, 7, 8, 3, 4, 5 })) << "an endless section wraps, never ends";
    EXPECT_TRUE(child->isPlaying());
}

} // namespace
