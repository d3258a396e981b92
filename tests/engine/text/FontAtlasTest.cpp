// Font atlases: letters packed into rows and pages, spaces, outline and distance-field pages,
// letter scaling, the GB2312 mapping, and the atlas cache's sharing, keys and purge events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/math/CCMat4.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/text/CCFontAtlas.h"
#include "engine/text/CCFontAtlasCache.h"
#include "engine/text/CCFontFreeType.h"
#include "tests/engine/text/FontTestSupport.h"

using namespace engine;

namespace {

// Renders glyphs of installed fonts into texture pages and checks where the letters land, what
// their definitions say, how the cache counts its users and which pixels reach the GPU. Atlases
// fetched through ttf() are noted in a list, and TearDown hands them back to the cache while the
// base fixture is still up. Tests about reference counts call the cache directly and settle their
// own references. Derived fixtures add a parameter for the end of a row and the GL state for
// drawing a page back. The mapping test at the end runs on a plain atlas without the GL fixture.
class FontAtlasTest : public fonttest::FontGLTest {
protected:
    void SetUp() override
    {
        FontGLTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        latin = fonttest::latinFont();
        if (latin.empty())
            GTEST_SKIP() << "DejaVu Sans is not installed";
    }

    void TearDown() override
    {
        // One entry stands for one reference. An atlas fetched twice is listed twice and released
        // twice.
        for (FontAtlas* atlas : held)
            FontAtlasCache::releaseFontAtlas(atlas);
        held.clear();
        FontGLTest::TearDown();
    }

    FontAtlas* ttf(const TTFConfig& config)
    {
        FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(config);
        // A null result is passed on to the test but not listed, so TearDown has nothing to give
        // back for it.
        if (atlas)
            held.push_back(atlas);
        return atlas;
    }

    FontLetterDefinition letter(FontAtlas* atlas, char16_t unit)
    {
        FontLetterDefinition def;
        // A non-fatal check, because ASSERT macros need a function that returns void. When the
        // letter is missing the test is marked failed and the definition is returned as the lookup
        // left it.
        EXPECT_TRUE(atlas->getLetterDefinitions().count(unit)) << "no letter " << static_cast<int>(unit);
        atlas->getLetterDefinitionForChar(unit, def);
        return def;
    }

    std::string latin;
    std::vector<FontAtlas*> held;
};

TEST_F(FontAtlasTest, NewLettersArePackedOnceAndUploadedOnce)
{
    FontAtlas* atlas = ttf(TTFConfig(latin, 24));
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->getTextures().size(), 1u);
    EXPECT_EQ(atlas->getTexture(0)->getPixelFormat(), PixelFormat::A8);
    EXPECT_EQ(atlas->getTexture(0)->getPixelsWide(), 512);
    EXPECT_FLOAT_EQ(atlas->getLineHeight(), static_cast<float>(atlas->getFont()->getFontMaxHeight()));

    EXPECT_TRUE(atlas->prepareLetterDefinitions(u"HiH"));
    // The repeated H is stored once, so three characters make two letters.
    EXPECT_EQ(atlas->getLetterDefinitions().size(), 2u);
    const FontLetterDefinition h = letter(atlas, u'H');
    const FontLetterDefinition i = letter(atlas, u'i');
    EXPECT_TRUE(h.validDefinition);
    EXPECT_EQ(h.textureID, 0);
    // H is the first letter on the page and so lies at its origin.
    EXPECT_FLOAT_EQ(h.U, 0);
    EXPECT_FLOAT_EQ(h.V, 0);
    EXPECT_FLOAT_EQ(i.U, h.U + h.width + 1); // letters follow in text order, one pixel apart
    EXPECT_GT(h.xAdvance, 0);
    // The rectangle's top lies the bearing below the line's top, less the extend of 1.
    EXPECT_GT(h.offsetY, 0);
    // The top of a capital H must lie in the upper half of the line.
    EXPECT_LT(h.offsetY, atlas->getLineHeight() / 2);

    const float cursor = atlas->getCurrentPageOriginX();
    // False means that nothing new was added; the cursor must then stay where it was, or repeated
    // text would eat up the page.
    EXPECT_FALSE(atlas->prepareLetterDefinitions(u"iH"));
    EXPECT_FLOAT_EQ(atlas->getCurrentPageOriginX(), cursor);

