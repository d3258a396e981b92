// FontAtlas: page packing of outline-font letters, the GB2312 glyph-code mapping and purges.
#include "engine/text/CCFontAtlas.h"

#include <iconv.h>

#include <algorithm>
#include <unordered_set>

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCLog.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/text/CCFont.h"
#include "engine/text/CCFontAtlasPage.h"
#include "engine/text/CCFontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

const int FontAtlas::CacheTextureWidth = 512;
const int FontAtlas::CacheTextureHeight = 512;
const char* const FontAtlas::CMD_PURGE_FONTATLAS = "__cc_PURGE_FONTATLAS";
const char* const FontAtlas::CMD_RESET_FONTATLAS = "__cc_RESET_FONTATLAS";

namespace {

using fontatlaspage::kPageHeight;
using fontatlaspage::kPageWidth;

// An outline font needs two bytes per pixel, one for the letter and one for its outline;
// bytesPerPixel must stay in step with the format chosen here.
PixelFormat pageFormat(const FontFreeType* font)
{
    return font->getOutlineSize() > 0 ? PixelFormat::AI88 : PixelFormat::A8;
}

int bytesPerPixel(const FontFreeType* font) { return font->getOutlineSize() > 0 ? 2 : 1; }

// A new page texture from the (zeroed) page buffer; null with a log line when GL refuses it.
Texture2D* newPage(const std::vector<unsigned char>& pixels, PixelFormat format, bool antialias)
{
    auto* texture = new Texture2D();
    if (!antialias)
        texture->setAliasTexParameters();
    if (!texture->initWithData(pixels.data(), static_cast<int64_t>(pixels.size()), format, kPageWidth, kPageHeight,
                               Size(kPageWidth, kPageHeight))) {
        log("FontAtlas: could not create a %d x %d page texture", kPageWidth, kPageHeight);
        texture->release();
        return nullptr;
    }
    return texture;
}

} // namespace

// Only an outline font gets pages here. For other fonts _fontFreeType stays null,
// prepareLetterDefinitions and reset do nothing, and letters and textures come in through
// addLetterDefinition and addTexture.
FontAtlas::FontAtlas(Font& theFont) : _font(&theFont)
{
    _font->retain();
    _fontFreeType = dynamic_cast<FontFreeType*>(&theFont);
    if (!_fontFreeType)
        return;

    _lineHeight = static_cast<float>(_font->getFontMaxHeight());
    _fontAscender = _fontFreeType->getFontAscender();
    _letterEdgeExtend = 2;
    // A distance field reaches DistanceMapSpread pixels beyond the letter on each side, hence
    // twice the spread.
    if (_fontFreeType->isDistanceFieldEnabled())
        _letterPadding += 2 * FontFreeType::DistanceMapSpread;
    const float outlineSize = _fontFreeType->getOutlineSize();
    if (outlineSize > 0)
        _lineHeight += 2 * outlineSize;

    // Memory copy of the page being filled; letters are drawn here and then uploaded. A 512 x 512
    // page would take 262,144 bytes for A8 and twice that for AI88.
    _currentPageData.assign(static_cast<size_t>(kPageWidth) * kPageHeight * bytesPerPixel(_fontFreeType), 0);
    if (Texture2D* texture = newPage(_currentPageData, pageFormat(_fontFreeType), _antialiasEnabled)) {
        addTexture(texture, 0);
        texture->release();
    }
}

FontAtlas::~FontAtlas()
{
    _font->release();
    releaseTextures();
    if (_iconv)
        iconv_close(static_cast<iconv_t>(_iconv));
}

void FontAtlas::releaseTextures()
{
    for (auto& [page, texture] : _atlasTextures)
        texture->release();
    _atlasTextures.clear();
}

void FontAtlas::addLetterDefinition(char16_t utf16Char, const FontLetterDefinition& letterDefinition)
{
    _letterDefinitions[utf16Char] = letterDefinition;
}

