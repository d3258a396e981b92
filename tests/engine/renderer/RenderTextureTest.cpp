// Render textures: drawing into the texture inside the render pass, reading it back, saving it.
#include <gtest/gtest.h>

#include <ostream>

#include "RendererFixture.h"
#include "engine/core/CCData.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/scene/CCSprite.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace rendertest;

// Records drawing between beginWithClear and end, runs the director's renderer, then checks the
// pixels through newImage or a saved file. Begin, draw and save calls only queue work, so most
// results appear only after render(). Everything goes through the director's renderer instead of
// the fixture's r(), because render textures and visited nodes queue there. Commands and their
// geometry are passed by pointer and have to live until that render() returns. Changes to the
// matrix stacks are undone by the base fixture's TearDown.
class RenderTextureGLTest : public RendererGLTest {
protected:
    // Readies the director's renderer on top of the one the base fixture makes. A skip here keeps
    // the test body from running, so the tests use getRenderer() without a null check.
    void SetUp() override
    {
        RendererGLTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so director may
        // still be null here.
        if (HasFatalFailure()) return;
        if (!director->getRenderer()) GTEST_SKIP() << "the director has no renderer yet";
        director->getRenderer()->initGLView();
    }

    // A 64 x 32 render texture cleared red with its top half green, in a projection over its
    // pixels, queued for the director's renderer's next pass.
    RenderTexture* queueGreenOverRed(TrianglesCommand& command)
    {
        // No test releases the render texture; the fixture's TearDown clears the autorelease pool
        // while the GL context still stands.
        RenderTexture* rt = RenderTexture::create(64, 32);
        if (rt == nullptr) return nullptr;
        // Set before beginWithClear so that the pass keeps the projection loaded below, one unit
        // to each of the texture's 64 x 32 pixels.
        rt->setKeepMatrix(true);
        Mat4 ortho;
        Mat4::createOrthographic(0, 64, 0, 32, -1, 1, &ortho);
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, ortho);
        // What is added to the director's renderer from here to end() goes into the texture; a
        // command added after end() would land on the window.
        rt->beginWithClear(1, 0, 0, 1);
        // Blending is off, so green replaces the red clear. The command belongs to the caller,
        // since the renderer is given only its address and uses it at the next render().
        command.init(0, solid(0, 255, 0), spriteState(), BlendFunc::DISABLE, topHalf.triangles(),
                     director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 0);
        director->getRenderer()->addCommand(&command);
        rt->end();
        return rt;
    }

    // Rows 16 to 32 counted from the bottom, the upper half of the 32. A member because the
    // command's triangles point into its vertices, which must outlast queueGreenOverRed.
    QuadGeometry topHalf{0, 16, 64, 16};
};

TEST_F(RenderTextureGLTest, DrawsNothingUntilTheRendererRunsThenReadsBackUpright)
{
    TrianglesCommand command;
    RenderTexture* rt = queueGreenOverRed(command);
    ASSERT_NE(rt, nullptr);
    Renderer* dr = director->getRenderer();

    Image* before = rt->newImage(true);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->getData()[0], 0) << "drawn before the render pass";
    before->release();

    // Runs the queued clear and quad; the image read next is a new one, as an image taken earlier
    // does not follow the texture.
    dr->render();
    Image* image = rt->newImage(true);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 64);
    ASSERT_EQ(image->getHeight(), 32);
    const unsigned char* topLeft = image->getData();
    // The last of 32 rows starts after 31 rows of 64 pixels of 4 bytes, at byte 7936.
    const unsigned char* bottomLeft = image->getData() + static_cast<size_t>(31) * 64 * 4;
    EXPECT_EQ(topLeft[1], 255);    // first row is the top: green
    EXPECT_EQ(bottomLeft[0], 255); // bottom: the red clear
    image->release();
}

// A frame drawn only for what drawing does besides the window's pixels (the stepped frames of
// the walk tests) skips the window's draws; a render texture is still drawn, and every draw counted.
class WindowDrawsSkipped : public RenderTextureGLTest, public testing::WithParamInterface<bool> {};

