/*
 * Drives OpenAL directly: a sound ID indexes a growable table of buffers, a group ID selects a run
 * of a fixed source table, and playing binds one to the other. Loading decodes a file, grows the
 * table if needed, empties the slot and uploads the samples. Playing requires a loaded slot, picks
 * a source round robin inside its group, then stops and rebinds it. A CDSoundSource handed to a
 * caller locks its source, so the round robin skips it until that object is destroyed. Starting up
 * needs a current context; if construction finds none, later loads try again. Modifiers turn a
 * progress value into setter calls.
 */
#include "engine/audio/legacy/CDSoundEngine.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMainThread.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <thread>

namespace engine::legacy {

using experimental::audioEventDispatcher;
using experimental::audioScheduler;

using experimental::AudioDecoder;
using experimental::AudioDevice;

const char* const kCDN_BadAlContext = "kCDN_BadAlContext";
const char* const kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";

namespace {

float s_mixerSampleRate = 0.0f;
bool s_mixerRateSet = false;

// Does no thread switching of its own, so callers must already be on the main thread; the loader
// thread gets here through the scheduler.
void postNotification(const char* name)
{
    audioEventDispatcher()->dispatchCustomEvent(name);
}

} // namespace

// Reads the stream block by block until read() yields 0 frames. The data is cleared first, so it
// is empty after any failure, while format and frequency are written only on success.
bool loadOpenALAudioData(const std::string& path, std::vector<char>& data, int& format, int& frequency)
{
    data.clear();
    AudioDecoder decoder;
    if (!decoder.open(path.c_str()))
        return false;
    // NOTE: the buffer grows by what the stream really holds, never by a size from its header.
    const uint32_t block = 4096;
    // Reads are counted in frames but stored in bytes. With 4 bytes per frame (16-bit stereo) the
    // chunk holds 4096 x 4 = 16384 bytes, and a last read of 1000 frames appends only the first
    // 4000 of them.
    std::vector<char> chunk(static_cast<std::size_t>(block) * decoder.getBytesPerFrame());
    while (const uint32_t got = decoder.read(block, chunk.data()))
        data.insert(
            data.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got) * decoder.getBytesPerFrame());
    if (data.empty())
        return false;
    format = decoder.getChannelCount() > 1 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    frequency = static_cast<int>(decoder.getSampleRate());
    return true;
}

std::string CDUtilities::fullPathFromRelativePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    const std::string found = FileUtils::getInstance()->fullPathForFilename(path);
    return found.empty() ? path : found;
}

void CDSoundEngine::setMixerSampleRate(float sampleRate)
{
    s_mixerSampleRate = sampleRate;
    s_mixerRateSet = true;
}

// The table must have its slots before initialisation, which generates one OpenAL buffer name per
// existing slot. If initialisation fails the object still exists, but functioning() stays false.
CDSoundEngine::CDSoundEngine()
{
    _buffers.resize(CD_BUFFERS_START);
    _lazyInitOpenAL();
}

// Without a device nothing was created in OpenAL, so there is nothing to undo. Otherwise the order
// matters: sources stop and let go of their buffers first, because OpenAL refuses to delete a
// buffer still attached to a source, and the device is released last because every call before it
// needs the context.
CDSoundEngine::~CDSoundEngine()
{
    if (!_hasDevice)
        return;
    stopAllSounds();
    freeSourceGroups();
    for (int i = 0; i < _sourceTotal; ++i) {
        alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
        alDeleteSources(1, &_sources[i].sourceId);
    }
    for (BufferInfo& buffer : _buffers) {
        if (alIsBuffer(buffer.bufferId))
            alDeleteBuffers(1, &buffer.bufferId);
    }
    AudioDevice::release();
}

// Does nothing once it has succeeded, so it can be called before any work that needs OpenAL. The
// initial layout is a single group, ID 0, that owns every source; it can only be defined after
// _initOpenAL has counted them.
void CDSoundEngine::_lazyInitOpenAL()
{
    if (_functioning)
        return;
    if (_initOpenAL()) {
        defineSourceGroups({ _sourceTotal });
        _functioning = true;
        _preMuteGain = masterGain();
        _mute = false;
        _enabled = true;
        _testGetGain();
    }
}

