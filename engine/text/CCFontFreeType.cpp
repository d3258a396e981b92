// FontFreeType: faces from cached font-file bytes, glyph bitmaps, outlines through the stroker,
// kerning, and the anti-aliased Euclidean distance transform behind distance-field letters.
#include "engine/text/CCFontFreeType.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/CCData.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCStringUtils.h"
#include "engine/text/CCFontAtlas.h"
#include "engine/text/CCFontAtlasPage.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include FT_BITMAP_H

namespace engine {

// makeDistanceMap adds twice this to both the width and the height of a glyph, so a 10 by 12
// bitmap becomes a 16 by 18 map. renderCharAt writes that larger area to the page, so space for a
// letter has to be reserved with the same constant.
const int FontFreeType::DistanceMapSpread = 3;

namespace {

using fontatlaspage::kPageHeight;
using fontatlaspage::kPageWidth;

// Started on first use by initFreeType and null again after shutdownFreeType. Code that may run
// before any font exists should go through getFTLibrary, which starts it.
FT_Library s_FTLibrary = nullptr;
bool s_FTInitialized = false;
// Counts library starts: a face made under an earlier library went with it at shutdown and
// must not be freed again by a font that outlived the shutdown.
int s_FTGeneration = 0;

// One font file's bytes, shared by the fonts created under the same name. FT_New_Memory_Face does
// not copy its input, so the bytes have to stay in place for as long as a face opened on them is
// in use.
struct CachedFontData {
    Data data;
    // Raised in createFontObject and lowered in the destructor; the entry is erased when it
    // reaches zero.
    int referenceCount = 0;
};
std::unordered_map<std::string, CachedFontData>& fontDataCache()
{
    // The map is allocated once and not destroyed at exit, so a font destroyed during static
    // destruction can still look itself up here.
    static auto* cache = new std::unordered_map<std::string, CachedFontData>();
    return *cache;
}

FT_Library getFTLibrary()
{
    if (!FontFreeType::initFreeType())
        return nullptr;
    return s_FTLibrary;
}

// The UTF-8 text of a prepared glyph collection.
std::string glyphCollectionText(GlyphCollection glyphs, const std::string& custom)
{
    std::u32string codes;
    switch (glyphs) {
    case GlyphCollection::PRINTABLE_ASCII:
        // '!' to '~' is 94 characters; the space added afterwards makes 95.
        for (char32_t c = U'!'; c <= U'~'; ++c)
            codes.push_back(c);
        codes.push_back(U' ');
        break;
    case GlyphCollection::LATIN1:
        codes.push_back(U'"');
        codes.push_back(U'!');
        for (char32_t c = U'#'; c <= U'~'; ++c)
            codes.push_back(c);
        // This range leaves out the no-break space 0xA0 and the last Latin-1 letter 0xFF. With the
        // ASCII part and the space the collection holds 189 characters.
        for (char32_t c = 0xA1; c <= 0xFE; ++c)
            codes.push_back(c);
        codes.push_back(U' ');
        break;
    case GlyphCollection::CUSTOM:
        return custom;
    case GlyphCollection::DYNAMIC:
        // Nothing is prepared in advance; createFontAtlas skips this function altogether for
        // dynamic glyphs.
        return {};
    }
    std::string utf8;
    StringUtils::utf32ToUtf8(codes, utf8);
    return utf8;
}

// ---------------------------------------------------------------------------------------------
// Anti-aliased Euclidean distance transform (Gustavson and Strand), on a w x h grid of coverage.

constexpr double kSqrt2 = 1.4142136;

// Fills gx and gy with the unit direction in which coverage rises, using a 3 by 3 kernel that
// weights direct neighbours by the square root of two. Only partly covered pixels get a direction.
// Fully empty, fully covered and border pixels stay at zero, which edgeDistance accepts. Both
// vectors must already hold w * h values; they are cleared first, so they can be reused between
// calls.
void computeGradient(const std::vector<double>& img, int w, int h, std::vector<double>& gx, std::vector<double>& gy)
{
    std::fill(gx.begin(), gx.end(), 0.0);
    std::fill(gy.begin(), gy.end(), 0.0);
    for (int i = 1; i < h - 1; ++i) {
        for (int j = 1; j < w - 1; ++j) {
            const int k = i * w + j;
            if (img[k] > 0.0 && img[k] < 1.0) {
                gx[k] = -img[k - w - 1] - kSqrt2 * img[k - 1] - img[k + w - 1] + img[k - w + 1] +
                        kSqrt2 * img[k + 1] + img[k + w + 1];
                gy[k] = -img[k - w - 1] - kSqrt2 * img[k - w] - img[k - w + 1] + img[k + w - 1] +
                        kSqrt2 * img[k + w] + img[k + w + 1];
                double length = gx[k] * gx[k] + gy[k] * gy[k];
                if (length > 0.0) {
                    length = std::sqrt(length);
                    gx[k] /= length;
                    gy[k] /= length;
                }
            }
        }
    }
}

// Distance from a pixel's centre to the edge inside it, from its coverage and edge direction.
double edgeDistance(double gx, double gy, double a)
{
    // For an edge parallel to the pixel's sides, or with no known direction, coverage maps
    // linearly to distance: 0.25 covered gives 0.25, and 0.75 covered gives -0.25.
    if (gx == 0.0 || gy == 0.0)
        return 0.5 - a;
    const double length = std::sqrt(gx * gx + gy * gy);
    if (length > 0.0) {
        gx /= length;
        gy /= length;
    }
    // By symmetry each direction can be folded into the first octant, with gx >= gy >= 0, so the
    // three cases below are enough.
    gx = std::fabs(gx);
    gy = std::fabs(gy);
    if (gx < gy)
        std::swap(gx, gy);
    // a1 is the coverage at which the line passes from cutting off a corner triangle to crossing
    // two opposite sides. For the direction (0.8, 0.6) it is 0.375: coverage 0.4 falls in the
    // middle, linear case and gives 0.1 * 0.8 = 0.08, while less than 0.375 or at least 0.625 uses
    // a triangle formula with a square root.
    const double a1 = 0.5 * gy / gx;
    if (a < a1)
        return 0.5 * (gx + gy) - std::sqrt(2.0 * gx * gy * a);
    if (a < 1.0 - a1)
        return (0.5 - a) * gx;
    return -0.5 * (gx + gy) + std::sqrt(2.0 * gx * gy * (1.0 - a));
}

// Holds references only, so the vectors must outlive the grid.
struct DistanceGrid {
    const std::vector<double>& img;
    const std::vector<double>& gx;
    const std::vector<double>& gy;
    int w;

