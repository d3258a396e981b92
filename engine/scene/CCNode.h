/*
 * Declares the scene tree's node type and, at the end, a variant that exposes the same colour
 * operations through a separate abstract interface. Setters record state in protected fields, and
 * matrices are kept with dirty flags so const getters can refresh them on demand. The lifecycle,
 * visit and colour calls travel from a node down to its children, so a subclass that overrides one
 * has to call the base version to keep its subtree included. Many older method names are inline
 * forwards to a current virtual method, which means overriding the current one covers both.
 * Arrival numbers come from one counter shared by the whole process.
 */
#pragma once
// engine::Node: the one node class of the engine. Hierarchy (children kept unsorted and sorted lazily
// by z order then order of arrival), identity (tag, name, name patterns), the running lifecycle and its
// cascade, scheduling/action/listener hooks, the cached node-to-parent transform, coordinate
// conversion, the visit that walks the tree in drawing order, and cascaded colour and opacity.
//
// Lifecycle call flow, parent first:
//   onEnter:    enter callback -> components -> children's onEnter -> resume -> running = true
//   onEnterTransitionDidFinish: callback -> isTransitionFinished = true -> children
//   onExitTransitionDidStart:   callback -> children
//   onExit:     exit callback -> components -> pause -> running = false -> children's onExit
//   cleanup:    stop actions -> unschedule everything -> children's cleanup (listeners stay)
#include <cstdint>
#include <functional>
#include <string>

#include <sys/types.h>

#include "engine/core/CCRef.h"
#include "engine/core/CCVector.h"
#include "engine/math/CCAffineTransform.h"
#include "engine/math/CCGeometry.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCQuaternion.h"
#include "engine/math/CCTypes.h"
#include "engine/math/CCVec2.h"
#include "engine/math/CCVec3.h"

namespace engine {

// Pointers and references to these types are enough for the declarations below, so files that
// include this header don't have to pull in the renderer, physics or scheduler headers.
class Action;
class ActionManager;
class Camera;
class Component;
class ComponentContainer;
class Director;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class PhysicsBody;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// A member operation of a node that a selector timer calls with the elapsed seconds.
using SEL_SCHEDULE = void (Ref::*)(float);

// Free hit test used by widgets and scroll views: does the screen point's ray through the camera meet
// the node's plane inside `rect` (node space)? `p` receives the hit point when given.
bool isScreenPointInRect(const Vec2& pt, const Camera* camera, const Mat4& worldToLocal,
                         const Rect& rect, Vec3* p);

class Node : public Ref {
public:
    // Flags handed from parent to child during a visit.
    enum {
        // Each flag is its own bit, so flags can be combined in one word. FLAGS_DIRTY_MASK is 1 |
        // 2 = 3 and leaves out the 3D bit: a flags value of 9 (8 | 1) masked with it gives 1,
        // which still reports a changed transform but drops the 3D setting.
        FLAGS_TRANSFORM_DIRTY = (1 << 0),
        FLAGS_CONTENT_SIZE_DIRTY = (1 << 1),
        FLAGS_RENDER_AS_3D = (1 << 3),
        FLAGS_DIRTY_MASK = (FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY),
    };
    // This is also the value a new node's tag starts with, so it can't single out one child among
    // several that have no tag.
    static const int INVALID_TAG = -1;
    // One below the 32-bit maximum, so adding one to it still gives 0xffffffff and doesn't wrap to
    // zero.
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffe;  // 2^32 - 2

    // The constructor is protected, so code outside the class hierarchy gets its nodes here. It is
    // static and not inherited polymorphically: a subclass needs its own create to return its own
    // type.
    static Node* create();

    // A copy would duplicate the raw pointers to the parent, the extra matrices and the services,
    // leaving two nodes that both claim them.
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual std::string getDescription() const;

    // --- z order -----------------------------------------------------------------------------
    virtual void setLocalZOrder(int localZOrder);
    // Goes through the virtual setLocalZOrder, so an override of that method also handles calls
    // made by this name.
    virtual void setZOrder(int localZOrder) { setLocalZOrder(localZOrder); }
    virtual void storeLocalZOrder(int localZOrder);
    virtual int getLocalZOrder() const { return _localZOrder; }
    virtual int getZOrder() const { return getLocalZOrder(); }
    virtual void setGlobalZOrder(float globalZOrder);
    virtual float getGlobalZOrder() const { return _globalZOrder; }

