// Size and Rect: inclusive borders, intersections, merges; the affine transform functions.
#include "engine/math/CCAffineTransform.h"
#include "engine/math/CCGeometry.h"
#include "engine/math/CCMat4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

using namespace engine;

TEST(SizeTest, ToleranceAndArithmetic) {
    EXPECT_TRUE(Size(0.25f, 2).equals(Size(0.25f + 1e-7f, 2)));
    EXPECT_FALSE(Size(0, 0).equals(Size(1.1920929e-7f, 0)));
    EXPECT_EQ(Size(2, 4) * 0.5f + Size(1, 1) - Size(0.5f, 0), Size(1.5f, 3));
    EXPECT_TRUE(std::isinf((Size(1, 1) / 0.0f).width));
}

// Columns: rectangle, point, contained.
struct ContainsCase {
    Rect rect;
    Vec2 point;
    bool contained;
};

void PrintTo(const ContainsCase& c, std::ostream* out)
{
    *out << "point " << c.point.x << ", " << c.point.y << " in rect " << c.rect.origin.x << ", " << c.rect.origin.y
         << " " << c.rect.size.width << " x " << c.rect.size.height;
}

class RectContainsTest : public testing::TestWithParam<ContainsCase> {};

TEST_P(RectContainsTest, BordersAreInclusive) {
    const ContainsCase& c = GetParam();
    EXPECT_EQ(c.rect.containsPoint(c.point), c.contained);
}

INSTANTIATE_TEST_SUITE_P(Rect, RectContainsTest,
                         testing::Values(ContainsCase{Rect(1, 2, 10, 20), Vec2(1, 2), true},
                                         ContainsCase{Rect(1, 2, 10, 20), Vec2(11, 22), true},
                                         ContainsCase{Rect(1, 2, 10, 20), Vec2(11.001f, 22), false},
                                         ContainsCase{Rect(1, 2, 10, 20), Vec2(5, 1.999f), false},
                                         ContainsCase{Rect(0, 0, 0, 0), Vec2(0, 0), true}));

// Columns: a, b, whether they intersect (symmetric).
struct IntersectCase {
    Rect a;
    Rect b;
    bool intersects;
};

void PrintTo(const IntersectCase& c, std::ostream* out)
{
    *out << "rect " << c.a.origin.x << ", " << c.a.origin.y << " " << c.a.size.width << " x " << c.a.size.height
         << " and rect " << c.b.origin.x << ", " << c.b.origin.y << " " << c.b.size.width << " x " << c.b.size.height;
}

class RectIntersectTest : public testing::TestWithParam<IntersectCase> {};

TEST_P(RectIntersectTest, SharedEdgesAndCornersCount) {
    const IntersectCase& c = GetParam();
    EXPECT_EQ(c.a.intersectsRect(c.b), c.intersects);
    EXPECT_EQ(c.b.intersectsRect(c.a), c.intersects);
}

INSTANTIATE_TEST_SUITE_P(Rect, RectIntersectTest,
                         testing::Values(IntersectCase{Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), true},
                                         IntersectCase{Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), true},
                                         IntersectCase{Rect(0, 0, 10, 10), Rect(10, 10, 5, 5), true},
                                         IntersectCase{Rect(0, 0, 10, 10), Rect(10, 3, 0, 2), true},
                                         IntersectCase{Rect(0, 0, 10, 10), Rect(10.5f, 0, 5, 5), false},
                                         IntersectCase{Rect(0, 0, 10, 10), Rect(0, -6, 5, 5), false},
                                         IntersectCase{Rect(0, 0, 10, 10), Rect(2, 2, 1, 1), true}));

TEST(RectTest, IntersectsCircle) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.intersectsCircle(Vec2(5, 5), 1));
    EXPECT_TRUE(r.intersectsCircle(Vec2(13, 5), 3));  // touches the right edge
    EXPECT_FALSE(r.intersectsCircle(Vec2(13.1f, 5), 3));
    EXPECT_TRUE(r.intersectsCircle(Vec2(13, 14), 5)); // 3-4-5: touches the corner diagonally
    EXPECT_FALSE(r.intersectsCircle(Vec2(13, 14), 4.9f));
}

TEST(RectTest, MergeAndUnion) {
    Rect merged = Rect::ZERO;
    merged.merge(Rect(10, 10, 5, 5));
    EXPECT_EQ(merged, Rect(0, 0, 15, 15));
    EXPECT_EQ(Rect(10, 10, -5, -5).unionWithRect(Rect(0, 0, 1, 1)), Rect(0, 0, 10, 10));
    EXPECT_EQ(Rect(-2, 3, 1, 1).unionWithRect(Rect(4, -1, 1, 1)), Rect(-2, -1, 7, 5));
}