bool FontAtlas::getLetterDefinitionForChar(char16_t utf16Char, FontLetterDefinition& letterDefinition) const
{
    auto it = _letterDefinitions.find(utf16Char);
    if (it == _letterDefinitions.end())
        return false;
    letterDefinition = it->second;
    // A letter known to have no usable glyph is copied out too, but reported as false.
    return letterDefinition.validDefinition;
}

void FontAtlas::addTexture(Texture2D* texture, int slot)
{
    texture->retain();
    _atlasTextures[slot] = texture;
}

Texture2D* FontAtlas::getTexture(int slot) const
{
    auto it = _atlasTextures.find(slot);
    return it == _atlasTextures.end() ? nullptr : it->second;
}

void FontAtlas::conversionU16TOGB2312(const std::u16string& u16Text,
                                      std::vector<std::pair<char16_t, unsigned int>>& charCodes)
{
    const size_t strLen = u16Text.length();
    std::vector<char> gb2312(strLen * 2, 0);

    // Opened once and reused. _iconvFailed remembers a failure, so that later texts neither try
    // again nor repeat the log line.
    if (!_iconv && !_iconvFailed) {
        iconv_t cd = iconv_open("gb2312", "utf-16le");
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            log("FontAtlas: cannot convert UTF-16 to GB2312 (iconv_open failed)");
            _iconvFailed = true;
        } else {
            _iconv = cd;
        }
    }
    if (_iconv) {
        std::vector<char> in(strLen * 2);
        for (size_t i = 0; i < strLen; ++i) {
            in[2 * i] = static_cast<char>(u16Text[i] & 0xFF);
            in[2 * i + 1] = static_cast<char>(u16Text[i] >> 8);
        }
        char* pin = in.data();
        char* pout = gb2312.data();
        size_t inLen = in.size();
        size_t outLen = gb2312.size();
        // NOTE: a code unit GB2312 lacks stops the conversion; what follows stays zero.
        iconv(static_cast<iconv_t>(_iconv), &pin, &inLen, &pout, &outLen);
        // Returns the descriptor to its initial state, because the next text uses it again,
        // possibly after a conversion that stopped early.
        iconv(static_cast<iconv_t>(_iconv), nullptr, nullptr, nullptr, nullptr);
    }

    // Walks the output in step with the text, one byte for a unit below 256 and two for others.
    // For "A中", A is 65 at offset 0, and 中 is read from offsets 1 and 2, 0xD6 and 0xD0, giving
    // 0xD6D0.
    size_t offset = 0;
    for (size_t i = 0; i < strLen; ++i) {
        const char16_t unit = u16Text[i];
        if (unit < 256) {
            charCodes.emplace_back(unit, unit);
            offset += 1;
        } else {
            unsigned int code = 0;
            if (offset + 1 < gb2312.size())
                code = (static_cast<unsigned char>(gb2312[offset]) << 8) | static_cast<unsigned char>(gb2312[offset + 1]);
            charCodes.emplace_back(unit, code);
            offset += 2;
        }
    }
}

void FontAtlas::findNewCharacters(const std::u16string& u16Text,
                                  std::vector<std::pair<char16_t, unsigned int>>& charCodes)
{
    std::u16string newChars;
    if (_letterDefinitions.empty()) {
        newChars = u16Text;
    } else {
        // Units stored as invalid count as known too, so a missing glyph is not looked up again
        // for each text.
        for (char16_t unit : u16Text)
            if (_letterDefinitions.find(unit) == _letterDefinitions.end())
                newChars.push_back(unit);
    }
    if (newChars.empty())
        return;

    switch (_fontFreeType->getEncoding()) {
    case FT_ENCODING_UNICODE: {
        // A text may repeat a letter; without this check the second copy would be rendered into
        // page space again.
        std::unordered_set<char16_t> seen;
        for (char16_t unit : newChars)
            if (seen.insert(unit).second)
                charCodes.emplace_back(unit, unit);
        break;
    }
    case FT_ENCODING_GB2312: {
        std::vector<std::pair<char16_t, unsigned int>> all;
        conversionU16TOGB2312(newChars, all);
        std::unordered_set<char16_t> seen;
        for (const auto& entry : all)
            if (seen.insert(entry.first).second)
                charCodes.push_back(entry);
        break;
    }
    // Other encodings yield no codes, so prepareLetterDefinitions returns false and the letters
    // stay undefined.
    default:
        break;
    }
}

