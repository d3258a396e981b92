// The widget scroll view and its bar: stopping and bouncing at edges, spring-back, inertia,
// children losing their press to a drag, inner sizes, percentage jumps, bar length and fading.
#include "engine/ui/UIScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CCClock.h"
#include "engine/core/CCObjectFactory.h"
#include "engine/scene/CCCamera.h"
#include "engine/ui/UIScrollViewBar.h"
#include "tests/engine/ui/ScrollWidgetTestSupport.h"
#include "tests/engine/scene/SceneGLFixture.h"

using namespace engine;
using engine::ui::ScrollView;
using engine::ui::Widget;

namespace {

// The enumerator's integer value is the index into the table, so the names must stay in the enum's
// order, and a new event type needs its entry at the same place. The "MOVED" entry keeps the later
// ones aligned although makeView's listener never asks for it.
const char* eventName(ScrollView::EventType e)
{
    static const char* names[] = { "TO_TOP", "TO_BOTTOM", "TO_LEFT", "TO_RIGHT", "SCROLLING", "BOUNCE_TOP",
        "BOUNCE_BOTTOM", "BOUNCE_LEFT", "BOUNCE_RIGHT", "MOVED", "AUTOSCROLL_ENDED" };
    return names[static_cast<int>(e)];
}

class ScrollViewWidgetTest : public uitest::ScrollWidgetTest {
protected:
    // A vertical 100 x 100 view at the origin over 100 x 300 content, showing its top.
    ScrollView* makeView(bool bounce)
    {
        ScrollView* view = ScrollView::create();
        view->setContentSize(Size(100, 100));
        // The container's y runs from 100 - 300 = -200 (top shown) to 0 (bottom shown); the
        // positions expected in the tests below are worked out from this range.
        view->setInnerContainerSize(Size(100, 300));
        view->setBounceEnabled(bounce);
        // CONTAINER_MOVED is left out of the log so that tests can compare the whole event list
        // exactly.
        view->addEventListener([this](Ref*, ScrollView::EventType e) {
            if (e != ScrollView::EventType::CONTAINER_MOVED)
                events.push_back(eventName(e));
        });
        root->addChild(view);
        return view;
    }
    // One drag: press at (50, 50), moves by the steps (in y), each after `dt` seconds.
    Touch* drag(ScrollView* view, const std::vector<float>& steps, float dt = 0.02f)
    {
        // The touch is returned still pressed: the caller decides how long to wait before
        // onTouchEnded, and that wait decides whether the release has inertia. Negative steps pull
        // towards the top limit, positive ones towards the bottom.
        Touch* t = touchAt(0, 50, 50);
        EXPECT_TRUE(view->onTouchBegan(t, nullptr));
        float y = 50;
        for (float s : steps) {
            // The clock has to move before the step is delivered, because the view judges a flick
            // by the time between moves.
            clock.advanceSeconds(dt);
            y += s;
            moveTo(t, 50, y);
            view->onTouchMoved(t, nullptr);
        }
        return t;
    }
    std::vector<std::string> events;
};

TEST_F(ScrollViewWidgetTest, WithoutBounceADragStopsAtTheTopAndSaysSo)
{
    ScrollView* view = makeView(false);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    // Five points short of the limit, so a single step of -20 crosses it: -195 - 20 = -215 is held
    // at -200. The exact event list below also shows that this placement logs nothing itself.
    view->setInnerContainerPosition(Vec2(0, -195));
    Touch* t = drag(view, { -20 });
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200.0f, 0.01f);
    EXPECT_EQ(events, (std::vector<std::string> { "SCROLLING", "TO_TOP" }));
    events.clear();
    clock.advanceSeconds(0.6);
    view->onTouchEnded(t, nullptr);
    frames(10);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200.0f, 0.01f);
}

