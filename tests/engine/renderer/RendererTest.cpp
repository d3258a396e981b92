// Renderer: queue grouping and order, batching of triangle commands, custom and group commands,
// the saved GL state, and pixels where the commands put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "RendererFixture.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCImage.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace rendertest;
using testsupport::Rgba;

namespace {

// Checks the renderer from the queue upwards: which group a command enters, how groups are
// ordered, how neighbouring commands merge into draws, and where the pixels land. The queue tests
// need only a command's sort data, which this stand-alone command supplies without GL. The pixel
// tests queue commands on the fixture's renderer, call render() and compare the frame and the draw
// counters. The renderer is given addresses, so commands, vertices and indices stay alive in the
// test until render() returns. Counters add up over frames until clearDrawStats().
struct FakeCommand : CustomCommand {
    FakeCommand(float z, bool threeD, bool transparent)
    {
        // The two marks follow init so that nothing init writes can replace them.
        init(z);
        set3D(threeD);
        setTransparent(transparent);
    }
};

} // namespace

// The three inputs that choose a command's group, and the group they should lead to.
struct GroupCase {
    const char* name;
    float z;
    bool threeD;
    bool transparent;
    RenderQueue::Group expected;
};

// GoogleTest picks this up to show a failing case by name instead of as raw bytes.
void PrintTo(const GroupCase& c, std::ostream* out)
{
    *out << c.name;
}

class RenderQueueGroups : public testing::TestWithParam<GroupCase> {};

// The sign of the global order is looked at first: the "negative" case is also 3D and transparent,
// yet belongs to the negative group. Only at order zero do the 3D and transparent marks choose.
// -0.0f compares equal to 0, so it is not negative.
TEST_P(RenderQueueGroups, CommandLandsInItsGroup)
{
    const auto& c = GetParam();
    RenderQueue queue;
    FakeCommand command(c.z, c.threeD, c.transparent);
    queue.push_back(&command);
    EXPECT_EQ(queue.getSubQueueSize(c.expected), 1) << c.name;
    // Together with the group's size of 1, a total of 1 shows that no other group received the
    // command too.
    EXPECT_EQ(queue.size(), 1);
}

// columns: global order, 3D, transparent, group
INSTANTIATE_TEST_SUITE_P(Table, RenderQueueGroups,
                         testing::Values(GroupCase{"negative", -1, true, true, RenderQueue::GLOBALZ_NEG},
                                         GroupCase{"positive", 2, false, false, RenderQueue::GLOBALZ_POS},
                                         GroupCase{"zero2D", 0, false, true, RenderQueue::GLOBALZ_ZERO},
                                         GroupCase{"negativeZero", -0.0f, false, true, RenderQueue::GLOBALZ_ZERO},
                                         GroupCase{"opaque3D", 0, true, false, RenderQueue::OPAQUE_3D},
                                         GroupCase{"transparent3D", 0, true, true, RenderQueue::TRANSPARENT_3D}),
                         [](const testing::TestParamInfo<GroupCase>& p) { return p.param.name; });

// Indexing runs through negative, zero and positive orders as if they were one list. The negatives
// are sorted ascending, -7 before -3, while the two zero commands keep the order they were added
// in.
TEST(RenderQueue, IndexWalksTheGroupsInDrawingOrderAndSortKeepsZeroOrder)
{
    RenderQueue queue;
    FakeCommand pos(5, false, true), neg(-3, false, true), zeroA(0, false, true), zeroB(0, false, true),
        neg2(-7, false, true);
    // Added out of drawing order on purpose, with the positive command first, so an unsorted queue
    // fails.
    for (RenderCommand* c : std::initializer_list<RenderCommand*>{&pos, &zeroA, &neg, &zeroB, &neg2}) queue.push_back(c);
    queue.sort();
    EXPECT_EQ(queue[0], &neg2);
    EXPECT_EQ(queue[1], &neg);
    EXPECT_EQ(queue[2], &zeroA);
    EXPECT_EQ(queue[3], &zeroB);
    EXPECT_EQ(queue[4], &pos);
    // One past the five commands gives null instead of reading out of range.
    EXPECT_EQ(queue[5], nullptr);
}

TEST_F(RendererGLTest, TexturedQuadIsDrawnInPlaceWithItsTexels)
{
    // 2 x 2 texture: red, green on the top row; blue, white below
    Texture2D* tex = texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // Covers x 100 to 200 and y 200 to 300, with y counted upwards, so each texel fills a 50 x 50
    // block and the texture's top row is at y 250 to 300.
    QuadGeometry quad(100, 200, 100, 100);
    TrianglesCommand command;
    command.init(0, tex, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, quad.triangles(), Mat4::IDENTITY, 0);
    r()->addCommand(&command);
    r()->render();
    const auto frame = readFrame();
    // The first four probes are the middles of the texel blocks. The last three lie 5 pixels
    // outside the left, right and top edges and catch a quad that is too large or shifted.
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{125, 275, {255, 0, 0, 255}},
                                                 {175, 275, {0, 255, 0, 255}},
                                                 {125, 225, {0, 0, 255, 255}},
                                                 {175, 225, {255, 255, 255, 255}},
                                                 {95, 250, {0, 0, 0, 0}},
                                                 {205, 250, {0, 0, 0, 0}},
                                                 {150, 305, {0, 0, 0, 0}}}));
    EXPECT_EQ(r()->getDrawnBatches(), 1);
}

