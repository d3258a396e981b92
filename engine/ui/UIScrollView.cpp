// The widget scroll view: the inner container, drags, inertia, bouncing, automatic scrolling,
// events and scroll bars.
#include "engine/ui/UIScrollView.h"

#include "engine/core/CCClock.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCObjectFactory.h"
#include "engine/platform/CCDevice.h"
#include "engine/platform/CCGLView.h"
#include "engine/ui/UIScrollViewBar.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

namespace engine::ui {

namespace {

// Matches the creator signature that the factory entry below takes, so the view comes back as a
// plain Ref pointer. It goes through create(), which means the object is autoreleased and may be
// null when set-up fails.
Ref* createScrollView()
{
    return ScrollView::create();
}

// Constructed during static initialisation, before any view exists. The string is the type's key,
// so renaming it changes what name-based creation has to ask for.
const ObjectFactory::TypeEntry kScrollViewType("ScrollView", createScrollView);

// Seconds that a return from beyond an edge takes, whatever the distance.
constexpr float kBounceBackDuration = 1.0f;
// Share of the release velocity that becomes travel distance: a flick at 1000 units per second
// coasts for 700 units.
constexpr float kInertiaDeceleration = 0.7f;
// Upper limit on the samples kept for the release velocity, so the speed reflects the last few
// moves and not the whole drag.
constexpr std::size_t kNumberOfGatheredTouches = 5;

// Compares with a small tolerance because sums of float positions rarely land on exactly zero.
// Without it a rounding remainder at an edge would start a one second bounce back.
bool fltEqualZero(const Vec2& point)
{
    return std::fabs(point.x) <= 0.0001f && std::fabs(point.y) <= 0.0001f;
}

// Integer milliseconds from the steady clock; differences between two calls are used as move
// durations, so an adjustment of the wall clock must not leak into them.
std::int64_t nowMilliseconds()
{
    return Clock::getInstance()->steadyMicroseconds() / 1000;
}

// Easing curve for t from 0 to 1 that starts fast and ends slowly. At t = 0.5, p is -0.5 and its
// fifth power -0.03125, so about 97 percent of the way is done at half time.
float quintOut(float t)
{
    const float p = t - 1.0f;
    return p * p * p * p * p + 1.0f;
}

} // namespace

ScrollView::ScrollView()
{
    setTouchEnabled(true);
    _propagateTouchEvents = false;
}

// The bars sit in the protected child list, so their pointers are dropped here and not deleted;
// deleting them would release them a second time.
ScrollView::~ScrollView()
{
    _verticalScrollBar = nullptr;
    _horizontalScrollBar = nullptr;
}

// Two-step construction: the object is handed out only if init() succeeds. It is autoreleased, so
// a caller who wants to keep it has to retain it or add it to a parent. Returns null on failed
// allocation or failed init; deleting a null pointer on that path is harmless.
ScrollView* ScrollView::create()
{
    auto* view = new (std::nothrow) ScrollView();
    if (view != nullptr && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

// Depends on Layout::init() having run initRenderer(), since the inner container is used right
// after it without a null check.
bool ScrollView::init()
{
    if (!Layout::init())
        return false;
    // The content is usually larger than the view, so whatever sticks out has to be cut off at the
    // view's bounds.
    setClippingEnabled(true);
    // Touches on bare content should land on the scroll view itself, which does the dragging, and
    // not on the container that fills it.
    _innerContainer->setTouchEnabled(false);
    if (_scrollBarEnabled)
        initScrollBar();
    return true;
}

// Makes the container that holds all user content. It is a protected child, which keeps it out of
// getChildren(), because that call is redirected to the container's own list.
void ScrollView::initRenderer()
{
    Layout::initRenderer();
    _innerContainer = Layout::create();
    _innerContainer->setColor(Color3B::WHITE);
    _innerContainer->setOpacity(255);
    // Colour and opacity set on the container have to reach the content, as the container stands
    // between the view and its children.
    _innerContainer->setCascadeColorEnabled(true);
    _innerContainer->setCascadeOpacityEnabled(true);
    // Z order 1 keeps the content below the scroll bars, which are added at 2.
    addProtectedChild(_innerContainer, 1, 1);
}

// Without the scheduled update, update() would not run and automatic scrolls would not advance.
void ScrollView::onEnter()
{
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::update(float dt)
{
    if (_autoScrolling)
        processAutoScrolling(dt);
}

// ---------------------------------------------------------------------------------------------
// children on the inner container

void ScrollView::addChild(Node* child)
{
    addChild(child, child->getLocalZOrder(), child->getTag());
}

void ScrollView::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child->getTag());
}

// Every addChild overload ends up on the inner container, so a child's position is relative to the
// scrolling content and moves along with it. The shorter overloads reuse the child's own z order
// and tag.
void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    _innerContainer->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    _innerContainer->addChild(child, localZOrder, name);
}

Node* ScrollView::getChildByTag(int tag) const
{
    return _innerContainer->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const
{
    return _innerContainer->getChildByName(name);
}

// Returns the live list of the container, not a copy, so changes made through it change the
// content directly. The container and the scroll bars are not in it.
Vector<Node*>& ScrollView::getChildren()
{
    return _innerContainer->getChildren();
}

const Vector<Node*>& ScrollView::getChildren() const
{
    // The const pointer selects the const overload of getChildren(), which matches this method's
    // return type.
    const Layout* inner = _innerContainer;
    return inner->getChildren();
}

ssize_t ScrollView::getChildrenCount() const
{
    return _innerContainer->getChildrenCount();
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    _innerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

// Arrangement applies to the content, so the type is kept on the container. getLayoutType() reads
// it back from there, and findNextFocusedWidget() relies on that.
void ScrollView::setLayoutType(Type type)
{
    _innerContainer->setLayoutType(type);
}

Layout::Type ScrollView::getLayoutType() const
{
    return _innerContainer->getLayoutType();
}

// The view arranges nothing itself, as children and layout type both live on the container.
// Clearing the flag keeps the request from staying pending.
void ScrollView::doLayout()
{
    if (!_doLayoutDirty)
        return;
    _doLayoutDirty = false;
}

// ---------------------------------------------------------------------------------------------
// sizes and positions

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    // A size can arrive before initRenderer() has made the container; then there is nothing to fit
    // yet.
    if (_innerContainer == nullptr)
        return;
    _topBoundary = _contentSize.height;
    _rightBoundary = _contentSize.width;
    const Size innerSize = _innerContainer->getContentSize();
    const float innerWidth = std::max(innerSize.width, _contentSize.width);
    const float innerHeight = std::max(innerSize.height, _contentSize.height);
    _innerContainer->setContentSize(Size(innerWidth, innerHeight));
    setInnerContainerPosition(Vec2(0.0f, _contentSize.height - innerHeight));
    updateScrollBar(getOutOfBoundaryAmount(Vec2::ZERO));
}

const Size& ScrollView::getInnerContainerSize() const
{
    return _innerContainer->getContentSize();
}

// Sizes below the view's own are raised to it, per axis, so the content covers the view. If the
// left or top edge no longer lines up with the view, that axis is moved back to its start, which
// gives up the current scroll offset there.
void ScrollView::setInnerContainerSize(const Size& size)
{
    const float innerWidth = std::max(size.width, _contentSize.width);
    const float innerHeight = std::max(size.height, _contentSize.height);
    _innerContainer->setContentSize(Size(innerWidth, innerHeight));

    // The formulas allow for any anchor point. With a view height of 300, an inner height of 1000
    // and anchor y = 0.5, y becomes 300 - 0.5 * 1000 = -200, and the top edge lies at -200 + 500 =
    // 300.
    Vec2 pos = _innerContainer->getPosition();
    const Vec2 anchor = _innerContainer->getAnchorPoint();
    if (_innerContainer->getLeftBoundary() != 0.0f)
        pos.x = anchor.x * innerWidth;
    if (_innerContainer->getTopBoundary() != _contentSize.height)
        pos.y = _contentSize.height - (1.0f - anchor.y) * innerHeight;
    setInnerContainerPosition(pos);
    updateScrollBar(Vec2::ZERO);
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    return _innerContainer->getPosition();
}

// The single place in this class that moves the container, used by drags, automatic scrolls, jumps
// and resizing. It marks the cached out-of-bounds amount as stale and reports the move; an
// unchanged position returns early and sends no events.
void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    if (position.x == _innerContainer->getPositionX() && position.y == _innerContainer->getPositionY())
        return;
    _innerContainer->setPosition(position);
    // Has to come before the bounce checks below, which would otherwise judge the new position by
    // the old cached amount.
    _outOfBoundaryAmountDirty = true;

    // One event goes out for each edge that is overshot, and again on every further move while the
    // overshoot lasts, so listeners should expect repeats.
    if (_bounceEnabled) {
        static const struct {
            MoveDirection edge;
            EventType event;
        } bounces[]
            = { { MoveDirection::TOP, EventType::BOUNCE_TOP }, { MoveDirection::BOTTOM, EventType::BOUNCE_BOTTOM },
                  { MoveDirection::LEFT, EventType::BOUNCE_LEFT }, { MoveDirection::RIGHT, EventType::BOUNCE_RIGHT } };
        for (const auto& b : bounces) {
            if (isOutOfBoundary(b.edge))
                dispatchEvent(static_cast<int>(b.event), b.event);
        }
    }

    // A callback may drop the last outside reference to this view. The extra reference keeps the
    // object alive until both callbacks have run.
    retain();
    if (_eventCallback)
        _eventCallback(this, EventType::CONTAINER_MOVED);
    if (Widget::_eventCallback)
        Widget::_eventCallback(this, static_cast<int>(EventType::CONTAINER_MOVED));
    release();
}

// Removes the component across the scroll direction. With VERTICAL, (12, 30) becomes (0, 30); with
// BOTH the vector passes through unchanged.
Vec2 ScrollView::flattenVectorByDirection(const Vec2& vector) const
{
    Vec2 result = vector;
    if (_direction == Direction::VERTICAL)
        result.x = 0.0f;
    else if (_direction == Direction::HORIZONTAL)
        result.y = 0.0f;
    return result;
}

// Tells how far the container, moved by addition, would have to shift to touch the crossed
// boundary again; zero means inside. The sign points back: with a left boundary of 0 and the
// container's left edge at 40, x is -40. Adding the result to a position or move therefore cancels
// the overshoot.
Vec2 ScrollView::getOutOfBoundaryAmount(const Vec2& addition)
{
    // Only the query for the current position is cached. A trial move has to be computed afresh
    // and must not overwrite the cache.
    const bool zeroAddition = addition.x == 0.0f && addition.y == 0.0f;
    if (zeroAddition && !_outOfBoundaryAmountDirty)
        return _outOfBoundaryAmount;

    Vec2 outOfBoundaryAmount;
    const float left = _innerContainer->getLeftBoundary() + addition.x;
    const float right = _innerContainer->getRightBoundary() + addition.x;
    const float top = _innerContainer->getTopBoundary() + addition.y;
    const float bottom = _innerContainer->getBottomBoundary() + addition.y;
    // On each axis at most one edge is reported. Horizontally the left edge wins, vertically the
    // top edge.
    if (left > _leftBoundary)
        outOfBoundaryAmount.x = _leftBoundary - left;
    else if (right < _rightBoundary)
        outOfBoundaryAmount.x = _rightBoundary - right;
    if (top < _topBoundary)
        outOfBoundaryAmount.y = _topBoundary - top;
    else if (bottom > _bottomBoundary)
        outOfBoundaryAmount.y = _bottomBoundary - bottom;

    if (zeroAddition) {
        _outOfBoundaryAmount = outOfBoundaryAmount;
        _outOfBoundaryAmountDirty = false;
    }
    return outOfBoundaryAmount;
}

// Reads the side from the sign of the correction: content that has dropped below the top boundary
// needs an upward shift, so TOP means a positive y. There is no tolerance here, unlike in the
// overload without an argument.
bool ScrollView::isOutOfBoundary(MoveDirection dir)
{
    const Vec2 amount = getOutOfBoundaryAmount(Vec2::ZERO);
    switch (dir) {
    case MoveDirection::TOP:
        return amount.y > 0.0f;
    case MoveDirection::BOTTOM:
        return amount.y < 0.0f;
    case MoveDirection::LEFT:
        return amount.x < 0.0f;
    case MoveDirection::RIGHT:
        return amount.x > 0.0f;
    }
    return false;
}

bool ScrollView::isOutOfBoundary()
{
    return !fltEqualZero(getOutOfBoundaryAmount(Vec2::ZERO));
}

// The overshoot is passed on to the bars that exist; a view that scrolls along one axis has one
// bar, and a view with bars switched off has none.
void ScrollView::updateScrollBar(const Vec2& outOfBoundary)
{
    if (_verticalScrollBar != nullptr)
        _verticalScrollBar->onScrolled(outOfBoundary);
    if (_horizontalScrollBar != nullptr)
        _horizontalScrollBar->onScrolled(outOfBoundary);
}

// Common step for drags and automatic scrolls. The position is set first, so that the bars and the
// bounce test see the new overshoot. Callers pass false for canStartBounceBack while a movement is
// still going on, since a return started then would work against it.
void ScrollView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack)
{
    const Vec2 adjusted = flattenVectorByDirection(deltaMove);
    setInnerContainerPosition(getInnerContainerPosition() + adjusted);
    updateScrollBar(getOutOfBoundaryAmount(Vec2::ZERO));
    if (_bounceEnabled && canStartBounceBack)
        startBounceBackIfNeeded();
}

