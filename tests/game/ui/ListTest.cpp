// Lists: rows built by the data source as they scroll into view, tapped-part names, snapping,
// refresh keeping the offset, and lists hung on a window's anchor part.
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiListBaseDialog.h"

#include "anim/CustomSprite.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCScene.h"
#include "game/ui/ListTouch.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Rows of 100 points; each row animation has a button "button_all_get_1" and a missing one.
// "set_row" draws up from the row's bottom edge, "set_row_down" down from its top edge.
const char* kRows = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "set_row", "parts": [{"name": "root"}, {"name": "button_all_get_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "set_row", "frames": 2, "initial": {"button_all_get_1": {"x": 200, "y": 30}}},
     {"name": "set_row_down", "frames": 2, "initial": {"button_all_get_1": {"x": 200, "y": -70}}}]},
  {"name": "screen", "parts": [{"name": "root"}, {"name": "anc_list_item"}, {"name": "scroll_area"}],
   "animations": [{"name": "s", "frames": 1, "initial": {"scroll_area": {"sizeX": 300, "sizeY": 500}}}]}]})";

// Records what the list asks of it. A row that is built again overwrites its entry in players, so
// that map holds the player of the latest build only.
class RowSource : public _ListDataSource {
public:
    explicit RowSource(std::int64_t count)
        : rows(count)
    {
    }
    // With rows 100 high and a view 500 high, five rows fill the view and the content height is
    // 100 times the row count.
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(300, 100); }
    std::int64_t numberOfCellsInTableView(TableView*) override { return rows; }
    std::string getDataKey() const override { return "ui_rows"; }
    // Both forms put the button in the same place: 70 below the top edge of a 100-point row is 30
    // above its bottom edge. The flag has to be set before the list is made, because making the
    // list already builds rows.
    std::string getAnimeKey() const override { return drawnDown ? "set_row/set_row_down" : "set_row/set_row"; }
    // The second name has no part in kRows, so every row built here also covers a listed button
    // that the animation lacks.
    void getButtonNames(std::vector<const char*>& names) const override
    {
        names.push_back("button_all_get_1");
        names.push_back("button_missing");
    }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        // A row seen for the first time starts from the zero that the map inserts, so the count is
        // the number of builds of that row.
        ++setups[index];
        players[index] = player;
    }
    // Tests change this while a list exists; they call refreshCells afterwards to make the list
    // take up the new count.
    std::int64_t rows;
    bool drawnDown = false;
    // Reading with [] inserts a zero entry, so a check on size() must come before checks on single
    // rows.
    std::map<std::int64_t, int> setups;
    std::map<std::int64_t, anim::Player*> players;
};

class ListTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A failed assertion or a skip in the base SetUp leaves only that function, so it has to
        // be tested here before registry() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_rows", kRows)), "ui_rows");
    }
    // The sources passed here live on the stack of the test, unlike those handed to a window,
    // which are made with new.
    ListLayer* makeList(RowSource& source)
    {
        ListLayer* list = ListLayer::create(&source, engine::Size(300, 500), ListLayer::Direction::VERTICAL);
        root->addChild(list);
        return list;
    }
};

TEST_F(ListTest, VisibleRowsAreBuiltAndRebuiltWhenTheyScrollBackIn)
{
    RowSource source(20);
    ListLayer* list = makeList(source); // the factory fills the view
    // 500 / 100 gives rows 0 to 4; the other 15 have no entry at all.
    EXPECT_EQ(source.setups.size(), 5u);
    EXPECT_EQ(source.setups[0], 1);
    anim::Player* first = source.players[0];
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getPart("button_all_get_1"), nullptr);
    EXPECT_EQ(getPlayerChild(list->cellAtIndex(0)), first);

    // Row 0 at the top: the container offset of the first rows is the minimum.
    const float top = list->getContainerOffset().y;
    EXPECT_FLOAT_EQ(top, 500 - 2000);
    // -1500 + 1000 = -500 moves ten whole rows past the top edge. Rows 5 to 9 are jumped over and
    // never come into view.
    list->setContainerOffset(engine::Vec2(0, top + 1000)); // rows 10-14
    // A row outside the view has no cell, so callers must expect null for an index that is
    // otherwise valid.
    EXPECT_EQ(list->cellAtIndex(0), nullptr);
    EXPECT_EQ(source.setups[12], 1);
    list->setContainerOffset(engine::Vec2(0, top));
    // The return to the top sets row 0 up a second time, so setupCell must be able to run
    // repeatedly for one index.
    EXPECT_EQ(source.setups[0], 2);
    EXPECT_EQ(source.setups[5], 0);
    EXPECT_NE(source.players[0], nullptr);
}

