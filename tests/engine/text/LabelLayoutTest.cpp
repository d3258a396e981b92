// Label layout over made-up letters (10 points wide, advance 10, line height 20): word and
// character wrapping with the CJK and space rules, line feeds, backspace, kerning, alignment
// offsets and the clamp and resize-height overflow modes.
#include <ostream>
#include <string>
#include <vector>

#include "engine/renderer/CCTextureAtlas.h"
#include "engine/scene/CCDrawNode.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "tests/engine/text/LabelTestSupport.h"

namespace {

using engine::Label;
using labeltest::TableLabel;

class LabelLayoutTest : public labeltest::TextGLTest {
protected:
    // Latin letters, a space (no image, advance 10) and four CJK characters.
    TableLabel* label(const std::u16string& extra = u"")
    {
        engine::FontAtlas* a = atlas(u"abcdefghijklmnopqrstuvwxyz\u4e00\u4e8c\u4e09\u56db" + extra);
        define(a, u' ', 0, 0, 10);
        return TableLabel::make(a);
    }

    static std::vector<int> lines(Label* l)
    {
        std::vector<int> out;
        for (const auto& info : l->getLettersInfo()) out.push_back(info.lineIndex);
        return out;
    }
    static int quads(Label* l)
    {
        int n = 0;
        for (auto* batch : l->getBatchNodes()) n += static_cast<int>(batch->getTextureAtlas()->getTotalQuads());
        return n;
    }
};

// Columns: text (UTF-8), maximum line width, break without spaces, expected line of each code
// unit, expected line widths.
struct WrapCase {
    const char* name;
    const char* text;
    float maxLineWidth;
    bool withoutSpaces;
    std::vector<int> lineOfUnit;
    std::vector<float> lineWidths;
};

void PrintTo(const WrapCase& c, std::ostream* out)
{
    *out << c.name;
}

class LabelWrapTest : public LabelLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrapTest, BreaksLinesByTheTokenRules)
{
    const WrapCase& c = GetParam();
    TableLabel* l = label();
    l->setMaxLineWidth(c.maxLineWidth);
    l->setLineBreakWithoutSpace(c.withoutSpaces);
    l->setString(c.text);
    l->updateContent();
    std::vector<int> units = lines(l);
    units.resize(static_cast<std::size_t>(l->getStringLength()));
    EXPECT_EQ(units, c.lineOfUnit);
    EXPECT_EQ(l->getLinesWidth(), c.lineWidths);
    EXPECT_EQ(l->getStringNumLines(), static_cast<int>(c.lineWidths.size()));
}

const WrapCase kWrapCases[] = {
    // The space keeps the width it advanced; "cd" starts the next line.
    {"WordMovesWhole", "ab cd", 35, false, {0, 0, 0, 1, 1}, {30, 20}},
    {"NoLimitOneLine", "ab cd", 0, false, {0, 0, 0, 0, 0}, {50}},
    // A word wider than the line is cut by its token length (three letters fit 35).
    {"LongWordIsCut", "abcdef", 35, false, {0, 0, 0, 1, 1, 1}, {30, 30}},
    // Each CJK character is a token: they break anywhere.
    {"CJKBreaksAnywhere", "\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b", 25, false, {0, 0, 1, 1}, {20, 20}},
    // A Latin word ends before a CJK character, which then fits behind it.
    {"LatinThenCJK", "ab\xe4\xb8\x80\xe4\xba\x8c", 35, false, {0, 0, 0, 1}, {30, 10}},
    // Letter by letter, the word is split where the width runs out.
    {"ByCharacter", "ab cd", 35, true, {0, 0, 0, 1, 1}, {30, 20}},
    {"ByCharacterInsideWord", "abcdefg", 45, true, {0, 0, 0, 0, 1, 1, 1}, {40, 30}},
    // A line feed always breaks; a feed alone gives two empty lines.
    {"LineFeed", "ab\ncd", 0, false, {0, 0, 0, 1, 1}, {20, 20}},
    {"OnlyLineFeed", "\n", 0, false, {0}, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LabelWrapTest, ::testing::ValuesIn(kWrapCases),
                         [](const ::testing::TestParamInfo<WrapCase>& p) { return p.param.name; });

// East Asian punctuation: closing marks never start a line and opening brackets never end one;
// the character before is pushed down with them. Same columns as above, over a font that also
// holds 。、」「！ー，. and a count's ×5.
class LabelPunctuationTest : public LabelLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelPunctuationTest, KeepsPunctuationWithItsNeighbour)
{
    const WrapCase& c = GetParam();
    TableLabel* l = label(u"\u3002\u3001\u300d\u300c\uff01\u30fc\uff0c.,\u00d75");
    l->setMaxLineWidth(c.maxLineWidth);
    l->setLineBreakWithoutSpace(c.withoutSpaces);
    l->setString(c.text);
    l->updateContent();
    std::vector<int> units = lines(l);
    units.resize(static_cast<std::size_t>(l->getStringLength()));
    EXPECT_EQ(units, c.lineOfUnit);
    EXPECT_EQ(l->getLinesWidth(), c.lineWidths);
}

