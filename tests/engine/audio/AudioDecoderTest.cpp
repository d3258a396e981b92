// AudioDecoder over files written at test time: formats by content, exact positions, refusals.
#include "engine/audio/AudioDecoder.h"

#include "tests/support/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using engine::experimental::AudioDecoder;
using testsupport::AudioContainer;

class AudioDecoderTest : public ::testing::Test {
protected:
    // Builds a path inside the test's own directory without creating the file, so a name that was
    // not written stands for a missing file.
    std::filesystem::path file(const char* name) const { return dir.path() / name; }
    testsupport::TempDir dir;
};

struct FormatCase {
    const char* name;
    AudioContainer container;
    int rate;
    int channels;
    // Counts frames, not samples: a stereo file holds twice as many 16-bit values.
    int64_t frames;
};

// Gives failure messages the row's name instead of the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioDecoderFormatTest : public AudioDecoderTest, public ::testing::WithParamInterface<FormatCase> { };

// name, container, sample rate, channels, frames
const FormatCase kFormats[] = {
    { "wav_mono_22k", AudioContainer::WAV, 22050, 1, 22050 },
    { "wav_stereo_44k", AudioContainer::WAV, 44100, 2, 50000 },
    { "wav_stereo_48k", AudioContainer::WAV, 48000, 2, 4800 },
    { "m4a_stereo_44k", AudioContainer::M4A, 44100, 2, 44100 },
    { "m4a_mono_32k", AudioContainer::M4A, 32000, 1, 40000 },
};

