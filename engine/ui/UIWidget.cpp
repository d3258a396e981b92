// The widget base: touches, looks, sizes, positions, flipping, layout parameters, focus, cloning.
#include "engine/ui/UIWidget.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventDevice.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCStringUtils.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCCamera.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/scene/CCSprite.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutComponent.h"
#include "engine/ui/UIScale9Sprite.h"

#include <cfloat>
#include <cmath>
#include <new>

namespace engine::ui {

// Implements the widget base and its helpers around two kinds of state: what the caller asked for
// (custom size, percentages, logical scale, bright and highlight flags) and what the node
// underneath shows. Setters record the request, then derive the shown value from the parent or the
// renderer, and entering the scene or a parent's resize derives it again. A touch runs from the
// listener through hit and clipping tests to the highlight, which at release decides between a
// click and a cancel, with parent widgets told along the way. Focus is shared by all widgets
// through static pointers, so changes go through dispatchFocusEvent. Cloning builds an empty
// instance, copies properties in a set order, then clones child widgets.
const Margin Margin::ZERO;

// ---------------------------------------------------------------------------------------------
// layout parameters

LayoutParameter* LayoutParameter::create()
{
    // The nothrow form gives null instead of an exception when memory runs out, so callers get
    // null and must check. On success the object is autoreleased: whoever wants to keep it has to
    // retain it, as setLayoutParameter does.
    auto* p = new (std::nothrow) LayoutParameter();
    if (p != nullptr)
        p->autorelease();
    return p;
}

LayoutParameter* LayoutParameter::createCloneInstance()
{
    return create();
}

void LayoutParameter::copyProperties(LayoutParameter* model)
{
    // A null model leaves the margin as it was.
    if (model != nullptr)
        _margin = model->_margin;
}

// Creation and filling are split so that a subclass supplies its own type through
// createCloneInstance and its extra fields through copyProperties, while this body serves them
// all. The copy is autoreleased.
LayoutParameter* LayoutParameter::clone()
{
    LayoutParameter* p = createCloneInstance();
    if (p != nullptr)
        p->copyProperties(this);
    return p;
}

LinearLayoutParameter* LinearLayoutParameter::create()
{
    auto* p = new (std::nothrow) LinearLayoutParameter();
    if (p != nullptr)
        p->autorelease();
    return p;
}

LayoutParameter* LinearLayoutParameter::createCloneInstance()
{
    return create();
}

void LinearLayoutParameter::copyProperties(LayoutParameter* model)
{
    // The base part is copied first and works for a model of another type; the cast below then
    // adds gravity when the model is linear too. A mismatched or null model therefore leaves
    // gravity untouched.
    LayoutParameter::copyProperties(model);
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model))
        setGravity(linear->getGravity());
}

RelativeLayoutParameter* RelativeLayoutParameter::create()
{
    auto* p = new (std::nothrow) RelativeLayoutParameter();
    if (p != nullptr)
        p->autorelease();
    return p;
}

LayoutParameter* RelativeLayoutParameter::createCloneInstance()
{
    return create();
}

void RelativeLayoutParameter::copyProperties(LayoutParameter* model)
{
    LayoutParameter::copyProperties(model);
    if (auto* relative = dynamic_cast<RelativeLayoutParameter*>(model)) {
        // The relative name is this parameter's own label and the relative-to name refers to
        // another one. Both are copied as plain text, so a cloned group of widgets keeps its
        // references by name and nothing has to be relinked.
        setAlign(relative->getAlign());
        setRelativeName(relative->getRelativeName());
        setRelativeToWidgetName(relative->getRelativeToWidgetName());
    }
}

// ---------------------------------------------------------------------------------------------
// creation

Widget* Widget::_focusedWidget = nullptr;
Widget::FocusNavigationController* Widget::_focusNavigationController = nullptr;

Widget::Widget() = default;

