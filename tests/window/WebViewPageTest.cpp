// The web view over a real game window (run on a virtual X display): pages drawn where the node
// lies, read back from the X screen; navigation decisions, the script scheme, failed loads,
// script evaluation, placement, hiding and the script alert.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/linux/CCGLViewImpl.h"
#include "engine/scene/CCNode.h"
#include "engine/ui/UIWebView.h"
#include "engine/ui/UIWebViewImpl.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

// Xlib's macros (Status, None, Bool) must come after the engine's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>


using engine::Vec2;
using engine::ui::WebView;

namespace {

// Shows small web pages in a view laid over an X window and judges them from outside, by pixels
// read off the X screen and by a log of the view's callbacks. The window, server, resources folder
// and X connection are static and shared by the three suites, while gtest gives each test a fresh
// fixture with its own root node and log. A test builds a view with makeView, loads something,
// then runs frames until a colour or a log line turns up or time runs out. Clicks and keys go in
// as XTest events. No scene is run here, so the tests enter, draw and leave the nodes by hand.
constexpr int kWindowWidth = 400;
// Window and design resolution share this size, so one node unit is one pixel. Node y counts up
// from the bottom and screen y down from the top: a node at y 60, 100 high, has its top edge at
// 300 - 60 - 100 = 140.
constexpr int kWindowHeight = 300;

struct Colour {
    int r, g, b;
};
constexpr Colour kGreen { 0, 255, 0 };
constexpr Colour kBlue { 0, 0, 255 };
constexpr Colour kRed { 255, 0, 0 };

// The colour fills the whole view, so corner probes find it. The zero margin lets an element of
// 200 by 100 in extra cover the 200 by 100 view exactly. Both arguments go in unescaped, as
// markup.
std::string page(const std::string& colour, const std::string& extra = "")
{
    return "<html><body style=\"margin:0;background:" + colour + ";height:100vh\">" + extra + "</body></html>";
}

class WebViewPageTest : public ::testing::Test {
public:
    // Public because the case table for failed loads calls it from lambdas outside the class. It
    // dereferences server, so it may be called only once SetUpTestSuite has run.
    static std::string serverURL(const std::string& path) { return server->url(path); }

protected:
    // Once for every suite of this file: one resources folder, one server, one game window.
    static void SetUpTestSuite()
    {
        // The derived parameterised suites inherit this function, so gtest calls it again for
        // them. The first call fills the statics and later ones leave them alone; no suite tears
        // them down.
        if (director != nullptr)
            return;
        resources = new testsupport::TempDir();
        // The temporary stream closes at the end of the statement, so the page is complete on disk
        // before a test loads it.
        std::ofstream(resources->path() / "green.html") << page("#00ff00");
        // Pages may only come from under the resources folder: it is this test's folder.
        setenv("ZQ2_RESOURCES", resources->str().c_str(), 1);
        // One good page; any other path gets a 404 that still carries a magenta HTML body, so a
        // failed load is told by its status and not by an empty reply.
        server = new testsupport::LocalHttpServer([](const testsupport::HttpRequestSeen& request) {
            testsupport::HttpReply reply;
            reply.headers = { { "Content-Type", "text/html" } };
            if (request.target == "/green.html") {
                reply.body = page("#00ff00");
            } else {
                reply.status = 404;
                reply.reason = "Not Found";
                reply.body = page("#ff00ff", "missing");
            }
            return reply;
        });
        director = engine::Director::getInstance();
        window = engine::GLViewImpl::createWithRect("web view test", engine::Rect(0, 0, kWindowWidth, kWindowHeight));
        ASSERT_NE(window, nullptr) << "no X display";
        director->setOpenGLView(window);
        window->setDesignResolutionSize(kWindowWidth, kWindowHeight, engine::ResolutionPolicy::STRETCH);
        // A connection of the tests' own, apart from the one SDL holds, for reading pixels and
        // sending input.
        display = XOpenDisplay(nullptr);
    }
    void SetUp() override
    {
        ASSERT_NE(window, nullptr);
        root = engine::Node::create();
        // The extra reference keeps root alive until TearDown, whatever happens to the autorelease
        // pool. onEnter is called by hand because root belongs to no running scene.
        root->retain();
        root->onEnter();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: leave, clean up, drop the retained reference. Clearing the pool
        // then lets go of what was autoreleased during the test, which must happen before the
        // frames below can show the pages gone.
        root->onExit();
        root->cleanup();
        root->release();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        // Let the closed pages' windows go before the next case reads the screen.
        frames(5);
    }

