// Sound files for the audio tests, written at test time with FFmpeg's own muxers and encoders:
// PCM WAV, AAC in MP4 (".m4a"), and damaged files. No sound asset is ever shipped.
#pragma once

#include <cstdint>
#include <filesystem>

namespace testsupport {

enum class AudioContainer {
    WAV, // 16-bit PCM
    M4A, // AAC in MP4
};

// The value of sample (frame, channel) in a PCM WAV written by writeAudioFile: a ramp that
// differs per frame and per channel, so that a position can be read back from the samples.
int16_t fixtureSample(int64_t frame, int channel);

// Writes frames frames of channels channels at sampleRate. WAV holds fixtureSample values; M4A a
// quiet tone. Returns false (and leaves no file) when the encoder is not available.
bool writeAudioFile(
    const std::filesystem::path& path, AudioContainer container, int sampleRate, int channels, int64_t frames);

// Keeps the first bytes of a file and drops the rest.
void truncateFile(const std::filesystem::path& path, std::uintmax_t bytes);
// Bytes that are no audio format at all.
void writeGarbageFile(const std::filesystem::path& path, std::size_t bytes);

} // namespace testsupport
