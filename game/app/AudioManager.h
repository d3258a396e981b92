// AudioManager: the game's one sound service. Ids become files of the sound folders through four
// fixed tables; the manager plays them through the engine's audio (AudioOutput, the engine's
// AudioEngine unless a test installs a recording fake) and keeps what the engine does not: one
// music track with a queued follow-up and a 0.8 s fade-out before a switch, jingles that lower the
// music to 30 % while they sound, effects bound to numbered channels, skill and gimmick sounds
// keyed by id x 10 + variant, and voices.
//
// It is also the animation runtime's sound seam (anim::HostServices), installed by
// installAnimationSounds. Thread note: main thread only; the engine's finish callbacks arrive there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <string>

namespace engine {
class Scheduler;
}

// The engine audio operations the manager uses; volumes reach it already clamped to 0..1.
class AudioOutput {
public:
    using FinishCallback = std::function<void(int, const std::string&)>;

    virtual ~AudioOutput() = default;
    virtual bool lazyInit() = 0;
    // The audio id, or -1 when nothing plays.
    virtual int play2d(const std::string& path, bool loop, float volume) = 0;
    virtual void stop(int audioId) = 0;
    virtual void setVolume(int audioId, float volume) = 0;
    virtual float getVolume(int audioId) = 0;
    virtual void setLoop(int audioId, bool loop) = 0;
    virtual bool isLoop(int audioId) = 0;
    virtual bool isPlaying(int audioId) = 0;
    virtual void setFinishCallback(int audioId, FinishCallback callback) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void uncache(const std::string& path) = 0;
    virtual void uncacheAll() = 0;
    virtual void end() = 0;
    virtual void preload(const std::string& path, std::function<void(bool)> callback) = 0;
    virtual void setBecomeActiveCallback(std::function<void()> callback) = 0;
};

// The engine's AudioEngine.
class EngineAudioOutput : public AudioOutput {
public:
    bool lazyInit() override;
    int play2d(const std::string& path, bool loop, float volume) override;
    void stop(int audioId) override;
    void setVolume(int audioId, float volume) override;
    float getVolume(int audioId) override;
    void setLoop(int audioId, bool loop) override;
    bool isLoop(int audioId) override;
    bool isPlaying(int audioId) override;
    void setFinishCallback(int audioId, FinishCallback callback) override;
    void pauseAll() override;
    void resumeAll() override;
    void uncache(const std::string& path) override;
    void uncacheAll() override;
    void end() override;
    void preload(const std::string& path, std::function<void(bool)> callback) override;
    void setBecomeActiveCallback(std::function<void()> callback) override;
};

class AudioManager {
public:
    enum BGM : int {
        BGM_NONE = 0,
        BGM_MAP = 1,
        BGM_MAP_2 = 2,
        BGM_PUZZLE = 3,
        BGM_QUROPPO = 4,
        BGM_BOSS = 5,
        BGM_DOJO = 6,
        BGM_CRAFT = 7,
        BGM_FES = 8,
        BGM_SUGOROKU = 9,
        BGM_PUZZLE_09 = 10,
        BGM_PUZZLE_09_LOOP = 11,
        BGM_AREA_10 = 12,
        BGM_AREA_10_LOOP = 13,
        BGM_PUZZLE_11 = 14,
        BGM_AREA_12 = 15,
        BGM_AREA_14 = 16,
        BGM_AREA_14_LOOP = 17,
    };

    static constexpr float kDuckFactor = 0.3f;
    static constexpr float kFadeDuration = 0.8f;
    static constexpr int kFadingOut = 3;

    static AudioManager* getInstance();

    // A manager over the given output whose update runs on the given scheduler (null: the
    // director's). getInstance makes one over the engine's audio.
    AudioManager(std::shared_ptr<AudioOutput> output, engine::Scheduler* scheduler);
    virtual ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    virtual float getSeVolume() const { return _seVolume; }
    virtual void setSeVolume(float volume) { _seVolume = volume; }
    // The music volume times the duck factor.
    virtual float getBgmVolume() const { return _bgmVolume * _duckFactor; }
    virtual void setBgmVolume(float volume) { _bgmVolume = volume; }

    void playBgm(const BGM& id, const bool& loop);
    void changeBgm(const BGM& id, const bool& loop);
    void setNextBgm(const BGM& id, const bool& loop);
    void restartBgm();
    void stopBgm();
    void stopBgmAudio();
    bool isBgmPlaying();
    void applyBgmVolume();
    void refreshOtherAudio();
    void applySeVolume();
    void applySeVolumeToPlaying() { applySeVolume(); }

