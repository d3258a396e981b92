// Banner pages: the link syntax and where links open, which addresses the web view keeps, the mode
// a page address selects, the picture page's tap (drag, lock, overlay), a broken cached picture,
// and the news list's rows and taps.
#include "game/ui/BannerDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/game/ui/UiDoubles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Holds the least a page needs: a button with a hit area, a holder with the scroll area, list
// anchor and text parts, and one list row. The dialog reaches its "opened" label at frame 2, so
// the six frames the tests step are enough. The scroll area is 600 by 300, which the picture sizes
// in the tests are chosen against.
const char* kBannerMenuMain = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "page_holder", "parts": [{"name": "root"}, {"name": "scroll_area"}, {"name": "anc_list_item"},
     {"name": "button_dummy_news_news_l_1", "type": 3, "instance": "btn/b"},
     {"name": "ui_dummy_systemfont_1"}, {"name": "ui_systemfont_date"}, {"name": "ui_systemfont_maintenance_news"}],
   "animations": [{"name": "h", "frames": 2, "initial": {
     "scroll_area": {"sizeX": 600, "sizeY": 300}, "anc_list_item": {"x": -300, "y": 150},
     "ui_dummy_systemfont_1": {"sizeX": 400, "sizeY": 30}}}]},
  {"name": "anm_dlg_eventnews", "parts": [{"name": "root"}, {"name": "button_common_close", "type": 3, "instance": "btn/b"},
     {"name": "dlg_eventnews_dlg_eventnews_2", "type": 3, "instance": "page_holder/h"}],
   "animations": [{"name": "dlg_eventnews_2", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]],
     "initial": {"button_common_close": {"x": 250, "y": 400}}}]},
  {"name": "set_banner", "parts": [{"name": "root"}, {"name": "ui_news_s"}, {"name": "ui_systemfont_date"},
     {"name": "ui_dummy_systemfont_1"}],
   "animations": [{"name": "set_banner", "frames": 1, "initial": {"ui_dummy_systemfont_1": {"sizeX": 400, "sizeY": 24}}}]}]})";

// Records what is opened and answers app addresses from a set.
class BannerLinkBridge final : public uirole::PlatformBridge {
public:
    // Registers itself for as long as it lives and clears the role on leaving, so two of these
    // must not be alive at once: the first to go would unregister the other.
    BannerLinkBridge() { uirole::setPlatformBridge(this); }
    ~BannerLinkBridge() override { uirole::setPlatformBridge(nullptr); }
    std::string getSystemVersion() const override { return {}; }
    std::string getDeviceModelName() const override { return {}; }
    std::string getAppVersion() const override { return {}; }
    // Reports success each time, so a test that expects a fallback has to get it through
    // canOpenUrl.
    bool openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    // Records nothing, so a link sent to the in-app browser would be missing from opened and fail
    // the comparison.
    void openInAppBrowser(const std::string&) override { }
    bool canOpenUrl(const std::string& url) const override { return installed.count(url) != 0; }

    std::set<std::string> installed;
    std::vector<std::string> opened;
};

class BannerRows final : public uirole::NeutralBannerSource {
public:
    BannerRows() { uirole::setBannerSource(this); }
    ~BannerRows() override { uirole::setBannerSource(nullptr); }
    // Returns a copy, so the caller's rows do not change when the test edits or clears rows later.
    std::vector<NewsBanner> newsBanners() const override { return rows; }
    std::string resourceBaseUrl() const override { return base; }

    std::vector<NewsBanner> rows;
    // The host in this address is what a dialog keeps as its resourceHost.
    std::string base = "https://res.example.com/zq2/";
};

// The overlay goes on this window.
class BannerOverlayWindow final : public uirole::CurrentWindow {
public:
    BannerOverlayWindow() { uirole::setCurrentWindow(this); }
    ~BannerOverlayWindow() override { uirole::setCurrentWindow(nullptr); }
    BaseWnd* getCurrentWnd() const override { return wnd; }
    BaseWnd* wnd = nullptr;
};

class BannerDialogTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_menu_main", kBannerMenuMain)), "ui_menu_main");
        // This is the value that takes the place of {PLAYERID} in links.
        players.id = "P123";
        // The tests put their picture into this directory before any page has had a reason to
        // create it.
        engine::FileUtils::getInstance()->createDirectory(CommonUtil::getTemporaryPath());
        window.wnd = BaseWnd::create();
        root->addChild(window.wnd);
        // One name per test: the texture cache remembers a picture by its path.
        cachedPage = std::string("banner_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_"
            + std::to_string(::getpid()) + ".png";
    }
    void TearDown() override
    {
        // The name contains the test's name and the process id, so this cannot remove the picture
        // of another test or of a run going on beside it.
        engine::FileUtils::getInstance()->removeFile(CommonUtil::getTemporaryPath() + cachedPage);
        WindowTest::TearDown();
    }
    // Fills every channel with 200 at four bytes per pixel; 600 by 900 makes 2,160,000 bytes. The
    // file gets the name the page address ends in, so the dialog finds it as already fetched.
    void writePicture(int width, int height)
    {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 200);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(pixels.data(), static_cast<int64_t>(pixels.size()), width, height, 8));
        ASSERT_TRUE(image.saveToFile(CommonUtil::getTemporaryPath() + cachedPage, false));
    }
    // The address ends in cachedPage, which ties the page to the file in the temporary directory
    // and keeps the network out of the test. A null result is passed on for the caller to assert
    // on.
    BannerPopupDialog* openPage(const std::string& link)
    {
        BannerPopupDialog* dialog
            = BannerPopupDialog::create(7, "https://res.example.com/news/" + cachedPage, link, "until 12/31", 0);
        if (dialog == nullptr)
            return nullptr;
        root->addChild(dialog);
        dialog->open(nullptr);
        stepFrames(6);
        return dialog;
    }
    // A finger on the page's picture button.
    void tap(BannerBaseDialog* dialog)
    {
        anim::CustomSprite* part = dialog->getMainPlayer()->getPart("button_dummy_news_news_l_1");
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(part->getTapCallback());
        touchPart(part);
    }
    // The dialogs stand in the middle of the screen, where a finger reaches them.
    void enterScreen()
    {
        enterTouchScene();
        root->setPosition(kDesignW / 2, kDesignH / 2);
    }
    // Looks on the current window and not on the dialog, since that is where the overlay is
    // attached.
    bool overlayShown() const
    {
        return window.wnd != nullptr && window.wnd->getChildByTag(LoadingDialog::kTag) != nullptr;
    }

    // These register in their constructors and are destroyed after TearDown, so the roles are
    // still filled while the dialogs are being taken down.
    BannerLinkBridge bridge;
    BannerRows source;
    BannerOverlayWindow window;
    uitest::Player players;
    std::string cachedPage;
};

TEST_F(BannerDialogTest, LinkMarkersExpandOnceEachAndTheLoginKeyNeverGoesOut)
{
    bridge.installed = { "zq2app://" };
    struct Case {
        const char* link;
        const char* expanded;
    } cases[] = {
        { "https://a.example/?p={PLAYERID}&q={PLAYERID}", "https://a.example/?p=P123&q={PLAYERID}" },
        { "https://a.example/?k={USERKEY}&ad={ADID}", "https://a.example/?k=&ad=" },
        { "{INSTALL[zq2app://,zq2app://open,https://store.example]}/tail", "zq2app://open/tail" },
        { "{INSTALL[other://,other://open,https://store.example]}", "https://store.example" },
        { "x{INSTALL[zq2app://,only]}y", "xy" },
        { "x{INSTALL[zq2app://]}y", "xy" },
        { "x{INSTALL[zq2app://,a,b", "xa" },
        { "plain text", "plain text" },
        { "", "" },
    };
    for (const Case& c : cases) {
        std::string link = c.link;
        // Works in place on its argument, hence the copy of each case's text.
        BannerBaseDialog::expandLink(link);
        EXPECT_EQ(link, c.expanded) << c.link;
    }
}

