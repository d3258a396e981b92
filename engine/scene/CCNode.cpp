// engine::Node: hierarchy, identity, lifecycle, transforms, visiting, colour and opacity.
#include "engine/scene/CCNode.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/actions/CCActionManager.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCComponent.h"
#include "engine/core/CCStringUtils.h"
#include "engine/scene/CCScene.h"

namespace engine {

// A command reads the 3D flag of the flags a visit hands it.
static_assert(static_cast<uint32_t>(Node::FLAGS_RENDER_AS_3D) == RenderCommand::kRenderAs3D);

// One counter shared by the nodes of every parent, raised before each use, so the first arrival is
// 1 and a later arrival gets a higher number until 32 bits wrap.
unsigned int Node::s_globalOrderOfArrival = 0;

namespace {

// One signed 64-bit comparison covers both keys: the z order in the high half decides, and the
// arrival number breaks ties.
bool lessByZOrderAndArrival(const Node* a, const Node* b) {
    return a->getLocalZOrderAndArrival() < b->getLocalZOrderAndArrival();
}

// Picks the 2D part of a column-major matrix: the x and y axes from columns 0 and 1 and the
// translation from column 3. Anything concerning z is dropped.
AffineTransform affineFromMat4(const Mat4& m) {
    return AffineTransformMake(m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]);
}

}  // namespace

Node::Node() {
    // A node made while the director is still being set up may find a service missing.
    _director = Director::getInstance();
    _scheduler = _director->getScheduler();
    _actionManager = _director->getActionManager();
    _eventDispatcher = _director->getEventDispatcher();
    // The node holds its own reference to each service, so the destructor can still unregister
    // from the same objects. Each pointer may be null, which is why the methods below test it
    // before use.
    if (_scheduler != nullptr) _scheduler->retain();
    if (_actionManager != nullptr) _actionManager->retain();
    if (_eventDispatcher != nullptr) _eventDispatcher->retain();
}

// Tears down in dependency order: components go while the node's services are still held, and each
// service forgets this node before its reference is dropped. The services know the node by its
// plain address, so an entry left behind would later call into freed memory.
Node::~Node() {
    if (_userObject != nullptr) _userObject->release();
    _userObject = nullptr;
    if (_glProgramState != nullptr) _glProgramState->release();
    _glProgramState = nullptr;

    // A child may outlive this node when something else holds it, so its back pointer must not be
    // left dangling.
    for (Node* child : _children) child->_parent = nullptr;

    removeAllComponents();
    delete _componentContainer;
    _componentContainer = nullptr;

    if (_actionManager != nullptr) {
        _actionManager->removeAllActionsFromTarget(this);
        _actionManager->release();
    }
    _actionManager = nullptr;
    if (_scheduler != nullptr) {
        _scheduler->unscheduleAllForTarget(this);
        _scheduler->release();
    }
    _scheduler = nullptr;
    if (_eventDispatcher != nullptr) {
        _eventDispatcher->removeEventListenersForTarget(this);
        _eventDispatcher->release();
    }
    _eventDispatcher = nullptr;

    delete[] _additionalTransform;
    _additionalTransform = nullptr;
}

// Two-step construction: init() can report failure, which a constructor cannot do without
// exceptions. On success the caller gets an autoreleased node and must retain it or add it to a
// parent to keep it; on failure the result is null.
Node* Node::create() {
    Node* node = new (std::nothrow) Node();
    if (node != nullptr && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

std::string Node::getDescription() const { return formatString("<Node | Tag = %d", _tag); }

// ----------------------------------------------------------------------------------------------
// z order

void Node::setLocalZOrder(int localZOrder) {
    if (getLocalZOrder() == localZOrder) return;
    storeLocalZOrder(localZOrder);
    // The parent marks its child list for sorting and gives this node a new arrival number, so the
    // node ends up behind the siblings that already have the same z order.
    if (_parent != nullptr) _parent->reorderChild(this, localZOrder);
    if (_eventDispatcher != nullptr) _eventDispatcher->setDirtyForNode(this);
}

// Keeps the arrival half and replaces the z half. For z order -1 and arrival 5 the key is
// 0xffffffff00000005, which is -4294967291 as a signed value and so sorts before any node with z
// order 0 or more.
void Node::storeLocalZOrder(int localZOrder) {
    _localZOrder = localZOrder;
    // High half: the signed z order; low half: the unsigned order of arrival.
    const std::uint64_t arrival = static_cast<std::uint32_t>(_localZOrderAndArrival);
    // The z order goes through a 32-bit unsigned type first; widening a negative int directly
    // would fill the upper bits by sign extension before the shift.
    _localZOrderAndArrival =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(localZOrder)) << 32) | arrival);
}

// The counterpart of storeLocalZOrder: keeps the z half and replaces the arrival half. The two can
// run in either order, since each one preserves the other's bits.
void Node::updateOrderOfArrival() {
    ++s_globalOrderOfArrival;
    const std::uint64_t high = static_cast<std::uint64_t>(_localZOrderAndArrival) & 0xffffffff00000000ull;
    _localZOrderAndArrival = static_cast<std::int64_t>(high | s_globalOrderOfArrival);
}

void Node::setGlobalZOrder(float globalZOrder) {
    if (_globalZOrder == globalZOrder) return;
    _globalZOrder = globalZOrder;
    // Listener priority in the dispatcher depends on drawing order, so a changed order has to be
    // announced.
    if (_eventDispatcher != nullptr) _eventDispatcher->setDirtyForNode(this);
}

// ----------------------------------------------------------------------------------------------
// transform setters

void Node::markTransformDirty() {
    _transformUpdated = _transformDirty = _inverseDirty = true;
}

