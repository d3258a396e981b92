// The project registry: synchronous loads, the loader thread and its per-frame completion step.
#include "anim/ResourceManager.h"

#include "anim/ResourceSet.h"
#include "engine/core/CCData.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"

namespace anim {

namespace {

ResourceManager* g_instance = nullptr;

// Copies the file into a vector because the Data object frees its own buffer on return, while the
// bytes go on into a ResourceSet or an async request.
bool readWhole(const std::string& fullPath, std::vector<std::uint8_t>& out)
{
    const engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(fullPath);
    if (data.isNull())
        return false;
    out.assign(data.getBytes(), data.getBytes() + data.getSize());
    return true;
}

} // namespace

// A request owns one reference to each decoded image. An image that failed to decode is stored as
// null, hence the check.
ResourceManager::AsyncStruct::~AsyncStruct()
{
    for (auto& [imagePath, image] : images)
        if (image != nullptr)
            image->release();
}

ResourceManager* ResourceManager::getInstance()
{
    if (g_instance == nullptr)
        g_instance = new ResourceManager();
    return g_instance;
}

void ResourceManager::destroyInstance()
{
    if (g_instance == nullptr)
        return;
    ResourceManager* r = g_instance;
    // Cleared before the release, so a getInstance() call made during teardown doesn't hand out
    // the dying object. The object itself lives on while someone else still holds a reference.
    g_instance = nullptr;
    r->release();
}

ResourceManager::~ResourceManager()
{
    if (_loaderThread.joinable()) {
        {
            // The flag changes under the mutex the loader waits with; otherwise the loader could
            // test its condition, miss the notify and sleep on, and the join would hang.
            std::lock_guard<std::mutex> lock(_loadMutex);
            _quitLoader = true;
        }
        _loadSignal.notify_all();
        // Must come before the requests are deleted, since the loader works on them through raw
        // pointers. The quit flag is read only between requests, so this can block until the file
        // in hand is finished.
        _loaderThread.join();
    }
    if (_pendingAsyncCount > 0) {
        if (auto* scheduler = engine::Director::getInstance()->getScheduler())
            scheduler->unschedule(CC_SCHEDULE_SELECTOR(ResourceManager::addDataAsyncCallBack), this);
    }
    // This queue owns every unfinished request; the load and done queues hold the same pointers,
    // so deleting from those as well would free them twice.
    for (AsyncStruct* request : _asyncStructQueue)
        delete request;
    for (auto& [key, set] : _dataMap) {
        set->uncacheTextures();
        set->release();
    }
    // After destroyInstance() the global may already point to a newer manager, which must stay.
    if (g_instance == this)
        g_instance = nullptr;
}

// The key is the file name without folder and last extension: "ui/menu.v2.abp" gives "menu.v2".
// Files of the same name in different folders therefore share a key. A backslash counts as
// separator only when the path has no '/'.
std::string ResourceManager::getDataKeyOfPath(const std::string& path)
{
    auto cut = path.find_last_of('/');
    if (cut == std::string::npos)
        cut = path.find_last_of('\\');
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

// An empty result means either a failed load or a key that is already registered. addDataWithKey()
// has no such early exit: it reads the file again, keeps the existing set and returns the key.
std::string ResourceManager::addData(const std::string& path, const std::string& imageBaseDir)
{
    const std::string key = getDataKeyOfPath(path);
    if (isDataKeyExists(key))
        return "";
    return addDataWithKey(key, path, imageBaseDir);
}

bool ResourceManager::registerSet(
    const std::string& key, std::vector<std::uint8_t> bytes, const std::string& imageBaseDir, const std::string& path)
{
    std::string error;
    if (!abp::checkProject(bytes.data(), bytes.size(), error)) {
        engine::log("Can't load project data > %s: %s", path.c_str(), error.c_str());
        return false;
    }
    std::string folder = imageBaseDir;
    if (folder.empty()) {
        const abp::Header h = abp::readHeader(bytes.data());
        // Offset 0 means the project names no image folder, so the project file's own folder
        // serves. The text is copied out here because the buffer it lies in is moved into the set
        // below.
        folder = h.imageBaseDir != 0 ? std::string(reinterpret_cast<const char*>(bytes.data() + h.imageBaseDir))
                                     : folderOfPath(path);
    }
    ResourceSet* set = ResourceSet::create(std::move(bytes), folder, error);
    if (set == nullptr)
        return false;
    // A key registered meanwhile keeps its set; the new one goes with the autorelease pool.
    if (_dataMap.count(key) == 0) {
        // The map's own reference, given back in removeData() or the destructor.
        set->retain();
        _dataMap[key] = set;
    }
    return true;
}

std::string ResourceManager::addDataWithKey(
    const std::string& key, const std::string& path, const std::string& imageBaseDir)
{
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty())
        return "";
    std::vector<std::uint8_t> bytes;
    if (!readWhole(fullPath, bytes)) {
        engine::log("Can't load project data > %s", fullPath.c_str());
        return "";
    }
    if (!registerSet(key, std::move(bytes), imageBaseDir, path))
        return "";
    return key;
}

// True means the request was queued and the callback comes from a later scheduler step. False
// means the callback has already run inside this call, for a registered key or a file not found.
// The callback gets the key in both cases, so use isDataKeyExists() to learn whether the data is
// there.
bool ResourceManager::addDataAsync(const std::string& path, const std::function<void(std::string)>& callback)
{
    const std::string key = getDataKeyOfPath(path);
    if (isDataKeyExists(key)) {
        if (callback)
            callback(key);
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        engine::log("【ResourceManager::addDataWithKey】Not found abp file (%s)", path.c_str());
        if (callback)
            callback(key);
        return false;
    }
    if (!_loaderThread.joinable()) {
        _quitLoader = false;
        _loaderThread = std::thread(&ResourceManager::loaderMain, this);
    }
    // The completion step is scheduled only when the count leaves 0, and runs each frame until the
    // count is back at 0.
    if (_pendingAsyncCount == 0) {
        engine::Director::getInstance()->getScheduler()->schedule(
            CC_SCHEDULE_SELECTOR(ResourceManager::addDataAsyncCallBack), this, 0, false);
    }
    ++_pendingAsyncCount;
    auto* request = new AsyncStruct();
    request->path = path;
    request->fullPath = fullPath;
    request->dataKey = key;
    request->callback = callback;
    // The loader doesn't touch this queue, so it needs no lock.
    _asyncStructQueue.push_back(request);
    {
        // From this push until the request shows up in the done queue it belongs to the loader, so
        // its fields have to be filled in before.
        std::lock_guard<std::mutex> lock(_loadMutex);
        _loadQueue.push_back(request);
    }
    _loadSignal.notify_one();
    return true;
}

void ResourceManager::loaderMain()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (;;) {
        AsyncStruct* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(_loadMutex);
            // The condition covers spurious wake-ups and requests queued while the loader was
            // busy, whose notify nobody was waiting for.
            _loadSignal.wait(lock, [this] { return _quitLoader || !_loadQueue.empty(); });
            if (_quitLoader)
                return;
            request = _loadQueue.front();
            _loadQueue.pop_front();
        }
        if (!readWhole(request->fullPath, request->buffer)) {
            engine::log("Can't load project data > %s", request->fullPath.c_str());
        } else {
            std::string error;
            if (!abp::checkProject(request->buffer.data(), request->buffer.size(), error)) {
                engine::log("Can't load project data > %s: %s", request->fullPath.c_str(), error.c_str());
                request->buffer.clear();
            } else {
                request->loaded = true;
                // Images always against the project file's own folder here.
                const abp::ProjectView pv(request->buffer.data(), request->buffer.size());
                const std::string folder = folderOfPath(request->path);
                for (int i = 0; i < pv.cellCount(); ++i) {
                    const abp::CellMapRecord map = abp::readCellMap(pv.at(pv.cell(i).cellMap));
                    const std::string path = resolveImagePath(folder, pv.string(map.imagePath));
                    // Cells share cell maps, so 40 cells over 2 images decode 2 files. Failed
                    // images are entered as null and count as present, so they aren't tried again
                    // for each cell.
                    if (request->images.count(path) != 0)
                        continue;
                    auto* image = new engine::Image();
                    const std::string full = files->fullPathForFilename(path);
                    if (full.empty() || !image->initWithImageFileThreadSafe(full)) {
                        image->release();
                        image = nullptr;
                    }
                    request->images[path] = image;
                }
            }
        }
        // Failed requests are passed on too; the main thread still has to run their callback and
        // lower the pending count.
        std::lock_guard<std::mutex> lock(_doneMutex);
        _doneQueue.push_back(request);
    }
}

