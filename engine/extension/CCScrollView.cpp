// The scrolling container: drag, glide, bounce, pinch zoom and scissor clipping.
#include "engine/extension/CCScrollView.h"

#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/actions/CCActionTween.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventDevice.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/CCDevice.h"
#include "engine/platform/CCGLView.h"
#include "engine/renderer/CCRenderer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::extension {

namespace {

// Seconds taken by setContentOffset and setZoomScale when they are asked to animate, which
// includes the move back into range after a glide.
constexpr float kBounceDuration = 0.15f;
// Share of the view size that a bouncing glide may overrun on each side: a view 200 points wide
// allows 40.
constexpr float kInsetRatio = 0.2f;
// Factor applied to the glide's step on each call of deaccelerateScrolling; with
// kDeaccelerateStop, in points per call, it sets how long a glide lasts. A step of 20 falls to 1
// or less after 59 calls, unless an edge ends the glide first.
constexpr float kDeaccelerateRate = 0.95f;
constexpr float kDeaccelerateStop = 1.0f;
// Share of the finger's movement that the content follows once it is already past an edge: 10
// points of drag move it 3.5.
constexpr float kBounceDamping = 0.35f;
// A drag shorter than this (in inches) is still a tap.
constexpr float kMoveInch = 7.0f / 160.0f;

float convertDistanceFromPointToInch(float pointDistance)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    const float factor = view != nullptr ? (view->getScaleX() + view->getScaleY()) / 2.0f : 1.0f;
    return pointDistance * factor / static_cast<float>(Device::getDPI());
}

} // namespace

ScrollView::ScrollView() = default;

ScrollView::~ScrollView()
{
    // Gives back the reference taken in runScrollAction. The pointer is kept after an animation
    // has finished, so it can be set here even when nothing is moving.
    if (_animatedScrollAction != nullptr)
        _animatedScrollAction->release();
    _animatedScrollAction = nullptr;
}

