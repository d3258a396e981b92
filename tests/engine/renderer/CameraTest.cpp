// Cameras: projections, view caching, projection to the screen and back, render order and the
// depth brush.
#include <gtest/gtest.h>

#include "RendererFixture.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCCameraBackgroundBrush.h"

using namespace engine;
using namespace rendertest;

namespace {

// Checks camera matrices by sending known points through them, and the background brushes by
// reading pixels back after a draw. The camera tests take their dimensions from the director's
// window through this helper or use fixed ones; without a director it returns an empty size, and
// the tests that need a window skip themselves. The brush test sets GL state by hand first and
// looks at what the brush leaves behind.
Size windowSize()
{
    Director* director = Director::getInstance();
    return director ? director->getWinSize() : Size();
}

} // namespace

using CameraGLTest = WindowGLTest;

TEST_F(CameraGLTest, OrthographicCameraMapsTheWindowCorners)
{
    const Size win = windowSize();
    if (win.width <= 0 || win.height <= 0) GTEST_SKIP() << "the director has no window size";
    Camera* camera = Camera::createOrthographic(win.width, win.height, -1024, 1024);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getDepth(), -1);
    // project counts y from the top of the window and projectGL from the bottom, so the same upper
    // corner is 0 here and the window height below.
    const Vec2 top = camera->project(Vec3(0, win.height, 0));
    EXPECT_NEAR(top.x, 0, 1e-3);
    EXPECT_NEAR(top.y, 0, 1e-3);
    const Vec2 topGL = camera->projectGL(Vec3(0, win.height, 0));
    EXPECT_NEAR(topGL.y, win.height, 1e-3);
    const Vec2 corner = camera->projectGL(Vec3(win.width, win.height, 0));
    EXPECT_NEAR(corner.x, win.width, 1e-3);
}

TEST_F(CameraGLTest, UnprojectInvertsProject)
{
    const Size win = windowSize();
    if (win.width <= 0 || win.height <= 0) GTEST_SKIP() << "the director has no window size";
    Camera* camera = Camera::createPerspective(60, win.width / win.height, 10, 2000);
    // The point tested below lies at z = -50, so it is 1050 in front of the camera and within the
    // 10 to 2000 range.
    camera->setPosition3D(Vec3(win.width / 2, win.height / 2, 1000));
    camera->lookAt(Vec3(win.width / 2, win.height / 2, 0));
    const Vec3 p(100, 200, -50);
    const Vec2 screen = camera->project(p);
    Vec4 clip;
    camera->getViewProjectionMatrix().transformVector(Vec4(p.x, p.y, p.z, 1), &clip);
    const float ndcZ = clip.z / clip.w;
    // project returns no depth, so it is worked out from the same matrix. unproject expects it in
    // 0 to 1, while clip z / w runs from -1 to 1; an NDC depth of 0 becomes 0.5.
    const Vec3 back = camera->unproject(Vec3(screen.x, screen.y, (ndcZ + 1) / 2));
    EXPECT_NEAR(back.x, p.x, 0.1);
    EXPECT_NEAR(back.y, p.y, 0.1);
    EXPECT_NEAR(back.z, p.z, 0.1);
}

TEST_F(CameraGLTest, DepthInViewAndRenderOrder)
{
    Camera* camera = Camera::createPerspective(60, 1, 1, 100);
    camera->setPosition3D(Vec3(0, 0, 10));
    Mat4 at;
    Mat4::createTranslation(0, 0, 4, &at);
    // The camera looks down the negative z axis, so an object at z = 4 seen from z = 10 has the
    // positive depth 10 - 4 = 6.
    EXPECT_NEAR(camera->getDepthInView(at), 6, 1e-4);
    // The camera's own depth is added to a multiple of 256: -1 gives 32511, and after setDepth(3)
    // it is 32515.
    EXPECT_EQ(camera->getRenderOrder(), 127 * 256 - 1);
    camera->setDepth(3);
    EXPECT_EQ(camera->getRenderOrder(), 127 * 256 + 3);
    Camera* byDefault = Camera::create();
    EXPECT_EQ(byDefault->getDepth(), 0);
    EXPECT_EQ(byDefault->getBackgroundBrush()->getBrushType(), CameraBackgroundBrush::BrushType::DEPTH);
}

TEST_F(CameraGLTest, ViewProjectionFollowsTheNode)
{
    Camera* camera = Camera::createOrthographic(100, 100, -10, 10);
    // Held by value, so the matrix from before the move is still there to compare with.
    const Mat4 first = camera->getViewProjectionMatrix();
    camera->setPosition3D(Vec3(10, 0, 0));
    // Must reflect the new position although the view was already computed once; a stale matrix
    // would put (10, 0, 0) away from where the origin used to be.
    const Mat4 moved = camera->getViewProjectionMatrix();
    Vec4 origin;
    moved.transformVector(Vec4(10, 0, 0, 1), &origin);
    Vec4 before;
    first.transformVector(Vec4(0, 0, 0, 1), &before);
    EXPECT_NEAR(origin.x, before.x, 1e-5); // the world moved with the camera
}

using BrushGLTest = RendererGLTest;

TEST_F(BrushGLTest, DepthBrushResetsDepthAndLeavesColourAndState)
{
    glClearColor(0, 1, 0, 1);
    glClearDepthf(0.25f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL writes depth only with the test enabled and the mask true. Both are off here, so whatever
    // the brush switches on for its draw has to be off again afterwards.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    CameraBackgroundDepthBrush* brush = CameraBackgroundBrush::createDepthBrush(1.0f);
    ASSERT_NE(brush, nullptr);
    brush->drawBackground(nullptr);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // Starts as GL_TRUE, so a query that writes nothing cannot pass the check.
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 10, 10, {0, 255, 0, 255}));
    CameraBackgroundColorBrush* colour = CameraBackgroundBrush::createColorBrush(Color4F(1, 0.5f, 0, 1), 0.5f);
    colour->drawBackground(nullptr);
    // Half intensity is 0.5 * 255 = 127.5, which is expected as 127.
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 10, 10, {255, 127, 0, 255}));
}