void ResourceManager::addDataAsyncCallBack(float)
{
    retain(); // a callback may end the last outside reference
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    // Takes every finished request in one step. The lock is held only for the pop, so callbacks
    // run without it and may queue new loads.
    for (;;) {
        AsyncStruct* request = nullptr;
        {
            std::lock_guard<std::mutex> lock(_doneMutex);
            if (_doneQueue.empty())
                break;
            request = _doneQueue.front();
            _doneQueue.pop_front();
        }
        // Requests complete in the order they were made.
        _asyncStructQueue.pop_front();
        for (auto& [path, image] : request->images) {
            if (image == nullptr || cache == nullptr)
                continue;
            const std::string key = engine::FileUtils::getInstance()->fullPathForFilename(path);
            // A texture already cached under this path is kept, and the decoded image is dropped
            // with the request.
            if (cache->getTextureForKey(key) == nullptr)
                cache->addImage(image, key);
        }
        if (request->loaded)
            registerSet(request->dataKey, std::move(request->buffer), "", request->path);
        // Copied out because the request is deleted before the callback runs.
        const auto callback = request->callback;
        const std::string key = request->dataKey;
        delete request;
        if (callback)
            callback(key);
        // Lowered after the callback on purpose: if the callback queues another load, the count
        // goes 1, 2, 1, so addDataAsync() doesn't schedule the step a second time and the check
        // below leaves it running.
        --_pendingAsyncCount;
    }
    if (_pendingAsyncCount == 0)
        engine::Director::getInstance()->getScheduler()->unschedule(
            CC_SCHEDULE_SELECTOR(ResourceManager::addDataAsyncCallBack), this);
    release();
}

