// Texture cache: synchronous and background loading, removal and the diagnostic report.
//
// Background load: addImageAsync (main) -> requestQueue -> loadImage (loader thread decodes)
//   -> responseQueue -> addImageAsyncCallBack (main, every frame while loads are pending)
//   makes the texture, caches it and calls back.
#include "engine/renderer/CCTextureCache.h"

#include <cstdio>
#include <vector>

#include "engine/renderer/CCRenderHost.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/renderer/CCTexture2D.h"

namespace engine {

// Appended to the name of an ETC image to find the companion file with its alpha: "hero.pkm" is
// paired with "hero.pkm@alpha". An empty suffix turns the search off.
std::string TextureCache::s_etc1AlphaFileSuffix = "@alpha";
std::string& TextureCache::etc1AlphaFileSuffix = TextureCache::s_etc1AlphaFileSuffix;

namespace {

bool isNinePatchPath(const std::string& path)
{
    const std::string suffix = ".9.png";
    // The size test keeps the subtraction from wrapping around, and also rejects a bare ".9.png",
    // which has 6 characters and no name before the suffix.
    return path.size() > 6 && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The stretchable span marked in a 1-pixel border line: first and last marked index.
bool markedSpan(const std::vector<uint8_t>& alphas, int& first, int& last)
{
    first = last = -1;
    // The loop leaves out both ends, since a corner pixel belongs to two border lines. Gaps are
    // bridged: marks at 3, 4 and 9 give first 3 and last 9.
    for (int i = 1; i + 1 < static_cast<int>(alphas.size()); ++i) {
        if (alphas[static_cast<size_t>(i)] == 0) continue;
        if (first < 0) first = i;
        last = i;
    }
    return first >= 0;
}

// Cap insets of a nine-patch image from the alpha of its top row and left column, in points.
bool ninePatchInsets(Image* image, Rect& insets)
{
    // The alpha is read from byte 3 of 4-byte pixels, so other formats are refused. Below 3 pixels
    // there is no inside between the two borders.
    if (image->getRenderFormat() != PixelFormat::RGBA8888 || image->getWidth() < 3 || image->getHeight() < 3)
        return false;
    const int w = image->getWidth(), h = image->getHeight();
    const unsigned char* d = image->getData();
    std::vector<uint8_t> top(static_cast<size_t>(w)), left(static_cast<size_t>(h));
    for (int x = 0; x < w; ++x) top[static_cast<size_t>(x)] = d[x * 4 + 3];
    for (int y = 0; y < h; ++y) left[static_cast<size_t>(y)] = d[(static_cast<int64_t>(y) * w) * 4 + 3];
    int x0, x1, y0, y1;
    if (!markedSpan(top, x0, x1) || !markedSpan(left, y0, y1)) return false;
    const RenderHost* host = RenderHost::get();
    const float scale = host ? host->getContentScaleFactor() : 1.0f;
    // Subtracting 1 shifts from image coordinates to those inside the border. With marks from 5 to
    // 10 and scale 2, the origin is (5 - 1) / 2 = 2 and the extent (10 - 5 + 1) / 2 = 3.
    insets = Rect((x0 - 1) / scale, (y0 - 1) / scale, (x1 - x0 + 1) / scale, (y1 - y0 + 1) / scale);
    return true;
}

} // namespace

TextureCache::AsyncStruct::AsyncStruct(const std::string& fn, const std::function<void(Texture2D*)>& f)
    : filename(fn)
    , callback(f)
    , pixelFormat(Texture2D::getDefaultAlphaPixelFormat())
{
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache()
{
    // A cache released with loads pending: stop the loader (a joinable thread must not be
    // destroyed), drop the frame step that would reach this cache, and free the requests.
    waitForQuit();
    if (_asyncRefCount > 0) {
        if (RenderHost* host = RenderHost::get())
            host->getScheduler()->unschedule(CC_SCHEDULE_SELECTOR(TextureCache::addImageAsyncCallBack), this);
    }
    // A request stays in this list until its response is handled, so deleting from here frees it
    // once. The request and response queues hold the same pointers and are merely cleared.
    for (AsyncStruct* request : _asyncStructQueue) delete request;
    _asyncStructQueue.clear();
    _requestQueue.clear();
    _responseQueue.clear();
    for (auto& entry : _textures) {
        if (entry.second) entry.second->release();
    }
    _textures.clear();
    delete _loadingThread;
}

std::string TextureCache::getDescription() const
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "<TextureCache | Number of textures = %d>", static_cast<int>(_textures.size()));
    return buffer;
}

std::string TextureCache::fullPath(const std::string& path) const
{
    FileUtils* files = FileUtils::getInstance();
    return files ? files->fullPathForFilename(path) : std::string();
}

// Returns a borrowed pointer: the creation reference stays with the cache entry, so a caller that
// keeps the texture must retain it. The key is the resolved full path, so two spellings that
// resolve alike share one texture.
Texture2D* TextureCache::addImage(const std::string& path)
{
    const std::string full = fullPath(path);
    if (full.empty()) return nullptr;
    auto it = _textures.find(full);
    if (it != _textures.end() && it->second) return it->second;

    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    if (!image->initWithImageFile(full)) {
        image->release();
        return nullptr;
    }
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture || !texture->initWithImage(image)) {
        if (texture) texture->release();
        image->release();
        return nullptr;
    }
    _textures[full] = texture;