    // Distance from a pixel to the edge pixel at c - xc - yc * w, the pixel being (xi, yi) from it.
    double distanceToEdge(int c, int xc, int yc, int xi, int yi) const
    {
        const int closest = c - xc - yc * w;
        const double a = std::clamp(img[closest], 0.0, 1.0);
        // An empty pixel contains no edge. The huge distance makes its offer lose, so background
        // pixels pass nothing on until they have themselves been given a real edge pixel.
        if (a == 0.0)
            return 1000000.0;
        const double dx = xi;
        const double dy = yi;
        const double di = std::sqrt(dx * dx + dy * dy);
        // At the edge pixel itself the local gradient gives the edge direction. From further away
        // the line joining the two pixels is used instead, which is a better estimate at that
        // range. One step sideways from a fully covered pixel gives 1 + (0.5 - 1) = 0.5.
        const double df = di == 0.0 ? edgeDistance(gx[closest], gy[closest], a) : edgeDistance(dx, dy, a);
        return di + df;
    }
};

// Writes to dist, for each pixel, the approximate distance to the nearest edge. distx and disty
// hold the offset from a pixel's edge pixel to the pixel itself, so i - distx[i] - disty[i] * w is
// the index of that edge pixel. Sweeps in opposite directions pass these offsets between
// neighbours until a whole round improves nothing. Pixels with dist at or below zero are already
// settled and are skipped as receivers, though they still serve as sources.
void antialiasedDistanceTransform(const std::vector<double>& img, const std::vector<double>& gx,
                                  const std::vector<double>& gy, int w, int h, std::vector<double>& dist)
{
    const int n = w * h;
    std::vector<short> distx(n, 0);
    std::vector<short> disty(n, 0);
    for (int i = 0; i < n; ++i) {
        if (img[i] <= 0.0)
            dist[i] = 1000000.0;
        else if (img[i] < 1.0)
            dist[i] = edgeDistance(gx[i], gy[i], img[i]);
        else
            dist[i] = 0.0;
    }

    const DistanceGrid grid{img, gx, gy, w};
    // An offer must win by more than this. Without the margin, rounding differences could keep two
    // equally good edge pixels replacing each other and the outer loop might not end.
    constexpr double epsilon = 1e-3;
    bool changed = false;
    // Offers pixel i the edge pixel of neighbour c, whose offset grows by (ddx, ddy).
    auto offer = [&](int i, int c, int ddx, int ddy, double& olddist) {
        const int cdistx = distx[c];
        const int cdisty = disty[c];
        const int newdistx = cdistx + ddx;
        const int newdisty = cdisty + ddy;
        const double newdist = grid.distanceToEdge(c, cdistx, cdisty, newdistx, newdisty);
        if (newdist < olddist - epsilon) {
            distx[i] = static_cast<short>(newdistx);
            disty[i] = static_cast<short>(newdisty);
            dist[i] = newdist;
            // olddist is the caller's variable, so the next offer for the same pixel has to beat
            // the improved value.
            olddist = newdist;
            changed = true;
        }
    };

    do {
        changed = false;
        // The downward pass takes offers from the row above, so it starts at row 1. Each row is
        // scanned left to right and then right to left, which lets an edge spread both ways along
        // it.
        for (int y = 1; y < h; ++y) {
            int i = y * w;
            double olddist = dist[i];
            // The first and last columns are handled apart from the inner loop, because a left or
            // right neighbour index there would wrap round to another row.
            if (olddist > 0) {
                offer(i, i - w, 0, 1, olddist);
                offer(i, i - w + 1, -1, 1, olddist);
            }
            ++i;
            for (int x = 1; x < w - 1; ++x, ++i) {
                olddist = dist[i];
                if (olddist <= 0)
                    continue;
                offer(i, i - 1, 1, 0, olddist);
                offer(i, i - w - 1, 1, 1, olddist);
                offer(i, i - w, 0, 1, olddist);
                offer(i, i - w + 1, -1, 1, olddist);
            }
            olddist = dist[i];
            if (olddist > 0) {
                offer(i, i - 1, 1, 0, olddist);
                offer(i, i - w - 1, 1, 1, olddist);
                offer(i, i - w, 0, 1, olddist);
            }
            i = y * w + w - 2;
            for (int x = w - 2; x >= 0; --x, --i) {
                olddist = dist[i];
                if (olddist <= 0)
                    continue;
                offer(i, i + 1, -1, 0, olddist);
            }
        }
        // The mirror image of the pass above: rows go upwards and take offers from the row below,
        // which also reaches row 0.
        for (int y = h - 2; y >= 0; --y) {
            int i = y * w + w - 1;
            double olddist = dist[i];
            if (olddist > 0) {
                offer(i, i + w, 0, -1, olddist);
                offer(i, i + w - 1, 1, -1, olddist);
            }
            --i;
            for (int x = w - 2; x > 0; --x, --i) {
                olddist = dist[i];
                if (olddist <= 0)
                    continue;
                offer(i, i + 1, -1, 0, olddist);
                offer(i, i + w + 1, -1, -1, olddist);
                offer(i, i + w, 0, -1, olddist);
                offer(i, i + w - 1, 1, -1, olddist);
            }
            olddist = dist[i];
            if (olddist > 0) {
                offer(i, i + 1, -1, 0, olddist);
                offer(i, i + w + 1, -1, -1, olddist);
                offer(i, i + w, 0, -1, olddist);
            }
            i = y * w + 1;
            for (int x = 1; x < w; ++x, ++i) {
                olddist = dist[i];
                if (olddist <= 0)
                    continue;
                offer(i, i - 1, 1, 0, olddist);
            }
        }
    } while (changed);
}

// A FreeType bitmap as tightly packed 8-bit coverage rows (converting mono and colour strikes).
bool packedCoverage(const FT_Bitmap& bitmap, std::vector<unsigned char>& out)
{
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    const int pitch = std::abs(bitmap.pitch);
    out.assign(static_cast<size_t>(width) * rows, 0);
    for (int y = 0; y < rows; ++y) {
        // A negative pitch stores the rows bottom-up.
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(bitmap.pitch < 0 ? rows - 1 - y : y) * pitch;
        unsigned char* dst = out.data() + static_cast<size_t>(y) * width;
        switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_GRAY:
            std::copy(src, src + width, dst);
            break;
        case FT_PIXEL_MODE_MONO:
            for (int x = 0; x < width; ++x)
                dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            break;
        case FT_PIXEL_MODE_BGRA:
            for (int x = 0; x < width; ++x)
                dst[x] = src[4 * x + 3];
            break;
        default:
            log("FontFreeType: glyph bitmaps of pixel mode %d are not supported", bitmap.pixel_mode);
            return false;
        }
    }
    return true;
}

} // namespace

