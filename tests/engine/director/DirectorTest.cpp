// The director's frame: delta time, scheduler and pool per frame, pause, scene switching and
// the scene stack, projection and the matrix stacks, ending.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCScene.h"
#include "tests/support/FrameStepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Mat4;
using engine::MATRIX_STACK_TYPE;
using engine::Vec2;

// Steps a real Director through frames with a surface-less view and compares what happened with an
// expected list of strings. Scenes append their lifecycle calls to this shared log, the view its
// swaps and the scheduler callback its deltas, so one comparison checks both what ran and in which
// order. The fixture clears the log, gives the director a new view before each test and ends the
// director afterwards. Tests clear the log again just before the frame they want to look at.
std::vector<std::string> events;

// A surface-less view that counts what the director asks of it.
class CountingView : public engine::GLView {
public:
    // Static because end() may destroy the view: the count must still be readable after the
    // director has ended. SetUp sets it back to zero.
    static inline int ends = 0;
    int swaps = 0;

    CountingView(float width, float height) { setFrameSize(width, height); }
    void end() override
    {
        // Counted before release(), which may drop the last reference and destroy this view; no
        // member may be touched after that.
        ++ends;
        release();
    }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override
    {
        ++swaps;
        // The swap comes last in a drawn frame, so in the log it marks where one frame stops and
        // the next begins.
        events.push_back("swap");
    }
    void setIMEKeyboardState(bool) override {}
};

