// The list view: items, their layout, selection, closest-item queries and magnetic snapping.
#include "engine/ui/UIListView.h"

#include "engine/core/CCObjectFactory.h"

#include <new>

namespace engine::ui {

namespace {

// A wrapper is needed because the entry below takes a function returning Ref*, and a pointer to a
// function returning ListView* doesn't convert to that.
Ref* createListView()
{
    return ListView::create();
}

// Constructed during static initialization, tying the type name to its maker function.
const ObjectFactory::TypeEntry kListViewType("ListView", createListView);

// Turns a magnetic type into the point, as a fraction of a box, that is used both on the view and
// on the item, so that snapping brings the two points together.
Vec2 anchorOf(ListView::MagneticType type)
{
    switch (type) {
    case ListView::MagneticType::CENTER:
        return Vec2(0.5f, 0.5f);
    // Serves both directions: x 0 is the left end of a horizontal list, y 1 the top end of a
    // vertical one.
    case ListView::MagneticType::BOTH_END:
        return Vec2(0.0f, 1.0f);
    case ListView::MagneticType::LEFT:
        return Vec2(0.0f, 0.5f);
    case ListView::MagneticType::RIGHT:
        return Vec2(1.0f, 0.5f);
    case ListView::MagneticType::TOP:
        return Vec2(0.5f, 1.0f);
    case ListView::MagneticType::BOTTOM:
        return Vec2(0.5f, 0.0f);
    case ListView::MagneticType::NONE:
        break;
    }
    return Vec2::ZERO;
}

} // namespace

ListView::ListView()
{
    setTouchEnabled(true);
}

// Gives back the reference that setItemModel took on the model.
ListView::~ListView()
{
    _listViewEventListener = nullptr;
    _listViewEventSelector = nullptr;
    _items.clear();
    if (_model != nullptr)
        _model->release();
    _model = nullptr;
}

// Returns an autoreleased list, or null if allocation or init fails. A list whose init failed is
// deleted here, as it was never handed to the pool.
ListView* ListView::create()
{
    auto* view = new (std::nothrow) ListView();
    if (view != nullptr && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ListView::init()
{
    if (!ScrollView::init())
        return false;
    setDirection(Direction::VERTICAL);
    return true;
}

// ---------------------------------------------------------------------------------------------
// items

void ListView::setItemModel(Widget* model)
{
    if (model == nullptr)
        return;
    // Retains the new model before releasing the old one. If both are the same object, the other
    // order could destroy it in between.
    model->retain();
    if (_model != nullptr)
        _model->release();
    _model = model;
}

// Called after changes to the set of items, because the cached boundary amount depends on the
// first and last item. It doesn't ask for a layout; that is requestDoLayout's job.
void ListView::onItemListChanged()
{
    _outOfBoundaryAmountDirty = true;
}

// The short forms fill in the child's own z-order and name and end in the name overload below,
// which is where the item is recorded. The child must not be null.
void ListView::addChild(Node* child)
{
    addChild(child, child->getLocalZOrder(), child->getName());
}

void ListView::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child->getName());
}

void ListView::addChild(Node* child, int localZOrder, int tag)
{
    ScrollView::addChild(child, localZOrder, tag);
    // Only widgets become items. Other nodes are still added to the scroll view, but have no index
    // and aren't counted in the container's size.
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        _items.pushBack(widget);
        onItemListChanged();
    }
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name)
{
    ScrollView::addChild(child, localZOrder, name);
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        _items.pushBack(widget);
        onItemListChanged();
    }
}

// Adds a clone of the model, so the model itself never enters the list. Does nothing until a model
// is set.
void ListView::pushBackDefaultItem()
{
    if (_model == nullptr)
        return;
    pushBackCustomItem(_model->clone());
}

