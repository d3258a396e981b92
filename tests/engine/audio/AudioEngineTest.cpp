// The audio engine front and its OpenAL back end, on the loopback device that follows the
// manual clock: limits, profiles, states, finish callbacks, preloading, and prompt stops.
#include "AudioTestSupport.h"

#include "engine/platform/CCAppActivity.h"

#include <AL/al.h>
#include <gmock/gmock.h>

#include <vector>

namespace {

using engine::experimental::AudioEngine;
using engine::experimental::AudioProfile;
using State = engine::experimental::AudioEngine::AudioState;
using ::testing::HasSubstr;

class AudioEngineTest : public audiotest::AudioEngineFixture {
protected:
    // Plays a file and waits until it has really started.
    int playStarted(const std::string& path, bool loop = false)
    {
        const int id = AudioEngine::play2d(path, loop);
        // The EXPECT forms are needed here: ASSERT returns without a value and does not compile in
        // a function that returns int.
        EXPECT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        // play2d returns before the file is loaded, so the state has to be polled while the
        // scheduler runs.
        EXPECT_TRUE(pumpUntil([id] { return AudioEngine::getState(id) == State::PLAYING; })) << path;
        return id;
    }
};

TEST_F(AudioEngineTest, MaxInstanceSettingTakesOnlyOneToTwentyFour)
{
    // requested, accepted
    const struct {
        int max;
        bool accepted;
    } cases[] = { { 0, false }, { 25, false }, { -1, false }, { 24, true }, { 1, true }, { 3, true } };
    // A refused value leaves the limit alone. The rows end with accepted values, so the last one,
    // 3, holds for the rest of the test.
    for (const auto& c : cases)
        EXPECT_EQ(AudioEngine::setMaxAudioInstance(c.max), c.accepted) << c.max;

    // The limit is the last accepted one, 3.
    const std::string path = wav("tap.wav", 0.5);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID);
    ::testing::internal::CaptureStdout();
    // Three sounds are live, so the fourth is refused. A sound counts from play2d on, even though
    // none of them has been waited for.
    EXPECT_EQ(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
        HasSubstr("Fail to play " + path + " cause by limited max instance of AudioEngine"));
    // The refused call must not leave an entry behind.
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 3);
}

