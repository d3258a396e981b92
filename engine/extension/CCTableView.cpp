// The table view: row positions, the visible-row window, cell recycling and cell presses.
#include "engine/extension/CCTableView.h"

#include "engine/core/CCEvent.h"
#include "engine/core/CCLog.h"

#include <algorithm>
#include <new>

namespace engine::extension {

// Gives back an autoreleased cell, or null when allocation or init() fails; a caller that keeps
// the cell without adding it to a node or list must retain it.
TableViewCell* TableViewCell::create()
{
    auto* cell = new (std::nothrow) TableViewCell();
    if (cell != nullptr && cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

TableView* TableView::create()
{
    return create(nullptr, Size::ZERO);
}

TableView* TableView::create(TableViewDataSource* dataSource, Size size)
{
    return create(dataSource, size, nullptr);
}

// The data source is set after init succeeds, and positions are computed before the content size,
// which is read from their last entry. A null source is accepted: rowCount() then gives 0 and the
// table starts empty.
TableView* TableView::create(TableViewDataSource* dataSource, Size size, Node* container)
{
    auto* table = new (std::nothrow) TableView();
    if (table == nullptr || !table->initWithViewSize(size, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->setDataSource(dataSource);
    table->updateCellPositions();
    table->updateContentSize();
    return table;
}

TableView::TableView() = default;

TableView::~TableView()
{
    delete _indices;
    _indices = nullptr;
}

bool TableView::initWithViewSize(Size size, Node* container)
{
    if (!ScrollView::initWithViewSize(size, container))
        return false;
    // The table owns this set through a raw pointer, freed here before a new one is made and again
    // in the destructor.
    delete _indices;
    _indices = new std::set<std::int64_t>();
    _vordering = VerticalFillOrder::BOTTOM_UP;
    setDirection(Direction::VERTICAL);
    // The table is its own scroll delegate, so scroll callbacks land in scrollViewDidScroll, which
    // refreshes the cells and passes the call on to _tableViewDelegate. Replacing the delegate
    // through ScrollView would stop the rows from following the scroll.
    ScrollView::setDelegate(this);
    return true;
}

// A missing source or a negative count reads as 0, so callers can size arrays and loop without
// further checks. The two flags keep each message to one log line, as this runs several times per
// scroll step.
std::int64_t TableView::rowCount()
{
    if (_dataSource == nullptr) {
        if (!_warnedNoSource)
            log("TableView error: no data source; the table shows no rows");
        _warnedNoSource = true;
        return 0;
    }
    const std::int64_t count = _dataSource->numberOfCellsInTableView(this);
    if (count < 0) {
        if (!_warnedNegativeCount)
            log("TableView error: the data source counts %lld rows; taken as none", static_cast<long long>(count));
        _warnedNegativeCount = true;
        return 0;
    }
    return count;
}

// A true result also proves that _dataSource is not null, since rowCount() is 0 without one; the
// callers dereference it on that ground. Row -1, the "no row" value of indexFromOffset, is refused
// without a log line.
bool TableView::isValidRow(std::int64_t idx, const char* operation)
{
    if (idx < -1)
        log("TableView::%s error: row %lld is not a row", operation, static_cast<long long>(idx));
    if (idx < 0)
        return false;
    return idx < rowCount();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (_vordering == order)
        return;
    // Fill order changes the y of every cell, so cells in use must be placed again. With none in
    // use there is nothing to move.
    _vordering = order;
    if (!_cellsUsed.empty())
        reloadData();
}

// scrollViewDidScroll trims from both ends of _cellsUsed and insertCellAtIndex walks it backwards;
// both rely on ascending row order.
void TableView::sortCellsUsed()
{
    std::sort(_cellsUsed.begin(), _cellsUsed.end(),
        [](TableViewCell* a, TableViewCell* b) { return a->getIdx() < b->getIdx(); });
}

// ---------------------------------------------------------------------------------------------
// positions

void TableView::updateCellPositions()
{
    const std::int64_t count = rowCount();
    // One entry more than there are rows: entry i is where row i starts, and the last entry is the
    // total length. Heights 40, 60 and 50 give 0, 40, 100, 150; no rows give a single 0.
    _cellsPositions.assign(static_cast<std::size_t>(count) + 1, 0.0f);
    if (count <= 0)
        return;
    float current = 0.0f;
    for (std::int64_t i = 0; i < count; ++i) {
        _cellsPositions[static_cast<std::size_t>(i)] = current;
        const Size cellSize = _dataSource->tableCellSizeForIndex(this, i);
        current += _direction == Direction::HORIZONTAL ? cellSize.width : cellSize.height;
    }
    _cellsPositions[static_cast<std::size_t>(count)] = current;
}

void TableView::updateContentSize()
{
    Size size = Size::ZERO;
    const std::int64_t count = rowCount();
    // Skips positions too short for the present count, leaving the size zero. Call
    // updateCellPositions first whenever the number of rows changes.
    if (count > 0 && static_cast<std::size_t>(count) < _cellsPositions.size()) {
        const float maxPosition = _cellsPositions[static_cast<std::size_t>(count)];
        if (_direction == Direction::HORIZONTAL)
            size = Size(maxPosition, _viewSize.height);
        else
            size = Size(_viewSize.width, maxPosition);
    }
    setContentSize(size);

    // The offset is set here just when the direction differs from the last one seen, so an
    // ordinary size update keeps the scroll place. reloadData stores -1, which matches no
    // direction, to force it.
    if (_oldDirection != static_cast<int>(_direction)) {
        if (_direction == Direction::HORIZONTAL)
            setContentOffset(Vec2::ZERO);
        else
            setContentOffset(Vec2(0.0f, minContainerOffset().y));
        _oldDirection = static_cast<int>(_direction);
    }
}

Vec2 TableView::rawOffsetFromIndex(std::int64_t idx)
{
    // Positions are read as last computed; an insertion moves cells one row past them.
    if (idx < 0 || static_cast<std::size_t>(idx) >= _cellsPositions.size()) {
        log("TableView::offsetFromIndex error: row %lld is outside the rows", static_cast<long long>(idx));
        return Vec2::ZERO;
    }
    // An idx equal to the old row count is still readable, as it hits the closing entry. An
    // insertion needs this: with three old rows, the cell of row 2 moves to row 3 and reads entry
    // 3.
    const float position = _cellsPositions[static_cast<std::size_t>(idx)];
    return _direction == Direction::HORIZONTAL ? Vec2(position, 0.0f) : Vec2(0.0f, position);
}

Vec2 TableView::offsetFromIndex(std::int64_t idx)
{
    Vec2 offset = rawOffsetFromIndex(idx);
    if (idx < 0 || static_cast<std::size_t>(idx) >= _cellsPositions.size() || _dataSource == nullptr)
        return offset;
    // Positions count from the first row, while y grows upwards from the container's bottom, so
    // the value is mirrored and the cell's own height taken off to reach its lower edge. With
    // heights 40, 60, 50 and a container of 150, row 1 gets 150 - 40 - 60 = 50.
    if (_vordering == VerticalFillOrder::TOP_DOWN) {
        const Size cellSize = _dataSource->tableCellSizeForIndex(this, idx);
        const float height = _container != nullptr ? _container->getContentSize().height : 0.0f;
        offset.y = height - offset.y - cellSize.height;
    }
    return offset;
}

std::int64_t TableView::rawIndexFromOffset(const Vec2& offset)
{
    // Never search past the positions last computed, whatever the data source says now.
    const std::int64_t count = std::min(rowCount(), static_cast<std::int64_t>(_cellsPositions.size()) - 1);
    if (count < 1)
        return 0;
    const float search = _direction == Direction::HORIZONTAL ? offset.x : offset.y;
    std::int64_t low = 0;
    std::int64_t high = count - 1;
    // Binary search over the row spans, both ends included, so a shared edge belongs to whichever
    // row is probed first. With positions 0, 40, 100, 150, a search for 100 probes row 1 (40 to
    // 100) and returns it, not row 2.
    while (high >= low) {
        const std::int64_t index = low + (high - low) / 2;
        const float cellStart = _cellsPositions[static_cast<std::size_t>(index)];
        const float cellEnd = _cellsPositions[static_cast<std::size_t>(index + 1)];
        if (search >= cellStart && search <= cellEnd)
            return index;
        if (search < cellStart)
            high = index - 1;
        else
            low = index + 1;
    }
    // Before the first row, low never leaves 0 and the answer is row 0. Past the last row, low
    // ends at count and the answer is -1, which scrollViewDidScroll turns into the last row.
    return low <= 0 ? 0 : -1;
}

std::int64_t TableView::indexFromOffset(Vec2 offset)
{
    const std::int64_t maxIdx = rowCount() - 1;
    if (_vordering == VerticalFillOrder::TOP_DOWN)
        offset.y = (_container != nullptr ? _container->getContentSize().height : 0.0f) - offset.y;
    std::int64_t index = rawIndexFromOffset(offset);
    if (index != -1) {
        index = std::max<std::int64_t>(0, index);
        // Matters for an empty table: the raw search answers 0 there, but maxIdx is -1, so the
        // result becomes -1.
        if (index > maxIdx)
            index = -1;
    }
    return index;
}

// ---------------------------------------------------------------------------------------------
// cells

void TableView::setIndexForCell(std::int64_t idx, TableViewCell* cell)
{
    // offsetFromIndex gives the cell's lower left corner, so the anchor has to be there too.
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

// The cell must already have its row number, because _indices records getIdx() here. It goes to
// the back of _cellsUsed whatever its row, and the dirty flag has the next scroll pass sort the
// list.
void TableView::addCellIfNecessary(TableViewCell* cell)
{
    if (_container != nullptr && cell->getParent() != _container)
        _container->addChild(cell);
    _cellsUsed.pushBack(cell);
    _indices->insert(cell->getIdx());
    _isUsedCellsDirty = true;
}

void TableView::moveCellOutOfSight(TableViewCell* cell)
{
    if (_tableViewDelegate != nullptr)
        _tableViewDelegate->tableCellWillRecycle(this, cell);
    // The cell joins the freed list before it leaves the used one, so that a list holds it
    // throughout. Its row number is read for _indices before reset() is called.
    _cellsFreed.pushBack(cell);
    _cellsUsed.eraseObject(cell);
    _isUsedCellsDirty = true;
    _indices->erase(cell->getIdx());
    cell->reset();
    if (_container != nullptr && cell->getParent() == _container)
        _container->removeChild(cell, true);
}

TableViewCell* TableView::dequeueCell()
{
    if (_cellsFreed.empty())
        return nullptr;
    TableViewCell* cell = _cellsFreed.at(0);
    // Retained across the erase, which drops the list's hold on the cell; the autorelease then
    // balances it. The caller gets a live cell that goes away by itself if not used.
    cell->retain();
    _cellsFreed.erase(0);
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(std::int64_t idx)
{
    // The set answers quickly for rows without a cell; the list is walked just for rows that have
    // one.
    if (_indices->find(idx) == _indices->end())
        return nullptr;
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() == idx)
            return cell;
    }
    return nullptr;
}

void TableView::updateCellAtIndex(std::int64_t idx)
{
    if (!isValidRow(idx, "updateCellAtIndex"))
        return;
    // The old cell is recycled before the source is asked, so the source can get it back through
    // dequeueCell.
    if (TableViewCell* old = cellAtIndex(idx))
        moveCellOutOfSight(old);
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    // The row stays out of _indices, so later scroll passes ask for it again while it is in the
    // window.
    if (cell == nullptr) {
        log("TableView::updateCellAtIndex error: the data source gave no cell for row %lld",
            static_cast<long long>(idx));
        return;
    }
    setIndexForCell(idx, cell);
    addCellIfNecessary(cell);
}

void TableView::insertCellAtIndex(std::int64_t idx)
{
    // The data source must already count the new row: appending to three rows passes idx 3, which
    // is valid once the source reports four.
    if (!isValidRow(idx, "insertCellAtIndex"))
        return;
    if (cellAtIndex(idx) != nullptr) {
        // Highest first, so that two cells never claim one row on the way.
        sortCellsUsed();
        // With cells 3, 4, 5 and an insertion at 4, cell 5 becomes 6, then 4 becomes 5, and 3
        // stays.
        for (auto it = _cellsUsed.rbegin(); it != _cellsUsed.rend() && (*it)->getIdx() >= idx; ++it)
            setIndexForCell((*it)->getIdx() + 1, *it);
    }
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    if (cell == nullptr) {
        log("TableView::insertCellAtIndex error: the data source gave no cell for row %lld",
            static_cast<long long>(idx));
    } else {
        setIndexForCell(idx, cell);
        addCellIfNecessary(cell);
    }
    // Renumbering does not touch _indices, so the set is rebuilt from the cells themselves.
    _indices->clear();
    for (TableViewCell* used : _cellsUsed)
        _indices->insert(used->getIdx());
    updateCellPositions();
    updateContentSize();
}

void TableView::removeCellAtIndex(std::int64_t idx)
{
    if (!isValidRow(idx, "removeCellAtIndex"))
        return;
    TableViewCell* cell = cellAtIndex(idx);
    if (cell == nullptr)
        return;
    moveCellOutOfSight(cell);
    _indices->erase(idx);
    // Recomputed before the renumbering, because setIndexForCell reads these positions for the
    // lowered rows. Removing row 2 from cells 1 to 4 turns 3 into 2 and 4 into 3.
    updateCellPositions();
    sortCellsUsed();
    for (TableViewCell* used : _cellsUsed) {
        if (used->getIdx() > idx)
            setIndexForCell(used->getIdx() - 1, used);
    }
    _indices->clear();
    for (TableViewCell* used : _cellsUsed)
        _indices->insert(used->getIdx());
}

void TableView::reloadData()
{
    _oldDirection = -1;
    // Does the work of moveCellOutOfSight inline, since that method erases from _cellsUsed and
    // would break this loop. The list is cleared once the loop is done.
    for (TableViewCell* cell : _cellsUsed) {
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
    if (rowCount() > 0)
        scrollViewDidScroll(this);
}

// Finds the first and last row in view, recycles cells outside that window, then asks for the
// missing ones. Recycling comes first so that the freed cells can serve the new rows.
void TableView::scrollViewDidScroll(ScrollView* /*view*/)
{
    const std::int64_t count = rowCount();
    if (count == 0 || _container == nullptr)
        return;

    if (_isUsedCellsDirty) {
        _isUsedCellsDirty = false;
        sortCellsUsed();
    }
    if (_tableViewDelegate != nullptr)
        _tableViewDelegate->scrollViewDidScroll(this);

    const Vec2 offset = getContentOffset();
    const float scaleX = _container->getScaleX();
    const float scaleY = _container->getScaleY();
    const float viewHeight = _viewSize.height / scaleY;

    // The container's offset is the negative of the scrolled distance. At scale 1, with a view of
    // 100, a container of 150 filled top down and offset y -50, start.y is 150 and end.y is 50.
    // indexFromOffset mirrors them to 0 and 100, which gives rows 0 and 1 for heights 40, 60, 50.
    Vec2 start(-offset.x, _vordering == VerticalFillOrder::TOP_DOWN ? viewHeight - offset.y : -offset.y);
    std::int64_t startIdx = indexFromOffset(start);
    if (startIdx == -1)
        startIdx = count - 1;

    Vec2 end(_viewSize.width / scaleX - offset.x,
        _vordering == VerticalFillOrder::TOP_DOWN ? start.y - viewHeight : start.y + viewHeight);
    std::int64_t endIdx = indexFromOffset(end);
    if (endIdx == -1)
        endIdx = count - 1;

    // Ascending order lets each trim stop at the first cell still in the window. For rows 3 to 7
    // and cells 1 to 9, this loop drops 1 and 2, and the next one drops 9 and 8.
    while (!_cellsUsed.empty() && _cellsUsed.front()->getIdx() < startIdx)
        moveCellOutOfSight(_cellsUsed.front());

    const std::int64_t maxIdx = std::max<std::int64_t>(count - 1, 0);
    while (!_cellsUsed.empty()) {
        const std::int64_t idx = _cellsUsed.back()->getIdx();
        if (idx > maxIdx || idx <= endIdx)
            break;
        moveCellOutOfSight(_cellsUsed.back());
    }

    for (std::int64_t i = startIdx; i <= endIdx; ++i) {
        if (_indices->find(i) == _indices->end())
            updateCellAtIndex(i);
    }
}

// ---------------------------------------------------------------------------------------------
// touches

bool TableView::onTouchBegan(Touch* touch, Event* event)
{
    // A hidden ancestor hides the table as well, so the whole parent chain is checked before the
    // scroll view can take the touch.
    for (Node* c = this; c != nullptr; c = c->getParent()) {
        if (!c->isVisible())
            return false;
    }
    const bool claimed = ScrollView::onTouchBegan(touch, event);

    // The delegate may remove the table from its parent; it lives until this handler returns.
    retain();
    // Counted after the base class has handled the touch. One finger starts a press on the cell
    // beneath it; a further finger abandons the press, ending its highlight without a tap.
    if (_touches.size() == 1) {
        std::int64_t index = -1;
        if (_container != nullptr)
            index = indexFromOffset(_container->convertTouchToNodeSpace(touch));
        _touchedCell = index == -1 ? nullptr : cellAtIndex(index);
        if (_touchedCell != nullptr && _tableViewDelegate != nullptr)
            _tableViewDelegate->tableCellHighlight(this, _touchedCell);
    } else if (_touchedCell != nullptr) {
        TableViewCell* cell = _touchedCell;
        _touchedCell = nullptr;
        if (_tableViewDelegate != nullptr)
            _tableViewDelegate->tableCellUnhighlight(this, cell);
    }
    release();
    return claimed;
}

void TableView::onTouchMoved(Touch* touch, Event* event)
{
    retain();
    ScrollView::onTouchMoved(touch, event);
    // The base handler runs first because it updates isTouchMoved(). A finger that stays below the
    // drag threshold keeps its press; a real drag ends it. _touchedCell is cleared before the
    // delegate is called, so a nested call finds no press left to end.
    if (_touchedCell != nullptr && isTouchMoved()) {
        TableViewCell* cell = _touchedCell;
        _touchedCell = nullptr;
        if (_tableViewDelegate != nullptr)
            _tableViewDelegate->tableCellUnhighlight(this, cell);
    }
    release();
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    if (!isVisible())
        return;
    retain();
    if (_touchedCell != nullptr) {
        TableViewCell* cell = _touchedCell;
        _touchedCell = nullptr;
        // The bounding box is in the parent's space while the touch location is in world points,
        // so the origin is converted before the two are compared.
        Rect bb = getBoundingBox();
        if (_parent != nullptr)
            bb.origin = _parent->convertToWorldSpace(bb.origin);
        if (_tableViewDelegate != nullptr) {
            // A press released outside the table is abandoned: its highlight still ends.
            _tableViewDelegate->tableCellUnhighlight(this, cell);
            if (bb.containsPoint(touch->getLocation()))
                _tableViewDelegate->tableCellTouched(this, cell);
        }
    }
    ScrollView::onTouchEnded(touch, event);
    release();
}

void TableView::onTouchCancelled(Touch* touch, Event* event)
{
    retain();
    ScrollView::onTouchCancelled(touch, event);
    // A cancelled touch ends the highlight but never reports the cell as touched.
    if (_touchedCell != nullptr) {
        TableViewCell* cell = _touchedCell;
        _touchedCell = nullptr;
        if (_tableViewDelegate != nullptr)
            _tableViewDelegate->tableCellUnhighlight(this, cell);
    }
    release();
}

} // namespace engine::extension
