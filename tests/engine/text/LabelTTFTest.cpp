// Outline-font labels with real fonts (DejaVu Sans, Noto Sans CJK): creation and its failures,
// the shared atlas, the effect and shader rules, handed-out letters, CJK wrapping with real
// advances, shrinking by whole font sizes and recovering from an atlas purge.
#include <string>

#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "engine/text/CCFontAtlasCache.h"
#include "tests/engine/text/LabelTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Label;
using engine::LabelEffect;

// The tests open these system font files directly and have no skip for a machine without them.
// There createWithTTF would return null, as it does for the missing path in the first test, and
// the assertions would fail.
const char* const kTtfDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kNotoCJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class LabelTTFTest : public labeltest::TextGLTest {
protected:
    // The cache hands back the same program object for a name, so a test can tell which shader a
    // label picked by comparing pointers.
    static engine::GLProgram* program(const char* name) { return engine::GLProgramCache::getInstance()->getGLProgram(name); }
    // Counts the quads really placed in the buffers, summed over every batch node, so the result
    // holds whether the letters sit on one texture page or several. Spaces add nothing to it.
    static int quads(Label* l)
    {
        int n = 0;
        for (auto* batch : l->getBatchNodes()) n += static_cast<int>(batch->getTextureAtlas()->getTotalQuads());
        return n;
    }
};

TEST_F(LabelTTFTest, CreationNeedsAnExistingFileButNotAUsableOne)
{
    EXPECT_EQ(Label::createWithTTF("x", "/no/such/font.ttf", 20), nullptr);

    testsupport::TempDir dir;
    const std::string junk = dir.str() + "junk.ttf";
    // The file has to exist for this case: a missing path already gives null above, while a
    // present file that is no font gets past that check and fails later.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("not a font", junk));
    Label* label = Label::createWithTTF("x", junk, 20);
    ASSERT_NE(label, nullptr) << "the file exists";
    EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE) << "an empty reset label";
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getSystemFontName(), "Helvetica");
    // The same junk file gives two results depending on the overload: the path form returns a
    // reset label without text, the TTFConfig form returns null. Callers of the path form can't
    // take a non-null result as proof that the font loaded.
    EXPECT_EQ(Label::createWithTTF(engine::TTFConfig(junk, 20), "x"), nullptr) << "this form needs the font too";
}

TEST_F(LabelTTFTest, PlainCreateUsesTheFontFileWhenItExistsElseTheSystemFont)
{
    Label* fromFile = Label::create("x", kTtfDejaVu, 20, engine::Size(50, 0), engine::TextHAlignment::RIGHT);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getLabelType(), Label::LabelType::TTF);
    EXPECT_EQ(fromFile->getDimensions(), engine::Size(50, 0));
    EXPECT_EQ(fromFile->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);

    // This name is not the path of an existing file, so the same factory falls back to the system
    // font and keeps name and size for it.
    Label* bySystem = Label::create("x", "DejaVu Sans", 20);
    ASSERT_NE(bySystem, nullptr);
    EXPECT_EQ(bySystem->getLabelType(), Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(bySystem->getSystemFontName(), "DejaVu Sans");
    EXPECT_FLOAT_EQ(bySystem->getSystemFontSize(), 20);
}

TEST_F(LabelTTFTest, LabelsShareOneAtlasAndSettingItAgainKeepsTheCount)
{
    // The count checked below is exact, so another live label on this font at size 21 would break
    // it.
    Label* first = Label::createWithTTF("ab", kTtfDejaVu, 21);
    Label* second = Label::createWithTTF("cd", kTtfDejaVu, 21);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    engine::FontAtlas* atlas = first->getFontAtlas();
    EXPECT_EQ(second->getFontAtlas(), atlas);
    EXPECT_EQ(atlas->getReferenceCount(), 2u);
    // Setting an equal configuration takes the same atlas again and has to give the old reference
    // back. One step without the other would leave the count at 3 or 1 instead of 2.
    ASSERT_TRUE(first->setTTFConfig(first->getTTFConfig()));
    EXPECT_EQ(first->getFontAtlas(), atlas);
    EXPECT_EQ(atlas->getReferenceCount(), 2u);
}

