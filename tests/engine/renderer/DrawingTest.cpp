// Immediate primitives, retained vertex data and mesh commands on the headless GL fixture: draw
// calls and vertices per primitive, upload clamping, stream replacement, indexed ranges, runs of
// mesh commands by material id, and pixel checks of a primitive, a primitive command and meshes.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/scene/CCDrawingPrimitives.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCMaterial.h"
#include "engine/renderer/CCMeshCommand.h"
#include "engine/renderer/CCVertexIndexBuffer.h"
#include "engine/renderer/CCVertexIndexData.h"
#include "engine/scene/CCPointArray.h"
#include "tests/engine/renderer/RendererFixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using rendertest::flat;
using testsupport::pixelsMatch;
using testsupport::Rgba;

// Draws through three routes, the immediate primitives, retained vertex data and mesh commands,
// and checks each by draw statistics, by pixels read back from the frame, or both. The base
// fixture turns blending off and clears the statistics last in its setup, so counts and colours
// come from the test body alone. Retained data and meshes go through commands that are added to
// the renderer and then rendered, and these commands live on the stack, so rendering has to happen
// before they go out of scope. Tests that draw twice clear the colour buffer in between.
constexpr Rgba kRed { 255, 0, 0, 255 };
constexpr Rgba kGreen { 0, 255, 0, 255 };
// Expected wherever nothing was drawn; the alpha of 0 sets it apart from opaque black.
constexpr Rgba kNone { 0, 0, 0, 0 };

class DrawingTest : public rendertest::RendererGLTest {
protected:
    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A failed ASSERT_ in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // With blending off a fragment replaces the pixel, so the read-back can be compared with
        // the plain constants above.
        glDisable(GL_BLEND);
        // Cleared after the base setup, so that its drawing, if it did some, is not counted in the
        // exact totals the tests expect.
        stats()->clearDrawStats();
    }
    engine::Renderer* stats() { return director->getRenderer(); }
    // Two triangles covering (x, y, w, h), as 6 positions of two floats.
    static std::vector<float> quad(float x, float y, float w, float h)
    {
        // quad(10, 10, 40, 40) gives (10,10) (50,10) (10,50), then (50,10) (50,50) (10,50).
        // Vertices 0 to 2 are the triangle at the origin corner and 3 to 5 the opposite one; the
        // upload and index tests rely on this split.
        return { x, y, x + w, y, x, y + h, x + w, y, x + w, y + h, x, y + h };
    }
};

