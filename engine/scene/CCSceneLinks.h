#pragma once
// Internal: the scene's calls into cameras, the projection-changed listener and the physics world.
#include "engine/math/CCMat4.h"

namespace engine {

class Camera;
class Director;
class EventDispatcher;
class EventListenerCustom;
class Node;
class PhysicsWorld;
class Renderer;
class Scene;

namespace links {

Camera* createDefaultCamera();
Node* cameraNode(Camera* camera);
void initDefaultCamera(Camera* camera);
int cameraRenderOrder(const Camera* camera);
bool cameraIsVisible(const Camera* camera);
void resetVisitingCamera();
// Makes the camera the visiting one, applies eye transform and projection, pushes its
// view-projection, applies and clears it.
void beginCameraPass(Director* director, Camera* camera, const Mat4& eyeTransform, const Mat4* eyeProjection);
// Renders what the pass queued, restores the camera and pops the projection.
void endCameraPass(Director* director, Renderer* renderer, Camera* camera);

EventListenerCustom* addProjectionListener(EventDispatcher* dispatcher, Scene* scene);
void removeProjectionListener(EventDispatcher* dispatcher, EventListenerCustom* listener);

PhysicsWorld* createPhysicsWorld(Scene* scene);
void deletePhysicsWorld(PhysicsWorld* world);
void stepPhysicsWorld(PhysicsWorld* world, float delta);

}  // namespace links
}  // namespace engine