// The sprite program takes no model-view matrix, so the translation has to be applied to the
// vertices while the batch is filled.
TEST_F(RendererGLTest, ModelViewMovesTheVerticesOnTheCpu)
{
    QuadGeometry quad(0, 0, 10, 10);
    Mat4 mv;
    Mat4::createTranslation(300, 400, 0, &mv);
    TrianglesCommand command;
    command.init(0, solid(0, 255, 0), spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, quad.triangles(), mv, 0);
    r()->addCommand(&command);
    r()->render();
    const auto frame = readFrame();
    // The quad's corner moves from (0, 0) to (300, 400). The second probe lies where the quad
    // would be if the matrix were ignored.
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{305, 405, {0, 255, 0, 255}}, {5, 5, {0, 0, 0, 0}}}));
}

struct BatchCase {
    const char* name;
    bool sameTexture;
    bool skipMiddle;
    bool customInMiddle;
    // Draws expected for the three quads; the custom command itself is not counted.
    int64_t drawCalls;
};

void PrintTo(const BatchCase& c, std::ostream* out)
{
    *out << c.name;
}

class RendererBatching : public RendererGLTest, public testing::WithParamInterface<BatchCase> {};

// Neighbours with the same material share a draw, and nothing is reordered to make more of them
// meet. Textures a, b, a therefore need three draws although the first and last match. A custom
// command between the first two quads ends the run there: one draw before it, one for the two
// after it.
TEST_P(RendererBatching, DrawCallsFollowMaterialRuns)
{
    const auto& c = GetParam();
    Texture2D* a = solid(255, 0, 0);
    Texture2D* b = c.sameTexture ? a : solid(0, 0, 255);
    QuadGeometry q1(10, 10, 20, 20), q2(40, 10, 20, 20), q3(70, 10, 20, 20);
    TrianglesCommand t1, t2, t3;
    t1.init(0, a, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, q1.triangles(), Mat4::IDENTITY, 0);
    t2.init(0, b, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, q2.triangles(), Mat4::IDENTITY, 0);
    t3.init(0, a, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, q3.triangles(), Mat4::IDENTITY, 0);
    // The middle quad has the same material as its neighbours but must be drawn alone, which also
    // separates the first from the third: three draws.
    if (c.skipMiddle) t2.setSkipBatching(true);
    bool customRan = false;
    CustomCommand custom;
    custom.init(0);
    custom.func = [&] { customRan = true; };
    r()->addCommand(&t1);
    if (c.customInMiddle) r()->addCommand(&custom);
    r()->addCommand(&t2);
    r()->addCommand(&t3);
    r()->render();
    EXPECT_EQ(r()->getDrawnBatches(), c.drawCalls);
    // The counter counts indices, 6 for each quad and 18 for three, not the 4 corners each quad
    // stores.
    EXPECT_EQ(r()->getDrawnVertices(), 18);
    EXPECT_EQ(customRan, c.customInMiddle);
    const auto frame = readFrame();
    // Only the outer quads are probed, as the middle one's colour depends on the case.
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{20, 20, {255, 0, 0, 255}}, {80, 20, {255, 0, 0, 255}}}));
}

// columns: middle command has the same texture, middle skips batching, a custom command sits
// between the first two, draw calls expected
INSTANTIATE_TEST_SUITE_P(Table, RendererBatching,
                         testing::Values(BatchCase{"oneMaterial", true, false, false, 1},
                                         BatchCase{"middleSkipsBatching", true, true, false, 3},
                                         BatchCase{"otherTextureInMiddle", false, false, false, 3},
                                         BatchCase{"customSplits", true, false, true, 2}),
                         [](const testing::TestParamInfo<BatchCase>& p) { return p.param.name; });

// A program state with uniforms of its own cannot share a draw, so init turns batching off and
// gives material ID 0. A later init with the plain sprite state computes a real ID again but
// leaves batching off.
TEST_F(RendererGLTest, SkipBatchingStaysOnceSetByUserUniforms)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR);
    ASSERT_NE(program, nullptr);
    GLProgramState* withUniforms = GLProgramState::create(program);
    // The test rests on this: without user uniforms the first init would have no reason to turn
    // batching off.
    ASSERT_GT(withUniforms->getUniformCount(), 0);
    QuadGeometry q(0, 0, 1, 1);
    TrianglesCommand command;
    command.init(0, solid(1, 2, 3), withUniforms, BlendFunc::DISABLE, q.triangles(), Mat4::IDENTITY, 0);
    EXPECT_TRUE(command.isSkipBatching());
    EXPECT_EQ(command.getMaterialID(), 0u);
    // Reuses the same command object, which is what shows whether the mark outlasts an init.
    command.init(0, solid(1, 2, 3), spriteState(), BlendFunc::DISABLE, q.triangles(), Mat4::IDENTITY, 0);
    EXPECT_TRUE(command.isSkipBatching());
    EXPECT_NE(command.getMaterialID(), 0u);
}