void ListView::insertDefaultItem(ssize_t index)
{
    if (_model == nullptr)
        return;
    insertCustomItem(_model->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item)
{
    if (item == nullptr)
        return;
    // The item isn't in the list yet, so its index is -1 and it gets the gap margin even if it
    // will be first. doLayout runs this again with the real index and corrects it.
    remedyLayoutParameter(item);
    addChild(item);
    requestDoLayout();
}

// An index equal to the item count is accepted and appends; a null item or an index outside that
// range is ignored.
void ListView::insertCustomItem(Widget* item, ssize_t index)
{
    if (item == nullptr || index < 0 || index > _items.size())
        return;
    // Keeps the selection on the same item. With index 2 selected, inserting at 2 moves that item
    // to 3, and the selection follows.
    if (_curSelectedIndex != -1 && _curSelectedIndex >= index)
        ++_curSelectedIndex;
    _items.insert(index, item);
    onItemListChanged();
    // The scroll view's own form: the item is already in the list.
    ScrollView::addChild(item, item->getLocalZOrder(), item->getTag());
    // Comes after the insert so that the index, and with it the margin, is right for this item. A
    // former first item gets its gap in the next doLayout.
    remedyLayoutParameter(item);
    requestDoLayout();
}

// Keeps the selection, the item list and the scroll view's children in step. A child that isn't a
// widget goes straight to the scroll view.
void ListView::removeChild(Node* child, bool cleanup)
{
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        if (_curSelectedIndex != -1) {
            // Must be looked up before the item is erased. Removing index 1 while 3 is selected
            // makes the selection 2; removing the selected item itself clears it to -1.
            const ssize_t index = getIndex(widget);
            if (index != -1) {
                if (index < _curSelectedIndex)
                    --_curSelectedIndex;
                else if (index == _curSelectedIndex)
                    _curSelectedIndex = -1;
            }
        }
        _items.eraseObject(widget);
        onItemListChanged();
    }
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeItem(ssize_t index)
{
    Widget* item = getItem(index);
    if (item == nullptr)
        return;
    removeChild(item, true);
    requestDoLayout();
}

// On an empty list the index is -1, which getItem rejects, so nothing happens.
void ListView::removeLastItem()
{
    removeItem(_items.size() - 1);
}

void ListView::removeAllItems()
{
    removeAllChildren();
}

void ListView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

// The other remove-all calls end here, so the selection and the item list are reset in one place.
void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _curSelectedIndex = -1;
    _items.clear();
    onItemListChanged();
}

// Returns null for any index out of range; the callers in this class use that as their bounds
// check.
Widget* ListView::getItem(ssize_t index) const
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    return _items.at(index);
}

ssize_t ListView::getIndex(Widget* item) const
{
    if (item == nullptr)
        return -1;
    return _items.getIndex(item);
}

// ---------------------------------------------------------------------------------------------
// layout

void ListView::remedyLayoutParameter(Widget* item)
{
    if (item == nullptr)
        return;
    // An item with no linear parameter, or with another kind, gets a new one, attached only at the
    // end once gravity and margin are filled in. An existing one is changed in place.
    auto* parameter = dynamic_cast<LinearLayoutParameter*>(item->getLayoutParameter());
    const bool isLayoutParameterExists = parameter != nullptr;
    if (!isLayoutParameterExists)
        parameter = LinearLayoutParameter::create();
    const ssize_t itemIndex = getIndex(item);
    using LinearGravity = LinearLayoutParameter::LinearGravity;
    switch (_direction) {
    case Direction::VERTICAL:
        switch (_gravity) {
        case Gravity::LEFT:
            parameter->setGravity(LinearGravity::LEFT);
            break;
        case Gravity::RIGHT:
            parameter->setGravity(LinearGravity::RIGHT);
            break;
        case Gravity::CENTER_HORIZONTAL:
            parameter->setGravity(LinearGravity::CENTER_HORIZONTAL);
            break;
        // A gravity for the other axis leaves the parameter's own gravity untouched.
        default:
            break;
        }
        // The gap is carried by the item after it, as its top margin, so the first item has none.
        // Three items with a margin of 10 give two gaps, matching the sum in
        // updateInnerContainerSize.
        parameter->setMargin(itemIndex == 0 ? Margin::ZERO : Margin(0.0f, _itemsMargin, 0.0f, 0.0f));
        break;
    case Direction::HORIZONTAL:
        switch (_gravity) {
        case Gravity::TOP:
            parameter->setGravity(LinearGravity::TOP);
            break;
        case Gravity::BOTTOM:
            parameter->setGravity(LinearGravity::BOTTOM);
            break;
        case Gravity::CENTER_VERTICAL:
            parameter->setGravity(LinearGravity::CENTER_VERTICAL);
            break;
        default:
            break;
        }
        parameter->setMargin(itemIndex == 0 ? Margin::ZERO : Margin(_itemsMargin, 0.0f, 0.0f, 0.0f));
        break;
    default:
        break;
    }
    if (!isLayoutParameterExists)
        item->setLayoutParameter(parameter);
}

