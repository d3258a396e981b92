// The scene's calls into cameras, events and physics. A null service is skipped.
// NOTE: until the physics world lands, a scene steps nothing.
#include "engine/scene/CCSceneLinks.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/scene/CCScene.h"

namespace engine::links {

EventListenerCustom* addProjectionListener(EventDispatcher* dispatcher, Scene* scene) {
    if (dispatcher == nullptr) return nullptr;
    EventListenerCustom* listener = dispatcher->addCustomEventListener(
        "director_projection_changed", [scene](EventCustom* event) { scene->onProjectionChanged(event); });
    if (listener != nullptr) listener->retain();
    return listener;
}
void removeProjectionListener(EventDispatcher* dispatcher, EventListenerCustom* listener) {
    if (listener == nullptr) return;
    if (dispatcher != nullptr) dispatcher->removeEventListener(listener);
    listener->release();
}

PhysicsWorld* createPhysicsWorld(Scene*) { return nullptr; }
void deletePhysicsWorld(PhysicsWorld*) {}
void stepPhysicsWorld(PhysicsWorld*, float) {}

}  // namespace engine::links