// Draws one quad to the window and one into a render texture under the same setting. With skipping
// on, only the window's pixels may differ, while both draws still count.
TEST_P(WindowDrawsSkipped, LeaveTheWindowAsItWasAndStillFillRenderTextures)
{
    const bool skipped = GetParam();
    Renderer* dr = director->getRenderer();
    // The director's renderer outlives this test, so the setting is put back after the second
    // render.
    dr->setWindowDrawsSkipped(skipped);
    // Cleared once for both renders, so the count at the end is the sum of the two.
    dr->clearDrawStats();
    QuadGeometry quad(100, 200, 100, 100);
    TrianglesCommand onWindow;
    onWindow.init(0, solid(0, 0, 255), spriteState(), BlendFunc::DISABLE, quad.triangles(), Mat4::IDENTITY, 0);
    dr->addCommand(&onWindow);
    dr->render();
    const auto frame = readFrame();
    // The probe at (150, 250) is the middle of the quad. Skipped, it keeps the untouched surface's
    // zero alpha; drawn, it is opaque blue.
    const testsupport::Rgba window = skipped ? testsupport::Rgba{0, 0, 0, 0} : testsupport::Rgba{0, 0, 255, 255};
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{150, 250, window}}));

    TrianglesCommand onTexture;
    RenderTexture* rt = queueGreenOverRed(onTexture);
    ASSERT_NE(rt, nullptr);
    // Still under the setting being tested: this pass has to fill the texture even when window
    // draws are skipped.
    dr->render();
    dr->setWindowDrawsSkipped(false);
    Image* image = rt->newImage(true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getData()[1], 255); // the top row: green
    EXPECT_EQ(image->getData()[0], 0);
    image->release();
    // One batch for the window quad and one for the texture quad, whether or not the first reached
    // the window; the texture's clear adds none.
    EXPECT_EQ(dr->getDrawnBatches(), 2);
}

INSTANTIATE_TEST_SUITE_P(Both, WindowDrawsSkipped, testing::Bool());

// saveToFile returns true once the save is queued. The file and the callback come with the next
// render(), so saved is still empty in between.
TEST_F(RenderTextureGLTest, SaveWritesIntoTheWritableFolderDuringTheNextPass)
{
    testsupport::TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.str());
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 1, 1);
    rt->end();
    std::string saved;
    // The callback writes to saved by reference, so render() has to run while this local is alive.
    EXPECT_TRUE(rt->saveToFile("Shot.png", false, [&](RenderTexture*, const std::string& path) { saved = path; }));
    EXPECT_TRUE(saved.empty());
    director->getRenderer()->render();
    EXPECT_EQ(saved, dir.str() + "Shot.png");
    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(saved));
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGB888); // isRGBA false: no alpha
    EXPECT_EQ(image->getData()[2], 255);
    image->release();
}

TEST_F(RenderTextureGLTest, ClearStencilWorksOutsideThePass)
{
    // The depth and stencil format gives the texture a stencil buffer to clear.
    RenderTexture* rt = RenderTexture::create(4, 4, PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    ASSERT_NE(rt, nullptr);
    GLint before = -1;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &before);
    // Called with no begin, end or render() around it. The clear value 3 differs from GL's default
    // of 0, so leaving it set would show in the comparison.
    rt->clearStencil(3);
    GLint after = -1;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &after);
    EXPECT_EQ(before, after);
}

// Through a director with a 200 x 100 window, with sprites drawn into render textures.
class RenderTextureSpriteGLTest : public WindowGLTest {
protected:
    // 32 x 32 points of four colours: red top left, green top right, blue bottom left, white
    // bottom right; its lower-left corner at the parent's origin.
    Sprite* quadrants()
    {
        Texture2D* t = texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
        Sprite* sprite = Sprite::createWithTexture(t);
        sprite->setAnchorPoint(Vec2::ZERO);
        // Each of the 2 x 2 texels becomes 16 points wide. With the anchor at zero the sprite
        // grows up and right from the origin and fills 0 to 32 both ways.
        sprite->setScale(16);
        return sprite;
    }

