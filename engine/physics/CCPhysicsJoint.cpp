// The joints over Chipmunk constraints. Accessors read and write the constraint once it exists and
// the stored value before that.
#include "engine/physics/CCPhysicsJoint.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <new>

#include "engine/core/CCLog.h"
#include "engine/physics/CCPhysicsBody.h"
#include "engine/physics/CCPhysicsHelper.h"
#include "engine/physics/CCPhysicsWorld.h"
#include "engine/scene/CCNode.h"

namespace engine {

using namespace physicshelper;

namespace {

// 0.85 to the power 60, in single precision.
constexpr cpFloat ERROR_BIAS = 5.822859e-5;

// Null (and nothing linked) when the bodies are refused.
template <class T> T* linked(T* joint, PhysicsBody* a, PhysicsBody* b)
{
    if (joint != nullptr && !joint->init(a, b)) {
        delete joint;
        return nullptr;
    }
    return joint;
}

cpBody* body(PhysicsBody* b)
{
    return b->getCPBody();
}

// Distance between anchor 1 through body B's transform and anchor 2 through body A's.
float crossedDistance(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2)
{
    return b->local2World(anchr1).distance(a->local2World(anchr2));
}

} // namespace

PhysicsJoint::~PhysicsJoint()
{
    // Unlinked from its bodies, so they never point at a deleted joint.
    if (_bodyA != nullptr)
        _bodyA->removeJoint(this);
    if (_bodyB != nullptr)
        _bodyB->removeJoint(this);
    _collisionEnable = true;
    for (cpConstraint* constraint : _cpConstraints) {
        cpSpace* space = cpConstraintGetSpace(constraint);
        if (space != nullptr && !cpSpaceIsLocked(space))
            cpSpaceRemoveConstraint(space, constraint);
        cpConstraintFree(constraint);
    }
}

bool PhysicsJoint::init(PhysicsBody* a, PhysicsBody* b)
{
    if (a == nullptr || b == nullptr || a == b) {
        log("PhysicsJoint::init error: a joint needs two different bodies");
        return false;
    }
    _bodyA = a;
    _bodyB = b;
    a->_joints.push_back(this);
    b->_joints.push_back(this);
    return true;
}

bool PhysicsJoint::initJoint()
{
    if (!_initDirty)
        return true;
    if (!createConstraints())
        return false;
    for (cpConstraint* constraint : _cpConstraints) {
        cpConstraintSetMaxForce(constraint, _maxForce);
        cpConstraintSetErrorBias(constraint, ERROR_BIAS);
        if (_world != nullptr)
            cpSpaceAddConstraint(_world->getSpace(), constraint);
    }
    _initDirty = false;
    return true;
}

void PhysicsJoint::setEnable(bool enable)
{
    if (_enable == enable)
        return;
    _enable = enable;
    if (_world == nullptr)
        return;
    if (enable) {
        _world->addJoint(this);
    } else {
        _world->removeJoint(this, false);
    }
}

void PhysicsJoint::removeFromWorld()
{
    if (_world != nullptr)
        _world->removeJoint(this, false);
}

void PhysicsJoint::setMaxForce(float force)
{
    _maxForce = force;
    for (cpConstraint* constraint : _cpConstraints)
        cpConstraintSetMaxForce(constraint, force);
}

// Fixed

PhysicsJointFixed* PhysicsJointFixed::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointFixed(), a, b);
    if (joint != nullptr)
        joint->_anchr = anchr;
    return joint;
}

bool PhysicsJointFixed::createConstraints()
{
    // Both bodies (and their nodes) move onto the anchor before they are pinned there.
    for (PhysicsBody* b : { _bodyA, _bodyB }) {
        if (b->getNode() != nullptr)
            b->getNode()->setPosition(_anchr);
        b->setPosition(_anchr.x, _anchr.y);
    }
    cpConstraint* pivot = cpPivotJointNew(body(_bodyA), body(_bodyB), point2cpv(_anchr));
    if (pivot == nullptr)
        return false;
    _cpConstraints.push_back(pivot);
    cpConstraint* gear = cpGearJointNew(body(_bodyA), body(_bodyB), 0, 1);
    if (gear == nullptr)
        return false;
    _cpConstraints.push_back(gear);
    _collisionEnable = false;
    return true;
}

// Pin

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& pivot)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointPin(), a, b);
    if (joint != nullptr)
        joint->_anchr1 = pivot;
    return joint;
}

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointPin(), a, b);
    if (joint != nullptr) {
        joint->_useSpecificAnchr = true;
        joint->_anchr1 = anchr1;
        joint->_anchr2 = anchr2;
    }
    return joint;
}

