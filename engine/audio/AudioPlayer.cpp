/*
 * Plays one cached sound on one OpenAL source, either from a single static buffer or from a queue
 * of three buffers that a decoding thread keeps full. play2d picks the way by the cache's queue
 * size, fills the source and starts it; for a queue it also starts rotateBufferThread, which
 * replaces used blocks until the file ends or the player is destroyed. Atomic flags carry loop,
 * seek and wake-up requests to that thread. destroy raises _isDestroyed first, then waits for
 * play2d and the thread before it stops and detaches the source.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioCache.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLog.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace engine::experimental {

namespace {

std::atomic<uint32_t> s_playerIdCounter { 0 };

// NOTE: the waits below are counted in polls, not read from a clock: they bound waits for other
// threads and for OpenAL's mixer, which follow real time whatever clock the engine runs on.
// A stopped stream plays out its queue (three 50 ms blocks) within 150 polls of 2 ms.
constexpr int kPlayOutPolls = 150;
// 150 polls of 2 ms give at least 300 ms, twice the 150 ms that three full blocks hold.
constexpr auto kPlayOutPoll = std::chrono::milliseconds(2);
// The refill thread gets 500 polls of 0.2 ms before a loopback slice.
constexpr int kRefillPolls = 500;
// 500 polls of 0.2 ms bound the wait at roughly 100 ms, plus whatever the sleeps overrun.
constexpr auto kRefillPoll = std::chrono::microseconds(200);

bool sourceIsPlaying(ALuint source)
{
    // Starts as stopped, so a query that writes nothing counts as not playing and ends the wait
    // loops.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Whether waiting lets OpenAL advance: a loopback device renders only on the main thread, and
// nothing plays without a current context.
bool outputAdvancesWhileWaiting()
{
    if (!alcGetCurrentContext())
        return false;
    AudioDevice* device = AudioDevice::current();
    return device && !device->isLoopback();
}

} // namespace

AudioPlayer::AudioPlayer()
    : _id(++s_playerIdCounter)
{
}

AudioPlayer::~AudioPlayer()
{
    // Must come before the buffers are deleted: OpenAL refuses to delete a buffer that is still
    // attached to a source, and destroy detaches them.
    destroy();
    if (_streamingSource)
        alDeleteBuffers(3, _bufferIds);
}

void AudioPlayer::destroy()
{
    // The flag goes up before the lock below is taken, so a play2d that gets in later stops at its
    // own check instead of starting a thread nobody would join. Further calls, the destructor's
    // included, return here.
    if (_isDestroyed.exchange(true))
        return;

    // NOTE: no wait for a cache that is still loading: its task ends on its own, and the play
    // callback it runs finds this player retired.

    // A play2d running on a worker finishes first.
    {
        std::lock_guard<std::mutex> lock(_play2dMutex);
    }

    if (_streamingSource && _rotateBufferThread) {
        // A notification is lost if the thread is not waiting at that moment, so it is repeated
        // until the thread reports its exit.
        while (!_isRotateThreadExited) {
            _sleepCondition.notify_one();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (_rotateBufferThread->joinable())
            _rotateBufferThread->join();
        delete _rotateBufferThread;
        _rotateBufferThread = nullptr;

        if (sourceIsPlaying(_alSource)) {
            // A looping source never counts its buffers as processed, which would keep the wait
            // below from ending early.
            alSourcei(_alSource, AL_LOOPING, AL_FALSE);
            if (outputAdvancesWhileWaiting()) {
                // The queued audio plays out first, within a bound.
                ALint processed = 0;
                // With the thread joined nothing is requeued, so the count climbs to 3 as the
                // remaining blocks play out.
                alGetSourcei(_alSource, AL_BUFFERS_PROCESSED, &processed);
                for (int poll = 0; processed < 3 && poll < kPlayOutPolls && sourceIsPlaying(_alSource); ++poll) {
                    std::this_thread::sleep_for(kPlayOutPoll);
                    alGetSourcei(_alSource, AL_BUFFERS_PROCESSED, &processed);
                }
            }
        }
    }

    alSourceStop(_alSource);
    // Detaching also unqueues every queued buffer.
    alSourcei(_alSource, AL_BUFFER, 0);
    _removeByEngine = true;
    _ready = false;
}

void AudioPlayer::setCache(std::shared_ptr<AudioCache> cache)
{
    _audioCache = std::move(cache);
}

bool AudioPlayer::play2d()
{
    std::lock_guard<std::mutex> lock(_play2dMutex);
    bool ok = false;
    do {
        if (!_audioCache || _audioCache->getState() != AudioCache::State::READY) {
            audioLog("E/AudioPlayer (176): alBuffer isn't ready for play!");
            break;
        }
        // Clearing the buffer resets the source's type, so that it can take either a static buffer
        // or a queue.
        alSourcei(_alSource, AL_BUFFER, 0);
        alSourcef(_alSource, AL_PITCH, 1.0f);
        alSourcef(_alSource, AL_GAIN, _volume);
        // Stays off for a queue, where AL_LOOPING would repeat the queued blocks; there the refill
        // thread loops by seeking the decoder.
        alSourcei(_alSource, AL_LOOPING, AL_FALSE);

        if (_audioCache->_queBufferFrames != 0) {
            // Drops any older error, so that the check below judges alGenBuffers alone.
            alGetError();
            alGenBuffers(3, _bufferIds);
            const ALenum error = alGetError();
            if (error != AL_NO_ERROR) {
                audioLog("E/AudioPlayer (207): %s:alGenBuffers error code:%x\n",
                    "bool engine::experimental::AudioPlayer::play2d()", error);
                break;
            }
            for (int i = 0; i < 3; ++i) {
                alBufferData(_bufferIds[i], _audioCache->_format, _audioCache->_queBuffers[i],
                    _audioCache->_queBufferSize[i], _audioCache->_sampleRate);
            }
            // From here on the destructor owns the three buffers' deletion, even if the play is
            // abandoned below.
            _streamingSource = true;
        } else if (_loop) {
            alSourcei(_alSource, AL_LOOPING, AL_TRUE);
        }

        {
            // Held until the source has started: the new thread can make one pass over a silent
            // source, then blocks on this mutex until alSourcePlay is done.
            std::lock_guard<std::mutex> sleepLock(_sleepMutex);
            if (_isDestroyed)
                break;
            if (_streamingSource) {
                alSourceQueueBuffers(_alSource, 3, _bufferIds);
                // The cache already supplied the first three blocks, so the thread decodes from
                // the fourth: with 2205 frames a block it starts at frame 6615.
                const int offsetFrame = static_cast<int>(3 * _audioCache->_queBufferFrames);
                _rotateBufferThread = new std::thread(&AudioPlayer::rotateBufferThread, this, offsetFrame);
            } else {
                alSourcei(_alSource, AL_BUFFER, static_cast<ALint>(_audioCache->_alBufferId));
            }
            alGetError();
            alSourcePlay(_alSource);
        }
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR) {
            audioLog("E/AudioPlayer (237): %s:alSourcePlay error code:%x\n",
                "bool engine::experimental::AudioPlayer::play2d()", error);
            break;
        }
        _ready = true;
        ok = true;
    } while (false);
    if (!ok)
        _removeByEngine = true;
    return ok;
}

void AudioPlayer::rotateBufferThread(int offsetFrame)
{
    AudioDecoder decoder;
    std::vector<char> scratch;
    // If the file cannot be opened, the loop is skipped and the thread still reports its exit, so
    // destroy does not wait forever.
    if (decoder.open(_audioCache->getFileFullPath().c_str())) {
        const uint32_t framesToRead = _audioCache->_queBufferFrames;
        const uint32_t bytesPerFrame = decoder.getBytesPerFrame();
        const uint32_t sampleRate = decoder.getSampleRate();
        scratch.assign(static_cast<std::size_t>(framesToRead) * bytesPerFrame, 0);
        if (offsetFrame != 0)
            (void)decoder.seek(static_cast<uint32_t>(offsetFrame));

        bool needToExitThread = false;
        while (!_isDestroyed) {
            if (sourceIsPlaying(_alSource)) {
                ALint processed = 0;
                alGetSourcei(_alSource, AL_BUFFERS_PROCESSED, &processed);
                while (processed-- > 0) {
                    // After a seek _currTime already names the new position, so this block does
                    // not advance it.
                    if (_timeDirty.exchange(false)) {
                        (void)decoder.seek(static_cast<uint32_t>(_currTime * static_cast<float>(sampleRate)));
                    } else {
                        // The time moves one step per used block. With a 0.05 s step and a
                        // duration of 1.02 s, 1.0 becomes 1.05, which is past the end: a loop goes
                        // to 0, a single play stays at 1.02.
                        float time = _currTime + AudioCache::QUEUE_BUFFER_TIME_STEP;
                        if (time > _audioCache->_duration)
                            time = _loop ? 0.0f : _audioCache->_duration;
                        _currTime = time;
                    }
                    uint32_t framesRead = decoder.readFixedFrames(framesToRead, scratch.data());
                    if (framesRead == 0) {
                        if (_loop) {
                            (void)decoder.seek(0);
                            framesRead = decoder.readFixedFrames(framesToRead, scratch.data());
                        } else {
                            needToExitThread = true;
                            break;
                        }
                    } else if (framesRead < framesToRead && _loop) {
                        // NOTE: a loop carries on into the file's start within the same block, so
                        // that the wrap leaves no silence.
                        (void)decoder.seek(0);
                        // With 2205 frames wanted and 1000 left, the first read gives 1000 and
                        // this one adds 1205, written behind them in scratch.
                        framesRead += decoder.readFixedFrames(framesToRead - framesRead,
                            scratch.data() + static_cast<std::size_t>(framesRead) * bytesPerFrame);
                    }
                    // The buffer leaves the queue only now that its new data is decoded, and goes
                    // back at the end, which keeps the blocks in order.
                    ALuint buffer = 0;
                    alSourceUnqueueBuffers(_alSource, 1, &buffer);
                    // Only the frames read are uploaded, so a short last block carries no stale
                    // data from scratch.
                    alBufferData(buffer, _audioCache->_format, scratch.data(),
                        static_cast<ALsizei>(framesRead * bytesPerFrame), static_cast<ALsizei>(sampleRate));
                    alSourceQueueBuffers(_alSource, 1, &buffer);
                }
            }
            std::unique_lock<std::mutex> lock(_sleepMutex);
            if (_isDestroyed || needToExitThread)
                break;
            // A wake-up that came during the refill skips the wait. The 25 ms timeout is half a
            // block, so used blocks are noticed in time even without a notification.
            if (!_needWakeupRotateThread)
                _sleepCondition.wait_for(lock, std::chrono::milliseconds(25));
            _needWakeupRotateThread = false;
        }
    }
    decoder.close();
    // Set as the last step on either path; destroy and refillNow both stop waiting on it.
    _isRotateThreadExited = true;
}

void AudioPlayer::wakeupRotateThread()
{
    _needWakeupRotateThread = true;
    _sleepCondition.notify_all();
}

void AudioPlayer::refillNow()
{
    if (!_streamingSource || !_ready || _isRotateThreadExited || _isDestroyed)
        return;
    ALint processed = 0;
    alGetSourcei(_alSource, AL_BUFFERS_PROCESSED, &processed);
    if (processed == 0)
        return;
    wakeupRotateThread();
    for (int poll = 0; poll < kRefillPolls && !_isRotateThreadExited && sourceIsPlaying(_alSource); ++poll) {
        // Each refill unqueues a used buffer, so the count falls to zero once the thread has
        // caught up.
        alGetSourcei(_alSource, AL_BUFFERS_PROCESSED, &processed);
        if (processed == 0)
            return;
        std::this_thread::sleep_for(kRefillPoll);
    }
}

} // namespace engine::experimental

namespace engine::experimental {

bool AudioPlayer::setLoop(bool loop)
{
    if (_isDestroyed)
        return false;
    // The refill thread reads this at each block, so a streamed sound follows a change while it
    // plays.
    _loop = loop;
    return true;
}

bool AudioPlayer::setTime(float time)
{
    // The end itself is refused: for a 10 s sound 9.99 is accepted and 10.0 is not.
    if (_isDestroyed || !_audioCache || time < 0.0f || time >= _audioCache->_duration)
        return false;
    // The time is written before the flag, so a thread that sees the flag reads the new position.
    _currTime = time;
    _timeDirty = true;
    return true;
}

} // namespace engine::experimental