// Only stores the value and marks the layout; items get the new gravity when doLayout next runs.
void ListView::setGravity(Gravity gravity)
{
    if (_gravity == gravity)
        return;
    _gravity = gravity;
    requestDoLayout();
}

void ListView::setItemsMargin(float margin)
{
    if (_itemsMargin == margin)
        return;
    _itemsMargin = margin;
    requestDoLayout();
}

// A negative time is ignored and the earlier duration stays.
void ListView::setScrollDuration(float time)
{
    if (time >= 0.0f)
        _scrollTime = time;
}

void ListView::requestDoLayout()
{
    _innerContainerDoLayoutDirty = true;
}

// Sizes the container to the items plus the gaps along the scroll direction, and to the view
// across it. Three items 50 high with a margin of 10 give 150 + 20 = 170.
void ListView::updateInnerContainerSize()
{
    const ssize_t length = _items.size();
    // Guards the empty list: length - 1 would be -1 and give a negative size.
    const float gaps = length > 0 ? static_cast<float>(length - 1) : 0.0f;
    switch (_direction) {
    case Direction::VERTICAL: {
        float height = _itemsMargin * gaps;
        for (Widget* item : _items)
            height += item->getContentSize().height;
        setInnerContainerSize(Size(_contentSize.width, height));
        break;
    }
    case Direction::HORIZONTAL: {
        float width = _itemsMargin * gaps;
        for (Widget* item : _items)
            width += item->getContentSize().width;
        setInnerContainerSize(Size(width, _contentSize.height));
        break;
    }
    default:
        break;
    }
}

// Does nothing unless requestDoLayout was called since the last run. The order matters: margins
// and container size must be set before the container places its children within that size.
void ListView::doLayout()
{
    if (!_innerContainerDoLayoutDirty)
        return;
    int i = 0;
    for (Widget* item : _items) {
        // An inserted item was added as the newest child, so the z-order is set to the list index
        // to sort it into its place.
        item->setLocalZOrder(i++);
        remedyLayoutParameter(item);
    }
    updateInnerContainerSize();
    _innerContainer->forceDoLayout();
    // Cleared last, so a request raised by the steps above doesn't cause another run.
    _innerContainerDoLayoutDirty = false;
}

// Picks the matching linear layout for the two list directions. NONE and BOTH keep the current
// layout type but still reach the scroll view; an unknown value is dropped.
void ListView::setDirection(Direction direction)
{
    switch (direction) {
    case Direction::VERTICAL:
        setLayoutType(Type::VERTICAL);
        break;
    case Direction::HORIZONTAL:
        setLayoutType(Type::HORIZONTAL);
        break;
    case Direction::NONE:
    case Direction::BOTH:
        break;
    default:
        return;
    }
    ScrollView::setDirection(direction);
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    requestDoLayout();
}

// This and the other jump methods run the pending layout first. Otherwise the jump would be worked
// out from the container size as it was before the latest item changes.
void ListView::jumpToBottom()
{
    doLayout();
    ScrollView::jumpToBottom();
}

void ListView::jumpToTop()
{
    doLayout();
    ScrollView::jumpToTop();
}

void ListView::jumpToLeft()
{
    doLayout();
    ScrollView::jumpToLeft();
}

void ListView::jumpToRight()
{
    doLayout();
    ScrollView::jumpToRight();
}

void ListView::jumpToTopLeft()
{
    doLayout();
    ScrollView::jumpToTopLeft();
}

