// Internal: the calls the event code makes into the director and the cameras, gathered in one
// place. Each works without a director (tests, start-up): points are then unchanged, there is no
// running scene, and a scene without cameras is seen through one default camera (flag 1).
#pragma once

#include "engine/math/CCVec2.h"

#include <vector>

namespace engine {

class Camera;
class Node;

namespace eventlinks {

Vec2 convertToGL(const Vec2& viewPoint);
Node* runningScene();

struct CameraView {
    Camera* camera; // null for the stand-in default camera
    unsigned short flag;
};
// The scene's visible cameras from the last to the first, as touches and mouse events visit them.
std::vector<CameraView> camerasForDelivery(Node* scene);
void setVisitingCamera(Camera* camera);

// Test seam: a running scene to use when no director is running one (null: none).
void setFallbackRunningScene(Node* scene);

} // namespace eventlinks
} // namespace engine
