// Where the audio code reaches the main thread: the director's scheduler (updates, timers and the
// queue of functions from other threads) and its event dispatcher (the legacy notifications).
// The only place in the audio folder that knows the director.
#pragma once

namespace engine {
class EventDispatcher;
class Scheduler;
} // namespace engine

namespace engine::experimental {

Scheduler* audioScheduler();
EventDispatcher* audioEventDispatcher();

} // namespace engine::experimental