    // Callbacks are set before any load, so the log has the full order of events, as "should",
    // "finish", "fail" or "js" followed by the address. shouldStart is the owner's fixed answer to
    // each navigation. The callbacks hold this, so the view must not outlive the test.
    WebView* makeView(bool shouldStart = true)
    {
        WebView* view = WebView::create();
        view->setAnchorPoint(Vec2::ZERO);
        view->setContentSize(engine::Size(200, 100));
        view->setPosition(Vec2(50, 60));
        view->setJavascriptInterfaceScheme("zq2js");
        view->setOnShouldStartLoading([this, shouldStart](WebView*, const std::string& url) {
            log.push_back("should " + url);
            return shouldStart;
        });
        view->setOnDidFinishLoading([this](WebView*, const std::string& url) { log.push_back("finish " + url); });
        view->setOnDidFailLoading([this](WebView*, const std::string& url) { log.push_back("fail " + url); });
        view->setOnJSCallback([this](WebView*, const std::string& url) { log.push_back("js " + url); });
        root->addChild(view);
        place(view);
        return view;
    }
    // Stands in for the director's draw pass. The dirty flag is what makes the view take up the
    // node's position; a draw without it leaves the page where it was.
    static void place(WebView* view) { view->draw(nullptr, engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY); }

    // Steps the scheduler by a sixtieth of a second but sleeps 10 ms of real time, so frames(30)
    // gives the web engine and the X server at least 0.3 seconds to act.
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            director->getScheduler()->update(1.0f / 60.0f);
            // The game window is painted grey under the page every frame, as the game paints its
            // scene (a painted parent leaves its child windows alone).
            XSetWindowBackground(display, gameWindow(), 0x808080);
            XClearWindow(display, gameWindow());
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The condition is tested after a frame has run, never before, so a change made just before
    // the call gets its chance to take effect. On a timeout it returns false and the caller
    // decides whether the test stops.
    static bool frameUntil(const std::function<bool()>& done, double seconds = 20.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            frames(1);
            if (done())
                return true;
        }
        return false;
    }
    // Matches whole entries, prefix and address together; a partial address does not count.
    bool logged(const std::string& line) const
    {
        for (const std::string& entry : log)
            if (entry == line)
                return true;
        return false;
    }

