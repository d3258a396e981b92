/*
 * Gives calling code a handle on a tie between two bodies and keeps the Chipmunk objects behind it
 * out of sight. A static construct on each kind takes the two bodies with the kind's settings;
 * init joins the pair, and the constraints come later, through initJoint and the kind's
 * createConstraints. The points and numbers needed to build them therefore wait in the joint's own
 * members. The world and the bodies are friends and work directly on the state in the base class.
 */
#pragma once
// engine::PhysicsJoint and its eleven kinds: ties between two physics bodies, each over one or two
// Chipmunk constraints made when the world first brings the joint in. Joints are not reference
// counted: the world (or a body being destroyed) deletes them.
#include <cfloat>
#include <vector>

#include "engine/math/CCVec2.h"

// Named but not defined, so that users of the joints need not include Chipmunk; code that sees
// only this header can do no more than pass the pointer on.
struct cpConstraint;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// Holds what the kinds share. The constructor is protected and the default createConstraints
// fails, so a new kind must override it to get any constraints.
class PhysicsJoint {
public:
    virtual ~PhysicsJoint();

    // A new joint starts with no world, so callers must be ready for null.
    PhysicsWorld* getWorld() const { return _world; }
    PhysicsBody* getBodyA() const { return _bodyA; }
    PhysicsBody* getBodyB() const { return _bodyB; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    bool isEnabled() const { return _enable; }
    void setEnable(bool enable);
    bool isCollisionEnabled() const { return _collisionEnable; }
    // Only stores the flag; nothing is sent to Chipmunk here, so it takes effect where other code
    // reads it.
    void setCollisionEnable(bool enable) { _collisionEnable = enable; }
    void removeFromWorld();
    void setMaxForce(float force);
    float getMaxForce() const { return _maxForce; }

    // Links the joint into both bodies; refuses (with a log line) a null body or one body twice.
    [[nodiscard]] bool init(PhysicsBody* a, PhysicsBody* b);
    // Run by the world when it brings the joint in; false when the constraints cannot be made.
    bool initJoint();

    // A copy would hold the same constraint pointers, leaving two joints with a claim on one set.
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

protected:
    PhysicsJoint() = default;
    virtual bool createConstraints() { return false; }
    // Null while the list is empty, as it is before createConstraints has run, so callers must
    // test the result.
    cpConstraint* first() const { return _cpConstraints.empty() ? nullptr : _cpConstraints.front(); }

    std::vector<cpConstraint*> _cpConstraints;
    PhysicsBody* _bodyA = nullptr;
    PhysicsBody* _bodyB = nullptr;
    PhysicsWorld* _world = nullptr;
    bool _enable = false;
    bool _collisionEnable = true;
    bool _destroyMark = false;
    int _tag = 0;
    // The largest finite float, in effect no limit until setMaxForce lowers it.
    float _maxForce = FLT_MAX;
    bool _initDirty = true;

    // Both classes reach the protected members without accessors, so a change to those members has
    // to be checked against them as well.
    friend class PhysicsBody;
    friend class PhysicsWorld;
};

class PhysicsJointFixed : public PhysicsJoint {
public:
    static PhysicsJointFixed* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr);

protected:
    bool createConstraints() override;
    Vec2 _anchr;
};

class PhysicsJointLimit : public PhysicsJoint {
public:
    static PhysicsJointLimit* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2);
    static PhysicsJointLimit* construct(
        PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2, float min, float max);

    Vec2 getAnchr1() const;
    void setAnchr1(const Vec2& anchr1);
    Vec2 getAnchr2() const;
    void setAnchr2(const Vec2& anchr2);
    float getMin() const;
    void setMin(float min);
    float getMax() const;
    void setMax(float max);

protected:
    bool createConstraints() override;
    Vec2 _anchr1;
    Vec2 _anchr2;
    float _min = 0.0f;
    float _max = 0.0f;
    bool _maxFromDistance = false;
};

// The two construct forms differ in how the place is given: one point for the pair, or one point
// for each body.
class PhysicsJointPin : public PhysicsJoint {
public:
    static PhysicsJointPin* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& pivot);
    static PhysicsJointPin* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2);

protected:
    bool createConstraints() override;
    bool _useSpecificAnchr = false;
    Vec2 _anchr1;
    Vec2 _anchr2;
};

