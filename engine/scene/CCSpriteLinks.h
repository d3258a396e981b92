#pragma once
// Internal: what sprite frames, the frame cache and sprites use of textures, the texture cache and
// the director's content scale factor.
#include <string>

#include "engine/math/CCGeometry.h"

namespace engine {

class Node;
class SpriteBatchNode;
class SpriteFrame;
class TextureAtlas;
class Texture2D;

namespace links {

float contentScaleFactor();
void retainTexture(Texture2D* texture);
void releaseTexture(Texture2D* texture);
Texture2D* textureCacheAddImage(const std::string& path);
bool textureCacheReload(const std::string& path);
Texture2D* textureCacheGet(const std::string& key);
std::string textureCachePath(Texture2D* texture);
// Loads the texture with a named pixel format from the sheet table when the name is known.
Texture2D* textureCacheAddImageWithFormat(const std::string& path, const std::string& pixelFormatName);
Size texturePixelSize(Texture2D* texture);
void addSpriteFrameCapInset(Texture2D* texture, SpriteFrame* frame, const Rect& insets);
void removeSpriteFrameCapInset(Texture2D* texture, SpriteFrame* frame);

// Geometry text forms {x,y} and {{x,y},{w,h}}; malformed text gives zero.
Vec2 pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);

}  // namespace links
}  // namespace engine
