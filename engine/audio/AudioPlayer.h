// AudioPlayer: one audio ID playing on one OpenAL source, from its cache's whole-file buffer or,
// for a streamed file, from three rotating buffers that a thread of its own refills.
// Thread note: play2d runs on the thread that finishes the cache's loading (or the main thread);
// the refill thread is the player's own; everything else belongs to the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::experimental {

class AudioCache;
class AudioEngineImpl;

class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Stops the sound and marks the player for the engine to retire. Returns at once while the
    // cache is still loading; a streamed sound that plays first plays out what it has queued
    // (bounded, and skipped where nothing would advance meanwhile).
    void destroy();
    void setCache(std::shared_ptr<AudioCache> cache);
    bool setLoop(bool loop);
    bool setTime(float time);
    float getTime() const { return _currTime.load(); }
    void wakeupRotateThread();
    // Loopback mode: wakes the refill thread and waits (bounded) until it has refilled what the
    // source used, so that the next rendered slice finds a full queue.
    void refillNow();

protected:
    friend class AudioEngineImpl;

    bool play2d();
    void rotateBufferThread(int offsetFrame);

    std::shared_ptr<AudioCache> _audioCache;
    float _volume = 1.0f;
    std::atomic<bool> _loop { false };
    std::function<void(int, const std::string&)> _finishCallback;

    std::atomic<bool> _isDestroyed { false };
    std::atomic<bool> _removeByEngine { false };
    std::atomic<bool> _ready { false };
    unsigned int _alSource = 0;

    std::atomic<float> _currTime { 0.0f };
    bool _streamingSource = false;
    unsigned int _bufferIds[3] = {};
    std::thread* _rotateBufferThread = nullptr;
    std::condition_variable _sleepCondition;
    std::mutex _sleepMutex;
    std::atomic<bool> _timeDirty { false };
    std::atomic<bool> _isRotateThreadExited { false };
    std::atomic<bool> _needWakeupRotateThread { false };

    std::mutex _play2dMutex;
    unsigned int _id;
};

} // namespace engine::experimental
