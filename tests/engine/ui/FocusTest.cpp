// Focus navigation: rows and columns, skipping widgets that take no focus, looping, leaving a row
// for its column, the per-widget override, the arrow keys, and steps that always end.
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/extension/ExtensionTestSupport.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::Widget;

namespace {

using Dir = Widget::FocusDirection;

class FocusTest : public extensiontest::ExtensionTest {
protected:
    // Key navigation and the focused widget are static in Widget and would carry over into the
    // next test. They are reset before the base class tears down its part.
    void TearDown() override
    {
        Widget::enableKeyNavigation(false);
        if (Widget* focused = Widget::getCurrentFocusedWidget())
            focused->setFocused(false);
        ExtensionTest::TearDown();
    }
    static Widget* button(float x, float y)
    {
        Widget* w = Widget::create();
        // Makes the widget keep the size given next instead of working one out from its content.
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(Size(20, 20));
        w->setPosition(Vec2(x, y));
        return w;
    }
    // A container of the type with `n` buttons spaced 30 points apart.
    Layout* strip(Layout::Type type, int n, std::vector<Widget*>* buttons, Node* parent)
    {
        Layout* layout = Layout::create();
        layout->setLayoutType(type);
        layout->setContentSize(Size(200, 200));
        for (int i = 0; i < n; ++i) {
            // A row runs to the right from x 0. A column starts at the top, since y points up:
            // three buttons stand at 90, 60 and 30, so child order matches reading order.
            Widget* b = type == Layout::Type::HORIZONTAL ? button(30.0f * i, 0) : button(0, 30.0f * (n - i));
            layout->addChild(b);
            buttons->push_back(b);
        }
        parent->addChild(layout);
        return layout;
    }
};

TEST_F(FocusTest, RowMovesRightStopsAtTheEndAndLoopsWhenAsked)
{
    std::vector<Widget*> b;
    Layout* row = strip(Layout::Type::HORIZONTAL, 3, &b, root);
    b[1]->setFocused(true);
    // The call does not just look up the neighbour: it also moves the focus there, as the two
    // checks after it show.
    Widget* next = b[1]->findNextFocusedWidget(Dir::RIGHT, b[1]);
    EXPECT_EQ(next, b[2]);
    EXPECT_TRUE(b[2]->isFocused());
    EXPECT_FALSE(b[1]->isFocused());
    // At the end of a row without looping the result is the widget itself, not null.
    EXPECT_EQ(b[2]->findNextFocusedWidget(Dir::RIGHT, b[2]), b[2]) << "no loop: the last keeps it";
    row->setLoopFocus(true);
    EXPECT_EQ(b[2]->findNextFocusedWidget(Dir::RIGHT, b[2]), b[0]);
    EXPECT_EQ(b[0]->findNextFocusedWidget(Dir::LEFT, b[0]), b[2]);
}

TEST_F(FocusTest, WidgetsWithoutFocusAreSkippedAndStepsEnd)
{
    std::vector<Widget*> b;
    Layout* row = strip(Layout::Type::HORIZONTAL, 3, &b, root);
    b[1]->setFocusEnabled(false);
    b[0]->setFocused(true);
    EXPECT_EQ(b[0]->findNextFocusedWidget(Dir::RIGHT, b[0]), b[2]);

    // Only plain nodes and widgets without focus around the focused one, looping: the step ends.
    row->addChild(Node::create());
    // Now neither button but the last takes focus, and the plain node is no widget. With looping
    // on, a search without a stop would go round forever; it has to end at its start.
    b[0]->setFocusEnabled(false);
    row->setLoopFocus(true);
    Widget* kept = b[2]->findNextFocusedWidget(Dir::RIGHT, b[2]);
    EXPECT_EQ(kept, b[2]);
}

TEST_F(FocusTest, UpFromARowMovesToThePreviousChildOfItsColumn)
{
    Layout* column = Layout::create();
    column->setLayoutType(Layout::Type::VERTICAL);
    column->setContentSize(Size(300, 300));
    root->addChild(column);
    Widget* above = button(0, 200);
    column->addChild(above);
    std::vector<Widget*> b;
    strip(Layout::Type::HORIZONTAL, 2, &b, column);
    b[0]->setFocused(true);
    // A row has no neighbour for UP, so the step is handed on to the column, where the row is the
    // second child and the one before it gets the focus.
    EXPECT_EQ(b[0]->findNextFocusedWidget(Dir::UP, b[0]), above);
    EXPECT_TRUE(above->isFocused());
}

TEST_F(FocusTest, OverrideAndArrowKeys)
{
    std::vector<Widget*> b;
    strip(Layout::Type::HORIZONTAL, 3, &b, root);
    b[0]->onNextFocusedWidget = [&b](Dir) { return b[2]; };
    b[0]->setFocused(true);
    EXPECT_EQ(b[0]->findNextFocusedWidget(Dir::RIGHT, b[0]), b[2]) << "the override wins";
    // The override has to go before the key test, or the right arrow would lead to b[2] again
    // instead of b[1].
    b[0]->onNextFocusedWidget = nullptr;

    // The step above moved the focus away, so it is put back on b[0] as the start for the keys.
    b[0]->setFocused(true);
    Widget::enableKeyNavigation(true);
    Widget::FocusNavigationController* controller = Widget::getFocusNavigationController();
    ASSERT_NE(controller, nullptr);
    // A key that is no arrow must leave the focus where it was.
    controller->onKeypadKeyReleased(158);
    EXPECT_EQ(controller->getFirstFocusedWidget(), b[0]) << "not an arrow key";
    controller->onKeypadKeyReleased(160); // right
    EXPECT_EQ(controller->getFirstFocusedWidget(), b[1]);
    EXPECT_TRUE(b[1]->isFocused());
}

} // namespace
