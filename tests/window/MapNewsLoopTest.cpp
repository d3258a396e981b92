// The news page from the map, in the game's own loop with no network, by real clicks and keys
// only: Options › News opens the in-app browser, whose page fails to load and says so under its
// bar; a click on its close control closes it, so does Escape, and each time the game answers the
// next click.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/app/InAppBrowser.h"
#include "game/app/LocalizedManager.h"
#include "game/features/options/OptionDialog.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/features/LabelWords.h"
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
    // The failed page's words, drawn below the bar; what was seen goes to seen.
    bool failureSaid()
    {
        InAppBrowser* browser = InAppBrowser::getPresented();
        engine::Label* words = browser != nullptr ? browser->getFailureLabel() : nullptr;
        const std::string expected = featureroad::wordsOf(LocalizedManager::getText("LS_MSG_PAGE_NOT_OPENED"));
        seen = words != nullptr ? "words \"" + words->getString() + "\"" : std::string("no words");
        if (words == nullptr || expected.empty() || featureroad::drawnWords(browser).find(expected) == std::string::npos)
            return false;
        const engine::Vec2 centre = worldToWindow(words->convertToWorldSpace(
            engine::Vec2(words->getContentSize().width / 2, words->getContentSize().height / 2)));
        const engine::Vec2 close = worldToWindow(browser->getCloseButtonPosition());
        int white = 0;
        for (int dy = -40; dy <= 40; dy += 2)
            for (int x = 10; x < 365; x += 2)
                if (xscreen::light(colourAt(engine::Vec2(static_cast<float>(x), centre.y + static_cast<float>(dy)))))
                    ++white;
        seen += ", white pixels about them " + std::to_string(white);
        return centre.y > close.y + 24 && white > 0;
    }
    OptionDialog* menu() const
    {
        auto* found = walk::findNode<OptionDialog>(walk::runningScene());
        return found != nullptr && found->isActive() ? found : nullptr;
    }
    gameloop::Step openNews(const std::string& name)
    {
        return act(name, [this] { ASSERT_TRUE(clickPart(menu(), "button_all_opt_news_1")); },
            [this] { return barDrawn() && failureSaid(); });
    }
    bool browserGone() const { return InAppBrowser::getPresented() == nullptr && menu() != nullptr; }

    std::string seen;
};

TEST_F(MapNewsLoop, TheNewsFromTheMapFailsToLoadSaysSoAndClosesByItsButtonAndByEscape)
{
    std::vector<gameloop::Step> steps = toTheMap();
    const std::vector<gameloop::Step> news = {
        act("Options open by a click on the footer button",
            [this] { ASSERT_TRUE(clickPart(walk::runningScene(), "button_all_foot_option")); },
            [this] { return menu() != nullptr; }),
        settled("the options stand still", [this] { return menu() != nullptr; }),
        openNews("News opens the page, which says it cannot be loaded"),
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