    FontLetterDefinition missing;
    // A marker value: a failed lookup must leave the caller's definition untouched.
    missing.xAdvance = 77;
    EXPECT_FALSE(atlas->getLetterDefinitionForChar(u'Q', missing));
    EXPECT_EQ(missing.xAdvance, 77);
}

TEST_F(FontAtlasTest, SpaceIsValidEmptyAndMovesTheCursorOnePixel)
{
    FontAtlas* atlas = ttf(TTFConfig(latin, 20));
    ASSERT_NE(atlas, nullptr);
    // Moves the cursor away from the start of the row before the space is measured.
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"x"));
    const float before = atlas->getCurrentPageOriginX();
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u" "));
    const FontLetterDefinition space = letter(atlas, u' ');
    EXPECT_TRUE(space.validDefinition);
    EXPECT_EQ(space.width, 0);
    EXPECT_EQ(space.height, 0);
    EXPECT_GT(space.xAdvance, 0);
    // The space has no width on the page, so the cursor moves by the gap between letters alone,
    // although the text advance is greater than zero.
    EXPECT_FLOAT_EQ(atlas->getCurrentPageOriginX(), before + 1);
}

// Letters without pixels in DejaVu Sans: each moves the cursor by exactly one pixel.
const std::u16string kSpaces = u" \u00A0\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u202F\u205F";

// (extra pixels): a letter area that ends exactly at 512 stays in the row; one pixel more wraps.
class FontAtlasRowEndTest : public FontAtlasTest, public ::testing::WithParamInterface<int> {};

TEST_P(FontAtlasRowEndTest, LetterAtTheRowEnd)
{
    const int extra = GetParam();
    FontAtlas* atlas = ttf(TTFConfig(latin, 30));
    ASSERT_NE(atlas, nullptr);
    const float rowY = atlas->getCurrentPageOriginY();
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"M"));
    // This is the width the last letter will need when it is placed again at the end of the row.
    const float areaM = letter(atlas, u'M').width;

    // Fill the row, widest letters first, until the gap before a last "M" is smaller than the
    // number of spaces.
    auto* font = static_cast<FontFreeType*>(atlas->getFont());
    std::vector<std::pair<float, char16_t>> fillers;
    // M is missing from this list because it is the letter kept for the end of the row.
    for (char16_t c : std::u16string(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLNOPQRSTUVWXYZ0123456789")) {
        long w = 0, h = 0;
        Rect rect;
        int adv = 0;
        ASSERT_NE(font->getGlyphBitmap(c, w, h, rect, adv), nullptr);
        fillers.emplace_back(rect.size.width + 2, c); // the letter's area: its width and the edge extend
    }
    // Sorting through reverse iterators puts the widest letter first.
    std::sort(fillers.rbegin(), fillers.rend());
    for (const auto& [area, c] : fillers) {
        // There are 15 spaces, so filling stops at a gap of 13 or less. With one extra pixel at
        // most 14 are needed, which the checks below confirm.
        if (512 - atlas->getCurrentPageOriginX() - areaM <= static_cast<float>(kSpaces.size() - 2))
            break;
        // Takes a letter only if its area, the one pixel gap and an M still fit in 512. A letter
        // that is too wide is passed over and a narrower one is tried, so the row does not wrap
        // here.
        if (atlas->getCurrentPageOriginX() + area + 1 + areaM <= 512) {
            ASSERT_TRUE(atlas->prepareLetterDefinitions(std::u16string(1, c)));
        }
    }
    ASSERT_FLOAT_EQ(atlas->getCurrentPageOriginY(), rowY);
    // Each space moves the cursor one pixel, so the gap is also the number of spaces. With the
    // cursor at 480 and an M of 25, seven spaces put it at 487 and its end at exactly 512; an
    // eighth would push the end to 513.
    const int gap = static_cast<int>(512 - atlas->getCurrentPageOriginX() - areaM) + extra;
    ASSERT_GE(gap, 0);
    ASSERT_LE(static_cast<size_t>(gap), kSpaces.size());
    // Place "M" again after the spaces.
    atlas->getLetterDefinitions().erase(u'M');
    // The erase before this is needed because a letter that is already known is not packed again;
    // M would keep its old place.
    ASSERT_TRUE(atlas->prepareLetterDefinitions(kSpaces.substr(0, static_cast<size_t>(gap)) + u"M"));
    const FontLetterDefinition m = letter(atlas, u'M');
    if (extra == 0) {
        EXPECT_FLOAT_EQ(m.U + m.width, 512.0f);
        EXPECT_FLOAT_EQ(m.V, rowY);
    } else {
        // The letter that no longer fits starts a new row at the left edge, below the first one.
        EXPECT_FLOAT_EQ(m.U, 0);
        EXPECT_GT(m.V, rowY);
    }
}

