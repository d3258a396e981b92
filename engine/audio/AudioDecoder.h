// AudioDecoder: one audio file opened for reading as 16-bit interleaved PCM at the file's own
// sample rate and channel count (mono or stereo; more channels are refused). The container is
// recognised by its content, not by the file name.
//
// Positions are frame indexes: seek and tell are exact to the frame, counted from the first frame
// the file plays. The frame count is the container's; a file may hold a few more or fewer.
// Thread note: one decoder belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <memory>

namespace engine::experimental {

class AudioDecoder {
public:
    static constexpr uint32_t INVALID_FRAME_INDEX = 0xFFFFFFFFu;

    AudioDecoder();
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    [[nodiscard]] bool open(const char* path);
    // Frames decoded into pcmBuf (framesToRead x bytes per frame bytes), 0 at the end or on failure.
    uint32_t read(uint32_t framesToRead, char* pcmBuf);
    // Reads until framesToRead frames are in or the file ends; zero-fills the rest of the span.
    uint32_t readFixedFrames(uint32_t framesToRead, char* pcmBuf);
    // A frame at or before the container's frame count; past the content's real end it leaves
    // the decoder at the end, so reads answer 0.
    bool seek(uint32_t frameOffset);
    uint32_t tell() const;
    void close();

    bool isOpened() const { return _isOpened; }
    uint32_t getTotalFrames() const { return _totalFrames; }
    uint32_t getBytesPerFrame() const { return _bytesPerFrame; }
    uint32_t getSampleRate() const { return _sampleRate; }
    uint32_t getChannelCount() const { return _channelCount; }

private:
    struct Stream;

    bool skipTo(uint64_t frame);
    bool reopen();

    std::unique_ptr<Stream> _stream;
    bool _isOpened = false;
    uint32_t _totalFrames = 0;
    uint32_t _bytesPerFrame = 0;
    uint32_t _sampleRate = 0;
    uint32_t _channelCount = 0;
};

} // namespace engine::experimental
