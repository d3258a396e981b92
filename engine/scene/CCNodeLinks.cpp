// The scene graph's calls into services of other engine areas. A null service is skipped.
// NOTE: services that have not landed yet answer "nothing registered" here; their calls are
// filled in as the director, scheduler, action manager, event dispatcher and cameras arrive.
#include "engine/scene/CCNodeLinks.h"

#include "engine/actions/CCActionManager.h"
#include "engine/core/CCScheduler.h"
#include "engine/math/CCGeometry.h"
#include "engine/scene/CCNode.h"

namespace engine::links {

namespace {
void retainOther(ActionManager* actionManager, EventDispatcher*) {
    if (actionManager != nullptr) actionManager->retain();
}
}  // namespace

Director* director() { return nullptr; }
Scheduler* directorScheduler(Director*) { return nullptr; }
ActionManager* directorActionManager(Director*) { return nullptr; }
EventDispatcher* directorEventDispatcher(Director*) { return nullptr; }
Renderer* renderer(Director*) { return nullptr; }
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
void releaseEventDispatcher(EventDispatcher*) {}

void pushModelView(Director*, const Mat4&) {}
void popModelView(Director*) {}
Mat4 topModelView(Director*) { return Mat4(); }
Vec2 convertToUI(Director*, const Vec2& glPoint) { return glPoint; }
Size winSize(Director*) { return Size(); }

void schedulePerFrame(Scheduler* scheduler, Node* target, int priority, bool paused) {
    if (scheduler == nullptr) return;
    scheduler->schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
}
void unscheduleUpdate(Scheduler* scheduler, Node* target) {
    if (scheduler != nullptr) scheduler->unscheduleUpdate(target);
}
void scheduleSelector(Scheduler* scheduler, SelectorFn selector, Node* target, float interval, unsigned int repeat,
                      float delay, bool paused) {
    if (scheduler != nullptr) scheduler->schedule(selector, target, interval, repeat, delay, paused);
}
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

void addAction(ActionManager* manager, Action* action, Node* target, bool paused) {
    if (manager != nullptr) manager->addAction(action, target, paused);
}
void removeAllActionsFromTarget(ActionManager* manager, Node* target) {
    if (manager != nullptr) manager->removeAllActionsFromTarget(target);
}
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

void setDirtyForNode(EventDispatcher*, Node*) {}
void pauseEventListenersForTarget(EventDispatcher*, Node*) {}
void resumeEventListenersForTarget(EventDispatcher*, Node*) {}
void removeEventListenersForTarget(EventDispatcher*, Node*) {}
Vec2 touchLocation(Touch*) { return Vec2(); }

const Camera* visitingCamera() { return nullptr; }
unsigned short cameraFlag(const Camera*) { return 1; }
Vec3 unprojectGL(const Camera*, const Vec3& src) { return src; }

void releaseProgramState(GLProgramState*) {}
void retainAndBindProgramState(GLProgramState*, Node*) {}
GLProgram* programOf(GLProgramState*) { return nullptr; }
GLProgramState* sharedStateForProgram(GLProgram*) { return nullptr; }
GLProgramState* sharedStateForProgramName(const char*) { return nullptr; }

}  // namespace engine::links
