// The widget base: touch phases and clicks, clipping containers, disabled ancestors, flipping,
// percentage size and position, layout parameters and cloning; and the layout component.
#include "engine/ui/UIWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CCObjectFactory.h"
#include "engine/scene/CCCamera.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutComponent.h"
#include "tests/engine/extension/ExtensionTestSupport.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::LayoutComponent;
using engine::ui::Widget;

namespace {

// A widget that writes its press-state hooks and size changes to a journal.
class LoggingWidget : public Widget {
public:
    // The journal is attached before init, so a hook that runs during init is recorded too. The
    // widget is autoreleased: a caller that wants it past the next pool clear must add it to a
    // parent or retain it.
    static LoggingWidget* make(std::vector<std::string>* log)
    {
        auto* w = new LoggingWidget();
        w->_log = log;
        EXPECT_TRUE(w->init());
        w->autorelease();
        return w;
    }
    void onPressStateChangedToNormal() override { add("normal"); }
    void onPressStateChangedToPressed() override { add("pressed"); }
    void onPressStateChangedToDisabled() override { add("disabled"); }
    // Unlike the press-state hooks, which just write to the journal, this one passes the call on,
    // so the base's own reaction to a new size still runs.
    void onSizeChanged() override
    {
        add("size");
        Widget::onSizeChanged();
    }

private:
    void add(const char* what)
    {
        if (_log != nullptr)
            _log->push_back(what);
    }
    // Borrowed, not owned: the vector has to outlive the widget. Null until make() sets it, which
    // add() tolerates.
    std::vector<std::string>* _log = nullptr;
};

class WidgetTest : public extensiontest::ExtensionTest {
protected:
    void SetUp() override
    {
        ExtensionTest::SetUp();
        camera = Camera::createOrthographic(320, 480, -1024, 1024);
        // Keeps the camera alive through the test, whatever happens to the autorelease pool;
        // TearDown gives this reference back.
        camera->retain();
        camera->setPosition3D(Vec3(0, 0, 0));
        Camera::setVisitingCamera(camera);
    }
    void TearDown() override
    {
        // The static visiting camera is cleared before the release, so it never points at a freed
        // camera.
        Camera::setVisitingCamera(nullptr);
        camera->release();
        ExtensionTest::TearDown();
    }
    // A 100 x 100 touch-enabled widget with its lower left corner at (50, 50).
    LoggingWidget* button(Node* parent)
    {
        LoggingWidget* w = LoggingWidget::make(&log);
        // Must come before setContentSize: a widget that adapts to its content would not keep the
        // custom size.
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(Size(100, 100));
        // With a zero anchor the position is the lower left corner, so the widget covers 50..150
        // on both axes of its parent: a touch at (60, 60) hits and one at (200, 60) misses.
        w->setAnchorPoint(Vec2::ZERO);
        w->setPosition(Vec2(50, 50));
        w->setTouchEnabled(true);
        w->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
            // Indexed by the numeric value of the event type, so the order here must match the
            // enum's.
            static const char* names[] = { "BEGAN", "MOVED", "ENDED", "CANCELED" };
            events.push_back(names[static_cast<int>(type)]);
        });
        w->addClickEventListener([this](Ref*) { events.push_back("click"); });
        parent->addChild(w);
        // Drops what the set-up itself logged, such as the size change. The events list is not
        // cleared here; a test that calls this repeatedly has to do that itself.
        log.clear();
        return w;
    }
    Camera* camera = nullptr;
    // Written by the widget's hooks, whereas events below is written by the touch and click
    // listeners.
    std::vector<std::string> log;
    std::vector<std::string> events;
};