TEST_F(ScrollViewWidgetTest, WithBounceADragPastTheEdgeGoesHalfSpeedAndSpringsBack)
{
    ScrollView* view = makeView(true);
    Touch* t = drag(view, { -10, -10 });
    // The first step takes it out of bounds at full speed, the next at half.
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200.0f - 10.0f - 5.0f, 0.05f);
    EXPECT_NE(std::find(events.begin(), events.end(), "BOUNCE_TOP"), events.end());
    clock.advanceSeconds(0.6); // too late for inertia
    view->onTouchEnded(t, nullptr);
    // The release is too late to glide, so this auto scroll can only be the spring-back, which
    // starts because the container is out of bounds.
    EXPECT_TRUE(view->isAutoScrolling());
    frames(30); // half a second
    EXPECT_LT(view->getInnerContainerPosition().y, -200.0f);
    // With the 30 frames before, this makes 61 at 1/60 s, just over one second, by which time the
    // spring-back must have landed exactly on the edge.
    frames(31);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -200.0f, 0.01f);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(events.back(), "AUTOSCROLL_ENDED");
}

TEST_F(ScrollViewWidgetTest, AFlickGlidesAndALateReleaseDoesNot)
{
    ScrollView* view = makeView(false);
    // 25 percent of the 200 point range above -200. The start leaves room for the whole movement:
    // the drag's 20 points lead to -130 and the glide's 87.5 to -42.5, still short of 0, so no
    // edge cuts the measured distance.
    view->jumpToPercentVertical(25); // y -150
    Touch* t = drag(view, { 5, 5, 5, 5 }, 0.05f);
    const float afterDrag = view->getInnerContainerPosition().y;
    view->onTouchEnded(t, nullptr);
    ASSERT_TRUE(view->isAutoScrolling());
    // Four seconds of frames, so that the glide has run out before its length is measured.
    frames(240);
    // The release repeats the last step: 25 points in 0.2 s; the glide is 0.7 of that velocity.
    EXPECT_NEAR(view->getInnerContainerPosition().y, afterDrag + 0.7f * 125.0f, 0.5f);

    view->jumpToPercentVertical(50);
    // Two moves 0.3 s apart take 0.6 s, over the limit for inertia. From -100 they reach only -90,
    // well inside the range, so an edge cannot be what prevents the auto scroll.
    Touch* late = drag(view, { 5, 5 }, 0.3f);
    view->onTouchEnded(late, nullptr);
    EXPECT_FALSE(view->isAutoScrolling()) << "moves spread over 0.5 s or more give no inertia";
}

TEST_F(ScrollViewWidgetTest, ChildDraggedPastTheThresholdLosesItsPress)
{
    ScrollView* view = makeView(false);
    view->jumpToPercentVertical(50);
    Widget* button = Widget::create();
    button->ignoreContentAdaptWithSize(false);
    // The button covers 10..90 by 10..290 of the content. With the container at y -100, a touch at
    // (50, 50) falls on content point (50, 150), which is inside it.
    button->setContentSize(Size(80, 280));
    button->setAnchorPoint(Vec2::ZERO);
    button->setPosition(Vec2(10, 10));
    button->setTouchEnabled(true);
    std::vector<std::string> clicks;
    button->addClickEventListener([&clicks](Ref*) { clicks.push_back("click"); });
    view->addChild(button);

    // A tap: the click comes.
    Touch* tap = touchAt(0, 50, 50);
    // The test calls only the button's touch handlers, never the view's. The view can therefore
    // move later on only through what the button passes on to it.
    ASSERT_TRUE(button->onTouchBegan(tap, nullptr));
    button->onTouchEnded(tap, nullptr);
    EXPECT_EQ(clicks.size(), 1u);

    Touch* t = touchAt(1, 50, 50);
    ASSERT_TRUE(button->onTouchBegan(t, nullptr));
    const float before = view->getInnerContainerPosition().y;
    moveTo(t, 50, 50 + 3); // below 7/160 inch: still pressed
    button->onTouchMoved(t, nullptr);
    EXPECT_TRUE(button->isHighlighted());
    moveTo(t, 50, 50 + 20);
    button->onTouchMoved(t, nullptr);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_GT(view->getInnerContainerPosition().y, before) << "the view took the drag";
    // The button still receives the end of the touch after losing its press, and must not take it
    // for a click; the count stays at the one from the tap.
    button->onTouchEnded(t, nullptr);
    EXPECT_EQ(clicks.size(), 1u) << "no click after a drag";
}