TEST_F(BannerDialogTest, WebLinksOpenOutsideAndAppLinksFallBackOnlyWhenGiven)
{
    bridge.installed = { "zq2app://page" };
    struct Case {
        const char* link;
        std::vector<std::string> opened;
    } cases[] = {
        { "https://a.example/x", { "https://a.example/x" } },
        { "HTTP://a.example/x", { "HTTP://a.example/x" } },
        { "file:///tmp/x.html", { "file:///tmp/x.html" } },
        { "zq2app://page?https://web.example/page", { "zq2app://page" } },
        { "other://page?https://web.example/page", { "https://web.example/page" } },
        { "other://page", {} },
        { "", {} },
    };
    for (const Case& c : cases) {
        // The bridge keeps adding to one list, so it is emptied for each case to compare alone.
        bridge.opened.clear();
        BannerBaseDialog::openLink(c.link);
        EXPECT_EQ(bridge.opened, c.opened) << c.link;
    }
}

TEST_F(BannerDialogTest, TheWebViewKeepsOnlyPagesOfTheResourceHost)
{
    // The host is what stands between "://" and the next slash or the end. Without a scheme the
    // result is empty.
    EXPECT_EQ(BannerBaseDialog::hostOf("https://res.example.com/zq2/"), "res.example.com");
    EXPECT_EQ(BannerBaseDialog::hostOf("https://res.example.com"), "res.example.com");
    EXPECT_EQ(BannerBaseDialog::hostOf("res.example.com/zq2"), "");
    // The whole host is compared, ignoring case. The name appearing in a query, or as the start of
    // a longer host, is therefore no match. File addresses stay whatever the host is, and with an
    // empty host to compare against even a foreign page stays.
    struct Case {
        const char* url;
        const char* host;
        bool stays;
    } cases[] = {
        { "https://res.example.com/news/1.html", "res.example.com", true },
        { "https://RES.example.com/news/1.html", "res.example.com", true },
        { "https://other.example/news/1.html", "res.example.com", false },
        { "https://other.example/?from=res.example.com", "res.example.com", false },
        { "https://res.example.com.evil.example/", "res.example.com", false },
        { "file:///data/page.html", "res.example.com", true },
        { "https://anywhere.example/", "", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BannerBaseDialog::staysInView(c.url, c.host), c.stays) << c.url;
}

TEST_F(BannerDialogTest, ThePageAddressChoosesTheMode)
{
    using Mode = BannerBaseDialog::Mode;
    // The ending decides, in either case of letters: png gives a picture and html the web view,
    // while jpg gives None. An empty address means the list, which is how the news list comes
    // about.
    struct Case {
        const char* page;
        Mode mode;
    } cases[] = {
        { "", Mode::List },
        { "https://res.example.com/a.png", Mode::Image },
        { "https://res.example.com/a.PNG", Mode::Image },
        { "https://res.example.com/a.html", Mode::Web },
        { "https://res.example.com/a.jpg", Mode::None },
        { "csmsg4", Mode::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BannerBaseDialog::modeOf(c.page), c.mode) << c.page;
}

TEST_F(BannerDialogTest, APictureTapOpensTheExpandedLinkOnceThenLocksForTwoSeconds)
{
    enterScreen();
    // At 900 high the picture is three times the height of the scroll area, so a scroll bar has to
    // appear.
    writePicture(600, 900);
    BannerPopupDialog* dialog = openPage("https://web.example/?p={PLAYERID}");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->resourceHost, "res.example.com");
    EXPECT_EQ(dialog->getMode(), BannerBaseDialog::Mode::Image);
    ASSERT_NE(dialog->scrollView, nullptr);
    EXPECT_NE(dialog->scrollBar, nullptr) << "the picture is taller than its area";

    // Set by hand in place of a real drag. The next tap uses the flag up without opening anything,
    // so the one after it works again.
    dialog->dragged = true;
    tap(dialog);
    EXPECT_TRUE(bridge.opened.empty()) << "the tap that ends a drag";
    EXPECT_FALSE(dialog->dragged);

    tap(dialog);
    EXPECT_EQ(bridge.opened, (std::vector<std::string> { "https://web.example/?p=P123" }));
    // The expanded text replaces the stored link, so later taps find no markers left in it.
    EXPECT_EQ(dialog->linkUrl, "https://web.example/?p=P123");
    EXPECT_FALSE(dialog->isActive());
    EXPECT_TRUE(overlayShown());
    // This touch falls within the two seconds, and the count staying at one shows it was dropped,
    // not kept for later.
    tap(dialog);
    EXPECT_EQ(bridge.opened.size(), 1u) << "locked";

    // Just past the lock, which has to give back both the dialog's activity and the screen under
    // the overlay.
    runFor(2.1f);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_FALSE(overlayShown());
    tap(dialog);
    EXPECT_EQ(bridge.opened.size(), 2u);

    // The tap just above started a new lock. The overlay belongs to the window, so removing the
    // dialog does not take it along by itself; left behind, it would stay with nobody to remove
    // it.
    dialog->removeFromParent();
    EXPECT_FALSE(overlayShown()) << "a page that leaves in the lock takes the overlay";
}

TEST_F(BannerDialogTest, ABrokenCachedPictureIsRemovedAndAMissingOneLeavesThePageEmpty)
{
    enterScene();
    const std::string path = CommonUtil::getTemporaryPath() + cachedPage;
    // The name promises a picture but the content cannot be decoded. The file has to go, or every
    // later opening would meet the same broken data.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("not a picture", path));
    BannerPopupDialog* broken = openPage("https://web.example/");
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(path));
    ASSERT_NE(broken->scrollView, nullptr) << "an empty page still scrolls";

    // Same address, but the first opening deleted the file, so this one finds nothing in the cache
    // and builds no scroll view.
    BannerPopupDialog* missing = openPage("https://web.example/");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->scrollView, nullptr);
}