TEST_F(WidgetTest, TouchPhasesAndClicks)
{
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        // Where the finger is at release. It is set on the touch without a call to onTouchMoved,
        // so the number of MOVED events equals the number of entries in moves.
        Vec2 end;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "tap", {}, Vec2(60, 60), { "BEGAN", "ENDED", "click" } },
        // The algorithm's own rule: a release outside is a cancel, and no click.
        { "out and released outside", { Vec2(200, 60) }, Vec2(200, 60), { "BEGAN", "MOVED", "CANCELED" } },
        { "out and back", { Vec2(200, 60), Vec2(70, 70) }, Vec2(70, 70),
            { "BEGAN", "MOVED", "MOVED", "ENDED", "click" } },
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and would otherwise still hold the previous case's
        // events.
        events.clear();
        LoggingWidget* w = button(root);
        Touch* t = touchAt(0, 60, 60);
        // The handlers are called directly, without a dispatcher, so the test alone decides the
        // order of the phases.
        ASSERT_TRUE(w->onTouchBegan(t, nullptr)) << c.name;
        EXPECT_TRUE(w->isHighlighted());
        for (const Vec2& m : c.moves) {
            moveTo(t, m.x, m.y);
            w->onTouchMoved(t, nullptr);
        }
        moveTo(t, c.end.x, c.end.y);
        w->onTouchEnded(t, nullptr);
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_FALSE(w->isHighlighted());
        w->removeFromParent();
    }
}

TEST_F(WidgetTest, HighlightFollowsTheFingerAndLooksFollowState)
{
    LoggingWidget* w = button(root);
    Touch* t = touchAt(0, 60, 60);
    ASSERT_TRUE(w->onTouchBegan(t, nullptr));
    // 50 units to the right of the widget's edge at 150, so the highlight must go while the touch
    // is still held.
    moveTo(t, 200, 60);
    w->onTouchMoved(t, nullptr);
    EXPECT_FALSE(w->isHighlighted());
    EXPECT_EQ(log, (std::vector<std::string> { "pressed", "normal" }));
    // Ends the first touch before the state checks; the journal is cleared afterwards, so nothing
    // logged here counts below.
    w->onTouchCancelled(t, nullptr);

    log.clear();
    w->setEnabled(false);
    // Asking a disabled widget for a highlight must show the disabled look again instead of the
    // pressed one, and the bright style stays normal.
    w->setHighlighted(true);
    EXPECT_EQ(log, (std::vector<std::string> { "disabled", "disabled" }));
    EXPECT_EQ(w->getBrightStyle(), Widget::BrightStyle::NORMAL);
    EXPECT_FALSE(w->onTouchBegan(touchAt(1, 60, 60), nullptr)) << "a disabled widget claims nothing";
}

TEST_F(WidgetTest, DisabledGrandparentWidgetThroughPlainNode)
{
    Widget* grand = Widget::create();
    root->addChild(grand);
    // A node that is no widget sits between the two, so the search for a disabled ancestor must
    // not stop at the first parent of another type.
    Node* plain = Node::create();
    grand->addChild(plain);
    LoggingWidget* w = button(plain);
    EXPECT_TRUE(w->onTouchBegan(touchAt(0, 60, 60), nullptr));
    w->onTouchCancelled(touches.back(), nullptr);
    grand->setEnabled(false);
    EXPECT_FALSE(w->onTouchBegan(touchAt(1, 60, 60), nullptr));
    // Enabled again first, so that the hidden plain node is the one reason left for the refusal
    // below.
    grand->setEnabled(true);
    plain->setVisible(false);
    EXPECT_FALSE(w->onTouchBegan(touchAt(2, 60, 60), nullptr));
}

