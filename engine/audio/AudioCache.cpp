/*
 * Decodes one audio file to PCM and reports the outcome to whoever waits for it. readDataTask
 * chooses between a whole-file OpenAL buffer and the opening blocks of a stream, settles the state
 * as READY or FAILED, then runs the play callbacks on its own thread and queues the load callbacks
 * on the scheduler. The add methods store a callback or call it at once, depending on that state.
 * The file path must be set before the task runs, and the shared destroyed flag is polled between
 * blocks so that a task can end early.
 */
#include "engine/audio/AudioCache.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/CCScheduler.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine::experimental {

namespace {

// Atomic so that caches built on different threads get distinct ids; the first id is 1.
std::atomic<uint32_t> s_cacheIdCounter { 0 };

} // namespace

AudioCache::AudioCache(Scheduler* scheduler)
    : _scheduler(scheduler)
    , _isDestroyed(std::make_shared<std::atomic<bool>>(false))
    , _id(++s_cacheIdCounter)
{
}

AudioCache::~AudioCache()
{
    // The flag is raised before the mutex is taken, so a task that holds the mutex can notice it
    // and leave early.
    _isDestroyed->store(true);
    std::lock_guard<std::mutex> lock(_readDataTaskMutex);
    if (_state == State::READY) {
        // A streamed cache is READY without an OpenAL buffer, so the id is checked first.
        if (_alBufferId != INVALID_AL_BUFFER_ID && alIsBuffer(_alBufferId))
            alDeleteBuffers(1, &_alBufferId);
    } else {
        audioLog("W/AudioCache (144): AudioCache (%p), id=%u, buffer isn't ready, state=%d\n", static_cast<void*>(this),
            _id, static_cast<int>(_state.load()));
    }
    // Queue buffers are allocated only after this count is set. Some may still be null after a
    // failed allocation, which free accepts.
    if (_queBufferFrames > 0) {
        for (char*& buffer : _queBuffers) {
            std::free(buffer);
            buffer = nullptr;
        }
    }
    std::free(_pcmData);
}

void AudioCache::markDestroyed()
{
    _isDestroyed->store(true);
}

