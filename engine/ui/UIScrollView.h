/*
 * Declares a scrolling container and holds the state that its press, move, release and frame steps
 * share. Recent finger moves are kept as displacement and time pairs for the release step to work
 * from. A single set of auto-scroll fields describes the running glide, so a new one takes the
 * place of the old. Methods named scrollTo take a duration and an attenuation flag, while the
 * jumpTo ones take neither. Each bar reads the inner container's size and position back through
 * this class when it lays itself out, so the container has to exist before a bar does.
 */
#pragma once
// engine::ui::ScrollView: a clipping layout container whose children live on an inner container
// that the user drags. It follows the finger, keeps the content inside unless bouncing is on,
// glides on after a flick, brakes and springs back past the edges, scrolls to edges, corners and
// percentages on request, reports scroll events and shows scroll bars. It also takes over
// touches that began on child widgets once the finger moved far enough.
//
// Touch flow: press (auto-scroll stops) -> moves (each scrolls, the last five are kept) ->
// release: bounce back when out of bounds, else inertia from the kept moves -> auto-scroll
// frame by frame -> idle.
// Thread note: main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "engine/ui/UILayout.h"

namespace engine::ui {

// A forward declaration is enough because the bar appears here just as a pointer. Code that calls
// the bar's methods has to include its header too.
class ScrollViewBar;

class ScrollView : public Layout {
public:
    // The values work as bits: VERTICAL 1 and HORIZONTAL 2 combine to BOTH 3. ScrollViewBar takes
    // a direction as a plain int and serves one axis, so BOTH needs two bars, and changing the
    // value of VERTICAL here would break the bar's own comparison.
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    // The std::function callback receives this enum, while the selector form receives a plain int.
    // That is why dispatchEvent takes one value for each of them.
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        BOUNCE_TOP = 5,
        BOUNCE_BOTTOM = 6,
        BOUNCE_LEFT = 7,
        BOUNCE_RIGHT = 8,
        CONTAINER_MOVED = 9,
        AUTOSCROLL_ENDED = 10
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;
    using SEL_ScrollViewEvent = void (Ref::*)(Ref*, int);

    static ScrollView* create();
    ScrollView();
    ~ScrollView() override;

    virtual void setDirection(Direction direction);
    virtual void stopAutoScroll();
    virtual void scrollToBottom(float timeInSec, bool attenuated);
    virtual void scrollToTop(float timeInSec, bool attenuated);
    virtual void scrollToLeft(float timeInSec, bool attenuated);
    virtual void scrollToRight(float timeInSec, bool attenuated);
    virtual void scrollToTopLeft(float timeInSec, bool attenuated);
    virtual void scrollToTopRight(float timeInSec, bool attenuated);
    virtual void scrollToBottomLeft(float timeInSec, bool attenuated);
    virtual void scrollToBottomRight(float timeInSec, bool attenuated);
    virtual void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    virtual void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    virtual void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);
    virtual void jumpToBottom();
    virtual void jumpToTop();
    virtual void jumpToLeft();
    virtual void jumpToRight();
    virtual void jumpToTopLeft();
    virtual void jumpToTopRight();
    virtual void jumpToBottomLeft();
    virtual void jumpToBottomRight();
    virtual void jumpToPercentVertical(float percent);
    virtual void jumpToPercentHorizontal(float percent);
    virtual void jumpToPercentBothDirection(const Vec2& percent);
    // Holds one callback: a second call replaces the first, and passing an empty function removes
    // it.
    virtual void addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }
    virtual void initScrollBar();
    virtual void removeScrollBar();
    virtual Vec2 getOutOfBoundaryAmount(const Vec2& addition);
    virtual void moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack);
    virtual void startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity);
    virtual void scrollChildren(const Vec2& deltaMove);
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    virtual float getAutoScrollStopEpsilon() const;

    std::string getDescription() const override { return "ScrollView"; }
    using Layout::addChild;
    // Declaring addChild here would hide the other overloads of Layout by C++ name lookup. The
    // using line above keeps them callable, and these overrides still win where the parameters
    // match.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    Vector<Node*>& getChildren() override;
    const Vector<Node*>& getChildren() const override;
    ssize_t getChildrenCount() const override;
    // Default arguments follow the static type of the caller, so a call through a base pointer
    // uses the base's default for cleanup and not this one. Keep the two the same.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    void update(float dt) override;
    bool init() override;
    void initRenderer() override;
    void onSizeChanged() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;
    void setLayoutType(Type type) override;
    Type getLayoutType() const override;
    void doLayout() override;

    Direction getDirection() const { return _direction; }
    // Must be non-null before a bar is created: ScrollViewBar::init already calls onScrolled,
    // which reads this container's size and position.
    Layout* getInnerContainer() const { return _innerContainer; }
    const Size& getInnerContainerSize() const;
    void setInnerContainerSize(const Size& size);
    const Vec2& getInnerContainerPosition() const;
    void setInnerContainerPosition(const Vec2& position);
    // Just stores the flag. Content that is past an edge at this moment is not moved by the call.
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    // In seconds. Stores the value without touching the moves already gathered.
    void setTouchTotalTimeThreshold(float seconds) { _touchTotalTimeThreshold = seconds; }
    float getTouchTotalTimeThreshold() const { return _touchTotalTimeThreshold; }
    void addEventTargetListener(Ref* target, SEL_ScrollViewEvent selector);
    bool isAutoScrolling() const { return _autoScrolling; }

    void setScrollBarPositionFromCorner(const Vec2& positionFromCorner);
    void setScrollBarPositionFromCornerForVertical(const Vec2& positionFromCorner);
    Vec2 getScrollBarPositionFromCornerForVertical() const;
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& positionFromCorner);
    Vec2 getScrollBarPositionFromCornerForHorizontal() const;
    void setScrollBarWidth(float width);
    float getScrollBarWidth() const;
    void setScrollBarColor(const Color3B& color);
    const Color3B& getScrollBarColor() const;
    void setScrollBarOpacity(uint8_t opacity);
    uint8_t getScrollBarOpacity() const;
    void setScrollBarAutoHideEnabled(bool enabled);
    bool isScrollBarAutoHideEnabled() const;
    void setScrollBarAutoHideTime(float seconds);
    float getScrollBarAutoHideTime() const;
    // The pointer starts out null, so test the result before using it.
    ScrollViewBar* getVerticalScrollBar() const { return _verticalScrollBar; }
    ScrollViewBar* getHorizontalScrollBar() const { return _horizontalScrollBar; }

