// Char-map fonts: the grid of cells from numbers, a texture or a property list, and their keys
// in the atlas cache.
#include <gtest/gtest.h>

#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/text/CCFontAtlas.h"
#include "engine/text/CCFontAtlasCache.h"
#include "engine/text/CCFontCharMap.h"
#include "tests/engine/text/FontTestSupport.h"

using namespace engine;

namespace {

// Writes one 160 by 64 pixel sheet per test. The tests cut it into cells of different sizes, so
// each expected column and row count follows from those two numbers.
class FontCharMapTest : public fonttest::FontGLTest {
protected:
    void SetUp() override
    {
        FontGLTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // looked for here before more work is done on a broken setup.
        if (HasFatalFailure())
            return;
        image = (dir.path() / "digits.png").string();
        fonttest::writePng(image, 160, 64);
    }

    // Uses EXPECT rather than ASSERT because a function that returns a value cannot hold a fatal
    // assertion. A missing letter is reported with its code as a number and the test runs on.
    static FontLetterDefinition letter(FontAtlas* atlas, char16_t unit)
    {
        FontLetterDefinition def;
        EXPECT_TRUE(atlas->getLetterDefinitionForChar(unit, def)) << "no letter " << static_cast<int>(unit);
        return def;
    }

    std::string image;
};

TEST_F(FontCharMapTest, GridRunsRowByRowFromTheFirstCharacter)
{
    FontCharMap* font = FontCharMap::create(image, 16, 32, '0');
    ASSERT_NE(font, nullptr);
    FontAtlas* atlas = font->createFontAtlas();
    ASSERT_NE(atlas, nullptr);
    // 160 / 16 gives 10 columns and 64 / 32 gives 2 rows, so 20 letters run from '0' (48) to 'C'
    // (67).
    EXPECT_EQ(atlas->getLetterDefinitions().size(), 20u);
    EXPECT_FLOAT_EQ(atlas->getLineHeight(), 32);
    EXPECT_NE(atlas->getTexture(0), nullptr);

    const FontLetterDefinition zero = letter(atlas, u'0');
    EXPECT_FLOAT_EQ(zero.U, 0);
    EXPECT_FLOAT_EQ(zero.V, 0);
    EXPECT_FLOAT_EQ(zero.width, 16);
    EXPECT_FLOAT_EQ(zero.height, 32);
    EXPECT_EQ(zero.xAdvance, 16);
    const FontLetterDefinition nine = letter(atlas, u'9');
    EXPECT_FLOAT_EQ(nine.U, 144);
    EXPECT_FLOAT_EQ(nine.V, 0);
    // ':' is 10 places after '0', one more than the first row holds, so it opens the second row at
    // U 0, V 32.
    const FontLetterDefinition colon = letter(atlas, u':');
    EXPECT_FLOAT_EQ(colon.U, 0);
    EXPECT_FLOAT_EQ(colon.V, 32);
    const FontLetterDefinition c = letter(atlas, u'C');
    EXPECT_FLOAT_EQ(c.U, 144);
    EXPECT_FLOAT_EQ(c.V, 32);
    FontLetterDefinition none;
    // 'D' would be the 21st cell, which the sheet does not have.
    EXPECT_FALSE(atlas->getLetterDefinitionForChar(u'D', none));

    int count = 0;
    EXPECT_EQ(font->getHorizontalKernings(u"01", count), nullptr);
    // The atlas was made directly and not through FontAtlasCache, so the test gives up its own
    // reference.
    atlas->release();
}

TEST_F(FontCharMapTest, ContentScaleTurnsCellsIntoPoints)
{
    director->setContentScaleFactor(2.0f);
    FontCharMap* font = FontCharMap::create(image, 16, 32, 'a');
    ASSERT_NE(font, nullptr);
    FontAtlas* atlas = font->createFontAtlas();
    const FontLetterDefinition b = letter(atlas, u'b');
    // 'b' is the second cell, 16 pixels in, which is 8 points at a scale of 2. The advance is not
    // divided and stays at 16.
    EXPECT_FLOAT_EQ(b.U, 8);
    EXPECT_FLOAT_EQ(b.width, 8);
    EXPECT_FLOAT_EQ(b.height, 16);
    EXPECT_EQ(b.xAdvance, 16);
    atlas->release();
}

TEST_F(FontCharMapTest, PropertyListNamesTheImageBesideIt)
{
    fonttest::writeBytes(dir.path() / "digits.plist",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<plist version=\"1.0\"><dict>\n"
                         "<key>textureFilename</key><string>digits.png</string>\n"
                         "<key>itemWidth</key><integer>32</integer>\n"
                         "<key>itemHeight</key><integer>32</integer>\n"
                         "<key>firstChar</key><integer>65</integer>\n"
                         "</dict></plist>\n");
    const std::string plist = (dir.path() / "digits.plist").string();
    FontAtlas* atlas = FontAtlasCache::getFontAtlasCharMap(plist);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getLetterDefinitions().size(), 10u); // 5 columns, 2 rows
    // 'F' is 5 after 'A' (65), and with 5 columns that is the first cell of the second row.
    EXPECT_FLOAT_EQ(letter(atlas, u'F').V, 32);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(plist), atlas);
    // The atlas was fetched twice, the second time inside the comparison above, and each fetch
    // needs its own release.
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));

    // A list without cell sizes gives no font rather than an endless grid.
    fonttest::writeBytes(dir.path() / "bad.plist",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                         "<key>textureFilename</key><string>digits.png</string>\n</dict></plist>\n");
    // The image is still on disk from SetUp, so the missing sizes are what makes this fail.
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap((dir.path() / "bad.plist").string()), nullptr);
}

TEST_F(FontCharMapTest, TextureAndImageFormsAreCachedUnderTheirOwnKeys)
{
    Texture2D* texture = director->getTextureCache()->addImage(image);
    ASSERT_NE(texture, nullptr);
    FontAtlas* byTexture = FontAtlasCache::getFontAtlasCharMap(texture, 16, 32, '0');
    FontAtlas* byFile = FontAtlasCache::getFontAtlasCharMap(image, 16, 32, '0');
    FontAtlas* otherCells = FontAtlasCache::getFontAtlasCharMap(image, 16, 16, '0');
    ASSERT_NE(byTexture, nullptr);
    ASSERT_NE(byFile, nullptr);
    EXPECT_NE(byTexture, byFile);
    EXPECT_NE(otherCells, byFile);
    // The atlas draws from the very texture it was given, not from a second one loaded for it.
    EXPECT_EQ(byTexture->getTexture(0), texture);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(texture, 16, 32, '0'), byTexture);
    // byTexture is listed twice because it was fetched twice; the other two were fetched once.
    for (FontAtlas* atlas : {byTexture, byTexture, byFile, otherCells})
        EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));
    // A cell width of 0 would leave the number of columns undefined, so no font is made.
    EXPECT_EQ(FontCharMap::create(texture, 0, 32, '0'), nullptr);
}

} // namespace
