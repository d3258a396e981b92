// AudioCache: one file's decoded audio. Files of at most 10 MiB of PCM are held whole in one
// OpenAL buffer; larger ones keep only their first three 50 ms blocks, and each player streams
// the rest itself. A cache is loaded once, by a task on the audio engine's worker pool, and then
// tells the players and preload callers that waited for it.
//
// Ownership: the back end holds each cache by shared pointer, and so do its loading task, the
// main-thread function that calls the load callbacks, and the players. Dropping a cache from the
// back end (uncache) marks it destroyed and returns at once: a queued task then skips the work,
// a running one stops early, and the last holder frees the cache.
// Thread note: readDataTask runs on a worker, and the play callbacks with it; load callbacks are
// added and called on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Scheduler;
}

namespace engine::experimental {

class AudioCache : public std::enable_shared_from_this<AudioCache> {
public:
    enum class State {
        INITIAL = 0,
        LOADING = 1,
        READY = 2,
        FAILED = 3,
    };

    static constexpr uint32_t INVALID_AL_BUFFER_ID = 0xFFFFFFFFu;
    // PCM above this many bytes is streamed instead of held whole.
    static constexpr uint32_t PCM_DATA_CACHE_MAX_SIZE = 10485760;
    static constexpr float QUEUE_BUFFER_TIME_STEP = 0.05f;
    static constexpr int QUEUE_BUFFER_NUM = 3;

    // scheduler: where the load callbacks are queued (the main thread's).
    explicit AudioCache(Scheduler* scheduler);
    ~AudioCache();
    AudioCache(const AudioCache&) = delete;
    AudioCache& operator=(const AudioCache&) = delete;

    void readDataTask(uint32_t selfId);
    void addPlayCallback(const std::function<void()>& callback);
    void addLoadCallback(const std::function<void(bool)>& callback);

    // Marks the cache destroyed (see Ownership above). Main thread.
    void markDestroyed();
    bool isDestroyed() const { return _isDestroyed->load(); }
    const std::shared_ptr<std::atomic<bool>>& getDestroyedFlag() const { return _isDestroyed; }
    // The loading task found the cache destroyed and did nothing.
    void markSkipped() { _isSkipReadDataTask = true; }

    State getState() const { return _state.load(); }
    uint32_t getId() const { return _id; }
    float getDuration() const { return _duration; }
    const std::string& getFileFullPath() const { return _fileFullPath; }
    void setFileFullPath(const std::string& path) { _fileFullPath = path; }
    bool isLoadingFinished() const { return _isLoadingFinished.load(); }

    // Read by the players once the state is READY.
    int _format = -1;
    int _sampleRate = 0;
    float _duration = 0.0f;
    uint32_t _totalFrames = 0;
    uint32_t _framesRead = 0;
    unsigned int _alBufferId = INVALID_AL_BUFFER_ID;
    char* _queBuffers[QUEUE_BUFFER_NUM] = {};
    int _queBufferSize[QUEUE_BUFFER_NUM] = {};
    uint32_t _queBufferFrames = 0;

private:
    void invokingPlayCallbacks();
    void invokingLoadCallbacks();

    Scheduler* _scheduler;
    char* _pcmData = nullptr;
    std::mutex _playCallbackMutex;
    std::vector<std::function<void()>> _playCallbacks;
    std::vector<std::function<void(bool)>> _loadCallbacks;
    std::mutex _readDataTaskMutex;
    std::atomic<State> _state { State::INITIAL };
    std::shared_ptr<std::atomic<bool>> _isDestroyed;
    std::string _fileFullPath;
    uint32_t _id;
    std::atomic<bool> _isLoadingFinished { false };
    std::atomic<bool> _isSkipReadDataTask { false };
};

} // namespace engine::experimental