// May run more than once. _hasDevice remembers an acquire that succeeded, so a retry after a
// missing context does not acquire the device a second time, and the destructor's single release
// stays balanced.
bool CDSoundEngine::_initOpenAL()
{
    // The mixer rate has no extension here; the shared device keeps its own rate.
    (void)s_mixerRateSet;
    if (!_hasDevice) {
        if (!AudioDevice::acquire())
            return false;
        _hasDevice = true;
    }
    // NOTE: success only with a context to play on.
    if (!alcGetCurrentContext())
        return false;
    _generateBuffers(0, static_cast<int>(_buffers.size()) - 1);
    _generateSources();
    // Clears any error left from generation, so the next caller that checks alGetError sees only
    // its own.
    alGetError();
    return _sourceTotal > 0;
}

// Asks for sources one at a time and stops at the first refusal, so _sourceTotal becomes however
// many the context grants, up to CD_SOURCE_LIMIT. The granted ones fill _sources from index 0
// without gaps, which lets every loop run to _sourceTotal. An existing set is kept.
void CDSoundEngine::_generateSources()
{
    if (_sourceTotal > 0)
        return;
    for (SourceInfo& source : _sources)
        source = SourceInfo {};
    alGetError();
    for (int i = 0; i < CD_SOURCE_LIMIT; ++i) {
        ALuint name = 0;
        alGenSources(1, &name);
        if (alGetError() != AL_NO_ERROR)
            break;
        alSourcei(name, AL_BUFFER, 0);
        _sources[i].sourceId = name;
        _sources[i].usable = true;
        _sourceTotal = i + 1;
    }
}

// Both ends are inclusive. A slot whose name cannot be generated is marked failed and the loop
// goes on, so one refusal does not cost the remaining slots.
bool CDSoundEngine::_generateBuffers(int startIndex, int endIndex)
{
    bool ok = true;
    for (int i = startIndex; i <= endIndex; ++i) {
        alGetError();
        alGenBuffers(1, &_buffers[i].bufferId);
        if (alGetError() == AL_NO_ERROR) {
            _buffers[i].bufferState = 0;
        } else {
            _buffers[i].bufferState = 2;
            ok = false;
        }
    }
    return ok;
}

// Checks that a gain written to a source reads back. Writing 0 first ensures that a 0.7 read
// afterwards comes from the second write and not from an earlier value.
void CDSoundEngine::_testGetGain()
{
    if (_sourceTotal == 0)
        return;
    const ALuint source = _sources[0].sourceId;
    alSourcef(source, AL_GAIN, 0.0f);
    alSourcef(source, AL_GAIN, 0.7f);
    float gain = 0.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    _getGainWorks = gain == 0.7f;
}

ALCcontext_struct* CDSoundEngine::openALContext() const
{
    AudioDevice* device = _hasDevice ? AudioDevice::current() : nullptr;
    return device ? device->getContext() : nullptr;
}

// Takes the lock because a loader thread may be resizing the table.
int CDSoundEngine::bufferTotal() const
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return static_cast<int>(_buffers.size());
}

void CDSoundEngine::freeSourceGroups()
{
    _sourceGroups.clear();
}

// Hands out sources to groups in order, without overlap. Definitions { 4, 2 } give group 0 the
// sources 0 to 3 and group 1 the sources 4 and 5; any sources left over belong to no group and are
// not picked. An empty list leaves no groups. Both checks come before the first change, so a
// refusal also leaves playing sounds alone.
bool CDSoundEngine::defineSourceGroups(const std::vector<int>& definitions)
{
    long total = 0;
    for (int count : definitions) {
        if (count < 0) {
            log("CDSoundEngine::defineSourceGroups error: a group of %d sources", count);
            return false;
        }
        total += count;
    }
    // NOTE: a definition asking for more sources than were made is refused, not read past.
    if (total > _sourceTotal) {
        log("CDSoundEngine::defineSourceGroups error: %ld sources asked, %d exist", total, _sourceTotal);
        return false;
    }
    stopAllSounds();
    freeSourceGroups();
    int next = 0;
    for (int count : definitions) {
        SourceGroup group;
        group.totalSources = count;
        // The source index sits above the lock bit, so sources 0 to 3 start as 0, 2, 4, 6, all
        // unlocked.
        for (int i = 0; i < count; ++i)
            group.sourceStatuses.push_back((next++) << 1);
        _sourceGroups.push_back(std::move(group));
    }
    return true;
}

