// AudioEngineImpl: the OpenAL back end of the audio engine. It keeps 24 sources in a pool, one
// cache per file and one player per live audio ID, and retires ended players in an update that
// runs every 0.05 s while players exist. The front (AudioEngine) is its only caller.
//
// The application's focus changes reach it as "will resign active" and "did become active"
// through the platform layer's activity observers.
// Thread note: main thread, except _play2d (on the worker that finished loading a cache) and
// the players' refill threads.
#pragma once

#include "engine/core/CCRef.h"

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {
class Scheduler;
}

namespace engine::experimental {

class AudioCache;
class AudioDevice;
class AudioPlayer;

class AudioEngineImpl : public Ref {
public:
    static constexpr int MAX_AUDIOINSTANCES = 24;

    AudioEngineImpl();
    ~AudioEngineImpl() override;
    AudioEngineImpl(const AudioEngineImpl&) = delete;
    AudioEngineImpl& operator=(const AudioEngineImpl&) = delete;

    [[nodiscard]] bool init();
    std::shared_ptr<AudioCache> preload(const std::string& filePath, const std::function<void(bool)>& callback);
    int play2d(const std::string& filePath, bool loop, float volume);
    void setVolume(int audioID, float volume);
    void setLoop(int audioID, bool loop);
    bool pause(int audioID);
    bool resume(int audioID);
    void stop(int audioID);
    void stopAll();
    float getDuration(int audioID);
    float getCurrentTime(int audioID);
    bool setCurrentTime(int audioID, float time);
    void setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback);
    void uncache(const std::string& filePath);
    void uncacheAll();
    void update(float dt);
    bool setAudioSessionAmbient(bool ambient);
    void setBecomeActiveCallback(const std::function<void()>& callback) { _becomeActiveCallback = callback; }

    // The application's activity, from the platform layer.
    void onWillResignActive();
    void onDidBecomeActive();

private:
    class ActivityObserver;

    void _play2d(AudioCache* cache, int audioID);
    void scheduleUpdate();

    std::function<void()> _becomeActiveCallback;
    unsigned int _sources[MAX_AUDIOINSTANCES] = {};
    std::list<unsigned int> _freeSources;
    std::unordered_map<std::string, std::shared_ptr<AudioCache>> _caches;
    std::unordered_map<int, AudioPlayer*> _players;
    std::mutex _playersMutex;
    bool _updateScheduled = false;
    int _nextAudioID = 0;
    Scheduler* _scheduler = nullptr;
    AudioDevice* _device = nullptr;
    bool _sourcesMade = false;
    int _renderHookId = 0;
    std::unique_ptr<ActivityObserver> _activityObserver;
};

} // namespace engine::experimental