Widget::~Widget()
{
    // The listener's callbacks capture this object's raw pointer, so it must leave the dispatcher
    // before the widget is gone. The release balances the retain made in setTouchEnabled.
    if (_touchListener != nullptr) {
        if (_eventDispatcher != nullptr)
            _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
    // The static pointer does not own the widget, so it is cleared here or it would dangle. Key
    // navigation ends as well, since the controller can hold this same widget as its starting
    // point; enableKeyNavigation has to be called again to get it back.
    if (_focusedWidget == this) {
        delete _focusNavigationController;
        _focusNavigationController = nullptr;
        _focusedWidget = nullptr;
    }
    // Balances the retain that setLayoutParameter took for the entry.
    for (auto& entry : _layoutParameterDictionary)
        entry.second->release();
    _layoutParameterDictionary.clear();
}

Widget* Widget::create()
{
    auto* widget = new (std::nothrow) Widget();
    if (widget != nullptr && widget->init()) {
        widget->autorelease();
        return widget;
    }
    // Reached when allocation or init failed. Deleting null does nothing, so both cases share this
    // path.
    delete widget;
    return nullptr;
}

bool Widget::init()
{
    if (!ProtectedNode::init())
        return false;
    // Comes before the calls below because they depend on it: setBright fires the look hooks and
    // ignoreContentAdaptWithSize reads the virtual renderer's size, and both may need what a
    // subclass creates here.
    initRenderer();
    setBright(true);
    // The default handler moves the focus flags. Code that replaces onFocusChanged takes over that
    // job and has to call onFocusChange itself if the flags should still move.
    onFocusChanged = [this](Widget* lost, Widget* gained) { onFocusChange(lost, gained); };
    onNextFocusedWidget = nullptr;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ignoreContentAdaptWithSize(true);
    return true;
}

// ---------------------------------------------------------------------------------------------
// looks

void Widget::setEnabled(bool enabled)
{
    // Being enabled and being bright are separate flags, but this sets both. Calling setBright
    // afterwards changes the look without changing whether the widget takes touches.
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    if (_bright) {
        // setBrightStyle returns early when the style is unchanged, so the style is reset to force
        // the normal hook to run. Without this, a widget going from normal to disabled and back
        // would keep its disabled look.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style)
{
    if (_brightStyle == style)
        return;
    _brightStyle = style;
    switch (_brightStyle) {
    case BrightStyle::NORMAL:
        onPressStateChangedToNormal();
        break;
    case BrightStyle::HIGHLIGHT:
        onPressStateChangedToPressed();
        break;
    // NONE has no look of its own; it serves as the reset value that makes the next style count as
    // a change.
    default:
        break;
    }
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted == _highlight)
        return;
    // The flag is stored even when the widget is not bright, because onTouchEnded reads it to tell
    // a click from a cancel. In that state the look stays disabled whatever the flag says.
    _highlight = highlighted;
    if (_bright)
        setBrightStyle(_highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    else
        onPressStateChangedToDisabled();
}

// ---------------------------------------------------------------------------------------------
// touches

void Widget::setTouchEnabled(bool enabled)
{
    // More than a shortcut: enabling twice would replace the listener pointer while the first one
    // stayed registered, and disabling twice would use a null listener below.
    if (enabled == _touchEnabled)
        return;
    _touchEnabled = enabled;
    if (_touchEnabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        // create() hands back an autoreleased object, so the widget takes its own reference; it is
        // given up when touch is disabled or in the destructor.
        _touchListener->retain();
        // A new listener starts out swallowing, so a setting made through setSwallowTouches does
        // not outlast switching touch off and on again.
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        if (_eventDispatcher != nullptr)
            _eventDispatcher->addListenerForNode(_touchListener, this);
    } else {
        if (_eventDispatcher != nullptr)
            _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    // The setting lives in the listener, so the call has an effect only while touch is enabled.
    // Call it after setTouchEnabled(true).
    if (_touchListener != nullptr)
        _touchListener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const
{
    return _touchListener != nullptr && _touchListener->isSwallowTouches();
}

void Widget::addTouchEventListener(Ref* target, SEL_TouchEvent selector)
{
    // The target is kept as a raw pointer without a retain. It must outlive the widget, or be
    // replaced by null first.
    _touchEventListener = target;
    _touchEventSelector = selector;
}

bool Widget::hitTest(const Vec2& point, const Camera* camera, Vec3* p) const
{
    // The rectangle is in the widget's own space, from its lower left corner, and the
    // world-to-node transform brings the point there. Position, scale and rotation are thus
    // covered without adjusting the rectangle.
    const Rect rect(0, 0, _contentSize.width, _contentSize.height);
    return isScreenPointInRect(point, camera, getWorldToNodeTransform(), rect, p);
}

// Finds the nearest ancestor layout that clips, tests the point against it, then asks that layout
// the same question about its own ancestors. The recursion makes nested clips add up: a point
// inside an inner list but outside the outer one that cuts it off is refused. With no clipping
// ancestor the point is accepted.
bool Widget::isClippingParentContainsPoint(const Vec2& point)
{
    // Recomputed on each call, since the widget may have been moved under another parent or a
    // layout may have changed its clipping.
    _affectByClipping = false;
    Layout* clipping = nullptr;
    for (Node* p = _parent; p != nullptr; p = p->getParent()) {
        auto* layout = dynamic_cast<Layout*>(p);
        if (layout != nullptr && layout->isClippingEnabled()) {
            clipping = layout;
            break;
        }
    }
    if (clipping == nullptr)
        return true;
    _affectByClipping = true;
    const Camera* camera = Camera::getVisitingCamera();
    // Without a visiting camera, the one kept from an accepted touch, or lent by
    // propagateTouchEvent, is used instead.
    if (camera == nullptr)
        camera = _hittedByCamera;
    if (!clipping->hitTest(point, camera, nullptr))
        return false;
    return clipping->isClippingParentContainsPoint(point);
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/)
{
    // Cleared first so that a refused touch does not leave the result of an earlier one behind.
    _hitted = false;
    bool candidate = isVisible() && isEnabled();
    // A hidden or disabled ancestor blocks the touch even though this widget's own flags are fine.
    // Visibility is checked on plain nodes too, while the enabled flag exists just on widgets.
    for (Node* p = _parent; candidate && p != nullptr; p = p->getParent()) {
        if (!p->isVisible())
            candidate = false;
        auto* widget = dynamic_cast<Widget*>(p);
        if (widget != nullptr && !widget->isEnabled())
            candidate = false;
    }
    if (candidate) {
        _touchBeganPosition = touch->getLocation();
        const Camera* camera = Camera::getVisitingCamera();
        if (hitTest(_touchBeganPosition, camera, nullptr) && isClippingParentContainsPoint(_touchBeganPosition)) {
            // Saved because the move tests must use the same camera that accepted the press,
            // whichever camera is being visited by then.
            _hittedByCamera = camera;
            _hitted = true;
        }
    }
    // Returning false declines the touch, so nothing is highlighted or reported for it here.
    if (!_hitted)
        return false;
    setHighlighted(true);
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/)
{
    _touchMovePosition = touch->getLocation();
    // The highlight follows the finger: dragging off the widget clears it and dragging back
    // restores it. It doubles as the record of whether a release would count as a click.
    setHighlighted(hitTest(_touchMovePosition, _hittedByCamera, nullptr));
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/)
{
    _touchEndPosition = touch->getLocation();
    // The parent hears of the release before the highlight is read below, so a parent that clears
    // the sender's highlight while intercepting turns the click into a cancel.
    if (_propagateTouchEvents)
        propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Must be read before it is cleared on the next line. The flag left by the last move decides
    // the outcome, not the end position: press, drag off and lift gives a cancel; press, drag off,
    // drag back and lift gives a release and a click.
    const bool highlighted = _highlight;
    setHighlighted(false);
    if (highlighted)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* /*touch*/, Event* /*event*/)
{
    setHighlighted(false);
    cancelUpEvent();
}

// Passes the event to the direct parent when that is a widget; a plain node in between ends the
// chain. The sender stays the widget first touched, however far up the event travels.
void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    Widget* parent = getWidgetParent();
    if (parent == nullptr)
        return;
    // The parent may run hit tests while intercepting, but it did not accept this touch and has no
    // camera for it. It borrows this one for the length of the call.
    parent->_hittedByCamera = _hittedByCamera;
    parent->interceptTouchEvent(event, sender, touch);
    parent->_hittedByCamera = nullptr;
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    // The base reaction is to hand the event further up. A subclass that reacts to its children's
    // touches and still wants outer widgets to hear of them must keep this call.
    propagateTouchEvent(event, sender, touch);
}

void Widget::pushDownEvent()
{
    // A callback may remove the widget from its parent and drop the last reference. Holding one
    // here keeps the object alive until the callbacks have returned; the three methods below do
    // the same.
    retain();
    if (_touchEventCallback)
        _touchEventCallback(this, TouchEventType::BEGAN);
    if (_touchEventListener != nullptr && _touchEventSelector != nullptr)
        (_touchEventListener->*_touchEventSelector)(this, 0);
    release();
}

void Widget::moveEvent()
{
    retain();
    if (_touchEventCallback)
        _touchEventCallback(this, TouchEventType::MOVED);
    if (_touchEventListener != nullptr && _touchEventSelector != nullptr)
        (_touchEventListener->*_touchEventSelector)(this, 1);
    release();
}

void Widget::releaseUpEvent()
{
    retain();
    // Focus moves first, so the touch and click callbacks already see the new focused widget. The
    // click comes last, after both ended notices.
    if (_focusEnabled)
        requestFocus();
    if (_touchEventCallback)
        _touchEventCallback(this, TouchEventType::ENDED);
    if (_touchEventListener != nullptr && _touchEventSelector != nullptr)
        (_touchEventListener->*_touchEventSelector)(this, 2);
    if (_clickEventCallback)
        _clickEventCallback(this);
    release();
}

void Widget::cancelUpEvent()
{
    retain();
    if (_touchEventCallback)
        _touchEventCallback(this, TouchEventType::CANCELED);
    if (_touchEventListener != nullptr && _touchEventSelector != nullptr)
        (_touchEventListener->*_touchEventSelector)(this, 3);
    release();
}

// ---------------------------------------------------------------------------------------------
// size and position

Size Widget::parentSizeForPercent()
{
    if (Widget* parent = getWidgetParent())
        return parent->getContentSize();
    if (_parent != nullptr)
        return _parent->getContentSize();
    // Without a parent there is nothing to take a share of. Callers must expect zero and guard
    // their divisions.
    return Size::ZERO;
}

LayoutComponent* Widget::bindLayoutComponent()
{
    return LayoutComponent::bindLayoutComponent(this);
}

void Widget::setContentSize(const Size& size)
{
    // Compared with the size now shown, not with the custom size. An equal request stops here,
    // which also keeps the children from being laid out again for nothing.
    if (std::fabs(size.width - _contentSize.width) < FLT_EPSILON
        && std::fabs(size.height - _contentSize.height) < FLT_EPSILON)
        return;
    ProtectedNode::setContentSize(size);
    _customSize = size;
    // The request is remembered in _customSize even when the renderer's own size is shown instead,
    // so turning the ignore flag off later can bring it back.
    if (!_unifySize && _ignoreSize)
        ProtectedNode::setContentSize(getVirtualRendererSize());
    if (!_usingLayoutComponent && _running) {
        // Keeps the percentage in step with an explicit size: a width of 50 in a parent 200 wide
        // gives 0.25. A parent side of zero gives 0 rather than a division by zero.
        const Size parentSize = parentSizeForPercent();
        _sizePercent = Vec2(parentSize.width > 0.0f ? _customSize.width / parentSize.width : 0.0f,
            parentSize.height > 0.0f ? _customSize.height / parentSize.height : 0.0f);
    }
    onSizeChanged();
}

void Widget::setSizePercent(const Vec2& percent)
{
    // With a layout component in use, the component owns the percentages and does the sizing, so
    // the fields below are left alone; getSizePercent reads the value back from it.
    if (_usingLayoutComponent) {
        LayoutComponent* component = bindLayoutComponent();
        component->setUsingPercentContentSize(true);
        component->setPercentContentSize(percent);
        component->refreshLayout();
        return;
    }
    _sizePercent = percent;
    // Outside a running scene the parent's size may not be final, so the custom size stands for
    // now and onEnter turns the percentage into a size. While running, 0.5 in a parent 400 wide
    // gives 200 at once.
    Size candidate = _customSize;
    if (_running) {
        const Size parentSize = parentSizeForPercent();
        candidate = Size(parentSize.width * percent.x, parentSize.height * percent.y);
    }
    if (_ignoreSize)
        ProtectedNode::setContentSize(getVirtualRendererSize());
    else
        ProtectedNode::setContentSize(candidate);
    _customSize = candidate;
}

const Vec2& Widget::getSizePercent()
{
    // The method returns a reference, so the component's value is first copied into the member.
    if (_usingLayoutComponent)
        _sizePercent = bindLayoutComponent()->getPercentContentSize();
    return _sizePercent;
}

void Widget::setSizeType(SizeType type)
{
    _sizeType = type;
    if (_usingLayoutComponent)
        bindLayoutComponent()->setUsingPercentContentSize(type == SizeType::PERCENT);
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    // In unified mode the flag is not stored at all; the call just applies the custom size again.
    if (_unifySize) {
        setContentSize(_customSize);
        return;
    }
    if (_ignoreSize == ignore)
        return;
    _ignoreSize = ignore;
    if (_ignoreSize)
        ProtectedNode::setContentSize(getVirtualRendererSize());
    else
        ProtectedNode::setContentSize(_customSize);
}

void Widget::updateContentSizeWithTextureSize(const Size& size)
{
    // Called with the size of the renderer's texture. That size wins when the widget follows its
    // renderer or is unified; otherwise the custom size is put back.
    if (_unifySize || _ignoreSize)
        ProtectedNode::setContentSize(size);
    else
        ProtectedNode::setContentSize(_customSize);
}

void Widget::updateSizeAndPosition()
{
    const Size parentSize = _parent != nullptr ? _parent->getContentSize() : Size::ZERO;
    updateSizeAndPosition(parentSize);
}

// The size type says which value is the source. ABSOLUTE keeps the custom size and derives the
// percentage; PERCENT keeps the percentage and derives the size, so (0.5, 0.25) in a 400 by 200
// parent gives 200 by 50. The position type works the same way and independently, so a widget may
// have a fixed size and a relative position.
void Widget::updateSizeAndPosition(const Size& parentSize)
{
    switch (_sizeType) {
    case SizeType::ABSOLUTE:
        ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
        _sizePercent = Vec2(parentSize.width > 0.0f ? _customSize.width / parentSize.width : 0.0f,
            parentSize.height > 0.0f ? _customSize.height / parentSize.height : 0.0f);
        break;
    case SizeType::PERCENT: {
        const Size candidate(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y);
        ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : candidate);
        // Stored even when the renderer's size is shown, so the custom size matches the percentage
        // if the ignore flag is turned off later.
        _customSize = candidate;
        break;
    }
    }
    Vec2 position = getPosition();
    switch (_positionType) {
    case PositionType::ABSOLUTE:
        // One empty side resets both percentages, unlike the size case above, which treats its two
        // sides separately.
        if (parentSize.width <= 0.0f || parentSize.height <= 0.0f)
            _positionPercent = Vec2::ZERO;
        else
            _positionPercent = Vec2(position.x / parentSize.width, position.y / parentSize.height);
        break;
    case PositionType::PERCENT:
        position = Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y);
        break;
    }
    setPosition(position);
}

void Widget::onSizeChanged()
{
    // With a layout component in use, the children are not placed from here.
    if (_usingLayoutComponent)
        return;
    for (Node* child : getChildren()) {
        // This goes down one level per call. Children that are plain nodes have no percentages and
        // keep their size and position.
        if (auto* widget = dynamic_cast<Widget*>(child))
            widget->updateSizeAndPosition();
    }
}

void Widget::setPosition(const Vec2& position)
{
    // Keeps the percentage matching an explicit move, so a later resize of the parent preserves
    // the relative place: x 100 in a parent 400 wide is stored as 0.25. Off stage the percentage
    // is left alone and onEnter settles it.
    if (!_usingLayoutComponent && _running) {
        if (Widget* parent = getWidgetParent()) {
            const Size parentSize = parent->getContentSize();
            if (parentSize.width <= 0.0f || parentSize.height <= 0.0f)
                _positionPercent = Vec2::ZERO;
            else
                _positionPercent = Vec2(position.x / parentSize.width, position.y / parentSize.height);
        }
    }
    ProtectedNode::setPosition(position);
}

void Widget::setPositionPercent(const Vec2& percent)
{
    if (_usingLayoutComponent) {
        LayoutComponent* component = bindLayoutComponent();
        component->setPositionPercentX(percent.x);
        component->setPositionPercentY(percent.y);
        component->refreshLayout();
        return;
    }
    _positionPercent = percent;
    // Off stage, or under a parent that is not a widget, just the percentage is stored and the
    // node does not move yet.
    if (_running) {
        if (Widget* parent = getWidgetParent()) {
            const Size parentSize = parent->getContentSize();
            setPosition(Vec2(parentSize.width * percent.x, parentSize.height * percent.y));
        }
    }
}

const Vec2& Widget::getPositionPercent()
{
    if (_usingLayoutComponent) {
        LayoutComponent* component = bindLayoutComponent();
        _positionPercent = Vec2(component->getPositionPercentX(), component->getPositionPercentY());
    }
    return _positionPercent;
}

void Widget::setPositionType(PositionType type)
{
    _positionType = type;
    if (_usingLayoutComponent) {
        LayoutComponent* component = bindLayoutComponent();
        // The component has a switch for each axis, while the widget has one type for both, so
        // they are set together.
        component->setPositionPercentXEnabled(type == PositionType::PERCENT);
        component->setPositionPercentYEnabled(type == PositionType::PERCENT);
    }
}

float Widget::getLeftBoundary() const
{
    // Taken from the anchor, in the parent's space, with scale left out: x 100, anchor 0.5 and
    // width 40 give a left edge of 80 and a right edge of 120.
    return getPosition().x - getAnchorPoint().x * _contentSize.width;
}

float Widget::getBottomBoundary() const
{
    return getPosition().y - getAnchorPoint().y * _contentSize.height;
}

float Widget::getRightBoundary() const
{
    return getLeftBoundary() + _contentSize.width;
}

float Widget::getTopBoundary() const
{
    return getBottomBoundary() + _contentSize.height;
}

Vec2 Widget::getWorldPosition() const
{
    // Converts the anchor point rather than the lower left corner, so the result is the world
    // place of the point that getPosition describes.
    return convertToWorldSpace(Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height));
}

Widget* Widget::getWidgetParent()
{
    return dynamic_cast<Widget*>(_parent);
}

void Widget::updateChildrenDisplayedRGBA()
{
    // Writes the widget's own values back to itself; the calls matter for what the setters do, not
    // for a new value.
    setColor(getColor());
    setOpacity(getOpacity());
}

void Widget::onEnter()
{
    // Settles what the setters could merely store off stage: percentages become sizes and places,
    // or the other way round, from the parent the widget now has. It comes before the base call so
    // that the size is settled when the rest of the entering work runs.
    if (!_usingLayoutComponent)
        updateSizeAndPosition();
    ProtectedNode::onEnter();
}

void Widget::onExit()
{
    unscheduleUpdate();
    ProtectedNode::onExit();
}

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    // Gives a subclass its chance to fit its renderers to the current size before they are drawn.
    // Size changes can therefore just mark them as out of date.
    adaptRenderers();
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
}

