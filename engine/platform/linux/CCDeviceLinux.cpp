// Device on Linux: a fixed DPI, an accelerometer fed by injected samples, and system-font text
// drawn with FreeType into premultiplied RGBA, with fonts found as resource files or through
// fontconfig.
//
// Text drawing, in order:
//   resolve the font (resource file, else fontconfig family, else the fixed fallback)
//   -> lay the text out (paragraphs, word wrapping with CJK breakable anywhere, height cut-off
//      with an ellipsis) or run the shrink procedure
//   -> size the bitmap and place the text rectangle by the alignment code
//   -> stroke pass, then fill pass, clipped to the text rectangle.
#include "engine/platform/CCDevice.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/CCEventDevice.h"
#include "engine/core/CCMainLoopServices.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCStringUtils.h"
#include "engine/platform/CCFontDefinition.h"

namespace engine {

namespace {

// A phone-sized screen at scale 1: the base DPI of the phone idiom.
constexpr int kFixedDPI = 163;

bool sAccelerometerEnabled = false;
float sAccelerometerInterval = 0.02f;

// The font used when the requested one is not installed.
constexpr const char* kFallbackFamily = "DejaVu Sans";
constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// NOTE: the shrink stops at this size; a size of 0 would measure nothing and draw nothing.
constexpr int kSmallestShrinkSize = 1;

constexpr char32_t kEllipsis = 0x2026;

// Limit for either bitmap side and for the measured text. It keeps the float-to-int conversions in
// range, and at 65536 x 65536 the byte count is 2^34, which a 64-bit size_t holds.
constexpr float kLargestBitmapSide = 65536.0f;

bool isSpace(char32_t c)
{
    // No newline code is in this set: layoutText ends the paragraph at those before any character
    // is shaped, so a space here always belongs to the inside of a paragraph.
    return c == 0x20 || c == 0x09 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F
        || c == 0x205F || c == 0x3000;
}

bool isNewline(char32_t c)
{
    return c == 0x0A || c == 0x0D || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Characters that lines may break before or after (ideographs, kana, hangul, fullwidth forms).
bool isCJK(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x2FF0 && c <= 0x9FFF)
        || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// ---------------------------------------------------------------------------------------------
// Fonts

struct FtLibrary {
    // Stays null when FreeType cannot start; drawTextToBitmap tests for that before it builds a
    // FontSet.
    FT_Library library = nullptr;
    FtLibrary() { (void)FT_Init_FreeType(&library); }
    ~FtLibrary()
    {
        if (library)
            FT_Done_FreeType(library);
    }
    // A copy would release the same library twice.
    FtLibrary(const FtLibrary&) = delete;
    FtLibrary& operator=(const FtLibrary&) = delete;
};

// Owns one FreeType face. The destructor body runs before the members are destroyed, so the face
// is closed while the bytes it reads from still exist. The FtLibrary must outlive each Face,
// because closing the library also closes its faces.
struct Face {
    FT_Face face = nullptr;
    Data bytes; // backs a face opened from memory
    std::string file;
    int index = 0;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
};

// Changes ASCII letters only, whatever the C locale. Bytes of multi-byte UTF-8 characters pass
// through as they are, so family names with such letters must match them exactly.
std::string lowercase(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The last path component without its extension: "fonts/Foo Bar.ttf" -> "Foo Bar".
std::string familyFromFontName(const std::string& fontName)
{
    std::string name = fontName;
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    // A dot in first place is no extension: ".ttf" stays ".ttf". Any later last dot cuts the name,
    // so "Foo.Bar" gives "Foo".
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    return name;
}

// fontconfig's best installed font for a pattern, which it takes over; null when none.
FcPattern* bestMatch(FcPattern* pattern)
{
    // Both substitutions have to run before FcFontMatch, which expects a pattern completed with
    // the configuration's rules and defaults. The match is the nearest font, not necessarily one
    // that meets the request, so both callers check it again. The caller owns the result and
    // destroys it.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// The installed font of that family (exactly, ignoring case), or false.
bool findFamily(const std::string& family, std::string& file, int& index)
{
    if (family.empty())
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPattern* match = bestMatch(pattern);
    if (!match)
        return false;
    bool found = false;
    const std::string wanted = lowercase(family);
    FcChar8* value = nullptr;
    // A font can carry several family names, for example one per language, so each is compared
    // until one is equal. Without this check the nearest match would be taken for the requested
    // family, and the caller's own fallback order would never be reached.
    for (int i = 0; !found && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        found = lowercase(reinterpret_cast<const char*>(value)) == wanted;
    if (found && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        // The string belongs to the match, so it is copied before FcPatternDestroy below. The
        // index picks a face inside a collection file; a font that states none uses face 0.
        file = reinterpret_cast<const char*>(value);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
    } else {
        found = false;
    }
    FcPatternDestroy(match);
    return found;
}

// An installed font that has a glyph for c, or false.
bool findFontForChar(char32_t c, std::string& file, int& index)
{
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    if (!pattern || !charset) {
        if (pattern)
            FcPatternDestroy(pattern);
        if (charset)
            FcCharSetDestroy(charset);
        return false;
    }
    // The pattern keeps its own hold on the character set, so the local one can be released right
    // after it is added.
    FcCharSetAddChar(charset, static_cast<FcChar32>(c));
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcCharSetDestroy(charset);
    FcPattern* match = bestMatch(pattern);
    if (!match)
        return false;
    bool found = false;
    FcCharSet* matchSet = nullptr;
    FcChar8* value = nullptr;
    // The best match may still lack the character, so its character set is asked before the file
    // is accepted.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &matchSet) == FcResultMatch
        && FcCharSetHasChar(matchSet, static_cast<FcChar32>(c))
        && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        file = reinterpret_cast<const char*>(value);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        found = true;
    }
    FcPatternDestroy(match);
    return found;
}

// A glyph is named by the position of its face in FontSet and the glyph index inside that face.
// The default {0, 0} is the primary face's missing-glyph shape.
struct GlyphRef {
    int face = 0;
    FT_UInt index = 0;
};

// The primary face and, made on demand, faces for characters the primary one lacks.
class FontSet {
public:
    explicit FontSet(FT_Library library)
        : _library(library)
    {
    }

    // Must succeed before any other method is used, since glyphFor and lineMetrics read face 0
    // without a check. A resource file that FreeType cannot open does not end the search; the next
    // candidate, then the installed family, then the fallback font are tried. False means that
    // even the fallback file could not be opened.
    bool openPrimary(const std::string& fontName)
    {
        // A resource file first, so that the game's own font names work: a name with no folder or
        // extension (what a text field is given) is the app's font of that name, as a device finds
        // the fonts bundled with the app by name.
        FileUtils* files = FileUtils::getInstance();
        // "Foo" gives the candidates "Foo", "fonts/Foo.ttf" and "fonts/Foo.otf", in that order;
        // "fonts/Foo.ttf" gives only itself.
        std::vector<std::string> candidates;
        if (!fontName.empty() && files != nullptr) {
            candidates.push_back(fontName);
            if (fontName.find('/') == std::string::npos && fontName.find('.') == std::string::npos)
                for (const char* extension : { ".ttf", ".otf" })
                    candidates.push_back("fonts/" + fontName + extension);
        }
        for (const std::string& candidate : candidates) {
            const std::string path = files->fullPathForFilename(candidate);
            if (!path.empty() && files->isFileExist(path)) {
                auto face = std::make_unique<Face>();
                // FreeType reads from this buffer for as long as the face is open and makes no
                // copy. The bytes therefore live in the Face, and the Face is held by unique_ptr
                // so that growth of the vector does not move it.
                face->bytes = files->getDataFromFile(path);
                if (!face->bytes.isNull()
                    && FT_New_Memory_Face(_library, face->bytes.getBytes(), static_cast<FT_Long>(face->bytes.getSize()),
                           0, &face->face)
                        == 0) {
                    face->file = path;
                    _faces.push_back(std::move(face));
                    return true;
                }
            }
        }
        std::string file;
        int index = 0;
        if (findFamily(familyFromFontName(fontName), file, index) && openFile(file, index))
            return true;
        if (findFamily(kFallbackFamily, file, index) && openFile(file, index))
            return true;
        // Last resort, opened by path, for when fontconfig does not offer the fallback family.
        return openFile(kFallbackFile, 0);
    }

    // Has to be called before anything is measured. It resizes the primary face and the fallback
    // faces opened so far; the width of 0 passed to FreeType means "same as the height". The size
    // is remembered so that faceFor can give it to faces opened later.
    bool setPixelSize(int size)
    {
        for (auto& face : _faces)
            if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(size)) != 0)
                return false;
        _pixelSize = size;
        return true;
    }

    GlyphRef glyphFor(char32_t c)
    {
        const FT_UInt index = FT_Get_Char_Index(_faces[0]->face, c);
        // Index 0 is the missing glyph. Control characters keep it without a search, so a stray
        // one does not cost a fontconfig lookup.
        if (index != 0 || c < 0x20)
            return { 0, index };
        auto known = _fallbackFor.find(c);
        if (known != _fallbackFor.end())
            return known->second;
        GlyphRef ref;
        std::string file;
        int faceIndex = 0;
        if (findFontForChar(c, file, faceIndex)) {
            const int at = faceFor(file, faceIndex);
            if (at >= 0)
                ref = { at, FT_Get_Char_Index(_faces[static_cast<std::size_t>(at)]->face, c) };
        }
        // Failures are stored too, as {0, 0}, so a character that no font has is looked up once
        // and then drawn as the primary face's missing glyph.
        _fallbackFor[c] = ref;
        return ref;
    }

    FT_Face face(int at) const { return _faces[static_cast<std::size_t>(at)]->face; }

private:
    bool openFile(const std::string& file, int index)
    {
        auto face = std::make_unique<Face>();
        if (FT_New_Face(_library, file.c_str(), index, &face->face) != 0)
            return false;
        face->file = file;
        face->index = index;
        _faces.push_back(std::move(face));
        return true;
    }

    // Returns the position of the face for this file and index, opening it at most once. Positions
    // stay valid because faces are only appended; the single removal takes back the one just
    // added. Returns -1 if the face cannot be opened or sized.
    int faceFor(const std::string& file, int index)
    {
        for (std::size_t i = 0; i < _faces.size(); ++i)
            if (_faces[i]->file == file && _faces[i]->index == index)
                return static_cast<int>(i);
        if (!openFile(file, index))
            return -1;
        // A face opened in the middle of a layout must get the current size at once, since its
        // advance and metrics are read right after.
        if (_pixelSize > 0 && FT_Set_Pixel_Sizes(_faces.back()->face, 0, static_cast<FT_UInt>(_pixelSize)) != 0) {
            _faces.pop_back();
            return -1;
        }
        return static_cast<int>(_faces.size()) - 1;
    }

    FT_Library _library;
    std::vector<std::unique_ptr<Face>> _faces;
    // Holds glyph indices, not measurements, so the entries stay right when shrinkToFit changes
    // the size.
    std::unordered_map<char32_t, GlyphRef> _fallbackFor;
    int _pixelSize = 0;
};

// ---------------------------------------------------------------------------------------------
// Layout (26.6 fixed point inside, pixels outside)

struct PlacedGlyph {
    GlyphRef glyph;
    FT_Pos x = 0; // pen position from the line's start
    FT_Pos advance = 0;
    // Lets layoutText strip white space before the ellipsis after the characters themselves are
    // gone.
    bool space = false;
};

// makeLine fills the glyphs and the width; ascent and height stay 0 until lineMetrics runs. The
// ascent is the distance from the top of the line to its baseline.
struct Line {
    std::vector<PlacedGlyph> glyphs;
    FT_Pos width = 0; // without the trailing white space
    FT_Pos ascent = 0;
    FT_Pos height = 0;
};

// Width of the widest line and the sum of the line heights, in pixels. The glyph positions hold
// only for the pixel size that was set during the layout, so the size must not change between
// layoutText and drawLayout.
struct TextLayout {
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
};

struct ShapedChar {
    char32_t c = 0;
    GlyphRef glyph;
    FT_Pos advance = 0;
};

// Horizontal advance in 1/64 pixel at the current size. It loads with the same flags as drawGlyph,
// so text is measured as it is drawn. A glyph that cannot be loaded takes no room.
FT_Pos advanceOf(FontSet& fonts, const GlyphRef& glyph)
{
    if (FT_Load_Glyph(fonts.face(glyph.face), glyph.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return 0;
    return fonts.face(glyph.face)->glyph->advance.x;
}

void lineMetrics(FontSet& fonts, Line& line)
{
    // The primary face sets the least line box; faces used on the line may enlarge it.
    auto apply = [&line](FT_Face face) {
        const FT_Pos ascent = face->size->metrics.ascender;
        // FreeType gives the descender as a negative number below the baseline; it is negated so
        // that ascent + descent is the full extent.
        const FT_Pos descent = -face->size->metrics.descender;
        line.ascent = std::max(line.ascent, ascent);
        line.height = std::max(line.height, std::max(face->size->metrics.height, ascent + descent));
    };
    apply(fonts.face(0));
    for (const PlacedGlyph& placed : line.glyphs)
        if (placed.glyph.face != 0)
            apply(fonts.face(placed.glyph.face));
    // Rounds up to whole pixels in 26.6 units: 70 becomes (70 + 63) & ~63 = 128, two pixels. A
    // value that is already whole stays the same, so the second call for a line with an ellipsis
    // adds nothing by itself.
    line.ascent = (line.ascent + 63) & ~63;
    line.height = (line.height + 63) & ~63;
}

bool breakAllowedBetween(char32_t before, char32_t after)
{
    // Tested first, so a run of spaces is never split and the break falls after its last one. The
    // order also matters for U+3000, which counts both as a space and as CJK.
    if (isSpace(after))
        return false;
    return isSpace(before) || before == '-' || isCJK(before) || isCJK(after);
}

Line makeLine(const std::vector<ShapedChar>& chars, std::size_t begin, std::size_t end)
{
    Line line;
    FT_Pos pen = 0;
    // The pen position after the last character that is not a space. With advances of 640 for a
    // letter and 320 for a space after it, the width is 640, so trailing spaces do not shift
    // right-aligned or centred lines.
    FT_Pos inked = 0;
    for (std::size_t i = begin; i < end; ++i) {
        line.glyphs.push_back({ chars[i].glyph, pen, chars[i].advance, isSpace(chars[i].c) });
        pen += chars[i].advance;
        if (!isSpace(chars[i].c))
            inked = pen;
    }
    line.width = inked;
    return line;
}

// Breaks one paragraph into lines no wider than maxWidth (0: unlimited). Spaces at a break hang
// past the edge and are dropped; a word longer than the line is broken between characters.
void breakParagraph(const std::vector<ShapedChar>& chars, FT_Pos maxWidth, std::vector<Line>& lines)
{
    // An empty paragraph still yields a line, so a blank line in the text takes up the height of
    // the primary face.
    if (chars.empty()) {
        lines.emplace_back();
        return;
    }
    std::size_t start = 0;
    while (start < chars.size()) {
        std::size_t lastBreak = start; // a break before this index is allowed (start: none)
        FT_Pos pen = 0;
        std::size_t i = start;
        std::size_t end = chars.size();
        for (; i < chars.size(); ++i) {
            if (i > start && breakAllowedBetween(chars[i - 1].c, chars[i].c))
                lastBreak = i;
            const FT_Pos next = pen + chars[i].advance;
            // With a limit of 1920 (30 px) and advances of 640, "ab cd" runs as follows: the space
            // ends at 1920, "c" would end at 2560, and the last allowed break is index 3, so the
            // lines are "ab " and "cd". Spaces may pass the limit. The test i > start keeps at
            // least one character on each line, without which a very narrow limit would never
            // finish.
            if (maxWidth > 0 && !isSpace(chars[i].c) && next > maxWidth && i > start) {
                end = lastBreak > start ? lastBreak : i;
                break;
            }
            pen = next;
        }
        lines.push_back(makeLine(chars, start, end));
        start = end;
        while (start < chars.size() && end != chars.size() && isSpace(chars[start].c))
            ++start;
    }
}

// Lays the text out at the font set's current size. maxWidth and maxHeight in pixels, 0 meaning
// unlimited; when lines are cut off by the height the last visible one ends in an ellipsis.
TextLayout layoutText(FontSet& fonts, const std::u32string& text, float maxWidth, float maxHeight)
{
    // Rounded down to 1/64 pixel so that the limit is never wider than the box; 10.5 px becomes
    // 672.
    const FT_Pos widthLimit = maxWidth > 0 ? static_cast<FT_Pos>(std::floor(maxWidth * 64.0f)) : 0;
    TextLayout layout;
    std::vector<ShapedChar> paragraph;
    auto flush = [&]() {
        breakParagraph(paragraph, widthLimit, layout.lines);
        paragraph.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (isNewline(c)) {
            // A carriage return followed by a line feed is one line end; without the skip it would
            // add a blank line.
            if (c == 0x0D && i + 1 < text.size() && text[i + 1] == 0x0A)
                ++i;
            flush();
            continue;
        }
        ShapedChar shaped;
        shaped.c = c;
        shaped.glyph = fonts.glyphFor(c);
        shaped.advance = advanceOf(fonts, shaped.glyph);
        paragraph.push_back(shaped);
    }
    // Closes the last paragraph, which has no newline after it. Text that ends in a newline thus
    // gets an empty last line.
    flush();

    for (Line& line : layout.lines)
        lineMetrics(fonts, line);

    if (maxHeight > 0) {
        const FT_Pos heightLimit = static_cast<FT_Pos>(std::floor(maxHeight * 64.0f));
        FT_Pos used = 0;
        std::size_t visible = 0;
        // The first line is kept even when it is higher than the limit, so there is always a line
        // to carry the ellipsis. With lines of 20 px and a limit of 50 px, two lines (40 px) stay
        // and the third (60 px) is cut.
        while (visible < layout.lines.size() && (visible == 0 || used + layout.lines[visible].height <= heightLimit)) {
            used += layout.lines[visible].height;
            ++visible;
        }
        if (visible < layout.lines.size()) {
            layout.lines.resize(visible);
            Line& last = layout.lines.back();
            const GlyphRef dots = fonts.glyphFor(kEllipsis);
            const FT_Pos dotsAdvance = advanceOf(fonts, dots);
            auto dropTrailingSpaces = [&last]() {
                while (!last.glyphs.empty() && last.glyphs.back().space)
                    last.glyphs.pop_back();
            };
            dropTrailingSpaces();
            // Takes glyphs off the end until the ellipsis fits behind them. In a very narrow box
            // all of them may go, and the ellipsis then stands alone at 0 even if it is wider than
            // the limit. Without a width limit nothing is removed here.
            while (!last.glyphs.empty() && widthLimit > 0
                && last.glyphs.back().x + last.glyphs.back().advance + dotsAdvance > widthLimit)
                last.glyphs.pop_back();
            // Removing glyphs can uncover a space between words, so the end is trimmed again to
            // set the ellipsis right behind a visible character.
            dropTrailingSpaces();
            const FT_Pos x = last.glyphs.empty() ? 0 : last.glyphs.back().x + last.glyphs.back().advance;
            last.glyphs.push_back({ dots, x, dotsAdvance, false });
            last.width = x + dotsAdvance;
            // The ellipsis may come from a fallback face with a taller line box, so the metrics
            // are taken again.
            lineMetrics(fonts, last);
        }
    }

    FT_Pos width = 0;
    FT_Pos height = 0;
    for (const Line& line : layout.lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    layout.width = static_cast<float>(width) / 64.0f;
    layout.height = static_cast<float>(height) / 64.0f;
    return layout;
}

// Lowers the font size one step at a time until the text fits (W, H); a missing W or H takes the
// first measured value. Returns the last measured size (0 x 0 when nothing was measured) with
// fontSize and layout of the last size tried.
void shrinkToFit(FontSet& fonts, const std::u32string& text, bool wrap, int& fontSize, float boxWidth, float boxHeight,
    TextLayout& layout, float& measuredWidth, float& measuredHeight)
{
    float width = boxWidth;
    float height = boxHeight;
    // One more than the box, so that the loop condition fails to hold as "fits" before anything is
    // measured. The trial size starts one above the font size for the same reason: the first pass
    // lowers it and measures the requested size itself.
    float measuredW = width + 1.0f;
    float measuredH = height + 1.0f;
    bool measured = false;
    int trial = fontSize + 1;
    while (!(measuredW <= width && measuredH <= height) && trial > kSmallestShrinkSize) {
        --trial;
        if (!fonts.setPixelSize(trial))
            continue;
        // No height limit is passed: a cut-off with an ellipsis would make any size seem to fit.
        // Without wrapping the width is unlimited too, and only the comparison with the box
        // decides.
        layout = layoutText(fonts, text, wrap ? width : 0.0f, 0.0f);
        if (layout.width <= 0 || layout.height <= 0)
            continue;
        // A missing side is fixed by the first size that gives a measurement. If both are missing,
        // that size fits at once and nothing shrinks; if only the height is missing, later sizes
        // must stay within the first height.
        if (width == 0)
            width = layout.width;
        if (height == 0)
            height = layout.height;
        measuredW = layout.width;
        measuredH = layout.height;
        measured = true;
    }
    // The loop also ends at size 1 when the text still does not fit; the caller then gets that
    // layout and clips it.
    fontSize = trial;
    measuredWidth = measured ? measuredW : 0.0f;
    measuredHeight = measured ? measuredH : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Drawing

struct Canvas {
    // Borrowed, not owned: rows run from top to bottom, four bytes per pixel (RGBA) with no
    // padding. The clip's lower bounds are inclusive and its upper bounds exclusive, and they must
    // lie inside the bitmap, because blendMask checks nothing else before it writes.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Drawing is clipped to this rectangle (the text rectangle inside the bitmap).
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// Colour and alpha from 0 to 1, not premultiplied; blendMask multiplies the colour by the alpha.
struct Paint {
    float r = 0, g = 0, b = 0, a = 0;
};

// Source-over of a coverage mask in one colour onto premultiplied RGBA.
void blendMask(Canvas& canvas, const FT_Bitmap& mask, int left, int top, const Paint& paint)
{
    for (unsigned int row = 0; row < mask.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < canvas.clipY0 || y >= canvas.clipY1)
            continue;
        // The pitch is the distance in bytes between mask rows and can differ from the width.
        const unsigned char* src = mask.buffer + static_cast<std::ptrdiff_t>(row) * mask.pitch;
        for (unsigned int col = 0; col < mask.width; ++col) {
            const int x = left + static_cast<int>(col);
            if (x < canvas.clipX0 || x >= canvas.clipX1 || src[col] == 0)
                continue;
            // Opaque white with coverage 128 on an empty pixel gives alpha 128 / 255 and writes
            // 128 to all four channels. A later opaque pixel with coverage 255 leaves nothing of
            // it, which is how the fill covers the inner half of the stroke.
            const float alpha = paint.a * static_cast<float>(src[col]) / 255.0f;
            unsigned char* dst = canvas.pixels + (static_cast<std::ptrdiff_t>(y) * canvas.width + x) * 4;
            const float keep = 1.0f - alpha;
            const float out[4] = { paint.r * alpha + dst[0] / 255.0f * keep, paint.g * alpha + dst[1] / 255.0f * keep,
                paint.b * alpha + dst[2] / 255.0f * keep, alpha + dst[3] / 255.0f * keep };
            for (int k = 0; k < 4; ++k)
                dst[k] = static_cast<unsigned char>(std::lround(std::clamp(out[k], 0.0f, 1.0f) * 255.0f));
        }
    }
}

void drawGlyph(FontSet& fonts, const GlyphRef& glyph, FT_Pos penX, FT_Pos baselineY, FT_Stroker stroker, Canvas& canvas,
    const Paint& paint)
{
    FT_Face face = fonts.face(glyph.face);
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return;
    // A copy taken out of the face's glyph slot, which the next load overwrites. Stroking and
    // rendering both replace it and free the one before (the last argument 1), so a single
    // FT_Done_Glyph releases whatever is left, also when a step fails.
    FT_Glyph image = nullptr;
    if (FT_Get_Glyph(face->glyph, &image) != 0)
        return;
    if (stroker && image->format == FT_GLYPH_FORMAT_OUTLINE && FT_Glyph_Stroke(&image, stroker, 1) != 0) {
        FT_Done_Glyph(image);
        return;
    }
    // Sub-pixel pen position: the fraction is moved into the outline before rendering.
    FT_Vector shift = { penX & 63, 0 };
    // Must come before the rendering, as a finished bitmap can only move by whole pixels. A pen at
    // 670 is split into 10 whole pixels (670 >> 6) and 30/64 moved into the outline. Vertically
    // the baseline is cut to a whole pixel row.
    if (image->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Translate(&reinterpret_cast<FT_OutlineGlyph>(image)->outline, shift.x, shift.y);
    if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(image);
        const int left = static_cast<int>(penX >> 6) + bitmapGlyph->left;
        const int top = static_cast<int>(baselineY >> 6) - bitmapGlyph->top;
        // blendMask reads one coverage byte per pixel, so bitmaps in another format are left out.
        if (bitmapGlyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
            blendMask(canvas, bitmapGlyph->bitmap, left, top, paint);
    }
    FT_Done_Glyph(image);
}

// Draws each line inside the text rectangle: 2 sets it to the right, 3 in the centre, anything
// else to the left. In a rectangle of 100 px (6400), a line of 70 px (4480) starts at 30 px or 15
// px. The stroke and fill passes use the same arguments, so that they line up.
void drawLayout(FontSet& fonts, const TextLayout& layout, int horizontal, float rectX, float rectY, float rectWidth,
    FT_Stroker stroker, Canvas& canvas, const Paint& paint)
{
    const FT_Pos rectW = static_cast<FT_Pos>(std::lround(rectWidth * 64.0f));
    FT_Pos lineTop = static_cast<FT_Pos>(std::lround(rectY * 64.0f));
    for (const Line& line : layout.lines) {
        FT_Pos x = static_cast<FT_Pos>(std::lround(rectX * 64.0f));
        if (horizontal == 2)
            x += rectW - line.width;
        else if (horizontal == 3)
            x += (rectW - line.width) / 2;
        const FT_Pos baseline = lineTop + line.ascent;
        for (const PlacedGlyph& placed : line.glyphs)
            drawGlyph(fonts, placed.glyph, x + placed.x, baseline, stroker, canvas, paint);
        lineTop += line.height;
    }
}

} // namespace

int Device::getDPI()
{
    return kFixedDPI;
}

void Device::setAccelerometerEnabled(bool isEnabled)
{
    sAccelerometerEnabled = isEnabled;
}

void Device::setAccelerometerInterval(float interval)
{
    sAccelerometerInterval = interval;
}

bool Device::isAccelerometerEnabled()
{
    return sAccelerometerEnabled;
}

float Device::getAccelerometerInterval()
{
    return sAccelerometerInterval;
}

// Turns the sample's x and y to the given screen orientation and sends it at once to the
// listeners; z and the timestamp pass unchanged. For ORIENTATION_LANDSCAPE_RIGHT, (0.5, -1)
// becomes (1, 0.5). Without an event sink the sample is dropped.
void Device::injectAcceleration(const Acceleration& sample, int orientation)
{
    Acceleration mapped;
    mapped.z = sample.z;
    mapped.timestamp = sample.timestamp;
    switch (orientation) {
    case ORIENTATION_PORTRAIT:
        mapped.x = sample.x;
        mapped.y = sample.y;
        break;
    case ORIENTATION_PORTRAIT_UPSIDE_DOWN:
        mapped.x = -sample.y;
        mapped.y = -sample.x;
        break;
    case ORIENTATION_LANDSCAPE_RIGHT:
        mapped.x = -sample.y;
        mapped.y = sample.x;
        break;
    case ORIENTATION_LANDSCAPE_LEFT:
        mapped.x = sample.y;
        mapped.y = -sample.x;
        break;
    default:
        log("Device: unknown orientation %d, acceleration sample dropped", orientation);
        return;
    }
    EventSink* dispatcher = MainLoopServices::eventSink();
    if (!dispatcher)
        return;
    // The event lives on the stack, so a pointer to it is valid only until dispatchEvent returns.
    EventAcceleration event(mapped);
    dispatcher->dispatchEvent(&event);
}

// On failure the result is an empty Data and width, height and hasPremultipliedAlpha keep their
// old values, so callers must check the data first. The library and fonts are opened anew for each
// call and closed at its end.
Data Device::drawTextToBitmap(const char* text, const FontDefinition& definition, std::uint8_t align, int& width,
    int& height, bool& hasPremultipliedAlpha)
{
    if (!text || !*text)
        return Data();
    std::u32string chars;
    if (!StringUtils::utf8ToUtf32(text, chars)) {
        log("Device: text is not valid UTF-8");
        return Data();
    }
    FtLibrary library;
    if (!library.library)
        return Data();
    // Declared after the library so that it is destroyed first, closing its faces while the
    // library still exists.
    FontSet fonts(library.library);
    if (!fonts.openPrimary(definition._fontName)) {
        log("Device: no font for \"%s\"", definition._fontName.c_str());
        return Data();
    }
    int fontSize = definition._fontSize;
    if (fontSize <= 0 || !fonts.setPixelSize(fontSize)) {
        log("Device: cannot use font size %d", fontSize);
        return Data();
    }

    // The low four bits align horizontally and the next four vertically: 2 is right or bottom, 3
    // is the centre, any other value left or top. 0x33 centres both ways; 0x32 is right-aligned
    // and centred vertically.
    const int horizontal = align & 0x0F;
    const int vertical = (align >> 4) & 0x0F;
    // Whole pixels, rounded down: 100.7 becomes 100, and 0.5 becomes 0, which counts as no limit
    // on that side.
    const float boxWidth = definition._dimensions.width > 0 ? std::floor(definition._dimensions.width) : 0.0f;
    const float boxHeight = definition._dimensions.height > 0 ? std::floor(definition._dimensions.height) : 0.0f;
    // NOTE: a box no bitmap can have fails as a bitmap that cannot be made (and keeps the
    // float-to-int conversions below defined).
    if (boxWidth > kLargestBitmapSide || boxHeight > kLargestBitmapSide) {
        log("Device: text box %g x %g is too large", boxWidth, boxHeight);
        return Data();
    }
    const int overflow = definition._overflow;

    TextLayout layout;
    float measuredWidth = 0;
    float measuredHeight = 0;
    // Overflow 2 shrinks the font until the text fits. Overflow 1 keeps the size and lets the text
    // run past the box, to be clipped, and without wrapping its lines have no width limit. Any
    // other value wraps at the box width, whatever the wrap flag says, and cuts at the box height
    // with an ellipsis.
    if (overflow == 2) {
        shrinkToFit(
            fonts, chars, definition._enableWrap, fontSize, boxWidth, boxHeight, layout, measuredWidth, measuredHeight);
    } else {
        float constraintWidth = boxWidth;
        if (overflow == 1 && !definition._enableWrap)
            constraintWidth = 0;
        const float constraintHeight = overflow == 1 ? 0.0f : boxHeight;
        layout = layoutText(fonts, chars, constraintWidth, constraintHeight);
        measuredWidth = layout.width;
        measuredHeight = layout.height;
    }
    // Checking the box is not enough: a side without a box takes the measured size, and text may
    // be larger than its box.
    if (measuredWidth > kLargestBitmapSide || measuredHeight > kLargestBitmapSide) {
        log("Device: text of %g x %g is too large", measuredWidth, measuredHeight);
        return Data();
    }
    const int textWidth = static_cast<int>(std::ceil(measuredWidth));
    const int textHeight = static_cast<int>(std::ceil(measuredHeight));
    // Text of white space alone has a width of 0 and gives no bitmap.
    if (textWidth <= 0 || textHeight <= 0)
        return Data();

    const int bitmapWidth = boxWidth > 0 ? static_cast<int>(boxWidth) : textWidth;
    const int bitmapHeight = boxHeight > 0 ? static_cast<int>(boxHeight) : textHeight;
    float offsetX = 0;
    float offsetY = 0;
    // Negative when the text is larger than the bitmap. With 140 px of text right-aligned in 100
    // px the offset is -40, so the left 40 px are cut off; centred, it is -20 and both ends lose
    // 20.
    if (horizontal == 2)
        offsetX = static_cast<float>(bitmapWidth - textWidth);
    else if (horizontal == 3)
        offsetX = static_cast<float>(bitmapWidth - textWidth) / 2.0f;
    if (vertical == 2)
        offsetY = static_cast<float>(bitmapHeight - textHeight);
    else if (vertical == 3)
        offsetY = static_cast<float>(bitmapHeight - textHeight) / 2.0f;

    const std::size_t byteCount = static_cast<std::size_t>(bitmapWidth) * static_cast<std::size_t>(bitmapHeight) * 4;
    // Zeroed memory is fully transparent in premultiplied RGBA, which the blending starts from.
    // This is a plain pointer, so a return added before fastSet would have to free it.
    auto* pixels = static_cast<unsigned char*>(std::calloc(byteCount, 1));
    if (!pixels) {
        log("Device: cannot allocate a %d x %d text bitmap", bitmapWidth, bitmapHeight);
        return Data();
    }
    Canvas canvas;
    canvas.pixels = pixels;
    canvas.width = bitmapWidth;
    canvas.height = bitmapHeight;
    // Rounded outwards because centring can give half pixels: 40 px of text in 101 px start at
    // 30.5, and the clip runs from 30 to 71. The limits to the bitmap keep blendMask inside the
    // buffer.
    canvas.clipX0 = std::max(0, static_cast<int>(std::floor(offsetX)));
    canvas.clipY0 = std::max(0, static_cast<int>(std::floor(offsetY)));
    canvas.clipX1 = std::min(bitmapWidth, static_cast<int>(std::ceil(offsetX + static_cast<float>(textWidth))));
    canvas.clipY1 = std::min(bitmapHeight, static_cast<int>(std::ceil(offsetY + static_cast<float>(textHeight))));

    if (definition._stroke._strokeEnabled && definition._stroke._strokeSize > 0) {
        FT_Stroker stroker = nullptr;
        // If no stroker can be made, the text is still drawn, only without its outline.
        if (FT_Stroker_New(library.library, &stroker) == 0) {
            // The outline is the stroke size wide, centred on the glyph's edge.
            const auto radius = static_cast<FT_Fixed>(std::lround(definition._stroke._strokeSize * 32.0f));
            FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            const Paint stroke { definition._stroke._strokeColor.r / 255.0f, definition._stroke._strokeColor.g / 255.0f,
                definition._stroke._strokeColor.b / 255.0f, definition._stroke._strokeAlpha / 255.0f };
            drawLayout(
                fonts, layout, horizontal, offsetX, offsetY, static_cast<float>(textWidth), stroker, canvas, stroke);
            FT_Stroker_Done(stroker);
        }
    }
    const Paint fill { definition._fontFillColor.r / 255.0f, definition._fontFillColor.g / 255.0f,
        definition._fontFillColor.b / 255.0f, definition._fontAlpha / 255.0f };
    drawLayout(fonts, layout, horizontal, offsetX, offsetY, static_cast<float>(textWidth), nullptr, canvas, fill);

    Data data;
    data.fastSet(pixels, static_cast<std::int64_t>(byteCount));
    width = bitmapWidth;
    height = bitmapHeight;
    hasPremultipliedAlpha = true;
    return data;
}

// A call made before the video part is up is dropped and not remembered for later.
void Device::setKeepScreenOn(bool value)
{
    // Only meaningful once SDL's video part is up (a window exists).
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (value)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Device::vibrate(float) { }

} // namespace engine
