#pragma once
// Internal: the layer's calls into the event dispatcher, its listeners and the device
// accelerometer.
#include <cstdint>

#include "engine/math/CCMat4.h"

namespace engine {

class EventDispatcher;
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

}  // namespace links
}  // namespace engine
