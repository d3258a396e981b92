// Camera actions: the orbit's eye over time, NaN arguments taken from the current eye, the look-at
// transform pivoting about the anchor point, and the plain camera's clone.
#include "engine/actions/CCActionCamera.h"
#include "engine/math/CCMat4.h"
#include "tests/engine/actions/ActionTestSupport.h"

#include <cfloat>
#include <cmath>

namespace {

using engine::OrbitCamera;
using engine::Vec3;

// Drives the camera actions by hand: startWithTarget binds a fixture node, update(t) places the
// eye, and the tests read the eye or the node's transform. The orbit's radius is counted in units
// of FLT_EPSILON, so the eyes compared here are tiny. One test turns the eye into a matrix and
// follows points through it, and the last contrasts the plain camera, whose eye is set directly.
// startWithTarget comes before update.
class CameraActionTest : public actiontest::ActionFixture { };

TEST_F(CameraActionTest, OrbitHalfWayPutsTheEyeOnTheXAxis)
{
    OrbitCamera* orbit = OrbitCamera::create(1.0f, 1, 0, 0, 180, 0, 0);
    orbit->startWithTarget(node);
    orbit->update(0.5f);
    const Vec3 eye = orbit->getEye();
    // The eye is only about 1.2e-7 long, so the tolerance is a thousandth of that; an ordinary
    // 1e-4 would accept a zero eye too.
    EXPECT_NEAR(eye.x, FLT_EPSILON, FLT_EPSILON * 1e-3f);
    EXPECT_NEAR(eye.y, 0.0f, FLT_EPSILON * 1e-3f);
    EXPECT_NEAR(eye.z, 0.0f, FLT_EPSILON * 1e-3f);
    OrbitCamera* copy = orbit->clone();
    EXPECT_EQ(copy->getDuration(), 1.0f);
}

TEST_F(CameraActionTest, NaNArgumentsComeFromTheCurrentEye)
{
    const float nan = std::nanf("");
    OrbitCamera* orbit = OrbitCamera::create(1.0f, nan, 0, nan, 0, nan, 0);
    orbit->startWithTarget(node);
    float radius = 0, zenith = 0, azimuth = 0;
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    // An untouched eye at (0, 0, FLT_EPSILON) reads as radius 1, not as FLT_EPSILON.
    EXPECT_FLOAT_EQ(radius, 1.0f);
    EXPECT_FLOAT_EQ(zenith, 0.0f);
    EXPECT_FLOAT_EQ(azimuth, 0.0f);
    orbit->update(0.0f);
    EXPECT_FALSE(std::isnan(orbit->getEye().x));
    EXPECT_NEAR(orbit->getEye().z, FLT_EPSILON, FLT_EPSILON * 1e-3f) << "radius 1, angles 0";
}

TEST_F(CameraActionTest, LookAtPivotsAboutTheAnchorPoint)
{
    // Half of 100 is 50, so the anchor falls on the node's position and must map to itself; the
    // edge point lies 50 to its right.
    node->setContentSize(engine::Size(100, 100));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(engine::Vec2(50, 50));
    OrbitCamera* orbit = OrbitCamera::create(1.0f, 1, 0, 0, 180, 0, 0);
    orbit->startWithTarget(node);
    orbit->update(0.5f); // turned 90 degrees about the vertical axis
    const engine::Mat4 m = node->getNodeToParentTransform();
    Vec3 anchor(50, 50, 0), edge(100, 50, 0);
    m.transformPoint(&anchor);
    m.transformPoint(&edge);
    EXPECT_NEAR(anchor.x, 50, 1e-3);
    EXPECT_NEAR(anchor.y, 50, 1e-3);
    EXPECT_NEAR(edge.x, 50, 1e-3) << "the right edge turned into depth";
    EXPECT_NEAR(std::fabs(edge.z), 50, 1e-3);

    // Anchored at (0, 0): the look-at matrix alone.
    engine::Node* plain = makeNode();
    OrbitCamera* second = OrbitCamera::create(1.0f, 1, 0, 0, 180, 0, 0);
    second->startWithTarget(plain);
    second->update(0.5f);
    engine::Mat4 lookAt;
    engine::Mat4::createLookAt(second->getEye(), second->getCenter(), second->getUp(), &lookAt);
    const engine::Mat4 t = plain->getNodeToParentTransform();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(t.m[i], lookAt.m[i], 1e-4) << i;
}

TEST_F(CameraActionTest, PlainCameraClonesInItsInitialStateAndRestores)
{
    engine::ActionCamera* camera = engine::ActionCamera::create();
    camera->setDuration(3.0f);
    camera->startWithTarget(node);
    camera->setEye(1, 2, 3);
    // The duration of 3 is not carried over: the clone starts from 0, unlike the orbit's clone.
    EXPECT_EQ(camera->clone()->getDuration(), 0.0f);
    camera->restore();
    EXPECT_EQ(camera->getEye(), Vec3(0, 0, FLT_EPSILON));
    EXPECT_NE(camera->reverse(), nullptr);
}

} // namespace
