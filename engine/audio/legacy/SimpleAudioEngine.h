// SimpleAudioEngine: the legacy singleton facade of music and effect calls over the shared
// CDAudioManager and its sound engine. Effects play on source group 0. The game never calls it.
// Thread note: main thread only.
#pragma once

#include <memory>
#include <string>

namespace engine::legacy {

class CDAudioManager;
class CDBufferManager;
class CDSoundEngine;
class CDSoundSource;

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    static void end();

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool willPlayBackgroundMusic() const;
    float backgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    // The source's OpenAL name for the effect calls below; kCDMuted when the file cannot load.
    unsigned int playEffect(const std::string& filePath, bool loop = false);
    unsigned int playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    // Autoreleased; null when the file cannot be loaded.
    CDSoundSource* soundSourceForFile(const std::string& filePath);
    float effectsVolume() const;
    void setEffectsVolume(float volume);

    bool mute() const { return _mute; }
    void setMute(bool mute);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();

    CDAudioManager* _manager;
    CDSoundEngine* _soundEngine;
    std::unique_ptr<CDBufferManager> _bufferManager;
    bool _mute = false;
    bool _enabled = true;
};

} // namespace engine::legacy