// Records its lifecycle calls as "<name>:<call>".
class LoggingScene : public engine::Scene {
public:
    static LoggingScene* create(const std::string& name)
    {
        // Until autorelease() nobody else holds the scene, so a failed init() can delete it
        // directly. Afterwards the pool owns the creation reference, and a scene that must outlive
        // the next drawn frame has to be held by the director's stack or by a retain().
        auto* scene = new LoggingScene(name);
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    void onEnter() override
    {
        // The overrides log before they call the base class, so a scene's own entry comes ahead of
        // whatever the base call sets off.
        events.push_back(_name + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        events.push_back(_name + ":enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        events.push_back(_name + ":exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override
    {
        events.push_back(_name + ":exit");
        Scene::onExit();
    }
    void cleanup() override
    {
        // Logged apart from onExit because the two do not always go together: a scene covered by a
        // push exits without cleanup, and one dropped before it ran is cleaned up without an exit.
        events.push_back(_name + ":cleanup");
        Scene::cleanup();
    }

private:
    explicit LoggingScene(std::string name)
        : _name(std::move(name))
    {
    }
    std::string _name;
};

// Reports its own destruction through a flag, which makes the moment the autorelease pool lets go
// of it visible to a test.
class Tracked : public engine::Ref {
public:
    explicit Tracked(bool* destroyed)
        : _destroyed(destroyed)
    {
    }
    ~Tracked() override { *_destroyed = true; }

private:
    // Not owned; the bool has to outlive this object, since the destructor writes to it.
    bool* _destroyed;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        events.clear();
        CountingView::ends = 0;
        director = Director::getInstance();
        // The director keeps its own reference to the view, so the creation reference is given
        // back straight after setOpenGLView. From then on this raw pointer is valid until the
        // director ends.
        view = new CountingView(750, 1334);
        director->setOpenGLView(view);
        view->release();
        // The design size equals the frame size, so the scale is 1 and a distance in view points
        // is the same distance in design points. The conversion tests below compare the numbers
        // directly because of that.
        view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::FIT_EXPAND);
    }

    void TearDown() override
    {
        // Purge, so that every test starts from a new director.
        Director::getInstance()->end();
        // end() takes effect in the following main loop, so without this call the old director
        // would live on into the next test. The instance is fetched again because a test may
        // already have ended the one stored in the fixture.
        Director::getInstance()->mainLoop();
        // The ending loop draws nothing and the pool is cleared after drawn frames, so leftover
        // autoreleased objects are freed here by hand.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // Logs each scheduler update of this frame, with its delta.
    void recordUpdates()
    {
        // Adding 0.5 before the cast rounds to the nearest microsecond: a delta of 0.02 logs
        // "update 20000" even if the float lies just below it. The fixture serves as the key of
        // the registration, so a test that calls this must unschedule for the same target before
        // it ends.
        director->getScheduler()->schedulePerFrame(
            [](float dt) { events.push_back("update " + std::to_string(static_cast<int>(dt * 1e6f + 0.5f))); },
            this, 0, false);
    }

    testsupport::FrameStepper frames;
    Director* director = nullptr;
    CountingView* view = nullptr;
};

TEST_F(DirectorTest, FirstFrameAfterStartHasZeroDeltaThenTheClockDifference)
{
    // Starting makes the next delta zero, whatever the clock did before it: the 0.5 s step reads
    // 0, and the 0.025 s step after it is the first to be measured.
    director->startAnimation();
    frames.step(0.5f);
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    frames.step(0.025f);
    EXPECT_NEAR(director->getDeltaTime(), 0.025f, 1e-6f);
    // One microsecond is put on the clock by hand and the step adds nothing to it, so the frame
    // must report 0.000001 s. That shows the delta keeps the clock's full resolution.
    frames.clock().advanceMicroseconds(1);
    frames.step(0.0f);
    EXPECT_NEAR(director->getDeltaTime(), 0.000001f, 1e-9f);
    EXPECT_EQ(director->getTotalFrames(), 3u);
    EXPECT_EQ(view->swaps, 3);
}

TEST_F(DirectorTest, DeltaTimeNeverGoesBelowZero)
{
    // A clock that jumps back (as a badly behaved one could).
    class BackwardsClock : public engine::Clock {
    public:
        // The first loop sees 1,000,000 and the second 500,000, a raw difference of -0.5 s that
        // must come out as 0.
        std::int64_t now = 1'000'000;
        std::int64_t steadyMicroseconds() const override { return now; }
        std::int64_t systemMicroseconds() const override { return now; }
    } clock;
    // Declared after the clock and so destroyed before it, while the clock it points to still
    // exists.
    engine::ScopedClock install(&clock);
    director->startAnimation();
    // The loop is called directly because the frame stepper moves its own clock, not the one
    // installed here.
    director->mainLoop();
    clock.now -= 500'000;
    director->mainLoop();
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
}

TEST_F(DirectorTest, SchedulerRunsOncePerFrameWithTheFrameDelta)
{
    recordUpdates();
    director->startAnimation();
    frames.step(0.1f);
    frames.step(0.02f);
    // The scheduler is called in the first frame too, with a zero delta; the 0.1 s step does not
    // show up in the log.
    EXPECT_EQ(events, (std::vector<std::string> { "update 0", "swap", "update 20000", "swap" }));
    director->getScheduler()->unscheduleAllForTarget(this);
}

TEST_F(DirectorTest, FrameRunsEventsSchedulerSceneAndSwapInOrder)
{
    auto* dispatcher = director->getEventDispatcher();
    for (const char* name : { Director::EVENT_BEFORE_UPDATE, Director::EVENT_AFTER_UPDATE,
             Director::EVENT_AFTER_VISIT, Director::EVENT_AFTER_DRAW, Director::EVENT_PROJECTION_CHANGED }) {
        // The name is captured by value since the loop variable is gone by the time the event
        // arrives. These events carry the director as user data, unlike the reset event, which
        // carries null.
        dispatcher->addCustomEventListener(name, [this, name](engine::EventCustom* event) {
            EXPECT_EQ(event->getUserData(), director);
            events.push_back(name);
        });
    }
    recordUpdates();
    // Running a scene also starts the frames, so startAnimation() is not needed here.
    director->runWithScene(LoggingScene::create("a"));
    frames.step();
    frames.step(0.5f);
    // The scene switch falls between the scheduler update and the visit: "a" enters after
    // director_after_update in the first frame, and the second frame shows no lifecycle calls. The
    // projection listener stays silent in both.
    EXPECT_EQ(events,
        (std::vector<std::string> { "director_before_update", "update 0", "director_after_update", "a:enter",
            "a:enterDone", "director_after_visit", "director_after_draw", "swap", "director_before_update",
            "update 500000", "director_after_update", "director_after_visit", "director_after_draw", "swap" }));

    events.clear();
    // Pausing takes out the update and the two events around it, while visit, draw and swap go on.
    director->pause();
    frames.step();
    EXPECT_EQ(events, (std::vector<std::string> { "director_after_visit", "director_after_draw", "swap" }));

    events.clear();
    // The projection event is sent from within the call, without waiting for a frame, and also for
    // CUSTOM.
    director->setProjection(Director::Projection::CUSTOM);
    EXPECT_EQ(events, (std::vector<std::string> { "director_projection_changed" }));
    director->getScheduler()->unscheduleAllForTarget(this);
}

TEST_F(DirectorTest, ResetAnnouncesItselfAndDropsListeners)
{
    int resets = 0;
    int draws = 0;
    director->getEventDispatcher()->addCustomEventListener(Director::EVENT_RESET, [&](engine::EventCustom* event) {
        EXPECT_EQ(event->getUserData(), nullptr);
        ++resets;
    });
    director->getEventDispatcher()->addCustomEventListener(Director::EVENT_AFTER_DRAW, [&](engine::EventCustom*) { ++draws; });
    director->startAnimation();
    frames.step();
    // The step after end() resets the director instead of drawing, so the reset listener runs once
    // and the draw count stays at 1 from the frame before.
    director->end();
    frames.step();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(draws, 1);
}

TEST_F(DirectorTest, PausedDirectorDrawsWithoutUpdating)
{
    recordUpdates();
    director->startAnimation();
    frames.step();
    director->pause();
    EXPECT_TRUE(director->isPaused());
    // A paused director slows down to four frames a second; resume() brings back the 1/60 s
    // interval checked further down.
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 0.25f);
    events.clear();
    frames.steps(2, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string> { "swap", "swap" }));

    director->resume();
    EXPECT_FALSE(director->isPaused());
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
    events.clear();
    // If the paused time or this long step counted, the log would read "update 3000000" or more;
    // resume() makes the next delta zero just as a start does.
    frames.step(3.0f);
    // The time spent paused does not reach the scheduler.
    EXPECT_EQ(events, (std::vector<std::string> { "update 0", "swap" }));
    director->getScheduler()->unscheduleAllForTarget(this);
}

TEST_F(DirectorTest, PoolIsClearedAfterEachDrawnFrameOnly)
{
    director->startAnimation();
    // The object is handed to the pool right away, so the flag turns true exactly when the pool is
    // cleared.
    bool destroyed = false;
    (new Tracked(&destroyed))->autorelease();
    director->stopAnimation();
    frames.steps(3);
    EXPECT_FALSE(destroyed) << "a stopped director draws nothing and keeps the pool";
    EXPECT_EQ(view->swaps, 0);

    director->startAnimation();
    frames.step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(view->swaps, 1);
}

TEST_F(DirectorTest, RunWithSceneEntersAtTheNextFrame)
{
    auto* scene = LoggingScene::create("a");
    director->runWithScene(scene);
    // The scene is only queued at this point. It becomes the running scene, and gets its enter
    // calls, when the next frame makes the switch.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(events.empty());
    frames.step();
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(events, (std::vector<std::string> { "a:enter", "a:enterDone", "swap" }));
    EXPECT_TRUE(scene->isRunning());
}

TEST_F(DirectorTest, ReplaceBeforeTheFirstFrameStacksBoth)
{
    auto* a = LoggingScene::create("a");
    auto* b = LoggingScene::create("b");
    // With no running scene there is nothing to replace, so the call behaves like runWithScene and
    // pushes. That still holds for the second call, as no frame has run, and so both scenes end up
    // on the stack and only the upper one enters.
    director->replaceScene(a);
    director->replaceScene(b);
    EXPECT_EQ(director->getSceneStack().size(), 2u);
    frames.step();
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, SecondReplaceInOneFrameDropsThePendingScene)
{
    auto* a = LoggingScene::create("a");
    director->runWithScene(a);
    frames.step();
    auto* b = LoggingScene::create("b");
    auto* c = LoggingScene::create("c");
    // Keeps b alive after the stack drops it, so that its count can be read: one from the pool and
    // one from here make 2. The frame further down clears the pool, which leaves this reference to
    // the final release().
    b->retain();
    events.clear();

    director->replaceScene(b);
    director->replaceScene(b); // the pending scene itself: nothing
    EXPECT_TRUE(events.empty());
    // Now b is pending while a is still running. Replacing b cleans it up at once, but a gets its
    // exit calls in the next frame, when c takes over.
    director->replaceScene(c);
    EXPECT_EQ(events, (std::vector<std::string> { "b:cleanup" })) << "b never ran, so it gets no onExit";
    EXPECT_EQ(director->getSceneStack().size(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 2u) << "the stack let go of b (the pool still holds one)";

    events.clear();
    frames.step();
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_EQ(events,
        (std::vector<std::string> { "a:exitStart", "a:exit", "a:cleanup", "c:enter", "c:enterDone", "swap" }));
    b->release();
}

TEST_F(DirectorTest, PushAndPopKeepTheLowerSceneWithoutCleanup)
{
    auto* a = LoggingScene::create("a");
    director->runWithScene(a);
    frames.step();
    auto* b = LoggingScene::create("b");
    // The covered scene stays on the stack, so it exits without cleanup and can enter again later.
    director->pushScene(b);
    events.clear();
    frames.step();
    EXPECT_EQ(events, (std::vector<std::string> { "a:exitStart", "a:exit", "b:enter", "b:enterDone", "swap" }));

    // The popped scene leaves the stack for good and is cleaned up at the switch, after its exit
    // and before a enters again.
    director->popScene();
    events.clear();
    frames.step();
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(events,
        (std::vector<std::string> { "b:exitStart", "b:exit", "b:cleanup", "a:enter", "a:enterDone", "swap" }));
}

TEST_F(DirectorTest, PopToSceneStackLevelCleansUpWhatItDrops)
{
    auto* a = LoggingScene::create("a");
    auto* b = LoggingScene::create("b");
    auto* c = LoggingScene::create("c");
    // All three go on the stack before the first frame, so only c ever enters; a and b wait below
    // it without having run.
    director->runWithScene(a);
    director->pushScene(b);
    director->pushScene(c);
    frames.step();
    ASSERT_EQ(director->getRunningScene(), c);

    director->popToSceneStackLevel(3); // not below the stack size: nothing
    EXPECT_EQ(director->getSceneStack().size(), 3u);

    events.clear();
    director->popToRootScene();
    // b never ran: cleanup only; c is the running scene and exits at the switch.
    EXPECT_EQ(events, (std::vector<std::string> { "b:cleanup" }));
    EXPECT_EQ(director->getSceneStack().size(), 1u);
    events.clear();
    frames.step();
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(events,
        (std::vector<std::string> { "c:exitStart", "c:exit", "c:cleanup", "a:enter", "a:enterDone", "swap" }));
}

TEST_F(DirectorTest, EndTakesEffectAtTheNextMainLoop)
{
    auto* a = LoggingScene::create("a");
    director->runWithScene(a);
    frames.step();
    events.clear();
    director->popScene(); // the last scene: ends the director
    // Popping the last scene only asks for the end; the view is still in place until the next
    // loop.
    EXPECT_EQ(CountingView::ends, 0);
    frames.step();
    EXPECT_EQ(CountingView::ends, 1);
    // Ending skips the start-of-exit call that a scene switch makes, and there is no swap because
    // nothing is drawn in that loop.
    EXPECT_EQ(events, (std::vector<std::string> { "a:exit", "a:cleanup" }));
    EXPECT_NE(Director::getInstance()->getOpenGLView(), view) << "a new director has no view";
}

TEST_F(DirectorTest, PopToLevelZeroEnds)
{
    director->runWithScene(LoggingScene::create("a"));
    frames.step();
    // Level 0 leaves no scene to run, so this ends the director the same way as popping the last
    // scene does.
    director->popToSceneStackLevel(0);
    frames.step();
    EXPECT_EQ(CountingView::ends, 1);
}

TEST_F(DirectorTest, MatrixStacksPushCopiesAndPopKeepsTheBottom)
{
    // Leaves an identity matrix on each stack, which the projection and texture checks at the end
    // rely on.
    director->resetMatrixStack();
    Mat4 translate;
    Mat4::createTranslation(10, 20, 0, &translate);
    Mat4 scale;
    Mat4::createScale(2, 2, 1, &scale);
    const auto mv = MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;

    director->loadMatrix(mv, translate);
    // The push duplicates the top, so the stack now holds the translation twice and the
    // multiplication below changes the upper copy alone.
    director->pushMatrix(mv);
    EXPECT_EQ(director->getMatrix(mv), translate);
    director->multiplyMatrix(mv, scale);
    // top x matrix: scale first, then translate.
    Vec2 p(1, 1);
    engine::Vec3 point(p.x, p.y, 0);
    director->getMatrix(mv).transformPoint(&point);
    // The point (1, 1) is scaled by 2 to (2, 2) and then moved by (10, 20), which gives (12, 22).
    // The other order would give (22, 42).
    EXPECT_FLOAT_EQ(point.x, 12);
    EXPECT_FLOAT_EQ(point.y, 22);
    director->popMatrix(mv);
    EXPECT_EQ(director->getMatrix(mv), translate);
    director->popMatrix(mv);
    EXPECT_EQ(director->getMatrix(mv), translate) << "the bottom matrix stays";

    // A value outside the named stacks. Loading the scale into it has no effect on the model-view
    // stack, which still reads as the translation.
    const auto unknown = static_cast<MATRIX_STACK_TYPE>(7);
    director->loadMatrix(unknown, scale);
    director->pushMatrix(unknown);
    EXPECT_EQ(director->getMatrix(unknown), translate) << "an unknown stack reads the model-view stack";
    EXPECT_EQ(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), Mat4::IDENTITY);
    EXPECT_EQ(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE), Mat4::IDENTITY);
}