    // --- scale ---------------------------------------------------------------------------------
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return _scaleY; }
    virtual void setScaleZ(float scaleZ);
    virtual float getScaleZ() const { return _scaleZ; }
    virtual void setScale(float scale);
    // Reports the x factor alone. With _scaleX at 2 and _scaleY at 3 it returns 2, so use the
    // per-axis getters when the scale may be uneven.
    virtual float getScale() const { return _scaleX; }
    virtual void setScale(float scaleX, float scaleY);

    // --- position ------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    virtual void setNormalizedPosition(const Vec2& position);
    // Refers to the live field, not a snapshot. Copy the value before moving the node if the old
    // position is still needed.
    virtual const Vec2& getPosition() const { return _position; }
    virtual const Vec2& getNormalizedPosition() const { return _normalizedPosition; }
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual float getPositionX() const { return _position.x; }
    virtual void setPositionY(float y);
    virtual float getPositionY() const { return _position.y; }
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const;
    virtual void setPositionZ(float positionZ);
    virtual void setVertexZ(float vertexZ) { setPositionZ(vertexZ); }
    virtual float getPositionZ() const { return _positionZ; }
    virtual float getVertexZ() const { return getPositionZ(); }

    // --- skew, anchor, size, visibility --------------------------------------------------------
    virtual void setSkewX(float skewX);
    virtual float getSkewX() const { return _skewX; }
    virtual void setSkewY(float skewY);
    virtual float getSkewY() const { return _skewY; }
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setContentSize(const Size& contentSize);
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    // --- rotation ------------------------------------------------------------------------------
    virtual void setRotation(float rotation);
    // Reads the x half of the z rotation. If _rotationZ_X is 30 and _rotationZ_Y is 45 this
    // returns 30, so it describes the whole rotation when the two halves are equal.
    virtual float getRotation() const { return _rotationZ_X; }
    virtual void setRotation3D(const Vec3& rotation);
    virtual Vec3 getRotation3D() const;
    virtual void setRotationQuat(const Quaternion& quat);
    virtual Quaternion getRotationQuat() const { return _rotationQuat; }
    virtual void setRotationSkewX(float rotationX);
    // Despite the name this doesn't address the _rotationX field. It forwards to the skew setter,
    // and getRotationX likewise reads _rotationZ_X; use setRotation3D and getRotation3D for
    // three-axis rotation.
    virtual void setRotationX(float rotationX) { setRotationSkewX(rotationX); }
    virtual float getRotationSkewX() const { return _rotationZ_X; }
    virtual float getRotationX() const { return getRotationSkewX(); }
    virtual void setRotationSkewY(float rotationY);
    virtual void setRotationY(float rotationY) { setRotationSkewY(rotationY); }
    virtual float getRotationSkewY() const { return _rotationZ_Y; }
    virtual float getRotationY() const { return getRotationSkewY(); }

    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual void ignoreAnchorPointForPosition(bool ignore) { setIgnoreAnchorPointForPosition(ignore); }
    virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // --- children ------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Name search: "//" prefix searches recursively, "a/b" walks levels, a trailing "/.." names the
    // children of every child whose name is letters and digits. Each level is an ECMAScript regex
    // matched against the whole name. The callback returns true to stop.
    virtual void enumerateChildren(const std::string& name,
                                   std::function<bool(Node* node)> callback) const;
    // Hands out the live list. Changing it directly bypasses addChild and removeChild, so none of
    // their bookkeeping for the child runs. Its order may also lag behind recent z changes until
    // sortAllChildren has run.
    virtual Vector<Node*>& getChildren() { return _children; }
    virtual const Vector<Node*>& getChildren() const { return _children; }
    virtual ssize_t getChildrenCount() const;
    virtual void setParent(Node* parent);
    virtual Node* getParent() { return _parent; }
    virtual const Node* getParent() const { return _parent; }

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Default arguments are chosen by the static type of the caller's pointer, not by the override
    // that runs. An override that declares a default should repeat `true`, or the same call would
    // behave differently through a Node pointer.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Order is by z, then by arrival. Children with (z, arrival) of (0, 5), (-1, 9) and (0, 2) end
    // up as (-1, 9), (0, 2), (0, 5).
    virtual void sortAllChildren();