TEST_F(AudioEngineTest, TwentyFourLiveSoundsTakeEverySourceAndAnEndedOneFreesItsSource)
{
    const std::string shortSound = wav("short.wav", 0.1);
    const std::string longSound = wav("long.wav", 5.0);
    // Waited for first, so that its 0.1 s is certain to run out during the advance below.
    ASSERT_NE(playStarted(shortSound), AudioEngine::INVALID_AUDIO_ID);
    // Counts from 1 because the short sound already takes one of the 24 places.
    for (int i = 1; i < 24; ++i)
        ASSERT_NE(AudioEngine::play2d(longSound), AudioEngine::INVALID_AUDIO_ID) << i;
    // The 25th sound finds no place.
    EXPECT_EQ(AudioEngine::play2d(longSound), AudioEngine::INVALID_AUDIO_ID);

    // Past the end of the short sound but far from the 5 s of the others, so exactly one place
    // becomes free.
    advance(0.3);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 23);
    // The freed place can be used again at once.
    EXPECT_NE(AudioEngine::play2d(longSound), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, ProfilesLimitInstancesAndStartsOnTheManualClock)
{
    const std::string path = wav("se.wav", 2.0);
    AudioProfile twoAtOnce;
    twoAtOnce.name = "two";
    // Two sounds may share this profile at a time, far below the engine's own limit, so the
    // refusal below comes from the profile.
    twoAtOnce.maxInstances = 2;
    EXPECT_NE(AudioEngine::play2d(path, false, 1.0f, &twoAtOnce), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(AudioEngine::play2d(path, false, 1.0f, &twoAtOnce), AudioEngine::INVALID_AUDIO_ID);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(AudioEngine::play2d(path, false, 1.0f, &twoAtOnce), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
        HasSubstr("Fail to play " + path + " cause by limited max instance of AudioProfile"));
    // The engine remembers the profile by file path, so it can be asked for without a live ID.
    ASSERT_NE(AudioEngine::getProfile(path), nullptr);
    EXPECT_EQ(AudioEngine::getProfile(path)->name, "two");
    // Stopping must also give the profile its two places back, or the next start would be refused.
    AudioEngine::stopAll();
    EXPECT_NE(AudioEngine::play2d(path, false, 1.0f, &twoAtOnce), AudioEngine::INVALID_AUDIO_ID);

    const std::string voice = wav("voice.wav", 2.0);
    AudioProfile spaced;
    spaced.minDelay = 0.5;
    // The first start of all is never refused by the delay.
    const int first = AudioEngine::play2d(voice, false, 1.0f, &spaced);
    EXPECT_NE(first, AudioEngine::INVALID_AUDIO_ID);
    // Compares pointers: asking by ID and by path has to lead to the same stored profile.
    EXPECT_EQ(AudioEngine::getProfile(first), AudioEngine::getProfile(voice));
    // Moves just the clock. The delay is measured on it, so no sound has to be played for the time
    // to pass.
    clock.advanceSeconds(0.3);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(AudioEngine::play2d(voice, false, 1.0f, &spaced), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
        HasSubstr("Fail to play " + voice + " cause by limited minimum delay"));
    // Now 0.6 s after the first start but 0.3 s after the refused one. The start goes through, so
    // a refused attempt does not begin the delay of 0.5 s again.
    clock.advanceSeconds(0.3);
    EXPECT_NE(AudioEngine::play2d(voice, false, 1.0f, &spaced), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, AnUnchangedVolumeIsNotSentOn)
{
    // The sound must be playing, because the search below recognises its source by that state.
    const int id = playStarted(wav("gain.wav", 2.0), false);
    AudioEngine::setVolume(id, 0.5f);
    // The one playing source is the sound's.
    ALuint source = 0;
    // The engine does not hand out its source, so the test tries small OpenAL names one after
    // another and stops at the first that plays. This relies on a single sound being live.
    for (ALuint name = 1; name < 4096 && source == 0; ++name) {
        ALint state = 0;
        // Asked first, since reading the state of a name that is not a source is an OpenAL error.
        if (alIsSource(name)) {
            alGetSourcei(name, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING)
                source = name;
        }
    }
    // Zero means the search found no playing source, and the gain checks would then say nothing.
    ASSERT_NE(source, 0u);
    float gain = 0.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
    // Changed behind the engine's back: the same volume again leaves it alone, a new one is sent.
    alSourcef(source, AL_GAIN, 0.2f);
    AudioEngine::setVolume(id, 0.5f);
    alGetSourcef(source, AL_GAIN, &gain);
    // The 0.2 set directly survives, because the engine compares the request with the volume it
    // remembers, 0.5, and not with the source.
    EXPECT_FLOAT_EQ(gain, 0.2f);
    AudioEngine::setVolume(id, 0.7f);
    alGetSourcef(source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.7f);
}

TEST_F(AudioEngineTest, IdsCountFromZeroAndAreNeverReused)
{
    const std::string path = wav("a.wav", 1.0);
    EXPECT_EQ(AudioEngine::play2d(path), 0);
    EXPECT_EQ(AudioEngine::play2d(path), 1);
    // Stopping one sound by ID and the rest together covers both ways of freeing an ID.
    AudioEngine::stop(0);
    AudioEngine::stopAll();
    // Neither 0 nor 1 comes back although both are free, so an old ID cannot reach a newer sound.
    EXPECT_EQ(AudioEngine::play2d(path), 2);
    EXPECT_EQ(AudioEngine::getState(0), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(1), State::ERROR);
}

TEST_F(AudioEngineTest, VolumeIsClampedAndAbsentIdsAnswerNeutrally)
{
    const std::string path = wav("v.wav", 1.0);
    // The volume given at the start is clamped like one set later: 3.0 becomes 1.0.
    const int id = AudioEngine::play2d(path, false, 3.0f);
    EXPECT_EQ(AudioEngine::getVolume(id), 1.0f);
    AudioEngine::setVolume(id, 1.5f);
    EXPECT_EQ(AudioEngine::getVolume(id), 1.0f);
    AudioEngine::setVolume(id, -0.5f);
    // Below the range the value becomes 0, it is not refused and the old 1.0 does not stay.
    EXPECT_EQ(AudioEngine::getVolume(id), 0.0f);

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(AudioEngine::getVolume(99), 0.0f);
    EXPECT_FALSE(AudioEngine::isLoop(99));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, HasSubstr("AudioEngine::getVolume-->The audio instance 99 is non-existent"));
    EXPECT_THAT(out, HasSubstr("AudioEngine::isLoop-->The audio instance 99 is non-existent"));
    // There is no separate state for an unknown ID; ERROR also stands for sounds that ended or
    // were stopped.
    EXPECT_EQ(AudioEngine::getState(99), State::ERROR);
    // TIME_NONE keeps an unknown duration apart from a real one, while the current time falls back
    // to plain 0.
    EXPECT_EQ(AudioEngine::getDuration(99), AudioEngine::TIME_NONE);
    EXPECT_EQ(AudioEngine::getCurrentTime(99), 0.0f);
    EXPECT_FALSE(AudioEngine::setCurrentTime(99, 0.0f));
    EXPECT_EQ(AudioEngine::getProfile(99), nullptr);
    // A missing file is noticed within play2d itself, unlike one that exists but cannot be
    // decoded, which still gets an ID.
    EXPECT_EQ(AudioEngine::play2d(home.dir().str() + "missing.wav"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, StatesMoveThroughTheMainThreadQueue)
{
    const std::string path = wav("s.wav", 2.0);
    const int id = AudioEngine::play2d(path);
    // Stays so until the queue is pumped, however fast the loading is, which makes the checks
    // before the pump repeatable.
    ASSERT_EQ(AudioEngine::getState(id), State::INITIALIZING);
    // Nothing works on a sound that has not started.
    EXPECT_EQ(AudioEngine::getDuration(id), AudioEngine::TIME_NONE);
    // Neither call is kept for later: the sound still starts by itself and is PLAYING after the
    // pump, not PAUSED.
    AudioEngine::pause(id);
    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), State::INITIALIZING);
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, 0.5f));

    ASSERT_TRUE(pumpUntil([id] { return AudioEngine::getState(id) == State::PLAYING; }));
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 2.0f);
    // Resuming a playing sound changes nothing, just as the second pause below changes nothing.
    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::getState(id), State::PAUSED);
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::getState(id), State::PAUSED);
    // A paused sound does not move on.
    advance(0.5);
    // Close to 0 rather than equal, as a little sound may have been rendered before the pause took
    // effect.
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.0f, 0.02f);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    advance(0.5);
    // Counts on from the pause, so the half second that passed while paused is not included.
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.5f, 0.05f);
    EXPECT_TRUE(AudioEngine::setCurrentTime(id, 1.5f));
    // Read back without advancing, so the new position must be visible right after the seek.
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 1.5f, 0.01f);
    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(id), State::PAUSED);

    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
}

