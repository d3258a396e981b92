// Outline fonts: opening and sizing faces, glyph bitmaps with and without outlines, kerning
// tables, page writes, and distance maps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/text/CCFontFreeType.h"
#include "tests/engine/text/FontTestSupport.h"

using namespace engine;

namespace {

struct FontDeleter {
    void operator()(FontFreeType* font) const
    {
        if (font)
            font->release();
    }
};
using FontPtr = std::unique_ptr<FontFreeType, FontDeleter>;

class FontFreeTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = fonttest::latinFont();
        if (path.empty())
            GTEST_SKIP() << "DejaVu Sans is not installed";
        Director::getInstance()->setContentScaleFactor(1.0f);
    }
    void TearDown() override { Director::getInstance()->setContentScaleFactor(1.0f); }

    FontPtr open(float size, int outline = 0, bool distanceField = false)
    {
        return FontPtr(FontFreeType::create(path, size, GlyphCollection::DYNAMIC, nullptr, distanceField, outline));
    }

    std::string path;
};

TEST_F(FontFreeTypeTest, OpensAUnicodeFaceAndSizesItForTheContentScale)
{
    FontPtr small = open(20);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getEncoding(), 0x756E6963u); // 'unic'
    EXPECT_GT(small->getFontMaxHeight(), 20);
    EXPECT_GT(small->getFontAscender(), 10);
    EXPECT_STREQ(small->getFontFamily(), "DejaVu Sans");

    // Size 20 at scale 2 renders as size 40 does at scale 1.
    FontPtr large = open(40);
    Director::getInstance()->setContentScaleFactor(2.0f);
    FontPtr scaled = open(20);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->getFontMaxHeight(), large->getFontMaxHeight());
    EXPECT_EQ(scaled->getFontAscender(), large->getFontAscender());
}

TEST_F(FontFreeTypeTest, MissingOrBrokenFilesGiveNoFont)
{
    testsupport::TempDir dir;
    fonttest::writeBytes(dir.path() / "junk.ttf", std::string(200, 'x'));
    EXPECT_EQ(FontFreeType::create((dir.path() / "none.ttf").string(), 12, GlyphCollection::DYNAMIC, nullptr),
              nullptr);
    EXPECT_EQ(FontFreeType::create((dir.path() / "junk.ttf").string(), 12, GlyphCollection::DYNAMIC, nullptr),
              nullptr);
    // A broken file leaves nothing behind that would stop a good font from opening.
    EXPECT_NE(open(12), nullptr);
}

TEST_F(FontFreeTypeTest, FontsOfOneFileShareItsBytesUntilTheLastGoes)
{
    // The file is spoilt on disk while fonts of it live: a later size must still open from the
    // bytes read first, and only once every font has gone is the file read again.
    testsupport::TempDir dir;
    const std::string copy = (dir.path() / "shared.ttf").string();
    std::filesystem::copy_file(path, copy);
    auto create = [&](float size) {
        return FontPtr(FontFreeType::create(copy, size, GlyphCollection::DYNAMIC, nullptr));
    };
    FontPtr first = create(20);
    ASSERT_NE(first, nullptr);
    fonttest::writeBytes(copy, std::string(200, 'x'));
    FontPtr second = create(30);
    ASSERT_NE(second, nullptr) << "the bytes read for the first font are shared";
    EXPECT_GT(second->getFontMaxHeight(), first->getFontMaxHeight());
    first.reset();
    EXPECT_NE(create(12), nullptr) << "still held by the second font";
    second.reset();
    EXPECT_EQ(create(12), nullptr) << "read again once the last font went";
}

