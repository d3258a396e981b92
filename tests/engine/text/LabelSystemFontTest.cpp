// System-font labels: one texture from the device's renderer, sized to the text or the box, a
// shadow sprite at the offset, the line count rule, and what does not apply to them (letters,
// line height, kerning).
#include <string>

#include "tests/engine/text/LabelTestSupport.h"

namespace {

using engine::Label;

class LabelSystemFontTest : public labeltest::TextGLTest {};

TEST_F(LabelSystemFontTest, TextureSizesTheLabelToTheTextOrTheBox)
{
    Label* label = Label::createWithSystemFont("Hello", "DejaVu Sans", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE);
    const engine::Size free = label->getContentSize();
    ASSERT_NE(label->getTextSprite(), nullptr);
    EXPECT_GT(free.width, 20);
    EXPECT_GT(free.height, 10);
    EXPECT_EQ(free, label->getTextSprite()->getContentSize());

    label->setDimensions(200, 100);
    EXPECT_EQ(label->getContentSize(), engine::Size(200, 100));
}

TEST_F(LabelSystemFontTest, ColourChangesRenderAgainAndShadowSitsAtItsOffset)
{
    Label* label = Label::createWithSystemFont("Hi", "DejaVu Sans", 20);
    ASSERT_NE(label, nullptr);
    label->updateContent();
    engine::Sprite* before = label->getTextSprite();
    ASSERT_NE(before, nullptr);
    label->setTextColor(engine::Color4B(255, 0, 0, 255));
    label->updateContent();
    EXPECT_NE(label->getTextSprite(), nullptr);

    label->enableShadow(engine::Color4B(0, 0, 0, 128), engine::Size(3, -4));
    ASSERT_NE(label->getShadowSprite(), nullptr) << "a built label makes its shadow at once";
    EXPECT_EQ(label->getShadowSprite()->getPosition(), engine::Vec2(3, -4));
    label->enableShadow(engine::Color4B(0, 0, 0, 128), engine::Size(5, -1));
    EXPECT_EQ(label->getShadowSprite()->getPosition(), engine::Vec2(5, -1)) << "same colour: only moved";
    label->disableEffect(engine::LabelEffect::SHADOW);
    EXPECT_EQ(label->getShadowSprite(), nullptr);
}

TEST_F(LabelSystemFontTest, LinesCountTheFeedsBeforeTheLastCharacter)
{
    Label* label = Label::createWithSystemFont("a\nb\n", "DejaVu Sans", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringNumLines(), 2);
    label->setString("a\nb\nc");
    EXPECT_EQ(label->getStringNumLines(), 3);
}

TEST_F(LabelSystemFontTest, LettersLineHeightAndKerningDoNotApply)
{
    Label* label = Label::createWithSystemFont("abc", "DejaVu Sans", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLetter(0), nullptr);
    label->setLineHeight(40);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 0);
    label->setAdditionalKerning(3);
    EXPECT_FLOAT_EQ(label->getAdditionalKerning(), 0);
}

}  // namespace