// The do/while(false) block lets each failure break out to the shared cleanup below it, where any
// state other than READY becomes FAILED.
void AudioCache::readDataTask(uint32_t selfId)
{
    std::lock_guard<std::mutex> lock(_readDataTaskMutex);
    _state = State::LOADING;

    AudioDecoder decoder;
    do {
        if (!decoder.open(_fileFullPath.c_str()))
            break;
        const uint32_t reportedFrames = decoder.getTotalFrames();
        const uint32_t bytesPerFrame = decoder.getBytesPerFrame();
        const uint32_t sampleRate = decoder.getSampleRate();
        const uint32_t channelCount = decoder.getChannelCount();

        _format = channelCount < 2 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        _sampleRate = static_cast<int>(sampleRate);
        _duration = static_cast<float>(reportedFrames) / static_cast<float>(sampleRate);
        _totalFrames = reportedFrames;
        // The product is widened to 64 bits first, because a large frame count times the frame
        // size can exceed 32 bits.
        uint64_t dataSize = static_cast<uint64_t>(bytesPerFrame) * reportedFrames;

        // For 16-bit stereo at 44100 Hz the limit is reached at about 59 seconds.
        if (dataSize > PCM_DATA_CACHE_MAX_SIZE) {
            // At 44100 Hz this is 2205 frames, or 8820 bytes per stereo block. A rate below 20 Hz
            // rounds down to zero.
            _queBufferFrames = static_cast<uint32_t>(sampleRate * QUEUE_BUFFER_TIME_STEP);
            if (_queBufferFrames == 0) {
                audioLog("E/AudioCache (284): (_queBufferFrames == 0) failed, message: _queBufferFrames == 0");
                break;
            }
            const uint32_t queBufferBytes = bytesPerFrame * _queBufferFrames;
            for (int i = 0; i < QUEUE_BUFFER_NUM; ++i) {
                _queBuffers[i] = static_cast<char*>(std::calloc(queBufferBytes, 1));
                _queBufferSize[i] = static_cast<int>(queBufferBytes);
                if (_queBuffers[i])
                    decoder.readFixedFrames(_queBufferFrames, _queBuffers[i]);
            }
            if (std::any_of(std::begin(_queBuffers), std::end(_queBuffers), [](char* b) { return b == nullptr; }))
                break;
            _state = State::READY;
            break;
        }

        // One read covers up to 150 ms, 6615 frames at 44100 Hz, which also sets how often the
        // destroyed flag is looked at.
        const uint32_t framesToReadOnce
            = std::min(reportedFrames, static_cast<uint32_t>(sampleRate * QUEUE_BUFFER_TIME_STEP * QUEUE_BUFFER_NUM));
        if (framesToReadOnce == 0)
            break;

        // The container's count may be short: whatever follows it is read too and kept.
        if (!decoder.seek(reportedFrames)) {
            audioLog("E/AudioCache (192): (!decoder.seek(totalFrames)) failed, message: AudioDecoder::seek(%u) error\n",
                reportedFrames);
            break;
        }
        std::vector<char> tail;
        std::vector<char> block(static_cast<std::size_t>(framesToReadOnce) * bytesPerFrame);
        uint64_t adjustFrames = 0;
        for (;;) {
            const uint32_t got = decoder.read(framesToReadOnce, block.data());
            if (got == 0)
                break;
            tail.insert(tail.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got) * bytesPerFrame);
            adjustFrames += got;
            // This leaves only the inner loop; the check after the allocation ends the task.
            if (_isDestroyed->load())
                break;
        }
        uint64_t totalFrames = reportedFrames;
        if (adjustFrames > 0) {
            totalFrames = reportedFrames + adjustFrames;
            // The sum is kept in 64 bits and must stay below the invalid-index marker before it is
            // narrowed to 32 bits.
            if (totalFrames >= AudioDecoder::INVALID_FRAME_INDEX)
                break;
            _totalFrames = static_cast<uint32_t>(totalFrames);
            dataSize = totalFrames * bytesPerFrame;
        }
        if (!decoder.seek(0)) {
            audioLog("E/AudioCache (224): (!decoder.seek(0)) failed, message: AudioDecoder::seek(0) failed!");
            break;
        }
        _pcmData = static_cast<char*>(std::calloc(static_cast<std::size_t>(dataSize), 1));
        if (!_pcmData)
            break;
        // The tail goes right behind the reported frames: with 1000 reported frames of 4 bytes it
        // starts at byte 4000.
        if (!tail.empty())
            std::memcpy(_pcmData + static_cast<std::size_t>(reportedFrames) * bytesPerFrame, tail.data(), tail.size());
        if (_isDestroyed->load())
            break;

        const uint32_t firstFrames = static_cast<uint32_t>(std::min<uint64_t>(totalFrames, framesToReadOnce));
        const uint32_t firstRead = decoder.readFixedFrames(firstFrames, _pcmData);
        _framesRead += firstRead;
        if (_isDestroyed->load())
            break;
        uint64_t remaining = totalFrames - firstRead;
        bool destroyed = false;
        while (_framesRead < reportedFrames) {
            uint32_t frames = static_cast<uint32_t>(std::min<uint64_t>(remaining, framesToReadOnce));
            // Reading stops at the reported count, so the tail already copied behind it is not
            // overwritten.
            frames = std::min(frames, reportedFrames - _framesRead);
            if (frames == 0)
                break;
            const uint32_t got = decoder.read(frames, _pcmData + static_cast<std::size_t>(_framesRead) * bytesPerFrame);
            if (got == 0)
                break;
            _framesRead += got;
            remaining -= got;
            if (_isDestroyed->load()) {
                destroyed = true;
                break;
            }
        }
        if (destroyed)
            break;
        // If decoding ended short of the reported count, the gap before the tail is filled with
        // silence.
        if (_framesRead < reportedFrames) {
            std::memset(_pcmData + static_cast<std::size_t>(_framesRead) * bytesPerFrame, 0,
                static_cast<std::size_t>(reportedFrames - _framesRead) * bytesPerFrame);
        }
        _framesRead += static_cast<uint32_t>(adjustFrames);

        // Clears any earlier error, so that the next alGetError speaks for alGenBuffers alone.
        alGetError();
        alGenBuffers(1, &_alBufferId);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR) {
            audioLog("E/AudioCache (271): %s: attaching audio to buffer fail: %x\n",
                "void engine::experimental::AudioCache::readDataTask(unsigned int)", error);
            _alBufferId = INVALID_AL_BUFFER_ID;
            break;
        }
        // OpenAL copies the samples, which is why the PCM can be freed at the end of the task.
        alBufferData(_alBufferId, _format, _pcmData, static_cast<ALsizei>(dataSize), _sampleRate);
        if (alGetError() != AL_NO_ERROR)
            break;
        _state = State::READY;
        // Waiting players are started before the cleanup. The later call then finds an empty list
        // here, but it serves the streamed and failed cases.
        invokingPlayCallbacks();
    } while (false);

    std::free(_pcmData);
    _pcmData = nullptr;
    decoder.close();
    if (_state != State::READY) {
        _state = State::FAILED;
        // The destructor deletes the buffer only in the READY state, so a failed load has to
        // release it here.
        if (_alBufferId != INVALID_AL_BUFFER_ID && alIsBuffer(_alBufferId)) {
            alDeleteBuffers(1, &_alBufferId);
            _alBufferId = INVALID_AL_BUFFER_ID;
        }
    }
    (void)selfId;
    invokingPlayCallbacks();
    invokingLoadCallbacks();
    _isLoadingFinished = true;
}

