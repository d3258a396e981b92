/*
 * Runs a process-wide audio manager that owns a sound engine and two long-sound channels, the
 * first of which plays background music. Requests to the manager pass to a channel, which drives
 * one OpenAL source; a per-frame check notices when a play ends and reports it through the
 * delegate to the completion listener. The manager also maps a mode to a session category, and
 * pauses, stops and resumes its channels as the application loses and regains focus. Its creation,
 * state and release are guarded by one mutex. Two independent helpers map file paths to sound IDs
 * and pass mute and enable on to a group of targets.
 */
#include "engine/audio/legacy/CDAudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMainThread.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/CCAppActivity.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <mutex>

namespace engine::legacy {

using experimental::audioEventDispatcher;
using experimental::audioScheduler;

const char* const kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";

namespace {

const char* const kWatchKey = "CDLongAudioSource::checkFinished";

// Recursive because sharedManager builds the manager and posts its event while holding the lock,
// and a listener may call sharedManager again on the same thread.
std::recursive_mutex s_managerMutex;
CDAudioManager* s_sharedManager = nullptr;
int s_configuredMode = kAMM_FxPlusMusicIfNoOtherAudio;
bool s_configured = false;
tAudioManagerState s_state = kAMStateUninitialised;

} // namespace

// CDLongAudioSource

CDLongAudioSource::CDLongAudioSource()
{
    // Remembered so that the destructor releases the device only if this constructor got one.
    _hasDevice = experimental::AudioDevice::acquire() != nullptr;
}

CDLongAudioSource::~CDLongAudioSource()
{
    // The source and buffer are deleted while the device is still held.
    releasePlayer();
    if (_hasDevice)
        experimental::AudioDevice::release();
}

void CDLongAudioSource::releasePlayer()
{
    // The scheduled check captures this object, so it has to be gone before the object is.
    audioScheduler()->unschedule(kWatchKey, this);
    if (_hasPlayer) {
        // The order matters: a buffer can be deleted only once no source uses it, so the source is
        // stopped, detached and deleted first.
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);
        alDeleteSources(1, &_source);
        alDeleteBuffers(1, &_buffer);
        _hasPlayer = false;
    }
    _playExpected = false;
}

void CDLongAudioSource::load(const std::string& filePath)
{
    // A repeated path keeps the decoded buffer. The rewind also starts the source, so the sound
    // plays again from its beginning.
    if (_loaded && filePath == _audioSourceFilePath) {
        pause();
        rewind();
    } else {
        if (_loaded) {
            releasePlayer();
            _audioSourceFilePath.clear();
        }
        _audioSourceFilePath = filePath;
        std::vector<char> data;
        int format = 0;
        int frequency = 0;
        const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
        if (_hasDevice && loadOpenALAudioData(path, data, format, frequency)) {
            // Clears older errors, so that the check below covers just the calls in between.
            alGetError();
            alGenSources(1, &_source);
            alGenBuffers(1, &_buffer);
            alBufferData(_buffer, format, data.data(), static_cast<ALsizei>(data.size()), frequency);
            // A position relative to the listener keeps the sound centred wherever the listener
            // moves.
            alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcei(_source, AL_BUFFER, static_cast<ALint>(_buffer));
            _hasPlayer = alGetError() == AL_NO_ERROR;
            if (_hasPlayer) {
                // An interval of 0 runs the check every frame; the key lets releasePlayer remove
                // it.
                audioScheduler()->schedule([this](float) { checkFinished(); }, this, 0.0f, false, kWatchKey);
                if (_delegate)
                    _delegate->cdAudioSourceFileDidChange(this);
            }
        }
    }
    if (_hasPlayer) {
        // Volume, mute and looping may have been set before there was a source, so they are
        // applied after each load.
        alSourcef(_source, AL_GAIN, _mute ? 0.0f : _volume);
        alSourcei(_source, AL_LOOPING, _numberOfLoops < 0 ? AL_TRUE : AL_FALSE);
    }
    _loopsLeft = _numberOfLoops;
    // Set even when decoding failed: _loaded says that a path was taken, _hasPlayer that a source
    // exists to play it.
    _loaded = true;
}

void CDLongAudioSource::play()
{
    if (!_enabled)
        return;
    // An explicit play replaces a pause made by the application's resign, so becoming active has
    // nothing left to resume.
    _systemPaused = false;
    _paused = false;
    _stopped = false;
    if (_hasPlayer) {
        alSourcePlay(_source);
        _playExpected = true;
    }
}