// The ID comes from what the material consists of, not from which state object holds it: a state
// created here and the shared one, with the same program, texture and blending, must be able to
// batch together.
TEST_F(RendererGLTest, EqualMaterialsFromDifferentStatesShareAnId)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    GLProgramState* own = GLProgramState::create(program);
    Texture2D* tex = solid(9, 9, 9);
    QuadGeometry q(0, 0, 1, 1);
    q.indices[5] = 0;
    TrianglesCommand a, b;
    a.init(0, tex, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, q.triangles(), Mat4::IDENTITY, 0);
    TrianglesCommand::Triangles seven = q.triangles();
    // Seven indices do not make whole triangles. init rounds down to 6, so the index past the end
    // of the six-entry array is not used.
    seven.indexCount = 7;
    b.init(0, tex, own, BlendFunc::ALPHA_PREMULTIPLIED, seven, Mat4::IDENTITY, 0);
    EXPECT_EQ(a.getMaterialID(), b.getMaterialID());
    EXPECT_EQ(b.getIndexCount(), 6);
}

// Four overlapping quads, each with its own texture and so its own draw. They are queued as
// positive, zero, 3D, negative but drawn as negative, opaque 3D, zero, positive, which leaves the
// positive red on top.
TEST_F(RendererGLTest, GlobalOrderAnd3DGroupsDrawInTheirOrder)
{
    // All overlap at one pixel: the last group drawn wins.
    QuadGeometry qPos(100, 100, 50, 50), qNeg(100, 100, 50, 50), qZero(100, 100, 50, 50), q3D(100, 100, 50, 50);
    TrianglesCommand pos, neg, zero, opaque3D;
    pos.init(1, solid(255, 0, 0), spriteState(), BlendFunc::DISABLE, qPos.triangles(), Mat4::IDENTITY, 0);
    neg.init(-1, solid(0, 255, 0), spriteState(), BlendFunc::DISABLE, qNeg.triangles(), Mat4::IDENTITY, 0);
    zero.init(0, solid(0, 0, 255), spriteState(), BlendFunc::DISABLE, qZero.triangles(), Mat4::IDENTITY, 0);
    opaque3D.init(0, solid(255, 255, 0), spriteState(), BlendFunc::DISABLE, q3D.triangles(), Mat4::IDENTITY,
                  RenderCommand::kRenderAs3D);
    // Follows init, which is given only the 3D flag. Without this call the command would not be
    // sure to land in the opaque 3D group.
    opaque3D.setTransparent(false);
    r()->addCommand(&pos);
    r()->addCommand(&zero);
    r()->addCommand(&opaque3D);
    r()->addCommand(&neg);
    r()->render();
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 120, 120, {255, 0, 0, 255}));
    EXPECT_EQ(r()->getDrawnBatches(), 4);

    // Without the positive command the 2D zero group covers the 3D one.
    r()->clearDrawStats();
    // Removes the first frame's colours and depth, so that neither can decide the second result.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The commands were not changed by the first render and can be queued again without another
    // init.
    r()->addCommand(&opaque3D);
    r()->addCommand(&zero);
    r()->render();
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 120, 120, {0, 0, 255, 255}));
}

TEST_F(RendererGLTest, ZeroGroupDrawsInArrivalOrder)
{
    QuadGeometry qa(10, 10, 30, 30), qb(10, 10, 30, 30);
    TrianglesCommand a, b;
    a.init(0, solid(255, 0, 0), spriteState(), BlendFunc::DISABLE, qa.triangles(), Mat4::IDENTITY, 0);
    b.init(0, solid(0, 255, 0), spriteState(), BlendFunc::DISABLE, qb.triangles(), Mat4::IDENTITY, 0);
    // Queued in the opposite order to their init calls. Red on top shows that the order of
    // addCommand counts, not the order of creation.
    r()->addCommand(&b);
    r()->addCommand(&a);
    r()->render();
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 20, 20, {255, 0, 0, 255}));
}

// Sets depth writing and face culling to on, then renders with an empty queue. Both must still be
// on afterwards, in GL itself and, for depth writing, in the engine's record of it.
TEST_F(RendererGLTest, EmptyFrameDrawsNothingAndKeepsDepthState)
{
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    r()->render();
    // Starts as the opposite of the expected value, so a query that writes nothing fails the
    // check.
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GL_TRUE);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(RenderState::StateBlock::getDefaultState()->getDepthWrite());
    EXPECT_EQ(r()->getDrawnBatches(), 0);
    // The GL context is shared with later tests, so culling must not stay on.
    glDisable(GL_CULL_FACE);
}

// render() has to empty the queue even when there is nowhere to draw. Otherwise commands would
// pile up until a view arrives, and their addresses might be stale by then.
TEST_F(RendererGLTest, RendererWithoutAViewDropsTheFramesCommands)
{
    Renderer detached;
    QuadGeometry q(0, 0, 4, 4);
    TrianglesCommand quad;
    quad.init(0, solid(1, 1, 1), spriteState(), BlendFunc::DISABLE, q.triangles(), Mat4::IDENTITY, 0);
    detached.addCommand(&quad);
    detached.render();
    EXPECT_EQ(detached.getDrawnBatches(), 0);
    // With buffers available, a command left in the queue would now be drawn and counted; nothing
    // has been added since the first render.
    detached.initGLView();
    detached.render();
    EXPECT_EQ(detached.getDrawnBatches(), 0) << "the earlier frame's command was kept";
}

