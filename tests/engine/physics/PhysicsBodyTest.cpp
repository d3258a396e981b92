// Physics bodies: mass and moment bookkeeping over their shapes, rotation and position offsets,
// the velocity update (gravity once, damping once) and the node sync around a step.
#include <chipmunk/chipmunk.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/CCPhysicsShape.h"

using namespace engine;
using namespace physicstest;

namespace {

// Checks a physics body on two levels at once: the values its own getters report and those held by
// the Chipmunk body behind it. Some tests use a body that belongs to no world and call its setters
// or update() directly. The others put it on a node with place() and then run steps(), because
// gravity, space damping, the velocity limit and the exchange of positions with the node take
// effect only in a world update. Expected numbers are worked out by hand from the fixture's
// gravity of -98 and its 1/60 s frame.
class PhysicsBodyTest : public PhysicsTest { };

// A regular hexagon of radius 10, counter-clockwise; 8.66 is 10 sin 60°. Its area is about 259.8.
const Vec2 kHexagon[]
    = { Vec2(10, 0), Vec2(5, 8.66f), Vec2(-5, 8.66f), Vec2(-10, 0), Vec2(-5, -8.66f), Vec2(5, -8.66f) };

} // namespace

TEST_F(PhysicsBodyTest, DefaultsAndMassFromShapes)
{
    PhysicsBody* plain = PhysicsBody::create();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getName(), "PhysicsBody");
    EXPECT_EQ(plain->getMass(), 1);
    EXPECT_EQ(plain->getMoment(), 200);
    EXPECT_TRUE(plain->isDynamic());
    EXPECT_TRUE(plain->isRotationEnabled());
    EXPECT_TRUE(plain->isGravityEnabled());
    EXPECT_EQ(plain->getVelocityLimit(), PHYSICS_INFINITY);
    EXPECT_EQ(plain->getCategoryBitmask(), -1);
    EXPECT_EQ(plain->getContactTestBitmask(), 0);
    EXPECT_EQ(plain->getGroup(), 0);

    // With density 1 the mass equals the area in number.
    PhysicsBody* body = PhysicsBody::createPolygon(kHexagon, 6, PhysicsMaterial(1, 0.5f, 1));
    ASSERT_NE(body, nullptr);
    const float area = PhysicsShapePolygon::calculateArea(kHexagon, 6);
    EXPECT_FLOAT_EQ(body->getMass(), area);
    EXPECT_NEAR(body->getMoment(), PhysicsShapePolygon::calculateMoment(area, kHexagon, 6), 1e-2);
    EXPECT_FLOAT_EQ(body->getDensity(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(cpBodyGetMass(body->getCPBody())), area);

    // Shapes add up: the circle brings about 78.5 (25 pi) of mass and its own moment.
    PhysicsShape* second = body->addShape(PhysicsShapeCircle::create(5, PhysicsMaterial(1, 0, 0)));
    EXPECT_FLOAT_EQ(body->getMass(), area + second->getMass());
    EXPECT_NEAR(body->getMoment(), PhysicsShapePolygon::calculateMoment(area, kHexagon, 6) + second->getMoment(), 1e-1);

    body->removeAllShapes();
    EXPECT_EQ(body->getMass(), 1) << "the defaults come back when nothing is left";
    EXPECT_EQ(body->getMoment(), 200);
    EXPECT_TRUE(body->getShapes().empty());
}

TEST_F(PhysicsBodyTest, RotationLockKeepsTheStoredMoment)
{
    PhysicsBody* body = PhysicsBody::createCircle(4, PhysicsMaterial(1, 0, 0));
    const float moment = body->getMoment();
    // The lock gives the Chipmunk body an infinite moment, while getMoment() still reports the
    // stored one, which unlocking writes back.
    body->setRotationEnable(false);
    EXPECT_EQ(body->getMoment(), moment);
    EXPECT_EQ(cpBodyGetMoment(body->getCPBody()), PHYSICS_INFINITY);
    body->setRotationEnable(true);
    EXPECT_FLOAT_EQ(static_cast<float>(cpBodyGetMoment(body->getCPBody())), moment);

    body->setMass(-3);
    EXPECT_NE(body->getMass(), -3);
    // The order matters: the body is kinematic before the velocity is set, so that write is
    // dropped.
    body->setDynamic(false);
    body->setVelocity(Vec2(5, 5));
    EXPECT_EQ(body->getVelocity(), Vec2::ZERO) << "a kinematic body keeps its velocity";
    EXPECT_EQ(cpBodyGetType(body->getCPBody()), CP_BODY_TYPE_KINEMATIC);
}

