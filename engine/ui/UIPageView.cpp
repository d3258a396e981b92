// The page view: pages as large as the view, settling on release, page turns and the indicator.
#include "engine/ui/UIPageView.h"

#include "engine/core/CCObjectFactory.h"
#include "engine/ui/UIPageViewIndicator.h"

#include <algorithm>
#include <new>

namespace engine::ui {

namespace {

// ObjectFactory needs a plain function that returns Ref*, so this wraps create(); the view comes
// back autoreleased, or null when init fails.
Ref* createPageView()
{
    return PageView::create();
}

// Registers the type during static initialisation. The name matches what getDescription returns,
// so change both together.
const ObjectFactory::TypeEntry kPageViewType("PageView", createPageView);

// Release speed that separates a drag from a flick. The test is a strict less-than, so exactly 500
// already counts as a flick.
constexpr float kFlickVelocity = 500.0f;
// Passed both as the point in the view and as the anchor in the page, so a page's middle is lined
// up with the view's middle.
const Vec2 kCentre(0.5f, 0.5f);

} // namespace

PageView::PageView() = default;

// The listener is a plain pointer that was never retained here, so there is no reference to give
// back.
PageView::~PageView()
{
    _pageViewEventListener = nullptr;
    _pageViewEventSelector = nullptr;
}

PageView* PageView::create()
{
    auto* view = new (std::nothrow) PageView();
    if (view != nullptr && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

// The list's init must succeed before the settings are applied. setDirection is this class's
// override, so it also stores the horizontal default for the indicator's place.
bool PageView::init()
{
    if (!ListView::init())
        return false;
    setDirection(Direction::HORIZONTAL);
    setMagneticType(MagneticType::CENTER);
    setScrollBarEnabled(false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// pages

Vector<Layout*> PageView::getPages()
{
    // Items that are not layouts are left out, so positions here can differ from page indexes.
    // With a layout, a button and a layout, the last one is entry 1 here but page 2 for getPage.
    Vector<Layout*> pages;
    for (Widget* item : _items) {
        if (auto* layout = dynamic_cast<Layout*>(item))
            pages.pushBack(layout);
    }
    return pages;
}

Layout* PageView::getPage(ssize_t index)
{
    return dynamic_cast<Layout*>(getItem(index));
}

// The item takes the view's present size before the list works on its layout parameter, which is
// what makes one page fill the view.
void PageView::remedyLayoutParameter(Widget* item)
{
    if (item != nullptr)
        item->setContentSize(_contentSize);
    ListView::remedyLayoutParameter(item);
}

// Does not write _currentPageIndex itself; tracking in moveInnerContainer does that as the
// container moves.
void PageView::setCurrentPageIndex(ssize_t index)
{
    jumpToItem(index, kCentre, kCentre);
}

void PageView::scrollToPage(ssize_t index)
{
    scrollToItem(index, kCentre, kCentre);
}

// Worked out from the geometry at the time of the call. Just after a flick it can still name the
// old page while _currentPageIndex already holds the target.
ssize_t PageView::getCurrentPageIndex()
{
    return getIndex(getCenterItemInCurrentView());
}

// ---------------------------------------------------------------------------------------------
// tracking and settling

void PageView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack)
{
    // The base moves the container first, so the centre item is looked up at the new position.
    // Each move overwrites _currentPageIndex, including a target stored on release.
    ListView::moveInnerContainer(deltaMove, canStartBounceBack);
    _currentPageIndex = getIndex(getCenterItemInCurrentView());
    if (_indicator != nullptr)
        _indicator->indicate(_currentPageIndex);
}

void PageView::handlePressLogic(Touch* touch)
{
    ListView::handlePressLogic(touch);
    // Only the first press since the last reported turn records the starting page. If a second
    // press catches a glide from page 1 to page 2, the start stays 1 and the turn is still
    // reported when the scroll ends.
    if (!_isTouchBegin) {
        _currentPageIndex = getIndex(getCenterItemInCurrentView());
        _previousPageIndex = _currentPageIndex;
        _isTouchBegin = true;
    }
}

void PageView::handleReleaseLogic(Touch* touch)
{
    // The scroll view's release, not the list's snap: what follows replaces any glide it started.
    ScrollView::handleReleaseLogic(touch);
    if (_items.empty())
        return;

    const Vec2 touchMoveVelocity = flattenVectorByDirection(calculateTouchMoveVelocity());
    // Slow release: let the magnet pull the page nearest the centre into place.
    if (touchMoveVelocity.length() < kFlickVelocity) {
        startMagneticScroll();
        return;
    }
    Widget* currentPage = getItem(_currentPageIndex);
    if (currentPage == nullptr) {
        startMagneticScroll();
        return;
    }
    const Vec2 destination = calculateItemDestination(kCentre, currentPage, kCentre);
    const Vec2 deltaToCurrentPage = flattenVectorByDirection(destination - getInnerContainerPosition());
    // The finger was already moving towards the centre page, so settling there completes the
    // flick. Dragging left from page 0 past the halfway point makes page 1 current; with -40 still
    // to go and a velocity of -900 the product is positive, and page 2 is not skipped to.
    if (touchMoveVelocity.x * deltaToCurrentPage.x > 0.0f || touchMoveVelocity.y * deltaToCurrentPage.y > 0.0f) {
        startMagneticScroll();
        return;
    }
    ssize_t target = _currentPageIndex;
    // Content moving left or up brings in the next page. With page 0 dragged to -60 and flicked
    // left, the way back is +60, the product above is negative and the target becomes 1.
    if (touchMoveVelocity.y > 0.0f || touchMoveVelocity.x < 0.0f)
        ++target;
    else
        --target;
    // Clamps at both ends: a forward flick on the last of three pages gives 3, which falls back to
    // 2, and a backward flick on page 0 gives -1, which becomes 0.
    target = std::min(target, _items.size() - 1);
    target = std::max<ssize_t>(target, 0);
    _currentPageIndex = target;
    scrollToItem(target, kCentre, kCentre);
}

void PageView::pageTurningEvent()
{
    // A callback may drop the last outside reference to the view, so it holds itself until the
    // final member access is done.
    retain();
    if (_pageViewEventListener != nullptr && _pageViewEventSelector != nullptr)
        (_pageViewEventListener->*_pageViewEventSelector)(this, PageViewEventType::PAGEVIEW_EVENT_TURNING);
    if (_eventCallback)
        _eventCallback(this, EventType::TURNING);
    // The qualified name reaches the generic widget callback, which this class's own
    // _eventCallback hides.
    if (Widget::_eventCallback)
        Widget::_eventCallback(this, static_cast<int>(EventType::TURNING));
    // Lets the next press record a new starting page.
    _isTouchBegin = false;
    release();
}

// Turns are reported only once this hook is in place. It compares the page at the first press with
// the page where the scroll ended, so pressing on page 1 and settling back on 1 reports nothing.
void PageView::installPageTurnHookup()
{
    ScrollView::addEventListener([this](Ref*, ScrollView::EventType type) {
        if (type == ScrollView::EventType::AUTOSCROLL_ENDED && _previousPageIndex != _currentPageIndex)
            pageTurningEvent();
    });
}

// The target is stored without a retain, so it has to outlive the view or be replaced with null.
void PageView::addEventListenerPageView(Ref* target, SEL_PageViewEvent selector)
{
    _pageViewEventListener = target;
    _pageViewEventSelector = selector;
    installPageTurnHookup();
}

void PageView::addEventListener(const ccPageViewCallback& callback)
{
    _eventCallback = callback;
    installPageTurnHookup();
}

// ---------------------------------------------------------------------------------------------
// layout and the indicator

void PageView::doLayout()
{
    if (!_innerContainerDoLayoutDirty)
        return;
    // The marked dot is placed after the list's layout, because the centre item depends on where
    // that layout puts the pages.
    ListView::doLayout();
    if (_indicator != nullptr)
        _indicator->indicate(getIndex(getCenterItemInCurrentView()));
}

void PageView::onItemListChanged()
{
    ListView::onItemListChanged();
    if (_indicator != nullptr)
        _indicator->reset(_items.size());
}

void PageView::onSizeChanged()
{
    ListView::onSizeChanged();
    refreshIndicatorPosition();
}

// A change of direction replaces a custom indicator place with the default: bottom middle for
// horizontal, left middle for vertical. Other directions keep the present one.
void PageView::setDirection(Direction direction)
{
    ListView::setDirection(direction);
    if (direction == Direction::HORIZONTAL)
        _indicatorPositionAsAnchorPoint = Vec2(0.5f, 0.1f);
    else if (direction == Direction::VERTICAL)
        _indicatorPositionAsAnchorPoint = Vec2(0.1f, 0.5f);
    if (_indicator != nullptr) {
        _indicator->setDirection(direction);
        refreshIndicatorPosition();
    }
}

// The place is a fraction of the view's size: (0.5, 0.1) in a 400 x 300 view gives (200, 30).
void PageView::refreshIndicatorPosition()
{
    if (_indicator != nullptr)
        _indicator->setPosition(Vec2(_contentSize.width * _indicatorPositionAsAnchorPoint.x,
            _contentSize.height * _indicatorPositionAsAnchorPoint.y));
}

void PageView::setIndicatorEnabled(bool enabled)
{
    if (enabled == (_indicator != nullptr))
        return;
    if (!enabled) {
        removeProtectedChild(_indicator, true);
        _indicator = nullptr;
        return;
    }
    _indicator = PageViewIndicator::create();
    if (_indicator == nullptr)
        return;
    _indicator->setDirection(_direction);
    addProtectedChild(_indicator, 10000);
    setIndicatorSelectedIndexColor(Color3B(100, 100, 255));
    refreshIndicatorPosition();
}

void PageView::setIndicatorPositionAsAnchorPoint(const Vec2& positionAsAnchorPoint)
{
    _indicatorPositionAsAnchorPoint = positionAsAnchorPoint;
    refreshIndicatorPosition();
}

void PageView::setIndicatorPosition(const Vec2& position)
{
    if (_indicator == nullptr)
        return;
    // Stored as a fraction so the place follows a resize: x 100 in a width of 400 becomes 0.25,
    // and 200 once the view is 800 wide. A zero side gives 0 instead of a division by zero.
    _indicatorPositionAsAnchorPoint = Vec2(_contentSize.width != 0.0f ? position.x / _contentSize.width : 0.0f,
        _contentSize.height != 0.0f ? position.y / _contentSize.height : 0.0f);
    _indicator->setPosition(position);
}

const Vec2& PageView::getIndicatorPosition() const
{
    return _indicator->getPosition();
}

void PageView::setIndicatorSpaceBetweenIndexNodes(float spaceBetweenIndexNodes)
{
    if (_indicator != nullptr)
        _indicator->setSpaceBetweenIndexNodes(spaceBetweenIndexNodes);
}

float PageView::getIndicatorSpaceBetweenIndexNodes() const
{
    return _indicator->getSpaceBetweenIndexNodes();
}

void PageView::setIndicatorSelectedIndexColor(const Color3B& color)
{
    if (_indicator != nullptr)
        _indicator->setSelectedIndexColor(color);
}

const Color3B& PageView::getIndicatorSelectedIndexColor() const
{
    return _indicator->getSelectedIndexColor();
}

void PageView::setIndicatorIndexNodesColor(const Color3B& color)
{
    if (_indicator != nullptr)
        _indicator->setIndexNodesColor(color);
}

const Color3B& PageView::getIndicatorIndexNodesColor() const
{
    return _indicator->getIndexNodesColor();
}

void PageView::setIndicatorIndexNodesScale(float indexNodesScale)
{
    if (_indicator == nullptr)
        return;
    _indicator->setIndexNodesScale(indexNodesScale);
    // The indicator lays its dots out again without moving the mark, so the mark is put back on
    // the current page.
    _indicator->indicate(_currentPageIndex);
}

float PageView::getIndicatorIndexNodesScale() const
{
    return _indicator->getIndexNodesScale();
}

void PageView::setIndicatorIndexNodesTexture(const std::string& texName, Layout::TextureResType texType)
{
    if (_indicator == nullptr)
        return;
    _indicator->setIndexNodesTexture(texName,
        texType == Layout::TextureResType::LOCAL ? PageViewIndicator::TextureResType::LOCAL
                                                 : PageViewIndicator::TextureResType::PLIST);
    _indicator->indicate(_currentPageIndex);
}

// ---------------------------------------------------------------------------------------------
// cloning

Widget* PageView::createCloneInstance()
{
    return PageView::create();
}

void PageView::copySpecialProperties(Widget* widget)
{
    // A widget of another type leaves this view unchanged; not even the list's properties are
    // copied.
    auto* page = dynamic_cast<PageView*>(widget);
    if (page == nullptr)
        return;
    ListView::copySpecialProperties(widget);
    _eventCallback = page->_eventCallback;
    Widget::_eventCallback = page->Widget::_eventCallback;
    _pageViewEventListener = page->_pageViewEventListener;
    _pageViewEventSelector = page->_pageViewEventSelector;
    _currentPageIndex = page->_currentPageIndex;
    _previousPageIndex = page->_previousPageIndex;
    _autoScrollStopEpsilon = page->_autoScrollStopEpsilon;
    _indicatorPositionAsAnchorPoint = page->_indicatorPositionAsAnchorPoint;
    _isTouchBegin = page->_isTouchBegin;
    // The hook captures this, so the clone needs one of its own to report turns for itself and not
    // for the view it was copied from.
    if (_pageViewEventListener != nullptr || _eventCallback)
        installPageTurnHookup();
}

} // namespace engine::ui
