// The player's clock: loops, sections, delay, pause, user data of passed frames, callbacks.
#include <string>
#include <vector>

#include "anim/CustomSprite.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

// 32 fps so that an update of 1/32 s is exactly one frame. Every frame carries its number as
// integer user data; "other" is a second animation.
std::string clockProject()
{
    // The comma goes before every entry but the first, so the ten entries join into a valid JSON
    // list: f = 0 adds {"frame": 0, "integer": 0} and f = 1 adds the same shape with a comma in
    // front.
    std::string ud;
    for (int f = 0; f < 10; ++f)
        ud += std::string(f ? "," : "") + R"({"frame": )" + std::to_string(f) + R"(, "integer": )" + std::to_string(f)
            + "}";
    return R"({"packs": [{"name": "p", "parts": [{"name": "root"}, {"name": "a"}],
      "animations": [
        {"name": "x", "fps": 32, "frames": 10, "labels": [["two", 2], ["five", 5]], "userData": [)"
        + ud + R"(]},
        {"name": "other", "fps": 32, "frames": 4, "userData": [{"frame": 0, "integer": 100}]}]}]})";
}

// A power of two is exact in a float, so repeated updates add up without rounding and a test can
// name the precise frame after n of them.
constexpr float kFrame = 1.0f / 32;

class PlayerClockTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // Returning from the base SetUp, or skipping in it, does not end this one, so the skip has
        // to be asked for before the registry is touched.
        if (IsSkipped())
            return;
        ASSERT_EQ(registry()->addData(project("clock", clockProject())), "clock");
        p = player("clock");
        // Both callbacks stay on the player from one play to the next; a test that wants other
        // behaviour replaces them after SetUp.
        p->setUserDataCallback([this](anim::Player*, const anim::UserData* u) { fired.push_back(u->integer); });
        p->setPlayEndCallback([this](anim::Player*) { ++ends; });
    }
    // Frames shown after each of n updates.
    std::vector<int> run(int n, float dt = kFrame)
    {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            p->update(dt);
            shown.push_back(p->getFrameNo());
        }
        return shown;
    }
    anim::Player* p = nullptr;
    std::vector<int> fired;
    int ends = 0;
};

TEST_F(PlayerClockTest, OneLoopEndsOnTheLastFrameAndCallsTheEndOnce)
{
    p->play("p/x", 1, 0);
    EXPECT_EQ(p->getFrameNo(), 0);
    // Nine updates go from frame 0 to 9. The tenth finishes the only loop, and the player holds
    // frame 9 instead of wrapping to 0.
    EXPECT_EQ(run(10), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 9 }));
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(ends, 1);
    fired.clear();
    run(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(fired, (std::vector<int> { 9, 9, 9 })) << "a stopped player fires its frame's user data every update";
}

TEST_F(PlayerClockTest, EndlessLoopWrapsAndCounts)
{
    p->play("p/x", 0, 0);
    // A loop count of 0 means endless: the tenth update wraps from 9 to 0, which makes one counted
    // loop and no call of the end callback.
    EXPECT_EQ(run(12), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2 }));
    EXPECT_EQ(p->getLoopCount(), 1);
    EXPECT_EQ(ends, 0);
}

TEST_F(PlayerClockTest, AnUpdateOverSeveralFramesFiresEachInOrder)
{
    p->play("p/x", 0, 0);
    run(1, 3 * kFrame);
    // Frame 0 is in the list because play itself fires nothing; the first update hands over the
    // start frame and then 1, 2 and 3, which it passes.
    EXPECT_EQ(fired, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(p->getFrameNo(), 3);
}

TEST_F(PlayerClockTest, ReversedEndlessSectionSkipsItsLastFrameAfterAWrap)
{
    // The last argument plays the section backwards, so it starts on frame 5, the upper end.
    p->playSection("p/x", 2, 5, 0, false, true);
    ASSERT_EQ(p->getFrameNo(), 5);
    // The first pass shows 5, 4, 3, 2, but the wrap goes from 2 to 4, so each later pass is three
    // frames long and 5 does not return.
    EXPECT_EQ(run(8), (std::vector<int> { 4, 3, 2, 4, 3, 2, 4, 3 }));
    p->playSectionByLabel("two", "five", 1, false, false);
    // The labels stand for frames 2 and 5, and the end label's frame is part of the section: three
    // updates reach 5, the fourth ends the loop and the fifth changes nothing.
    EXPECT_EQ(run(5), (std::vector<int> { 3, 4, 5, 5, 5 }));
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerClockTest, StartDelayHoldsTheClockUntilItRunsOut)
{
    p->play("p/x", 0, 0);
    p->setStartDelay(32);
    const std::vector<int> shown = run(32);
    // The delay of 32 lasts 32 one-frame updates. The first 31 must all show frame 0, so the final
    // entry is left out here and checked by itself.
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.end() - 1), std::vector<int>(31, 0));
    EXPECT_EQ(shown.back(), 1) << "the update that ends the delay advances by its full time";
}

TEST_F(PlayerClockTest, PauseRepeatsTheUserDataOfItsFrame)
{
    p->play("p/x", 0, 0);
    run(2);
    p->pause();
    fired.clear();
    run(3);
    // Two updates lead to frame 2, where the pause holds the clock, so three more updates hand
    // over its value three times.
    EXPECT_EQ(fired, (std::vector<int> { 2, 2, 2 }));
    p->resume();
    run(1);
    EXPECT_EQ(p->getFrameNo(), 3);
}

