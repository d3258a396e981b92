// EventDispatcher: registration queues, lazy per-id sorting, plain and camera-aware delivery,
// and the single-touch claim-and-swallow protocol.
#include "engine/director/CCEventDispatcher.h"

#include "engine/core/CCEvent.h"
#include "engine/core/CCEventDevice.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCScene.h"

#include <algorithm>

namespace engine {

namespace {

// Borrowed pointer, never retained here. While it is set it takes precedence over the director's
// running scene, so it acts as an override rather than as a last resort.
Node* g_fallbackScene = nullptr;

// Root node for scene-graph ordering and for camera-aware delivery. It can be null before a scene
// runs, so callers test it: sorting is then postponed and the scene part of a touch is skipped.
Node* runningScene()
{
    return g_fallbackScene ? g_fallbackScene : Director::getInstance()->getRunningScene();
}

// The scene's cameras from the last to the first, as touches and mouse events visit them, each
// retained; null stands for the default camera of a bare root node.
std::vector<Camera*> camerasForDelivery(Node* root)
{
    // A null or non-Scene root yields one null entry, so the callers' camera loop still runs once
    // with the default flag. A Scene with no cameras yields an empty vector, and its scene-graph
    // listeners then get no touch or mouse event.
    auto* scene = dynamic_cast<Scene*>(root);
    if (!scene)
        return { nullptr };
    const std::vector<Camera*>& cameras = scene->getCameras();
    // NOTE: retained, so that a listener removing a camera mid-delivery cannot free one still to visit.
    std::vector<Camera*> copy(cameras.rbegin(), cameras.rend());
    // The caller owns these references and must release each non-null entry once its walk ends,
    // including when the walk was stopped early.
    for (Camera* camera : copy)
        camera->retain();
    return copy;
}

// Maps an event to the key used in _listenerMap. The result is returned by value, so the id stays
// valid while callbacks change the map. A custom event uses its own name as the key, which is why
// listeners for one name never see another.
EventListener::ListenerID listenerIDForEvent(Event* event)
{
    switch (event->getType()) {
    case Event::Type::ACCELERATION:
        return EventListenerAcceleration::LISTENER_ID;
    case Event::Type::CUSTOM:
        return static_cast<EventCustom*>(event)->getEventName();
    case Event::Type::KEYBOARD:
        return EventListenerKeyboard::LISTENER_ID;
    case Event::Type::MOUSE:
        return EventListenerMouse::LISTENER_ID;
    case Event::Type::FOCUS:
        return EventListenerFocus::LISTENER_ID;
    case Event::Type::TOUCH:
        // Touches are dispatched under the two touch ids, not through this mapping.
        return "";
    case Event::Type::GAME_CONTROLLER:
        return EventListenerController::LISTENER_ID;
    }
    return "";
}

// The registered flag is what makes a removal take effect at once during a dispatch: the listener
// remains in its list until updateListeners runs, but from then on it fails this test.
bool isEligible(const EventListener* l)
{
    return l->isEnabled() && !l->isPaused() && l->isRegistered();
}

} // namespace

// --- EventListenerVector -----------------------------------------------------------------------

EventDispatcher::EventListenerVector::~EventListenerVector()
{
    // Frees only the two lists, not the references held on the listeners in them. Whoever deletes
    // or clears an EventListenerVector must have released those listeners first.
    delete _sceneGraphListeners;
    delete _fixedListeners;
}

std::size_t EventDispatcher::EventListenerVector::size() const
{
    std::size_t n = 0;
    if (_sceneGraphListeners)
        n += _sceneGraphListeners->size();
    if (_fixedListeners)
        n += _fixedListeners->size();
    return n;
}

bool EventDispatcher::EventListenerVector::empty() const
{
    return (!_sceneGraphListeners || _sceneGraphListeners->empty()) && (!_fixedListeners || _fixedListeners->empty());
}

// The fixed priority alone picks the list: 0 means ordered by the scene graph, any other value
// means ordered by number. It must therefore be set before the listener is added. Both lists are
// created on first use, so either pointer may be null and readers have to check.
void EventDispatcher::EventListenerVector::push_back(EventListener* listener)
{
    if (listener->getFixedPriority() == 0) {
        if (!_sceneGraphListeners) {
            _sceneGraphListeners = new std::vector<EventListener*>();
            _sceneGraphListeners->reserve(100);
        }
        _sceneGraphListeners->push_back(listener);
    } else {
        if (!_fixedListeners) {
            _fixedListeners = new std::vector<EventListener*>();
            _fixedListeners->reserve(100);
        }
        _fixedListeners->push_back(listener);
    }
}

// Resetting the pointer to null matters because push_back and the delivery code take a non-null
// pointer for a live list.
void EventDispatcher::EventListenerVector::clearSceneGraphListeners()
{
    delete _sceneGraphListeners;
    _sceneGraphListeners = nullptr;
}

void EventDispatcher::EventListenerVector::clearFixedListeners()
{
    delete _fixedListeners;
    _fixedListeners = nullptr;
}

void EventDispatcher::EventListenerVector::clear()
{
    clearSceneGraphListeners();
    clearFixedListeners();
}

// --- construction ------------------------------------------------------------------------------

EventDispatcher::EventDispatcher()
{
    _toAddedListeners.reserve(50);
    _toRemovedListeners.reserve(50);
    _internalCustomListenerIDs.insert("event_come_to_foreground");
    _internalCustomListenerIDs.insert("event_come_to_background");
    _internalCustomListenerIDs.insert("event_renderer_recreated");
}

EventDispatcher::~EventDispatcher()
{
    // Emptied first so that removeAllEventListeners no longer spares the internal ids; with the
    // set still filled, their listeners and lists would outlive the dispatcher.
    _internalCustomListenerIDs.clear();
    removeAllEventListeners();
    for (auto& [node, list] : _nodeListenersMap)
        delete list;
    _nodeListenersMap.clear();
}

// --- node bookkeeping --------------------------------------------------------------------------

void EventDispatcher::associateNodeAndEventListener(Node* node, EventListener* listener)
{
    // The map lets pausing, dirtying and removal find a node's listeners without searching every
    // id. The listeners in it are borrowed; the counted reference belongs to the list in
    // _listenerMap or to the pending queue.
    auto it = _nodeListenersMap.find(node);
    std::vector<EventListener*>* list;
    if (it == _nodeListenersMap.end()) {
        list = new std::vector<EventListener*>();
        _nodeListenersMap.emplace(node, list);
    } else {
        list = it->second;
    }
    list->push_back(listener);
}

void EventDispatcher::dissociateNodeAndEventListener(Node* node, EventListener* listener)
{
    auto it = _nodeListenersMap.find(node);
    if (it == _nodeListenersMap.end())
        return;
    auto* list = it->second;
    auto found = std::find(list->begin(), list->end(), listener);
    if (found != list->end())
        list->erase(found);
    // An entry exists only while its node has listeners, since setDirtyForNode and visitTarget
    // take the mere presence of the key as proof of that. Because the list is deleted here, a
    // caller looping over a node's listeners has to loop over a copy.
    if (list->empty()) {
        delete list;
        _nodeListenersMap.erase(it);
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    setPausedForTarget(target, true, recursive);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    setPausedForTarget(target, false, recursive);
}

// Shared body of pause and resume. A node without an entry in the map is still processed further,
// because it may have queued listeners or children that do have entries.
void EventDispatcher::setPausedForTarget(Node* target, bool paused, bool recursive)
{
    if (!target)
        return;
    auto it = _nodeListenersMap.find(target);
    if (it != _nodeListenersMap.end()) {
        for (EventListener* l : *it->second)
            l->setPaused(paused);
    }
    // Listeners added during a dispatch are not in _nodeListenersMap yet, so they are matched by
    // their associated node. Otherwise one queued before a pause would enter the lists still
    // active.
    for (EventListener* l : _toAddedListeners) {
        if (l->getAssociatedNode() == target)
            l->setPaused(paused);
    }
    // Resuming marks the node and its descendants for re-sorting, so that the next dispatch uses
    // their present place in the tree. Pausing needs no sort, as paused listeners are skipped
    // wherever they stand.
    if (!paused)
        setDirtyForNode(target);
    if (recursive) {
        for (Node* child : target->getChildren())
            setPausedForTarget(child, paused, true);
    }
}

// Collects the nodes of this subtree that have listeners. The descent goes on below nodes without
// any, because moving a parent also changes the delivery order of everything beneath it. No
// sorting happens here.
void EventDispatcher::setDirtyForNode(Node* node)
{
    if (!node)
        return;
    if (_nodeListenersMap.count(node))
        _dirtyNodes.insert(node);
    for (Node* child : node->getChildren())
        setDirtyForNode(child);
}

// Second stage of the lazy sort: turns dirty nodes into dirty listener ids, which
// sortEventListeners then acts on. Running it before a dispatch means that many node changes
// between two events cost a single sort per id.
void EventDispatcher::updateDirtyFlagForSceneGraph()
{
    if (_dirtyNodes.empty())
        return;
    for (Node* node : _dirtyNodes) {
        auto it = _nodeListenersMap.find(node);
        // The node may have lost its last listener after it was marked. The pointer serves only as
        // a lookup key here and is not dereferenced.
        if (it == _nodeListenersMap.end())
            continue;
        for (EventListener* l : *it->second)
            setDirty(l->getListenerID(), DirtyFlag::SCENE_GRAPH_PRIORITY);
    }
    _dirtyNodes.clear();
}

// --- adding ------------------------------------------------------------------------------------

void EventDispatcher::addEventListener(EventListener* listener)
{
    // While a dispatch is running the lists are being walked, so the listener waits in a queue
    // that updateListeners empties at the end of the outermost dispatch. A listener added by a
    // callback thus does not receive the event being delivered.
    if (_inDispatch == 0)
        forceAddEventListener(listener);
    else
        _toAddedListeners.push_back(listener);
    // One reference per registration, whichever branch was taken. For a queued listener it passes
    // to the list later, which is why forceAddEventListener itself retains nothing.
    listener->retain();
}

// Puts the listener into its lists at once, so it must not run while an outer dispatch is walking
// them. It relies on priority and associated node having been set by the caller.
void EventDispatcher::forceAddEventListener(EventListener* listener)
{
    const auto& id = listener->getListenerID();
    EventListenerVector* listeners;
    auto it = _listenerMap.find(id);
    if (it == _listenerMap.end()) {
        listeners = new EventListenerVector();
        _listenerMap.emplace(id, listeners);
    } else {
        listeners = it->second;
    }
    listeners->push_back(listener);

    if (listener->getFixedPriority() != 0) {
        setDirty(id, DirtyFlag::FIXED_PRIORITY);
        return;
    }
    setDirty(id, DirtyFlag::SCENE_GRAPH_PRIORITY);
    Node* node = listener->getAssociatedNode();
    if (!node)
        return;
    associateNodeAndEventListener(node, listener);
    // A node that is already running will not start again to wake its listeners, so they are
    // resumed here. For a node that is not running, the listener keeps the paused state it has.
    if (node->isRunning())
        resumeEventListenersForTarget(node);
}

// Registers a listener whose turn follows its node's place in the scene. The fields are set before
// addEventListener because the list choice, the node map and the pending queue all read them. A
// null argument or an unavailable listener is ignored.
void EventDispatcher::addListenerForNode(EventListener* listener, Node* node)
{
    if (!listener || !node || !listener->checkAvailable())
        return;
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    listener->setRegistered(true);
    addEventListener(listener);
}

// Registers a listener that is ordered by number and tied to no node. Lower numbers are called
// first; negative ones come before the scene-graph listeners, positive ones after. Zero is the
// marker for scene-graph ordering, so pass a nonzero value.
void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (!listener || !listener->checkAvailable())
        return;
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setRegistered(true);
    // With no node whose start could resume it, the listener has to be unpaused here to be
    // eligible at all.
    listener->setPaused(false);
    addEventListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback, bool removeAfterFirstCall)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (!listener)
        return nullptr;
    // For a one-shot listener the handler is replaced by one that calls the callback and then
    // removes the listener. The removal happens inside a dispatch, so it is only queued, and the
    // listener and this running closure stay alive until the outermost dispatch ends. The listener
    // is captured as a plain pointer and so holds no reference to itself.
    if (removeAfterFirstCall) {
        auto wrapper = [this, listener, callback](Event* event) {
            if (callback)
                callback(static_cast<EventCustom*>(event));
            removeEventListener(listener);
        };
        (void)listener->EventListener::init(EventListener::Type::CUSTOM, eventName, wrapper);
    }
    // Priority 1 puts custom listeners after scene-graph ones and after negative priorities. The
    // listener is returned even if this check fails, in which case it has not been registered.
    if (listener->checkAvailable())
        addListenerWithFixedPriority(listener, 1);
    return listener;
}