TEST_F(WidgetTest, ClippingContainersLimitTheHit)
{
    // Three nested areas from the origin: outer 0..80, inner 0..300, button 50..150. The point
    // (100, 100) is in the button and in inner but not in outer; (70, 70) is in all three.
    Layout* outer = Layout::create();
    outer->ignoreContentAdaptWithSize(false);
    outer->setAnchorPoint(Vec2::ZERO);
    outer->setContentSize(Size(80, 80));
    root->addChild(outer);
    Layout* inner = Layout::create();
    inner->ignoreContentAdaptWithSize(false);
    inner->setAnchorPoint(Vec2::ZERO);
    inner->setContentSize(Size(300, 300));
    outer->addChild(inner);
    LoggingWidget* w = button(inner); // 50..150

    EXPECT_TRUE(w->onTouchBegan(touchAt(0, 100, 100), nullptr)) << "no clipping yet";
    w->onTouchCancelled(touches.back(), nullptr);
    EXPECT_FALSE(w->isAffectByClipping());

    inner->setClippingEnabled(true);
    EXPECT_TRUE(w->onTouchBegan(touchAt(1, 100, 100), nullptr));
    w->onTouchCancelled(touches.back(), nullptr);
    EXPECT_TRUE(w->isAffectByClipping());

    // The nearest clipping container still contains the point, so a refusal proves that containers
    // further up are tested as well.
    outer->setClippingEnabled(true);
    EXPECT_FALSE(w->onTouchBegan(touchAt(2, 100, 100), nullptr)) << "outside the outer clip";
    EXPECT_TRUE(w->onTouchBegan(touchAt(3, 70, 70), nullptr));
}

TEST_F(WidgetTest, FlippingKeepsTheScalePositive)
{
    Widget* w = Widget::create();
    w->setScale(2.0f);
    w->setFlippedX(true);
    // Repeated on purpose: setting the same flip twice must not turn the sign back.
    w->setFlippedX(true);
    EXPECT_FLOAT_EQ(w->getScaleX(), 2.0f);
    // The qualified call skips the widget's override and reads the stored scale, where the flip
    // lives as a negative sign.
    EXPECT_FLOAT_EQ(w->Node::getScaleX(), -2.0f);
    w->setFlippedY(true);
    // A scale set after the flip must keep the sign: 3 is stored as -3 on the flipped axis.
    w->setScale(3.0f);
    EXPECT_FLOAT_EQ(w->Node::getScaleY(), -3.0f);
    EXPECT_FLOAT_EQ(w->getScale(), 3.0f);
}

TEST_F(WidgetTest, PercentSizeAndPositionFollowTheParent)
{
    Widget* parent = Widget::create();
    parent->ignoreContentAdaptWithSize(false);
    parent->setContentSize(Size(200, 100));
    root->addChild(parent);

    LoggingWidget* child = LoggingWidget::make(&log);
    child->ignoreContentAdaptWithSize(false);
    // Type and percentages are set while there is no parent to measure against; they take effect
    // once the child is attached. They are fractions: 0.5 * 200 = 100 wide, 0.25 * 100 = 25 high,
    // at (0.1 * 200, 0.2 * 100).
    child->setSizeType(Widget::SizeType::PERCENT);
    child->setSizePercent(Vec2(0.5f, 0.25f));
    child->setPositionType(Widget::PositionType::PERCENT);
    child->setPositionPercent(Vec2(0.1f, 0.2f));
    parent->addChild(child);
    EXPECT_EQ(child->getContentSize(), Size(100, 25));
    EXPECT_EQ(child->getPosition(), Vec2(20, 20));

    // Resizing the parent is enough; the child is not touched, yet its size and position double
    // with it.
    parent->setContentSize(Size(400, 200));
    EXPECT_EQ(child->getContentSize(), Size(200, 50));
    EXPECT_EQ(child->getPosition(), Vec2(40, 40));

    log.clear();
    child->setContentSize(child->getContentSize());
    EXPECT_TRUE(log.empty()) << "the same size changes nothing";
    // An absolute position is converted back into fractions of the parent: 100 / 400 and 50 / 200.
    child->setPosition(Vec2(100, 50));
    EXPECT_EQ(child->getPositionPercent(), Vec2(0.25f, 0.25f));
}

