// The nine-slice sprite: mesh positions and texture coordinates for thirds, trimmed frames, a
// target narrower than its caps, one stretched quad, a nine-patch image; and its corners on screen.
#include "engine/ui/UIScale9Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrame.h"
#include "tests/engine/scene/SceneGLFixture.h"

using namespace engine;
using engine::ui::Scale9Sprite;
using testsupport::Rgba;

namespace {

// Checks the sliced mesh as numbers first and as pixels last. ninePatchColours gives corners,
// edges and centre their own colours, and build runs a visit so that the mesh exists before it is
// read. The four column and row helpers reduce the mesh to its grid lines, in points or in texture
// coordinates, which FloatsNear compares with values worked out by hand. A mesh has to be built
// again after a change of size or rendering type before its numbers are read.
class Scale9SpriteTest : public scenetest::SceneGLTest {
protected:
    // A 30 x 30 texture: red 10-pixel corners, green edges, a blue centre.
    Texture2D* ninePatchColours()
    {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const bool edgeX = x < 10 || x >= 20;
                const bool edgeY = y < 10 || y >= 20;
                // Inside both border bands is a corner, inside exactly one is an edge, inside
                // neither is the centre. The pattern is symmetric, so it looks the same upside
                // down.
                const unsigned char r = edgeX && edgeY ? 255 : 0;
                const unsigned char g = edgeX != edgeY ? 255 : 0;
                const unsigned char b = !edgeX && !edgeY ? 255 : 0;
                rgba.insert(rgba.end(), { r, g, b, 255 });
            }
        }
        return texture(30, 30, rgba);
    }
    // Builds the mesh as a visit does (the drawing itself goes nowhere).
    static void build(Scale9Sprite* s) { s->visit(nullptr, Mat4::IDENTITY, 0); }

    static std::vector<float> columnXs(const Scale9Sprite* s)
    {
        const auto& t = s->getSliceTriangles();
        // 16 vertices form a 4 x 4 grid, otherwise the mesh is one quad of 2 x 2. Vertices run row
        // by row from the bottom, so the first n give the column positions.
        const int n = t.vertCount == 16 ? 4 : 2;
        std::vector<float> xs;
        for (int i = 0; i < n; ++i)
            xs.push_back(t.verts[i].vertices.x);
        return xs;
    }
    static std::vector<float> rowYs(const Scale9Sprite* s)
    {
        const auto& t = s->getSliceTriangles();
        const int n = t.vertCount == 16 ? 4 : 2;
        std::vector<float> ys;
        // Steps by a whole row to take the leftmost vertex of each.
        for (int j = 0; j < n; ++j)
            ys.push_back(t.verts[j * n].vertices.y);
        return ys;
    }
    static std::vector<float> columnUs(const Scale9Sprite* s)
    {
        const auto& t = s->getSliceTriangles();
        const int n = t.vertCount == 16 ? 4 : 2;
        std::vector<float> us;
        for (int i = 0; i < n; ++i)
            us.push_back(t.verts[i].texCoords.u);
        return us;
    }
    static std::vector<float> rowVs(const Scale9Sprite* s)
    {
        const auto& t = s->getSliceTriangles();
        const int n = t.vertCount == 16 ? 4 : 2;
        std::vector<float> vs;
        for (int j = 0; j < n; ++j)
            vs.push_back(t.verts[j * n].texCoords.v);
        return vs;
    }
};

MATCHER_P(FloatsNear, expected, "")
{
    // The lengths are compared first, so the loop can index both lists.
    if (arg.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        if (std::fabs(arg[i] - expected[i]) > 1e-4f)
            return false;
    }
    return true;
}

using Floats = std::vector<float>;

