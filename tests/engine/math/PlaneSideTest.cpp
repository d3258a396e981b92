// The plane's scene-graph names: building from points, normal and distance, normal and point;
// signed distance and side with no tolerance band.
#include "engine/math/CCPlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Plane;
using engine::PlaneSide;
using engine::Vec3;

void expectPlane(const Plane& p, const Vec3& normal, float distance) {
    EXPECT_NEAR(p.normal.x, normal.x, 1e-6f);
    EXPECT_NEAR(p.normal.y, normal.y, 1e-6f);
    EXPECT_NEAR(p.normal.z, normal.z, 1e-6f);
    EXPECT_NEAR(p.dist, distance, 1e-6f);
}

TEST(PlaneSideTest, DefaultPlaneSides) {
    const Plane p;
    EXPECT_EQ(p.sideOfPoint(Vec3(0, 0, 1)), PlaneSide::IN_FRONT);
    EXPECT_EQ(p.sideOfPoint(Vec3(0, 0, -1)), PlaneSide::BEHIND);
    EXPECT_EQ(p.sideOfPoint(Vec3(5, -3, 0)), PlaneSide::ON_PLANE);
    EXPECT_EQ(p.sideOfPoint(Vec3(0, 0, 1e-30f)), PlaneSide::IN_FRONT) << "no tolerance band";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(p.sideOfPoint(Vec3(0, 0, nan)), PlaneSide::ON_PLANE);
    EXPECT_FLOAT_EQ(p.distanceToPoint(Vec3(1, 2, 3)), 3.0f);
}

TEST(PlaneSideTest, BuildingForms) {
    Plane p;
    p.initWithPoints(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0));
    expectPlane(p, Vec3(0, 0, 1), 0);
    p.initWithPoints(Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0));
    expectPlane(p, Vec3(0, 0, -1), 0);
    p.initWithPoints(Vec3(0, 0, 5), Vec3(1, 0, 5), Vec3(0, 1, 5));
    expectPlane(p, Vec3(0, 0, 1), 5);
    EXPECT_FLOAT_EQ(p.distanceToPoint(Vec3(2, 2, 7)), 2.0f);
    p.initWithPoints(Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(2, 2, 2));
    expectPlane(p, Vec3(0, 0, 0), 0);
    EXPECT_EQ(p.sideOfPoint(Vec3(4, 5, 6)), PlaneSide::ON_PLANE);

    p.initWithNormalAndDistance(Vec3(0, 0, 2), 4);
    expectPlane(p, Vec3(0, 0, 1), 2);
    p.initWithNormalAndDistance(Vec3(3, 0, 4), 10);
    expectPlane(p, Vec3(0.6f, 0, 0.8f), 2);
    p.initWithNormalAndDistance(Vec3(0, 0, 1), 3.3f);
    EXPECT_EQ(p.dist, 3.3f) << "a unit normal keeps the distance as given";

    p.initWithNormalAndPoint(Vec3(0, 3, 0), Vec3(7, 2, -1));
    expectPlane(p, Vec3(0, 1, 0), 2);
    p.initWithNormalAndPoint(Vec3(0, 0, 0), Vec3(7, 2, -1));
    expectPlane(p, Vec3(0, 0, 0), 0);
}

}  // namespace