TEST(RectTest, EdgesAndTolerantEquality) {
    const Rect r(0.25f, 2, 10, -4);
    EXPECT_EQ(r.getMidX(), 5.25f);
    EXPECT_EQ(r.getMaxY(), -2);
    EXPECT_EQ(r.getMidY(), 0);
    EXPECT_TRUE(r.equals(Rect(0.25f + 1e-7f, 2, 10, -4)));
    EXPECT_FALSE(r.equals(Rect(0.25f, 2, 10.001f, -4)));
}

TEST(AffineTransformTest, InvertAndConcat) {
    const AffineTransform identity = AffineTransformMakeIdentity();
    EXPECT_TRUE(AffineTransformEquals(AffineTransformInvert(identity), identity));
    EXPECT_TRUE(AffineTransformEquals(AffineTransformInvert(AffineTransformMake(1, 0, 0, 1, 5, -3)),
                                      AffineTransformMake(1, 0, 0, 1, -5, 3)));

    // Concat applies t1 first: scale by 2, then move by (10, 0).
    const AffineTransform scale = AffineTransformMake(2, 0, 0, 2, 0, 0);
    const AffineTransform move = AffineTransformMake(1, 0, 0, 1, 10, 0);
    EXPECT_EQ(PointApplyAffineTransform(Vec2(1, 1), AffineTransformConcat(scale, move)), Vec2(12, 2));
    EXPECT_EQ(PointApplyAffineTransform(Vec2(1, 1), AffineTransformConcat(move, scale)), Vec2(22, 2));

    const AffineTransform t = AffineTransformRotate(AffineTransformTranslate(scale, 3, 4), 0.7f);
    const AffineTransform round = AffineTransformConcat(t, AffineTransformInvert(t));
    EXPECT_NEAR(round.a, 1, 1e-6f);
    EXPECT_NEAR(round.b, 0, 1e-6f);
    EXPECT_NEAR(round.tx, 0, 1e-5f);
    EXPECT_NEAR(round.ty, 0, 1e-5f);
}

TEST(AffineTransformTest, TranslateScaleRotateActInLocalSpace) {
    AffineTransform t = AffineTransformTranslate(AffineTransformMakeIdentity(), 10, 20);
    t = AffineTransformScale(t, 2, 3);
    t = AffineTransformRotate(t, std::numbers::pi_v<float> / 2);
    // (1, 0) is rotated to (0, 1), scaled to (0, 3), moved to (10, 23).
    const Vec2 p = PointApplyAffineTransform(Vec2(1, 0), t);
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(p.y, 23, 1e-5f);
    const Size s = SizeApplyAffineTransform(Size(1, 0), t);
    EXPECT_NEAR(s.width, 0, 1e-6f);
    EXPECT_NEAR(s.height, 3, 1e-6f);
}

TEST(AffineTransformTest, RectBoundsOfTransformedCorners) {
    const AffineTransform rotate = AffineTransformRotate(AffineTransformMakeIdentity(), std::numbers::pi_v<float> / 2);
    const Rect r = RectApplyAffineTransform(Rect(0, 0, 4, 2), rotate);
    EXPECT_NEAR(r.origin.x, -2, 1e-5f);
    EXPECT_NEAR(r.origin.y, 0, 1e-5f);
    EXPECT_NEAR(r.size.width, 2, 1e-5f);
    EXPECT_NEAR(r.size.height, 4, 1e-5f);

    Mat4 m;
    Mat4::createTranslation(5, 6, 7, &m);
    m.rotateZ(std::numbers::pi_v<float> / 2);
    const Rect viaMatrix = RectApplyTransform(Rect(0, 0, 4, 2), m);
    EXPECT_NEAR(viaMatrix.origin.x, 3, 1e-5f);
    EXPECT_NEAR(viaMatrix.origin.y, 6, 1e-5f);
    EXPECT_NEAR(viaMatrix.size.width, 2, 1e-5f);
    EXPECT_NEAR(viaMatrix.size.height, 4, 1e-5f);
    const Vec2 p = PointApplyTransform(Vec2(1, 0), m);
    EXPECT_NEAR(p.x, 5, 1e-5f);
    EXPECT_NEAR(p.y, 7, 1e-5f);
    EXPECT_EQ(TransformConcat(m, Mat4::IDENTITY), m);
}
