/*
 * Plays pushed samples through one OpenAL source, giving each push a buffer of its own and reusing
 * played ones. The position is the frames of buffers taken off the queue plus the offset into what
 * is still queued. When no source could be made, a counter driven by the clock replaces it.
 * Pushing, asking the position and stopping share one mutex, and stop is final.
 */
#include "engine/audio/AudioPcmStream.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/CCClock.h"

#include <AL/al.h>

#include <algorithm>

namespace engine::experimental {

std::unique_ptr<AudioPcmStream> AudioPcmStream::create(int sampleRate, int channels)
{
    if (sampleRate <= 0 || (channels != 1 && channels != 2))
        return nullptr;
    return std::unique_ptr<AudioPcmStream>(new AudioPcmStream(sampleRate, channels));
}

// A missing device or source is not an error: _hasSource stays false and the stream runs silently.
AudioPcmStream::AudioPcmStream(int sampleRate, int channels)
    : _sampleRate(sampleRate)
    , _channels(channels)
{
    _device = AudioDevice::acquire();
    if (!_device)
        return;
    alGetError();
    alGenSources(1, &_source);
    _hasSource = alGetError() == AL_NO_ERROR;
    if (_hasSource) {
        // Plain, unpositioned output at the listener.
        alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

// stop deletes the source and buffers, which must happen while the device is still held.
AudioPcmStream::~AudioPcmStream()
{
    stop();
    if (_device)
        AudioDevice::release();
}

void AudioPcmStream::reclaim() const
{
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !_queued.empty()) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        // AL hands back only the buffer's name; its frame count comes from _queued, which mirrors
        // the AL queue, oldest first.
        _playedFrames += _queued.front().second;
        _queued.pop_front();
        _spareBuffers.push_back(buffer);
    }
}

void AudioPcmStream::advanceVirtual() const
{
    const int64_t now = Clock::getInstance()->steadyMicroseconds();
    if (_lastTickMicroseconds >= 0) {
        const double frames = static_cast<double>(now - _lastTickMicroseconds) * 1e-6 * _sampleRate;
        // Capped at what was pushed: at 48000 Hz, one second after the last tick with 24000 frames
        // pushed, the position stops at 24000. The first call only records the time.
        _virtualPlayed = std::min(_virtualPlayed + std::max(frames, 0.0), static_cast<double>(_pushedFrames));
    }
    _lastTickMicroseconds = now;
}

bool AudioPcmStream::push(const int16_t* interleaved, size_t frames)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stopped || !interleaved || frames == 0)
        return false;
    if (!_hasSource) {
        // Moves the position on before the new frames count, so time spent waiting with nothing to
        // play is not credited to them.
        advanceVirtual();
        _pushedFrames += frames;
        return true;
    }
    reclaim();
    ALuint buffer = 0;
    if (!_spareBuffers.empty()) {
        buffer = _spareBuffers.back();
        _spareBuffers.pop_back();
    } else {
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return false;
    }
    const size_t bytes = frames * static_cast<size_t>(_channels) * sizeof(int16_t);
    // AL copies the samples, so the caller may reuse its memory after push returns. 1024 stereo
    // frames make 4096 bytes.
    alBufferData(buffer, _channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, interleaved,
        static_cast<ALsizei>(bytes), _sampleRate);
    alSourceQueueBuffers(_source, 1, &buffer);
    _queued.emplace_back(buffer, frames);
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // First push, or the queue ran dry before this one came.
    if (state != AL_PLAYING)
        alSourcePlay(_source);
    return true;
}

double AudioPcmStream::getPlayedSeconds() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_hasSource) {
        if (!_stopped)
            advanceVirtual();
        return _virtualPlayed / _sampleRate;
    }
    // The source is gone after stop, which left the final position in _playedFrames.
    if (_stopped)
        return static_cast<double>(_playedFrames) / _sampleRate;
    reclaim();
    ALint offset = 0;
    alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
    return static_cast<double>(_playedFrames + static_cast<uint64_t>(std::max(offset, 0))) / _sampleRate;
}

void AudioPcmStream::stop()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stopped)
        return;
    if (_hasSource) {
        reclaim();
        // The offset is read before alSourceStop, which resets it; otherwise the part of the queue
        // already heard would be lost from the position.
        ALint offset = 0;
        alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
        _playedFrames += static_cast<uint64_t>(std::max(offset, 0));
        alSourceStop(_source);
        // Detaches the whole queue, since AL refuses to delete buffers still attached to a source.
        alSourcei(_source, AL_BUFFER, 0);
        for (const auto& entry : _queued)
            _spareBuffers.push_back(entry.first);
        _queued.clear();
        if (!_spareBuffers.empty())
            alDeleteBuffers(static_cast<ALsizei>(_spareBuffers.size()), _spareBuffers.data());
        _spareBuffers.clear();
        alDeleteSources(1, &_source);
    } else {
        advanceVirtual();
    }
    _stopped = true;
}

} // namespace engine::experimental