// Columns: what is drawn, the call, the draw calls and vertices it adds.
struct PrimitiveCase {
    const char* name;
    // Held as a callable because the table is built before a test's SetUp has run; the drawing
    // must wait until the test body calls it.
    std::function<void()> draw;
    int batches;
    int vertices;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrimitiveCase. Failure messages then show the name, not a byte dump.
void PrintTo(const PrimitiveCase& c, std::ostream* out)
{
    *out << c.name;
}

class PrimitiveCountTest : public DrawingTest, public ::testing::WithParamInterface<PrimitiveCase> { };

// The totals are absolute, not differences, which works because SetUp has just cleared the
// statistics.
TEST_P(PrimitiveCountTest, AddsItsDrawCallsAndVertices)
{
    GetParam().draw();
    EXPECT_EQ(stats()->getDrawnBatches(), GetParam().batches);
    EXPECT_EQ(stats()->getDrawnVertices(), GetParam().vertices);
}

namespace dp = engine::DrawPrimitives;

// An outline of n segments has n + 1 vertices, since the closing or end point is sent too: 10
// segments give 11, and the line to the centre makes it 12. A curve of 8 segments likewise gives
// 9. The rect outline is four separate lines, hence 4 draw calls of 2 vertices. Zero segments, an
// empty point array and a null one must add nothing.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveCountTest,
    ::testing::Values(
        PrimitiveCase { "CircleWithLineToCentre", [] { dp::drawCircle(Vec2(50, 50), 20, 0, 10, true); }, 1, 12 },
        PrimitiveCase { "Circle", [] { dp::drawCircle(Vec2(50, 50), 20, 0, 10, false); }, 1, 11 },
        PrimitiveCase { "SolidCircle", [] { dp::drawSolidCircle(Vec2(50, 50), 20, 0, 10); }, 1, 11 },
        PrimitiveCase { "ZeroSegments", [] { dp::drawCircle(Vec2(50, 50), 20, 0, 0, true); }, 0, 0 },
        PrimitiveCase { "OneSegmentBezier", [] { dp::drawQuadBezier(Vec2(0, 0), Vec2(5, 9), Vec2(10, 0), 1); }, 1, 2 },
        PrimitiveCase {
            "CubicBezier", [] { dp::drawCubicBezier(Vec2(0, 0), Vec2(1, 9), Vec2(9, 9), Vec2(10, 0), 8); }, 1, 9 },
        PrimitiveCase { "Rect", [] { dp::drawRect(Vec2(10, 10), Vec2(40, 30)); }, 4, 8 },
        PrimitiveCase {
            "SolidRect", [] { dp::drawSolidRect(Vec2(10, 10), Vec2(40, 30), engine::Color4F::RED); }, 1, 4 },
        PrimitiveCase { "Points",
            [] {
                const Vec2 p[3] = { Vec2(1, 1), Vec2(2, 2), Vec2(3, 3) };
                dp::drawPoints(p, 3);
            },
            1, 3 },
        PrimitiveCase { "EmptySpline",
            [] {
                engine::PointArray* empty = engine::PointArray::create(0);
                // Both refusals share one row: an array without points here, and no array at all
                // in the next call. Either one drawing something would break the 0, 0 totals.
                dp::drawCatmullRom(empty, 10);
                dp::drawCardinalSpline(nullptr, 0.5f, 10);
            },
            0, 0 },
        PrimitiveCase { "Spline",
            [] {
                engine::PointArray* points = engine::PointArray::create(3);
                points->addControlPoint(Vec2(0, 0));
                points->addControlPoint(Vec2(50, 50));
                points->addControlPoint(Vec2(100, 0));
                // The second argument sets the number of segments for the whole curve, not per
                // control point: 6 segments over 3 points still give 7 vertices.
                dp::drawCatmullRom(points, 6);
            },
            1, 7 }),
    [](const ::testing::TestParamInfo<PrimitiveCase>& c) { return std::string(c.param.name); });

TEST_F(DrawingTest, SolidPolygonUsesItsOwnColourAndLinesTheDrawColour)
{
    dp::free(); // drawing after free initialises again
    dp::setDrawColor4F(1, 0, 0, 1);
    // The draw colour is red at this point, so a green pixel inside the rect proves that the
    // colour argument was used.
    dp::drawSolidRect(Vec2(10, 10), Vec2(60, 40), engine::Color4F::GREEN);
    // y = 80.5 is the centre of pixel row 80, so the line falls clearly into the row that is
    // checked and not on the border between two rows.
    dp::drawLine(Vec2(0, 80.5f), Vec2(100, 80.5f));
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 30, 25, kGreen }, { 50, 80, kRed }, { 70, 25, kNone } }));
}

TEST_F(DrawingTest, PointSizeIsScaledByTheContentScaleFactor)
{
    // Set before the draw: point size 2 times scale 2 gives the 4 expected in the uniform.
    director->setContentScaleFactor(2.0f);
    dp::setPointSize(2.0f);
    dp::drawPoint(Vec2(20, 20));
    // The director outlives this test body, so the scale goes back to 1 before the checks.
    director->setContentScaleFactor(1.0f);
    engine::GLProgram* program
        = engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::SHADER_NAME_POSITION_U_COLOR);
    GLfloat size = 0;
    // A uniform keeps its value in the program object after the draw, so it can be read back here
    // instead of measuring the point in pixels.
    glGetUniformfv(program->getProgram(), program->getUniformLocation("u_pointSize"), &size);
    EXPECT_EQ(size, 4.0f);
    // Puts back the shared point size. The check above is an EXPECT_, which does not return on
    // failure, so this line is still reached.
    dp::setPointSize(1.0f);
}

