// Labels drawn headless: an outline-font label, a system-font label and a char-map label land
// where their layout puts them, in their colours, and nothing is drawn outside; the outline pass
// rings the text in its colour and the shadow pass lies behind it at its offset.
#include <memory>
#include <regex>
#include <string>

#include "engine/director/CCDirector.h"
#include "engine/math/CCMat4.h"
#include "engine/renderer/CCRenderer.h"
#include "tests/engine/text/LabelTestSupport.h"

namespace {

using engine::Label;
using testsupport::Rgba;

// DejaVu Sans has the full block U+2588: one solid rectangle is easy to probe.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The three UTF-8 bytes of the character are written as escapes, so the literal does not depend on
// the source file's encoding.
const char* const kFullBlock = "\xe2\x96\x88";

// Fixture that gives each test its own renderer and a projection in pixels, so that a label's
// position and content size can be used directly as coordinates in the frame read back.
class LabelDrawTest : public labeltest::TextGLTest {
protected:
    void SetUp() override
    {
        labeltest::TextGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Director* director = engine::Director::getInstance();
        engine::Mat4 ortho;
        // One unit is one pixel with the origin at the lower left: a label at (100, 200) starts
        // 100 pixels from the left and 200 from the bottom. Another projection would move the
        // labels away from the probed points.
        engine::Mat4::createOrthographic(0, static_cast<float>(surfaceWidth()), 0,
                                         static_cast<float>(surfaceHeight()), -1024, 1024, &ortho);
        director->loadMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, ortho);
        director->loadIdentityMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        renderer = std::make_unique<engine::Renderer>();
        renderer->initGLView();
    }
    void TearDown() override
    {
        // Released before the base class tears down what its SetUp prepared, the reverse of the
        // order of creation. If SetUp returned early the pointer is still empty and reset does
        // nothing.
        renderer.reset();
        labeltest::TextGLTest::TearDown();
    }

    // The order matters: visit hands the node's draw work to the renderer, render carries it out,
    // and only then does the frame hold the pixels to read. The dirty flag makes the node work out
    // its transform from the identity parent.
    testsupport::Frame draw(engine::Node* node)
    {
        node->visit(renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
        return readFrame();
    }

    // The centre and the corners just outside a node's box on screen (anchor at its lower left).
    static void expectDrawnInBox(const testsupport::Frame& frame, engine::Node* node, Rgba inside)
    {
        const engine::Size size = node->getContentSize();
        // The centre probe means little in an empty or tiny box, so such a label fails here. The
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_GT(size.width, 4);
        ASSERT_GT(size.height, 4);
        const int x = static_cast<int>(node->getPositionX());
        const int y = static_cast<int>(node->getPositionY());
        const int w = static_cast<int>(size.width);
        const int h = static_cast<int>(size.height);
        // Besides the centre, one point lies 6 pixels beyond the middle of each side. For a 40 x
        // 50 box at (100, 200) the probes are (120, 225) inside and (94, 225), (146, 225), (120,
        // 256) and (120, 194) outside, which must stay fully clear.
        EXPECT_TRUE(testsupport::pixelsMatch(frame, {{x + w / 2, y + h / 2, inside, 40},
                                                     {x - 6, y + h / 2, Rgba{0, 0, 0, 0}},
                                                     {x + w + 6, y + h / 2, Rgba{0, 0, 0, 0}},
                                                     {x + w / 2, y + h + 6, Rgba{0, 0, 0, 0}},
                                                     {x + w / 2, y - 6, Rgba{0, 0, 0, 0}}}));
    }

    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(LabelDrawTest, OutlineFontLabelDrawsItsLettersAtItsPosition)
{
    Label* label = Label::createWithTTF(kFullBlock, kDejaVu, 48);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getLabelType(), Label::LabelType::TTF);
    label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(100, 200);
    label->setTextColor(engine::Color4B(255, 0, 0, 255));
    const testsupport::Frame frame = draw(label);
    expectDrawnInBox(frame, label, Rgba{255, 0, 0, 255});
}

TEST_F(LabelDrawTest, SystemFontLabelDrawsItsBitmapAtItsPosition)
{
    Label* label = Label::createWithSystemFont(kFullBlock, "DejaVu Sans", 48);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(300, 500);
    label->setColor(engine::Color3B(0, 255, 0));
    const testsupport::Frame frame = draw(label);
    // The test never calls updateContent, so this also checks that the bitmap sprite exists by the
    // time the label has been drawn.
    ASSERT_NE(label->getTextSprite(), nullptr);
    expectDrawnInBox(frame, label, Rgba{0, 255, 0, 255});
}

TEST_F(LabelDrawTest, CharMapLabelCutsItsCellsFromTheTexture)
{
    // Two cells of 8 x 8: "0" opaque blue, "1" clear.
    std::vector<std::uint8_t> pixels(16 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // A row is 16 pixels of 4 bytes, so x = 3, y = 2 starts at byte (2 * 16 + 3) * 4 =
            // 140. x stops at 8, which leaves the right-hand cell at zero, alpha included.
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * 16 + x) * 4)];
            p[2] = 255;
            p[3] = 255;
        }
    auto* texture = new engine::Texture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), static_cast<int64_t>(pixels.size()),
                                      engine::PixelFormat::RGBA8888, 16, 8, engine::Size(16, 8)));
    textures.push_back(texture);
    Label* label = Label::createWithCharMap(texture, 8, 8, '0');
    ASSERT_NE(label, nullptr);
    label->setString("010");
    label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(40, 40);
    // Scaled by 4 from the lower left corner, each cell covers 32 pixels, so the centres of "0",
    // "1", "0" lie 16, 48 and 80 pixels from the left. The probe at 112 is past the text's end at
    // 96 and must be clear.
    label->setScale(4);
    const testsupport::Frame frame = draw(label);
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{40 + 16, 40 + 16, Rgba{0, 0, 255, 255}},
                                                 {40 + 48, 40 + 16, Rgba{0, 0, 0, 0}},
                                                 {40 + 80, 40 + 16, Rgba{0, 0, 255, 255}},
                                                 {40 + 112, 40 + 16, Rgba{0, 0, 0, 0}}}));
}

}  // namespace

