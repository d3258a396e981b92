// The layer's calls into events and device input.
#include "engine/scene/CCLayerLinks.h"

#include "engine/core/CCEventDevice.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/platform/CCDevice.h"
#include "engine/scene/CCLayer.h"

namespace engine::links {

// The callbacks reach the layer's operations through its virtual table, so overrides get them.
EventListener* addTouchListener(EventDispatcher* dispatcher, Layer* layer, bool oneByOne, bool swallowsTouches) {
    // Checked before anything is created, so a null result leaves no unregistered listener behind.
    if (dispatcher == nullptr) return nullptr;
    if (oneByOne) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallowsTouches);
        // Captures the bare layer pointer, so the listener must be removed before the layer is
        // destroyed. The returned bool tells the dispatcher whether the layer claims the touch and
        // wants its later events.
        listener->onTouchBegan = [layer](Touch* t, Event* e) { return layer->onTouchBegan(t, e); };
        listener->onTouchMoved = [layer](Touch* t, Event* e) { layer->onTouchMoved(t, e); };
        listener->onTouchEnded = [layer](Touch* t, Event* e) { layer->onTouchEnded(t, e); };
        listener->onTouchCancelled = [layer](Touch* t, Event* e) { layer->onTouchCancelled(t, e); };
        // Registered once the callbacks are set, so the dispatcher gets a complete listener.
        dispatcher->addListenerForNode(listener, layer);
        return listener;
    }
    // swallowsTouches plays no part from here on; it applies to the one-by-one kind.
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [layer](const std::vector<Touch*>& t, Event* e) { layer->onTouchesBegan(t, e); };
    listener->onTouchesMoved = [layer](const std::vector<Touch*>& t, Event* e) { layer->onTouchesMoved(t, e); };
    listener->onTouchesEnded = [layer](const std::vector<Touch*>& t, Event* e) { layer->onTouchesEnded(t, e); };
    listener->onTouchesCancelled = [layer](const std::vector<Touch*>& t, Event* e) {
        layer->onTouchesCancelled(t, e);
    };
    dispatcher->addListenerForNode(listener, layer);
    return listener;
}

// The caller has to keep the returned pointer, because removeEventListener() needs it to undo the
// registration.
EventListener* addKeyboardListener(EventDispatcher* dispatcher, Layer* layer) {
    if (dispatcher == nullptr) return nullptr;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [layer](EventKeyboard::KeyCode key, Event* e) { layer->onKeyPressed(key, e); };
    listener->onKeyReleased = [layer](EventKeyboard::KeyCode key, Event* e) { layer->onKeyReleased(key, e); };
    dispatcher->addListenerForNode(listener, layer);
    return listener;
}

EventListener* addAccelerationListener(EventDispatcher* dispatcher, Layer* layer) {
    if (dispatcher == nullptr) return nullptr;
    // This listener takes its callback at creation, unlike the touch and keyboard kinds, whose
    // callbacks are assigned afterwards.
    auto* listener =
        EventListenerAcceleration::create([layer](Acceleration* a, Event* e) { layer->onAcceleration(a, e); });
    dispatcher->addListenerForNode(listener, layer);
    return listener;
}

// Accepts null for either argument, so a result of the add functions can be passed back without a
// test. The caller's own pointer is not cleared.
void removeEventListener(EventDispatcher* dispatcher, EventListener* listener) {
    if (dispatcher != nullptr && listener != nullptr) dispatcher->removeEventListener(listener);
}

void setDeviceAccelerometerEnabled(bool enabled) { Device::setAccelerometerEnabled(enabled); }
// The device takes a float, so the double is narrowed and keeps about seven significant digits.
void setDeviceAccelerometerInterval(double interval) { Device::setAccelerometerInterval(static_cast<float>(interval)); }

}  // namespace engine::links
