// The layout container and its managers: parameters supplied to children, rows, columns and
// relative placement, nested clipping rectangles, background layers.
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include "engine/scene/CCLayer.h"
#include "tests/engine/extension/ExtensionTestSupport.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::LinearLayoutParameter;
using engine::ui::Margin;
using engine::ui::RelativeLayoutParameter;
using engine::ui::Widget;

namespace {

using Gravity = LinearLayoutParameter::LinearGravity;
using Align = RelativeLayoutParameter::RelativeAlign;

class LayoutTest : public extensiontest::ExtensionTest {
protected:
    // Hangs the layout under the root at the default size 200 x 100. The expected positions below
    // are worked out from that, with the top edge at y 100.
    Layout* container(Layout::Type type, Size size = Size(200, 100))
    {
        Layout* layout = Layout::create();
        layout->setLayoutType(type);
        layout->setContentSize(size);
        root->addChild(layout);
        return layout;
    }
    // A w x h widget with anchor (0.5, 0.5).
    static Widget* box(float w, float h)
    {
        // Because of the centred anchor, an expected position is the middle of the box: half its
        // width and height go into each sum below.
        Widget* widget = Widget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(w, h));
        return widget;
    }
    // Gives null when the widget has no parameter or one of another kind. The tests use the result
    // unchecked, so the widget must already have been added to a row or column, which supplies the
    // parameter.
    static LinearLayoutParameter* linear(Widget* w)
    {
        return dynamic_cast<LinearLayoutParameter*>(w->getLayoutParameter());
    }
    // Replaces the widget's parameter with a new one. The name is what siblings refer to, and "to"
    // is the name of the sibling this one is placed against.
    static RelativeLayoutParameter* relative(
        Widget* w, Align align, const std::string& name = "", const std::string& to = "", Margin margin = Margin())
    {
        auto* p = RelativeLayoutParameter::create();
        p->setAlign(align);
        p->setRelativeName(name);
        p->setRelativeToWidgetName(to);
        p->setMargin(margin);
        w->setLayoutParameter(p);
        return p;
    }
};

TEST_F(LayoutTest, ChildrenGetTheParameterOfTheContainersType)
{
    Layout* layout = container(Layout::Type::HORIZONTAL);
    Widget* w = box(10, 10);
    layout->addChild(w);
    ASSERT_NE(linear(w), nullptr);
    // Changing the type has to reach children that are already there, not just those added later.
    // A widget keeps one parameter per kind, so settings for the old layout survive a change.
    layout->setLayoutType(Layout::Type::RELATIVE);
    EXPECT_NE(dynamic_cast<RelativeLayoutParameter*>(w->getLayoutParameter()), nullptr);
    EXPECT_NE(w->getLayoutParameter(ui::LayoutParameter::Type::LINEAR), nullptr) << "the linear one is kept";
    Layout* absolute = container(Layout::Type::ABSOLUTE);
    Widget* plain = box(5, 5);
    absolute->addChild(plain);
    EXPECT_EQ(plain->getLayoutParameter(), nullptr);
}

TEST_F(LayoutTest, RowPlacesByGravityAndMargins)
{
    Layout* layout = container(Layout::Type::HORIZONTAL);
    Widget* a = box(20, 10);
    Widget* b = box(30, 20);
    layout->addChild(a);
    layout->addChild(b);
    linear(a)->setMargin(Margin(5, 4, 6, 0));
    linear(b)->setGravity(Gravity::BOTTOM);
    linear(b)->setMargin(Margin(0, 0, 0, 7));
    layout->forceDoLayout();
    // The margins are left, top, right, bottom. The first box gets x 5 + 10 = 15 and y 100 - 4 - 5
    // = 91.
    EXPECT_EQ(a->getPosition(), Vec2(5 + 10, 100 - 5 - 4));
    // The second starts after the first box and both of its side margins, at 31, so its middle is
    // at 46. With bottom gravity it stands on the floor at half its height, 10, and its bottom
    // margin of 7 is not used.
    EXPECT_EQ(b->getPosition(), Vec2(5 + 20 + 6 + 15, 10)) << "a bottom margin does not lift it";
}

