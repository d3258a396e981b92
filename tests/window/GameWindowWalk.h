// The game in a real window, stepped frame by frame on the test's clock and played by touches from
// the splash: what the window walks share. Header-only, one fixture per test program.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/CCClock.h"
#include "game/app/MapScene.h"
#include "game/app/TitleScene.h"
#include "game/map/MapWndNormal.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/window/GameWindowTest.h"

namespace windowwalk {

class GameWindowWalk : public xscreen::GameWindowTest {
protected:
    void SetUp() override
    {
        director = engine::Director::getInstance();
        openGameWindow(app);
        if (IsSkipped() || HasFatalFailure())
            return;
        app.applicationDidFinishLaunching();
    }
    // One game frame on the test's clock; what the game drew is painted over on the X screen, so
    // only the page's own window shows its colours there.
    void frame()
    {
        clock.advanceSeconds(1.0 / 60.0);
        director->mainLoop();
        xscreen::paintOver(display, gameWindow());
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

    engine::ManualClock clock;
    engine::ScopedClock clockInstall { &clock };
    AppDelegate app;
    engine::Director* director = nullptr;
    walk::Finger finger;
};

} // namespace windowwalk
