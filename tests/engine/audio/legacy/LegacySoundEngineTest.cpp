// The legacy sound engine: buffer slots, durations, source groups, mute, interpolators and
// modifiers, and its refusals of IDs and group definitions it cannot honour.
#include "../AudioTestSupport.h"

#include "engine/audio/legacy/CDSoundEngine.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine::legacy;

// Exercises the legacy engine against an OpenAL context: buffers go into numbered slots, source
// groups play them, and results are read back from the engine or from OpenAL itself. Most tests
// load silent PCM into a slot first, because playing an unloaded ID is refused. Refusals come back
// as values (false, -1, null, kCDMuted or kCDNoSource), and the tests pin down which one belongs
// to which cause. Engine and modifiers are reference counted, and a modifier holds its target, so
// a test releases its modifiers before TearDown gives up the fixture's own reference to the
// engine.
class LegacySoundEngineTest : public audiotest::AudioEngineFixture {
protected:
    void SetUp() override
    {
        soundEngine = new CDSoundEngine();
        // A fatal failure here keeps the test body from running, but googletest still calls
        // TearDown, so the engine is released either way.
        ASSERT_TRUE(soundEngine->functioning());
    }
    void TearDown() override { soundEngine->release(); }

    // One second of silence, 16-bit stereo at 44.1 kHz.
    bool loadSilence(int soundId, double seconds = 1.0)
    {
        // One sample per channel and frame: one second gives 44100 * 2 = 88200 samples, and 0.01
        // seconds gives 882.
        std::vector<int16_t> pcm(static_cast<std::size_t>(44100 * seconds) * 2, 0);
        // The size is passed in bytes, two for each 16-bit sample, so one second is 176400 bytes.
        return soundEngine->loadBufferFromData(
            soundId, pcm.data(), AL_FORMAT_STEREO16, static_cast<int>(pcm.size() * 2), 44100);
    }

    CDSoundEngine* soundEngine = nullptr;
};

TEST_F(LegacySoundEngineTest, TheBufferTableGrowsInStepsOfSixteen)
{
    EXPECT_EQ(soundEngine->bufferTotal(), 64);
    // The audio engine's context, shared.
    ASSERT_NE(engine::experimental::AudioDevice::current(), nullptr);
    // The legacy engine must report the context of the current AudioDevice, not one it opened for
    // itself.
    EXPECT_EQ(soundEngine->openALContext(), engine::experimental::AudioDevice::current()->getContext());
    // sound ID loaded, table size afterwards
    const std::pair<int, int> steps[] = { { 10, 64 }, { 64, 80 }, { 80, 96 }, { 120, 128 }, { 129, 144 } };
    // The rows share one engine, so their order matters. 64 slots hold IDs 0 to 63, so ID 64 needs
    // 80 and ID 80 needs 96. ID 120 takes two steps at once, through 112 to 128, and 129 moves on
    // to 144.
    for (const auto& [soundId, total] : steps) {
        ASSERT_TRUE(loadSilence(soundId, 0.01)) << soundId;
        EXPECT_EQ(soundEngine->bufferTotal(), total) << soundId;
        EXPECT_TRUE(soundEngine->validateBufferId(soundId));
    }
    // A negative ID is refused although the sound data is good.
    EXPECT_FALSE(loadSilence(-1));
    // Two ways to be invalid: 200 lies past the 144 slots, while 11 lies inside them but was never
    // loaded.
    EXPECT_FALSE(soundEngine->validateBufferId(200));
    EXPECT_FALSE(soundEngine->validateBufferId(11));
    // No data: the slot is marked failed.
    EXPECT_FALSE(soundEngine->loadBufferFromData(12, nullptr, AL_FORMAT_MONO16, 0, 44100));
    EXPECT_FALSE(soundEngine->validateBufferId(12));
    // Unloading frees the slot for another sound.
    EXPECT_TRUE(soundEngine->unloadBuffer(10));
    EXPECT_FALSE(soundEngine->validateBufferId(10));
    // An ID past the table makes unloading report false.
    EXPECT_FALSE(soundEngine->unloadBuffer(500));
}