    // --- identity and user data ----------------------------------------------------------------
    virtual int getTag() const { return _tag; }
    // Stores the number without looking at siblings, so two children may carry the same tag.
    virtual void setTag(int tag) { _tag = tag; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name);
    virtual void* getUserData() { return _userData; }
    virtual const void* getUserData() const { return _userData; }
    // Overwrites the previous pointer without releasing what it pointed to. The caller manages the
    // lifetime of the data; setUserObject is the separate slot for reference-counted objects.
    virtual void setUserData(void* userData) { _userData = userData; }
    virtual Ref* getUserObject() { return _userObject; }
    virtual const Ref* getUserObject() const { return _userObject; }
    virtual void setUserObject(Ref* userObject);

    // --- program state -------------------------------------------------------------------------
    virtual void setGLProgram(GLProgram* glProgram);
    virtual void setGLProgramState(GLProgramState* glProgramState);
    virtual bool isRunning() const { return _running; }

    // --- lifecycle -----------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    // The running flag is cleared before the children exit, so they see a parent that has already
    // stopped. The exit callback, by contrast, runs while isRunning() is still true.
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Actions and scheduled entries are discarded here, not paused as in onExit. A node that is to
    // be attached again with its timers intact should be removed with cleanup set to false.
    virtual void cleanup();

    // --- drawing -------------------------------------------------------------------------------
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    virtual void draw();
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void visit();
    virtual Scene* getScene() const;
    virtual Rect getBoundingBox() const;
    virtual Rect boundingBox() const { return getBoundingBox(); }

    // --- services ------------------------------------------------------------------------------
    virtual void setEventDispatcher(EventDispatcher* dispatcher);
    virtual EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    virtual void setActionManager(ActionManager* actionManager);
    virtual ActionManager* getActionManager() { return _actionManager; }
    virtual const ActionManager* getActionManager() const { return _actionManager; }
    virtual Action* runAction(Action* action);
    virtual void setScheduler(Scheduler* scheduler);
    virtual Scheduler* getScheduler() { return _scheduler; }
    virtual const Scheduler* getScheduler() const { return _scheduler; }
    virtual void resume();
    virtual void pause();
    virtual void update(float delta);
    virtual void updateTransform();

    // --- matrices ------------------------------------------------------------------------------
    virtual const Mat4& getNodeToParentTransform() const;
    virtual AffineTransform getNodeToParentAffineTransform() const;
    // Returned by value, unlike the version without arguments: the cache holds the step to the
    // direct parent, and a path to some other ancestor has no field of its own.
    virtual Mat4 getNodeToParentTransform(Node* ancestor) const;
    virtual AffineTransform getNodeToParentAffineTransform(Node* ancestor) const;
    virtual void setNodeToParentTransform(const Mat4& transform);
    // The short older names for the four transforms return the affine form, not the Mat4 that the
    // similarly named get methods return.
    virtual AffineTransform nodeToParentTransform() const { return getNodeToParentAffineTransform(); }
    virtual const Mat4& getParentToNodeTransform() const;
    virtual AffineTransform getParentToNodeAffineTransform() const;
    virtual AffineTransform parentToNodeTransform() const { return getParentToNodeAffineTransform(); }
    virtual Mat4 getNodeToWorldTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual AffineTransform nodeToWorldTransform() const { return getNodeToWorldAffineTransform(); }
    virtual Mat4 getWorldToNodeTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    virtual AffineTransform worldToNodeTransform() const { return getWorldToNodeAffineTransform(); }

    // --- components ----------------------------------------------------------------------------
    virtual bool addComponent(Component* component);
    virtual bool removeComponent(const std::string& name);
    virtual bool removeComponent(Component* component);
    virtual void removeAllComponents();