// Applies one drag step. The move is damped or clamped first, then compared with the edges, then
// carried out, and the events follow last so that listeners find the container at its new
// position.
void ScrollView::scrollChildren(const Vec2& deltaMove)
{
    Vec2 realMove = deltaMove;
    // With bouncing, an axis that is already past its edge follows the finger at half speed: a 20
    // unit drag moves it by 10.
    if (_bounceEnabled) {
        const Vec2 outOfBoundary = getOutOfBoundaryAmount(Vec2::ZERO);
        realMove.x *= outOfBoundary.x == 0.0f ? 1.0f : 0.5f;
        realMove.y *= outOfBoundary.y == 0.0f ? 1.0f : 0.5f;
    } else {
        // Without bouncing, the move is cut at the edge. With the left edge at -20 and the
        // boundary at 0, a move of 50 would overshoot by 30; the correction of -30 leaves 20.
        realMove += getOutOfBoundaryAmount(realMove);
    }

    // These tests add the move to the old edges, so they must run before the container is moved,
    // or the step would be counted twice. Reaching an edge exactly counts as arriving.
    bool scrolledToLeft = false, scrolledToRight = false, scrolledToTop = false, scrolledToBottom = false;
    if (realMove.y > 0.0f) {
        if (_innerContainer->getBottomBoundary() + realMove.y >= _bottomBoundary)
            scrolledToBottom = true;
    } else if (realMove.y < 0.0f) {
        if (_innerContainer->getTopBoundary() + realMove.y <= _topBoundary)
            scrolledToTop = true;
    }
    if (realMove.x < 0.0f) {
        if (_innerContainer->getRightBoundary() + realMove.x <= _rightBoundary)
            scrolledToRight = true;
    } else if (realMove.x > 0.0f) {
        if (_innerContainer->getLeftBoundary() + realMove.x >= _leftBoundary)
            scrolledToLeft = true;
    }

    // The finger is still down, so no bounce back yet; handleReleaseLogic() starts it once the
    // touch ends.
    moveInnerContainer(realMove, false);

    if (realMove.x != 0.0f || realMove.y != 0.0f)
        dispatchEvent(static_cast<int>(EventType::SCROLLING), EventType::SCROLLING);
    if (scrolledToBottom)
        dispatchEvent(static_cast<int>(EventType::SCROLL_TO_BOTTOM), EventType::SCROLL_TO_BOTTOM);
    if (scrolledToTop)
        dispatchEvent(static_cast<int>(EventType::SCROLL_TO_TOP), EventType::SCROLL_TO_TOP);
    if (scrolledToLeft)
        dispatchEvent(static_cast<int>(EventType::SCROLL_TO_LEFT), EventType::SCROLL_TO_LEFT);
    if (scrolledToRight)
        dispatchEvent(static_cast<int>(EventType::SCROLL_TO_RIGHT), EventType::SCROLL_TO_RIGHT);
}