// Duration is bytes / (rate * channels * bytes per sample). For 16-bit stereo that is 176400 /
// (44100 * 2 * 2) = 1 second; for 8-bit stereo, 16000 / (16000 * 2) = 0.5. A wrong channel count
// or sample width would be off by a factor of two in at least one row.
TEST_F(LegacySoundEngineTest, DurationsFollowTheBufferFormat)
{
    // format, bytes, rate, seconds
    const struct {
        int format;
        int bytes;
        int rate;
        float seconds;
    } cases[] = {
        { AL_FORMAT_STEREO16, 176400, 44100, 1.0f },
        { AL_FORMAT_MONO16, 44100, 22050, 1.0f },
        { AL_FORMAT_MONO8, 8000, 8000, 1.0f },
        { AL_FORMAT_STEREO8, 16000, 16000, 0.5f },
    };
    // The cases fill slots 0 to 3, which leaves 20, 21 and 40 empty for the checks below.
    int soundId = 0;
    for (const auto& c : cases) {
        std::vector<char> data(static_cast<std::size_t>(c.bytes), 0);
        ASSERT_TRUE(soundEngine->loadBufferFromData(soundId, data.data(), c.format, c.bytes, c.rate));
        EXPECT_FLOAT_EQ(soundEngine->bufferDurationInSeconds(soundId), c.seconds) << soundId;
        EXPECT_EQ(soundEngine->bufferSizeInBytes(soundId), c.bytes);
        EXPECT_EQ(soundEngine->bufferFrequencyInHertz(soundId), c.rate);
        ++soundId;
    }
    // Slot 40 exists but is empty, and -3 is no slot at all; both are answered with -1, which no
    // loaded buffer can have.
    EXPECT_EQ(soundEngine->bufferDurationInSeconds(40), -1.0f);
    EXPECT_EQ(soundEngine->bufferSizeInBytes(40), -1);
    EXPECT_EQ(soundEngine->bufferFrequencyInHertz(-3), -1);

    // A file decodes through the audio decoder.
    const std::string path = wav("tone.wav", 0.5, 22050, 1);
    ASSERT_TRUE(soundEngine->loadBuffer(20, path));
    EXPECT_FLOAT_EQ(soundEngine->bufferDurationInSeconds(20), 0.5f);
    EXPECT_FALSE(soundEngine->loadBuffer(21, home.dir().str() + "missing.wav"));
}

TEST_F(LegacySoundEngineTest, SourceGroupsHandOutTheirSourcesInTurn)
{
    ASSERT_TRUE(loadSilence(0));
    // Two groups, of two and three sources, so five sources are taken in all.
    EXPECT_TRUE(soundEngine->defineSourceGroups({ 2, 3 }));
    ASSERT_EQ(soundEngine->sourceGroupTotal(), 2);
    // Group 0 takes its two sources in turn, then starts again.
    const unsigned a = soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    const unsigned b = soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    const unsigned c = soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    EXPECT_NE(a, b);
    // With two sources, the third play has to come back to the first one, even though its
    // one-second sound is still running: groups are interruptible at this point.
    EXPECT_EQ(a, c);
    // The groups do not overlap, so a source from group 1 differs from both sources of group 0.
    const unsigned d = soundEngine->playSound(0, 1, 1.0f, 0.0f, 1.0f, false);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);

    // A non-interruptible group whose sources all play refuses another sound.
    soundEngine->setSourceGroupNonInterruptible(0, true);
    // The one-second sounds started above outlast these few calls, so both sources of group 0 are
    // still busy here. A much shorter sound could end first and make this check unreliable.
    EXPECT_EQ(soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true), kCDNoSource);
    soundEngine->stopSound(a);
    // Stopping a leaves it as the one idle source of the group, so it must be the one handed out,
    // wherever the turn had got to.
    EXPECT_EQ(soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true), a);

    // A source held by a CDSoundSource is skipped.
    soundEngine->setSourceGroupNonInterruptible(1, false);
    CDSoundSource* held = soundEngine->soundSourceForSound(0, 1);
    ASSERT_NE(held, nullptr);
    // Keeps the object, and with it the hold on its source, alive through the loop; the release
    // below balances it.
    held->retain();
    // Group 1 has three sources and one is held, so four plays must go round the remaining two and
    // reuse them without running out.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(soundEngine->playSound(0, 1, 1.0f, 0.0f, 1.0f, false), kCDNoSource);
    held->release();
}

