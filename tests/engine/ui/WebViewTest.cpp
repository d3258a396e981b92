// The web view without a window to show pages over: the navigation decision, the failure on the
// next frame, the addresses the game may show, the frame placement and the visibility rules.
#include "engine/ui/UIWebView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/CCData.h"
#include "engine/core/CCScheduler.h"
#include "engine/ui/UIWebViewImpl.h"
#include "tests/engine/extension/ExtensionTestSupport.h"

using namespace engine;
using engine::ui::WebView;

namespace {

// The callbacks all write to one log, each with its own prefix, so comparing the log checks which
// of them ran, in what order and how often.
class WebViewTest : public extensiontest::ExtensionTest {
protected:
    // `shouldStart` has three states: empty installs no decision callback at all, while true and
    // false install one that gives that answer. With `attach` false the view stays outside the
    // scene, and no parent holds a reference to it.
    WebView* makeView(std::optional<bool> shouldStart, bool attach = true)
    {
        WebView* view = WebView::create();
        view->setContentSize(Size(100, 50));
        if (shouldStart) {
            // Copied out because the callback runs long after this call has returned; capturing
            // the parameter by reference would leave it dangling.
            const bool answer = *shouldStart;
            view->setOnShouldStartLoading([this, answer](WebView*, const std::string& url) {
                log.push_back("should " + url);
                return answer;
            });
        }
        view->setOnDidFinishLoading([this](WebView*, const std::string& url) { log.push_back("finish " + url); });
        view->setOnDidFailLoading([this](WebView*, const std::string& url) { log.push_back("fail " + url); });
        view->setOnJSCallback([this](WebView*, const std::string& url) { log.push_back("js " + url); });
        if (attach)
            root->addChild(view);
        return view;
    }
    // Requests are carried out by the scheduler, so a load has no visible result until this runs.
    void frame() { director->getScheduler()->update(1.0f / 60.0f); }
    std::vector<std::string> log;
};

TEST_F(WebViewTest, NavigationDecisionAndFailureOnTheNextFrame)
{
    struct Case {
        const char* name;
        std::optional<bool> shouldStart;
        std::string url;
        std::vector<std::string> expected;
    };
    // Each row lists the complete log for one address. A refused load reports neither finish nor
    // failure, and an address with the script scheme goes straight to the JS callback without the
    // owner being asked, even though a decision callback is installed.
    const Case cases[] = {
        { "no should-start", std::nullopt, "https://example.invalid/a", { "fail https://example.invalid/a" } },
        { "allowed", true, "https://example.invalid/b",
            { "should https://example.invalid/b", "fail https://example.invalid/b" } },
        { "refused", false, "https://example.invalid/c", { "should https://example.invalid/c" } },
        { "script scheme", true, "zq2js:close?x=1", { "js zq2js:close?x=1" } },
    };
    for (const Case& c : cases) {
        log.clear();
        WebView* view = makeView(c.shouldStart);
        view->setJavascriptInterfaceScheme("zq2js");
        view->loadURL(c.url);
        EXPECT_TRUE(log.empty()) << c.name << ": nothing before the next frame";
        frame();
        EXPECT_EQ(log, c.expected) << c.name;
        // A second frame shows that the request was used up by the first and is not reported
        // again.
        frame();
        EXPECT_EQ(log, c.expected) << c.name << ": once";
        EXPECT_FALSE(view->canGoBack());
        EXPECT_FALSE(view->canGoForward());
        // Taken out of the scene so that views from earlier rows do not pile up under the root.
        view->removeFromParent();
    }
}

TEST_F(WebViewTest, DataLoadsOnlyOnceTheViewExistsAndStopCancels)
{
    WebView* view = makeView(std::nullopt, false); // entering a scene would make the native view
    Data data;
    // Eight bytes are the text without its terminating zero: 3 for the opening tag, 1 for the
    // letter and 4 for the closing tag.
    data.copy(reinterpret_cast<const unsigned char*>("<p>x</p>"), 8);
    view->loadData(data, "text/html", "UTF-8", "page.html");
    frame();
    EXPECT_TRUE(log.empty()) << "no view yet";
    // This call, unlike loadData, brings the view into being; that is why the same loadData that
    // logged nothing above is reported further down. Stopping before the frame drops the pending
    // page but keeps the view.
    view->loadHTMLString("<p>y</p>", "index.html");
    view->stopLoading();
    frame();
    EXPECT_TRUE(log.empty()) << "stopped";
    view->loadData(data, "text/html", "UTF-8", "page.html");
    frame();
    ASSERT_EQ(log.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The folder in between depends on where the tests run, so only the scheme and the file name
    // are checked.
    EXPECT_EQ(log[0].rfind("fail file://", 0), 0u);
    EXPECT_NE(log[0].find("page.html"), std::string::npos);
}

TEST_F(WebViewTest, FrameFollowsTheTransformAndVisibilityWaitsForTheScene)
{
    WebView* view = makeView(std::nullopt);
    view->setAnchorPoint(Vec2::ZERO);
    view->setPosition(Vec2(20, 30));
    ui::WebViewImpl* impl = view->getImpl();
    view->draw(nullptr, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    // The frame's origin is at the top left while nodes count from the bottom: the view's upper
    // edge is at 30 + 50 = 80, so its y is 480 - 80 = 400.
    EXPECT_EQ(impl->getFrame(), Rect(20, 480 - 80, 100, 50));
    const int changes = impl->getFrameChanges();
    // Two ways of changing nothing: a transform marked dirty that yields the same rectangle, and
    // one not marked at all. Neither may count as a frame change.
    view->draw(nullptr, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    view->draw(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(impl->getFrameChanges(), changes) << "an unchanged frame is not set again";
    EXPECT_TRUE(impl->isVisible());

    WebView* detached = WebView::create();
    // Asking for visibility outside a scene is only remembered. It takes effect on entering the
    // scene, and leaving hides the native view again.
    detached->setVisible(true);
    EXPECT_FALSE(detached->getImpl()->isVisible());
    root->addChild(detached);
    EXPECT_TRUE(detached->getImpl()->isVisible());
    detached->removeFromParent();
    EXPECT_FALSE(detached->getImpl()->isVisible());
}

TEST_F(WebViewTest, ViewClosedFromItsCallbackStaysAliveUntilDone)
{
    WebView* view = makeView(std::nullopt);
    // Replaces the failure callback set by makeView, so the log holds "closed" instead of the
    // address.
    view->setOnDidFailLoading([this](WebView* v, const std::string&) {
        v->removeFromParent();
        log.push_back("closed");
    });
    // Draining the pool gives up the reference that create() left there. From then on
    // removeFromParent inside the callback would destroy the view, and with it the running
    // callback, unless the view is kept alive meanwhile.
    engine::PoolManager::getInstance()->getCurrentPool()->clear(); // the parent holds the only reference
    view->loadURL("https://example.invalid/1");
    // Two loads are queued so that the second failure is reported after the first callback has
    // already removed the view; it must still arrive, and removing a view without a parent must do
    // no harm. `view` is not used after the frame, since it may be gone by then.
    view->loadURL("https://example.invalid/2");
    frame();
    EXPECT_EQ(log, (std::vector<std::string> { "closed", "closed" }));
}

TEST(WebViewAddressTest, OnlyWebPagesAndTheGamesOwnFilesMayBeShown)
{
    // The trailing slash matters: it keeps a sibling such as resourcesX from passing as a match.
    // The rows also require that the scheme's case is ignored, that a file's host is empty or
    // localhost, that query and fragment do not count as path, and that ".." is resolved before
    // comparing, also when written as %2e%2e. So news/../../resources/a.html ends inside the
    // folder and is accepted, while ../secret.txt ends in /opt/zq2 and is not.
    const std::string root = "/opt/zq2/resources/";
    const struct {
        const char* url;
        bool loadable;
    } cases[] = {
        { "https://example.com/news/1.html", true },
        { "HTTP://example.com/", true },
        { "about:blank", true },
        { "file:///opt/zq2/resources/news/1.html", true },
        { "file://localhost/opt/zq2/resources/a.html?x=1#top", true },
        { "file:///opt/zq2/resources/news/../../resources/a.html", true },
        { "file:///opt/zq2/resources/../secret.txt", false },
        { "file:///opt/zq2/resources/%2e%2e/secret.txt", false },
        { "file:///opt/zq2/resourcesX/a.html", false },
        { "file:///etc/passwd", false },
        { "file://other-host/opt/zq2/resources/a.html", false },
        { "about:config", false },
        { "javascript:alert(1)", false },
        { "data:text/html,<p>x</p>", false },
        { "ftp://example.com/a", false },
        { "mailto:someone@example.com", false },
        { "no scheme at all", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::WebViewImpl::isLoadableURL(c.url, root), c.loadable) << c.url;
    EXPECT_FALSE(ui::WebViewImpl::isLoadableURL("file:///a.html", "")) << "no resources folder, no files";
}

TEST_F(WebViewTest, AddressesOutsideTheGameFailAfterTheOwnerIsAsked)
{
    // The owner answers yes here, which does not override the address rule: the load still ends in
    // a failure, reported after the question.
    WebView* view = makeView(true);
    view->loadURL("file:///etc/passwd");
    frame();
    EXPECT_EQ(log, (std::vector<std::string> { "should file:///etc/passwd", "fail file:///etc/passwd" }))
        << "an owner waiting for the page must hear that it will not come";
}

} // namespace