TEST_F(WidgetTest, CloneCarriesLayoutParametersAndState)
{
    Widget* w = Widget::create();
    auto* linear = ui::LinearLayoutParameter::create();
    linear->setGravity(ui::LinearLayoutParameter::LinearGravity::RIGHT);
    linear->setMargin(ui::Margin(1, 2, 3, 4));
    w->setLayoutParameter(linear);
    auto* relative = ui::RelativeLayoutParameter::create();
    relative->setRelativeName("me");
    // Parameters are kept per type, so the relative one does not replace the linear one, and the
    // clone must carry both.
    w->setLayoutParameter(relative);
    w->setName("w");
    w->setActionTag(7);
    w->addChild(Widget::create());
    w->setFlippedX(true);

    Widget* copy = w->clone();
    ASSERT_NE(copy, nullptr);
    auto* copiedLinear
        = dynamic_cast<ui::LinearLayoutParameter*>(copy->getLayoutParameter(ui::LayoutParameter::Type::LINEAR));
    auto* copiedRelative
        = dynamic_cast<ui::RelativeLayoutParameter*>(copy->getLayoutParameter(ui::LayoutParameter::Type::RELATIVE));
    ASSERT_NE(copiedLinear, nullptr);
    ASSERT_NE(copiedRelative, nullptr);
    // The clone needs a parameter object of its own, or a change to one widget's layout would
    // alter the other's.
    EXPECT_NE(copiedLinear, linear);
    EXPECT_EQ(copiedLinear->getGravity(), ui::LinearLayoutParameter::LinearGravity::RIGHT);
    EXPECT_TRUE(copiedLinear->getMargin().equals(ui::Margin(1, 2, 3, 4)));
    EXPECT_EQ(copiedRelative->getRelativeName(), "me");
    EXPECT_EQ(copy->getName(), "w");
    EXPECT_EQ(copy->getActionTag(), 7);
    EXPECT_TRUE(copy->isFlippedX());
    EXPECT_EQ(copy->getChildrenCount(), 1);
    // The search starts with the given root itself, which carries the tag.
    EXPECT_EQ(ui::WidgetUtils::seekWidgetByActionTag(copy, 7), copy);
}