class VertexDataTest : public DrawingTest {
protected:
    // A primitive over a 6-vertex position buffer, drawn in red through a primitive command.
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        // One vertex is two floats, 8 bytes, the same layout quad() produces; the stream below
        // must describe these bytes.
        buffer = engine::VertexBuffer::create(2 * sizeof(float), 6);
        ASSERT_NE(buffer, nullptr);
        data = engine::VertexData::create();
        engine::VertexAttributeLayout layout;
        layout.semantic = engine::GLProgram::VERTEX_ATTRIB_POSITION;
        layout.size = 2;
        ASSERT_TRUE(data->setStream(buffer, layout));
    }
    // The command is a local whose address goes to the renderer, so render() is called before it
    // goes out of scope. GL_ONE, GL_ZERO makes the source colour replace the target.
    void draw(engine::Primitive* primitive)
    {
        engine::PrimitiveCommand command;
        command.init(0, 0, flat(engine::Vec4(1, 0, 0, 1)), engine::BlendFunc { GL_ONE, GL_ZERO }, primitive,
            engine::Mat4::IDENTITY);
        r()->addCommand(&command);
        r()->render();
    }
    engine::VertexBuffer* buffer = nullptr;
    engine::VertexData* data = nullptr;
};

TEST_F(VertexDataTest, UploadsAreClampedToTheBuffer)
{
    const std::vector<float> q = quad(10, 10, 40, 40);
    const std::vector<float> away = quad(-500, -500, 1, 1);
    EXPECT_FALSE(buffer->updateVertices(nullptr, 6, 0));
    EXPECT_FALSE(buffer->updateVertices(q.data(), 0, 0));
    EXPECT_FALSE(buffer->updateVertices(q.data(), 3, 6)) << "at the end: nothing";
    // A negative start is moved to 0 and the upload still succeeds. This fills the whole quad,
    // which the next upload then changes in part.
    EXPECT_TRUE(buffer->updateVertices(q.data(), 6, -5)) << "from vertex 0";
    // Begin 3 with 6 vertices: only 3 fit, moving the second triangle away.
    EXPECT_TRUE(buffer->updateVertices(away.data(), 6, 3));
    engine::Primitive* primitive = engine::Primitive::create(data, nullptr, GL_TRIANGLES);
    primitive->setCount(6);
    draw(primitive);
    // The first triangle is the lower left half of the quad.
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 15, 15, kRed }, { 45, 45, kNone } }));
    // The triangle moved out of view still counts: the statistics hold submitted vertices, not
    // visible ones.
    EXPECT_EQ(stats()->getDrawnVertices(), 6);
}

TEST_F(VertexDataTest, IndexedRangesStartAtTheirIndexOffsetAndOverrunsDrawNothing)
{
    const std::vector<float> q = quad(10, 10, 40, 40);
    ASSERT_TRUE(buffer->updateVertices(q.data(), 6, 0));
    engine::IndexBuffer* indices = engine::IndexBuffer::create(engine::IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, 6);
    ASSERT_NE(indices, nullptr);
    // Index n names vertex n, so a range of indices picks the same range of vertices and the
    // pixels show which triangle was used.
    const unsigned short order[6] = { 0, 1, 2, 3, 4, 5 };
    ASSERT_TRUE(indices->updateIndices(order, 6, 0));
    engine::Primitive* primitive = engine::Primitive::create(data, indices, GL_TRIANGLES);
    // The start is counted in indices, not bytes: 3 skips the first triangle and leaves vertices
    // 3, 4 and 5.
    primitive->setStart(3);
    primitive->setCount(3);
    draw(primitive);
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 45, 45, kRed }, { 15, 15, kNone } })) << "only the second triangle";

    // Wipes the triangle of the first draw; otherwise pixel (45, 45) would stay red and the
    // overrun check could not pass.
    glClear(GL_COLOR_BUFFER_BIT);
    primitive->setStart(4);
    draw(primitive);
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 45, 45, kNone } })) << "4 + 3 is past the 6 indices";
    EXPECT_EQ(engine::Primitive::create(nullptr, indices, GL_TRIANGLES), nullptr);
}

