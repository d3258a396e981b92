// Draw node geometry: how many vertices each shape adds to which buffer, buffer growth, clear.
#include "engine/scene/CCDrawNode.h"
#include "engine/scene/CCPointArray.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;

// The alpha of 1 matters for the bordered polygon: its 30 vertices are 6 for the fill and 24 for
// the border, 6 per edge. With a transparent border only the 6 remain.
const Color4F kDrawRed(1, 0, 0, 1);

// One shape and what it must add to an empty node. The numbers count vertices, not primitives, and
// a zero asserts that the shape leaves that buffer alone.
struct DrawShapeCase {
    const char* what;
    std::function<void(DrawNode*)> draw;
    // Three vertices per triangle, so a quad made of two triangles counts 6.
    int triangles;
    int points;
    // Two vertices per line with no sharing between neighbours: an open outline through 4 points
    // has 3 lines and counts 6, the closed one 8.
    int lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const DrawShapeCase& c, std::ostream* out)
{
    *out << c.what;
}

class DrawNodeShapeTest : public scenetest::SceneGraphTest, public ::testing::WithParamInterface<DrawShapeCase> { };

TEST_P(DrawNodeShapeTest, AddsVerticesToTheRightBuffer) {
    // A new node for each case means that the counts belong to this shape alone.
    DrawNode* node = DrawNode::create();
    GetParam().draw(node);
    EXPECT_EQ(node->getTriangleVertexCount(), GetParam().triangles) << GetParam().what;
    EXPECT_EQ(node->getPointVertexCount(), GetParam().points) << GetParam().what;
    EXPECT_EQ(node->getLineVertexCount(), GetParam().lines) << GetParam().what;
}

