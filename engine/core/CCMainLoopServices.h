// What code below the scene library needs of the main loop above it: somewhere to send events
// and register listeners, the main thread's scheduler, and the view-to-GL conversion of points.
// The director registers itself at start-up; without it there is nothing to reach and points
// are unchanged.
#pragma once

#include "engine/math/CCVec2.h"

namespace engine {

class Event;
class EventListener;
class Scheduler;

// Where events go and fixed-priority listeners wait (the director's event dispatcher).
class EventSink {
public:
    virtual void dispatchEvent(Event* event) = 0;
    virtual void addListenerWithFixedPriority(EventListener* listener, int fixedPriority) = 0;
    virtual void removeEventListener(EventListener* listener) = 0;

protected:
    ~EventSink() = default;
};

class MainLoopServices {
public:
    static MainLoopServices* get() { return s_current; }
    static void set(MainLoopServices* services) { s_current = services; }

    // Each may be null (no director, or one that is being torn down).
    virtual EventSink* getEventSink() = 0;
    virtual Scheduler* getMainScheduler() = 0;
    // View coordinates (origin top left) to GL coordinates.
    virtual Vec2 convertToGL(const Vec2& viewPoint) = 0;

    // The sink and scheduler of the registered services, or null.
    static EventSink* eventSink() { return s_current ? s_current->getEventSink() : nullptr; }
    static Scheduler* mainScheduler() { return s_current ? s_current->getMainScheduler() : nullptr; }

protected:
    ~MainLoopServices() = default;

private:
    static inline MainLoopServices* s_current = nullptr;
};

} // namespace engine
