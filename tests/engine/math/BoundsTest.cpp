// Planes and frustum culling of axis-aligned and oriented boxes.
#include "engine/math/CCAABB.h"
#include "engine/math/CCFrustum.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCOBB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace engine;

TEST(PlaneTest, Construction) {
    const Plane byDefault;
    EXPECT_EQ(byDefault.normal, Vec3(0, 0, 1));
    EXPECT_EQ(byDefault.dist, 0);

    // Counter-clockwise seen from +z: the normal points to +z.
    const Plane byPoints(Vec3(0, 0, 2), Vec3(1, 0, 2), Vec3(1, 1, 2));
    EXPECT_EQ(byPoints.normal, Vec3(0, 0, 1));
    EXPECT_EQ(byPoints.dist, 2);

    const Plane scaled(Vec3(0, 4, 0), 8.0f);
    EXPECT_EQ(scaled.normal, Vec3(0, 1, 0));
    EXPECT_EQ(scaled.dist, 2);

    const Plane byPoint(Vec3(3, 0, 0), Vec3(5, 7, 9));
    EXPECT_EQ(byPoint.normal, Vec3(1, 0, 0));
    EXPECT_EQ(byPoint.dist, 5);
}

TEST(PlaneTest, SideAndDistance) {
    const Plane p(Vec3(0, 0, 1), 2.0f);
    EXPECT_EQ(p.dist2Plane(Vec3(9, 9, 5)), 3);
    EXPECT_EQ(p.getSide(Vec3(0, 0, 3)), PointSide::FRONT_PLANE);
    EXPECT_EQ(p.getSide(Vec3(0, 0, 1)), PointSide::BEHIND_PLANE);
    EXPECT_EQ(p.getSide(Vec3(7, -7, 2)), PointSide::IN_PLANE);
}

namespace {

// An orthographic camera looking down -z: visible x and y in [0, 100], z in [-10, -1].
Frustum makeFrustum(bool clipZ) {
    Mat4 projection;
    Mat4::createOrthographic(0, 100, 0, 100, 1, 10, &projection);
    Frustum frustum;
    frustum.setClipZ(clipZ);
    EXPECT_TRUE(frustum.initFrustum(projection));
    return frustum;
}

} // namespace

// Columns: box, culled with near/far clipping, culled without it.
struct CullCase {
    const char* name;
    AABB box;
    bool outWithClipZ;
    bool outWithoutClipZ;
};

void PrintTo(const CullCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrustumCullTest : public testing::TestWithParam<CullCase> {};

TEST_P(FrustumCullTest, AxisAlignedAndOrientedAgree) {
    const CullCase& c = GetParam();
    const Frustum clipped = makeFrustum(true);
    const Frustum unclipped = makeFrustum(false);
    EXPECT_EQ(clipped.isOutOfFrustum(c.box), c.outWithClipZ);
    EXPECT_EQ(unclipped.isOutOfFrustum(c.box), c.outWithoutClipZ);

    OBB obb;
    obb.center = (c.box.min + c.box.max) * 0.5f;
    obb.extents = (c.box.max - c.box.min) * 0.5f;
    EXPECT_EQ(clipped.isOutOfFrustum(obb), c.outWithClipZ);
    EXPECT_EQ(unclipped.isOutOfFrustum(obb), c.outWithoutClipZ);
}

INSTANTIATE_TEST_SUITE_P(
    Frustum, FrustumCullTest,
    testing::Values(CullCase{"Inside", AABB(Vec3(10, 10, -5), Vec3(20, 20, -4)), false, false},
                    CullCase{"StraddlesLeft", AABB(Vec3(-5, 10, -5), Vec3(5, 20, -4)), false, false},
                    CullCase{"TouchesTop", AABB(Vec3(10, 100, -5), Vec3(20, 110, -4)), false, false},
                    CullCase{"Left", AABB(Vec3(-20, 10, -5), Vec3(-10, 20, -4)), true, true},
                    CullCase{"Above", AABB(Vec3(10, 101, -5), Vec3(20, 120, -4)), true, true},
                    CullCase{"BeyondFar", AABB(Vec3(10, 10, -30), Vec3(20, 20, -20)), true, false},
                    CullCase{"BeforeNear", AABB(Vec3(10, 10, 0), Vec3(20, 20, 5)), true, false}),
    [](const testing::TestParamInfo<CullCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FrustumTest, UninitialisedCullsNothing) {
    const Frustum frustum;
    EXPECT_FALSE(frustum.isOutOfFrustum(AABB(Vec3(1e6f, 1e6f, 1e6f), Vec3(2e6f, 2e6f, 2e6f))));
    OBB far;
    far.center = Vec3(1e6f, 0, 0);
    EXPECT_FALSE(frustum.isOutOfFrustum(far));
}

TEST(FrustumTest, RotatedBoxUsesItsAxes) {
    const Frustum frustum = makeFrustum(true);
    // A thin box left of the view, rotated 45 degrees about z: its corner reaches x = -10 + 10 * sqrt(2) > 0.
    OBB obb;
    obb.center = Vec3(-10, 50, -5);
    const float h = std::sqrt(0.5f);
    obb.xAxis = Vec3(h, h, 0);
    obb.yAxis = Vec3(-h, h, 0);
    obb.extents = Vec3(20, 1, 1);
    EXPECT_FALSE(frustum.isOutOfFrustum(obb));
    obb.extents = Vec3(10, 1, 1);
    EXPECT_TRUE(frustum.isOutOfFrustum(obb));
}