    // Probes of the four quadrants of an image of w x h, its first row the top.
    static void expectQuadrants(Image* image, int w, int h)
    {
        // A failed ASSERT returns only from this helper and the caller goes on, which is why
        // callers that have not checked the image test it for null before releasing it.
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->getWidth(), w);
        ASSERT_EQ(image->getHeight(), h);
        const int bpp = image->getRenderFormat() == PixelFormat::RGB888 ? 3 : 4;
        // Reads one pixel's colour and leaves out alpha. In a 32 wide RGBA image, at(24, 8) starts
        // at byte (8 * 32 + 24) * 4 = 1120.
        auto at = [&](int x, int y) {
            const unsigned char* p = image->getData() + (static_cast<size_t>(y) * w + x) * bpp;
            return std::vector<int> {p[0], p[1], p[2]};
        };
        // The quarter points are the middles of the quadrants, (8, 8) to (24, 24) for 32 x 32,
        // well away from the colour edges. An upside-down image would swap red with blue.
        EXPECT_EQ(at(w / 4, h / 4), (std::vector<int> {255, 0, 0})) << "top left";
        EXPECT_EQ(at(3 * w / 4, h / 4), (std::vector<int> {0, 255, 0})) << "top right";
        EXPECT_EQ(at(w / 4, 3 * h / 4), (std::vector<int> {0, 0, 255})) << "bottom left";
        EXPECT_EQ(at(3 * w / 4, 3 * h / 4), (std::vector<int> {255, 255, 255})) << "bottom right";
    }
};

TEST_F(RenderTextureSpriteGLTest, SpriteDrawnIntoItIsSavedAsAnUprightPng)
{
    testsupport::TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.str());
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    Sprite* sprite = quadrants();
    rt->beginWithClear(0, 0, 0, 1);
    // visit() queues the sprite's command with the director's renderer, so its place between begin
    // and end is what sends it to the texture.
    sprite->visit();
    rt->end();
    std::string saved;
    ASSERT_TRUE(rt->saveToFile("Drawn.PNG", true, [&](RenderTexture*, const std::string& path) { saved = path; }));
    director->getRenderer()->render();
    ASSERT_EQ(saved, dir.str() + "Drawn.PNG");

    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(saved));
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888) << "isRGBA keeps the alpha";
    expectQuadrants(image, 32, 32);
    image->release();
}

TEST_F(RenderTextureSpriteGLTest, ItsSpriteShowsTheTextureUpright)
{
    RenderTexture* inner = RenderTexture::create(32, 32);
    RenderTexture* outer = RenderTexture::create(32, 32);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner->getSprite(), nullptr);
    EXPECT_EQ(inner->getSprite()->getParent(), inner);
    EXPECT_EQ(inner->getSprite()->getTexture(), inner->getTexture());
    // GL puts a texture's first row at the bottom, so the sprite is flipped to show what was drawn
    // the right way up.
    EXPECT_TRUE(inner->getSprite()->isFlippedY());
    EXPECT_TRUE(inner->getSprite()->isOpacityModifyRGB());

    Sprite* sprite = quadrants();
    // The inner pass is queued before the outer one. A single render() runs both in that order, so
    // the inner texture is filled by the time the outer pass samples it.
    inner->beginWithClear(0, 0, 0, 1);
    sprite->visit();
    inner->end();
    // The sprite is centred on the render texture's position.
    inner->setPosition(16, 16);
    outer->beginWithClear(0, 0, 0, 1);
    inner->visit();
    outer->end();
    director->getRenderer()->render();

    Image* image = outer->newImage(true);
    expectQuadrants(image, 32, 32);
    if (image) image->release();
}

