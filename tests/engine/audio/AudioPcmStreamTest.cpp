// The PCM stream for the video player: its played position on engine time, underruns, stop,
// and the silent stand-in when no output exists at all.
#include "AudioTestSupport.h"

#include "engine/audio/AudioPcmStream.h"

#include <vector>

namespace {

using engine::experimental::AudioDevice;
using engine::experimental::AudioEngine;
using engine::experimental::AudioPcmStream;

class AudioPcmStreamTest : public audiotest::AudioEngineFixture {
protected:
    static std::vector<int16_t> tone(int rate, int channels, double seconds)
    {
        return std::vector<int16_t>(static_cast<std::size_t>(rate * seconds) * channels, 1000);
    }
};

TEST_F(AudioPcmStreamTest, RefusesFormatsItCannotPlay)
{
    // rate, channels
    const std::pair<int, int> refused[] = { { 0, 2 }, { -44100, 1 }, { 44100, 0 }, { 44100, 3 } };
    for (const auto& [rate, channels] : refused)
        EXPECT_EQ(AudioPcmStream::create(rate, channels), nullptr) << rate << " " << channels;
    EXPECT_NE(AudioPcmStream::create(22050, 1), nullptr);
}

TEST_F(AudioPcmStreamTest, PositionFollowsEngineTimeStopsAtWhatWasPushedAndFreezesOnStop)
{
    // Beside a full set of effects: the stream is not one of their sources.
    const std::string effect = wav("effect.wav", 5.0);
    for (int i = 0; i < AudioEngine::MAX_AUDIO_INSTANCES; ++i)
        ASSERT_NE(AudioEngine::play2d(effect), AudioEngine::INVALID_AUDIO_ID);

    auto stream = AudioPcmStream::create(48000, 2);
    ASSERT_NE(stream, nullptr);
    EXPECT_DOUBLE_EQ(stream->getPlayedSeconds(), 0.0);
    const auto half = tone(48000, 2, 0.5);
    ASSERT_TRUE(stream->push(half.data(), half.size() / 2));
    advance(0.2);
    EXPECT_NEAR(stream->getPlayedSeconds(), 0.2, 0.02);
    // Runs dry at what was pushed, and goes on when more comes.
    advance(0.5);
    EXPECT_NEAR(stream->getPlayedSeconds(), 0.5, 1e-9);
    ASSERT_TRUE(stream->push(half.data(), half.size() / 2));
    advance(0.25);
    EXPECT_NEAR(stream->getPlayedSeconds(), 0.75, 0.02);

    stream->stop();
    const double stoppedAt = stream->getPlayedSeconds();
    EXPECT_NEAR(stoppedAt, 0.75, 0.02);
    EXPECT_FALSE(stream->push(half.data(), half.size() / 2));
    advance(0.2);
    EXPECT_DOUBLE_EQ(stream->getPlayedSeconds(), stoppedAt);
    EXPECT_FALSE(stream->push(nullptr, 10));
}

TEST_F(AudioPcmStreamTest, WithoutAnyOutputItIsSilentAndStillAdvances)
{
    AudioDevice::setOpenMode(AudioDevice::OpenMode::NONE);
    auto stream = AudioPcmStream::create(44100, 1);
    ASSERT_NE(stream, nullptr);
    const auto second = tone(44100, 1, 1.0);
    ASSERT_TRUE(stream->push(second.data(), second.size()));
    clock.advanceSeconds(0.4);
    EXPECT_NEAR(stream->getPlayedSeconds(), 0.4, 1e-6);
    clock.advanceSeconds(2.0);
    EXPECT_NEAR(stream->getPlayedSeconds(), 1.0, 1e-6);
    ASSERT_TRUE(stream->push(second.data(), second.size() / 2));
    clock.advanceSeconds(0.25);
    EXPECT_NEAR(stream->getPlayedSeconds(), 1.25, 1e-6);
    stream->stop();
    clock.advanceSeconds(1.0);
    EXPECT_NEAR(stream->getPlayedSeconds(), 1.25, 1e-6);
}

} // namespace
