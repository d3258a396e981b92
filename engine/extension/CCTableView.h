#pragma once
// engine::extension::TableView: a scroll view whose content is a column (or row) of cells, one per
// data row. Only the rows inside the view have cells; the others are recycled for reuse.
//
// Every container movement -> scrollViewDidScroll -> rows [startIdx, endIdx] from the offset ->
// cells of rows outside recycled (tableCellWillRecycle, cellsFreed) -> missing rows asked of the
// data source (tableCellAtIndex, usually through dequeueCell).
// Thread note: main thread only.
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/CCVector.h"
#include "engine/extension/CCScrollView.h"
#include "engine/scene/CCNode.h"

namespace engine::extension {

class TableView;

class TableViewCell : public Node {
public:
    static TableViewCell* create();

    TableViewCell() = default;
    ~TableViewCell() override = default;
    TableViewCell(const TableViewCell&) = delete;
    TableViewCell& operator=(const TableViewCell&) = delete;

    // -1 while the cell shows no row.
    std::int64_t getIdx() const { return _idx; }
    void setIdx(std::int64_t idx) { _idx = idx; }
    void reset() { _idx = -1; }

private:
    std::int64_t _idx = -1;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { }
    // The cell still carries the index of the row it leaves.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { }
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, std::int64_t idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return Size::ZERO; }
    virtual TableViewCell* tableCellAtIndex(TableView* table, std::int64_t idx) = 0;
    virtual std::int64_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableView : public ScrollView, public ScrollViewDelegate {
public:
    enum class VerticalFillOrder { TOP_DOWN = 0, BOTTOM_UP = 1 };

    static TableView* create();
    static TableView* create(TableViewDataSource* dataSource, Size size);
    static TableView* create(TableViewDataSource* dataSource, Size size, Node* container);

    TableView();
    ~TableView() override;
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    [[nodiscard]] bool initWithViewSize(Size size, Node* container = nullptr);

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override { }

    TableViewDataSource* getDataSource() { return _dataSource; }
    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDelegate* getDelegate() { return _tableViewDelegate; }
    void setDelegate(TableViewDelegate* delegate) { _tableViewDelegate = delegate; }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _vordering; }

    void updateCellAtIndex(std::int64_t idx);
    void insertCellAtIndex(std::int64_t idx);
    void removeCellAtIndex(std::int64_t idx);
    void reloadData();
    // A recycled cell (the oldest first), autoreleased; null when none waits.
    TableViewCell* dequeueCell();
    TableViewCell* cellAtIndex(std::int64_t idx);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void updateCellPositions();
    void updateContentSize();
    Vec2 offsetFromIndex(std::int64_t idx);
    Vec2 rawOffsetFromIndex(std::int64_t idx);
    std::int64_t indexFromOffset(Vec2 offset);
    std::int64_t rawIndexFromOffset(const Vec2& offset);
    void moveCellOutOfSight(TableViewCell* cell);
    void setIndexForCell(std::int64_t idx, TableViewCell* cell);
    void addCellIfNecessary(TableViewCell* cell);

    // For tests and subclasses that inspect recycling.
    const Vector<TableViewCell*>& getCellsUsed() const { return _cellsUsed; }
    const Vector<TableViewCell*>& getCellsFreed() const { return _cellsFreed; }

protected:
    // The data source's row count; 0 (with one log line) without a data source or for a negative
    // count.
    std::int64_t rowCount();
    // A row the data source may be asked about: 0 <= idx < count.
    bool isValidRow(std::int64_t idx, const char* operation);
    void sortCellsUsed();

    TableViewCell* _touchedCell = nullptr;
    VerticalFillOrder _vordering = VerticalFillOrder::BOTTOM_UP;
    std::set<std::int64_t>* _indices = nullptr;
    std::vector<float> _cellsPositions;
    Vector<TableViewCell*> _cellsUsed;
    Vector<TableViewCell*> _cellsFreed;
    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableViewDelegate = nullptr;
    int _oldDirection = -1;
    bool _isUsedCellsDirty = false;
    bool _warnedNoSource = false;
    bool _warnedNegativeCount = false;
};

} // namespace engine::extension