void Node::setScaleX(float scaleX) {
    if (_scaleX == scaleX) return;
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (_scaleY == scaleY) return;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleZ(float scaleZ) {
    if (_scaleZ == scaleZ) return;
    _scaleZ = scaleZ;
    markTransformDirty();
}

void Node::setScale(float scale) {
    if (_scaleX == scale && _scaleY == scale && _scaleZ == scale) return;
    _scaleX = _scaleY = _scaleZ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (_scaleX == scaleX && _scaleY == scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setPosition(const Vec2& position) { setPosition(position.x, position.y); }

void Node::setPosition(float x, float y) {
    if (_position.x == x && _position.y == y) return;
    _position.x = x;
    _position.y = y;
    markTransformDirty();
    // A changed absolute position takes over from a normalized one; otherwise the next
    // processParentFlags() with a dirty parent size would overwrite it.
    _usingNormalizedPosition = false;
}

void Node::getPosition(float* x, float* y) const {
    *x = _position.x;
    *y = _position.y;
}

void Node::setPositionX(float x) { setPosition(x, _position.y); }
void Node::setPositionY(float y) { setPosition(_position.x, y); }

// Only stores the fraction. The real position depends on the parent's content size, so it is
// worked out in processParentFlags() during the next visit, and getPosition() returns the previous
// value until then.
void Node::setNormalizedPosition(const Vec2& position) {
    if (_normalizedPosition.equals(position)) return;
    _normalizedPosition = position;
    _usingNormalizedPosition = true;
    _normalizedPositionDirty = true;
    markTransformDirty();
}

void Node::setPositionZ(float positionZ) {
    if (_positionZ == positionZ) return;
    markTransformDirty();
    _positionZ = positionZ;
}

void Node::setPosition3D(const Vec3& position) {
    setPositionZ(position.z);
    setPosition(position.x, position.y);
}

Vec3 Node::getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }

void Node::setSkewX(float skewX) {
    if (_skewX == skewX) return;
    _skewX = skewX;
    markTransformDirty();
}

void Node::setSkewY(float skewY) {
    if (_skewY == skewY) return;
    _skewY = skewY;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    if (anchorPoint.equals(_anchorPoint)) return;
    _anchorPoint = anchorPoint;
    // The anchor in points is derived from size and fraction and must be refreshed when either
    // changes, here and in setContentSize(). A 100 by 50 node with anchor (0.5, 0.5) gets (50,
    // 25).
    _anchorPointInPoints = Vec2(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size.equals(_contentSize)) return;
    _contentSize = size;
    _anchorPointInPoints = Vec2(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    markTransformDirty();
    // Passed down as FLAGS_CONTENT_SIZE_DIRTY on the next visit, so that children with a
    // normalized position recompute it against the new size.
    _contentSizeDirty = true;
}

void Node::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    // visit() returns early for a hidden node, which therefore misses the dirty flags its parent
    // passes down only once. Marking it dirty when it is shown again forces its model-view matrix
    // to be rebuilt.
    if (_visible) markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == _ignoreAnchorPointForPosition) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setRotation(float rotation) {
    if (_rotationZ_X == rotation) return;
    _rotationZ_X = _rotationZ_Y = rotation;
    markTransformDirty();
    updateRotationQuat();
}

void Node::setRotationSkewX(float rotationX) {
    if (_rotationZ_X == rotationX) return;
    _rotationZ_X = rotationX;
    markTransformDirty();
    updateRotationQuat();
}

void Node::setRotationSkewY(float rotationY) {
    if (_rotationZ_Y == rotationY) return;
    _rotationZ_Y = rotationY;
    markTransformDirty();
    updateRotationQuat();
}

void Node::setRotation3D(const Vec3& rotation) {
    if (_rotationX == rotation.x && _rotationY == rotation.y && _rotationZ_X == rotation.z) return;
    markTransformDirty();
    _rotationX = rotation.x;
    _rotationY = rotation.y;
    _rotationZ_Y = _rotationZ_X = rotation.z;
    updateRotationQuat();
}

Vec3 Node::getRotation3D() const { return Vec3(_rotationX, _rotationY, _rotationZ_X); }

// The quaternion is kept exactly as given and the angles are derived from it. Both Z angles come
// out equal, so an earlier rotation skew is lost.
void Node::setRotationQuat(const Quaternion& quat) {
    _rotationQuat = quat;
    updateRotation3D();
    markTransformDirty();
}

// Turns the angles in degrees into the quaternion that getNodeToParentTransform() builds its
// matrix from, so each setter that changes an angle must call it. The Z angle is negated because
// positive degrees turn clockwise: a Z rotation of 90 gives z = -0.707 and w = 0.707.
void Node::updateRotationQuat() {
    // The Z rotation joins the quaternion only when it is a plain rotation (not a rotation skew).
    const float halfRadx = degreesToRadians(_rotationX / 2.0f);
    const float halfRady = degreesToRadians(_rotationY / 2.0f);
    const float halfRadz = _rotationZ_X == _rotationZ_Y ? -degreesToRadians(_rotationZ_X / 2.0f) : 0.0f;
    const float coshalfRadx = std::cos(halfRadx), sinhalfRadx = std::sin(halfRadx);
    const float coshalfRady = std::cos(halfRady), sinhalfRady = std::sin(halfRady);
    const float coshalfRadz = std::cos(halfRadz), sinhalfRadz = std::sin(halfRadz);
    _rotationQuat.x = sinhalfRadx * coshalfRady * coshalfRadz - coshalfRadx * sinhalfRady * sinhalfRadz;
    _rotationQuat.y = coshalfRadx * sinhalfRady * coshalfRadz + sinhalfRadx * coshalfRady * sinhalfRadz;
    _rotationQuat.z = coshalfRadx * coshalfRady * sinhalfRadz - sinhalfRadx * sinhalfRady * coshalfRadz;
    _rotationQuat.w = coshalfRadx * coshalfRady * coshalfRadz + sinhalfRadx * sinhalfRady * sinhalfRadz;
}

// The reverse of updateRotationQuat(), with the same sign convention. For x = y = 0, z = -0.707, w
// = 0.707, atan2(-1, 0) is -90 degrees, and the negation gives back a Z rotation of 90.
void Node::updateRotation3D() {
    const float x = _rotationQuat.x, y = _rotationQuat.y, z = _rotationQuat.z, w = _rotationQuat.w;
    _rotationX = radiansToDegrees(std::atan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y)));
    float sy = 2.0f * (w * y - z * x);
    // Rounding can push the value slightly past 1 or -1, where asin would return NaN and spoil the
    // angles.
    sy = std::clamp(sy, -1.0f, 1.0f);
    _rotationY = radiansToDegrees(std::asin(sy));
    _rotationZ_X = -radiansToDegrees(std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)));
    _rotationZ_Y = _rotationZ_X;
}

