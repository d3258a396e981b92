// BMFont descriptions (text and binary) into BMFontConfiguration, its cache, and FontFNT atlases.
// The description is outside input: every line, block and number is checked before use, and a
// file that breaks the format is refused with one log line naming the file and the fault.
#include "engine/text/CCFontFNT.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "engine/core/CCData.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCStringUtils.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/text/CCFontAtlas.h"

namespace engine {

// Parses BMFont descriptions into configurations and builds single-page atlases from them.
// FontFNT::create asks FNTConfigLoadFile for the configuration, which comes from the cache or from
// a fresh parse; parseConfigFile then picks the text or the binary reader by the file's first
// three bytes. Both readers fill the same letter and kerning tables, so the later steps need not
// know the format. The cache is a plain global map that owns one reference per entry, and a font
// retains its configuration too, so purging or reloading the cache does not pull the data from
// under existing fonts.
const int BMFontConfiguration::MaxLineLength = 511;

namespace {

constexpr size_t kMaxPageFileNameLength = 254;

// Null until the first load or reload, and null again after purgeCachedData, so users must test it
// before use. Each stored configuration carries one reference that belongs to the map.
std::map<std::string, BMFontConfiguration*>* s_configurations = nullptr;

int kerningKey(unsigned int first, unsigned int second)
{
    // Packs a pair into one map key: 65 followed by 86 gives 65 * 65536 + 86 = 4259926. The low 16
    // bits of each code take part, which is the width of the UTF-16 units used for the lookup. The
    // key may come out negative for large first codes; it serves as an identity, not as a number.
    return static_cast<int>((first << 16) | (second & 0xFFFF));
}

// Finds `key` (e.g. "x=") at a word start in `line` from `from` on; the value's position or npos.
size_t findKey(std::string_view line, std::string_view key, size_t from)
{
    // A hit inside a longer word is passed over: in "max=5 x=10" the search for "x=" skips the one
    // in "max=" and returns the position of the "1" in "10". The start of the line counts as a
    // word start.
    size_t pos = line.find(key, from);
    while (pos != std::string_view::npos && pos > 0 && line[pos - 1] != ' ' && line[pos - 1] != '\t')
        pos = line.find(key, pos + 1);
    return pos == std::string_view::npos ? pos : pos + key.size();
}

// Reads a whole-number value at `pos` of the zero-terminated line; false when there is none or
// it lies outside [lo, hi]. `pos` moves past it.
bool readInt(const char* line, size_t& pos, long lo, long hi, long& out)
{
    const char* start = line + pos;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE from an
    // earlier call would make a good number look bad.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // An end equal to the start means that no digits were found. On any failure both the position
    // and the output keep their old values.
    if (end == start || errno == ERANGE || value < lo || value > hi)
        return false;
    out = value;
    pos = static_cast<size_t>(end - line);
    return true;
}

bool readFloat(const char* line, size_t& pos, float& out)
{
    const char* start = line + pos;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(start, &end);
    // The self-comparison is false for NaN alone, which strtof accepts as the text "nan".
    if (end == start || errno == ERANGE || !(value == value))
        return false;
    out = value;
    pos = static_cast<size_t>(end - line);
    return true;
}

// Reads `key` followed by a whole number, searching from `pos`; false when missing or malformed.
bool readKeyInt(const char* line, std::string_view key, size_t& pos, long lo, long hi, long& out)
{
    const size_t at = findKey(line, key, pos);
    if (at == std::string_view::npos)
        return false;
    // The position moves past the key even when the number then proves bad. After a success it
    // stands behind the number, so a chain of calls sharing one position requires the keys in that
    // order.
    pos = at;
    return readInt(line, pos, lo, hi, out);
}

bool readKeyFloat(const char* line, std::string_view key, size_t& pos, float& out)
{
    const size_t at = findKey(line, key, pos);
    if (at == std::string_view::npos)
        return false;
    pos = at;
    return readFloat(line, pos, out);
}

// Put together byte by byte, low byte first, so the result does not depend on the host's byte
// order or on alignment: 2C 01 reads as 300.
std::uint16_t readU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// The same two bytes taken as signed: FE FF reads as -2, as needed for offsets and kerning
// amounts.
std::int16_t readS16(const unsigned char* p) { return static_cast<std::int16_t>(readU16(p)); }
std::uint32_t readU32(const unsigned char* p)
{
    // Each byte is widened before the shift, since a high byte shifted by 24 as a plain int could
    // run into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// BMFontConfiguration

BMFontConfiguration* BMFontConfiguration::create(const std::string& FNTfile)
{
    auto* ret = new BMFontConfiguration();
    if (ret->initWithFNTfile(FNTfile)) {
        // The caller gets an autoreleased object and must retain it to keep it, as the
        // configuration cache does.
        ret->autorelease();
        return ret;
    }
    // Releasing the creation reference destroys the half-filled object, so tables from a refused
    // file are not seen by anyone.
    ret->release();
    return nullptr;
}

BMFontConfiguration::BMFontConfiguration() = default;

BMFontConfiguration::~BMFontConfiguration()
{
    purgeFontDefDictionary();
    purgeKerningDictionary();
}

bool BMFontConfiguration::initWithFNTfile(const std::string& FNTfile)
{
    // The tables are emptied first, so a second call on the same object does not mix letters or
    // kerning pairs of two files.
    purgeKerningDictionary();
    purgeFontDefDictionary();
    _characterSet.reset();
    return parseConfigFile(FNTfile) != nullptr;
}

std::string BMFontConfiguration::description() const
{
    return formatString("<BMFontConfiguration = %08zX | Glphys:%d Kernings:%d | Image = %s>",
                        reinterpret_cast<size_t>(this), static_cast<int>(_fontDefDictionary.size()),
                        static_cast<int>(_kerningDictionary.size()), _atlasName.c_str());
}

void BMFontConfiguration::purgeKerningDictionary() { _kerningDictionary.clear(); }
void BMFontConfiguration::purgeFontDefDictionary() { _fontDefDictionary.clear(); }

std::set<unsigned int>* BMFontConfiguration::parseConfigFile(const std::string& controlFile)
{
    const Data data = FileUtils::getInstance()->getDataFromFile(controlFile);
    if (data.isNull()) {
        log("BMFontConfiguration: cannot read \"%s\" (missing or empty)", controlFile.c_str());
        return nullptr;
    }
    const auto size = static_cast<size_t>(data.getSize());
    // The length test comes first so that the comparison does not read past a file of one or two
    // bytes. The set that either reader returns stays owned by this object.
    if (size >= 3 && std::memcmp("BMF", data.getBytes(), 3) == 0)
        return parseBinaryConfigFile(data.getBytes(), size, controlFile);
    return parseTextConfigFile(reinterpret_cast<const char*>(data.getBytes()), size, controlFile);
}

std::set<unsigned int>* BMFontConfiguration::parseTextConfigFile(const char* pData, size_t size,
                                                                 const std::string& controlFile)
{
    _characterSet = std::make_unique<std::set<unsigned int>>();
    // -1 means that the page count is not known yet. Page numbers are checked against the count
    // from the moment a common line states it.
    _pageCount = -1;

    const std::string_view contents(pData, size);
    size_t lineStart = 0;
    int lineNumber = 0;
    // Dropping the character set makes the parse fail as a whole. Letters and pairs read earlier
    // stay in their tables, but create then discards the object.
    auto refuse = [&](const char* why) -> std::set<unsigned int>* {
        log("BMFontConfiguration: \"%s\" line %d: %s; the file is refused", controlFile.c_str(), lineNumber, why);
        _characterSet.reset();
        return nullptr;
    };

    // NOTE: a last line without its "\n" is not read.
    for (size_t next = contents.find('\n'); next != std::string_view::npos;
         lineStart = next + 1, next = contents.find('\n', lineStart)) {
        ++lineNumber;
        const size_t length = next - lineStart;
        // The length excludes the "\n", but a "\r" before it counts. Exactly 511 characters are
        // still accepted.
        if (length > static_cast<size_t>(MaxLineLength))
            return refuse("line longer than 511 characters");
        // The copy supplies the terminating zero that strtol, strtof and strchr rely on; the
        // file's bytes have no such end mark per line.
        const std::string line(contents.substr(lineStart, length));
        const std::string_view view(line.c_str()); // up to a stray zero byte, as a C reader would

        // The order of these prefix tests matters: "chars count=" also begins with "char", so it
        // has to be caught before the letter branch, which would refuse it for having no id. A
        // line that matches no prefix, such as "kernings count=", is skipped.
        if (view.rfind("info face", 0) == 0) {
            if (!parseInfoArguments(line.c_str()))
                return refuse("malformed info line");
        } else if (view.rfind("common lineHeight", 0) == 0) {
            if (!parseCommonArguments(line.c_str()))
                return refuse("malformed common line");
        } else if (view.rfind("page id", 0) == 0) {
            if (!parseImageFileName(line.c_str(), controlFile))
                return refuse("malformed page line or page id out of range");
        } else if (view.rfind("chars c", 0) == 0) {
            // The count is checked for being a valid number and then dropped; the letters are
            // however many char lines follow.
            size_t pos = 0;
            long count = 0;
            if (!readKeyInt(line.c_str(), "count=", pos, 0, INT_MAX, count))
                return refuse("bad character count");
        } else if (view.rfind("char", 0) == 0) {
            BMFontDef def;
            if (!parseCharacterDefinition(line.c_str(), def))
                return refuse("malformed char line");
            // When an id appears twice, the later line replaces the earlier one.
            _fontDefDictionary[def.charID] = def;
            _characterSet->insert(def.charID);
        } else if (view.rfind("kerning first", 0) == 0) {
            if (!parseKerningEntry(line.c_str()))
                return refuse("malformed kerning line");
        }
    }
    return _characterSet.get();
}

bool BMFontConfiguration::parseInfoArguments(const char* line)
{
    size_t pos = 0;
    long value = 0;
    // Size and padding may be missing, and then the fields keep their values. A key that is
    // present with a bad value refuses the line.
    if (findKey(line, "size=", 0) != std::string_view::npos) {
        if (!readKeyInt(line, "size=", pos, INT_MIN, INT_MAX, value))
            return false;
        _fontSize = static_cast<int>(value);
    }
    pos = findKey(line, "padding=", 0);
    if (pos != std::string_view::npos) {
        long p[4] = {};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                // After a number the position stands on the character behind it. For
                // "padding=1,2,3,4" that is a comma three times; at a premature end of line it is
                // the terminating zero, which fails the test before anything beyond it is read.
                if (line[pos] != ',')
                    return false;
                ++pos;
            }
            if (!readInt(line, pos, INT_MIN, INT_MAX, p[i]))
                return false;
        }
        // The four numbers come in the order top, right, bottom, left, and are stored after all of
        // them have been read.
        _padding.top = static_cast<int>(p[0]);
        _padding.right = static_cast<int>(p[1]);
        _padding.bottom = static_cast<int>(p[2]);
        _padding.left = static_cast<int>(p[3]);
    }
    return true;
}

bool BMFontConfiguration::parseCommonArguments(const char* line)
{
    size_t pos = 0;
    long value = 0;
    if (!readKeyInt(line, "lineHeight=", pos, INT_MIN, INT_MAX, value))
        return false;
    _commonHeight = static_cast<int>(value);
    // The search for the page count starts over at the beginning of the line, so it does not
    // depend on where the line height stood.
    pos = 0;
    if (findKey(line, "pages=", 0) != std::string_view::npos) {
        long pages = 0;
        if (!readKeyInt(line, "pages=", pos, 0, INT_MAX, pages))
            return false;
        _pageCount = static_cast<int>(pages);
    }
    return true;
}

bool BMFontConfiguration::parseImageFileName(const char* line, const std::string& fntFile)
{
    size_t pos = 0;
    long pageId = 0;
    if (!readKeyInt(line, "id=", pos, 0, INT_MAX, pageId))
        return false;
    // Ids count from zero: with pages=2 the ids 0 and 1 pass and 2 is refused. While the count is
    // unknown, this test is off.
    if (_pageCount >= 0 && pageId >= _pageCount)
        return false;
    // The name is taken between the first two quotes after the id, so it may contain spaces.
    const char* open = std::strchr(line + pos, '"');
    if (!open)
        return false;
    const char* close = std::strchr(open + 1, '"');
    // The length leaves out both quotes: "a.png" counts as 5. An empty name is refused, as is a
    // missing closing quote.
    if (!close || close == open + 1 || static_cast<size_t>(close - open - 1) > kMaxPageFileNameLength)
        return false;
    // One image only: the first page's.
    if (pageId == 0)
        _atlasName = FileUtils::getInstance()->fullPathFromRelativeFile(std::string(open + 1, close), fntFile);
    return true;
}

bool BMFontConfiguration::parseCharacterDefinition(const char* line, BMFontDef& def)
{
    // One position runs through all the reads below, so the keys must come in the order id, x, y,
    // width, height, xoffset, yoffset, xadvance. Other keys may stand between them, but a line
    // with width ahead of x is refused.
    size_t pos = 0;
    long id = 0;
    if (!readKeyInt(line, "id=", pos, 0, UINT32_MAX, id))
        return false;
    def.charID = static_cast<std::uint32_t>(id);
    float rect[4] = {};
    const std::string_view rectKeys[4] = {"x=", "y=", "width=", "height="};
    for (int i = 0; i < 4; ++i)
        if (!readKeyFloat(line, rectKeys[i], pos, rect[i]))
            return false;
    def.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    long offsets[3] = {};
    const std::string_view offsetKeys[3] = {"xoffset=", "yoffset=", "xadvance="};
    // The fields are shorts, so the range is checked before the casts below: an xadvance of 40000
    // is refused instead of turning negative.
    for (int i = 0; i < 3; ++i)
        if (!readKeyInt(line, offsetKeys[i], pos, SHRT_MIN, SHRT_MAX, offsets[i]))
            return false;
    def.xOffset = static_cast<short>(offsets[0]);
    def.yOffset = static_cast<short>(offsets[1]);
    def.xAdvance = static_cast<short>(offsets[2]);
    // The page, when given, must name one the file has.
    size_t pagePos = 0;
    if (findKey(line, "page=", 0) != std::string_view::npos) {
        long page = 0;
        // Searched from the start of the line with its own position, so the page may stand
        // anywhere. The number is checked but not stored, since the atlas has a single page.
        if (!readKeyInt(line, "page=", pagePos, 0, INT_MAX, page) || (_pageCount >= 0 && page >= _pageCount))
            return false;
    }
    return true;
}

bool BMFontConfiguration::parseKerningEntry(const char* line)
{
    size_t pos = 0;
    long first = 0;
    long second = 0;
    long amount = 0;
    if (!readKeyInt(line, "first=", pos, 0, UINT32_MAX, first) ||
        !readKeyInt(line, "second=", pos, 0, UINT32_MAX, second) ||
        !readKeyInt(line, "amount=", pos, INT_MIN, INT_MAX, amount))
        return false;
    // "first=65 second=86 amount=-2" stores -2 under 4259926. A pair given twice keeps the later
    // amount.
    _kerningDictionary[kerningKey(static_cast<unsigned>(first), static_cast<unsigned>(second))] =
        static_cast<int>(amount);
    return true;
}

std::set<unsigned int>* BMFontConfiguration::parseBinaryConfigFile(const unsigned char* pData, size_t size,
                                                                   const std::string& controlFile)
{
    _characterSet = std::make_unique<std::set<unsigned int>>();
    _pageCount = -1;
    auto refuse = [&](size_t offset, const char* why) -> std::set<unsigned int>* {
        log("BMFontConfiguration: \"%s\" at byte %zu: %s; the file is refused", controlFile.c_str(), offset, why);
        _characterSet.reset();
        return nullptr;
    };

    if (size < 4)
        return refuse(size, "no version byte after \"BMF\"");
    // Skips the three signature bytes and the version byte, whose value is not examined.
    size_t offset = 4;
    while (offset < size) {
        // A block header is one type byte and four size bytes. The loop condition keeps the offset
        // below the size, so the subtraction cannot wrap.
        if (size - offset < 5)
            return refuse(offset, "truncated block header");
        const unsigned char blockType = pData[offset];
        const std::uint32_t blockSize = readU32(pData + offset + 1);
        offset += 5;
        // Compared with what remains, not by adding to the offset, so a huge block size cannot
        // wrap around and pass. In a 100-byte file the first block starts at byte 9 and may hold
        // 91 bytes; 92 is refused. This check is what lets the cases below test against the block
        // size alone.
        if (blockSize > size - offset)
            return refuse(offset, "block runs past the end of the file");
        const unsigned char* block = pData + offset;

        switch (blockType) {
        case 1: // info
            // Byte 10, the left padding, is the last one read here, hence the minimum of 11.
            if (blockSize < 11)
                return refuse(offset, "truncated info block");
            _fontSize = readU16(block);
            _padding.top = block[7];
            _padding.right = block[8];
            _padding.bottom = block[9];
            _padding.left = block[10];
            break;
        case 2: // common
            if (blockSize < 2)
                return refuse(offset, "truncated common block");
            _commonHeight = readU16(block);
            // The page count lies in bytes 8 and 9. A shorter block still gives the line height,
            // but leaves the count unknown and the page test for characters off.
            if (blockSize >= 10)
                _pageCount = readU16(block + 8);
            break;
        case 3: { // pages
            // The search for the zero stops at the end of the block, so an unterminated name
            // cannot run into the next one. The first name is used and any that follow it are
            // ignored.
            const void* end = std::memchr(block, 0, blockSize);
            if (!end)
                return refuse(offset, "page name without its terminating zero");
            const size_t nameLength = static_cast<const unsigned char*>(end) - block;
            if (nameLength == 0 || nameLength > kMaxPageFileNameLength)
                return refuse(offset, "page name empty or longer than 254 characters");
            _atlasName = FileUtils::getInstance()->fullPathFromRelativeFile(
                std::string(reinterpret_cast<const char*>(block), nameLength), controlFile);
            break;
        }
        case 4: // chars, 20 bytes each
            // Whole records alone are read: a 50-byte block gives two letters, and its last 10
            // bytes are skipped.
            for (size_t at = 0; at + 20 <= blockSize; at += 20) {
                const unsigned char* record = block + at;
                // The test needs the page count, so it works when the common block comes ahead of
                // this one.
                if (_pageCount >= 0 && record[18] >= _pageCount)
                    return refuse(offset + at, "character on a page the file does not have");
                BMFontDef def;
                def.charID = readU32(record);
                def.rect = Rect(readU16(record + 4), readU16(record + 6), readU16(record + 8), readU16(record + 10));
                def.xOffset = readS16(record + 12);
                def.yOffset = readS16(record + 14);
                def.xAdvance = readS16(record + 16);
                _fontDefDictionary[def.charID] = def;
                _characterSet->insert(def.charID);
            }
            break;
        case 5: // kerning pairs, 10 bytes each
            for (size_t at = 0; at + 10 <= blockSize; at += 10) {
                const unsigned char* record = block + at;
                // Uses the same key as the text reader. Here too the last amount for a pair wins,
                // and a tail shorter than 10 bytes is skipped.
                _kerningDictionary[kerningKey(readU32(record), readU32(record + 4))] = readS16(record + 8);
            }
            break;
        default:
            break;
        }
        // Moves by the stated size and not by what was read, so unknown block types and extra
        // trailing bytes are stepped over.
        offset += blockSize;
    }
    return _characterSet.get();
}

// ---------------------------------------------------------------------------------------------
// The configuration cache

BMFontConfiguration* FNTConfigLoadFile(const std::string& file)
{
    if (!s_configurations)
        s_configurations = new std::map<std::string, BMFontConfiguration*>();
    auto it = s_configurations->find(file);
    // The returned pointer is borrowed: a caller that wants to keep it beyond a purge must retain
    // it, as the FontFNT constructor does.
    if (it != s_configurations->end())
        return it->second;

    BMFontConfiguration* config = BMFontConfiguration::create(file);
    // A file that fails to parse is not remembered, so the next request reads it again.
    if (config) {
        // The new configuration is autoreleased; without this reference the map would point to a
        // destroyed object once the pool is drained.
        config->retain();
        (*s_configurations)[file] = config;
    }
    return config;
}

// ---------------------------------------------------------------------------------------------
// FontFNT

FontFNT* FontFNT::create(const std::string& fntFilePath, const Vec2& imageOffset)
{
    BMFontConfiguration* config = FNTConfigLoadFile(fntFilePath);
    if (!config)
        return nullptr;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // Loading the image now makes a missing one fail here, before any font exists. The texture
    // itself is not kept; createFontAtlas asks the cache for it again.
    if (!cache || !cache->addImage(config->getAtlasName())) {
        log("FontFNT: cannot load the image \"%s\" of \"%s\"", config->getAtlasName().c_str(), fntFilePath.c_str());
        return nullptr;
    }
    auto* font = new FontFNT(config, imageOffset);
    // Starting at the file's own size makes the scale factor in createFontAtlas 1 until another
    // size is set.
    font->setFontSize(static_cast<float>(config->getFontSize()));
    font->autorelease();
    return font;
}

// The offset is converted from pixels to points so that it can be added to the letters' U and V:
// 10 pixels at a content scale of 2 become 5. The configuration must not be null, which create
// makes sure of.
FontFNT::FontFNT(BMFontConfiguration* theContfig, const Vec2& imageOffset)
    : _configuration(theContfig), _imageOffset(imageOffset / Director::getInstance()->getContentScaleFactor())
{
    _configuration->retain();
}

FontFNT::~FontFNT() { _configuration->release(); }

void FontFNT::purgeCachedData()
{
    if (!s_configurations)
        return;
    for (auto& [file, config] : *s_configurations)
        config->release();
    delete s_configurations;
    // Nulling the pointer makes the next load create a fresh map instead of using the deleted one.
    s_configurations = nullptr;
}

void FontFNT::reloadBMFontResource(const std::string& fntFilePath)
{
    if (!s_configurations)
        s_configurations = new std::map<std::string, BMFontConfiguration*>();
    auto it = s_configurations->find(fntFilePath);
    if (it != s_configurations->end()) {
        // Gives back the map's reference alone; fonts made earlier keep the old configuration
        // through theirs.
        it->second->release();
        s_configurations->erase(it);
    }
    BMFontConfiguration* config = BMFontConfiguration::create(fntFilePath);
    // When the new parse fails, the old entry is already gone and the image is not reloaded; the
    // next load will try the file again.
    if (!config)
        return;
    config->retain();
    (*s_configurations)[fntFilePath] = config;
    if (TextureCache* cache = Director::getInstance()->getTextureCache())
        cache->reloadTexture(config->getAtlasName());
}

int FontFNT::getFileFontSize() const { return _configuration->getFontSize(); }

int FontFNT::getHorizontalKerningForChars(char16_t firstChar, char16_t secondChar) const
{
    const auto& kernings = _configuration->getKerningDictionary();
    auto it = kernings.find(kerningKey(firstChar, secondChar));
    // A pair that the file does not list has no adjustment, which is reported as 0.
    return it == kernings.end() ? 0 : it->second;
}

std::unique_ptr<int[]> FontFNT::getHorizontalKernings(const std::u16string& text, int& outNumLetters) const
{
    outNumLetters = static_cast<int>(text.length());
    if (outNumLetters == 0)
        return nullptr;
    // The trailing parentheses zero the array, so the first entry stays 0: there is no letter
    // before it to kern against.
    std::unique_ptr<int[]> sizes(new int[outNumLetters]());
    // Entry i is the adjustment between letters i - 1 and i. For "AVA" with -2 for AV and -1 for
    // VA the result is 0, -2, -1. A single letter skips the loop.
    for (int c = 0; c < outNumLetters - 1; ++c)
        sizes[c + 1] = getHorizontalKerningForChars(text[c], text[c + 1]);
    return sizes;
}

FontAtlas* FontFNT::createFontAtlas()
{
    const auto& defs = _configuration->getFontDefDictionary();
    const std::set<unsigned int>* charSet = _configuration->getCharacterSet();
    // A description without letters or line height gives no atlas, and FontAtlasCache then stores
    // no entry for it.
    if (defs.empty() || !charSet || charSet->empty() || _configuration->getCommonHeight() == 0)
        return nullptr;

    auto* atlas = new FontAtlas(*this);

    const int fileSize = _configuration->getFontSize();
    float factor = 1.0f;
    // A file that states no size cannot be scaled; its letters keep their size.
    if (fileSize != 0 && std::abs(_fontSize - static_cast<float>(fileSize)) >= FLT_EPSILON)
        factor = _fontSize / static_cast<float>(fileSize);
    // The factor goes into the line height alone; the letters below keep the file's measures. A
    // file of size 32 with line height 40, used at size 48, has factor 1.5 and line height 60.
    atlas->setLineHeight(static_cast<float>(_configuration->getCommonHeight()) * factor);

    const float scaleFactor = Director::getInstance()->getContentScaleFactor();
    for (const auto& [id, fontDef] : defs) {
        // Letters are keyed by one UTF-16 unit. A larger id would be cut down and overwrite
        // another letter: 65601 would land on 65, the "A".
        if (id >= 65536)
            continue;
        // The rectangle is turned into points, while the offsets and the advance stay in font
        // pixels, as FontLetterDefinition expects.
        const Rect rect(fontDef.rect.origin.x / scaleFactor, fontDef.rect.origin.y / scaleFactor,
                        fontDef.rect.size.width / scaleFactor, fontDef.rect.size.height / scaleFactor);
        FontLetterDefinition letter;
        letter.offsetX = fontDef.xOffset;
        letter.offsetY = fontDef.yOffset;
        letter.U = rect.origin.x + _imageOffset.x;
        letter.V = rect.origin.y + _imageOffset.y;
        letter.width = rect.size.width;
        letter.height = rect.size.height;
        letter.textureID = 0;
        letter.validDefinition = true;
        letter.xAdvance = fontDef.xAdvance;
        atlas->addLetterDefinition(static_cast<char16_t>(id), letter);
    }

    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache ? cache->addImage(_configuration->getAtlasName()) : nullptr;
    if (!texture) {
        // Destroys the unfinished atlas, since nobody else holds it yet.
        atlas->release();
        return nullptr;
    }
    // All letters above name page 0, so the one image has to go into that slot. The caller
    // receives the atlas with its creation reference.
    atlas->addTexture(texture, 0);
    return atlas;
}

} // namespace engine