// Decoding happens before the lock is taken, so the slow part does not block other users of the
// buffer table. A failed decode is passed on as null data, which makes loadBufferFromData mark the
// slot as failed.
bool CDSoundEngine::loadBuffer(int soundId, const std::string& filePath)
{
    std::vector<char> data;
    int format = 0;
    int frequency = 0;
    const bool decoded = loadOpenALAudioData(CDUtilities::fullPathFromRelativePath(filePath), data, format, frequency);
    return loadBufferFromData(
        soundId, decoded ? data.data() : nullptr, format, static_cast<int>(data.size()), frequency);
}

// The lock is recursive because this method calls unloadBuffer, which takes it again. A negative
// ID is refused before the table is touched.
bool CDSoundEngine::loadBufferFromData(int soundId, const void* data, int format, int size, int frequency)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    _lazyInitOpenAL();
    if (soundId < 0 || !_functioning)
        return false;
    if (soundId >= static_cast<int>(_buffers.size())) {
        const int oldTotal = static_cast<int>(_buffers.size());
        const int needed = soundId - oldTotal + 1;
        // Rounds the growth up to whole increments. With 64 slots, sound ID 70 needs 7 more and
        // gets 16, making 80; sound ID 80 needs 17 and gets 32, making 96.
        const int increment = ((needed + CD_BUFFERS_INCREMENT - 1) / CD_BUFFERS_INCREMENT) * CD_BUFFERS_INCREMENT;
        _buffers.resize(static_cast<std::size_t>(oldTotal + increment));
        _generateBuffers(oldTotal, oldTotal + increment - 1);
    }
    // Bound only after the possible resize, which would leave an earlier reference dangling.
    // unloadBuffer does not resize, so the reference survives that call.
    BufferInfo& slot = _buffers[soundId];
    if (!data) {
        slot.bufferState = 2;
        return false;
    }
    // Loaded and failed slots are both emptied first. This detaches the old buffer from its
    // sources and puts a fresh name in the slot, which the upload below then uses.
    if (slot.bufferState != 0 && !unloadBuffer(soundId))
        return false;
    alGetError();
    alBufferData(slot.bufferId, format, data, size, frequency);
    _lastErrorCode = alGetError();
    if (_lastErrorCode == AL_NO_ERROR) {
        slot.format = format;
        slot.sizeInBytes = size;
        slot.frequencyInHertz = frequency;
        slot.bufferState = 1;
        return true;
    }
    slot.bufferState = 2;
    return false;
}

// Runs the requests in order on a detached thread, which works on its own copy of the list. A file
// that fails still advances the progress; its outcome can be read per sound with validateBufferId.
void CDSoundEngine::loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& requests)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    _asynchLoadProgress = 0.0f;
    // The device is opened here, on the main thread, or not at all.
    _lazyInitOpenAL();
    if (!_functioning) {
        _asynchLoadProgress = 1.0f;
        postNotification(kCDN_AsynchLoadComplete);
        return;
    }
    // Keeps the engine alive while the detached thread uses it. The matching release is the last
    // step on the main thread, after the notification, since it may destroy the engine.
    retain();
    Scheduler* scheduler = audioScheduler();
    std::thread([this, requests, scheduler] {
        _asynchLoadProgress = 0.0f;
        // Four requests advance the progress by 0.25 each. An empty list skips the loop, so the
        // guard merely avoids dividing by zero.
        const float step = requests.empty() ? 0.0f : 1.0f / static_cast<float>(requests.size());
        for (const CDBufferLoadRequest& request : requests) {
            loadBuffer(request.soundId, request.filePath);
            _asynchLoadProgress = _asynchLoadProgress + step;
        }
        // Set outright, so rounding in the added steps cannot leave the progress short of 1, and
        // an empty list finishes too.
        _asynchLoadProgress = 1.0f;
        scheduler->performFunctionInMainThread([this] {
            postNotification(kCDN_AsynchLoadComplete);
            release();
        });
    }).detach();
}