    // --- colour and opacity --------------------------------------------------------------------
    virtual uint8_t getOpacity() const { return _realOpacity; }
    virtual uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setOpacity(uint8_t opacity);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);
    virtual const Color3B& getColor() const { return _realColor; }
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setColor(const Color3B& color);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled);
    // The base class ignores the value, so the getter still answers false after a call with true.
    // A subclass that supports the setting has to override both.
    virtual void setOpacityModifyRGB(bool value) {}
    virtual bool isOpacityModifyRGB() const { return false; }
    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);

    // Setup that needs virtual dispatch belongs here and not in the constructor, where calls
    // wouldn't reach a subclass's overrides. The bool result lets a subclass report that setup
    // failed.
    virtual bool init();

    // --- not virtual ---------------------------------------------------------------------------
    void updateOrderOfArrival();
    std::int64_t getLocalZOrderAndArrival() const { return _localZOrderAndArrival; }

    unsigned short getCameraMask() const { return _cameraMask; }
    bool isVisitableByVisitingCamera() const;
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    const Mat4& getModelViewTransform() const { return _modelViewTransform; }
    // The pointer form can take null, which the two reference forms can't express.
    void setAdditionalTransform(const Mat4* additionalTransform);
    void setAdditionalTransform(const Mat4& additionalTransform);
    void setAdditionalTransform(const AffineTransform& additionalTransform);

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToWindowSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;

    GLProgram* getGLProgram() const;
    GLProgramState* getGLProgramState() const { return _glProgramState; }

    Component* getComponent(const std::string& name);

    // Scheduling: the node is the target; a node that is not running registers its entries paused.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void rescheduleUpdateWithPriority(int handler, int priority);
    void unscheduleUpdate();
    // The selector type is a pointer to a member of Ref, so a subclass method needs a cast, as in
    // static_cast<SEL_SCHEDULE>(&MyNode::tick). The method must belong to the actual class of the
    // node it is scheduled on.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    // Two std::function objects can't be compared with each other, so the string key is what
    // identifies the entry later. Pass the same key to unschedule or isScheduled.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(SEL_SCHEDULE selector);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(SEL_SCHEDULE selector) const;
    bool isScheduled(const std::string& key) const;
    // Not virtual itself, but it calls the virtual resume, so subclass overrides still take part.
    // pauseSchedulerAndActions does the same with pause.
    void resumeSchedulerAndActions() { resume(); }
    void pauseSchedulerAndActions() { pause(); }

    // Actions.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopActionsByFlags(unsigned int flags);
    Action* getActionByTag(int tag);
    ssize_t getNumberOfRunningActions() const;

    // There is one slot per event: setting a new callback replaces the old one, and an empty
    // function clears it. The callback is copied, so whatever it captures lives as long as the
    // slot holds it.
    void setOnEnterCallback(const std::function<void()>& callback) { _onEnterCallback = callback; }
    // The result is empty when no callback has been set. Test it before calling, because invoking
    // an empty std::function throws std::bad_function_call.
    const std::function<void()>& getOnEnterCallback() const { return _onEnterCallback; }
    void setOnExitCallback(const std::function<void()>& callback) { _onExitCallback = callback; }
    const std::function<void()>& getOnExitCallback() const { return _onExitCallback; }
    void setOnEnterTransitionDidFinishCallback(const std::function<void()>& callback) {
        _onEnterTransitionDidFinishCallback = callback;
    }
    const std::function<void()>& getOnEnterTransitionDidFinishCallback() const {
        return _onEnterTransitionDidFinishCallback;
    }
    void setOnExitTransitionDidStartCallback(const std::function<void()>& callback) {
        _onExitTransitionDidStartCallback = callback;
    }
    const std::function<void()>& getOnExitTransitionDidStartCallback() const {
        return _onExitTransitionDidStartCallback;
    }

    // Set by the physics body component when it is attached to or detached from this node.
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }
    // Records the pointer and does nothing else: it neither takes ownership nor informs the body.
    // Pass null on detaching so getPhysicsBody doesn't return a stale pointer.
    void setPhysicsBodyLink(PhysicsBody* body) { _physicsBody = body; }

    // The process-wide order-of-arrival counter (tests reset nothing; exposed for inspection).
    static unsigned int getGlobalOrderOfArrival() { return s_globalOrderOfArrival; }