// Can be called repeatedly, since the library starts only when it is not running. After a shutdown
// the next call starts a new one under a new generation number.
bool FontFreeType::initFreeType()
{
    if (!s_FTInitialized) {
        if (FT_Init_FreeType(&s_FTLibrary) != 0) {
            log("FontFreeType: FreeType could not be initialised");
            return false;
        }
        s_FTInitialized = true;
        ++s_FTGeneration;
    }
    return true;
}

void FontFreeType::shutdownFreeType()
{
    if (s_FTInitialized) {
        // Destroying the library also destroys its open faces, so it comes before the cached bytes
        // those faces read are cleared.
        FT_Done_FreeType(s_FTLibrary);
        s_FTLibrary = nullptr;
        fontDataCache().clear();
        s_FTInitialized = false;
    }
}

void FontFreeType::releaseFont(const std::string& fontName)
{
    auto& cache = fontDataCache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->first.find(fontName) != std::string::npos)
            it = cache.erase(it);
        else
            ++it;
    }
}

FontFreeType* FontFreeType::create(const std::string& fontName, float fontSize, GlyphCollection glyphs,
                                   const char* customGlyphs, bool distanceFieldEnabled, int outline)
{
    auto* font = new FontFreeType(distanceFieldEnabled, outline);
    font->_usedGlyphs = glyphs;
    if (glyphs == GlyphCollection::CUSTOM && customGlyphs)
        font->_customGlyphs = customGlyphs;
    // A font that fails here may already hold a cache reference; release lets the destructor give
    // it back, so a file that could not be read is tried again next time.
    if (!font->createFontObject(fontName, fontSize)) {
        font->release();
        return nullptr;
    }
    return font;
}