// ---------------------------------------------------------------------------------------------
// flipping

void Widget::setScaleX(float scaleX)
{
    // A flip is kept in the node as a negative scale, and the getter takes the sign off again.
    // Callers see the logical scale: flipped with a scale of 2, the node holds -2 and getScaleX
    // returns 2.
    ProtectedNode::setScaleX(_flippedX ? -scaleX : scaleX);
}

float Widget::getScaleX() const
{
    return _flippedX ? -ProtectedNode::getScaleX() : ProtectedNode::getScaleX();
}

void Widget::setScaleY(float scaleY)
{
    ProtectedNode::setScaleY(_flippedY ? -scaleY : scaleY);
}

float Widget::getScaleY() const
{
    return _flippedY ? -ProtectedNode::getScaleY() : ProtectedNode::getScaleY();
}

void Widget::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
    setScaleZ(scale);
}

void Widget::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

float Widget::getScale() const
{
    // Reports the x scale, so it describes the whole widget just when both axes were scaled alike.
    return getScaleX();
}

void Widget::setFlippedX(bool flippedX)
{
    // The scale has to be read before the flag changes, because the getter depends on the flag.
    // Setting it again afterwards writes it with the new sign; setting the same flag twice changes
    // nothing.
    const float scale = getScaleX();
    _flippedX = flippedX;
    setScaleX(scale);
}

