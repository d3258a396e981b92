// Bitmap-font descriptions: text and binary files read into configurations, malformed files
// refused, the configuration cache, and FontFNT atlases and kernings.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/text/CCFontAtlas.h"
#include "engine/text/CCFontAtlasCache.h"
#include "engine/text/CCFontFNT.h"
#include "tests/engine/text/FontTestSupport.h"

using namespace engine;

namespace {

// Holds two traps on purpose: an id above 65535, which is parsed but cannot be a letter, and a
// last line without a newline, which the parser drops. Tests count on 65, 66 and 70000 being
// present and 67 being absent, so adding a final newline would change their results.
const char* const kTextFnt =
    "info face=\"Test\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"glyphs.png\"\n"
    "chars count=4\n"
    "char id=65   x=1     y=2     width=10    height=20    xoffset=-1    yoffset=3     xadvance=12    page=0  chnl=15\n"
    "char id=66   x=12    y=2     width=9     height=20    xoffset=0     yoffset=3     xadvance=11    page=0  chnl=15\n"
    "char id=70000 x=30   y=2     width=9     height=20    xoffset=0     yoffset=3     xadvance=11    page=0  chnl=15\n"
    "kernings count=2\n"
    "kerning first=65  second=66  amount=-2\n"
    "kerning first=66  second=65  amount=1\n"
    "char id=67   x=40    y=2     width=9     height=20    xoffset=0     yoffset=3     xadvance=11    page=0  chnl=15";

// Builds a binary description in memory: four header bytes, then blocks in the order they are
// added. It checks nothing, so malformed files can be built with it as well.
class Binary {
public:
    Binary() : bytes("BMF\3") {}
    // Writes one type byte, the size as four bytes and then the data. The size counts the data
    // alone, so "xyz" takes 8 bytes in the file with a size of 3. Returning *this lets calls be
    // chained.
    Binary& block(int type, const std::string& data)
    {
        bytes.push_back(static_cast<char>(type));
        put32(static_cast<uint32_t>(data.size()));
        bytes += data;
        return *this;
    }
    // Writes the low byte first by shifting, so the result does not depend on the byte order of
    // the machine: 0x4E2D becomes 2D 4E 00 00.
    void put32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::string bytes;
};

// The braces pick the string constructor that takes a list of characters, giving exactly two bytes
// even when one is zero. Negative values come out in two's complement, so -1 is FF FF.
std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string le32(uint32_t v) { return le16(static_cast<int>(v & 0xFFFF)) + le16(static_cast<int>(v >> 16)); }

// 14 bytes in all: the size, five zeros, the four paddings at bytes 7 to 10 and three zeros. The
// paddings all differ, so a reader that mixes up their order is caught. They are read as top,
// right, bottom, left.
std::string infoBlock(int size) { return le16(size) + std::string(5, '\0') + "\1\2\3\4" + std::string(3, '\0'); }
// 15 bytes in all, with the page count at bytes 8 and 9. That count decides which page numbers a
// character may name.
std::string commonBlock(int lineHeight, int pages)
{
    return le16(lineHeight) + le16(30) + le16(64) + le16(64) + le16(pages) + std::string(5, '\0');
}
// One record is 20 bytes: a four-byte id, seven 16-bit values, a page byte and a last byte,
// written in octal, equal to 15. The parser finds records by this fixed length, so a field added
// here would shift all that follow.
std::string charRecord(uint32_t id, int x, int y, int w, int h, int xo, int yo, int xa, int page = 0)
{
    return le32(id) + le16(x) + le16(y) + le16(w) + le16(h) + le16(xo) + le16(yo) + le16(xa) +
           static_cast<char>(page) + '\17';
}
// One record is 10 bytes. The ids take four bytes each although only the low 16 bits of the second
// end up in the key.
std::string kerningRecord(uint32_t first, uint32_t second, int amount)
{
    return le32(first) + le32(second) + le16(amount);
}

class BMFontParseTest : public ::testing::Test {
protected:
    // Configurations from create() are left to the autorelease pool, so clearing it here frees
    // them before the next test starts.
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