// A plain node that offers a layout parameter.
class ParameterNode : public Node, public ui::LayoutParameterProtocol {
public:
    static ParameterNode* make()
    {
        auto* n = new ParameterNode();
        (void)n->init();
        n->autorelease();
        n->_parameter = LinearLayoutParameter::create();
        // The parameter comes from a factory that leaves it to the autorelease pool, so the node
        // takes its own reference; the destructor gives it back.
        n->_parameter->retain();
        return n;
    }
    ~ParameterNode() override
    {
        if (_parameter != nullptr)
            _parameter->release();
    }
    ui::LayoutParameter* getLayoutParameter() const override { return _parameter; }

private:
    LinearLayoutParameter* _parameter = nullptr;
};

TEST_F(LayoutTest, ColumnStacksFromTheTopIncludingParameterNodes)
{
    Layout* layout = container(Layout::Type::VERTICAL);
    Widget* a = box(20, 10);
    ParameterNode* n = ParameterNode::make();
    n->setContentSize(Size(40, 30));
    n->setAnchorPoint(Vec2::ZERO);
    Widget* c = box(10, 10);
    layout->addChild(a);
    layout->addChild(n);
    layout->addChild(c);
    linear(a)->setGravity(Gravity::RIGHT);
    linear(a)->setMargin(Margin(0, 0, 0, 5));
    linear(c)->setGravity(Gravity::CENTER_HORIZONTAL);
    layout->forceDoLayout();
    // Right gravity puts the middle at 200 - 10 = 190, and the height of 10 puts it at 100 - 5 =
    // 95.
    EXPECT_EQ(a->getPosition(), Vec2(190, 95));
    // The column goes on below the first box and its bottom margin, at 85. This node's anchor is
    // its lower left corner, so its position is its bottom edge, 85 - 30 = 55.
    EXPECT_EQ(n->getPosition(), Vec2(0, 100 - 10 - 5 - 30));
    EXPECT_EQ(c->getPosition(), Vec2(100, 55 - 5));
}

TEST_F(LayoutTest, RelativeChainIsPlacedOneLinkPerPass)
{
    Layout* layout = container(Layout::Type::RELATIVE);
    // Listed in reverse order of dependence: c below b below a at the parent's top left.
    Widget* c = box(10, 10);
    Widget* b = box(10, 10);
    Widget* a = box(10, 10);
    layout->addChild(c);
    layout->addChild(b);
    layout->addChild(a);
    relative(c, Align::LOCATION_BELOW_LEFTALIGN, "c", "b");
    relative(b, Align::LOCATION_BELOW_LEFTALIGN, "b", "a", Margin(0, 2, 0, 0));
    relative(a, Align::PARENT_TOP_LEFT, "a", "", Margin(3, 4, 0, 0));
    // Adding the children in reverse means that in the first pass only a can be placed, as the
    // others wait for a sibling. A single pass would leave b and c where they were.
    layout->forceDoLayout();
    // Margins 3 and 4 plus half of 10 give x 3 + 5 and y 100 - 4 - 5. The next two keep this x, as
    // they align to the left edge of the one above.
    EXPECT_EQ(a->getPosition(), Vec2(8, 91));
    EXPECT_EQ(b->getPosition(), Vec2(8, 91 - 10 - 2));
    EXPECT_EQ(c->getPosition(), Vec2(8, 79 - 10));
}

TEST_F(LayoutTest, RelativeCyclesStayAndUnknownNamesGoToTheOrigin)
{
    Layout* layout = container(Layout::Type::RELATIVE);
    Widget* x = box(10, 10);
    Widget* y = box(10, 10);
    Widget* lost = box(10, 10);
    x->setPosition(Vec2(1, 1));
    y->setPosition(Vec2(2, 2));
    layout->addChild(x);
    layout->addChild(y);
    layout->addChild(lost);
    // Each of the two waits for the other, so neither is ever placed. The layout must still come
    // to an end, and it leaves both at the positions set before.
    relative(x, Align::LOCATION_ABOVE_CENTER, "x", "y");
    relative(y, Align::LOCATION_ABOVE_CENTER, "y", "x");
    relative(lost, Align::LOCATION_RIGHT_OF_CENTER, "lost", "nobody", Margin(4, 0, 0, 0));
    layout->forceDoLayout();
    EXPECT_EQ(x->getPosition(), Vec2(1, 1));
    EXPECT_EQ(y->getPosition(), Vec2(2, 2));
    // With no sibling of that name the placement starts from (0, 0), and the left margin of 4 is
    // still added.
    EXPECT_EQ(lost->getPosition(), Vec2(4, 0));
}