TEST_F(RendererGLTest, EmptyTrianglesCommandDrawsNothingAndRaisesNoGLError)
{
    // An empty label or atlas queues such a command every frame.
    TrianglesCommand::Triangles none;
    Texture2D* tex = solid(1, 1, 1);
    TrianglesCommand empty, quad;
    empty.init(0, tex, spriteState(), BlendFunc::DISABLE, none, Mat4::IDENTITY, 0);
    // GL keeps an error until it is read and glGetError hands back one at a time, so older errors
    // are read off first and cannot be blamed on this draw.
    while (glGetError() != GL_NO_ERROR) {
    }
    r()->addCommand(&empty);
    r()->render();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(r()->getDrawnBatches(), 0);

    QuadGeometry q(0, 0, 1, 1);
    quad.init(0, tex, spriteState(), BlendFunc::DISABLE, q.triangles(), Mat4::IDENTITY, 0);
    r()->clearDrawStats();
    // The empty command shares texture, state and blending with the quad after it. It must neither
    // get a draw of its own nor disturb the one that follows.
    r()->addCommand(&empty);
    r()->addCommand(&quad);
    r()->render();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(r()->getDrawnBatches(), 1);
    EXPECT_EQ(r()->getDrawnVertices(), 6);
}

// First a command that fills the buffer to the last vertex, which must still go out in one draw,
// then the same command followed by one more quad. The vertices keep their default positions
// because only the counters are checked.
TEST_F(RendererGLTest, OverflowingTheBatchBufferDrawsWhatIsQueuedFirst)
{
    // 16,384 quads fill the 65,536 vertices exactly; one more quad forces a first draw.
    const int quads = 16384;
    std::vector<V3F_C4B_T2F> verts(static_cast<size_t>(quads) * 4);
    std::vector<unsigned short> indices(static_cast<size_t>(quads) * 6);
    for (int i = 0; i < quads; ++i) {
        // For k from 0 to 5 this gives corners 0, 1, 2, 3, 2, 1, the quad pattern. The last quad
        // starts at vertex 65532, so its highest index is 65535, the largest an unsigned short
        // holds.
        for (int k = 0; k < 6; ++k) indices[static_cast<size_t>(i * 6 + k)] = static_cast<unsigned short>(i * 4 + (k < 3 ? k : 6 - k));
    }
    TrianglesCommand::Triangles all;
    all.verts = verts.data();
    all.indices = indices.data();
    all.vertCount = quads * 4;
    all.indexCount = quads * 6; // exactly the index capacity
    Texture2D* tex = solid(1, 1, 1);
    TrianglesCommand big, extra;
    big.init(0, tex, spriteState(), BlendFunc::DISABLE, all, Mat4::IDENTITY, 0);
    QuadGeometry q(0, 0, 1, 1);
    extra.init(0, tex, spriteState(), BlendFunc::DISABLE, q.triangles(), Mat4::IDENTITY, 0);
    // Alone first: a full buffer is not yet an overflow.
    r()->addCommand(&big);
    r()->render();
    EXPECT_EQ(r()->getDrawnBatches(), 1);
    r()->clearDrawStats();
    r()->addCommand(&big);
    r()->addCommand(&extra);
    r()->render();
    // The extra quad has the same material, so only the lack of room can cause the second draw.
    EXPECT_EQ(r()->getDrawnBatches(), 2);
    EXPECT_EQ(r()->getDrawnVertices(), 98304 + 6);
}

// Commands added between pushGroup and popGroup go into the group's own queue, which is drawn when
// the outer queue reaches the group command. The director's renderer is used because init takes no
// renderer to get a queue ID from.
TEST_F(RendererGLTest, GroupCommandDrawsItsQueueAtItsPosition)
{
    if (!director->getRenderer()) GTEST_SKIP() << "the director has no renderer yet";
    Renderer* dr = director->getRenderer();
    dr->initGLView();
    QuadGeometry inner(10, 10, 30, 30), over(10, 10, 30, 30);
    TrianglesCommand insideGroup, after;
    insideGroup.init(0, solid(255, 0, 0), spriteState(), BlendFunc::DISABLE, inner.triangles(), Mat4::IDENTITY, 0);
    after.init(0, solid(0, 255, 0), spriteState(), BlendFunc::DISABLE, over.triangles(), Mat4::IDENTITY, 0);
    GroupCommand group;
    group.init(0);
    // The group command enters the outer queue before its own queue is opened; added after
    // pushGroup, it would end up inside itself.
    dr->addCommand(&group);
    dr->pushGroup(group.getRenderQueueID());
    dr->addCommand(&insideGroup);
    dr->popGroup();
    dr->render();
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 20, 20, {255, 0, 0, 255}));

    // Set up again for the second frame, and its queue ID is read afresh below.
    group.init(0);
    // Green is now queued before the group and covers the same pixels. Red on top shows that the
    // group's contents are drawn at the group's place, not ahead of the outer queue.
    dr->addCommand(&after);
    dr->addCommand(&group);
    dr->pushGroup(group.getRenderQueueID());
    dr->addCommand(&insideGroup);
    dr->popGroup();
    dr->render();
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 20, 20, {255, 0, 0, 255}));
}

