// The list view: item layout and sizes, selection bookkeeping, closest items, magnetic snapping
// and item selection by touch.
#include "engine/ui/UIListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CCClock.h"
#include "engine/core/CCObjectFactory.h"
#include "engine/scene/CCCamera.h"
#include "tests/engine/ui/ScrollWidgetTestSupport.h"

using namespace engine;
using engine::ui::ListView;
using engine::ui::Widget;

namespace {

// Builds small vertical lists in a 100 x 100 view, sized so that each expected position can be
// worked out by hand. makeList adds a list to the scene root and logs its selection events as
// "start" or "end", and item supplies plain widgets of a fixed size. Some tests call the list's
// methods directly, while others feed it touches and step a test clock so that drag speed and
// snapping are exact. Coordinates grow upwards, so the first item has the largest y in the inner
// container.
class ListViewTest : public uitest::ScrollWidgetTest {
protected:
    static Widget* item(float w, float h)
    {
        // Content adaptation is switched off before the size is set, so the list measures the
        // given w x h.
        Widget* widget = Widget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(w, h));
        return widget;
    }
    // A vertical 100 x 100 list at the origin.
    ListView* makeList()
    {
        ListView* list = ListView::create();
        list->setContentSize(Size(100, 100));
        // Each list made in one test writes to the same `events`, and any type other than the
        // start event is logged as "end".
        list->addEventListener([this](Ref*, ListView::EventType e) {
            events.push_back(e == ListView::EventType::ON_SELECTED_ITEM_START ? "start" : "end");
        });
        root->addChild(list);
        return list;
    }
    std::vector<std::string> events;
};

TEST_F(ListViewTest, ColumnOfItemsWithMargins)
{
    ListView* list = makeList();
    list->setItemsMargin(10);
    for (float h : { 40.0f, 50.0f, 60.0f })
        list->pushBackCustomItem(item(80, h));
    list->doLayout();
    // 40 + 50 + 60 for the items plus two gaps of 10. The margin is the top margin of every item
    // but the first, so there is none above item 0.
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 170));
    using ItemGravity = ui::LinearLayoutParameter::LinearGravity;
    for (ssize_t i = 0; i < 3; ++i) {
        auto* p = dynamic_cast<ui::LinearLayoutParameter*>(list->getItem(i)->getLayoutParameter());
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->getMargin().top, i == 0 ? 0.0f : 10.0f) << i;
        EXPECT_EQ(p->getGravity(), ItemGravity::NONE) << "the default gravity leaves it";
    }
    list->getInnerContainer()->forceDoLayout();
    // Anchor (0.5, 0.5): the first item's centre 20 below the top, the second 10 + 25 below it.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 170 - 20);
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 170 - 40 - 10 - 25);

    // With no items the margin adds nothing, and the inner container stays as large as the view.
    ListView* empty = makeList();
    empty->setItemsMargin(10);
    empty->doLayout();
    EXPECT_EQ(empty->getInnerContainerSize(), Size(100, 100));
    EXPECT_EQ(empty->getLeftmostItemInCurrentView(), nullptr);
    EXPECT_NE(dynamic_cast<ListView*>(ObjectFactory::getInstance()->createObject("ListView")), nullptr);
}

// The index must keep pointing at the same item: 3 becomes 4 after an insert at 2, then 3 again
// after item 1 goes. Removing the selected item itself leaves -1, and index 99 is outside the list
// for both calls.
TEST_F(ListViewTest, SelectionFollowsInsertsAndRemovals)
{
    ListView* list = makeList();
    for (int i = 0; i < 5; ++i)
        list->pushBackCustomItem(item(80, 20));
    list->setCurSelectedIndex(3);
    EXPECT_EQ(events, (std::vector<std::string> { "end" }));
    list->insertCustomItem(item(80, 20), 2);
    EXPECT_EQ(list->getCurSelectedIndex(), 4);
    EXPECT_EQ(list->getItems().size(), 6);
    EXPECT_EQ(list->getChildrenCount(), 6) << "inserted once";
    list->removeItem(1);
    EXPECT_EQ(list->getCurSelectedIndex(), 3);
    list->removeItem(3);
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    list->removeItem(99);
    list->setCurSelectedIndex(99);
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
}