// ----------------------------------------------------------------------------------------------
// children

void Node::addChild(Node* child) { addChild(child, child->getLocalZOrder(), child->_name); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->_name); }

// Sets the tag and leaves the child's name alone; the empty name passed on is ignored because
// setTag is true.
void Node::addChild(Node* child, int localZOrder, int tag) {
    addChildHelper(child, localZOrder, tag, "", true);
}

// Sets the name and leaves the child's tag alone; INVALID_TAG is only a filler here because setTag
// is false.
void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

// Common path of the addChild overloads. The child is fully linked, with z order, identity, parent
// and arrival number, before onEnter() runs, so its callbacks can already use its parent.
void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag) {
    if (_children.empty()) _children.reserve(4);
    _transformUpdated = true;
    // The child is appended at the end regardless of its z order; sortAllChildren() puts it in
    // place at the next visit.
    _reorderChildDirty = true;
    _children.pushBack(child);
    child->storeLocalZOrder(localZOrder);
    if (setTag) {
        child->setTag(tag);
    } else {
        child->setName(name);
    }
    child->setParent(this);
    child->updateOrderOfArrival();

    // Under a node that is not running, the child is not entered here; it is entered later, when
    // this node's own onEnter() walks its children.
    if (_running) {
        child->onEnter();
        // A child added while the transition is still running gets its "did finish" with the parent's.
        if (_isTransitionFinished) child->onEnterTransitionDidFinish();
    }
    // The new child has not yet been tinted by its ancestors. Recomputing from this node downwards
    // gives it the right displayed colour, at the cost of walking the other children too.
    if (_cascadeColorEnabled) updateCascadeColor();
    if (_cascadeOpacityEnabled) updateCascadeOpacity();
}

// Returns the first match in the current child order. With duplicate tags the result can therefore
// change after sortAllChildren().
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child != nullptr && child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    const std::size_t hash = std::hash<std::string>{}(name);
    for (Node* child : _children) {
        // The hash is a cheap filter before the string comparison, which is still needed because
        // different names can share a hash. It works only while _name is changed together with
        // _hashOfName, as setName() does.
        if (child->_hashOfName == hash && child->_name == name) return child;
    }
    return nullptr;
}

ssize_t Node::getChildrenCount() const { return static_cast<ssize_t>(_children.size()); }

void Node::setParent(Node* parent) {
    _parent = parent;
    _transformUpdated = _transformDirty = _inverseDirty = true;
}

// Strips the two special markers from the name and hands the rest to the matching helpers. A
// leading "//" extends the search to all descendants: "//item[0-9]+" tries the pattern item[0-9]+
// on the children of this node and of every node below it. The callback returns true to stop the
// search.
void Node::enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const {
    std::size_t length = name.length();
    std::size_t subStrStartPos = 0;
    std::size_t subStrlength = length;

    bool searchRecursively = false;
    // The length test demands at least one character after the marker, so a bare "//" is not
    // treated as a recursive search.
    if (length > 2 && name[0] == '/' && name[1] == '/') {
        searchRecursively = true;
        subStrStartPos = 2;
        subStrlength -= 2;
    }

    bool searchFromParent = false;
    if (length > 3 && name[length - 3] == '/' && name[length - 2] == '.' && name[length - 1] == '.') {
        searchFromParent = true;
        subStrlength -= 3;
    }

    std::string newName = name.substr(subStrStartPos, subStrlength);
    // The added first step matches any child with a purely alphanumeric name. "a/.." thus becomes
    // "[[:alnum:]]+/a", which looks for nodes named a one level below such children.
    if (searchFromParent) newName.insert(0, "[[:alnum:]]+/");

    if (searchRecursively) {
        doEnumerateRecursive(this, newName, callback);
    } else {
        doEnumerate(newName, callback);
    }
}

// Depth first: matches below the node itself come before those below its children. True means that
// the callback asked to stop, and it is passed straight up through the recursion.
bool Node::doEnumerateRecursive(const Node* node, const std::string& name,
                                std::function<bool(Node*)> callback) const {
    if (node->doEnumerate(name, callback)) return true;
    for (Node* child : node->_children) {
        if (doEnumerateRecursive(child, name, callback)) return true;
    }
    return false;
}