    int playJingle(int id);
    int playJingleOnChannel(int id, int channel, bool replace, bool loop);
    void stopJingle(int audioId);
    void stopJingleOnChannel(int channel);
    int playSe(int id);
    int playSeOnChannel(int id, int channel, bool replace, bool loop);
    void stopSe(int audioId);
    void stopSeOnChannel(int channel);
    int playSkillSe(int skillId, int variant, bool replace);
    int playSkillSound(int skillId, int variant, bool replace) { return playSkillSe(skillId, variant, replace); }
    int playGimmickSe(int gimmickId, int variant, bool replace);
    void playVoice(int id);

    void update(float seconds);
    void pause();
    void resume();
    void stopAll();
    // Every playing effect, skill and gimmick sound and voice; the music and jingles play on.
    void stopAllEffects();
    void stopAllAndUncache();
    void shutdown();
    void preloadBgm(int id);
    void preloadSe(int id);
    void preloadWithCallback(int id, std::function<void(bool)> callback);
    void preloadSeWithCallback(int id, std::function<void(bool)> callback);
    void uncacheBgm(int id);
    void uncacheSe(int id);
    void muteBgm();
    void beforePlayVideo(const std::string& text);
    void afterPlayVideo();

    static std::string getBgmFilePath(int id);
    static std::string getJingleFilePath(int id);
    static std::string getSeFilePath(int id);
    static std::string getVoiceFilePath(int id);
    static std::string getSkillSeFilePath(int skillId, int variant);
    static std::string getGimmickSeFilePath(int gimmickId, int variant);

    void onBgmFinished(int audioId, const std::string& path);
    void onJingleFinished(int audioId, const std::string& path);
    void onSeFinished(int audioId, const std::string& path);
    void onSkillSeFinished(int audioId, const std::string& path);
    void onGimmickSeFinished(int audioId, const std::string& path);

    // Makes this manager the animation runtime's sound seam; language answers the label
    // language (1 Japanese when not given).
    void installAnimationSounds(std::function<int()> language = nullptr);

    // For tests and the options screen.
    bool isBgmActive() const { return _bgmActive; }
    int getBgmAudioId() const { return _bgmAudioId; }
    int getFading() const { return _fading; }
    BGM getCurrentBgm() const { return _currentBgm; }
    bool isCurrentBgmLooping() const { return _currentLoop; }
    BGM getNextBgm() const { return _nextBgm; }
    float getDuckFactor() const { return _duckFactor; }
    std::size_t getTrackedSoundCount() const;

private:
    // The music's volume outside a fade: 0 while another program's audio plays.
    float musicVolume() const;
    int playTracked(const std::string& path, bool loop, void (AudioManager::*finished)(int, const std::string&));
    int playKeyed(std::map<int, int>& keyToAudio, std::map<int, int>& audioToKey, int key, bool replace,
        const std::string& path, void (AudioManager::*finished)(int, const std::string&));
    void jingleGone();
    void registerBecomeActive();
    void scheduleUpdate();
    void unscheduleUpdate();

    float _seVolume = 1.0f;
    float _bgmVolume = 1.0f;
    float _duckFactor = 1.0f;
    float _normalDuckFactor = 1.0f;
    bool _bgmActive = false;
    int _bgmAudioId = -1;
    int _fading = 0;
    float _fadeDuration = 0.0f;
    float _fadeElapsed = 0.0f;
    float _fadeStartVolume = 0.0f;
    float _fadeTarget = 0.0f;
    BGM _currentBgm = BGM_NONE;
    bool _currentLoop = false;
    BGM _nextBgm = BGM_NONE;
    bool _nextLoop = false;
    std::map<int, int> _jingleChannelToAudio, _jingleAudioToChannel;
    std::map<int, int> _seChannelToAudio, _seAudioToChannel;
    std::map<int, int> _skillKeyToAudio, _skillAudioToKey;
    std::map<int, int> _gimmickKeyToAudio, _gimmickAudioToKey;
    std::vector<int> _voiceAudioIds;
    bool _savedOtherAudio = false;

    std::shared_ptr<AudioOutput> _output;
    engine::Scheduler* _scheduler = nullptr;
    struct AnimationSounds;
    std::unique_ptr<AnimationSounds> _animationSounds;
};