// The raw offset is what survives, not the row at the top. At -700 the first visible row is 8 of
// 20 (-1500 + 800) but 18 of 30 (-2500 + 1800).
TEST_F(ListTest, RefreshKeepsTheOffsetClampedToTheNewBounds)
{
    RowSource source(20);
    ListLayer* list = makeList(source);
    list->refreshCells();
    list->setContainerOffset(engine::Vec2(0, -700));
    source.rows = 30;
    list->refreshCells();
    // Thirty rows allow offsets from 500 - 3000 = -2500 to 0, so -700 stays as it is.
    EXPECT_FLOAT_EQ(list->getContainerOffset().y, -700);
    source.rows = 8; // content 800: the offset must lie in [-300, 0]
    list->refreshCells();
    EXPECT_FLOAT_EQ(list->getContainerOffset().y, -300);
}

// Offsets go to the nearest multiple of 100: -230 to -200, -260 to -300. The last case, -990, ends
// at -900 and not -1000, since the tenth row's edge lies at 9 * 100. It is also beyond the scroll
// minimum of -500, which shows that this step does not clamp to the scroll range.
TEST_F(ListTest, SnappingSettlesOnTheNearestCellBoundary)
{
    RowSource source(10);
    ListLayer* list = makeList(source);
    struct Case {
        float offset;
        float snapped;
    };
    for (const Case& c : { Case { -230, -200 }, Case { -260, -300 }, Case { -40, 0 }, Case { -990, -900 } }) {
        // The offset is changed in place. The first call must leave it alone, so the second call
        // starts from the same value.
        float y = c.offset;
        list->adjustRelocateOffsetY(y);
        EXPECT_FLOAT_EQ(y, c.offset) << "snapping is off";
        list->snapToCells = true;
        list->adjustRelocateOffsetY(y);
        EXPECT_FLOAT_EQ(y, c.snapped) << c.offset;
        list->snapToCells = false;
    }
}

// The list takes its height from the "scroll_area" part and its parent from "anc_list_item", both
// in the "screen" pack.
TEST_F(ListTest, WindowHangsTheListBelowItsAnchorPart)
{
    BaseWnd* wnd = BaseWnd::create();
    root->addChild(wnd);
    wnd->initPlayerWithLayout("ui_rows", "screen", "s");
    // A step of zero time runs before the list is built, whose expected size comes from the
    // initial state of the layout's parts.
    wnd->player->update(0);
    // The source is made with new and never deleted here, because the window takes it over.
    auto* source = new RowSource(4);
    ListLayer* list = wnd->createTableView(nullptr, source, ListLayer::Direction::VERTICAL);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), wnd->player->getPart("anc_list_item"));
    // Four rows are only 400 high, so 500 can only come from the area part.
    EXPECT_FLOAT_EQ(list->getViewSize().height, 500);
    // It hangs by its area, whatever its rows.
    EXPECT_FLOAT_EQ(list->getPosition().y, -500);
    EXPECT_EQ(wnd->listDataSource, source);

    // Without the anchor part nothing is built; the source is still the layer's to delete.
    auto* other = new RowSource(1);
    EXPECT_EQ(wnd->createTableViewOnPart(
                  nullptr, other, ListLayer::Direction::VERTICAL, "anc_nothing", "scroll_area", nullptr, 0),
        nullptr);
    // Without a part to measure, the width is 500, although "scroll_area" itself is 300 wide.
    EXPECT_EQ(wnd->getScrollAreaSize(nullptr).width, 500);
}

} // namespace