// Leaves the slot empty but ready: the old name is deleted and a new one generated at once, so the
// ID can be loaded again. If either step fails, the slot is marked failed and false is returned.
bool CDSoundEngine::unloadBuffer(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (soundId < 0 || soundId >= static_cast<int>(_buffers.size()))
        return false;
    BufferInfo& slot = _buffers[soundId];
    for (int i = 0; i < _sourceTotal; ++i) {
        // Sources remember the OpenAL name they were given, not the sound ID. Each match is
        // stopped before it is detached, because OpenAL does not allow the buffer of a playing
        // source to change, and a buffer still attached cannot be deleted.
        if (_sources[i].attachedBufferId == slot.bufferId) {
            alSourceStop(_sources[i].sourceId);
            alGetError();
            alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
            if (alGetError() == AL_NO_ERROR)
                _sources[i].attachedBufferId = 0;
        }
    }
    alGetError();
    alDeleteBuffers(1, &slot.bufferId);
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) {
        alGenBuffers(1, &slot.bufferId);
        error = alGetError();
    }
    _lastErrorCode = error;
    slot.bufferState = error == AL_NO_ERROR ? 0 : 2;
    return error == AL_NO_ERROR;
}

// The gate for playing, attaching and the buffer queries: only an ID in range with state 1 passes.
// Size, format and frequency in a slot mean something only while this is true, as unloading does
// not reset them.
bool CDSoundEngine::validateBufferId(int soundId) const
{
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return soundId >= 0 && soundId < static_cast<int>(_buffers.size()) && _buffers[soundId].bufferState == 1;
}

// The factor is the number of frames per byte, so factor x bytes / frequency gives seconds. For
// 16-bit stereo, 176400 bytes at 44100 Hz last 0.25 x 176400 / 44100 = 1 second. A format outside
// the four cases yields 0, and a sound that is not loaded yields -1.
float CDSoundEngine::bufferDurationInSeconds(int soundId) const
{
    if (!validateBufferId(soundId))
        return -1.0f;
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    const BufferInfo& slot = _buffers[soundId];
    float factor = 0.0f;
    switch (slot.format) {
    case AL_FORMAT_MONO8:
        factor = 1.0f;
        break;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8:
        factor = 0.5f;
        break;
    case AL_FORMAT_STEREO16:
        factor = 0.25f;
        break;
    default:
        break;
    }
    return factor * static_cast<float>(slot.sizeInBytes) / static_cast<float>(slot.frequencyInHertz);
}

int CDSoundEngine::bufferSizeInBytes(int soundId) const
{
    return validateBufferId(soundId) ? _buffers[soundId].sizeInBytes : -1;
}

int CDSoundEngine::bufferFrequencyInHertz(int soundId) const
{
    return validateBufferId(soundId) ? _buffers[soundId].frequencyInHertz : -1;
}

// While muted the listener's real gain is 0, so the remembered one is reported instead.
float CDSoundEngine::masterGain() const
{
    if (_mute)
        return _preMuteGain;
    float gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

// While muted the value is only stored; setMute(false) then applies it.
void CDSoundEngine::setMasterGain(float gain)
{
    if (_mute)
        _preMuteGain = gain;
    else
        alListenerf(AL_GAIN, gain);
}

void CDSoundEngine::setMute(bool mute)
{
    if (mute == _mute)
        return;
    if (mute) {
        // Must be read before _mute is set, since masterGain() returns the stored value once
        // muted.
        _preMuteGain = masterGain();
        _mute = true;
        alListenerf(AL_GAIN, 0.0f);
    } else {
        _mute = false;
        alListenerf(AL_GAIN, _preMuteGain);
    }
}

// Disabling stops what is playing and makes playSound answer kCDMuted. Enabling again does not
// restart anything.
void CDSoundEngine::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (!_enabled)
        stopAllSounds();
}