ScrollView* ScrollView::create(Size size, Node* container)
{
    // A failed allocation and a failed init both end in the delete below, which accepts null, and
    // return null. On success the autorelease pool holds the reference, so the caller must retain
    // the view or add it to a parent to keep it.
    auto* view = new (std::nothrow) ScrollView();
    if (view != nullptr && view->initWithViewSize(size, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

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

bool ScrollView::init()
{
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(Size size, Node* container)
{
    if (!Layer::init())
        return false;

    _container = container;
    // Only a container made here gets its anchor set to the lower left corner; one passed in keeps
    // its own anchor, which the offset limits take into account.
    if (_container == nullptr) {
        _container = Layer::create();
        _container->setIgnoreAnchorPointForPosition(false);
        _container->setAnchorPoint(Vec2(0.0f, 0.0f));
    }
    setViewSize(size);
    setTouchEnabled(true);
    _touches.reserve(15);
    _delegate = nullptr;
    _bounceable = true;
    _clippingToBounds = true;
    _direction = Direction::BOTH;
    _container->setPosition(0.0f, 0.0f);
    _touchLength = 0.0f;
    // _container must be set before this call: addChild compares against it and attaches the
    // container to the layer itself, while any other child is sent into the container.
    addChild(_container);
    // Equal limits pin the zoom at 1, since setZoomScale clamps to them; zooming needs a wider
    // range set first.
    _minScale = _maxScale = 1.0f;
    _topMargin = getTopMargin();
    return true;
}

// Sizes the window, not the content. The call names Layer explicitly because this class's own
// setContentSize would resize the container instead.
void ScrollView::setViewSize(Size size)
{
    _viewSize = size;
    Layer::setContentSize(size);
}

// Sizes the scrolled content. The glide limits derive from that size, so they are recomputed at
// once. Without a container the call is dropped.
void ScrollView::setContentSize(const Size& size)
{
    if (_container == nullptr)
        return;
    _container->setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const
{
    if (_container == nullptr)
        return Size::ZERO;
    return _container->getContentSize();
}

// Removing the old container also clears _container, so the new one has to be stored afterwards
// and before addChild, which would otherwise not recognise it as the container. Unlike
// initWithViewSize, this forces a lower left anchor on the node passed in.
void ScrollView::setContainer(Node* container)
{
    if (container == nullptr)
        return;
    removeAllChildrenWithCleanup(true);
    _container = container;
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2(0.0f, 0.0f));
    addChild(_container);
    setViewSize(_viewSize);
}

// ---------------------------------------------------------------------------------------------
// touch set-up

void ScrollView::setTouchEnabled(bool enabled)
{
    // Existing listeners are dropped first, even when enabling again, so the view never has two
    // sets that would each handle the same touch.
    if (_scrollTouchListener != nullptr && _eventDispatcher != nullptr)
        _eventDispatcher->removeEventListener(_scrollTouchListener);
    if (_wheelListener != nullptr && _eventDispatcher != nullptr)
        _eventDispatcher->removeEventListener(_wheelListener);
    _scrollTouchListener = nullptr;
    _wheelListener = nullptr;
    _touchEnabled = enabled;

    if (enabled) {
        _scrollTouchListener = EventListenerTouchOneByOne::create();
        // Every enabling starts with swallowing on, so a different choice made through
        // setSwallowTouches has to be repeated after this method.
        _scrollTouchListener->setSwallowTouches(true);
        // The callbacks capture a plain this pointer and do not keep the view alive, so the
        // listeners must not be called after the view is gone.
        _scrollTouchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _scrollTouchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _scrollTouchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _scrollTouchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        // The wheel moves the view only while a finger may.
        _wheelListener = EventListenerMouse::create();
        _wheelListener->onMouseScroll = [this](EventMouse* e) {
            if (scrollByWheel(e->getLocation(), e->getScrollX(), e->getScrollY()))
                e->stopPropagation();
        };
        if (_eventDispatcher != nullptr) {
            _eventDispatcher->addListenerForNode(_scrollTouchListener, this);
            _eventDispatcher->addListenerForNode(_wheelListener, this);
        }
    } else {
        // Disabling in the middle of a drag forgets the fingers, because their end will no longer
        // be reported here. A glide in progress is not cancelled.
        _dragging = false;
        _touchMoved = false;
        _touches.clear();
    }
}

bool ScrollView::isTouchEnabled() const
{
    return _scrollTouchListener != nullptr;
}

void ScrollView::setSwallowTouches(bool needSwallow)
{
    if (_scrollTouchListener != nullptr)
        _scrollTouchListener->setSwallowTouches(needSwallow);
}

// ---------------------------------------------------------------------------------------------
// offsets

bool ScrollView::isNodeVisible(Node* node)
{
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    if (node == nullptr || scale == 0.0f)
        return false;
    // The visible window expressed in the container's own coordinates, which is the space of its
    // direct children's bounding boxes; deeper nodes cannot be tested this way. With offset -100,
    // scale 2 and a view 200 wide, the window starts at 50 and is 100 wide.
    const Rect viewRect(-offset.x / scale, -offset.y / scale, _viewSize.width / scale, _viewSize.height / scale);
    return viewRect.intersectsRect(node->getBoundingBox());
}

// Reaches the container and its direct children only; deeper descendants are not visited here. The
// same holds for resume, which wakes the children before the container.
void ScrollView::pause(Ref* /*sender*/)
{
    if (_container == nullptr)
        return;
    _container->pause();
    for (Node* child : _container->getChildren())
        child->pause();
}

void ScrollView::resume(Ref* /*sender*/)
{
    if (_container == nullptr)
        return;
    for (Node* child : _container->getChildren())
        child->resume();
    _container->resume();
}

Vec2 ScrollView::getContentOffset()
{
    return _container != nullptr ? _container->getPosition() : Vec2::ZERO;
}

// Every immediate scroll goes through here, so the delegate hears of it. The animated path moves
// to the offset exactly as given, without clamping.
void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (_container == nullptr)
        return;
    if (animated) {
        runScrollAction(MoveTo::create(kBounceDuration, offset));
        return;
    }
    // Without bouncing the content is held to its edges at once. With bouncing the overrun is let
    // through, and relocateContainer brings the content back when the glide ends.
    if (!_bounceable) {
        const Vec2 minOffset = minContainerOffset();
        const Vec2 maxOffset = maxContainerOffset();
        offset.x = std::max(std::min(offset.x, maxOffset.x), minOffset.x);
        offset.y = std::max(std::min(offset.y, maxOffset.y), minOffset.y);
    }
    _container->setPosition(offset);
    if (_delegate != nullptr)
        _delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds)
{
    runScrollAction(MoveTo::create(seconds, offset));
}

void ScrollView::runScrollAction(Action* action)
{
    if (_container == nullptr || action == nullptr)
        return;
    // The previous scroll has to be stopped before the pointer is replaced, or its reference would
    // be lost and two actions would move the container together.
    if (_animatedScrollAction != nullptr)
        stopScrollAction();
    auto* finite = dynamic_cast<FiniteTimeAction*>(action);
    if (finite == nullptr) {
        log("ScrollView::runScrollAction error: the action has no end");
        return;
    }
    // Chained after the movement so that the per-frame reports end and the delegate gets a last
    // call at the final position.
    auto* done = CallFuncN::create([this](Node* node) { stoppedAnimatedScroll(node); });
    _animatedScrollAction = Sequence::createWithTwoActions(finite, done);
    // The extra reference keeps the pointer valid after the action manager drops the finished
    // sequence; stopScrollAction or the destructor releases it.
    _animatedScrollAction->retain();
    _container->runAction(_animatedScrollAction);
    // The action sets the container's position directly and bypasses setContentOffset, so the
    // delegate is told of the progress by this scheduled method.
    schedule(CC_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
}

void ScrollView::stopScrollAction()
{
    if (_animatedScrollAction != nullptr) {
        // A finished sequence is no longer held by the manager, and removing it is then a no-op.
        if (_actionManager != nullptr)
            _actionManager->removeAction(_animatedScrollAction);
        _animatedScrollAction->release();
        _animatedScrollAction = nullptr;
    }
    unschedule(CC_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
    if (_delegate != nullptr)
        _delegate->scrollViewDidScroll(this);
}

void ScrollView::performedAnimatedScroll(float /*dt*/)
{
    if (_dragging) {
        unschedule(CC_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
        return;
    }
    if (_delegate != nullptr)
        _delegate->scrollViewDidScroll(this);
}

void ScrollView::stoppedAnimatedScroll(Node* /*node*/)
{
    unschedule(CC_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
    if (_delegate != nullptr)
        _delegate->scrollViewDidScroll(this);
}

// Largest container position, where its left and bottom edges meet those of the view. With a lower
// left anchor it is zero; with anchor 0.5, width 400 and scale 2 it is 400. An ignored anchor
// counts as zero, since the position then refers to the lower left corner.
Vec2 ScrollView::maxContainerOffset()
{
    if (_container == nullptr)
        return Vec2::ZERO;
    const Vec2 anchor = _container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : _container->getAnchorPoint();
    const float w = _container->getContentSize().width * _container->getScaleX();
    const float h = _container->getContentSize().height * _container->getScaleY();
    return Vec2(anchor.x * w, anchor.y * h);
}

// Smallest container position, where its right and top edges meet those of the view. A view 200
// high over content 500 high, at scale 1 with anchor and margin 0, gives 200 - 500 = -300. The top
// margin lowers the vertical limit further. Content smaller than the view makes this limit larger
// than the maximum.
Vec2 ScrollView::minContainerOffset()
{
    if (_container == nullptr)
        return Vec2::ZERO;
    const Vec2 anchor = _container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : _container->getAnchorPoint();
    const float w = _container->getContentSize().width * _container->getScaleX();
    const float h = _container->getContentSize().height * _container->getScaleY();
    return Vec2(_viewSize.width - (1.0f - anchor.x) * w, _viewSize.height - (1.0f - anchor.y) * h - _topMargin);
}

// Changes the argument in place and also returns it. The minimum is applied last and wins when the
// limits cross: a view of 200 over content of 100 has minimum 100 and maximum 0, and the result is
// 100.
Vec2 ScrollView::clampContentOffset(Vec2& offset)
{
    const Vec2 minOffset = minContainerOffset();
    const Vec2 maxOffset = maxContainerOffset();
    offset.x = std::max(std::min(offset.x, maxOffset.x), minOffset.x);
    offset.y = std::max(std::min(offset.y, maxOffset.y), minOffset.y);
    return offset;
}

// Widens the offset limits by the bounce allowance. For a view of 200 over content of 500, the
// range -300 to 0 becomes -340 to 40. The values are stored, so they only follow changes that lead
// to a call of this method.
void ScrollView::updateInset()
{
    if (_container == nullptr)
        return;
    _maxInset = maxContainerOffset();
    _maxInset = Vec2(_maxInset.x + _viewSize.width * kInsetRatio, _maxInset.y + _viewSize.height * kInsetRatio);
    _minInset = minContainerOffset();
    _minInset = Vec2(_minInset.x - _viewSize.width * kInsetRatio, _minInset.y - _viewSize.height * kInsetRatio);
}

void ScrollView::relocateContainer(bool animated)
{
    if (_container == nullptr)
        return;
    const Vec2 minOffset = minContainerOffset();
    const Vec2 maxOffset = maxContainerOffset();
    const Vec2 oldPoint = _container->getPosition();
    Vec2 newPoint = oldPoint;

    if (_direction == Direction::HORIZONTAL || _direction == Direction::BOTH) {
        // The adjust call comes before the limits, so whatever it does to the value, the result is
        // still clamped.
        adjustRelocateOffsetX(newPoint.x);
        newPoint.x = std::max(newPoint.x, minOffset.x);
        newPoint.x = std::min(newPoint.x, maxOffset.x);
    }
    if (_direction == Direction::VERTICAL || _direction == Direction::BOTH) {
        adjustRelocateOffsetY(newPoint.y);
        // The limits are applied in the opposite order to the horizontal axis, which matters when
        // the content is smaller than the view: horizontally the maximum wins and the content
        // rests at the left, vertically the minimum wins and it rests at the top.
        newPoint.y = std::min(newPoint.y, maxOffset.y);
        newPoint.y = std::max(newPoint.y, minOffset.y);
    }
    // Content already in place starts no animation and causes no delegate call.
    if (newPoint.x != oldPoint.x || newPoint.y != oldPoint.y)
        setContentOffset(newPoint, animated);
}

// One step of the glide after a finger lifts: moves by the last drag step, shrinks that step and
// ends when it is small or an edge limit is reached. It stays scheduled until it unschedules
// itself, a finger starts a new drag or the wheel takes over.
void ScrollView::deaccelerateScrolling(float /*dt*/)
{
    if (_dragging || _container == nullptr) {
        _scrolling = false;
        unschedule(CC_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
        return;
    }

    _container->setPosition(_container->getPosition() + scrollDistance);
    const Vec2 maxLimit = _bounceable ? _maxInset : maxContainerOffset();
    const Vec2 minLimit = _bounceable ? _minInset : minContainerOffset();
    // Read before setContentOffset, which may clamp the position, so the edge test below sees how
    // far the step really went.
    const float newX = _container->getPositionX();
    const float newY = _container->getPositionY();

    scrollDistance = scrollDistance * kDeaccelerateRate;
    // The container has already moved; this call adds the clamping for a view that does not
    // bounce, and the delegate's notice.
    setContentOffset(Vec2(newX, newY));

    bool done = std::fabs(scrollDistance.x) <= kDeaccelerateStop && std::fabs(scrollDistance.y) <= kDeaccelerateStop;
    if (!done) {
        const bool outX = newX >= maxLimit.x || newX <= minLimit.x;
        const bool outY = newY >= maxLimit.y || newY <= minLimit.y;
        switch (_direction) {
        case Direction::HORIZONTAL:
            done = outX;
            break;
        case Direction::VERTICAL:
            done = outY;
            break;
        case Direction::BOTH:
            // When both axes scroll, one may already be at its limit while the other still glides,
            // so both have to be out.
            done = outX && outY;
            break;
        }
    }
    if (done) {
        _scrolling = false;
        unschedule(CC_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
        // A glide may end in the bounce allowance, so the content is animated back inside its
        // limits.
        relocateContainer(true);
    }
}

// ---------------------------------------------------------------------------------------------
// zoom

float ScrollView::getZoomScale()
{
    return _container != nullptr ? _container->getScale() : 1.0f;
}

void ScrollView::setZoomScale(float s)
{
    if (_container == nullptr || _container->getScale() == s)
        return;
    Vec2 center;
    if (_touchLength == 0.0f)
        center = convertToWorldSpace(Vec2(_viewSize.width * 0.5f, _viewSize.height * 0.5f));
    else
        center = _touchPoint;

    // Keeps one point still while scaling: notes which content point lies under the centre,
    // scales, then moves the container by the distance that point shifted. For an unscaled view of
    // 200 at the world origin with container position 0, going from scale 1 to 2 carries the
    // middle from 100 to 200, so the container moves to -100.
    const Vec2 oldCenter = _container->convertToNodeSpace(center);
    _container->setScale(std::max(_minScale, std::min(_maxScale, s)));
    const Vec2 newCenter = _container->convertToWorldSpace(oldCenter);
    const Vec2 offset = center - newCenter;
    if (_delegate != nullptr)
        _delegate->scrollViewDidZoom(this);
    setContentOffset(_container->getPosition() + offset);
}

void ScrollView::setZoomScale(float s, bool animated)
{
    if (animated)
        setZoomScaleInDuration(s, kBounceDuration);
    else
        setZoomScale(s);
}

void ScrollView::setZoomScaleInDuration(float s, float seconds)
{
    if (seconds > 0.0f) {
        // Runs on the view, not the container: the tween hands each value to updateTweenAction,
        // which passes it to setZoomScale so that every step is limited and centred. A duration of
        // zero or less applies the scale at once.
        if (_container != nullptr && _container->getScale() != s)
            runAction(ActionTween::create(seconds, "zoomScale", _container->getScale(), s));
    } else {
        setZoomScale(s);
    }
}

void ScrollView::updateTweenAction(float value, const std::string& /*key*/)
{
    setZoomScale(value);
}

// ---------------------------------------------------------------------------------------------
// children

void ScrollView::addChild(Node* child, int zOrder, int tag)
{
    if (child == nullptr)
        return;
    // Callers add to the view, but the children land in the container so that they scroll with it.
    // Only the container itself, or any node while there is no container, is attached to the
    // layer.
    if (_container != child && _container != nullptr)
        _container->addChild(child, zOrder, tag);
    else
        Layer::addChild(child, zOrder, tag);
}

void ScrollView::addChild(Node* child, int zOrder, const std::string& name)
{
    if (child == nullptr)
        return;
    if (_container != child && _container != nullptr)
        _container->addChild(child, zOrder, name);
    else
        Layer::addChild(child, zOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (_container == nullptr || child == _container) {
        // Forget the container before it may be freed: offsets and the visit read it.
        if (child == _container && child != nullptr)
            _container = nullptr;
        Layer::removeChild(child, cleanup);
        return;
    }
    _container->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

// Removes the container along with its children, so afterwards the view has nothing to scroll
// until setContainer is called; the pointer is cleared before the layer may free the node.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    if (_container != nullptr)
        _container->removeAllChildrenWithCleanup(cleanup);
    _container = nullptr;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

// ---------------------------------------------------------------------------------------------
// drawing

Rect ScrollView::getViewRect()
{
    Vec2 screenPos = convertToWorldSpace(Vec2::ZERO);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (Node* p = _parent; p != nullptr; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A mirrored view extends to the left of its origin. With width 200, scale -1 and origin 300,
    // the rectangle becomes 100 to 300 with a positive width.
    if (scaleX < 0.0f) {
        screenPos.x += _viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        screenPos.y += _viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return Rect(screenPos.x, screenPos.y, _viewSize.width * scaleX, _viewSize.height * scaleY);
}

// Runs when the renderer executes the command, not during visit. It records whether an outer
// scissor was active, and onAfterDraw relies on that record, so the two must run as a pair.
void ScrollView::onBeforeDraw()
{
    if (!_clippingToBounds)
        return;
    _scissorRestored = false;
    const Rect frame = getViewRect();
    GLView* glview = Director::getInstance()->getOpenGLView();
    if (glview == nullptr)
        return;
    if (glview->isScissorEnabled()) {
        _scissorRestored = true;
        _parentScissorRect = glview->getScissorRect();
        // Inside another clipped area only the overlap may be drawn, or the content would spill
        // out of the outer view. A parent spanning 0 to 100 and a frame spanning 50 to 200 give x
        // 50 and width 50.
        if (frame.intersectsRect(_parentScissorRect)) {
            const float x = std::max(frame.origin.x, _parentScissorRect.origin.x);
            const float y = std::max(frame.origin.y, _parentScissorRect.origin.y);
            const float xx = std::min(
                frame.origin.x + frame.size.width, _parentScissorRect.origin.x + _parentScissorRect.size.width);
            const float yy = std::min(
                frame.origin.y + frame.size.height, _parentScissorRect.origin.y + _parentScissorRect.size.height);
            glview->setScissorInPoints(x, y, xx - x, yy - y);
        }
    } else {
        glview->setScissorEnabled(true);
        glview->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void ScrollView::onAfterDraw()
{
    if (!_clippingToBounds)
        return;
    GLView* glview = Director::getInstance()->getOpenGLView();
    if (glview == nullptr)
        return;
    // An outer clip gets its rectangle back for the siblings still to be drawn; otherwise the
    // scissor was switched on here and is switched off again.
    if (_scissorRestored)
        glview->setScissorInPoints(_parentScissorRect.origin.x, _parentScissorRect.origin.y,
            _parentScissorRect.size.width, _parentScissorRect.size.height);
    else
        glview->setScissorEnabled(false);
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible())
        return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    // The commands are members because the renderer is given their addresses and runs them after
    // visit has returned. They enclose the children in the queue, and both use the view's own
    // global z order.
    _beforeDrawCommand.init(_globalZOrder);
    _beforeDrawCommand.func = [this] { onBeforeDraw(); };
    renderer->addCommand(&_beforeDrawCommand);

    const bool visibleByCamera = isVisitableByVisitingCamera();
    if (!_children.empty()) {
        // Children with a negative local z order are drawn behind the view, the remaining ones in
        // front of it.
        auto it = _children.begin();
        for (; it != _children.end() && (*it)->getLocalZOrder() < 0; ++it)
            (*it)->visit(renderer, _modelViewTransform, flags);
        if (visibleByCamera)
            draw(renderer, _modelViewTransform, flags);
        for (; it != _children.end(); ++it)
            (*it)->visit(renderer, _modelViewTransform, flags);
    } else if (visibleByCamera) {
        draw(renderer, _modelViewTransform, flags);
    }

    _afterDrawCommand.init(_globalZOrder);
    _afterDrawCommand.func = [this] { onAfterDraw(); };
    renderer->addCommand(&_afterDrawCommand);

    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// ---------------------------------------------------------------------------------------------
// touches

bool ScrollView::hasVisibleParents() const
{
    for (const Node* p = _parent; p != nullptr; p = p->getParent()) {
        if (!p->isVisible())
            return false;
    }
    return true;
}

Vec2 ScrollView::touchInView(Touch* touch) const
{
    return convertTouchToNodeSpace(touch);
}

// Finger distance measured in the container's coordinates, so it depends on the current zoom; zero
// stands for fewer than two fingers or no container.
float ScrollView::touchesDistanceInContainer() const
{
    if (_container == nullptr || _touches.size() < 2)
        return 0.0f;
    const Vec2 a = _container->convertTouchToNodeSpace(_touches[0]);
    const Vec2 b = _container->convertTouchToNodeSpace(_touches[1]);
    return a.distance(b);
}

// Returns true when the wheel belongs to this view, even if the content is at its edge and does
// not move; the listener then stops the event, so a view behind does not scroll instead.
bool ScrollView::scrollByWheel(Vec2 location, float scrollX, float scrollY)
{
    if (_container == nullptr || !isVisible() || !hasVisibleParents() || !getViewRect().containsPoint(location))
        return false;
    // The wheel goes where a touch would: a dialog over the view keeps it as it keeps touches.
    if (_scrollTouchListener != nullptr && _eventDispatcher != nullptr
        && !_eventDispatcher->wouldTouchReach(_scrollTouchListener, location))
        return false;
    // A finger on the view keeps it; a wheel turned meanwhile would fight the drag.
    if (_dragging)
        return true;
    // Wheel down shows what lies below (the container rises); a vertical wheel turns a row sideways.
    Vec2 delta;
    switch (_direction) {
    case Direction::VERTICAL:
        delta.y = scrollY * _wheelStep;
        break;
    case Direction::HORIZONTAL:
        delta.x = -(scrollX != 0.0f ? scrollX : scrollY) * _wheelStep;
        break;
    case Direction::BOTH:
        delta = Vec2(-scrollX * _wheelStep, scrollY * _wheelStep);
        break;
    }
    // A glide or bounce still running would carry the view past where the wheel put it.
    if (_scrolling) {
        _scrolling = false;
        unschedule(CC_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
    }
    if (_animatedScrollAction != nullptr)
        stopScrollAction();
    Vec2 target = _container->getPosition() + delta;
    // The wheel never overruns the edges, even in a bouncing view, because no glide follows that
    // would bring the content back.
    clampContentOffset(target);
    if (target != _container->getPosition())
        setContentOffset(target);
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* /*event*/)
{
    if (!isVisible() || !hasVisibleParents())
        return false;
    const Rect frame = getViewRect();
    // Once a drag has passed the tap threshold, further fingers are refused, so a scroll cannot
    // turn into a pinch midway.
    if (_touches.size() > 2 || _touchMoved || !frame.containsPoint(touch->getLocation()))
        return false;

    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end())
        _touches.push_back(touch);

    // The first finger starts a drag and clears the old step, and a glide still scheduled sees
    // _dragging and ends itself. A second finger turns the drag into a pinch and records the
    // starting distance; _dragging goes false so that moves no longer scroll.
    if (_touches.size() == 1) {
        _touchPoint = touchInView(touch);
        _touchMoved = false;
        _dragging = true;
        scrollDistance = Vec2::ZERO;
        _touchLength = 0.0f;
    } else if (_touches.size() == 2) {
        const Vec2 a = touchInView(_touches[0]);
        const Vec2 b = touchInView(_touches[1]);
        _touchPoint = (a + b) * 0.5f;
        _touchLength = touchesDistanceInContainer();
        _dragging = false;
    }
    _scrolling = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* /*event*/)
{
    if (!isVisible())
        return;
    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end())
        return;

    if (_touches.size() == 1 && _dragging) {
        const Vec2 newPoint = touchInView(_touches[0]);
        Vec2 moveDistance = newPoint - _touchPoint;
        const Vec2 pos = _container != nullptr ? _container->getPosition() : Vec2::ZERO;
        const Vec2 minOffset = minContainerOffset();
        const Vec2 maxOffset = maxContainerOffset();
        const bool outX = pos.x < minOffset.x || pos.x > maxOffset.x;
        const bool outY = pos.y < minOffset.y || pos.y > maxOffset.y;

        float dis = 0.0f;
        switch (_direction) {
        case Direction::VERTICAL:
            dis = moveDistance.y;
            if (outY)
                moveDistance.y *= kBounceDamping;
            break;
        case Direction::HORIZONTAL:
            dis = moveDistance.x;
            if (outX)
                moveDistance.x *= kBounceDamping;
            break;
        case Direction::BOTH:
            dis = moveDistance.length();
            if (outY)
                moveDistance.y *= kBounceDamping;
            if (outX)
                moveDistance.x *= kBounceDamping;
            break;
        }

        // Until the threshold is passed the reference point stays where the finger went down, so
        // slow movement adds up instead of being lost. Only the axis that scrolls counts, or the
        // full length when both do.
        if (!_touchMoved && std::fabs(convertDistanceFromPointToInch(dis)) < kMoveInch)
            return;
        // The first step past the threshold moves nothing, or the content would jump by the
        // distance gathered so far.
        if (!_touchMoved)
            moveDistance = Vec2::ZERO;

        _touchPoint = newPoint;
        _touchMoved = true;

        if (_direction == Direction::VERTICAL)
            moveDistance.x = 0.0f;
        else if (_direction == Direction::HORIZONTAL)
            moveDistance.y = 0.0f;
        // Kept as the starting speed of the glide: deaccelerateScrolling continues with the last
        // step once the finger lifts.
        scrollDistance = moveDistance;
        setContentOffset(pos + moveDistance);
    } else if (_touches.size() == 2 && !_dragging) {
        const float len = touchesDistanceInContainer();
        // Two fingers that started on one point give no length to scale against.
        if (_touchLength > 0.0f)
            setZoomScale(getZoomScale() * len / _touchLength);
    }
    _scrolling = true;
}

void ScrollView::onTouchEnded(Touch* touch, Event* /*event*/)
{
    if (!isVisible())
        return;
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it != _touches.end()) {
        // Tested before the erase, so a size of 1 means the last finger is lifting. The glide is
        // scheduled only after a real drag, and _dragging is cleared below before its first run,
        // which would otherwise cancel it.
        if (_touches.size() == 1 && _touchMoved)
            schedule(CC_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
        _touches.erase(it);
    }
    if (_touches.empty()) {
        _dragging = false;
        _touchMoved = false;
    }
}

// Unlike onTouchEnded, this starts no glide; the fingers are only forgotten, and the drag state is
// reset when the last one is gone.
void ScrollView::onTouchCancelled(Touch* touch, Event* /*event*/)
{
    if (!isVisible())
        return;
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it != _touches.end())
        _touches.erase(it);
    if (_touches.empty()) {
        _dragging = false;
        _touchMoved = false;
    }
}

} // namespace engine::extension