// --- removing ----------------------------------------------------------------------------------

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener)
        return;
    // Already unregistered and waiting to be taken out. A second request must not queue it again,
    // since each queue entry later costs one release.
    if (std::find(_toRemovedListeners.begin(), _toRemovedListeners.end(), listener) != _toRemovedListeners.end())
        return;

    bool isFound = false;
    auto removeFrom = [&](std::vector<EventListener*>* list) {
        if (!list)
            return;
        auto it = std::find(list->begin(), list->end(), listener);
        if (it == list->end())
            return;
        // Keeps the listener alive past the erase, because its id is still read for setDirty
        // below. Outside a dispatch, with the list as sole owner: 1 becomes 2 here, 1 after the
        // erase, 0 at the release that ends the search.
        listener->retain();
        listener->setRegistered(false);
        if (Node* node = listener->getAssociatedNode()) {
            dissociateNodeAndEventListener(node, listener);
            listener->setAssociatedNode(nullptr);
        }
        if (_inDispatch == 0) {
            list->erase(it);
            listener->release();
        } else {
            // During a dispatch the entry stays in the list so the walker's indices hold. The
            // extra reference is dropped after the search, so the one still counted is the list's
            // own, and updateListeners or cleanToRemovedListeners gives it up later.
            _toRemovedListeners.push_back(listener);
        }
        isFound = true;
    };

    for (auto iter = _listenerMap.begin(); iter != _listenerMap.end();) {
        EventListenerVector* listeners = iter->second;
        auto* sceneGraph = listeners->getSceneGraphPriorityListeners();
        auto* fixed = listeners->getFixedPriorityListeners();

        removeFrom(sceneGraph);
        if (isFound) {
            setDirty(listener->getListenerID(), DirtyFlag::SCENE_GRAPH_PRIORITY);
        } else {
            removeFrom(fixed);
            // Removing a fixed listener can change how many negative priorities there are, so the
            // boundary index must be recomputed. With -2, -1 and 5 it is 2; without -2 it has to
            // become 1.
            if (isFound)
                setDirty(listener->getListenerID(), DirtyFlag::FIXED_PRIORITY);
        }

        // Comes after setDirty, so that the flag just set is erased along with the emptied id.
        // During a dispatch the listener is still in its list, so this branch is not taken on its
        // account.
        if (listeners->empty()) {
            _priorityDirtyFlagMap.erase(iter->first);
            delete listeners;
            iter = _listenerMap.erase(iter);
        } else {
            ++iter;
        }
        if (isFound) {
            listener->release();
            return;
        }
    }

    // Reached only if no list held the listener: it may have been added earlier in this same
    // dispatch. It is dropped from the queue along with the reference addEventListener took, and
    // never becomes active.
    auto queued = std::find(_toAddedListeners.begin(), _toAddedListeners.end(), listener);
    if (queued != _toAddedListeners.end()) {
        listener->setRegistered(false);
        _toAddedListeners.erase(queued);
        listener->release();
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target)
        return;
    // The node may be about to be destroyed, so its address is forgotten in both containers before
    // anything else.
    _nodePriorityMap.erase(target);
    _dirtyNodes.erase(target);

    auto it = _nodeListenersMap.find(target);
    if (it != _nodeListenersMap.end()) {
        // A copy, since removeEventListener dissociates each listener from the node, which shrinks
        // this very list and deletes it after the last one.
        const std::vector<EventListener*> copy = *it->second;
        for (EventListener* l : copy)
            removeEventListener(l);
    }

    // Queued listeners are not in the node map, so the loop above cannot find them; left in the
    // queue, they would be registered for this node when the dispatch ends.
    for (auto iter = _toAddedListeners.begin(); iter != _toAddedListeners.end();) {
        EventListener* l = *iter;
        if (l->getAssociatedNode() == target) {
            l->setAssociatedNode(nullptr);
            l->setRegistered(false);
            iter = _toAddedListeners.erase(iter);
            l->release();
        } else {
            ++iter;
        }
    }

    if (recursive) {
        for (Node* child : target->getChildren())
            removeEventListenersForTarget(child, true);
    }
}

