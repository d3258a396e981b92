#pragma once
// engine::PhysicsBody: the rigid body of one node, a component named "PhysicsBody". It holds one
// Chipmunk body and the shapes that give it mass, moment and outline, joins the physics world of
// its node's scene, and is synchronised with its node before and after every step.
#include <cfloat>
#include <vector>

#include "engine/core/CCVector.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCVec3.h"
#include "engine/physics/CCPhysicsShape.h"
#include "engine/scene/CCComponent.h"

struct cpBody;

namespace engine {

class PhysicsJoint;
class PhysicsWorld;

class PhysicsBody : public Component {
public:
    static const std::string COMPONENT_NAME;

    static PhysicsBody* create();
    static PhysicsBody* create(float mass);
    static PhysicsBody* create(float mass, float moment);
    static PhysicsBody* createCircle(
        float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
        const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const Vec2* points, int count,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, float border = 1.0f);
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
        float border = 1.0f, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, float border = 1.0f);
    static PhysicsBody* createEdgeChain(const Vec2* points, int count,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, float border = 1.0f);

    ~PhysicsBody() override;

    bool init() override;
    void setEnabled(bool enable) override;
    void update(float delta) override;
    void onEnter() override;
    void onExit() override;
    void onAdd() override;
    void onRemove() override;

    virtual PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    void removeShape(PhysicsShape* shape, bool reduceMassAndMoment = true);
    void removeShape(int tag, bool reduceMassAndMoment = true);
    void removeAllShapes(bool reduceMassAndMoment = true);
    const Vector<PhysicsShape*>& getShapes() const { return _shapes; }
    PhysicsShape* getShape(int tag) const;

    virtual void applyForce(const Vec2& force, const Vec2& offset = Vec2::ZERO);
    virtual void resetForces();
    virtual void applyImpulse(const Vec2& impulse, const Vec2& offset = Vec2::ZERO);
    virtual void applyTorque(float torque);
    virtual void setVelocity(const Vec2& velocity);
    virtual Vec2 getVelocity();
    virtual void setAngularVelocity(float velocity);
    virtual Vec2 getVelocityAtLocalPoint(const Vec2& point);
    virtual Vec2 getVelocityAtWorldPoint(const Vec2& point);
    virtual float getAngularVelocity();
    virtual void setVelocityLimit(float limit) { _velocityLimit = limit; }
    virtual float getVelocityLimit() { return _velocityLimit; }
    virtual void setAngularVelocityLimit(float limit) { _angularVelocityLimit = limit; }
    virtual float getAngularVelocityLimit() { return _angularVelocityLimit; }

    void removeFromWorld();
    PhysicsWorld* getWorld() const { return _world; }
    const std::vector<PhysicsJoint*>& getJoints() const { return _joints; }
    Node* getNode() const { return _owner; }

    void setCategoryBitmask(int bitmask);
    void setContactTestBitmask(int bitmask);
    void setCollisionBitmask(int bitmask);
    int getCategoryBitmask() const;
    int getContactTestBitmask() const;
    int getCollisionBitmask() const;
    void setGroup(int group);
    int getGroup() const;

    void setPositionOffset(const Vec2& position);
    const Vec2& getPositionOffset() const { return _positionOffset; }
    void setRotationOffset(float rotation);
    float getRotationOffset() const { return _rotationOffset; }
    Vec2 getPosition() const;
    float getRotation();
    virtual void setPosition(float x, float y);
    virtual void setRotation(float rotation);
    virtual void setScale(float scaleX, float scaleY);

    bool isDynamic() const { return _dynamic; }
    void setDynamic(bool dynamic);
    void setMass(float mass);
    float getMass() const { return _mass; }
    void addMass(float mass);
    void setMoment(float moment);
    float getMoment() const { return _moment; }
    void addMoment(float moment);
    float getArea() const { return _area; }
    float getDensity() const { return _density; }

    float getLinearDamping() const { return _linearDamping; }
    void setLinearDamping(float damping);
    float getAngularDamping() const { return _angularDamping; }
    void setAngularDamping(float damping);

    bool isResting() const;
    void setResting(bool rest) const;
    bool isRotationEnabled() const { return _rotationEnabled; }
    void setRotationEnable(bool enable);
    bool isGravityEnabled() const { return _gravityEnabled; }
    void setGravityEnable(bool enable) { _gravityEnabled = enable; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    Vec2 world2Local(const Vec2& point);
    Vec2 local2World(const Vec2& point);

    cpBody* getCPBody() const { return _cpBody; }

    // Used by the world around each step.
    void beforeSimulation(const Mat4& parentToWorldTransform, const Mat4& nodeToWorldTransform, float scaleX,
        float scaleY, float rotation);
    void afterSimulation(const Mat4& parentToWorldTransform, float parentRotation);

protected:
    PhysicsBody();
    void updateDamping() { _isDamping = _linearDamping != 0.0f || _angularDamping != 0.0f; }
    void addToPhysicsWorld();
    void removeFromPhysicsWorld();
    void writeMass();
    void writeMoment();
    void restoreDefaults();
    void setWorld(PhysicsWorld* world) { _world = world; }
    void removeJoint(PhysicsJoint* joint);

    std::vector<PhysicsJoint*> _joints;
    Vector<PhysicsShape*> _shapes;
    PhysicsWorld* _world = nullptr;
    cpBody* _cpBody = nullptr;
    bool _dynamic = true;
    bool _rotationEnabled = true;
    bool _gravityEnabled = true;
    bool _massDefault = true;
    bool _momentDefault = true;
    float _mass = 1.0f;
    float _area = 0.0f;
    float _density = 0.0f;
    float _moment = 200.0f;
    float _velocityLimit = PHYSICS_INFINITY;
    float _angularVelocityLimit = PHYSICS_INFINITY;
    bool _isDamping = false;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.0f;
    int _tag = 0;
    bool _massSetByUser = false;
    bool _momentSetByUser = false;
    Vec2 _positionOffset;
    float _rotationOffset = 0.0f;
    float _recordedRotation = 0.0f;
    double _recordedAngle = 0.0;
    Vec3 _ownerCenterOffset;
    Vec2 _offset;
    float _recordScaleX = 1.0f;
    float _recordScaleY = 1.0f;
    float _recordPosX = 0.0f;
    float _recordPosY = 0.0f;

    friend class PhysicsWorld;
    friend class PhysicsShape;
    friend class PhysicsJoint;
};

} // namespace engine
