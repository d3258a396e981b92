// The video player over FFmpeg: states and events on movies made here, missing and corrupt files
// ending with one COMPLETED, looping, seeking, the view's frame; and a movie frame on screen.
#include "engine/ui/UIVideoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CCClock.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/CCScheduler.h"
#include "engine/ui/UIVideoViewWrapperLinux.h"
#include "tests/engine/extension/ExtensionTestSupport.h"
#include "tests/engine/scene/SceneGLFixture.h"
#include "tests/engine/ui/MovieMaker.h"
#include "tests/support/TempDir.h"

using namespace engine;
using engine::experimental::ui::VideoPlayer;

namespace {

const char* name(VideoPlayer::EventType e)
{
    static const char* names[] = { "PLAYING", "PAUSED", "STOPPED", "COMPLETED" };
    return names[static_cast<int>(e)];
}

// Steps the director's scheduler by 1/30 s until the condition holds; the decoder runs on its
// own thread, so each step also gives it a moment. Bounded in steps.
template <typename Condition> bool stepUntil(Director* director, Condition done, int maxSteps = 600)
{
    for (int i = 0; i < maxSteps; ++i) {
        if (done())
            return true;
        director->getScheduler()->update(1.0f / 30.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// The movies made here run one second at 10 frames a second.
constexpr double kFrameSeconds = 0.1;
constexpr double kLastFrameSeconds = 0.9;

// Waits, without moving any clock, until the decoder thread has the picture due at the movie
// clock shown (or the last one), and once the clock has passed the movie's end, until the thread
// has read to the end, which the view waits for to complete; bounded in wall time only against a
// hung decoder.
void waitForDecoder(Director* director, ui::UIVideoViewWrapperLinux* view)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto behind = [view] {
        const double shown = view->getShownFrameSeconds();
        const double position = view->getPosition() + 1e-6;
        return (shown + kFrameSeconds <= position && shown < kLastFrameSeconds - 1e-6)
            || position >= kLastFrameSeconds + kFrameSeconds;
    };
    while (view->getState() == ui::UIVideoViewWrapperLinux::PLAYING && behind()
        && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        director->getScheduler()->update(0.0f);
    }
}

// Steps the scheduler by 1/30 s until the condition holds, letting the decoder catch up after
// each step, so that what a test sees follows the steps and the manual clock, never the speed of
// the decoder thread. Bounded in steps.
template <typename Condition>
bool stepInStep(Director* director, ui::UIVideoViewWrapperLinux* view, Condition done, int maxSteps = 120)
{
    waitForDecoder(director, view);
    for (int i = 0; i < maxSteps; ++i) {
        if (done())
            return true;
        director->getScheduler()->update(1.0f / 30.0f);
        waitForDecoder(director, view);
    }
    return done();
}

class VideoPlayerTest : public extensiontest::ExtensionTest {
protected:
    void SetUp() override
    {
        ExtensionTest::SetUp();
        // One second at 10 frames a second: red for the first half, green for the second.
        movie = (dir.path() / "clip.mkv").string();
        ASSERT_TRUE(movietest::writeMovie(movie, 32, 16, 10, 10, [](int i) {
            return i < 5 ? movietest::Colour { 255, 0, 0 } : movietest::Colour { 0, 255, 0 };
        }));
    }
    VideoPlayer* makePlayer()
    {
        VideoPlayer* player = VideoPlayer::create();
        player->setContentSize(Size(100, 100));
        player->addEventListener([this](Ref*, VideoPlayer::EventType e) { events.push_back(name(e)); });
        root->addChild(player);
        return player;
    }
    int count(const std::string& event) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e == event ? 1 : 0;
        return n;
    }
    testsupport::TempDir dir;
    std::string movie;
    std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, PlayPauseResumeAndCompletion)
{
    VideoPlayer* player = makePlayer();
    player->play();
    EXPECT_TRUE(events.empty()) << "nothing plays before a source";

    player->setFileName(movie);
    player->play();
    player->play();
    EXPECT_EQ(events, (std::vector<std::string> { "PLAYING" }));
    EXPECT_TRUE(player->isPlaying());

    ui::UIVideoViewWrapperLinux* view = player->getVideoView();
    ASSERT_TRUE(stepUntil(director, [view] { return view->getShownFrameSeconds() >= 0.0; }));
    player->pause();
    player->pause();
    const double heldAt = view->getPosition();
    director->getScheduler()->update(0.5f);
    EXPECT_DOUBLE_EQ(view->getPosition(), heldAt) << "a paused movie's clock stands";
    player->resume();
    EXPECT_EQ(events, (std::vector<std::string> { "PLAYING", "PAUSED", "PLAYING" }));

    ASSERT_TRUE(stepUntil(director, [this] { return count("COMPLETED") > 0; }));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_GE(view->getPosition(), 1.0);
    stepUntil(
        director, [] { return false; }, 10);
    EXPECT_EQ(count("COMPLETED"), 1);
    EXPECT_EQ(count("PLAYING"), 2);
}

TEST_F(VideoPlayerTest, SoundTrackPlaysAlongAndStopsAtTheEnd)
{
    // The sound's position moves on the clock seam when there is no output device.
    ManualClock clock;
    ScopedClock installed(&clock);
    const std::string withSound = (dir.path() / "sound.mkv").string();
    ASSERT_TRUE(movietest::writeMovie(
        withSound, 16, 16, 10, 10,
        [](int) {
            return movietest::Colour { 0, 0, 255 };
        },
        22050));
    VideoPlayer* player = makePlayer();
    player->setFileName(withSound);
    ui::UIVideoViewWrapperLinux* view = player->getVideoView();
    EXPECT_DOUBLE_EQ(view->getSoundSeconds(), -1.0) << "nothing sounds before play";
    player->play();

    // The clock moves with the steps: one second of movie is 30 steps, whatever the load.
    double heard = -1.0;
    int steps = 0;
    ASSERT_TRUE(stepInStep(director, view, [&] {
        clock.advanceSeconds(1.0 / 30.0);
        heard = std::max(heard, view->getSoundSeconds());
        ++steps;
        return count("COMPLETED") > 0;
    }));
    EXPECT_GE(steps, 30) << "completed before its second had passed";
    EXPECT_LE(steps, 36) << "completed late";
    EXPECT_GT(heard, 0.5) << "the sound track played while the movie did";
    EXPECT_DOUBLE_EQ(view->getSoundSeconds(), -1.0) << "the sound stops with the movie";
    stepInStep(
        director, view, [] { return false; }, 10);
    EXPECT_EQ(count("COMPLETED"), 1);

    // A movie without a sound track plays as before, silently.
    VideoPlayer* silent = makePlayer();
    silent->setFileName(movie);
    silent->play();
    ASSERT_TRUE(stepInStep(director, silent->getVideoView(), [&] {
        EXPECT_DOUBLE_EQ(silent->getVideoView()->getSoundSeconds(), -1.0);
        return count("COMPLETED") == 2;
    }));
}

TEST_F(VideoPlayerTest, PicturesFollowTheSoundTrackNotTheFrames)
{
    // Without a sound device the sound renders on engine time, each frame as long as the frame;
    // here the output renders a second slice per frame, so the sound runs at twice the frames'
    // pace and a movie with sound keeps to what is heard.
    const std::string withSound = (dir.path() / "paced.mkv").string();
    ASSERT_TRUE(movietest::writeMovie(
        withSound, 16, 16, 10, 10, [](int) { return movietest::Colour { 0, 0, 255 }; }, 22050));
    VideoPlayer* player = makePlayer();
    player->setFileName(withSound);
    ui::UIVideoViewWrapperLinux* view = player->getVideoView();
    player->play();

    int steps = 0;
    double apart = 0.0;
    // Where the movie stands beside what was heard: set when the sound starts, and moved on by a
    // step each time the sound did not move (the decoder behind on a busy machine), since the view
    // then goes on on the director's clock. Past that, the pictures must keep with the sound.
    double offset = 0.0;
    double previous = -1.0;
    bool anchored = false;
    ASSERT_TRUE(stepInStep(director, view, [&] {
        const double heard = view->getSoundSeconds();
        if (heard >= 0.0 && view->getState() == ui::UIVideoViewWrapperLinux::PLAYING) {
            if (!anchored)
                offset = view->getPosition() - heard;
            else if (heard <= previous)
                offset += 1.0 / 30.0;
            anchored = true;
            if (heard > 0.2)
                apart = std::max(apart, std::abs(view->getPosition() - heard - offset));
        }
        previous = heard;
        if (experimental::AudioDevice* output = experimental::AudioDevice::current())
            output->render(1.0f / 30.0f);
        ++steps;
        return count("COMPLETED") > 0;
    }));
    EXPECT_LE(steps, 22) << "the pictures kept to the frames' clock";
    EXPECT_LT(apart, 0.1) << "the movie clock left the sound";
}

TEST_F(VideoPlayerTest, LoopingRestartsAfterCompleted)
{
    VideoPlayer* player = makePlayer();
    player->setLooping(true);
    player->setFileName(movie);
    player->play();
    ASSERT_TRUE(stepUntil(director, [this] { return count("COMPLETED") == 2; }));
    EXPECT_EQ(events, (std::vector<std::string> { "PLAYING", "COMPLETED", "PLAYING", "COMPLETED", "PLAYING" }));
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, SeekTruncatesToWholeSecondsAndStopRewinds)
{
    // Three seconds: frame i shows red i * 20.
    const std::string longer = (dir.path() / "long.mkv").string();
    ASSERT_TRUE(movietest::writeMovie(longer, 16, 16, 30, 10, [](int i) {
        return movietest::Colour { static_cast<std::uint8_t>(i * 8), 0, 0 };
    }));
    VideoPlayer* player = makePlayer();
    player->setFileName(longer);
    player->seekTo(2.9f);
    ui::UIVideoViewWrapperLinux* view = player->getVideoView();
    EXPECT_DOUBLE_EQ(view->getPosition(), 2.0);
    player->play();
    ASSERT_TRUE(stepUntil(director, [view] { return view->getShownFrameSeconds() >= 0.0; }));
    EXPECT_GE(view->getShownFrameSeconds(), 2.0 - 1e-6) << "frames before the seek are skipped";

    player->stop();
    player->stop();
    EXPECT_DOUBLE_EQ(view->getPosition(), 0.0);
    EXPECT_EQ(events, (std::vector<std::string> { "PLAYING", "STOPPED" }));
    player->resume();
    EXPECT_EQ(events.size(), 2u) << "resume only continues a paused movie";
}

TEST_F(VideoPlayerTest, UnplayableMoviesReportCompletedOnceOnTheNextFrame)
{
    const std::string corrupt = (dir.path() / "corrupt.mkv").string();
    testsupport::writeFile(corrupt, std::string(4096, '\x5a'));
    const std::string sources[] = { "no/such/movie.mp4", corrupt };
    for (const std::string& source : sources) {
        events.clear();
        VideoPlayer* player = makePlayer();
        player->setLooping(true);
        player->setFileName(source);
        player->play();
        EXPECT_TRUE(events.empty()) << source;
        director->getScheduler()->update(1.0f / 30.0f);
        EXPECT_EQ(events, (std::vector<std::string> { "COMPLETED" })) << "on the next frame: " << source;
        stepUntil(
            director, [] { return false; }, 10);
        EXPECT_EQ(events.size(), 1u) << source;
        EXPECT_FALSE(player->isPlaying());
    }
}

TEST_F(VideoPlayerTest, FrameFollowsTheTransformAndSettingsAreStored)
{
    VideoPlayer* player = makePlayer();
    player->setAnchorPoint(Vec2::ZERO);
    player->setPosition(Vec2(10, 20));
    ui::UIVideoViewWrapperLinux* view = player->getVideoView();
    player->draw(nullptr, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    // 320 x 480 at one pixel per point; top-left origin.
    EXPECT_EQ(view->getFrame(), Rect(10, 480 - 120, 100, 100));
    const int updates = view->getFrameUpdates();
    player->draw(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(view->getFrameUpdates(), updates) << "an unchanged transform leaves the frame";

    player->setKeepAspectRatioEnabled(true);
    EXPECT_TRUE(view->isKeepRatioEnabled());
    player->setStyle(VideoPlayer::StyleType::NONE);
    player->setStyle(static_cast<VideoPlayer::StyleType>(2));
    EXPECT_FALSE(view->isShowingPlaybackControls());
    player->setUserInteractionEnabled(false);
    EXPECT_FALSE(player->isUserInputEnabled());
    player->setVolume(0.25f);
    EXPECT_FLOAT_EQ(view->getVolume(), 0.25f);

    VideoPlayer* detached = VideoPlayer::create();
    detached->setVisible(false);
    detached->setVisible(true);
    EXPECT_FALSE(detached->getVideoView()->isVisible()) << "shown only once running";
    root->addChild(detached);
    EXPECT_TRUE(detached->getVideoView()->isVisible());
}

// ---------------------------------------------------------------------------------------------
// on screen

class VideoPlayerDrawTest : public scenetest::SceneGLTest {
protected:
    testsupport::TempDir dir;
};

TEST_F(VideoPlayerDrawTest, MovieColourInsideBlackBarsOutside)
{
    const std::string movie = (dir.path() / "wide.mkv").string();
    ASSERT_TRUE(movietest::writeMovie(movie, 40, 20, 5, 10, [](int) { return movietest::Colour { 0, 0, 255 }; }));
    VideoPlayer* player = VideoPlayer::create();
    player->setAnchorPoint(Vec2::ZERO);
    player->setPosition(Vec2(100, 100));
    player->setContentSize(Size(100, 100));
    player->setKeepAspectRatioEnabled(true);
    player->setFileName(movie);
    player->onEnter();
    player->play();
    ui::UIVideoViewWrapperLinux* view = player->getVideoView();
    ASSERT_TRUE(stepUntil(director, [view] { return view->getShownFrameSeconds() >= 0.0; }));

    // 2:1 in a square: the picture spans y 125..175, black above and below.
    drawNode(player);
    constexpr testsupport::Rgba blue { 0, 0, 255, 255 }, black { 0, 0, 0, 255 }, none { 0, 0, 0, 0 };
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(),
        { { 150, 150, blue }, { 105, 130, blue }, { 150, 110, black }, { 150, 190, black }, { 150, 210, none } }));

    player->setKeepAspectRatioEnabled(false);
    glClear(GL_COLOR_BUFFER_BIT);
    drawNode(player);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), { { 150, 110, blue }, { 150, 190, blue } }))
        << "aspect fill covers the whole rectangle";
    player->onExit();
}

} // namespace