FontFreeType::FontFreeType(bool distanceFieldEnabled, int outline)
    : _encoding(FT_ENCODING_UNICODE), _distanceFieldEnabled(distanceFieldEnabled)
{
    FT_Library library = getFTLibrary();
    _libraryGeneration = s_FTGeneration;
    if (outline > 0) {
        _outlineSize = static_cast<float>(outline) * Director::getInstance()->getContentScaleFactor();
        FT_Stroker stroker = nullptr;
        if (library && FT_Stroker_New(library, &stroker) == 0) {
            // The stroker takes its radius in 1/64 pixel. An outline of 2 at content scale 1.5 is
            // 3 pixels, passed as 192.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(_outlineSize * 64), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            _stroker = stroker;
        } else {
            log("FontFreeType: no stroker for an outline of %d", outline);
        }
    }
}

FontFreeType::~FontFreeType()
{
    // Checking only that a library is running would not be enough: after a shutdown and restart
    // one is, but this font's face belonged to the earlier one.
    if (s_FTInitialized && _libraryGeneration == s_FTGeneration) {
        if (_stroker)
            FT_Stroker_Done(_stroker);
        if (_fontRef)
            FT_Done_Face(_fontRef);
    }
    // Comes after FT_Done_Face because the face reads the cached bytes directly. The entry may be
    // gone already, for example after a shutdown, hence the check on find.
    if (_inCache) {
        auto& cache = fontDataCache();
        auto it = cache.find(_fontName);
        if (it != cache.end() && --it->second.referenceCount <= 0)
            cache.erase(it);
    }
}

