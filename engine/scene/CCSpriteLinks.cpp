// What sprite frames and sprites use of textures, the texture cache and the director.
// NOTE: until textures land, no texture is loaded, retained or measured, and the content scale
// factor is 1. The geometry text forms are read here until the engine's own readers land.
#include "engine/scene/CCSpriteLinks.h"

#include <cstdlib>

namespace engine::links {

namespace {

// The text between the first "{" and its matching "}", or false.
bool braced(const std::string& text, std::size_t from, std::string* inner, std::size_t* end) {
    const std::size_t open = text.find('{', from);
    if (open == std::string::npos) return false;
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) {
            *inner = text.substr(open + 1, i - open - 1);
            if (end != nullptr) *end = i;
            return true;
        }
    }
    return false;
}

// Exactly two non-empty numbers separated by one comma.
bool twoNumbers(const std::string& text, float* a, float* b) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return false;
    const std::string first = text.substr(0, comma), second = text.substr(comma + 1);
    if (first.find_first_not_of(" \t") == std::string::npos || second.find_first_not_of(" \t") == std::string::npos) {
        return false;
    }
    *a = std::strtof(first.c_str(), nullptr);
    *b = std::strtof(second.c_str(), nullptr);
    return true;
}

}  // namespace

float contentScaleFactor() { return 1.0f; }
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

Vec2 pointFromString(const std::string& text) {
    std::string inner;
    float x = 0, y = 0;
    if (!braced(text, 0, &inner, nullptr) || !twoNumbers(inner, &x, &y)) return Vec2();
    return Vec2(x, y);
}

Size sizeFromString(const std::string& text) {
    const Vec2 p = pointFromString(text);
    return Size(p.x, p.y);
}

Rect rectFromString(const std::string& text) {
    std::string outer, first, second;
    std::size_t end = 0;
    if (!braced(text, 0, &outer, nullptr)) return Rect();
    if (!braced(outer, 0, &first, &end)) return Rect();
    const std::size_t comma = outer.find(',', end);
    if (comma == std::string::npos || !braced(outer, comma, &second, nullptr)) return Rect();
    float x = 0, y = 0, w = 0, h = 0;
    if (!twoNumbers(first, &x, &y) || !twoNumbers(second, &w, &h)) return Rect();
    return Rect(x, y, w, h);
}

}  // namespace engine::links
