// What sprite frames, the frame cache and sprites use of textures and the texture cache.
#include "engine/scene/CCSpriteLinks.h"

#include <unordered_map>

#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"

namespace engine::links {

namespace {
// Forwards texture and texture cache calls for the sprite code, so that callers need only forward
// declarations of those classes. The cache is fetched from the director at each call and not
// stored, so a replaced cache is picked up at once. A null texture or a missing cache is absorbed
// here: the result is then null, false, an empty string or a zero size, or the call does nothing.
TextureCache* textureCache() { return Director::getInstance()->getTextureCache(); }
}  // namespace

void retainTexture(Texture2D* texture) {
    if (texture != nullptr) texture->retain();
}
void releaseTexture(Texture2D* texture) {
    if (texture != nullptr) texture->release();
}
Texture2D* textureCacheAddImage(const std::string& path) {
    TextureCache* cache = textureCache();
    return cache != nullptr ? cache->addImage(path) : nullptr;
}
bool textureCacheReload(const std::string& path) {
    TextureCache* cache = textureCache();
    return cache != nullptr && cache->reloadTexture(path);
}
Texture2D* textureCacheGet(const std::string& key) {
    TextureCache* cache = textureCache();
    return cache != nullptr ? cache->getTextureForKey(key) : nullptr;
}
std::string textureCachePath(Texture2D* texture) {
    TextureCache* cache = textureCache();
    return cache != nullptr ? cache->getTextureFilePath(texture) : std::string();
}
Texture2D* textureCacheAddImageWithFormat(const std::string& path, const std::string& pixelFormatName) {
    // Several names are synonyms, such as RGBA5551 for RGB5A1 and ALPHA for A8.
    static const std::unordered_map<std::string, PixelFormat> formats = {
        {"RGBA8888", PixelFormat::RGBA8888}, {"RGBA4444", PixelFormat::RGBA4444}, {"RGB5A1", PixelFormat::RGB5A1},
        {"RGBA5551", PixelFormat::RGB5A1},   {"RGB565", PixelFormat::RGB565},     {"A8", PixelFormat::A8},
        {"ALPHA", PixelFormat::A8},          {"I8", PixelFormat::I8},             {"AI88", PixelFormat::AI88},
        {"ALPHA_INTENSITY", PixelFormat::AI88}, {"RGB888", PixelFormat::RGB888},
    };
    auto it = formats.find(pixelFormatName);
    // An unknown name is no error; the image loads with the current default format.
    if (it == formats.end()) return textureCacheAddImage(path);
    // The sheet's format applies to loading this texture only.
    const PixelFormat previous = Texture2D::getDefaultAlphaPixelFormat();
    Texture2D::setDefaultAlphaPixelFormat(it->second);
    Texture2D* texture = textureCacheAddImage(path);
    // Restored whether or not the load succeeded, since the default is static and would otherwise
    // change the format of later images.
    Texture2D::setDefaultAlphaPixelFormat(previous);
    return texture;
}
Size texturePixelSize(Texture2D* texture) {
    // Without this test the pixel getters below would be called through a null pointer.
    if (texture == nullptr) return Size();
    return Size(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
}
void addSpriteFrameCapInset(Texture2D* texture, SpriteFrame* frame, const Rect& insets) {
    if (texture != nullptr) texture->addSpriteFrameCapInset(frame, insets);
}
void removeSpriteFrameCapInset(Texture2D* texture, SpriteFrame* frame) {
    if (texture != nullptr) texture->removeSpriteFrameCapInset(frame);
}

}  // namespace engine::links