TEST_F(AudioEngineTest, FinishCallbackComesOnceWithThePathAsGivenAndMayStartTheNextSound)
{
    const std::string first = wav("first.wav", 0.2);
    const std::string second = wav("second.wav", 0.2);
    // The path exactly as the caller wrote it, not as the file search resolved it.
    const std::string firstAsGiven = home.dir().str() + "./first.wav";
    // Collects both callbacks in the order they come, so the size tells how many ran and the
    // entries tell for which sound.
    std::vector<std::pair<int, std::string>> finished;
    // Declared outside the callback, which captures it by reference, because the test goes on
    // using the second sound's ID afterwards.
    int next = AudioEngine::INVALID_AUDIO_ID;

    const int id = playStarted(firstAsGiven);
    AudioEngine::setFinishCallback(id, [&](int audioID, const std::string& path) {
        finished.emplace_back(audioID, path);
        // The sound manager starts its next track from here.
        next = AudioEngine::play2d(second);
        // Set from within another finish callback, so the engine must allow changes to its own
        // records while it reports an end.
        AudioEngine::setFinishCallback(
            next, [&](int nextID, const std::string& nextPath) { finished.emplace_back(nextID, nextPath); });
    });
    // Half of the 0.2 s file; a callback that came at the start or too early would show here.
    advance(0.1);
    EXPECT_TRUE(finished.empty());
    // Brings the total to 0.3 s, past the end of the first sound.
    advance(0.2);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(id, firstAsGiven));
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    // The second sound could start although the first was just ending.
    ASSERT_NE(next, AudioEngine::INVALID_AUDIO_ID);

    // The second file was not loaded before, so its start has to be waited for before time is
    // advanced.
    ASSERT_TRUE(pumpUntil([&] { return AudioEngine::getState(next) == State::PLAYING; }));
    advance(0.3);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1], std::make_pair(next, second));
    // Extra time after both ends shows that neither callback is repeated.
    advance(0.5);
    EXPECT_EQ(finished.size(), 2u);
    (void)first;
}