// Walks the group once, starting after the last source taken. In a group of 4 with startIndex 2
// and position 2 locked, it takes position 3 and wraps startIndex to 0. An ordinary group gives up
// a source even while it plays, leaving the caller to stop it; a non-interruptible one passes over
// playing sources and may find none.
int CDSoundEngine::_getSourceIndexForSourceGroup(int sourceGroupId)
{
    if (!validGroup(sourceGroupId))
        return static_cast<int>(kCDNoSource);
    SourceGroup& group = _sourceGroups[sourceGroupId];
    if (group.totalSources == 0)
        return static_cast<int>(kCDNoSource);
    int index = group.startIndex;
    for (int walked = 0; walked < group.totalSources; ++walked) {
        const int status = group.sourceStatuses[index];
        if ((status & 1) == 0) {
            // A status of 7 means source 3, locked; 6 means source 3, free.
            const int sourceIndex = status >> 1;
            bool take = !group.nonInterruptible;
            if (!take) {
                ALint state = 0;
                alGetSourcei(_sources[sourceIndex].sourceId, AL_SOURCE_STATE, &state);
                take = state != AL_PLAYING;
            }
            if (take) {
                group.startIndex = index + 1 >= group.totalSources ? 0 : index + 1;
                group.currentIndex = index;
                return sourceIndex;
            }
        }
        index = index + 1 >= group.totalSources ? 0 : index + 1;
    }
    return static_cast<int>(kCDNoSource);
}

void CDSoundEngine::postBadContextIfNeeded()
{
    if (!alcGetCurrentContext())
        postNotification(kCDN_BadAlContext);
}

// Returns the OpenAL source name, which stopSound, pauseSound and resumeSound accept. Every source
// property is written on each call because sources are reused and keep their previous settings.
unsigned int CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop)
{
    // NOTE: sound and group IDs are checked: an unknown sound is refused as muted, an unknown
    // group finds no source.
    if (!_enabled || !_functioning || !validateBufferId(soundId)
        || (validGroup(sourceGroupId) && _sourceGroups[sourceGroupId].disabled))
        return kCDMuted;
    const int sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == static_cast<int>(kCDNoSource))
        return kCDNoSource;
    const ALuint source = _sources[sourceIndex].sourceId;
    const ALuint buffer = _buffers[soundId].bufferId;
    // Clears older errors. OpenAL holds the first error until it is read, so the one check after
    // alSourcePlay covers all the calls between.
    alGetError();
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    // Pan is the x position of the source. OpenAL does not position multi-channel buffers, so pan
    // affects mono sounds only.
    alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
    alSourcePlay(source);
    _lastErrorCode = alGetError();
    if (_lastErrorCode == AL_NO_ERROR) {
        // Recorded so that unloadBuffer can find this source and detach it.
        _sources[sourceIndex].attachedBufferId = buffer;
        return source;
    }
    postBadContextIfNeeded();
    return kCDNoSource;
}

// Gives the caller a source of its own, not yet playing. It goes through the same selection as
// playSound, so in an interruptible group it may take over a source that is in use.
CDSoundSource* CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId)
{
    if (!_functioning)
        return nullptr;
    const int sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == static_cast<int>(kCDNoSource))
        return nullptr;
    auto* result = new CDSoundSource(_sources[sourceIndex].sourceId, sourceIndex, this);
    // Locked before attaching so that both outcomes unlock the same way: on failure release()
    // gives the object up, and its destructor clears the lock through _soundSourcePreRelease.
    _lockSource(sourceIndex, true);
    if (!_soundSourceAttachToBuffer(result, soundId)) {
        result->release();
        return nullptr;
    }
    // The OpenAL source still carries the settings of its last use, so they are reset to neutral
    // ones.
    result->setPitch(1.0f);
    result->setPan(0.0f);
    result->setGain(1.0f);
    result->setLooping(false);
    result->autorelease();
    return result;
}

