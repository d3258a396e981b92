// Vectors: normalisation and equality tolerances, angles, colour unpacking and the 2D line tests.
#include "engine/math/CCVec2.h"
#include "engine/math/CCVec3.h"
#include "engine/math/CCVec4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

TEST(VectorNormalize, LeavesTinyAndUnitVectorsUntouched) {
    Vec2 zero;
    zero.normalize();
    EXPECT_EQ(zero, Vec2(0, 0));

    Vec2 tiny(1e-38f, 0.0f);
    tiny.normalize();
    EXPECT_EQ(tiny.x, 1e-38f);

    Vec3 axis(1, 0, 0);
    axis.normalize();
    EXPECT_EQ(axis, Vec3(1, 0, 0));

    Vec4 v(0, 3, 0, 4);
    EXPECT_EQ(v.getNormalized(), Vec4(0, 0.6f, 0, 0.8f));
    EXPECT_EQ(v, Vec4(0, 3, 0, 4)); // getNormalized works on a copy
}

TEST(VectorEquality, Vec2EqualsIsStrictAndFuzzyEqualsInclusive) {
    EXPECT_FALSE(Vec2(0, 0).equals(Vec2(1.1920929e-7f, 0)));
    EXPECT_TRUE(Vec2(0, 0).equals(Vec2(1e-7f, -1e-7f)));
    EXPECT_TRUE(Vec2(3, 4).fuzzyEquals(Vec2(3, 4), 0.0f));
    EXPECT_TRUE(Vec2(3, 4).fuzzyEquals(Vec2(3.5f, 3.5f), 0.5f));
    EXPECT_FALSE(Vec2(3, 4).fuzzyEquals(Vec2(3.5f, 3.49f), 0.5f));
}

TEST(VectorClamp, RaisesToMinThenLowersToMax) {
    Vec2 v(-5, 50);
    v.clamp(Vec2(0, 0), Vec2(10, 10));
    EXPECT_EQ(v, Vec2(0, 10));
    // min above max: the max wins
    Vec3 w(5, 5, 5);
    Vec3::clamp(w, Vec3(8, 8, 8), Vec3(2, 2, 2), &w);
    EXPECT_EQ(w, Vec3(2, 2, 2));
}

TEST(VectorAngles, UnsignedAndSigned) {
    const float halfPi = std::numbers::pi_v<float> / 2;
    EXPECT_FLOAT_EQ(Vec2::angleBetween(Vec2(1, 0), Vec2(0, 1)), halfPi);
    EXPECT_FLOAT_EQ(Vec2::angleBetween(Vec2(1, 0), Vec2(0, -1)), halfPi);
    // Parallel vectors: the tiny term keeps atan2 away from (0, 0) but the angle is 0.
    EXPECT_NEAR(Vec2::angleBetween(Vec2(2, 0), Vec2(5, 0)), 0.0f, 1e-30f);
    EXPECT_FLOAT_EQ(Vec2::angleBetween(Vec2(0, 0), Vec2(0, 0)), halfPi);
    EXPECT_FLOAT_EQ(Vec3::angleBetween(Vec3(1, 0, 0), Vec3(0, 0, 3)), halfPi);
    EXPECT_FLOAT_EQ(Vec4::angleBetween(Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0)), halfPi);
    EXPECT_FLOAT_EQ(Vec4::angleBetween(Vec4(1, 0, 0, 0), Vec4(-1, 0, 0, 0)), std::numbers::pi_v<float>);

    EXPECT_FLOAT_EQ(Vec2(1, 0).signedAngleTo(Vec2(0, 5)), halfPi);
    EXPECT_FLOAT_EQ(Vec2(1, 0).signedAngleTo(Vec2(0, -5)), -halfPi);
    EXPECT_EQ(Vec2(1, 0).signedAngleTo(Vec2(1, 1e-9f)), 0.0f);
}

TEST(VectorRotate, AroundPointCounterClockwise) {
    const float halfPi = std::numbers::pi_v<float> / 2;
    const Vec2 p = Vec2(2, 1).rotatedAround(Vec2(1, 1), halfPi);
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 2.0f, 1e-6f);
    Vec2 q(1, 0);
    q.rotateAround(Vec2::ZERO, halfPi);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);
}

TEST(VectorCross, RightHandedAndAliasSafe) {
    Vec3 x(1, 0, 0);
    x.cross(Vec3(0, 1, 0));
    EXPECT_EQ(x, Vec3(0, 0, 1));
    Vec3 a(1, 2, 3);
    Vec3::cross(a, Vec3(4, 5, 6), &a);
    EXPECT_EQ(a, Vec3(-3, 6, -3));
}

