// The game in a real window, stepped frame by frame on the test's clock and played by touches from
// the splash: what the window walks share. Header-only, one fixture per test program.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/linux/CCGLViewImpl.h"
#include "game/app/AppDelegate.h"
#include "game/app/MapScene.h"
#include "game/app/TitleScene.h"
#include "game/map/MapWndNormal.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/TempDir.h"

// Xlib's macros (Status, None, Bool) must come after the engine's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace windowwalk {

struct Rgb {
    int r;
    int g;
    int b;
};

class GameWindowWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("ZQ2_HOME", home.path().c_str(), 1);
        setenv("TMPDIR", home.path().c_str(), 1);
        if (!engine::FileUtils::getInstance()->isFileExist("ma/ma_001.abp"))
            GTEST_SKIP() << "no built content";
        director = engine::Director::getInstance();
        app.initGLContextAttrs();
        window = engine::GLViewImpl::createWithRect(
            "zq2", engine::Rect(0, 0, AppDelegate::DESIGN_WIDTH / 2, AppDelegate::DESIGN_HEIGHT / 2));
        ASSERT_NE(window, nullptr) << "no X display";
        director->setOpenGLView(window);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        app.applicationDidFinishLaunching();
    }
    void TearDown() override
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }

    Window gameWindow() const
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window->getSDLWindow()), &info);
        return info.info.x11.window;
    }
    // One game frame on the test's clock; what the game drew is painted over on the X screen, so
    // only the page's own window shows its colours there.
    void frame()
    {
        clock.advanceSeconds(1.0 / 60.0);
        director->mainLoop();
        XSetWindowBackground(display, gameWindow(), 0x808080);
        XClearWindow(display, gameWindow());
        XFlush(display);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Frames until done holds; the web process answers in real time, so the wait is in seconds.
    bool frameUntil(const std::function<bool()>& done, int seconds = 20)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            frame();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void tap(const std::optional<engine::Vec2>& screen)
    {
        ASSERT_TRUE(screen.has_value());
        finger.tap(*screen);
        frames(30);
    }
    void tapPart(const std::string& name) { tap(walk::buttonPoint(walk::findPart(walk::runningScene(), name))); }

    // Plays from the splash until the title waits for its tap; the title window, null when it
    // did not come.
    TitleWnd* walkToTitle()
    {
        for (int i = 0; i < 20000; ++i) {
            frame();
            auto* titleScene = walk::findNode<TitleScene>(walk::runningScene());
            TitleWnd* title = titleScene != nullptr ? titleScene->getWindow() : nullptr;
            if (title != nullptr && title->getState() == TitleWnd::STATE_READY && title->isActive())
                return title;
        }
        return nullptr;
    }

    // Plays from the splash to the normal map, tapping the title's prompt and closing what the map
    // opens on arrival, as a player would.
    MapWndNormal* walkToMap()
    {
        for (int i = 0; i < 20000; ++i) {
            frame();
            auto* scene = walk::findNode<MapScene>(walk::runningScene());
            auto* map = scene != nullptr ? dynamic_cast<MapWndNormal*>(scene->getWnd()) : nullptr;
            if (map != nullptr && !map->isBuilding() && map->getAreaNodes().count(1) != 0)
                break;
            auto* titleScene = walk::findNode<TitleScene>(walk::runningScene());
            TitleWnd* title = titleScene != nullptr ? titleScene->getWindow() : nullptr;
            if (title != nullptr && title->getState() == TitleWnd::STATE_READY && title->isActive() && i % 30 == 0)
                finger.tap(engine::Vec2(window->getFrameSize().width / 2, window->getFrameSize().height / 2));
        }
        frames(240);
        for (int quiet = 0, i = 0; quiet < 30 && i < 3000; ++i) {
            BaseDialog* top = walk::topDialog();
            quiet = top == nullptr ? quiet + 1 : 0;
            if (top != nullptr && i % 10 == 0)
                if (auto point = walk::dismissPoint(top))
                    finger.tap(*point);
            frame();
        }
        auto* scene = walk::findNode<MapScene>(walk::runningScene());
        return scene != nullptr && walk::topDialog() == nullptr ? dynamic_cast<MapWndNormal*>(scene->getWnd())
                                                                : nullptr;
    }

    // The colour of the X screen at a point of the game window (window pixels, top left).
    std::optional<Rgb> colourAt(const engine::Vec2& at) const
    {
        int ox = 0;
        int oy = 0;
        Window child = 0;
        XTranslateCoordinates(display, gameWindow(), DefaultRootWindow(display), 0, 0, &ox, &oy, &child);
        XImage* image = XGetImage(display, DefaultRootWindow(display), ox + static_cast<int>(at.x),
            oy + static_cast<int>(at.y), 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return std::nullopt;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return Rgb { static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff) };
    }
    bool shows(const engine::Vec2& at, Rgb want) const
    {
        const std::optional<Rgb> seen = colourAt(at);
        return seen && std::abs(seen->r - want.r) < 8 && std::abs(seen->g - want.g) < 8
            && std::abs(seen->b - want.b) < 8;
    }
    // A real click of the pointer's first button at a point of the game window.
    void click(const engine::Vec2& at)
    {
        int ox = 0;
        int oy = 0;
        Window child = 0;
        XTranslateCoordinates(display, gameWindow(), DefaultRootWindow(display), 0, 0, &ox, &oy, &child);
        XTestFakeMotionEvent(display, -1, ox + static_cast<int>(at.x), oy + static_cast<int>(at.y), 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
    }

    testsupport::TempDir home;
    engine::ManualClock clock;
    engine::ScopedClock clockInstall { &clock };
    AppDelegate app;
    engine::Director* director = nullptr;
    engine::GLViewImpl* window = nullptr;
    Display* display = nullptr;
    walk::Finger finger;
};

} // namespace windowwalk