// Stops the source if it is playing, since its buffer cannot be swapped otherwise, and does not
// restart it. A sound that is not loaded is refused before the source is touched, and _soundId
// changes only on success.
bool CDSoundEngine::_soundSourceAttachToBuffer(CDSoundSource* source, int soundId)
{
    if (!validateBufferId(soundId))
        return false;
    ALint state = 0;
    alGetSourcei(source->_sourceId, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        alSourceStop(source->_sourceId);
    alGetError();
    alSourcei(source->_sourceId, AL_BUFFER, static_cast<ALint>(_buffers[soundId].bufferId));
    source->_lastError = alGetError();
    if (source->_lastError != AL_NO_ERROR)
        return false;
    _sources[source->_sourceIndex].attachedBufferId = _buffers[soundId].bufferId;
    source->_soundId = soundId;
    return true;
}

void CDSoundEngine::_soundSourcePreRelease(CDSoundSource* source)
{
    _lockSource(source->_sourceIndex, false);
}

// Sets or clears only the lowest bit: source 3 goes from 6 to 7 and back. Groups do not overlap,
// so the first match is the only one, and a source outside every group is left as it is.
void CDSoundEngine::_lockSource(int sourceIndex, bool lock)
{
    for (SourceGroup& group : _sourceGroups) {
        for (int& status : group.sourceStatuses) {
            if ((status >> 1) == sourceIndex) {
                status = lock ? (status | 1) : (status & ~1);
                return;
            }
        }
    }
}

// Shifting away the lock bit means that locked sources, held by a CDSoundSource, are stopped as
// well.
void CDSoundEngine::stopSourceGroup(int sourceGroupId)
{
    if (!_functioning || !validGroup(sourceGroupId))
        return;
    for (int status : _sourceGroups[sourceGroupId].sourceStatuses)
        alSourceStop(_sources[status >> 1].sourceId);
}

void CDSoundEngine::stopSound(unsigned int sourceId)
{
    if (_functioning)
        alSourceStop(sourceId);
}

// Does not test _functioning, because defineSourceGroups calls it during initialisation, before
// that flag is set. With no sources the loop is empty.
void CDSoundEngine::stopAllSounds()
{
    for (int i = 0; i < _sourceTotal; ++i)
        alSourceStop(_sources[i].sourceId);
}

void CDSoundEngine::pauseSound(unsigned int sourceId)
{
    if (_functioning)
        alSourcePause(sourceId);
}

void CDSoundEngine::pauseAllSounds()
{
    for (int i = 0; i < _sourceTotal; ++i)
        alSourcePause(_sources[i].sourceId);
}

// Only a paused source is started. Calling alSourcePlay on a playing one would restart it from the
// beginning, and on a stopped one would start it afresh.
void CDSoundEngine::resumeSound(unsigned int sourceId)
{
    if (!_functioning)
        return;
    ALint state = 0;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED)
        alSourcePlay(sourceId);
}

void CDSoundEngine::resumeAllSounds()
{
    for (int i = 0; i < _sourceTotal; ++i)
        resumeSound(_sources[i].sourceId);
}

void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool nonInterruptible)
{
    if (validGroup(sourceGroupId))
        _sourceGroups[sourceGroupId].nonInterruptible = nonInterruptible;
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled)
{
    if (!validGroup(sourceGroupId))
        return;
    // NOTE: true enables the group; a disabled group is stopped and refuses to play.
    _sourceGroups[sourceGroupId].disabled = !enabled;
    if (!enabled)
        stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) const
{
    return validGroup(sourceGroupId) && !_sourceGroups[sourceGroupId].disabled;
}

// CDSoundSource

CDSoundSource::CDSoundSource(unsigned int sourceId, int sourceIndex, CDSoundEngine* engine)
    : _sourceId(sourceId)
    , _sourceIndex(sourceIndex)
    , _engine(engine)
{
    // _mute is still false here, so this reads the gain the OpenAL source has at the moment.
    _preMuteGain = gain();
}

// Unlocks the source so its group can hand it out again. The engine is held by plain pointer and
// not retained, so it has to outlive this object.
CDSoundSource::~CDSoundSource()
{
    if (_engine)
        _engine->_soundSourcePreRelease(this);
}

void CDSoundSource::setPitch(float value)
{
    alSourcef(_sourceId, AL_PITCH, value);
    _lastError = alGetError();
}

// While muted only the stored gain changes and OpenAL stays at 0, so a fade can go on silently and
// be heard at its current level after unmuting.
void CDSoundSource::setGain(float value)
{
    if (_mute) {
        _preMuteGain = value;
        return;
    }
    alSourcef(_sourceId, AL_GAIN, value);
    _lastError = alGetError();
}