void Widget::setFlippedY(bool flippedY)
{
    const float scale = getScaleY();
    _flippedY = flippedY;
    setScaleY(scale);
}

// ---------------------------------------------------------------------------------------------
// shader states

namespace {

// Finds the texture behind a widget's renderer, looking through a nine-slice sprite to its inner
// one. Null means there is no texture to look at: another kind of renderer, none at all, or a
// nine-slice sprite that has no inner sprite yet.
Texture2D* rendererTexture(Node* renderer)
{
    if (auto* sprite = dynamic_cast<Sprite*>(renderer))
        return sprite->getTexture();
    if (auto* nine = dynamic_cast<Scale9Sprite*>(renderer))
        return nine->getSprite() != nullptr ? nine->getSprite()->getTexture() : nullptr;
    return nullptr;
}

} // namespace

GLProgramState* Widget::getNormalGLProgramState()
{
    return GLProgramState::getOrCreateWithGLProgramName(
        GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, rendererTexture(getVirtualRenderer()));
}

GLProgramState* Widget::getGrayGLProgramState()
{
    return GLProgramState::getOrCreateWithGLProgramName(
        GLProgram::SHADER_NAME_POSITION_GRAYSCALE, rendererTexture(getVirtualRenderer()));
}

// ---------------------------------------------------------------------------------------------
// layout parameters