TEST_F(FontFreeTypeTest, GlyphsSpacesAndTheirAdvances)
{
    FontPtr font = open(32);
    ASSERT_NE(font, nullptr);
    long w = 0, h = 0;
    Rect rect;
    int advance = 0;
    const unsigned char* bitmap = font->getGlyphBitmap('H', w, h, rect, advance);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GT(w, 10);
    EXPECT_GT(h, 15);
    EXPECT_GT(advance, w);
    EXPECT_GT(rect.origin.x, 0);
    EXPECT_LT(rect.origin.y, -15); // minus the bearing: the top lies above the baseline
    EXPECT_EQ(rect.size.height, static_cast<float>(h));
    // The middle of the crossbar is covered, the middle between the stems above it is not.
    EXPECT_EQ(bitmap[(h / 2) * w + w / 2], 255);
    EXPECT_EQ(bitmap[2 * w + w / 2], 0);

    const unsigned char* space = font->getGlyphBitmap(' ', w, h, rect, advance);
    EXPECT_EQ(space, nullptr);
    EXPECT_GT(advance, 0);
}

TEST_F(FontFreeTypeTest, OutlineWidensTheGlyphIntoTwoChannels)
{
    FontPtr plain = open(32);
    Director::getInstance()->setContentScaleFactor(2.0f);
    FontPtr plainAt2 = open(16);
    FontPtr outlined = open(16, 2);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(outlined, nullptr);
    EXPECT_FLOAT_EQ(outlined->getOutlineSize(), 4.0f);

    long pw = 0, ph = 0, ow = 0, oh = 0;
    Rect prect, orect;
    int padvance = 0, oadvance = 0;
    const unsigned char* plainBitmap = plainAt2->getGlyphBitmap('O', pw, ph, prect, padvance);
    ASSERT_NE(plainBitmap, nullptr);
    const std::vector<unsigned char> glyph(plainBitmap, plainBitmap + pw * ph);
    const unsigned char* blend = outlined->getGlyphBitmap('O', ow, oh, orect, oadvance);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(oadvance, padvance);
    // A 4-pixel stroke around the glyph on every side.
    EXPECT_GE(ow, pw + 7);
    EXPECT_LE(ow, pw + 10);
    EXPECT_GE(oh, ph + 7);
    EXPECT_EQ(orect.size.width, static_cast<float>(ow));
    EXPECT_EQ(orect.size.height, static_cast<float>(oh));
    EXPECT_NEAR(orect.origin.y, prect.origin.y, 1.0f);

    // The glyph channel holds the plain glyph, the outline channel covers its rim and beyond.
    const long dx = static_cast<long>(prect.origin.x - orect.origin.x);
    const long dy = static_cast<long>(4.0f - orect.origin.y + prect.origin.y);
    ASSERT_GE(dy, 3);
    long glyphSum = 0, copySum = 0, outlineOnly = 0;
    for (long y = 0; y < ph; ++y)
        for (long x = 0; x < pw; ++x)
            copySum += glyph[y * pw + x];
    for (long i = 0; i < ow * oh; ++i) {
        glyphSum += blend[2 * i + 1];
        if (blend[2 * i] > 128 && blend[2 * i + 1] == 0)
            ++outlineOnly;
    }
    EXPECT_EQ(glyphSum, copySum);
    EXPECT_GT(outlineOnly, 2 * (pw + ph));
    const long rim = 2 * ((dy - 2) * ow + dx + pw / 2);
    EXPECT_GT(blend[rim], 128) << "outline above the top of the glyph";
    EXPECT_EQ(blend[rim + 1], 0);
    (void)plain;
}

TEST_F(FontFreeTypeTest, KerningTableHoldsThePairsAfterAZero)
{
    FontPtr font = open(48);
    ASSERT_NE(font, nullptr);
    const int av = font->getHorizontalKerningForChars(u'A', u'V');
    if (av == 0)
        GTEST_SKIP() << "the installed DejaVu Sans has no legacy kerning table";
    EXPECT_LT(av, 0);
    int count = 0;
    std::unique_ptr<int[]> table = font->getHorizontalKernings(u"AVA", count);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], av);
    EXPECT_EQ(table[2], font->getHorizontalKerningForChars(u'V', u'A'));
    EXPECT_EQ(font->getHorizontalKernings(u"", count), nullptr);
    EXPECT_EQ(font->getHorizontalKerningForChars(u'A', 0xFFFF), 0); // no such glyph
}

