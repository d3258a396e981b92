#pragma once
// Internal: the layer's calls into the event dispatcher, its listeners and the device
// accelerometer, and the coloured rectangle's GL draw.
#include <cstdint>

#include "engine/math/CCMat4.h"
#include "engine/math/CCTypes.h"

namespace engine {

class EventDispatcher;
class GLProgram;
class EventListener;
class Layer;
class LayerColor;
class Renderer;

namespace links {

// Each creates the listener bound to the layer's operations and registers it at scene-graph
// priority for the layer; null when the event system is not available.
EventListener* addTouchListener(EventDispatcher* dispatcher, Layer* layer, bool oneByOne, bool swallowsTouches);
EventListener* addKeyboardListener(EventDispatcher* dispatcher, Layer* layer);
EventListener* addAccelerationListener(EventDispatcher* dispatcher, Layer* layer);
void removeEventListener(EventDispatcher* dispatcher, EventListener* listener);
void setDeviceAccelerometerEnabled(bool enabled);
void setDeviceAccelerometerInterval(double interval);

// Draws the four corners (already in view space) as a strip with their colours, and counts the
// draw in the director's renderer.
void drawLayerColor(GLProgram* program, const Mat4& transform, const Vec3* vertices, const Color4F* colors,
                    const BlendFunc& blend);

}  // namespace links
}  // namespace engine