bool PhysicsJointPin::createConstraints()
{
    cpConstraint* joint = _useSpecificAnchr
        ? cpPivotJointNew2(body(_bodyA), body(_bodyB), point2cpv(_anchr1), point2cpv(_anchr2))
        : cpPivotJointNew(body(_bodyA), body(_bodyB), point2cpv(_anchr1));
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

// Limit

PhysicsJointLimit* PhysicsJointLimit::construct(
    PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2, float min, float max)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointLimit(), a, b);
    if (joint != nullptr) {
        joint->_anchr1 = anchr1;
        joint->_anchr2 = anchr2;
        joint->_min = min;
        joint->_max = max;
    }
    return joint;
}

PhysicsJointLimit* PhysicsJointLimit::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2)
{
    PhysicsJointLimit* joint = construct(a, b, anchr1, anchr2, 0, 0);
    if (joint != nullptr)
        joint->_max = crossedDistance(a, b, anchr1, anchr2);
    return joint;
}

bool PhysicsJointLimit::createConstraints()
{
    cpConstraint* joint
        = cpSlideJointNew(body(_bodyA), body(_bodyB), point2cpv(_anchr1), point2cpv(_anchr2), _min, _max);
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

Vec2 PhysicsJointLimit::getAnchr1() const
{
    return first() ? cpv2point(cpSlideJointGetAnchorA(first())) : _anchr1;
}
void PhysicsJointLimit::setAnchr1(const Vec2& anchr1)
{
    _anchr1 = anchr1;
    if (first())
        cpSlideJointSetAnchorA(first(), point2cpv(anchr1));
}
Vec2 PhysicsJointLimit::getAnchr2() const
{
    return first() ? cpv2point(cpSlideJointGetAnchorB(first())) : _anchr2;
}
void PhysicsJointLimit::setAnchr2(const Vec2& anchr2)
{
    _anchr2 = anchr2;
    if (first())
        cpSlideJointSetAnchorB(first(), point2cpv(anchr2));
}
float PhysicsJointLimit::getMin() const
{
    return first() ? cpfloat2float(cpSlideJointGetMin(first())) : _min;
}
void PhysicsJointLimit::setMin(float min)
{
    _min = min;
    if (first())
        cpSlideJointSetMin(first(), min);
}
float PhysicsJointLimit::getMax() const
{
    return first() ? cpfloat2float(cpSlideJointGetMax(first())) : _max;
}
void PhysicsJointLimit::setMax(float max)
{
    _max = max;
    if (first())
        cpSlideJointSetMax(first(), max);
}

// Distance

PhysicsJointDistance* PhysicsJointDistance::construct(
    PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointDistance(), a, b);
    if (joint != nullptr) {
        joint->_anchr1 = anchr1;
        joint->_anchr2 = anchr2;
    }
    return joint;
}

bool PhysicsJointDistance::createConstraints()
{
    cpConstraint* joint = cpPinJointNew(body(_bodyA), body(_bodyB), point2cpv(_anchr1), point2cpv(_anchr2));
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

float PhysicsJointDistance::getDistance() const
{
    return first() ? cpfloat2float(cpPinJointGetDist(first())) : crossedDistance(_bodyA, _bodyB, _anchr1, _anchr2);
}
void PhysicsJointDistance::setDistance(float distance)
{
    if (first())
        cpPinJointSetDist(first(), distance);
}

// Spring

PhysicsJointSpring* PhysicsJointSpring::construct(
    PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2, float stiffness, float damping)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointSpring(), a, b);
    if (joint != nullptr) {
        joint->_anchr1 = anchr1;
        joint->_anchr2 = anchr2;
        joint->_stiffness = stiffness;
        joint->_damping = damping;
    }
    return joint;
}

