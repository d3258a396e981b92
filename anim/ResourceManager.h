// The registry of animation projects by data key, with its loader thread.
//
// Call flow of an asynchronous load:
//   addDataAsync (main) -> _loadQueue -> loader thread: read file, check it, decode images
//     -> _doneQueue -> addDataAsyncCallBack (main, every frame while requests are pending):
//        cache the decoded images, build and register the set, call the callback.
// Thread note: every public operation is main-thread only. The loader thread touches only the
// request it holds, _loadQueue under _loadMutex and _doneQueue under _doneMutex (never both).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/CCRef.h"

namespace engine {
class Image;
class Texture2D;
} // namespace engine

namespace anim {

class ResourceSet;

class ResourceManager : public engine::Ref {
public:
    struct AsyncStruct {
        AsyncStruct() = default;
        ~AsyncStruct();
        AsyncStruct(const AsyncStruct&) = delete;
        AsyncStruct& operator=(const AsyncStruct&) = delete;

        std::string path;
        std::string fullPath;
        std::string dataKey;
        std::function<void(std::string)> callback;
        bool loaded = false;
        std::vector<std::uint8_t> buffer;
        // Resolved image path -> decoded image (null when decoding failed); one reference each.
        std::unordered_map<std::string, engine::Image*> images;
    };

    static ResourceManager* getInstance();
    // Ends the registry (tests): joins the loader thread and drops every project.
    static void destroyInstance();

    ~ResourceManager() override;

    // The data key of a path: the file name without folder and extension.
    static std::string getDataKeyOfPath(const std::string& path);

    std::string addData(const std::string& path, const std::string& imageBaseDir = "");
    std::string addDataWithKey(const std::string& key, const std::string& path, const std::string& imageBaseDir);
    bool addDataAsync(const std::string& path, const std::function<void(std::string)>& callback);
    int removeData(const std::string& key);
    bool isDataKeyExists(const std::string& key) const;
    std::vector<std::string> getDataKeys() const;
    std::vector<engine::Texture2D*> getTextures(const std::string& key) const;
    int getMaxFrame(const std::string& key, const std::string& animeKey) const;
    ResourceSet* getData(const std::string& key) const;

    // The per-frame completion step of asynchronous loads.
    void addDataAsyncCallBack(float dt);
    int getPendingAsyncCount() const { return _pendingAsyncCount; }

private:
    ResourceManager() = default;
    void loaderMain();
    // Registers a set built from bytes; false when the bytes are refused.
    bool registerSet(const std::string& key, std::vector<std::uint8_t> bytes, const std::string& imageFolder,
        const std::string& fullPath);

    std::map<std::string, ResourceSet*> _dataMap;
    std::thread _loaderThread;
    std::deque<AsyncStruct*> _loadQueue;
    std::deque<AsyncStruct*> _doneQueue;
    std::deque<AsyncStruct*> _asyncStructQueue;
    std::mutex _loadMutex;
    std::mutex _doneMutex;
    std::condition_variable _loadSignal;
    bool _quitLoader = false;
    int _pendingAsyncCount = 0;
};

} // namespace anim