TEST_F(LabelTTFTest, OutlineTurnsDistanceFieldsOffAndSelectsTheOutlineShader)
{
    engine::TTFConfig config(kTtfDejaVu, 20);
    // Both features are requested at once. The outline wins, and the label's stored configuration
    // is changed to say so, not just its shader.
    config.distanceFieldEnabled = true;
    config.outlineSize = 2;
    Label* label = Label::createWithTTF(config, "ab");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->getTTFConfig().distanceFieldEnabled);
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::OUTLINE);
    EXPECT_EQ(label->getGLProgram(), program(engine::GLProgram::SHADER_NAME_LABEL_OUTLINE));

    // Removing the outline leads to the plain shader, not the distance field one: the flag cleared
    // at creation does not come back.
    label->disableEffect(LabelEffect::OUTLINE);
    EXPECT_EQ(label->getTTFConfig().outlineSize, 0);
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::NORMAL);
    EXPECT_EQ(label->getGLProgram(), program(engine::GLProgram::SHADER_NAME_LABEL_NORMAL));

    // The outline size ends up in the font configuration, since the outline is part of the
    // rendered glyphs. The byte colour (255, 0, 0, 255) is stored as floats from 0 to 1.
    label->enableOutline(engine::Color4B::RED, 1);
    EXPECT_EQ(label->getTTFConfig().outlineSize, 1);
    EXPECT_EQ(label->getEffectColor(), engine::Color4F(1, 0, 0, 1));
}

TEST_F(LabelTTFTest, GlowSwitchesToDistanceFieldsOnlyForOutlineFonts)
{
    Label* label = Label::createWithTTF("ab", kTtfDejaVu, 20);
    ASSERT_NE(label, nullptr);
    label->enableGlow(engine::Color4B::YELLOW);
    EXPECT_TRUE(label->getTTFConfig().distanceFieldEnabled);
    EXPECT_EQ(label->getTTFConfig().outlineSize, 0);
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::GLOW);
    EXPECT_EQ(label->getGLProgram(), program(engine::GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW));

    // A char map label has no outline font that could be rendered again as distance fields, so the
    // glow request leaves its effect at NORMAL.
    Label* charMap = Label::createWithCharMap(page(), 8, 8, '0');
    ASSERT_NE(charMap, nullptr);
    charMap->enableGlow(engine::Color4B::YELLOW);
    EXPECT_EQ(charMap->getLabelEffectType(), LabelEffect::NORMAL);
}

TEST_F(LabelTTFTest, BoldIsAWhiteShadowAndOneMoreKerningUntilDisabled)
{
    Label* label = Label::createWithTTF("ab", kTtfDejaVu, 20);
    ASSERT_NE(label, nullptr);
    // This shadow is set first to show that bold takes over the same shadow slot: its offset (3,
    // -3) is replaced by (0.9, 0) and is not restored when bold goes.
    label->enableShadow(engine::Color4B::BLACK, engine::Size(3, -3));
    label->enableBold();
    // The second call must change nothing. Adding the kerning again would give 2, and the single
    // disable below would then leave 1 behind.
    label->enableBold();
    EXPECT_TRUE(label->isBold());
    EXPECT_FLOAT_EQ(label->getAdditionalKerning(), 1) << "once";
    EXPECT_EQ(label->getShadowOffset(), engine::Size(0.9f, 0));
    label->disableEffect(LabelEffect::BOLD);
    EXPECT_FALSE(label->isBold());
    EXPECT_FLOAT_EQ(label->getAdditionalKerning(), 0);
    EXPECT_FALSE(label->isShadowEnabled()) << "the shadow set before goes too";

    label->enableItalics();
    EXPECT_FLOAT_EQ(label->getRotationSkewX(), 12);
    // Strikethrough alone also makes isUnderlined() true, so that getter can't tell the two lines
    // apart; isStrikethrough() has to be asked as well.
    label->enableStrikethrough();
    EXPECT_TRUE(label->isUnderlined());
    label->disableEffect();
    EXPECT_FLOAT_EQ(label->getRotationSkewX(), 0);
    EXPECT_FALSE(label->isUnderlined());
    EXPECT_FALSE(label->isStrikethrough());
}

TEST_F(LabelTTFTest, LettersOfSpacesAreEmptyAndDescriptionCarriesTheText)
{
    Label* label = Label::createWithTTF("a b", kTtfDejaVu, 20);
    ASSERT_NE(label, nullptr);
    // A space still yields a sprite, so letter indexes match string indexes, but it has no quad
    // and therefore no texture atlas.
    engine::Sprite* space = label->getLetter(1);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->getTextureAtlas(), nullptr);
    engine::Sprite* b = label->getLetter(2);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->getTextureAtlas(), nullptr);
    label->setTag(7);
    EXPECT_EQ(label->getDescription(), "<Label | Tag = 7, Label = >a b");
}