// ---------------------------------------------------------------------------------------------
// automatic scrolling

float ScrollView::getAutoScrollStopEpsilon() const
{
    return FLT_EPSILON;
}

// Sets up a scroll that update() then advances frame by frame. A running scroll is replaced
// without an end event, and the new one starts from the current position. The time is in seconds;
// zero makes the next update jump to the target.
void ScrollView::startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated)
{
    const Vec2 adjusted = flattenVectorByDirection(deltaMove);
    _autoScrolling = true;
    _autoScrollTargetDelta = adjusted;
    _autoScrollAttenuate = attenuated;
    _autoScrollStartPosition = _innerContainer->getPosition();
    _autoScrollTotalTime = timeInSec;
    _autoScrollAccumulatedTime = 0.0f;
    _autoScrollBraking = false;
    _autoScrollBrakingStartPosition = Vec2::ZERO;

    // When the container starts outside, the flag keeps isAutoScrollBrakeNeeded() from taking the
    // overshoot for a fresh crossing. Braking starts at once if the target lies beyond the same
    // edge: 40 past the left edge and moving 100 further gives -40 and -140, a positive product. A
    // bounce back ends at the edge, so its product is zero and it runs at full speed.
    const Vec2 currentOutOfBoundary = getOutOfBoundaryAmount(Vec2::ZERO);
    if (!fltEqualZero(currentOutOfBoundary)) {
        _autoScrollCurrentlyOutOfBoundary = true;
        const Vec2 afterOutOfBoundary = getOutOfBoundaryAmount(adjusted);
        if (currentOutOfBoundary.x * afterOutOfBoundary.x > 0.0f
            || currentOutOfBoundary.y * afterOutOfBoundary.y > 0.0f)
            _autoScrollBraking = true;
    }
}

