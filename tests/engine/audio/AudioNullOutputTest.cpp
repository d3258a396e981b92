// On openal-soft's null output (a real device that plays in real time, silently): sounds end by
// themselves, and a stopped stream first plays out what it had queued.
#include "AudioTestSupport.h"

namespace {

using engine::experimental::AudioDevice;
using engine::experimental::AudioEngine;
using State = engine::experimental::AudioEngine::AudioState;
using Steady = std::chrono::steady_clock;

class AudioNullOutputTest : public audiotest::AudioEngineFixture {
protected:
    AudioNullOutputTest()
        : AudioEngineFixture(false)
    {
    }

    // Runs the scheduler in real time until the condition holds.
    template <class Condition>
    bool runUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto end = Steady::now() + limit;
        auto last = Steady::now();
        while (!condition()) {
            if (Steady::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = Steady::now();
            scheduler->update(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        return true;
    }
};

TEST_F(AudioNullOutputTest, ASoundEndsInRealTimeWithItsCallback)
{
    ASSERT_TRUE(AudioEngine::lazyInit());
    ASSERT_NE(AudioDevice::current(), nullptr);
    EXPECT_FALSE(AudioDevice::current()->isLoopback());
    const int id = AudioEngine::play2d(wav("blip.wav", 0.15));
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    int calls = 0;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    const auto start = Steady::now();
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
    EXPECT_GE(Steady::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
}

TEST_F(AudioNullOutputTest, StoppingAPlayingStreamPlaysOutItsQueueWithinABound)
{
    const int id = AudioEngine::play2d(wav("long.wav", 60.0), true);
    ASSERT_TRUE(runUntil([id] { return AudioEngine::getState(id) == State::PLAYING; }));
    ASSERT_TRUE(runUntil([id] { return AudioEngine::getCurrentTime(id) > 0.2f; }));
    const auto start = Steady::now();
    AudioEngine::stop(id);
    const auto took = Steady::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(40));
    // The wait is bounded in polls; a loaded machine stretches each poll's sleep several times over.
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

} // namespace