void CDSoundSource::setPan(float value)
{
    alSource3f(_sourceId, AL_POSITION, value, 0.0f, 0.0f);
    _lastError = alGetError();
}

void CDSoundSource::setLooping(bool value)
{
    alSourcei(_sourceId, AL_LOOPING, value ? AL_TRUE : AL_FALSE);
    _lastError = alGetError();
}

float CDSoundSource::pitch() const
{
    float value = 0.0f;
    alGetSourcef(_sourceId, AL_PITCH, &value);
    _lastError = alGetError();
    return value;
}

float CDSoundSource::gain() const
{
    if (_mute)
        return _preMuteGain;
    float value = 0.0f;
    alGetSourcef(_sourceId, AL_GAIN, &value);
    _lastError = alGetError();
    return value;
}

float CDSoundSource::pan() const
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(_sourceId, AL_POSITION, &x, &y, &z);
    _lastError = alGetError();
    return x;
}

bool CDSoundSource::looping() const
{
    ALint value = 0;
    alGetSourcei(_sourceId, AL_LOOPING, &value);
    _lastError = alGetError();
    return value == AL_TRUE;
}

// A paused source counts as not playing.
bool CDSoundSource::isPlaying() const
{
    ALint state = 0;
    alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
    _lastError = alGetError();
    return state == AL_PLAYING;
}

// The error state is cleared first so that the result reflects this call alone. A failure also
// reports a missing context through the engine.
bool CDSoundSource::play()
{
    if (!_enabled)
        return false;
    alGetError();
    alSourcePlay(_sourceId);
    _lastError = alGetError();
    if (_lastError != AL_NO_ERROR) {
        if (_engine)
            _engine->postBadContextIfNeeded();
        return false;
    }
    return true;
}

bool CDSoundSource::stop()
{
    alSourceStop(_sourceId);
    _lastError = alGetError();
    return _lastError == AL_NO_ERROR;
}

bool CDSoundSource::pause()
{
    alSourcePause(_sourceId);
    _lastError = alGetError();
    return _lastError == AL_NO_ERROR;
}

bool CDSoundSource::rewind()
{
    alSourceRewind(_sourceId);
    _lastError = alGetError();
    return _lastError == AL_NO_ERROR;
}

// Returns nothing; on failure soundId() keeps its former value. A playing source is stopped by a
// successful change and needs play() again.
void CDSoundSource::setSoundId(int soundId)
{
    if (_engine)
        _engine->_soundSourceAttachToBuffer(this, soundId);
}

float CDSoundSource::durationInSeconds() const
{
    return _engine ? _engine->bufferDurationInSeconds(_soundId) : -1.0f;
}

void CDSoundSource::setMute(bool mute)
{
    if (mute == _mute)
        return;
    // The flag changes on opposite sides of setGain in the two branches, because setGain reaches
    // OpenAL only while _mute is false: silence is written before the flag is set, and the saved
    // gain after it is cleared.
    if (mute) {
        _preMuteGain = gain();
        setGain(0.0f);
        _mute = true;
    } else {
        _mute = false;
        setGain(_preMuteGain);
    }
}

void CDSoundSource::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (!_enabled)
        stop();
}

// Interpolation and modifiers

float CDFloatInterpolator::interpolate(float t) const
{
    if (t >= 1.0f)
        return end;
    const float delta = end - start;
    switch (interpolationType) {
    case kIT_Linear:
        return start + delta * t;
    case kIT_SCurve:
        // Slow at both ends: from 0 to 100, t = 0.25 gives 15.625 and t = 0.5 gives 50.
        return start + delta * (t * t * (3.0f - 2.0f * t));
    case kIT_Exponential:
        // Rising and falling use different curves. From 0 to 100, t = 0.5 gives 100 x (0.03125 -
        // 0.001) = 3.025, and from 100 to 0 it gives 100 - 96.875 = 3.125, so both stay near the
        // quiet end for long. At t = 0 the rising formula would land slightly off start, hence the
        // special case.
        if (end > start)
            return t == 0.0f ? start : start + delta * (std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f);
        return start + delta * (1.0f - std::pow(2.0f, -10.0f * t));
    default:
        return 0.0f;
    }
}

