// The scrolling container: the drag threshold, damping past the limits, the glide, relocation,
// clamping, zoom limits and a container removed from under the view.
#include "engine/extension/CCScrollView.h"

#include "tests/engine/extension/ExtensionTestSupport.h"

#include "engine/core/CCEventDevice.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"

#include <cmath>

namespace {

using engine::Size;
using engine::Vec2;
using engine::extension::ScrollView;
using extensiontest::kThresholdPoints;

// Tallies the view's callbacks so that tests can assert how often it notified. Nothing resets the
// counts automatically: makeView clears scrolls but leaves zooms, so a test that checks zooms has
// to zero it itself.
class CountingDelegate : public engine::extension::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

// The view holds a plain pointer to the delegate member, which works because TearDown lets go of
// the root and clears the pool before the fixture's members are destroyed. Most tests call the
// touch handlers directly with a null event; wheel turns go through the dispatcher.
class ScrollViewTest : public extensiontest::ExtensionTest {
protected:
    // A 100 x 100 view at (50, 50) over 100 x 400 content, scrolled to its top end.
    ScrollView* makeView(ScrollView::Direction direction = ScrollView::Direction::VERTICAL)
    {
        auto* view = ScrollView::create(Size(100, 100));
        view->setPosition(50, 50);
        view->setDirection(direction);
        view->setContentSize(Size(100, 400));
        view->setDelegate(&delegate);
        root->addChild(view);
        // The top end is the view height less the content height, 100 - 400 = -300, and offset 0
        // is the bottom end. The content size has to be in place before this offset means
        // anything.
        view->setContentOffset(Vec2(0, -300));
        // Setting the offset above may already have notified the delegate, so the count restarts
        // here and a test sees just its own scrolls.
        delegate.scrolls = 0;
        return view;
    }
    // A wheel turned over (x, y) in GL points, sent as the window sends it (top-left origin).
    void wheel(float x, float y, float scrollX, float scrollY)
    {
        // Mouse events go to the listeners of the scene being shown; the fixture's root is it.
        director->getEventDispatcher()->setFallbackRunningScene(root);
        engine::EventMouse turn(engine::EventMouse::MouseEventType::MOUSE_SCROLL);
        // The cursor is measured from the top of the 480-point view, so GL y 100 goes out as 380.
        turn.setCursorPosition(x, 480.0f - y);
        turn.setScrollData(scrollX, scrollY);
        director->getEventDispatcher()->dispatchEvent(&turn);
        // The fallback scene is cleared after each turn, so the dispatcher, which belongs to the
        // shared director, does not keep pointing at a root that TearDown releases.
        director->getEventDispatcher()->setFallbackRunningScene(nullptr);
    }
    CountingDelegate delegate;
};

// The threshold is 7 / 160 * 163, about 7.13 points. The finger goes from 100 to about 93.4 (below
// it), 92.4 (across it) and 82.4, so the last step alone scrolls the content, by -10.
TEST_F(ScrollViewTest, DragBelowThresholdMovesNothingAndCrossingStepMovesNothing)
{
    ScrollView* view = makeView();
    auto* t = touchAt(0, 100, 100);
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    EXPECT_TRUE(view->isDragging());

    moveTo(t, 100, 100 - (kThresholdPoints - 0.5f));
    view->onTouchMoved(t, nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    EXPECT_FALSE(view->isScrolling()) << "a short drag is still a tap";
    EXPECT_FALSE(view->isTouchMoved());

    moveTo(t, 100, 100 - (kThresholdPoints + 0.5f));
    view->onTouchMoved(t, nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300)) << "the crossing step moves nothing";
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_TRUE(view->isScrolling());

    moveTo(t, 100, 100 - (kThresholdPoints + 10.5f));
    view->onTouchMoved(t, nullptr);
    // The drag starts exactly on the limit of -300, which does not yet count as past it, so the
    // whole step of -10 applies and the offset lands on -310 without damping.
    EXPECT_NEAR(view->getContentOffset().y, -310.0f, 0.05f);

    view->onTouchEnded(t, nullptr);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, DragPastLimitsIsDampedOnThatAxis)
{
    ScrollView* view = makeView();
    // A bounceable view accepts an offset past its limits; with bouncing off, this 10 would be
    // clamped to 0 and there would be nothing to damp.
    view->setContentOffset(Vec2(0, 10)); // above the maximum of 0
    auto* t = touchAt(0, 100, 100);
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    moveTo(t, 100, 120);
    view->onTouchMoved(t, nullptr); // crosses the threshold
    moveTo(t, 100, 140);
    view->onTouchMoved(t, nullptr);
    // Of the finger's second step, 140 - 120 = 20, an offset already past the limit takes 0.35, so
    // the content moves 7 points, from 10 to 17.
    EXPECT_NEAR(view->getContentOffset().y, 10.0f + 20.0f * 0.35f, 0.05f);
}

// From -100, the move to 90 crosses the threshold and the move to 70 scrolls to -120. Releasing
// then repeats that last step once per frame, shrunk by 0.95 each time: -140, then -159, and so
// on.
TEST_F(ScrollViewTest, GlideShrinksEachFrameAndSpringsBack)
{
    ScrollView* view = makeView();
    view->setContentOffset(Vec2(0, -100));
    auto* t = touchAt(0, 100, 100);
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    moveTo(t, 100, 90);
    view->onTouchMoved(t, nullptr);
    moveTo(t, 100, 70);
    view->onTouchMoved(t, nullptr); // a step of -20
    // Read before the release, because the glide scales scrollDistance in place from then on.
    const float step = view->scrollDistance.y;
    EXPECT_NEAR(step, -20.0f, 0.05f);
    const float before = view->getContentOffset().y;
    view->onTouchEnded(t, nullptr);

    frames(1); // a new timer's first frame only starts its clock
    frames(1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, before + step);
    EXPECT_FLOAT_EQ(view->scrollDistance.y, step * 0.95f);
    frames(1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, before + step + step * 0.95f);

    // The glide passes the lower inset (-300 - 20) and ends there; the spring-back takes 0.15 s.
    frames(60);
    // The fourteenth glide step takes the offset to about -325, past -320, and the spring-back
    // needs about 9 frames at 1/60 s, so 60 frames cover both with room to spare.
    EXPECT_FALSE(view->isScrolling());
    EXPECT_NEAR(view->getContentOffset().y, -300.0f, 0.01f);
}

// Replays the glide's arithmetic beside the view. Starting at -148 with a step of 2, fourteen
// steps stay above 1 point; the next would be about 0.98, so the content rests near -127.5.
TEST_F(ScrollViewTest, GlideEndsWhenStepFallsToOnePoint)
{
    ScrollView* view = makeView();
    view->setContentOffset(Vec2(0, -150));
    auto* t = touchAt(0, 100, 100);
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    moveTo(t, 100, 110);
    view->onTouchMoved(t, nullptr);
    moveTo(t, 100, 112);
    view->onTouchMoved(t, nullptr); // a step of 2
    float expected = view->getContentOffset().y;
    float step = view->scrollDistance.y;
    view->onTouchEnded(t, nullptr);
    int glideFrames = 0;
    // The step is added first and shrunk afterwards, the same order as in the view; swapping the
    // two lines would predict a shorter glide.
    while (std::fabs(step) > 1.0f) {
        expected += step;
        step *= 0.95f;
        ++glideFrames;
    }
    // One extra frame is for the timer's first update, which just starts its clock, and the other
    // leaves room for the glide to finish.
    frames(glideFrames + 2);
    EXPECT_NEAR(view->getContentOffset().y, expected, 0.01f);
    EXPECT_FALSE(view->isScrolling());
    const int scrollsAfterGlide = delegate.scrolls;
    frames(3);
    EXPECT_EQ(delegate.scrolls, scrollsAfterGlide) << "the glide unscheduled itself";
}

// When the content is smaller than the view the limits cross over, and the two axes settle
// differently: x ends at its maximum, 0 (left edge), and y at its minimum, 60 (top edge). An axis
// the direction does not scroll keeps its starting 30.
TEST_F(ScrollViewTest, RelocationPutsSmallContentAtLeftAndTopMargin)
{
    struct Case {
        ScrollView::Direction direction;
        Vec2 start;
        Vec2 expected;
    };
    // Content 60 x 40 in a 100 x 100 view: min (40, 60), max (0, 0); min exceeds max on both axes.
    const Case cases[] = {
        { ScrollView::Direction::BOTH, Vec2(30, 30), Vec2(0, 60) },
        { ScrollView::Direction::HORIZONTAL, Vec2(30, 30), Vec2(0, 30) },
        { ScrollView::Direction::VERTICAL, Vec2(30, 30), Vec2(30, 60) },
    };
    for (const Case& c : cases) {
        auto* view = ScrollView::create(Size(100, 100));
        view->setDirection(c.direction);
        view->setContentSize(Size(60, 40));
        view->setContentOffset(c.start);
        // Without animation the container moves at once, so the offset can be compared with no
        // frames run.
        view->relocateContainer(false);
        EXPECT_EQ(view->getContentOffset(), c.expected) << static_cast<int>(c.direction);
    }
}

// With bouncing off, setContentOffset itself clamps. Unlike relocation, which puts narrow content
// at x 0, clamping puts it at the minimum, 100 - 60 = 40.
TEST_F(ScrollViewTest, NotBounceableClampsAndMinimumWins)
{
    auto* view = ScrollView::create(Size(100, 100));
    view->setBounceable(false);
    view->setContentSize(Size(60, 400));
    view->setContentOffset(Vec2(30, 50));
    // x: min 40 > max 0, the minimum wins; y: clamped to the maximum 0.
    EXPECT_EQ(view->getContentOffset(), Vec2(40, 0));
    Vec2 offset(-500, -500);
    EXPECT_EQ(view->clampContentOffset(offset), Vec2(40, -300));
    // The argument is changed in place as well as returned, so a caller's own vector holds the
    // clamped value after the call.
    EXPECT_EQ(offset, Vec2(40, -300));
}

TEST_F(ScrollViewTest, ZoomStaysWithinLimitsAndKeepsCentre)
{
    auto* view = ScrollView::create(Size(100, 100));
    view->setContentSize(Size(400, 400));
    view->setDelegate(&delegate);
    view->setZoomScale(3.0f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f) << "limits of 1 and 1 until widened";
    // Zeroed after the first zoom request, so the count below belongs to the change from 1 to 2
    // alone.
    delegate.zooms = 0;
    view->setMinScale(0.5f);
    view->setMaxScale(2.0f);
    view->setZoomScale(3.0f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    // The request for 3 is cut to 2 and still reported, and as a single zoom.
    EXPECT_EQ(delegate.zooms, 1);
    // The view's middle (50, 50) was content point (50, 50); at scale 2 it is kept under the middle.
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, -50));
    view->setZoomScale(0.1f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 0.5f);
}

