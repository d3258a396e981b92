// engine::experimental::AudioEngine: the process-wide audio interface, static operations only.
// Every sound that plays is an audio instance named by an integer audio ID; the front keeps one
// record per live ID, enforces the instance limits (a global maximum and optional per-file
// profiles) and hands the work to the OpenAL back end, which it creates on first use. It owns a
// pool of four worker threads on which files are decoded.
// Thread note: every operation belongs to the main thread, and every callback runs on it.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <unordered_map>

namespace engine::experimental {

class AudioEngineImpl;

// How many instances of one file may play at once, and how soon after one another they may start.
class AudioProfile {
public:
    std::string name;
    // 0: no limit.
    unsigned int maxInstances = 0;
    // Seconds between two starts; at or below 0.0001: no limit.
    double minDelay = 0.0;
};

class AudioEngine {
public:
    enum class AudioState {
        ERROR = -1,
        INITIALIZING = 0,
        PLAYING = 1,
        PAUSED = 2,
    };

    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_NONE = -1.0f;
    static constexpr int MAX_AUDIO_INSTANCES = 24;

    AudioEngine() = delete;

    [[nodiscard]] static bool lazyInit();
    static void end();

    static int play2d(
        const std::string& filePath, bool loop = false, float volume = 1.0f, const AudioProfile* profile = nullptr);
    static void setLoop(int audioID, bool loop);
    static bool isLoop(int audioID);
    static void setVolume(int audioID, float volume);
    static float getVolume(int audioID);
    static void pause(int audioID);
    static void pauseAll();
    static void resume(int audioID);
    static void resumeAll();
    static void stop(int audioID);
    static void stopAll();
    static void uncache(const std::string& filePath);
    static void uncacheAll();
    static float getDuration(int audioID);
    static bool setCurrentTime(int audioID, float sec);
    static float getCurrentTime(int audioID);
    static void setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback);
    static AudioState getState(int audioID);
    static bool setMaxAudioInstance(int maxInstances);
    static int getPlayingAudioCount();
    static void setEnabled(bool isEnabled);
    static bool isEnabled();
    static AudioProfile* getDefaultProfile();
    static AudioProfile* getProfile(int audioID);
    static AudioProfile* getProfile(const std::string& profileName);
    static void preload(const std::string& filePath, std::function<void(bool)> callback = nullptr);
    static void addTask(const std::function<void()>& task);
    static void setBecomeActiveCallback(const std::function<void()>& callback);
    static void setAudioSessionAmbient(bool isAmbient);

protected:
    friend class AudioEngineImpl;

    static void remove(int audioID);
    // The back end's player has really started.
    static void onStarted(int audioID);

    struct ProfileHelper {
        // First member: a pointer to the tracker doubles as a pointer to its profile.
        AudioProfile profile;
        std::list<int> audioIDs;
        double lastPlayTime = 0.0;
    };

    struct AudioInfo {
        const std::string* filePath = nullptr;
        ProfileHelper* profileHelper = nullptr;
        float volume = 1.0f;
        bool loop = false;
        float duration = TIME_NONE;
        AudioState state = AudioState::INITIALIZING;
    };

    class AudioEngineThreadPool;

    static std::unordered_map<int, AudioInfo> _audioIDInfoMap;
    static std::unordered_map<std::string, std::list<int>> _audioPathIDMap;
    static std::unordered_map<std::string, ProfileHelper> _audioPathProfileHelperMap;
    static int _maxInstances;
    static ProfileHelper* _defaultProfileHelper;
    static AudioEngineImpl* _audioEngineImpl;
    static AudioEngineThreadPool* s_threadPool;
    static bool _isEnabled;
};

} // namespace engine::experimental