    // Returns the full path, ready to pass to create(). Writing the same name again in one test
    // replaces the contents, as the damage loop does.
    std::string write(const std::string& name, const std::string& bytes)
    {
        const auto path = dir.path() / name;
        fonttest::writeBytes(path, bytes);
        return path.string();
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // folder.
    testsupport::TempDir dir;
};

TEST_F(BMFontParseTest, TextFileFillsTheTablesAndLosesAnUnterminatedLastLine)
{
    BMFontConfiguration* config = BMFontConfiguration::create(write("text.fnt", kTextFnt));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getFontSize(), 32);
    EXPECT_EQ(config->getCommonHeight(), 40);
    EXPECT_EQ(config->getPadding().top, 1);
    EXPECT_EQ(config->getPadding().right, 2);
    EXPECT_EQ(config->getPadding().bottom, 3);
    EXPECT_EQ(config->getPadding().left, 4);
    // The page line gives only a file name; the parser joins it to the folder of the description.
    EXPECT_EQ(config->getAtlasName(), (dir.path() / "glyphs.png").string());

    ASSERT_NE(config->getCharacterSet(), nullptr);
    // 67 is missing because its line has no newline at the end. 70000 is present, since the limit
    // of 65535 applies to atlases and not to the tables.
    EXPECT_EQ(*config->getCharacterSet(), (std::set<unsigned int>{65, 66, 70000}));
    const BMFontDef& a = config->getFontDefDictionary().at(65);
    EXPECT_EQ(a.rect.origin.x, 1);
    EXPECT_EQ(a.rect.origin.y, 2);
    EXPECT_EQ(a.rect.size.width, 10);
    EXPECT_EQ(a.rect.size.height, 20);
    EXPECT_EQ(a.xOffset, -1);
    EXPECT_EQ(a.yOffset, 3);
    EXPECT_EQ(a.xAdvance, 12);

    const auto& kernings = config->getKerningDictionary();
    EXPECT_EQ(kernings.size(), 2u);
    // A pair is stored under one number, with the first id in the high 16 bits and the second in
    // the low 16. For 65 and 66 that is 65 * 65536 + 66 = 4259906, and swapping them gives another
    // key.
    EXPECT_EQ(kernings.at((65 << 16) | 66), -2);
    EXPECT_EQ(kernings.at((66 << 16) | 65), 1);

    const std::string text = config->description();
    EXPECT_NE(text.find("| Glphys:3 Kernings:2 | Image = " + config->getAtlasName() + ">"), std::string::npos) << text;
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    // The text after it is left unchecked up to the part tested above.
    EXPECT_EQ(text.rfind("<BMFontConfiguration = ", 0), 0u) << text;
}

TEST_F(BMFontParseTest, BinaryFileFillsTheTables)
{
    // Besides good blocks, this file holds leftovers that must be skipped without refusing it:
    // three bytes after two whole characters, a kerning block shorter than one record, and a block
    // of type 9 that the parser does not know.
    Binary bin;
    bin.block(1, infoBlock(24))
        .block(2, commonBlock(28, 1))
        .block(3, std::string("img.png") + '\0')
        .block(4, charRecord(65, 1, 2, 10, 20, -1, 3, 12) + charRecord(0x4E2D, 20, 2, 16, 16, 0, 0, 17) + "xyz")
        .block(5, kerningRecord(65, 66, -3) + kerningRecord(66, 0x10041, 2) + kerningRecord(67, 68, -32768))
        .block(5, std::string(9, '\7'))
        .block(9, "ignored");
    BMFontConfiguration* config = BMFontConfiguration::create(write("bin.fnt", bin.bytes));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getFontSize(), 24);
    EXPECT_EQ(config->getCommonHeight(), 28);
    EXPECT_EQ(config->getPadding().top, 1);
    EXPECT_EQ(config->getPadding().left, 4);
    EXPECT_EQ(config->getAtlasName(), (dir.path() / "img.png").string());
    // The character block is 43 bytes long: two records of 20, with "xyz" left over and dropped.
    EXPECT_EQ(*config->getCharacterSet(), (std::set<unsigned int>{65, 0x4E2D}));
    const BMFontDef& a = config->getFontDefDictionary().at(65);
    EXPECT_EQ(a.rect, Rect(1, 2, 10, 20));
    EXPECT_EQ(a.xOffset, -1);
    EXPECT_EQ(a.xAdvance, 12);