TEST_F(LegacySoundEngineTest, UnknownIdsAndOversizedGroupsAreRefused)
{
    ASSERT_TRUE(loadSilence(0));
    const int sources = soundEngine->sourceTotal();
    ASSERT_GT(sources, 0);
    // One source more than the engine has; the total alone is accepted below, so the limit is
    // inclusive.
    EXPECT_FALSE(soundEngine->defineSourceGroups({ sources, 1 }));
    EXPECT_FALSE(soundEngine->defineSourceGroups({ -1 }));
    // A refused definition leaves the engine with one group, so group 0 remains usable.
    EXPECT_EQ(soundEngine->sourceGroupTotal(), 1);
    EXPECT_TRUE(soundEngine->defineSourceGroups({ sources }));

    // sound ID, group ID, answer
    const struct {
        int soundId;
        int groupId;
        unsigned answer;
    } cases[] = {
        { -1, 0, kCDMuted },
        { 63, 0, kCDMuted },
        { 1000, 0, kCDMuted },
        { 0, 5, kCDNoSource },
        { 0, -2, kCDNoSource },
    };
    // The answer tells the causes apart: a sound that is not loaded gives kCDMuted, an unknown
    // group gives kCDNoSource. ID 63 is the last of the 64 starting slots and empty, and 1000 lies
    // past the table. The group rows use the loaded sound 0, so only the group can be at fault.
    for (const auto& c : cases)
        EXPECT_EQ(soundEngine->playSound(c.soundId, c.groupId, 1.0f, 0.0f, 1.0f, false), c.answer)
            << c.soundId << " " << c.groupId;
    EXPECT_FALSE(soundEngine->sourceGroupEnabled(9));
    // There is no result to check; the call only has to come through an unknown group without
    // harm.
    soundEngine->setSourceGroupEnabled(9, false);
    EXPECT_EQ(soundEngine->soundSourceForSound(0, 9), nullptr);
}

TEST_F(LegacySoundEngineTest, EnablingAGroupLetsItPlayAndDisablingMutesIt)
{
    ASSERT_TRUE(loadSilence(0));
    EXPECT_TRUE(soundEngine->sourceGroupEnabled(0));
    soundEngine->setSourceGroupEnabled(0, false);
    EXPECT_FALSE(soundEngine->sourceGroupEnabled(0));
    EXPECT_EQ(soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDMuted);
    soundEngine->setSourceGroupEnabled(0, true);
    EXPECT_TRUE(soundEngine->sourceGroupEnabled(0));
    EXPECT_NE(soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDMuted);

    // The engine-wide switch wins over the group's own: group 0 was enabled again just above and
    // still answers kCDMuted.
    soundEngine->setEnabled(false);
    EXPECT_EQ(soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDMuted);
}

