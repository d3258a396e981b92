// The scene graph's calls into services of other engine areas. A null service is skipped.
#include "engine/scene/CCNodeLinks.h"

#include "engine/actions/CCActionManager.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCScheduler.h"
#include "engine/math/CCGeometry.h"
#include "engine/scene/CCNode.h"

namespace engine::links {

namespace {
// The half of retainService that handles the action manager and dispatcher, each tested on its own
// so that one missing service does not stop the other from being retained.
void retainOther(ActionManager* actionManager, EventDispatcher* dispatcher) {
    if (actionManager != nullptr) actionManager->retain();
    if (dispatcher != nullptr) dispatcher->retain();
}
}  // namespace

Director* director() { return Director::getInstance(); }
// A null director gives a null scheduler, which the scheduler calls below accept, so callers can
// chain the two without a test in between. The action manager, dispatcher and renderer getters
// work the same way.
Scheduler* directorScheduler(Director* director) { return director != nullptr ? director->getScheduler() : nullptr; }
ActionManager* directorActionManager(Director* director) {
    return director != nullptr ? director->getActionManager() : nullptr;
}
EventDispatcher* directorEventDispatcher(Director* director) {
    return director != nullptr ? director->getEventDispatcher() : nullptr;
}
Renderer* renderer(Director* director) { return director != nullptr ? director->getRenderer() : nullptr; }
// Takes one reference on each service that exists. There is no single counterpart: each reference
// is given back through its own release function, so a node can swap one service and keep the
// others.
void retainService(Scheduler* scheduler, ActionManager* actionManager, EventDispatcher* dispatcher) {
    if (scheduler != nullptr) scheduler->retain();
    retainOther(actionManager, dispatcher);
}
void releaseScheduler(Scheduler* scheduler) {
    if (scheduler != nullptr) scheduler->release();
}
void releaseActionManager(ActionManager* actionManager) {
    if (actionManager != nullptr) actionManager->release();
}
void releaseEventDispatcher(EventDispatcher* dispatcher) {
    if (dispatcher != nullptr) dispatcher->release();
}

// The push saves the current matrix and the load then overwrites the new top. The transform
// replaces the top and is not multiplied into it, so it must already include the parent's
// transform. Each call needs one popModelView on the same director.
void pushModelView(Director* director, const Mat4& transform) {
    if (director == nullptr) return;
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, transform);
}
void popModelView(Director* director) {
    if (director != nullptr) director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}
// Without a director there is no stack to read, so a default-constructed matrix is returned.
Mat4 topModelView(Director* director) {
    return director != nullptr ? director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW) : Mat4();
}
// Without a director the point comes back unconverted, still in the coordinates it was given in.
Vec2 convertToUI(Director* director, const Vec2& glPoint) {
    return director != nullptr ? director->convertToUI(glPoint) : glPoint;
}
Size winSize(Director* director) { return director != nullptr ? director->getWinSize() : Size(); }