    FileUtils* files = FileUtils::getInstance();
    // The alpha is optional: a failure at any step in here still leaves the colour texture cached
    // and returned.
    if (image->getFileType() == Image::Format::ETC && !s_etc1AlphaFileSuffix.empty() && files &&
        files->isFileExist(path + s_etc1AlphaFileSuffix)) {
        auto* alphaImage = new (std::nothrow) Image();
        if (alphaImage && alphaImage->initWithImageFile(path + s_etc1AlphaFileSuffix)) {
            auto* alphaTexture = new (std::nothrow) Texture2D();
            if (alphaTexture && alphaTexture->initWithImage(alphaImage)) texture->setAlphaTexture(alphaTexture);
            if (alphaTexture) alphaTexture->release();
        }
        if (alphaImage) alphaImage->release();
    }
    parseNinePatchImage(image, texture, path);
    image->release();
    return texture;
}

void TextureCache::parseNinePatchImage(Image* image, Texture2D* texture, const std::string& path)
{
    if (!isNinePatchPath(path)) return;
    Rect insets;
    // A null frame marks the insets as belonging to the whole image. A file without usable marks
    // stays an ordinary texture.
    if (ninePatchInsets(image, insets)) texture->addSpriteFrameCapInset(nullptr, insets);
}

// The key is used as given, with no path lookup, and an existing entry wins: the image passed in
// is then ignored, even when null.
Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    if (!image) return nullptr;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    // NOTE: a texture whose upload failed is not cached; the caller gets null.
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    _textures.emplace(key, texture);
    // The count goes from 1 to 2 and the autorelease later takes one back, leaving the cache's
    // reference. The returned pointer thus lasts until the pool drains, even if the entry is
    // removed at once.
    texture->retain();
    texture->autorelease();
    return texture;
}

bool TextureCache::setTextureForKey(Texture2D* texture, const std::string& key)
{
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        if (it->second) it->second->release();
        _textures.erase(it);
    }
    // A null texture just unregisters the key, which still counts as success.
    if (!texture) return true;
    _textures.emplace(key, texture);
    texture->retain();
    texture->autorelease();
    return true;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = _textures.find(key);
    // The key is tried as given first, because the Image overload of addImage stores keys of the
    // caller's choice while file loads store full paths.
    if (it == _textures.end()) it = _textures.find(fullPath(key));
    return it == _textures.end() ? nullptr : it->second;
}

// Refills the cached texture object in place, or loads the file if it is not cached. The file is
// decoded before the texture is touched, so an unreadable one leaves the old pixels.
bool TextureCache::reloadTexture(const std::string& fileName)
{
    const std::string full = fullPath(fileName);
    if (full.empty()) return false;
    auto it = _textures.find(full);
    if (it == _textures.end() || !it->second) return addImage(full) != nullptr;
    auto* image = new (std::nothrow) Image();
    bool ok = false;
    if (image && image->initWithImageFile(full)) ok = it->second->initWithImage(image);
    if (image) image->release();
    return ok;
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : _textures) {
        if (entry.second) entry.second->release();
    }
    _textures.clear();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means the cache is the last holder. A texture just made by the Image
        // overload of addImage still has an autorelease pending, so its count is 2 and it survives
        // until a later sweep.
        if (it->second && it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Searches by pointer and stops at the first match, so a texture stored under two keys keeps its
// other entry.
void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            texture->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto it = _textures.find(key);
    if (it == _textures.end()) it = _textures.find(fullPath(key));
    if (it == _textures.end()) return;
    if (it->second) it->second->release();
    _textures.erase(it);
}