void CDLongAudioSource::stop()
{
    _paused = false;
    _stopped = true;
    if (_hasPlayer)
        alSourceStop(_source);
    // Cleared so that checkFinished does not take a requested stop for a natural end and call the
    // delegate.
    _playExpected = false;
    _loopsLeft = _numberOfLoops;
}

void CDLongAudioSource::pause()
{
    _paused = true;
    if (_hasPlayer)
        alSourcePause(_source);
    _playExpected = false;
}

void CDLongAudioSource::rewind()
{
    _paused = false;
    if (_hasPlayer) {
        // Rewinding leaves the source in its initial state, so it must be started again to be
        // heard.
        alSourceRewind(_source);
        alSourcePlay(_source);
        _playExpected = true;
    }
    _stopped = false;
}

void CDLongAudioSource::resume()
{
    // A stop outlasts a resume: if the sound is stopped while the application is inactive,
    // becoming active does not bring it back.
    if (_stopped)
        return;
    _paused = false;
    if (_hasPlayer) {
        alSourcePlay(_source);
        _playExpected = true;
    }
}

bool CDLongAudioSource::isPlaying() const
{
    if (!_loaded || !_hasPlayer)
        return false;
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void CDLongAudioSource::setVolume(float volume)
{
    _volume = volume;
    // While muted only the stored volume changes. Setting 0.5 then leaves the gain at 0, and
    // setMute(false) applies the 0.5.
    if (_loaded && _hasPlayer && !_mute)
        alSourcef(_source, AL_GAIN, volume);
}

void CDLongAudioSource::setNumberOfLoops(int loops)
{
    _numberOfLoops = loops;
    // The count restarts, so a change during a play grants the full number of repeats from here.
    _loopsLeft = loops;
    // Any negative number loops in OpenAL itself; such a source does not stop by itself, so no
    // finish is reported for it.
    if (_hasPlayer)
        alSourcei(_source, AL_LOOPING, loops < 0 ? AL_TRUE : AL_FALSE);
}

void CDLongAudioSource::setMute(bool mute)
{
    if (mute == _mute)
        return;
    if (_hasPlayer)
        alSourcef(_source, AL_GAIN, mute ? 0.0f : _volume);
    _mute = mute;
}

void CDLongAudioSource::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (!_enabled && _hasPlayer) {
        // Paused at the start, not playing.
        alSourcePause(_source);
        // After the rewind the source waits at offset 0. Enabling it again does not start it; that
        // takes a new play.
        alSourceRewind(_source);
        _playExpected = false;
    }
}