void ScrollView::startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated)
{
    startAutoScroll(destination - _innerContainer->getPosition(), timeInSec, attenuated);
}

// Derives the duration from the speed by a fourth root, so fast flicks last only somewhat longer
// than slow ones: a speed of 80 gives 80 / 5 = 16 and thus 2 seconds, a speed of 3125 gives 5
// seconds.
void ScrollView::startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity)
{
    const float time = std::sqrt(std::sqrt(initialVelocity.length() / 5.0f));
    startAutoScroll(deltaMove, time, true);
}

// The velocity serves twice: scaled down it is the distance to coast, unscaled it sets the
// duration.
void ScrollView::startInertiaScroll(const Vec2& touchMoveVelocity)
{
    const Vec2 inertiaTotalMovement = touchMoveVelocity * kInertiaDeceleration;
    startAttenuatingAutoScroll(inertiaTotalMovement, touchMoveVelocity);
}

// The correction from getOutOfBoundaryAmount() is itself the move that leads back to the edge.
// Returns true if a return was started, which tells handleReleaseLogic() to leave out inertia, as
// that would replace the return.
bool ScrollView::startBounceBackIfNeeded()
{
    if (!_bounceEnabled)
        return false;
    const Vec2 bounceBackAmount = getOutOfBoundaryAmount(Vec2::ZERO);
    if (fltEqualZero(bounceBackAmount))
        return false;
    startAutoScroll(bounceBackAmount, kBounceBackDuration, true);
    return true;
}

// Detects the moment a scroll leaves the bounds. Once braking has begun it lasts until the next
// startAutoScroll(). A scroll that began outside does not brake on its way in, but after it has
// been inside, a new crossing counts.
bool ScrollView::isAutoScrollBrakeNeeded()
{
    if (_autoScrollBraking)
        return true;
    if (isOutOfBoundary()) {
        if (!_autoScrollCurrentlyOutOfBoundary) {
            _autoScrollCurrentlyOutOfBoundary = true;
            _autoScrollBraking = true;
            // Movement beyond this point is what processAutoScrolling() scales down.
            _autoScrollBrakingStartPosition = getInnerContainerPosition();
            return true;
        }
    } else {
        _autoScrollCurrentlyOutOfBoundary = false;
    }
    return false;
}

// Advances the scroll by one frame: time, eased progress, position, edge handling, then the move.
// The position is computed from start and total delta each time, so rounding errors do not pile up
// over the frames.
void ScrollView::processAutoScrolling(float deltaTime)
{
    // While braking, time runs 20 times as fast and the way past the edge shrinks to a twentieth.
    // A frame of 0.016 s counts as 0.32 s, and 100 units beyond the braking point become 5.
    const float brakingFactor = isAutoScrollBrakeNeeded() ? 0.05f : 1.0f;
    _autoScrollAccumulatedTime += deltaTime * (1.0f / brakingFactor);

    // A scroll of no duration is a jump.
    float percentage
        = _autoScrollTotalTime > 0.0f ? std::min(1.0f, _autoScrollAccumulatedTime / _autoScrollTotalTime) : 1.0f;
    if (_autoScrollAttenuate)
        percentage = quintOut(percentage);

    bool reachedEnd = std::fabs(percentage - 1.0f) <= getAutoScrollStopEpsilon();
    Vec2 newPosition = _autoScrollStartPosition + _autoScrollTargetDelta * percentage;
    // Uses the full delta so the scroll ends exactly on target and not a rounding error short of
    // it.
    if (reachedEnd)
        newPosition = _autoScrollStartPosition + _autoScrollTargetDelta;

    // With a factor of 1 this formula gives back newPosition, so it has an effect only while
    // braking.
    if (_bounceEnabled) {
        newPosition = _autoScrollBrakingStartPosition + (newPosition - _autoScrollBrakingStartPosition) * brakingFactor;
    } else {
        // Without bouncing the position is pulled back to the edge. Hitting one edge ends the
        // whole scroll, including any movement left on the other axis.
        const Vec2 moveDelta = newPosition - getInnerContainerPosition();
        const Vec2 outOfBoundary = getOutOfBoundaryAmount(moveDelta);
        if (!fltEqualZero(outOfBoundary)) {
            newPosition += outOfBoundary;
            reachedEnd = true;
        }
    }

    // The flag is cleared before the final move because that move may start a bounce back, which
    // sets it again; clearing it afterwards would cancel the return. Listeners are told before the
    // last step is applied.
    if (reachedEnd) {
        _autoScrolling = false;
        dispatchEvent(9, EventType::AUTOSCROLL_ENDED);
    }
    moveInnerContainer(newPosition - getInnerContainerPosition(), reachedEnd);
}

// Ends any running scroll first, or the next update would drag the container back onto the old
// path. With bouncing on, a target outside the bounds is followed by an animated return.
void ScrollView::jumpToDestination(const Vec2& destination)
{
    _autoScrolling = false;
    moveInnerContainer(destination - getInnerContainerPosition(), true);
}