    // 30 bytes of pairs give three; the 9-byte block none. Only the low 16 bits of "second" count.
    const auto& kernings = config->getKerningDictionary();
    EXPECT_EQ(kernings.size(), 3u);
    EXPECT_EQ(kernings.at((65 << 16) | 66), -3);
    EXPECT_EQ(kernings.at((66 << 16) | 0x41), 2);
    // -32768 is the lowest signed 16-bit value, so this fails if the amount is read as unsigned.
    EXPECT_EQ(kernings.at((67 << 16) | 68), -32768);
}

TEST_F(BMFontParseTest, MissingAndEmptyFilesGiveNoConfiguration)
{
    EXPECT_EQ(BMFontConfiguration::create((dir.path() / "none.fnt").string()), nullptr);
    // An empty file exists and can be opened, so this is a different path from the missing file
    // above.
    EXPECT_EQ(BMFontConfiguration::create(write("empty.fnt", "")), nullptr);
}

TEST_F(BMFontParseTest, CacheHandsOutOneConfigurationPerPathUntilPurged)
{
    const std::string path = write("cached.fnt", kTextFnt);
    BMFontConfiguration* first = FNTConfigLoadFile(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FNTConfigLoadFile(path), first);
    // Drops the reference the pool still holds, so that the count on the next line shows only
    // lasting owners.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(first->getReferenceCount(), 1u); // the cache's own
    EXPECT_EQ(FNTConfigLoadFile((dir.path() / "none.fnt").string()), nullptr);

    // Keeps the object alive through the purge; without it the count read afterwards would come
    // from freed memory.
    first->retain();
    FontFNT::purgeCachedData();
    EXPECT_EQ(first->getReferenceCount(), 1u); // only the test's now
    first->release();
    // The file is still on disk, so a purged path simply loads again.
    EXPECT_NE(FNTConfigLoadFile(path), nullptr);
    // The fixture clears only the pool, so the entry made by the line above has to be purged here
    // or it would outlast the test.
    FontFNT::purgeCachedData();
}

// Text files that break the format: each is refused as a whole (columns: name, file contents).
struct RefusedCase {
    // Also used as the test's name, so it may hold only letters, digits and underscores and must
    // be unique within its list.
    const char* name;
    std::string contents;
};
// GoogleTest finds this by argument type and uses it in failure messages. Printing the name keeps
// long lines and raw bytes out of the output.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// A well-formed start with one page. Cases that add a single bad line to it can then fail only
// because of that line.
const std::string kHead = "info face=\"T\" size=32 padding=0,0,0,0\ncommon lineHeight=40 base=30 pages=1\n"
                          "page id=0 file=\"g.png\"\n";

class RefusedTextTest : public BMFontParseTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTextTest, FileIsRefused)
{
    EXPECT_EQ(BMFontConfiguration::create(write("bad.fnt", GetParam().contents)), nullptr);
}

