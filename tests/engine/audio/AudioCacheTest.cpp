// Whole-file versus streamed caches, and the streaming player's position, loop and seek bounds.
#include "AudioTestSupport.h"

#include "engine/audio/AudioCache.h"

#include <AL/al.h>

#include <ostream>

namespace {

using engine::experimental::AudioCache;
using engine::experimental::AudioDevice;
using engine::experimental::AudioEngine;
using State = engine::experimental::AudioEngine::AudioState;

class AudioCacheTest : public audiotest::AudioEngineFixture {
protected:
    // The tests build caches directly, without play2d, so the engine and its OpenAL context must
    // be up first. A failed assertion here also skips the test body.
    void SetUp() override { ASSERT_TRUE(AudioEngine::lazyInit()); }

    // Loads a file on the calling thread: readDataTask is called directly instead of being handed
    // to a worker, so the cache is already READY or FAILED on return and the tests need not wait.
    std::shared_ptr<AudioCache> load(const std::string& path)
    {
        auto cache = std::make_shared<AudioCache>(scheduler);
        cache->setFileFullPath(path);
        // The task is given the cache's own current ID.
        cache->readDataTask(cache->getId());
        return cache;
    }
};

struct SizeCase {
    const char* name;
    int rate;
    double seconds;
    // Also selects the branch of checks: 0 expects one OpenAL buffer, any other value expects
    // filled stream blocks.
    uint32_t queueFrames; // 0: held whole
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioCacheSizeTest : public AudioCacheTest, public ::testing::WithParamInterface<SizeCase> { };

// name, stereo sample rate, seconds, frames per stream block
const SizeCase kSizes[] = {
    { "just_under_10MiB", 44100, 59.0, 0 }, // 10,407,600 bytes
    { "just_over_10MiB", 44100, 60.0, 2205 }, // 10,584,000 bytes
    { "over_at_48k", 48000, 55.0, 2400 },
    { "small", 22050, 0.5, 0 },
};

// The bound is 10,485,760 bytes of decoded sound at 4 bytes per stereo frame, so 44100 Hz reaches
// it after about 59.4 s; the rows with 59 and 60 s lie on either side. A block is a twentieth of
// the rate: 44100 / 20 = 2205 frames.
TEST_P(AudioCacheSizeTest, HoldsUpToTenMebibytesWholeAndStreamsTheRestInFiftyMillisecondBlocks)
{
    const SizeCase& c = GetParam();
    const auto cache = load(wav("music.wav", c.seconds, c.rate));
    // The fields below have meaning just for a loaded cache, so a failed load stops the test.
    ASSERT_EQ(cache->getState(), AudioCache::State::READY);
    EXPECT_EQ(cache->_queBufferFrames, c.queueFrames);
    EXPECT_EQ(cache->_sampleRate, c.rate);
    EXPECT_EQ(cache->_format, AL_FORMAT_STEREO16);
    EXPECT_NEAR(cache->getDuration(), c.seconds, 1e-4);
    EXPECT_EQ(cache->_totalFrames, static_cast<uint32_t>(c.seconds * c.rate));
    if (c.queueFrames == 0) {
        EXPECT_NE(cache->_alBufferId, AudioCache::INVALID_AL_BUFFER_ID);
        EXPECT_EQ(cache->_framesRead, cache->_totalFrames);
        ALint size = 0;
        alGetBufferi(cache->_alBufferId, AL_SIZE, &size);
        // OpenAL reports the size in bytes; two 16-bit channels make 4 bytes per frame.
        EXPECT_EQ(size, static_cast<ALint>(cache->_totalFrames * 4));
    } else {
        // The blocks hold the file's first frames in order.
        for (int i = 0; i < AudioCache::QUEUE_BUFFER_NUM; ++i) {
            // Must hold before the samples are read, since it proves the block is filled: 2205 * 4
            // = 8820 bytes.
            ASSERT_EQ(cache->_queBufferSize[i], static_cast<int>(c.queueFrames * 4));
            const auto* samples = reinterpret_cast<const int16_t*>(cache->_queBuffers[i]);
            // The sixth frame of block i counted from the start of the file; for block 2 at 44100
            // Hz it is 2 * 2205 + 5 = 4415. A skipped or repeated block would shift it.
            const int64_t frame = static_cast<int64_t>(i) * c.queueFrames + 5;
            // Samples are interleaved, so frame 5 of the block sits at 5 * 2 for the left channel
            // and one further for the right.
            EXPECT_EQ(samples[10], testsupport::fixtureSample(frame, 0));
            EXPECT_EQ(samples[11], testsupport::fixtureSample(frame, 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AudioCacheSizeTest, ::testing::ValuesIn(kSizes),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioCacheTest, CallbacksAddedAfterLoadingAnswerAtOnceWithTheOutcome)
{
    const auto ready = load(wav("ok.wav", 0.2));
    const auto threeChannels = home.dir().path() / "three.wav";
    // Three channels make a well-formed file that the loader still refuses, which gives a FAILED
    // cache.
    ASSERT_TRUE(testsupport::writeAudioFile(threeChannels, testsupport::AudioContainer::WAV, 44100, 3, 441));
    const auto failed = load(threeChannels.string());
    ASSERT_EQ(ready->getState(), AudioCache::State::READY);
    ASSERT_EQ(failed->getState(), AudioCache::State::FAILED);
    EXPECT_EQ(failed->_alBufferId, AudioCache::INVALID_AL_BUFFER_ID);

    std::vector<std::string> calls;
    ready->addPlayCallback([&] { calls.push_back("play ready"); });
    // A play callback carries no outcome, so it runs for a failed cache too; whoever adds it has
    // to look at the state.
    failed->addPlayCallback([&] { calls.push_back("play failed"); });
    ready->addLoadCallback([&](bool ok) { calls.push_back(ok ? "load true" : "load false"); });
    failed->addLoadCallback([&](bool ok) { calls.push_back(ok ? "load true" : "load false"); });
    // The scheduler is not updated in between, so this order shows that each callback ran inside
    // the call that added it.
    EXPECT_EQ(calls, (std::vector<std::string> { "play ready", "play failed", "load true", "load false" }));
}

TEST_F(AudioCacheTest, ADestroyedCacheCallsNoLoadCallback)
{
    auto cache = std::make_shared<AudioCache>(scheduler);
    cache->setFileFullPath(wav("d.wav", 0.2));
    bool called = false;
    cache->addLoadCallback([&](bool) { called = true; });
    // Loading is complete after this line, but the callback's answer still waits for the
    // scheduler.
    cache->readDataTask(cache->getId());
    // Has to come between the load and the update: the queued answer must notice the mark when its
    // turn comes.
    cache->markDestroyed();
    // Would deliver the waiting answer if the cache were still wanted.
    scheduler->update(0.0f);
    EXPECT_FALSE(called);
}

class AudioStreamTest : public AudioCacheTest { };

TEST_F(AudioStreamTest, ALoopedStreamWrapsToTheStartAndSeeksStayWithinTheDuration)
{
    const std::string path = wav("long.wav", 60.0);
    const int id = AudioEngine::play2d(path, true);
    // Loading ends in the background and the start goes through the main-thread queue, so the
    // queue must be pumped before the state can change.
    ASSERT_TRUE(pumpUntil([id] { return AudioEngine::getState(id) == State::PLAYING; }));
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 60.0f);

    // seconds asked, accepted
    const struct {
        float seconds;
        bool accepted;
    } seeks[] = { { -0.1f, false }, { 60.0f, false }, { 75.0f, false }, { 0.0f, true }, { 59.8f, true } };
    // The order of the rows matters: the accepted 59.8 comes last and sets the position for the
    // steps below. The duration itself is already out of bounds.
    for (const auto& s : seeks)
        EXPECT_EQ(AudioEngine::setCurrentTime(id, s.seconds), s.accepted) << s.seconds;
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 59.8f);

    // Brings the stream to about 60.0 s, right at the end, so just a lower bound is checked.
    advance(0.2);
    EXPECT_GE(AudioEngine::getCurrentTime(id), 59.8f);
    // Now 0.5 s past the seek: 59.8 + 0.5 = 60.3, which wraps to about 0.3 s.
    advance(0.3);
    // Past the end the position starts again from the beginning, and the sound plays on.
    EXPECT_LT(AudioEngine::getCurrentTime(id), 1.0f);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    advance(1.0);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
}

TEST_F(AudioStreamTest, AStreamThatIsNotLoopedEndsWithItsFinishCallback)
{
    const std::string path = wav("long.wav", 60.0);
    const int id = AudioEngine::play2d(path);
    ASSERT_TRUE(pumpUntil([id] { return AudioEngine::getState(id) == State::PLAYING; }));
    // Leaves half a second to play, so the end falls between the advance to 0.4 s and the one to
    // 1.0 s.
    ASSERT_TRUE(AudioEngine::setCurrentTime(id, 59.5f));
    int calls = 0;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    advance(0.4);
    EXPECT_EQ(calls, 0);
    advance(0.6);
    EXPECT_EQ(calls, 1);
    // A finished sound is forgotten, and an ID without a sound answers ERROR.
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
}

TEST_F(AudioStreamTest, StoppingAPlayingStreamReturnsAndFreesItsSource)
{
    const std::string path = wav("long.wav", 60.0);
    const int id = AudioEngine::play2d(path, true);
    ASSERT_TRUE(pumpUntil([id] { return AudioEngine::getState(id) == State::PLAYING; }));
    advance(0.5);
    // Real time, not the manual clock: the check is that stop does not hang on the streaming
    // thread's wait.
    const auto start = std::chrono::steady_clock::now();
    AudioEngine::stop(id);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

} // namespace
