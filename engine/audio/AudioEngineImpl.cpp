// The OpenAL back end.
//
//   play2d (main)            -> player in _players, play callback on the file's cache
//   cache loaded (worker)    -> _play2d: player->play2d, then "PLAYING" queued to the main thread
//   update (main, 0.05 s)    -> retires players marked for removal or stopped by themselves,
//                               frees their sources, then runs the finish callbacks in order
#include "engine/audio/AudioEngineImpl.h"

#include "engine/audio/AudioCache.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMainThread.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/CCAppActivity.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <new>
#include <vector>

namespace engine::experimental {

namespace {

// Schedule and unschedule must use the same key and target, or the timer would outlive the engine
// it calls into.
const char* const kUpdateKey = "AudioEngineImpl::update";
AudioEngineImpl* s_instance = nullptr;

} // namespace

// Ties the platform's activity notices to the engine: it registers itself when built and
// unregisters when destroyed, so its lifetime bounds the calls. The engine pointer is not owned.
class AudioEngineImpl::ActivityObserver : public AppActivityObserver {
public:
    explicit ActivityObserver(AudioEngineImpl* engine)
        : _engine(engine)
    {
        AppActivityObserver::addObserver(this);
    }
    ~ActivityObserver() override { AppActivityObserver::removeObserver(this); }
    void applicationWillResignActive() override { _engine->onWillResignActive(); }
    void applicationDidBecomeActive() override { _engine->onDidBecomeActive(); }

private:
    AudioEngineImpl* _engine;
};

AudioEngineImpl::AudioEngineImpl()
{
    s_instance = this;
}

// The order matters. The timer and the render hook go first because both walk the players; the
// players go before the sources they use; the device goes after the last AL call made here. Each
// step checks its own flag or pointer, so an engine whose init failed halfway is taken down by the
// same code.
AudioEngineImpl::~AudioEngineImpl()
{
    if (_scheduler) {
        _scheduler->unschedule(kUpdateKey, this);
        _scheduler->release();
    }
    if (_device && _renderHookId)
        _device->removeRenderHook(_renderHookId);
    for (auto& [id, player] : _players)
        delete player;
    _players.clear();
    if (_sourcesMade)
        alDeleteSources(MAX_AUDIOINSTANCES, _sources);
    // A load task still waiting in the thread pool holds its cache and sees this mark when it
    // runs, so it skips the decoding.
    for (auto& [path, cache] : _caches)
        cache->markDestroyed();
    _caches.clear();
    if (_device)
        AudioDevice::release();
    _activityObserver.reset();
    if (s_instance == this)
        s_instance = nullptr;
}

// False when the device cannot be acquired or the sources cannot be generated. What was acquired
// until then stays in the members for the destructor to give back.
bool AudioEngineImpl::init()
{
    _activityObserver = std::make_unique<ActivityObserver>(this);
    _device = AudioDevice::acquire();
    if (!_device)
        return false;

    // AL keeps an error until it is read, so a stale one is cleared here; otherwise it would be
    // taken for a failure of alGenSources.
    alGetError();
    alGenSources(MAX_AUDIOINSTANCES, _sources);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        audioLog("E/AudioEngine-inl.mm (341): %s:generating sources failed! error = %x\n",
            "bool engine::experimental::AudioEngineImpl::init()", error);
        return false;
    }
    // Set only after success, since the destructor deletes the sources on the strength of this
    // flag.
    _sourcesMade = true;
    for (ALuint source : _sources)
        _freeSources.push_back(source);

    ALuint probe = 0;
    alGenBuffers(1, &probe);
    alDeleteBuffers(1, &probe);

    _scheduler = audioScheduler();
    _scheduler->retain();
    if (_device->isLoopback()) {
        // A loopback slice consumes what the streams queued; they top up before each one.
        _renderHookId = _device->addRenderHook([this] {
            for (auto& [id, player] : _players)
                player->refillNow();
        });
    }
    audioLog("I/AudioEngine-inl.mm (413): OpenAL was initialized successfully!");
    return true;
}

