// ActionManager: owns every running action, keeps each target node's actions in the order they were
// added, and steps them once per frame (scheduled by the director before every other update).
//
// An action may, during its own step, stop itself or any other action, start new ones, or remove its
// own node from the scene: the walk in update() never touches freed memory, skips or repeats an action.
//
// update(dt), per target in the order the targets were first added:
//   skip when paused; else for each action (the count is re-read every pass):
//     step(dt) -> removed during its step? drop the extra reference
//              -> else done? stop() and remove it
//   then delete the target's entry when it lost all its actions, or when the manager holds the
//   node's last reference (a node detached without cleanup).
//
// Main thread only.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/core/CCVector.h"

#include <sys/types.h>

#include <unordered_map>

namespace engine {

class Action;
class Node;
struct ActionTargetEntry;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Starts the action at once. `paused` applies only when the target has no entry yet.
    void addAction(Action* action, Node* target, bool paused);
    // Removal by a caller does not call the actions' stop().
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Lookups by tag and flags match the action's original target, which stop() leaves set.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    // Removes every action sharing a bit with flags; flags 0 removes nothing.
    void removeActionsByFlags(unsigned int flags, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Pauses every running target and returns exactly those, for resumeTargets.
    Vector<Node*> pauseAllRunningActions();
    void resumeTargets(const Vector<Node*>& targetsToResume);

    void update(float dt);

private:
    ActionTargetEntry* findEntry(const Node* target) const;
    void removeActionAtIndex(ssize_t index, ActionTargetEntry* entry);
    void deleteTargetEntry(ActionTargetEntry* entry);

    std::unordered_map<const Node*, ActionTargetEntry*> _targets;
    // Insertion order, kept apart from the hash so deletion never disturbs the walk.
    ActionTargetEntry* _first = nullptr;
    ActionTargetEntry* _last = nullptr;
    // The entry the walk visits next; moved on when that entry is deleted first.
    ActionTargetEntry* _walkNext = nullptr;
    ActionTargetEntry* _currentTarget = nullptr;
    bool _currentTargetSalvaged = false;
};

} // namespace engine