void FontAtlas::uploadRows(int firstRow, int rowCount)
{
    // NOTE: a glyph taller than the room left on the page is cut at the page end, never uploaded past it.
    firstRow = std::clamp(firstRow, 0, kPageHeight);
    rowCount = std::clamp(rowCount, 0, kPageHeight - firstRow);
    Texture2D* texture = getTexture(_currentPage);
    if (!texture || rowCount == 0)
        return;
    // Uploads whole page-wide rows, so letters already in them are sent again unchanged from the
    // page buffer.
    const size_t stride = static_cast<size_t>(kPageWidth) * bytesPerPixel(_fontFreeType);
    texture->updateWithData(_currentPageData.data() + stride * firstRow, 0, firstRow, kPageWidth, rowCount);
}

// Renders the text's unseen letters into the page buffer, row by row from left to right, and
// records where each lies. True means new letters were processed, not that each has a glyph; false
// means there was nothing to process.
bool FontAtlas::prepareLetterDefinitions(const std::u16string& utf16Text)
{
    if (!_fontFreeType)
        return false;

    std::vector<std::pair<char16_t, unsigned int>> charCodes;
    findNewCharacters(utf16Text, charCodes);
    if (charCodes.empty())
        return false;

    const int halfPadding = _letterPadding / 2;
    const int halfExtend = _letterEdgeExtend / 2;
    // First changed row of the page. It is the top of the row being filled, so the rows above it
    // need no upload.
    int startY = static_cast<int>(_currentPageOrigY);
    const float scaleFactor = Director::getInstance()->getContentScaleFactor();
    const PixelFormat format = pageFormat(_fontFreeType);

    for (const auto& [unit, glyphCode] : charCodes) {
        long bitmapWidth = 0;
        long bitmapHeight = 0;
        Rect tempRect;
        int xAdvance = 0;
        const unsigned char* bitmap =
            _fontFreeType->getGlyphBitmap(glyphCode, bitmapWidth, bitmapHeight, tempRect, xAdvance);

        FontLetterDefinition tempDef;
        if (bitmap && bitmapWidth > 0 && bitmapHeight > 0) {
            // The cell is the glyph plus padding and edge. A glyph 10 pixels wide with no padding
            // and an edge of 2 takes 12, and the next cell starts 13 further on, one pixel being
            // left free.
            const float areaWidth = tempRect.size.width + _letterPadding + _letterEdgeExtend;
            const float areaHeight = tempRect.size.height + _letterPadding + _letterEdgeExtend;
            tempDef.xAdvance = xAdvance;
            tempDef.width = areaWidth;
            tempDef.height = areaHeight;
            tempDef.offsetX = tempRect.origin.x + halfPadding + halfExtend;
            tempDef.offsetY = _fontAscender + tempRect.origin.y - halfPadding - halfExtend;

            if (_currentPageOrigX + areaWidth > kPageWidth) {
                _currentPageOrigY += _currLineHeight;
                _currLineHeight = 0;
                _currentPageOrigX = 0;
                // Tests a full line's height, not this glyph's. With a page height of 512, a line
                // height of 40, no padding and an edge of 2, a row at 469 still fits and one at
                // 470 opens a new page.
                if (_currentPageOrigY + _lineHeight + _letterPadding + _letterEdgeExtend >= kPageHeight) {
                    // The old page must go up before the buffer is zeroed and _currentPage moves
                    // on, since uploadRows works on the current page.
                    uploadRows(startY, kPageHeight - startY);
                    _currentPageOrigY = 0;
                    std::fill(_currentPageData.begin(), _currentPageData.end(), 0);
                    ++_currentPage;
                    if (Texture2D* texture = newPage(_currentPageData, format, _antialiasEnabled)) {
                        addTexture(texture, _currentPage);
                        texture->release();
                    }
                    startY = 0;
                }
            }

            const int glyphHeight = static_cast<int>(bitmapHeight);
            _currLineHeight = std::max(_currLineHeight, _letterPadding + _letterEdgeExtend + glyphHeight);
            _fontFreeType->renderCharAt(_currentPageData.data(), static_cast<int>(_currentPageOrigX) + halfExtend,
                                        static_cast<int>(_currentPageOrigY) + halfExtend, bitmap, bitmapWidth,
                                        bitmapHeight);

            tempDef.U = _currentPageOrigX;
            tempDef.V = _currentPageOrigY;
            tempDef.textureID = _currentPage;
            tempDef.validDefinition = true;
            _currentPageOrigX += areaWidth + 1;

            // The rectangle goes from pixels to points: at a scale factor of 2, a U of 100 becomes
            // 50. Offsets and advance are not divided, and _currentPageOrigX is untouched, as
            // packing goes on in pixels.
            tempDef.U /= scaleFactor;
            tempDef.V /= scaleFactor;
            tempDef.width /= scaleFactor;
            tempDef.height /= scaleFactor;
        } else {
            // No bitmap but an advance means a blank such as a space, which is valid; with
            // neither, the entry is stored as invalid.
            tempDef.validDefinition = xAdvance != 0;
            tempDef.xAdvance = xAdvance;
            _currentPageOrigX += 1;
        }
        _letterDefinitions[unit] = tempDef;
    }

    // Sends the rows touched on the last page: with startY 30, a last row at 70 and a row height
    // of 28, that is 68 rows from row 30.
    uploadRows(startY, static_cast<int>(_currentPageOrigY) - startY + _currLineHeight);
    return true;
}