TEST_F(LayoutTest, NestedScissorRectangleIsCutToItsParent)
{
    Layout* outer = container(Layout::Type::ABSOLUTE, Size(100, 100));
    outer->setPosition(Vec2(10, 10));
    outer->setClippingType(Layout::ClippingType::SCISSOR);
    outer->setClippingEnabled(true);
    Layout* inner = Layout::create();
    inner->setContentSize(Size(100, 100));
    inner->setPosition(Vec2(50, -20));
    inner->setClippingType(Layout::ClippingType::SCISSOR);
    inner->setClippingEnabled(true);
    outer->addChild(inner);
    // The outer one covers 10 to 110 on both axes, the inner one x 60 to 160 and y -10 to 90. What
    // they share is x 60 to 110 and y 10 to 90, so 50 x 80.
    EXPECT_EQ(inner->getClippingRect(), Rect(60, 10, 50, 80));

    Layout* outside = Layout::create();
    outside->setContentSize(Size(10, 10));
    outside->setPosition(Vec2(500, 500));
    outside->setClippingEnabled(true);
    outer->addChild(outside);
    // A child wholly outside its parent gets an empty rectangle; simply subtracting the edges
    // would give a negative size.
    EXPECT_EQ(outside->getClippingRect().size, Size(0, 0));
}

TEST_F(LayoutTest, BackgroundColourTypesKeepTheirColours)
{
    Layout* layout = container(Layout::Type::ABSOLUTE);
    layout->setBackgroundColor(Color3B(1, 2, 3));
    // The call with two colours sets the gradient's start and end and must leave the single colour
    // alone, which is checked after switching back to SOLID.
    layout->setBackgroundColor(Color3B(4, 5, 6), Color3B(7, 8, 9));
    // No background layer exists yet at this point. The opacity has to be remembered and given to
    // the layers created later.
    layout->setBackgroundColorOpacity(100);
    layout->setBackgroundColorType(Layout::BackgroundColorType::SOLID);
    ASSERT_NE(layout->getColorRender(), nullptr);
    EXPECT_EQ(layout->getColorRender()->getContentSize(), Size(200, 100));
    layout->setBackgroundColorType(Layout::BackgroundColorType::GRADIENT);
    // Only the layer of the current type exists. Pointers taken from these getters are therefore
    // good only until the type changes.
    EXPECT_EQ(layout->getColorRender(), nullptr);
    ASSERT_NE(layout->getGradientRender(), nullptr);
    EXPECT_EQ(layout->getGradientRender()->getEndColor(), Color3B(7, 8, 9));
    layout->setBackgroundColorType(Layout::BackgroundColorType::SOLID);
    ASSERT_NE(layout->getColorRender(), nullptr);
    EXPECT_EQ(layout->getColorRender()->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(layout->getColorRender()->getOpacity(), 100);
    // The layer has to follow the size of its container, or the background would keep covering the
    // old area.
    layout->setContentSize(Size(50, 60));
    EXPECT_EQ(layout->getColorRender()->getContentSize(), Size(50, 60));
}

} // namespace

namespace {

TEST_F(LayoutTest, TheRenderFileNamesTheBackgroundImageAndItsKind)
{
    using ResType = Layout::TextureResType;
    Layout* layout = container(Layout::Type::ABSOLUTE);
    EXPECT_EQ(layout->getRenderFile().file, "");
    struct Case {
        const char* file;
        ResType type;
    };
    // An image that cannot be loaded is still the one asked for.
    for (const Case& c : { Case { "bg/panel.png", ResType::LOCAL }, Case { "panel_frame", ResType::PLIST } }) {
        layout->setBackgroundImage(c.file, c.type);
        const engine::ui::ResourceData record = layout->getRenderFile();
        EXPECT_EQ(record.type, static_cast<int>(c.type)) << c.file;
        EXPECT_EQ(record.file, c.file);
        EXPECT_EQ(record.plist, "");
    }
    // An empty name keeps the image; removing it forgets the file.
    layout->setBackgroundImage("", ResType::LOCAL);
    // The last pass of the loop left "panel_frame" in place, and the empty name must not overwrite
    // it.
    EXPECT_EQ(layout->getRenderFile().file, "panel_frame");
    layout->removeBackgroundImage();
    EXPECT_EQ(layout->getRenderFile().file, "");
}

} // namespace