TEST_F(LegacySoundEngineTest, MuteRemembersTheGainAndUnmuteRestoresIt)
{
    soundEngine->setMasterGain(0.5f);
    soundEngine->setMute(true);
    EXPECT_FLOAT_EQ(soundEngine->masterGain(), 0.5f);
    // Starts at a value no gain can have, so a read that never happened cannot pass for silence.
    float listener = -1.0f;
    alGetListenerf(AL_GAIN, &listener);
    // masterGain() reports the remembered 0.5 while the OpenAL listener is really at 0, which is
    // why the test asks OpenAL directly.
    EXPECT_FLOAT_EQ(listener, 0.0f);
    // While muted a new gain is only remembered.
    soundEngine->setMasterGain(0.8f);
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, 0.0f);
    soundEngine->setMute(false);
    // Unmuting applies the latest gain, 0.8, not the 0.5 in force when the mute began.
    EXPECT_FLOAT_EQ(soundEngine->masterGain(), 0.8f);

    ASSERT_TRUE(loadSilence(0));
    CDSoundSource* source = soundEngine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    // A single source follows the same rule as the engine: it reports its remembered gain while
    // muted and takes over a gain set in the meantime.
    source->setGain(0.25f);
    source->setMute(true);
    EXPECT_FLOAT_EQ(source->gain(), 0.25f);
    source->setGain(0.75f);
    source->setMute(false);
    EXPECT_FLOAT_EQ(source->gain(), 0.75f);
    EXPECT_FLOAT_EQ(source->durationInSeconds(), 1.0f);
    EXPECT_TRUE(source->play());
    EXPECT_TRUE(source->isPlaying());
    // Disabling does two things: it stops the sound now playing and makes later play() calls fail.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->play());
    EXPECT_TRUE(soundEngine->getGainWorks());
}

// The S-curve is t * t * (3 - 2t), so t = 0.25 gives 0.0625 * 2.5 = 0.15625. The rising
// exponential is 2^(10(t - 1)) - 0.001, and the falling one 2^(-10t), which is 0.5 at t = 0.1. A t
// past the end, 1.5, gives the end value 7, and the unknown type 9 gives 0 whatever the range.
TEST(LegacyInterpolator, CurvesAtTheirPoints)
{
    // type, start, end, t, value
    const struct {
        int type;
        float start;
        float end;
        float t;
        float value;
    } cases[] = {
        { CDFloatInterpolator::kIT_Linear, 0.0f, 2.0f, 0.25f, 0.5f },
        { CDFloatInterpolator::kIT_Linear, 1.0f, 0.0f, 0.5f, 0.5f },
        { CDFloatInterpolator::kIT_SCurve, 0.0f, 1.0f, 0.25f, 0.15625f },
        { CDFloatInterpolator::kIT_Exponential, 0.0f, 1.0f, 0.5f, std::pow(2.0f, -5.0f) - 0.001f },
        { CDFloatInterpolator::kIT_Exponential, 0.0f, 1.0f, 0.0f, 0.0f },
        { CDFloatInterpolator::kIT_Exponential, 1.0f, 0.0f, 0.1f, 1.0f - (1.0f - std::pow(2.0f, -1.0f)) },
        { CDFloatInterpolator::kIT_SCurve, 3.0f, 7.0f, 1.0f, 7.0f },
        { CDFloatInterpolator::kIT_Linear, 3.0f, 7.0f, 1.5f, 7.0f },
        { 9, 3.0f, 7.0f, 0.5f, 0.0f },
    };
    for (const auto& c : cases) {
        CDFloatInterpolator interpolator(c.type, c.start, c.end);
        // The tolerance is tight enough to show that t = 0 is answered with the start itself: the
        // rising exponential formula would give 2^-10 - 0.001, about -0.000023.
        EXPECT_NEAR(interpolator.interpolate(c.t), c.value, 1e-6) << c.type << " at " << c.t;
    }
}

