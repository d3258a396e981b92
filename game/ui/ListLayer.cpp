/*
 * Runs a scrolling list on top of the engine's table view, with the rows supplied by a data
 * source. The factories initialise the list first, then attach the source and compute the layout.
 * Rebuilding goes through refreshCells, which recycles the used cells and asks for the visible
 * rows again; returning to the foreground and setting the container offset both end there. A touch
 * passes from onTouchBegan, which clears old button names, to onTouchEnded, which picks the row
 * and reports it to the delegate.
 */
#include "game/ui/ListLayer.h"

#include "anim/Player.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/ListDataSource.h"

#include <cmath>
#include <new>

namespace {

ListLayer* makeList(
    ListLayer* list, engine::extension::TableViewDataSource* source, engine::Size size, ListLayer::Direction direction)
{
    if (list == nullptr)
        return nullptr;
    if (!list->initWithViewSize(size, direction)) {
        // Not yet autoreleased, so the reference from construction has to be given back here.
        list->release();
        return nullptr;
    }
    list->autorelease();
    list->setDataSource(source);
    // The source was attached after init, so the layout is computed now: positions first, then
    // content size, the same order as in refreshCells.
    list->updateCellPositions();
    list->updateContentSize();
    return list;
}

} // namespace

// Subclass access for the factories: the constructor is protected.
class ListLayerFactory : public ListLayer {
public:
    // Stores the inset before makeList initialises the list, so getTopMargin already returns it
    // when the layout is computed.
    static ListLayer* make(float topInset)
    {
        auto* list = new (std::nothrow) ListLayerFactory();
        if (list != nullptr)
            list->_topInset = topInset;
        return list;
    }
};

ListLayer* ListLayer::create(engine::extension::TableViewDataSource* source, engine::Size size, Direction direction)
{
    return makeList(ListLayerFactory::make(0), source, size, direction);
}

ListLayer* ListLayer::create(
    engine::extension::TableViewDataSource* source, engine::Size size, Direction direction, float topInset)
{
    return makeList(ListLayerFactory::make(topInset), source, size, direction);
}

ListLayer::~ListLayer() = default;

bool ListLayer::initWithViewSize(engine::Size size, Direction direction)
{
    if (!engine::extension::TableView::initWithViewSize(size, nullptr))
        return false;
    setVerticalFillOrder(VerticalFillOrder::TOP_DOWN);
    setDirection(direction);
    _eventManager.addListenerWithFlag(
        "event_EnterForeground", [this](engine::EventCustom*) { onEnterForeground(); }, false);
    return true;
}

void ListLayer::onEnterForeground()
{
    // Freed cells are included because they keep their old player until tableCellAtIndex reuses
    // them. This runs before refreshCells, which moves the used cells into the freed list. Cells
    // without a player are skipped.
    for (auto* cells : { &_cellsUsed, &_cellsFreed }) {
        for (engine::extension::TableViewCell* cell : *cells) {
            if (anim::Player* player = getPlayerChild(cell))
                player->clearPartShaders();
        }
    }
    refreshCells();
}

void ListLayer::refreshCells()
{
    for (engine::extension::TableViewCell* cell : _cellsUsed) {
        // The delegate is told before the cell is reset and taken off the container, so it still
        // finds the row intact.
        if (_tableViewDelegate != nullptr)
            _tableViewDelegate->tableCellWillRecycle(this, cell);
        _cellsFreed.pushBack(cell);
        cell->reset();
        if (_container != nullptr && cell->getParent() == _container)
            _container->removeChild(cell, true);
    }
    _indices->clear();
    _cellsUsed.clear();
    updateCellPositions();
    updateContentSize();
    // The scroll handler is what fills the visible range with cells again; an empty list has none
    // to ask for.
    if (rowCount() > 0)
        scrollViewDidScroll(this);
    // The rows may now be fewer or smaller, so the kept offset is pulled back into bounds, without
    // animation.
    relocateContainer(false);
}

// The offset places the bottom of the content, so a change in height would shift the rows seen
// from the top. Example: height 1000 and offset -600 become height 1200 and offset -600 + 1000 -
// 1200 = -800, the same distance from the top. Offset and old height must be read before
// reloadData.
void ListLayer::reloadKeepingTop()
{
    const engine::Vec2 offset = getContentOffset();
    const float oldHeight = getContainer()->getContentSize().height;
    reloadData();
    const float newHeight = getContainer()->getContentSize().height;
    setContentOffset(engine::Vec2(offset.x, offset.y + oldHeight - newHeight), false);
}

// Moves the container directly, then rebuilds the rows for the new place; the relocation at the
// end of refreshCells may still correct an offset that is out of bounds.
void ListLayer::setContainerOffset(const engine::Vec2& offset)
{
    if (_container != nullptr)
        _container->setPosition(offset);
    refreshCells();
}

