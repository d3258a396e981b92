// Physics joints: construction refusals, being brought into the world, collision switched off by a
// fixed joint, enabling and disabling, and deletion with their bodies.
#include <chipmunk/chipmunk.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/CCPhysicsJoint.h"

using namespace engine;
using namespace physicstest;

namespace {

// Follows joints from construction to deletion and counts, in the Chipmunk space itself, the
// constraints they leave there. Constructing a joint links it to both bodies at once; addJoint()
// then hands it to the world, and the next update brings its constraint into the space, so the
// tests call steps() before they count. Joints are never deleted by the tests: the world does it
// when a body is removed or a constraint cannot be made, and a dying body does it for its own.
// g_deleted is shared by the tests, so each one that reads it sets it to 0 first.
int g_deleted = 0;

// A joint that cannot make its constraints.
class BrokenJoint : public PhysicsJoint {
public:
    // Builds the joint as the real kinds do: init() links it to both bodies or refuses. The class
    // supplies no constraints of its own, so the world has nothing to put into the space.
    static BrokenJoint* make(PhysicsBody* a, PhysicsBody* b)
    {
        auto* joint = new BrokenJoint();
        if (!joint->init(a, b)) {
            delete joint;
            return nullptr;
        }
        return joint;
    }
    ~BrokenJoint() override { ++g_deleted; }
};

class PhysicsJointTest : public PhysicsTest {
protected:
    // Radius 10: circles 40 apart stay clear of each other, circles 5 apart overlap. The body
    // enters the space only with the next step.
    PhysicsBody* circleAt(const Vec2& at)
    {
        PhysicsBody* body = PhysicsBody::createCircle(10, PhysicsMaterial(1, 0, 0));
        place(body, at);
        return body;
    }
};

} // namespace

TEST_F(PhysicsJointTest, ConstructionRefusesNullAndRepeatedBodies)
{
    PhysicsBody* a = circleAt(Vec2(100, 300));
    PhysicsBody* b = circleAt(Vec2(140, 300));
    EXPECT_EQ(PhysicsJointPin::construct(a, nullptr, Vec2::ZERO), nullptr);
    EXPECT_EQ(PhysicsJointPin::construct(nullptr, b, Vec2::ZERO), nullptr);
    EXPECT_EQ(PhysicsJointGear::construct(a, a, 0, 1), nullptr);
    EXPECT_TRUE(a->getJoints().empty()) << "nothing is linked by a refused joint";
    // Linked to both bodies already here, before any world knows of the joint.
    PhysicsJointLimit* limit = PhysicsJointLimit::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(a->getJoints().size(), 1u);
    EXPECT_EQ(b->getJoints().size(), 1u);
    EXPECT_EQ(limit->getMin(), 0);
    world->addJoint(limit);
    steps(1);
    EXPECT_EQ(limit->getWorld(), world);
    limit->setMax(7);
    EXPECT_EQ(limit->getMax(), 7);
}

TEST_F(PhysicsJointTest, EveryKindComesIntoTheSpace)
{
    PhysicsBody* a = circleAt(Vec2(100, 300));
    PhysicsBody* b = circleAt(Vec2(140, 300));
    steps(1);
    // The order counts: the casts below pick the distance joint, the gear and the motor by index
    // 3, 9 and 10.
    PhysicsJoint* joints[] = {
        PhysicsJointPin::construct(a, b, Vec2(120, 300)),
        PhysicsJointPin::construct(a, b, Vec2(10, 0), Vec2(-10, 0)),
        PhysicsJointLimit::construct(a, b, Vec2::ZERO, Vec2::ZERO, 10, 50),
        PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO),
        PhysicsJointSpring::construct(a, b, Vec2::ZERO, Vec2::ZERO, 10, 1),
        PhysicsJointGroove::construct(a, b, Vec2(-10, 0), Vec2(10, 0), Vec2::ZERO),
        PhysicsJointRotarySpring::construct(a, b, 10, 1),
        PhysicsJointRotaryLimit::construct(a, b),
        PhysicsJointRatchet::construct(a, b, 0, 1),
        PhysicsJointGear::construct(a, b, 0, 2),
        PhysicsJointMotor::construct(a, b, 3),
    };
    for (PhysicsJoint* joint : joints) {
        ASSERT_NE(joint, nullptr);
        joint->setMaxForce(1000);
        world->addJoint(joint);
    }
    // The world is set by addJoint() itself; only the constraint waits for the step.
    EXPECT_EQ(joints[0]->getWorld(), world);
    steps(1);
    int constraints = 0;
    // The counter travels through the void pointer because the callback must be a plain function,
    // so its lambda can capture nothing.
    cpSpaceEachConstraint(
        world->getSpace(), [](cpConstraint*, void* data) { ++*static_cast<int*>(data); }, &constraints);
    EXPECT_EQ(constraints, 11);
    EXPECT_EQ(static_cast<PhysicsJointMotor*>(joints[10])->getRate(), 3);
    EXPECT_EQ(static_cast<PhysicsJointGear*>(joints[9])->getRatio(), 2);
    // No length was given, so the rod takes the gap between the anchors: 140 - 100 = 40.
    EXPECT_NEAR(static_cast<PhysicsJointDistance*>(joints[3])->getDistance(), 40, 1e-3);
    steps(30);

    // Removing a body removes and deletes every joint it had.
    world->removeBody(a);
    // The callback only adds, so the count starts again from 0. The pointers in joints are
    // dangling from here on.
    constraints = 0;
    cpSpaceEachConstraint(
        world->getSpace(), [](cpConstraint*, void* data) { ++*static_cast<int*>(data); }, &constraints);
    EXPECT_EQ(constraints, 0);
    EXPECT_TRUE(b->getJoints().empty());
}