// Takes a reference on the file's bytes, opens a face on them, then picks a character map and sets
// the size. _fontRef is assigned only once all of that has worked, so the failure paths after
// opening must free the local face themselves.
bool FontFreeType::createFontObject(const std::string& fontName, float fontSize)
{
    _fontName = fontName;
    auto& cache = fontDataCache();
    auto it = cache.find(fontName);
    if (it != cache.end()) {
        it->second.referenceCount += 1;
    } else {
        it = cache.emplace(fontName, CachedFontData{}).first;
        it->second.referenceCount = 1;
        it->second.data = FileUtils::getInstance()->getDataFromFile(fontName);
    }
    // Set before the first possible failure, so the destructor returns the reference on each of
    // the failing paths too.
    _inCache = true;
    if (it->second.data.isNull()) {
        log("FontFreeType: cannot read the font file \"%s\"", fontName.c_str());
        return false;
    }

    FT_Library library = getFTLibrary();
    if (!library)
        return false;
    _libraryGeneration = s_FTGeneration;

    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, it->second.data.getBytes(), static_cast<FT_Long>(it->second.data.getSize()), 0,
                           &face) != 0) {
        log("FontFreeType: \"%s\" is not a font FreeType can open", fontName.c_str());
        return false;
    }

    // Fonts without a Unicode map, such as some symbol fonts, fall back to the first map that has
    // a declared encoding.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Encoding encoding = FT_ENCODING_NONE;
        for (int i = 0; i < face->num_charmaps; ++i) {
            if (face->charmaps[i]->encoding != FT_ENCODING_NONE) {
                encoding = face->charmaps[i]->encoding;
                break;
            }
        }
        if (encoding == FT_ENCODING_NONE || FT_Select_Charmap(face, encoding) != 0) {
            log("FontFreeType: \"%s\" has no usable character map", fontName.c_str());
            FT_Done_Face(face);
            return false;
        }
        _encoding = encoding;
    }

    const float scaleFactor = Director::getInstance()->getContentScaleFactor();
    // FreeType sizes are in 1/64 point, and at 72 dpi a point is one pixel. Size 24 at content
    // scale 2 gives 3072, which is 48 pixels.
    const auto charSize = static_cast<FT_F26Dot6>(static_cast<int>(fontSize * 64.0f * scaleFactor));
    if (FT_Set_Char_Size(face, charSize, charSize, 72, 72) != 0) {
        log("FontFreeType: \"%s\" cannot be set to size %.2f", fontName.c_str(), fontSize);
        FT_Done_Face(face);
        return false;
    }

    _fontRef = face;
    _lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    return true;
}

FontAtlas* FontFreeType::createFontAtlas()
{
    // Repeated calls return the same atlas. This early return also keeps autorelease below from
    // running twice for one font.
    if (_fontAtlas)
        return _fontAtlas;
    _fontAtlas = new FontAtlas(*this);
    if (_usedGlyphs != GlyphCollection::DYNAMIC) {
        std::u16string utf16;
        if (StringUtils::utf8ToUtf16(glyphCollectionText(_usedGlyphs, _customGlyphs), utf16))
            _fontAtlas->prepareLetterDefinitions(utf16);
    }
    // From the end of the frame on, the atlas is the font's only owner.
    autorelease();
    return _fontAtlas;
}

std::unique_ptr<int[]> FontFreeType::getHorizontalKernings(const std::u16string& text, int& outNumLetters) const
{
    if (!_fontRef)
        return nullptr;
    outNumLetters = static_cast<int>(text.length());
    if (outNumLetters == 0)
        return nullptr;
    // Zero-initialised, so the first letter, and each letter of a font without kerning data, gets
    // 0. Slot c + 1 holds the adjustment between letters c and c + 1.
    std::unique_ptr<int[]> sizes(new int[outNumLetters]());
    if (FT_HAS_KERNING(_fontRef) && outNumLetters >= 2) {
        for (int c = 0; c < outNumLetters - 1; ++c)
            sizes[c + 1] = getHorizontalKerningForChars(text[c], text[c + 1]);
    }
    return sizes;
}