void ListView::jumpToTopRight()
{
    doLayout();
    ScrollView::jumpToTopRight();
}

void ListView::jumpToBottomLeft()
{
    doLayout();
    ScrollView::jumpToBottomLeft();
}

void ListView::jumpToBottomRight()
{
    doLayout();
    ScrollView::jumpToBottomRight();
}

void ListView::jumpToPercentVertical(float percent)
{
    doLayout();
    ScrollView::jumpToPercentVertical(percent);
}

void ListView::jumpToPercentHorizontal(float percent)
{
    doLayout();
    ScrollView::jumpToPercentHorizontal(percent);
}

void ListView::jumpToPercentBothDirection(const Vec2& percent)
{
    doLayout();
    ScrollView::jumpToPercentBothDirection(percent);
}

// ---------------------------------------------------------------------------------------------
// positions of items

Vec2 ListView::calculateItemPositionWithAnchor(Widget* item, const Vec2& itemAnchorPoint) const
{
    // Gives a point of the item in the inner container's coordinates. An item with its bottom at
    // 100 and height 40 has its centre, anchor y 0.5, at 120.
    const Size itemSize = item->getContentSize();
    return Vec2(item->getLeftBoundary() + itemSize.width * itemAnchorPoint.x,
        item->getBottomBoundary() + itemSize.height * itemAnchorPoint.y);
}

// Narrows an index range by comparing the distances of its two ends, which needs the items laid
// out in index order along one axis. For centres 0, 100, 200, 300 and 400 and target 130, the
// range goes from 0-4 to 0-2 to 1-2, and item 1 is returned.
Widget* ListView::getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const
{
    if (_items.empty())
        return nullptr;
    ssize_t indexFirst = 0;
    ssize_t indexLast = _items.size() - 1;
    float distanceFirst
        = (calculateItemPositionWithAnchor(_items.at(indexFirst), itemAnchorPoint) - targetPosition).length();
    float distanceLast
        = (calculateItemPositionWithAnchor(_items.at(indexLast), itemAnchorPoint) - targetPosition).length();
    for (;;) {
        if (indexFirst == indexLast)
            return _items.at(indexFirst);
        // Stops at two neighbours, since the middle index would equal the first and the range
        // would no longer shrink. A tie goes to the lower index.
        if (indexLast - indexFirst == 1)
            return distanceFirst <= distanceLast ? _items.at(indexFirst) : _items.at(indexLast);
        const ssize_t indexMid = (indexFirst + indexLast) / 2;
        const float distanceMid
            = (calculateItemPositionWithAnchor(_items.at(indexMid), itemAnchorPoint) - targetPosition).length();
        if (distanceFirst <= distanceLast) {
            indexLast = indexMid;
            distanceLast = distanceMid;
        } else {
            indexFirst = indexMid;
            distanceFirst = distanceMid;
        }
    }
}

Widget* ListView::getClosestItemToPositionInCurrentView(
    const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) const
{
    // Subtracting the container's position turns a view point into a container point. With a view
    // 300 high, ratio 0.5 and the container at y -200, the target is 150 + 200 = 350.
    const Vec2 inner = getInnerContainerPosition();
    const Vec2 target(
        _contentSize.width * positionRatioInView.x - inner.x, _contentSize.height * positionRatioInView.y - inner.y);
    return getClosestItemToPosition(target, itemAnchorPoint);
}

Widget* ListView::getCenterItemInCurrentView() const
{
    return getClosestItemToPositionInCurrentView(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
}

// The four edge queries answer only for their own scroll direction and return null otherwise. They
// compare item centres with the middle of the view's edge.
Widget* ListView::getLeftmostItemInCurrentView() const
{
    if (_direction != Direction::HORIZONTAL)
        return nullptr;
    return getClosestItemToPositionInCurrentView(Vec2(0.0f, 0.5f), Vec2(0.5f, 0.5f));
}

Widget* ListView::getRightmostItemInCurrentView() const
{
    if (_direction != Direction::HORIZONTAL)
        return nullptr;
    return getClosestItemToPositionInCurrentView(Vec2(1.0f, 0.5f), Vec2(0.5f, 0.5f));
}

Widget* ListView::getTopmostItemInCurrentView() const
{
    if (_direction != Direction::VERTICAL)
        return nullptr;
    return getClosestItemToPositionInCurrentView(Vec2(0.5f, 1.0f), Vec2(0.5f, 0.5f));
}

Widget* ListView::getBottommostItemInCurrentView() const
{
    if (_direction != Direction::VERTICAL)
        return nullptr;
    return getClosestItemToPositionInCurrentView(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.5f));
}