float CDLongAudioSource::currentTime() const
{
    float seconds = 0.0f;
    if (_hasPlayer)
        alGetSourcef(_source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void CDLongAudioSource::setCurrentTime(float seconds)
{
    if (_hasPlayer)
        alSourcef(_source, AL_SEC_OFFSET, seconds);
}

void CDLongAudioSource::checkFinished()
{
    if (!_playExpected || !_hasPlayer)
        return;
    // Zero is not AL_STOPPED, so a query that writes nothing, as with no current context during an
    // interruption, is not mistaken for the end.
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED)
        return;
    // A number of loops n plays the file n + 1 times.
    if (_loopsLeft > 0) {
        // With two loops the first end leaves 1 and replays, the second leaves 0 and replays, and
        // the third goes on to report the finish.
        --_loopsLeft;
        alSourcePlay(_source);
        return;
    }
    // The state is settled before the delegate is called, because the delegate may start this
    // source again and that play must not be undone here.
    _playExpected = false;
    _loopsLeft = _numberOfLoops;
    if (_delegate)
        _delegate->cdAudioSourceDidFinishPlaying(this);
}

CDLongAudioSourceFader::CDLongAudioSourceFader(CDLongAudioSource* target, int type, float startVal, float endVal)
    : CDPropertyModifier(target, type, startVal, endVal)
{
}

void CDLongAudioSourceFader::_setTargetProperty(float value)
{
    // The cast holds because the constructor accepts only a CDLongAudioSource as target.
    static_cast<CDLongAudioSource*>(_target)->setVolume(value);
}

float CDLongAudioSourceFader::_getTargetProperty() const
{
    return static_cast<CDLongAudioSource*>(_target)->volume();
}

void CDLongAudioSourceFader::_stopTarget()
{
    static_cast<CDLongAudioSource*>(_target)->pause();
}

// CDAudioManager

class CDAudioManager::ActivityObserver : public AppActivityObserver {
public:
    // Registration lasts exactly as long as the object, so dropping the manager's pointer to it
    // ends the callbacks.
    explicit ActivityObserver(CDAudioManager* manager)
        : _manager(manager)
    {
        AppActivityObserver::addObserver(this);
    }
    ~ActivityObserver() override { AppActivityObserver::removeObserver(this); }
    void applicationWillResignActive() override { _manager->applicationWillResignActive(); }
    void applicationDidBecomeActive() override { _manager->applicationDidBecomeActive(); }
    void applicationWillTerminate() override { _manager->applicationWillTerminate(); }

private:
    CDAudioManager* _manager;
};

CDAudioManager* CDAudioManager::sharedManager()
{
    std::lock_guard<std::recursive_mutex> lock(s_managerMutex);
    if (!s_sharedManager) {
        const int mode = s_configured ? s_configuredMode : kAMM_FxPlusMusicIfNoOtherAudio;
        s_sharedManager = new CDAudioManager(mode);
        // The state changes before the event goes out, so listeners that ask for it already see
        // the manager as initialised.
        s_state = kAMStateInitialised;
        audioEventDispatcher()->dispatchCustomEvent(kCDN_AudioManagerInitialised);
    }
    return s_sharedManager;
}

void CDAudioManager::initAsynchronously(int mode)
{
    std::lock_guard<std::recursive_mutex> lock(s_managerMutex);
    // Returns if a manager exists or is already on its way, so a second request cannot change the
    // mode of the first.
    if (s_state != kAMStateUninitialised)
        return;
    s_state = kAMStateInitialising;
    configure(mode);
    // NOTE: the manager registers listeners and schedules work, which belong to the main thread;
    // it is made there on the next frame rather than on a thread of its own.
    audioScheduler()->performFunctionInMainThread([] {
        // Checked again on the main thread: by then sharedManager may have built the manager
        // directly, or end may have withdrawn the request.
        if (s_state == kAMStateInitialising)
            sharedManager();
    });
}

void CDAudioManager::configure(int mode)
{
    // Read only when a manager is created. A change made later waits for the next one after end,
    // while setMode changes the live manager.
    s_configuredMode = mode;
    s_configured = true;
}

tAudioManagerState CDAudioManager::sharedManagerState()
{
    std::lock_guard<std::recursive_mutex> lock(s_managerMutex);
    return s_state;
}

void CDAudioManager::end()
{
    std::lock_guard<std::recursive_mutex> lock(s_managerMutex);
    // Drops only this reference; the manager is destroyed here if nobody else retains it.
    if (s_sharedManager)
        s_sharedManager->release();
    s_sharedManager = nullptr;
    s_state = kAMStateUninitialised;
}

CDAudioManager::CDAudioManager(int mode)
{
    _mode = mode;
    setMode(mode);
    _soundEngine = new CDSoundEngine();
    for (int i = 0; i < 2; ++i) {
        auto* channel = new CDLongAudioSource();
        channel->setBackgroundMusic(i == kASC_Left);
        _audioSourceChannels.push_back(channel);
    }
    // A second pointer to the first channel, not a second reference: the destructor releases it
    // once, through the channel list.
    _backgroundMusic = _audioSourceChannels[kASC_Left];
    // Only this channel gets the manager as delegate, so the other one's ends do not reach the
    // completion listener.
    _backgroundMusic->setDelegate(this);
    _badContextListener = audioEventDispatcher()->addCustomEventListener(
        kCDN_BadAlContext, [this](EventCustom*) { badAlContextHandler(); });
}

CDAudioManager::~CDAudioManager()
{
    stopBackgroundMusic();
    _soundEngine->release();
    if (_badContextListener)
        audioEventDispatcher()->removeEventListener(_badContextListener);
    // The observer's callbacks walk the channels, so it goes before they are released.
    _activityObserver.reset();
    audioSessionSetActive(false);
    for (CDLongAudioSource* channel : _audioSourceChannels)
        channel->release();
}

void CDAudioManager::setMode(int mode)
{
    // The requested mode is kept as given, so that applicationDidBecomeActive can evaluate it
    // again.
    _mode = mode;
    switch (mode) {
    case kAMM_FxOnly:
        _category = CDAudioSessionCategory::AMBIENT;
        _willPlayBackgroundMusic = false;
        break;
    case kAMM_FxPlusMusic:
        _category = CDAudioSessionCategory::SOLO_AMBIENT;
        _willPlayBackgroundMusic = true;
        break;
    case kAMM_MediaPlayback:
        _category = CDAudioSessionCategory::PLAYBACK;
        _willPlayBackgroundMusic = true;
        break;
    case kAMM_PlayAndRecord:
        _category = CDAudioSessionCategory::PLAY_AND_RECORD;
        _willPlayBackgroundMusic = true;
        break;
    default:
        // Mode 2 and anything unknown: music only when no other audio plays.
        if (isOtherAudioPlaying()) {
            // Only the category and the music flag depend on the answer. isOtherAudioPlaying
            // returns false here, so mode 2 ends up in the other branch, with music allowed.
            _category = CDAudioSessionCategory::AMBIENT;
            _willPlayBackgroundMusic = false;
        } else {
            _category = CDAudioSessionCategory::SOLO_AMBIENT;
            _willPlayBackgroundMusic = true;
        }
        break;
    }
    audioSessionSetCategory(_category);
}

bool CDAudioManager::audioSessionSetActive(bool active)
{
    _audioSessionActive = active;
    return true;
}

bool CDAudioManager::audioSessionSetCategory(CDAudioSessionCategory category)
{
    _category = category;
    return true;
}

void CDAudioManager::setMute(bool mute)
{
    if (mute == _mute)
        return;
    _mute = mute;
    _soundEngine->setMute(mute);
    // Muting sets the channels' gain to 0 but does not pause them, so music runs on silently.
    for (CDLongAudioSource* channel : _audioSourceChannels)
        channel->setMute(mute);
}

void CDAudioManager::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    _soundEngine->setEnabled(enabled);
    for (CDLongAudioSource* channel : _audioSourceChannels)
        channel->setEnabled(enabled);
}