// Leaves the container where it is, even beyond an edge, and sends no AUTOSCROLL_ENDED event.
void ScrollView::stopAutoScroll()
{
    _autoScrolling = false;
    _autoScrollAttenuate = true;
    _autoScrollTotalTime = 0.0f;
    _autoScrollAccumulatedTime = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// programmatic destinations

void ScrollView::scrollToBottom(float timeInSec, bool attenuated)
{
    startAutoScrollToDestination(Vec2(_innerContainer->getPositionX(), 0.0f), timeInSec, attenuated);
}

// The content's top meets the view's top at view height minus content height: 300 - 1000 = -700.
// As the content is at least as large as the view, this is zero or less.
void ScrollView::scrollToTop(float timeInSec, bool attenuated)
{
    startAutoScrollToDestination(
        Vec2(_innerContainer->getPositionX(), _contentSize.height - _innerContainer->getContentSize().height),
        timeInSec, attenuated);
}

void ScrollView::scrollToLeft(float timeInSec, bool attenuated)
{
    startAutoScrollToDestination(Vec2(0.0f, _innerContainer->getPositionY()), timeInSec, attenuated);
}

// Same reckoning on the x axis: a view 300 wide with content 800 wide ends at x = -500.
void ScrollView::scrollToRight(float timeInSec, bool attenuated)
{
    startAutoScrollToDestination(
        Vec2(_contentSize.width - _innerContainer->getContentSize().width, _innerContainer->getPositionY()), timeInSec,
        attenuated);
}

// The four corner targets need movement on both axes. With any other direction the call does
// nothing, instead of covering half of the way.
void ScrollView::scrollToTopLeft(float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH)
        return;
    startAutoScrollToDestination(
        Vec2(0.0f, _contentSize.height - _innerContainer->getContentSize().height), timeInSec, attenuated);
}

void ScrollView::scrollToTopRight(float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH)
        return;
    const Size inner = _innerContainer->getContentSize();
    startAutoScrollToDestination(
        Vec2(_contentSize.width - inner.width, _contentSize.height - inner.height), timeInSec, attenuated);
}

void ScrollView::scrollToBottomLeft(float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH)
        return;
    startAutoScrollToDestination(Vec2::ZERO, timeInSec, attenuated);
}

void ScrollView::scrollToBottomRight(float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH)
        return;
    startAutoScrollToDestination(
        Vec2(_contentSize.width - _innerContainer->getContentSize().width, 0.0f), timeInSec, attenuated);
}

// Zero percent is the top and 100 the bottom. With a view height of 300 and content of 1000, minY
// is -700 and h is 700, so 25 percent gives -700 + 175 = -525.
void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated)
{
    const float minY = _contentSize.height - _innerContainer->getContentSize().height;
    const float h = -minY;
    startAutoScrollToDestination(
        Vec2(_innerContainer->getPositionX(), minY + percent * h / 100.0f), timeInSec, attenuated);
}

// Zero percent is the left end and 100 the right. With 500 units of hidden width, 25 percent gives
// x = -125; the sign is negative because the content moves left to reveal its right part.
void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated)
{
    const float w = _innerContainer->getContentSize().width - _contentSize.width;
    startAutoScrollToDestination(Vec2(-(percent * w / 100.0f), _innerContainer->getPositionY()), timeInSec, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH)
        return;
    const float minY = _contentSize.height - _innerContainer->getContentSize().height;
    const float h = -minY;
    const float w = _innerContainer->getContentSize().width - _contentSize.width;
    startAutoScrollToDestination(Vec2(-(percent.x * w / 100.0f), minY + percent.y * h / 100.0f), timeInSec, attenuated);
}

// The jump methods use the same targets and direction checks as their scrolling counterparts, but
// set the position at once, without waiting for an update.
void ScrollView::jumpToBottom()
{
    jumpToDestination(Vec2(_innerContainer->getPositionX(), 0.0f));
}

void ScrollView::jumpToTop()
{
    jumpToDestination(
        Vec2(_innerContainer->getPositionX(), _contentSize.height - _innerContainer->getContentSize().height));
}

void ScrollView::jumpToLeft()
{
    jumpToDestination(Vec2(0.0f, _innerContainer->getPositionY()));
}

void ScrollView::jumpToRight()
{
    jumpToDestination(
        Vec2(_contentSize.width - _innerContainer->getContentSize().width, _innerContainer->getPositionY()));
}

void ScrollView::jumpToTopLeft()
{
    if (_direction != Direction::BOTH)
        return;
    jumpToDestination(Vec2(0.0f, _contentSize.height - _innerContainer->getContentSize().height));
}

void ScrollView::jumpToTopRight()
{
    if (_direction != Direction::BOTH)
        return;
    const Size inner = _innerContainer->getContentSize();
    jumpToDestination(Vec2(_contentSize.width - inner.width, _contentSize.height - inner.height));
}

void ScrollView::jumpToBottomLeft()
{
    if (_direction != Direction::BOTH)
        return;
    jumpToDestination(Vec2::ZERO);
}

void ScrollView::jumpToBottomRight()
{
    if (_direction != Direction::BOTH)
        return;
    jumpToDestination(Vec2(_contentSize.width - _innerContainer->getContentSize().width, 0.0f));
}