// Drops every listener of one id. The argument is read again after the map entry may have been
// erased, so it must not refer to the key stored in _listenerMap.
void EventDispatcher::removeEventListenersForListenerID(const EventListener::ListenerID& listenerID)
{
    auto it = _listenerMap.find(listenerID);
    if (it != _listenerMap.end()) {
        EventListenerVector* listeners = it->second;
        auto removeAll = [this](std::vector<EventListener*>* list) {
            if (!list)
                return;
            for (auto iter = list->begin(); iter != list->end();) {
                EventListener* l = *iter;
                l->setRegistered(false);
                if (Node* node = l->getAssociatedNode()) {
                    dissociateNodeAndEventListener(node, l);
                    l->setAssociatedNode(nullptr);
                }
                // During a dispatch the listeners are only marked unregistered and are not put in
                // _toRemovedListeners. They stay in the list, holding their reference, until
                // updateListeners cleans this id.
                if (_inDispatch == 0) {
                    iter = list->erase(iter);
                    l->release();
                } else {
                    ++iter;
                }
            }
        };
        removeAll(listeners->getSceneGraphPriorityListeners());
        removeAll(listeners->getFixedPriorityListeners());
        _priorityDirtyFlagMap.erase(listenerID);
        if (_inDispatch == 0) {
            delete listeners;
            _listenerMap.erase(it);
        }
    }

    // Listeners of this id that were added during the current dispatch are cancelled too, or they
    // would turn up right after the removal.
    for (auto iter = _toAddedListeners.begin(); iter != _toAddedListeners.end();) {
        EventListener* l = *iter;
        if (l->getListenerID() == listenerID) {
            l->setRegistered(false);
            iter = _toAddedListeners.erase(iter);
            l->release();
        } else {
            ++iter;
        }
    }
}

