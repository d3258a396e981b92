// The in-app browser over a real game window: the page covers the window below the close bar,
// the close button closes it, and reopening the app through its address closes it too.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/linux/CCGLViewImpl.h"
#include "engine/scene/CCScene.h"
#include "engine/ui/UIWebView.h"
#include "game/app/InAppBrowser.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/window/XScreen.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 400;

class InAppBrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new testsupport::LocalHttpServer([](const testsupport::HttpRequestSeen&) {
            testsupport::HttpReply reply;
            reply.headers = { { "Content-Type", "text/html" } };
            reply.body = "<html><body style=\"margin:0;background:#00ff00;height:100vh\"></body></html>";
            return reply;
        });
        director = engine::Director::getInstance();
        window = engine::GLViewImpl::createWithRect("browser test", engine::Rect(0, 0, kWidth, kHeight));
        ASSERT_NE(window, nullptr) << "no X display";
        director->setOpenGLView(window);
        window->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::STRETCH);
        display = XOpenDisplay(nullptr);
        director->runWithScene(engine::Scene::create());
        frames(2);
    }

    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            director->mainLoop();
            xscreen::paintOver(display, xscreen::windowOf(window));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    static bool frameUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            frames(1);
            if (done())
                return true;
        }
        return false;
    }
    // Whether the X screen shows green at a point of the game window (pixels, origin top left).
    static bool green(int x, int y)
    {
        return xscreen::near(xscreen::colourAt(display, xscreen::windowOf(window), x, y), { 0, 255, 0 }, 8);
    }
    static bool pageShown() { return green(10, kHeight - 10) && green(kWidth - 10, 110) && green(kWidth / 2, kHeight / 2); }
    static bool pageGone() { return !green(10, kHeight - 10) && !green(kWidth / 2, kHeight / 2); }

    static testsupport::LocalHttpServer* server;
    static engine::Director* director;
    static engine::GLViewImpl* window;
    static Display* display;
};

testsupport::LocalHttpServer* InAppBrowserTest::server = nullptr;
engine::Director* InAppBrowserTest::director = nullptr;
engine::GLViewImpl* InAppBrowserTest::window = nullptr;
Display* InAppBrowserTest::display = nullptr;

TEST_F(InAppBrowserTest, PageCoversTheWindowBelowTheBarAndTheCloseButtonClosesIt)
{
    ASSERT_TRUE(InAppBrowser::present(server->url("/page")));
    ASSERT_TRUE(frameUntil(pageShown)) << "the page is not shown over the window";
    EXPECT_FALSE(green(kWidth / 2, 40)) << "the page covers the close bar";

    const engine::Vec2 close = InAppBrowser::getPresented()->getCloseButtonPosition();
    const intptr_t id = 1;
    float x = close.x;
    float y = kHeight - close.y;
    window->handleTouchesBegin(1, &id, &x, &y);
    window->handleTouchesEnd(1, &id, &x, &y);
    EXPECT_TRUE(frameUntil([] { return InAppBrowser::getPresented() == nullptr && pageGone(); }))
        << "the close button left the page shown";
}

TEST_F(InAppBrowserTest, ReopeningTheAppThroughItsAddressClosesTheBrowser)
{
    ASSERT_TRUE(InAppBrowser::present(server->url("/page")));
    ASSERT_TRUE(frameUntil(pageShown));
    director->getEventDispatcher()->dispatchCustomEvent("event_OpenedFromUrl");
    EXPECT_EQ(InAppBrowser::getPresented(), nullptr);
    EXPECT_TRUE(frameUntil(pageGone)) << "the page stayed after the app was reopened";
}

// A page open while the window is resized follows the window: it covers the new window below the
// bar, not its old size in the corner.
TEST_F(InAppBrowserTest, APageOpenWhileTheWindowIsResizedFollowsTheWindow)
{
    ASSERT_TRUE(InAppBrowser::present(server->url("/page")));
    ASSERT_TRUE(frameUntil(pageShown));
    const auto resize = [](int width, int height) {
        XResizeWindow(display, xscreen::windowOf(window), static_cast<unsigned>(width), static_cast<unsigned>(height));
        XFlush(display);
        // No application loop pumps the window's events here: its new size is handed to the
        // view as the game's pump hands it over once the window has it.
        return frameUntil([width, height] {
            SDL_PumpEvents();
            int drawnW = 0;
            int drawnH = 0;
            SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window->getSDLWindow()), &drawnW, &drawnH);
            if (drawnW == width && drawnH == height)
                window->resizeFrame(static_cast<float>(drawnW), static_cast<float>(drawnH));
            return static_cast<int>(window->getFrameSize().width) == width
                && static_cast<int>(window->getFrameSize().height) == height;
        });
    };
    // A fifth larger (and still on the virtual screen): the design keeps its shape, so the page
    // fills the whole new window below the bar.
    constexpr int kWider = kWidth * 6 / 5;
    constexpr int kTaller = kHeight * 6 / 5;
    ASSERT_TRUE(resize(kWider, kTaller)) << "the window did not take its new size";
    EXPECT_TRUE(frameUntil([] { return green(kWider - 10, kTaller - 10) && green(kWider / 2, kTaller / 2); }))
        << "the page kept its old size in the window's corner";
    EXPECT_FALSE(green(kWider / 2, 50)) << "the page covers the close bar";
    InAppBrowser::dismissPresented();
    EXPECT_TRUE(resize(kWidth, kHeight));
    EXPECT_TRUE(frameUntil(pageGone));
}

} // namespace
