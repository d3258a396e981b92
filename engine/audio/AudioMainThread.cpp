/*
 * Asks the director anew on each call and keeps no pointer of its own.
 */
#include "engine/audio/AudioMainThread.h"

#include "engine/director/CCDirector.h"

namespace engine::experimental {

Scheduler* audioScheduler()
{
    return Director::getInstance()->getScheduler();
}

EventDispatcher* audioEventDispatcher()
{
    return Director::getInstance()->getEventDispatcher();
}

} // namespace engine::experimental
