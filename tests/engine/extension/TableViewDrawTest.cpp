// A TOP_DOWN table on screen: its rows in order from the top, clipped to the view.
#include "engine/extension/CCTableView.h"

#include <gtest/gtest.h>

#include "engine/scene/CCLayer.h"
#include "tests/engine/scene/SceneGLFixture.h"

using namespace engine;
using engine::extension::TableView;
using engine::extension::TableViewCell;
using testsupport::Rgba;

namespace {

// Row i is a 100 x 20 box of colour i: red, green, blue, then again.
class ColourRows : public engine::extension::TableViewDataSource {
public:
    Size tableCellSizeForIndex(TableView*, std::int64_t) override { return Size(100, 20); }
    TableViewCell* tableCellAtIndex(TableView* table, std::int64_t idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (cell == nullptr)
            cell = TableViewCell::create();
        cell->removeAllChildren();
        static const Color4B colours[] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 } };
        LayerColor* box = LayerColor::create(colours[idx % 3], 100, 20);
        cell->addChild(box);
        return cell;
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return 10; }
};

class TableViewDrawTest : public scenetest::SceneGLTest { };

TEST_F(TableViewDrawTest, TopDownRowsInOrderFromTheTop)
{
    ColourRows rows;
    TableView* table = TableView::create(&rows, Size(100, 50));
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->setPosition(100, 100);
    table->setClippingToBounds(false); // the fixture's projection is in pixels, not the view's points
    table->reloadData();
    drawNode(table);
    constexpr Rgba red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, blue { 0, 0, 255, 255 };
    // The view shows 50 points: row 0 at y 130..150, row 1 at 110..130, row 2 at 90..110 (past the
    // bottom edge of the view, unclipped here).
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), { { 150, 145, red }, { 150, 120, green }, { 150, 105, blue } }));
}

} // namespace