// Takes one half-transparent red pixel through a PNG file, so that it is premultiplied on loading,
// then blends it over blue.
TEST_F(RendererGLTest, PremultipliedImageBlendsOverWithItsAlpha)
{
    auto* image = new Image();
    // Straight alpha: full red at alpha 128. Premultiplied on loading, red becomes 255 * 128 / 255
    // = 128.
    const unsigned char pixel[4] = {255, 0, 0, 128};
    ASSERT_TRUE(image->initWithRawData(pixel, 4, 1, 1, 8, false));
    // premultiply as a PNG load does
    auto* loaded = new Image();
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "half.png").string();
    ASSERT_TRUE(image->saveToFile(path, false));
    ASSERT_TRUE(loaded->initWithImageFile(path));
    ASSERT_TRUE(loaded->hasPremultipliedAlpha());
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithImage(loaded));
    // Hands the texture to the fixture, which releases it in TearDown.
    textures.push_back(tex);
    EXPECT_TRUE(tex->hasPremultipliedAlpha());
    // The texture was filled from the image by initWithImage, so both images can go before the
    // draw.
    image->release();
    loaded->release();

    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    QuadGeometry q(50, 50, 20, 20);
    TrianglesCommand command;
    // The source is added as it is and the background is scaled by 1 - 128 / 255, so blue keeps
    // 127 and alpha adds up to 128 + 127 = 255. Multiplying by alpha again would leave red near
    // 64.
    command.init(0, tex, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, q.triangles(), Mat4::IDENTITY, 0);
    r()->addCommand(&command);
    r()->render();
    // 128/255 red over opaque blue: (128, 0, 127)
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 60, 60, {128, 0, 127, 255}));
}

// One batch of commands whose indices do or do not continue the quad pattern: each command's
// shape must land where its own vertices put it, whichever index buffer the batch draws from.
struct IndexRunCase {
    const char* name;
    const char* kinds; // Q pattern quad, S quad command, T triangle, R reordered quad, W two quads drawing the second
};

void PrintTo(const IndexRunCase& c, std::ostream* out)
{
    *out << c.name;
}

class RendererIndexRuns : public RendererGLTest, public testing::WithParamInterface<IndexRunCase> {};

// Each letter of kinds adds one shape, 40 pixels to the right of the last. All share texture,
// state and blending and take their colour from the vertices, so they must form one batch even
// where the indices leave the quad pattern.
TEST_P(RendererIndexRuns, EveryShapeLandsInPlaceInOneBatch)
{
    const auto& c = GetParam();
    static const Color4B colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    Texture2D* white = solid(255, 255, 255);
    const std::string kinds = c.kinds;
    // Held by pointer so that the vertices stay where they are while the vector grows; the
    // commands keep addresses into them.
    std::vector<std::unique_ptr<QuadGeometry>> shapes;
    // When the outer vector grows it moves the inner ones, which keep their storage, so the vertex
    // pointers given to commands stay valid.
    std::vector<std::vector<V3F_C4B_T2F>> wide;
    // Sized in advance, because quad commands keep the address of their element and a reallocation
    // would invalidate it.
    std::vector<V3F_C4B_T2F_Quad> quads(kinds.size());
    std::vector<std::unique_ptr<TrianglesCommand>> commands;
    std::vector<testsupport::Probe> probes;
    int64_t indices = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const float x = 10.0f + 40.0f * static_cast<float>(i);
        const Color4B color = colors[i % 4];
        auto shape = std::make_unique<QuadGeometry>(x, 10, 20, 20);
        for (auto& v : shape->verts) v.colors = color;
        const Rgba expected{color.r, color.g, color.b, 255};
        TrianglesCommand::Triangles t = shape->triangles();
        switch (kinds[i]) {
        // Uses the top left, bottom left and top right corners only. At x + 4 the slanted edge is
        // at y 14, so the probe at 26 is inside; at x + 16 it is at y 26, so 14 is outside and
        // stays empty. The three vertices also put later quads at offsets that are not multiples
        // of 4.
        case 'T':
            t.vertCount = 3;
            t.indexCount = 3;
            probes.push_back({static_cast<int>(x) + 4, 26, expected});
            probes.push_back({static_cast<int>(x) + 16, 14, {0, 0, 0, 0}});
            break;
        case 'R': {
            // Covers the same square with its corners in another order, so it looks like a quad by
            // its counts but not by its indices. Static, because the command reads the array after
            // this block has ended.
            static unsigned short reordered[6] = {0, 2, 1, 1, 2, 3};
            t.indices = reordered;
            probes.push_back({static_cast<int>(x) + 10, 20, expected});
            break;
        }
        case 'W': {
            // The first quad sits above and is never indexed.
            static unsigned short second[6] = {4, 5, 6, 7, 6, 5};
            QuadGeometry above(x, 60, 20, 20);
            // Eight vertices, with the unused quad first. If the batch assumed the plain pattern,
            // it would draw the one above, at y 60 to 80, where the second probe expects nothing.
            auto& v = wide.emplace_back(std::begin(above.verts), std::end(above.verts));
            v.insert(v.end(), std::begin(shape->verts), std::end(shape->verts));
            t.verts = v.data();
            t.vertCount = 8;
            t.indices = second;
            probes.push_back({static_cast<int>(x) + 10, 20, expected});
            probes.push_back({static_cast<int>(x) + 10, 70, {0, 0, 0, 0}});
            break;
        }
        default:
            probes.push_back({static_cast<int>(x) + 10, 20, expected});
            break;
        }
        if (kinds[i] == 'S') {
            // Takes over the corners in the order QuadGeometry stores them. The geometry is the
            // same as a pattern quad's, but it reaches the renderer through a QuadCommand.
            quads[i] = {shape->verts[0], shape->verts[1], shape->verts[2], shape->verts[3]};
            auto command = std::make_unique<QuadCommand>();
            command->init(0, white, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, &quads[i], 1, Mat4::IDENTITY, 0);
            commands.push_back(std::move(command));
        } else {
            auto command = std::make_unique<TrianglesCommand>();
            command->init(0, white, spriteState(), BlendFunc::ALPHA_PREMULTIPLIED, t, Mat4::IDENTITY, 0);
            commands.push_back(std::move(command));
        }
        // Asks the command itself, since a triangle adds 3 and the other shapes 6: "QTQS" comes to
        // 21.
        indices += commands.back()->getIndexCount();
        shapes.push_back(std::move(shape));
    }
    // Twice: the second frame starts from whatever index buffer the first one left bound.
    for (int frame = 0; frame < 2; ++frame) {
        r()->clearDrawStats();
        for (auto& command : commands) r()->addCommand(command.get());
        r()->render();
        // A single draw is part of the check: splitting the batch at an odd shape would put the
        // pixels right but fail here.
        EXPECT_EQ(r()->getDrawnBatches(), 1);
        EXPECT_EQ(r()->getDrawnVertices(), indices);
        const auto image = readFrame();
        for (const auto& p : probes)
            EXPECT_TRUE(testsupport::pixelMatches(image, p.x, p.y, p.expected)) << c.name << " frame " << frame;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Table, RendererIndexRuns,
                         testing::Values(IndexRunCase{"allPattern", "QQQ"}, IndexRunCase{"quadCommands", "SQS"},
                                         IndexRunCase{"triangleShiftsLaterQuads", "QTQS"},
                                         IndexRunCase{"triangleFirst", "TQ"}, IndexRunCase{"reorderedQuad", "QRQ"},
                                         IndexRunCase{"unindexedVertices", "QWQ"}),
                         [](const testing::TestParamInfo<IndexRunCase>& p) { return p.param.name; });