void schedulePerFrame(Scheduler* scheduler, Node* target, int priority, bool paused) {
    if (scheduler == nullptr) return;
    // The lambda captures the bare target pointer, and the target is passed again as the identity
    // that unscheduleUpdate uses. The target must be unscheduled before it is destroyed, or the
    // callback would run on a dead node.
    scheduler->schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
}
void unscheduleUpdate(Scheduler* scheduler, Node* target) {
    if (scheduler != nullptr) scheduler->unscheduleUpdate(target);
}
// The member function pointer and the target together identify this timer, so unscheduleSelector
// and isScheduledSelector need the same pair.
void scheduleSelector(Scheduler* scheduler, SelectorFn selector, Node* target, float interval, unsigned int repeat,
                      float delay, bool paused) {
    if (scheduler != nullptr) scheduler->schedule(selector, target, interval, repeat, delay, paused);
}
// A std::function cannot be compared with another, so the key names the timer. Pass the same key
// and target to unscheduleKeyed or isScheduledKeyed to find it again.
void scheduleKeyed(Scheduler* scheduler, const std::function<void(float)>& callback, Node* target, float interval,
                   unsigned int repeat, float delay, bool paused, const std::string& key) {
    if (scheduler != nullptr) scheduler->schedule(callback, target, interval, repeat, delay, paused, key);
}
void unscheduleSelector(Scheduler* scheduler, SelectorFn selector, Node* target) {
    if (scheduler != nullptr) scheduler->unschedule(selector, target);
}
void unscheduleKeyed(Scheduler* scheduler, const std::string& key, Node* target) {
    if (scheduler != nullptr) scheduler->unschedule(key, target);
}
void unscheduleAllForTarget(Scheduler* scheduler, Node* target) {
    if (scheduler != nullptr) scheduler->unscheduleAllForTarget(target);
}
// With no scheduler the answer is false, since nothing could have been scheduled through these
// calls.
bool isScheduledSelector(const Scheduler* scheduler, SelectorFn selector, const Node* target) {
    return scheduler != nullptr && scheduler->isScheduled(selector, target);
}
bool isScheduledKeyed(const Scheduler* scheduler, const std::string& key, const Node* target) {
    return scheduler != nullptr && scheduler->isScheduled(key, target);
}
void pauseTarget(Scheduler* scheduler, Node* target) {
    if (scheduler != nullptr) scheduler->pauseTarget(target);
}
void resumeTarget(Scheduler* scheduler, Node* target) {
    if (scheduler != nullptr) scheduler->resumeTarget(target);
}

// Without a manager the action is dropped silently: no reference is taken here and the caller gets
// no sign of it.
void addAction(ActionManager* manager, Action* action, Node* target, bool paused) {
    if (manager != nullptr) manager->addAction(action, target, paused);
}
void removeAllActionsFromTarget(ActionManager* manager, Node* target) {
    if (manager != nullptr) manager->removeAllActionsFromTarget(target);
}
// The action pointer alone picks what to remove, while the tag and flag variants below also need
// the target to narrow their search.
void removeAction(ActionManager* manager, Action* action) {
    if (manager != nullptr) manager->removeAction(action);
}
void removeActionByTag(ActionManager* manager, int tag, Node* target) {
    if (manager != nullptr) manager->removeActionByTag(tag, target);
}
void removeAllActionsByTag(ActionManager* manager, int tag, Node* target) {
    if (manager != nullptr) manager->removeAllActionsByTag(tag, target);
}
void removeActionsByFlags(ActionManager* manager, unsigned int flags, Node* target) {
    if (manager != nullptr) manager->removeActionsByFlags(flags, target);
}
// Null is also the answer when there is no manager, so callers must test the result before using
// it.
Action* getActionByTag(ActionManager* manager, int tag, const Node* target) {
    return manager != nullptr ? manager->getActionByTag(tag, target) : nullptr;
}
ssize_t numberOfRunningActions(const ActionManager* manager, const Node* target) {
    return manager != nullptr ? manager->getNumberOfRunningActionsInTarget(target) : 0;
}
void pauseActions(ActionManager* manager, Node* target) {
    if (manager != nullptr) manager->pauseTarget(target);
}
void resumeActions(ActionManager* manager, Node* target) {
    if (manager != nullptr) manager->resumeTarget(target);
}

void setDirtyForNode(EventDispatcher* dispatcher, Node* node) {
    if (dispatcher != nullptr) dispatcher->setDirtyForNode(node);
}
// Pause, resume and remove pass the same false as their last argument. Keep the three alike, so
// that a resume covers the same listeners as the pause before it.
void pauseEventListenersForTarget(EventDispatcher* dispatcher, Node* node) {
    if (dispatcher != nullptr) dispatcher->pauseEventListenersForTarget(node, false);
}
void resumeEventListenersForTarget(EventDispatcher* dispatcher, Node* node) {
    if (dispatcher != nullptr) dispatcher->resumeEventListenersForTarget(node, false);
}
void removeEventListenersForTarget(EventDispatcher* dispatcher, Node* node) {
    if (dispatcher != nullptr) dispatcher->removeEventListenersForTarget(node, false);
}
// A null touch gives the zero point, which a caller cannot tell from a real touch at that
// position.
Vec2 touchLocation(Touch* touch) { return touch != nullptr ? touch->getLocation() : Vec2(); }

}  // namespace engine::links