// Handles one path step per level. For "a/b" the children matching a are asked in turn for "b",
// and the callback runs only for matches of the last step. The name is taken by value because the
// first step is cut off it.
bool Node::doEnumerate(std::string name, std::function<bool(Node*)> callback) const {
    std::string searchName = name;
    bool needRecursive = false;
    // The split comes before the expression is compiled, so a slash separates steps and cannot be
    // part of a pattern.
    const std::size_t pos = name.find('/');
    if (pos != std::string::npos) {
        searchName = name.substr(0, pos);
        name.erase(0, pos + 1);
        needRecursive = true;
    }

    std::regex pattern;
    try {
        pattern = std::regex(searchName, std::regex::ECMAScript);
    } catch (const std::regex_error&) {
        // A pattern that is not a valid expression matches nothing.
        log("Node::enumerateChildren error: invalid name pattern \"%s\"", searchName.c_str());
        return false;
    }
    for (Node* child : _children) {
        // The whole name has to match, not just a part of it: "item" does not find "item1".
        if (!std::regex_match(child->_name, pattern)) continue;
        if (!needRecursive) {
            // The child list is being walked directly here, so the callback must not add or remove
            // children of this node. Collect the nodes first and change the tree afterwards.
            if (callback(child)) return true;
        } else if (child->doEnumerate(name, callback)) {
            return true;
        }
    }
    return false;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent != nullptr) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (_children.empty()) return;
    const ssize_t index = _children.getIndex(child);
    // A node that is not a child of this one is ignored without an error.
    if (index != -1) detachChild(child, index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child != nullptr) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (child != nullptr) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // A child's exit may remove or add children of this node: walk a list it cannot change.
    Vector<Node*> leaving(std::move(_children));
    for (Node* child : leaving) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
}

// Takes the child out step by step: exit, cleanup, unlink, erase. The exit calls come first so
// that the child's callbacks still see their parent. Without doCleanup, the child keeps its
// actions and schedules, paused, and can be added again later.
void Node::detachChild(Node* child, ssize_t index, bool doCleanup) {
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    child->setParent(nullptr);
    // The child's exit may have removed a sibling (or the child itself): the index is stale.
    if (index >= _children.size() || _children.at(index) != child) index = _children.getIndex(child);
    // The index is -1 when the child's own exit has already removed it from the list, and then
    // there is nothing left to erase.
    if (index != -1) _children.erase(index);
}

void Node::reorderChild(Node* child, int localZOrder) {
    _reorderChildDirty = true;
    // A new arrival number places the child after its equals in z order, as if it had just been
    // added.
    child->updateOrderOfArrival();
    child->storeLocalZOrder(localZOrder);
}

// Sorting is put off until a visit needs the order, so many additions or z changes in one frame
// cost a single sort.
void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    // std::sort is not stable, but the arrival numbers make the keys distinct, so siblings with
    // equal z order still keep their order of arrival.
    std::sort(_children.begin(), _children.end(), lessByZOrderAndArrival);
    _reorderChildDirty = false;
}

// Climbs to the root and returns it only if it is a Scene. A node without a parent gets null, as
// does one in a tree whose root is some other kind of node.
Scene* Node::getScene() const {
    if (_parent == nullptr) return nullptr;
    const Node* top = _parent;
    while (top->_parent != nullptr) top = top->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// ----------------------------------------------------------------------------------------------
// identity

void Node::setName(const std::string& name) {
    _name = name;
    _hashOfName = std::hash<std::string>{}(name);
}

void Node::setUserObject(Ref* userObject) {
    // Retaining the new object before releasing the old one keeps it alive when both are the same
    // object.
    if (userObject != nullptr) userObject->retain();
    if (_userObject != nullptr) _userObject->release();
    _userObject = userObject;
}

// ----------------------------------------------------------------------------------------------
// lifecycle

void Node::onEnter() {
    if (_onEnterCallback) _onEnterCallback();
    if (_componentContainer != nullptr && !_componentContainer->isEmpty()) _componentContainer->onEnter();
    _isTransitionFinished = false;
    for (Node* child : _children) child->onEnter();
    // Starts whatever was scheduled, run or registered while the node was off stage, since those
    // calls pass !_running as their paused state.
    resume();
    _running = true;
}

void Node::onEnterTransitionDidFinish() {
    if (_onEnterTransitionDidFinishCallback) _onEnterTransitionDidFinishCallback();
    _isTransitionFinished = true;
    for (Node* child : _children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    if (_onExitTransitionDidStartCallback) _onExitTransitionDidStartCallback();
    for (Node* child : _children) child->onExitTransitionDidStart();
}

// The reverse of onEnter(): actions, schedules and listeners are paused, not removed, so a node
// that enters again carries on. Removing actions and schedules is the job of cleanup().
void Node::onExit() {
    if (_onExitCallback) _onExitCallback();
    if (_componentContainer != nullptr && !_componentContainer->isEmpty()) _componentContainer->onExit();
    pause();
    _running = false;
    for (Node* child : _children) child->onExit();
}

// Drops the actions and scheduled callbacks of the whole subtree for good. Event listeners are
// left in place here; the destructor removes them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : _children) child->cleanup();
}

void Node::resume() {
    if (_scheduler != nullptr) _scheduler->resumeTarget(this);
    if (_actionManager != nullptr) _actionManager->resumeTarget(this);
    if (_eventDispatcher != nullptr) _eventDispatcher->resumeEventListenersForTarget(this);
}

void Node::pause() {
    if (_scheduler != nullptr) _scheduler->pauseTarget(this);
    if (_actionManager != nullptr) _actionManager->pauseTarget(this);
    if (_eventDispatcher != nullptr) _eventDispatcher->pauseEventListenersForTarget(this);
}

// Drives the components. It runs each frame only after scheduleUpdate(), which addComponent()
// calls, so an override that does not call this version stops them.
void Node::update(float delta) {
    if (_componentContainer != nullptr && !_componentContainer->isEmpty()) _componentContainer->visit(delta);
}

void Node::updateTransform() {
    for (Node* child : _children) child->updateTransform();
}

// ----------------------------------------------------------------------------------------------
// scheduling

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    if (_scheduler != nullptr)
        _scheduler->schedulePerFrame([this](float dt) { update(dt); }, this, priority, !_running);
}

