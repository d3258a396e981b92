// FontFreeType: TrueType/OpenType faces through FreeType, sized for the content scale; single
// glyphs rendered to coverage bitmaps, optionally outlined (two channels) or as distance fields.
// Thread note: main thread only; the library handle and the font-file cache are plain globals.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/CCGeometry.h"
#include "engine/text/CCFont.h"

struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace engine {

class FontFreeType : public Font {
public:
    // A distance map is this many pixels larger than its glyph on every side.
    static const int DistanceMapSpread;

    // Not autoreleased: createFontAtlas hands the font to its atlas. Null on any failure.
    static FontFreeType* create(const std::string& fontName, float fontSize, GlyphCollection glyphs,
                                const char* customGlyphs, bool distanceFieldEnabled = false, int outline = 0);

    static void shutdownFreeType();
    // Forgets the cached bytes of every font file whose name contains the given one (empty: all).
    static void releaseFont(const std::string& fontName);
    [[nodiscard]] static bool initFreeType();

    bool isDistanceFieldEnabled() const { return _distanceFieldEnabled; }
    float getOutlineSize() const { return _outlineSize; }
    // The selected charmap's FreeType encoding tag.
    std::uint32_t getEncoding() const { return _encoding; }
    const std::string& getFontName() const { return _fontName; }
    GlyphCollection getGlyphCollection() const { return _usedGlyphs; }

    // Writes a bitmap from getGlyphBitmap into a 512-pixel-wide page at (posX, posY); parts
    // that would fall outside the page are cut off.
    void renderCharAt(unsigned char* dest, int posX, int posY, const unsigned char* bitmap, long bitmapWidth,
                      long bitmapHeight);

    std::unique_ptr<int[]> getHorizontalKernings(const std::u16string& text, int& outNumLetters) const override;
    int getHorizontalKerningForChars(char16_t firstChar, char16_t secondChar) const;

    // The glyph's coverage (one byte per pixel, or byte pairs outline/glyph with an outline),
    // valid until the next call; null for an empty glyph or a failure. outRect: bearing x,
    // minus bearing y, size; xAdvance in pixels.
    const unsigned char* getGlyphBitmap(std::uint64_t charCode, long& outWidth, long& outHeight, Rect& outRect,
                                        int& xAdvance);

    int getFontAscender() const;
    const char* getFontFamily() const;

    FontAtlas* createFontAtlas() override;
    int getFontMaxHeight() const override { return _lineHeight; }

    // A (width + 6) x (height + 6) signed distance map of a coverage bitmap: 128 on the edge,
    // larger inside.
    static std::vector<unsigned char> makeDistanceMap(const unsigned char* img, long width, long height);

protected:
    FontFreeType(bool distanceFieldEnabled = false, int outline = 0);
    ~FontFreeType() override;
    [[nodiscard]] bool createFontObject(const std::string& fontName, float fontSize);

private:
    bool getGlyphBitmapWithOutline(std::uint64_t charCode, std::vector<unsigned char>& out, long& xMin, long& yMin,
                                   long& xMax, long& yMax);

    FT_FaceRec_* _fontRef = nullptr;
    FT_StrokerRec_* _stroker = nullptr;
    std::uint32_t _encoding = 0;
    std::string _fontName;
    bool _distanceFieldEnabled = false;
    float _outlineSize = 0.0f;
    int _lineHeight = 0;
    FontAtlas* _fontAtlas = nullptr;
    GlyphCollection _usedGlyphs = GlyphCollection::DYNAMIC;
    std::string _customGlyphs;
    // The outlined glyph of the last getGlyphBitmap call.
    std::vector<unsigned char> _blendImage;
    bool _inCache = false;
    int _libraryGeneration = 0;
};

} // namespace engine