CDLongAudioSource* CDAudioManager::audioSourceForChannel(int channel) const
{
    // With two channels 0 and 1 are valid; -1 or 2 gives null, which audioSourceLoad hands back to
    // its caller.
    if (channel < 0 || channel >= static_cast<int>(_audioSourceChannels.size()))
        return nullptr;
    return _audioSourceChannels[channel];
}

CDLongAudioSource* CDAudioManager::audioSourceLoad(const std::string& filePath, int channel)
{
    CDLongAudioSource* source = audioSourceForChannel(channel);
    if (source)
        source->load(filePath);
    return source;
}

void CDAudioManager::preloadBackgroundMusic(const std::string& filePath)
{
    _backgroundMusic->load(filePath);
}

void CDAudioManager::playBackgroundMusic(const std::string& filePath, bool loop)
{
    _backgroundMusic->load(filePath);
    // -1 repeats without end and 0 plays the file once.
    _backgroundMusic->setNumberOfLoops(loop ? -1 : 0);
    // If music is muted or the mode excludes it, play is not called. Unmuting later restores the
    // gain but does not make up for the skipped call.
    if (_willPlayBackgroundMusic && !_mute)
        _backgroundMusic->play();
}

void CDAudioManager::stopBackgroundMusic()
{
    _backgroundMusic->stop();
}

void CDAudioManager::pauseBackgroundMusic()
{
    _backgroundMusic->pause();
}

void CDAudioManager::resumeBackgroundMusic()
{
    // Only paused music is resumed, so this call cannot start a track that was merely preloaded.
    if (_willPlayBackgroundMusic && !_mute && _backgroundMusic->paused())
        _backgroundMusic->resume();
}

void CDAudioManager::rewindBackgroundMusic()
{
    _backgroundMusic->rewind();
}

bool CDAudioManager::isBackgroundMusicPlaying() const
{
    return _backgroundMusic->isPlaying();
}

void CDAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener)
{
    _backgroundMusicCompletionListener = std::move(listener);
}

void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource* source)
{
    if (_backgroundMusicCompletionListener)
        _backgroundMusicCompletionListener();
}

void CDAudioManager::setResignBehavior(int behavior, bool autoHandle)
{
    // The observer is made once and stays until the manager goes; a later call with autoHandle
    // false changes the behaviour but does not detach it.
    if (autoHandle && !_activityObserver)
        _activityObserver = std::make_unique<ActivityObserver>(this);
    _resignBehavior = behavior;
}

void CDAudioManager::applicationWillResignActive()
{
    _resigned = true;
    audioSessionSetCategory(CDAudioSessionCategory::AMBIENT);
    switch (_resignBehavior) {
    case kAMRBStop:
        for (CDLongAudioSource* channel : _audioSourceChannels)
            channel->stop();
        break;
    case kAMRBStopPlay:
        for (CDLongAudioSource* channel : _audioSourceChannels) {
            // A second resign before becoming active would find this channel silent and stop it,
            // which would lose the pause that is to be resumed.
            if (channel->_systemPaused)
                continue;
            if (channel->isPlaying()) {
                // Marks the pause as the application's own, so that becoming active resumes this
                // channel and not one that was already silent.
                channel->_systemPaused = true;
                channel->_systemPauseLocation = channel->currentTime();
                channel->pause();
            } else {
                channel->stop();
            }
        }
        break;
    default:
        break;
    }
}