// Changes the pixels as well as the key: the file of dstName is loaded into the texture stored
// under srcName. If decoding or upload fails, the entry keeps its old key.
void TextureCache::renameTextureWithKey(const std::string& srcName, const std::string& dstName)
{
    auto it = _textures.find(srcName);
    if (it == _textures.end()) it = _textures.find(fullPath(srcName));
    if (it == _textures.end() || !it->second) return;
    Texture2D* texture = it->second;
    const std::string dst = fullPath(dstName);
    auto* image = new (std::nothrow) Image();
    if (image && image->initWithImageFile(dst) && texture->initWithImage(image)) {
        // The old entry goes first: if both names resolve to the same path, erasing after the
        // insertion would drop the texture from the map.
        _textures.erase(it);
        _textures[dst] = texture;
    }
    if (image) image->release();
}

std::string TextureCache::getTextureFilePath(Texture2D* texture) const
{
    for (const auto& entry : _textures) {
        if (entry.second == texture) return entry.first;
    }
    return std::string();
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::string info;
    unsigned int count = 0;
    unsigned int totalBytes = 0;
    char buffer[4096];
    for (const auto& entry : _textures) {
        Texture2D* texture = entry.second;
        if (!texture) continue;
        const unsigned int bpp = texture->getBitsPerPixelForFormat();
        // Dividing by 8 last keeps formats below one byte per pixel from rounding to 0: 64 x 64 at
        // 4 bpp is 16384 bits, or 2048 bytes.
        const unsigned int bytes = static_cast<unsigned int>(texture->getPixelsWide()) *
                                   static_cast<unsigned int>(texture->getPixelsHigh()) * bpp / 8;
        totalBytes += bytes;
        ++count;
        std::snprintf(buffer, sizeof(buffer), "\"%s\" rc=%lu id=%lu %lu x %lu @ %ld bpp => %lu KB\n",
                      entry.first.c_str(), static_cast<unsigned long>(texture->getReferenceCount()),
                      static_cast<unsigned long>(texture->getName()), static_cast<unsigned long>(texture->getPixelsWide()),
                      static_cast<unsigned long>(texture->getPixelsHigh()), static_cast<long>(bpp),
                      static_cast<unsigned long>(bytes / 1024));
        info += buffer;
    }
    std::snprintf(buffer, sizeof(buffer), "TextureCache dumpDebugInfo: %ld textures, for %lu KB (%.2f MB)\n",
                  static_cast<long>(count), static_cast<unsigned long>(totalBytes / 1024),
                  totalBytes / (1024.0f * 1024.0f));
    return info + buffer;
}

// ---- background loading ----

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback)
{
    const std::string full = fullPath(path);
    auto it = _textures.find(full);
    // A cached texture is delivered inside this call, so callers must be ready for the callback
    // before addImageAsync returns. A missing file is answered the same way, with null.
    if (it != _textures.end() && it->second) {
        if (callback) callback(it->second);
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    if (full.empty() || !files || !files->isFileExist(full)) {
        if (callback) callback(nullptr);
        return;
    }
    if (!_loadingThread) {
        _needQuit = false;
        _loadingThread = new std::thread(&TextureCache::loadImage, this);
    }
    if (_asyncRefCount == 0) {
        if (RenderHost* host = RenderHost::get()) {
            host->getScheduler()->schedule(CC_SCHEDULE_SELECTOR(TextureCache::addImageAsyncCallBack), this, 0, false);
        }
    }
    ++_asyncRefCount;
    auto* data = new AsyncStruct(full, callback);
    // Entered in the same order as the request queue, which addImageAsyncCallBack relies on when
    // it pops the front of this list.
    _asyncStructQueue.push_back(data);
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _requestQueue.push_back(data);
    }
    _sleepCondition.notify_one();
}