void Widget::setLayoutParameter(LayoutParameter* parameter)
{
    if (parameter == nullptr)
        return;
    const int key = static_cast<int>(parameter->getLayoutType());
    // Retained before the old entry is released. If the same object is set again, its count goes
    // from 1 to 2 and back to 1; in the other order it would be destroyed and then stored.
    parameter->retain();
    auto it = _layoutParameterDictionary.find(key);
    if (it != _layoutParameterDictionary.end()) {
        it->second->release();
        it->second = parameter;
    } else {
        _layoutParameterDictionary[key] = parameter;
    }
    // One parameter is kept per type, and the type set last becomes the one that the getter
    // without arguments returns.
    _layoutParameterType = parameter->getLayoutType();
}

LayoutParameter* Widget::getLayoutParameter() const
{
    auto it = _layoutParameterDictionary.find(static_cast<int>(_layoutParameterType));
    return it != _layoutParameterDictionary.end() ? it->second : nullptr;
}

LayoutParameter* Widget::getLayoutParameter(LayoutParameter::Type type)
{
    auto it = _layoutParameterDictionary.find(static_cast<int>(type));
    return it != _layoutParameterDictionary.end() ? it->second : nullptr;
}

// ---------------------------------------------------------------------------------------------
// focus

Widget* Widget::getCurrentFocusedWidget()
{
    return _focusedWidget;
}