namespace {

// Short, exact and long lists alike fill their area from its top: the first row's top edge lies
// on the anchor point, and the area (500 high) lies wholly below it.
TEST_F(ListTest, ListOfAnyLengthStartsAtTheTopOfItsArea)
{
    // One and four rows are shorter than the area, five fit it exactly and twenty have to scroll.
    for (const std::int64_t rows :
        { std::int64_t { 1 }, std::int64_t { 4 }, std::int64_t { 5 }, std::int64_t { 20 } }) {
        BaseWnd* wnd = BaseWnd::create();
        root->addChild(wnd);
        wnd->initPlayerWithLayout("ui_rows", "screen", "s");
        wnd->player->update(0);
        ListLayer* list = wnd->createTableViewOnPart(
            nullptr, new RowSource(rows), ListLayer::Direction::VERTICAL, "anc_list_item", "scroll_area", nullptr, 0);
        ASSERT_NE(list, nullptr) << rows;
        EXPECT_FLOAT_EQ(list->getPosition().y + list->getViewSize().height, 0) << rows;
        engine::extension::TableViewCell* first = list->cellAtIndex(0);
        ASSERT_NE(first, nullptr) << rows;
        // Adds up the positions from the anchor down to the cell, plus the row height to reach its
        // top edge. For 20 rows that is -500 - 1500 + 1900 + 100 = 0.
        const float firstTop = list->getPosition().y + list->getContainerOffset().y + first->getPosition().y + 100;
        EXPECT_FLOAT_EQ(firstTop, 0) << rows;
        // Each round makes its own window, so the old one leaves the root before the next is
        // added.
        root->removeChild(wnd, true);
    }
}

TEST_F(ListTest, ScrollBarFollowsTheVisibleRows)
{
    RowSource source(100);
    ListLayer* list = makeList(source);
    ScrollBarView* bar = ScrollBarView::create(list, 2);
    ASSERT_NE(bar, nullptr);
    // The bar is a sibling of the list, not part of its moving content.
    EXPECT_EQ(bar->getParent(), root);
    EXPECT_EQ(bar->getLocalZOrder(), 1000);
    EXPECT_TRUE(bar->isShown());
    // The bar takes the share of the view that is visible: 500 * 500 / 10000 = 25.
    EXPECT_FLOAT_EQ(bar->getBarLength(), 25);
    // First rows shown: the bar stands at the top of its track.
    EXPECT_FLOAT_EQ(bar->getBarY(), 475);
    // Offset 0 shows the last rows, which puts the bar at the bottom end. No frame runs here, so
    // refresh is called by hand.
    list->setContentOffset(engine::Vec2(0, 0));
    bar->refresh();
    EXPECT_FLOAT_EQ(bar->getBarY(), 0);
}

TEST_F(ListTest, ScrollBarHidesForShortAndEmptyListsAndRefusesHorizontalKinds)
{
    RowSource source(0);
    ListLayer* list = makeList(source);
    ScrollBarView* bar = ScrollBarView::create(list, 1);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isShown());
    // An empty list has a content height of 0, so the length must come out as 0 without dividing
    // by it.
    EXPECT_FLOAT_EQ(bar->getBarLength(), 0);
    // Three rows are 300 high and fit the view, so there is nothing to scroll and the bar stays
    // hidden.
    source.rows = 3;
    list->refreshCells();
    bar->refresh();
    EXPECT_FALSE(bar->isShown());
    source.rows = 12;
    list->refreshCells();
    bar->refresh();
    EXPECT_TRUE(bar->isShown());
    // 250000 / 1200 is about 208.33, which has no exact float form, hence the tolerance.
    EXPECT_NEAR(bar->getBarLength(), 500.0f * 500 / 1200, 1e-3);

    EXPECT_EQ(ScrollBarView::create(list, 3), nullptr);
    EXPECT_EQ(ScrollBarView::create(list, 4), nullptr);
}

class RowsDialog : public UiListBaseDialog {
public:
    static RowsDialog* create(RowSource* rows)
    {
        auto* d = new RowsDialog();
        // Set before init, so that the rows are there whenever the base class calls
        // createTableView.
        d->_rows = rows;
        if (!d->init()) {
            d->release();
            return nullptr;
        }
        d->autorelease();
        return d;
    }
    std::string getDataKey() const override { return "ui_rows"; }
    std::string getAnimePackName() const override { return "screen"; }
    std::string getAnimationName() const override { return "s"; }
    ListLayer* createTableView() override
    {
        player->update(0);
        // The call names the base class because the override without parameters hides the overload
        // that takes them. The dialog passes itself as the delegate.
        return UIBaseLayer::createTableView(this, _rows, ListLayer::Direction::VERTICAL);
    }
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

private:
    RowSource* _rows = nullptr;
};

TEST_F(ListTest, ListDialogHidesItsListAndSoundsWhenItCloses)
{
    animtest::SoundRecorder sounds;
    anim::setHostServices(&sounds);
    RowsDialog* dialog = RowsDialog::create(new RowSource(4));
    ASSERT_NE(dialog, nullptr);
    root->addChild(dialog);
    ASSERT_NE(dialog->tableView, nullptr);
    EXPECT_NE(dialog->getCellPlayer(0), nullptr);
    // Index 9 is past the four rows, and the lookup answers null.
    EXPECT_EQ(dialog->getCellPlayer(9), nullptr);
    dialog->close(RESULT_CANCEL);
    EXPECT_FALSE(dialog->tableView->isVisible());
    EXPECT_EQ(sounds.calls, (std::vector<std::string> { "se 3" }));
    // The second close must do nothing more: the recorder still holds the single sound of the
    // first.
    dialog->close(RESULT_CANCEL);
    EXPECT_EQ(sounds.calls.size(), 1u);
    anim::setHostServices(nullptr);
}

} // namespace

namespace {

// Rows touched through the event dispatcher, as the platform layer hands touches to the
// director: the list stands in a running scene of 750 x 1334 points at (100, 400).
class ListTouchTest : public ListTest, public engine::extension::TableViewDelegate {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        enterTouchScene();
    }

    ListLayer* placeList(RowSource& source)
    {
        ListLayer* list = makeList(source);
        list->setPosition(100, 400);
        list->setDelegate(this);
        return list;
    }

    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell) override
    {
        // Each accepted touch adds one entry, so the length of the record shows whether a tap ran
        // its row once, twice or not at all.
        std::int64_t index = -1;
        std::string part;
        if (takeTouchedRow(cell, 1000, index, part))
            touched.emplace_back(index, part);
    }

    void tap(const engine::Vec2& world) { touchAt(world); }
    void send(engine::EventTouch::EventCode code, const engine::Vec2& world) { sendTouch(code, world); }
    // The middle of a row's button as the player draws it, in world points.
    static engine::Vec2 buttonMiddle(anim::Player* row)
    {
        // The hit area lies three levels down: the button part of the row, the player inside that
        // part, then "_hit_area" in that player. A null at any level ends in the failure below,
        // which does not stop the test because this function returns a value.
        anim::CustomSprite* button = row != nullptr ? row->getPart("button_all_get_1") : nullptr;
        anim::Player* look = button != nullptr ? button->getChildPlayer() : nullptr;
        anim::CustomSprite* area = look != nullptr ? look->getPart("_hit_area") : nullptr;
        if (area == nullptr) {
            ADD_FAILURE() << "the row has no button hit area";
            return engine::Vec2::ZERO;
        }
        const anim::PartState& st = area->getState();
        // For the 80 x 40 area this is the point (40, 20) in its own space; the conversion then
        // applies the position of every parent, including the scrolled container.
        return area->convertToWorldSpace(engine::Vec2(st.sizeX / 2, st.sizeY / 2));
    }

    std::vector<std::pair<std::int64_t, std::string>> touched;
};

// Columns: container offset from the top of the list (rows of 100), row touched, row drawn
// down from its top edge.
struct RowTouch {
    float scrolled;
    std::int64_t row;
    bool drawnDown;
};

// googletest finds this by argument lookup and names the failing case with it instead of dumping
// bytes.
void PrintTo(const RowTouch& c, std::ostream* out)
{
    *out << "scrolled " << c.scrolled << ", row " << c.row << (c.drawnDown ? ", drawn down" : "");
}