// Finds or creates the cache of a file. The decoding task is queued only on creation, so a second
// request during loading joins the first instead of reading the file again. The table is keyed by
// the path as the caller wrote it, not by the resolved one: two spellings of one file get two
// caches, and uncache needs the same spelling.
std::shared_ptr<AudioCache> AudioEngineImpl::preload(
    const std::string& filePath, const std::function<void(bool)>& callback)
{
    std::shared_ptr<AudioCache> cache;
    auto it = _caches.find(filePath);
    if (it != _caches.end()) {
        cache = it->second;
    } else {
        cache = std::make_shared<AudioCache>(_scheduler);
        cache->setFileFullPath(FileUtils::getInstance()->fullPathForFilename(filePath));
        _caches.emplace(filePath, cache);
        const uint32_t cacheId = cache->getId();
        // NOTE: the task holds the cache: a cache dropped meanwhile lives until its task ends, and
        // a task dropped unrun (end) frees it without anyone waiting.
        AudioEngine::addTask([cache, cacheId] {
            if (cache->isDestroyed())
                cache->markSkipped();
            else
                cache->readDataTask(cacheId);
        });
    }
    if (callback)
        cache->addLoadCallback(callback);
    return cache;
}

// Reserves a source and a player at once and returns the ID before the sound is heard; the actual
// start comes through the cache's play callback. Without a device or a free source it returns
// INVALID_AUDIO_ID and changes nothing.
int AudioEngineImpl::play2d(const std::string& filePath, bool loop, float volume)
{
    if (!_device)
        return AudioEngine::INVALID_AUDIO_ID;
    if (_freeSources.empty())
        return AudioEngine::INVALID_AUDIO_ID;
    auto* player = new (std::nothrow) AudioPlayer();
    if (!player)
        return AudioEngine::INVALID_AUDIO_ID;
    // Sources are taken from the front and come back at the end, so the one idle longest is used
    // next.
    const ALuint source = _freeSources.front();
    _freeSources.pop_front();
    player->_alSource = source;
    player->_loop = loop;
    player->_volume = volume;

    std::shared_ptr<AudioCache> cache = preload(filePath, nullptr);
    player->setCache(cache);

    const int audioID = _nextAudioID;
    {
        // The lock is for _play2d, which searches this table from a worker thread. The player must
        // be in the table before the play callback is added, because _play2d finds it by ID and
        // starts nothing for an ID it cannot find.
        std::lock_guard<std::mutex> lock(_playersMutex);
        _players[audioID] = player;
    }
    // The callback gets a plain pointer: a shared one, stored in the cache's own callback list,
    // would make the cache keep itself alive.
    AudioCache* rawCache = cache.get();
    cache->addPlayCallback([this, rawCache, audioID] { _play2d(rawCache, audioID); });
    scheduleUpdate();
    ++_nextAudioID;
    return audioID;
}

// Starts the 0.05 s timer unless it is running. update stops it again once no players are left, so
// play2d has to call this for each new sound.
void AudioEngineImpl::scheduleUpdate()
{
    if (_updateScheduled || !_scheduler)
        return;
    _scheduler->schedule([this](float dt) { update(dt); }, this, 0.05f, false, kUpdateKey);
    _updateScheduled = true;
}

// Starts the player of a loaded cache. The lock is held through the player's start, so update
// cannot erase and delete that player in the middle of it. An ID that has left the table by now is
// ignored.
void AudioEngineImpl::_play2d(AudioCache* cache, int audioID)
{
    std::lock_guard<std::mutex> lock(_playersMutex);
    auto it = _players.find(audioID);
    if (cache->isDestroyed() || cache->getState() != AudioCache::State::READY) {
        audioLog("D/AudioEngine-inl.mm (512): AudioEngineImpl::_play2d, cache was destroyed or not ready!");
        // Only marked here: the front's records and the free source list belong to the main
        // thread, so the next update does the removal.
        if (it != _players.end())
            it->second->_removeByEngine = true;
        return;
    }
    // onStarted changes the front's records, hence the detour through the scheduler's queue. By
    // the time it runs the sound may already have been stopped, so it carries the ID rather than a
    // pointer.
    if (it != _players.end() && it->second->play2d())
        _scheduler->performFunctionInMainThread([audioID] { AudioEngine::onStarted(audioID); });
}

// The value is stored in the player in either case; the source's gain is touched only once the
// player is ready.
void AudioEngineImpl::setVolume(int audioID, float volume)
{
    auto it = _players.find(audioID);
    if (it == _players.end())
        return;
    AudioPlayer* player = it->second;
    player->_volume = volume;
    if (player->_ready) {
        alSourcef(player->_alSource, AL_GAIN, volume);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR) {
            audioLog("E/AudioEngine-inl.mm (543): %s: audio id = %d, error = %x\n",
                "void engine::experimental::AudioEngineImpl::setVolume(int, float)", audioID, error);
        }
    }
}