// The two values stand on either side of the limit: an exact fit and one pixel too many.
INSTANTIATE_TEST_SUITE_P(Packing, FontAtlasRowEndTest, ::testing::Values(0, 1));

TEST_F(FontAtlasTest, FullPageOpensTheNextPage)
{
    const std::string cjk = fonttest::cjkFont();
    if (cjk.empty())
        GTEST_SKIP() << "IPA Gothic is not installed";
    FontAtlas* atlas = ttf(TTFConfig(cjk, 48));
    ASSERT_NE(atlas, nullptr);
    std::u16string text;
    // Takes 300 consecutive characters from the start of the CJK Unified Ideographs block, all
    // different, so each one needs room of its own.
    for (char16_t c = 0x4E00; text.size() < 300; ++c)
        text.push_back(c);
    ASSERT_TRUE(atlas->prepareLetterDefinitions(text));

    // Pages count from 0, so this asks for three of them and thus for two page changes.
    EXPECT_GE(atlas->getCurrentPage(), 2);
    EXPECT_EQ(atlas->getTextures().size(), static_cast<size_t>(atlas->getCurrentPage() + 1));
    std::vector<int> perPage(static_cast<size_t>(atlas->getCurrentPage() + 1), 0);
    for (char16_t c : text) {
        const FontLetterDefinition def = letter(atlas, c);
        ASSERT_TRUE(def.validDefinition);
        ASSERT_GE(def.textureID, 0);
        ASSERT_LE(def.textureID, atlas->getCurrentPage());
        ++perPage[static_cast<size_t>(def.textureID)];
        // A letter must lie wholly on its page; one that crossed the border would be cut off.
        EXPECT_LE(def.U + def.width, 512.0f);
        EXPECT_LE(def.V + def.height, 512.0f);
        EXPECT_NE(atlas->getTexture(def.textureID), nullptr);
    }
    // A page without letters would mean that one was opened and then passed over.
    for (int count : perPage)
        EXPECT_GT(count, 0);
}

TEST_F(FontAtlasTest, OutlinePagesHoldTwoChannelsAndTallerLines)
{
    FontAtlas* plain = ttf(TTFConfig(latin, 20));
    FontAtlas* outlined = ttf(TTFConfig(latin, 20, GlyphCollection::DYNAMIC, nullptr, false, 2));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(outlined, nullptr);
    EXPECT_EQ(outlined->getTexture(0)->getPixelFormat(), PixelFormat::AI88);
    // An outline of 2 adds its width above and below the glyph, 4 in all.
    EXPECT_FLOAT_EQ(outlined->getLineHeight(), plain->getLineHeight() + 4);
    ASSERT_TRUE(plain->prepareLetterDefinitions(u"O"));
    ASSERT_TRUE(outlined->prepareLetterDefinitions(u"O"));
    // Two pixels on either side would make 4; asking for 3 leaves one pixel for rounding in the
    // glyph's shape.
    EXPECT_GE(letter(outlined, u'O').width, letter(plain, u'O').width + 3);
}

