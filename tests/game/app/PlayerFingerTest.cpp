// The walks' finger lands where it aims: a world point placed on the view by `walk::toScreen` comes
// back from the view's own touch handling as the same world point, also in a window of another
// shape than the design, where the picture is letterboxed.
#include "tests/game/app/PlayerFinger.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCCamera.h"
#include "tests/engine/scene/DirectorGLFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Columns: the case's name, the window's size in pixels after the game's window was resized.
struct WindowCase {
    const char* name;
    engine::Size window;
};

void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.name;
}

class FingerOnAResizedWindow : public scenetest::DirectorGLTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedViewport = engine::Camera::getDefaultViewport();
        // As the app sets up its view.
        director->getOpenGLView()->setDesignResolutionSize(W, H, engine::ResolutionPolicy::FIT_EXPAND);
        director->setProjection(engine::Director::Projection::_3D);
    }
    void TearDown() override
    {
        engine::Camera::setDefaultViewport(savedViewport);
        DirectorGLTest::TearDown();
    }

    // The world point a finger at the screen point touches, as the view hands it on.
    engine::Vec2 touchedAt(const engine::Vec2& screen)
    {
        engine::GLView* view = director->getOpenGLView();
        const intptr_t id = 77;
        float x = screen.x;
        float y = screen.y;
        view->handleTouchesBegin(1, &id, &x, &y);
        const auto touches = view->getAllTouches();
        const engine::Vec2 at = touches.empty() ? engine::Vec2(-1, -1) : touches[0]->getLocation();
        view->handleTouchesEnd(1, &id, &x, &y);
        return at;
    }

    engine::Viewport savedViewport;
};

TEST_P(FingerOnAResizedWindow, ATouchAtTheScreenPointOfAWorldPointLandsOnIt)
{
    const WindowCase& c = GetParam();
    director->getOpenGLView()->resizeFrame(c.window.width, c.window.height);
    const engine::Vec2 points[] = { { 10, 10 }, { 740, 1324 }, { 375, 667 }, { 75, 1000.5f }, { 700, 40 } };
    for (const engine::Vec2& world : points) {
        const engine::Vec2 screen = walk::toScreen(world);
        EXPECT_TRUE(walk::isOnScreen(screen))
            << world.x << "," << world.y << " placed off the window at " << screen.x << "," << screen.y;
        const engine::Vec2 at = touchedAt(screen);
        EXPECT_NEAR(at.x, world.x, 0.05f) << "aimed at " << world.x << "," << world.y;
        EXPECT_NEAR(at.y, world.y, 0.05f) << "aimed at " << world.x << "," << world.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FingerOnAResizedWindow,
    ::testing::Values(WindowCase { "TheDesignsOwn", { 750, 1334 } }, WindowCase { "Wider", { 750, 667 } },
        WindowCase { "Taller", { 375, 1000 } }, WindowCase { "LargerAndWide", { 1000, 800 } },
        WindowCase { "HalfTheDesign", { 375, 667 } }),
    [](const ::testing::TestParamInfo<WindowCase>& c) { return std::string(c.param.name); });

} // namespace