protected:
    // With the constructor and destructor both protected, outside code can neither place a node on
    // the stack nor delete one directly; its lifetime is managed through Ref.
    Node();
    ~Node() override;

    virtual void updateCascadeOpacity();
    virtual void disableCascadeOpacity();
    virtual void updateCascadeColor();
    virtual void disableCascadeColor();
    // Empty hook for subclasses that keep colour in their own drawing data; a plain node has
    // nothing to refresh.
    virtual void updateColor() {}

    // The name is taken by value, so consuming it piece by piece doesn't disturb the caller's
    // string. Since a level must match the whole name, "item" doesn't find "item12" while
    // "item[0-9]+" does.
    bool doEnumerate(std::string name, std::function<bool(Node*)> callback) const;
    // Takes the starting node as a parameter so the search can move down the tree while the method
    // stays on the original object.
    bool doEnumerateRecursive(const Node* node, const std::string& name,
                              std::function<bool(Node*)> callback) const;
    // Carries both a tag and a name because the addChild overloads supply one or the other; setTag
    // tells which of the two applies.
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
    // Child and index have to describe the same entry of _children. Passing the index along spares
    // a second search.
    void detachChild(Node* child, ssize_t index, bool doCleanup);
    // Rotation is held both as angles and as a quaternion. Code that writes one form has to
    // refresh the other, or getRotation and getRotationQuat would describe different orientations.
    void updateRotationQuat();
    void updateRotation3D();
    void markTransformDirty();

    // The children between [begin, end) in the visit's drawing order: negative z first.
    template <typename It>
    static It visitNegative(It it, It end, Renderer* renderer, const Mat4& transform, uint32_t flags) {
        // Relies on the range being sorted by z. With z values -2, -1, 0, 3 it visits the first
        // two and stops at 0; with 0, -1 it would stop at once and leave the -1 child out of the
        // negative pass.
        for (; it != end; ++it) {
            Node* node = *it;
            // Zero counts as non-negative, so a child with the default z isn't drawn in this pass.
            // A null entry ends the pass too, which protects the field read that follows it.
            if (node == nullptr || node->_localZOrder >= 0) break;
            // The iterators are held across this call, so a child's visit must not add to or
            // remove from the list being walked.
            node->visit(renderer, transform, flags);
        }
        // Points at the first child not visited, so the caller can draw the node itself and carry
        // on from here. It equals `end` when the range is empty or all its children have negative
        // z.
        return it;
    }

    float _rotationX = 0.0f;
    float _rotationY = 0.0f;
    // The z rotation is stored in two halves. Equal values make a plain rotation; different values
    // tilt the axes separately and so skew the node.
    float _rotationZ_X = 0.0f;
    float _rotationZ_Y = 0.0f;
    Quaternion _rotationQuat;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _scaleZ = 1.0f;
    Vec2 _position;
    float _positionZ = 0.0f;
    Vec2 _normalizedPosition;
    bool _usingNormalizedPosition = false;
    bool _normalizedPositionDirty = false;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    Vec2 _anchorPointInPoints;
    Vec2 _anchorPoint;
    Size _contentSize;
    // Starts true, like the transform flags below, so a new node counts as changed until it has
    // been processed once.
    bool _contentSizeDirty = true;
    Mat4 _modelViewTransform;
    // Mutable because the const matrix getters may have to rebuild it. The inverse has a separate
    // flag, so its cost can be put off until someone asks for the parent-to-node direction.
    mutable Mat4 _transform;
    mutable bool _transformDirty = true;
    mutable Mat4 _inverse;
    mutable bool _inverseDirty = true;
    // Null until an extra transform is needed, which spares ordinary nodes two matrices. Keeping
    // the own-built matrix apart gives each application a clean base: an extra scale of 2
    // multiplied into the result twice would give 4.
    mutable Mat4* _additionalTransform = nullptr;  // [0] the extra transform, [1] the own-built backup
    mutable bool _additionalTransformDirty = false;
    bool _transformUpdated = true;
    std::int64_t _localZOrderAndArrival = 0;
    // Holds the z order on its own, next to the combined key above. visitNegative tests this
    // field, so it and the key must change together or the early stop would no longer fit the
    // sorted order.
    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    Vector<Node*> _children;
    Node* _parent = nullptr;
    Director* _director = nullptr;
    int _tag = INVALID_TAG;
    std::string _name;
    // Goes with _name; code that assigns _name directly would leave this value describing the old
    // name, so use setName.
    std::size_t _hashOfName = 0;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;
    GLProgramState* _glProgramState = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    bool _running = false;
    bool _visible = true;
    bool _ignoreAnchorPointForPosition = false;
    // Marks the child order as out of date so that many additions or z changes can share one sort.
    bool _reorderChildDirty = false;
    // Separate from _running because the two change at different moments: a node is already
    // running after onEnter while the transition may still be in progress.
    bool _isTransitionFinished = false;
    ComponentContainer* _componentContainer = nullptr;
    // The displayed values are results and the real values are settings. Keeping both allows the
    // displayed ones to be worked out again when the parent changes, without losing what was set
    // on this node.
    uint8_t _displayedOpacity = 255;
    uint8_t _realOpacity = 255;
    Color3B _displayedColor{255, 255, 255};
    Color3B _realColor{255, 255, 255};
    // Both cascades are off at first, so a node's colour and opacity don't carry over to its
    // children until they are enabled.
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;
    // A bit mask with just the lowest bit set at the start.
    unsigned short _cameraMask = 1;
    std::function<void()> _onEnterCallback;
    std::function<void()> _onExitCallback;
    std::function<void()> _onEnterTransitionDidFinishCallback;
    std::function<void()> _onExitTransitionDidStartCallback;
    PhysicsBody* _physicsBody = nullptr;

    static unsigned int s_globalOrderOfArrival;
};