TEST_F(PhysicsBodyTest, RotationAndPositionOffsets)
{
    PhysicsBody* body = PhysicsBody::create();
    // Rotation is in degrees clockwise, Chipmunk's angle in radians counter-clockwise, hence the
    // changed sign.
    body->setRotation(90);
    EXPECT_NEAR(cpBodyGetAngle(body->getCPBody()), -M_PI / 2, 1e-9);
    EXPECT_FLOAT_EQ(body->getRotation(), 90);
    cpBodySetAngle(body->getCPBody(), -M_PI);
    EXPECT_FLOAT_EQ(body->getRotation(), 180);

    // Chipmunk now holds 180 + 30 = 210 degrees, negated.
    body->setRotationOffset(30);
    EXPECT_FLOAT_EQ(body->getRotation(), 180) << "the offset keeps the rotation seen";
    EXPECT_NEAR(cpBodyGetAngle(body->getCPBody()), -(210 * M_PI / 180), 1e-6);

    body->setPosition(10, 20);
    body->setPositionOffset(Vec2(1, 2));
    EXPECT_EQ(body->getPosition(), Vec2(10, 20));
    const cpVect raw = cpBodyGetPosition(body->getCPBody());
    EXPECT_EQ(raw.x, 11);
    EXPECT_EQ(raw.y, 22);
}

TEST_F(PhysicsBodyTest, VelocityUpdateAddsGravityOnceAndDampsOnce)
{
    ASSERT_NE(world, nullptr);
    PhysicsBody* falling = PhysicsBody::createCircle(5, PhysicsMaterial(1, 0, 0));
    PhysicsBody* floating = PhysicsBody::createCircle(5, PhysicsMaterial(1, 0, 0));
    floating->setGravityEnable(false);
    place(falling, Vec2(100, 300));
    place(floating, Vec2(200, 300));
    steps(1);
    // About -1.633; gravity added twice would give -3.267.
    EXPECT_FLOAT_EQ(falling->getVelocity().y, -98 * FRAME);
    EXPECT_EQ(floating->getVelocity(), Vec2::ZERO);

    // Space damping 0.5 per second: one step keeps 0.5^dt of the velocity, not its square.
    cpSpaceSetDamping(world->getSpace(), 0.5);
    // Without gravity only damping changes y: 100 becomes about 98.85, where damping twice would
    // leave 97.72.
    floating->setVelocity(Vec2(0, 100));
    steps(1);
    EXPECT_NEAR(floating->getVelocity().y, 100 * std::pow(0.5, FRAME), 1e-3);

    floating->setVelocityLimit(10);
    // Length 50, still about 49.4 after damping, so the limit cuts it to 10.
    floating->setVelocity(Vec2(30, 40));
    steps(1);
    EXPECT_NEAR(floating->getVelocity().length(), 10, 1e-3);
}

TEST_F(PhysicsBodyTest, NodeSyncKeepsAnchorOffsetsAndRotation)
{
    ASSERT_NE(world, nullptr);
    PhysicsBody* body = PhysicsBody::createBox(Size(20, 20), PhysicsMaterial(1, 0, 0));
    Node* node = Node::create();
    node->setContentSize(Size(20, 20));
    // With the anchor in the corner, node position and body centre differ by (10, 10), which turns
    // into (10, -10) at 90 degrees clockwise.
    node->setAnchorPoint(Vec2(0, 0));
    node->setPosition(Vec2(100, 100));
    node->setRotation(90);
    node->addComponent(body);
    physicsScene->addChild(node);
    steps(1);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    steps(29);
    // The body's centre is half the content size away from the node's origin, in the node's frame.
    const Vec2 centre = body->getPosition();
    EXPECT_LT(centre.y, 100.0f);
    EXPECT_NEAR(node->getPosition().x, centre.x - 10, 1e-3);
    EXPECT_NEAR(node->getPosition().y, centre.y + 10, 1e-3) << "rotated 90 degrees clockwise";
}

TEST_F(PhysicsBodyTest, SceneTransformCountsOnce)
{
    ASSERT_NE(world, nullptr);
    // The node's 100 plus the scene's 50 gives 150; applying the scene twice would give 200.
    physicsScene->setPosition(Vec2(50, 0));
    PhysicsBody* body = PhysicsBody::create();
    body->setGravityEnable(false);
    place(body, Vec2(100, 100));
    steps(1);
    EXPECT_EQ(body->getPosition(), Vec2(150, 100));
}

TEST_F(PhysicsBodyTest, DampingUpdateScalesVelocities)
{
    PhysicsBody* body = PhysicsBody::create();
    body->setLinearDamping(2);
    body->setAngularDamping(10);
    body->setVelocity(Vec2(10, 0));
    body->setAngularVelocity(4);
    // Linear: 10 * (1 - 0.25 * 2) = 5. Angular: the factor 1 - 0.25 * 10 is -1.5, which would
    // reverse the spin to -6 without the clamp.
    body->update(0.25f);
    EXPECT_FLOAT_EQ(body->getVelocity().x, 5);
    EXPECT_FLOAT_EQ(body->getAngularVelocity(), 0) << "clamped at 0";
}