struct ConversionCase {
    Director::Projection projection;
    // In view coordinates, with the origin at the top left and y growing downwards.
    Vec2 ui;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case, so it
// has to stay in the same namespace as the struct.
void PrintTo(const ConversionCase& c, std::ostream* out)
{
    *out << (c.projection == Director::Projection::_2D ? "2D" : "3D") << ", ui " << c.ui.x << ", " << c.ui.y;
}

class DirectorConversionTest : public DirectorTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(DirectorConversionTest, ConvertToUIUndoesConvertToGL)
{
    director->setProjection(GetParam().projection);
    // The point goes through the projection and back in float arithmetic, so the round trip is
    // compared with a tolerance.
    const Vec2 gl = director->convertToGL(GetParam().ui);
    const Vec2 back = director->convertToUI(gl);
    EXPECT_NEAR(back.x, GetParam().ui.x, 0.05f);
    EXPECT_NEAR(back.y, GetParam().ui.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Points, DirectorConversionTest,
    ::testing::Values(ConversionCase { Director::Projection::_2D, { 0, 0 } },
        ConversionCase { Director::Projection::_2D, { 375, 667 } },
        ConversionCase { Director::Projection::_2D, { 749, 1 } },
        ConversionCase { Director::Projection::_3D, { 0, 0 } },
        ConversionCase { Director::Projection::_3D, { 120.5f, 1200 } },
        ConversionCase { Director::Projection::_3D, { 750, 1334 } }));

// A touch lands where the finger is: the design point under a view point is (x, height - y) under
// either projection, corners included, and a move keeps its length.
struct TouchCase {
    Director::Projection projection;
    Vec2 view;
};

void PrintTo(const TouchCase& c, std::ostream* out)
{
    *out << (c.projection == Director::Projection::_2D ? "2D" : "3D") << ", view " << c.view.x << ", " << c.view.y;
}

class DirectorTouchTest : public DirectorTest, public ::testing::WithParamInterface<TouchCase> { };

TEST_P(DirectorTouchTest, ConvertToGLLandsUnderTheFinger)
{
    // For the view point (50, 1284) the expected design point is (50, 1334 - 1284) = (50, 50).
    director->setProjection(GetParam().projection);
    const Vec2 p = GetParam().view;
    const Vec2 gl = director->convertToGL(p);
    EXPECT_NEAR(gl.x, p.x, 0.01f);
    EXPECT_NEAR(gl.y, 1334 - p.y, 0.01f);
    // A shift of 10 in the view must be a shift of 10 in the design with no vertical drift, so a
    // dragged node keeps up with the finger.
    const Vec2 moved = director->convertToGL(p + Vec2(10, 0)) - gl;
    EXPECT_NEAR(moved.x, 10, 0.005f);
    EXPECT_NEAR(moved.y, 0, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Points, DirectorTouchTest,
    ::testing::Values(TouchCase { Director::Projection::_3D, { 50, 1284 } },
        TouchCase { Director::Projection::_3D, { 0, 0 } }, TouchCase { Director::Projection::_3D, { 740, 1334 } },
        TouchCase { Director::Projection::_3D, { 375, 667 } }, TouchCase { Director::Projection::_3D, { 600, 90 } },
        TouchCase { Director::Projection::_2D, { 50, 1284 } }, TouchCase { Director::Projection::_2D, { 740, 0 } }));

TEST_F(DirectorTest, TwoDimensionalProjectionFlipsViewCoordinates)
{
    director->setProjection(Director::Projection::_2D);
    const Vec2 topLeft = director->convertToGL(Vec2(0, 0));
    // The view point 300 below the top is 1334 - 300 = 1034 above the bottom; x is unchanged.
    const Vec2 inner = director->convertToGL(Vec2(100, 300));
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 1334, 1e-2f);
    EXPECT_NEAR(inner.x, 100, 1e-3f);
    EXPECT_NEAR(inner.y, 1034, 1e-2f);
}

TEST_F(DirectorTest, ThreeDimensionalProjectionLooksDownAtTheCentre)
{
    director->setProjection(Director::Projection::_3D);
    // Half the height over tan 30 degrees, about 1155.3: from that distance a 60-degree field of
    // view just covers the 1334 points at z = 0.
    EXPECT_NEAR(director->getZEye(), 1334 / (2 * std::tan(3.14159265 / 6)), 1e-3);
    // The centre of the design area lands in the centre of the clip space.
    const Mat4& projection = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    engine::Vec4 centre(375, 667, 0, 1);
    engine::Vec4 clip;
    projection.transformVector(centre, &clip);
    // A perspective matrix leaves the depth in w, so x and y mean something only after dividing by
    // it.
    EXPECT_NEAR(clip.x / clip.w, 0, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0, 1e-5f);
    EXPECT_EQ(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), Mat4::IDENTITY);
}

TEST_F(DirectorTest, CustomProjectionLoadsNoMatrix)
{
    director->setProjection(Director::Projection::_2D);
    // A copy rather than a reference, so a later change to the stack would show up in the
    // comparison.
    const Mat4 before = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    director->setProjection(Director::Projection::CUSTOM);
    EXPECT_EQ(director->getProjection(), Director::Projection::CUSTOM);
    EXPECT_EQ(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), before);
}

TEST(DirectorWithoutView, ProjectionNeedsAWindowSize)
{
    Director* director = Director::getInstance();
    // This test uses no fixture and needs a director without a view, so it depends on earlier
    // tests having ended theirs.
    ASSERT_EQ(director->getOpenGLView(), nullptr);
    director->setProjection(Director::Projection::_2D);
    EXPECT_EQ(director->getProjection(), Director::Projection::_3D) << "the default stays without a size";
    EXPECT_EQ(director->getVisibleSize(), engine::Size::ZERO);
    EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
    // Ends the director as the fixture's TearDown would, so that the next test gets a new one.
    director->end();
    director->mainLoop();
}

} // namespace
