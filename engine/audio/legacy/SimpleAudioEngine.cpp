/*
 * Gives game code one object for music and sound effects while holding little state of its own.
 * Music calls pass straight to the shared manager. Effects take two steps: the buffer manager
 * turns a file path into a buffer id, then the sound engine plays that id and returns a handle for
 * stopping, pausing or resuming it. The manager, its sound engine and the buffer manager are
 * picked up once in the constructor, so end() must drop the facade together with the manager.
 */
#include "engine/audio/legacy/SimpleAudioEngine.h"

#include "engine/audio/legacy/CDAudioManager.h"
#include "engine/audio/legacy/CDSoundEngine.h"

namespace engine::legacy {

namespace {

SimpleAudioEngine* s_sharedEngine = nullptr;

} // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (!s_sharedEngine)
        s_sharedEngine = new SimpleAudioEngine();
    return s_sharedEngine;
}

// Pointers from sharedEngine() dangle after this. A later sharedEngine() call builds a new facade,
// unmuted and enabled by its own flags.
void SimpleAudioEngine::end()
{
    // The facade lets go of the manager before the manager ends.
    delete s_sharedEngine;
    s_sharedEngine = nullptr;
    CDAudioManager::end();
}

SimpleAudioEngine::SimpleAudioEngine()
    : _manager(CDAudioManager::sharedManager())
    , _soundEngine(_manager->soundEngine())
    , _bufferManager(std::make_unique<CDBufferManager>(_soundEngine))
{
}

// Defined here because the header only forward-declares CDBufferManager, and unique_ptr needs the
// complete type to delete it.
SimpleAudioEngine::~SimpleAudioEngine() = default;

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath)
{
    _manager->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop)
{
    _manager->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic()
{
    _manager->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    _manager->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    _manager->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    _manager->rewindBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const
{
    return _manager->isBackgroundMusicPlaying();
}

bool SimpleAudioEngine::willPlayBackgroundMusic() const
{
    return _manager->willPlayBackgroundMusic();
}

float SimpleAudioEngine::backgroundMusicVolume() const
{
    return _manager->backgroundMusic()->volume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    _manager->backgroundMusic()->setVolume(volume);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop)
{
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

// The local soundId is a buffer id, while the returned value names the playing source. Only the
// latter suits stopEffect, pauseEffect and resumeEffect.
unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain)
{
    const int soundId = _bufferManager->bufferForFile(filePath, true);
    if (soundId == -1)
        return kCDMuted;
    return _soundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    _soundEngine->stopSound(soundId);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    _soundEngine->pauseSound(soundId);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    _soundEngine->resumeSound(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    _soundEngine->pauseAllSounds();
}

void SimpleAudioEngine::resumeAllEffects()
{
    _soundEngine->resumeAllSounds();
}

void SimpleAudioEngine::stopAllEffects()
{
    _soundEngine->stopAllSounds();
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath)
{
    // The id is dropped, so a failed load goes unnoticed here; playEffect asks for the buffer
    // again and returns kCDMuted if that fails too.
    _bufferManager->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath)
{
    _bufferManager->releaseBufferForFile(filePath);
}

CDSoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath)
{
    const int soundId = _bufferManager->bufferForFile(filePath, true);
    if (soundId == -1)
        return nullptr;
    return _soundEngine->soundSourceForSound(soundId, 0);
}

float SimpleAudioEngine::effectsVolume() const
{
    return _soundEngine->masterGain();
}

// Sets the gain of the whole sound engine, not of one effect; music has its own volume call.
void SimpleAudioEngine::setEffectsVolume(float volume)
{
    _soundEngine->setMasterGain(volume);
}

void SimpleAudioEngine::setMute(bool mute)
{
    // Only changes reach the manager: _mute starts false, so setMute(false) on a new facade
    // returns here.
    if (mute == _mute)
        return;
    _mute = mute;
    _manager->setMute(mute);
}

void SimpleAudioEngine::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    _manager->setEnabled(enabled);
}

} // namespace engine::legacy