// Both fingers start on the same spot, so the distance a pinch would be measured against is 0.
// When one moves 20 points away, the scale has to stay at 1 and the offset must remain a number.
TEST_F(ScrollViewTest, PinchFromOnePointDoesNotDivideByZero)
{
    ScrollView* view = makeView(ScrollView::Direction::BOTH);
    view->setMinScale(0.5f);
    view->setMaxScale(2.0f);
    auto* a = touchAt(0, 100, 100);
    auto* b = touchAt(1, 100, 100);
    ASSERT_TRUE(view->onTouchBegan(a, nullptr));
    ASSERT_TRUE(view->onTouchBegan(b, nullptr));
    // One finger drags, but a second one turns the gesture into a pinch, so dragging is off even
    // before either finger moves.
    EXPECT_FALSE(view->isDragging());
    moveTo(b, 120, 100);
    view->onTouchMoved(b, nullptr);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
    EXPECT_FALSE(std::isnan(view->getContentOffset().x));
}

// No touch is ended here, so the view still holds three when the fourth arrives inside it. The
// last one, at (10, 10), is also outside the view's square from 50 to 150.
TEST_F(ScrollViewTest, ThirdFingerClaimedFourthRefused)
{
    ScrollView* view = makeView();
    EXPECT_TRUE(view->onTouchBegan(touchAt(0, 60, 60), nullptr));
    EXPECT_TRUE(view->onTouchBegan(touchAt(1, 70, 70), nullptr));
    EXPECT_TRUE(view->onTouchBegan(touchAt(2, 80, 80), nullptr));
    EXPECT_FALSE(view->onTouchBegan(touchAt(3, 90, 90), nullptr));
    EXPECT_FALSE(view->onTouchBegan(touchAt(4, 10, 10), nullptr));
}