// Compatibility class: a node that also answers the colour interface; adds nothing.
class __RGBAProtocol {
public:
    virtual ~__RGBAProtocol() = default;
    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    virtual const Color3B& getDisplayedColor() const = 0;
    virtual uint8_t getDisplayedOpacity() const = 0;
    virtual uint8_t getOpacity() const = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() const = 0;
    virtual bool isCascadeColorEnabled() const = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    virtual void updateDisplayedColor(const Color3B& color) = 0;
    virtual bool isCascadeOpacityEnabled() const = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    virtual void updateDisplayedOpacity(uint8_t opacity) = 0;
};

// Joins two unrelated bases that declare the same colour methods. Each override here satisfies
// both, so a call through a Node pointer or through the interface arrives at the same function and
// changes the same Node fields. No colour state is added, which leaves a single copy to keep
// consistent.
class __NodeRGBA : public Node, public __RGBAProtocol {
public:
    // Hides Node::create, so calling it on this class yields an object that really implements the
    // colour interface.
    static __NodeRGBA* create();

    // The Node:: prefix makes this a direct call to the base version. Without it the virtual call
    // would come back to this override and recurse without end; the same holds for the forwards
    // below.
    void setColor(const Color3B& color) override { Node::setColor(color); }
    const Color3B& getColor() const override { return Node::getColor(); }
    const Color3B& getDisplayedColor() const override { return Node::getDisplayedColor(); }
    uint8_t getDisplayedOpacity() const override { return Node::getDisplayedOpacity(); }
    uint8_t getOpacity() const override { return Node::getOpacity(); }
    void setOpacity(uint8_t opacity) override { Node::setOpacity(opacity); }
    // Still has no effect, because the base version it forwards to discards the value.
    void setOpacityModifyRGB(bool value) override { Node::setOpacityModifyRGB(value); }
    bool isOpacityModifyRGB() const override { return Node::isOpacityModifyRGB(); }
    bool isCascadeColorEnabled() const override { return Node::isCascadeColorEnabled(); }
    void setCascadeColorEnabled(bool value) override { Node::setCascadeColorEnabled(value); }
    void updateDisplayedColor(const Color3B& color) override { Node::updateDisplayedColor(color); }
    bool isCascadeOpacityEnabled() const override { return Node::isCascadeOpacityEnabled(); }
    void setCascadeOpacityEnabled(bool value) override { Node::setCascadeOpacityEnabled(value); }
    void updateDisplayedOpacity(uint8_t opacity) override { Node::updateDisplayedOpacity(opacity); }

protected:
    __NodeRGBA() = default;
    ~__NodeRGBA() override = default;
};

}  // namespace engine