TEST_F(PlayerClockTest, ValuesThatShapeTheRange)
{
    p->play("p/x", 2, 0);
    p->setLoop(-3);
    // A negative loop count is ignored and the 2 given to play stays.
    EXPECT_EQ(p->getLoop(), 2);
    p->setEndFrame(6);
    // The end frame is exclusive: 6 leaves frames 0 to 5, so the sixth update wraps to 0. Two
    // loops take twelve updates, so the player is still running after these eight.
    EXPECT_EQ(run(8), (std::vector<int> { 1, 2, 3, 4, 5, 0, 1, 2 }));
    p->pauseAtLabel("five");
    // The jump to the label's frame shows at once, without an update in between.
    EXPECT_EQ(p->getFrameNo(), 5);
    p->resumeFromFrame(3);
    // Resuming places the clock on frame 3, and the next one-frame update moves on to 4.
    EXPECT_EQ(run(1), std::vector<int> { 4 });
}

TEST_F(PlayerClockTest, PlayingTheCurrentAnimationKeepsItsPartsButRestartsTheClock)
{
    p->play("p/x", 0, 0);
    anim::CustomSprite* part = p->getPart("a");
    run(4);
    fired.clear();
    p->play("p/x", 0, 0);
    // Equal pointers show that the second play kept the part sprites, so a pointer held by a
    // caller is still good after a replay of the same animation.
    EXPECT_EQ(p->getPart("a"), part);
    run(1);
    // The clock had reached frame 4; had it merely gone on, the list would hold 4 and 5 instead of
    // 0 and 1.
    EXPECT_EQ(fired, (std::vector<int> { 0, 1 }));
}

TEST_F(PlayerClockTest, AStartFrameBeforeTheAnimationShowsFrameZeroAtTheFirstAdvance)
{
    p->play("p/x", 0, -5);
    EXPECT_EQ(p->getFrameNo(), -1);
    anim::PartStateInfo info;
    EXPECT_FALSE(p->getPartState(info, "a")) << "no frame has been applied";
    run(1);
    EXPECT_EQ(p->getFrameNo(), 0);
    // Only frame 0 is handed over: the negative frames before it carry nothing and are not shown.
    EXPECT_EQ(fired, std::vector<int> { 0 });
    EXPECT_TRUE(p->getPartState(info, "a"));
    p->setFrameNo(40);
    run(1); // the clock is past the end: frames advance from 40 and wrap
    EXPECT_GE(p->getFrameNo(), 0);
}

TEST_F(PlayerClockTest, CallbacksMayStartAnotherPlayOrDropThePlayer)
{
    // The play-end callback chains into another animation and replaces itself.
    p->setPlayEndCallback([this](anim::Player* self) {
        ++ends;
        // From here on the lambda uses only its parameter, not its capture, because this call
        // replaces the very callback that is running. Clearing it also keeps the end of "other"
        // from being counted.
        self->setPlayEndCallback(nullptr);
        self->play("p/other", 1, 0);
    });
    // Starting on frame 8 of 10, the first update shows 9 and the second ends the loop, which runs
    // the callback from inside update.
    p->play("p/x", 1, 8);
    run(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(p->getPlayAnimeName(), "other");
    EXPECT_TRUE(p->isPlaying());

    // A user-data callback that starts another play ends the walk of the old frames.
    fired.clear();
    p->play("p/x", 0, 0);
    p->setUserDataCallback([this](anim::Player* self, const anim::UserData* u) {
        fired.push_back(u->integer);
        if (u->integer == 1)
            self->play("p/other", 0, 0);
    });
    // Five frame times would pass frames 1 to 5. The callback switches animation at 1, so 2 to 5
    // are not handed over, nor is the 100 of "other" during this update.
    run(1, 5 * kFrame);
    EXPECT_EQ(fired, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(p->getPlayAnimeName(), "other");

    // A player whose callback drops the last reference lives through its update.
    anim::Player* lone = anim::Player::create();
    lone->retain();
    ASSERT_TRUE(lone->setData("clock"));
    lone->setPlayEndCallback([](anim::Player* self) { self->release(); });
    // Frame 3 is the last of four, so a single one-frame update ends the loop and calls the
    // release.
    lone->play("p/other", 1, 3);
    lone->update(kFrame);
}

TEST_F(PlayerClockTest, SelectingAnotherSetClearsTheAnimation)
{
    ASSERT_EQ(registry()->addData(project("second", clockProject())), "second");
    p->play("p/x", 0, 0);
    EXPECT_FALSE(p->setData("absent"));
    EXPECT_EQ(p->getPlayAnimeName(), "x") << "an unregistered key keeps the set";
    EXPECT_TRUE(p->setData("second"));
    EXPECT_EQ(p->getPlayAnimeName(), "");
    EXPECT_EQ(p->getMaxFrame(), 0);
    // Updates with no animation chosen must pass quietly, and the same animation name then plays
    // from the new set.
    run(2);
    p->play("p/x", 0, 0);
    EXPECT_EQ(p->getMaxFrame(), 10);
}

TEST_F(PlayerClockTest, FrameSkipOffAdvancesByTheDirectorsInterval)
{
    p->play("p/x", 0, 0);
    p->setFrameSkipEnabled(false);
    const float interval = director->getAnimationInterval();
    run(1, 100.0f);
    // The expected frame comes from the director's interval, not from the 100 seconds passed in:
    // at 1/60 s, 32/60 is cut to frame 0.
    EXPECT_EQ(p->getFrameNo(), static_cast<int>(interval * 32) % 10);
}

} // namespace
