// The legacy audio manager over CDSoundEngine: the singleton CDAudioManager with its sound engine
// and two long-audio channels (channel 0 plays background music), the audio-session mode table,
// and the application's resign and become-active handling; CDLongAudioSource, one long sound
// decoded through the engine's decoder and played on its own OpenAL source; CDBufferManager
// (file paths to sound IDs); CDAudioInterruptTargetGroup (mute and enable fanned out).
// There is no audio session here: categories are only remembered, activation always succeeds,
// other audio never plays and the device is never muted. The game never calls this layer.
// Thread note: main thread, except initAsynchronously's creation thread.
#pragma once

#include "engine/audio/legacy/CDSoundEngine.h"
#include "engine/core/CCRef.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class EventListenerCustom;
}

namespace engine::legacy {

// Posted once the shared manager exists.
extern const char* const kCDN_AudioManagerInitialised;

enum tAudioManagerMode {
    kAMM_FxOnly = 0,
    kAMM_FxPlusMusic = 1,
    kAMM_FxPlusMusicIfNoOtherAudio = 2,
    kAMM_MediaPlayback = 3,
    kAMM_PlayAndRecord = 4,
};

enum tAudioManagerResignBehavior {
    kAMRBDoNothing = 0,
    // Pause what plays; resume it when the application is active again.
    kAMRBStopPlay = 1,
    kAMRBStop = 2,
};

enum tAudioManagerState {
    kAMStateUninitialised = 0,
    kAMStateInitialising = 1,
    kAMStateInitialised = 2,
};

enum class CDAudioSessionCategory {
    AMBIENT,
    SOLO_AMBIENT,
    PLAYBACK,
    PLAY_AND_RECORD,
};

class CDLongAudioSource;

class CDLongAudioSourceDelegate {
public:
    virtual ~CDLongAudioSourceDelegate() = default;
    virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) { }
    virtual void cdAudioSourceFileDidChange(CDLongAudioSource* source) { }
};

class CDLongAudioSource : public Ref, public CDAudioInterruptProtocol {
public:
    CDLongAudioSource();
    ~CDLongAudioSource() override;
    CDLongAudioSource(const CDLongAudioSource&) = delete;
    CDLongAudioSource& operator=(const CDLongAudioSource&) = delete;

    void load(const std::string& filePath);
    void play();
    void stop();
    void pause();
    void rewind();
    void resume();
    bool isPlaying() const;
    float volume() const { return _volume; }
    void setVolume(float volume);
    int numberOfLoops() const { return _numberOfLoops; }
    void setNumberOfLoops(int loops);
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    bool paused() const { return _paused; }
    bool isLoaded() const { return _loaded; }
    const std::string& audioSourceFilePath() const { return _audioSourceFilePath; }
    CDLongAudioSourceDelegate* delegate() const { return _delegate; }
    void setDelegate(CDLongAudioSourceDelegate* delegate) { _delegate = delegate; }
    bool backgroundMusic() const { return _backgroundMusic; }
    void setBackgroundMusic(bool backgroundMusic) { _backgroundMusic = backgroundMusic; }
    // Seconds into the file.
    float currentTime() const;
    void setCurrentTime(float seconds);

protected:
    friend class CDAudioManager;

    // Notices the natural end of a play (per frame while one is expected).
    void checkFinished();
    void releasePlayer();

    unsigned int _source = 0;
    unsigned int _buffer = 0;
    bool _hasPlayer = false;
    std::string _audioSourceFilePath;
    int _numberOfLoops = 0;
    int _loopsLeft = 0;
    float _volume = 1.0f;
    CDLongAudioSourceDelegate* _delegate = nullptr;
    bool _mute = false;
    bool _enabled = true;
    bool _backgroundMusic = false;
    bool _paused = false;
    bool _stopped = false;
    bool _systemPaused = false;
    float _systemPauseLocation = 0.0f;
    bool _loaded = false;
    bool _playExpected = false;
    bool _hasDevice = false;
};

class CDLongAudioSourceFader : public CDPropertyModifier {
public:
    CDLongAudioSourceFader(CDLongAudioSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() const override;
    void _stopTarget() override;
};

class CDAudioManager : public Ref, public CDLongAudioSourceDelegate, public CDAudioInterruptProtocol {
public:
    enum { kASC_Left = 0, kASC_Right = 1 };

    static CDAudioManager* sharedManager();
    // Creates the shared manager on a thread of its own (only when none exists or is being made).
    static void initAsynchronously(int mode);
    static void configure(int mode);
    static tAudioManagerState sharedManagerState();
    static void end();

    CDSoundEngine* soundEngine() const { return _soundEngine; }
    CDLongAudioSource* backgroundMusic() const { return _backgroundMusic; }
    bool willPlayBackgroundMusic() const { return _willPlayBackgroundMusic; }
    CDAudioSessionCategory category() const { return _category; }
    int mode() const { return _mode; }
    void setMode(int mode);
    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(CDAudioSessionCategory category);
    bool isOtherAudioPlaying() const { return false; }
    bool isDeviceMuted() const { return false; }
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    CDLongAudioSource* audioSourceForChannel(int channel) const;
    CDLongAudioSource* audioSourceLoad(const std::string& filePath, int channel);
    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicCompletionListener(std::function<void()> listener);
    void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) override;

    // autoHandle: follow the application's activity from now on.
    void setResignBehavior(int behavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void audioSessionInterrupted();
    void audioSessionResumed();

    CDAudioManager(const CDAudioManager&) = delete;
    CDAudioManager& operator=(const CDAudioManager&) = delete;

private:
    class ActivityObserver;

    explicit CDAudioManager(int mode);
    ~CDAudioManager() override;
    void badAlContextHandler();

    CDSoundEngine* _soundEngine = nullptr;
    CDLongAudioSource* _backgroundMusic = nullptr;
    std::vector<CDLongAudioSource*> _audioSourceChannels;
    int _mode = 0;
    CDAudioSessionCategory _category = CDAudioSessionCategory::AMBIENT;
    bool _willPlayBackgroundMusic = false;
    bool _mute = false;
    bool _enabled = true;
    bool _resigned = false;
    bool _interrupted = false;
    bool _audioSessionActive = false;
    int _resignBehavior = kAMRBDoNothing;
    std::function<void()> _backgroundMusicCompletionListener;
    EventListenerCustom* _badContextListener = nullptr;
    std::unique_ptr<ActivityObserver> _activityObserver;
};

class CDBufferManager {
public:
    explicit CDBufferManager(CDSoundEngine* engine);
    // The file's sound ID; loads it into a free ID when create is set. -1 when not loaded.
    int bufferForFile(const std::string& filePath, bool create);
    void releaseBufferForFile(const std::string& filePath);

private:
    CDSoundEngine* _soundEngine;
    std::map<std::string, int> _loadedBuffers;
    std::vector<int> _freedBuffers;
    int _nextBufferId = 0;
};

// Targets are not owned; a target must leave the group before it is destroyed.
class CDAudioInterruptTargetGroup {
public:
    void addAudioInterruptTarget(CDAudioInterruptProtocol* target);
    void removeAudioInterruptTarget(CDAudioInterruptProtocol* target);
    bool mute() const { return _mute; }
    void setMute(bool mute);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

private:
    std::vector<CDAudioInterruptProtocol*> _targets;
    bool _mute = false;
    bool _enabled = true;
};

} // namespace engine::legacy