void CDAudioManager::applicationDidBecomeActive()
{
    // Becoming active without an earlier resign, as at launch, changes nothing.
    if (!_resigned)
        return;
    _resigned = false;
    // Resigning switched the category to ambient. This restores it and decides again whether music
    // may play, which the next check relies on.
    setMode(_mode);
    if (_resignBehavior == kAMRBStopPlay && _willPlayBackgroundMusic) {
        for (CDLongAudioSource* channel : _audioSourceChannels) {
            if (channel->_systemPaused) {
                channel->resume();
                channel->_systemPaused = false;
            }
        }
    }
}

void CDAudioManager::applicationWillTerminate()
{
    stopBackgroundMusic();
}

void CDAudioManager::audioSessionInterrupted()
{
    // Repeated notices of one interruption are ignored until audioSessionResumed clears the flag.
    if (_interrupted)
        return;
    _interrupted = true;
    audioSessionSetActive(false);
    // With no current context, OpenAL calls have nothing to act on until the session resumes.
    if (alcGetCurrentContext())
        alcMakeContextCurrent(nullptr);
}

void CDAudioManager::audioSessionResumed()
{
    if (!_interrupted)
        return;
    _interrupted = false;
    // Activation cannot fail here, so it is not retried.
    audioSessionSetActive(true);
    experimental::AudioDevice* device = experimental::AudioDevice::current();
    // A context that has become current in the meantime is left in place.
    if (!alcGetCurrentContext() && device)
        alcMakeContextCurrent(device->getContext());
}

void CDAudioManager::badAlContextHandler()
{
    // Handles a bad-context event as the end of an interruption, but only if one is recorded and
    // the context is really absent.
    if (_interrupted && !alcGetCurrentContext())
        audioSessionResumed();
}

// CDBufferManager

CDBufferManager::CDBufferManager(CDSoundEngine* engine)
    : _soundEngine(engine)
{
}

int CDBufferManager::bufferForFile(const std::string& filePath, bool create)
{
    // The path is compared as text, so two spellings of one file get two IDs and are loaded twice.
    auto it = _loadedBuffers.find(filePath);
    if (it != _loadedBuffers.end())
        return it->second;
    if (!create)
        return -1;
    int soundId = 0;
    if (!_freedBuffers.empty()) {
        // Freed IDs are used before new ones. If files A and B hold 0 and 1 and A is released, the
        // next file gets 0 and the one after it 2.
        soundId = _freedBuffers.back();
        _freedBuffers.pop_back();
    } else {
        soundId = _nextBufferId++;
    }
    if (!_soundEngine->loadBuffer(soundId, filePath)) {
        // The ID goes back even if it was new, so failed loads do not use up the range.
        _freedBuffers.push_back(soundId);
        return -1;
    }
    _loadedBuffers[filePath] = soundId;
    return soundId;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath)
{
    auto it = _loadedBuffers.find(filePath);
    if (it == _loadedBuffers.end())
        return;
    // The iterator supplies the ID for both the unload and the free list, so the entry is erased
    // last.
    _soundEngine->unloadBuffer(it->second);
    _freedBuffers.push_back(it->second);
    _loadedBuffers.erase(it);
}

// CDAudioInterruptTargetGroup

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(CDAudioInterruptProtocol* target)
{
    if (!target)
        return;
    // A target takes over the group's state on joining, whatever its own was before.
    target->setMute(_mute);
    target->setEnabled(_enabled);
    // Duplicates are not filtered: a target added twice is called twice, and one removal takes out
    // both entries.
    _targets.push_back(target);
}

void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(CDAudioInterruptProtocol* target)
{
    _targets.erase(std::remove(_targets.begin(), _targets.end(), target), _targets.end());
}

void CDAudioInterruptTargetGroup::setMute(bool mute)
{
    // Compared with the group's own value, so a target changed directly is not brought back in
    // line by repeating the same value.
    if (mute == _mute)
        return;
    _mute = mute;
    for (CDAudioInterruptProtocol* target : _targets)
        target->setMute(mute);
}

void CDAudioInterruptTargetGroup::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    // The loop runs over the list itself, so a target must not join or leave the group from within
    // this call.
    for (CDAudioInterruptProtocol* target : _targets)
        target->setEnabled(enabled);
}

} // namespace engine::legacy
