// Char-map labels: the cell each byte cuts from the grid (with the 8-bit wrap below the first
// character), quad placement, shorter strings, colour, the property-list form with the content
// scale, and the director's statistics labels built over the embedded glyph strip.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/platform/linux/CCGLViewHeadless.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/text/CCLabelAtlas.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::LabelAtlas;

class LabelAtlasTest : public testsupport::HeadlessGLTest {
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        if (testsupport::sharedHeadlessContext() == nullptr) GTEST_SKIP() << "no headless GL";
        engine::Configuration::getInstance()->gatherGPUInfo();
        engine::RenderState::initialize();
    }
    void TearDown() override
    {
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        for (auto* t : textures) t->release();
    }

    // A clear RGBA texture of w x h pixels.
    engine::Texture2D* texture(int w, int h)
    {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 0);
        auto* t = new engine::Texture2D();
        EXPECT_TRUE(t->initWithData(pixels.data(), static_cast<int64_t>(pixels.size()), engine::PixelFormat::RGBA8888,
                                    w, h, engine::Size(static_cast<float>(w), static_cast<float>(h))));
        textures.push_back(t);
        return t;
    }

    static const engine::V3F_C4B_T2F_Quad& quad(LabelAtlas* label, int i)
    {
        return label->getTextureAtlas()->getQuads()[i];
    }

    std::vector<engine::Texture2D*> textures;
};

// Columns: the byte, the expected left and top texture coordinates on a 120 x 64 texture of
// 12 x 32 cells (10 per row) starting at ".".
struct CellCase {
    char byte;
    float left;
    float top;
};

void PrintTo(const CellCase& c, std::ostream* out)
{
    *out << "byte '" << c.byte << "'";
}

class LabelAtlasCellTest : public LabelAtlasTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(LabelAtlasCellTest, CutsTheCellOfTheByte)
{
    const CellCase& c = GetParam();
    LabelAtlas* label = LabelAtlas::create();
    ASSERT_TRUE(label->initWithString(std::string(1, c.byte), texture(120, 64), 12, 32, '.'));
    const auto& q = quad(label, 0);
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, c.left);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, c.top);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, c.left + 0.1f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, c.top + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelAtlasCellTest,
                         ::testing::Values(CellCase{'.', 0.0f, 0.0f},   // the first cell
                                           CellCase{'0', 0.2f, 0.0f},   // code 48: column 2 of row 0
                                           CellCase{'8', 0.0f, 0.5f},   // code 56: the second row
                                           CellCase{'-', 0.5f, 12.5f}   // code 45 wraps to cell 255
                                           ));

TEST_F(LabelAtlasTest, PlacesOneQuadPerByteAndSizesTheContent)
{
    LabelAtlas* label = LabelAtlas::create();
    ASSERT_TRUE(label->initWithString("012", texture(120, 64), 12, 32, '.'));
    EXPECT_EQ(label->getContentSize(), engine::Size(36, 32));
    EXPECT_EQ(label->getQuadsToDraw(), 3);
    EXPECT_EQ(quad(label, 2).bl.vertices, engine::Vec3(24, 0, 0));
    EXPECT_EQ(quad(label, 2).tr.vertices, engine::Vec3(36, 32, 0));
    EXPECT_EQ(label->getDescription(), "<LabelAtlas | Tag = -1, Label = '012'>");

    label->setString("7");
    EXPECT_EQ(label->getQuadsToDraw(), 1) << "only the new length is drawn";
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 3) << "the buffer keeps its quads";
    EXPECT_EQ(label->getContentSize(), engine::Size(12, 32));

    label->setString("01234");
    EXPECT_GE(label->getTextureAtlas()->getCapacity(), 5);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 5);
}

TEST_F(LabelAtlasTest, ColourAndOpacityReachEveryQuad)
{
    LabelAtlas* label = LabelAtlas::create();
    ASSERT_TRUE(label->initWithString("00", texture(120, 64), 12, 32, '.'));
    ASSERT_FALSE(label->isOpacityModifyRGB()) << "the texture is not premultiplied";
    label->setColor(engine::Color3B(200, 100, 50));
    label->setOpacity(128);
    EXPECT_EQ(quad(label, 0).bl.colors, engine::Color4B(200, 100, 50, 128));
    EXPECT_EQ(quad(label, 1).tr.colors, engine::Color4B(200, 100, 50, 128));
}

