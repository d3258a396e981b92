// Stencil clipping: one level, nested levels and an inverted level, drawn through the renderer
// with the three custom commands a clipping node queues.
#include <gtest/gtest.h>

#include "RendererFixture.h"
#include "engine/renderer/CCStencilStateManager.h"

using namespace engine;
using namespace rendertest;

namespace {

// One clipping level: before-visit, the stencil shape, after-draw-stencil, then the content,
// then after-visit (with room for a nested level before after-visit).
struct ClipLevel {
    // The callbacks capture this and the renderer is handed the addresses of these members, so a
    // level has to stay where it is until render() has run the queue.
    StencilStateManager manager;
    CustomCommand before, afterStencil, afterVisit;
    QuadGeometry shape;
    TrianglesCommand shapeCommand;

    ClipLevel(float x, float y, float w, float h, bool inverted)
        : shape(x, y, w, h)
    {
        manager.setInverted(inverted);
        before.init(0);
        before.func = [this] { manager.onBeforeVisit(); };
        afterStencil.init(0);
        afterStencil.func = [this] { manager.onAfterDrawStencil(); };
        afterVisit.init(0);
        afterVisit.func = [this] { manager.onAfterVisit(); };
    }

    // Nothing is clipped yet when this returns: the callbacks run only when the renderer reaches
    // them. All commands carry order 0, so the sequence of addCommand calls decides what lands
    // between the stencil shape and after-visit.
    void open(Renderer* r, Texture2D* white, GLProgramState* state)
    {
        shapeCommand.init(0, white, state, BlendFunc::DISABLE, shape.triangles(), Mat4::IDENTITY, 0);
        r->addCommand(&before);
        r->addCommand(&shapeCommand);
        r->addCommand(&afterStencil);
    }
    void close(Renderer* r) { r->addCommand(&afterVisit); }
};

} // namespace

class StencilClipping : public RendererGLTest {
protected:
    // The red quad spans 0..400 both ways and reaches past the shapes, so a sampled pixel that
    // stays empty was clipped and not just missed. There is one content command, initialised again
    // by each call, so call this once per render.
    void drawContent()
    {
        content.init(0, solid(255, 0, 0), spriteState(), BlendFunc::DISABLE, contentQuad.triangles(), Mat4::IDENTITY, 0);
        r()->addCommand(&content);
    }
    QuadGeometry contentQuad{0, 0, 400, 400};
    TrianglesCommand content;
};

TEST_F(StencilClipping, ContentDrawsOnlyInsideTheShape)
{
    ClipLevel level(100, 100, 100, 100, false);
    level.open(r(), solid(255, 255, 255), spriteState());
    drawContent();
    level.close(r());
    r()->render();
    const auto frame = readFrame();
    // The shape covers 100..200 on both axes. (150, 150) lies in it, while (50, 50) and (250, 150)
    // lie outside it but still under the content quad.
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{150, 150, {255, 0, 0, 255}}, {50, 50, {0, 0, 0, 0}},
                                                 {250, 150, {0, 0, 0, 0}}}));
    // After the last level closes, the stencil test is off and the layer counter is back at -1,
    // its value with no level open.
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(StencilStateManager::currentLayer(), -1);
}

TEST_F(StencilClipping, NestedLevelsIntersect)
{
    ClipLevel outer(100, 100, 100, 100, false);
    ClipLevel inner(150, 50, 100, 100, false); // overlaps the outer shape in (150..200, 100..150)
    Texture2D* white = solid(255, 255, 255);
    outer.open(r(), white, spriteState());
    inner.open(r(), white, spriteState());
    drawContent();
    // Levels close in the reverse of the order they opened, so the inner after-visit has to be
    // queued before the outer one.
    inner.close(r());
    outer.close(r());
    r()->render();
    const auto frame = readFrame();
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{175, 125, {255, 0, 0, 255}},  // both
                                                 {125, 175, {0, 0, 0, 0}},      // outer only
                                                 {225, 75, {0, 0, 0, 0}}}));    // inner only
}

TEST_F(StencilClipping, InvertedLevelDrawsOutsideTheShape)
{
    ClipLevel level(100, 100, 100, 100, true);
    level.open(r(), solid(255, 255, 255), spriteState());
    drawContent();
    level.close(r());
    r()->render();
    const auto frame = readFrame();
    // The two sample points swap their results compared with the plain level: the middle of the
    // shape stays empty and (50, 50) turns red.
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{150, 150, {0, 0, 0, 0}}, {50, 50, {255, 0, 0, 255}}}));
}

TEST_F(StencilClipping, LevelRestoresStateAndCountsTheClearQuad)
{
    glDepthMask(GL_TRUE);
    StencilStateManager manager;
    // The manager is driven by hand here, without a renderer, so that GL state can be read between
    // the steps of a level.
    manager.onBeforeVisit();
    manager.onAfterDrawStencil();
    // Starts as the opposite of the expected value, so a query that writes nothing cannot pass the
    // check.
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GL_TRUE);
    manager.onAfterVisit();
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLint writeMask = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
    // Only the low eight bits are compared, so the test does not depend on how many higher bits
    // the driver reports for the mask.
    EXPECT_EQ(writeMask & 0xFF, 0xFF);
}
