// Bitmap-font labels over description files the tests write (text and binary): letter positions
// with kerning, the bitmap-font scale at a requested size, and the shrink mode stepping the size
// down by whole units until every letter fits the box.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "tests/engine/text/LabelTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Label;

// Letters "A" (advance 16) and "B" (advance 20) 16 x 32 pixels, a space (advance 8), kerning
// (A, B) = -4, made for size 32 with a line height of 32.
const char* const kBMFontText
    = "info face=\"Test\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
      "padding=0,0,0,0 spacing=1,1\n"
      "common lineHeight=32 base=26 scaleW=64 scaleH=64 pages=1 packed=0\n"
      "page id=0 file=\"glyphs.png\"\n"
      "chars count=3\n"
      "char id=65   x=0     y=0     width=16    height=32    xoffset=0     yoffset=0     xadvance=16    page=0  "
      "chnl=15\n"
      "char id=66   x=16    y=0     width=16    height=32    xoffset=0     yoffset=0     xadvance=20    page=0  "
      "chnl=15\n"
      "char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=0     xadvance=8     page=0  "
      "chnl=15\n"
      "kernings count=1\n"
      "kerning first=65  second=66  amount=-4\n";

// Appends the low byte first. Masking each byte lets negative values through as two's complement:
// 32 gives 20 00, -4 gives fc ff.
void put16(std::string& b, int v)
{
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
}
// One section of the binary form: a type byte, the length in four bytes, then the data. The length
// counts the data alone, not the five bytes before it.
void block(std::string& out, int type, const std::string& data)
{
    out += static_cast<char>(type);
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
}

// The same font in the binary form.
std::string binaryFnt()
{
    std::string out = std::string("BMF") + '\x03';
    std::string info;
    put16(info, 32);
    // The twelve zero bytes stand for the style, padding and spacing fields, so that the name
    // starts at offset 14, right after the two bytes of the size.
    info += std::string(12, '\0');
    info += "Test";
    info += '\0';
    block(out, 1, info);
    std::string common;
    put16(common, 32);  // line height
    put16(common, 26);  // base
    put16(common, 64);  // image width and height
    put16(common, 64);
    put16(common, 1);   // pages
    common += std::string(5, '\0');
    block(out, 2, common);
    // Adding '\0' as a character puts the terminator inside the block, which is 11 bytes long
    // here; a "\0" literal would append nothing.
    block(out, 3, std::string("glyphs.png") + '\0');
    std::string chars;
    // Each record must come to 20 bytes: four for the id, fourteen for seven 16-bit fields, two
    // for page and channel. No count is stored, so the three letters show only in the block length
    // of 60.
    auto character = [&](std::uint32_t id, int x, int w, int h, int advance) {
        put32(chars, id);
        put16(chars, x);
        put16(chars, 0);
        put16(chars, w);
        put16(chars, h);
        put16(chars, 0);
        put16(chars, 0);
        put16(chars, advance);
        chars += '\0';
        chars += '\x0f';
    };
    character(65, 0, 16, 32, 16);
    character(66, 16, 16, 32, 20);
    character(32, 0, 0, 0, 8);
    block(out, 4, chars);
    std::string kernings;
    put32(kernings, 65);
    put32(kernings, 66);
    put16(kernings, -4);
    block(out, 5, kernings);
    return out;
}

// The parameter picks the form of the description file: true for binary, false for text. Both
// describe the same font, so each test expects the same figures from either.
class LabelBMFontTest : public labeltest::TextGLTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        labeltest::TextGLTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        std::vector<unsigned char> white(64 * 64 * 4, 255);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(white.data(), static_cast<int64_t>(white.size()), 64, 64, 8));
        // The description names its page without a folder, so the image is written beside it.
        ASSERT_TRUE(image.saveToFile(dir.str() + "glyphs.png", false));
        fntPath = dir.str() + (GetParam() ? "font-binary.fnt" : "font-text.fnt");
        ASSERT_TRUE(
            engine::FileUtils::getInstance()->writeStringToFile(GetParam() ? binaryFnt() : kBMFontText, fntPath));
    }

    testsupport::TempDir dir;
    std::string fntPath;
};