TEST_F(FontAtlasTest, DistanceFieldLettersCarryTheirPadding)
{
    FontAtlas* plain = ttf(TTFConfig(latin, 20));
    FontAtlas* df = ttf(TTFConfig(latin, 20, GlyphCollection::DYNAMIC, nullptr, true));
    ASSERT_NE(df, nullptr);
    ASSERT_NE(df, plain);
    ASSERT_TRUE(df->prepareLetterDefinitions(u"l"));
    long w = 0, h = 0;
    Rect rect;
    int advance = 0;
    // Fetches the glyph's own rectangle, without padding, as the measure for the letter's
    // definition.
    ASSERT_NE(static_cast<FontFreeType*>(df->getFont())->getGlyphBitmap('l', w, h, rect, advance), nullptr);
    // Padding 6 (twice the spread) and the edge extend of 2 around the glyph's rectangle.
    const FontLetterDefinition l = letter(df, u'l');
    EXPECT_FLOAT_EQ(l.width, rect.size.width + 8);
    EXPECT_FLOAT_EQ(l.height, rect.size.height + 8);
    // The offset takes half of each margin, 3 from the padding and 1 from the edge extend, because
    // these surround the glyph on both sides.
    EXPECT_FLOAT_EQ(l.offsetX, rect.origin.x + 4);
    // The padding must not spread the text, so the advance stays that of the glyph.
    EXPECT_EQ(l.xAdvance, advance);
}

TEST_F(FontAtlasTest, PreparedCollectionsAndContentScale)
{
    FontAtlas* ascii = ttf(TTFConfig(latin, 14, GlyphCollection::PRINTABLE_ASCII));
    ASSERT_NE(ascii, nullptr);
    // The printable ASCII characters run from 0x20 to 0x7E, which makes 95 with the space.
    EXPECT_EQ(ascii->getLetterDefinitions().size(), 95u);
    FontAtlas* latin1 = ttf(TTFConfig(latin, 15, GlyphCollection::LATIN1));
    ASSERT_NE(latin1, nullptr);
    EXPECT_EQ(latin1->getLetterDefinitions().size(), 189u);
    // The custom set is read as UTF-8. The bytes C3 A9 form one accented e, so the string holds
    // three characters and two different letters.
    FontAtlas* custom = ttf(TTFConfig(latin, 16, GlyphCollection::CUSTOM, "\xC3\xA9t\xC3\xA9"));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->getLetterDefinitions().size(), 2u);

    // At scale 2 page positions and sizes are in points, offsets and advances in pixels.
    FontAtlas* one = ttf(TTFConfig(latin, 40));
    // F is compared because it comes second. The first letter lies at 0, where a wrong scale would
    // go unnoticed.
    ASSERT_TRUE(one->prepareLetterDefinitions(u"EF"));
    // Changed only after the first atlas has its letters, so those stay measured at scale 1.
    director->setContentScaleFactor(2.0f);
    // Size 20 at scale 2 gives glyphs of the same pixel size as the first atlas has at 40, which
    // makes the two comparable.
    FontAtlas* two = ttf(TTFConfig(latin, 20, GlyphCollection::DYNAMIC, nullptr, false, 0, true));
    ASSERT_NE(two, nullptr);
    ASSERT_TRUE(two->prepareLetterDefinitions(u"EF"));
    const FontLetterDefinition f1 = letter(one, u'F');
    const FontLetterDefinition f2 = letter(two, u'F');
    EXPECT_FLOAT_EQ(f2.U * 2, f1.U);
    EXPECT_FLOAT_EQ(f2.width * 2, f1.width);
    EXPECT_FLOAT_EQ(f2.offsetX, f1.offsetX);
    EXPECT_EQ(f2.xAdvance, f1.xAdvance);
}

TEST_F(FontAtlasTest, ScalingLettersKeepsTheirPlaceOnThePage)
{
    FontAtlas* atlas = ttf(TTFConfig(latin, 22));
    // The letter k comes second, so its U is not zero and a scaled position would be seen.
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"gk"));
    const FontLetterDefinition before = letter(atlas, u'k');
    atlas->scaleFontLetterDefinition(0.5f);
    const FontLetterDefinition after = letter(atlas, u'k');
    // The bitmap stays where it was uploaded, so scaling must leave the page position alone and
    // change just the sizes, offsets and advance.
    EXPECT_FLOAT_EQ(after.U, before.U);
    EXPECT_FLOAT_EQ(after.V, before.V);
    EXPECT_FLOAT_EQ(after.width, before.width / 2);
    EXPECT_FLOAT_EQ(after.offsetY, before.offsetY / 2);
    // The advance is a whole number and loses its fraction: 13 would become 6.
    EXPECT_EQ(after.xAdvance, static_cast<int>(before.xAdvance * 0.5f));
}