// The priority is given at registration, so changing it means removing the entry and adding it
// anew.
void Node::rescheduleUpdateWithPriority(int /*handler*/, int priority) {
    unscheduleUpdate();
    scheduleUpdateWithPriority(priority);
}

void Node::unscheduleUpdate() {
    if (_scheduler != nullptr) _scheduler->unscheduleUpdate(this);
}

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, REPEAT_FOREVER, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    if (_scheduler != nullptr) _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

// A repeat count of 0 means one call after the delay, with no further ones.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    if (_scheduler != nullptr) _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    if (selector == nullptr) return;
    if (_scheduler != nullptr) _scheduler->unschedule(selector, this);
}

void Node::unschedule(const std::string& key) {
    if (_scheduler != nullptr) _scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (_scheduler != nullptr) _scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return _scheduler != nullptr && _scheduler->isScheduled(selector, this);
}

bool Node::isScheduled(const std::string& key) const { 
    return _scheduler != nullptr && _scheduler->isScheduled(key, this);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == _scheduler) return;
    // The old scheduler must forget this node before the swap, because the destructor only
    // unregisters from the current one. Existing schedules are dropped, not carried over.
    unscheduleAllCallbacks();
    if (scheduler != nullptr) scheduler->retain();
    if (_scheduler != nullptr) _scheduler->release();
    _scheduler = scheduler;
}

// ----------------------------------------------------------------------------------------------
// actions

Action* Node::runAction(Action* action) {
    if (_actionManager != nullptr) _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    if (_actionManager != nullptr) _actionManager->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    if (_actionManager != nullptr) _actionManager->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    if (_actionManager != nullptr) _actionManager->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    if (_actionManager != nullptr) _actionManager->removeAllActionsByTag(tag, this);
}

void Node::stopActionsByFlags(unsigned int flags) {
    // With no bits set, no action can share a flag, so the manager need not be asked.
    if (flags == 0) return;
    if (_actionManager != nullptr) _actionManager->removeActionsByFlags(flags, this);
}

Action* Node::getActionByTag(int tag) {
    return _actionManager != nullptr ? _actionManager->getActionByTag(tag, this) : nullptr;
}

ssize_t Node::getNumberOfRunningActions() const {
    return _actionManager != nullptr ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::setActionManager(ActionManager* actionManager) {
    if (actionManager == _actionManager) return;
    // Running actions belong to the old manager and are stopped, not moved; it would otherwise
    // keep a target that no longer unregisters from it.
    stopAllActions();
    if (actionManager != nullptr) actionManager->retain();
    if (_actionManager != nullptr) _actionManager->release();
    _actionManager = actionManager;
}

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
    if (dispatcher == _eventDispatcher) return;
    // Listeners are removed from the old dispatcher and not re-registered with the new one; the
    // caller has to add them again.
    if (_eventDispatcher != nullptr) _eventDispatcher->removeEventListenersForTarget(this);
    if (dispatcher != nullptr) dispatcher->retain();
    if (_eventDispatcher != nullptr) _eventDispatcher->release();
    _eventDispatcher = dispatcher;
}

// ----------------------------------------------------------------------------------------------
// components

bool Node::addComponent(Component* component) {
    // Made on first use, so nodes without components do not pay for a container. Once made it
    // stays until the destructor, which is why the lifecycle methods also check whether it is
    // empty.
    if (_componentContainer == nullptr) _componentContainer = new ComponentContainer(this);
    // Components are updated from the node's per-frame update.
    scheduleUpdate();
    return _componentContainer->add(component);
}

bool Node::removeComponent(const std::string& name) {
    return _componentContainer != nullptr && _componentContainer->remove(name);
}

bool Node::removeComponent(Component* component) {
    return _componentContainer != nullptr && _componentContainer->remove(component);
}

void Node::removeAllComponents() {
    if (_componentContainer != nullptr) _componentContainer->removeAll();
}

Component* Node::getComponent(const std::string& name) {
    return _componentContainer != nullptr ? _componentContainer->get(name) : nullptr;
}

// ----------------------------------------------------------------------------------------------
// program state

void Node::setGLProgramState(GLProgramState* glProgramState) {
    if (glProgramState == _glProgramState) return;
    if (_glProgramState != nullptr) _glProgramState->release();
    _glProgramState = glProgramState;
    if (_glProgramState != nullptr) {
        _glProgramState->retain();
        _glProgramState->setNodeBinding(this);
    }
}

void Node::setGLProgram(GLProgram* glProgram) {
    // Asking for the program already in use keeps the present state object, together with any
    // values set on it.
    if (_glProgramState != nullptr && _glProgramState->getGLProgram() == glProgram) return;
    if (_glProgramState != nullptr) _glProgramState->release();
    _glProgramState = glProgram != nullptr ? GLProgramState::getOrCreateWithGLProgram(glProgram) : nullptr;
    if (_glProgramState != nullptr) {
        _glProgramState->retain();
        _glProgramState->setNodeBinding(this);
    }
}

GLProgram* Node::getGLProgram() const {
    return _glProgramState != nullptr ? _glProgramState->getGLProgram() : nullptr;
}

// ----------------------------------------------------------------------------------------------
// matrices