TEST_F(LabelTTFTest, CJKTextWrapsBetweenAnyTwoCharacters)
{
    // Six ideographs with one Latin word in front; each ideograph is about 20 wide at size 20.
    Label* label = Label::createWithTTF("ab \xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b\xe4\xba\x94\xe5\x85\xad",
                                        kNotoCJK, 20, engine::Size(75, 0));
    ASSERT_NE(label, nullptr);
    // Three ideographs take about 60 of the 75 points and a fourth would need 80. Two lines thus
    // hold six at the very most, and the word in front uses up part of that room, which forces a
    // third line.
    EXPECT_EQ(label->getStringNumLines(), 3);
    for (float width : label->getLinesWidth()) EXPECT_LE(width, 75 + 0.5f);
    // Indexes 0 to 2 are "ab " and 3 to 8 the ideographs. If lines broke only at spaces, the six
    // would move to the second line as one word about 120 wide.
    const auto& info = label->getLettersInfo();
    EXPECT_EQ(info[3].lineIndex, 0) << "the first ideograph follows the word";
    EXPECT_EQ(info[8].lineIndex, 2);
}

TEST_F(LabelTTFTest, ShrinkLowersTheSizeUntilTheTextFitsTheBox)
{
    Label* label = Label::createWithTTF("shrink me please", kTtfDejaVu, 40, engine::Size(120, 30));
    ASSERT_NE(label, nullptr);
    label->setOverflow(Label::Overflow::SHRINK);
    label->updateContent();
    const float size = label->getTTFConfig().fontSize;
    EXPECT_LT(size, 40);
    EXPECT_GT(size, 0);
    // Cutting off the fraction must not change the value, which proves that shrinking went by
    // whole sizes.
    EXPECT_FLOAT_EQ(size, static_cast<float>(static_cast<int>(size)));
    EXPECT_LE(label->getTextDesiredHeight(), 30);
    // "shrink me please" has 6 + 2 + 6 = 14 letters; its two spaces draw no quads.
    EXPECT_EQ(quads(label), 14) << "every letter drawn";

    // One point more height is enough to drop the shrunken size. Without this restart a label
    // could only get smaller, even when its box grows.
    label->setDimensions(120, 31);
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 40) << "a new box starts again from the base size";
    label->updateContent();
    EXPECT_LT(label->getTTFConfig().fontSize, 40);

    label->setOverflow(Label::Overflow::NONE);
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 40) << "back to the base size";
}

TEST_F(LabelTTFTest, ShrinkIntoABoxNothingFitsStopsAtTheSmallestSize)
{
    Label* label = Label::createWithTTF("far too long for this box", kTtfDejaVu, 12, engine::Size(4, 4));
    ASSERT_NE(label, nullptr);
    label->setOverflow(Label::Overflow::SHRINK);
    // Repeated updates must settle: the size may not go below zero and the label may not lose its
    // font while it keeps failing to fit.
    for (int frame = 0; frame < 4; ++frame) label->updateContent();
    EXPECT_EQ(label->getLabelType(), Label::LabelType::TTF) << "the label keeps its font";
    EXPECT_EQ(label->getString(), "far too long for this box");
    EXPECT_GE(label->getTTFConfig().fontSize, 0);
    EXPECT_LT(label->getTTFConfig().fontSize, 12);
}

TEST_F(LabelTTFTest, HandedOutLettersLetGoOfDroppedQuadBuffersUntilTheNextLayout)
{
    Label* label = Label::createWithTTF("ab", kTtfDejaVu, 20);
    ASSERT_NE(label, nullptr);
    engine::Sprite* b = label->getLetter(1);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->getTextureAtlas(), nullptr);

    engine::TTFConfig larger = label->getTTFConfig();
    larger.fontSize = 30;
    ASSERT_TRUE(label->setTTFConfig(larger));  // a new atlas: the old batch nodes are gone
    // The letter pointed into a quad buffer that went away with its batch node. Were the pointer
    // kept, the colour change below would write into freed memory.
    EXPECT_EQ(b->getTextureAtlas(), nullptr);
    label->setColor(engine::Color3B(10, 20, 30));  // reaches the letter, which writes nowhere
    label->updateContent();
    // The layout run by updateContent() attaches the same sprite to the new buffer, so a letter
    // handed out earlier stays usable across a font change.
    ASSERT_NE(b->getTextureAtlas(), nullptr);
    EXPECT_EQ(b->getTextureAtlas(), label->getBatchNodes().at(0)->getTextureAtlas());
}

TEST_F(LabelTTFTest, AtlasPurgeMakesTheLabelFetchANewAtlas)
{
    Label* label = Label::createWithTTF("ab", kTtfDejaVu, 23);
    ASSERT_NE(label, nullptr);
    label->updateContent();
    ASSERT_EQ(quads(label), 2);
    // The purge happens while the label is alive and holding an atlas. The label must come back
    // with a new one by itself and with its size 23 unchanged.
    engine::FontAtlasCache::purgeCachedData();
    ASSERT_NE(label->getFontAtlas(), nullptr);
    EXPECT_EQ(label->getTTFConfig().fontSize, 23);
    label->setString("abc");
    label->updateContent();
    EXPECT_EQ(quads(label), 3) << "letters rendered again into the new atlas";
}

}  // namespace
