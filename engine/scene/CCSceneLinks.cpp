// The scene's calls into cameras, events and physics. A null service is skipped.
// NOTE: until cameras, the event dispatcher and the physics world land, a scene has no default
// camera, registers no listener and steps nothing.
#include "engine/scene/CCSceneLinks.h"

namespace engine::links {

Camera* createDefaultCamera() { return nullptr; }
Node* cameraNode(Camera*) { return nullptr; }
void initDefaultCamera(Camera*) {}
int cameraRenderOrder(const Camera*) { return 0; }
bool cameraIsVisible(const Camera*) { return true; }
void resetVisitingCamera() {}
void beginCameraPass(Director*, Camera*, const Mat4&, const Mat4*) {}
void endCameraPass(Director*, Renderer*, Camera*) {}

EventListenerCustom* addProjectionListener(EventDispatcher*, Scene*) { return nullptr; }
void removeProjectionListener(EventDispatcher*, EventListenerCustom*) {}

PhysicsWorld* createPhysicsWorld(Scene*) { return nullptr; }
void deletePhysicsWorld(PhysicsWorld*) {}
void stepPhysicsWorld(PhysicsWorld*, float) {}

}  // namespace engine::links
