// System-font labels: one texture from the device's renderer, sized to the text or the box, a
// shadow sprite at the offset, the line count rule, and what does not apply to them (letters,
// line height, kerning).
#include <string>
#include <vector>

#include "engine/core/CCLog.h"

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

// Lines the engine logs while the listener is set.
class LoggedLines : public engine::LogListener {
public:
    LoggedLines() { engine::setLogListener(this); }
    ~LoggedLines() override { engine::setLogListener(nullptr); }
    void onLogLine(const char* line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// An empty label (an edit box's text before anything is typed, a line left blank) draws nothing
// and says nothing about it; a label with text still gets its texture when it follows an empty one.
TEST_F(LabelSystemFontTest, AnEmptyLabelDrawsNothingAndLogsNothing)
{
    // Columns: the text, the label's box (zero for none), whether a texture is drawn.
    struct Case {
        const char* text;
        engine::Size box;
        bool drawn;
    };
    const Case cases[] = { { "", engine::Size::ZERO, false }, { "", engine::Size(200, 40), false },
        { "Hi", engine::Size::ZERO, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" in a box " + std::to_string(c.box.width));
        LoggedLines logged;
        Label* label = Label::createWithSystemFont("Name", "DejaVu Sans", 20, c.box);
        ASSERT_NE(label, nullptr);
        label->setString(c.text);
        label->updateContent();
        EXPECT_EQ(label->getTextSprite() != nullptr, c.drawn);
        if (!c.drawn) {
            EXPECT_EQ(label->getContentSize(), engine::Size::ZERO);
        }
        EXPECT_TRUE(logged.lines.empty()) << logged.lines.front();
    }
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

namespace {

TEST_F(LabelSystemFontTest, FontDefinitionBringsFontBoxColourOutlineAndShadow)
{
    engine::FontDefinition def;
    def._fontName = "DejaVu Sans";
    def._fontSize = 18;
    def._alignment = engine::TextHAlignment::RIGHT;
    def._vertAlignment = engine::TextVAlignment::BOTTOM;
    def._dimensions = engine::Size(120, 40);
    def._fontFillColor = engine::Color3B(10, 20, 30);
    def._fontAlpha = 200;
    def._stroke._strokeEnabled = true;
    def._stroke._strokeSize = 2;
    def._stroke._strokeColor = engine::Color3B(255, 0, 0);
    def._shadow._shadowEnabled = true;
    def._shadow._shadowOpacity = 0.5f;
    def._shadow._shadowOffset = engine::Size(2, -2);

    Label* label = Label::create();
    label->setFontDefinition(def);
    label->setString("Hi");
    EXPECT_EQ(label->getSystemFontName(), "DejaVu Sans");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 18);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    EXPECT_EQ(label->getDimensions(), engine::Size(120, 40));
    EXPECT_EQ(label->getTextColor(), engine::Color4B(10, 20, 30, 200));
    EXPECT_EQ(label->getLabelEffectType(), engine::LabelEffect::OUTLINE);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowColor(), engine::Color4F(0, 0, 0, 127 / 255.0f));

    // The definition handed to the device carries the outline but never the shadow.
    const engine::FontDefinition back = label->getFontDefinition();
    EXPECT_TRUE(back._stroke._strokeEnabled);
    EXPECT_FLOAT_EQ(back._stroke._strokeSize, 2);
    EXPECT_EQ(back._stroke._strokeColor, engine::Color3B(255, 0, 0));
    EXPECT_FALSE(back._shadow._shadowEnabled);
    EXPECT_EQ(label->getContentSize(), engine::Size(120, 40));
    EXPECT_NE(label->getShadowSprite(), nullptr);
}

}  // namespace