void Widget::setFocused(bool focused)
{
    _focused = focused;
    if (focused) {
        _focusedWidget = this;
        // Key navigation continues from the widget that gained focus, however it gained it, by
        // touch or by code.
        if (_focusNavigationController != nullptr)
            _focusNavigationController->setFirstFocusedWidget(this);
    }
}

void Widget::requestFocus()
{
    if (this == _focusedWidget)
        return;
    dispatchFocusEvent(_focusedWidget, this);
}

// Each widget is told through its own onFocusChanged, the gaining one first. With the default
// handlers both calls make the same change of flags, so the second repeats it harmlessly, and a
// move still completes if one of the two has no handler. The event goes out last, when the flags
// are already set.
void Widget::dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus)
{
    // The caller's idea of who loses focus may be out of date, so a widget that is not focused is
    // replaced by the one on record.
    if (widgetLoseFocus != nullptr && !widgetLoseFocus->isFocused())
        widgetLoseFocus = _focusedWidget;
    if (widgetGetFocus == widgetLoseFocus)
        return;
    if (widgetGetFocus != nullptr && widgetGetFocus->onFocusChanged)
        widgetGetFocus->onFocusChanged(widgetLoseFocus, widgetGetFocus);
    if (widgetLoseFocus != nullptr && widgetLoseFocus->onFocusChanged)
        widgetLoseFocus->onFocusChanged(widgetLoseFocus, widgetGetFocus);
    EventFocus event(widgetLoseFocus, widgetGetFocus);
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->dispatchEvent(&event);
}

void Widget::onFocusChange(Widget* widgetLostFocus, Widget* widgetGetFocus)
{
    // Clearing comes before setting, so if both arguments were the same widget it would end up
    // focused.
    if (widgetLostFocus != nullptr)
        widgetLostFocus->setFocused(false);
    if (widgetGetFocus != nullptr)
        widgetGetFocus->setFocused(true);
}

// Looks for the next widget in steps. The widget's own callback wins if it names one. Otherwise
// the search goes up to a parent layout, which knows the order of its children, or down into the
// current widget if that is a layout without such a parent. When no step applies, the current
// widget is returned and focus stays.
Widget* Widget::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    if (onNextFocusedWidget && onNextFocusedWidget(direction) != nullptr) {
        Widget* next = onNextFocusedWidget(direction);
        dispatchFocusEvent(this, next);
        return next;
    }
    auto* currentLayout = dynamic_cast<Layout*>(current);
    if (!_focused && currentLayout == nullptr)
        return current;
    if (auto* parent = dynamic_cast<Layout*>(_parent))
        return parent->findNextFocusedWidget(direction, current);
    if (currentLayout != nullptr)
        return currentLayout->findNextFocusedWidget(direction, current);
    return current;
}

void Widget::enableKeyNavigation(bool enable)
{
    if (enable) {
        if (_focusNavigationController == nullptr) {
            _focusNavigationController = new FocusNavigationController();
            // Focus may have been set before navigation was switched on, so the new controller
            // starts from it; without a starting widget the arrow keys do nothing.
            if (_focusedWidget != nullptr)
                _focusNavigationController->setFirstFocusedWidget(_focusedWidget);
        }
        _focusNavigationController->enableFocusNavigation(true);
    } else {
        // The controller's destructor removes its keyboard listener, and deleting null is
        // harmless, so switching off twice is fine.
        delete _focusNavigationController;
        _focusNavigationController = nullptr;
    }
}

Widget::FocusNavigationController::~FocusNavigationController()
{
    removeKeyboardEventListener();
}

void Widget::FocusNavigationController::enableFocusNavigation(bool flag)
{
    // Keeps the flag and the listener in step: the listener is added or removed once per change.
    if (_enableFocusNavigation == flag)
        return;
    _enableFocusNavigation = flag;
    if (flag)
        addKeyboardEventListener();
    else
        removeKeyboardEventListener();
}