void ScrollView::jumpToPercentVertical(float percent)
{
    const float minY = _contentSize.height - _innerContainer->getContentSize().height;
    const float h = -minY;
    jumpToDestination(Vec2(_innerContainer->getPositionX(), minY + percent * h / 100.0f));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    const float w = _innerContainer->getContentSize().width - _contentSize.width;
    jumpToDestination(Vec2(-(percent * w / 100.0f), _innerContainer->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent)
{
    if (_direction != Direction::BOTH)
        return;
    const float minY = _contentSize.height - _innerContainer->getContentSize().height;
    const float h = -minY;
    const float w = _innerContainer->getContentSize().width - _contentSize.width;
    jumpToDestination(Vec2(-(percent.x * w / 100.0f), minY + percent.y * h / 100.0f));
}

// ---------------------------------------------------------------------------------------------
// touches

bool ScrollView::calculateCurrAndPrevTouchPoints(Touch* touch, Vec3* currPt, Vec3* prevPt)
{
    if (!hitTest(touch->getLocation(), _hittedByCamera, currPt))
        return false;
    return hitTest(touch->getPreviousLocation(), _hittedByCamera, prevPt);
}

// Records one move with its duration for the velocity estimate. The two queues run in step, entry
// by entry, so they have to be trimmed, filled and cleared together. The oldest entry goes when
// five are held.
void ScrollView::gatherTouchMove(const Vec2& delta)
{
    while (_touchMoveDisplacements.size() >= kNumberOfGatheredTouches) {
        _touchMoveDisplacements.pop_front();
        _touchMoveTimeDeltas.pop_front();
    }
    _touchMoveDisplacements.push_back(delta);
    const std::int64_t timestamp = nowMilliseconds();
    // Converted to seconds, as the velocity is per second: 16 ms is stored as 0.016. The first
    // sample is timed from the press, where handlePressLogic() set the timestamp.
    _touchMoveTimeDeltas.push_back(static_cast<float>(timestamp - _touchMovePreviousTimestamp) / 1000.0f);
    _touchMovePreviousTimestamp = timestamp;
}

// A press catches a moving view: the running scroll stops at once and samples of an earlier drag
// are discarded, so they cannot add to the next flick.
void ScrollView::handlePressLogic(Touch* /*touch*/)
{
    _bePressed = true;
    _autoScrolling = false;
    _touchMovePreviousTimestamp = nowMilliseconds();
    _touchMoveDisplacements.clear();
    _touchMoveTimeDeltas.clear();
    if (_verticalScrollBar != nullptr)
        _verticalScrollBar->onTouchBegan();
    if (_horizontalScrollBar != nullptr)
        _horizontalScrollBar->onTouchBegan();
}

void ScrollView::handleMoveLogic(Touch* touch)
{
    Vec3 currPt, prevPt;
    if (!calculateCurrAndPrevTouchPoints(touch, &currPt, &prevPt))
        return;
    const Vec3 delta3 = currPt - prevPt;
    const Vec2 delta(delta3.x, delta3.y);
    // The content is moved before the sample is stored. The raw finger delta is recorded, without
    // the damping or clamping that scrollChildren() applies.
    scrollChildren(delta);
    gatherTouchMove(delta);
}

// Finishes a drag. A bounce back takes precedence over inertia, and the bars hear of the end of
// the touch in either case.
void ScrollView::handleReleaseLogic(Touch* touch)
{
    Vec3 currPt, prevPt;
    // The last sample also carries the time since the previous move, so a finger that rests before
    // lifting lowers the velocity or takes it past the time limit.
    if (calculateCurrAndPrevTouchPoints(touch, &currPt, &prevPt)) {
        const Vec3 delta3 = currPt - prevPt;
        gatherTouchMove(Vec2(delta3.x, delta3.y));
    }
    _bePressed = false;
    const bool bounceBackStarted = startBounceBackIfNeeded();
    if (!bounceBackStarted && _inertiaScrollEnabled) {
        const Vec2 velocity = calculateTouchMoveVelocity();
        if (velocity.x != 0.0f || velocity.y != 0.0f)
            startInertiaScroll(velocity);
    }
    if (_verticalScrollBar != nullptr)
        _verticalScrollBar->onTouchEnded();
    if (_horizontalScrollBar != nullptr)
        _horizontalScrollBar->onTouchEnded();
}

// Average speed over the gathered moves: five moves of 10 units at 0.016 s each give 50 / 0.08 =
// 625 per second. Zero total time would divide by zero, and a total at or above the threshold
// means the movement was too slow for a flick; both give zero, which means no inertia.
Vec2 ScrollView::calculateTouchMoveVelocity() const
{
    float totalTime = 0.0f;
    for (float t : _touchMoveTimeDeltas)
        totalTime += t;
    if (totalTime == 0.0f || totalTime >= _touchTotalTimeThreshold)
        return Vec2::ZERO;
    Vec2 totalMovement;
    for (const Vec2& d : _touchMoveDisplacements)
        totalMovement += d;
    return totalMovement / totalTime;
}

// The base class runs first because its hit test decides _hitted. A touch already taken over from
// a child through interceptTouchEvent() is skipped, so the press is not handled twice.
bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    const bool pass = Layout::onTouchBegan(touch, event);
    if (!_isInterceptTouch && _hitted)
        handlePressLogic(touch);
    return pass;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Layout::onTouchMoved(touch, event);
    if (!_isInterceptTouch)
        handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    Layout::onTouchEnded(touch, event);
    if (!_isInterceptTouch)
        handleReleaseLogic(touch);
    // The flag covers one touch and is reset whether or not the touch was handled here, so that
    // the next one starts clean.
    _isInterceptTouch = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    Layout::onTouchCancelled(touch, event);
    if (!_isInterceptTouch)
        handleReleaseLogic(touch);
    _isInterceptTouch = false;
}

// Lets a drag that begins on a child widget scroll the view. The child reports its touch here, and
// the same press, move and release steps run as for direct touches. With touch disabled on this
// view, the event goes on to the base class.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!_touchEnabled) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    if (_direction == Direction::NONE)
        return;
    const Vec2 touchPoint = touch->getLocation();
    switch (event) {
    case TouchEventType::BEGAN:
        _isInterceptTouch = true;
        _touchBeganPosition = touchPoint;
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED: {
        _touchMovePosition = touchPoint;
        // Measured from where the child was first touched, so slow movement adds up over several
        // events. Movement across the scroll direction does not count.
        Vec2 offset = sender->getTouchBeganPosition() - touchPoint;
        if (_direction == Direction::HORIZONTAL)
            offset.y = 0.0f;
        else if (_direction == Direction::VERTICAL)
            offset.x = 0.0f;
        // The threshold is a physical length, so it feels alike on screens of different density:
        // 20 units at scale 2 on a 160 dpi screen are 20 * 2 / 160 = 0.25 inch. Without a GL view
        // the scale is taken as 1.
        GLView* glView = Director::getInstance()->getOpenGLView();
        const float scaleX = glView != nullptr ? glView->getScaleX() : 1.0f;
        const float scaleY = glView != nullptr ? glView->getScaleY() : 1.0f;
        const float dpi = static_cast<float>(Device::getDPI());
        const Vec2 inches(offset.x * scaleX / dpi, offset.y * scaleY / dpi);
        // Up to this distance the gesture still belongs to the child. Beyond it the child loses
        // its highlight and the view follows the finger.
        if (inches.length() > _childFocusCancelOffsetInInch) {
            sender->setHighlighted(false);
            handleMoveLogic(touch);
        }
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        _touchEndPosition = touchPoint;
        handleReleaseLogic(touch);
        // A child that swallows touches keeps this view from getting its own end event, so the
        // flag is cleared here. Otherwise it stays set, which stops onTouchEnded() from handling
        // the same release again; that method then clears it.
        if (sender->isSwallowTouches())
            _isInterceptTouch = false;
        break;
    }
}

// In a linear layout the children belong to the container, so the search starts there. Other
// layout types use the plain widget search.
Widget* ScrollView::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    const Type type = getLayoutType();
    if (type == Type::VERTICAL || type == Type::HORIZONTAL)
        return _innerContainer->findNextFocusedWidget(direction, current);
    return Widget::findNextFocusedWidget(direction, current);
}

