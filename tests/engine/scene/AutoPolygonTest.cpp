// Automatic outlines: the steps' edge cases, and test-made masks and PNG files (square, L, ring,
// blank, touching the border, a cropped rectangle, an RGB image) checked for triangle counts,
// covered area, index ranges and texture coordinates.
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCAutoPolygon.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::AutoPolygon;
using engine::Rect;
using engine::Vec2;

// Besides being the default mask size, this is the divisor in the texture coordinate checks, so
// shape cases must use masks of this size.
constexpr int N = 32;

// An RGBA image of N x N whose alpha is 255 where the predicate holds (x right, y down).
engine::Image* mask(const std::function<bool(int, int)>& opaque, int size = N)
{
    // The buffer starts at zero, so pixels the predicate rejects stay fully transparent.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (opaque(x, y)) {
                unsigned char* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    // The image goes back with the reference from new, so the caller must release it or pass it
    // on.
    auto* image = new engine::Image();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), static_cast<int64_t>(rgba.size()), size, size, 8, false));
    return image;
}

// Sums the cross products of neighbouring points and halves the result; a 4 x 4 square gives 32 /
// 2 = 16. j trails i and starts at the last point, which closes the outline. fabs makes the
// winding irrelevant, and an empty outline gives 0 because the loop never runs.
double shoelace(const std::vector<Vec2>& p)
{
    double a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += static_cast<double>(p[j].x) * p[i].y - static_cast<double>(p[i].x) * p[j].y;
    return std::fabs(a / 2);
}

class AutoPolygonTest : public scenetest::SceneGraphTest { };

TEST_F(AutoPolygonTest, StepsBehaveAtTheirEdges)
{
    AutoPolygon one(mask([](int x, int y) { return x == 3 && y == 2; }), "one");
    // The only opaque pixel is (3, 2), yet the expected point is (3, 3): x is kept and y comes out
    // one greater.
    EXPECT_EQ(one.findFirstNonTransparentPixel(Rect(0, 0, N, N), 0), Vec2(3, 3));

    // The middle point lies 0.1 off the line between the ends, so a tolerance of 0.5 drops it and
    // one of 0.05 keeps it.
    const std::vector<Vec2> bump = { Vec2(0, 0), Vec2(1, 0.1f), Vec2(2, 0) };
    EXPECT_EQ(one.rdp(bump, 0.5f), (std::vector<Vec2> { Vec2(0, 0), Vec2(2, 0) }));
    EXPECT_EQ(one.rdp(bump, 0.05f), bump);
    // A vertical line has no finite slope, so its distance has to come from x alone: |1 - 0| = 1.
    EXPECT_EQ(AutoPolygon::perpendicularDistance(Vec2(1, 5), Vec2(0, 0), Vec2(0, 10)), 1.0f);

    const std::vector<Vec2> five = { Vec2(0, 0), Vec2(4, 0), Vec2(4, 4), Vec2(2, 5), Vec2(0, 4) };
    EXPECT_EQ(one.reduce(five, Rect(0, 0, N, N), 1), five);
    // Two points enclose no area, so both steps answer with an empty outline rather than passing
    // the points through.
    EXPECT_TRUE(one.reduce({ Vec2(0, 0), Vec2(1, 1) }, Rect(0, 0, N, N), 1).empty());
    EXPECT_TRUE(one.expand({ Vec2(0, 0), Vec2(1, 1) }, Rect(0, 0, N, N), 1).empty());
    EXPECT_EQ(one.triangulate({}).indexCount, 0);
}

