// TextureCache: one texture per image file (keyed by full path) or per caller-chosen key, with
// a background loader whose results are turned into textures on the main thread.
// Thread note: the map and the pending list belong to the main thread; the request and
// response queues are shared with the loader thread under their own mutexes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/core/CCRef.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCPixelFormat.h"

namespace engine {

class Texture2D;

class TextureCache : public Ref {
public:
    static std::string s_etc1AlphaFileSuffix;
    static std::string& etc1AlphaFileSuffix; // the same string

    TextureCache();
    ~TextureCache() override;

    virtual std::string getDescription() const;

    Texture2D* addImage(const std::string& filepath);
    virtual void addImageAsync(const std::string& filepath, const std::function<void(Texture2D*)>& callback);
    virtual void unbindImageAsync(const std::string& filename);
    virtual void unbindAllImageAsync();
    Texture2D* addImage(Image* image, const std::string& key);

    bool reloadTexture(const std::string& fileName);
    bool setTextureForKey(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeAllTextures();
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void renameTextureWithKey(const std::string& srcName, const std::string& dstName);
    std::string getTextureFilePath(Texture2D* texture) const;
    std::string getCachedTextureInfo() const;
    void waitForQuit();

    // Drains finished background loads; scheduled every frame while loads are pending.
    void addImageAsyncCallBack(float dt);

    size_t getTextureCount() const { return _textures.size(); }

private:
    struct AsyncStruct {
        AsyncStruct(const std::string& fn, const std::function<void(Texture2D*)>& f);
        std::string filename;
        std::function<void(Texture2D*)> callback;
        Image image;
        Image imageAlpha;
        PixelFormat pixelFormat;
        bool loadSuccess = false;
    };

    void loadImage();
    void parseNinePatchImage(Image* image, Texture2D* texture, const std::string& path);
    std::string fullPath(const std::string& path) const;

    std::thread* _loadingThread = nullptr;
    std::deque<AsyncStruct*> _asyncStructQueue;
    std::deque<AsyncStruct*> _requestQueue;
    std::deque<AsyncStruct*> _responseQueue;
    std::mutex _requestMutex;
    std::mutex _responseMutex;
    std::condition_variable _sleepCondition;
    std::atomic<bool> _needQuit{false};
    int _asyncRefCount = 0;
    std::unordered_map<std::string, Texture2D*> _textures;
};

} // namespace engine