const Mat4& Node::getNodeToParentTransform() const {
    // A cached matrix, rebuilt only when a property has changed. Without skew it amounts to
    // translate(position) * rotation * translate(-scaled anchor) * scale, so the anchor lands on
    // the position: with x = 100, anchor 50 and scale 2, local x = 50 maps to 50 * 2 - 100 + 100 =
    // 100.
    if (_transformDirty) {
        float x = _position.x;
        float y = _position.y;
        const float z = _positionZ;
        if (_ignoreAnchorPointForPosition) {
            // Shifts by the unscaled anchor to cancel the later subtraction: at scale 1, without
            // rotation, position 100 and anchor 50 give 150 - 50 = 100 for the node's lower left
            // corner.
            x += _anchorPointInPoints.x;
            y += _anchorPointInPoints.y;
        }

        const bool needsSkew = _skewX != 0.0f || _skewY != 0.0f;
        const bool anchorIsZero = _anchorPointInPoints.x == 0.0f && _anchorPointInPoints.y == 0.0f;

        // The anchor is applied scaled: rotation and scale happen about it.
        const float ax = _anchorPointInPoints.x * _scaleX;
        const float ay = _anchorPointInPoints.y * _scaleY;
        if (!needsSkew && !anchorIsZero) {
            // Cancels the scaled anchor that the translation below adds back, so that without skew
            // the net translation is the position alone.
            x -= ax;
            y -= ay;
        }

        Mat4 translation;
        Mat4::createTranslation(x + ax, y + ay, z, &translation);
        Mat4::createRotation(_rotationQuat, &_transform);

        if (_rotationZ_X != _rotationZ_Y) {
            // Rotation skew: X and Y axes turn by different angles, outside the quaternion.
            const float radiansX = -degreesToRadians(_rotationZ_X);
            const float radiansY = -degreesToRadians(_rotationZ_Y);
            const float cx = std::cos(radiansX), sx = std::sin(radiansX);
            const float cy = std::cos(radiansY), sy = std::sin(radiansY);
            float* m = _transform.m;
            // The old values are saved first because each result needs two of them and the
            // assignments overwrite them.
            const float m0 = m[0], m1 = m[1], m4 = m[4], m5 = m[5], m8 = m[8], m9 = m[9];
            m[0] = cy * m0 - sx * m1;
            m[4] = cy * m4 - sx * m5;
            m[8] = cy * m8 - sx * m9;
            m[1] = sy * m0 + cx * m1;
            m[5] = sy * m4 + cx * m5;
            m[9] = sy * m8 + cx * m9;
        }
        _transform = translation * _transform;
        _transform.translate(-ax, -ay, 0.0f);

        if (_scaleX != 1.0f) {
            // Scaling a whole column equals multiplying by a scale matrix on the right, without a
            // full matrix product. The translation in column 3 stays as it is.
            _transform.m[0] *= _scaleX;
            _transform.m[1] *= _scaleX;
            _transform.m[2] *= _scaleX;
        }
        if (_scaleY != 1.0f) {
            _transform.m[4] *= _scaleY;
            _transform.m[5] *= _scaleY;
            _transform.m[6] *= _scaleY;
        }
        if (_scaleZ != 1.0f) {
            _transform.m[8] *= _scaleZ;
            _transform.m[9] *= _scaleZ;
            _transform.m[10] *= _scaleZ;
        }

        if (needsSkew) {
            Mat4 skew;
            // Only the two tangents are written; this relies on a new Mat4 being the identity.
            skew.m[1] = std::tan(degreesToRadians(_skewY));
            skew.m[4] = std::tan(degreesToRadians(_skewX));
            _transform = _transform * skew;
            if (!anchorIsZero) {
                _transform.m[12] += _transform.m[0] * -_anchorPointInPoints.x + _transform.m[4] * -_anchorPointInPoints.y;
                _transform.m[13] += _transform.m[1] * -_anchorPointInPoints.x + _transform.m[5] * -_anchorPointInPoints.y;
            }
        }
    }

    // Slot 0 holds the extra transform and slot 1 the matrix without it. The product starts from
    // slot 1, because multiplying _transform itself would apply the extra transform again at each
    // update.
    if (_additionalTransform != nullptr) {
        if (_transformDirty) _additionalTransform[1] = _transform;
        if (_transformUpdated) _transform = _additionalTransform[1] * _additionalTransform[0];
    }
    _transformDirty = _additionalTransformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToParentAffineTransform() const {
    return affineFromMat4(getNodeToParentTransform());
}

// Multiplies upwards, each parent from the left, and stops before the ancestor, whose own
// transform is left out. With null, or with a node that is not among the ancestors, the walk
// reaches the root and the result is the world transform.
Mat4 Node::getNodeToParentTransform(Node* ancestor) const {
    Mat4 t(getNodeToParentTransform());
    for (Node* p = _parent; p != nullptr && p != ancestor; p = p->getParent()) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::getNodeToParentAffineTransform(Node* ancestor) const {
    AffineTransform t(getNodeToParentAffineTransform());
    for (Node* p = _parent; p != nullptr && p != ancestor; p = p->getParent()) {
        // The argument order is the reverse of the matrix version: the first transform given is
        // the first one applied.
        t = AffineTransformConcat(t, p->getNodeToParentAffineTransform());
    }
    return t;
}

void Node::setNodeToParentTransform(const Mat4& transform) {
    _transform = transform;
    // Clearing the flag protects the given matrix from being rebuilt from the properties. It lasts
    // only until the next property change, which marks the transform dirty again.
    _transformDirty = false;
    _transformUpdated = true;
    if (_additionalTransform != nullptr) _additionalTransform[1] = transform;
}

void Node::setAdditionalTransform(const Mat4* additionalTransform) {
    if (additionalTransform == nullptr) {
        delete[] _additionalTransform;
        _additionalTransform = nullptr;
    } else {
        if (_additionalTransform == nullptr) {
            _additionalTransform = new Mat4[2];
            // The backup holds the transform built from the node's own properties.
            _additionalTransform[1] = _transform;
        }
        _additionalTransform[0] = *additionalTransform;
    }
    // _transformDirty is left alone: the node's own properties have not changed, so
    // getNodeToParentTransform() only has to redo the product from the saved matrix.
    _transformUpdated = _additionalTransformDirty = _inverseDirty = true;
}

void Node::setAdditionalTransform(const Mat4& additionalTransform) {
    setAdditionalTransform(&additionalTransform);
}

void Node::setAdditionalTransform(const AffineTransform& t) {
    Mat4 m;
    m.m[0] = t.a;
    m.m[1] = t.b;
    m.m[4] = t.c;
    m.m[5] = t.d;
    m.m[12] = t.tx;
    m.m[13] = t.ty;
    setAdditionalTransform(&m);
}

const Mat4& Node::getParentToNodeTransform() const {
    if (_inverseDirty) {
        // Inverting is costly, so the result is cached. getNodeToParentTransform() is called
        // rather than reading _transform, which may be out of date.
        _inverse = getNodeToParentTransform().getInversed();
        _inverseDirty = false;
    }
    return _inverse;
}

AffineTransform Node::getParentToNodeAffineTransform() const {
    return affineFromMat4(getParentToNodeTransform());
}

Mat4 Node::getNodeToWorldTransform() const { return getNodeToParentTransform(nullptr); }

AffineTransform Node::getNodeToWorldAffineTransform() const { return getNodeToParentAffineTransform(nullptr); }

// Walks to the root and inverts on each call, with no cache. For many points, keep the matrix
// instead of calling the conversion methods repeatedly.
Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

AffineTransform Node::getWorldToNodeAffineTransform() const {
    return AffineTransformInvert(getNodeToWorldAffineTransform());
}

// ----------------------------------------------------------------------------------------------
// conversions

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    const Mat4 tmp = getWorldToNodeTransform();
    // Points are taken to lie on the z = 0 plane and the resulting z is dropped, so these
    // conversions suit nodes that are not tilted in 3D.
    Vec3 vec3(worldPoint.x, worldPoint.y, 0.0f);
    Vec3 ret;
    tmp.transformPoint(vec3, &ret);
    return Vec2(ret.x, ret.y);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    const Mat4 tmp = getNodeToWorldTransform();
    Vec3 vec3(nodePoint.x, nodePoint.y, 0.0f);
    Vec3 ret;
    tmp.transformPoint(vec3, &ret);
    return Vec2(ret.x, ret.y);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    const Vec2 nodePoint = convertToNodeSpace(worldPoint);
    // Measures from the anchor instead of the lower left corner: with the anchor at (50, 25), node
    // point (60, 30) becomes (10, 5).
    return Vec2(nodePoint.x - _anchorPointInPoints.x, nodePoint.y - _anchorPointInPoints.y);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(Vec2(nodePoint.x + _anchorPointInPoints.x, nodePoint.y + _anchorPointInPoints.y));
}

Vec2 Node::convertToWindowSpace(const Vec2& nodePoint) const {
    return _director->convertToUI(convertToWorldSpace(nodePoint));
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// The result is in the parent's coordinates and covers this node's content size only; children
// that reach beyond it are not counted.
Rect Node::getBoundingBox() const {
    const Rect rect(0.0f, 0.0f, _contentSize.width, _contentSize.height);
    return RectApplyAffineTransform(rect, getNodeToParentAffineTransform());
}

// ----------------------------------------------------------------------------------------------
// visiting

bool Node::isVisitableByVisitingCamera() const {
    const Camera* camera = Camera::getVisitingCamera();
    // With no camera visiting, every node counts as visible. Otherwise the camera's flag and the
    // node's mask must share a bit: flag 1 and mask 2 share none, so the node is not drawn.
    return camera == nullptr || (static_cast<unsigned short>(camera->getCameraFlag()) & _cameraMask) != 0;
}

// Brings the node's matrices up to date for this visit and returns the flags for its children. A
// dirty parent makes the whole subtree dirty, since each model-view matrix contains those above
// it.
uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    if (_usingNormalizedPosition && ((parentFlags & FLAGS_CONTENT_SIZE_DIRTY) || _normalizedPositionDirty)) {
        if (_parent != nullptr) {
            const Size& s = _parent->getContentSize();
            // The fraction applies to the parent's size: (0.5, 0.5) in a 200 by 100 parent gives
            // (100, 50). This must come before the matrix is built below, which reads _position.
            _position.x = _normalizedPosition.x * s.width;
            _position.y = _normalizedPosition.y * s.height;
        }
        _transformUpdated = _transformDirty = _inverseDirty = true;
        _normalizedPositionDirty = false;
    }

    // A camera that does not see this node leaves its dirty state for the cameras that do.
    if (Camera::getVisitingCamera() != nullptr && !isVisitableByVisitingCamera()) return parentFlags;

    uint32_t flags = parentFlags;
    if (_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
    if (_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    // When neither this node nor anything above it has changed, the matrix from the last visit is
    // reused.
    if (flags & FLAGS_DIRTY_MASK) _modelViewTransform = parentTransform * getNodeToParentTransform();
    // Cleared only after use. From here on the change travels to the children in the returned
    // flags, not in the members.
    _transformUpdated = false;
    _contentSizeDirty = false;
    return flags;
}

// Draws the subtree in z order: the children that visitNegative() handles, then this node, then
// the remaining children. Each level puts its matrix on the director's stack and takes it off
// again, so pushes and pops must stay paired.
void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);

    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    const bool visibleByCamera = isVisitableByVisitingCamera();
    if (!_children.empty()) {
        sortAllChildren();
        // Needs the list sorted just before. The iterator returned marks where the first group
        // ended, and the second loop goes on from there, so a child is not visited twice.
        auto it = visitNegative(_children.begin(), _children.end(), renderer, _modelViewTransform, flags);
        // The camera test covers only this node's own drawing; children are visited anyway,
        // because each has a mask of its own.
        if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
        for (; it != _children.end(); ++it) (*it)->visit(renderer, _modelViewTransform, flags);
    } else if (visibleByCamera) {
        draw(renderer, _modelViewTransform, flags);
    }

    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Node::visit() {
    // Entry point for a visit that does not come from a parent. The dirty flag forces the
    // model-view matrix to be computed from the matrix now on the stack.
    visit(_director->getRenderer(), _director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW),
          FLAGS_TRANSFORM_DIRTY);
}

void Node::draw(Renderer* /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {}

void Node::draw() { draw(_director->getRenderer(), _modelViewTransform, FLAGS_TRANSFORM_DIRTY); }

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    _cameraMask = mask;
    if (applyChildren) {
        for (Node* child : _children) child->setCameraMask(mask, applyChildren);
    }
}

// ----------------------------------------------------------------------------------------------
// colour and opacity

void Node::setOpacity(uint8_t opacity) {
    // _realOpacity is the value set by the caller, _displayedOpacity the one after the ancestors'
    // share. The next call recomputes the latter in case the parent cascades.
    _displayedOpacity = _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Scales and drops the fraction: 200 under a parent opacity of 128 gives 100.39, stored as
    // 100. A parent opacity of 255 leaves the value unchanged. Starting from _realOpacity keeps
    // rounding losses from building up over repeated calls.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255.0);
    updateColor();
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool cascadeOpacityEnabled) {
    if (_cascadeOpacityEnabled == cascadeOpacityEnabled) return;
    _cascadeOpacityEnabled = cascadeOpacityEnabled;
    if (cascadeOpacityEnabled) {
        updateCascadeOpacity();
    } else {
        disableCascadeOpacity();
    }
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = 255;
    // Only the direct parent is asked, since its displayed opacity already includes what it
    // inherited from further up.
    if (_parent != nullptr && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity() {
    _displayedOpacity = _realOpacity;
    // An opacity of 255 is neutral, so each child falls back to its own value and hands that on if
    // it cascades.
    for (Node* child : _children) child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color) {
    _displayedColor = _realColor = color;
    updateCascadeColor();
}

// Works like updateDisplayedOpacity(), channel by channel: 128 under a parent channel of 128 gives
// 64. The recursion ends at a node that does not cascade; its children keep their colours.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255.0);
    _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255.0);
    _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255.0);
    updateColor();
    if (_cascadeColorEnabled) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool cascadeColorEnabled) {
    if (_cascadeColorEnabled == cascadeColorEnabled) return;
    _cascadeColorEnabled = cascadeColorEnabled;
    if (_cascadeColorEnabled) {
        updateCascadeColor();
    } else {
        disableCascadeColor();
    }
}