TEST_F(Scale9SpriteTest, NoInsetsCutTheImageIntoThirds)
{
    auto* s = Scale9Sprite::create();
    ASSERT_TRUE(s->init(Sprite::createWithTexture(ninePatchColours()), Rect::ZERO, Rect::ZERO));
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
    s->setContentSize(Size(60, 90));
    build(s);
    ASSERT_EQ(s->getSliceTriangles().vertCount, 16);
    // Nine cells of two triangles each, 9 * 6.
    ASSERT_EQ(s->getSliceTriangles().indexCount, 54);
    // The caps keep their 10 points while the centre takes the rest: 60 - 20 = 40 across and 90 -
    // 20 = 70 up.
    EXPECT_THAT(columnXs(s), FloatsNear(Floats { 0, 10, 50, 60 }));
    EXPECT_THAT(rowYs(s), FloatsNear(Floats { 0, 10, 80, 90 }));
    EXPECT_THAT(columnUs(s), FloatsNear(Floats { 0, 1.0f / 3, 2.0f / 3, 1 }));
    // v runs down the image while y runs up, so the bottom row starts at 1.
    EXPECT_THAT(rowVs(s), FloatsNear(Floats { 1, 2.0f / 3, 1.0f / 3, 0 }));
    const unsigned short* idx = s->getSliceTriangles().indices;
    // The first cell uses vertices 0 and 1 of the bottom row and 4 and 5 of the row above. The
    // exact order is checked, so a change of winding fails here.
    EXPECT_EQ(std::vector<unsigned short>(idx, idx + 6), (std::vector<unsigned short> { 4, 0, 5, 1, 5, 0 }));
}

TEST_F(Scale9SpriteTest, TargetNarrowerThanCapsScalesTheCaps)
{
    auto* s = Scale9Sprite::create();
    ASSERT_TRUE(s->init(Sprite::createWithTexture(ninePatchColours()), Rect::ZERO, Rect::ZERO));
    s->setContentSize(Size(12, 5));
    build(s);
    // Two caps of 10 must fit into 12, so both shrink by 12 / 20 to 6 and the centre has no width.
    // Vertically the factor is 5 / 20, which gives 2.5.
    EXPECT_THAT(columnXs(s), FloatsNear(Floats { 0, 6, 6, 12 }));
    EXPECT_THAT(rowYs(s), FloatsNear(Floats { 0, 2.5f, 2.5f, 5 }));
}

TEST_F(Scale9SpriteTest, TrimReachingIntoACapClampsItAndShrinksTheCentre)
{
    // 15 pixels of a 30-pixel-wide original, its centre 7.5 pixels right of the original's.
    SpriteFrame* frame
        = SpriteFrame::createWithTexture(ninePatchColours(), Rect(0, 0, 15, 30), false, Vec2(7.5f, 0), Size(30, 30));
    auto* s = Scale9Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(s, nullptr);
    s->setContentSize(Size(60, 30));
    build(s);
    // The left trim of 15 covers the 10-pixel cap and 5 pixels of the centre (4 points each).
    EXPECT_THAT(columnUs(s), FloatsNear(Floats { 0, 0, 5.0f / 30, 15.0f / 30 }));
    // The centre's 10 pixels stretch over 40 points. Its first 5 are trimmed away, so drawing
    // starts at 10 + 5 * 4 = 30; the other 5 reach 50 and the right cap ends at 60. The left cap
    // has nothing to show, hence the doubled 30.
    EXPECT_THAT(columnXs(s), FloatsNear(Floats { 30, 30, 50, 60 }));

    // As one quad the whole 30-pixel original is stretched by 60 / 30, so the 15 trimmed pixels
    // become 30 empty points on the left.
    s->setRenderingType(Scale9Sprite::RenderingType::SIMPLE);
    build(s);
    ASSERT_EQ(s->getSliceTriangles().vertCount, 4);
    ASSERT_EQ(s->getSliceTriangles().indexCount, 6);
    EXPECT_THAT(columnXs(s), FloatsNear(Floats { 30, 60 })) << "the trim margin stretched by 2";
    EXPECT_THAT(rowYs(s), FloatsNear(Floats { 0, 30 }));
    EXPECT_THAT(columnUs(s), FloatsNear(Floats { 0, 15.0f / 30 }));
}