TEST_F(RenderTextureSpriteGLTest, ContentScaleSizesTheTextureInPixelsAndTheSpriteInPoints)
{
    const float oldScale = director->getContentScaleFactor();
    director->setContentScaleFactor(2);
    RenderTexture* rt = RenderTexture::create(100, 50);
    // Put back straight after create, before an ASSERT can leave the test. The 200 x 100 pixels
    // were fixed at creation, and newImage still returns them at the old scale.
    director->setContentScaleFactor(oldScale);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getTexture()->getContentSizeInPixels(), Size(200, 100));
    Image* image = rt->newImage(true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 200);
    EXPECT_EQ(image->getHeight(), 100);
    image->release();
}

TEST_F(RenderTextureSpriteGLTest, AutoDrawRendersTheOtherChildrenButNotItsSprite)
{
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    rt->addChild(quadrants());
    rt->setClearColor(Color4F(0, 0, 0, 1));
    rt->setClearFlags(GL_COLOR_BUFFER_BIT);
    // With auto draw on, visit() alone queues the clear and the children, without beginWithClear
    // and end. The clear uses the colour and flags set above.
    rt->setAutoDraw(true);
    // Keep the window's projection: the node sits at the window's origin.
    rt->visit(director->getRenderer(), Mat4::IDENTITY, 0);
    director->getRenderer()->render();
    Image* image = rt->newImage(true);
    expectQuadrants(image, 32, 32);
    if (image) image->release();
}

// The file kind follows the name, whatever the caller asks for. (Kept to this file: the image
// tests in the same executable have a case type of the same name.)
namespace {
struct RenderSaveCase {
    const char* name;
    bool isRGBA;
    bool png;   // else JPEG
    bool alpha; // the decoded file carries alpha
};

// GoogleTest finds this overload by the argument's namespace and prints the name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const RenderSaveCase& c, std::ostream* out)
{
    *out << c.name;
}
} // namespace

class RenderTextureSaveGLTest : public RenderTextureSpriteGLTest,
                                public ::testing::WithParamInterface<RenderSaveCase> { };

// Saves a green texture under each name, then checks the file's leading bytes, its alpha and its
// colour after decoding.
TEST_P(RenderTextureSaveGLTest, NameDecidesTheFileKind)
{
    const RenderSaveCase& c = GetParam();
    testsupport::TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.str());
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 1, 0, 1);
    rt->end();
    std::string saved;
    ASSERT_TRUE(rt->saveToFile(c.name, c.isRGBA, [&](RenderTexture*, const std::string& path) { saved = path; }));
    director->getRenderer()->render();
    ASSERT_EQ(saved, dir.str() + c.name);

    const Data data = FileUtils::getInstance()->getDataFromFile(saved);
    // The signature bytes are read below, so a short or missing file has to stop the test here.
    ASSERT_GE(data.getSize(), 4);
    const unsigned char* bytes = data.getBytes();
    // A PNG file has the letters PNG from its second byte on; a JPEG starts with FF D8.
    if (c.png)
        EXPECT_EQ(bytes[1], 'P');
    else
        EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xD8) << "a JPEG";
    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageData(bytes, data.getSize()));
    EXPECT_EQ(image->hasAlpha(), c.alpha);
    // JPEG is lossy, so green may come back slightly below 255.
    EXPECT_GT(image->getData()[1], 240) << "green";
    image->release();
}

// The upper-case extension still means PNG, and a name without one gives a JPEG. isRGBA cannot add
// alpha to a JPEG. Tests are named by index because file names contain dots, which GoogleTest does
// not accept in test names.
INSTANTIATE_TEST_SUITE_P(Names, RenderTextureSaveGLTest,
    ::testing::Values(RenderSaveCase { "Upper.PNG", true, true, true },
        RenderSaveCase { "rgb.png", false, true, false }, RenderSaveCase { "photo.jpg", true, false, false },
        RenderSaveCase { "plain", true, false, false }),
    [](const ::testing::TestParamInfo<RenderSaveCase>& p) { return std::to_string(p.index); });