TEST_F(WidgetTest, UtilitiesCutTextAndRestrictInsets)
{
    // Start and length count characters, not bytes: ñ takes two bytes but counts as one.
    EXPECT_EQ(ui::WidgetUtils::getSubStringOfUTF8String("añbc", 1, 2), "ñb");
    EXPECT_EQ(ui::WidgetUtils::getSubStringOfUTF8String("ab", 5, 1), "");
    // The byte 0xff cannot occur in UTF-8, and it spoils the whole text: even the valid first
    // letter is not returned.
    EXPECT_EQ(ui::WidgetUtils::getSubStringOfUTF8String("a\xff", 0, 1), "");
    // Each axis is handled separately. A width of 10 does not fit into 4, so it shrinks to 1 at
    // the middle, x = 2; a height of 10 fits into 20 and stays.
    EXPECT_EQ(ui::WidgetUtils::restrictCapInsetRect(Rect(1, 1, 10, 10), Size(4, 20)), Rect(2, 1, 1, 10));
    EXPECT_EQ(ui::WidgetUtils::restrictCapInsetRect(Rect(1, 1, 10, 10), Size(0, 0)), Rect(0, 0, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// layout component

class LayoutComponentTest : public extensiontest::ExtensionTest {
protected:
    // A 100 x 50 owner with anchor (0.5, 0.5) under a parent of the given size.
    LayoutComponent* owned(Size parentSize)
    {
        // Neither node is retained or put under a scene, so both live through the autorelease pool
        // and must not be used after it is cleared.
        parent = Node::create();
        parent->setContentSize(parentSize);
        owner = Node::create();
        owner->setAnchorPoint(Vec2(0.5f, 0.5f));
        owner->setContentSize(Size(100, 50));
        parent->addChild(owner);
        return LayoutComponent::bindLayoutComponent(owner);
    }
    Node* parent = nullptr;
    Node* owner = nullptr;
};

TEST_F(LayoutComponentTest, EdgesMarginsAndStretch)
{
    LayoutComponent* c = owned(Size(400, 300));
    EXPECT_EQ(LayoutComponent::bindLayoutComponent(owner), c) << "one per node";
    // The centred owner now spans 50..150 across and 75..125 up, which leaves 400 - 150 = 250 to
    // the right and 300 - 125 = 175 above.
    c->setPosition(Vec2(100, 100));
    EXPECT_FLOAT_EQ(c->getLeftMargin(), 50);
    EXPECT_FLOAT_EQ(c->getRightMargin(), 250);
    EXPECT_FLOAT_EQ(c->getTopMargin(), 175);

    c->setHorizontalEdge(LayoutComponent::HorizontalEdge::Right);
    c->setVerticalEdge(LayoutComponent::VerticalEdge::Top);
    c->setRightMargin(10);
    EXPECT_EQ(owner->getPosition(), Vec2(100, 100)) << "a margin alone moves nothing";
    parent->setContentSize(Size(600, 400));
    c->refreshLayout();
    // Margin plus half the owner's size is taken off the far edge, giving (540, 200).
    EXPECT_EQ(owner->getPosition(), Vec2(600 - (10 + 50), 400 - (175 + 25)));

    c->setHorizontalEdge(LayoutComponent::HorizontalEdge::Center);
    c->setStretchWidthEnabled(true);
    // Margins of 800 in a parent 600 wide would leave a width of -200, which must be clamped to
    // zero.
    c->setLeftMargin(400);
    c->setRightMargin(400);
    c->refreshLayout();
    EXPECT_FLOAT_EQ(owner->getContentSize().width, 0.0f) << "never negative";

    c->setPercentOnlyEnabled(true);
    owner->setPosition(Vec2(1, 2));
    c->refreshLayout();
    EXPECT_EQ(owner->getPosition(), Vec2(1, 2)) << "edges are skipped when percent-only";
}

TEST_F(LayoutComponentTest, ZeroWidthParentZeroesPercentagesAndForcedAxes)
{
    LayoutComponent* c = owned(Size(0, 100));
    c->setPositionPercentXEnabled(true);
    c->setPercentWidthEnabled(true);
    // Dividing by the zero width is avoided by taking 0 as the percentage, which forces x to 0.
    // The y percentage is still recorded, 40 / 100, although y is not percentage-driven.
    c->setPosition(Vec2(30, 40));
    EXPECT_FLOAT_EQ(c->getPositionPercentX(), 0.0f);
    EXPECT_FLOAT_EQ(owner->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(c->getPositionPercentY(), 0.4f);
    c->setSize(Size(80, 20));
    EXPECT_FLOAT_EQ(c->getPercentWidth(), 0.0f);
    EXPECT_FLOAT_EQ(owner->getContentSize().width, 0.0f);
    EXPECT_FLOAT_EQ(owner->getContentSize().height, 20.0f);
}

TEST_F(LayoutComponentTest, PassRefreshesChildrenDownTheTree)
{
    LayoutComponent* c = owned(Size(400, 300));
    Node* grandchild = Node::create();
    owner->addChild(grandchild);
    LayoutComponent* g = LayoutComponent::bindLayoutComponent(grandchild);
    g->setUsingPercentContentSize(true);
    g->setPercentContentSize(Vec2(0.5f, 0.5f));
    c->setPercentWidthEnabled(true);
    c->setPercentWidth(0.5f);
    // The percentage acts on the owner at once, before any refresh; the grandchild's size is
    // checked after the pass.
    EXPECT_FLOAT_EQ(owner->getContentSize().width, 200.0f);
    c->refreshLayout();
    // Half of the owner's 200 x 50.
    EXPECT_EQ(grandchild->getContentSize(), Size(100, 25));

    ui::WidgetUtils::changeLayoutSystemActiveState(false);
    // A quarter of 400 is 100, so a running pass would make the grandchild 50 wide.
    c->setPercentWidth(0.25f);
    c->refreshLayout();
    EXPECT_EQ(grandchild->getContentSize(), Size(100, 25)) << "the pass is off";
    // The switch is global, so it must be turned on again or later tests would run without layout.
    ui::WidgetUtils::changeLayoutSystemActiveState(true);
}

} // namespace

namespace {

TEST(WidgetFactory, LayoutIsRegisteredByName)
{
    engine::Ref* made = engine::ObjectFactory::getInstance()->createObject("Layout");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<engine::ui::Layout*>(made), nullptr);
    // There is no fixture here to drain the pool, so the test does it; the created object must not
    // be used after this.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace
