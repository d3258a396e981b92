// The table view: row search, fill orders, reload, insertion and removal, recycling, cell presses,
// and what a faulty data source or caller gets.
#include "engine/extension/CCTableView.h"

#include "tests/engine/extension/ExtensionTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;
using engine::extension::TableView;
using engine::extension::TableViewCell;
using extensiontest::kThresholdPoints;

// Rows of the given heights (a 100-point wide column); records what the table asks and tells.
class Rows : public engine::extension::TableViewDataSource, public engine::extension::TableViewDelegate {
public:
    std::vector<float> heights;
    std::int64_t countOverride = -2; // -2: heights.size()
    bool nullCells = false;
    std::vector<std::string> log;
    std::vector<TableViewCell*> made;
    std::function<void(TableView*)> onTouched;

    Size tableCellSizeForIndex(TableView*, std::int64_t idx) override
    {
        return Size(100, heights[static_cast<std::size_t>(idx)]);
    }
    TableViewCell* tableCellAtIndex(TableView* table, std::int64_t idx) override
    {
        if (nullCells)
            return nullptr;
        TableViewCell* cell = table->dequeueCell();
        if (cell == nullptr) {
            cell = TableViewCell::create();
            made.push_back(cell);
        }
        return cell;
    }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return countOverride != -2 ? countOverride : static_cast<std::int64_t>(heights.size());
    }
    void tableCellTouched(TableView* table, TableViewCell* cell) override
    {
        log.push_back("touched " + std::to_string(cell->getIdx()));
        if (onTouched)
            onTouched(table);
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override
    {
        log.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override
    {
        log.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override
    {
        log.push_back("recycle " + std::to_string(cell->getIdx()));
    }
};

class TableViewTest : public extensiontest::ExtensionTest {
protected:
    // A 100 x 100 table at (50, 50) over `count` rows of 20 points.
    TableView* makeTable(int count, TableView::VerticalFillOrder order = TableView::VerticalFillOrder::TOP_DOWN)
    {
        rows.heights.assign(static_cast<std::size_t>(count), 20.0f);
        TableView* table = TableView::create(&rows, Size(100, 100));
        table->setDelegate(&rows);
        table->setPosition(50, 50);
        table->setVerticalFillOrder(order);
        root->addChild(table);
        table->reloadData();
        rows.log.clear();
        return table;
    }
    static std::vector<std::int64_t> usedRows(TableView* table)
    {
        std::vector<std::int64_t> out;
        for (TableViewCell* cell : table->getCellsUsed())
            out.push_back(cell->getIdx());
        std::sort(out.begin(), out.end());
        return out;
    }
    Rows rows;
};

TEST_F(TableViewTest, RowSearchIsInclusiveAtBothEndsAndClampsOutside)
{
    TableView* table = makeTable(0, TableView::VerticalFillOrder::BOTTOM_UP);
    rows.heights = { 10, 20, 30 }; // boundaries 0, 10, 30, 60
    table->reloadData();
    struct Case {
        float y;
        std::int64_t raw;
        std::int64_t index;
    };
    const Case cases[] = {
        { -5, 0, 0 }, // before the start
        { 0, 0, 0 }, { 5, 0, 0 }, { 10, 1, 1 }, // on a boundary: the first row the search meets that holds it
        { 10.5f, 1, 1 }, { 30, 1, 1 }, // a boundary met first as row 1's end
        { 45, 2, 2 }, { 60, 2, 2 }, { 61, -1, -1 }, // past the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table->rawIndexFromOffset(Vec2(0, c.y)), c.raw) << c.y;
        EXPECT_EQ(table->indexFromOffset(Vec2(0, c.y)), c.index) << c.y;
    }
    EXPECT_EQ(table->rawOffsetFromIndex(2), Vec2(0, 30));
}

TEST_F(TableViewTest, TopDownPutsRowZeroAtTheTop)
{
    TableView* table = makeTable(10);
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(100, 200));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100)) << "the top end is shown";
    EXPECT_EQ(usedRows(table), (std::vector<std::int64_t> { 0, 1, 2, 3, 4 }));
    for (TableViewCell* cell : table->getCellsUsed())
        EXPECT_EQ(cell->getPosition(), Vec2(0, 200 - 20.0f * static_cast<float>(cell->getIdx() + 1)));
    // From the top, row 5 in the container is at y 80..100.
    EXPECT_EQ(table->indexFromOffset(Vec2(0, 190)), 0);
    EXPECT_EQ(table->indexFromOffset(Vec2(0, 85)), 5);
    EXPECT_EQ(table->indexFromOffset(Vec2(0, -5)), -1) << "below the last row";
}

TEST_F(TableViewTest, ScrollingRecyclesRowsThatLeaveAndReloadReturnsToStart)
{
    TableView* table = makeTable(10);
    table->setContentOffset(Vec2(0, -40)); // rows 2..7 visible
    EXPECT_EQ(usedRows(table), (std::vector<std::int64_t> { 2, 3, 4, 5, 6, 7 }));
    EXPECT_LE(rows.made.size(), 7u) << "recycled cells serve the new rows";

    rows.log.clear();
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));
    EXPECT_EQ(usedRows(table), (std::vector<std::int64_t> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(rows.log.front(), "recycle 2");
}

TEST_F(TableViewTest, DequeueHandsOutTheOldestRecycledCellFirst)
{
    TableView* table = makeTable(10);
    const std::vector<TableViewCell*> before(table->getCellsUsed().begin(), table->getCellsUsed().end());
    const std::size_t waiting = table->getCellsFreed().size();
    rows.heights.clear();
    table->reloadData();
    const auto& freed = table->getCellsFreed();
    ASSERT_EQ(freed.size(), waiting + before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(freed.at(static_cast<ssize_t>(waiting + i)), before[i]) << "in the order they were in use";
    for (TableViewCell* cell : freed)
        EXPECT_EQ(cell->getIdx(), -1);
    TableViewCell* oldest = freed.at(0);
    TableViewCell* next = freed.at(1);
    EXPECT_EQ(table->dequeueCell(), oldest);
    EXPECT_EQ(table->dequeueCell(), next);
}

TEST_F(TableViewTest, InsertAndRemoveShiftTheRowsAfter)
{
    TableView* table = makeTable(10);
    TableViewCell* row1 = table->cellAtIndex(1);
    TableViewCell* row2 = table->cellAtIndex(2);
    ASSERT_NE(row2, nullptr);

    rows.heights.push_back(20);
    table->insertCellAtIndex(1);
    EXPECT_EQ(row1->getIdx(), 2);
    EXPECT_EQ(row2->getIdx(), 3);
    EXPECT_NE(table->cellAtIndex(1), row1);
    EXPECT_EQ(table->getContainer()->getContentSize().height, 220.0f);

    rows.heights.pop_back();
    TableViewCell* inserted = table->cellAtIndex(1);
    table->removeCellAtIndex(1);
    EXPECT_EQ(inserted->getIdx(), -1);
    EXPECT_EQ(row1->getIdx(), 1);
    EXPECT_EQ(row2->getIdx(), 2);
    EXPECT_EQ(table->cellAtIndex(2), row2);
    EXPECT_EQ(row2->getPosition(), Vec2(0, 220 - 60)) << "placed as computed before the size is updated";
}

TEST_F(TableViewTest, FaultyCallsAndSourcesPlaceNothing)
{
    TableView* table = makeTable(3);
    const auto used = usedRows(table);
    table->updateCellAtIndex(-5);
    table->insertCellAtIndex(-5);
    table->removeCellAtIndex(-5);
    table->updateCellAtIndex(3);
    EXPECT_EQ(usedRows(table), used);
    EXPECT_EQ(table->offsetFromIndex(99), Vec2::ZERO);
    EXPECT_EQ(table->offsetFromIndex(-1), Vec2::ZERO);

    rows.nullCells = true;
    table->reloadData();
    EXPECT_TRUE(table->getCellsUsed().empty());

    rows.nullCells = false;
    rows.countOverride = -4;
    table->reloadData();
    EXPECT_TRUE(table->getCellsUsed().empty());
    EXPECT_EQ(table->getContainer()->getContentSize(), Size::ZERO);

    // Rows counted that were never positioned are not searched.
    rows.countOverride = 50;
    EXPECT_GE(table->indexFromOffset(Vec2(0, 500)), -1);

    TableView* bare = TableView::create();
    ASSERT_NE(bare, nullptr);
    bare->reloadData();
    bare->updateCellAtIndex(0);
    EXPECT_TRUE(bare->getCellsUsed().empty());
}

TEST_F(TableViewTest, EmptyTableHasNoCellsAndNoNotification)
{
    TableView* table = makeTable(0);
    EXPECT_EQ(table->getContainer()->getContentSize(), Size::ZERO);
    table->setContentOffset(Vec2(0, 5));
    EXPECT_TRUE(rows.log.empty());
}

// Presses on a table at (50, 50) of 100 x 100, row 0 at the top (y 130..150 in the world).
TEST_F(TableViewTest, PressesReachTheDelegate)
{
    struct Case {
        const char* name;
        std::vector<std::string> expected;
        void (*play)(TableView*, TableViewTest*, engine::Touch*);
    };
    const Case cases[] = {
        { "tap", { "highlight 0", "unhighlight 0", "touched 0" },
            [](TableView* t, TableViewTest*, engine::Touch* touch) { t->onTouchEnded(touch, nullptr); } },
        { "drag past the threshold", { "highlight 0", "unhighlight 0" },
            [](TableView* t, TableViewTest*, engine::Touch* touch) {
                moveTo(touch, 100, 140 - kThresholdPoints - 1);
                t->onTouchMoved(touch, nullptr);
                t->onTouchEnded(touch, nullptr);
            } },
        { "second finger", { "highlight 0", "unhighlight 0" },
            [](TableView* t, TableViewTest* test, engine::Touch* touch) {
                t->onTouchBegan(test->touchAt(1, 120, 100), nullptr);
                t->onTouchEnded(touch, nullptr);
            } },
        { "release outside", { "highlight 0", "unhighlight 0" },
            [](TableView* t, TableViewTest*, engine::Touch* touch) {
                moveTo(touch, 100, 140 + 2); // less than the threshold, but off the table
                t->onTouchMoved(touch, nullptr);
                moveTo(touch, 300, 140);
                t->onTouchEnded(touch, nullptr);
            } },
        { "cancel", { "highlight 0", "unhighlight 0" },
            [](TableView* t, TableViewTest*, engine::Touch* touch) { t->onTouchCancelled(touch, nullptr); } },
    };
    for (const Case& c : cases) {
        TableView* table = makeTable(10);
        engine::Touch* touch = touchAt(0, 100, 140);
        ASSERT_TRUE(table->onTouchBegan(touch, nullptr)) << c.name;
        c.play(table, this, touch);
        EXPECT_EQ(rows.log, c.expected) << c.name;
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, TableSurvivesBeingRemovedInsideTouched)
{
    TableView* table = makeTable(10);
    rows.onTouched = [](TableView* t) { t->removeFromParent(); };
    table->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    table->release(); // the parent holds the only reference now
    engine::Touch* touch = touchAt(0, 100, 140);
    ASSERT_TRUE(table->onTouchBegan(touch, nullptr));
    table->onTouchEnded(touch, nullptr);
    EXPECT_EQ(rows.log.back(), "touched 0");
    EXPECT_EQ(root->getChildrenCount(), 0);
}

} // namespace