namespace {

// One 1 x 1 quad per command, laid out row by row from (0, top), as sprites hand them over.
struct QuadRun {
    // The commands hold addresses into quads. Both vectors get their full size in the constructor
    // and must not be resized afterwards.
    std::vector<V3F_C4B_T2F_Quad> quads;
    std::vector<QuadCommand> commands;

    QuadRun(int count, float top, Texture2D* texture, GLProgramState* state, float order = 0)
        : quads(static_cast<size_t>(count))
        , commands(static_cast<size_t>(count))
    {
        for (int i = 0; i < count; ++i) {
            // A hundred quads to a row: quad 1249 sits at x 49, 12 rows above top. Each covers
            // exactly one pixel, so a probe at its x and y reads that quad alone.
            const float x = static_cast<float>(i % 100), y = top + static_cast<float>(i / 100);
            auto& q = quads[static_cast<size_t>(i)];
            q.tl.vertices = Vec3(x, y + 1, 0);
            q.bl.vertices = Vec3(x, y, 0);
            q.tr.vertices = Vec3(x + 1, y + 1, 0);
            q.br.vertices = Vec3(x + 1, y, 0);
            q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = Color4B(255, 255, 255, 255);
            // Gives each quad a command of its own, so the renderer has to do the merging.
            commands[static_cast<size_t>(i)].init(order, texture, state, BlendFunc::DISABLE, &q, 1, Mat4::IDENTITY, 0);
        }
    }

    void addTo(Renderer* renderer)
    {
        for (auto& command : commands)
            renderer->addCommand(&command);
    }
};

} // namespace

struct RunCase {
    const char* name;
    int first;
    bool customBetween;
    int second;
    int64_t drawCalls;
    // Global orders of the first run, the custom command and the second run.
    float firstOrder = 0, customOrder = 0, secondOrder = 0;
};

void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}

// Ties the table of runs to the GL fixture, so each case starts with fresh buffers and an empty
// queue.
class RendererQuadRuns : public RendererGLTest, public testing::WithParamInterface<RunCase> { };