class RowButtonTouch : public ListTouchTest, public ::testing::WithParamInterface<RowTouch> { };

TEST_P(RowButtonTouch, ATouchOnARowsButtonRunsThatRowOnceWithItsPart)
{
    const RowTouch c = GetParam();
    RowSource source(20);
    source.drawnDown = c.drawnDown;
    ListLayer* list = placeList(source);
    // The scroll is added to the starting offset of -1500. A value of 750 gives -750, where row 7
    // is cut in half at the top edge, and 1500 gives 0, where rows 15 to 19 show.
    list->setContainerOffset(engine::Vec2(0, list->getContainerOffset().y + c.scrolled));
    // Fetched after scrolling, since only rows in view have a cell.
    engine::extension::TableViewCell* cell = list->cellAtIndex(c.row);
    anim::Player* player = getPlayerChild(cell);
    ASSERT_NE(player, nullptr) << "row " << c.row << " is not on screen";

    tap(buttonMiddle(player));
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0].first, c.row);
    EXPECT_EQ(touched[0].second, "button_all_get_1");

    // The row's own slot touched away from every button is a row tap without a part.
    tap(cell->convertToWorldSpace(engine::Vec2(60, 50)));
    ASSERT_EQ(touched.size(), 2u);
    EXPECT_EQ(touched[1].first, c.row);
    EXPECT_EQ(touched[1].second, "");
}

// Each touched row is in view at its offset; for example, 1400 shows rows 14 to 18 and the touch
// goes to row 17.
INSTANTIATE_TEST_SUITE_P(Offsets, RowButtonTouch,
    ::testing::Values(RowTouch { 0, 0, false }, RowTouch { 0, 3, false }, RowTouch { 750, 9, false },
        RowTouch { 1500, 19, false }, RowTouch { 0, 0, true }, RowTouch { 0, 3, true }, RowTouch { 750, 9, true },
        RowTouch { 1400, 17, true }));

TEST_F(ListTouchTest, ButtonTapNamesThePartAndOnlyMadeButtonsDoSo)
{
    RowSource source(3);
    ListLayer* list = placeList(source);
    list->refreshCells();
    auto* cell = dynamic_cast<ListViewCell*>(list->cellAtIndex(1));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->touchedPartName.empty());
    EXPECT_EQ(source.players[1]->getPart("button_missing"), nullptr);
    tap(buttonMiddle(source.players[1]));
    EXPECT_EQ(touched, (std::vector<std::pair<std::int64_t, std::string>> { { 1, "button_all_get_1" } }));
    // A tap on a named part leaves the item index at -1, so the two kinds of touch result stay
    // apart.
    EXPECT_EQ(cell->touchedItemIndex, -1);
}

TEST_F(ListTouchTest, ADragThatScrollsTheListRunsNoRow)
{
    RowSource source(20);
    ListLayer* list = placeList(source);
    const float top = list->getContainerOffset().y;
    // The drag starts on a button, so a list that treated its end as a tap would record row 2.
    const engine::Vec2 start = buttonMiddle(getPlayerChild(list->cellAtIndex(2)));
    send(engine::EventTouch::EventCode::BEGAN, start);
    // Ten moves of 12 points add up to 120, the point where the touch then ends.
    for (int step = 1; step <= 10; ++step)
        send(engine::EventTouch::EventCode::MOVED, start + engine::Vec2(0, 12.0f * step));
    send(engine::EventTouch::EventCode::ENDED, start + engine::Vec2(0, 120));
    EXPECT_GT(list->getContainerOffset().y, top) << "the drag scrolled the list";
    EXPECT_TRUE(touched.empty());

    // The list still answers the next touch.
    list->stopScrolling();
    // Put back only after scrolling has stopped, so that row 1 is at a known place for the tap.
    list->setContainerOffset(engine::Vec2(0, top));
    tap(buttonMiddle(getPlayerChild(list->cellAtIndex(1))));
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], std::make_pair(std::int64_t { 1 }, std::string("button_all_get_1")));
}

} // namespace
