// Scene utilities: screen and node capture, bounding boxes of node trees, child searches and
// sprites from Base64 image data (the plain utilities come with engine/core/CCUtils.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/CCUtils.h"
#include "engine/math/CCGeometry.h"

namespace engine {

class Image;
class Node;
class Sprite;

namespace utils {

// Saves the next frame to filename (relative names go under the writable path) after it has
// been drawn, and calls afterCaptured(succeeded, full path) on the main thread. A request made
// while another is armed for the same frame is dropped without a callback.
void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename);
void onCaptureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename);
// Renders the node into a new image (the caller releases it); null when nothing could be made.
Image* captureNode(Node* startNode, float scale = 1.0f);

std::vector<Node*> findChildren(const Node& node, const std::string& name);
Node* findChild(Node* levelRoot, const std::string& name);
Node* findChild(Node* levelRoot, int tag);
Rect getCascadeBoundingBox(Node* node);

Sprite* createSpriteFromBase64Cached(const char* base64String, const char* key);
Sprite* createSpriteFromBase64(const char* base64String);

} // namespace utils
} // namespace engine