// Sends one event to up to three receivers in fixed order: the old selector, this class's
// callback, then the base widget's callback, which gets the event as an integer. The view is
// retained throughout, because a handler may release it.
void ScrollView::dispatchEvent(int legacyEvent, EventType event)
{
    retain();
    if (_scrollViewEventListener != nullptr && _scrollViewEventSelector != nullptr)
        (_scrollViewEventListener->*_scrollViewEventSelector)(this, legacyEvent);
    if (_eventCallback)
        _eventCallback(this, event);
    if (Widget::_eventCallback)
        Widget::_eventCallback(this, static_cast<int>(event));
    release();
}

// Both arguments are needed; dispatchEvent() skips this channel if either one is null.
void ScrollView::addEventTargetListener(Ref* target, SEL_ScrollViewEvent selector)
{
    _scrollViewEventListener = target;
    _scrollViewEventSelector = selector;
}

// ---------------------------------------------------------------------------------------------
// settings and scroll bars

void ScrollView::setDirection(Direction direction)
{
    _direction = direction;
    if (_scrollBarEnabled) {
        removeScrollBar();
        initScrollBar();
    }
}

void ScrollView::setScrollBarEnabled(bool enabled)
{
    if (_scrollBarEnabled == enabled)
        return;
    if (_scrollBarEnabled)
        removeScrollBar();
    _scrollBarEnabled = enabled;
    if (_scrollBarEnabled)
        initScrollBar();
}

// Creates the bars that the direction calls for, and BOTH gets two. Existing bars are kept, so a
// repeated call adds no duplicates. If a bar cannot be created its pointer stays null, which the
// other methods allow for.
void ScrollView::initScrollBar()
{
    if (_direction != Direction::HORIZONTAL && _verticalScrollBar == nullptr) {
        _verticalScrollBar = ScrollViewBar::create(this, static_cast<int>(Direction::VERTICAL));
        if (_verticalScrollBar != nullptr)
            addProtectedChild(_verticalScrollBar, 2);
    }
    if (_direction != Direction::VERTICAL && _horizontalScrollBar == nullptr) {
        _horizontalScrollBar = ScrollViewBar::create(this, static_cast<int>(Direction::HORIZONTAL));
        if (_horizontalScrollBar != nullptr)
            addProtectedChild(_horizontalScrollBar, 2);
    }
}

// The pointers are cleared as soon as the bars are removed, since removal may destroy them and the
// null checks elsewhere decide whether a bar is used.
void ScrollView::removeScrollBar()
{
    if (_verticalScrollBar != nullptr) {
        removeProtectedChild(_verticalScrollBar);
        _verticalScrollBar = nullptr;
    }
    if (_horizontalScrollBar != nullptr) {
        removeProtectedChild(_horizontalScrollBar);
        _horizontalScrollBar = nullptr;
    }
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& positionFromCorner)
{
    if (_direction != Direction::HORIZONTAL)
        setScrollBarPositionFromCornerForVertical(positionFromCorner);
    if (_direction != Direction::VERTICAL)
        setScrollBarPositionFromCornerForHorizontal(positionFromCorner);
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& positionFromCorner)
{
    if (_verticalScrollBar != nullptr)
        _verticalScrollBar->setPositionFromCorner(positionFromCorner);
}

Vec2 ScrollView::getScrollBarPositionFromCornerForVertical() const
{
    return _verticalScrollBar != nullptr ? _verticalScrollBar->getPositionFromCorner() : Vec2::ZERO;
}

void ScrollView::setScrollBarPositionFromCornerForHorizontal(const Vec2& positionFromCorner)
{
    if (_horizontalScrollBar != nullptr)
        _horizontalScrollBar->setPositionFromCorner(positionFromCorner);
}

Vec2 ScrollView::getScrollBarPositionFromCornerForHorizontal() const
{
    return _horizontalScrollBar != nullptr ? _horizontalScrollBar->getPositionFromCorner() : Vec2::ZERO;
}

// Like the other bar setters, this reaches the bars that exist now. Without bars the value is not
// stored, so the bars have to be enabled first.
void ScrollView::setScrollBarWidth(float width)
{
    if (_verticalScrollBar != nullptr)
        _verticalScrollBar->setWidth(width);
    if (_horizontalScrollBar != nullptr)
        _horizontalScrollBar->setWidth(width);
}