engine::Vec2 ListLayer::getContainerOffset()
{
    return _container != nullptr ? _container->getPosition() : engine::Vec2::ZERO;
}

engine::Size ListLayer::cellSizeForIndex(std::int64_t index)
{
    return _dataSource != nullptr ? _dataSource->tableCellSizeForIndex(this, index) : engine::Size::ZERO;
}

bool ListLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    const bool claimed = engine::extension::TableView::onTouchBegan(touch, event);
    // Every row forgets its button, not only the one under the touch: a name left on another
    // row would name that row at the end of this touch.
    if (claimed) {
        for (engine::extension::TableViewCell* cell : _cellsUsed)
            if (auto* row = dynamic_cast<ListViewCell*>(cell))
                row->touchedPartName.clear();
    }
    return claimed;
}

// Relies on onTouchBegan having emptied the names of the used rows, so a name found here belongs
// to the current touch.
engine::extension::TableViewCell* ListLayer::rowWithTappedButton() const
{
    for (engine::extension::TableViewCell* cell : _cellsUsed)
        if (auto* row = dynamic_cast<ListViewCell*>(cell); row != nullptr && !row->touchedPartName.empty())
            return row;
    return nullptr;
}

void ListLayer::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    // With moving off, the base does not see the drag, so the touch does not count as moved and
    // its end can still report a row.
    if (touchMoveEnabled)
        engine::extension::TableView::onTouchMoved(touch, event);
}

void ListLayer::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    if (!isVisible())
        return;
    // The delegate may drop the list while handling the tap; this reference keeps it alive until
    // the base handler below has run.
    retain();
    engine::extension::TableViewCell* pressed = _touchedCell;
    _touchedCell = nullptr;
    // NOTE: the row under the touch is found from the row slots, but a row animation may draw
    // outside its slot (rows drawn down from their top edge show in the slot below). A row button
    // hit where it is drawn has already named its own row, so that row is the one touched. A
    // touch that scrolled the list touches no row, whatever its button saw.
    engine::extension::TableViewCell* cell = isTouchMoved() ? nullptr : rowWithTappedButton();
    if (cell == nullptr)
        cell = pressed;
    if (cell != nullptr) {
        engine::Rect box = getBoundingBox();
        // The bounding box is in the parent's space and the touch in world space, so the origin is
        // converted before they are compared. A touch released outside the list reports no row.
        if (_parent != nullptr)
            box.origin = _parent->convertToWorldSpace(box.origin);
        if (box.containsPoint(touch->getLocation()) && _tableViewDelegate != nullptr) {
            auto* source = dynamic_cast<_ListDataSource*>(_dataSource);
            auto* listCell = dynamic_cast<ListViewCell*>(cell);
            // Stored before tableCellTouched is called, so the delegate can read the item from the
            // cell.
            if (source != nullptr && listCell != nullptr && source->hasTouchAreas())
                listCell->touchedItemIndex = source->getTouchAreaIndex(cell->convertToNodeSpace(touch->getLocation()));
            // The highlight belongs to the row pressed by slot, which can differ from the row
            // whose button was hit.
            if (pressed != nullptr)
                _tableViewDelegate->tableCellUnhighlight(this, pressed);
            _tableViewDelegate->tableCellTouched(this, cell);
        }
    }
    engine::extension::ScrollView::onTouchEnded(touch, event);
    release();
}

// Example, vertical, with rows 1 and 2 of heights 80 and 60 and offset -130: boundary 0 is 130
// away, -80 is 50 away and -140 is 10 away, so the result is -140. Row 0's size is not used. A tie
// keeps the earlier boundary, and a positive offset gives 0.
float ListLayer::snapOffset(float offset, bool vertical)
{
    float distance = std::fabs(offset);
    float boundary = 0;
    const std::int64_t count = rowCount();
    for (std::int64_t i = 1; i < count; ++i) {
        const engine::Size size = cellSizeForIndex(i);
        const float next = boundary - (vertical ? size.height : size.width);
        if (std::fabs(offset - next) >= distance)
            break;
        distance = std::fabs(offset - next);
        boundary = next;
    }
    return boundary;
}

void ListLayer::adjustRelocateOffsetX(float& x)
{
    if (snapToCells)
        x = snapOffset(x, false);
}

void ListLayer::adjustRelocateOffsetY(float& y)
{
    if (snapToCells)
        y = snapOffset(y, true);
}

void ListLayer::stopScrolling()
{
    stopScrollAction();
    // A fling runs as a scheduled function and not as an action, so stopping the action alone
    // would leave it moving.
    unschedule(CC_SCHEDULE_SELECTOR(ListLayer::deaccelerateScrolling));
}