// Three cases: a player not yet ready just records the flag, a streaming one handles looping
// itself, and a fully buffered one uses AL's own loop flag.
void AudioEngineImpl::setLoop(int audioID, bool loop)
{
    auto it = _players.find(audioID);
    if (it == _players.end())
        return;
    AudioPlayer* player = it->second;
    if (!player->_ready) {
        player->_loop = loop;
        return;
    }
    // AL_LOOPING on a streaming source would repeat the buffers queued at the moment, not the
    // file, and they would never count as processed.
    if (player->_streamingSource) {
        player->setLoop(loop);
        return;
    }
    alSourcei(player->_alSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        audioLog("E/AudioEngine-inl.mm (564): %s: audio id = %d, error = %x\n",
            "void engine::experimental::AudioEngineImpl::setLoop(int, bool)", audioID, error);
    }
}

// False for an unknown ID or when AL reports an error.
bool AudioEngineImpl::pause(int audioID)
{
    auto it = _players.find(audioID);
    if (it == _players.end())
        return false;
    alSourcePause(it->second->_alSource);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        audioLog("E/AudioEngine-inl.mm (581): %s: audio id = %d, error = %x\n",
            "bool engine::experimental::AudioEngineImpl::pause(int)", audioID, error);
        return false;
    }
    return true;
}

bool AudioEngineImpl::resume(int audioID)
{
    auto it = _players.find(audioID);
    if (it == _players.end())
        return false;
    // alSourcePlay continues a paused source where it halted, but restarts a playing one from the
    // beginning, so this is meant for paused sounds.
    alSourcePlay(it->second->_alSource);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        audioLog("E/AudioEngine-inl.mm (595): %s: audio id = %d, error = %x\n",
            "bool engine::experimental::AudioEngineImpl::resume(int)", audioID, error);
        return false;
    }
    return true;
}

// Runs update directly rather than waiting up to 0.05 s for the timer. That update walks all
// players, so finish callbacks of other sounds that have just ended may run inside this call.
void AudioEngineImpl::stop(int audioID)
{
    auto it = _players.find(audioID);
    if (it == _players.end())
        return;
    it->second->destroy();
    update(0.0f);
}

// Destroys all players before the single update, so the table is not changed while this loop walks
// it.
void AudioEngineImpl::stopAll()
{
    for (auto& [id, player] : _players)
        player->destroy();
    update(0.0f);
}

// TIME_NONE until the player is ready, and for an unknown ID.
float AudioEngineImpl::getDuration(int audioID)
{
    auto it = _players.find(audioID);
    if (it != _players.end() && it->second->_ready && it->second->_audioCache)
        return it->second->_audioCache->getDuration();
    return AudioEngine::TIME_NONE;
}

float AudioEngineImpl::getCurrentTime(int audioID)
{
    auto it = _players.find(audioID);
    if (it == _players.end() || !it->second->_ready)
        return 0.0f;
    AudioPlayer* player = it->second;
    // For a queue of buffers AL_SEC_OFFSET counts from the first buffer still queued, not from the
    // start of the file, so the player has to supply the time.
    if (player->_streamingSource)
        return player->getTime();
    float seconds = 0.0f;
    alGetSourcef(player->_alSource, AL_SEC_OFFSET, &seconds);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        audioLog("E/AudioEngine-inl.mm (643): %s, audio id:%d,error code:%x\n",
            "float engine::experimental::AudioEngineImpl::getCurrentTime(int)", audioID, error);
    }
    return seconds;
}