// Big runs of quads are written into a buffer sized to the run up to the next command that
// flushes; every quad of both runs must land, whichever side of the split is big.
TEST_P(RendererQuadRuns, EveryQuadOfBothRunsLands)
{
    const auto& c = GetParam();
    Texture2D* red = solid(255, 0, 0);
    Texture2D* green = solid(0, 255, 0);
    // The second run starts at row 100. The first takes at most 13 rows, so the two never overlap.
    QuadRun first(c.first, 0, red, spriteState(), c.firstOrder),
        second(c.second, 100, green, spriteState(), c.secondOrder);
    CustomCommand custom;
    custom.init(c.customOrder);
    first.addTo(r());
    if (c.customBetween)
        r()->addCommand(&custom);
    second.addTo(r());
    r()->render();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Two in each row of the table: the runs differ in texture, so they split with or without the
    // custom command between them.
    EXPECT_EQ(r()->getDrawnBatches(), c.drawCalls);
    EXPECT_EQ(r()->getDrawnVertices(), 6 * (c.first + c.second));
    const auto frame = readFrame();
    // Finds the pixel of a run's last quad: 1250 quads end at (49, 12), 3 quads at (2, 0), each
    // counted from the run's first row.
    const auto lastOf = [](int count, int top) {
        return std::pair<int, int> { (count - 1) % 100, top + (count - 1) / 100 };
    };
    const auto [fx, fy] = lastOf(c.first, 0);
    const auto [sx, sy] = lastOf(c.second, 100);
    // Checks the first and last quad of each run and the pixel just after the last. A run cut
    // short loses its last quad; one drawn with too many vertices may spill into the next pixel.
    EXPECT_TRUE(testsupport::pixelsMatch(frame,
        { { 0, 0, { 255, 0, 0, 255 } }, { fx, fy, { 255, 0, 0, 255 } }, { fx + 1, fy, { 0, 0, 0, 0 } },
            { 0, 100, { 0, 255, 0, 255 } }, { sx, sy, { 0, 255, 0, 255 } }, { sx + 1, sy, { 0, 0, 0, 0 } } }));
}

// columns: quads in the first run, a custom command between the runs, quads in the second run,
// draw calls expected (the runs differ in texture), then the global orders of the first run, the
// custom command and the second run: in a sorted group the runs are not the ones that arrived
INSTANTIATE_TEST_SUITE_P(Table, RendererQuadRuns,
    testing::Values(RunCase { "bigThenSmall", 1250, true, 3, 2 }, RunCase { "smallThenBig", 3, true, 1250, 2 },
        RunCase { "bothBig", 1250, true, 1250, 2 }, RunCase { "bothBigInOneBuffer", 1250, false, 1250, 2 },
        RunCase { "sortedApartByTheCustom", 1250, true, 1250, 2, 3, 2, 1 },
        RunCase { "sortedTogetherPastTheCustom", 1250, true, 1250, 2, 3, 1, 2 },
        RunCase { "sortedBelowZeroTogether", 3, true, 1250, 2, -1, -3, -2 }),
    [](const testing::TestParamInfo<RunCase>& p) { return p.param.name; });

// As many one-quad commands of one material as a layer of sprites: the buffer fills in the middle
// of the run, what is queued is drawn, and the rest goes on in a second batch without a gap.
TEST_F(RendererGLTest, OneQuadCommandsPastTheBufferAllLand)
{
    // One quad more than the buffer's vertices allow at 4 per quad, so the last one has to start a
    // second batch.
    const int count = Renderer::VBO_SIZE / 4 + 1;
    QuadRun run(count, 0, solid(255, 0, 0), spriteState());
    // The second frame repeats the split with the buffers as the first one left them.
    for (int frame = 0; frame < 2; ++frame) {
        r()->clearDrawStats();
        run.addTo(r());
        r()->render();
        EXPECT_EQ(r()->getDrawnBatches(), 2);
        EXPECT_EQ(r()->getDrawnVertices(), 6 * count);
        // full is the last quad that fits in the first batch and last is the only one in the
        // second, so the probes sit on both sides of the split.
        const int last = count - 1, full = count - 2;
        EXPECT_TRUE(testsupport::pixelsMatch(readFrame(),
            { { 0, 0, { 255, 0, 0, 255 } }, { full % 100, full / 100, { 255, 0, 0, 255 } },
                { last % 100, last / 100, { 255, 0, 0, 255 } }, { last % 100 + 1, last / 100, { 0, 0, 0, 0 } } }))
            << "frame " << frame;
    }
}

// Neighbours alternating between two textures, as sprites of a shared layer: one draw each, more
// draws than the batch records first hold, and every quad still drawn from its own vertices.
TEST_F(RendererGLTest, AlternatingTexturesDrawEveryQuadInItsOwnDraw)
{
    const int count = 1201;
    Texture2D* red = solid(255, 0, 0);
    Texture2D* blue = solid(0, 0, 255);
    QuadRun run(count, 0, red, spriteState());
    // Gives the odd quads blue in place of red, pointing at the same vertices, so no two
    // neighbours can share a draw.
    for (int i = 1; i < count; i += 2)
        run.commands[static_cast<size_t>(i)].init(
            0, blue, spriteState(), BlendFunc::DISABLE, &run.quads[static_cast<size_t>(i)], 1, Mat4::IDENTITY, 0);
    const auto colorOf = [](int i) { return i % 2 ? Rgba { 0, 0, 255, 255 } : Rgba { 255, 0, 0, 255 }; };
    for (int frame = 0; frame < 2; ++frame) {
        r()->clearDrawStats();
        run.addTo(r());
        r()->render();
        EXPECT_EQ(r()->getDrawnBatches(), count);
        EXPECT_EQ(r()->getDrawnVertices(), 6 * count);
        const auto image = readFrame();
        // Samples both ends and two stretches in between. Neighbours differ in colour, so a draw
        // that starts one quad too early or too late shows at once.
        for (int i : { 0, 1, 2, 498, 499, 500, 501, 698, 699, 700, 701, count - 2, count - 1 })
            EXPECT_TRUE(testsupport::pixelMatches(image, i % 100, i / 100, colorOf(i)))
                << "quad " << i << " frame " << frame;
    }
}