// Each case breaks one rule. LineOver511 is a valid character line made too long by 600 spaces.
// CharMissingKey leaves out height. 40000 is above 32767, the highest signed 16-bit value. With
// pages=1 the only valid page id is 0, so both page 3 on a character and a page line with id 1 are
// refused. A case without kHead has its fault in the line it starts with.
INSTANTIATE_TEST_SUITE_P(
    BMFontText, RefusedTextTest,
    ::testing::Values(
        RefusedCase{"LineOver511", kHead + "char id=65 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1" +
                                       std::string(600, ' ') + "\n"},
        RefusedCase{"CharWithoutId", kHead + "char x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        RefusedCase{"CharMissingKey", kHead + "char id=65 x=1 y=1 width=1 xoffset=0 yoffset=0 xadvance=1\n"},
        RefusedCase{"CharNotANumber", kHead + "char id=65 x=a y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        RefusedCase{"OffsetOutOfRange",
                    kHead + "char id=65 x=1 y=1 width=1 height=1 xoffset=40000 yoffset=0 xadvance=1\n"},
        RefusedCase{"CharOnMissingPage",
                    kHead + "char id=65 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n"},
        RefusedCase{"PageIdOutOfRange", kHead + "page id=1 file=\"h.png\"\n"},
        RefusedCase{"NegativePageId", "page id=-1 file=\"h.png\"\n"},
        RefusedCase{"PageNameUnterminated", "page id=0 file=\"h.png\n"},
        RefusedCase{"PageNameOver254", "page id=0 file=\"" + std::string(300, 'a') + ".png\"\n"},
        RefusedCase{"NegativeCount", kHead + "chars count=-4\n"},
        RefusedCase{"CommonWithoutHeight", "common lineHeight base=30\n"},
        RefusedCase{"PaddingCut", "info face=\"T\" size=32 padding=1,2\n"},
        RefusedCase{"KerningCut", kHead + "kerning first=65 second=66\n"}),
    [](const ::testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

// Binary files whose blocks break the format.
class RefusedBinaryTest : public BMFontParseTest, public ::testing::WithParamInterface<RefusedCase> {};

// Same check as for text files; create() tells the two formats apart from the contents, since the
// file name is the same.
TEST_P(RefusedBinaryTest, FileIsRefused)
{
    EXPECT_EQ(BMFontConfiguration::create(write("bad.fnt", GetParam().contents)), nullptr);
}

// Puts whole blocks together and then adds the tail as it stands, without type or size, which is
// how the cases make headers that are cut or that lie about their length.
std::string binary(std::initializer_list<std::pair<int, std::string>> blocks, const std::string& tail = {})
{
    Binary bin;
    for (const auto& [type, data] : blocks)
        bin.block(type, data);
    return bin.bytes + tail;
}

// BlockPastTheEnd announces 255 bytes (octal 377) but only three follow; its explicit length of 5
// keeps the zero bytes, at which a plain literal would stop. ShortInfo has 3 bytes where infoBlock
// writes 14. CharOnMissingPage declares one page and puts its character on page 2.
INSTANTIATE_TEST_SUITE_P(
    BMFontBinary, RefusedBinaryTest,
    ::testing::Values(RefusedCase{"OnlyMagic", "BMF"},
                      RefusedCase{"CutBlockHeader", binary({{1, infoBlock(20)}}, "\2\1\0")},
                      RefusedCase{"BlockPastTheEnd", binary({{1, infoBlock(20)}}, std::string("\4\377\0\0\0", 5) + "abc")},
                      RefusedCase{"ShortInfo", binary({{1, "\1\2\3"}})},
                      RefusedCase{"ShortCommon", binary({{2, "\1"}})},
                      RefusedCase{"PageNameWithoutZero", binary({{3, "img.png"}})},
                      RefusedCase{"CharOnMissingPage",
                                  binary({{2, commonBlock(20, 1)}, {4, charRecord(65, 0, 0, 1, 1, 0, 0, 1, 2)}})}),
    [](const ::testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

// Seeded damage to good files (flipped bytes, cut ends): every result is a refusal or a
// consistent configuration, never a crash or a read past the data.
TEST_F(BMFontParseTest, DamagedFilesAreRefusedOrReadWithoutHarm)
{
    // An undamaged file with every block type the parser reads, so that the flips can reach each
    // of them.
    Binary bin;
    bin.block(1, infoBlock(24))
        .block(2, commonBlock(28, 1))
        .block(3, std::string("img.png") + '\0')
        .block(4, charRecord(65, 1, 2, 10, 20, -1, 3, 12) + charRecord(66, 20, 2, 16, 16, 0, 0, 17))
        .block(5, kerningRecord(65, 66, -3));
    const std::string originals[] = {kTextFnt, bin.bytes};
    // The fixed seed makes every run damage the files in the same way, so a failure can be
    // repeated.
    std::mt19937 rng(20261214);
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        // Even rounds take the text file and odd rounds the binary one, 200 of each.
        std::string bytes = originals[round % 2];
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < flips; ++i)
            bytes[rng() % bytes.size()] = static_cast<char>(rng() & 0xFF);
        // About one file in three is also cut. The new length is always below the old one and can
        // be 0, which makes an empty file.
        if (rng() % 3 == 0)
            bytes.resize(rng() % bytes.size());
        BMFontConfiguration* config = BMFontConfiguration::create(write("damaged.fnt", bytes));
        if (config) {
            ++read;
            ASSERT_NE(config->getCharacterSet(), nullptr);
            // Both tables must hold the same number of ids. A parser that fills one and then fails
            // on the other would show up here.
            EXPECT_EQ(config->getCharacterSet()->size(), config->getFontDefDictionary().size());
        }
    }
    // Without this the test would also pass if every file were refused and the check in the loop
    // never ran.
    EXPECT_GT(read, 0);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

// FontFNT over a written description and image.
class FontFNTTest : public fonttest::FontGLTest {
protected:
    // The configuration cache outlives a single test, so it is emptied here, before the base class
    // takes down what it set up.
    void TearDown() override
    {
        FontFNT::purgeCachedData();
        FontGLTest::TearDown();
    }

    // Writes the image as well, because FontFNT::create() fails when the page's image is missing.
    // The name must stay glyphs.png to match the descriptions used here.
    std::string writeFont(const std::string& contents)
    {
        fonttest::writePng(dir.path() / "glyphs.png", 64, 64);
        const auto path = dir.path() / "font.fnt";
        fonttest::writeBytes(path, contents);
        return path.string();
    }
};

TEST_F(FontFNTTest, AtlasHoldsEveryLetterBelow65536AtTheImageOffset)
{
    FontFNT* font = FontFNT::create(writeFont(kTextFnt), Vec2(100, 200));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFileFontSize(), 32);
    // The size from the file, 32, is not reported as the maximum height.
    EXPECT_EQ(font->getFontMaxHeight(), 0);

    FontAtlas* atlas = font->createFontAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_FLOAT_EQ(atlas->getLineHeight(), 40.0f);
    ASSERT_NE(atlas->getTexture(0), nullptr);
    // One page in the description gives one texture, so slot 1 is empty.
    EXPECT_EQ(atlas->getTexture(1), nullptr);

    FontLetterDefinition a;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'A', a));
    // The image offset is added to the place in the description: 1 + 100 = 101 across and 2 + 200
    // = 202 down. Sizes and offsets of the letter stay as they are.
    EXPECT_FLOAT_EQ(a.U, 101);
    EXPECT_FLOAT_EQ(a.V, 202);
    EXPECT_FLOAT_EQ(a.width, 10);
    EXPECT_FLOAT_EQ(a.height, 20);
    EXPECT_FLOAT_EQ(a.offsetX, -1);
    EXPECT_FLOAT_EQ(a.offsetY, 3);
    EXPECT_EQ(a.xAdvance, 12);
    EXPECT_EQ(a.textureID, 0);
    EXPECT_EQ(atlas->getLetterDefinitions().size(), 2u); // 70000 is parsed but never a letter

    // Each call builds a new atlas.
    FontAtlas* second = font->createFontAtlas();
    EXPECT_NE(second, atlas);
    second->release();
    atlas->release();
}

TEST_F(FontFNTTest, RequestedSizeScalesTheLineHeight)
{
    FontFNT* font = FontFNT::create(writeFont(kTextFnt));
    ASSERT_NE(font, nullptr);
    // Has to come before createFontAtlas(), which works out the line height: 40 * 16 / 32 = 20.
    font->setFontSize(16);
    FontAtlas* atlas = font->createFontAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_FLOAT_EQ(atlas->getLineHeight(), 20.0f);
    atlas->release();
}

TEST_F(FontFNTTest, KerningTableFollowsThePairs)
{
    FontFNT* font = FontFNT::create(writeFont(kTextFnt));
    ASSERT_NE(font, nullptr);
    // Starts at a value the call cannot give, so the 4 below proves that count was written.
    int count = -1;
    std::unique_ptr<int[]> kernings = font->getHorizontalKernings(u"ABAC", count);
    ASSERT_NE(kernings, nullptr);
    ASSERT_EQ(count, 4);
    // Each entry belongs to a letter and the one before it, so the first is always 0. Then come
    // A-B with -2, B-A with 1, and A-C with 0, as no such pair is listed.
    EXPECT_EQ(kernings[0], 0);
    EXPECT_EQ(kernings[1], -2);
    EXPECT_EQ(kernings[2], 1);
    EXPECT_EQ(kernings[3], 0);
    EXPECT_EQ(font->getHorizontalKernings(u"", count), nullptr);
}

TEST_F(FontFNTTest, CachedAtlasIsSharedAndRebuiltOnReload)
{
    const std::string path = writeFont(kTextFnt);
    FontAtlas* first = FontAtlasCache::getFontAtlasFNT(path, Vec2(1, 2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasFNT(path, Vec2(1, 2)), first);
    // The offset is part of the cache key, so the same file without one gets an atlas of its own.
    FontAtlas* otherOffset = FontAtlasCache::getFontAtlasFNT(path);
    EXPECT_NE(otherOffset, first);
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(otherOffset));
    // Released once after two fetches, so the atlas is still in the cache when the reload below
    // has to replace it.
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(first));

    // The file changes on disk; a reload reads it again and builds a new atlas.
    fonttest::writeBytes(path, std::string(kTextFnt).replace(std::string(kTextFnt).find("lineHeight=40"), 13,
                                                             "lineHeight=50"));
    // A height of 50 afterwards shows that the reload also drops the cached configuration; a new
    // atlas built from the old one would still have 40.
    FontAtlasCache::reloadFontAtlasFNT(path, Vec2(1, 2));
    FontAtlas* reloaded = FontAtlasCache::getFontAtlasFNT(path, Vec2(1, 2));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FLOAT_EQ(reloaded->getLineHeight(), 50.0f);
    // One reference comes from the reload and one from the fetch, which is why two releases
    // follow.
    EXPECT_EQ(reloaded->getReferenceCount(), 2u);
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(reloaded));
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(reloaded));
}

TEST_F(FontFNTTest, MissingImageOrNoLineHeightGivesNothing)
{
    // Written without writeFont(), so there is no glyphs.png in the folder. The description itself
    // is good, and the missing image alone makes create() fail.
    const auto path = dir.path() / "noimage.fnt";
    fonttest::writeBytes(path, kTextFnt);
    EXPECT_EQ(FontFNT::create(path.string()), nullptr);

    // With no common line the description is still accepted and the font is made, but the line
    // height stays 0 and the failure only comes when the atlas is asked for.
    FontFNT* flat = FontFNT::create(writeFont("page id=0 file=\"glyphs.png\"\n"
                                              "char id=65 x=1 y=2 width=10 height=20 xoffset=0 yoffset=0 xadvance=1\n"));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->createFontAtlas(), nullptr);
}

} // namespace