// Changes the stored values in place, so calls add up, and xAdvance is cut to a whole number each
// time. An advance of 7 scaled by 0.5 becomes 3, and scaling by 2 afterwards gives 6, not 7.
void FontAtlas::scaleFontLetterDefinition(float scaleFactor)
{
    for (auto& [unit, def] : _letterDefinitions) {
        def.width *= scaleFactor;
        def.height *= scaleFactor;
        def.offsetX *= scaleFactor;
        def.offsetY *= scaleFactor;
        def.xAdvance = static_cast<int>(static_cast<float>(def.xAdvance) * scaleFactor);
    }
}

void FontAtlas::setAliasTexParameters()
{
    if (!_antialiasEnabled)
        return;
    _antialiasEnabled = false;
    for (auto& [page, texture] : _atlasTextures)
        texture->setAliasTexParameters();
}

void FontAtlas::setAntiAliasTexParameters()
{
    if (_antialiasEnabled)
        return;
    _antialiasEnabled = true;
    for (auto& [page, texture] : _atlasTextures)
        texture->setAntiAliasTexParameters();
}

void FontAtlas::reset()
{
    if (!_fontFreeType)
        return;
    releaseTextures();
    _currentPage = 0;
    _currentPageOrigX = 0;
    _currentPageOrigY = 0;
    _currLineHeight = 0;
    // Definitions name their page by textureID, so they must not outlive the released textures.
    _letterDefinitions.clear();
}

void FontAtlas::purgeTexturesAtlas()
{
    if (!_fontFreeType)
        return;
    // Emptied before the events go out, so that listeners find no old letters or pages.
    reset();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // NOTE: the last label may release this atlas while handling the purge event; from there on
    // only the pointer value is used.
    void* self = this;
    dispatcher->dispatchCustomEvent(CMD_PURGE_FONTATLAS, self);
    dispatcher->dispatchCustomEvent(CMD_RESET_FONTATLAS, self);
}

// Page textures are lost with the GL context, so a recreated renderer is handled as a purge.
void FontAtlas::listenRendererRecreated(EventCustom* /*event*/) { purgeTexturesAtlas(); }

} // namespace engine