    static Window gameWindow()
    {
        SDL_SysWMinfo info;
        // SDL requires the caller's version in the struct before it will fill in the window data.
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window->getSDLWindow()), &info);
        return info.info.x11.window;
    }
    // The game window's top-left corner on the X screen.
    static void windowOrigin(int& x, int& y)
    {
        Window child = 0;
        XTranslateCoordinates(display, gameWindow(), DefaultRootWindow(display), 0, 0, &x, &y, &child);
    }
    // The colour seen on the X screen at a point of the game window (pixels, origin top left).
    static bool seen(int x, int y, Colour colour)
    {
        int ox = 0;
        int oy = 0;
        windowOrigin(ox, oy);
        // Reads the root window rather than the game window, so the pixel is what stands on the
        // screen there, whichever window drew it. A failed read counts as colour not seen.
        XImage* image = XGetImage(display, DefaultRootWindow(display), ox + x, oy + y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        // Takes the pixel as 0xRRGGBB. Each channel may be off by up to 7, so 0x00f900 still
        // passes for green (249 against 255) and 0x00f700 does not (247).
        const int r = static_cast<int>((pixel >> 16) & 0xff);
        const int g = static_cast<int>((pixel >> 8) & 0xff);
        const int b = static_cast<int>(pixel & 0xff);
        return std::abs(r - colour.r) < 8 && std::abs(g - colour.g) < 8 && std::abs(b - colour.b) < 8;
    }
    // The node at (50, 60) sized 200 x 100 in a 300-high window lies at x 50..250, y 140..240.
    static bool seenInRect(int left, int top, Colour colour)
    {
        return seen(left + 5, top + 5, colour) && seen(left + 195, top + 95, colour) && seen(left + 100, top + 50, colour);
    }
    static void click(int x, int y)
    {
        int ox = 0;
        int oy = 0;
        windowOrigin(ox, oy);
        // XTest wants screen coordinates, hence the added origin. The flush only sends the events;
        // the page answers during the frames the caller runs next.
        XTestFakeMotionEvent(display, -1, ox + x, oy + y, 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
    }

    static testsupport::TempDir* resources;
    static testsupport::LocalHttpServer* server;
    static engine::Director* director;
    static engine::GLViewImpl* window;
    static Display* display;
    engine::Node* root = nullptr;
    std::vector<std::string> log;
};

testsupport::TempDir* WebViewPageTest::resources = nullptr;
testsupport::LocalHttpServer* WebViewPageTest::server = nullptr;
engine::Director* WebViewPageTest::director = nullptr;
engine::GLViewImpl* WebViewPageTest::window = nullptr;
Display* WebViewPageTest::display = nullptr;

// --- Pages from each source are drawn where the node lies -----------------------------------

enum class Source { HTML_STRING, FILE_NAME, HTTP };

// Indexed by the value of Source, so the order must stay that of the enum. The names also become
// test name suffixes, where gtest takes only letters, digits and underscores.
const char* const kSourceNames[] = { "HtmlString", "File", "Http" };

void PrintTo(Source source, std::ostream* out)
{
    *out << kSourceNames[static_cast<int>(source)];
}

std::string sourceName(const testing::TestParamInfo<Source>& info)
{
    return kSourceNames[static_cast<int>(info.param)];
}

class PageSourceTest : public WebViewPageTest, public ::testing::WithParamInterface<Source> { };

TEST_P(PageSourceTest, PageIsDrawnOverTheNodeAndReportsItsAddress)
{
    WebView* view = makeView();
    std::string expected;
    switch (GetParam()) {
    case Source::HTML_STRING:
        view->loadHTMLString(page("#00ff00"), "inline.html");
        // No file of this name is written; the name only gives the inline page its address in the
        // resources folder. The parts are joined without a separator, so str() has to end in a
        // slash.
        expected = "finish file://" + resources->str() + "inline.html";
        break;
    case Source::FILE_NAME:
        view->loadFile("green.html");
        expected = "finish file://" + resources->str() + "green.html";
        break;
    case Source::HTTP:
        view->loadURL(server->url("/green.html"));
        expected = "finish " + server->url("/green.html");
        break;
    }
    ASSERT_TRUE(frameUntil([&] { return logged(expected); })) << expected << " in " << testing::PrintToString(log);
    ASSERT_TRUE(frameUntil([] { return seenInRect(50, 140, kGreen); })) << "the page is not where the node lies";
    // The node's right edge is at x 250 and its top at y 140, so these points lie 5 pixels outside
    // each.
    EXPECT_FALSE(seen(255, 190, kGreen)) << "the page spills out of the node";
    EXPECT_FALSE(seen(150, 135, kGreen)) << "the page spills out of the node";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PageSourceTest, ::testing::Values(Source::HTML_STRING, Source::FILE_NAME, Source::HTTP), sourceName);

// --- Navigation decisions -------------------------------------------------------------------

TEST_F(WebViewPageTest, RefusedNavigationLoadsNothing)
{
    WebView* view = makeView(false);
    view->loadURL(server->url("/green.html"));
    ASSERT_TRUE(frameUntil([&] { return logged("should " + server->url("/green.html")); }));
    // Time for a wrong load to show itself; comparing the whole log then proves that neither a
    // finish nor a failure followed the refusal.
    frames(30);
    EXPECT_EQ(log, std::vector<std::string> { "should " + server->url("/green.html") });
    EXPECT_EQ(server->requestCount(), 0) << "a refused page was fetched";
    EXPECT_FALSE(seen(150, 190, kGreen));
}

TEST_F(WebViewPageTest, ClickedScriptSchemeLinkReachesTheGameAndGoesNowhere)
{
    WebView* view = makeView();
    // A red link over the left half of the page, the rest green.
    view->loadHTMLString(page("#00ff00",
                             "<a href=\"zq2js:close?x=1\" style=\"display:block;position:absolute;left:0;top:0;"
                             "width:100px;height:100px;background:#ff0000\">&nbsp;</a>"),
        "links.html");
    // The link covers window x 50 to 150 and the plain half x 150 to 250, so the two points are
    // the middles of the halves. Waiting for both colours makes sure the link is there to be
    // clicked.
    ASSERT_TRUE(frameUntil([] { return seen(100, 190, kRed) && seen(200, 190, kGreen); }));
    // Drops the entries of the page's own load, so that the comparison below can ask for the
    // script callback alone.
    log.clear();
    click(100, 190);
    ASSERT_TRUE(frameUntil([&] { return logged("js zq2js:close?x=1"); })) << testing::PrintToString(log);
    frames(30);
    EXPECT_EQ(log, std::vector<std::string> { "js zq2js:close?x=1" }) << "asked, finished or failed as well";
    EXPECT_TRUE(seen(100, 190, kRed)) << "the page went away";
}

TEST_F(WebViewPageTest, SchemesTheGameDoesNotShowFailAfterTheOwnerIsAsked)
{
    WebView* view = makeView();
    view->loadHTMLString(page("#00ff00"), "start.html");
    ASSERT_TRUE(frameUntil([] { return seenInRect(50, 140, kGreen); }));
    // The owner (answering yes) hears of those the web engine lets through to the decision, and
    // then of their failure; none is shown.
    const std::string targets[] = { "data:text/html,<body style='background:#0000ff'>", "file:///etc/hostname",
        "ftp://127.0.0.1/x", "blob:null/x" };
    for (const std::string& target : targets) {
        log.clear();
        // The target is put between double quotes in the script, so it may hold single quotes but
        // no double ones.
        view->evaluateJS("location.href = \"" + target + "\";");
        // A fixed wait, since a target stopped inside the web engine logs nothing and leaves no
        // event to wait for.
        frames(60);
        for (const std::string& entry : log)
            EXPECT_TRUE(entry.rfind("should ", 0) == 0 || entry.rfind("fail ", 0) == 0)
                << target << ": " << testing::PrintToString(log);
        if (!log.empty()) {
            // The 7 characters cut off are "should ", so "should blob:null/x" calls for a last
            // entry "fail blob:null/x": the owner is asked first and the same address then fails.
            EXPECT_EQ(log.back(), "fail " + log.front().substr(7)) << target;
        }
        EXPECT_TRUE(seenInRect(50, 140, kGreen)) << target << " was shown";
    }
}

// --- Failed loads ----------------------------------------------------------------------------

// A local port that nothing listens on.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port asked for is 0 and the system picks a free one, which getsockname reads
    // back. The socket never listens and is closed before the port is used.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

struct FailureCase {
    const char* name;
    // A function and not a string, because the table is built at program start, before the server
    // exists. The test body calls it once and keeps the result, as another call may pick another
    // port.
    std::function<std::string()> url;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadFailureTest : public WebViewPageTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(LoadFailureTest, FailureReportsTheFailingAddressAndNoFinish)
{
    WebView* view = makeView();
    const std::string url = GetParam().url();
    view->loadURL(url);
    ASSERT_TRUE(frameUntil([&] { return logged("fail " + url); })) << testing::PrintToString(log);
    frames(30);
    // The exact log also rules out a finish for the 404, whose HTML body does arrive.
    EXPECT_EQ(log, (std::vector<std::string> { "should " + url, "fail " + url }));
}

const FailureCase kFailures[] = {
    { "NotFound", [] { return WebViewPageTest::serverURL("/missing.html"); } },
    { "Unreachable", [] { return "http://127.0.0.1:" + std::to_string(closedPort()) + "/page.html"; } },
};

std::string failureName(const testing::TestParamInfo<FailureCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Failures, LoadFailureTest, ::testing::ValuesIn(kFailures), failureName);

// --- Script, placement, visibility, alert ------------------------------------------------------

TEST_F(WebViewPageTest, EvaluatedScriptChangesThePage)
{
    WebView* view = makeView();
    view->loadHTMLString(page("#00ff00"), "script.html");
    // The page must be up before the script runs, or there would be no body to restyle.
    ASSERT_TRUE(frameUntil([] { return seenInRect(50, 140, kGreen); }));
    view->evaluateJS("document.body.style.background = '#0000ff';");
    EXPECT_TRUE(frameUntil([] { return seenInRect(50, 140, kBlue); }));
}

TEST_F(WebViewPageTest, PageFollowsTheNodeAndHidesWithIt)
{
    WebView* view = makeView();
    view->loadHTMLString(page("#00ff00"), "move.html");
    ASSERT_TRUE(frameUntil([] { return seenInRect(50, 140, kGreen); }));

    view->setPosition(Vec2(150, 160)); // top left at (150, 40)
    // Flags of 0 say the transform has not changed, so the page is expected to stay at its old
    // place although the node has moved.
    view->draw(nullptr, engine::Mat4::IDENTITY, 0);
    frames(10);
    EXPECT_TRUE(seenInRect(50, 140, kGreen)) << "moved without a transform change";
    place(view);
    // The new rectangle spans x 150 to 350 and y 40 to 140, so (60, 230) lies in the old one
    // alone.
    EXPECT_TRUE(frameUntil([] { return seenInRect(150, 40, kGreen) && !seen(60, 230, kGreen); }))
        << "the page did not move with the node";

    // No draw follows from here on, so hiding, showing and removal must reach the page by
    // themselves. The point (250, 90) is the middle of the moved page.
    view->setVisible(false);
    EXPECT_TRUE(frameUntil([] { return !seen(250, 90, kGreen); })) << "hidden node, page still shown";
    view->setVisible(true);
    EXPECT_TRUE(frameUntil([] { return seenInRect(150, 40, kGreen); })) << "shown again";
    view->removeFromParent();
    EXPECT_TRUE(frameUntil([] { return !seen(250, 90, kGreen); })) << "page left behind by its node";
}

TEST_F(WebViewPageTest, TypedKeysReachAClickedField)
{
    WebView* view = makeView();
    // A field over the whole page; its text goes back through the script scheme on Enter.
    view->loadHTMLString(page("#00ff00",
                             "<form onsubmit=\"location.href='zq2js:typed?' + document.getElementById('f').value; "
                             "return false;\"><input id=f style=\"width:200px;height:100px;border:0;"
                             "background:#00ff00;font-size:40px\"></form>"),
        "form.html");
    ASSERT_TRUE(frameUntil([] { return seenInRect(50, 140, kGreen); }));
    click(150, 190);
    // Lets the field take the focus before the first key; the frames after each key keep the
    // presses apart and in order.
    frames(10);
    for (const char* key : { "a", "b", "Return" }) {
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key));
        XTestFakeKeyEvent(display, code, True, 0);
        XTestFakeKeyEvent(display, code, False, 0);
        XFlush(display);
        frames(3);
    }
    EXPECT_TRUE(frameUntil([&] { return logged("js zq2js:typed?ab"); })) << testing::PrintToString(log);
}