bool AudioEngineImpl::setCurrentTime(int audioID, float time)
{
    auto it = _players.find(audioID);
    if (it == _players.end() || !it->second->_ready)
        return false;
    AudioPlayer* player = it->second;
    if (player->_streamingSource)
        return player->setTime(time);
    AudioCache* cache = player->_audioCache.get();
    // While the cache is still decoding, a target past the decoded part is refused. At 44100 Hz
    // with 88200 frames read, 3 s needs frame 132300 and fails, while 1.5 s is frame 66150 and
    // goes through. Once all frames are read the check is skipped.
    if (cache && cache->_framesRead != cache->_totalFrames
        && time * static_cast<float>(cache->_sampleRate) > static_cast<float>(cache->_framesRead)) {
        audioLog("E/AudioEngine-inl.mm (668): %s: audio id = %d\n",
            "bool engine::experimental::AudioEngineImpl::setCurrentTime(int, float)", audioID);
        return false;
    }
    alSourcef(player->_alSource, AL_SEC_OFFSET, time);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        audioLog("E/AudioEngine-inl.mm (676): %s: audio id = %d, error = %x\n",
            "bool engine::experimental::AudioEngineImpl::setCurrentTime(int, float)", audioID, error);
    }
    return true;
}

void AudioEngineImpl::setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback)
{
    auto it = _players.find(audioID);
    if (it != _players.end())
        it->second->_finishCallback = callback;
}

// Forgets the cache but does not cut off a player, which holds its own reference. A sound whose
// start is still pending is dropped by _play2d when it sees the mark, and the next play of this
// path loads the file afresh.
void AudioEngineImpl::uncache(const std::string& filePath)
{
    auto it = _caches.find(filePath);
    if (it == _caches.end())
        return;
    it->second->markDestroyed();
    _caches.erase(it);
}

void AudioEngineImpl::uncacheAll()
{
    for (auto& [path, cache] : _caches)
        cache->markDestroyed();
    _caches.clear();
}

// Retires players in two ways: those marked for removal go silently, those whose source ran to its
// end also get their finish callback. Runs from the timer and directly from stop and stopAll; dt
// is not used.
void AudioEngineImpl::update(float dt)
{
    struct Finished {
        std::function<void(int, const std::string&)> callback;
        int audioID;
        std::string filePath;
    };
    std::vector<Finished> finished;

    for (auto it = _players.begin(); it != _players.end();) {
        const int audioID = it->first;
        AudioPlayer* player = it->second;
        // Kept in a local because the source returns to the free list after its player has been
        // deleted.
        const ALuint source = player->_alSource;
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);

        if (player->_removeByEngine) {
            AudioEngine::remove(audioID);
            {
                // Erasing under the lock waits for a _play2d that is using the player; afterwards
                // no worker can find it, and it can be deleted.
                std::lock_guard<std::mutex> lock(_playersMutex);
                it = _players.erase(it);
            }
            delete player;
            _freeSources.push_back(source);
        } else if (player->_ready && state == AL_STOPPED) {
            std::string filePath;
            if (player->_finishCallback) {
                auto info = AudioEngine::_audioIDInfoMap.find(audioID);
                // The path is reached through the front's record of this ID, so it is copied
                // before AudioEngine::remove is called.
                if (info != AudioEngine::_audioIDInfoMap.end() && info->second.filePath)
                    filePath = *info->second.filePath;
            }
            AudioEngine::remove(audioID);
            {
                std::lock_guard<std::mutex> lock(_playersMutex);
                it = _players.erase(it);
            }
            if (player->_finishCallback)
                finished.push_back({ std::move(player->_finishCallback), audioID, std::move(filePath) });
            delete player;
            _freeSources.push_back(source);
        } else {
            ++it;
        }
    }

    // NOTE: the callbacks run after the walk: they may play, stop or uncache, which changes the
    // player table.
    for (Finished& entry : finished)
        entry.callback(entry.audioID, entry.filePath);

    // Tested after the callbacks: if one of them started a new sound, the table is not empty and
    // the timer keeps running.
    if (_players.empty() && _updateScheduled) {
        _scheduler->unschedule(kUpdateKey, this);
        _updateScheduled = false;
    }
}

bool AudioEngineImpl::setAudioSessionAmbient(bool ambient)
{
    // There is no audio session on this platform; every category is accepted.
    return true;
}

void AudioEngineImpl::onWillResignActive()
{
    audioLog("D/AudioEngine-inl.mm (197): UIApplicationWillResignActiveNotification");
}

// Passes the notice on to the registered callback, if there is one; no player is touched here.
void AudioEngineImpl::onDidBecomeActive()
{
    audioLog("D/AudioEngine-inl.mm (207): UIApplicationDidBecomeActiveNotification");
    if (_becomeActiveCallback)
        _becomeActiveCallback();
}

} // namespace engine::experimental
