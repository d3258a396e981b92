// Render textures: drawing into the texture inside the render pass, reading it back, saving it.
#include <gtest/gtest.h>

#include "RendererFixture.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCRenderTexture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace rendertest;

class RenderTextureGLTest : public RendererGLTest {
protected:
    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (HasFatalFailure()) return;
        if (!director->getRenderer()) GTEST_SKIP() << "the director has no renderer yet";
        director->getRenderer()->initGLView();
    }
};

TEST_F(RenderTextureGLTest, DrawsNothingUntilTheRendererRunsThenReadsBackUpright)
{
    RenderTexture* rt = RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    Renderer* dr = director->getRenderer();
    // Keep a projection over the texture's pixels; draw its top half green.
    rt->setKeepMatrix(true);
    Mat4 ortho;
    Mat4::createOrthographic(0, 64, 0, 32, -1, 1, &ortho);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, ortho);
    QuadGeometry top(0, 16, 64, 16);
    TrianglesCommand command;
    rt->beginWithClear(1, 0, 0, 1);
    command.init(0, solid(0, 255, 0), spriteState(), BlendFunc::DISABLE, top.triangles(),
                 director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 0);
    dr->addCommand(&command);
    rt->end();

    Image* before = rt->newImage(true);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->getData()[0], 0) << "drawn before the render pass";
    before->release();

    dr->render();
    Image* image = rt->newImage(true);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 64);
    ASSERT_EQ(image->getHeight(), 32);
    const unsigned char* topLeft = image->getData();
    const unsigned char* bottomLeft = image->getData() + static_cast<size_t>(31) * 64 * 4;
    EXPECT_EQ(topLeft[1], 255);    // first row is the top: green
    EXPECT_EQ(bottomLeft[0], 255); // bottom: the red clear
    image->release();
}

TEST_F(RenderTextureGLTest, SaveWritesIntoTheWritableFolderDuringTheNextPass)
{
    testsupport::TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.str());
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 1, 1);
    rt->end();
    std::string saved;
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
    RenderTexture* rt = RenderTexture::create(4, 4, PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    ASSERT_NE(rt, nullptr);
    GLint before = -1;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &before);
    rt->clearStencil(3);
    GLint after = -1;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &after);
    EXPECT_EQ(before, after);
}
