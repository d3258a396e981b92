// Quaternion: products, inversion tolerance, axis-angle round trip and the interpolations.
#include "engine/math/CCMat4.h"
#include "engine/math/CCQuaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

using engine::Mat4;
using engine::Quaternion;
using engine::Vec3;

namespace {

constexpr float kQuaternionPi = std::numbers::pi_v<float>;

void expectNear(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

float norm(const Quaternion& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

} // namespace

TEST(Quaternion, DefaultsAndConstants) {
    EXPECT_TRUE(Quaternion().isIdentity());
    EXPECT_TRUE(Quaternion::identity().isIdentity());
    EXPECT_EQ(Quaternion::zero(), Quaternion(0, 0, 0, 0));
    EXPECT_EQ(&Quaternion::identity(), &Quaternion::identity());
}

TEST(Quaternion, ProductComposesRotations) {
    const Quaternion a(Vec3(0, 0, 1), kQuaternionPi / 2);
    const Quaternion b(Vec3(1, 0, 0), kQuaternionPi / 2);
    Mat4 ma;
    Mat4 mb;
    Mat4 mab;
    Mat4::createRotation(a, &ma);
    Mat4::createRotation(b, &mb);
    Mat4::createRotation(a * b, &mab);
    const Mat4 expected = ma * mb;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(mab.m[i], expected.m[i], 1e-6f) << i;

    Quaternion inPlace = a;
    inPlace.multiply(b);
    EXPECT_EQ(inPlace, a * b);
    // Hamilton: i * j = k.
    EXPECT_EQ(Quaternion(1, 0, 0, 0) * Quaternion(0, 1, 0, 0), Quaternion(0, 0, 1, 0));
}

TEST(Quaternion, InverseTolerancesOnSquaredNorm) {
    Quaternion unit(0, 0.6f, 0, 0.8f);
    ASSERT_TRUE(unit.inverse());
    EXPECT_EQ(unit.w, 0.8f);
    EXPECT_NEAR(unit.y, -0.6f, 1e-6f);

    Quaternion twice(0, 0, 0, 2);
    ASSERT_TRUE(twice.inverse());
    EXPECT_EQ(twice, Quaternion(-0.0f, -0.0f, -0.0f, 0.5f));

    // Norm 0.0005 is above 1e-6 but its square is not.
    Quaternion small(0, 0, 0, 0.0005f);
    EXPECT_FALSE(small.inverse());
    EXPECT_EQ(small, Quaternion(0, 0, 0, 0.0005f));
    EXPECT_EQ(small.getInversed(), small);

    Quaternion q(Vec3(1, 2, 3), 0.9f);
    expectNear(q * q.getInversed(), Quaternion::identity());
}

TEST(Quaternion, AxisAngleRoundTrip) {
    const Quaternion q(Vec3(0, 3, 4), 1.5f);
    Vec3 axis;
    EXPECT_NEAR(q.toAxisAngle(&axis), 1.5f, 1e-5f);
    EXPECT_NEAR(axis.y, 0.6f, 1e-6f);
    EXPECT_NEAR(axis.z, 0.8f, 1e-6f);

    Quaternion scaled(q.x * 3, q.y * 3, q.z * 3, q.w * 3);
    EXPECT_NEAR(scaled.toAxisAngle(&axis), 1.5f, 1e-5f);
    scaled.normalize();
    EXPECT_NEAR(norm(scaled), 1.0f, 1e-6f);
}

TEST(Quaternion, FromRotationMatrix) {
    Mat4 m;
    Mat4::createRotationY(0.4f, &m);
    m.m[12] = 9; // translation is ignored
    expectNear(Quaternion(m), Quaternion(Vec3(0, 1, 0), 0.4f));
}

TEST(Quaternion, LerpEndsAreExact) {
    const Quaternion a(0.1f, 0.2f, 0.3f, 0.9f);
    const Quaternion b(-0.3f, 0.5f, 0.1f, 0.7f);
    Quaternion r;
    Quaternion::lerp(a, b, 0.0f, &r);
    EXPECT_EQ(r, a);
    Quaternion::lerp(a, b, 1.0f, &r);
    EXPECT_EQ(r, b);
    Quaternion::lerp(a, b, 0.5f, &r);
    expectNear(r, Quaternion(-0.1f, 0.35f, 0.2f, 0.8f), 1e-6f);
}

// Columns: angle of q2 about z (q1 is the identity), t; the fast slerp must match the exact one.
struct SlerpCase {
    float angle;
    float t;
};

void PrintTo(const SlerpCase& c, std::ostream* out)
{
    *out << "angle " << c.angle << ", t " << c.t;
}

class SlerpTest : public testing::TestWithParam<SlerpCase> {};

TEST_P(SlerpTest, MatchesExactSphericalInterpolation) {
    const auto [angle, t] = GetParam();
    const Quaternion q1;
    const Quaternion q2(Vec3(0, 0, 1), angle);
    Quaternion fast;
    Quaternion::slerp(q1, q2, t, &fast);
    Quaternion exact;
    Quaternion::slerpForSquad(q1, q2, t, &exact);
    expectNear(fast, exact, 2e-4f);
    expectNear(fast, Quaternion(Vec3(0, 0, 1), angle * t), 2e-4f);
}

INSTANTIATE_TEST_SUITE_P(Quaternion, SlerpTest,
                         testing::Values(SlerpCase{0.5f, 0.25f}, SlerpCase{1.0f, 0.5f}, SlerpCase{2.0f, 0.1f},
                                         SlerpCase{2.5f, 0.75f}, SlerpCase{3.0f, 0.9f}));

TEST(QuaternionSlerp, EndsAndOppositeSign) {
    const Quaternion q(Vec3(1, 1, 0), 0.8f);
    const Quaternion other(Vec3(0, 1, 0), 0.3f);
    Quaternion r;
    Quaternion::slerp(q, other, 0.0f, &r);
    EXPECT_EQ(r, q);
    Quaternion::slerp(q, other, 1.0f, &r);
    EXPECT_EQ(r, other);
    Quaternion::slerp(q, q, 0.4f, &r);
    EXPECT_EQ(r, q);

    // q and -q are the same rotation: the arc folds and every inner t yields -q.
    const Quaternion minus(-q.x, -q.y, -q.z, -q.w);
    for (float t : {0.1f, 0.5f, 0.9f}) {
        Quaternion::slerp(q, minus, t, &r);
        expectNear(r, minus, 1e-3f);
        EXPECT_NEAR(norm(r), 1.0f, 1e-3f);
    }
}

TEST(QuaternionSlerp, ForSquadDegenerateAndSquadEnds) {
    const Quaternion q(Vec3(1, 0, 0), 0.5f);
    Quaternion r;
    Quaternion::slerpForSquad(q, q, 0.5f, &r);
    EXPECT_EQ(r, q);

    const Quaternion a;
    const Quaternion b(Vec3(0, 1, 0), 1.0f);
    // At t = 0 and t = 1 the blend weight 2t(1 - t) is 0, so squad returns the q1-q2 slerp.
    Quaternion::squad(a, b, Quaternion(Vec3(1, 0, 0), 1.0f), Quaternion(Vec3(0, 0, 1), 1.0f), 1.0f, &r);
    expectNear(r, b);
}
