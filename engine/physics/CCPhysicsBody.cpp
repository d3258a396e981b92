// engine::PhysicsBody over a Chipmunk body: mass and moment bookkeeping, the velocity update, and the
// synchronisation with its node around each step.
#include "engine/physics/CCPhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/CCLog.h"
#include "engine/physics/CCPhysicsHelper.h"
#include "engine/physics/CCPhysicsJoint.h"
#include "engine/physics/CCPhysicsWorld.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"

namespace engine {

using namespace physicshelper;

const std::string PhysicsBody::COMPONENT_NAME = "PhysicsBody";

namespace {

constexpr double kPi = 3.14159265358979323846;

// Chipmunk locks a space while it steps and asserts if shapes or body types are changed meanwhile,
// so addShape, removeShape, removeAllShapes and setDynamic ask here first. A body in no space
// counts as unlocked.
bool spaceLocked(cpBody* body)
{
    cpSpace* space = cpBodyGetSpace(body);
    return space != nullptr && cpSpaceIsLocked(space);
}

// Takes over the raw object: after a good init the autorelease pool holds it, after a failed one
// it is deleted and the caller gets null. A null from the nothrow new passes through, as deleting
// null does nothing.
PhysicsBody* finishCreateBody(PhysicsBody* body)
{
    if (body != nullptr && body->init()) {
        body->autorelease();
        return body;
    }
    delete body;
    return nullptr;
}

} // namespace

// Runs inside every step. Chipmunk's own update applies the space's damping and the accumulated
// force; gravity is added here so that a body may opt out of it.
static void physicsBodyVelocityUpdate(cpBody* cpbody, cpVect gravity, cpFloat damping, cpFloat dt)
{
    auto* body = static_cast<PhysicsBody*>(cpBodyGetUserData(cpbody));
    // Zero gravity keeps it out of Chipmunk's own integration. It is added below, after the
    // damping, so the speed gained in this step is not damped until the next.
    cpBodyUpdateVelocity(cpbody, cpvzero, damping, dt);
    // cpBodyUpdateVelocity leaves kinematic bodies alone; returning here keeps gravity and the
    // limits off them too.
    if (cpBodyGetType(cpbody) != CP_BODY_TYPE_DYNAMIC)
        return;
    // NOTE: the damping was applied above; applying it again here would damp twice per step.
    cpVect v = cpBodyGetVelocity(cpbody);
    if (body->isGravityEnabled())
        v = cpvadd(v, cpvmult(gravity, dt));
    // The limits come after gravity so that the final velocity respects them. cpvclamp shortens
    // the vector without turning it: (6, 8) has length 10 and becomes (3, 4) under a limit of 5.
    const cpFloat limit = body->getVelocityLimit();
    if (limit < PHYSICS_INFINITY)
        v = cpvclamp(v, limit);
    cpFloat w = cpBodyGetAngularVelocity(cpbody);
    const cpFloat angularLimit = body->getAngularVelocityLimit();
    if (angularLimit < PHYSICS_INFINITY)
        w = cpfclamp(w, -angularLimit, angularLimit);
    cpBodySetVelocity(cpbody, v);
    cpBodySetAngularVelocity(cpbody, w);
    // Forces last for one step, so a continuous push has to be applied again before each step.
    cpBodySetForce(cpbody, cpvzero);
    cpBodySetTorque(cpbody, 0);
}

PhysicsBody::PhysicsBody()
{
    _name = COMPONENT_NAME;
}

PhysicsBody::~PhysicsBody()
{
    // Walks a copy, so the loop stays valid if deleting a joint alters _joints. The other body
    // must drop the joint before the delete, or its own destructor would delete it a second time.
    const std::vector<PhysicsJoint*> joints = _joints;
    for (PhysicsJoint* joint : joints) {
        PhysicsBody* other = joint->getBodyA() == this ? joint->getBodyB() : joint->getBodyA();
        if (other != nullptr && other != this)
            other->removeJoint(joint);
        delete joint;
    }
    _joints.clear();
    // The shapes may outlive the body: hand their Chipmunk shapes back to the static body first.
    for (PhysicsShape* shape : _shapes) {
        shape->_body = nullptr;
        shape->setBody(nullptr);
    }
    // Freed only after the shapes have been detached, since a Chipmunk shape keeps a pointer to
    // its body.
    if (_cpBody != nullptr)
        cpBodyFree(_cpBody);
    _shapes.clear();
}

PhysicsBody* PhysicsBody::create()
{
    return finishCreateBody(new (std::nothrow) PhysicsBody());
}

PhysicsBody* PhysicsBody::create(float mass)
{
    auto* body = new (std::nothrow) PhysicsBody();
    if (body != nullptr) {
        // The given mass counts as real and not as the default, so later shapes add to it: 10 with
        // a shape of 5 makes 15.
        body->_mass = mass;
        body->_massDefault = false;
    }
    return finishCreateBody(body);
}

PhysicsBody* PhysicsBody::create(float mass, float moment)
{
    auto* body = new (std::nothrow) PhysicsBody();
    if (body != nullptr) {
        body->_mass = mass;
        body->_massDefault = false;
        body->_moment = moment;
        body->_momentDefault = false;
    }
    return finishCreateBody(body);
}

namespace {

// Passes a failed shape creation on as null. The edge factories ask for a non-dynamic body, which
// becomes kinematic, so gravity and contacts do not move it.
PhysicsBody* withShape(PhysicsShape* shape, bool dynamic)
{
    if (shape == nullptr)
        return nullptr;
    PhysicsBody* body = PhysicsBody::create();
    if (body == nullptr)
        return nullptr;
    body->addShape(shape);
    if (!dynamic)
        body->setDynamic(false);
    return body;
}

// The physics world of the scene the node is in, if any.
PhysicsWorld* worldOf(Node* owner)
{
    if (owner == nullptr)
        return nullptr;
    Scene* scene = owner->getScene();
    return scene != nullptr ? scene->getPhysicsWorld() : nullptr;
}

} // namespace

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return withShape(PhysicsShapeCircle::create(radius, material, offset), true);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return withShape(PhysicsShapeBox::create(size, material, offset), true);
}