// Finds a message dialog that is on the screen, not merely created, or returns null. The list
// belongs to the caller and is freed; the widgets in it do not, so the result is borrowed.
GtkWidget* shownAlert()
{
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* it = windows; it != nullptr; it = it->next) {
        if (GTK_IS_MESSAGE_DIALOG(it->data) && gtk_widget_get_mapped(GTK_WIDGET(it->data)))
            found = GTK_WIDGET(it->data);
    }
    g_list_free(windows);
    return found;
}

TEST_F(WebViewPageTest, ScriptAlertShowsOneOkButtonAndWaitsForIt)
{
    WebView* view = makeView();
    view->loadHTMLString(page("#00ff00"), "alert.html");
    ASSERT_TRUE(frameUntil([] { return seenInRect(50, 140, kGreen); }));
    log.clear();
    // The second statement runs only once alert returns, so its script callback marks the moment
    // the alert was answered.
    view->evaluateJS("alert('Hello there'); location.href = 'zq2js:answered';");
    ASSERT_TRUE(frameUntil([] { return shownAlert() != nullptr; })) << "no alert";
    GtkWidget* alert = shownAlert();
    gchar* text = nullptr;
    g_object_get(alert, "text", &text, nullptr);
    EXPECT_STREQ(text, "Hello there");
    g_free(text);
    // The alert's single button carries the cancel response, although its label reads Ok.
    GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(alert), GTK_RESPONSE_CANCEL);
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(ok)), "Ok");
    frames(20);
    EXPECT_TRUE(log.empty()) << "the script went on before the alert was answered";

    // A press on the button, as a person would.
    GtkAllocation box;
    gtk_widget_get_allocation(ok, &box);
    int ox = 0;
    int oy = 0;
    gdk_window_get_origin(gtk_widget_get_window(ok), &ox, &oy);
    // The allocation is relative to the GDK window the button lies in, so that window's screen
    // origin is added. The click helper does not serve here, as it counts from the game window's
    // corner.
    XTestFakeMotionEvent(display, -1, ox + box.x + box.width / 2, oy + box.y + box.height / 2, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    EXPECT_TRUE(frameUntil([] { return shownAlert() == nullptr; })) << "the alert stayed";
    EXPECT_TRUE(frameUntil([&] { return logged("js zq2js:answered"); })) << "the script did not go on";
}

} // namespace