int FontFreeType::getHorizontalKerningForChars(char16_t firstChar, char16_t secondChar) const
{
    if (!_fontRef)
        return 0;
    const FT_UInt glyphIndex1 = FT_Get_Char_Index(_fontRef, firstChar);
    // Glyph index 0 means that the font has no glyph for the character.
    if (!glyphIndex1)
        return 0;
    const FT_UInt glyphIndex2 = FT_Get_Char_Index(_fontRef, secondChar);
    if (!glyphIndex2)
        return 0;
    FT_Vector kerning;
    if (FT_Get_Kerning(_fontRef, glyphIndex1, glyphIndex2, FT_KERNING_DEFAULT, &kerning) != 0)
        return 0;
    // Kerning comes in 1/64 pixel: -128 moves the second letter 2 pixels closer.
    return static_cast<int>(kerning.x >> 6);
}

int FontFreeType::getFontAscender() const
{
    return _fontRef ? static_cast<int>(_fontRef->size->metrics.ascender >> 6) : 0;
}

const char* FontFreeType::getFontFamily() const { return _fontRef ? _fontRef->family_name : nullptr; }

// Returns one byte of coverage per pixel, or two when the font has an outline: the outline first,
// then the glyph. The memory belongs to the font or to FreeType's glyph slot and is overwritten by
// later glyph loads, so the caller must use it before asking for another glyph.
const unsigned char* FontFreeType::getGlyphBitmap(std::uint64_t charCode, long& outWidth, long& outHeight,
                                                  Rect& outRect, int& xAdvance)
{
    auto fail = [&]() -> const unsigned char* {
        outRect.size.width = 0;
        outRect.size.height = 0;
        xAdvance = 0;
        return nullptr;
    };
    if (!_fontRef)
        return fail();

    FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT;
    if (_distanceFieldEnabled)
        flags |= FT_LOAD_NO_HINTING;
    if (FT_Load_Char(_fontRef, static_cast<FT_ULong>(charCode), flags) != 0)
        return fail();

    const FT_GlyphSlot slot = _fontRef->glyph;
    const FT_Glyph_Metrics& metrics = slot->metrics;
    outRect.origin.x = static_cast<float>(metrics.horiBearingX >> 6);
    // FreeType measures the bearing upwards from the baseline while the rectangle's y grows
    // downwards, so a glyph rising 10 pixels gets -10.
    outRect.origin.y = static_cast<float>(-(metrics.horiBearingY >> 6));
    outRect.size.width = static_cast<float>(metrics.width >> 6);
    outRect.size.height = static_cast<float>(metrics.height >> 6);
    xAdvance = static_cast<int>(slot->metrics.horiAdvance >> 6);
    outWidth = slot->bitmap.width;
    outHeight = slot->bitmap.rows;

    const unsigned char* coverage = slot->bitmap.buffer;
    std::vector<unsigned char> glyphCopy;
    const bool packed = slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY &&
                        slot->bitmap.pitch == static_cast<int>(slot->bitmap.width);
    // With an outline the coverage is copied even when already packed, because
    // getGlyphBitmapWithOutline loads the glyph again and overwrites the slot's bitmap.
    if (outWidth > 0 && outHeight > 0 && (!packed || _outlineSize > 0)) {
        if (!packedCoverage(slot->bitmap, glyphCopy))
            return fail();
        coverage = glyphCopy.data();
    }
    // A glyph without pixels, such as a space, is not a failure: null is returned but xAdvance
    // keeps its value, unlike in fail().
    if (outWidth <= 0 || outHeight <= 0)
        return nullptr;

    if (_outlineSize <= 0) {
        if (packed)
            return coverage;
        _blendImage = std::move(glyphCopy);
        return _blendImage.data();
    }

    std::vector<unsigned char> outlineBitmap;
    long outlineMinX = 0, outlineMinY = 0, outlineMaxX = 0, outlineMaxY = 0;
    if (!getGlyphBitmapWithOutline(charCode, outlineBitmap, outlineMinX, outlineMinY, outlineMaxX, outlineMaxY))
        return fail();

    // From here both boxes use FreeType's axes, with y upwards from the baseline. A glyph 12 rows
    // high that rises 10 has origin.y -10, so it spans -2 to 10.
    const long glyphMinX = static_cast<long>(outRect.origin.x);
    const long glyphMaxX = glyphMinX + outWidth;
    const long glyphMinY = -outHeight - static_cast<long>(outRect.origin.y);
    const long glyphMaxY = -static_cast<long>(outRect.origin.y);
    const long outlineWidth = outlineMaxX - outlineMinX;
    const long outlineHeight = outlineMaxY - outlineMinY;

    // The result covers the union of both boxes. If the outline spans -4 to 12 and the glyph -2 to
    // 10, the image is 16 rows high and the glyph starts at row 12 - 10 = 2.
    const long blendMinX = std::min(outlineMinX, glyphMinX);
    const long blendMaxY = std::max(outlineMaxY, glyphMaxY);
    const long blendMaxX = std::max(outlineMaxX, glyphMaxX);
    const long blendMinY = std::min(outlineMinY, glyphMinY);
    const long blendWidth = blendMaxX - blendMinX;
    const long blendHeight = blendMaxY - blendMinY;

    _blendImage.assign(static_cast<size_t>(blendWidth * blendHeight * 2), 0);
    long px = outlineMinX - blendMinX;
    long py = blendMaxY - outlineMaxY;
    for (long y = 0; y < outlineHeight; ++y)
        for (long x = 0; x < outlineWidth; ++x)
            _blendImage[2 * ((px + x) + (py + y) * blendWidth)] = outlineBitmap[x + y * outlineWidth];
    px = glyphMinX - blendMinX;
    py = blendMaxY - glyphMaxY;
    for (long y = 0; y < outHeight; ++y)
        for (long x = 0; x < outWidth; ++x)
            _blendImage[2 * ((px + x) + (py + y) * blendWidth) + 1] = glyphCopy[x + y * outWidth];

    outRect.origin.x = static_cast<float>(blendMinX);
    outRect.origin.y = _outlineSize - static_cast<float>(blendMaxY);
    outRect.size.width = static_cast<float>(blendWidth);
    outRect.size.height = static_cast<float>(blendHeight);
    outWidth = blendWidth;
    outHeight = blendHeight;
    return _blendImage.data();
}