// Construct takes no distance and there is no member for one, so a caller who wants a certain
// length sets it afterwards.
class PhysicsJointDistance : public PhysicsJoint {
public:
    static PhysicsJointDistance* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2);

    float getDistance() const;
    void setDistance(float distance);

protected:
    bool createConstraints() override;
    Vec2 _anchr1;
    Vec2 _anchr2;
};

// Stiffness and damping are given at construction and kept in members. The rest length is neither,
// so a certain value has to be set afterwards.
class PhysicsJointSpring : public PhysicsJoint {
public:
    static PhysicsJointSpring* construct(
        PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2, float stiffness, float damping);

    Vec2 getAnchr1() const;
    void setAnchr1(const Vec2& anchr1);
    Vec2 getAnchr2() const;
    void setAnchr2(const Vec2& anchr2);
    float getRestLength() const;
    void setRestLength(float restLength);
    float getStiffness() const;
    void setStiffness(float stiffness);
    float getDamping() const;
    void setDamping(float damping);

protected:
    bool createConstraints() override;
    Vec2 _anchr1;
    Vec2 _anchr2;
    float _stiffness = 0.0f;
    float _damping = 0.0f;
};

// Here grooveA and grooveB are the two ends of one groove, not one point for each body; anchr2 is
// the point held to it.
class PhysicsJointGroove : public PhysicsJoint {
public:
    static PhysicsJointGroove* construct(
        PhysicsBody* a, PhysicsBody* b, const Vec2& grooveA, const Vec2& grooveB, const Vec2& anchr2);

    Vec2 getGrooveA() const;
    void setGrooveA(const Vec2& grooveA);
    Vec2 getGrooveB() const;
    void setGrooveB(const Vec2& grooveB);
    Vec2 getAnchr2() const;
    void setAnchr2(const Vec2& anchr2);

protected:
    bool createConstraints() override;
    Vec2 _grooveA;
    Vec2 _grooveB;
    Vec2 _anchr2;
};

// Ties angles alone, so construct takes no points. The rest angle has no member and is set
// afterwards, like a spring's rest length.
class PhysicsJointRotarySpring : public PhysicsJoint {
public:
    static PhysicsJointRotarySpring* construct(PhysicsBody* a, PhysicsBody* b, float stiffness, float damping);

    float getRestAngle() const;
    void setRestAngle(float restAngle);
    float getStiffness() const;
    void setStiffness(float stiffness);
    float getDamping() const;
    void setDamping(float damping);

protected:
    bool createConstraints() override;
    float _stiffness = 0.0f;
    float _damping = 0.0f;
};

class PhysicsJointRotaryLimit : public PhysicsJoint {
public:
    static PhysicsJointRotaryLimit* construct(PhysicsBody* a, PhysicsBody* b, float min, float max);
    static PhysicsJointRotaryLimit* construct(PhysicsBody* a, PhysicsBody* b);

    float getMin() const;
    void setMin(float min);
    float getMax() const;
    void setMax(float max);

protected:
    bool createConstraints() override;
    float _min = 0.0f;
    float _max = 0.0f;
};

// Phase and ratchet are settings with members; the angle changes as the joint works and has none.
class PhysicsJointRatchet : public PhysicsJoint {
public:
    static PhysicsJointRatchet* construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratchet);

    float getAngle() const;
    void setAngle(float angle);
    float getPhase() const;
    void setPhase(float phase);
    float getRatchet() const;
    void setRatchet(float ratchet);

protected:
    bool createConstraints() override;
    float _phase = 0.0f;
    float _ratchet = 0.0f;
};

class PhysicsJointGear : public PhysicsJoint {
public:
    static PhysicsJointGear* construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratio);

    float getPhase() const;
    void setPhase(float phase);
    float getRatio() const;
    void setRatio(float ratio);

protected:
    bool createConstraints() override;
    float _phase = 0.0f;
    float _ratio = 0.0f;
};

// In Chipmunk a motor with rate zero is not idle: it works against relative spin, as a brake
// would.
class PhysicsJointMotor : public PhysicsJoint {
public:
    static PhysicsJointMotor* construct(PhysicsBody* a, PhysicsBody* b, float rate);

    float getRate() const;
    void setRate(float rate);

protected:
    bool createConstraints() override;
    float _rate = 0.0f;
};

} // namespace engine
