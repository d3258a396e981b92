// FontAtlasCache: the process-wide map from font descriptions to shared atlases.
#include "engine/text/CCFontAtlasCache.h"

#include <unordered_map>

#include "engine/core/CCStringUtils.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/text/CCFontAtlas.h"
#include "engine/text/CCFontCharMap.h"
#include "engine/text/CCFontFNT.h"
#include "engine/text/CCFontFreeType.h"

namespace engine {

namespace {

// The cache holds no reference of its own: each entry's creation reference is its first user's.
std::unordered_map<std::string, FontAtlas*>& atlasMap()
{
    // Allocated on first use and never deleted, so the map can still be reached while other static
    // objects are destroyed at exit.
    static auto* map = new std::unordered_map<std::string, FontAtlas*>();
    return *map;
}

constexpr size_t kMaxKeyLength = 254;

std::string cutKey(std::string key)
{
    // The callers put their numbers ahead of the path, so a cut takes characters from the path's
    // tail and leaves the size, outline and cell numbers whole. A new key format should keep that
    // order.
    if (key.size() > kMaxKeyLength)
        key.resize(kMaxKeyLength);
    return key;
}

FontAtlas* cachedAtlas(const std::string& key)
{
    auto& map = atlasMap();
    auto it = map.find(key);
    if (it == map.end())
        return nullptr;
    // A hit adds the new user's reference here, while storeAtlas passes on the creation reference,
    // so both ways a getter's caller ends up with exactly one to give back.
    it->second->retain();
    return it->second;
}

FontAtlas* storeAtlas(const std::string& key, Font* font)
{
    // A font or atlas that could not be made leaves no entry behind, so the next request for the
    // same key tries again from the start.
    if (!font)
        return nullptr;
    FontAtlas* atlas = font->createFontAtlas();
    if (atlas)
        atlasMap()[key] = atlas;
    return atlas;
}

std::string fntKey(const std::string& fontFileName, const Vec2& imageOffset)
{
    return cutKey(formatString("%.2f %.2f %s", imageOffset.x, imageOffset.y, fontFileName.c_str()));
}

} // namespace

FontAtlas* FontAtlasCache::getFontAtlasTTF(const TTFConfig& config)
{
    // An outline switches the distance field off. Size 24 with the field on and outline 0 gives
    // the key "df 24.00 0 a.ttf"; with outline 2 it gives "24.00 2 a.ttf", the same key as when
    // the field was never asked for.
    const bool useDistanceField = config.distanceFieldEnabled && config.outlineSize < 1;
    const std::string key =
        cutKey(formatString(useDistanceField ? "df %.2f %d %s" : "%.2f %d %s", config.fontSize, config.outlineSize,
                            config.fontFilePath.c_str()));
    if (FontAtlas* atlas = cachedAtlas(key))
        return atlas;
    FontFreeType* font = FontFreeType::create(config.fontFilePath, config.fontSize, config.glyphs,
                                              config.customGlyphs.c_str(), useDistanceField, config.outlineSize);
    return storeAtlas(key, font);
}

FontAtlas* FontAtlasCache::getFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset)
{
    const std::string key = fntKey(fontFileName, imageOffset);
    if (FontAtlas* atlas = cachedAtlas(key))
        return atlas;
    return storeAtlas(key, FontFNT::create(fontFileName, imageOffset));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& plistFile)
{
    if (FontAtlas* atlas = cachedAtlas(plistFile))
        return atlas;
    return storeAtlas(plistFile, FontCharMap::create(plistFile));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    // Checked before the key is built, because the key needs the texture's name.
    if (!texture)
        return nullptr;
    const std::string key = formatString("name:%u_%d_%d_%d", texture->getName(), itemWidth, itemHeight, startCharMap);
    if (FontAtlas* atlas = cachedAtlas(key))
        return atlas;
    return storeAtlas(key, FontCharMap::create(texture, itemWidth, itemHeight, startCharMap));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                               int startCharMap)
{
    const std::string key =
        cutKey(formatString("%d %d %d %s", itemWidth, itemHeight, startCharMap, charMapFile.c_str()));
    if (FontAtlas* atlas = cachedAtlas(key))
        return atlas;
    return storeAtlas(key, FontCharMap::create(charMapFile, itemWidth, itemHeight, startCharMap));
}

bool FontAtlasCache::releaseFontAtlas(FontAtlas* atlas)
{
    if (!atlas)
        return false;
    auto& map = atlasMap();
    // The map is keyed by description, not by atlas, so finding the entry takes a walk over the
    // values.
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second == atlas) {
            // A count of one means the caller is the last user. The entry goes before the release
            // that destroys the atlas, so the map is not left with a dangling pointer. The
            // iterator is dead after the erase, and the return below keeps the loop from advancing
            // it.
            if (atlas->getReferenceCount() == 1)
                map.erase(it);
            atlas->release();
            return true;
        }
    }
    return false;
}

void FontAtlasCache::purgeCachedData()
{
    // Labels release atlases while they handle the purge events, so walk a copy.
    const auto copy = atlasMap();
    for (const auto& [key, atlas] : copy)
        atlas->purgeTexturesAtlas();
    // The entries are dropped without a release, because the map has no reference of its own to
    // give up.
    atlasMap().clear();
}

void FontAtlasCache::reloadFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset)
{
    const std::string key = fntKey(fontFileName, imageOffset);
    auto& map = atlasMap();
    auto it = map.find(key);
    if (it != map.end()) {
        it->second->release();
        map.erase(it);
    }
    // Must run before the font is created: FontFNT::create takes its configuration from the cache
    // that this call refreshes, and would otherwise build the new atlas from the old description.
    FontFNT::reloadBMFontResource(fontFileName);
    storeAtlas(key, FontFNT::create(fontFileName, imageOffset));
}

void FontAtlasCache::unloadFontAtlasTTF(const std::string& fontFileName)
{
    auto& map = atlasMap();
    for (auto it = map.begin(); it != map.end();) {
        // The match is against the whole key, so "a.ttf" finds "24.00 0 fonts/a.ttf" and its other
        // sizes and outlines. Entries of the other font kinds match in the same way.
        if (it->first.find(fontFileName) != std::string::npos) {
            it->second->release();
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