TEST_F(FontFreeTypeTest, PageWritesStayInsideThePage)
{
    FontPtr font = open(12);
    FontPtr outlined = open(12, 1);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(outlined, nullptr);
    // Guard bytes after the page catch any write past its end.
    std::vector<unsigned char> page(512 * 512 * 2 + 64, 0);
    const std::vector<unsigned char> glyph(20 * 30, 200);

    font->renderCharAt(page.data(), 3, 4, glyph.data(), 20, 30);
    EXPECT_EQ(page[4 * 512 + 3], 200);
    EXPECT_EQ(page[33 * 512 + 22], 200);
    EXPECT_EQ(page[34 * 512 + 22], 0);
    EXPECT_EQ(page[4 * 512 + 23], 0);

    font->renderCharAt(page.data(), 500, 495, glyph.data(), 20, 30);
    EXPECT_EQ(page[511 * 512 + 511], 200);
    EXPECT_EQ(page[495 * 512 + 0], 0) << "cut at the right edge, not wrapped";

    std::fill(page.begin(), page.end(), 0);
    const std::vector<unsigned char> pairs(20 * 30 * 2, 90);
    outlined->renderCharAt(page.data(), 500, 495, pairs.data(), 20, 30);
    EXPECT_EQ(page[2 * (511 * 512 + 511) + 1], 90);
    for (size_t i = 512 * 512 * 2; i < page.size(); ++i)
        ASSERT_EQ(page[i], 0) << "write past the page at " << i;
}

TEST(FontDistanceMap, GrowsBySixAndReadsHighInsideLowOutside)
{
    const long w = 10, h = 12;
    std::vector<unsigned char> glyph(w * h, 255);
    const std::vector<unsigned char> map = FontFreeType::makeDistanceMap(glyph.data(), w, h);
    ASSERT_EQ(map.size(), static_cast<size_t>((w + 6) * (h + 6)));
    const long mw = w + 6;
    // The glyph sits 3 columns in and at the top rows of the map.
    EXPECT_GT(map[5 * mw + 3 + 5], 128 + 16);
    EXPECT_LT(map[(h + 5) * mw + 0], 128 - 16);
    EXPECT_LT(map[(h + 5) * mw + mw - 1], 128 - 16);
    // Distance falls off monotonically from the middle outwards along a row.
    for (long x = 1; x <= 3 + 5; ++x)
        EXPECT_LE(map[6 * mw + x - 1], map[6 * mw + x]) << "column " << x;

    // An empty glyph is all outside.
    std::vector<unsigned char> empty(4 * 4, 0);
    for (unsigned char v : FontFreeType::makeDistanceMap(empty.data(), 4, 4))
        EXPECT_LT(v, 128);
}

TEST_F(FontFreeTypeTest, DistanceFieldGlyphWrittenWithItsSpread)
{
    FontPtr font = open(24, 0, true);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->isDistanceFieldEnabled());
    long w = 0, h = 0;
    Rect rect;
    int advance = 0;
    const unsigned char* bitmap = font->getGlyphBitmap('I', w, h, rect, advance);
    ASSERT_NE(bitmap, nullptr);
    std::vector<unsigned char> page(512 * 512, 0);
    font->renderCharAt(page.data(), 10, 10, bitmap, w, h);
    // The map is (w + 6) x (h + 6); its corners lie outside the glyph, its middle column inside.
    EXPECT_LT(page[10 * 512 + 10], 128);
    EXPECT_GT(page[(10 + h / 2) * 512 + 10 + 3 + w / 2], 128);
    EXPECT_EQ(page[(10 + h + 6) * 512 + 10], 0) << "nothing below the map";
}

} // namespace