// Returns where the container must be for the item's point to meet the view's point. An item
// centre at 350 and a view 300 high with ratio 0.5 give 150 - 350 = -200.
Vec2 ListView::calculateItemDestination(
    const Vec2& positionRatioInView, Widget* item, const Vec2& itemAnchorPoint) const
{
    const Vec2 positionInView(_contentSize.width * positionRatioInView.x, _contentSize.height * positionRatioInView.y);
    return positionInView - calculateItemPositionWithAnchor(item, itemAnchorPoint);
}

void ListView::jumpToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint)
{
    Widget* item = getItem(itemIndex);
    if (item == nullptr)
        return;
    // Item positions are only valid after the pending layout, so this has to come before the
    // destination is computed.
    doLayout();
    Vec2 destination = calculateItemDestination(positionRatioInView, item, itemAnchorPoint);
    // Without bounce the container may not rest past its limits, so the amount it would overshoot
    // is added back as a correction.
    if (!_bounceEnabled) {
        const Vec2 delta = destination - getInnerContainerPosition();
        destination += getOutOfBoundaryAmount(delta);
    }
    jumpToDestination(destination);
}

void ListView::scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint)
{
    scrollToItem(itemIndex, positionRatioInView, itemAnchorPoint, _scrollTime);
}

// Works from the item positions as they stand and, unlike jumpToItem, doesn't run a pending layout
// first. An index out of range is ignored.
void ListView::scrollToItem(
    ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint, float timeInSec)
{
    Widget* item = getItem(itemIndex);
    if (item == nullptr)
        return;
    const Vec2 destination = calculateItemDestination(positionRatioInView, item, itemAnchorPoint);
    startAutoScrollToDestination(destination, timeInSec, true);
}

// ---------------------------------------------------------------------------------------------
// magnetic snapping

void ListView::setMagneticType(MagneticType magneticType)
{
    _magneticType = magneticType;
    // The limits in getOutOfBoundaryAmount depend on the magnetic type, so the cached amount no
    // longer holds.
    _outOfBoundaryAmountDirty = true;
    startMagneticScroll();
}

// Finds the item nearest to the magnetic point of the view and scrolls it there over the default
// duration. If it is already in place, the destination equals the current position.
void ListView::startMagneticScroll()
{
    if (_items.empty() || _magneticType == MagneticType::NONE)
        return;
    const Vec2 magneticAnchorPoint = anchorOf(_magneticType);
    const Vec2 inner = getInnerContainerPosition();
    const Vec2 magneticPosition(
        _contentSize.width * magneticAnchorPoint.x - inner.x, _contentSize.height * magneticAnchorPoint.y - inner.y);
    Widget* item = getClosestItemToPosition(magneticPosition, magneticAnchorPoint);
    scrollToItem(getIndex(item), magneticAnchorPoint, magneticAnchorPoint);
}

void ListView::handleReleaseLogic(Touch* touch)
{
    ScrollView::handleReleaseLogic(touch);
    // The base class may have started a scroll on release, and snapping now would replace it. In
    // that case startAttenuatingAutoScroll picks the snap target instead.
    if (!_autoScrolling)
        startMagneticScroll();
}

