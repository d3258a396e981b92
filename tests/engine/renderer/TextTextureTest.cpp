// Textures made from text: alignment codes, failures, the default pixel format, and a headless
// draw that shows the text where the box and the alignment put it.
#include <gtest/gtest.h>

#include <ostream>

#include "RendererFixture.h"
#include "engine/platform/CCDevice.h"
#include "engine/platform/CCFontDefinition.h"

using namespace engine;
using namespace rendertest;

using TextTextureTest = RendererGLTest;

TEST_F(TextTextureTest, RefusesAbsentTextAndUnknownVerticalAlignment)
{
    // One object goes through all four refusals, so the final name check also shows that none of
    // them left a GL texture behind.
    auto* texture = new Texture2D();
    EXPECT_FALSE(texture->initWithString(nullptr, "DejaVu Sans", 20));
    EXPECT_FALSE(texture->initWithString("", "DejaVu Sans", 20));
    // The bytes 0xFF and 0xFE cannot occur in UTF-8, so this text is present but not decodable.
    EXPECT_FALSE(texture->initWithString("\xff\xfe", "DejaVu Sans", 20));
    // Text, font and size are fine here; the vertical alignment, made from a bare number by the
    // cast, is the reason for the refusal.
    EXPECT_FALSE(texture->initWithString(
        "Text", "DejaVu Sans", 20, Size(0, 0), TextHAlignment::LEFT, static_cast<TextVAlignment>(5)));
    EXPECT_EQ(texture->getName(), 0u);
    texture->release();
}

TEST_F(TextTextureTest, UploadsTheDeviceBitmapPremultiplied)
{
    FontDefinition def;
    def._fontName = "DejaVu Sans";
    def._fontSize = 20;
    def._alignment = TextHAlignment::LEFT;
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    // The device is asked directly first, and its width and height become the expected values.
    // Nothing is hard-coded, because glyph sizes depend on the installed font.
    const Data bitmap = Device::drawTextToBitmap("Texture", def, 0x11, width, height, premultiplied);
    ASSERT_FALSE(bitmap.isNull());

    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithString("Texture", def));
    EXPECT_EQ(texture->getPixelsWide(), width);
    EXPECT_EQ(texture->getPixelsHigh(), height);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_NE(texture->getName(), 0u);

    // Another default alpha format converts the bytes.
    const PixelFormat saved = Texture2D::getDefaultAlphaPixelFormat();
    // This default is static and would carry over into later tests, so the value read before is
    // put back once the texture has been made.
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    // The same object is initialised a second time, so this also covers replacing an earlier
    // upload by one in another format.
    ASSERT_TRUE(texture->initWithString("Texture", def));
    Texture2D::setDefaultAlphaPixelFormat(saved);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    texture->release();
}

TEST_F(TextTextureTest, ContentScaleEnlargesTheRenderingNotTheSizeInPoints)
{
    FontDefinition def;
    def._fontName = "DejaVu Sans";
    def._fontSize = 10;
    def._dimensions = Size(60, 30);
    def._stroke._strokeEnabled = true;
    def._stroke._strokeSize = 1;
    // The expected rendering is built by hand: with a content scale of 2, a 10 point font in a 60
    // x 30 box with stroke 1 has to look like size 20 in 120 x 60 with stroke 2.
    FontDefinition doubled = def;
    doubled._fontSize = 20;
    doubled._dimensions = Size(120, 60);
    doubled._stroke._strokeSize = 2;
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    const Data expected = Device::drawTextToBitmap("Scaled", doubled, 0x13, width, height, premultiplied);
    ASSERT_FALSE(expected.isNull());

    const float saved = director->getContentScaleFactor();
    director->setContentScaleFactor(2.0f);
    auto* text = new Texture2D();
    textures.push_back(text);
    // The outcome and the size go into locals and are asserted later, because a failing ASSERT
    // leaves the test at once and would skip putting the director's scale back.
    const bool made = text->initWithString("Scaled", def);
    // Read while the factor is still 2, since the size in points depends on it: 120 pixels / 2 =
    // 60 points.
    const Size points = text->getContentSize();
    director->setContentScaleFactor(saved);
    ASSERT_TRUE(made);
    EXPECT_EQ(text->getPixelsWide(), 120);
    EXPECT_EQ(text->getPixelsHigh(), 60);
    EXPECT_FLOAT_EQ(points.width, 60.0f);
    EXPECT_FLOAT_EQ(points.height, 30.0f);

    // Font size, box and stroke are all doubled: the texture shows the doubled rendering.
    Texture2D* reference
        = texture(120, 60, std::vector<unsigned char>(expected.getBytes(), expected.getBytes() + expected.getSize()));
    // With nearest filtering each texel lands unblended on one pixel, which the exact comparison
    // below relies on.
    text->setAliasTexParameters();
    QuadGeometry left(0, 0, 120, 60);
    // Starts at x = 200, clear of the left quad that ends at 120, so pixel (x, y) of one drawing
    // corresponds to (200 + x, y) of the other.
    QuadGeometry right(200, 0, 120, 60);
    TrianglesCommand drawn;
    TrianglesCommand wanted;
    drawn.init(0, text, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, left.triangles(), Mat4::IDENTITY, 0);
    wanted.init(0, reference, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, right.triangles(), Mat4::IDENTITY, 0);
    r()->addCommand(&drawn);
    r()->addCommand(&wanted);
    r()->render();
    const auto frame = readFrame();
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            if (!(frame.at(x, y) == frame.at(200 + x, y)))
                ++differing;
            if (frame.at(x, y).a > 0)
                ++inked;
        }
    EXPECT_EQ(differing, 0);
    // Two blank drawings would also agree, so a minimum of visible pixels is required.
    EXPECT_GT(inked, 100);
}