PhysicsBody* PhysicsBody::createPolygon(
    const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset)
{
    return withShape(PhysicsShapePolygon::create(points, count, material, offset), true);
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border)
{
    return withShape(PhysicsShapeEdgeSegment::create(a, b, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeBox(
    const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset)
{
    return withShape(PhysicsShapeEdgeBox::create(size, material, border, offset), false);
}

PhysicsBody* PhysicsBody::createEdgePolygon(
    const Vec2* points, int count, const PhysicsMaterial& material, float border)
{
    return withShape(PhysicsShapeEdgePolygon::create(points, count, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeChain(const Vec2* points, int count, const PhysicsMaterial& material, float border)
{
    return withShape(PhysicsShapeEdgeChain::create(points, count, material, border), false);
}

bool PhysicsBody::init()
{
    // Written as !(x > 0) so that NaN, for which the comparison is false, is refused together with
    // zero and negative values.
    if (!(_mass > 0.0f) || !finite(_mass) || !(_moment > 0.0f) || !finite(_moment)) {
        log("PhysicsBody::create error: mass %g and moment %g must be positive and finite", _mass, _moment);
        return false;
    }
    _cpBody = cpBodyNew(_mass, _moment);
    if (_cpBody == nullptr)
        return false;
    writeMass();
    // The velocity callback receives only the cpBody and finds its PhysicsBody through this
    // pointer, so it has to be set before a step can run.
    cpBodySetUserData(_cpBody, this);
    cpBodySetVelocityUpdateFunc(_cpBody, physicsBodyVelocityUpdate);
    return true;
}

void PhysicsBody::writeMass()
{
    // Chipmunk gives non-dynamic bodies infinite mass and asserts when one is set on them. _mass
    // keeps the value until setDynamic(true) writes it.
    if (!_dynamic)
        return;
    if (!(_mass > 0.0f) || !finite(_mass)) {
        log("PhysicsBody error: mass %g not given to the simulation", _mass);
        return;
    }
    cpBodySetMass(_cpBody, _mass);
}

void PhysicsBody::writeMoment()
{
    // With rotation off the simulation holds an infinite moment, which a write here would undo.
    // setRotationEnable and setDynamic hand _moment over once it counts again.
    if (!_rotationEnabled || !_dynamic)
        return;
    if (!(_moment > 0.0f) || !finite(_moment)) {
        log("PhysicsBody error: moment %g not given to the simulation", _moment);
        return;
    }
    cpBodySetMoment(_cpBody, _moment);
}

void PhysicsBody::setEnabled(bool enable)
{
    if (_enabled == enable)
        return;
    _enabled = enable;
    if (_world == nullptr)
        return;
    if (enable) {
        _world->addBodyOrDelay(this);
    } else {
        _world->removeBodyOrDelay(this);
    }
}

void PhysicsBody::update(float delta)
{
    // A sleeping body is left out because setting its velocity would wake it.
    if (!_isDamping || !_dynamic || isResting())
        return;
    // A damping of 0.5 over 0.1 seconds gives a factor of 0.95. The lower clamp matters for strong
    // damping: 20 over 0.1 seconds would give -1 and reverse the motion, where 0 just stops it.
    const float linear = std::clamp(1.0f - delta * _linearDamping, 0.0f, 1.0f);
    const float angular = std::clamp(1.0f - delta * _angularDamping, 0.0f, 1.0f);
    const cpVect v = cpBodyGetVelocity(_cpBody);
    cpBodySetVelocity(_cpBody, cpv(v.x * linear, v.y * linear));
    cpBodySetAngularVelocity(_cpBody, cpBodyGetAngularVelocity(_cpBody) * angular);
}

void PhysicsBody::setLinearDamping(float damping)
{
    _linearDamping = damping;
    updateDamping();
}

void PhysicsBody::setAngularDamping(float damping)
{
    _angularDamping = damping;
    updateDamping();
}

// Does nothing while the node has no scene or the scene has no physics world; onEnter tries again
// later.
void PhysicsBody::addToPhysicsWorld()
{
    if (PhysicsWorld* world = worldOf(_owner))
        world->addBody(this);
}

void PhysicsBody::removeFromPhysicsWorld()
{
    if (PhysicsWorld* world = worldOf(_owner))
        world->removeBody(this);
}

void PhysicsBody::removeFromWorld()
{
    removeFromPhysicsWorld();
}

void PhysicsBody::onAdd()
{
    _owner->setPhysicsBodyLink(this);
    const Size& size = _owner->getContentSize();
    _ownerCenterOffset = Vec3(0.5f * size.width, 0.5f * size.height, 0.0f);
    setRotationOffset(_owner->getRotation());
    addToPhysicsWorld();
}

void PhysicsBody::onRemove()
{
    // Has to run while _owner is still set, because the world is looked up through the owner's
    // scene.
    removeFromPhysicsWorld();
    if (_owner != nullptr)
        _owner->setPhysicsBodyLink(nullptr);
}

void PhysicsBody::onEnter()
{
    addToPhysicsWorld();
}

void PhysicsBody::onExit()
{
    removeFromPhysicsWorld();
}

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment)
{
    if (shape == nullptr)
        return nullptr;
    // A shape already in the list is returned at once, so its mass and moment are not counted
    // twice.
    if (_shapes.contains(shape))
        return shape;
    if (spaceLocked(_cpBody)) {
        log("PhysicsBody::addShape error: not while the world is stepping");
        return nullptr;
    }
    shape->setBody(this);
    if (addMassAndMoment) {
        // The area goes first because addMass derives the density from it: a first shape of area
        // 20 and mass 10 gives 10 / 20 = 0.5.
        _area += shape->getArea();
        addMass(shape->getMass());
        addMoment(shape->getMoment());
    }
    if (_world != nullptr && cpBodyGetSpace(_cpBody) != nullptr)
        _world->addShape(shape);
    _shapes.pushBack(shape);
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape, bool reduceMassAndMoment)
{
    if (shape == nullptr || !_shapes.contains(shape))
        return;
    // NOTE: a shape taken out now would stay in the locked space and could be freed while there.
    if (spaceLocked(_cpBody)) {
        log("PhysicsBody::removeShape error: not while the world is stepping");
        return;
    }
    if (reduceMassAndMoment) {
        _area -= shape->getArea();
        addMass(-shape->getMass());
        addMoment(-shape->getMoment());
    }
    if (_world != nullptr)
        _world->removeShape(shape);
    shape->_body = nullptr;
    shape->setBody(nullptr);
    // Done after the last use of shape, since leaving the list may drop the final reference to it.
    _shapes.eraseObject(shape);
    if (_shapes.empty() && reduceMassAndMoment)
        restoreDefaults();
}

// Values given through setMass or setMoment stay as they are, and so does an infinite moment.
void PhysicsBody::restoreDefaults()
{
    // NOTE: sums and differences of float masses leave crumbs; a body with no shape left takes its
    // defaults back instead of keeping a near-zero mass.
    if (!_massSetByUser) {
        _mass = 1.0f;
        _massDefault = true;
        _area = 0.0f;
        _density = 0.0f;
        writeMass();
    }
    if (!_momentSetByUser && _moment != PHYSICS_INFINITY) {
        _moment = 200.0f;
        _momentDefault = true;
        writeMoment();
    }
}

// Removes at most one shape, the first in the list with this tag.
void PhysicsBody::removeShape(int tag, bool reduceMassAndMoment)
{
    if (PhysicsShape* shape = getShape(tag))
        removeShape(shape, reduceMassAndMoment);
}

void PhysicsBody::removeAllShapes(bool reduceMassAndMoment)
{
    if (spaceLocked(_cpBody)) {
        log("PhysicsBody::removeAllShapes error: not while the world is stepping");
        return;
    }
    for (PhysicsShape* shape : _shapes) {
        if (reduceMassAndMoment) {
            _area -= shape->getArea();
            addMass(-shape->getMass());
            addMoment(-shape->getMoment());
        }
        if (_world != nullptr)
            _world->removeShape(shape);
        shape->_body = nullptr;
        shape->setBody(nullptr);
    }
    // Cleared once after the loop, since erasing inside it would invalidate the iteration.
    _shapes.clear();
    if (reduceMassAndMoment)
        restoreDefaults();
}

PhysicsShape* PhysicsBody::getShape(int tag) const
{
    for (PhysicsShape* shape : _shapes)
        if (shape->getTag() == tag)
            return shape;
    return nullptr;
}

void PhysicsBody::setMass(float mass)
{
    // NaN fails this test too. Infinity passes and is turned into PHYSICS_INFINITY, the value the
    // other methods compare with.
    if (!(mass > 0.0f))
        return;
    if (!finite(mass))
        mass = PHYSICS_INFINITY;
    _mass = mass;
    _massDefault = false;
    // From now on setScale and restoreDefaults leave the mass alone.
    _massSetByUser = true;
    if (_mass == PHYSICS_INFINITY) {
        _density = PHYSICS_INFINITY;
    } else {
        _density = _area > 0.0f ? _mass / _area : 0.0f;
    }
    writeMass();
}

// Adds a shape's mass, or takes it off when negative. The default is a placeholder that the first
// real mass replaces: with shapes of 5 and 3 the mass goes from 1 to 5, not 6, and then to 8.
// Taking both off reaches 0, where the default 1 comes back.
void PhysicsBody::addMass(float mass)
{
    if (mass == PHYSICS_INFINITY) {
        _mass = PHYSICS_INFINITY;
        _massDefault = false;
        _density = PHYSICS_INFINITY;
    } else if (mass == -PHYSICS_INFINITY) {
        // Subtracting infinity has no finite result, so the mass stays as it is; restoreDefaults
        // may reset it once the last shape is gone.
        return;
    } else {
        if (_massDefault) {
            _mass = 0.0f;
            _massDefault = false;
        }
        if (_mass + mass > 0.0f) {
            _mass += mass;
        } else {
            _mass = 1.0f;
            _massDefault = true;
        }
        _density = _area > 0.0f ? _mass / _area : 0.0f;
    }
    writeMass();
}

void PhysicsBody::setMoment(float moment)
{
    // Refuses negative values and, through the negated test, NaN.
    if (!(moment >= 0.0f)) {
        log("PhysicsBody::setMoment error: moment %g refused", moment);
        return;
    }
    _moment = finite(moment) ? moment : PHYSICS_INFINITY;
    _momentDefault = false;
    _momentSetByUser = true;
    writeMoment();
}

// Works like addMass with a default of 200, except that an infinite moment absorbs finite changes:
// shapes added or removed later do not alter it.
void PhysicsBody::addMoment(float moment)
{
    if (moment == PHYSICS_INFINITY) {
        _moment = PHYSICS_INFINITY;
        _momentDefault = false;
    } else if (moment == -PHYSICS_INFINITY) {
        return;
    } else if (_moment != PHYSICS_INFINITY) {
        if (_momentDefault) {
            _moment = 0.0f;
            _momentDefault = false;
        }
        if (_moment + moment > 0.0f) {
            _moment += moment;
        } else {
            _moment = 200.0f;
            _momentDefault = true;
        }
    }
    writeMoment();
}

void PhysicsBody::setDynamic(bool dynamic)
{
    if (dynamic == _dynamic)
        return;
    if (spaceLocked(_cpBody)) {
        log("PhysicsBody::setDynamic error: not while the world is stepping");
        return;
    }
    _dynamic = dynamic;
    if (dynamic) {
        // On a change of type Chipmunk recomputes mass and moment from its own shapes, so the
        // recorded values are written after it. The moment is set directly, because writeMoment
        // would skip it while rotation is off.
        cpBodySetType(_cpBody, CP_BODY_TYPE_DYNAMIC);
        writeMass();
        cpBodySetMoment(_cpBody, _rotationEnabled ? _moment : PHYSICS_INFINITY);
    } else {
        // _mass and _moment keep their values for the way back. Meanwhile applyForce, setVelocity
        // and setAngularVelocity do nothing.
        cpBodySetType(_cpBody, CP_BODY_TYPE_KINEMATIC);
    }
}

void PhysicsBody::setRotationEnable(bool enable)
{
    if (_rotationEnabled == enable)
        return;
    // Against an infinite moment, torques and contacts have no effect on the spin. _moment keeps
    // the real value for when rotation is enabled again.
    cpBodySetMoment(_cpBody, enable ? _moment : PHYSICS_INFINITY);
    _rotationEnabled = enable;
}

// Force and offset are both in the body's own frame, so the force turns with it: (0, 10) on a body
// turned 90 degrees counterclockwise acts along -x in the world.
void PhysicsBody::applyForce(const Vec2& force, const Vec2& offset)
{
    if (_dynamic && _mass != PHYSICS_INFINITY)
        cpBodyApplyForceAtLocalPoint(_cpBody, point2cpv(force), point2cpv(offset));
}

void PhysicsBody::resetForces()
{
    cpBodySetForce(_cpBody, cpvzero);
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset)
{
    cpBodyApplyImpulseAtLocalPoint(_cpBody, point2cpv(impulse), point2cpv(offset));
}

void PhysicsBody::applyTorque(float torque)
{
    cpBodySetTorque(_cpBody, torque);
}

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    if (_dynamic)
        cpBodySetVelocity(_cpBody, point2cpv(velocity));
}

Vec2 PhysicsBody::getVelocity()
{
    return cpv2point(cpBodyGetVelocity(_cpBody));
}

void PhysicsBody::setAngularVelocity(float velocity)
{
    if (_dynamic)
        cpBodySetAngularVelocity(_cpBody, velocity);
}

Vec2 PhysicsBody::getVelocityAtLocalPoint(const Vec2& point)
{
    return cpv2point(cpBodyGetVelocityAtLocalPoint(_cpBody, point2cpv(point)));
}

Vec2 PhysicsBody::getVelocityAtWorldPoint(const Vec2& point)
{
    return cpv2point(cpBodyGetVelocityAtWorldPoint(_cpBody, point2cpv(point)));
}

float PhysicsBody::getAngularVelocity()
{
    return cpfloat2float(cpBodyGetAngularVelocity(_cpBody));
}

// Reaches the shapes attached now; one added later keeps its own mask.
void PhysicsBody::setCategoryBitmask(int bitmask)
{
    for (PhysicsShape* shape : _shapes)
        shape->setCategoryBitmask(bitmask);
}

void PhysicsBody::setContactTestBitmask(int bitmask)
{
    for (PhysicsShape* shape : _shapes)
        shape->setContactTestBitmask(bitmask);
}

void PhysicsBody::setCollisionBitmask(int bitmask)
{
    for (PhysicsShape* shape : _shapes)
        shape->setCollisionBitmask(bitmask);
}

// The first shape answers for the whole body, although masks can differ between shapes. Without
// shapes the result is -1, which has every bit set.
int PhysicsBody::getCategoryBitmask() const
{
    return _shapes.empty() ? -1 : _shapes.front()->getCategoryBitmask();
}
int PhysicsBody::getContactTestBitmask() const
{
    return _shapes.empty() ? 0 : _shapes.front()->getContactTestBitmask();
}
int PhysicsBody::getCollisionBitmask() const
{
    return _shapes.empty() ? -1 : _shapes.front()->getCollisionBitmask();
}

void PhysicsBody::setGroup(int group)
{
    for (PhysicsShape* shape : _shapes)
        shape->setGroup(group);
}

int PhysicsBody::getGroup() const
{
    return _shapes.empty() ? 0 : _shapes.front()->getGroup();
}

// The offset separates the position callers see from Chipmunk's: x = 10 with an offset of 5 puts
// the cpBody at 15, and getPosition subtracts the 5 again.
void PhysicsBody::setPosition(float x, float y)
{
    cpBodySetPosition(_cpBody, cpv(x + _positionOffset.x, y + _positionOffset.y));
}

Vec2 PhysicsBody::getPosition() const
{
    const cpVect p = cpBodyGetPosition(_cpBody);
    return Vec2(static_cast<float>(p.x - _positionOffset.x), static_cast<float>(p.y - _positionOffset.y));
}

void PhysicsBody::setPositionOffset(const Vec2& position)
{
    if (_positionOffset == position)
        return;
    // Read with the old offset and written with the new one, so getPosition still reports the same
    // point while the cpBody moves by the difference.
    const Vec2 pos = getPosition();
    _positionOffset = position;
    setPosition(pos.x, pos.y);
}

void PhysicsBody::setRotation(float rotation)
{
    _recordedRotation = rotation;
    // Degrees here turn the opposite way to Chipmunk's radians, hence the minus: a rotation of 60
    // with an offset of 30 becomes -90 degrees, about -1.571 radians.
    _recordedAngle = -(static_cast<double>(rotation) + _rotationOffset) * (kPi / 180.0);
    cpBodySetAngle(_cpBody, _recordedAngle);
}

float PhysicsBody::getRotation()
{
    const double angle = cpBodyGetAngle(_cpBody);
    // While the angle is unchanged, the recorded degrees are returned as they were set. Converting
    // back from radians could differ in the last digits, which beforeSimulation would take for a
    // new rotation of the node.
    if (angle != _recordedAngle) {
        _recordedAngle = angle;
        _recordedRotation = static_cast<float>(-angle * 180.0 / kPi - _rotationOffset);
    }
    return _recordedRotation;
}

void PhysicsBody::setRotationOffset(float rotation)
{
    // Differences of up to half a degree are ignored. Beyond that the rotation is read under the
    // old offset and set under the new, so getRotation keeps its value while the cpBody turns.
    if (std::fabs(_rotationOffset - rotation) > 0.5f) {
        const float rot = getRotation();
        _rotationOffset = rotation;
        setRotation(rot);
    }
}

// Takes each shape's old share off before scaling and adds the new one after, since the shape
// reports only its current values. A lone shape growing from mass 5 to 20 takes the body from 5 to
// the default 1 and then to 20, not 21, because addMass replaces a default.
void PhysicsBody::setScale(float scaleX, float scaleY)
{
    for (PhysicsShape* shape : _shapes) {
        _area -= shape->getArea();
        if (!_massSetByUser)
            addMass(-shape->getMass());
        if (!_momentSetByUser)
            addMoment(-shape->getMoment());
        shape->setScale(scaleX, scaleY);
        _area += shape->getArea();
        if (!_massSetByUser)
            addMass(shape->getMass());
        if (!_momentSetByUser)
            addMoment(shape->getMoment());
    }
}

bool PhysicsBody::isResting() const
{
    return cpBodyIsSleeping(_cpBody);
}

void PhysicsBody::setResting(bool rest) const
{
    const bool sleeping = cpBodyIsSleeping(_cpBody);
    if (rest && !sleeping) {
        cpSpace* space = cpBodyGetSpace(_cpBody);
        // cpBodySleep asserts on these same conditions, so checking them first gives a log line
        // instead of an abort.
        if (space == nullptr || cpSpaceIsLocked(space) || cpBodyGetType(_cpBody) != CP_BODY_TYPE_DYNAMIC) {
            log("PhysicsBody::setResting error: only a dynamic body in an idle world can sleep");
            return;
        }
        cpBodySleep(_cpBody);
    } else if (!rest && sleeping) {
        cpBodyActivate(_cpBody);
    }
}

Vec2 PhysicsBody::world2Local(const Vec2& point)
{
    return cpv2point(cpBodyWorldToLocal(_cpBody, point2cpv(point)));
}
Vec2 PhysicsBody::local2World(const Vec2& point)
{
    return cpv2point(cpBodyLocalToWorld(_cpBody, point2cpv(point)));
}

// Only unlists the joint and does not delete it; a joint that is not listed is ignored.
void PhysicsBody::removeJoint(PhysicsJoint* joint)
{
    auto it = std::find(_joints.begin(), _joints.end(), joint);
    if (it != _joints.end())
        _joints.erase(it);
}

// Copies the node's state into the body before a step. It also records the position and offset
// that afterSimulation needs, so the two belong in pairs around the step.
void PhysicsBody::beforeSimulation(
    const Mat4& parentToWorldTransform, const Mat4& nodeToWorldTransform, float scaleX, float scaleY, float rotation)
{
    if (_recordScaleX != scaleX || _recordScaleY != scaleY) {
        _recordScaleX = scaleX;
        _recordScaleY = scaleY;
        setScale(scaleX, scaleY);
    }
    if (_recordedRotation != rotation)
        setRotation(rotation);

    // The body sits at the node's centre, not at its anchor, so the centre is what gets
    // transformed to world space.
    Vec3 world = _ownerCenterOffset;
    nodeToWorldTransform.transformPoint(&world);
    setPosition(world.x, world.y);
    _recordPosX = world.x;
    _recordPosY = world.y;

    // With another anchor the node's position is not its centre, so the gap is kept in parent
    // space. A 100 by 50 node at (10, 20) with anchor (0, 0) and an identity parent has its centre
    // at (60, 45) and an offset of (50, 25); if the step moves the centre to (63, 45), the node
    // goes to (13, 20).
    if (_owner->getAnchorPoint() != Vec2(0.5f, 0.5f)) {
        parentToWorldTransform.getInversed().transformPoint(&world);
        _offset.x = world.x - _owner->getPosition().x;
        _offset.y = world.y - _owner->getPosition().y;
    }
}

void PhysicsBody::afterSimulation(const Mat4& parentToWorldTransform, float parentRotation)
{
    const Vec2 position = getPosition();
    // An unchanged position is not written back, which spares the node the rounding of the inverse
    // transform.
    if (position.x != _recordPosX || position.y != _recordPosY) {
        Vec3 local(position.x, position.y, 0.0f);
        parentToWorldTransform.getInversed().transformPoint(&local);
        _owner->setPosition(Vec2(local.x - _offset.x, local.y - _offset.y));
    }
    // The body's rotation includes the parent's, the node's does not: 50 under a parent at 30
    // leaves 20.
    _owner->setRotation(getRotation() - parentRotation);
}

} // namespace engine
