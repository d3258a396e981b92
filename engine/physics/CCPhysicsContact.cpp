// Physics contacts, their solve wrappers and the contact listeners.
#include "engine/physics/CCPhysicsContact.h"

#include <chipmunk/chipmunk.h>

#include <new>

#include "engine/physics/CCPhysicsHelper.h"
#include "engine/physics/CCPhysicsShape.h"

namespace engine {

using namespace physicshelper;

const char* const PhysicsContact::PHYSICSCONTACT_EVENT_NAME = "PhysicsContactEvent";

PhysicsContact::PhysicsContact()
    : EventCustom(PHYSICSCONTACT_EVENT_NAME)
{
}

PhysicsContact::~PhysicsContact()
{
    delete _contactData;
    delete _preContactData;
}

PhysicsContact* PhysicsContact::construct(PhysicsShape* a, PhysicsShape* b)
{
    if (a == nullptr || b == nullptr)
        return nullptr;
    auto* contact = new (std::nothrow) PhysicsContact();
    if (contact == nullptr)
        return nullptr;
    contact->_shapeA = a;
    contact->_shapeB = b;
    return contact;
}

void PhysicsContact::generateContactData()
{
    if (_contactInfo == nullptr)
        return;
    delete _preContactData;
    _preContactData = _contactData;
    _contactData = new PhysicsContactData();
    _contactData->count = cpArbiterGetCount(_contactInfo);
    for (int i = 0; i < _contactData->count && i < PhysicsContactData::POINT_MAX; ++i)
        _contactData->points[i] = cpv2point(cpArbiterGetPointA(_contactInfo, i));
    _contactData->normal = _contactData->count > 0 ? cpv2point(cpArbiterGetNormal(_contactInfo)) : Vec2::ZERO;
}

float PhysicsContactPreSolve::getRestitution() const
{
    return cpfloat2float(cpArbiterGetRestitution(_contactInfo));
}
float PhysicsContactPreSolve::getFriction() const
{
    return cpfloat2float(cpArbiterGetFriction(_contactInfo));
}
Vec2 PhysicsContactPreSolve::getSurfaceVelocity() const
{
    return cpv2point(cpArbiterGetSurfaceVelocity(_contactInfo));
}
void PhysicsContactPreSolve::setRestitution(float restitution)
{
    cpArbiterSetRestitution(_contactInfo, restitution);
}
void PhysicsContactPreSolve::setFriction(float friction)
{
    cpArbiterSetFriction(_contactInfo, friction);
}
void PhysicsContactPreSolve::setSurfaceVelocity(const Vec2& velocity)
{
    cpArbiterSetSurfaceVelocity(_contactInfo, point2cpv(velocity));
}
void PhysicsContactPreSolve::ignore()
{
    cpArbiterIgnore(_contactInfo);
}

float PhysicsContactPostSolve::getRestitution() const
{
    return cpfloat2float(cpArbiterGetRestitution(_contactInfo));
}
float PhysicsContactPostSolve::getFriction() const
{
    return cpfloat2float(cpArbiterGetFriction(_contactInfo));
}
Vec2 PhysicsContactPostSolve::getSurfaceVelocity() const
{
    return cpv2point(cpArbiterGetSurfaceVelocity(_contactInfo));
}

// Listeners

EventListenerPhysicsContact* EventListenerPhysicsContact::create()
{
    auto* listener = new (std::nothrow) EventListenerPhysicsContact();
    if (listener != nullptr && listener->init()) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerPhysicsContact::init()
{
    return EventListenerCustom::init(
        PhysicsContact::PHYSICSCONTACT_EVENT_NAME, [this](EventCustom* event) { onEvent(event); });
}

bool EventListenerPhysicsContact::checkAvailable()
{
    return onContactBegin || onContactPreSolve || onContactPostSolve || onContactSeparate;
}

bool EventListenerPhysicsContact::hitTest(PhysicsShape*, PhysicsShape*)
{
    return true;
}

void EventListenerPhysicsContact::copyCallbacksTo(EventListenerPhysicsContact* other) const
{
    other->onContactBegin = onContactBegin;
    other->onContactPreSolve = onContactPreSolve;
    other->onContactPostSolve = onContactPostSolve;
    other->onContactSeparate = onContactSeparate;
}

EventListenerPhysicsContact* EventListenerPhysicsContact::clone()
{
    EventListenerPhysicsContact* copy = create();
    if (copy != nullptr)
        copyCallbacksTo(copy);
    return copy;
}

void EventListenerPhysicsContact::onEvent(EventCustom* event)
{
    auto* contact = dynamic_cast<PhysicsContact*>(event);
    if (contact == nullptr)
        return;
    switch (contact->getEventCode()) {
    case PhysicsContact::EventCode::BEGIN: {
        bool result = true;
        if (onContactBegin && hitTest(contact->getShapeA(), contact->getShapeB())) {
            contact->generateContactData();
            result = onContactBegin(*contact);
        }
        contact->setResult(result);
        break;
    }
    case PhysicsContact::EventCode::PRESOLVE: {
        bool result = true;
        if (onContactPreSolve && hitTest(contact->getShapeA(), contact->getShapeB())) {
            PhysicsContactPreSolve solve(contact->getContactInfo());
            contact->generateContactData();
            result = onContactPreSolve(*contact, solve);
        }
        contact->setResult(result);
        break;
    }
    case PhysicsContact::EventCode::POSTSOLVE:
        if (onContactPostSolve && hitTest(contact->getShapeA(), contact->getShapeB())) {
            const PhysicsContactPostSolve solve(contact->getContactInfo());
            onContactPostSolve(*contact, solve);
        }
        break;
    case PhysicsContact::EventCode::SEPARATE:
        if (onContactSeparate && hitTest(contact->getShapeA(), contact->getShapeB()))
            onContactSeparate(*contact);
        break;
    case PhysicsContact::EventCode::NONE:
        break;
    }
}

EventListenerPhysicsContactWithBodies* EventListenerPhysicsContactWithBodies::create(
    PhysicsBody* bodyA, PhysicsBody* bodyB)
{
    auto* listener = new (std::nothrow) EventListenerPhysicsContactWithBodies();
    if (listener != nullptr && listener->init()) {
        listener->_a = bodyA;
        listener->_b = bodyB;
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerPhysicsContactWithBodies::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    return (shapeA->getBody() == _a && shapeB->getBody() == _b) || (shapeA->getBody() == _b && shapeB->getBody() == _a);
}

EventListenerPhysicsContactWithBodies* EventListenerPhysicsContactWithBodies::clone()
{
    auto* copy = create(_a, _b);
    if (copy != nullptr)
        copyCallbacksTo(copy);
    return copy;
}

EventListenerPhysicsContactWithShapes* EventListenerPhysicsContactWithShapes::create(
    PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    auto* listener = new (std::nothrow) EventListenerPhysicsContactWithShapes();
    if (listener != nullptr && listener->init()) {
        listener->_a = shapeA;
        listener->_b = shapeB;
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerPhysicsContactWithShapes::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    return (shapeA == _a && shapeB == _b) || (shapeA == _b && shapeB == _a);
}

EventListenerPhysicsContactWithShapes* EventListenerPhysicsContactWithShapes::clone()
{
    auto* copy = create(_a, _b);
    if (copy != nullptr)
        copyCallbacksTo(copy);
    return copy;
}

EventListenerPhysicsContactWithGroup* EventListenerPhysicsContactWithGroup::create(int group)
{
    auto* listener = new (std::nothrow) EventListenerPhysicsContactWithGroup();
    if (listener != nullptr && listener->init()) {
        listener->_group = group;
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerPhysicsContactWithGroup::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    return shapeA->getGroup() == _group || shapeB->getGroup() == _group;
}

EventListenerPhysicsContactWithGroup* EventListenerPhysicsContactWithGroup::clone()
{
    auto* copy = create(_group);
    if (copy != nullptr)
        copyCallbacksTo(copy);
    return copy;
}

} // namespace engine
