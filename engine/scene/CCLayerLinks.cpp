// The layer's calls into events and device input.
// NOTE: until the event listeners land, no listener is made and the accelerometer is left alone.
#include "engine/scene/CCLayerLinks.h"

namespace engine::links {

EventListener* addTouchListener(EventDispatcher*, Layer*, bool, bool) { return nullptr; }
EventListener* addKeyboardListener(EventDispatcher*, Layer*) { return nullptr; }
EventListener* addAccelerationListener(EventDispatcher*, Layer*) { return nullptr; }
void removeEventListener(EventDispatcher*, EventListener*) {}
void setDeviceAccelerometerEnabled(bool) {}
void setDeviceAccelerometerInterval(double) {}
void queueLayerColor(Renderer*, LayerColor*, float, const Mat4&, uint32_t) {}

}  // namespace engine::links