// Translates a type into the id its listeners share. Custom listeners have no shared id, so that
// type falls to the default and does nothing; they are removed by name through
// removeCustomEventListeners.
void EventDispatcher::removeEventListenersForType(EventListener::Type listenerType)
{
    switch (listenerType) {
    case EventListener::Type::TOUCH_ONE_BY_ONE:
        removeEventListenersForListenerID(EventListenerTouchOneByOne::LISTENER_ID);
        break;
    case EventListener::Type::TOUCH_ALL_AT_ONCE:
        removeEventListenersForListenerID(EventListenerTouchAllAtOnce::LISTENER_ID);
        break;
    case EventListener::Type::KEYBOARD:
        removeEventListenersForListenerID(EventListenerKeyboard::LISTENER_ID);
        break;
    case EventListener::Type::MOUSE:
        removeEventListenersForListenerID(EventListenerMouse::LISTENER_ID);
        break;
    case EventListener::Type::ACCELERATION:
        removeEventListenersForListenerID(EventListenerAcceleration::LISTENER_ID);
        break;
    default:
        break;
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& customEventName)
{
    removeEventListenersForListenerID(customEventName);
}

void EventDispatcher::removeAllEventListeners()
{
    bool cleanMap = true;
    // The ids are copied because the removals below erase map entries, which would invalidate both
    // a running iterator and a reference to the key.
    std::vector<EventListener::ListenerID> types;
    types.reserve(_listenerMap.size());
    for (const auto& [id, listeners] : _listenerMap) {
        if (_internalCustomListenerIDs.count(id))
            cleanMap = false;
        else
            types.push_back(id);
    }
    for (const auto& id : types)
        removeEventListenersForListenerID(id);
    // The map is emptied only when no internal id is present and no dispatch is walking its lists.
    // If an internal id was found, its listeners remain registered and the map is kept.
    if (_inDispatch == 0 && cleanMap) {
        for (auto& [id, listeners] : _listenerMap)
            delete listeners;
        _listenerMap.clear();
    }
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    if (!listener)
        return;
    // Only fixed lists are searched, so a scene-graph listener is left untouched. An unchanged
    // priority causes no re-sort, and a changed one takes effect at the next dispatch of that id.
    for (auto& [id, listeners] : _listenerMap) {
        auto* fixed = listeners->getFixedPriorityListeners();
        if (!fixed)
            continue;
        if (std::find(fixed->begin(), fixed->end(), listener) != fixed->end()) {
            if (listener->getFixedPriority() != fixedPriority) {
                listener->setFixedPriority(fixedPriority);
                setDirty(listener->getListenerID(), DirtyFlag::FIXED_PRIORITY);
            }
            return;
        }
    }
}

// --- sorting -----------------------------------------------------------------------------------

void EventDispatcher::setDirty(const EventListener::ListenerID& listenerID, DirtyFlag flag)
{
    // The flags are combined as bits, so one id can await both kinds of sort. Indexing creates a
    // zero entry for an id seen for the first time.
    _priorityDirtyFlagMap[listenerID] |= static_cast<int>(flag);
}

EventDispatcher::EventListenerVector* EventDispatcher::getListeners(const EventListener::ListenerID& listenerID) const
{
    auto it = _listenerMap.find(listenerID);
    return it == _listenerMap.end() ? nullptr : it->second;
}

void EventDispatcher::sortEventListeners(const EventListener::ListenerID& listenerID)
{
    auto it = _priorityDirtyFlagMap.find(listenerID);
    if (it == _priorityDirtyFlagMap.end() || it->second == 0)
        return;
    // The flags are taken and cleared before sorting, so that the scene-graph branch can set its
    // own flag again when there is no running scene. The sort is then retried on a later dispatch
    // instead of being lost.
    const int flags = it->second;
    it->second = 0;
    if (flags & static_cast<int>(DirtyFlag::FIXED_PRIORITY))
        sortEventListenersOfFixedPriority(listenerID);
    if (flags & static_cast<int>(DirtyFlag::SCENE_GRAPH_PRIORITY)) {
        if (Node* root = runningScene())
            sortEventListenersOfSceneGraphPriority(listenerID, root);
        else
            setDirty(listenerID, DirtyFlag::SCENE_GRAPH_PRIORITY);
    }
}

void EventDispatcher::sortEventListenersOfFixedPriority(const EventListener::ListenerID& listenerID)
{
    EventListenerVector* listeners = getListeners(listenerID);
    if (!listeners)
        return;
    auto* fixed = listeners->getFixedPriorityListeners();
    if (!fixed)
        return;
    // Ascending order, so the smallest number is called first. Listeners with equal priority have
    // no guaranteed order among themselves, because std::sort is not stable.
    std::sort(fixed->begin(), fixed->end(),
        [](const EventListener* a, const EventListener* b) { return a->getFixedPriority() < b->getFixedPriority(); });
    // Counts the negative priorities at the front; delivery uses the count as the point where the
    // scene-graph listeners are inserted. Priorities 5, -1, -3 sort to -3, -1, 5 and give index 2.
    long index = 0;
    for (EventListener* l : *fixed) {
        if (l->getFixedPriority() >= 0)
            break;
        ++index;
    }
    listeners->setGt0Index(index);
}

// Numbers the listening nodes by a walk of the whole tree, then sorts the listeners by that
// number, highest first, so nodes later in the visiting order are asked before those beneath them.
void EventDispatcher::sortEventListenersOfSceneGraphPriority(
    const EventListener::ListenerID& listenerID, Node* rootNode)
{
    EventListenerVector* listeners = getListeners(listenerID);
    if (!listeners)
        return;
    auto* sceneGraph = listeners->getSceneGraphPriorityListeners();
    if (!sceneGraph)
        return;
    _nodePriorityIndex = 0;
    _nodePriorityMap.clear();
    visitTarget(rootNode, true);
    auto priorityOf = [this](const EventListener* l) {
        auto it = _nodePriorityMap.find(l->getAssociatedNode());
        // Numbering starts at 1, so 0 is free to mean a node outside this scene, or no node. Such
        // listeners go to the end.
        return it == _nodePriorityMap.end() ? 0 : it->second;
    };
    std::sort(sceneGraph->begin(), sceneGraph->end(),
        [&](const EventListener* a, const EventListener* b) { return priorityOf(a) > priorityOf(b); });
}

// Walks the tree in order: children with negative local z, the node itself, the remaining
// children. Nodes are grouped by global z on the way, and the root call finally numbers the groups
// from the lowest z up. If R has children A (local -1) and B (local 2), all at global 0, they get
// A=1, R=2, B=3, so B is asked first. With A at global 1, A gets 3 and goes first.
void EventDispatcher::visitTarget(Node* node, bool isRootNode)
{
    // The first loop stops at the first child that is not negative, so the children must be in
    // local z order before it starts.
    node->sortAllChildren();
    auto& children = node->getChildren();
    const ssize_t childrenCount = children.size();
    const bool hasListeners = _nodeListenersMap.count(node) > 0;

    if (childrenCount > 0) {
        ssize_t i = 0;
        for (; i < childrenCount; ++i) {
            Node* child = children.at(i);
            if (child && child->getLocalZOrder() < 0)
                visitTarget(child, false);
            else
                break;
        }
        if (hasListeners)
            _globalZOrderNodeMap[node->getGlobalZOrder()].push_back(node);
        for (; i < childrenCount; ++i) {
            if (Node* child = children.at(i))
                visitTarget(child, false);
        }
    } else if (hasListeners) {
        _globalZOrderNodeMap[node->getGlobalZOrder()].push_back(node);
    }

    // Only the outermost call numbers the nodes, once the groups are complete: global z outranks
    // the position in the tree. The groups are then cleared so the next sort starts empty.
    if (isRootNode) {
        std::vector<float> globalZOrders;
        globalZOrders.reserve(_globalZOrderNodeMap.size());
        for (const auto& entry : _globalZOrderNodeMap)
            globalZOrders.push_back(entry.first);
        std::sort(globalZOrders.begin(), globalZOrders.end());
        for (float z : globalZOrders) {
            for (Node* n : _globalZOrderNodeMap[z])
                _nodePriorityMap[n] = ++_nodePriorityIndex;
        }
        _globalZOrderNodeMap.clear();
    }
}

// --- delivery ----------------------------------------------------------------------------------

// NOTE: a callback may add or remove listeners; at depth 1 a stopped single-touch callback even
// applies them (step "update listeners") before returning. So lists are walked by index and the
// walk ends at once when a call reports the event stopped.
void EventDispatcher::dispatchEventToListeners(
    EventListenerVector* listeners, const std::function<bool(EventListener*)>& onEvent)
{
    auto* fixed = listeners->getFixedPriorityListeners();
    auto* sceneGraph = listeners->getSceneGraphPriorityListeners();
    std::size_t i = 0;
    if (fixed) {
        // The boundary comes from the latest sort, so the list size is checked as well. The index
        // i is kept across the scene-graph part, and the last loop carries on from it, so no fixed
        // listener is called twice.
        const std::size_t negatives = static_cast<std::size_t>(listeners->getGt0Index());
        for (; i < negatives && i < fixed->size(); ++i) {
            EventListener* l = (*fixed)[i];
            if (isEligible(l) && onEvent(l))
                return;
        }
    }
    if (sceneGraph) {
        for (std::size_t j = 0; j < sceneGraph->size(); ++j) {
            EventListener* l = (*sceneGraph)[j];
            if (isEligible(l) && onEvent(l))
                return;
        }
    }
    if (fixed) {
        for (; i < fixed->size(); ++i) {
            EventListener* l = (*fixed)[i];
            if (isEligible(l) && onEvent(l))
                return;
        }
    }
}

// Camera-aware delivery for touches and mouse events, with the same three stages as the plain one.
// A true result from onEvent ends the whole walk; for a single touch that means stopped or
// swallowed.
void EventDispatcher::dispatchTouchEventToListeners(
    EventListenerVector* listeners, const std::function<bool(EventListener*)>& onEvent)
{
    auto* fixed = listeners->getFixedPriorityListeners();
    auto* sceneGraph = listeners->getSceneGraphPriorityListeners();
    std::size_t i = 0;
    if (fixed) {
        const std::size_t negatives = static_cast<std::size_t>(listeners->getGt0Index());
        for (; i < negatives && i < fixed->size(); ++i) {
            EventListener* l = (*fixed)[i];
            if (isEligible(l) && onEvent(l))
                return;
        }
    }

    Node* scene = runningScene();
    if (scene && sceneGraph) {
        // The same list is walked once per camera, so eligible listeners are gathered once
        // beforehand. One may be unregistered during the walk, so the touch handlers test
        // isRegistered again. Pending removals are not released while the walk goes on, which
        // keeps these pointers valid.
        std::vector<EventListener*> snapshot;
        snapshot.reserve(sceneGraph->size());
        for (EventListener* l : *sceneGraph) {
            if (isEligible(l))
                snapshot.push_back(l);
        }
        const std::vector<Camera*> cameras = camerasForDelivery(scene);
        bool stopped = false;
        for (Camera* camera : cameras) {
            if (camera && !camera->isVisible())
                continue;
            // Published for the duration of the callbacks, so that code called from them can tell
            // through which camera the event is being delivered.
            Camera::setVisitingCamera(camera);
            const auto flag = static_cast<unsigned short>(camera ? camera->getCameraFlag() : CameraFlag::DEFAULT);
            for (EventListener* l : snapshot) {
                Node* node = l->getAssociatedNode();
                // A node hears the event through each visible camera whose flag is in its mask:
                // mask 3 matches flags 1 and 2, so an unswallowed event can reach its listener
                // twice. Listeners without a node are skipped.
                if (!node || (node->getCameraMask() & flag) == 0)
                    continue;
                if (onEvent(l)) {
                    // Leaves both loops without looking at the snapshot again, since a stopped
                    // touch at depth 1 has already applied the pending removals and may have freed
                    // listeners in it.
                    stopped = true;
                    break;
                }
            }
            if (stopped)
                break;
        }
        Camera::setVisitingCamera(nullptr);
        for (Camera* camera : cameras) {
            if (camera)
                camera->release();
        }
        // Returns before the fixed lists are touched; after a stop they may have been deleted too.
        // The cameras have been released by then on either path.
        if (stopped)
            return;
    }

    if (fixed) {
        for (; i < fixed->size(); ++i) {
            EventListener* l = (*fixed)[i];
            if (isEligible(l) && onEvent(l))
                return;
        }
    }
}

// Entry point for every event. The depth counter tells the add and remove methods to postpone
// their changes, and it must go up before the first callback and come down on each way out, or
// changes would stay queued for good.
void EventDispatcher::dispatchEvent(Event* event)
{
    if (!_isEnabled || !event)
        return;
    updateDirtyFlagForSceneGraph();
    ++_inDispatch;

    if (event->getType() == Event::Type::TOUCH) {
        // The touch path calls updateListeners itself, because a single touch event serves two
        // listener ids and may be cut short after a stop.
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        --_inDispatch;
        return;
    }

    const auto listenerID = listenerIDForEvent(event);
    sortEventListeners(listenerID);
    if (EventListenerVector* listeners = getListeners(listenerID)) {
        auto onEvent = [event](EventListener* listener) {
            event->setCurrentTarget(listener->getAssociatedNode());
            if (const auto& callback = listener->getOnEvent())
                callback(event);
            return event->isStopped();
        };
        if (event->getType() == Event::Type::MOUSE)
            dispatchTouchEventToListeners(listeners, onEvent);
        else
            dispatchEventToListeners(listeners, onEvent);
    }
    // Must run before the counter goes down: updateListeners reads depth 1 as the outermost
    // dispatch and does nothing for deeper ones.
    updateListeners(event);
    --_inDispatch;
}

// Dry run of a touch beginning at the location: tells whether it would get as far as the target
// without being swallowed. No touch callback is called; possible blockers are judged by their
// claimsTouchAt predicate, and a listener without one counts as letting the touch through.
bool EventDispatcher::wouldTouchReach(const EventListenerTouchOneByOne* target, const Vec2& location)
{
    if (target == nullptr || !isEligible(target))
        return false;
    // The same preparation as in a dispatch, so that the answer follows the current tree and
    // priorities and not the order of the last event.
    updateDirtyFlagForSceneGraph();
    sortEventListeners(EventListenerTouchOneByOne::LISTENER_ID);
    EventListenerVector* listeners = getListeners(EventListenerTouchOneByOne::LISTENER_ID);
    if (listeners == nullptr)
        return false;

    const Node* targetNode = target->getAssociatedNode();
    // Tells whether the target's node is this node or one of its ancestors. Listeners at or below
    // the target's node do not count as blockers. For a target without a node the answer is false,
    // so nobody is exempt.
    const auto holdsNode = [targetNode](const Node* node) {
        for (; node != nullptr && targetNode != nullptr; node = node->getParent())
            if (node == targetNode)
                return true;
        return false;
    };
    enum class Verdict { GO_ON, REACHED, SWALLOWED };
    const auto ask = [&](const EventListener* l) {
        // Tested before anything else, so reaching the target settles the question, whatever the
        // target itself would do with the touch.
        if (l == target)
            return Verdict::REACHED;
        const auto* other = static_cast<const EventListenerTouchOneByOne*>(l);
        if (!isEligible(other) || !other->isSwallowTouches() || !other->claimsTouchAt
            || holdsNode(other->getAssociatedNode()))
            return Verdict::GO_ON;
        return other->claimsTouchAt(location) ? Verdict::SWALLOWED : Verdict::GO_ON;
    };

    // The same order as a touch: negative fixed priorities, the scene by camera, the rest.
    const std::vector<EventListener*> fixed
        = listeners->getFixedPriorityListeners() ? *listeners->getFixedPriorityListeners() : std::vector<EventListener*>();
    // Limited to the copied list's size, because the stored boundary dates from the latest sort.
    const std::size_t negatives = std::min(fixed.size(), static_cast<std::size_t>(listeners->getGt0Index()));
    for (std::size_t i = 0; i < negatives; ++i) {
        if (const Verdict v = ask(fixed[i]); v != Verdict::GO_ON)
            return v == Verdict::REACHED;
    }
    Node* scene = runningScene();
    if (scene != nullptr && listeners->getSceneGraphPriorityListeners() != nullptr) {
        const std::vector<EventListener*> sceneGraph = *listeners->getSceneGraphPriorityListeners();
        // NOTE: asked from inside another dispatch (the wheel's), whose camera is put back after.
        Camera* visiting = Camera::getVisitingCamera();
        const std::vector<Camera*> cameras = camerasForDelivery(scene);
        Verdict verdict = Verdict::GO_ON;
        for (Camera* camera : cameras) {
            // Once a verdict is reached the remaining cameras are passed over, and control still
            // goes through the restore and release steps below. The target counts as reached only
            // through a visible camera that its node's mask includes.
            if (verdict != Verdict::GO_ON || (camera && !camera->isVisible()))
                continue;
            Camera::setVisitingCamera(camera);
            const auto flag = static_cast<unsigned short>(camera ? camera->getCameraFlag() : CameraFlag::DEFAULT);
            for (const EventListener* l : sceneGraph) {
                const Node* node = l->getAssociatedNode();
                if (node == nullptr || (node->getCameraMask() & flag) == 0)
                    continue;
                verdict = ask(l);
                if (verdict != Verdict::GO_ON)
                    break;
            }
        }
        Camera::setVisitingCamera(visiting);
        for (Camera* camera : cameras) {
            if (camera)
                camera->release();
        }
        if (verdict != Verdict::GO_ON)
            return verdict == Verdict::REACHED;
    }
    for (std::size_t i = negatives; i < fixed.size(); ++i) {
        if (const Verdict v = ask(fixed[i]); v != Verdict::GO_ON)
            return v == Verdict::REACHED;
    }
    // The whole order was walked without meeting the target, for example because no visible camera
    // matches its node.
    return false;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData)
{
    // The event lives on the stack and ends with this call, so a listener must not keep a pointer
    // to it. The user data pointer is handed on as it is and stays the caller's property.
    EventCustom event(eventName);
    event.setUserData(optionalUserData);
    dispatchEvent(&event);
}

// Delivers each touch separately to the one-by-one listeners, then hands those not swallowed to
// the all-at-once listeners as one group. A touch claimed in BEGAN is remembered by its listener,
// and later phases are delivered only to listeners that remembered it.
void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    sortEventListeners(EventListenerTouchOneByOne::LISTENER_ID);
    sortEventListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
    EventListenerVector* oneByOne = getListeners(EventListenerTouchOneByOne::LISTENER_ID);
    EventListenerVector* allAtOnce = getListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
    if (!oneByOne && !allAtOnce)
        return;

    // Swallowed touches need to be taken out of the group only if both kinds of listener exist.
    // The loop runs over one copy while the other shrinks.
    const bool isNeedsMutableSet = oneByOne && allAtOnce;
    const std::vector<Touch*> originalTouches = event->getTouches();
    std::vector<Touch*> mutableTouches = originalTouches;

    if (oneByOne) {
        // Position of the current touch in the shrinking copy. It moves on only if the touch was
        // kept. With A, B, C and B swallowed, it is 1 when B is erased and stays 1, where C now
        // stands, leaving A, C.
        std::size_t cursor = 0;
        for (Touch* touch : originalTouches) {
            bool isSwallowed = false;
            auto onTouchEvent = [&](EventListener* l) {
                auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
                if (!listener->isRegistered())
                    return false;
                event->setCurrentTarget(listener->getAssociatedNode());

                bool isClaimed = false;
                auto& claimed = listener->_claimedTouches;
                const EventTouch::EventCode code = event->getEventCode();
                if (code == EventTouch::EventCode::BEGAN) {
                    if (listener->onTouchBegan) {
                        isClaimed = listener->onTouchBegan(touch, event);
                        // A listener that removed itself inside its own callback records no claim,
                        // and so does not swallow the touch either.
                        if (isClaimed && listener->isRegistered())
                            claimed.push_back(touch);
                    }
                } else if (!claimed.empty()) {
                    // Claims are compared by address, so the caller must pass the same Touch
                    // object from BEGAN to ENDED or CANCELLED.
                    auto found = std::find(claimed.begin(), claimed.end(), touch);
                    if (found != claimed.end()) {
                        // Set for later phases as well, so a swallowing listener keeps the touch
                        // from the all-at-once listeners in its moves and its end, not just in its
                        // beginning.
                        isClaimed = true;
                        switch (code) {
                        case EventTouch::EventCode::MOVED:
                            if (listener->onTouchMoved)
                                listener->onTouchMoved(touch, event);
                            break;
                        case EventTouch::EventCode::ENDED:
                        case EventTouch::EventCode::CANCELLED: {
                            const auto& callback = code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                                        : listener->onTouchCancelled;
                            if (callback)
                                callback(touch, event);
                            // The callback may have changed the list; look the touch up again.
                            if (listener->isRegistered()) {
                                auto again = std::find(claimed.begin(), claimed.end(), touch);
                                if (again != claimed.end())
                                    claimed.erase(again);
                            }
                            break;
                        }
                        default:
                            break;
                        }
                    }
                }

                // The pending changes are applied here, at depth 1, because the caller returns
                // straight after a stop. The listener itself may be freed by that call, so nothing
                // may use it afterwards.
                if (event->isStopped()) {
                    updateListeners(event);
                    return true;
                }
                if (isClaimed && listener->isRegistered() && listener->isSwallowTouches()) {
                    if (isNeedsMutableSet && cursor < mutableTouches.size()) {
                        mutableTouches.erase(mutableTouches.begin() + static_cast<std::ptrdiff_t>(cursor));
                        isSwallowed = true;
                    }
                    // Ends the walk for this touch even if there is no group to remove it from;
                    // the next touch starts again with the first listener.
                    return true;
                }
                return false;
            };

            dispatchTouchEventToListeners(oneByOne, onTouchEvent);
            if (event->isStopped())
                return;
            if (!isSwallowed)
                ++cursor;
        }
    }

    // Skipped when every touch was swallowed, so these listeners are never called with an empty
    // group.
    if (allAtOnce && !mutableTouches.empty()) {
        auto onTouchesEvent = [&](EventListener* l) {
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l);
            if (!listener->isRegistered())
                return false;
            event->setCurrentTarget(listener->getAssociatedNode());
            switch (event->getEventCode()) {
            case EventTouch::EventCode::BEGAN:
                if (listener->onTouchesBegan)
                    listener->onTouchesBegan(mutableTouches, event);
                break;
            case EventTouch::EventCode::MOVED:
                if (listener->onTouchesMoved)
                    listener->onTouchesMoved(mutableTouches, event);
                break;
            case EventTouch::EventCode::ENDED:
                if (listener->onTouchesEnded)
                    listener->onTouchesEnded(mutableTouches, event);
                break;
            case EventTouch::EventCode::CANCELLED:
                if (listener->onTouchesCancelled)
                    listener->onTouchesCancelled(mutableTouches, event);
                break;
            }
            // Same rule as for single touches: changes are applied on the spot, and the walk must
            // end without using the lists again.
            if (event->isStopped()) {
                updateListeners(event);
                return true;
            }
            return false;
        };
        dispatchTouchEventToListeners(allAtOnce, onTouchesEvent);
        if (event->isStopped())
            return;
    }

    updateListeners(event);
}

