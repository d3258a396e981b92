#pragma once
// engine::extension::ScrollView: a layer that shows a rectangular window onto one child node (the
// container). One finger drags it, a release glides and springs back, two fingers zoom; drawing is
// scissored to the view.
//
// Touch flow:
//   began (1 finger: dragging) -> moved (below 7/160 inch nothing happens; the crossing step moves
//   nothing) -> ended (moved: deaccelerateScrolling every frame -> relocateContainer(animated))
// Thread note: main thread only.
#include <string>
#include <vector>

#include "engine/actions/CCActionTween.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCLayer.h"

namespace engine {
class Action;
class EventListenerMouse;
class EventListenerTouchOneByOne;
} // namespace engine

namespace engine::extension {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { }
    virtual void scrollViewDidZoom(ScrollView* view) { }
};

class ScrollView : public Layer, public ActionTweenDelegate {
public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    static ScrollView* create(Size size, Node* container = nullptr);
    static ScrollView* create();

    ~ScrollView() override;
    ScrollView(const ScrollView&) = delete;
    ScrollView& operator=(const ScrollView&) = delete;

    bool init() override;
    [[nodiscard]] bool initWithViewSize(Size size, Node* container = nullptr);

    virtual void setDirection(Direction direction) { _direction = direction; }
    void updateTweenAction(float value, const std::string& key) override;
    virtual float getTopMargin() { return _topMargin; }
    // Hooks for subclasses that snap the relocation target (to a cell boundary, say).
    virtual void adjustRelocateOffsetX(float& x) { }
    virtual void adjustRelocateOffsetY(float& y) { }

    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset();
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    void runScrollAction(Action* action);
    void stopScrollAction();

    void setZoomScale(float s);
    void setZoomScale(float s, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float s, float seconds);
    void setMinScale(float minScale) { _minScale = minScale; }
    void setMaxScale(float maxScale) { _maxScale = maxScale; }

    Vec2 minContainerOffset();
    Vec2 maxContainerOffset();
    Vec2 clampContentOffset(Vec2& offset);
    bool isNodeVisible(Node* node);
    void relocateContainer(bool animated);

    using Layer::pause;
    using Layer::resume;
    void pause(Ref* sender);
    void resume(Ref* sender);

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;
    void setSwallowTouches(bool needSwallow);

    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    bool isScrolling() const { return _scrolling; }
    bool isBounceable() const { return _bounceable; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }

    Size getViewSize() const { return _viewSize; }
    void setViewSize(Size size);
    // Null after the container was removed, until setContainer gives a new one.
    Node* getContainer() { return _container; }
    void setContainer(Node* container);
    Direction getDirection() const { return _direction; }
    ScrollViewDelegate* getDelegate() { return _delegate; }
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    // The view rectangle in world points, scale of every ancestor included.
    Rect getViewRect();

    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    using Layer::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    // A wheel turned over the view (location in world points) moves it by whole steps, within its
    // ends; true when the view took the turn, so that nothing under it acts on it too. A view that
    // a touch at that point would not reach (a dialog over it) does not take it.
    bool scrollByWheel(Vec2 location, float scrollX, float scrollY);
    void setWheelStep(float points) { _wheelStep = points; }
    float getWheelStep() const { return _wheelStep; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // The last drag step, and the step of each glide frame; callers may reset it.
    Vec2 scrollDistance;

protected:
    ScrollView();

    void updateInset();
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(Node* node);
    void onBeforeDraw();
    void onAfterDraw();
    bool hasVisibleParents() const;
    Vec2 touchInView(Touch* touch) const;
    float touchesDistanceInContainer() const;

    ScrollViewDelegate* _delegate = nullptr;
    Direction _direction = Direction::BOTH;
    bool _dragging = false;
    bool _scrolling = false;
    Node* _container = nullptr;
    bool _touchMoved = false;
    Vec2 _maxInset;
    Vec2 _minInset;
    bool _bounceable = false;
    bool _clippingToBounds = false;
    Vec2 _touchPoint;
    float _touchLength = 0.0f;
    std::vector<Touch*> _touches;
    Size _viewSize;
    float _minScale = 0.0f;
    float _maxScale = 0.0f;
    Rect _parentScissorRect;
    bool _scissorRestored = false;
    EventListenerTouchOneByOne* _scrollTouchListener = nullptr;
    EventListenerMouse* _wheelListener = nullptr;
    float _wheelStep = 60.0f;
    CustomCommand _beforeDrawCommand;
    CustomCommand _afterDrawCommand;
    Action* _animatedScrollAction = nullptr;
    float _topMargin = 0.0f;
};

} // namespace engine::extension
