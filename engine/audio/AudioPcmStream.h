// AudioPcmStream: a source of pushed PCM on the engine's OpenAL context, for the video player.
// It plays interleaved 16-bit samples in the order pushed and tells how much has been played,
// which the player follows to keep the picture in step. It is not one of the audio engine's 24
// effect sources. With no sound output at all it stays silent and its position still advances
// (on the clock seam), never past what was pushed.
// Thread note: create and destroy on the main thread (they open and close the shared device);
// push, getPlayedSeconds and stop may be called from any thread and are serialised inside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::experimental {

class AudioDevice;

class AudioPcmStream {
public:
    // channels: 1 or 2; null for anything else or a rate that is not positive.
    static std::unique_ptr<AudioPcmStream> create(int sampleRate, int channels);
    ~AudioPcmStream();
    AudioPcmStream(const AudioPcmStream&) = delete;
    AudioPcmStream& operator=(const AudioPcmStream&) = delete;

    // Queues frames for playing after what was pushed before; playing (re)starts by itself.
    // False after stop, or for no samples.
    bool push(const int16_t* interleaved, size_t frames);
    // Seconds played since the first push.
    double getPlayedSeconds() const;
    // Ends playing; the position stays where it was.
    void stop();

private:
    AudioPcmStream(int sampleRate, int channels);
    // Takes the played buffers off the queue and counts them. Holds _mutex.
    void reclaim() const;
    // The position of a stream without a source, moved on to now. Holds _mutex.
    void advanceVirtual() const;

    const int _sampleRate;
    const int _channels;
    AudioDevice* _device = nullptr;
    unsigned int _source = 0;
    bool _hasSource = false;
    bool _stopped = false;
    mutable std::mutex _mutex;
    mutable std::deque<std::pair<unsigned int, size_t>> _queued; // buffer, frames
    mutable std::vector<unsigned int> _spareBuffers;
    mutable uint64_t _playedFrames = 0;
    // Without a source: frames pushed, and when the position was last moved on.
    uint64_t _pushedFrames = 0;
    mutable int64_t _lastTickMicroseconds = -1;
    mutable double _virtualPlayed = 0.0;
};

} // namespace engine::experimental