namespace {

TEST_F(LabelDrawTest, OutlineDrawsARingInTheOutlineColourAroundTheText)
{
    engine::TTFConfig config(kDejaVu, 48);
    config.outlineSize = 4;
    Label* label = Label::createWithTTF(config, kFullBlock);
    ASSERT_NE(label, nullptr);
    label->enableOutline(engine::Color4B(0, 0, 255, 255), 4);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(100, 200);
    const testsupport::Frame frame = draw(label);
    // Across the middle: clear, the outline, the text, the outline, clear (edges blend: skipped).
    const int y = 200 + static_cast<int>(label->getContentSize().height / 2);
    std::string row;
    // The scan starts 20 pixels before the label and ends 20 after it, so the row has clear pixels
    // at both ends for the pattern to match.
    for (int x = 80; x < 100 + static_cast<int>(label->getContentSize().width) + 20; ++x) {
        // Each pixel adds one letter for its colour, or none if it is a blend, so the row reads
        // like "..BBWWWWBB..".
        const Rgba p = frame.at(x, y);
        if (p.a == 0)
            row += '.';
        else if (p.r > 200 && p.g > 200 && p.b > 200)
            row += 'W';
        else if (p.r < 40 && p.g < 40 && p.b > 200)
            row += 'B';
    }
    // The whole row has to match, so a gap in the ring or a stray colour fails. Two outline pixels
    // a side are enough although the size is 4, because blended edge pixels leave no letter.
    EXPECT_TRUE(std::regex_match(row, std::regex("\\.+B{2,}W{20,}B{2,}\\.+"))) << row;
}

}  // namespace

namespace {

TEST_F(LabelDrawTest, ShadowIsDrawnBehindTheTextAtItsOffset)
{
    Label* label = Label::createWithTTF(kFullBlock, kDejaVu, 48);
    ASSERT_NE(label, nullptr);
    // With y pointing up, this offset moves the shadow 10 pixels right and 10 down. The block is
    // tall enough that the shadow still crosses the row scanned below.
    label->enableShadow(engine::Color4B(255, 0, 0, 255), engine::Size(10, -10));
    label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(100, 200);
    const testsupport::Frame frame = draw(label);
    // Across the middle: the text, then the part of the shadow that sticks out on the right.
    const int y = 200 + static_cast<int>(label->getContentSize().height / 2);
    std::string row;
    // The extra 30 pixels on the right take in the 10 of the shadow and leave clear ones after it.
    for (int x = 80; x < 100 + static_cast<int>(label->getContentSize().width) + 30; ++x) {
        const Rgba p = frame.at(x, y);
        if (p.a == 0)
            row += '.';
        else if (p.r > 200 && p.g > 200 && p.b > 200)
            row += 'W';
        else if (p.r > 200 && p.g < 40 && p.b < 40)
            row += 'R';
    }
    // Red may follow the white but never come before or inside it, which shows that the text
    // covers the shadow. The visible strip is the 10 pixel offset, less up to two pixels lost to
    // blended edges.
    EXPECT_TRUE(std::regex_match(row, std::regex("\\.+W{20,}R{8,10}\\.+"))) << row;
}

}  // namespace