TEST_F(PhysicsJointTest, FixedJointGathersItsNodesAndStopsTheirCollisions)
{
    PhysicsBody* a = circleAt(Vec2(100, 300));
    // Only 5 apart with radius 10, so a collision would push the circles away from each other.
    PhysicsBody* b = circleAt(Vec2(105, 300));
    a->setContactTestBitmask(-1);
    b->setContactTestBitmask(-1);
    // Without gravity the nodes stay exactly where the joint gathers them.
    a->setGravityEnable(false);
    b->setGravityEnable(false);
    PhysicsJointFixed* fixed = PhysicsJointFixed::construct(a, b, Vec2(150, 250));
    world->addJoint(fixed);
    steps(1);
    EXPECT_FALSE(fixed->isCollisionEnabled());
    EXPECT_NEAR(a->getNode()->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(b->getNode()->getPositionY(), 250, 1e-3);
    steps(30);
    EXPECT_NEAR(a->getPosition().distance(b->getPosition()), 0, 1e-2) << "no collision pushes them apart";
}

TEST_F(PhysicsJointTest, DisablingRemovesWithoutDeletingAndEnablingBringsItBack)
{
    PhysicsBody* a = circleAt(Vec2(100, 300));
    PhysicsBody* b = circleAt(Vec2(160, 300));
    PhysicsJointDistance* rod = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    rod->setEnable(true);
    world->addJoint(rod);
    steps(1);
    auto count = [this] {
        int n = 0;
        cpSpaceEachConstraint(
            world->getSpace(), [](cpConstraint*, void* data) { ++*static_cast<int*>(data); }, &n);
        return n;
    };
    EXPECT_EQ(count(), 1);
    // Disabling acts at once, with no step, and clears the joint's world; that is why addJoint()
    // is needed again below.
    rod->setEnable(false);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(rod->getWorld(), nullptr);
    world->addJoint(rod);
    rod->setEnable(true);
    steps(1);
    EXPECT_EQ(count(), 1) << "the constraint is back in the space";
}

TEST_F(PhysicsJointTest, JointsThatCannotBeMadeAreDeletedAtTheNextUpdate)
{
    PhysicsBody* a = circleAt(Vec2(100, 300));
    PhysicsBody* b = circleAt(Vec2(160, 300));
    g_deleted = 0;
    // The joint is only queued here; the step finds that it has no constraint, unlinks it from
    // both bodies and deletes it.
    world->addJoint(BrokenJoint::make(a, b));
    steps(1);
    EXPECT_EQ(g_deleted, 1);
    EXPECT_TRUE(a->getJoints().empty()) << "no body keeps a deleted joint";
    EXPECT_TRUE(b->getJoints().empty());
}

TEST_F(PhysicsJointTest, RemoveAllBodiesTakesTheJointsAlong)
{
    PhysicsBody* a = circleAt(Vec2(100, 300));
    PhysicsBody* b = circleAt(Vec2(160, 300));
    world->addJoint(PhysicsJointPin::construct(a, b, Vec2(130, 300)));
    world->addJoint(PhysicsJointMotor::construct(a, b, 1));
    steps(1);
    world->removeAllBodies();
    int n = 0;
    cpSpaceEachConstraint(
        world->getSpace(), [](cpConstraint*, void* data) { ++*static_cast<int*>(data); }, &n);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(a->getJoints().empty());
    EXPECT_TRUE(b->getJoints().empty());
    // One more update shows that the world still runs with everything gone.
    steps(1);
}

TEST_F(PhysicsJointTest, DestroyingABodyDeletesItsJoints)
{
    PhysicsBody* a = PhysicsBody::create();
    PhysicsBody* b = PhysicsBody::create();
    // Neither body is on a node, so the pool holds the only reference to each; b needs its own to
    // outlive the clear.
    b->retain();
    g_deleted = 0;
    BrokenJoint::make(a, b);
    EXPECT_EQ(b->getJoints().size(), 1u);
    PoolManager::getInstance()->getCurrentPool()->clear(); // the last reference to a
    EXPECT_EQ(g_deleted, 1);
    EXPECT_TRUE(b->getJoints().empty());
    b->release();
}