void AudioCache::addPlayCallback(const std::function<void()>& callback)
{
    // The state is read under the same mutex that guards the draining of the list. A callback is
    // therefore either stored before the final drain or sees the settled state and runs at once.
    // It runs with the mutex held, so it must not add a play callback to the same cache.
    std::lock_guard<std::mutex> lock(_playCallbackMutex);
    switch (_state.load()) {
    case State::INITIAL:
    case State::LOADING:
        _playCallbacks.push_back(callback);
        break;
    case State::READY:
    case State::FAILED:
        callback();
        break;
    default:
        audioLog("E/AudioCache (344): Invalid state: %d\n", static_cast<int>(_state.load()));
        break;
    }
}

// No lock is taken, as the list is touched only on the main thread. A callback stored while
// loading is picked up by the function that invokingLoadCallbacks queues after the state has
// settled.
void AudioCache::addLoadCallback(const std::function<void(bool)>& callback)
{
    switch (_state.load()) {
    case State::INITIAL:
    case State::LOADING:
        _loadCallbacks.push_back(callback);
        break;
    case State::READY:
        callback(true);
        break;
    case State::FAILED:
        callback(false);
        break;
    default:
        audioLog("E/AudioCache (378): Invalid state: %d\n", static_cast<int>(_state.load()));
        break;
    }
}

void AudioCache::invokingPlayCallbacks()
{
    std::lock_guard<std::mutex> lock(_playCallbackMutex);
    for (auto& callback : _playCallbacks)
        callback();
    _playCallbacks.clear();
}

void AudioCache::invokingLoadCallbacks()
{
    // For a destroyed cache, or without a scheduler, the stored load callbacks are not called.
    if (_isDestroyed->load() || !_scheduler)
        return;
    std::shared_ptr<std::atomic<bool>> destroyed = _isDestroyed;
    // Holding a shared pointer keeps the cache alive until the queued function has run; this
    // requires that a shared_ptr already owns the cache.
    std::shared_ptr<AudioCache> self = shared_from_this();
    _scheduler->performFunctionInMainThread([destroyed, self] {
        // The cache may have been marked destroyed between queueing and running, so the flag is
        // tested again.
        if (destroyed->load())
            return;
        // A callback may add another (a preload from a load callback); take the list first.
        auto callbacks = std::move(self->_loadCallbacks);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        self->_loadCallbacks.clear();
        const bool ready = self->_state == State::READY;
        for (auto& callback : callbacks)
            callback(ready);
    });
}

} // namespace engine::experimental