// The pen runs A at 0, B at 16 - 4 = 12, the space at 12 + 20 = 32 and the last A at 32 + 8 = 40,
// which ends at 56.
TEST_P(LabelBMFontTest, PlacesLettersByAdvanceAndKerning)
{
    Label* label = Label::createWithBMFont(fntPath, "AB A");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getLabelType(), Label::LabelType::BMFONT);
    EXPECT_FLOAT_EQ(label->getBMFontSize(), 32);
    label->updateContent();
    const auto& info = label->getLettersInfo();
    ASSERT_EQ(label->getStringLength(), 4);
    EXPECT_FLOAT_EQ(info[1].positionX, 12) << "16 less the kerning of 4";
    EXPECT_FLOAT_EQ(info[3].positionX, 40);
    EXPECT_EQ(label->getContentSize(), engine::Size(56, 32));
    EXPECT_FLOAT_EQ(label->getLineHeight(), 32);
    ASSERT_EQ(label->getBatchNodes().size(), 1);
    EXPECT_EQ(label->getBatchNodes().at(0)->getTextureAtlas()->getTotalQuads(), 3) << "the space has no quad";
}

// Advances are halved but the kerning is not: B lands at 16 / 2 - 4 = 4, and its advance of 20 / 2
// takes the width to 14.
TEST_P(LabelBMFontTest, RequestedSizeScalesTheLetters)
{
    Label* label = Label::createWithBMFont(fntPath, "AB");
    ASSERT_NE(label, nullptr);
    label->setBMFontSize(16);
    label->updateContent();
    EXPECT_FLOAT_EQ(label->getLineHeight(), 16);
    EXPECT_FLOAT_EQ(label->getLettersInfo()[1].positionX, 4) << "half of 16, then the kerning";
    EXPECT_EQ(label->getContentSize(), engine::Size(14, 16));
    const engine::V3F_C4B_T2F_Quad& b = label->getBatchNodes().at(0)->getTextureAtlas()->getQuads()[1];
    EXPECT_FLOAT_EQ(b.tr.vertices.x - b.tl.vertices.x, 8) << "letters drawn at half size";
}

// Size 25 would put the last centre at 75 - 12 = 63, outside the box; size 24 puts it at 72 - 12 =
// 60, exactly on the edge. The right half of that letter may stick out, since the centre decides.
TEST_P(LabelBMFontTest, ShrinkStepsTheSizeDownUntilEveryLetterFits)
{
    // At size s (scale k = s / 32) the last centre lies at 96k - 12: it fits 60 up to size 24.
    Label* label = Label::createWithBMFont(fntPath, "ABABAB");
    ASSERT_NE(label, nullptr);
    label->setBMFontSize(32);  // the base size that a wider box restores
    label->setOverflow(Label::Overflow::SHRINK);
    label->enableWrap(false);
    label->setDimensions(60, 40);
    label->updateContent();
    EXPECT_FLOAT_EQ(label->getBMFontSize(), 24);
    const float scale = label->getBMFontSize() / 32;
    // Half a letter is 8 pixels before scaling. The last letter gives 54 + 6 = 60, so the
    // comparison has to allow equality.
    for (const auto& info : label->getLettersInfo())
        EXPECT_LE(info.positionX + 8 * scale, 60) << "every centre inside the box";
    EXPECT_EQ(label->getBatchNodes().at(0)->getTextureAtlas()->getTotalQuads(), 6);

    // A wider box brings the size back to the file's.
    label->setDimensions(200, 40);
    // At size 32 the last centre is at 96 - 12 = 84, well inside 200, so nothing holds the size
    // down.
    label->updateContent();
    EXPECT_FLOAT_EQ(label->getBMFontSize(), 32);
}

// The glyph sits at y = 0 in the file, so the V of 16 comes from the offset alone. Resizing has to
// keep that offset for the label to end up with the same atlas pointer.
TEST_P(LabelBMFontTest, NewSizeKeepsTheImageOffset)
{
    Label* label = Label::createWithBMFont(fntPath, "B", engine::TextHAlignment::LEFT, 0, engine::Vec2(0, 16));
    ASSERT_NE(label, nullptr);
    engine::FontAtlas* atlas = label->getFontAtlas();
    engine::FontLetterDefinition b;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'B', b));
    EXPECT_FLOAT_EQ(b.V, 16);
    label->setBMFontSize(16);
    EXPECT_EQ(label->getFontAtlas(), atlas) << "the same file and offset: the same atlas";
}

TEST_P(LabelBMFontTest, MissingFontFileGivesNoLabel)
{
    EXPECT_EQ(Label::createWithBMFont(dir.str() + "none.fnt", "AB"), nullptr);
}

// The generator's strings become part of the test names, so they must differ and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Forms, LabelBMFontTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Binary" : "Text"; });

}  // namespace
