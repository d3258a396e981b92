/*
 * Declares free functions that forward calls from nodes to the engine's services, with the service
 * usually passed as the first argument. A node starts from director(), fetches the scheduler,
 * action manager and dispatcher from it, takes references with retainService, and later hands the
 * same pointers to the calls below. The functions keep no state of their own, so ownership and
 * lifetime rest with the caller. The camera and program state functions are defined apart from the
 * others, which confines the camera and program state headers to that one source file.
 */
#pragma once
// Internal: the few calls the scene graph makes into the director, scheduler, action manager, event
// dispatcher, renderer and cameras, gathered in one place so that nodes stay decoupled from those
// headers. Each call accepts a null service and then does nothing (nodes made before a director
// exists, and tests that run without one).
#include <cstdint>
#include <functional>
#include <string>

#include <sys/types.h>

#include "engine/math/CCMat4.h"
#include "engine/math/CCVec2.h"
#include "engine/math/CCVec3.h"

namespace engine {

// Pointers and references need only these forward declarations. A source file that calls a member
// of one of these types must include its full header itself.
class Action;
class ActionManager;
class Camera;
class Director;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Node;
class Ref;
class Renderer;
class Scheduler;
// Returned by value from winSize, which an incomplete type allows in a declaration only. Callers
// of winSize need the complete type from CCGeometry.h.
class Size;
class Touch;

namespace links {

using SelectorFn = void (Ref::*)(float);

Director* director();
Scheduler* directorScheduler(Director* director);
ActionManager* directorActionManager(Director* director);
EventDispatcher* directorEventDispatcher(Director* director);
Renderer* renderer(Director* director);
// Each non-null service gains one reference, to be balanced by the three release functions that
// follow.
void retainService(Scheduler* scheduler, ActionManager* actionManager, EventDispatcher* dispatcher);
void releaseScheduler(Scheduler* scheduler);
void releaseActionManager(ActionManager* actionManager);
void releaseEventDispatcher(EventDispatcher* dispatcher);

// Director matrix stack (model-view) and conversions.
void pushModelView(Director* director, const Mat4& transform);
// Call once for each pushModelView, on every path out of a visit.
void popModelView(Director* director);
Mat4 topModelView(Director* director);
Vec2 convertToUI(Director* director, const Vec2& glPoint);
Size winSize(Director* director);

// Scheduler.
void schedulePerFrame(Scheduler* scheduler, Node* target, int priority, bool paused);
void unscheduleUpdate(Scheduler* scheduler, Node* target);
void scheduleSelector(Scheduler* scheduler, SelectorFn selector, Node* target, float interval,
                      unsigned int repeat, float delay, bool paused);
void scheduleKeyed(Scheduler* scheduler, const std::function<void(float)>& callback, Node* target,
                   float interval, unsigned int repeat, float delay, bool paused, const std::string& key);
// Selector timers and keyed timers are looked up differently, so remove a timer with the variant
// that matches how it was scheduled.
void unscheduleSelector(Scheduler* scheduler, SelectorFn selector, Node* target);
void unscheduleKeyed(Scheduler* scheduler, const std::string& key, Node* target);
void unscheduleAllForTarget(Scheduler* scheduler, Node* target);
bool isScheduledSelector(const Scheduler* scheduler, SelectorFn selector, const Node* target);
bool isScheduledKeyed(const Scheduler* scheduler, const std::string& key, const Node* target);
void pauseTarget(Scheduler* scheduler, Node* target);
void resumeTarget(Scheduler* scheduler, Node* target);

// Action manager.
void addAction(ActionManager* manager, Action* action, Node* target, bool paused);
void removeAllActionsFromTarget(ActionManager* manager, Node* target);
void removeAction(ActionManager* manager, Action* action);
void removeActionByTag(ActionManager* manager, int tag, Node* target);
void removeAllActionsByTag(ActionManager* manager, int tag, Node* target);
void removeActionsByFlags(ActionManager* manager, unsigned int flags, Node* target);
Action* getActionByTag(ActionManager* manager, int tag, const Node* target);
ssize_t numberOfRunningActions(const ActionManager* manager, const Node* target);
void pauseActions(ActionManager* manager, Node* target);
void resumeActions(ActionManager* manager, Node* target);

// Event dispatcher.
void setDirtyForNode(EventDispatcher* dispatcher, Node* node);
void pauseEventListenersForTarget(EventDispatcher* dispatcher, Node* node);
void resumeEventListenersForTarget(EventDispatcher* dispatcher, Node* node);
void removeEventListenersForTarget(EventDispatcher* dispatcher, Node* node);
Vec2 touchLocation(Touch* touch);

// Cameras.
const Camera* visitingCamera();
// The camera must not be null here or in unprojectGL, because both call straight into it. Test the
// result of visitingCamera first.
unsigned short cameraFlag(const Camera* camera);
Vec3 unprojectGL(const Camera* camera, const Vec3& src);

// Program state.
void releaseProgramState(GLProgramState* state);
// The state must not be null. The reference taken here is given back with releaseProgramState.
void retainAndBindProgramState(GLProgramState* state, Node* node);
// Needs a non-null state, unlike releaseProgramState, which accepts null.
GLProgram* programOf(GLProgramState* state);
GLProgramState* sharedStateForProgram(GLProgram* program);
GLProgramState* sharedStateForProgramName(const char* name);

}  // namespace links
}  // namespace engine