TEST_F(BannerDialogTest, NewsRowsOpenTheAdminMessageOrTheBannerPage)
{
    enterScreen();
    feature::FeatureRegistry features;
    feature::setFeatureHost(&features);
    std::vector<int> askedMessages;
    // Notes which message is asked for and returns null, so no dialog covers the list and the
    // touch on the next row can still reach it.
    features.registerDialog("AdminMessagePopupDialog", [&](const engine::ValueMap& args) -> BaseDialog* {
        askedMessages.push_back(args.at("messageGroupSeq").asInt());
        return nullptr;
    });
    // The first row's page is "csmsg4", no address at all, and leads to message 4. The second has
    // a png address and opens as a page of its own.
    source.rows = { { -4, "admin", "", "", "csmsg4", "", 0 },
        { 9, "until 1/5", "https://res.example.com/b.png", "", "https://res.example.com/p.png", "", 2 } };

    // A list-mode dialog over the page's layout.
    struct NewsList : BannerPopupDialog { };
    // Naming BannerBaseDialog::init runs that version directly, without a page address, and an
    // empty address selects the list.
    BannerPopupDialog* list = makeDialogWith<NewsList>([](NewsList* d) { return d->BannerBaseDialog::init(); });
    ASSERT_NE(list, nullptr);
    root->addChild(list);
    list->open(nullptr);
    stepFrames(6);
    ASSERT_EQ(list->getMode(), BannerBaseDialog::Mode::List);
    ASSERT_NE(list->tableView, nullptr);
    source.rows.clear(); // the list keeps its own rows
    ASSERT_EQ(list->tableView->getDataSource()->numberOfCellsInTableView(list->tableView), 2);

    // A finger in the middle of a row's slot.
    const auto touchRow = [&](std::int64_t index) {
        engine::extension::TableViewCell* cell = list->tableView->cellAtIndex(index);
        ASSERT_NE(cell, nullptr) << index;
        // The touch point is worked out in the cell's own coordinates and then turned into world
        // coordinates, so it holds wherever the table has placed or scrolled the row.
        const engine::Size size = list->tableView->cellSizeForIndex(index);
        touchAt(cell->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    };
    touchRow(0);
    EXPECT_EQ(askedMessages, (std::vector<int> { 4 }));
    // The difference is compared, not a fixed number, so the check does not depend on what else
    // counts as open.
    const int before = list->getOpenDialogCount();
    touchRow(1);
    EXPECT_EQ(list->getOpenDialogCount(), before + 1) << "the banner's page opens over the list";
    // The registry is a local of this test, so the host pointer is cleared before it goes out of
    // scope.
    feature::setFeatureHost(nullptr);
}

} // namespace