// Changes the length of a fling so that it comes to rest with an item on the magnetic point, and
// leaves the slowing down to the scroll view.
void ListView::startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity)
{
    Vec2 adjustedDeltaMove = deltaMove;
    if (!_items.empty() && _magneticType != MagneticType::NONE) {
        adjustedDeltaMove = flattenVectorByDirection(adjustedDeltaMove);
        const Vec2 outOfBoundary = getOutOfBoundaryAmount(adjustedDeltaMove);
        // A fling that would pass the limits is handed on without a snap target.
        if (outOfBoundary.x == 0.0f && outOfBoundary.y == 0.0f) {
            MagneticType magType = _magneticType;
            if (magType == MagneticType::BOTH_END) {
                // Snaps to the end the list is moving toward. A positive x moves the container
                // right and reveals items on the left; a positive y moves it up and reveals items
                // at the bottom.
                if (_direction == Direction::HORIZONTAL)
                    magType = adjustedDeltaMove.x > 0.0f ? MagneticType::LEFT : MagneticType::RIGHT;
                else if (_direction == Direction::VERTICAL)
                    magType = adjustedDeltaMove.y > 0.0f ? MagneticType::BOTTOM : MagneticType::TOP;
            }
            const Vec2 magneticAnchorPoint = anchorOf(magType);
            const Vec2 inner = getInnerContainerPosition();
            const Vec2 magneticPosition(_contentSize.width * magneticAnchorPoint.x - inner.x,
                _contentSize.height * magneticAnchorPoint.y - inner.y);
            // Subtracting the move gives the container point that would end up under the magnetic
            // point. With that point at y 500 and a move of 120, the search is around 380; if the
            // nearest item point is 400, the move becomes 100.
            Widget* item = getClosestItemToPosition(magneticPosition - adjustedDeltaMove, magneticAnchorPoint);
            const Vec2 itemPosition = calculateItemPositionWithAnchor(item, magneticAnchorPoint);
            adjustedDeltaMove = magneticPosition - itemPosition;
        }
    }
    ScrollView::startAttenuatingAutoScroll(adjustedDeltaMove, initialVelocity);
}

// Tells how far the container, moved by addition, lies beyond its limits, as the correction that
// brings it back. The limits are widened so that the first and last item can both reach the
// magnetic point.
Vec2 ListView::getOutOfBoundaryAmount(const Vec2& addition)
{
    if (!_magneticAllowedOutOfBoundary || _items.empty() || _magneticType == MagneticType::NONE
        || _magneticType == MagneticType::BOTH_END)
        return ScrollView::getOutOfBoundaryAmount(addition);
    // Only the result for the resting position is cached; a call with a real addition is computed
    // afresh.
    const bool zeroAddition = addition.x == 0.0f && addition.y == 0.0f;
    if (zeroAddition && !_outOfBoundaryAmountDirty)
        return _outOfBoundaryAmount;

    const Vec2 contentSize(_contentSize.width, _contentSize.height);
    const Size firstSize = _items.front()->getContentSize();
    const Size lastSize = _items.back()->getContentSize();
    const Vec2 firstItemSize(firstSize.width, firstSize.height);
    const Vec2 lastItemSize(lastSize.width, lastSize.height);
    Vec2 firstItemAdjustment, lastItemAdjustment;
    // Each adjustment is the empty space allowed beside an end item. For CENTER with a view 300
    // wide and a first item 100 wide it is 100, so the left limit moves right by 100 and the item
    // can sit in the middle.
    switch (_magneticType) {
    case MagneticType::CENTER:
        firstItemAdjustment = (contentSize - firstItemSize) * 0.5f;
        lastItemAdjustment = (contentSize - lastItemSize) * 0.5f;
        break;
    case MagneticType::LEFT:
    case MagneticType::TOP:
        lastItemAdjustment = contentSize - lastItemSize;
        break;
    case MagneticType::RIGHT:
    case MagneticType::BOTTOM:
        firstItemAdjustment = contentSize - firstItemSize;
        break;
    default:
        break;
    }

    const float leftBoundary = _leftBoundary + firstItemAdjustment.x;
    const float rightBoundary = _rightBoundary - lastItemAdjustment.x;
    const float topBoundary = _topBoundary - firstItemAdjustment.y;
    const float bottomBoundary = _bottomBoundary + lastItemAdjustment.y;

    Vec2 outOfBoundaryAmount;
    const float left = _innerContainer->getLeftBoundary() + addition.x;
    const float right = _innerContainer->getRightBoundary() + addition.x;
    const float top = _innerContainer->getTopBoundary() + addition.y;
    const float bottom = _innerContainer->getBottomBoundary() + addition.y;
    // At most one side per axis is reported, and the start side wins. With the limit at 0 and the
    // left edge at 30, the amount is -30.
    if (left > leftBoundary)
        outOfBoundaryAmount.x = leftBoundary - left;
    else if (right < rightBoundary)
        outOfBoundaryAmount.x = rightBoundary - right;
    if (top < topBoundary)
        outOfBoundaryAmount.y = topBoundary - top;
    else if (bottom > bottomBoundary)
        outOfBoundaryAmount.y = bottomBoundary - bottom;

    if (zeroAddition) {
        _outOfBoundaryAmount = outOfBoundaryAmount;
        _outOfBoundaryAmountDirty = false;
    }
    return outOfBoundaryAmount;
}

