// FontAtlasCache: one shared atlas per font description, counted by its users.
// Thread note: main thread only; a plain global map.
#pragma once

#include <string>

#include "engine/math/CCVec2.h"
#include "engine/text/CCFont.h"

namespace engine {

class FontAtlas;
class Texture2D;

// Every operation hands out one reference: give it back with releaseFontAtlas.
class FontAtlasCache {
public:
    static FontAtlas* getFontAtlasTTF(const TTFConfig& config);
    static FontAtlas* getFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset = Vec2::ZERO);

    static FontAtlas* getFontAtlasCharMap(const std::string& plistFile);
    static FontAtlas* getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    static FontAtlas* getFontAtlasCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                          int startCharMap);

    // False for null or an atlas the cache does not hold; the last user's release erases it.
    static bool releaseFontAtlas(FontAtlas* atlas);

    // Purges every outline-font atlas (its labels are told by events) and forgets all entries.
    static void purgeCachedData();

    static void reloadFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset = Vec2::ZERO);
    // Releases and forgets every entry whose key contains the name (an empty name: all).
    static void unloadFontAtlasTTF(const std::string& fontFileName);
};

} // namespace engine
