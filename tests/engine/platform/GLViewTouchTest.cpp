// Touches from the platform (surface pixels, top-left origin, platform ids) become engine
// touches in design points with small slot ids that recur.
#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCCamera.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Touch;

// Feeds raw platform touches and window sizes into a GL view and checks the engine touches, design
// sizes and camera viewport that come out. Both fixtures install a stub view in the shared
// director, hand over its ownership and end the director again in TearDown. In the touch tests a
// finger's pixels go through the view to the event dispatcher and on to a recorder, whose strings
// are compared with the expected events. The resize tests read the touch from the view itself and
// compare it with the place where the picture is drawn.
class TouchGLView : public engine::GLView {
public:
    // Gives back one reference in place of closing a real window; the object is destroyed if that
    // was the last one.
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// What one listener saw: "<phase> <id>@(x,y)" per touch.
class TouchRecorder {
public:
    std::vector<std::string> seen;

    explicit TouchRecorder(engine::EventDispatcher* dispatcher)
        : _dispatcher(dispatcher)
    {
        _listener = engine::EventListenerTouchAllAtOnce::create();
        _listener->onTouchesBegan = [this](const std::vector<Touch*>& t, engine::Event*) { record("began", t); };
        _listener->onTouchesMoved = [this](const std::vector<Touch*>& t, engine::Event*) { record("moved", t); };
        _listener->onTouchesEnded = [this](const std::vector<Touch*>& t, engine::Event*) { record("ended", t); };
        _listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, engine::Event*) { record("cancelled", t); };
        _dispatcher->addListenerWithFixedPriority(_listener, 1);
    }
    // The callbacks capture `this`, so the listener has to leave the dispatcher before the
    // recorder dies.
    ~TouchRecorder() { _dispatcher->removeEventListener(_listener); }

private:
    // Appends one string per touch, in the order of the batch. Rounding to two decimals lets the
    // tests compare whole strings: 0.3828125 / 1.171875 = 0.3267 is recorded as 0.33.
    void record(const char* phase, const std::vector<Touch*>& touches)
    {
        for (Touch* touch : touches) {
            char text[96];
            std::snprintf(text, sizeof text, "%s %d@(%.2f,%.2f)", phase, touch->getID(), touch->getLocationInView().x,
                touch->getLocationInView().y);
            seen.push_back(text);
        }
    }

    engine::EventDispatcher* _dispatcher;
    engine::EventListenerTouchAllAtOnce* _listener = nullptr;
};

class GLViewTouchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = new TouchGLView();
        // The width sets the scale, as 750 / 640 = 1.171875 is less than 1334 / 1136 = 1.1743. The
        // surface is then 1138.35 points high; the offset used below matches 1139 whole points,
        // which take 1334.765625 pixels, 0.765625 too many, half of it above the surface.
        view->setFrameSize(750, 1334);
        director = engine::Director::getInstance();
        director->setOpenGLView(view);
        // Drops the reference that came with `new`. From here the director keeps the view alive,
        // so `view` must not be used once the director has ended.
        view->release();
        // 1.171875 pixels per point; the viewport starts 0.3828125 pixels above the surface.
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FIT_EXPAND);
        recorder = std::make_unique<TouchRecorder>(director->getEventDispatcher());
    }
    void TearDown() override
    {
        // Lift whatever a test left down, so the shared table starts empty next time.
        std::vector<intptr_t> ids;
        // Ids that are not down are ignored, so one cancel over the whole range lifts whatever is
        // left. A test that leaves an id above 2000 down would pass its touch on to the next test.
        for (intptr_t id = 0; id <= 2000; ++id)
            ids.push_back(id);
        std::vector<float> zeros(ids.size(), 0.0f);
        view->handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), zeros.data(), zeros.data());
        // The recorder's destructor calls the dispatcher, so it has to run before the director
        // ends.
        recorder.reset();
        director->end();
        director->mainLoop();
    }

    // These helpers send batches of one touch, passing the addresses of their own parameters,
    // which last no longer than the call.
    void down(intptr_t id, float x, float y) { view->handleTouchesBegin(1, &id, &x, &y); }
    void move(intptr_t id, float x, float y) { view->handleTouchesMove(1, &id, &x, &y); }
    void up(intptr_t id, float x, float y) { view->handleTouchesEnd(1, &id, &x, &y); }

    engine::Director* director = nullptr;
    TouchGLView* view = nullptr;
    std::unique_ptr<TouchRecorder> recorder;
};

TEST_F(GLViewTouchTest, PixelsBecomeDesignPointsInViewCoordinates)
{
    // pixel (x, y) -> (x / 1.171875, (y + 0.3828125) / 1.171875); every id used here is below 2001
    down(1001, 0, 0);
    // 375 / 1.171875 = 320 and (667 + 0.3828125) / 1.171875 = 569.50. The y axis is not flipped: a
    // finger further down the surface has a larger y in view coordinates.
    move(1001, 375, 667);
    up(1001, 750, 1334);
    EXPECT_EQ(recorder->seen,
        (std::vector<std::string> { "began 0@(0.00,0.33)", "moved 0@(320.00,569.50)", "ended 0@(640.00,1138.67)" }));
}