void Widget::FocusNavigationController::onKeypadKeyReleased(int keyCode)
{
    if (!_enableFocusNavigation || _firstFocusedWidget == nullptr)
        return;
    // The engine's arrow key codes, in the order of the focus directions.
    constexpr int kFirstArrowKey = 159;
    // Accepts the four codes from 159 to 162. The difference becomes the direction, so 161 gives
    // the direction with value 2; this depends on FocusDirection keeping the same order as the key
    // codes.
    if (keyCode < kFirstArrowKey || keyCode > kFirstArrowKey + 3)
        return;
    const auto direction = static_cast<FocusDirection>(keyCode - kFirstArrowKey);
    // The result becomes the starting point for the next key, so repeated presses walk on from
    // widget to widget.
    _firstFocusedWidget = _firstFocusedWidget->findNextFocusedWidget(direction, _firstFocusedWidget);
}

void Widget::FocusNavigationController::addKeyboardEventListener()
{
    if (_keyboardListener != nullptr)
        return;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased
        = [this](EventKeyboard::KeyCode keyCode, Event*) { onKeypadKeyReleased(static_cast<int>(keyCode)); };
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) {
        dispatcher->addListenerWithFixedPriority(listener, _keyboardEventPriority);
        // Recorded just when a dispatcher took the listener, so a null pointer means that nothing
        // is registered and a later attempt may try again.
        _keyboardListener = listener;
    }
}

void Widget::FocusNavigationController::removeKeyboardEventListener()
{
    if (_keyboardListener == nullptr)
        return;
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->removeEventListener(_keyboardListener);
    _keyboardListener = nullptr;
}

// ---------------------------------------------------------------------------------------------
// cloning

Widget* Widget::createCloneInstance()
{
    return Widget::create();
}

// The instance comes from createCloneInstance, so a subclass gets its own type here. Properties
// are copied before children, and each child widget goes through this same method, which copies
// the whole tree of widgets. The result is autoreleased.
Widget* Widget::clone()
{
    Widget* clonedWidget = createCloneInstance();
    if (clonedWidget == nullptr)
        return nullptr;
    clonedWidget->copyProperties(this);
    clonedWidget->copyClonedWidgetChildren(this);
    return clonedWidget;
}

void Widget::copyClonedWidgetChildren(Widget* model)
{
    // Children that are plain nodes are not cloned; they and what hangs below them are missing
    // from the copy.
    for (Node* child : model->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* copy = widget->clone())
                addChild(copy);
        }
    }
}

// Copies state in an order that matters, since several setters derive one field from another.
// onFocusChanged is left out on purpose of the list: init has already bound the clone's handler to
// the clone itself.
void Widget::copyProperties(Widget* widget)
{
    setEnabled(widget->isEnabled());
    setVisible(widget->isVisible());
    // setEnabled above also set the bright flag, so the model's own value is put back here for a
    // widget whose two flags differ.
    _bright = widget->isBright();
    if (_bright) {
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
    // Creates a separate listener for the clone, whose callbacks lead to the clone and not to the
    // model.
    setTouchEnabled(widget->isTouchEnabled());
    setLocalZOrder(widget->getLocalZOrder());
    setTag(widget->getTag());
    setName(widget->getName());
    setActionTag(widget->getActionTag());
    // Written directly, because ignoreContentAdaptWithSize would resize the clone at once. It must
    // precede the size call, which reads it.
    _ignoreSize = widget->_ignoreSize;
    setContentSize(widget->_contentSize);
    // The call above records the model's shown size as the custom one, or returns early if the
    // sizes already match. The two differ when the model follows its renderer, so the real custom
    // size is set afterwards.
    _customSize = widget->_customSize;
    _sizeType = widget->getSizeType();
    _sizePercent = widget->_sizePercent;
    _positionType = widget->_positionType;
    _positionPercent = widget->_positionPercent;
    setPosition(widget->getPosition());
    setAnchorPoint(widget->getAnchorPoint());
    // Copies the logical scale while the clone is not yet flipped; the flip calls below add the
    // sign. A model flipped at scale 2 gives 2 here and -2 in the node after setFlippedX.
    setScaleX(widget->getScaleX());
    setScaleY(widget->getScaleY());
    setRotation(widget->getRotation());
    setRotationSkewX(widget->getRotationSkewX());
    setRotationSkewY(widget->getRotationSkewY());
    setFlippedX(widget->isFlippedX());
    setFlippedY(widget->isFlippedY());
    setColor(widget->getColor());
    setOpacity(widget->getOpacity());
    setCascadeOpacityEnabled(widget->isCascadeOpacityEnabled());
    setCascadeColorEnabled(widget->isCascadeColorEnabled());
    // The callbacks are shared copies: whatever they captured serves both widgets, and the sender
    // argument tells which one was touched.
    _touchEventCallback = widget->_touchEventCallback;
    _touchEventListener = widget->_touchEventListener;
    _touchEventSelector = widget->_touchEventSelector;
    _clickEventCallback = widget->_clickEventCallback;
    _focused = widget->_focused;
    _focusEnabled = widget->_focusEnabled;
    _propagateTouchEvents = widget->_propagateTouchEvents;

    // The hook where a subclass copies its own fields; the common ones above are already in place
    // by then.
    copySpecialProperties(widget);

    for (auto& entry : widget->_layoutParameterDictionary)
        setLayoutParameter(entry.second->clone());
}

// ---------------------------------------------------------------------------------------------
// WidgetUtils

namespace {

// One switch for the whole program, read by doLayout.
bool layoutSystemActive = true;

// Searches depth first and tests a widget before its children, so with duplicates the first one in
// that order wins: a match deep in the first child comes before the second child itself. Subtrees
// under plain nodes are not entered.
template <typename Match> Widget* seek(Widget* root, const Match& match)
{
    if (root == nullptr)
        return nullptr;
    if (match(root))
        return root;
    for (Node* child : root->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* found = seek(widget, match))
                return found;
        }
    }
    return nullptr;
}

} // namespace

