#pragma once
// engine::PhysicsContact: one touching pair of shapes, dispatched as the custom event
// "PhysicsContactEvent" when the touch begins, before and after each solve and when it ends; the
// solve wrappers; and the contact listeners with their body, shape and group filters.
#include <functional>

#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/math/CCVec2.h"

struct cpArbiter;

namespace engine {

class PhysicsBody;
class PhysicsShape;
class PhysicsWorld;

struct PhysicsContactData {
    static constexpr int POINT_MAX = 4;
    Vec2 points[POINT_MAX];
    int count = 0;
    Vec2 normal;
};

class PhysicsContact : public EventCustom {
public:
    static const char* const PHYSICSCONTACT_EVENT_NAME;

    enum class EventCode { NONE = 0, BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };

    ~PhysicsContact() override;

    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    const PhysicsContactData* getContactData() const { return _contactData; }
    const PhysicsContactData* getPreContactData() const { return _preContactData; }
    void* getData() const { return _data; }
    void setData(void* data) { _data = data; }
    EventCode getEventCode() const { return _eventCode; }
    bool isNotificationEnabled() const { return _notificationEnable; }
    void setNotificationEnable(bool enable) { _notificationEnable = enable; }
    PhysicsWorld* getWorld() const { return _world; }

    void setResult(bool result) { _result = result; }
    // The stored verdict; the result goes back to true.
    bool resetResult()
    {
        const bool result = _result;
        _result = true;
        return result;
    }

    // Used by the world and the listeners.
    static PhysicsContact* construct(PhysicsShape* a, PhysicsShape* b);
    void setEventCode(EventCode code) { _eventCode = code; }
    void setWorld(PhysicsWorld* world) { _world = world; }
    void setContactInfo(cpArbiter* arbiter) { _contactInfo = arbiter; }
    cpArbiter* getContactInfo() const { return _contactInfo; }
    void generateContactData();

protected:
    PhysicsContact();

    PhysicsWorld* _world = nullptr;
    PhysicsShape* _shapeA = nullptr;
    PhysicsShape* _shapeB = nullptr;
    EventCode _eventCode = EventCode::NONE;
    bool _notificationEnable = true;
    bool _result = true;
    void* _data = nullptr;
    cpArbiter* _contactInfo = nullptr;
    PhysicsContactData* _contactData = nullptr;
    PhysicsContactData* _preContactData = nullptr;
};

// Valid for one pre-solve callback.
class PhysicsContactPreSolve {
public:
    explicit PhysicsContactPreSolve(cpArbiter* arbiter)
        : _contactInfo(arbiter)
    {
    }
    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;
    void setRestitution(float restitution);
    void setFriction(float friction);
    void setSurfaceVelocity(const Vec2& velocity);
    // The pair is ignored until it separates.
    void ignore();

private:
    cpArbiter* _contactInfo;
};

// Valid for one post-solve callback.
class PhysicsContactPostSolve {
public:
    explicit PhysicsContactPostSolve(cpArbiter* arbiter)
        : _contactInfo(arbiter)
    {
    }
    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;

private:
    cpArbiter* _contactInfo;
};

class EventListenerPhysicsContact : public EventListenerCustom {
public:
    static EventListenerPhysicsContact* create();

    bool checkAvailable() override;
    EventListenerPhysicsContact* clone() override;

    std::function<bool(PhysicsContact& contact)> onContactBegin;
    std::function<bool(PhysicsContact& contact, PhysicsContactPreSolve& solve)> onContactPreSolve;
    std::function<void(PhysicsContact& contact, const PhysicsContactPostSolve& solve)> onContactPostSolve;
    std::function<void(PhysicsContact& contact)> onContactSeparate;

protected:
    EventListenerPhysicsContact() = default;
    [[nodiscard]] bool init();
    virtual bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB);
    void onEvent(EventCustom* event);
    void copyCallbacksTo(EventListenerPhysicsContact* other) const;
};

class EventListenerPhysicsContactWithBodies : public EventListenerPhysicsContact {
public:
    static EventListenerPhysicsContactWithBodies* create(PhysicsBody* bodyA, PhysicsBody* bodyB);
    EventListenerPhysicsContactWithBodies* clone() override;

protected:
    bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB) override;

    PhysicsBody* _a = nullptr;
    PhysicsBody* _b = nullptr;
};

class EventListenerPhysicsContactWithShapes : public EventListenerPhysicsContact {
public:
    static EventListenerPhysicsContactWithShapes* create(PhysicsShape* shapeA, PhysicsShape* shapeB);
    EventListenerPhysicsContactWithShapes* clone() override;

protected:
    bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB) override;

    PhysicsShape* _a = nullptr;
    PhysicsShape* _b = nullptr;
};

class EventListenerPhysicsContactWithGroup : public EventListenerPhysicsContact {
public:
    static EventListenerPhysicsContactWithGroup* create(int group);
    EventListenerPhysicsContactWithGroup* clone() override;

protected:
    bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB) override;

    int _group = 0;
};

} // namespace engine
