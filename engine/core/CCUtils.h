// Engine utilities: screen and node capture, bounding boxes of node trees, child searches,
// sprites from Base64 image data, a bounded decimal reader, time, and powers of two.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// The system library's atof on a copy cut to at most 7 digits after the point.
double atof(const char* str);
// Seconds since the epoch, through the clock seam.
double gettime();
// Milliseconds since the epoch, through the clock seam.
int64_t getTimeInMilliseconds();

inline unsigned int nextPowerOfTwo(unsigned int x)
{
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    return x + 1;
}

} // namespace utils
} // namespace engine