// 一二三 and 四 are the CJK letters; three of them fill 35 points.
const WrapCase kPunctuationCases[] = {
    {"FullStopTakesTheLastCharacterDown", "一二三。", 35, false, {0, 0, 1, 1}, {20, 20}},
    {"CommaTakesTheLastCharacterDown", "一二三、四", 35, false, {0, 0, 1, 1, 1}, {20, 30}},
    {"ChineseFullwidthComma", "一二三，四", 35, false, {0, 0, 1, 1, 1}, {20, 30}},
    {"ExclamationMark", "一二三！", 35, false, {0, 0, 1, 1}, {20, 20}},
    {"LongVowelMark", "一二三ー", 35, false, {0, 0, 1, 1}, {20, 20}},
    // A closing bracket and a full stop together both stay behind the character.
    {"BracketThenFullStop", "一二三」。", 45, false, {0, 0, 1, 1, 1}, {20, 30}},
    {"OpeningBracketGoesDownWithItsCharacter", "一二「三", 35, false, {0, 0, 1, 1}, {20, 20}},
    // A Latin word before a full stop goes down with it.
    {"LatinWordThenFullStop", "一ab。", 35, false, {0, 1, 1, 1}, {10, 30}},
    {"ByCharacterToo", "一二三。", 35, true, {0, 0, 1, 1}, {20, 20}},
    // A count's sign never ends a line: "×" goes down with its number (a gift's "name ×5").
    {"CountSignGoesDownWithItsNumber", "一二×5", 35, true, {0, 0, 1, 1}, {20, 20}},
    {"CountSignByWordToo", "一二×5", 35, false, {0, 0, 1, 1}, {20, 20}},
    {"CountAfterASpace", "一 ×5", 35, true, {0, 0, 1, 1}, {20, 20}},
    // Nothing before it to push down: the mark hangs over the width rather than stand alone.
    {"LoneCharacterKeepsItsMark", "一。", 15, false, {0, 0}, {20}},
    // English wraps as before, punctuation included.
    {"EnglishWords", "ab cd.", 45, false, {0, 0, 0, 1, 1, 1}, {30, 30}},
    {"EnglishByCharacter", "abc.d", 35, true, {0, 0, 0, 1, 1}, {30, 20}},
    {"EnglishLongWordCutBeforeComma", "abc,d", 35, false, {0, 0, 0, 1, 1}, {30, 20}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LabelPunctuationTest, ::testing::ValuesIn(kPunctuationCases),
                         [](const ::testing::TestParamInfo<WrapCase>& p) { return p.param.name; });

TEST_F(LabelLayoutTest, TrailingSpaceOverTheWidthDoesNotBreak)
{
    engine::FontAtlas* a = atlas(u"abcd");
    define(a, u' ', 10, 20, 10);  // a space with an image, so that it crosses the width
    TableLabel* l = TableLabel::make(a);
    l->setMaxLineWidth(35);
    l->setString("abc d");
    l->updateContent();
    EXPECT_EQ(lines(l), (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(l->getLinesWidth(), (std::vector<float>{40, 10}));
}

TEST_F(LabelLayoutTest, LineFeedAloneGivesOnePlaceholderAndTwoLineHeights)
{
    TableLabel* l = label();
    l->setString("\n");
    l->updateContent();
    ASSERT_EQ(l->getStringLength(), 1);
    EXPECT_FALSE(l->getLettersInfo()[0].valid);
    EXPECT_FLOAT_EQ(l->getTextDesiredHeight(), 40);
    EXPECT_EQ(l->getContentSize(), engine::Size(0, 40));
}

TEST_F(LabelLayoutTest, PositionsFollowAdvancesKerningBackspaceAndLines)
{
    auto* font = labeltest::TableFont::make();
    font->kernings = {{u'a', {u'b', -3}}};
    engine::FontAtlas* a = atlas(u"abc", 10, 20, 10, 20, font);
    TableLabel* l = TableLabel::make(a);
    l->setLineSpacing(5);
    l->setString("ab\b\bc\nc");
    l->updateContent();
    const auto& info = l->getLettersInfo();
    ASSERT_EQ(l->getStringLength(), 7);
    EXPECT_FLOAT_EQ(info[0].positionX, 0);
    EXPECT_FLOAT_EQ(info[1].positionX, 7) << "kerning of (a, b) pulls b left";
    EXPECT_FALSE(info[2].valid);
    EXPECT_FLOAT_EQ(info[4].positionX, 17) << "after a backspace the letter does not advance";
    EXPECT_FLOAT_EQ(info[6].positionX, 0);
    EXPECT_FLOAT_EQ(info[6].positionY, -25) << "line height plus spacing";
    EXPECT_FLOAT_EQ(l->getTextDesiredHeight(), 45);
}

TEST_F(LabelLayoutTest, WrappingAgainStartsFreshLineWidths)
{
    // The shrink mode wraps repeatedly at trial sizes and judges each pass by its line widths.
    TableLabel* l = label();
    l->setString("ab\ncd\ne");
    l->updateContent();
    l->multilineTextWrapByChar();
    l->multilineTextWrapByChar();
    EXPECT_EQ(l->getLinesWidth(), (std::vector<float>{20, 20, 10}));
}

TEST_F(LabelLayoutTest, BackspaceMakesTheNextTwoLettersOverlap)
{
    TableLabel* l = label();
    l->setString("a\bbc");
    l->updateContent();
    const auto& info = l->getLettersInfo();
    EXPECT_FLOAT_EQ(info[2].positionX, 10);
    EXPECT_FLOAT_EQ(info[3].positionX, 10);
}

// Columns: horizontal alignment, vertical alignment, expected line offset, expected letter y offset.
struct AlignCase {
    engine::TextHAlignment h;
    engine::TextVAlignment v;
    float lineOffset;
    float letterOffsetY;
};

const char* const kHorizontal[] = { "left", "centre", "right" };
const char* const kVertical[] = { "top", "centre", "bottom" };

void PrintTo(const AlignCase& c, std::ostream* out)
{
    *out << kHorizontal[static_cast<int>(c.h)] << ", " << kVertical[static_cast<int>(c.v)];
}

class LabelAlignTest : public LabelLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignTest, OffsetsTheLineInsideTheBox)
{
    const AlignCase& c = GetParam();
    TableLabel* l = label();
    l->setDimensions(100, 100);
    l->setAlignment(c.h, c.v);
    l->setString("abcdef");  // one line 60 wide, 20 high
    l->updateContent();
    ASSERT_EQ(l->getLinesOffsetX().size(), 1u);
    EXPECT_FLOAT_EQ(l->getLinesOffsetX()[0], c.lineOffset);
    EXPECT_FLOAT_EQ(l->getLetterOffsetY(), c.letterOffsetY);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelAlignTest,
                         ::testing::Values(AlignCase{engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP, 0, 100},
                                           AlignCase{engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER, 20, 60},
                                           AlignCase{engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM, 40, 20}));

TEST_F(LabelLayoutTest, OverflowNoneSizesTheContentToTheText)
{
    TableLabel* l = label();
    l->setString("abc\nde");
    EXPECT_EQ(l->getContentSize(), engine::Size(30, 40));
    EXPECT_EQ(quads(l), 5);
}

TEST_F(LabelLayoutTest, ClampDropsLettersWhoseCentreLeavesTheBox)
{
    TableLabel* l = label();
    l->setOverflow(Label::Overflow::CLAMP);
    l->enableWrap(false);
    l->setDimensions(100, 0);
    l->setString("abcdefghijkl");  // 120 wide: the centres of k and l lie at 105 and 115
    l->updateContent();
    EXPECT_EQ(l->getStringLength(), 12);
    EXPECT_TRUE(l->getLettersInfo()[11].valid) << "records stay";
    EXPECT_EQ(quads(l), 10);
    EXPECT_TRUE(l->isHorizontalClamp());
}

TEST_F(LabelLayoutTest, BoxHeightClipsTheLettersBelowIt)
{
    TableLabel* l = label();
    l->setOverflow(Label::Overflow::CLAMP);
    l->setDimensions(100, 30);
    l->setString("ab\ncd");  // the second line runs from 10 down to -10
    l->updateContent();
    EXPECT_TRUE(l->isVerticalClamp());
    ASSERT_EQ(l->getBatchNodes().size(), 1);
    engine::TextureAtlas* atlas = l->getBatchNodes().at(0)->getTextureAtlas();
    ASSERT_EQ(atlas->getTotalQuads(), 4);
    const engine::V3F_C4B_T2F_Quad& first = atlas->getQuads()[0];
    const engine::V3F_C4B_T2F_Quad& clipped = atlas->getQuads()[2];
    EXPECT_FLOAT_EQ(first.tl.vertices.y - first.bl.vertices.y, 20);
    EXPECT_FLOAT_EQ(clipped.tl.vertices.y, 10);
    EXPECT_FLOAT_EQ(clipped.bl.vertices.y, 0) << "cut at the box's bottom";
}

TEST_F(LabelLayoutTest, ResizeHeightIgnoresTheGivenHeight)
{
    TableLabel* l = label();
    l->setOverflow(Label::Overflow::RESIZE_HEIGHT);
    l->setDimensions(35, 500);
    l->setString("ab cd ef");
    EXPECT_EQ(l->getDimensions(), engine::Size(35, 0));
    EXPECT_EQ(l->getContentSize(), engine::Size(35, 60)) << "three lines of 20";
    EXPECT_TRUE(l->isWrapEnabled());
    l->enableWrap(false);
    EXPECT_TRUE(l->isWrapEnabled()) << "resize height keeps wrapping on";
}

TEST_F(LabelLayoutTest, BoxWidthOwnsTheLineWidthAndCharMapsDoNotShrink)
{
    TableLabel* l = label();
    l->setDimensions(50, 0);
    EXPECT_FLOAT_EQ(l->getMaxLineWidth(), 50);
    l->setMaxLineWidth(80);
    EXPECT_FLOAT_EQ(l->getMaxLineWidth(), 50) << "ignored while a box width is set";
    l->setOverflow(Label::Overflow::SHRINK);
    EXPECT_EQ(l->getOverflow(), Label::Overflow::NONE) << "a char map has no sizes to shrink through";
    l->setOverflow(Label::Overflow::CLAMP);
    EXPECT_EQ(l->getOverflow(), Label::Overflow::CLAMP);
}

TEST_F(LabelLayoutTest, InvalidUtf8KeepsTheLastGoodText)
{
    TableLabel* l = label();
    l->setString("ab");
    l->updateContent();
    l->setString("a\xff");
    EXPECT_EQ(l->getString(), "a\xff");
    EXPECT_EQ(l->getStringLength(), 2);
    l->updateContent();
    ASSERT_GE(l->getLettersInfo().size(), 2u);
    EXPECT_EQ(l->getLettersInfo()[1].utf16Char, u'b');
    EXPECT_EQ(quads(l), 2);
}

TEST_F(LabelLayoutTest, WordTokensEndAtSpacesCJKAndTheWidth)
{
    TableLabel* l = label();
    std::u16string text = u"ab cd\u4e00ef";
    const int length = static_cast<int>(text.size());
    EXPECT_EQ(l->getFirstWordLen(text, 0, length), 2);
    EXPECT_EQ(l->getFirstWordLen(text, 2, length), 1) << "a space is a token";
    EXPECT_EQ(l->getFirstWordLen(text, 3, length), 2) << "a CJK character ends the word";
    EXPECT_EQ(l->getFirstWordLen(text, 5, length), 1);
    EXPECT_EQ(l->getFirstWordLen(text, 6, length), 2) << "never past the end";
}

TEST_F(LabelLayoutTest, HandedOutLettersFollowTheLayout)
{
    TableLabel* l = label();
    l->setString("ab c");
    engine::Sprite* b = l->getLetter(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(l->getLetter(1), b) << "the same letter again";
    EXPECT_EQ(b->getPosition(), engine::Vec2(15, 10)) << "centre of the letter, y from the top offset";
    engine::Sprite* space = l->getLetter(2);
    ASSERT_NE(space, nullptr) << "a space has an advance";
    EXPECT_EQ(space->getTexture() != nullptr && space->getTextureAtlas() != nullptr, false);
    EXPECT_EQ(l->getLetter(9), nullptr);
    EXPECT_EQ(l->getLetter(-1), nullptr);

    l->setString("a!b");
    EXPECT_EQ(l->getLetter(1), nullptr) << "a code unit without a definition has no letter";
    EXPECT_NE(l->getLetter(2), nullptr);

    l->setString("a");
    l->updateContent();
    EXPECT_EQ(b->getParent(), nullptr) << "letters past the new length are removed";
}

}  // namespace

namespace {

TEST_F(LabelLayoutTest, HandedOutLetterWhoseUnitBecameALineBreakLeavesTheOtherQuadsAlone)
{
    TableLabel* l = label();
    l->setString("abc");
    engine::Sprite* first = l->getLetter(0);
    engine::Sprite* middle = l->getLetter(1);
    engine::Sprite* last = l->getLetter(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(last, nullptr);

    l->setString("a\nc");  // "c" now takes quad 1, which the middle letter wrote before
    l->updateContent();
    EXPECT_EQ(middle->getTextureAtlas(), nullptr);
    engine::TextureAtlas* atlas = l->getBatchNodes().at(0)->getTextureAtlas();
    ASSERT_EQ(atlas->getTotalQuads(), 2);
    const float cTop = atlas->getQuads()[1].tl.vertices.y;
    for (engine::Sprite* letter : {last, middle, first}) {
        letter->setPosition(letter->getPosition() + engine::Vec2(1, 1));  // moved letters rewrite their quads
        letter->updateTransform();
    }
    EXPECT_FLOAT_EQ(atlas->getQuads()[1].tl.vertices.y, cTop + 1) << "only the letter of \"c\" moved its quad";
    EXPECT_EQ(atlas->getTotalQuads(), 2);
}

TEST_F(LabelLayoutTest, HiddenLetterTurnsTransparentInTheLabelsQuads)
{
    TableLabel* l = label();
    l->setString("ab");
    auto* letter = dynamic_cast<engine::LabelLetter*>(l->getLetter(1));
    ASSERT_NE(letter, nullptr);
    engine::TextureAtlas* atlas = l->getBatchNodes().at(0)->getTextureAtlas();
    letter->setVisible(false);
    EXPECT_EQ(atlas->getQuads()[1].tl.colors.a, 0);
    EXPECT_EQ(atlas->getQuads()[0].tl.colors.a, 255) << "the other letters stay";
    letter->setVisible(true);
    EXPECT_EQ(atlas->getQuads()[1].tl.colors.a, 255);
}

}  // namespace

namespace {

TEST_F(LabelLayoutTest, UnderlineDrawsOneLinePerTextLineAndFollowsChanges)
{
    TableLabel* l = label();
    l->setString("abc\nd");
    l->enableUnderline();
    l->updateContent();
    engine::DrawNode* line = l->getUnderlineNode();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getLineVertexCount(), 4) << "one line per text line";
    EXPECT_EQ(line->getLineWidth(), 3) << "a sixth of the line height";

    l->setString("abc\nd\ne");
    l->updateContent();
    EXPECT_EQ(line->getLineVertexCount(), 6) << "drawn again, not added to";
    l->disableEffect(engine::LabelEffect::UNDERLINE);
    EXPECT_EQ(l->getUnderlineNode(), nullptr);
    EXPECT_EQ(l->getChildrenCount(), 0);
}

}  // namespace