Widget* WidgetUtils::seekWidgetByTag(Widget* root, int tag)
{
    return seek(root, [tag](Widget* w) { return w->getTag() == tag; });
}

Widget* WidgetUtils::seekWidgetByName(Widget* root, const std::string& name)
{
    return seek(root, [&name](Widget* w) { return w->getName() == name; });
}

Widget* WidgetUtils::seekWidgetByActionTag(Widget* root, int tag)
{
    return seek(root, [tag](Widget* w) { return w->getActionTag() == tag; });
}

// Turns a node's box from world space, with y up from the bottom, into window space, with y down
// from the top. The centre of the design area is laid on the centre of the frame. Two opposite
// corners are converted, so the result is exact for an unrotated node.
Rect WidgetUtils::convertBoundingBoxToScreen(Node* node)
{
    Director* director = Director::getInstance();
    GLView* glView = director->getOpenGLView();
    if (node == nullptr || glView == nullptr)
        return Rect::ZERO;
    const Size frameSize = glView->getFrameSize();
    const Size winSize = director->getWinSize();
    const Vec2 leftBottom = node->convertToWorldSpace(Vec2::ZERO);
    const Size contentSize = node->getContentSize();
    const Vec2 rightTop = node->convertToWorldSpace(Vec2(contentSize.width, contentSize.height));
    const float scaleX = glView->getScaleX();
    const float scaleY = glView->getScaleY();
    // With a 1280 by 720 frame, a 640 by 360 design area and scale 2, a node from (100, 50) to
    // (200, 100) gets left 640 + (100 - 320) * 2 = 200 and top 360 - (100 - 180) * 2 = 520, with
    // size 200 by 100.
    const float left = frameSize.width / 2.0f + (leftBottom.x - winSize.width / 2.0f) * scaleX;
    const float top = frameSize.height / 2.0f - (rightTop.y - winSize.height / 2.0f) * scaleY;
    const float width = (rightTop.x - leftBottom.x) * scaleX;
    const float height = (rightTop.y - leftBottom.y) * scaleY;
    return Rect(left, top, width, height);
}

Rect WidgetUtils::restrictCapInsetRect(const Rect& capInsets, const Size& textureSize)
{
    float x = capInsets.origin.x;
    float y = capInsets.origin.y;
    float width = capInsets.size.width;
    float height = capInsets.size.height;
    // An inset wider than the texture cannot be cut from it, so it shrinks to one unit at the
    // middle: texture 20 and inset 30 give x 10 and width 1. An empty texture gives width 0. The
    // height is handled separately below.
    if (textureSize.width < width) {
        x = textureSize.width / 2.0f;
        width = textureSize.width > 0.0f ? 1.0f : 0.0f;
    }
    if (textureSize.height < height) {
        y = textureSize.height / 2.0f;
        height = textureSize.height > 0.0f ? 1.0f : 0.0f;
    }
    return Rect(x, y, width, height);
}

std::string WidgetUtils::getSubStringOfUTF8String(
    const std::string& str, std::string::size_type start, std::string::size_type length)
{
    // Start and length count code points, not bytes, so a character of several bytes is never cut
    // in half: start 1 and length 1 of "añb" gives "ñ", which is two bytes long. Text that cannot
    // be converted gives an empty string.
    std::u32string utf32;
    if (!StringUtils::utf8ToUtf32(str, utf32))
        return "";
    // substr throws when the start lies past the end. A start equal to the size is allowed and
    // gives an empty result, and a length that runs over the end is cut short.
    if (start > utf32.size())
        return "";
    std::string result;
    if (!StringUtils::utf32ToUtf8(utf32.substr(start, length), result))
        return "";
    return result;
}

// Refreshes the layout components of the root's direct children. A child without a component is
// skipped, and so is the root's own component.
void WidgetUtils::doLayout(Node* root)
{
    if (!layoutSystemActive || root == nullptr)
        return;
    for (Node* child : root->getChildren()) {
        auto* component = dynamic_cast<LayoutComponent*>(child->getComponent(LayoutComponent::kName));
        if (component != nullptr && child->getParent() != nullptr)
            component->refreshLayout();
    }
}

void WidgetUtils::changeLayoutSystemActiveState(bool active)
{
    // Turning it off makes doLayout return at once; the percentage setters of Widget still refresh
    // their component, as they do not look at this flag.
    layoutSystemActive = active;
}

} // namespace engine::ui