// The container is an ordinary child that can be removed. From then on the getters answer with
// zero values and the setters do nothing, until setContainer supplies another.
TEST_F(ScrollViewTest, RemovedContainerIsForgottenUntilSetContainer)
{
    ScrollView* view = makeView();
    view->addChild(engine::Node::create()); // goes into the container
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 1);
    view->removeAllChildren();
    EXPECT_EQ(view->getContainer(), nullptr);
    EXPECT_EQ(view->getChildrenCount(), 0);
    view->setContentOffset(Vec2(5, 5));
    EXPECT_EQ(view->getContentOffset(), Vec2::ZERO);
    EXPECT_EQ(view->getContentSize(), Size::ZERO);
    // No expectation follows: with no container, returning normally is the whole check.
    view->relocateContainer(true);

    auto* container = engine::Node::create();
    container->setPosition(7, 8);
    view->setContainer(container);
    EXPECT_EQ(view->getContainer(), container);
    EXPECT_EQ(view->getContentOffset(), Vec2(7, 8)) << "the new container keeps its position";
    view->removeChild(container);
    EXPECT_EQ(view->getContainer(), nullptr);
}

// Covers both sources of scroll notifications: an explicit stop, which reports once even when
// idle, and an animated offset change, which reports while it runs and falls silent once it has
// arrived.
TEST_F(ScrollViewTest, ScrollActionNotifiesEveryFrameAndOnceWhenStopped)
{
    ScrollView* view = makeView();
    view->stopScrollAction();
    EXPECT_EQ(delegate.scrolls, 1) << "stopping with nothing recorded still notifies once";
    delegate.scrolls = 0;

    view->setContentOffset(Vec2(0, -200), true);
    frames(4);
    // Four frames need to give just three notifications, which allows for a first frame that
    // starts the action without moving the content.
    EXPECT_GE(delegate.scrolls, 3);
    frames(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
    const int afterEnd = delegate.scrolls;
    frames(3);
    EXPECT_EQ(delegate.scrolls, afterEnd);
}

// One wheel unit is 60 points. A positive scrollY raises the y offset and a positive scrollX
// lowers the x offset; results are clamped to the ends, so -200 with a turn of -2 would reach -320
// and stops at -300.
TEST_F(ScrollViewTest, WheelOverTheViewMovesItByStepsWithinItsEnds)
{
    struct Case {
        ScrollView::Direction direction;
        Vec2 start;
        float scrollX;
        float scrollY;
        Vec2 expected;
    };
    // Content 400 x 400 in a 100 x 100 view: offsets run from -300 to 0 on both axes.
    const Case cases[] = {
        { ScrollView::Direction::VERTICAL, Vec2(0, -300), 0, 1, Vec2(0, -240) }, // down shows what lies below
        { ScrollView::Direction::VERTICAL, Vec2(0, -200), 0, -2, Vec2(0, -300) }, // up stops at the top end
        { ScrollView::Direction::VERTICAL, Vec2(0, -30), 0, 3, Vec2(0, 0) }, // down stops at the bottom end
        { ScrollView::Direction::VERTICAL, Vec2(0, -200), 1, 0, Vec2(0, -200) }, // a sideways turn
        { ScrollView::Direction::HORIZONTAL, Vec2(0, 0), 0, 1, Vec2(-60, 0) }, // a plain wheel runs along a row
        { ScrollView::Direction::HORIZONTAL, Vec2(-100, 0), -1, 0, Vec2(-40, 0) },
        { ScrollView::Direction::BOTH, Vec2(-100, -100), 1, 1, Vec2(-160, -40) },
    };
    for (const Case& c : cases) {
        ScrollView* view = makeView(c.direction);
        // makeView gives content 100 wide, which has no room to move sideways, so the size is
        // widened before the starting offset is set.
        view->setContentSize(Size(400, 400));
        view->setContentOffset(c.start);
        wheel(100, 100, c.scrollX, c.scrollY);
        EXPECT_EQ(view->getContentOffset(), c.expected)
            << static_cast<int>(c.direction) << " " << c.scrollX << "," << c.scrollY;
        // Each case's view sits at the same place, so the old one has to go or it would compete
        // for the next wheel.
        root->removeChild(view);
    }
}

TEST_F(ScrollViewTest, WheelIsTakenOnlyOverAVisibleEnabledViewAndGoesNoFurther)
{
    ScrollView* view = makeView();
    // Counts the turns the view did not take: the listener below hears a wheel only when the view
    // has let it pass.
    int under = 0;
    auto* below = engine::EventListenerMouse::create();
    below->onMouseScroll = [&under](engine::EventMouse*) { ++under; };
    director->getEventDispatcher()->addListenerWithFixedPriority(below, 1);

    wheel(100, 100, 0, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -240));
    EXPECT_EQ(under, 0) << "what lies under the list also took the wheel";
    view->setContentOffset(Vec2(0, 0));
    wheel(100, 100, 0, 1);
    EXPECT_EQ(under, 0) << "a list at its end still holds the wheel turned over it";

    // Back at the top end, a turn of 1 that the view took would show as -240, so an unchanged -300
    // proves that each of the next three turns was ignored.
    view->setContentOffset(Vec2(0, -300));
    wheel(10, 10, 0, 1);
    EXPECT_EQ(under, 1);
    view->setTouchEnabled(false);
    wheel(100, 100, 0, 1);
    view->setTouchEnabled(true);
    root->setVisible(false);
    wheel(100, 100, 0, 1);
    root->setVisible(true);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300)) << "a view outside, locked or hidden moved";
    // The three turns that passed through were the one outside the view, the one with touch
    // disabled and the one under a hidden root.
    EXPECT_EQ(under, 3);
    // The handler refers to the local counter, while the dispatcher outlives this test, so the
    // listener has to be removed before the function returns.
    director->getEventDispatcher()->removeEventListener(below);
}