bool PhysicsJointSpring::createConstraints()
{
    cpConstraint* joint = cpDampedSpringNew(body(_bodyA), body(_bodyB), point2cpv(_anchr1), point2cpv(_anchr2),
        crossedDistance(_bodyA, _bodyB, _anchr1, _anchr2), _stiffness, _damping);
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

Vec2 PhysicsJointSpring::getAnchr1() const
{
    return first() ? cpv2point(cpDampedSpringGetAnchorA(first())) : _anchr1;
}
void PhysicsJointSpring::setAnchr1(const Vec2& anchr1)
{
    _anchr1 = anchr1;
    if (first())
        cpDampedSpringSetAnchorA(first(), point2cpv(anchr1));
}
Vec2 PhysicsJointSpring::getAnchr2() const
{
    return first() ? cpv2point(cpDampedSpringGetAnchorB(first())) : _anchr2;
}
void PhysicsJointSpring::setAnchr2(const Vec2& anchr2)
{
    _anchr2 = anchr2;
    if (first())
        cpDampedSpringSetAnchorB(first(), point2cpv(anchr2));
}
float PhysicsJointSpring::getRestLength() const
{
    return first() ? cpfloat2float(cpDampedSpringGetRestLength(first()))
                   : crossedDistance(_bodyA, _bodyB, _anchr1, _anchr2);
}
void PhysicsJointSpring::setRestLength(float restLength)
{
    if (first())
        cpDampedSpringSetRestLength(first(), restLength);
}
float PhysicsJointSpring::getStiffness() const
{
    return first() ? cpfloat2float(cpDampedSpringGetStiffness(first())) : _stiffness;
}
void PhysicsJointSpring::setStiffness(float stiffness)
{
    _stiffness = stiffness;
    if (first())
        cpDampedSpringSetStiffness(first(), stiffness);
}
float PhysicsJointSpring::getDamping() const
{
    return first() ? cpfloat2float(cpDampedSpringGetDamping(first())) : _damping;
}
void PhysicsJointSpring::setDamping(float damping)
{
    _damping = damping;
    if (first())
        cpDampedSpringSetDamping(first(), damping);
}

// Groove

PhysicsJointGroove* PhysicsJointGroove::construct(
    PhysicsBody* a, PhysicsBody* b, const Vec2& grooveA, const Vec2& grooveB, const Vec2& anchr2)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointGroove(), a, b);
    if (joint != nullptr) {
        joint->_grooveA = grooveA;
        joint->_grooveB = grooveB;
        joint->_anchr2 = anchr2;
    }
    return joint;
}

bool PhysicsJointGroove::createConstraints()
{
    cpConstraint* joint
        = cpGrooveJointNew(body(_bodyA), body(_bodyB), point2cpv(_grooveA), point2cpv(_grooveB), point2cpv(_anchr2));
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

Vec2 PhysicsJointGroove::getGrooveA() const
{
    return first() ? cpv2point(cpGrooveJointGetGrooveA(first())) : _grooveA;
}
void PhysicsJointGroove::setGrooveA(const Vec2& grooveA)
{
    _grooveA = grooveA;
    if (first())
        cpGrooveJointSetGrooveA(first(), point2cpv(grooveA));
}
Vec2 PhysicsJointGroove::getGrooveB() const
{
    return first() ? cpv2point(cpGrooveJointGetGrooveB(first())) : _grooveB;
}
void PhysicsJointGroove::setGrooveB(const Vec2& grooveB)
{
    _grooveB = grooveB;
    if (first())
        cpGrooveJointSetGrooveB(first(), point2cpv(grooveB));
}
Vec2 PhysicsJointGroove::getAnchr2() const
{
    return first() ? cpv2point(cpGrooveJointGetAnchorB(first())) : _anchr2;
}
void PhysicsJointGroove::setAnchr2(const Vec2& anchr2)
{
    _anchr2 = anchr2;
    if (first())
        cpGrooveJointSetAnchorB(first(), point2cpv(anchr2));
}

// Rotary spring

PhysicsJointRotarySpring* PhysicsJointRotarySpring::construct(
    PhysicsBody* a, PhysicsBody* b, float stiffness, float damping)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointRotarySpring(), a, b);
    if (joint != nullptr) {
        joint->_stiffness = stiffness;
        joint->_damping = damping;
    }
    return joint;
}

bool PhysicsJointRotarySpring::createConstraints()
{
    cpConstraint* joint = cpDampedRotarySpringNew(
        body(_bodyA), body(_bodyB), _bodyB->getRotation() - _bodyA->getRotation(), _stiffness, _damping);
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

float PhysicsJointRotarySpring::getRestAngle() const
{
    return first() ? cpfloat2float(cpDampedRotarySpringGetRestAngle(first())) : 0.0f;
}
void PhysicsJointRotarySpring::setRestAngle(float restAngle)
{
    if (first())
        cpDampedRotarySpringSetRestAngle(first(), restAngle);
}
float PhysicsJointRotarySpring::getStiffness() const
{
    return first() ? cpfloat2float(cpDampedRotarySpringGetStiffness(first())) : _stiffness;
}
void PhysicsJointRotarySpring::setStiffness(float stiffness)
{
    _stiffness = stiffness;
    if (first())
        cpDampedRotarySpringSetStiffness(first(), stiffness);
}
float PhysicsJointRotarySpring::getDamping() const
{
    return first() ? cpfloat2float(cpDampedRotarySpringGetDamping(first())) : _damping;
}
void PhysicsJointRotarySpring::setDamping(float damping)
{
    _damping = damping;
    if (first())
        cpDampedRotarySpringSetDamping(first(), damping);
}

// Rotary limit

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* a, PhysicsBody* b, float min, float max)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointRotaryLimit(), a, b);
    if (joint != nullptr) {
        joint->_min = min;
        joint->_max = max;
    }
    return joint;
}

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* a, PhysicsBody* b)
{
    return construct(a, b, 0.0f, 0.0f);
}

