// engine::PhysicsWorld over a Chipmunk hasty space with one solver thread (so a run repeats).
#include "engine/physics/CCPhysicsWorld.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
// The hasty space's header has no C++ guard of its own.
extern "C" {
#include <chipmunk/cpHastySpace.h>
}

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCLog.h"
#include "engine/math/CCTypes.h"
#include "engine/physics/CCPhysicsBody.h"
#include "engine/physics/CCPhysicsContact.h"
#include "engine/physics/CCPhysicsHelper.h"
#include "engine/physics/CCPhysicsJoint.h"
#include "engine/physics/CCPhysicsShape.h"
#include "engine/scene/CCDrawNode.h"
#include "engine/scene/CCScene.h"

namespace engine {

using namespace physicshelper;

// debugDraw hands these bits to Chipmunk unchanged as cpSpaceDebugDrawFlags, so they must keep the
// library's values: shapes 1, constraints 2, collision points 4. ALL is their union, 7.
const int PhysicsWorld::DEBUGDRAW_NONE = 0x00;
const int PhysicsWorld::DEBUGDRAW_SHAPE = 0x01;
const int PhysicsWorld::DEBUGDRAW_JOINT = 0x02;
const int PhysicsWorld::DEBUGDRAW_CONTACT = 0x04;
const int PhysicsWorld::DEBUGDRAW_ALL = DEBUGDRAW_SHAPE | DEBUGDRAW_JOINT | DEBUGDRAW_CONTACT;

namespace {

// The scene's way to its world.
class PhysicsWorldService final : public PhysicsWorldProvider {
public:
    PhysicsWorld* createWorld(Scene* scene) override { return PhysicsWorld::construct(scene); }
    void destroyWorld(PhysicsWorld* world) override { delete world; }
    void stepWorld(PhysicsWorld* world, float delta) override
    {
        // With auto-step off, the scene's call does nothing and the world moves through step(),
        // which in turn returns at once while auto-step is on. The two checks keep a frame from
        // being stepped from both sides.
        if (world->isAutoStep())
            world->update(delta, false);
    }
};

// Has static lifetime and no state of its own, so the pointer given to Scene stays good for the
// whole run and can serve several worlds.
PhysicsWorldService s_service;

// Registered before main, as this file is linked whenever physics is used.
const bool s_registered = [] {
    Scene::setPhysicsWorldProvider(&s_service);
    return true;
}();

// Leads from a Chipmunk shape back to the engine's object through its user data. The callbacks use
// the result without a null check, so a shape in the space must carry its PhysicsShape there.
PhysicsShape* shapeOf(const cpShape* shape)
{
    return static_cast<PhysicsShape*>(cpShapeGetUserData(shape));
}

// Makes the contact object that lasts as long as the two shapes touch. It travels in the arbiter's
// user data, where preSolve and postSolve pick it up and separate releases it. Returning false
// makes Chipmunk ignore the pair until the shapes separate.
cpBool collisionBegin(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
{
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    auto* world = static_cast<PhysicsWorld*>(data);
    PhysicsContact* contact = PhysicsContact::construct(shapeOf(a), shapeOf(b));
    // Without a contact object the pair collides unfiltered: the group and mask checks are
    // skipped, no events go out, and the later callbacks find a null pointer and step aside.
    if (contact == nullptr)
        return cpTrue;
    cpArbiterSetUserData(arbiter, contact);
    contact->setContactInfo(arbiter);
    return world->collisionBeginCallback(*contact);
}

// Runs in each step while the shapes touch; false drops the collision for that step alone.
cpBool collisionPreSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
{
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (contact == nullptr)
        return cpTrue;
    return static_cast<PhysicsWorld*>(data)->collisionPreSolveCallback(*contact);
}

void collisionPostSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
{
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (contact != nullptr)
        static_cast<PhysicsWorld*>(data)->collisionPostSolveCallback(*contact);
}

void collisionSeparate(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
{
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (contact == nullptr)
        return;
    static_cast<PhysicsWorld*>(data)->collisionSeparateCallback(*contact);
    // Cleared because Chipmunk keeps arbiters for a while and may use this one again when the
    // shapes meet anew; a pointer left here would then lead to a released contact.
    cpArbiterSetUserData(arbiter, nullptr);
    contact->release();
}

Color4F toColor(const cpSpaceDebugColor& c)
{
    return Color4F(c.r, c.g, c.b, c.a);
}

// Draws a polygon with 12 corners, 30 degrees apart: corner 3 has the angle 3 * pi / 12 * 2, or 90
// degrees, and lies straight above the centre. The body's angle is ignored, so a spinning circle
// looks still.
void drawCircle(
    cpVect pos, cpFloat, cpFloat radius, cpSpaceDebugColor outline, cpSpaceDebugColor fill, cpDataPointer data)
{
    constexpr int sides = 12;
    Vec2 corners[sides];
    for (int i = 0; i < sides; ++i) {
        const double angle = i * 3.14159265358979323846 / sides * 2;
        corners[i] = Vec2(
            static_cast<float>(pos.x + radius * std::cos(angle)), static_cast<float>(pos.y + radius * std::sin(angle)));
    }
    static_cast<DrawNode*>(data)->drawPolygon(corners, sides, toColor(fill), 1, toColor(outline));
}

void drawFatSegment(
    cpVect a, cpVect b, cpFloat radius, cpSpaceDebugColor outline, cpSpaceDebugColor, cpDataPointer data)
{
    // A radius of 0, which drawSegment passes for plain lines, is drawn as 1 so that the line has
    // some width.
    static_cast<DrawNode*>(data)->drawSegment(
        cpv2point(a), cpv2point(b), radius == 0 ? 1.0f : cpfloat2float(radius), toColor(outline));
}

void drawSegment(cpVect a, cpVect b, cpSpaceDebugColor color, cpDataPointer data)
{
    drawFatSegment(a, b, 0, color, color, data);
}

void drawPolygon(
    int count, const cpVect* verts, cpFloat, cpSpaceDebugColor outline, cpSpaceDebugColor fill, cpDataPointer data)
{
    // The corner count is known only at run time, hence a vector and not a fixed array as in
    // drawCircle. The rounding radius is ignored, so a rounded polygon shows its bare corners.
    std::vector<Vec2> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        points[static_cast<std::size_t>(i)] = cpv2point(verts[i]);
    static_cast<DrawNode*>(data)->drawPolygon(points.data(), count, toColor(fill), 1, toColor(outline));
}

void drawDot(cpFloat, cpVect pos, cpSpaceDebugColor color, cpDataPointer data)
{
    static_cast<DrawNode*>(data)->drawDot(cpv2point(pos), 2, toColor(color));
}

// The first match decides: a sensor on a sleeping body is drawn as a sensor, and sleep is tested
// before the static type. The alpha is 0.3 throughout, so overlapping shapes stay visible.
cpSpaceDebugColor colorForShape(cpShape* shape, cpDataPointer)
{
    if (cpShapeGetSensor(shape))
        return { 1.0f, 1.0f, 1.0f, 0.3f };
    cpBody* body = cpShapeGetBody(shape);
    if (cpBodyIsSleeping(body))
        return { 0.2f, 0.2f, 0.2f, 0.3f };
    cpSpace* space = cpShapeGetSpace(shape);
    // The idle time is read straight from the cpBody struct, which needs chipmunk_structs.h. The
    // null check comes first because the threshold belongs to the space.
    if (space != nullptr && body->sleeping.idleTime > cpSpaceGetSleepTimeThreshold(space))
        return { 0.66f, 0.66f, 0.66f, 0.3f };
    if (cpBodyGetType(body) == CP_BODY_TYPE_STATIC)
        return { 0.15f, 0.0f, 0.0f, 0.3f };
    return { 0.75f, 0.0f, 0.0f, 0.3f };
}

} // namespace

// Hands over the same provider as s_registered does, but at a moment the caller picks.
void registerPhysicsWithScenes()
{
    Scene::setPhysicsWorldProvider(&s_service);
}

} // namespace engine

// Named by the physics library's link options, so that this file is always linked.
extern "C" {
// A const at namespace scope has internal linkage in C++ by default. This declaration ahead of the
// definition makes it external, and extern "C" keeps the name unmangled, so the linker can find it
// by exactly this name.
extern const int zq2_physics_scene_service;
const int zq2_physics_scene_service = 1;
}

namespace engine {

PhysicsWorld::PhysicsWorld() = default;

// Returns null when the memory or the Chipmunk space cannot be had; otherwise the caller owns the
// world and ends it with delete, as destroyWorld does. A null scene is accepted: the world then
// has no dispatcher, and update skips both node walks.
PhysicsWorld* PhysicsWorld::construct(Scene* scene)
{
    auto* world = new (std::nothrow) PhysicsWorld();
    if (world == nullptr)
        return nullptr;
    if (!world->init()) {
        delete world;
        return nullptr;
    }
    world->_scene = scene;
    world->_eventDispatcher = scene != nullptr ? scene->getEventDispatcher() : nullptr;
    return world;
}

bool PhysicsWorld::init()
{
    (void)s_registered;
    _cpSpace = cpHastySpaceNew();
    if (_cpSpace == nullptr)
        return false;
    // NOTE: one solver thread, so that the same inputs always give the same run.
    cpHastySpaceSetThreads(_cpSpace, 1);
    cpSpaceSetGravity(_cpSpace, point2cpv(_gravity));
    // The default handler serves collision types that have no handler of their own, so these four
    // functions need no setup per shape. They are plain functions and find their world through
    // userData.
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_cpSpace);
    handler->userData = this;
    handler->beginFunc = collisionBegin;
    handler->preSolveFunc = collisionPreSolve;
    handler->postSolveFunc = collisionPostSolve;
    handler->separateFunc = collisionSeparate;
    return true;
}

// Joints go first, then bodies, then the space, because taking a constraint, shape or body out
// needs a living space. A null space means that init failed and nothing was ever put in.
PhysicsWorld::~PhysicsWorld()
{
    if (_cpSpace != nullptr) {
        // Removals queued while the space was locked, and joints still waiting to come in.
        updateBodies();
        // Loops over a copy, because removeJoint erases from _delayAddJoints.
        for (PhysicsJoint* joint : std::vector<PhysicsJoint*>(_delayAddJoints))
            removeJoint(joint, true);
        // A joint queued for removal is still listed in _joints, so removeAllJoints deals with it.
        // Emptying the queue first leaves no pointers in it to joints deleted there.
        _delayRemoveJoints.clear();
        removeAllJoints(true);
        removeAllBodies();
        _delayAddBodies.clear();
        _delayRemoveBodies.clear();
        cpHastySpaceFree(_cpSpace);
        _cpSpace = nullptr;
    }
    if (_debugDraw != nullptr) {
        _debugDraw->removeFromParent();
        _debugDraw->release();
    }
}

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    _gravity = gravity;
    cpSpaceSetGravity(_cpSpace, point2cpv(gravity));
}

void PhysicsWorld::setSubsteps(int steps)
{
    // Counts below 1 are ignored, as update divides by _substeps.
    if (steps <= 0)
        return;
    _substeps = steps;
    // Substeps split the time of a single frame, so an update rate that gathers several frames is
    // set back to 1.
    if (steps > 1)
        _updateRate = 1;
}

void PhysicsWorld::step(float delta)
{
    if (_autoStep)
        return;
    update(delta, true);
}

void PhysicsWorld::setDebugDrawMask(int mask)
{
    // Switching drawing off gives the node up altogether. The pointer must become null, since
    // debugDraw makes a new node only when it finds none.
    if (mask == DEBUGDRAW_NONE && _debugDraw != nullptr) {
        _debugDraw->removeFromParent();
        _debugDraw->release();
        _debugDraw = nullptr;
    }
    _debugDrawMask = mask;
}

// Tags need not be unique; the first match in the list is returned, or null. Bodies still waiting
// to enter the space are found too, as addBody lists them at once.
PhysicsBody* PhysicsWorld::getBody(int tag) const
{
    for (PhysicsBody* body : _bodies)
        if (body->getTag() == tag)
            return body;
    return nullptr;
}

// Queries

namespace {

// The context of one query, kept on the stack of the method that runs it, as Chipmunk makes its
// callbacks before the query returns. Either ray or shapeFunc is set, depending on the kind of
// query.
struct QueryState {
    PhysicsWorld* world = nullptr;
    void* data = nullptr;
    // Chipmunk's queries cannot be stopped halfway, so once the user's function returns false the
    // remaining hits are passed over.
    bool go = true;
    const PhysicsRayCastCallbackFunc* ray = nullptr;
    const PhysicsQueryRectCallbackFunc* shapeFunc = nullptr;
    Vec2 start;
    Vec2 end;
};

void rayCastCallback(cpShape* shape, cpVect point, cpVect normal, cpFloat alpha, void* data)
{
    auto* state = static_cast<QueryState*>(data);
    if (!state->go)
        return;
    PhysicsRayCastInfo info;
    info.shape = shapeOf(shape);
    info.start = state->start;
    info.end = state->end;
    info.contact = cpv2point(point);
    info.normal = cpv2point(normal);
    // Runs from 0 at the start to 1 at the end: a ray from (0, 0) to (100, 0) that hits at (25, 0)
    // gives 0.25. Hits come in no fixed order, so the nearest has to be found by comparing
    // fractions.
    info.fraction = cpfloat2float(alpha);
    state->go = (*state->ray)(*state->world, info, state->data);
}

void shapeQueryCallback(cpShape* shape, void* data)
{
    auto* state = static_cast<QueryState*>(data);
    if (!state->go)
        return;
    state->go = (*state->shapeFunc)(*state->world, *shapeOf(shape), state->data);
}

// Drops the extra values of a point query, so that it shares one stop rule with the rectangle
// query.
void pointQueryCallback(cpShape* shape, cpVect, cpFloat, cpVect, void* data)
{
    shapeQueryCallback(shape, data);
}

void collectShape(cpShape* shape, cpVect, cpFloat, cpVect, void* data)
{
    static_cast<Vector<PhysicsShape*>*>(data)->pushBack(shapeOf(shape));
}

} // namespace

void PhysicsWorld::rayCast(const PhysicsRayCastCallbackFunc& func, const Vec2& point1, const Vec2& point2, void* data)
{
    if (!func)
        return;
    // Bodies added since the last update are still waiting and the ray would miss them. In a
    // locked space updateBodies returns at once, so a query from a contact callback sees the space
    // as it stands.
    if (!_delayAddBodies.empty() || !_delayRemoveBodies.empty())
        updateBodies();
    QueryState state;
    state.world = this;
    state.data = data;
    state.ray = &func;
    state.start = point1;
    state.end = point2;
    // Chipmunk locks the space during the query, so a body removed by the user's function is
    // queued and leaves later.
    cpSpaceSegmentQuery(
        _cpSpace, point2cpv(point1), point2cpv(point2), 0, CP_SHAPE_FILTER_ALL, rayCastCallback, &state);
}

void PhysicsWorld::queryRect(const PhysicsQueryRectCallbackFunc& func, const Rect& rect, void* data)
{
    if (!func)
        return;
    if (!_delayAddBodies.empty() || !_delayRemoveBodies.empty())
        updateBodies();
    QueryState state;
    state.world = this;
    state.data = data;
    state.shapeFunc = &func;
    // cpBBNew takes left, bottom, right and top, not a size: origin (10, 20) with size 30 by 40
    // becomes 10, 20, 40, 60. Chipmunk compares bounding boxes only, so a reported shape need not
    // touch the rectangle itself.
    const cpBB box
        = cpBBNew(rect.origin.x, rect.origin.y, rect.origin.x + rect.size.width, rect.origin.y + rect.size.height);
    cpSpaceBBQuery(_cpSpace, box, CP_SHAPE_FILTER_ALL, shapeQueryCallback, &state);
}

void PhysicsWorld::queryPoint(const PhysicsQueryPointCallbackFunc& func, const Vec2& point, void* data)
{
    if (!func)
        return;
    if (!_delayAddBodies.empty() || !_delayRemoveBodies.empty())
        updateBodies();
    QueryState state;
    state.world = this;
    state.data = data;
    state.shapeFunc = &func;
    // The maximum distance of 0 limits the hits to shapes that contain the point.
    cpSpacePointQuery(_cpSpace, point2cpv(point), 0, CP_SHAPE_FILTER_ALL, pointQueryCallback, &state);
}

// Const, so unlike queryPoint it does not bring in waiting bodies: one added since the last update
// is not found yet. The same holds for getShape.
Vector<PhysicsShape*> PhysicsWorld::getShapes(const Vec2& point) const
{
    Vector<PhysicsShape*> shapes;
    cpSpacePointQuery(_cpSpace, point2cpv(point), 0, CP_SHAPE_FILTER_ALL, collectShape, &shapes);
    return shapes;
}

PhysicsShape* PhysicsWorld::getShape(const Vec2& point) const
{
    // Distances are negative inside a shape, so where several overlap, the nearest is the one the
    // point lies deepest in.
    cpShape* shape = cpSpacePointQueryNearest(_cpSpace, point2cpv(point), 0, CP_SHAPE_FILTER_ALL, nullptr);
    return shape != nullptr ? shapeOf(shape) : nullptr;
}

// Bodies

void PhysicsWorld::addBody(PhysicsBody* body)
{
    // Adding a body to the world it is already in does nothing. One from another world is taken
    // out there first, which also destroys its joints.
    if (body == nullptr || body->getWorld() == this)
        return;
    if (body->getWorld() != nullptr)
        body->getWorld()->removeBody(body);
    // The body is listed and knows its world at once, but its Chipmunk body and shapes enter the
    // space only at the next updateBodies.
    addBodyOrDelay(body);
    _bodies.pushBack(body);
    body->setWorld(this);
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    if (body == nullptr || body->getWorld() != this)
        return;
    // Copied, because doRemoveJoint makes the body drop the joint from this very list.
    const std::vector<PhysicsJoint*> joints = body->_joints;
    for (PhysicsJoint* joint : joints)
        removeJoint(joint, true);
    body->_joints.clear();
    // Erasing the body from _bodies may give up the last reference; this one keeps it valid until
    // setWorld has run.
    body->retain();
    removeBodyOrDelay(body);
    _bodies.eraseObject(body);
    body->setWorld(nullptr);
    body->release();
}

void PhysicsWorld::removeBody(int tag)
{
    if (PhysicsBody* body = getBody(tag))
        removeBody(body);
}

void PhysicsWorld::removeAllBodies()
{
    // NOTE: the joints go with their bodies, as in removeBody; left listed, their constraints
    // would outlive the bodies in the space.
    const Vector<PhysicsBody*> bodies = _bodies;
    for (PhysicsBody* body : bodies) {
        const std::vector<PhysicsJoint*> joints = body->_joints;
        for (PhysicsJoint* joint : joints)
            removeJoint(joint, true);
        body->_joints.clear();
        removeBodyOrDelay(body);
        body->setWorld(nullptr);
    }
    _bodies.clear();
}

// Nothing enters the space here. If a removal is pending, cancelling it is enough, as the body is
// still inside: removed and added again during one step, it never leaves.
void PhysicsWorld::addBodyOrDelay(PhysicsBody* body)
{
    if (_delayRemoveBodies.contains(body)) {
        _delayRemoveBodies.eraseObject(body);
        return;
    }
    if (!_delayAddBodies.contains(body))
        _delayAddBodies.pushBack(body);
}

void PhysicsWorld::removeBodyOrDelay(PhysicsBody* body)
{
    // A body that has not entered the space yet only has to leave the queue. With the matching
    // check in addBodyOrDelay this keeps a body out of both queues at once, so updateBodies may
    // handle adds before removes.
    if (_delayAddBodies.contains(body)) {
        _delayAddBodies.eraseObject(body);
        return;
    }
    // Chipmunk does not allow bodies to be taken out while a step or query holds the lock, so the
    // removal waits for updateBodies.
    if (cpSpaceIsLocked(_cpSpace)) {
        if (!_delayRemoveBodies.contains(body))
            _delayRemoveBodies.pushBack(body);
    } else {
        doRemoveBody(body);
    }
}

void PhysicsWorld::updateBodies()
{
    if (cpSpaceIsLocked(_cpSpace))
        return;
    // The queue is copied and emptied before the loop, so that anything queued meanwhile waits for
    // the next call and does not disturb the iteration.
    const Vector<PhysicsBody*> adds = _delayAddBodies;
    _delayAddBodies.clear();
    for (PhysicsBody* body : adds)
        doAddBody(body);
    const Vector<PhysicsBody*> removes = _delayRemoveBodies;
    _delayRemoveBodies.clear();
    for (PhysicsBody* body : removes)
        doRemoveBody(body);
}

void PhysicsWorld::doAddBody(PhysicsBody* body)
{
    // A disabled body stays in _bodies with this world set, but out of the space.
    if (!body->isEnabled())
        return;
    // Adding something twice trips an assertion in Chipmunk, hence this test and the one in
    // addShape.
    if (!cpSpaceContainsBody(_cpSpace, body->getCPBody()))
        cpSpaceAddBody(_cpSpace, body->getCPBody());
    for (PhysicsShape* shape : body->getShapes())
        addShape(shape);
}

void PhysicsWorld::doRemoveBody(PhysicsBody* body)
{
    // Shapes leave before their body, so that none stays in the space attached to a body that has
    // gone. Each removal tests for presence first, so a disabled body that never went in passes
    // through with nothing done.
    for (PhysicsShape* shape : body->getShapes())
        removeShape(shape);
    if (cpSpaceContainsBody(_cpSpace, body->getCPBody()))
        cpSpaceRemoveBody(_cpSpace, body->getCPBody());
}

void PhysicsWorld::addShape(PhysicsShape* shape)
{
    if (shape == nullptr)
        return;
    // Unlike bodies and joints, shapes are not queued: during a step the call is logged and
    // dropped. The body path does not run into this, as its callers test the lock beforehand.
    if (cpSpaceIsLocked(_cpSpace)) {
        log("PhysicsWorld::addShape error: not while the world is stepping");
        return;
    }
    for (cpShape* cpshape : shape->getChipmunkShapes())
        if (!cpSpaceContainsShape(_cpSpace, cpshape))
            cpSpaceAddShape(_cpSpace, cpshape);
}

void PhysicsWorld::removeShape(PhysicsShape* shape)
{
    if (shape == nullptr)
        return;
    if (cpSpaceIsLocked(_cpSpace)) {
        log("PhysicsWorld::removeShape error: not while the world is stepping");
        return;
    }
    for (cpShape* cpshape : shape->getChipmunkShapes())
        if (cpSpaceContainsShape(_cpSpace, cpshape))
            cpSpaceRemoveShape(_cpSpace, cpshape);
}

// Joints

void PhysicsWorld::addJoint(PhysicsJoint* joint)
{
    if (joint == nullptr)
        return;
    // The constraints enter the space later, in updateJoints. If a removal is pending they never
    // left it, so cancelling the removal is all that is needed.
    joint->_world = this;
    auto it = std::find(_delayRemoveJoints.begin(), _delayRemoveJoints.end(), joint);
    if (it != _delayRemoveJoints.end()) {
        _delayRemoveJoints.erase(it);
        return;
    }
    if (std::find(_delayAddJoints.begin(), _delayAddJoints.end(), joint) == _delayAddJoints.end())
        _delayAddJoints.push_back(joint);
}

void PhysicsWorld::removeJoint(PhysicsJoint* joint, bool destroy)
{
    if (joint == nullptr)
        return;
    if (joint->getWorld() != this && destroy)
        return;
    // Kept in the joint because the removal may have to wait for the lock; doRemoveJoint reads the
    // mark when the time comes.
    joint->_destroyMark = destroy;
    auto it = std::find(_delayAddJoints.begin(), _delayAddJoints.end(), joint);
    const bool wasWaiting = it != _delayAddJoints.end();
    if (wasWaiting)
        _delayAddJoints.erase(it);
    // A joint that was still waiting has no constraint in the space, so it can go even now.
    if (cpSpaceIsLocked(_cpSpace) && !wasWaiting) {
        if (std::find(_delayRemoveJoints.begin(), _delayRemoveJoints.end(), joint) == _delayRemoveJoints.end())
            _delayRemoveJoints.push_back(joint);
        return;
    }
    doRemoveJoint(joint);
}

void PhysicsWorld::removeAllJoints(bool destroy)
{
    // Copied, because doRemoveJoint takes joints out of _joints. Those still waiting in
    // _delayAddJoints are not covered, which is why the destructor goes through them separately.
    const std::list<PhysicsJoint*> joints = _joints;
    for (PhysicsJoint* joint : joints)
        removeJoint(joint, destroy);
}

void PhysicsWorld::updateJoints()
{
    if (cpSpaceIsLocked(_cpSpace))
        return;
    const std::vector<PhysicsJoint*> adds = _delayAddJoints;
    _delayAddJoints.clear();
    for (PhysicsJoint* joint : adds) {
        joint->_world = this;
        if (joint->initJoint()) {
            // NOTE: a joint brought in again (after setEnable(false)) needs its constraints back.
            for (cpConstraint* constraint : joint->_cpConstraints)
                if (!cpSpaceContainsConstraint(_cpSpace, constraint))
                    cpSpaceAddConstraint(_cpSpace, constraint);
            if (std::find(_joints.begin(), _joints.end(), joint) == _joints.end())
                _joints.push_back(joint);
        } else {
            // The world deletes a joint whose initJoint fails, so a caller's pointer to it is no
            // longer valid after this update.
            delete joint;
        }
    }
    const std::vector<PhysicsJoint*> removes = _delayRemoveJoints;
    _delayRemoveJoints.clear();
    for (PhysicsJoint* joint : removes)
        doRemoveJoint(joint);
}

void PhysicsWorld::doRemoveJoint(PhysicsJoint* joint)
{
    for (cpConstraint* constraint : joint->_cpConstraints)
        if (cpSpaceContainsConstraint(_cpSpace, constraint))
            cpSpaceRemoveConstraint(_cpSpace, constraint);
    _joints.remove(joint);
    joint->_world = nullptr;
    // Both bodies must forget the joint too, since removeBody and collisionBeginCallback walk
    // their lists.
    if (joint->getBodyA() != nullptr)
        joint->getBodyA()->removeJoint(joint);
    if (joint->getBodyB() != nullptr)
        joint->getBodyB()->removeJoint(joint);
    // Without the mark the object lives on in the caller's hands and can be given to addJoint
    // again.
    if (joint->_destroyMark)
        delete joint;
}

// Contacts

void PhysicsWorld::dispatch(PhysicsContact& contact)
{
    if (_eventDispatcher != nullptr)
        _eventDispatcher->dispatchEvent(&contact);
}

bool PhysicsWorld::collisionBeginCallback(PhysicsContact& contact)
{
    PhysicsShape* shapeA = contact.getShapeA();
    PhysicsShape* shapeB = contact.getShapeB();
    PhysicsBody* bodyA = shapeA->getBody();
    PhysicsBody* bodyB = shapeB->getBody();
    if (bodyA != nullptr) {
        // Bodies linked by a joint with collision switched off pass through each other, and no
        // events are sent. Only joints listed in _joints count, so one still waiting to come in
        // has no effect yet. bodyA may be at either end of the joint, hence the choice of the
        // other body.
        for (PhysicsJoint* joint : bodyA->getJoints()) {
            if (joint->isCollisionEnabled())
                continue;
            if (std::find(_joints.begin(), _joints.end(), joint) == _joints.end())
                continue;
            PhysicsBody* other = joint->getBodyA() == bodyA ? joint->getBodyB() : joint->getBodyA();
            if (other == bodyB) {
                contact.setNotificationEnable(false);
                return false;
            }
        }
    }
    // Events need a match in both directions. With categories 1 and 2, A's contact test mask must
    // contain 2 and B's must contain 1; if A has 2 but B has 0, the contact stays silent for as
    // long as the shapes touch.
    if ((shapeA->getCategoryBitmask() & shapeB->getContactTestBitmask()) == 0
        || (shapeA->getContactTestBitmask() & shapeB->getCategoryBitmask()) == 0) {
        contact.setNotificationEnable(false);
    }
    bool collide = true;
    // An equal group other than 0 overrules the masks: 3 and 3 collide, -3 and -3 do not. Groups 3
    // and 5, or a 0 on either side, leave it to the masks, which again must match in both
    // directions.
    if (shapeA->getGroup() != 0 && shapeA->getGroup() == shapeB->getGroup()) {
        collide = shapeA->getGroup() > 0;
    } else if ((shapeA->getCategoryBitmask() & shapeB->getCollisionBitmask()) == 0
        || (shapeB->getCategoryBitmask() & shapeA->getCollisionBitmask()) == 0) {
        collide = false;
    }
    // BEGIN is sent even for a pair that will not collide, so listeners can notice shapes passing
    // through each other. They cannot make such a pair collide, as the return below is then false
    // whatever they answer.
    if (contact.isNotificationEnabled()) {
        contact.setEventCode(PhysicsContact::EventCode::BEGIN);
        contact.setWorld(this);
        dispatch(contact);
    }
    return collide ? contact.resetResult() : false;
}

bool PhysicsWorld::collisionPreSolveCallback(PhysicsContact& contact)
{
    // A contact silenced at begin has no listener to ask, so the collision simply goes on.
    if (!contact.isNotificationEnabled())
        return true;
    contact.setEventCode(PhysicsContact::EventCode::PRESOLVE);
    contact.setWorld(this);
    dispatch(contact);
    return contact.resetResult();
}

void PhysicsWorld::collisionPostSolveCallback(PhysicsContact& contact)
{
    if (!contact.isNotificationEnabled())
        return;
    contact.setEventCode(PhysicsContact::EventCode::POSTSOLVE);
    contact.setWorld(this);
    dispatch(contact);
}

void PhysicsWorld::collisionSeparateCallback(PhysicsContact& contact)
{
    if (!contact.isNotificationEnabled())
        return;
    contact.setEventCode(PhysicsContact::EventCode::SEPARATE);
    contact.setWorld(this);
    dispatch(contact);
}

// Stepping

void PhysicsWorld::update(float delta, bool userCall)
{
    if (!_delayAddBodies.empty() || !_delayRemoveBodies.empty())
        updateBodies();

    // NOTE: the scene is the root, so its own transform is its node-to-world transform; the
    // walk starts from the identity so that transform is applied once.
    const Mat4 identity;
    if (_scene != nullptr)
        beforeSimulation(_scene, identity, 1.0f, 1.0f, 0.0f);

    // Joints follow the bodies and the node walk, so initJoint runs when waiting bodies are in the
    // space and have been given their nodes' transforms.
    if (!_delayAddJoints.empty() || !_delayRemoveJoints.empty())
        updateJoints();

    // Zero and negative deltas end here too. Queued bodies and joints are in by now and the bodies
    // have seen their nodes' transforms, but nothing moves, so there is no drawing and no second
    // walk.
    if (delta < 1.1920929e-7f)
        return;

    // A step asked for by the user takes its delta as it is; speed, substeps and update rate do
    // not apply.
    if (userCall) {
        cpHastySpaceStep(_cpSpace, delta);
    } else if (_fixedRate != 0) {
        _updateTime += delta;
        const float interval = 1.0f / static_cast<float>(_fixedRate);
        const float dt = interval * _speed;
        // Time left over is carried to the next call. With a rate of 60 the interval is about
        // 0.0167, so a delta of 0.04 gives two steps and keeps about 0.0067. The speed stretches
        // the time simulated per step, not the number of steps.
        while (_updateTime > interval) {
            _updateTime -= interval;
            cpHastySpaceStep(_cpSpace, dt);
        }
    } else {
        _updateTime += delta;
        // Gathers frames until the update rate is reached, then simulates their whole time in
        // equal parts. With a rate of 2, speed 1, one substep and frames of 1/60, the first frame
        // only adds its time and the second steps by 1/30.
        if (++_updateRateCount >= _updateRate) {
            const float dt = _updateTime * _speed / static_cast<float>(_substeps);
            for (int i = 0; i < _substeps; ++i) {
                cpHastySpaceStep(_cpSpace, dt);
                for (PhysicsBody* body : _bodies)
                    body->update(dt);
            }
            _updateRateCount = 0;
            _updateTime = 0.0f;
        }
    }

    if (_debugDrawMask != DEBUGDRAW_NONE)
        debugDraw();

    if (_scene != nullptr)
        afterSimulation(_scene, identity, 0.0f);
}

// Walks the tree from the root down and gives each body its parent's and its own world transform.
// Scales multiply and rotations add up on the way: a child scaled 0.5 and turned 15 degrees in a
// node scaled 2 and turned 30 arrives with scale 1 and 45 degrees.
void PhysicsWorld::beforeSimulation(Node* node, const Mat4& parentToWorldTransform, float nodeParentScaleX,
    float nodeParentScaleY, float parentRotation)
{
    const float scaleX = nodeParentScaleX * node->getScaleX();
    const float scaleY = nodeParentScaleY * node->getScaleY();
    const float rotation = parentRotation + node->getRotation();
    const Mat4 nodeToWorld = parentToWorldTransform * node->getNodeToParentTransform();
    if (PhysicsBody* body = node->getPhysicsBody())
        body->beforeSimulation(parentToWorldTransform, nodeToWorld, scaleX, scaleY, rotation);
    for (Node* child : node->getChildren())
        beforeSimulation(child, nodeToWorld, scaleX, scaleY, rotation);
}

void PhysicsWorld::afterSimulation(Node* node, const Mat4& parentToWorldTransform, float parentRotation)
{
    const Mat4 nodeToWorld = parentToWorldTransform * node->getNodeToParentTransform();
    // The body gets the rotation of its ancestors without that of its own node, which is added
    // only below, for the children.
    if (PhysicsBody* body = node->getPhysicsBody())
        body->afterSimulation(parentToWorldTransform, parentRotation);
    const float rotation = parentRotation + node->getRotation();
    for (Node* child : node->getChildren())
        afterSimulation(child, nodeToWorld, rotation);
}

void PhysicsWorld::debugDraw()
{
    // The node is made at the first drawing and kept. The extra reference holds it independently
    // of the scene, until setDebugDrawMask or the destructor releases it.
    if (_debugDraw == nullptr) {
        _debugDraw = DrawNode::create();
        if (_debugDraw == nullptr)
            return;
        _debugDraw->setLineWidth(2);
        _debugDraw->retain();
        if (Scene* running = Director::getInstance()->getRunningScene())
            running->addChild(_debugDraw);
    }
    // Drops the last frame's shapes, which would otherwise pile up, as the node is reused.
    _debugDraw->clear();
    cpSpaceDebugDrawOptions options {
        drawCircle,
        drawSegment,
        drawFatSegment,
        drawPolygon,
        drawDot,
        static_cast<cpSpaceDebugDrawFlags>(_debugDrawMask),
        { 1.0f, 0.0f, 0.0f, 1.0f },
        colorForShape,
        { 0.0f, 0.75f, 0.0f, 1.0f },
        { 0.0f, 0.0f, 1.0f, 1.0f },
        _debugDraw,
    };
    cpSpaceDebugDraw(_cpSpace, &options);
}

} // namespace engine