// --- applying pending changes ------------------------------------------------------------------

void EventDispatcher::updateListeners(Event* event)
{
    // An outer dispatch may still be walking these lists, so a nested one leaves the work to it.
    if (_inDispatch > 1)
        return;

    auto onUpdateListeners = [this](const EventListener::ListenerID& listenerID) {
        auto it = _listenerMap.find(listenerID);
        if (it == _listenerMap.end())
            return;
        EventListenerVector* listeners = it->second;
        auto clean = [this](std::vector<EventListener*>* list) {
            for (auto iter = list->begin(); iter != list->end();) {
                EventListener* l = *iter;
                if (!l->isRegistered()) {
                    iter = list->erase(iter);
                    // The release below gives up the list's reference. A matching queue entry
                    // stands for that same reference and must go as well, or
                    // cleanToRemovedListeners would release it a second time. Listeners removed by
                    // id have no such entry.
                    auto queued = std::find(_toRemovedListeners.begin(), _toRemovedListeners.end(), l);
                    if (queued != _toRemovedListeners.end())
                        _toRemovedListeners.erase(queued);
                    l->release();
                } else {
                    ++iter;
                }
            }
        };
        if (auto* sceneGraph = listeners->getSceneGraphPriorityListeners()) {
            clean(sceneGraph);
            if (sceneGraph->empty())
                listeners->clearSceneGraphListeners();
        }
        if (auto* fixed = listeners->getFixedPriorityListeners()) {
            clean(fixed);
            if (fixed->empty())
                listeners->clearFixedListeners();
        }
    };

    if (event->getType() == Event::Type::TOUCH) {
        onUpdateListeners(EventListenerTouchOneByOne::LISTENER_ID);
        onUpdateListeners(EventListenerTouchAllAtOnce::LISTENER_ID);
    } else {
        onUpdateListeners(listenerIDForEvent(event));
    }

    // Lists emptied above are deleted together with their dirty flags. This has to come before the
    // additions, which look ids up in the map and create new lists where needed.
    for (auto iter = _listenerMap.begin(); iter != _listenerMap.end();) {
        if (iter->second->empty()) {
            _priorityDirtyFlagMap.erase(iter->first);
            delete iter->second;
            iter = _listenerMap.erase(iter);
        } else {
            ++iter;
        }
    }

    if (!_toAddedListeners.empty()) {
        // Adding can queue nothing new here (depth is at most 1), but take a copy anyway.
        const std::vector<EventListener*> toAdd = std::move(_toAddedListeners);
        _toAddedListeners.clear();
        // The reference taken in addEventListener moves from the queue to the list, so there is no
        // retain or release here. Each addition marks its id dirty, and the sort happens at the
        // next dispatch of that id.
        for (EventListener* l : toAdd)
            forceAddEventListener(l);
    }

    // Whatever is left belongs to ids other than the event's, such as a keyboard listener removed
    // from inside a touch callback.
    if (!_toRemovedListeners.empty())
        cleanToRemovedListeners();
}