bool PhysicsJointRotaryLimit::createConstraints()
{
    cpConstraint* joint = cpRotaryLimitJointNew(body(_bodyA), body(_bodyB), _min, _max);
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

float PhysicsJointRotaryLimit::getMin() const
{
    return first() ? cpfloat2float(cpRotaryLimitJointGetMin(first())) : _min;
}
void PhysicsJointRotaryLimit::setMin(float min)
{
    _min = min;
    if (first())
        cpRotaryLimitJointSetMin(first(), min);
}
float PhysicsJointRotaryLimit::getMax() const
{
    return first() ? cpfloat2float(cpRotaryLimitJointGetMax(first())) : _max;
}
void PhysicsJointRotaryLimit::setMax(float max)
{
    _max = max;
    if (first())
        cpRotaryLimitJointSetMax(first(), max);
}

// Ratchet

PhysicsJointRatchet* PhysicsJointRatchet::construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratchet)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointRatchet(), a, b);
    if (joint != nullptr) {
        joint->_phase = phase;
        joint->_ratchet = ratchet;
    }
    return joint;
}

bool PhysicsJointRatchet::createConstraints()
{
    cpConstraint* joint = cpRatchetJointNew(body(_bodyA), body(_bodyB), _phase, _ratchet);
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

float PhysicsJointRatchet::getAngle() const
{
    return first() ? cpfloat2float(cpRatchetJointGetAngle(first())) : 0.0f;
}
void PhysicsJointRatchet::setAngle(float angle)
{
    if (first())
        cpRatchetJointSetAngle(first(), angle);
}
float PhysicsJointRatchet::getPhase() const
{
    return first() ? cpfloat2float(cpRatchetJointGetPhase(first())) : _phase;
}
void PhysicsJointRatchet::setPhase(float phase)
{
    _phase = phase;
    if (first())
        cpRatchetJointSetPhase(first(), phase);
}
float PhysicsJointRatchet::getRatchet() const
{
    return first() ? cpfloat2float(cpRatchetJointGetRatchet(first())) : _ratchet;
}
void PhysicsJointRatchet::setRatchet(float ratchet)
{
    _ratchet = ratchet;
    if (first())
        cpRatchetJointSetRatchet(first(), ratchet);
}

// Gear

PhysicsJointGear* PhysicsJointGear::construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratio)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointGear(), a, b);
    if (joint != nullptr) {
        joint->_phase = phase;
        joint->_ratio = ratio;
    }
    return joint;
}

bool PhysicsJointGear::createConstraints()
{
    cpConstraint* joint = cpGearJointNew(body(_bodyA), body(_bodyB), _phase, _ratio);
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

float PhysicsJointGear::getPhase() const
{
    return first() ? cpfloat2float(cpGearJointGetPhase(first())) : _phase;
}
void PhysicsJointGear::setPhase(float phase)
{
    _phase = phase;
    if (first())
        cpGearJointSetPhase(first(), phase);
}
float PhysicsJointGear::getRatio() const
{
    return first() ? cpfloat2float(cpGearJointGetRatio(first())) : _ratio;
}
void PhysicsJointGear::setRatio(float ratio)
{
    _ratio = ratio;
    if (first())
        cpGearJointSetRatio(first(), ratio);
}

// Motor

PhysicsJointMotor* PhysicsJointMotor::construct(PhysicsBody* a, PhysicsBody* b, float rate)
{
    auto* joint = linked(new (std::nothrow) PhysicsJointMotor(), a, b);
    if (joint != nullptr)
        joint->_rate = rate;
    return joint;
}

bool PhysicsJointMotor::createConstraints()
{
    cpConstraint* joint = cpSimpleMotorNew(body(_bodyA), body(_bodyB), _rate);
    if (joint == nullptr)
        return false;
    _cpConstraints.push_back(joint);
    return true;
}

float PhysicsJointMotor::getRate() const
{
    return first() ? cpfloat2float(cpSimpleMotorGetRate(first())) : _rate;
}
void PhysicsJointMotor::setRate(float rate)
{
    _rate = rate;
    if (first())
        cpSimpleMotorSetRate(first(), rate);
}

} // namespace engine