TEST_F(Scale9SpriteTest, NinePatchImageDropsItsMarkerBorder)
{
    Texture2D* tex = texture(12, 12, std::vector<unsigned char>(12 * 12 * 4, 255));
    // The insets are registered on the texture before init, which itself is given only zero
    // rectangles.
    tex->addSpriteFrameCapInset(nullptr, Rect(3, 3, 4, 4));
    auto* s = Scale9Sprite::create();
    ASSERT_TRUE(s->init(Sprite::createWithTexture(tex), Rect::ZERO, Rect::ZERO));
    // One pixel of border goes on each side, 12 - 2 = 10. The insets are measured without it: 3 +
    // 4 + 3 = 10.
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    EXPECT_EQ(s->getCapInsets(), Rect(3, 3, 4, 4));
    build(s);
    // The columns start at 1.3 pixels and then advance by the same 3, 4 and 3 pixels as the
    // insets.
    EXPECT_THAT(columnUs(s), FloatsNear(Floats { 1.3f / 12, 4.3f / 12, 8.3f / 12, 11.3f / 12 }));
    EXPECT_THAT(columnXs(s), FloatsNear(Floats { 0, 3, 7, 10 }));
}

TEST_F(Scale9SpriteTest, ZeroCentreGivesNoNaN)
{
    SpriteFrame* frame
        = SpriteFrame::createWithTexture(ninePatchColours(), Rect(0, 0, 15, 30), false, Vec2(7.5f, 0), Size(30, 30));
    // The left cap is 12 pixels wide and the centre 0, so the trim of 15 passes both and goes 3
    // pixels into the right cap. A stretch factor taken from the centre's width would divide by
    // zero.
    auto* s = Scale9Sprite::createWithSpriteFrame(frame, Rect(12, 10, 0, 10));
    ASSERT_NE(s, nullptr);
    s->setContentSize(Size(60, 30));
    build(s);
    for (float x : columnXs(s))
        EXPECT_FALSE(std::isnan(x) || std::isinf(x));
}

TEST_F(Scale9SpriteTest, FlipKeepsScalePositiveAndSameSizeKeepsTheMesh)
{
    auto* s = Scale9Sprite::create();
    ASSERT_TRUE(s->init(Sprite::createWithTexture(ninePatchColours()), Rect::ZERO, Rect::ZERO));
    s->setScale(2.0f);
    s->setFlippedX(true);
    EXPECT_FLOAT_EQ(s->getScaleX(), 2.0f);
    // The qualified call skips the sprite's own getter and reads the node's stored scale, where
    // the flip appears as a minus sign. Setting the scale to 3 while flipped must keep that sign.
    EXPECT_FLOAT_EQ(s->Node::getScaleX(), -2.0f);
    s->setScaleX(3.0f);
    EXPECT_FLOAT_EQ(s->Node::getScaleX(), -3.0f);

    build(s);
    // Kept to compare addresses: setting the size it already has must leave the same vertex buffer
    // in place.
    const V3F_C4B_T2F* mesh = s->getSliceTriangles().verts;
    s->setContentSize(s->getContentSize());
    build(s);
    EXPECT_EQ(s->getSliceTriangles().verts, mesh) << "not rebuilt";
}

TEST_F(Scale9SpriteTest, CornersDrawUnscaled)
{
    auto* s = Scale9Sprite::create();
    ASSERT_TRUE(s->init(Sprite::createWithTexture(ninePatchColours()), Rect::ZERO, Rect::ZERO));
    // With the anchor at the corner, the sprite covers x 100 to 190 and y 100 to 160.
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(100, 100);
    s->setContentSize(Size(90, 60));
    drawNode(s);
    constexpr Rgba red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, blue { 0, 0, 255, 255 };
    // Points are taken close to both sides of the cap lines at 110, 150 and 180. A plainly
    // stretched image would have corners 30 wide, and (112, 105) would be red. The last point lies
    // outside the sprite and stays empty.
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(),
        { { 101, 101, red }, { 108, 108, red }, { 112, 105, green }, { 105, 112, green }, { 145, 130, blue },
            { 181, 151, red }, { 188, 158, red }, { 178, 158, green }, { 195, 130, { 0, 0, 0, 0 } } }));
}

} // namespace
