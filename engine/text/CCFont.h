// Font: the common base of outline, bitmap and char-map fonts, with the outline-font
// configuration (TTFConfig) and the glyph collections prepared up front.
#pragma once

#include <memory>
#include <string>

#include "engine/core/CCRef.h"

namespace engine {

class FontAtlas;

// Which letters an outline font renders when its atlas is made; DYNAMIC renders none up front.
enum class GlyphCollection { DYNAMIC = 0, PRINTABLE_ASCII = 1, LATIN1 = 2, CUSTOM = 3 };

// What an outline-font label asks the atlas cache for.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    GlyphCollection glyphs = GlyphCollection::DYNAMIC;
    // UTF-8; used only with GlyphCollection::CUSTOM.
    std::string customGlyphs;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;
    bool italics = false;
    bool bold = false;
    bool underline = false;
    bool strikethrough = false;

    TTFConfig(const std::string& filePath = "", float size = 12.0f,
              GlyphCollection glyphCollection = GlyphCollection::DYNAMIC, const char* customGlyphCollection = nullptr,
              bool useDistanceField = false, int outline = 0, bool useItalics = false, bool useBold = false,
              bool useUnderline = false, bool useStrikethrough = false)
        : fontFilePath(filePath),
          fontSize(size),
          glyphs(glyphCollection),
          customGlyphs(customGlyphCollection ? customGlyphCollection : ""),
          distanceFieldEnabled(useDistanceField),
          outlineSize(outline),
          italics(useItalics),
          bold(useBold),
          underline(useUnderline),
          strikethrough(useStrikethrough)
    {
    }
};

class Font : public Ref {
public:
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() override = default;

    // The font's atlas. Ownership differs by kind: the outline font keeps one atlas and hands
    // the same one out again; the bitmap and char-map fonts build a new one on every call.
    virtual FontAtlas* createFontAtlas() = 0;

    // One kerning per UTF-16 code unit: element 0 is 0, element i + 1 the kerning between code
    // units i and i + 1 (pixels). Null for an empty text or a font without kerning tables of
    // this kind; outNumLetters receives the text's length.
    virtual std::unique_ptr<int[]> getHorizontalKernings(const std::u16string& text, int& outNumLetters) const = 0;

    // The outline font's line height in pixels; 0 for the other kinds.
    virtual int getFontMaxHeight() const { return 0; }

protected:
    Font() = default;
};

} // namespace engine
