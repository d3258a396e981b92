// The scene's calls into cameras: creation, order and the per-camera pass.
// NOTE: until cameras land, a scene has no default camera and renders nothing.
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

}  // namespace engine::links