// Renders the glyph's shape grown by the stroker and reports its box in whole pixels, y upwards.
// Fails for glyphs without vector outlines, such as pure bitmap strikes, since there is nothing to
// stroke.
bool FontFreeType::getGlyphBitmapWithOutline(std::uint64_t charCode, std::vector<unsigned char>& out, long& xMin,
                                             long& yMin, long& xMax, long& yMax)
{
    if (!_stroker || FT_Load_Char(_fontRef, static_cast<FT_ULong>(charCode), FT_LOAD_NO_BITMAP) != 0)
        return false;
    if (_fontRef->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(_fontRef->glyph, &glyph) != 0)
        return false;
    // The arguments 0 and 1 ask for the outer border and for the original glyph to be freed and
    // replaced, so one FT_Done_Glyph is enough.
    FT_Glyph_StrokeBorder(&glyph, _stroker, 0, 1);
    if (glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        FT_Done_Glyph(glyph);
        return false;
    }
    FT_Outline* outline = &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
    FT_BBox bbox;
    // Grid fitting rounds the minimum down and the maximum up to whole pixels, so the shifts by 6
    // lose nothing: -70 to 650 becomes -128 to 704, which is 13 pixels starting at -2.
    FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_GRIDFIT, &bbox);
    const long width = (bbox.xMax - bbox.xMin) >> 6;
    const long rows = (bbox.yMax - bbox.yMin) >> 6;
    out.assign(static_cast<size_t>(std::max(0L, width) * std::max(0L, rows)), 0);

    if (width > 0 && rows > 0) {
        FT_Bitmap bmp;
        FT_Bitmap_Init(&bmp);
        bmp.buffer = out.data();
        bmp.width = static_cast<unsigned int>(width);
        bmp.rows = static_cast<unsigned int>(rows);
        // A positive pitch means the top row comes first, the order in which getGlyphBitmap reads
        // the result.
        bmp.pitch = static_cast<int>(width);
        bmp.pixel_mode = FT_PIXEL_MODE_GRAY;
        bmp.num_grays = 256;

        FT_Raster_Params params{};
        params.source = outline;
        params.target = &bmp;
        params.flags = FT_RASTER_FLAG_AA;
        // The renderer draws relative to the bitmap's lower left corner, so the box is moved to
        // the origin. bbox keeps the old position for the values returned below.
        FT_Outline_Translate(outline, -bbox.xMin, -bbox.yMin);
        FT_Outline_Render(s_FTLibrary, outline, &params);
    }
    FT_Done_Glyph(glyph);

    xMin = bbox.xMin >> 6;
    yMin = bbox.yMin >> 6;
    xMax = bbox.xMax >> 6;
    yMax = bbox.yMax >> 6;
    return true;
}