TEST_F(VertexDataTest, StreamsReplaceBySemanticAndCreationRefusesEmptyBuffers)
{
    engine::VertexBuffer* other = engine::VertexBuffer::create(8, 3);
    // Compared as a difference, so the test does not depend on how many references creation itself
    // leaves on the buffer.
    const unsigned before = buffer->getReferenceCount();
    engine::VertexAttributeLayout layout;
    layout.semantic = engine::GLProgram::VERTEX_ATTRIB_POSITION;
    layout.size = 2;
    ASSERT_TRUE(data->setStream(other, layout));
    // The second stream has the same semantic, so it takes the place of the first instead of
    // standing beside it.
    EXPECT_EQ(data->getStreamCount(), 1);
    EXPECT_EQ(buffer->getReferenceCount(), before - 1) << "the first buffer is released";
    EXPECT_EQ(data->getStreamBuffer(layout.semantic), other);
    EXPECT_FALSE(data->setStream(nullptr, layout));
    data->removeStream(layout.semantic);
    EXPECT_EQ(data->getStreamAttribute(layout.semantic), nullptr);
    EXPECT_EQ(engine::VertexBuffer::create(0, 4), nullptr);
    EXPECT_EQ(engine::VertexBuffer::create(4, 0), nullptr);
    EXPECT_EQ(engine::IndexBuffer::create(engine::IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, -1), nullptr);
}

// Owns the GL buffers behind the meshes. Commands receive plain buffer names, so the buffers must
// stay alive until the test body has rendered; they are recorded in a list and deleted in
// TearDown.
class MeshTest : public DrawingTest {
protected:
    struct Mesh {
        GLuint vbo = 0;
        GLuint ibo = 0;
    };
    // The buffers are deleted before the base TearDown, while the fixture they were created under
    // is still in place.
    void TearDown() override
    {
        for (const Mesh& m : meshes) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        DrawingTest::TearDown();
    }
    // Buffers of a quad as 3D positions and 16-bit indices.
    Mesh mesh(float x, float y, float w, float h)
    {
        const float v[12] = { x, y, 0, x + w, y, 0, x, y + h, 0, x + w, y + h, 0 };
        // The corners are numbered 0 (x, y), 1 (x+w, y), 2 (x, y+h), 3 (x+w, y+h). Triangles 0-1-2
        // and 1-3-2 share the edge 1-2, so four vertices do for six indices.
        const unsigned short i[6] = { 0, 1, 2, 1, 3, 2 };
        Mesh m;
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(i), i, GL_STATIC_DRAW);
        // Leaves nothing bound, so that a command which forgot to bind its own buffers could not
        // draw by luck with the last mesh created.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        meshes.push_back(m);
        return m;
    }
    engine::GLProgramState* state(const engine::Vec4& colour)
    {
        engine::GLProgramState* s = flat(colour);
        // Positions have three floats here, unlike the two of the vertex data tests. The null
        // pointer is offset 0 into the vertex buffer bound at draw time, and stride 0 means
        // tightly packed.
        s->setVertexAttribPointer("a_position", 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        return s;
    }
    // Sets no material id. A test that wants its commands to run together calls genMaterialID
    // afterwards.
    void init(engine::MeshCommand& c, const Mesh& m, engine::GLProgramState* s)
    {
        c.init(0, 0, s, nullptr, m.vbo, m.ibo, GL_TRIANGLES, GL_UNSIGNED_SHORT, 6, engine::Mat4::IDENTITY, 0);
    }
    std::vector<Mesh> meshes;
};

TEST_F(MeshTest, EqualIdsRunTogetherAndTheRunIsPreparedOnce)
{
    engine::GLProgramState* red = state(engine::Vec4(1, 0, 0, 1));
    const Mesh m = mesh(10, 10, 30, 30);
    engine::MeshCommand a, b;
    init(a, m, red);
    init(b, m, red);
    // Both calls pass the same state, buffers and blend function, and equal input must give equal
    // ids, which the asserts below confirm before a run is expected.
    a.genMaterialID(0, red, m.vbo, m.ibo, engine::BlendFunc { GL_ONE, GL_ZERO });
    b.genMaterialID(0, red, m.vbo, m.ibo, engine::BlendFunc { GL_ONE, GL_ZERO });
    ASSERT_NE(a.getMaterialID(), 0u);
    ASSERT_EQ(a.getMaterialID(), b.getMaterialID());
    r()->addCommand(&a);
    r()->addCommand(&b);
    r()->render();
    // A run shares its preparation, not its draw call: two commands still give 2 batches and 6 + 6
    // vertices.
    EXPECT_EQ(stats()->getDrawnBatches(), 2);
    EXPECT_EQ(stats()->getDrawnVertices(), 12);
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 20, 20, kRed }, { 60, 20, kNone } }));
    if (engine::Configuration::getInstance()->supportsShareableVAO()) {
        EXPECT_NE(a.getVertexArrayObject(), 0u) << "the run was prepared by its first command";
        EXPECT_EQ(b.getVertexArrayObject(), 0u) << "and only by it";
    }
}