TEST_P(AudioDecoderFormatTest, OpensByContentAndReadsEveryFrameAsInterleavedShorts)
{
    const FormatCase& c = GetParam();
    // The name says nothing: the format comes from the bytes.
    const auto path = file("sound.bin");
    // Checked first, since a fixture that could not be written would look like a decoder that
    // cannot open.
    ASSERT_TRUE(testsupport::writeAudioFile(path, c.container, c.rate, c.channels, c.frames));

    AudioDecoder decoder;
    ASSERT_TRUE(decoder.open(path.c_str()));
    EXPECT_EQ(decoder.getSampleRate(), static_cast<uint32_t>(c.rate));
    EXPECT_EQ(decoder.getChannelCount(), static_cast<uint32_t>(c.channels));
    // Output is 16-bit whatever the container, so a frame takes 2 bytes per channel.
    EXPECT_EQ(decoder.getBytesPerFrame(), static_cast<uint32_t>(2 * c.channels));
    EXPECT_EQ(decoder.getTotalFrames(), static_cast<uint32_t>(c.frames));

    // The spare 5000 frames match the loop below: a read starts with total at most c.frames + 4000
    // and adds up to 1000.
    std::vector<int16_t> pcm(static_cast<std::size_t>(c.frames + 5000) * c.channels);
    uint32_t total = 0;
    for (;;) {
        // Lengths and return values count frames, while the pointer moves by samples, hence the
        // factor of channels.
        const uint32_t got = decoder.read(1000, reinterpret_cast<char*>(pcm.data() + total * c.channels));
        // Zero frames marks the end; a short read alone does not end the loop.
        if (got == 0)
            break;
        total += got;
        // Stops a decoder that never reports its end before it can write past the buffer.
        ASSERT_LE(total, c.frames + 4000);
    }
    // The position follows the frames delivered, even where padding carries it past the
    // container's count.
    EXPECT_EQ(decoder.tell(), total);
    if (c.container == AudioContainer::WAV) {
        EXPECT_EQ(total, c.frames);
        // Checks a sparse set of frames. The step of 997 shares no factor with the read size of
        // 1000, so the checked frames fall at changing places within the reads.
        for (int64_t f = 0; f < c.frames; f += 997) {
            for (int ch = 0; ch < c.channels; ++ch)
                ASSERT_EQ(pcm[f * c.channels + ch], testsupport::fixtureSample(f, ch)) << "frame " << f;
        }
    } else {
        // A lossy codec may add a few frames of padding; never fewer than the container's count.
        EXPECT_GE(total, c.frames);
        EXPECT_LE(total, c.frames + 2048);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioDecoderFormatTest, ::testing::ValuesIn(kFormats),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioDecoderTest, SeekIsExactToTheFrameInEveryDirection)
{
    const auto path = file("ramp.wav");
    constexpr int64_t kFrames = 44100 * 6;
    ASSERT_TRUE(testsupport::writeAudioFile(path, AudioContainer::WAV, 44100, 2, kFrames));
    AudioDecoder decoder;
    ASSERT_TRUE(decoder.open(path.c_str()));

    // Near ahead, far ahead, back, to the start, to the last frame.
    const uint32_t targets[] = { 10, 1000, 200000, 150001, 0, 44100 * 3 + 7, 1, kFrames - 1, 5 };
    // One decoder serves the whole list, so each seek starts from where the previous read stopped;
    // that is what makes the targets forward or backward jumps.
    for (uint32_t target : targets) {
        ASSERT_TRUE(decoder.seek(target)) << target;
        EXPECT_EQ(decoder.tell(), target);
        int16_t pcm[2 * 16] = {};
        // Near the end fewer frames are left: for the target kFrames - 1 a read of 16 must return
        // 1.
        const uint32_t want = std::min<uint32_t>(16, kFrames - target);
        ASSERT_EQ(decoder.read(16, reinterpret_cast<char*>(pcm)), want) << target;
        for (uint32_t i = 0; i < want; ++i) {
            // Each fixture sample follows from its frame and channel, so a seek that lands one
            // frame off is caught.
            ASSERT_EQ(pcm[2 * i], testsupport::fixtureSample(target + i, 0)) << target;
            ASSERT_EQ(pcm[2 * i + 1], testsupport::fixtureSample(target + i, 1)) << target;
        }
        EXPECT_EQ(decoder.tell(), target + want);
    }
    // The end itself is a position; past it is not.
    EXPECT_TRUE(decoder.seek(kFrames));
    // Room for exactly one stereo frame of two 16-bit samples.
    char one[4];
    // At the end a read delivers nothing, which is the same answer as for a failed read.
    EXPECT_EQ(decoder.read(1, one), 0u);
    EXPECT_FALSE(decoder.seek(kFrames + 10));
}

TEST_F(AudioDecoderTest, SeekInCompressedAudioLandsOnTheFrameAndMatchesAPlainRead)
{
    const auto path = file("tone.m4a");
    ASSERT_TRUE(testsupport::writeAudioFile(path, AudioContainer::M4A, 44100, 2, 44100 * 5));
    // Decodes the file once from front to back; that result is the reference for the seeks,
    // because a lossy codec does not return the samples that were written.
    AudioDecoder whole;
    ASSERT_TRUE(whole.open(path.c_str()));
    std::vector<int16_t> all(static_cast<std::size_t>(whole.getTotalFrames() + 4096) * 2);
    uint32_t total = 0;
    while (uint32_t got = whole.read(4096, reinterpret_cast<char*>(all.data() + total * 2)))
        total += got;

    // A second decoder, so that the seeks do not depend on the state the full read left behind.
    AudioDecoder decoder;
    ASSERT_TRUE(decoder.open(path.c_str()));
    // Alternates far and near targets, so two of the jumps go backwards and one ends at the very
    // first frame.
    for (uint32_t target : { 180000u, 3u, 100000u, 0u }) {
        ASSERT_TRUE(decoder.seek(target));
        EXPECT_EQ(decoder.tell(), target);
        int16_t pcm[2 * 8];
        ASSERT_EQ(decoder.read(8, reinterpret_cast<char*>(pcm)), 8u);
        // Walks 8 frames of 2 channels. A difference of 2 steps is allowed because decoding from a
        // seek point may round differently from a continuous decode.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(pcm[i], all[target * 2 + i], 2) << "target " << target << " sample " << i;
    }
}

TEST_F(AudioDecoderTest, RefusesWhatItCannotPlay)
{
    const auto threeChannels = file("surround.wav");
    ASSERT_TRUE(testsupport::writeAudioFile(threeChannels, AudioContainer::WAV, 44100, 3, 4410));
    const auto garbage = file("garbage.m4a");
    testsupport::writeGarbageFile(garbage, 20000);
    const auto truncated = file("truncated.m4a");
    ASSERT_TRUE(testsupport::writeAudioFile(truncated, AudioContainer::M4A, 44100, 2, 44100));
    // Half of a valid file: it still begins like an M4A but has lost its tail, so a check of the
    // first bytes alone would not refuse it.
    testsupport::truncateFile(truncated, std::filesystem::file_size(truncated) / 2);
    const auto empty = file("empty.wav");
    testsupport::writeFile(empty, "");

    // The last path is never written and covers a file that does not exist.
    for (const auto& path : { threeChannels, garbage, truncated, empty, file("missing.wav") }) {
        // A new decoder for each path, so values from an earlier file cannot hide a failure.
        AudioDecoder decoder;
        EXPECT_FALSE(decoder.open(path.c_str())) << path;
        EXPECT_FALSE(decoder.isOpened());
        // After a refused open the details must read as 0, not as what was found before the
        // refusal.
        EXPECT_EQ(decoder.getTotalFrames(), 0u);
        EXPECT_EQ(decoder.getChannelCount(), 0u);
    }
    AudioDecoder decoder;
    EXPECT_FALSE(decoder.open(""));
    EXPECT_FALSE(decoder.open(nullptr));
}

TEST_F(AudioDecoderTest, CallsOnAClosedDecoderOrWithBadArgumentsFail)
{
    AudioDecoder closed;
    char buffer[64] = {};
    // The buffer is valid, so the missing open is the one reason for the 0.
    EXPECT_EQ(closed.read(4, buffer), 0u);
    EXPECT_FALSE(closed.seek(0));
    // A closed decoder has no position, and this value keeps it apart from frame 0, which is a
    // real one.
    EXPECT_EQ(closed.tell(), AudioDecoder::INVALID_FRAME_INDEX);

    const auto path = file("short.wav");
    ASSERT_TRUE(testsupport::writeAudioFile(path, AudioContainer::WAV, 8000, 1, 100));
    AudioDecoder decoder;
    ASSERT_TRUE(decoder.open(path.c_str()));
    EXPECT_EQ(decoder.read(0, buffer), 0u);
    // The marker for no position is refused as a length too, rather than being taken as a very
    // large count.
    EXPECT_EQ(decoder.read(AudioDecoder::INVALID_FRAME_INDEX, buffer), 0u);
    EXPECT_EQ(decoder.read(4, nullptr), 0u);
    EXPECT_FALSE(decoder.seek(AudioDecoder::INVALID_FRAME_INDEX));
    // None of the refused calls above may move the position.
    EXPECT_EQ(decoder.tell(), 0u);

    // A fixed read past the end zero-fills the rest and says how much was real.
    ASSERT_TRUE(decoder.seek(90));
    int16_t pcm[20];
    // Filled with 7 so that the zeros checked below can come from the call alone.
    std::fill(std::begin(pcm), std::end(pcm), int16_t { 7 });
    // The file has 100 frames and reading starts at 90, so 10 of the 20 are real.
    EXPECT_EQ(decoder.readFixedFrames(20, reinterpret_cast<char*>(pcm)), 10u);
    // Index 9 is the last real frame, 90 + 9 = 99; index 10 is the first filled one.
    EXPECT_EQ(pcm[9], testsupport::fixtureSample(99, 0));
    EXPECT_EQ(pcm[10], 0);
    EXPECT_EQ(pcm[19], 0);

    decoder.close();
    EXPECT_FALSE(decoder.isOpened());
    // Closing also clears the details of the file, as if it had never been opened.
    EXPECT_EQ(decoder.getSampleRate(), 0u);
}

} // namespace
