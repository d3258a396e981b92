// The news page from the map, in the game's own loop with no network, by real clicks and keys
// only: Options › News opens the in-app browser on the page the game ships, which loads under its
// bar; a click on its close control closes it, so does Escape, and each time the game answers the
// next click.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/text/CCLabel.h"
#include "engine/ui/UIWebView.h"
#include "game/app/InAppBrowser.h"
#include "game/features/options/OptionDialog.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/window/GameLoopWalk.h"

namespace {

class MapNewsLoop : public gameloop::GameLoopWalk {
protected:
    void SetUp() override
    {
        // No network: every address goes through a proxy where nothing answers, so a page fails
        // at once, the same on every machine.
        std::string nowhere;
        {
            testsupport::LocalHttpServer gone([](const testsupport::HttpRequestSeen&) { return testsupport::HttpReply(); });
            nowhere = gone.url("");
        }
        for (const char* name : { "http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY" })
            setenv(name, nowhere.c_str(), 1);
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
        gameloop::GameLoopWalk::SetUp();
    }

    // A world point of the scene in window points.
    engine::Vec2 worldToWindow(const engine::Vec2& world) const { return windowPoint(walk::toScreen(world)); }

    // The browser's bar as drawn: its dark cover at the window's top left and the light disc of
    // the close control above the cross's centre.
    bool barDrawn() const
    {
        InAppBrowser* browser = InAppBrowser::getPresented();
        if (browser == nullptr)
            return false;
        return xscreen::near(colourAt(engine::Vec2(6, 6)), { 24, 24, 32 }, 10)
            && xscreen::light(colourAt(worldToWindow(browser->getCloseButtonPosition() + engine::Vec2(0, 24))));
    }
    // The shipped page drawn below the bar: its ground inside the view, and no failure said;
    // what was seen goes to seen.
    bool pageShown()
    {
        InAppBrowser* browser = InAppBrowser::getPresented();
        engine::ui::WebView* view = browser != nullptr ? browser->getWebView() : nullptr;
        if (view == nullptr) {
            seen = "no page view";
            return false;
        }
        if (engine::Label* words = browser->getFailureLabel()) {
            seen = "words \"" + words->getString() + "\"";
            return false;
        }
        const engine::Size size = view->getContentSize();
        const engine::Vec2 inside = worldToWindow(view->convertToWorldSpace(engine::Vec2(size.width * 0.9f, size.height * 0.1f)));
        const engine::Vec2 close = worldToWindow(browser->getCloseButtonPosition());
        seen = "no page ground below the bar";
        return inside.y > close.y + 24 && xscreen::near(colourAt(inside), { 0xfb, 0xf3, 0xe4 }, 10);
    }
    OptionDialog* menu() const
    {
        auto* found = walk::findNode<OptionDialog>(walk::runningScene());
        return found != nullptr && found->isActive() ? found : nullptr;
    }
    gameloop::Step openNews(const std::string& name)
    {
        return act(name, [this] { ASSERT_TRUE(clickPart(menu(), "button_all_opt_news_1")); },
            [this] { return barDrawn() && pageShown(); });
    }
    bool browserGone() const { return InAppBrowser::getPresented() == nullptr && menu() != nullptr; }

    std::string seen;
};

TEST_F(MapNewsLoop, TheNewsFromTheMapLoadsTheShippedPageAndClosesByItsButtonAndByEscape)
{
    std::vector<gameloop::Step> steps = toTheMap();
    const std::vector<gameloop::Step> news = {
        act("Options open by a click on the footer button",
            [this] { ASSERT_TRUE(clickPart(walk::runningScene(), "button_all_foot_option")); },
            [this] { return menu() != nullptr; }),
        settled("the options stand still", [this] { return menu() != nullptr; }),
        openNews("News opens the page the game ships, which loads without a network"),
        act("a click on the close control closes the page",
            [this] { click(worldToWindow(InAppBrowser::getPresented()->getCloseButtonPosition())); },
            [this] { return browserGone(); }),
        openNews("a click on News opens the page again"),
        act("Escape closes the page", [this] { pressEscape(); }, [this] { return browserGone(); }),
        settled("the options stand after the page", [this] { return browserGone(); }, 10),
        act("the game answers the next click: the options' close button closes them",
            [this] { ASSERT_TRUE(clickPart(menu(), "button_common_close2_1")); },
            [this] { return walk::findNode<OptionDialog>(walk::runningScene()) == nullptr; }),
    };
    steps.insert(steps.end(), news.begin(), news.end());
    EXPECT_EQ(walk(steps), "") << "last seen: " << seen;
    EXPECT_FALSE(stalled);
}

} // namespace