TEST_F(MeshTest, IdZeroAndSkippedBatchingDrawEachMeshThroughItsOwnBuffers)
{
    engine::GLProgramState* red = state(engine::Vec4(1, 0, 0, 1));
    engine::GLProgramState* green = state(engine::Vec4(0, 1, 0, 1));
    engine::MeshCommand a, b, c;
    init(a, mesh(10, 10, 20, 20), red);
    init(b, mesh(50, 10, 20, 20), green);
    init(c, mesh(90, 10, 20, 20), red);
    // The buffer names 1 and 2 feed the id alone; the geometry still has to come from the buffers
    // given to init(). The non-zero id also leaves setSkipBatching as what keeps this command out
    // of a run.
    c.genMaterialID(0, red, 1, 2, engine::BlendFunc { GL_ONE, GL_ZERO });
    c.setSkipBatching(true);
    r()->addCommand(&a);
    r()->addCommand(&b);
    r()->addCommand(&c);
    r()->render();
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 20, 20, kRed }, { 60, 20, kGreen }, { 100, 20, kRed } }));
    EXPECT_EQ(stats()->getDrawnBatches(), 3);
    // Starts at -1 so that a query which wrote nothing could not pass as the expected 0.
    GLint arrayBuffer = -1, elementBuffer = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    EXPECT_EQ(arrayBuffer, 0);
    EXPECT_EQ(elementBuffer, 0);
    EXPECT_EQ(a.getVertexArrayObject(), 0u) << "executed on its own, without a vertex array object";
}

TEST_F(MeshTest, ReinitialisedWithOtherBuffersItRebuildsItsVertexArrayObject)
{
    if (!engine::Configuration::getInstance()->supportsShareableVAO())
        GTEST_SKIP() << "no vertex array objects";
    engine::GLProgramState* red = state(engine::Vec4(1, 0, 0, 1));
    const Mesh first = mesh(10, 10, 20, 20);
    const Mesh second = mesh(60, 60, 20, 20);
    engine::MeshCommand c;
    init(c, first, red);
    c.genMaterialID(0, red, first.vbo, first.ibo, engine::BlendFunc { GL_ONE, GL_ZERO });
    r()->addCommand(&c);
    r()->render();
    ASSERT_NE(c.getVertexArrayObject(), 0u);
    // A vertex array object records its buffers, so after init() with other ones the old object
    // must be gone; keeping it would draw the mesh at (10, 10) again.
    init(c, second, red);
    EXPECT_EQ(c.getVertexArrayObject(), 0u);
    glClear(GL_COLOR_BUFFER_BIT);
    r()->addCommand(&c);
    r()->render();
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 70, 70, kRed }, { 20, 20, kNone } }));
}

TEST_F(MeshTest, MaterialPassesDrawTheMeshOncePerPass)
{
    const Mesh m = mesh(10, 10, 20, 20);
    engine::Material* material = engine::Material::create();
    engine::Technique* technique = engine::Technique::create();
    // Pass order matters: blue is added first and green second over the same area, so a green
    // pixel shows that both the order and the second pass were kept.
    technique->addPass(engine::Pass::createWithGLProgramState(technique, state(engine::Vec4(0, 0, 1, 1))));
    technique->addPass(engine::Pass::createWithGLProgramState(technique, state(engine::Vec4(0, 1, 0, 1))));
    material->setTechnique(technique);
    engine::MeshCommand c;
    // This overload takes the material in place of a program state; one command then yields one
    // draw call per pass, here 2.
    c.init(0, material, m.vbo, m.ibo, GL_TRIANGLES, GL_UNSIGNED_SHORT, 6, engine::Mat4::IDENTITY, 0);
    r()->addCommand(&c);
    r()->render();
    EXPECT_EQ(stats()->getDrawnBatches(), 2);
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 20, 20, kGreen } })) << "the last pass wins";
}

} // namespace