TEST(VectorFromColor, UnpacksBytes) {
    const Vec3 rgb = Vec3::fromColor(0xFF8000);
    EXPECT_FLOAT_EQ(rgb.x, 1.0f);
    EXPECT_NEAR(rgb.y, 0.50196f, 1e-5f);
    EXPECT_FLOAT_EQ(rgb.z, 0.0f);
    const Vec4 rgba = Vec4::fromColor(0xFF000080u);
    EXPECT_EQ(rgba.x, 1.0f);
    EXPECT_EQ(rgba.y, 0.0f);
    EXPECT_EQ(rgba.z, 0.0f);
    EXPECT_NEAR(rgba.w, 0.50196f, 1e-5f);
}

TEST(VectorSmooth, MovesPartOfTheWayOnlyForPositiveTime) {
    Vec3 v(0, 0, 0);
    v.smooth(Vec3(10, 20, 30), 1.0f, 1.0f);
    EXPECT_EQ(v, Vec3(5, 10, 15));
    v.smooth(Vec3(100, 100, 100), 0.0f, 1.0f);
    EXPECT_EQ(v, Vec3(5, 10, 15));
}

// Columns: A, B (first line), C, D (second line), expected isLineIntersect, isSegmentIntersect,
// isLineParallel, isLineOverlap.
struct LineCase {
    const char* name;
    Vec2 a, b, c, d;
    bool lineIntersect, segmentIntersect, parallel, overlap;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, Classifies) {
    const LineCase& k = GetParam();
    float s = -99.0f;
    float t = -99.0f;
    EXPECT_EQ(Vec2::isLineIntersect(k.a, k.b, k.c, k.d, &s, &t), k.lineIntersect);
    if (!k.lineIntersect) {
        EXPECT_EQ(s, -99.0f);
        EXPECT_EQ(t, -99.0f);
        EXPECT_EQ(Vec2::getIntersectPoint(k.a, k.b, k.c, k.d), Vec2::ZERO);
    }
    EXPECT_EQ(Vec2::isSegmentIntersect(k.a, k.b, k.c, k.d), k.segmentIntersect);
    EXPECT_EQ(Vec2::isLineParallel(k.a, k.b, k.c, k.d), k.parallel);
    EXPECT_EQ(Vec2::isLineOverlap(k.a, k.b, k.c, k.d), k.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Vec2, LineTest,
    testing::Values(LineCase{"Crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true, false, false},
                    LineCase{"CrossingBeyondSegments", {0, 0}, {1, 1}, {0, 4}, {4, 0}, true, false, false, false},
                    LineCase{"TouchAtEndPoint", {0, 0}, {1, 0}, {1, 0}, {1, 5}, true, true, false, false},
                    LineCase{"Parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, false, true, false},
                    LineCase{"Collinear", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false, false, true},
                    LineCase{"Identical", {0, 0}, {1, 1}, {0, 0}, {1, 1}, false, false, false, true},
                    LineCase{"DegenerateFirst", {1, 1}, {1, 1}, {0, 0}, {2, 2}, false, false, false, false}),
    [](const testing::TestParamInfo<LineCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LineIntersect, ParametersAndPoint) {
    float s = 0.0f;
    float t = 0.0f;
    ASSERT_TRUE(Vec2::isLineIntersect(Vec2(0, 0), Vec2(4, 0), Vec2(1, -1), Vec2(1, 1), &s, &t));
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(Vec2::getIntersectPoint(Vec2(0, 0), Vec2(4, 0), Vec2(1, -1), Vec2(1, 1)), Vec2(1, 0));
}

TEST(SegmentOverlap, AxisOverlapIncludesTouchingEnds) {
    float start = 0.0f;
    float end = 0.0f;
    EXPECT_TRUE(Vec2::overlapOnAxis(3, 0, 2, 5, &start, &end));
    EXPECT_EQ(start, 2.0f);
    EXPECT_EQ(end, 3.0f);
    EXPECT_TRUE(Vec2::overlapOnAxis(0, 1, 1, 2, &start, &end));
    EXPECT_EQ(start, 1.0f);
    EXPECT_EQ(end, 1.0f);
    EXPECT_FALSE(Vec2::overlapOnAxis(0, 1, 1.5f, 2));

    Vec2 s;
    Vec2 e;
    EXPECT_TRUE(Vec2::isSegmentOverlap(Vec2(0, 0), Vec2(4, 4), Vec2(6, 6), Vec2(2, 2), &s, &e));
    EXPECT_EQ(s, Vec2(2, 2));
    EXPECT_EQ(e, Vec2(4, 4));
    // Collinear but apart.
    EXPECT_FALSE(Vec2::isSegmentOverlap(Vec2(0, 0), Vec2(1, 1), Vec2(2, 2), Vec2(3, 3)));
}