TEST_F(AudioEngineTest, NoFinishCallbackAfterStopOrForALoopingSound)
{
    const std::string path = wav("x.wav", 0.2);
    int calls = 0;
    const int stopped = playStarted(path);
    AudioEngine::setFinishCallback(stopped, [&](int, const std::string&) { ++calls; });
    const int looping = playStarted(path, true);
    AudioEngine::setFinishCallback(looping, [&](int, const std::string&) { ++calls; });
    EXPECT_TRUE(AudioEngine::isLoop(looping));
    // Stopped after its callback was set, so the callback is dropped with the sound and not called
    // as a farewell.
    AudioEngine::stop(stopped);
    EXPECT_EQ(AudioEngine::getState(stopped), State::ERROR);
    // Five lengths of the 0.2 s file: the loop passes its end several times without reporting a
    // finish.
    advance(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AudioEngine::getState(looping), State::PLAYING);
    // Turning the loop off lets it end, once.
    AudioEngine::setLoop(looping, false);
    // Longer than what can be left of the current pass, so the sound must have ended by now.
    advance(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioEngineTest, FilesThatCannotBeDecodedRetireTheirPlayersWithoutACallback)
{
    const auto threeChannels = home.dir().path() / "three.wav";
    // Covers a file that can be parsed but has an unsupported channel count; the garbage file
    // covers one that cannot be parsed.
    ASSERT_TRUE(testsupport::writeAudioFile(threeChannels, testsupport::AudioContainer::WAV, 44100, 3, 4410));
    const auto garbage = home.dir().path() / "garbage.m4a";
    testsupport::writeGarbageFile(garbage, 4096);

    for (const auto& path : { threeChannels.string(), garbage.string() }) {
        int calls = 0;
        const int id = AudioEngine::play2d(path);
        // Decoding comes after play2d returns, so an undecodable file still gets a valid ID and
        // fails later.
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID) << path;
        AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
        // Advances time on each try as well as pumping, so the test does not depend on which of
        // the two retires the player.
        EXPECT_TRUE(pumpUntil([&] {
            advance(0.05);
            return AudioEngine::getState(id) == State::ERROR;
        })) << path;
        // A finish callback means the sound was heard to its end, so a failed load has to stay
        // silent.
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(AudioEngineTest, PreloadAnswersAtOnceWhenLoadedLaterWhileLoadingAndFalseOnFailure)
{
    const std::string path = wav("p.wav", 1.0);
    std::vector<bool> answers;
    AudioEngine::preload(path, [&](bool ok) { answers.push_back(ok); });
    // Still empty because the answer needs the scheduler, which has not run since the call.
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool> { true });

    AudioEngine::preload(path, [&](bool ok) { answers.push_back(ok); });
    // The second answer is there without a pump: a loaded file is answered inside preload.
    EXPECT_EQ(answers, (std::vector<bool> { true, true }));

    const auto garbage = home.dir().path() / "bad.wav";
    testsupport::writeGarbageFile(garbage, 1000);
    // Starts as true, so the check below also needs answered to show that the callback ran at all.
    bool failed = true;
    bool answered = false;
    AudioEngine::preload(garbage.string(), [&](bool ok) {
        answered = true;
        failed = !ok;
    });
    // This file exists, so its failure is found by the loader and comes through the queue.
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    EXPECT_TRUE(failed);

    answered = false;
    AudioEngine::preload(home.dir().str() + "none.wav", [&](bool ok) {
        answered = true;
        failed = !ok;
    });
    // No pump before this check: a missing file is answered inside the call.
    EXPECT_TRUE(answered && failed);

    // A disabled engine refuses even a file that is already loaded, for preload as well as for
    // play2d.
    AudioEngine::setEnabled(false);
    answered = false;
    AudioEngine::preload(path, [&](bool ok) {
        answered = true;
        failed = !ok;
    });
    EXPECT_TRUE(answered && failed);
    EXPECT_EQ(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, PreloadWithoutAnEngineAnswersFalseAtOnce)
{
    // Must come before the first engine call, because that call is what opens the device.
    engine::experimental::AudioDevice::setOpenMode(engine::experimental::AudioDevice::OpenMode::NONE);
    const std::string path = wav("p.wav", 0.2);
    EXPECT_FALSE(AudioEngine::lazyInit());
    bool answered = false;
    // Starts as true so that the false below can come from the callback alone.
    bool ok = true;
    AudioEngine::preload(path, [&](bool result) {
        answered = true;
        ok = result;
    });
    // The caller gets its answer without a pump, so code waiting for a preload does not hang when
    // there is no device.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ok);
    EXPECT_EQ(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, StopUncacheAndEndDuringLoadingReturnPromptly)
{
    // Long compressed files take a while to decode whole.
    const std::string a = m4a("a.m4a", 50.0);
    const std::string b = m4a("b.m4a", 50.0);
    const std::string c = m4a("c.m4a", 50.0);
    using Clock = std::chrono::steady_clock;
    // Measured in real time and much shorter than a full decode should take, so a call that waits
    // for the loader fails.
    const auto limit = std::chrono::milliseconds(100);

    const int id = AudioEngine::play2d(a);
    auto start = Clock::now();
    // Called right after play2d, while the file is most likely still being decoded.
    AudioEngine::stop(id);
    EXPECT_LT(Clock::now() - start, limit);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);

    const int other = AudioEngine::play2d(b);
    start = Clock::now();
    // Dropping the file also ends the sound that was waiting for it, as the state below shows.
    AudioEngine::uncache(b);
    EXPECT_LT(Clock::now() - start, limit);
    EXPECT_EQ(AudioEngine::getState(other), State::ERROR);

    bool answered = false;
    // Registers a load callback that the shutdown below has to discard.
    AudioEngine::preload(c, [&](bool) { answered = true; });
    (void)AudioEngine::play2d(c);
    (void)AudioEngine::play2d(a);
    start = Clock::now();
    // Followed directly by end, so loads that were just abandoned are still around when the engine
    // shuts down.
    AudioEngine::uncacheAll();
    AudioEngine::end();
    // The running decodes finish on their own; nothing waits for the queued ones.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    // Runs whatever the loader threads left in the queue; with the engine gone, the preload's
    // answer must not come through.
    scheduler->update(0.0f);
    EXPECT_FALSE(answered);
}

TEST_F(AudioEngineTest, EndWithSoundsStillPlayingForgetsThem)
{
    const std::string path = wav("live.wav", 2.0);
    const int id = playStarted(path);
    AudioEngine::end();
    // The ID can still be asked about after the end and is treated like one that never existed.
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    // Calls with the old ID reach nothing.
    AudioEngine::stop(id);
    // None of these calls may bring the engine down or start anything, although the sound they
    // name went with the old run.
    AudioEngine::setVolume(id, 0.5f);
    AudioEngine::pauseAll();
    // A new run starts its IDs again.
    EXPECT_EQ(AudioEngine::play2d(path), 0);
}

TEST_F(AudioEngineTest, BecomeActiveCallbackRunsWhenTheWindowComesBack)
{
    int calls = 0;
    AudioEngine::setBecomeActiveCallback([&] { ++calls; });
    ::testing::internal::CaptureStdout();
    engine::AppActivityObserver::notifyWillResignActive();
    // Losing the focus alone does not call the callback; the return does.
    EXPECT_EQ(calls, 0);
    engine::AppActivityObserver::notifyDidBecomeActive();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(out, HasSubstr("D/AudioEngine-inl.mm (197): UIApplicationWillResignActiveNotification"));
    EXPECT_THAT(out, HasSubstr("D/AudioEngine-inl.mm (207): UIApplicationDidBecomeActiveNotification"));
    // Replaces the first callback. The step of 10 tells them apart: 1 + 10 = 11, whereas 12 would
    // mean that both ran.
    AudioEngine::setBecomeActiveCallback([&] { calls += 10; });
    engine::AppActivityObserver::notifyDidBecomeActive();
    EXPECT_EQ(calls, 11);
    // Must detach the engine from the activity notices, so the notice below leaves the count at
    // 11.
    AudioEngine::end();
    engine::AppActivityObserver::notifyDidBecomeActive();
    EXPECT_EQ(calls, 11);
}

} // namespace