TEST_F(FontAtlasTest, CacheSharesOneAtlasPerDescription)
{
    const TTFConfig config(latin, 18);
    // Fetched from the cache directly, because this test gives back its references itself.
    FontAtlas* first = FontAtlasCache::getFontAtlasTTF(config);
    ASSERT_NE(first, nullptr);
    FontAtlas* second = FontAtlasCache::getFontAtlasTTF(config);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    // Leaves a letter behind, by which the old atlas can be told from a new one.
    first->prepareLetterDefinitions(u"q");

    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(second));
    FontAtlas* third = FontAtlasCache::getFontAtlasTTF(config);
    EXPECT_EQ(third, first) << "one user left: still cached";
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(third));
    // The third get is matched by the third release: the count goes 2, 1, 2, 1 and then 0, which
    // ends the atlas.
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(first));

    FontAtlas* fresh = ttf(config);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getReferenceCount(), 1u);
    // The pointers are not compared, as a new atlas may be given the address of the old one; the
    // missing letter is what counts.
    EXPECT_TRUE(fresh->getLetterDefinitions().empty()) << "a new atlas after the last release";

    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(nullptr));
    FontAtlas loose(*fresh->getFont());
    // An atlas that the cache did not hand out is refused, even though it uses the font of a
    // cached one.
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(&loose));
}

TEST_F(FontAtlasTest, DistanceFieldsGetTheirOwnKeyUnlessOutlined)
{
    FontAtlas* plain = ttf(TTFConfig(latin, 19));
    FontAtlas* df = ttf(TTFConfig(latin, 19, GlyphCollection::DYNAMIC, nullptr, true));
    EXPECT_NE(df, plain);
    EXPECT_TRUE(static_cast<FontFreeType*>(df->getFont())->isDistanceFieldEnabled());
    FontAtlas* outlined = ttf(TTFConfig(latin, 19, GlyphCollection::DYNAMIC, nullptr, false, 1));
    FontAtlas* outlinedDf = ttf(TTFConfig(latin, 19, GlyphCollection::DYNAMIC, nullptr, true, 1));
    // When both are asked for, the outline wins: the request ends at the atlas that has an outline
    // and no distance field. Both fetches count as users and both are released in TearDown.
    EXPECT_EQ(outlinedDf, outlined);
    EXPECT_FALSE(static_cast<FontFreeType*>(outlined->getFont())->isDistanceFieldEnabled());
}

TEST_F(FontAtlasTest, MissingFontGivesNoAtlasAndStoresNothing)
{
    // All three getters answer a missing file with null, so a caller has to check before using the
    // atlas.
    EXPECT_EQ(ttf(TTFConfig(dir.str() + "none.ttf", 12)), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasFNT(dir.str() + "none.fnt"), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(dir.str() + "none.png", 8, 8, 32), nullptr);
}