// A dialog over a list keeps the wheel from the list where it keeps a touch from it.
TEST_F(ScrollViewTest, WheelReachesAListUnderADialogOnlyWhereATouchWould)
{
    // Each row sets up the layers and states what a wheel turn and a touch at the same point
    // should do. The two differ in the last row: the button swallows the touch, yet the wheel
    // still scrolls the list that carries it.
    struct Case {
        const char* what;
        bool swallows; // the dialog's listener swallows what it claims
        bool claims; // ... and claims a touch anywhere on the screen
        bool enabled;
        bool rowButton; // a swallowing button claims the touch inside the lower list
        Vec2 at;
        bool lowerMoves;
        bool touchReachesLower;
        bool upperMoves;
    };
    // The lower list: 200 x 200 at (20, 20); the dialog's own list: 60 x 60 at (100, 100).
    const Case cases[] = {
        { "over the dialog's list", true, true, true, false, Vec2(130, 130), false, false, true },
        { "over the dialog, off its list", true, true, true, false, Vec2(40, 40), false, false, false },
        { "a layer that claims nothing", true, false, true, false, Vec2(40, 40), true, true, false },
        { "a layer that lets touches through", false, true, true, false, Vec2(40, 40), true, true, false },
        { "a dialog whose listener is off", true, true, false, false, Vec2(40, 40), true, true, false },
        // What a list holds does not hide the list: its rows' buttons ride on it.
        { "a button on the lower list", true, false, true, true, Vec2(40, 40), true, false, false },
    };
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* lower = ScrollView::create(Size(200, 200));
        lower->setPosition(20, 20);
        lower->setContentSize(Size(200, 800));
        root->addChild(lower);
        // The top end is 200 - 800 = -600; a turn that gets through moves the list to -540, so any
        // difference from -600 means it took the wheel.
        lower->setContentOffset(Vec2(0, -600));
        auto* button = engine::Node::create();
        button->setContentSize(Size(200, 200));
        lower->addChild(button);
        auto* buttonListener = engine::EventListenerTouchOneByOne::create();
        buttonListener->setSwallowTouches(true);
        buttonListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        // Gives the same answer as onTouchBegan, so asking about a point and delivering a real
        // touch there agree. The dialog's listener below keeps the two in step as well.
        buttonListener->claimsTouchAt = [](const Vec2&) { return true; };
        buttonListener->setEnabled(c.rowButton);
        dispatcher->addListenerForNode(buttonListener, button);

        auto* dialog = engine::Node::create();
        // Added after the lower list, so it lies over it. With no position of its own, its child
        // list keeps its coordinates in the root's space.
        root->addChild(dialog);
        auto* modal = engine::EventListenerTouchOneByOne::create();
        modal->setSwallowTouches(c.swallows);
        modal->onTouchBegan = [&c](engine::Touch*, engine::Event*) { return c.claims; };
        modal->claimsTouchAt = [&c](const Vec2&) { return c.claims; };
        modal->setEnabled(c.enabled);
        dispatcher->addListenerForNode(modal, dialog);
        auto* upper = ScrollView::create(Size(60, 60));
        upper->setPosition(100, 100);
        upper->setContentSize(Size(60, 240));
        dialog->addChild(upper);
        // The dialog's list starts at its own top end, 60 - 240 = -180.
        upper->setContentOffset(Vec2(0, -180));

        wheel(c.at.x, c.at.y, 0, 1);
        EXPECT_EQ(lower->getContentOffset() != Vec2(0, -600), c.lowerMoves) << "the lower list";
        EXPECT_EQ(upper->getContentOffset() != Vec2(0, -180), c.upperMoves) << "the dialog's list";

        // The touch at the same point, through the dispatcher as the window sends it.
        director->getEventDispatcher()->setFallbackRunningScene(root);
        engine::Touch* t = touchAt(0, c.at.x, c.at.y);
        // The cancel closes the touch before the lists are removed, so no drag carries over into
        // the next case.
        for (auto code : { engine::EventTouch::EventCode::BEGAN, engine::EventTouch::EventCode::CANCELLED }) {
            engine::EventTouch e;
            e.setEventCode(code);
            e.setTouches({ t });
            dispatcher->dispatchEvent(&e);
            // Dragging is checked between the two events, because the cancel ends it.
            if (code == engine::EventTouch::EventCode::BEGAN) {
                EXPECT_EQ(lower->isDragging(), c.touchReachesLower) << "a touch there reaching the lower list";
            }
        }
        director->getEventDispatcher()->setFallbackRunningScene(nullptr);
        root->removeChild(dialog);
        root->removeChild(lower);
    }
}

