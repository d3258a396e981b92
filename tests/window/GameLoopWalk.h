// The game as main runs it, in a real window: AppDelegate's launch, then Application::run ticks it
// in real time, and the walk acts only by real pointer and key events sent to the X server. The
// walk's steps run once a frame inside the loop. Header-only, one fixture per test program.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CCScheduler.h"
#include "game/app/MapScene.h"
#include "game/app/TitleScene.h"
#include "game/map/MapWndNormal.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/window/GameWindowTest.h"

namespace gameloop {

// One step of the walk, run once a frame until it says it is done; its name is reported when the
// walk stops there.
struct Step {
    std::string name;
    std::function<bool()> done;
    // How long, in seconds, the walk may wait at this step before it counts as stalled.
    int patience = 90;
};

// The game's own delegate; once launched, the walk's steps are run each frame.
class WalkedApp : public AppDelegate {
public:
    std::function<void()> afterLaunch;
    bool applicationDidFinishLaunching() override
    {
        const bool launched = AppDelegate::applicationDidFinishLaunching();
        if (launched && afterLaunch)
            afterLaunch();
        return launched;
    }
};

class GameLoopWalk : public xscreen::GameWindowTest {
protected:
    void SetUp() override
    {
        openGameWindow(app);
        if (window != nullptr)
            sdlWindow = static_cast<SDL_Window*>(window->getSDLWindow());
    }
    // A point of the view's touch space (surface pixels, top left) in window points.
    engine::Vec2 windowPoint(const engine::Vec2& screen) const
    {
        int w = 1;
        int h = 1;
        SDL_GetWindowSize(sdlWindow, &w, &h);
        const engine::Size frame = engine::Director::getInstance()->getOpenGLView()->getFrameSize();
        return engine::Vec2(screen.x * static_cast<float>(w) / frame.width, screen.y * static_cast<float>(h) / frame.height);
    }
    // A real click on what the scene shows at a touch point.
    void clickScreen(const engine::Vec2& screen) { click(windowPoint(screen)); }
    bool clickPart(engine::Node* root, const std::string& name)
    {
        const std::optional<engine::Vec2> at = walk::buttonPoint(walk::findPart(root, name));
        if (!at)
            return false;
        clickScreen(*at);
        return true;
    }

    // A step that acts once, then waits for what it expects.
    static Step act(const std::string& name, std::function<void()> action, std::function<bool()> expect)
    {
        auto acted = std::make_shared<bool>(false);
        return { name, [acted, action, expect] {
                    if (!*acted) {
                        *acted = true;
                        action();
                        return false;
                    }
                    return expect();
                } };
    }
    // A step that holds once the condition has held for this many frames running.
    static Step settled(const std::string& name, std::function<bool()> condition, int frames = 30)
    {
        auto run = std::make_shared<int>(0);
        return { name, [run, condition, frames] {
                    *run = condition() ? *run + 1 : 0;
                    return *run >= frames;
                } };
    }

    // From the splash to the normal map by real clicks: the title's prompt, then what the map
    // opens on arrival, closed by their close buttons.
    std::vector<Step> toTheMap()
    {
        auto frame = std::make_shared<int>(0);
        return {
            { "the map comes after the title's tap",
                [this, frame] {
                    ++*frame;
                    auto* scene = walk::findNode<MapScene>(walk::runningScene());
                    auto* map = scene != nullptr ? dynamic_cast<MapWndNormal*>(scene->getWnd()) : nullptr;
                    if (map != nullptr && !map->isBuilding() && map->getAreaNodes().count(1) != 0)
                        return true;
                    auto* titleScene = walk::findNode<TitleScene>(walk::runningScene());
                    TitleWnd* title = titleScene != nullptr ? titleScene->getWindow() : nullptr;
                    if (title != nullptr && title->getState() == TitleWnd::STATE_READY && title->isActive()
                        && *frame % 30 == 0)
                        clickScreen(engine::Vec2(window->getFrameSize().width / 2, window->getFrameSize().height / 2));
                    return false;
                } },
            { "what the map opens on arrival is closed",
                [this, frame, quiet = std::make_shared<int>(0)] {
                    ++*frame;
                    BaseDialog* top = walk::topDialog();
                    *quiet = top == nullptr ? *quiet + 1 : 0;
                    if (top != nullptr && *frame % 20 == 0)
                        if (auto point = walk::dismissPoint(top))
                            clickScreen(*point);
                    return *quiet >= 60;
                } },
        };
    }

    // Runs the launch and the steps in the game's own loop until the loop ends; the name of the
    // step it stopped at, empty when all were done. Once all are done the game is asked to quit,
    // unless the steps end it themselves. A watchdog asks the window to close when the walk
    // stalls for the given time.
    std::string walk(const std::vector<Step>& steps, bool quitWhenDone = true)
    {
        stepAt = 0;
        std::atomic<bool> finished { false };
        app.afterLaunch = [this, &steps, quitWhenDone] {
            engine::Director::getInstance()->getScheduler()->schedulePerFrame(
                [this, &steps, quitWhenDone, asked = false](float) mutable {
                    while (stepAt < steps.size() && steps[stepAt].done())
                        ++stepAt;
                    if (stepAt == steps.size() && quitWhenDone && !asked) {
                        asked = true;
                        SDL_Event quit {};
                        quit.type = SDL_QUIT;
                        SDL_PushEvent(&quit);
                    }
                },
                this, 0, false);
        };
        std::thread watchdog([&finished, &steps, this] {
            std::size_t seenAt = 0;
            for (int waited = 0; !finished; ++waited) {
                if (stepAt != seenAt) {
                    seenAt = stepAt;
                    waited = 0;
                }
                if (seenAt < steps.size() && waited >= steps[seenAt].patience * 10)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            // Asked again and again: the loop may have lost an earlier request.
            while (!finished) {
                stalled = true;
                SDL_Event quit {};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
        app.run();
        finished = true;
        watchdog.join();
        const std::size_t reached = stepAt;
        return reached < steps.size() ? steps[reached].name : std::string();
    }

    WalkedApp app;
    SDL_Window* sdlWindow = nullptr;
    std::atomic<std::size_t> stepAt { 0 };
    // Set when the watchdog had to end the loop.
    std::atomic<bool> stalled { false };
};

} // namespace gameloop