// ---------------------------------------------------------------------------------------------
// selection

void ListView::setCurSelectedIndex(int itemIndex)
{
    // An index without an item leaves the selection as it was and sends no event.
    if (getItem(itemIndex) == nullptr)
        return;
    _curSelectedIndex = itemIndex;
    selectedItemEvent(TouchEventType::ENDED);
}

void ListView::addEventListenerListView(Ref* target, SEL_ListViewEvent selector)
{
    _listViewEventListener = target;
    _listViewEventSelector = selector;
}

// Notifies the selector listener, the list callback and the general widget callback, in that
// order. BEGAN is reported as the start of a selection and every other event as its end.
void ListView::selectedItemEvent(TouchEventType event)
{
    const EventType value
        = event == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START : EventType::ON_SELECTED_ITEM_END;
    // Holds a reference during the callbacks, since one of them may drop the last outside
    // reference to the list while it is still in use here.
    retain();
    if (_listViewEventListener != nullptr && _listViewEventSelector != nullptr)
        (_listViewEventListener->*_listViewEventSelector)(this, static_cast<int>(value));
    if (_eventCallback)
        _eventCallback(this, value);
    if (Widget::_eventCallback)
        Widget::_eventCallback(this, static_cast<int>(value));
    release();
}

// Runs after the scroll view's own handling and turns a touch on any widget inside an item into a
// selection of that item.
void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    ScrollView::interceptTouchEvent(event, sender, touch);
    if (!_touchEnabled || event == TouchEventType::MOVED)
        return;
    Widget* parent = sender;
    // Climbs from the touched widget to the one directly inside the container, so a button nested
    // in an item selects the item. If the climb ends without reaching it, the old selection stays.
    while (parent != nullptr) {
        if (parent->getParent() == _innerContainer) {
            _curSelectedIndex = getIndex(parent);
            break;
        }
        parent = dynamic_cast<Widget*>(parent->getParent());
    }
    // The index is already updated here; the highlight decides only whether listeners hear about
    // it.
    if (sender->isHighlighted())
        selectedItemEvent(event);
}

// ---------------------------------------------------------------------------------------------
// cloning

Widget* ListView::createCloneInstance()
{
    return ListView::create();
}

void ListView::copyClonedWidgetChildren(Widget* model)
{
    auto* list = dynamic_cast<ListView*>(model);
    if (list == nullptr)
        return;
    // Clones each item through pushBackCustomItem, so the copies are recorded as items and a
    // layout is requested.
    for (Widget* item : list->getItems())
        pushBackCustomItem(item->clone());
}

void ListView::copySpecialProperties(Widget* widget)
{
    auto* list = dynamic_cast<ListView*>(widget);
    if (list == nullptr)
        return;
    ScrollView::copySpecialProperties(widget);
    // The model is shared, not cloned: both lists hold a reference to it. A null model is ignored
    // by the setter.
    setItemModel(list->_model);
    setItemsMargin(list->_itemsMargin);
    setGravity(list->_gravity);
    _listViewEventListener = list->_listViewEventListener;
    _listViewEventSelector = list->_listViewEventSelector;
    _eventCallback = list->_eventCallback;
}

} // namespace engine::ui