// Returns the number of sets removed, 0 or 1. The textures leave the cache even if someone else
// still retains the set.
int ResourceManager::removeData(const std::string& key)
{
    auto it = _dataMap.find(key);
    if (it == _dataMap.end())
        return 0;
    ResourceSet* set = it->second;
    _dataMap.erase(it);
    set->uncacheTextures();
    set->release();
    return 1;
}

bool ResourceManager::isDataKeyExists(const std::string& key) const
{
    return _dataMap.count(key) != 0;
}

// A copy, so the caller can remove data while walking through it.
std::vector<std::string> ResourceManager::getDataKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, set] : _dataMap)
        keys.push_back(key);
    return keys;
}

std::vector<engine::Texture2D*> ResourceManager::getTextures(const std::string& key) const
{
    auto it = _dataMap.find(key);
    return it == _dataMap.end() ? std::vector<engine::Texture2D*>() : it->second->getTextures();
}

int ResourceManager::getMaxFrame(const std::string& key, const std::string& animeKey) const
{
    auto it = _dataMap.find(key);
    // An unknown data key and an unknown animation end the same way: a log line and 0 frames.
    const AnimationEntry* entry = it == _dataMap.end() ? nullptr : it->second->findAnimation(animeKey);
    if (entry == nullptr) {
        engine::log("Not found animation > anime=%s", animeKey.c_str());
        return 0;
    }
    return entry->anime.frameCount;
}

// The pointer is borrowed; retain it if it has to outlive a removeData() of this key.
ResourceSet* ResourceManager::getData(const std::string& key) const
{
    auto it = _dataMap.find(key);
    return it == _dataMap.end() ? nullptr : it->second;
}

} // namespace anim
