// Internal: the calls the event code makes into the director and the cameras, gathered in one
// place. Each works without a director (tests, start-up): points are then unchanged and there is
// no running scene. A bare root node standing in for a scene is seen through one default camera.
#pragma once

#include "engine/math/CCVec2.h"

#include <vector>

namespace engine {

class Camera;
class Node;

namespace eventlinks {

Vec2 convertToGL(const Vec2& viewPoint);
Node* runningScene();

// The scene's cameras from the last to the first, as touches and mouse events visit them, each
// retained until releaseCameras; null stands for the default camera of a bare root node.
std::vector<Camera*> camerasForDelivery(Node* scene);
void releaseCameras(const std::vector<Camera*>& cameras);
bool isCameraVisible(const Camera* camera);
unsigned short cameraFlag(const Camera* camera);
void setVisitingCamera(Camera* camera);

// Test seam: a running scene to use when no director is running one (null: none).
void setFallbackRunningScene(Node* scene);

} // namespace eventlinks
} // namespace engine