TEST_F(GLViewTouchTest, SlotsAreReusedLowestFirst)
{
    down(500, 10, 10);
    down(600, 20, 20);
    // Ids 500 and 600 hold slots 0 and 1. Lifting 500 frees slot 0 but does not renumber the
    // finger still down, so code that remembers a touch by its id keeps following the same finger.
    up(500, 10, 10);
    ASSERT_EQ(view->getAllTouches().size(), 1u);
    EXPECT_EQ(view->getAllTouches()[0]->getID(), 1) << "the second finger keeps its slot";
    down(700, 30, 30);
    // The list is in slot order and not in order of arrival: 700 came last but is first, in slot
    // 0.
    const auto touches = view->getAllTouches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0]->getID(), 0) << "a third finger takes the freed slot";
    EXPECT_EQ(touches[1]->getID(), 1);
}

TEST_F(GLViewTouchTest, SixteenthTouchIsIgnoredForItsWholeLife)
{
    std::vector<intptr_t> ids;
    std::vector<float> xs;
    for (int i = 0; i < 16; ++i) {
        ids.push_back(100 + i);
        xs.push_back(static_cast<float>(i));
    }
    // Ids 100 to 114 fill the 15 slots; 115 finds none free and is left out of the event, while
    // the rest of the batch still goes through.
    view->handleTouchesBegin(16, ids.data(), xs.data(), xs.data());
    EXPECT_EQ(recorder->seen.size(), 15u);
    EXPECT_EQ(view->getAllTouches().size(), 15u);
    recorder->seen.clear();
    // Finger 115 got no slot, so its later phases match nothing and no listener hears of them.
    move(115, 1, 1);
    up(115, 1, 1);
    EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(GLViewTouchTest, RepeatedBeginsAndUnknownIdsAreIgnored)
{
    // The first call alone gives an event, at 10 / 1.171875 = 8.53 and 10.3828125 / 1.171875 =
    // 8.86. The second begin for id 7 neither takes another slot nor moves the touch to (50, 50).
    down(7, 10, 10);
    down(7, 50, 50);
    move(8, 10, 10);
    up(9, 10, 10);
    EXPECT_EQ(recorder->seen, (std::vector<std::string> { "began 0@(8.53,8.86)" }));
}

TEST_F(GLViewTouchTest, EndedTouchLivesOnlyWhileRetained)
{
    Touch* kept = nullptr;
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesEnded = [&](const std::vector<Touch*>& touches, engine::Event*) {
        kept = touches[0];
        // Without this reference the pointer could not be used after the callback, as the view
        // drops the touch when it ends.
        kept->retain();
    };
    director->getEventDispatcher()->addListenerWithFixedPriority(listener, 2);
    down(3, 10, 10);
    move(3, 20, 40);
    up(3, 30, 50);
    ASSERT_NE(kept, nullptr);
    // The one reference left is the test's own, so the view had let go by the time
    // handleTouchesEnd returned.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_NEAR(kept->getStartLocationInView().x, 10 / 1.171875f, 1e-4f);
    // The previous location is the move's y of 40 and not the begin's 10, while the start location
    // stays at the begin.
    EXPECT_NEAR(kept->getPreviousLocationInView().y, (40 + 0.3828125f) / 1.171875f, 1e-4f);
    EXPECT_TRUE(view->getAllTouches().empty());
    kept->release();
    // The callback refers to the local `kept`, so the listener must be gone before this function
    // returns.
    director->getEventDispatcher()->removeEventListener(listener);
}

// The game's window (design 750 x 1334 on a half-size window) resized by the player: the picture
// keeps the design's aspect, centred with bars, and a touch lands on the design point drawn under
// it.
struct ResizeCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    engine::Size window;
    // Where the design area is drawn, in window pixels from the top left.
    engine::Rect picture;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would show up
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const ResizeCase& c)
{
    return out << c.name;
}

class GLViewResizeTest : public ::testing::TestWithParam<ResizeCase> {
protected:
    void SetUp() override
    {
        view = new TouchGLView();
        // Exactly half the design in both directions, so the scale starts at 0.5 with no bars and
        // no rounding.
        view->setFrameSize(375, 667);
        director = engine::Director::getInstance();
        director->setOpenGLView(view);
        view->release();
        view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::FIT_EXPAND);
        // The default viewport is static state that resizeFrame changes; TearDown puts this copy
        // back for the tests that follow.
        savedViewport = engine::Camera::getDefaultViewport();
    }
    void TearDown() override
    {
        engine::Camera::setDefaultViewport(savedViewport);
        director->end();
        director->mainLoop();
    }

    // Where a finger at window pixel (x, y) lands, in design points from the top left.
    engine::Vec2 touchAt(float x, float y)
    {
        // Begins and ends the touch within one call, so the slot is free again for the next point.
        // The location is read before the end, while the touch is still alive. If no touch was
        // registered the result is (-1, -1), which matches none of the expected points.
        const intptr_t id = 4242;
        view->handleTouchesBegin(1, &id, &x, &y);
        const auto touches = view->getAllTouches();
        const engine::Vec2 at = touches.empty() ? engine::Vec2(-1, -1) : touches[0]->getLocationInView();
        view->handleTouchesEnd(1, &id, &x, &y);
        return at;
    }

    engine::Director* director = nullptr;
    TouchGLView* view = nullptr;
    engine::Viewport savedViewport;
};