TEST_F(FontAtlasTest, PurgeEmptiesOutlineAtlasesAndTellsTheirLabels)
{
    FontAtlas* atlas = ttf(TTFConfig(latin, 21));
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"abc"));

    std::vector<std::string> events;
    EventDispatcher* dispatcher = director->getEventDispatcher();
    // Events reach listeners only while the dispatcher is enabled. Its former state is kept and
    // put back after the purge.
    const bool wasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
    // Both callbacks refer to local variables, so they are removed before the test returns.
    auto* purge = dispatcher->addCustomEventListener(FontAtlas::CMD_PURGE_FONTATLAS, [&](EventCustom* e) {
        events.push_back(std::string("purge ") + (e->getUserData() == atlas ? "atlas" : "other"));
    });
    auto* reset = dispatcher->addCustomEventListener(FontAtlas::CMD_RESET_FONTATLAS, [&](EventCustom* e) {
        events.push_back(std::string("reset ") + (e->getUserData() == atlas ? "atlas" : "other"));
    });

    FontAtlasCache::purgeCachedData();
    dispatcher->removeEventListener(purge);
    dispatcher->removeEventListener(reset);
    dispatcher->setEnabled(wasEnabled);

    // The order matters: listeners hear of the purge first and of the reset after it, once for
    // this atlas.
    EXPECT_EQ(events, (std::vector<std::string>{"purge atlas", "reset atlas"}));
    EXPECT_TRUE(atlas->getTextures().empty());
    EXPECT_TRUE(atlas->getLetterDefinitions().empty());
    EXPECT_EQ(atlas->getCurrentPage(), 0);
    // With the letters gone, the cursor has to be back at the origin, or new letters would start
    // partway into a page.
    EXPECT_FLOAT_EQ(atlas->getCurrentPageOriginX(), 0);

    // The cache forgot it: the test's reference is the last one.
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(atlas));
    // Emptied so that TearDown does not hand the atlas back again; the release that follows drops
    // the last reference.
    held.clear();
    atlas->release();
    FontAtlas* again = ttf(TTFConfig(latin, 21));
    ASSERT_NE(again, nullptr);
    // The same description now gives an atlas with a first page of its own.
    EXPECT_EQ(again->getTextures().size(), 1u);
}

TEST_F(FontAtlasTest, UnloadingAFontFileDropsEveryAtlasMadeFromIt)
{
    // Not fetched through ttf(), because unloading takes these references away and TearDown must
    // not release them again.
    FontAtlas* small = FontAtlasCache::getFontAtlasTTF(TTFConfig(latin, 11));
    FontAtlas* outlined = FontAtlasCache::getFontAtlasTTF(TTFConfig(latin, 11, GlyphCollection::DYNAMIC, nullptr, false, 1));
    const std::string cjk = fonttest::cjkFont();
    // This one goes through ttf(), since it stays cached and TearDown can return it as usual.
    FontAtlas* other = cjk.empty() ? nullptr : ttf(TTFConfig(cjk, 11));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(outlined, nullptr);
    // The extra reference keeps the atlas alive past the unload, so that its count can still be
    // read. The outlined atlas has no such reference and is not touched again.
    small->retain();
    FontAtlasCache::unloadFontAtlasTTF("DejaVuSans.ttf");
    EXPECT_EQ(small->getReferenceCount(), 1u) << "the cache let go of the first user's reference";
    // The cache no longer knows the atlas, so it refuses it, and the test's own reference is
    // dropped directly.
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(small));
    small->release();
    if (other) {
        EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(TTFConfig(cjk, 11)), other) << "other files stay cached";
        // The lookup before this added a user, which is given back at once; the one listed by
        // ttf() remains.
        EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(other));
    }

    FontAtlas* again = ttf(TTFConfig(latin, 11));
    ASSERT_NE(again, nullptr);
    // A count of 1 shows a new entry and not the old one with another user.
    EXPECT_EQ(again->getReferenceCount(), 1u);
}

