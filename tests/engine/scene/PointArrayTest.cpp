// Control-point lists and the cardinal spline point.
#include "engine/scene/CCPointArray.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::PointArray;
using engine::Vec2;

// Checks how a point list treats indexes outside its range and whether copies are separate, then
// evaluates one cardinal spline segment for several tensions. The spline cases keep the four
// control points fixed and vary only tension and t.
class PointArrayTest : public scenetest::SceneGraphTest {};

TEST_F(PointArrayTest, IndexAccessClampsAndEditsIgnoreOutOfRange) {
    PointArray* points = PointArray::create(0);
    // With no points there is nothing to clamp to, and reading gives the zero point.
    EXPECT_EQ(points->getControlPointAtIndex(3), Vec2(0, 0));
    points->addControlPoint(Vec2(1, 1));
    points->addControlPoint(Vec2(3, 3));
    points->insertControlPoint(Vec2(2, 2), 1);
    // Reads clamp: -4 gives the first point and 9 the last.
    EXPECT_EQ(points->getControlPointAtIndex(-4), Vec2(1, 1));
    EXPECT_EQ(points->getControlPointAtIndex(9), Vec2(3, 3));
    // With three points the valid indexes are 0 to 2, so 3 is just past the end and this edit,
    // like the removal at -1, changes nothing.
    points->replaceControlPoint(Vec2(9, 9), 3);
    points->removeControlPointAtIndex(-1);
    EXPECT_EQ(points->count(), 3);
    EXPECT_EQ(points->getControlPointAtIndex(1), Vec2(2, 2));

    PointArray* reversed = points->reverse();
    EXPECT_EQ(reversed->getControlPointAtIndex(0), Vec2(3, 3));
    PointArray* copy = points->clone();
    copy->replaceControlPoint(Vec2(7, 7), 0);
    EXPECT_EQ(points->getControlPointAtIndex(0), Vec2(1, 1)) << "a clone is independent";
    points->reverseInline();
    EXPECT_EQ(points->getControlPointAtIndex(0), Vec2(3, 3));
}

struct SplineCase {
    float tension;
    float t;
    Vec2 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplineCase.
void PrintTo(const SplineCase& c, std::ostream* out)
{
    *out << "tension " << c.tension << ", t " << c.t;
}

class CardinalSplineTest : public ::testing::TestWithParam<SplineCase> {};

TEST_P(CardinalSplineTest, PointOnTheCurve) {
    const SplineCase& c = GetParam();
    // At tension 0 and t 0.25 the blend of the end points gives y 0.15625, and the tangents of 0.5
    // add 0.046875, which makes 0.203125. At tension 1 the tangents vanish.
    const Vec2 p = engine::ccCardinalSplineAt(Vec2(0, 0), Vec2(1, 0), Vec2(2, 1), Vec2(3, 1), c.tension, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
}

// tension, t, expected point; the curve runs from p1 (1,0) to p2 (2,1)
INSTANTIATE_TEST_SUITE_P(Cases, CardinalSplineTest,
                         ::testing::Values(SplineCase{0.5f, 0.0f, {1, 0}}, SplineCase{0.5f, 1.0f, {2, 1}},
                                           SplineCase{1.0f, 0.5f, {1.5f, 0.5f}},  // straight segment
                                           SplineCase{0.5f, 0.5f, {1.5f, 0.5f}},  // symmetric points
                                           SplineCase{0.0f, 0.25f, {1.25f, 0.203125f}}));

}  // namespace