TEST_P(GLViewResizeTest, PictureIsLetterboxedAndTouchesLandWhereItIsDrawn)
{
    const ResizeCase& c = GetParam();
    view->resizeFrame(c.window.width, c.window.height);

    EXPECT_EQ(view->getFrameSize(), c.window);
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(750, 1334)) << "the scenes keep their layout";
    EXPECT_EQ(director->getWinSize(), engine::Size(750, 1334));
    EXPECT_EQ(director->getVisibleSize(), engine::Size(750, 1334));

    // The cameras draw into the picture's rectangle (GL pixels, origin bottom left).
    const engine::Viewport& drawn = engine::Camera::getDefaultViewport();
    const engine::Rect& p = c.picture;
    EXPECT_NEAR(drawn._left, p.origin.x, 0.01f);
    // Turns the top-left rectangle into GL's bottom-left one. For SmallerAndTall that is 600 -
    // 33.2 - 533.6 = 33.2.
    EXPECT_NEAR(drawn._bottom, c.window.height - p.origin.y - p.size.height, 0.01f);
    EXPECT_NEAR(drawn._width, p.size.width, 0.01f);
    EXPECT_NEAR(drawn._height, p.size.height, 0.01f);

    // Its corners and middle under a finger are the design area's.
    const struct {
        engine::Vec2 pixel;
        engine::Vec2 design;
    } points[] = {
        { p.origin, { 0, 0 } },
        { { p.getMaxX(), p.getMaxY() }, { 750, 1334 } },
        { { p.getMidX(), p.getMidY() }, { 375, 667 } },
        { { p.origin.x + p.size.width / 10, p.getMaxY() - p.size.height / 4 }, { 75, 1000.5f } },
    };
    // The last point lies off both centre lines. In Wider it is pixel (187.5 + 37.5, 667 - 166.75)
    // = (225, 500.25), and at 0.5 pixels per point that is 37.5 / 0.5 = 75 and 500.25 / 0.5 =
    // 1000.5.
    for (const auto& point : points) {
        const engine::Vec2 at = touchAt(point.pixel.x, point.pixel.y);
        EXPECT_NEAR(at.x, point.design.x, 0.05f) << point.pixel.x << "," << point.pixel.y;
        EXPECT_NEAR(at.y, point.design.y, 0.05f) << point.pixel.x << "," << point.pixel.y;
    }
}

// The smaller of the two window-to-design ratios sets the scale and the rest is split into two
// bars. Wider: min(750 / 750, 667 / 1334) = 0.5, so the picture is 375 wide with (750 - 375) / 2 =
// 187.5 on either side.
INSTANTIATE_TEST_SUITE_P(Windows, GLViewResizeTest,
    ::testing::Values(ResizeCase { "Wider", { 750, 667 }, { 187.5f, 0, 375, 667 } },
        ResizeCase { "Taller", { 375, 1000 }, { 0, 166.5f, 375, 667 } },
        ResizeCase { "Doubled", { 750, 1334 }, { 0, 0, 750, 1334 } },
        // 800 / 1334 pixels per point: 449.775 wide
        ResizeCase { "LargerAndWide", { 1000, 800 }, { 275.1125f, 0, 449.775f, 800 } },
        // 0.4 pixels per point: 533.6 high
        ResizeCase { "SmallerAndTall", { 300, 600 }, { 0, 33.2f, 300, 533.6f } }),
    [](const ::testing::TestParamInfo<ResizeCase>& param) { return std::string(param.param.name); });

// Shares the parameterised fixture but runs once without a parameter, so neither it nor the
// fixture's SetUp may call GetParam.
TEST_F(GLViewResizeTest, MinimisedWindowKeepsThePicture)
{
    view->resizeFrame(750, 667);
    // A size of zero would leave no scale to divide by; the view ignores it and keeps the frame,
    // scale and bars of the previous call.
    view->resizeFrame(0, 0);
    EXPECT_EQ(view->getFrameSize(), engine::Size(750, 667));
    // The middle of the 750 x 667 window: (375 - 187.5) / 0.5 = 375 and 333.5 / 0.5 = 667.
    const engine::Vec2 at = touchAt(375, 333.5f);
    EXPECT_NEAR(at.x, 375, 0.05f);
    EXPECT_NEAR(at.y, 667, 0.05f);
}

} // namespace