TEST_F(LabelAtlasTest, EmptyLabelHasNoTextureAndDrawsNothing)
{
    LabelAtlas* label = LabelAtlas::create();
    label->setString("123");
    EXPECT_EQ(label->getString(), "123");
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelAtlasTest, PropertyListFormDividesTheCellsByTheContentScale)
{
    testsupport::TempDir dir;
    std::vector<unsigned char> pixels(240 * 64 * 4, 255);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), static_cast<int64_t>(pixels.size()), 240, 64, 8));
    ASSERT_TRUE(image.saveToFile(dir.str() + "digits.png", false));
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\"><dict>"
        "<key>textureFilename</key><string>digits.png</string>"
        "<key>itemWidth</key><integer>24</integer>"
        "<key>itemHeight</key><integer>64</integer>"
        "<key>firstChar</key><integer>46</integer>"
        "</dict></plist>\n";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(plist, dir.str() + "digits.plist"));

    engine::Director* director = engine::Director::getInstance();
    const float oldScale = director->getContentScaleFactor();
    director->setContentScaleFactor(2);
    LabelAtlas* label = LabelAtlas::create("00", dir.str() + "digits.plist");
    director->setContentScaleFactor(oldScale);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemWidth(), 12);
    EXPECT_EQ(label->getItemHeight(), 32);
    EXPECT_EQ(label->getFirstChar(), '.');

    // A list whose image is missing still gives a label, without texture.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>textureFilename</key><string>none.png</string></dict></plist>\n",
        dir.str() + "broken.plist"));
    LabelAtlas* broken = LabelAtlas::create("00", dir.str() + "broken.plist");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getTexture(), nullptr);
}

}  // namespace

namespace {

// The director's statistics: three char-map labels over the embedded strip, drawn every frame at
// the visible origin, one line of 22 points apart.
class DirectorStatsTest : public LabelAtlasTest {
protected:
    void SetUp() override
    {
        LabelAtlasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        director = engine::Director::getInstance();
        // One headless view for the whole run; its context is current while the director takes
        // it, so the shared test context is made current again and the renderer re-initialised.
        static engine::GLViewHeadless* view = [this] {
            engine::GLViewHeadless* v = engine::GLViewHeadless::create(200, 100);
            if (v != nullptr) director->setOpenGLView(v);
            return v;
        }();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(testsupport::sharedHeadlessContext(), nullptr);
        static const bool reinitialised = [this] {
            if (director->getRenderer() != nullptr) director->getRenderer()->initGLView();
            return true;
        }();
        (void)reinitialised;
        engine::GL::invalidateStateCache();
    }
    void TearDown() override
    {
        director->setDisplayStats(false);
        LabelAtlasTest::TearDown();
    }
    engine::Director* director = nullptr;
};

TEST_F(DirectorStatsTest, StatisticsLabelsDrawTheirFiguresAtTheOrigin)
{
    const engine::PixelFormat before = engine::Texture2D::getDefaultAlphaPixelFormat();
    director->setDisplayStats(true);
    director->setProjection(engine::Director::Projection::_2D);
    director->drawScene();  // builds the labels and draws them once
    director->drawScene();  // now the draw-call count of the last frame is shown
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), before) << "the format is restored";
    engine::Texture2D* strip = director->getTextureCache()->getTextureForKey("/cc_fps_images");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getPixelFormat(), engine::PixelFormat::RGBA4444);

    // The draw-calls label starts with "G" at (0, 22): its top bar lies 6 to 8 pixels below the
    // top of the 32-pixel cell, the cell's first column shows the cleared frame.
    const testsupport::Frame frame = testsupport::Frame::readSurface();
    EXPECT_TRUE(testsupport::pixelsMatch(
        frame, {{4, 22 + 31 - 7, testsupport::Rgba{255, 255, 255, 255}, 24}, {0, 22 + 31 - 7, testsupport::Rgba{0, 0, 0, 255}}}));
}

}  // namespace