// The corners run in order around the square without repeating the first, so the edge back to the
// start exists only when drawPoly is told to close the outline.
const Vec2 kSquare[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// what, shape, triangle vertices, point vertices, line vertices
INSTANTIATE_TEST_SUITE_P(Shapes, DrawNodeShapeTest,
    ::testing::Values(DrawShapeCase { "point",
                          [](DrawNode* n) {
                              n->drawPoint({ 1, 1 }, 3, kDrawRed);
                          },
                          0, 1, 0 },
        DrawShapeCase { "points", [](DrawNode* n) { n->drawPoints(kSquare, 4, kDrawRed); }, 0, 4, 0 },
        DrawShapeCase { "line",
            [](DrawNode* n) {
                n->drawLine({ 0, 0 }, { 1, 1 }, kDrawRed);
            },
            0, 0, 2 },
        DrawShapeCase { "rect",
            [](DrawNode* n) {
                n->drawRect({ 0, 0 }, { 5, 5 }, kDrawRed);
            },
            0, 0, 8 },
        DrawShapeCase { "open poly", [](DrawNode* n) { n->drawPoly(kSquare, 4, false, kDrawRed); }, 0, 0, 6 },
        DrawShapeCase { "closed poly", [](DrawNode* n) { n->drawPoly(kSquare, 4, true, kDrawRed); }, 0, 0, 8 },
        DrawShapeCase { "circle",
            [](DrawNode* n) {
                // 22 is 2 x 11, one line more than the 10 segments. The line to the centre in the
                // next case adds another, giving 2 x 12 = 24.
                n->drawCircle({ 0, 0 }, 5, 0, 10, false, kDrawRed);
            },
            0, 0, 22 },
        DrawShapeCase { "circle to centre",
            [](DrawNode* n) {
                n->drawCircle({ 0, 0 }, 5, 0, 10, true, kDrawRed);
            },
            0, 0, 24 },
        DrawShapeCase { "quad bezier",
            [](DrawNode* n) {
                // Curves count two vertices per segment, here 8 x 2; the number of control points
                // does not enter into it.
                n->drawQuadBezier({ 0, 0 }, { 5, 5 }, { 10, 0 }, 8, kDrawRed);
            },
            0, 0, 16 },
        DrawShapeCase { "cubic bezier",
            [](DrawNode* n) {
                n->drawCubicBezier({ 0, 0 }, { 1, 5 }, { 9, 5 }, { 10, 0 }, 4, kDrawRed);
            },
            0, 0, 8 },
        DrawShapeCase { "dot",
            [](DrawNode* n) {
                n->drawDot({ 0, 0 }, 2, kDrawRed);
            },
            6, 0, 0 },
        DrawShapeCase { "segment",
            [](DrawNode* n) {
                // 18 vertices are six triangles, four more than the plain quad of a dot or a solid
                // rect needs.
                n->drawSegment({ 0, 0 }, { 10, 0 }, 2, kDrawRed);
            },
            18, 0, 0 },
        DrawShapeCase { "solid rect",
            [](DrawNode* n) {
                n->drawSolidRect({ 0, 0 }, { 5, 5 }, kDrawRed);
            },
            6, 0, 0 },
        DrawShapeCase {
            "polygon with border", [](DrawNode* n) { n->drawPolygon(kSquare, 4, kDrawRed, 1, kDrawRed); }, 30, 0, 0 },
        DrawShapeCase { "polygon, transparent border",
            [](DrawNode* n) { n->drawPolygon(kSquare, 4, kDrawRed, 1, Color4F(1, 0, 0, 0)); }, 6, 0, 0 },
        DrawShapeCase { "solid circle",
            [](DrawNode* n) {
                // A polygon of 12 corners splits into 12 - 2 = 10 triangles, hence 30 vertices.
                n->drawSolidCircle({ 0, 0 }, 5, 0, 12, kDrawRed);
            },
            30, 0, 0 },
        DrawShapeCase { "triangle",
            [](DrawNode* n) {
                n->drawTriangle({ 0, 0 }, { 1, 0 }, { 0, 1 }, kDrawRed);
            },
            3, 0, 0 },
        DrawShapeCase { "catmull-rom",
            [](DrawNode* n) {
                engine::PointArray* p = engine::PointArray::create(3);
                p->addControlPoint({ 0, 0 });
                p->addControlPoint({ 5, 5 });
                p->addControlPoint({ 10, 0 });
                // Six segments give 12 vertices, although the path has only three control points.
                n->drawCatmullRom(p, 6, kDrawRed);
            },
            0, 0, 12 }));

class DrawNodeTest : public scenetest::SceneGraphTest {};

TEST_F(DrawNodeTest, BuffersStartWithRoomAndAtLeastDouble) {
    DrawNode* node = DrawNode::create();
    EXPECT_EQ(node->getTriangleCapacity(), 512);
    EXPECT_EQ(node->getPointCapacity(), 64);
    EXPECT_EQ(node->getLineCapacity(), 256);
    // 170 triangles use 510 of the 512 places. The two left cannot take the 6 vertices of the dot
    // below, so that call has to double the buffer.
    for (int i = 0; i < 170; ++i)
        node->drawTriangle({ 0, 0 }, { 1, 0 }, { 0, 1 }, kDrawRed);
    EXPECT_EQ(node->getTriangleVertexCount(), 510);
    node->drawDot({ 0, 0 }, 1, kDrawRed);
    EXPECT_EQ(node->getTriangleCapacity(), 1024);
    EXPECT_EQ(node->getTriangleVertexCount(), 516);
    // Earlier vertices survive the growth.
    EXPECT_EQ(node->getTriangleVertices()[1].vertices, Vec2(1, 0));
}

TEST_F(DrawNodeTest, DotCornersCarryTheUnitSquareAsTextureCoordinates) {
    DrawNode* node = DrawNode::create();
    // Centre 10 and radius 2 put the corners at 8 and 12. Vertices 0 and 2 are opposite corners,
    // and vertex 5, the last of the second triangle, is the bottom right one.
    node->drawDot({10, 10}, 2, Color4F(1, 0.5f, 0, 1));
    const engine::V2F_C4B_T2F* v = node->getTriangleVertices();
    EXPECT_EQ(v[0].vertices, Vec2(8, 8));
    EXPECT_EQ(v[0].texCoords.u, -1.0f);
    EXPECT_EQ(v[0].texCoords.v, -1.0f);
    EXPECT_EQ(v[2].vertices, Vec2(12, 12));
    EXPECT_EQ(v[2].texCoords.u, 1.0f);
    EXPECT_EQ(v[5].vertices, Vec2(12, 8));
    // 0.5 x 255 is 127.5, which is stored as 127; rounding to nearest would give 128.
    EXPECT_EQ(v[0].colors, engine::Color4B(255, 127, 0, 255)) << "colours are stored truncated";
}

TEST_F(DrawNodeTest, ClearKeepsCapacityAndRestoresTheLineWidth) {
    // The width given to create() is the one that clear() goes back to, so the 5 set on the next
    // line must not outlast it.
    DrawNode* node = DrawNode::create(3);
    node->setLineWidth(5);
    // 300 lines need 600 vertices, more than the initial 256. The capacity read afterwards is
    // therefore a grown one, and a clear() that went back to the starting size would be noticed.
    for (int i = 0; i < 300; ++i)
        node->drawLine({ 0, 0 }, { 1, 1 }, kDrawRed);
    const int capacity = node->getLineCapacity();
    node->clear();
    EXPECT_EQ(node->getLineVertexCount(), 0);
    EXPECT_EQ(node->getLineCapacity(), capacity);
    EXPECT_EQ(node->getLineWidth(), 3.0f);
}

}  // namespace
