// The action manager's per-target entries and the salvage rules that keep its walk safe.
#include "engine/actions/CCActionManager.h"

#include "engine/actions/CCAction.h"
#include "engine/core/CCRefArray.h"
#include "engine/scene/CCNode.h"

namespace engine {

// Keeps one entry per node with that node's actions, and steps them all from update(). The first
// addAction() for a node creates the entry, which holds a reference to the node; lookups go
// through the hash and walks through the prev/next list, so _targets, _first and _last must change
// together. A removal may come from inside a running step, so the current action then gets an
// extra reference and the current entry is only flagged, and update() settles both after the step.
// Any other emptied entry goes at once through deleteTargetEntry(), which also moves _walkNext on.
struct ActionTargetEntry {
    RefArray* actions = nullptr;
    Node* target = nullptr;
    ssize_t actionIndex = 0;
    Action* currentAction = nullptr;
    // The current action left the array during its step and is held by one extra reference.
    bool currentActionSalvaged = false;
    bool paused = false;
    ActionTargetEntry* prev = nullptr;
    ActionTargetEntry* next = nullptr;
};

namespace {

Action* actionAt(const ActionTargetEntry* entry, ssize_t index) {
    return static_cast<Action*>(entry->actions->items[index]);
}

} // namespace

ActionManager::~ActionManager() { removeAllActions(); }

ActionTargetEntry* ActionManager::findEntry(const Node* target) const {
    const auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;

    ActionTargetEntry* entry = findEntry(target);
    if (!entry) {
        entry = new ActionTargetEntry();
        entry->paused = paused;
        entry->target = target;
        // Paired with the release() at the end of deleteTargetEntry(), so the node outlives its
        // entry.
        target->retain();
        entry->prev = _last;
        if (_last) {
            _last->next = entry;
        } else {
            _first = entry;
        }
        _last = entry;
        _targets.emplace(target, entry);
    }

    // Only an entry made just above has no array yet. A full one grows before append(), for
    // example when a fifth action joins the first four.
    if (!entry->actions) {
        entry->actions = RefArray::create(4);
    } else if (entry->actions->count == entry->actions->capacity) {
        entry->actions->doubleCapacity();
    }
    entry->actions->append(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    for (ActionTargetEntry* entry = _first; entry;) {
        // Kept in the member, not a local: clearing one target can release nodes whose cleanup
        // deletes the next entry, and deleteTargetEntry() then moves _walkNext past it.
        _walkNext = entry->next;
        removeAllActionsFromTarget(entry->target);
        entry = _walkNext;
    }
    _walkNext = nullptr;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    ActionTargetEntry* entry = findEntry(target);
    if (!entry) return;

    // removeAll() below drops the array's reference, which could destroy an action whose step() is
    // still on the call stack. The salvaged test keeps this to one extra reference, because
    // update() releases only one.
    if (entry->currentAction && !entry->currentActionSalvaged && entry->actions->contains(entry->currentAction)) {
        entry->currentAction->retain();
        entry->currentActionSalvaged = true;
    }
    entry->actions->removeAll();
    // The walk still reads this entry after the step, so it stays; update() deletes it only if it
    // is still empty then, which lets the same step add new actions to it.
    if (_currentTarget == entry) {
        _currentTargetSalvaged = true;
    } else {
        deleteTargetEntry(entry);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    ActionTargetEntry* entry = findEntry(action->getOriginalTarget());
    if (!entry) return;
    const std::int64_t index = entry->actions->indexOf(action);
    if (index != -1) removeActionAtIndex(index, entry);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    ActionTargetEntry* entry = findEntry(target);
    if (!entry) return;
    // The count can be read once because the loop returns right after its first removal, when the
    // entry may already be gone.
    const ssize_t count = entry->actions->count;
    for (ssize_t i = 0; i < count; ++i) {
        const Action* action = actionAt(entry, i);
        if (action->getTag() == tag && action->getOriginalTarget() == target) {
            removeActionAtIndex(i, entry);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target) return;
    ActionTargetEntry* entry = findEntry(target);
    if (!entry) return;
    // `remaining` reaches 0 exactly when the last removal may have deleted the entry.
    ssize_t remaining = entry->actions->count;
    ssize_t i = 0;
    while (i < remaining) {
        const Action* action = actionAt(entry, i);
        if (action->getTag() == tag && action->getOriginalTarget() == target) {
            // i stays put because the following action slides into its place: removing index 1 of
            // A, B, C leaves C at index 1.
            removeActionAtIndex(i, entry);
            --remaining;
        } else {
            ++i;
        }
    }
}

void ActionManager::removeActionsByFlags(unsigned int flags, Node* target) {
    if (flags == 0 || !target) return;
    ActionTargetEntry* entry = findEntry(target);
    if (!entry) return;
    // Counted down locally, since the entry may be deleted with its last action and must not be
    // read after that.
    ssize_t remaining = entry->actions->count;
    ssize_t i = 0;
    while (i < remaining) {
        const Action* action = actionAt(entry, i);
        if ((action->getFlags() & flags) != 0 && action->getOriginalTarget() == target) {
            removeActionAtIndex(i, entry);
            --remaining;
        } else {
            ++i;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    const ActionTargetEntry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (ssize_t i = 0; i < entry->actions->count; ++i) {
        Action* action = actionAt(entry, i);
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    if (!target) return 0;
    const ActionTargetEntry* entry = findEntry(target);
    return entry ? entry->actions->count : 0;
}

void ActionManager::pauseTarget(Node* target) {
    // update() tests the flag once per target, so a pause set from inside a step lets the target's
    // remaining actions finish this frame.
    if (ActionTargetEntry* entry = target ? findEntry(target) : nullptr) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (ActionTargetEntry* entry = target ? findEntry(target) : nullptr) entry->paused = false;
}

Vector<Node*> ActionManager::pauseAllRunningActions() {
    Vector<Node*> paused;
    for (ActionTargetEntry* entry = _first; entry; entry = entry->next) {
        if (!entry->paused) {
            entry->paused = true;
            paused.pushBack(entry->target);
        }
    }
    return paused;
}

void ActionManager::resumeTargets(const Vector<Node*>& targetsToResume) {
    // Nodes whose entry has gone since the pause are passed over by resumeTarget().
    for (Node* node : targetsToResume) resumeTarget(node);
}

void ActionManager::removeActionAtIndex(ssize_t index, ActionTargetEntry* entry) {
    Action* action = actionAt(entry, index);
    // Same protection as in removeAllActionsFromTarget(): the action being stepped must survive
    // its own removal.
    if (action == entry->currentAction && !entry->currentActionSalvaged) {
        entry->currentAction->retain();
        entry->currentActionSalvaged = true;
    }
    entry->actions->removeAt(index, true);
    // The walk in update() then continues with the action that followed the removed one.
    if (entry->actionIndex >= index) --entry->actionIndex;

    if (entry->actions->count == 0) {
        if (_currentTarget == entry) {
            _currentTargetSalvaged = true;
        } else {
            deleteTargetEntry(entry);
        }
    }
}

void ActionManager::deleteTargetEntry(ActionTargetEntry* entry) {
    RefArray::destroy(entry->actions);

    // Both walks continue from _walkNext, so it must leave this entry before the memory is freed.
    if (_walkNext == entry) _walkNext = entry->next;
    if (entry->prev) {
        entry->prev->next = entry->next;
    } else {
        _first = entry->next;
    }
    if (entry->next) {
        entry->next->prev = entry->prev;
    } else {
        _last = entry->prev;
    }
    _targets.erase(entry->target);

    // Copied out because the entry is freed before the node is released.
    Node* target = entry->target;
    delete entry;
    // May destroy the node; its destructor then finds no entry.
    target->release();
}

void ActionManager::update(float dt) {
    for (ActionTargetEntry* entry = _first; entry;) {
        _currentTarget = entry;
        _currentTargetSalvaged = false;

        if (!entry->paused) {
            // Removals during a step lower actionIndex. With A, B, C and B at index 1 removing A,
            // the index drops to 0 and the increment makes it 1, which is now C. Actions appended
            // during a step are reached in the same pass.
            for (entry->actionIndex = 0; entry->actionIndex < entry->actions->count; ++entry->actionIndex) {
                entry->currentAction = actionAt(entry, entry->actionIndex);
                entry->currentActionSalvaged = false;

                entry->currentAction->step(dt);

                // An action removed during its step is neither asked isDone() nor stopped; only
                // the extra reference is dropped.
                if (entry->currentActionSalvaged) {
                    entry->currentAction->release();
                } else if (entry->currentAction->isDone()) {
                    entry->currentAction->stop();
                    Action* action = entry->currentAction;
                    // Cleared first, or removeActionAtIndex() would take the action for one still
                    // in its step and add a reference that nothing here releases.
                    entry->currentAction = nullptr;
                    removeAction(action);
                }
                entry->currentAction = nullptr;
            }
        }

        // Read only now: entries deleted during this walk are skipped, entries added are reached.
        _walkNext = entry->next;
        // Paused targets are checked here too, so a node that only the manager still holds is let
        // go even while paused.
        if ((_currentTargetSalvaged && entry->actions->count == 0) || entry->target->getReferenceCount() == 1) {
            deleteTargetEntry(entry);
        }
        entry = _walkNext;
    }
    _walkNext = nullptr;
    _currentTarget = nullptr;
}

} // namespace engine