TEST_F(LegacySoundEngineTest, ModifiersDriveTheirTargetAndMayStopItAtTheEnd)
{
    auto* fader = new CDSoundEngineFader(soundEngine, CDFloatInterpolator::kIT_Linear, 1.0f, 0.0f);
    // The modifier retains its target, so the count goes from 1 to 2 and returns to 1 when the
    // fader is released.
    EXPECT_EQ(soundEngine->getReferenceCount(), 2u);
    fader->modify(0.25f);
    EXPECT_FLOAT_EQ(soundEngine->masterGain(), 0.75f);
    // A new end value applies from the next modify(): at t = 1 the gain lands on 0.5 and not on
    // the original 0.
    fader->setEndValue(0.5f);
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(soundEngine->masterGain(), 0.5f);
    EXPECT_EQ(fader->interpolationType(), CDFloatInterpolator::kIT_Linear);
    fader->release();
    EXPECT_EQ(soundEngine->getReferenceCount(), 1u);

    ASSERT_TRUE(loadSilence(0));
    CDSoundSource* source = soundEngine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->play());
    auto* pitch = new CDSoundSourcePitchBender(source, CDFloatInterpolator::kIT_Linear, 1.0f, 2.0f);
    // Halfway from 1 to 2 is a pitch of 1.5; the panner below goes from -1 to 1, so 0.75 gives -1
    // + 2 * 0.75 = 0.5.
    pitch->modify(0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    auto* panner = new CDSoundSourcePanner(source, CDFloatInterpolator::kIT_Linear, -1.0f, 1.0f);
    panner->modify(0.75f);
    EXPECT_FLOAT_EQ(source->pan(), 0.5f);
    auto* gain = new CDSoundSourceFader(source, CDFloatInterpolator::kIT_Linear, 1.0f, 0.0f);
    // The stop comes only when t reaches 1; at 0.5 the source must still be playing.
    gain->stopTargetWhenComplete = true;
    gain->modify(0.5f);
    EXPECT_TRUE(source->isPlaying());
    gain->modify(1.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->gain(), 0.0f);
    pitch->release();
    panner->release();
    gain->release();
}

TEST_F(LegacySoundEngineTest, AsynchronousLoadingReportsProgressAndCompletionOnTheMainThread)
{
    const std::string a = wav("a.wav", 0.1);
    const std::string b = wav("b.wav", 0.1);
    int completions = 0;
    // The director turns its dispatcher on with the GL view; there is none here.
    engine::experimental::audioEventDispatcher()->setEnabled(true);
    // The handler captures a local by reference, so it has to be removed before this test returns.
    auto* listener = engine::experimental::audioEventDispatcher()->addCustomEventListener(
        kCDN_AsynchLoadComplete, [&](engine::EventCustom*) { ++completions; });
    // ID 70 lies past the 64 starting slots, so this load must also grow the table, to 80.
    soundEngine->loadBuffersAsynchronously({ { 3, a }, { 70, b } });
    // One event covers the whole batch of two files. The count is changed while the main loop is
    // pumped, so no lock is needed.
    ASSERT_TRUE(pumpUntil([&] { return completions == 1; }));
    EXPECT_FLOAT_EQ(soundEngine->asynchLoadProgress(), 1.0f);
    EXPECT_TRUE(soundEngine->validateBufferId(3));
    EXPECT_TRUE(soundEngine->validateBufferId(70));
    EXPECT_EQ(soundEngine->bufferTotal(), 80);
    engine::experimental::audioEventDispatcher()->removeEventListener(listener);
    // The dispatcher is shared, so it is turned off again for the tests that follow.
    engine::experimental::audioEventDispatcher()->setEnabled(false);
}

} // namespace

namespace {

TEST_F(LegacySoundEngineTest, BothEnginesShareOneContextAndOutliveEachOther)
{
    using engine::experimental::AudioEngine;
    ASSERT_TRUE(AudioEngine::lazyInit());
    ALCcontext* shared = alcGetCurrentContext();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(soundEngine->openALContext(), shared);
    ASSERT_TRUE(loadSilence(0));

    // The audio engine ends; the legacy engine still plays on the same context.
    AudioEngine::end();
    // Ending one user must not destroy the context or take it off current while the other still
    // needs it.
    EXPECT_EQ(alcGetCurrentContext(), shared);
    EXPECT_NE(soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDNoSource);

    // And the other way round.
    ASSERT_TRUE(AudioEngine::lazyInit());
    soundEngine->release();
    // The new engine joins the context the audio engine kept alive, and gives TearDown something
    // to release.
    soundEngine = new CDSoundEngine();
    EXPECT_EQ(alcGetCurrentContext(), shared);
    const int id = AudioEngine::play2d(wav("after.wav", 0.2));
    // Playback need not have begun when play2d() returns, so the state is polled while the main
    // loop runs.
    EXPECT_TRUE(pumpUntil([id] { return AudioEngine::getState(id) == AudioEngine::AudioState::PLAYING; }));
}

} // namespace