TEST_F(ScrollViewWidgetTest, InnerSizeAndPercentJumps)
{
    ScrollView* view = makeView(false);
    view->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 100)) << "never smaller than the view";
    view->setInnerContainerSize(Size(100, 400));
    view->jumpToPercentVertical(0);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300)) << "0 shows the top";
    view->jumpToPercentVertical(100);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0)) << "100 shows the bottom";
    // The container stands at the bottom, where a jump to the top would move it to -300. An
    // unchanged position thus proves that the call did nothing in a view that scrolls one way
    // only.
    view->jumpToTopLeft();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0)) << "corners only in both directions";
    // The cast also fails on a null result, so this covers both that the class is registered under
    // its name and that the factory makes the right type.
    EXPECT_NE(dynamic_cast<ScrollView*>(ObjectFactory::getInstance()->createObject("ScrollView")), nullptr);
}

TEST_F(ScrollViewWidgetTest, ScrollToWithNoTimeIsAJump)
{
    ScrollView* view = makeView(false);
    view->scrollToBottom(0.0f, true);
    frames(1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_FALSE(view->isAutoScrolling());
}

// The bar's images are textures: these tests need GL.
class ScrollViewBarTest : public scenetest::SceneGLTest { };

TEST_F(ScrollViewBarTest, BarLengthPositionAndFade)
{
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 500));
    view->setInnerContainerSize(Size(100, 500));
    ui::ScrollViewBar* bar = view->getVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    bar->onScrolled(Vec2::ZERO);
    // The bar's track is the view's height less 20 at each end. Content that just fits gives a bar
    // filling the whole track, 460 long and starting at 20.
    EXPECT_FLOAT_EQ(bar->getLength(), 500.0f - 40.0f) << "content of the view's size";
    EXPECT_FLOAT_EQ(bar->getPositionY(), 20.0f);

    view->setInnerContainerSize(Size(100, 1000));
    bar->onScrolled(Vec2(0, 10));
    // Being 10 out of bounds adds 200 to the content's 1000, so the bar shrinks to 500 / 1200 of
    // the 460 track, about 191.7; in bounds it would be 230.
    EXPECT_FLOAT_EQ(bar->getLength(), 500.0f / 1200.0f * 460.0f);

    bar->onScrolled(Vec2::ZERO);
    EXPECT_EQ(bar->getDisplayedOpacity(), 102);
    int steps = 0;
    // The bound of 100 steps ends the test if the bar never fades. Twelve steps of 1/60 s make a
    // fade of 0.2 s, with one step of leeway for rounding.
    while (bar->getDisplayedOpacity() > 0 && steps < 100) {
        bar->update(1.0f / 60.0f);
        ++steps;
    }
    EXPECT_NEAR(steps, 12, 1);

    EXPECT_EQ(bar->getPositionFromCorner(), Vec2(20, 20));
    bar->setPositionFromCorner(Vec2(5, 30));
    EXPECT_EQ(bar->getPositionFromCorner(), Vec2(5, 30));
    // Changing the direction replaces the bars: the view no longer has a vertical one, so `bar`
    // must not be used from here on.
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    ui::ScrollViewBar* across = view->getHorizontalScrollBar();
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(view->getVerticalScrollBar(), nullptr);
    across->setPositionFromCorner(Vec2(5, 30));
    EXPECT_EQ(across->getPositionFromCorner(), Vec2(5, 30));
    view->setScrollBarAutoHideTime(0.0f);
    // Scrolling shows the bar first, so that the single update that follows has something to hide.
    across->onScrolled(Vec2::ZERO);
    across->update(1.0f / 60.0f);
    EXPECT_EQ(across->getDisplayedOpacity(), 0) << "a fade time of 0 hides at once";
}

} // namespace