// One alignment pair and the cell of a 3 x 3 grid over the box where the text is expected. The
// name doubles as the test's suffix, so it has to be unique and made of letters, digits or
// underscores.
struct PlacementCase {
    const char* name;
    TextHAlignment horizontal;
    TextVAlignment vertical;
    // Which third of the 150 x 90 box holds the ink: 0 first (left / top), 2 last.
    int column;
    int row;
};

// GoogleTest finds this by argument type and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextTexturePlacement : public RendererGLTest, public testing::WithParamInterface<PlacementCase> { };

// Drawn as a quad at (100, 200) in its pixel size, the text shows in the third of the box that
// the alignment names, and nowhere else.
TEST_P(TextTexturePlacement, DrawsTheTextWhereTheAlignmentPutsIt)
{
    const auto& c = GetParam();
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithString("ab", "DejaVu Sans", 20, Size(150, 90), c.horizontal, c.vertical));
    textures.push_back(texture);
    ASSERT_EQ(texture->getPixelsWide(), 150);
    ASSERT_EQ(texture->getPixelsHigh(), 90);

    QuadGeometry quad(100, 200, 150, 90);
    TrianglesCommand command;
    command.init(0, texture, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, quad.triangles(), Mat4::IDENTITY, 0);
    r()->addCommand(&command);
    r()->render();
    const auto frame = readFrame();

    // Ink per third; the frame's rows go up, the box's thirds are counted from the top.
    int ink[3][3] = {};
    int outside = 0;
    // The scan reaches 20 pixels past the box on every side (x 80..269 around 100..249, y 180..309
    // around 200..289), so text spilling over an edge is noticed.
    for (int y = 180; y < 310; ++y)
        for (int x = 80; x < 270; ++x) {
            // Faint antialiased edge pixels do not count as ink; more than half of full alpha is
            // needed.
            const bool lit = frame.at(x, y).a > 128;
            if (!lit)
                continue;
            if (x < 100 || x >= 250 || y < 200 || y >= 290) {
                ++outside;
                continue;
            }
            // The row index is flipped: y = 285 gives (289 - 285) / 30 = 0, the top third, and y =
            // 200 gives 89 / 30 = 2, the bottom one. For columns, x = 249 gives 149 / 50 = 2. The
            // bounds check above keeps both indices in 0..2.
            ink[(289 - y) / 30][(x - 100) / 50] += 1;
        }
    EXPECT_EQ(outside, 0);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // The named cell needs more than 20 lit pixels and the other eight none at all, so
            // text straddling two thirds fails as well.
            if (row == c.row && column == c.column)
                EXPECT_GT(ink[row][column], 20) << row << "," << column;
            else
                EXPECT_EQ(ink[row][column], 0) << row << "," << column;
        }
}

// columns: horizontal, vertical, the box third holding the ink (column, row)
INSTANTIATE_TEST_SUITE_P(Table, TextTexturePlacement,
    testing::Values(PlacementCase { "topLeft", TextHAlignment::LEFT, TextVAlignment::TOP, 0, 0 },
        PlacementCase { "centre", TextHAlignment::CENTER, TextVAlignment::CENTER, 1, 1 },
        PlacementCase { "bottomRight", TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 2, 2 }),
    [](const testing::TestParamInfo<PlacementCase>& p) { return p.param.name; });