TEST_F(AutoPolygonTest, TriangulatorCoversOutlinesWithCollinearRepeatedAndTouchingPoints)
{
    AutoPolygon ap(mask([](int, int) { return false; }), "shapes");
    // The expected areas are 16, 16, 14, 10, 10 and 16. The spike runs up to (4, 8) and back along
    // the same line, so it adds nothing to its square.
    const std::vector<std::vector<Vec2>> outlines
        = { { Vec2(0, 0), Vec2(2, 0), Vec2(4, 0), Vec2(4, 4), Vec2(0, 4) }, // collinear
              { Vec2(0, 0), Vec2(4, 0), Vec2(4, 0), Vec2(4, 4), Vec2(0, 4), Vec2(0, 0) }, // repeated
              { Vec2(0, 0), Vec2(4, 0), Vec2(4, 4), Vec2(2, 2), Vec2(2, 4), Vec2(0, 4) }, // notch
              { Vec2(0, 4), Vec2(0, 0), Vec2(4, 0), Vec2(4, 2), Vec2(1, 2), Vec2(1, 4) }, // L, clockwise
              { Vec2(0, 0), Vec2(4, 0), Vec2(4, 2), Vec2(2, 2), Vec2(4, 4), Vec2(0, 4), Vec2(2, 2) }, // touching
              { Vec2(0, 0), Vec2(4, 0), Vec2(4, 4), Vec2(4, 8), Vec2(4, 4), Vec2(0, 4) } }; // spike
    for (const auto& outline : outlines) {
        engine::PolygonInfo info;
        info.setOwnedTriangles(ap.triangulate(outline));
        // The area is compared instead of a triangle count, because repeated and collinear points
        // leave the number of useful triangles open.
        EXPECT_NEAR(info.getArea(), shoelace(outline), 1e-4) << outline.size() << " points";
        for (int i = 0; i < info.triangles.indexCount; ++i)
            EXPECT_LT(info.triangles.indices[i], info.triangles.vertCount);
    }
}

// Columns: name, the opaque pixels, the rect (points), whether a mesh is expected.
struct ShapeCase {
    // Also becomes the suffix of the test's name, so it must be unique and use only letters,
    // digits and underscores.
    const char* name;
    std::function<bool(int, int)> opaque;
    // Rect::ZERO asks for the whole image.
    Rect rect;
    bool mesh;
};

// GoogleTest finds this by argument type and prints the case's name; otherwise a failure would
// show the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class AutoPolygonShapeTest : public AutoPolygonTest, public ::testing::WithParamInterface<ShapeCase> { };

TEST_P(AutoPolygonShapeTest, MeshCoversTheGrownOutlineWithinTheRect)
{
    const float epsilon = 1.0f;
    AutoPolygon ap(mask(GetParam().opaque), GetParam().name);
    const Rect real = ap.getRealRect(GetParam().rect);
    // Runs the same stages by hand, with the rect, epsilon and threshold that generateTriangles
    // gets below, to obtain the outline its mesh must fill. The two calls have to keep the same
    // arguments.
    const std::vector<Vec2> outline = ap.expand(ap.reduce(ap.trace(real, 0), real, epsilon), real, epsilon);
    const engine::PolygonInfo info = ap.generateTriangles(GetParam().rect, epsilon, 0);
    EXPECT_EQ(info.getRect(), real);
    if (!GetParam().mesh) {
        EXPECT_EQ(info.triangles.indexCount, 0);
        return;
    }
    // Must stop the test here: the size is unsigned, and subtracting 2 from an empty outline would
    // wrap round.
    ASSERT_GE(outline.size(), 3u);
    // A simple polygon of n points splits into n - 2 triangles, so a four-cornered outline gives
    // two.
    EXPECT_EQ(info.getTrianglesCount(), outline.size() - 2);
    EXPECT_NEAR(info.getArea(), shoelace(outline), 1e-3 * shoelace(outline));
    for (int i = 0; i < info.triangles.vertCount; ++i) {
        const engine::V3F_C4B_T2F& v = info.triangles.verts[i];
        EXPECT_GE(v.vertices.x, 0);
        EXPECT_LE(v.vertices.x, real.size.width);
        // Vertices are relative to the rect, with y up, while the rect itself is measured from the
        // top of the image. For the rect (4, 4, 16, 16), a vertex at (0, 16) gives u = 4 / 32 =
        // 0.125 and v = (4 + 16 - 16) / 32 = 0.125.
        EXPECT_NEAR(v.texCoords.u, (v.vertices.x + real.origin.x) / N, 1e-5);
        EXPECT_NEAR(v.texCoords.v, (real.origin.y + real.size.height - v.vertices.y) / N, 1e-5);
    }
    for (int i = 0; i < info.triangles.indexCount; ++i)
        EXPECT_LT(info.triangles.indices[i], info.triangles.vertCount);
}