void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    if (_parent != nullptr && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor() {
    // White is neutral in the multiplication, so the children return to their own colours.
    for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
}

// ----------------------------------------------------------------------------------------------

__NodeRGBA* __NodeRGBA::create() {
    __NodeRGBA* node = new (std::nothrow) __NodeRGBA();
    if (node != nullptr && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// Tests whether a screen point falls on a rectangle that may be turned or tilted in 3D, by casting
// a ray through it. When p is given it receives the hit point in node space, even if that lies
// outside the rectangle; the early returns leave it untouched.
bool isScreenPointInRect(const Vec2& pt, const Camera* camera, const Mat4& worldToLocal, const Rect& rect,
                         Vec3* p) {
    // Positive sides also guarantee that the cross product below is not zero, so n is a usable
    // normal.
    if (camera == nullptr || rect.size.width <= 0.0f || rect.size.height <= 0.0f) return false;

    // The ray from the near to the far plane, in node space, meets the node's z = 0 plane.
    Vec3 pn(pt.x, pt.y, -1.0f), pf(pt.x, pt.y, 1.0f);
    pn = camera->unprojectGL(pn);
    pf = camera->unprojectGL(pf);
    worldToLocal.transformPoint(&pn);
    worldToLocal.transformPoint(&pf);

    const Vec3 e = pf - pn;
    const Vec3 a(rect.origin.x, rect.origin.y, 0.0f);
    const Vec3 b(rect.size.width, 0.0f, 0.0f);
    const Vec3 c(0.0f, rect.size.height, 0.0f);
    Vec3 n;
    // The two edges lie along x and y, so n is (0, 0, width * height). Its length does not matter,
    // as it cancels out in the division for t.
    Vec3::cross(b, c, &n);

    const float ne = n.dot(e);
    // The ray runs parallel to the plane and has no single meeting point; going on would divide by
    // zero.
    if (ne == 0.0f) return false;
    // The fraction of the way from pn to pf at which the plane is met. If z goes from 10 to -10,
    // this is (0 - 10) / -20 = 0.5, the midpoint.
    const float t = (n.dot(a) - n.dot(pn)) / ne;
    const Vec3 hit = pn + e * t;
    if (p != nullptr) *p = hit;
    return rect.containsPoint(Vec2(hit.x, hit.y));
}

}  // namespace engine