// Finishes the remaining queued removals. Each entry stands for exactly one reference, and each
// path through the loop body releases it once, whether or not the listener is still found in a
// list.
void EventDispatcher::cleanToRemovedListeners()
{
    for (EventListener* l : _toRemovedListeners) {
        auto it = _listenerMap.find(l->getListenerID());
        if (it == _listenerMap.end()) {
            l->release();
            continue;
        }
        bool found = false;
        EventListenerVector* listeners = it->second;
        auto removeFrom = [&](std::vector<EventListener*>* list, bool sceneGraph) {
            if (!list)
                return;
            auto pos = std::find(list->begin(), list->end(), l);
            if (pos == list->end())
                return;
            found = true;
            list->erase(pos);
            l->release();
            // An empty list is deleted and its pointer cleared, but the id keeps its entry in
            // _listenerMap until a later pass drops it.
            if (list->empty()) {
                if (sceneGraph)
                    listeners->clearSceneGraphListeners();
                else
                    listeners->clearFixedListeners();
            }
        };
        removeFrom(listeners->getSceneGraphPriorityListeners(), true);
        removeFrom(listeners->getFixedPriorityListeners(), false);
        if (!found)
            l->release();
    }
    _toRemovedListeners.clear();
}

void EventDispatcher::setFallbackRunningScene(Node* scene)
{
    // Not retained, so the caller keeps the node alive and passes null before it is destroyed.
    // Lists already sorted are not marked dirty by this call.
    g_fallbackScene = scene;
}

} // namespace engine