void FontFreeType::renderCharAt(unsigned char* dest, int posX, int posY, const unsigned char* bitmap,
                                long bitmapWidth, long bitmapHeight)
{
    // Copies rows of `width` pixels of `bpp` bytes, cutting whatever lies outside the page.
    auto blit = [dest, posX, posY](const unsigned char* src, long width, long height, int bpp) {
        // A bitmap 10 pixels wide at posX -2 is copied from column 2 on. One lying wholly left or
        // right of the page leaves lastX <= firstX and is skipped.
        const long firstX = std::max(0L, -static_cast<long>(posX));
        const long lastX = std::min(width, static_cast<long>(kPageWidth - posX));
        if (lastX <= firstX)
            return;
        for (long y = 0; y < height; ++y) {
            const long py = posY + y;
            if (py < 0 || py >= kPageHeight)
                continue;
            std::copy(src + (y * width + firstX) * bpp, src + (y * width + lastX) * bpp,
                      dest + ((posX + firstX) + py * kPageWidth) * bpp);
        }
    };

    if (_distanceFieldEnabled) {
        const std::vector<unsigned char> map = makeDistanceMap(bitmap, bitmapWidth, bitmapHeight);
        blit(map.data(), bitmapWidth + 2 * DistanceMapSpread, bitmapHeight + 2 * DistanceMapSpread, 1);
    } else if (_outlineSize > 0) {
        // Outlined letters take two bytes per pixel, so dest must be a page laid out with two
        // bytes per pixel as well.
        blit(bitmap, bitmapWidth, bitmapHeight, 2);
    } else {
        blit(bitmap, bitmapWidth, bitmapHeight, 1);
    }
}

std::vector<unsigned char> FontFreeType::makeDistanceMap(const unsigned char* img, long width, long height)
{
    const int spread = DistanceMapSpread;
    const int w = static_cast<int>(width) + 2 * spread;
    const int h = static_cast<int>(height) + 2 * spread;
    const int n = w * h;

    std::vector<double> data(n, 0.0);
    for (long i = 0; i < height; ++i)
        for (long j = 0; j < width; ++j)
            data[i * w + spread + j] = img[i * width + j] / 255.0;

    std::vector<double> gx(n);
    std::vector<double> gy(n);
    std::vector<double> outside(n);
    std::vector<double> inside(n);

    computeGradient(data, w, h, gx, gy);
    antialiasedDistanceTransform(data, gx, gy, w, h, outside);
    // Edge pixels more than half covered come back negative. They are cut to zero here because the
    // inverted pass measures that side.
    for (double& v : outside)
        v = std::max(v, 0.0);

    // Inverting the coverage turns the inside into background, so the same transform now measures
    // how deep each pixel lies within the glyph. The gradients have to be computed again, as their
    // directions flip.
    for (double& v : data)
        v = 1.0 - v;
    computeGradient(data, w, h, gx, gy);
    antialiasedDistanceTransform(data, gx, gy, w, h, inside);
    for (double& v : inside)
        v = std::max(v, 0.0);

    std::vector<unsigned char> out(n);
    for (int i = 0; i < n; ++i) {
        // The edge maps to 128, and each pixel of distance changes the value by 16: 3 pixels
        // outside gives 80, 3 inside gives 176. An edge pixel 0.75 covered by an upright edge has
        // outside 0 and inside 0.25, giving 132. The clamp matters because beyond about 8 pixels
        // the value would no longer fit in a byte.
        const double value = std::clamp(128.0 - 16.0 * (outside[i] - inside[i]), 0.0, 255.0);
        out[i] = static_cast<unsigned char>(value);
    }
    return out;
}

} // namespace engine
