#pragma once
// engine::PhysicsWorld: the physics simulation of one scene over a Chipmunk space. Each frame:
//
//   Scene::stepPhysics -> update(delta)
//     bring in delayed bodies -> beforeSimulation (node transforms -> bodies) -> bring in delayed joints
//     -> step the space (collision callbacks -> PhysicsContact events) -> debug drawing
//     -> afterSimulation (bodies -> node positions and rotations)
//
// Bodies and joints join and leave through delayed lists, so that changes made inside a collision
// or query callback (while the space is locked) take effect at the next update. Main thread only.
#include <functional>
#include <list>
#include <vector>

#include "engine/core/CCVector.h"
#include "engine/math/CCGeometry.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCVec2.h"

struct cpSpace;
struct cpArbiter;

namespace engine {

class DrawNode;
class EventDispatcher;
class Node;
class PhysicsBody;
class PhysicsContact;
class PhysicsJoint;
class PhysicsShape;
class PhysicsWorld;
class Scene;

struct PhysicsRayCastInfo {
    PhysicsShape* shape = nullptr;
    Vec2 start;
    Vec2 end;
    Vec2 contact;
    Vec2 normal;
    float fraction = 0.0f;
    void* data = nullptr;
};

using PhysicsRayCastCallbackFunc = std::function<bool(PhysicsWorld& world, const PhysicsRayCastInfo& info, void* data)>;
using PhysicsQueryRectCallbackFunc = std::function<bool(PhysicsWorld& world, PhysicsShape& shape, void* data)>;
using PhysicsQueryPointCallbackFunc = PhysicsQueryRectCallbackFunc;

class PhysicsWorld {
public:
    static const int DEBUGDRAW_NONE;
    static const int DEBUGDRAW_SHAPE;
    static const int DEBUGDRAW_JOINT;
    static const int DEBUGDRAW_CONTACT;
    static const int DEBUGDRAW_ALL;

    // Null when the space cannot be made.
    static PhysicsWorld* construct(Scene* scene);
    virtual ~PhysicsWorld();

    virtual void addJoint(PhysicsJoint* joint);
    virtual void removeJoint(PhysicsJoint* joint, bool destroy = true);
    virtual void removeAllJoints(bool destroy = true);
    virtual void removeBody(PhysicsBody* body);
    virtual void removeBody(int tag);
    virtual void removeAllBodies();

    void rayCast(const PhysicsRayCastCallbackFunc& func, const Vec2& point1, const Vec2& point2, void* data);
    void queryRect(const PhysicsQueryRectCallbackFunc& func, const Rect& rect, void* data);
    void queryPoint(const PhysicsQueryPointCallbackFunc& func, const Vec2& point, void* data);
    // Retained in the returned vector.
    Vector<PhysicsShape*> getShapes(const Vec2& point) const;
    PhysicsShape* getShape(const Vec2& point) const;
    const Vector<PhysicsBody*>& getAllBodies() const { return _bodies; }
    PhysicsBody* getBody(int tag) const;

    Scene& getScene() const { return *_scene; }
    Vec2 getGravity() const { return _gravity; }
    void setGravity(const Vec2& gravity);
    void setSpeed(float speed) { _speed = speed >= 0.0f ? speed : 0.0f; }
    float getSpeed() const { return _speed; }
    // Frames per simulation update in variable mode.
    void setUpdateRate(int rate) { _updateRate = rate > 0 ? rate : 1; }
    int getUpdateRate() const { return _updateRate; }
    void setSubsteps(int steps);
    int getSubsteps() const { return _substeps; }
    // Steps per second; 0 selects variable mode.
    void setFixedUpdateRate(int updatesPerSecond) { _fixedRate = updatesPerSecond > 0 ? updatesPerSecond : 0; }
    int getFixedUpdateRate() const { return _fixedRate; }
    void setDebugDrawMask(int mask);
    int getDebugDrawMask() const { return _debugDrawMask; }
    // With auto step off, the game steps the world itself through step.
    void setAutoStep(bool autoStep) { _autoStep = autoStep; }
    bool isAutoStep() const { return _autoStep; }
    void step(float delta);

    virtual void addBody(PhysicsBody* body);
    virtual void update(float delta, bool userCall = false);

    cpSpace* getSpace() const { return _cpSpace; }
    DrawNode* getDebugDrawNode() const { return _debugDraw; }

    // Chipmunk's callbacks enter here.
    virtual bool collisionBeginCallback(PhysicsContact& contact);
    virtual bool collisionPreSolveCallback(PhysicsContact& contact);
    virtual void collisionPostSolveCallback(PhysicsContact& contact);
    virtual void collisionSeparateCallback(PhysicsContact& contact);

    virtual void addBodyOrDelay(PhysicsBody* body);
    virtual void removeBodyOrDelay(PhysicsBody* body);
    virtual void addShape(PhysicsShape* shape);
    virtual void removeShape(PhysicsShape* shape);

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

protected:
    PhysicsWorld();
    [[nodiscard]] bool init();

    virtual void debugDraw();
    virtual void doAddBody(PhysicsBody* body);
    virtual void doRemoveBody(PhysicsBody* body);
    virtual void doRemoveJoint(PhysicsJoint* joint);
    virtual void updateBodies();
    virtual void updateJoints();
    void dispatch(PhysicsContact& contact);
    void beforeSimulation(Node* node, const Mat4& parentToWorldTransform, float nodeParentScaleX,
        float nodeParentScaleY, float parentRotation);
    void afterSimulation(Node* node, const Mat4& parentToWorldTransform, float parentRotation);

    Vec2 _gravity { 0.0f, -98.0f };
    float _speed = 1.0f;
    int _updateRate = 1;
    int _updateRateCount = 0;
    float _updateTime = 0.0f;
    int _substeps = 1;
    int _fixedRate = 0;
    cpSpace* _cpSpace = nullptr;
    bool _updateBodyTransform = false;
    Vector<PhysicsBody*> _bodies;
    std::list<PhysicsJoint*> _joints;
    Scene* _scene = nullptr;
    bool _autoStep = true;
    DrawNode* _debugDraw = nullptr;
    int _debugDrawMask = 0;
    EventDispatcher* _eventDispatcher = nullptr;
    Vector<PhysicsBody*> _delayAddBodies;
    Vector<PhysicsBody*> _delayRemoveBodies;
    std::vector<PhysicsJoint*> _delayAddJoints;
    std::vector<PhysicsJoint*> _delayRemoveJoints;

    friend class PhysicsBody;
    friend class PhysicsJoint;
};

// Lets scenes create, step and delete their worlds. Called once at start-up (the first world
// creation does it too); a scene without it has no world.
void registerPhysicsWithScenes();

} // namespace engine