// A wheel turn takes over from whatever is moving the view, be it a glide, a spring-back or an
// animated offset, but gives way to a finger.
TEST_F(ScrollViewTest, WheelDuringAGlideOrBounceEndsItWithinTheEnds)
{
    ScrollView* view = makeView();
    // Pulled 40 points past the top end and let go: the view would spring back.
    auto* t = touchAt(0, 100, 100);
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    // The step to 90 crosses the threshold without scrolling; the next two pull the content past
    // -300.
    for (float y : { 90.0f, 60.0f, 10.0f })
        moveTo(t, 100, y), view->onTouchMoved(t, nullptr);
    ASSERT_LT(view->getContentOffset().y, -300.0f);
    view->onTouchEnded(t, nullptr);
    frames(2);
    // An upward turn would push the offset further down still, so landing on exactly -300 shows
    // that the result is clamped.
    wheel(100, 100, 0, -1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300)) << "the wheel left the view past its end";
    EXPECT_FALSE(view->isScrolling());
    frames(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300)) << "the glide went on after the wheel";

    view->setContentOffset(Vec2(0, -100));
    view->setContentOffset(Vec2(0, -200), true);
    frames(2);
    wheel(100, 100, 0, 1);
    // Recorded rather than computed, since it depends on how far the action had got after two
    // frames. Had the action survived, the next 30 frames would carry the offset on to -200.
    const Vec2 wheeled = view->getContentOffset();
    frames(30);
    EXPECT_EQ(view->getContentOffset(), wheeled) << "the scroll action went on after the wheel";

    // A finger on the view keeps it.
    moveTo(t, 100, 100);
    // The same touch object starts a new gesture, which is possible because the earlier one was
    // ended above.
    ASSERT_TRUE(view->onTouchBegan(t, nullptr));
    wheel(100, 100, 0, 1);
    EXPECT_EQ(view->getContentOffset(), wheeled);
    view->onTouchEnded(t, nullptr);
}

} // namespace