// What reached the page textures: each page drawn texel for texel over the surface, and the
// coverage summed under each letter compared with the glyph's own bitmap.
class FontAtlasPixelsTest : public FontAtlasTest {
protected:
    void SetUp() override
    {
        FontAtlasTest::SetUp();
        // Skips and fatal failures both return from the base SetUp alone, so both are checked
        // before GL is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        RenderState::initialize();
        GL::bindVAO(0);
        // Makes the engine set its GL state again instead of relying on what it remembers from
        // earlier drawing.
        GL::invalidateStateCache();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // Without blending a texel reaches the surface unchanged, so sums of coverage can be
        // compared exactly.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        Mat4 ortho;
        // One unit equals one pixel of the surface, so a 512 x 512 page is drawn texel for texel.
        // The surface must be at least that large in both directions.
        Mat4::createOrthographic(0, static_cast<float>(surfaceWidth()), 0, static_cast<float>(surfaceHeight()), -1024,
                                 1024, &ortho);
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, ortho);
        director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }

    testsupport::Frame drawPage(FontAtlas* atlas, int page)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        Texture2D* texture = atlas->getTexture(page);
        EXPECT_NE(texture, nullptr);
        // A missing page is recorded as a failure and the cleared frame is returned, so the test
        // goes on without using a null pointer.
        if (texture)
            texture->drawInRect(Rect(0, 0, 512, 512));
        return readFrame();
    }

    // The glyph's coverage and the coverage drawn where the atlas says the letter lies.
    std::pair<long, long> coverage(FontAtlas* atlas, const testsupport::Frame& frame, char16_t unit)
    {
        long w = 0, h = 0;
        Rect rect;
        int advance = 0;
        const unsigned char* bitmap =
            static_cast<FontFreeType*>(atlas->getFont())->getGlyphBitmap(unit, w, h, rect, advance);
        // A glyph without a bitmap gives 0, so callers that want a real comparison also check that
        // this sum is greater than zero.
        long expected = 0;
        for (long i = 0; bitmap && i < w * h; ++i)
            expected += bitmap[i];
        FontLetterDefinition def;
        atlas->getLetterDefinitionForChar(unit, def);
        // For a letter at V 0, the glyph's first row lies at page row 1 and is read at surface row
        // 510. The alpha channel is summed because these pages store coverage there.
        long drawn = 0;
        // The glyph sits one pixel (half the edge extend) inside the letter's area; page row v
        // shows at surface row 511 - v.
        for (long y = 0; y < h; ++y)
            for (long x = 0; x < w; ++x)
                drawn += frame.at(static_cast<int>(def.U) + 1 + static_cast<int>(x),
                                  511 - (static_cast<int>(def.V) + 1 + static_cast<int>(y)))
                             .a;
        return {expected, drawn};
    }
};

TEST_F(FontAtlasPixelsTest, LettersOfLaterCallsAndLaterRowsAreUploaded)
{
    FontAtlas* atlas = ttf(TTFConfig(latin, 40));
    ASSERT_NE(atlas, nullptr);
    // Nearest sampling keeps neighbouring texels from mixing, which would change the sums.
    atlas->setAliasTexParameters();
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"H"));
    // A second call, so that letters are added to a page which has already been uploaded once.
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"abcdefghijklmnopqrstuvwxyzT"));
    // T comes last in the text; if it were still in the first row, the upload of later rows would
    // not be covered.
    ASSERT_GT(letter(atlas, u'T').V, 0) << "the second call should reach a later row";

    const testsupport::Frame frame = drawPage(atlas, 0);
    // Takes the letter of the first call, some from the second and the one from the later row.
    for (char16_t unit : std::u16string(u"HamzT")) {
        const auto [expected, drawn] = coverage(atlas, frame, unit);
        // Guards against an empty comparison, in which 0 would equal 0.
        EXPECT_GT(expected, 0);
        EXPECT_EQ(drawn, expected) << "letter " << static_cast<char>(unit);
    }
}

TEST_F(FontAtlasPixelsTest, OutlinePagesCarryOutlineAndGlyphInTheirTwoChannels)
{
    FontAtlas* atlas = ttf(TTFConfig(latin, 30, GlyphCollection::DYNAMIC, nullptr, false, 2));
    ASSERT_NE(atlas, nullptr);
    atlas->setAliasTexParameters();
    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"Og"));
    const testsupport::Frame frame = drawPage(atlas, 0);
    for (char16_t unit : std::u16string(u"Og")) {
        long w = 0, h = 0;
        Rect rect;
        int advance = 0;
        const unsigned char* blend =
            static_cast<FontFreeType*>(atlas->getFont())->getGlyphBitmap(unit, w, h, rect, advance);
        ASSERT_NE(blend, nullptr);
        FontLetterDefinition def;
        ASSERT_TRUE(atlas->getLetterDefinitionForChar(unit, def));
        long outline = 0, glyph = 0, drawnOutline = 0, drawnGlyph = 0;
        for (long y = 0; y < h; ++y) {
            for (long x = 0; x < w; ++x) {
                // Pixels take two bytes, the outline first and the glyph second. In a bitmap 10
                // wide, the pixel at x 3, y 2 has its outline at index 46 and its glyph at 47.
                outline += blend[2 * (y * w + x)];
                glyph += blend[2 * (y * w + x) + 1];
                // Luminance-alpha pages sample as (L, L, L, A).
                const testsupport::Rgba px = frame.at(static_cast<int>(def.U) + 1 + static_cast<int>(x),
                                                      511 - (static_cast<int>(def.V) + 1 + static_cast<int>(y)));
                drawnOutline += px.r;
                drawnGlyph += px.a;
            }
        }
        // The outline's shape covers the glyph and a border around it, so its sum must be the
        // greater one.
        EXPECT_GT(outline, glyph);
        EXPECT_EQ(drawnOutline, outline);
        EXPECT_EQ(drawnGlyph, glyph);
    }
}

