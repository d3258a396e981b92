// What sprite frames, the frame cache and sprites use of textures and the texture cache.
// NOTE: until textures land, no texture is loaded, retained or measured.
#include "engine/scene/CCSpriteLinks.h"

namespace engine::links {

void retainTexture(Texture2D*) {}
void releaseTexture(Texture2D*) {}
Texture2D* textureCacheAddImage(const std::string&) { return nullptr; }
bool textureCacheReload(const std::string&) { return false; }
Texture2D* textureCacheGet(const std::string&) { return nullptr; }
std::string textureCachePath(Texture2D*) { return std::string(); }
Texture2D* textureCacheAddImageWithFormat(const std::string&, const std::string&) { return nullptr; }
Size texturePixelSize(Texture2D*) { return Size(); }
void addSpriteFrameCapInset(Texture2D*, SpriteFrame*, const Rect&) {}
void removeSpriteFrameCapInset(Texture2D*, SpriteFrame*) {}
bool parseNinePatchCapInset(Texture2D*, const Rect&, bool, Rect*) { return false; }
TextureAtlas* batchNodeAtlas(SpriteBatchNode*) { return nullptr; }
Node* batchNodeAsNode(SpriteBatchNode*) { return nullptr; }

}  // namespace engine::links