protected:
    enum class MoveDirection { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };

    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // Adds nothing to Layout's copying; special handling for cloned children of a scroll view
    // would go here.
    void copyClonedWidgetChildren(Widget* model) override { Layout::copyClonedWidgetChildren(model); }

    // Takes a displacement, whereas startAutoScrollToDestination takes an end position. Passing
    // one for the other compiles, since both are Vec2.
    void startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated);
    void startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated);
    void jumpToDestination(const Vec2& destination);
    bool isOutOfBoundary(MoveDirection dir);
    bool isOutOfBoundary();
    Vec2 flattenVectorByDirection(const Vec2& vector) const;
    Vec2 calculateTouchMoveVelocity() const;
    void dispatchEvent(int legacyEvent, EventType event);
    void startInertiaScroll(const Vec2& touchMoveVelocity);
    bool startBounceBackIfNeeded();
    bool isAutoScrollBrakeNeeded();
    void processAutoScrolling(float deltaTime);
    bool calculateCurrAndPrevTouchPoints(Touch* touch, Vec3* currPt, Vec3* prevPt);
    void gatherTouchMove(const Vec2& delta);
    void updateScrollBar(const Vec2& outOfBoundary);

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    float _topBoundary = 0.0f;
    float _bottomBoundary = 0.0f;
    float _leftBoundary = 0.0f;
    float _rightBoundary = 0.0f;
    bool _bePressed = false;
    // Kept in inches so that the finger travel means the same physical length on screens of
    // different density; convert it before comparing with screen units. 7 / 160 is 0.04375 inch,
    // about 1.1 mm. The float suffixes matter, as an integer division would give 0.
    float _childFocusCancelOffsetInInch = 7.0f / 160.0f;
    // The two lists run in parallel: the entry at one place here belongs to the time at the same
    // place in the next list. Add and remove in both together, or a velocity would be computed
    // from moves and times that do not match.
    std::list<Vec2> _touchMoveDisplacements;
    std::list<float> _touchMoveTimeDeltas;
    std::int64_t _touchMovePreviousTimestamp = 0;
    float _touchTotalTimeThreshold = 0.5f;
    // Tells whether the auto-scroll fields below describe a scroll in progress. They keep old
    // values after it ends, so check this flag before relying on them.
    bool _autoScrolling = false;
    bool _autoScrollAttenuate = true;
    // Start plus target delta gives the end position: a start of (0, -200) with a delta of (0,
    // 150) ends at (0, -50).
    Vec2 _autoScrollStartPosition;
    Vec2 _autoScrollTargetDelta;
    float _autoScrollTotalTime = 0.0f;
    // Seconds run so far. Divided by the total time it gives the progress: 0.25 of 1.0 is a
    // quarter of the duration, though with attenuation not a quarter of the way.
    float _autoScrollAccumulatedTime = 0.0f;
    bool _autoScrollCurrentlyOutOfBoundary = false;
    bool _autoScrollBraking = false;
    // Has meaning just while _autoScrollBraking is set.
    Vec2 _autoScrollBrakingStartPosition;
    bool _inertiaScrollEnabled = true;
    bool _bounceEnabled = false;
    Vec2 _outOfBoundaryAmount;
    // Marks the cached amount above as stale. It starts true because nothing has been computed
    // yet, and a change to the container's position or to either size has to set it again, or
    // callers would get the old amount.
    bool _outOfBoundaryAmountDirty = true;
    bool _scrollBarEnabled = true;
    // Raw pointers to reference-counted nodes. ScrollViewBar::create returns an autoreleased
    // object, so a bar stays alive through whoever retains it, such as a parent node, and not
    // through these fields.
    ScrollViewBar* _verticalScrollBar = nullptr;
    ScrollViewBar* _horizontalScrollBar = nullptr;
    // Target and selector belong together: the member function is called on this object, so set
    // and clear them as a pair.
    Ref* _scrollViewEventListener = nullptr;
    SEL_ScrollViewEvent _scrollViewEventSelector = nullptr;
    // May be empty, and calling an empty std::function throws, so test it before the call.
    ccScrollViewCallback _eventCallback;
};

} // namespace engine::ui