TEST_F(FontAtlasPixelsTest, LettersOnEveryPageAreUploaded)
{
    const std::string cjk = fonttest::cjkFont();
    if (cjk.empty())
        GTEST_SKIP() << "IPA Gothic is not installed";
    FontAtlas* atlas = ttf(TTFConfig(cjk, 48));
    ASSERT_NE(atlas, nullptr);
    atlas->setAliasTexParameters();
    std::u16string text;
    for (char16_t c = 0x4E00; text.size() < 250; ++c)
        text.push_back(c);
    ASSERT_TRUE(atlas->prepareLetterDefinitions(text));
    // At least two pages are needed, or the loop below would test nothing beyond the first.
    ASSERT_GE(atlas->getCurrentPage(), 1);

    for (int page = 0; page <= atlas->getCurrentPage(); ++page) {
        // The page is drawn once and then read for all letters that lie on it.
        const testsupport::Frame frame = drawPage(atlas, page);
        int checked = 0;
        for (char16_t unit : text) {
            FontLetterDefinition def;
            atlas->getLetterDefinitionForChar(unit, def);
            if (def.textureID != page)
                continue;
            const auto [expected, drawn] = coverage(atlas, frame, unit);
            EXPECT_EQ(drawn, expected) << "page " << page << " letter U+" << std::hex << static_cast<int>(unit);
            ++checked;
        }
        // A page on which no letter was compared must not count as a success.
        EXPECT_GT(checked, 0);
    }
}

// A font that is not an outline font, to reach the atlas's own GB2312 mapping.
class PlainFont : public Font {
public:
    // Null is enough for both overrides, as the mapping test builds its atlas itself and lays out
    // no text.
    FontAtlas* createFontAtlas() override { return nullptr; }
    std::unique_ptr<int[]> getHorizontalKernings(const std::u16string&, int&) const override { return nullptr; }
};

// Opens the inherited conversion to the test and returns its result as pairs of character and
// code, in the order in which the conversion fills them.
class MappingAtlas : public FontAtlas {
public:
    using FontAtlas::FontAtlas;
    std::vector<std::pair<char16_t, unsigned int>> gb2312(const std::u16string& text)
    {
        std::vector<std::pair<char16_t, unsigned int>> out;
        conversionU16TOGB2312(text, out);
        return out;
    }
};

TEST(FontAtlasMapping, Gb2312CodesAreBigEndianPairsAfterSingleBytes)
{
    auto* font = new PlainFont();
    auto* atlas = new MappingAtlas(*font);
    // From here on the font lives by the atlas's own reference, which the calls below depend on.
    font->release();
    const auto codes = atlas->gb2312(u"A\u4E2D1\u6587");
    // Single-byte and two-byte characters alternate in the text, so a wrong step after either kind
    // would shift the codes that follow.
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0], (std::pair<char16_t, unsigned int>{u'A', 0x41}));
    // The two bytes D6 and D0 are joined with the first one high: 0xD6 x 256 + 0xD0 = 0xD6D0.
    EXPECT_EQ(codes[1], (std::pair<char16_t, unsigned int>{u'\u4E2D', 0xD6D0}));
    EXPECT_EQ(codes[2], (std::pair<char16_t, unsigned int>{u'1', 0x31}));
    EXPECT_EQ(codes[3], (std::pair<char16_t, unsigned int>{u'\u6587', 0xCEC4}));
    EXPECT_FALSE(atlas->prepareLetterDefinitions(u"A")) << "only outline fonts render letters";
    // A font of another kind gets no page either, so there is no texture to ask for.
    EXPECT_TRUE(atlas->getTextures().empty());
    atlas->release();
}

} // namespace