TEST_F(ListViewTest, ClosestItemTiesGoToTheFirst)
{
    ListView* list = makeList();
    list->pushBackCustomItem(item(100, 50));
    list->pushBackCustomItem(item(100, 50));
    list->doLayout();
    // Centres at y 75 and 25 in the inner container: y 50 is as far from both.
    EXPECT_EQ(list->getClosestItemToPosition(Vec2(50, 50), Vec2(0.5f, 0.5f)), list->getItem(0));
    // Distances are 45 to the first centre and 5 to the second.
    EXPECT_EQ(list->getClosestItemToPosition(Vec2(50, 30), Vec2(0.5f, 0.5f)), list->getItem(1));
}

TEST_F(ListViewTest, CentreSnappingAfterASlowDragAndTheFirstItemCentred)
{
    ListView* list = makeList();
    for (int i = 0; i < 10; ++i)
        list->pushBackCustomItem(item(100, 40));
    list->setMagneticType(ListView::MagneticType::CENTER);
    list->jumpToItem(0, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    // 400 high; the first item's centre (y 380) at the view's centre: inner y -330.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -330.0f) << "allowed past the normal boundary";

    // A slow drag of 28 points up: item 1's centre (y 340) is now nearer the view's centre.
    Touch* t = touchAt(0, 50, 50);
    // Four moves of 7 points, 0.3 seconds apart, keep the speed near 23 points a second. They
    // bring inner y to -302, where item 0's centre is at 78 and item 1's at 38, which is 28 and 12
    // points from the view's centre.
    ASSERT_TRUE(list->onTouchBegan(t, nullptr));
    for (int i = 1; i <= 4; ++i) {
        clock.advanceSeconds(0.3);
        moveTo(t, 50, 50.0f + 7.0f * static_cast<float>(i));
        list->onTouchMoved(t, nullptr);
    }
    clock.advanceSeconds(0.3);
    list->onTouchEnded(t, nullptr);
    ASSERT_TRUE(list->isAutoScrolling()) << "the snap runs";
    frames(61);
    // Item 1's centre at 340 lands on the view's 50, so inner y is 50 - 340.
    EXPECT_NEAR(list->getInnerContainerPosition().y, -290.0f, 0.05f);
    EXPECT_EQ(list->getCenterItemInCurrentView(), list->getItem(1));
}

TEST_F(ListViewTest, TouchOnAnItemSelectsItUnlessTheListIsDragged)
{
    ListView* list = makeList();
    for (int i = 0; i < 6; ++i) {
        Widget* it = item(100, 30);
        Widget* button = Widget::create();
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(100, 30));
        // With its anchor at the corner, the button covers the whole item, so the touch lands on
        // the button and the list has to learn of it from its descendant.
        button->setAnchorPoint(Vec2::ZERO);
        button->setTouchEnabled(true);
        it->addChild(button);
        list->pushBackCustomItem(it);
    }
    // Item 4 spans y 30 to 60 of the 180-high container. With the list at its top it would be
    // below the view, out of reach of a touch at y 50.
    list->jumpToItem(4, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    Widget* button = dynamic_cast<Widget*>(list->getItem(4)->getChildren().at(0));
    Touch* tap = touchAt(0, 50, 50);
    ASSERT_TRUE(button->onTouchBegan(tap, nullptr));
    EXPECT_EQ(list->getCurSelectedIndex(), 4);
    button->onTouchEnded(tap, nullptr);
    EXPECT_EQ(events, (std::vector<std::string> { "start", "end" }));

    // The log is cleared so that the 20-point drag is judged alone. The button still receives the
    // release, yet only the start may be logged.
    events.clear();
    Touch* t = touchAt(1, 50, 50);
    ASSERT_TRUE(button->onTouchBegan(t, nullptr));
    moveTo(t, 50, 70);
    button->onTouchMoved(t, nullptr);
    button->onTouchEnded(t, nullptr);
    EXPECT_EQ(events, (std::vector<std::string> { "start" })) << "no end after a drag";
}

} // namespace