// Big runs are written into a mapped buffer of their own and small ones uploaded into another:
// frame after frame, each draws from the buffer its own quads went into, never the last frame's.
TEST_F(RendererGLTest, FramesSwitchingBetweenBigAndSmallRunsDrawTheirOwnQuads)
{
    // The big run exceeds the threshold by about 50 quads, or 200 vertices; the small one has 12
    // vertices.
    const int big = Renderer::MAPPED_RUN_MIN_VERTICES / 4 + 50, small = 3;
    // The runs all start at the same pixel, so one drawn from another's buffer shows the wrong
    // colour instead of missing the probes.
    QuadRun bigRed(big, 0, solid(255, 0, 0), spriteState()), bigGreen(big, 0, solid(0, 255, 0), spriteState());
    QuadRun smallBlue(small, 0, solid(0, 0, 255), spriteState());
    const struct {
        QuadRun* run;
        int count;
        Rgba color;
    } frames[] = { { &bigRed, big, { 255, 0, 0, 255 } }, { &smallBlue, small, { 0, 0, 255, 255 } },
        { &bigGreen, big, { 0, 255, 0, 255 } }, { &bigRed, big, { 255, 0, 0, 255 } },
        { &smallBlue, small, { 0, 0, 255, 255 } } };
    for (const auto& f : frames) {
        // Wipes the last frame, leaving opaque black. After a small run the pixel at (3, 0) must
        // be black; red or green there would come from an earlier big run.
        r()->clear();
        f.run->addTo(r());
        r()->render();
        const int last = f.count - 1;
        EXPECT_TRUE(testsupport::pixelsMatch(readFrame(),
            { { 0, 0, f.color }, { last % 100, last / 100, f.color },
                { last % 100 + 1, last / 100, { 0, 0, 0, 255 } } }))
            << f.count << " quads";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A view installed again gives the renderer new buffers: a big run must not take the new one
// for the storage the old one had.
TEST_F(RendererGLTest, BigRunAfterTheViewIsInstalledAgainLandsWithoutAGLError)
{
    const int big = Renderer::MAPPED_RUN_MIN_VERTICES / 4 + 50;
    QuadRun run(big, 0, solid(255, 0, 0), spriteState());
    // The first big run makes the renderer set up storage for it, so there is something out of
    // date once the view is installed again.
    run.addTo(r());
    r()->render();
    r()->initGLView();
    // Reads off older errors, so the check below judges only the big run on the new buffers.
    while (glGetError() != GL_NO_ERROR) {
    }
    r()->clear();
    run.addTo(r());
    r()->render();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const int last = big - 1;
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), { { 0, 0, { 255, 0, 0, 255 } }, { last % 100, last / 100, { 255, 0, 0, 255 } } }));
}

// Quad commands share one index pattern, which is replaced by a longer one when a command needs
// more quads. A command made earlier keeps pointing at the old pattern, which must outlive the
// command that caused the growth.
TEST_F(RendererGLTest, QuadCommandKeepsItsIndicesWhenTheCommandThatOutgrewThemIsGone)
{
    Texture2D* tex = solid(255, 0, 0);
    V3F_C4B_T2F_Quad one;
    QuadCommand small;
    small.init(0, tex, spriteState(), BlendFunc::DISABLE, &one, 1, Mat4::IDENTITY, 0);
    if (QuadCommand::getSharedIndexCapacity() >= 65536 - 6)
        GTEST_SKIP() << "the pattern cannot grow any more";
    // The capacity is counted in indices, so this is one quad more than the pattern covers: a
    // capacity of 600 gives 101 quads.
    std::vector<V3F_C4B_T2F_Quad> quads(static_cast<size_t>(QuadCommand::getSharedIndexCapacity() / 6 + 1));
    const unsigned short* before = small.getIndices();
    {
        QuadCommand big;
        big.init(0, tex, spriteState(), BlendFunc::DISABLE, quads.data(), static_cast<int64_t>(quads.size()),
            Mat4::IDENTITY, 0);
        // A different address proves that the pattern was replaced; without that the rest of the
        // test would show nothing.
        ASSERT_NE(QuadCommand::getSharedIndices(), before) << "the big command did not grow the pattern";
    }
    // Still the command's own pattern, readable after the growing command is destroyed.
    ASSERT_EQ(small.getIndices(), before);
    const unsigned short expected[6] = { 0, 1, 2, 3, 2, 1 };
    // Reads the contents as well as comparing the address, since a freed array would keep the same
    // address.
    EXPECT_TRUE(std::equal(expected, expected + 6, small.getIndices()));
}
