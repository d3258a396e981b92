// The in-app browser in a real window with the game's own loop running it (Application::run, as
// main runs the game), driven only by real pointer and key events: its bar and close button are
// drawn by the game, a click on the close button closes it after the pointer crossed the page,
// Escape closes it, a page that cannot load says so, and the game answers the next click.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CCEventListener.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/CCApplication.h"
#include "engine/platform/linux/CCGLViewImpl.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCScene.h"
#include "engine/text/CCLabel.h"
#include "game/app/InAppBrowser.h"
#include "game/app/LocalizedManager.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/window/XScreen.h"

namespace {

constexpr int kLoopWidth = 300;
constexpr int kLoopHeight = 400;

using xscreen::Rgb;
// The browser's cover and bar, the page our server sends, the scene under the browser.
constexpr Rgb kCover { 24, 24, 32 };
constexpr Rgb kPage { 0, 255, 0 };
constexpr Rgb kScene { 200, 60, 60 };

// The game as main runs it: its launch builds the scene, then Application::run ticks it.
class LoopApp : public engine::Application {
public:
    std::function<void()> launch;
    bool applicationDidFinishLaunching() override
    {
        launch();
        return true;
    }
    void applicationDidEnterBackground() override { }
    void applicationWillEnterForeground() override { }
};

// One step of the walk, run once a frame until it says it is done; its name is reported when the
// walk stops there.
struct LoopStep {
    std::string name;
    std::function<bool()> done;
};

class BrowserLoopWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display";
    }
    void TearDown() override { XCloseDisplay(display); }

    bool shows(int x, int y, Rgb want) const
    {
        return xscreen::near(xscreen::colourAt(display, xscreen::windowOf(window), x, y), want, 10);
    }
    bool light(int x, int y) const { return xscreen::light(xscreen::colourAt(display, xscreen::windowOf(window), x, y)); }
    // White pixels in a band of rows around y: the words of a failed page.
    int whiteAround(int y) const
    {
        int count = 0;
        for (int row = y - 60; row <= y + 60; row += 3)
            for (int x = 10; x < kLoopWidth - 10; x += 3)
                count += light(x, row) ? 1 : 0;
        return count;
    }
    void movePointer(int x, int y) { xscreen::movePointer(display, xscreen::windowOf(window), x, y); }
    void click() { xscreen::pressButton(display); }
    void pressEscape() { xscreen::pressEscape(display); }

    // The close button's centre in window pixels (the design size is the window's).
    static int closeX() { return kLoopWidth - 48; }
    static int closeY() { return 48; }
    bool barDrawn() const { return shows(20, 20, kCover) && light(closeX(), closeY() - 24); }
    bool browserGone() const
    {
        return InAppBrowser::getPresented() == nullptr && shows(20, 20, kScene) && shows(150, 300, kScene);
    }

    // Runs the steps in the game's own loop; the name of the step it stopped at, empty when all
    // were done. A watchdog closes the window when the walk stalls (a loop that stopped ticking).
    std::string walk(const std::vector<LoopStep>& steps)
    {
        LoopApp app;
        std::size_t at = 0;
        std::atomic<bool> finished { false };
        app.launch = [&] {
            engine::Director* director = engine::Director::getInstance();
            LocalizedManager::getInstance()->setLanguage(LocalizedManager::kEnglish);
            window->setDesignResolutionSize(kLoopWidth, kLoopHeight, engine::ResolutionPolicy::STRETCH);
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(engine::LayerColor::create(
                engine::Color4B(kScene.r, kScene.g, kScene.b, 255), kLoopWidth, kLoopHeight));
            auto* listener = engine::EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
                ++sceneTouches;
                return true;
            };
            director->getEventDispatcher()->addListenerForNode(listener, scene);
            director->runWithScene(scene);
            director->getScheduler()->schedulePerFrame(
                [&](float) {
                    while (at < steps.size() && steps[at].done())
                        ++at;
                    if (at == steps.size() && !finished.exchange(true)) {
                        SDL_Event quit {};
                        quit.type = SDL_QUIT;
                        SDL_PushEvent(&quit);
                    }
                },
                this, 0, false);
        };
        std::thread watchdog([&finished] {
            for (int i = 0; i < 600 && !finished; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!finished.exchange(true)) {
                SDL_Event quit {};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
        app.run();
        finished = true;
        watchdog.join();
        return at < steps.size() ? steps[at].name : std::string();
    }

    // A step that acts once, then waits for what it expects.
    static LoopStep act(const std::string& name, std::function<void()> action, std::function<bool()> expect)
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

    Display* display = nullptr;
    engine::GLViewImpl* window = nullptr;
    int sceneTouches = 0;
};

TEST_F(BrowserLoopWalk, ThePageIsClosedByItsButtonAndByEscapeAndAFailedPageSaysSoThenTheGameAnswers)
{
    testsupport::LocalHttpServer server([](const testsupport::HttpRequestSeen&) {
        testsupport::HttpReply reply;
        reply.headers = { { "Content-Type", "text/html" } };
        reply.body = "<html><body style=\"margin:0;background:#00ff00;height:100vh\"></body></html>";
        return reply;
    });
    const std::string page = server.url("/page");
    // A server's address once it has stopped: nothing answers there, as with no network.
    std::string unreachable;
    {
        testsupport::LocalHttpServer gone([](const testsupport::HttpRequestSeen&) { return testsupport::HttpReply(); });
        unreachable = gone.url("/page");
    }

    window = engine::GLViewImpl::createWithRect("browser loop", engine::Rect(0, 0, kLoopWidth, kLoopHeight));
    ASSERT_NE(window, nullptr) << "no X display";
    engine::Director::getInstance()->setOpenGLView(window);

    int touchesBefore = 0;
    std::string seen;
    const std::vector<LoopStep> steps = {
        { "the scene stands", [&] { return engine::Director::getInstance()->getRunningScene() != nullptr && shows(150, 300, kScene); } },
        act("the page opens under the game's bar", [&] { ASSERT_TRUE(InAppBrowser::present(page)); },
            [&] { return barDrawn() && shows(150, 300, kPage); }),
        // The pointer crosses the page, as a player's does, before it reaches the close button.
        act("the pointer crosses the page", [&] { movePointer(150, 300); }, [] { return true; }),
        act("a click on the close button closes the page",
            [&] {
                movePointer(closeX(), closeY());
                click();
            },
            [&] { return browserGone(); }),
        act("the page opens again", [&] { ASSERT_TRUE(InAppBrowser::present(page)); },
            [&] { return barDrawn() && shows(150, 300, kPage); }),
        act("Escape closes the page", [&] { pressEscape(); }, [&] { return browserGone(); }),
        act("a page that cannot load says so under the close button",
            [&] { ASSERT_TRUE(InAppBrowser::present(unreachable)); },
            [&] {
                InAppBrowser* browser = InAppBrowser::getPresented();
                seen = std::string("browser ") + (browser != nullptr ? "shown" : "gone") + ", words "
                    + (browser != nullptr && browser->getFailureLabel() != nullptr
                            ? "\"" + browser->getFailureLabel()->getString() + "\""
                            : "none")
                    + ", bar " + (barDrawn() ? "drawn" : "not drawn") + ", cover below "
                    + (shows(20, 380, kCover) ? "seen" : "not seen") + ", white pixels about the words "
                    + std::to_string(whiteAround((kLoopHeight + 96) / 2));
                return browser != nullptr && browser->getFailureLabel() != nullptr
                    && !browser->getFailureLabel()->getString().empty() && barDrawn()
                    && shows(20, 380, kCover) && whiteAround((kLoopHeight + 96) / 2) > 0;
            }),
        act("the failed page's close button closes it",
            [&] {
                movePointer(closeX(), closeY());
                click();
            },
            [&] { return browserGone(); }),
        act("the game answers the next click",
            [&] {
                touchesBefore = sceneTouches;
                movePointer(150, 250);
                click();
            },
            [&] { return sceneTouches > touchesBefore; }),
    };
    EXPECT_EQ(walk(steps), "") << "the walk stopped at this step; last seen: " << seen;
}

} // namespace