// The setters give both bars the same value, so one bar can answer for the pair. The vertical bar
// is asked first, then the horizontal; without either, a fixed default is returned. The getters
// below work alike.
float ScrollView::getScrollBarWidth() const
{
    if (_verticalScrollBar != nullptr)
        return _verticalScrollBar->getWidth();
    if (_horizontalScrollBar != nullptr)
        return _horizontalScrollBar->getWidth();
    return 0.0f;
}

void ScrollView::setScrollBarColor(const Color3B& color)
{
    if (_verticalScrollBar != nullptr)
        _verticalScrollBar->setColor(color);
    if (_horizontalScrollBar != nullptr)
        _horizontalScrollBar->setColor(color);
}

const Color3B& ScrollView::getScrollBarColor() const
{
    if (_verticalScrollBar != nullptr)
        return _verticalScrollBar->getColor();
    if (_horizontalScrollBar != nullptr)
        return _horizontalScrollBar->getColor();
    return Color3B::WHITE;
}

void ScrollView::setScrollBarOpacity(uint8_t opacity)
{
    if (_verticalScrollBar != nullptr)
        _verticalScrollBar->setOpacity(opacity);
    if (_horizontalScrollBar != nullptr)
        _horizontalScrollBar->setOpacity(opacity);
}

uint8_t ScrollView::getScrollBarOpacity() const
{
    if (_verticalScrollBar != nullptr)
        return _verticalScrollBar->getOpacity();
    if (_horizontalScrollBar != nullptr)
        return _horizontalScrollBar->getOpacity();
    return 255;
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled)
{
    if (_verticalScrollBar != nullptr)
        _verticalScrollBar->setAutoHideEnabled(enabled);
    if (_horizontalScrollBar != nullptr)
        _horizontalScrollBar->setAutoHideEnabled(enabled);
}

bool ScrollView::isScrollBarAutoHideEnabled() const
{
    if (_verticalScrollBar != nullptr)
        return _verticalScrollBar->isAutoHideEnabled();
    if (_horizontalScrollBar != nullptr)
        return _horizontalScrollBar->isAutoHideEnabled();
    return false;
}

void ScrollView::setScrollBarAutoHideTime(float seconds)
{
    if (_verticalScrollBar != nullptr)
        _verticalScrollBar->setAutoHideTime(seconds);
    if (_horizontalScrollBar != nullptr)
        _horizontalScrollBar->setAutoHideTime(seconds);
}

float ScrollView::getScrollBarAutoHideTime() const
{
    if (_verticalScrollBar != nullptr)
        return _verticalScrollBar->getAutoHideTime();
    if (_horizontalScrollBar != nullptr)
        return _horizontalScrollBar->getAutoHideTime();
    return 0.0f;
}

// ---------------------------------------------------------------------------------------------
// cloning

Widget* ScrollView::createCloneInstance()
{
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(Widget* widget)
{
    // A widget of another type has none of these fields, so nothing is copied, not even the layout
    // part.
    auto* view = dynamic_cast<ScrollView*>(widget);
    if (view == nullptr)
        return;
    Layout::copySpecialProperties(widget);
    setDirection(view->_direction);
    setInnerContainerPosition(view->getInnerContainerPosition());
    setInnerContainerSize(view->getInnerContainerSize());
    _topBoundary = view->_topBoundary;
    _bottomBoundary = view->_bottomBoundary;
    _leftBoundary = view->_leftBoundary;
    _rightBoundary = view->_rightBoundary;
    _bePressed = view->_bePressed;
    _childFocusCancelOffsetInInch = view->_childFocusCancelOffsetInInch;
    _touchMoveDisplacements = view->_touchMoveDisplacements;
    _touchMoveTimeDeltas = view->_touchMoveTimeDeltas;
    _touchMovePreviousTimestamp = view->_touchMovePreviousTimestamp;
    // The scroll state is copied along with its timing, so a clone of a moving view carries on
    // from the same point of the animation.
    _autoScrolling = view->_autoScrolling;
    _autoScrollAttenuate = view->_autoScrollAttenuate;
    _autoScrollStartPosition = view->_autoScrollStartPosition;
    _autoScrollTargetDelta = view->_autoScrollTargetDelta;
    _autoScrollTotalTime = view->_autoScrollTotalTime;
    _autoScrollAccumulatedTime = view->_autoScrollAccumulatedTime;
    _autoScrollCurrentlyOutOfBoundary = view->_autoScrollCurrentlyOutOfBoundary;
    _autoScrollBraking = view->_autoScrollBraking;
    _autoScrollBrakingStartPosition = view->_autoScrollBrakingStartPosition;
    _inertiaScrollEnabled = view->_inertiaScrollEnabled;
    _bounceEnabled = view->_bounceEnabled;
    // Handlers are copied after position and size have been set, so the moves made by those calls
    // are not reported to the handlers taken over here.
    _scrollViewEventListener = view->_scrollViewEventListener;
    _scrollViewEventSelector = view->_scrollViewEventSelector;
    _eventCallback = view->_eventCallback;
    Widget::_eventCallback = view->Widget::_eventCallback;
    // The bars have to exist before their look can be copied, as the setters below do nothing
    // without them. The clone gets its own bar objects and takes over values only.
    setScrollBarEnabled(view->_scrollBarEnabled);
    if (_scrollBarEnabled) {
        if (_direction != Direction::HORIZONTAL)
            setScrollBarPositionFromCornerForVertical(view->getScrollBarPositionFromCornerForVertical());
        if (_direction != Direction::VERTICAL)
            setScrollBarPositionFromCornerForHorizontal(view->getScrollBarPositionFromCornerForHorizontal());
        setScrollBarWidth(view->getScrollBarWidth());
        setScrollBarColor(view->getScrollBarColor());
        setScrollBarAutoHideEnabled(view->isScrollBarAutoHideEnabled());
        setScrollBarAutoHideTime(view->getScrollBarAutoHideTime());
    }
}

} // namespace engine::ui
