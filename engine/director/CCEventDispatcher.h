// EventDispatcher: delivers every event to its listeners, synchronously on the main thread.
//
// Listeners are ordered by a fixed priority (lower first) or, with priority 0, by where their node
// is drawn in the running scene (topmost first). A dispatch of one listener id calls:
//   fixed listeners with negative priority -> scene-graph listeners -> fixed listeners with positive priority
// Touches go first to single-touch listeners (claim in began, swallow to hide the touch from the
// rest), then to multi-touch listeners. Adding or removing listeners inside a callback is queued
// and applied when the outermost dispatch ends.
// Thread note: main thread only.
#pragma once

#include "engine/core/CCEventListener.h"
#include "engine/core/CCMainLoopServices.h"
#include "engine/core/CCRef.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventTouch;
class Node;
class Vec2;

class EventDispatcher : public Ref, public EventSink {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Scene-graph listener of the node; it stays paused until the node runs.
    void addListenerForNode(EventListener* listener, Node* node);
    // The priority must not be 0 (that marks scene-graph listeners).
    void addListenerWithFixedPriority(EventListener* listener, int fixedPriority) override;
    // Registered at priority 1. With removeAfterFirstCall the listener removes itself after its
    // callback first runs.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
        const std::function<void(EventCustom*)>& callback, bool removeAfterFirstCall = false);

    void removeEventListener(EventListener* listener) override;
    void removeEventListenersForType(EventListener::Type listenerType);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& customEventName);
    // Keeps the listeners of the internal ids (foreground, background, renderer recreated).
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void setPriority(EventListener* listener, int fixedPriority);

    void setEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    bool isEnabled() const { return _isEnabled; }

    void dispatchEvent(Event* event) override;
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

    // Would a touch beginning at this location (GL points) reach the single-touch listener, or
    // would one met before it claim and swallow it? Only the listeners' claimsTouchAt are asked, so
    // nothing acts. Listeners of nodes inside the target's node are passed over: what a view
    // holds does not hide the view.
    bool wouldTouchReach(const EventListenerTouchOneByOne* target, const Vec2& location);

    // A node's z order changed or it started running: re-sort its listeners' ids (and its subtree's).
    void setDirtyForNode(Node* node);

    // Test seam: a running scene to use when the director runs none (null: none). A bare root node
    // standing in for a scene is seen through one default camera.
    static void setFallbackRunningScene(Node* scene);

protected:
    enum class DirtyFlag { NONE = 0, FIXED_PRIORITY = 1 << 0, SCENE_GRAPH_PRIORITY = 1 << 1, ALL = 3 };

    class EventListenerVector {
    public:
        EventListenerVector() = default;
        ~EventListenerVector();
        EventListenerVector(const EventListenerVector&) = delete;
        EventListenerVector& operator=(const EventListenerVector&) = delete;

        std::size_t size() const;
        bool empty() const;
        void push_back(EventListener* item);
        void clearSceneGraphListeners();
        void clearFixedListeners();
        void clear();

        std::vector<EventListener*>* getFixedPriorityListeners() const { return _fixedListeners; }
        std::vector<EventListener*>* getSceneGraphPriorityListeners() const { return _sceneGraphListeners; }
        long getGt0Index() const { return _gt0Index; }
        void setGt0Index(long index) { _gt0Index = index; }

    private:
        std::vector<EventListener*>* _fixedListeners = nullptr;
        std::vector<EventListener*>* _sceneGraphListeners = nullptr;
        long _gt0Index = 0;
    };

    void addEventListener(EventListener* listener);
    // Pause and resume differ only in the flag and in resume re-sorting the node.
    void setPausedForTarget(Node* target, bool paused, bool recursive);
    void forceAddEventListener(EventListener* listener);
    void associateNodeAndEventListener(Node* node, EventListener* listener);
    void dissociateNodeAndEventListener(Node* node, EventListener* listener);
    void updateListeners(Event* event);
    void dispatchTouchEvent(EventTouch* event);
    void sortEventListeners(const EventListener::ListenerID& listenerID);
    void sortEventListenersOfSceneGraphPriority(const EventListener::ListenerID& listenerID, Node* rootNode);
    void sortEventListenersOfFixedPriority(const EventListener::ListenerID& listenerID);
    void visitTarget(Node* node, bool isRootNode);
    void updateDirtyFlagForSceneGraph();
    void removeEventListenersForListenerID(const EventListener::ListenerID& listenerID);
    void cleanToRemovedListeners();
    void setDirty(const EventListener::ListenerID& listenerID, DirtyFlag flag);
    EventListenerVector* getListeners(const EventListener::ListenerID& listenerID) const;

    // Each returns true when the event is stopped.
    void dispatchEventToListeners(EventListenerVector* listeners, const std::function<bool(EventListener*)>& onEvent);
    void dispatchTouchEventToListeners(
        EventListenerVector* listeners, const std::function<bool(EventListener*)>& onEvent);

    std::unordered_map<EventListener::ListenerID, EventListenerVector*> _listenerMap;
    std::unordered_map<EventListener::ListenerID, int> _priorityDirtyFlagMap;
    std::unordered_map<Node*, std::vector<EventListener*>*> _nodeListenersMap;
    std::unordered_map<Node*, int> _nodePriorityMap;
    std::unordered_map<float, std::vector<Node*>> _globalZOrderNodeMap;
    std::vector<EventListener*> _toAddedListeners;
    std::vector<EventListener*> _toRemovedListeners;
    std::set<Node*> _dirtyNodes;
    int _inDispatch = 0;
    bool _isEnabled = false;
    int _nodePriorityIndex = 0;
    std::set<std::string> _internalCustomListenerIDs;
};

} // namespace engine