// Retains the target until destruction, so a running fade cannot lose it. The end values are held
// twice, here and in the interpolator.
CDPropertyModifier::CDPropertyModifier(Ref* target, int interpolationType, float startVal, float endVal)
    : _target(target)
    , _startValue(startVal)
    , _endValue(endVal)
    , _interpolator(interpolationType, startVal, endVal)
{
    if (_target)
        _target->retain();
}

CDPropertyModifier::~CDPropertyModifier()
{
    if (_target)
        _target->release();
}

// Both copies have to change together: the interpolator shapes the values below t = 1, while
// startValue() reports this one.
void CDPropertyModifier::setStartValue(float value)
{
    _startValue = value;
    _interpolator.start = value;
}

// modify uses the interpolator's copy below t = 1 and _endValue from there on; if they differed,
// the property would jump at the end.
void CDPropertyModifier::setEndValue(float value)
{
    _endValue = value;
    _interpolator.end = value;
}

// Keeps no clock; the caller supplies the progress. From t = 1 on, the exact end value is set
// before the optional stop, and both are repeated if it is called again.
void CDPropertyModifier::modify(float t)
{
    if (t < 1.0f) {
        _setTargetProperty(_interpolator.interpolate(t));
    } else {
        _setTargetProperty(_endValue);
        if (stopTargetWhenComplete)
            _stopTarget();
    }
}

// Accepting only a CDSoundSource here is what makes the casts from Ref in the overrides below
// valid; the other modifiers rely on the same pattern.
CDSoundSourceFader::CDSoundSourceFader(CDSoundSource* target, int type, float startVal, float endVal)
    : CDPropertyModifier(target, type, startVal, endVal)
{
}
void CDSoundSourceFader::_setTargetProperty(float value)
{
    static_cast<CDSoundSource*>(_target)->setGain(value);
}
float CDSoundSourceFader::_getTargetProperty() const
{
    return static_cast<CDSoundSource*>(_target)->gain();
}
void CDSoundSourceFader::_stopTarget()
{
    static_cast<CDSoundSource*>(_target)->stop();
}

CDSoundSourcePanner::CDSoundSourcePanner(CDSoundSource* target, int type, float startVal, float endVal)
    : CDPropertyModifier(target, type, startVal, endVal)
{
}
void CDSoundSourcePanner::_setTargetProperty(float value)
{
    // Pan has no mute handling, so it reaches OpenAL even while the source is muted.
    static_cast<CDSoundSource*>(_target)->setPan(value);
}
float CDSoundSourcePanner::_getTargetProperty() const
{
    return static_cast<CDSoundSource*>(_target)->pan();
}
void CDSoundSourcePanner::_stopTarget()
{
    static_cast<CDSoundSource*>(_target)->stop();
}

CDSoundSourcePitchBender::CDSoundSourcePitchBender(CDSoundSource* target, int type, float startVal, float endVal)
    : CDPropertyModifier(target, type, startVal, endVal)
{
}
void CDSoundSourcePitchBender::_setTargetProperty(float value)
{
    static_cast<CDSoundSource*>(_target)->setPitch(value);
}
float CDSoundSourcePitchBender::_getTargetProperty() const
{
    return static_cast<CDSoundSource*>(_target)->pitch();
}
void CDSoundSourcePitchBender::_stopTarget()
{
    static_cast<CDSoundSource*>(_target)->stop();
}

// Fades the listener gain, so every source is affected, including those with a fader of their own.
// While the engine is muted, the fade moves only its stored gain.
CDSoundEngineFader::CDSoundEngineFader(CDSoundEngine* target, int type, float startVal, float endVal)
    : CDPropertyModifier(target, type, startVal, endVal)
{
}
void CDSoundEngineFader::_setTargetProperty(float value)
{
    static_cast<CDSoundEngine*>(_target)->setMasterGain(value);
}
float CDSoundEngineFader::_getTargetProperty() const
{
    return static_cast<CDSoundEngine*>(_target)->masterGain();
}
// The target is the whole engine, so completing with stopTargetWhenComplete set stops every
// source, not a single sound.
void CDSoundEngineFader::_stopTarget()
{
    static_cast<CDSoundEngine*>(_target)->stopAllSounds();
}

} // namespace engine::legacy
