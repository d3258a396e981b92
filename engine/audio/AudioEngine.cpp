/*
 * Keeps a record for each sound being played and passes the actual playback to a back end that is
 * created on first use. play2d checks the limits, asks the back end for an id and files it in
 * three places: the record map, the id list of its path and, if there is one, the id list of its
 * profile. Whatever ends a sound must clear those places together, or stale ids keep counting
 * against the limits. Later calls find the record by id and ignore unknown ids or answer with a
 * default. A small thread pool runs the tasks given to addTask.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioEngineImpl.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCUtils.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace engine::experimental {

namespace {

// A minimum delay or last play time at or below this counts as none.
constexpr double kTimeDelayPrecision = 0.0001;

} // namespace

// Four workers taking tasks in queue order. Destruction drops the tasks still queued and joins
// the workers after their running task.
class AudioEngine::AudioEngineThreadPool {
public:
    // The threads start in the constructor body, after the queue, mutex, condition and stop flag
    // have been constructed, so a worker can use them at once.
    explicit AudioEngineThreadPool(int threads)
    {
        for (int i = 0; i < threads; ++i)
            _workers.emplace_back([this] { threadFunc(); });
    }

    ~AudioEngineThreadPool()
    {
        {
            // The flag is set under the mutex, so a worker cannot check it, miss the notification
            // and then sleep for good. The lock is gone before the joins, because waking workers
            // need the mutex to leave.
            std::lock_guard<std::mutex> lock(_queueMutex);
            _stop = true;
            _taskCondition.notify_all();
        }
        for (auto& worker : _workers)
            worker.join();
        // The dropped tasks are destroyed here, on the main thread.
        _tasks.clear();
    }

    AudioEngineThreadPool(const AudioEngineThreadPool&) = delete;
    AudioEngineThreadPool& operator=(const AudioEngineThreadPool&) = delete;

    void addTask(const std::function<void()>& task)
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _tasks.push_back(task);
        _taskCondition.notify_one();
    }

private:
    void threadFunc()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(_queueMutex);
                // Checking the flag ahead of the queue is what drops the waiting tasks at
                // shutdown.
                if (_stop)
                    return;
                if (_tasks.empty()) {
                    _taskCondition.wait(lock);
                    // Going round again rechecks both the flag and the queue, which covers
                    // spurious wake-ups and a task already taken by another worker.
                    continue;
                }
                task = std::move(_tasks.front());
                _tasks.pop_front();
            }
            // The task runs with the mutex released, so other workers can fetch tasks and a
            // running task may itself add one.
            task();
        }
    }

    std::vector<std::thread> _workers;
    std::deque<std::function<void()>> _tasks;
    std::mutex _queueMutex;
    std::condition_variable _taskCondition;
    bool _stop = false;
};

std::unordered_map<int, AudioEngine::AudioInfo> AudioEngine::_audioIDInfoMap;
// Records point at the key strings of this map through filePath. Rehashing does not move the keys,
// but erasing an entry leaves such pointers dangling, so its records have to go along with it.
std::unordered_map<std::string, std::list<int>> AudioEngine::_audioPathIDMap;
// Keyed by file path, so two files played with the same profile are counted separately. The
// entries outlive end(), unlike the default profile.
std::unordered_map<std::string, AudioEngine::ProfileHelper> AudioEngine::_audioPathProfileHelperMap;
int AudioEngine::_maxInstances = MAX_AUDIO_INSTANCES;
AudioEngine::ProfileHelper* AudioEngine::_defaultProfileHelper = nullptr;
AudioEngineImpl* AudioEngine::_audioEngineImpl = nullptr;
AudioEngine::AudioEngineThreadPool* AudioEngine::s_threadPool = nullptr;
bool AudioEngine::_isEnabled = true;

// Returns true once the back end is running, even if the pool could not be allocated, which is why
// addTask tests the pool itself. A back end that fails init is deleted, and the next call starts
// over.
bool AudioEngine::lazyInit()
{
    if (_audioEngineImpl == nullptr) {
        _audioEngineImpl = new (std::nothrow) AudioEngineImpl();
        if (!_audioEngineImpl)
            return false;
        if (!_audioEngineImpl->init()) {
            delete _audioEngineImpl;
            _audioEngineImpl = nullptr;
            return false;
        }
    }
    if (_audioEngineImpl && s_threadPool == nullptr)
        s_threadPool = new (std::nothrow) AudioEngineThreadPool(4);
    return true;
}

void AudioEngine::end()
{
    // The pool goes first: no loading task runs while the back end is torn down.
    delete s_threadPool;
    s_threadPool = nullptr;
    delete _audioEngineImpl;
    _audioEngineImpl = nullptr;
    // NOTE: the back end took its players with it; records left behind would send later calls
    // to a back end that is gone.
    for (auto& [id, info] : _audioIDInfoMap) {
        // Per-path profiles survive this call, so ids left in them would use up maxInstances after
        // a restart.
        if (info.profileHelper)
            info.profileHelper->audioIDs.remove(id);
    }
    _audioIDInfoMap.clear();
    _audioPathIDMap.clear();
    // The default profile is freed after the loop above, which may still remove ids from it.
    delete _defaultProfileHelper;
    _defaultProfileHelper = nullptr;
}

// Returns INVALID_AUDIO_ID when the engine is disabled or cannot start, the file does not exist, a
// limit is reached or the back end refuses. None of these adds a record.
int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile* profile)
{
    if (!_isEnabled || !lazyInit())
        return INVALID_AUDIO_ID;
    if (!FileUtils::getInstance()->isFileExist(filePath))
        return INVALID_AUDIO_ID;

    ProfileHelper* profileHelper = nullptr;
    // A caller's profile is copied into the entry for this file, overwriting the settings of
    // earlier plays. With no profile, or with the default one itself, the default helper is used;
    // it is null until getDefaultProfile has been called, and then no profile limits apply.
    if (profile && (!_defaultProfileHelper || profile != &_defaultProfileHelper->profile)) {
        profileHelper = &_audioPathProfileHelperMap[filePath];
        profileHelper->profile.name = profile->name;
        profileHelper->profile.maxInstances = profile->maxInstances;
        profileHelper->profile.minDelay = profile->minDelay;
    } else {
        profileHelper = _defaultProfileHelper;
    }

    // Paused and still loading sounds have records too, so they count towards this limit.
    if (static_cast<int>(_audioIDInfoMap.size()) >= _maxInstances) {
        log("Fail to play %s cause by limited max instance of AudioEngine", filePath.c_str());
        return INVALID_AUDIO_ID;
    }
    if (profileHelper) {
        // Zero means no limit. With maxInstances 2, a third play is refused while two ids are
        // still listed.
        if (profileHelper->profile.maxInstances != 0
            && profileHelper->audioIDs.size() >= profileHelper->profile.maxInstances) {
            log("Fail to play %s cause by limited max instance of AudioProfile", filePath.c_str());
            return INVALID_AUDIO_ID;
        }
        if (profileHelper->profile.minDelay > kTimeDelayPrecision) {
            const double now = utils::gettime();
            // The end of the delay is inclusive: with minDelay 0.5 and a last play at 10.0, a call
            // at 10.5 is still refused and one at 10.6 passes.
            if (profileHelper->lastPlayTime > kTimeDelayPrecision
                && now - profileHelper->lastPlayTime <= profileHelper->profile.minDelay) {
                log("Fail to play %s cause by limited minimum delay", filePath.c_str());
                return INVALID_AUDIO_ID;
            }
        }
    }

    volume = std::clamp(volume, 0.0f, 1.0f);
    const int audioID = _audioEngineImpl->play2d(filePath, loop, volume);
    if (audioID == INVALID_AUDIO_ID)
        return INVALID_AUDIO_ID;

    // An entry left by an earlier play of this path is reused, so older records keep pointing at
    // the same key.
    auto pathEntry = _audioPathIDMap.try_emplace(filePath).first;
    pathEntry->second.push_back(audioID);
    AudioInfo& info = _audioIDInfoMap[audioID];
    info.volume = volume;
    info.loop = loop;
    info.filePath = &pathEntry->first;
    if (profileHelper) {
        // The time is taken after a successful start, so refused attempts do not prolong the
        // delay.
        profileHelper->lastPlayTime = utils::gettime();
        profileHelper->audioIDs.push_back(audioID);
    }
    info.profileHelper = profileHelper;
    return audioID;
}

// As in the other calls that look up an id, the back end is used without a null check: a record is
// made only after lazyInit has succeeded, and end() clears the records along with the back end.
void AudioEngine::setLoop(int audioID, bool loop)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it != _audioIDInfoMap.end() && it->second.loop != loop) {
        _audioEngineImpl->setLoop(audioID, loop);
        it->second.loop = loop;
    }
}

bool AudioEngine::isLoop(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it != _audioIDInfoMap.end())
        return it->second.loop;
    log("AudioEngine::isLoop-->The audio instance %d is non-existent", audioID);
    return false;
}

void AudioEngine::setVolume(int audioID, float volume)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it == _audioIDInfoMap.end())
        return;
    // Clamping before the comparison means that 1.5 on a sound already at 1.0 causes no back end
    // call.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (it->second.volume != volume) {
        _audioEngineImpl->setVolume(audioID, volume);
        it->second.volume = volume;
    }
}

float AudioEngine::getVolume(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it != _audioIDInfoMap.end())
        return it->second.volume;
    log("AudioEngine::getVolume-->The audio instance %d is non-existent", audioID);
    return 0.0f;
}

void AudioEngine::pause(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    // A sound that is still INITIALIZING is not paused; the request has no effect on it.
    if (it != _audioIDInfoMap.end() && it->second.state == AudioState::PLAYING) {
        _audioEngineImpl->pause(audioID);
        it->second.state = AudioState::PAUSED;
    }
}

void AudioEngine::pauseAll()
{
    for (auto& [id, info] : _audioIDInfoMap) {
        if (info.state == AudioState::PLAYING) {
            _audioEngineImpl->pause(id);
            info.state = AudioState::PAUSED;
        }
    }
}

void AudioEngine::resume(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it != _audioIDInfoMap.end() && it->second.state == AudioState::PAUSED) {
        _audioEngineImpl->resume(audioID);
        it->second.state = AudioState::PLAYING;
    }
}

// Resumes whatever is paused, including sounds that were paused one by one before pauseAll.
void AudioEngine::resumeAll()
{
    for (auto& [id, info] : _audioIDInfoMap) {
        if (info.state == AudioState::PAUSED) {
            _audioEngineImpl->resume(id);
            info.state = AudioState::PLAYING;
        }
    }
}

void AudioEngine::stop(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it != _audioIDInfoMap.end()) {
        _audioEngineImpl->stop(audioID);
        // The id is looked up afresh in remove, so this works even if the record went away during
        // the back end's stop.
        remove(audioID);
    }
}

void AudioEngine::remove(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it == _audioIDInfoMap.end())
        return;
    if (it->second.profileHelper)
        it->second.profileHelper->audioIDs.remove(audioID);
    // The path is read through the record, so this must come before the erase below. The path
    // entry stays, possibly with an empty list, for the next play.
    if (it->second.filePath) {
        auto pathEntry = _audioPathIDMap.find(*it->second.filePath);
        if (pathEntry != _audioPathIDMap.end())
            pathEntry->second.remove(audioID);
    }
    _audioIDInfoMap.erase(it);
}

void AudioEngine::stopAll()
{
    // Without a back end there are no records to clear, and stopping should not start one.
    if (!_audioEngineImpl)
        return;
    _audioEngineImpl->stopAll();
    // The profiles outlive the records, so the ids are taken out of them before the map is
    // cleared.
    for (auto& [id, info] : _audioIDInfoMap) {
        if (info.profileHelper)
            info.profileHelper->audioIDs.remove(id);
    }
    _audioPathIDMap.clear();
    _audioIDInfoMap.clear();
}

void AudioEngine::uncache(const std::string& filePath)
{
    if (!_audioEngineImpl)
        return;
    auto pathEntry = _audioPathIDMap.find(filePath);
    if (pathEntry != _audioPathIDMap.end()) {
        // Walking a copy keeps the loop valid if the path's own list changes while a sound is
        // being stopped.
        const std::list<int> ids = pathEntry->second;
        for (int id : ids) {
            _audioEngineImpl->stop(id);
            // The record is looked up after the stop, so one that has already gone is skipped.
            auto it = _audioIDInfoMap.find(id);
            if (it != _audioIDInfoMap.end()) {
                if (it->second.profileHelper)
                    it->second.profileHelper->audioIDs.remove(id);
                _audioIDInfoMap.erase(it);
            }
        }
        _audioPathIDMap.erase(filePath);
    }
    // Reached even when no sound of this path was played, so preloaded data can be dropped too.
    _audioEngineImpl->uncache(filePath);
}

void AudioEngine::uncacheAll()
{
    if (!_audioEngineImpl)
        return;
    // Sounds are stopped before the cached data they may be playing from is released.
    stopAll();
    _audioEngineImpl->uncacheAll();
}

float AudioEngine::getDuration(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it == _audioIDInfoMap.end() || it->second.state == AudioState::INITIALIZING)
        return TIME_NONE;
    // The first known duration is kept in the record. While the back end still answers TIME_NONE,
    // each call asks again.
    if (it->second.duration == TIME_NONE)
        it->second.duration = _audioEngineImpl->getDuration(audioID);
    return it->second.duration;
}

bool AudioEngine::setCurrentTime(int audioID, float sec)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it == _audioIDInfoMap.end() || it->second.state == AudioState::INITIALIZING)
        return false;
    return _audioEngineImpl->setCurrentTime(audioID, sec);
}

float AudioEngine::getCurrentTime(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it == _audioIDInfoMap.end() || it->second.state == AudioState::INITIALIZING)
        return 0.0f;
    return _audioEngineImpl->getCurrentTime(audioID);
}

// The callback is dropped without notice if the id has no record, so it has to be set while the
// sound still exists.
void AudioEngine::setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback)
{
    if (_audioIDInfoMap.count(audioID))
        _audioEngineImpl->setFinishCallback(audioID, callback);
}

// ERROR also stands for an id whose sound has been stopped or removed, not just for a failure.
AudioEngine::AudioState AudioEngine::getState(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    return it != _audioIDInfoMap.end() ? it->second.state : AudioState::ERROR;
}

bool AudioEngine::setMaxAudioInstance(int maxInstances)
{
    // Accepts 1 up to MAX_AUDIO_INSTANCES. Lowering the limit stops nothing; new plays are refused
    // until the number of records falls below it.
    if (maxInstances > 0 && maxInstances <= MAX_AUDIO_INSTANCES) {
        _maxInstances = maxInstances;
        return true;
    }
    return false;
}

int AudioEngine::getPlayingAudioCount()
{
    return static_cast<int>(_audioIDInfoMap.size());
}

void AudioEngine::setEnabled(bool isEnabled)
{
    if (_isEnabled != isEnabled) {
        _isEnabled = isEnabled;
        // Disabling stops and forgets the current sounds, so enabling again does not bring them
        // back.
        if (!_isEnabled)
            stopAll();
    }
}

bool AudioEngine::isEnabled()
{
    return _isEnabled;
}

// Changes made through the returned pointer apply from the next play2d that uses the default
// profile. The pointer is valid until end().
AudioProfile* AudioEngine::getDefaultProfile()
{
    if (_defaultProfileHelper == nullptr)
        _defaultProfileHelper = new ProfileHelper();
    return &_defaultProfileHelper->profile;
}

AudioProfile* AudioEngine::getProfile(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    if (it != _audioIDInfoMap.end() && it->second.profileHelper)
        return &it->second.profileHelper->profile;
    return nullptr;
}

// Looks in the map that play2d fills by file path, so an entry is found once a profile has been
// passed for that key.
AudioProfile* AudioEngine::getProfile(const std::string& profileName)
{
    auto it = _audioPathProfileHelperMap.find(profileName);
    return it != _audioPathProfileHelperMap.end() ? &it->second.profile : nullptr;
}

// The early failures call the callback with false before this method returns, so the caller must
// be ready for an immediate answer.
void AudioEngine::preload(const std::string& filePath, std::function<void(bool)> callback)
{
    if (!_isEnabled) {
        if (callback)
            callback(false);
        return;
    }
    // NOTE: an engine that cannot start answers too, rather than leaving the caller waiting.
    if (!lazyInit() || !_audioEngineImpl) {
        if (callback)
            callback(false);
        return;
    }
    if (!FileUtils::getInstance()->isFileExist(filePath)) {
        if (callback)
            callback(false);
        return;
    }
    _audioEngineImpl->preload(filePath, callback);
}

void AudioEngine::addTask(const std::function<void()>& task)
{
    // The task is dropped without a report if the engine or the pool could not be created.
    if (lazyInit() && s_threadPool)
        s_threadPool->addTask(task);
}

void AudioEngine::setBecomeActiveCallback(const std::function<void()>& callback)
{
    if (lazyInit() && _audioEngineImpl)
        _audioEngineImpl->setBecomeActiveCallback(callback);
}

void AudioEngine::setAudioSessionAmbient(bool isAmbient)
{
    if (lazyInit())
        _audioEngineImpl->setAudioSessionAmbient(isAmbient);
}

void AudioEngine::onStarted(int audioID)
{
    auto it = _audioIDInfoMap.find(audioID);
    // Only a record still waiting to start changes state, so a report for a removed sound, or one
    // already past that stage, does nothing.
    if (it != _audioIDInfoMap.end() && it->second.state == AudioState::INITIALIZING)
        it->second.state = AudioState::PLAYING;
}

} // namespace engine::experimental