// RectPartlyOutside overlaps the image in only 16 x 16 pixels, 8 x 8 of them opaque. RectOutside
// uses a fully opaque mask, so the empty mesh there can come only from the rect.
INSTANTIATE_TEST_SUITE_P(Shapes, AutoPolygonShapeTest,
    ::testing::Values(
        ShapeCase { "Square", [](int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24; }, Rect::ZERO, true },
        ShapeCase { "L",
            [](int x, int y) {
                return (x >= 4 && x < 10 && y >= 4 && y < 28) || (x >= 4 && x < 28 && y >= 22 && y < 28);
            },
            Rect::ZERO, true },
        ShapeCase { "Ring",
            [](int x, int y) {
                const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                // Compares squared distances, leaving a band between radius 6 and radius 12 around
                // (16, 16).
                return d < 144 && d > 36;
            },
            Rect::ZERO, true },
        ShapeCase { "Blank", [](int, int) { return false; }, Rect::ZERO, false },
        ShapeCase { "TouchingTheBorder", [](int x, int) { return x < 16; }, Rect::ZERO, true },
        ShapeCase { "CroppedRect", [](int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24; },
            Rect(4, 4, 16, 16), true },
        ShapeCase { "RectPartlyOutside", [](int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24; },
            Rect(16, 16, 100, 100), true },
        ShapeCase { "RectOutside", [](int, int) { return true; }, Rect(100, 100, 10, 10), false }),
    [](const ::testing::TestParamInfo<ShapeCase>& c) { return std::string(c.param.name); });

TEST_F(AutoPolygonTest, SquareMeshIsTheSquareGrownByTheMargin)
{
    AutoPolygon ap(mask([](int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24; }), "square");
    const engine::PolygonInfo info = ap.generateTriangles(Rect::ZERO, 2.0f, 0);
    // The traced square's corners lie on pixel corners; mitred by 2 on every side.
    EXPECT_NEAR(info.getArea(), 20.0 * 20.0, 20.0 * 4);
    // By the n - 2 rule, six triangles leave room for an outline of up to eight points.
    EXPECT_LE(info.getTrianglesCount(), 6u);
}

TEST_F(AutoPolygonTest, FilesAreDecodedAndOtherPixelFormatsConverted)
{
    testsupport::TempDir dir;
    engine::Image* rgba = mask([](int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24; });
    const std::string square = dir.str() + "square.png";
    const std::string rgb = dir.str() + "rgb.png";
    ASSERT_TRUE(rgba->saveToFile(square, false));
    // The second argument drops the alpha channel, so this file keeps no trace of which pixels
    // were transparent.
    ASSERT_TRUE(rgba->saveToFile(rgb, true));
    rgba->release();

    const engine::PolygonInfo fromFile = AutoPolygon::generatePolygon(square, Rect::ZERO, 1.0f, 0);
    // The opaque square alone covers 256, so a larger area shows that the margin was added.
    EXPECT_GT(fromFile.getArea(), 16.0f * 16.0f);
    EXPECT_EQ(fromFile.getFilename(), square);
    // Without alpha every pixel is opaque: the mesh is the whole image.
    const engine::PolygonInfo opaque = AutoPolygon::generatePolygon(rgb, Rect::ZERO, 1.0f, 0);
    // The square grown by 1 would cover about 18 x 18 = 324; passing 625 is possible only if the
    // transparent surroundings now count as opaque.
    EXPECT_GT(opaque.getArea(), 25.0f * 25.0f);
    // A file that cannot be found gives an empty mesh.
    const engine::PolygonInfo missing = AutoPolygon::generatePolygon(dir.str() + "none.png");
    EXPECT_EQ(missing.triangles.indexCount, 0);
}

} // namespace