// Silences the callback without cancelling the load, so the texture still ends up in the cache.
// The loader thread does not touch the callback field, so no lock is taken.
void TextureCache::unbindImageAsync(const std::string& filename)
{
    const std::string full = fullPath(filename);
    for (AsyncStruct* request : _asyncStructQueue) {
        if (request->filename == full) request->callback = nullptr;
    }
}

void TextureCache::unbindAllImageAsync()
{
    for (AsyncStruct* request : _asyncStructQueue) request->callback = nullptr;
}

void TextureCache::loadImage()
{
    while (true) {
        AsyncStruct* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(_requestMutex);
            // The condition is checked before sleeping and after each wakeup, which covers
            // spurious wakeups and requests queued before the wait began.
            _sleepCondition.wait(lock, [this] { return _needQuit || !_requestQueue.empty(); });
            // Quitting takes precedence: queued requests are left undecoded, and the destructor
            // frees them.
            if (_needQuit) break;
            request = _requestQueue.front();
            _requestQueue.pop_front();
        }
        // Decoding runs with no lock held, so the main thread can go on queueing and collecting
        // meanwhile. GL work is left to the main thread.
        request->loadSuccess = request->image.initWithImageFileThreadSafe(request->filename);
        if (request->loadSuccess && request->image.getFileType() == Image::Format::ETC &&
            !s_etc1AlphaFileSuffix.empty()) {
            FileUtils* files = FileUtils::getInstance();
            const std::string alphaFile = request->filename + s_etc1AlphaFileSuffix;
            if (files && files->isFileExist(alphaFile)) (void)request->imageAlpha.initWithImageFileThreadSafe(alphaFile);
        }
        std::lock_guard<std::mutex> lock(_responseMutex);
        // From here on the loader must not touch the request, since the main thread may delete it
        // as soon as the lock is released.
        _responseQueue.push_back(request);
    }
}

void TextureCache::addImageAsyncCallBack(float /*dt*/)
{
    while (true) {
        AsyncStruct* request = nullptr;
        {
            std::lock_guard<std::mutex> lock(_responseMutex);
            if (_responseQueue.empty()) break;
            request = _responseQueue.front();
            _responseQueue.pop_front();
        }
        // Requests are served in order, so the front of the pending list is this one.
        if (!_asyncStructQueue.empty() && _asyncStructQueue.front() == request) _asyncStructQueue.pop_front();

        Texture2D* texture = nullptr;
        auto it = _textures.find(request->filename);
        // Two pending requests for one file are both decoded, but the second finds the first one's
        // texture here and its own pixels are discarded.
        if (it != _textures.end() && it->second) {
            texture = it->second;
        } else if (request->loadSuccess) {
            texture = new (std::nothrow) Texture2D();
            if (texture && texture->initWithImage(&request->image, request->pixelFormat)) {
                parseNinePatchImage(&request->image, texture, request->filename);
                _textures[request->filename] = texture; // the creation reference is the cache's
                if (request->imageAlpha.getFileType() == Image::Format::ETC) {
                    auto* alpha = new (std::nothrow) Texture2D();
                    if (alpha && alpha->initWithImage(&request->imageAlpha)) texture->setAlphaTexture(alpha);
                    if (alpha) alpha->release();
                }
            } else {
                if (texture) texture->release();
                texture = nullptr;
            }
        }
        if (request->callback) request->callback(texture);
        // NOTE: Image is reference counted but lives here by value; it is never retained elsewhere.
        delete request;
        // Counted down after the callback, so a callback that requests another image sees a
        // nonzero count and does not schedule the frame step a second time.
        --_asyncRefCount;
    }
    if (_asyncRefCount == 0) {
        if (RenderHost* host = RenderHost::get())
            host->getScheduler()->unschedule(CC_SCHEDULE_SELECTOR(TextureCache::addImageAsyncCallBack), this);
    }
}

void TextureCache::waitForQuit()
{
    _needQuit = true;
    _sleepCondition.notify_one();
    // Blocks until an image being decoded is finished. After a join the thread is no longer
    // joinable, so the destructor's call does nothing more if this already ran.
    if (_loadingThread && _loadingThread->joinable()) _loadingThread->join();
}

} // namespace engine
