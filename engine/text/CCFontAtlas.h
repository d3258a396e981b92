// FontAtlas: the texture pages of one font at one size and style, and where each UTF-16 code
// unit's letter lies on them. Outline-font atlases render new letters on demand.
// Thread note: main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/CCRef.h"

namespace engine {

class EventCustom;
class Font;
class FontFreeType;
class Texture2D;

struct FontLetterDefinition {
    float U = 0.0f;       // left edge on the page, points
    float V = 0.0f;       // top edge on the page, points
    float width = 0.0f;   // points
    float height = 0.0f;  // points
    float offsetX = 0.0f; // from the pen position to the rectangle, font pixels
    float offsetY = 0.0f; // from the line's top down to the rectangle's top, font pixels
    int textureID = 0;    // page number
    bool validDefinition = false;
    int xAdvance = 0; // font pixels
};

class FontAtlas : public Ref {
public:
    static const int CacheTextureWidth;
    static const int CacheTextureHeight;
    // Posted, with the atlas as user data, when a purge drops the pages (purge, then reset).
    static const char* const CMD_PURGE_FONTATLAS;
    static const char* const CMD_RESET_FONTATLAS;

    using TextureMap = std::map<std::int64_t, Texture2D*>;
    using LetterMap = std::unordered_map<char16_t, FontLetterDefinition>;

    // Retains the font. An outline font also gets its first (empty) page here.
    explicit FontAtlas(Font& theFont);
    ~FontAtlas() override;

    void addLetterDefinition(char16_t utf16Char, const FontLetterDefinition& letterDefinition);
    // Copies the definition out and returns its validity; false (output untouched) when absent.
    bool getLetterDefinitionForChar(char16_t utf16Char, FontLetterDefinition& letterDefinition) const;

    // Outline fonts: renders every code unit of the text that has no definition yet. True when
    // there were such code units.
    bool prepareLetterDefinitions(const std::u16string& utf16String);

    const TextureMap& getTextures() const { return _atlasTextures; }
    // Retains the texture; one stored under the same page number before is overwritten unreleased.
    void addTexture(Texture2D* texture, int slot);
    // Null for a page number never stored.
    Texture2D* getTexture(int slot) const;

    float getLineHeight() const { return _lineHeight; }
    void setLineHeight(float newHeight) { _lineHeight = newHeight; }

    Font* getFont() const { return _font; }

    // The letter table itself: layout swaps in scaled copies while it shrinks text.
    LetterMap& getLetterDefinitions() { return _letterDefinitions; }
    const LetterMap& getLetterDefinitions() const { return _letterDefinitions; }

    void listenRendererRecreated(EventCustom* event);
    // Outline fonts only: drops every page and letter, then posts the purge and reset events.
    void purgeTexturesAtlas();
    // As purgeTexturesAtlas, without the events.
    void reset();

    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    void scaleFontLetterDefinition(float scaleFactor);

    // The page cursor, for callers that check packing.
    int getCurrentPage() const { return _currentPage; }
    float getCurrentPageOriginX() const { return _currentPageOrigX; }
    float getCurrentPageOriginY() const { return _currentPageOrigY; }

protected:
    // The new code units of the text paired with their glyph codes under the face's encoding,
    // in text order.
    void findNewCharacters(const std::u16string& u16Text, std::vector<std::pair<char16_t, unsigned int>>& charCodes);
    void conversionU16TOGB2312(const std::u16string& u16Text,
                               std::vector<std::pair<char16_t, unsigned int>>& charCodes);
    void releaseTextures();
    void uploadRows(int firstRow, int rowCount);

    TextureMap _atlasTextures;
    LetterMap _letterDefinitions;
    float _lineHeight = 0.0f;
    Font* _font = nullptr;
    FontFreeType* _fontFreeType = nullptr;
    void* _iconv = nullptr;
    bool _iconvFailed = false;

    int _currentPage = 0;
    std::vector<unsigned char> _currentPageData;
    float _currentPageOrigX = 0.0f;
    float _currentPageOrigY = 0.0f;
    int _currLineHeight = 0;
    int _letterPadding = 0;
    int _letterEdgeExtend = 0;
    int _fontAscender = 0;
    bool _antialiasEnabled = true;
};

} // namespace engine
