// The banner pages over the real app: a news banner from the news list (its picture page and
// its link), an event's detail page with its medals and boost
// characters, the recommendation list with its pictures from a local HTTP server (one missing)
// and its links, and the offerwall's page and reward links. A picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCImage.h"
#include "engine/ui/UIWebView.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/features/notices/RecommendAndOfferDialogs.h"
#include "game/features/options/BannerIndexDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/OpenedLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using featureroad::OpenedLinks;

// Drives the banner screens by touch on the running app and checks what opens, what shows and
// which links go out. Each test launches, walks to the map, then seeds NoticeInfo or passes
// arguments, opens a dialog by taps or through openByName, and closes it again. OpenedLinks
// collects the addresses that the app sends out, so a tap is judged by what lands in that list.
// NoticeInfo and the picture files are shared beyond a single dialog, so the banner tests clear
// their list before they fill it, and the tests that leave pictures remove them at the end.
class BannerPagesWalk : public featureroad::FeatureWalkTest {
protected:
    BannerPagesWalk()
        : FeatureWalkTest("notices")
    {
    }
    // Builds the dialog from its directory name and puts it on the map, or on a host window when
    // no map is up. The wait goes by the type T, so T has to match the name: a mismatch runs out
    // the wait and returns null, as does a dialog that never becomes active. Callers check the
    // result first.
    template <class T> T* openByName(const std::string& name, const engine::ValueMap& args = {})
    {
        BaseWnd* host = currentMap();
        if (host == nullptr)
            host = openHostWindow();
        host->openDialogOnTop(createFeatureDialog(name, args), nullptr);
        return waitActive<T>() ? findActive<T>() : nullptr;
    }
    // Counts an overlay that exists at all, active or not.
    bool overlayShown() const { return find<LoadingDialog>() != nullptr; }
    // Taps the centre of a list row.
    void tapRow(ListLayer* list, int index, float width, float height)
    {
        // The table has no cell for a row outside its view. The assertion then leaves only this
        // helper, not the test, so such a miss shows up in the caller's next check.
        engine::extension::TableViewCell* row = list->cellAtIndex(index);
        ASSERT_NE(row, nullptr);
        // The size is in the row's own coordinates: 600 by 200 gives the point (300, 100) inside
        // the row, which is then carried to the window.
        const engine::Vec2 centre = row->convertToWorldSpace(engine::Vec2(width / 2, height / 2));
        // Node coordinates grow upwards and touches grow downwards, so y is flipped: in a window
        // 1000 high, a centre at 900 is tapped at 100.
        tapAt(centre.x, engine::Director::getInstance()->getWinSize().height - centre.y);
    }
};

// Writes a grey picture of the size at the path (as an earlier download would have left it).
void writePicture(const std::string& path, int width, int height)
{
    // Four bytes a pixel, all 120, alpha included: 600 by 150 makes 360000 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 120);
    engine::Image image;
    // The assertions need a function that returns void, so callers that return a value, such as
    // the server's handler, can use them only through this helper.
    ASSERT_TRUE(image.initWithRawData(pixels.data(), static_cast<int64_t>(pixels.size()), width, height, 8));
    ASSERT_TRUE(image.saveToFile(path, false));
}

TEST_F(BannerPagesWalk, ANewsBannerOpensItsPageAndItsLinkFromTheNewsList)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    OpenedLinks links;
    NoticeInfo* board = NoticeInfo::getInstance();
    // The period is built on the server clock and opens a second in the past, because a banner
    // whose start equals the present moment does not count as running yet.
    const long long now = uirole::serverClock().getServerTime();
    // The news list must hold this one banner only; the row count below relies on it.
    board->clearInfoBanners();
    InfoBanner banner;
    banner.infoBannerNo = 31;
    banner.bannerUrl = "https://res.example/news/walk_news_row.png";
    banner.popUpUrl = "https://res.example/news/walk_news_page.png";
    banner.linkUrl = "https://news.example/?p={PLAYERID}&k={USERKEY}";
    banner.bannerText = "until 12/31";
    banner.indexStartDate = now - 1000;
    banner.indexEndDate = now + 3600000;
    board->addInfoBanner(banner);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The folder has to exist before the pictures are saved into it.
    files->createDirectory(CommonUtil::getTemporaryPath());
    // The file name follows from the address, so the pictures must be written to exactly these
    // paths to be found for this banner.
    const std::string rowPicture = CommonUtil::getCachedImagePath(banner.bannerUrl);
    const std::string pagePicture = CommonUtil::getCachedImagePath(banner.popUpUrl);
    writePicture(rowPicture, 600, 150);
    // Far taller than wide, so that the page outgrows its view and gets a scroll bar.
    writePicture(pagePicture, 600, 1400);

    ASSERT_TRUE(tapPart("button_all_foot_option"));
    // The option menu needs some frames to bring its buttons, so the tap waits for the part to
    // exist.
    ASSERT_TRUE(runUntil([this] { return findPart("button_all_opt_event_1") != nullptr; }));
    frames.steps(20);
    ASSERT_TRUE(tapPart("button_all_opt_event_1"));
    ASSERT_TRUE(waitActive<BannerIndexDialog>());
    BannerIndexDialog* news = findActive<BannerIndexDialog>();
    ASSERT_NE(news->tableView, nullptr);
    ASSERT_EQ(news->tableView->getDataSource()->numberOfCellsInTableView(news->tableView), 1);
    frames.steps(10);
    EXPECT_FALSE(shot("news_banner_row").empty());

    // The row size comes from the dialog's own constants, so the tap stays in the middle if the
    // layout changes.
    tapRow(news->tableView, 0, BannerBaseDialog::kRowWidth, BannerBaseDialog::kRowHeight);
    ASSERT_TRUE(waitActive<BannerPopupDialog>());
    BannerPopupDialog* page = findActive<BannerPopupDialog>();
    EXPECT_EQ(page->getMode(), BannerBaseDialog::Mode::Image);
    ASSERT_NE(page->scrollView, nullptr);
    EXPECT_NE(page->scrollBar, nullptr) << "a page taller than its view scrolls";
    frames.steps(10);
    EXPECT_FALSE(shot("news_banner_page").empty());

    // A drag over the picture scrolls it and opens nothing.
    anim::CustomSprite* tapArea = findPart("button_dummy_news_news_l_1");
    ASSERT_NE(tapArea, nullptr);
    const engine::Vec2 at = screenPointOf(tapArea);
    // Kept from before the drag, since only a change of the offset proves that the page scrolled.
    const float offsetBefore = page->scrollView->getContentOffset().y;
    walk::Finger finger;
    finger.down(at);
    frames.steps(2);
    // Six moves of 50 make a drag of 300 towards the top, with frames between them so the scroll
    // view sees a movement and not one jump.
    for (int step = 1; step <= 6; ++step) {
        finger.move(engine::Vec2(at.x, at.y - 50.0f * step));
        frames.steps(2);
    }
    // Lifts at the point of the last move, so the release adds no distance of its own.
    finger.up(engine::Vec2(at.x, at.y - 300.0f));
    frames.steps(30);
    EXPECT_NE(page->scrollView->getContentOffset().y, offsetBefore) << "the drag scrolled the page";
    EXPECT_TRUE(links.opened.empty()) << "the tap that ends a drag opens nothing";
    EXPECT_TRUE(page->isActive());

    // The same part that ignored the drag now gets a plain tap, and the count of one shows that
    // this tap alone opened the link.
    ASSERT_TRUE(tapPart("button_dummy_news_news_l_1"));
    ASSERT_EQ(links.opened.size(), 1u);
    EXPECT_EQ(links.opened[0], "https://news.example/?p=" + uirole::playerState().getPlayerId() + "&k=")
        << "the player id goes in, the login key never does";
    // Opening the link locks taps for a while; without these frames the close button could be
    // pressed too early.
    frames.steps(150);
    ASSERT_TRUE(waitActive<BannerPopupDialog>()) << "back after the tap lock";
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<BannerPopupDialog>());
    ASSERT_TRUE(waitActive<BannerIndexDialog>());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<BannerIndexDialog>());
    // The files and the banner would outlive this test, so both are taken away here.
    files->removeFile(rowPicture);
    files->removeFile(pagePicture);
    board->clearInfoBanners();
}

TEST_F(BannerPagesWalk, AnEventDetailHidesTheMedalsAndCharactersItLacks)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    ClientState::getInstance()->getGameData()->setEventId("");

    // As the stage dialog asks for it: the fest bonus page, no fest held, nothing to fill.
    auto* detail = openByName<EventDetailDialog>("EventDetailDialog", { { "stageId", engine::Value(12) } });
    ASSERT_NE(detail, nullptr);
    // Only a stage id was passed, so the resource and the page are the dialog's own choice; the
    // second half of the test names both itself.
    EXPECT_EQ(detail->resourceName, "ui_menu_option");
    EXPECT_EQ(detail->pageUrl, "set_tuto_bonus/set_tuto_bonus");
    ASSERT_NE(detail->detailPlayer, nullptr);
    ASSERT_NE(detail->scrollView, nullptr);
    for (const char* part : { "ui_fes_medal_base_1", "ui_medal_0000_1", "ui_fes_txt_medal_r_1", "ui_fes_medal_base_2",
             "ui_medal_0000_2", "set_sugoroku_tuto_ch_1", "set_sugoroku_tuto_ch_2" }) {
        anim::CustomSprite* sprite = detail->detailPlayer->getPart(part);
        // Checks that the part exists before its visibility, so a renamed part fails here instead
        // of passing as hidden.
        ASSERT_NE(sprite, nullptr) << part;
        EXPECT_FALSE(sprite->isVisible()) << part << " without a reward or a boost character";
    }
    frames.steps(10);
    EXPECT_FALSE(shot("event_detail").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    // The first dialog must be gone before the next opens: the search goes by type and could
    // otherwise return the old one.
    ASSERT_TRUE(waitGone<EventDetailDialog>());

    // With the names of a ranking's help: the project is loaded on demand.
    auto* named = openByName<EventDetailDialog>("EventDetailDialog",
        { { "dataKey", engine::Value("ui_menu_option") },
            { "animeKey", engine::Value("set_tuto_bonus/set_tuto_bonus") } });
    ASSERT_NE(named, nullptr);
    EXPECT_NE(named->detailPlayer, nullptr);
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<EventDetailDialog>());
}

TEST_F(BannerPagesWalk, RecommendationsListTheirPicturesAndOpenTheirLinks)
{
    // Answers by address: a target containing "missing" gets a 404, every other one gets a
    // picture.
    testsupport::LocalHttpServer server([](const testsupport::HttpRequestSeen& request) {
        testsupport::HttpReply reply;
        if (request.target.find("missing") != std::string::npos) {
            reply.status = 404;
            reply.reason = "Not Found";
            return reply;
        }
        // The picture is saved to a file and read back as bytes, because the reply needs the
        // encoded PNG and not raw pixels.
        const std::string file = CommonUtil::getTemporaryPath() + "served_recommend.png";
        writePicture(file, 600, 180);
        reply.body = engine::FileUtils::getInstance()->getStringFromFile(file);
        reply.headers.push_back({ "Content-Type", "image/png" });
        return reply;
    });
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    OpenedLinks links;
    NoticeInfo* board = NoticeInfo::getInstance();
    const long long now = uirole::serverClock().getServerTime();
    board->clearRecommendBanners();
    // Banners are listed by number descending, so number 3 becomes row 0 and number 2 becomes row
    // 1.
    board->addRecommendBanner(
        { 3, 1, server.url("/rec/rec_walk_shown.png"), "https://shop.example/{PLAYERID}", now - 1000, now + 3600000 });
    // The link holds an app address with a web address after the question mark, which is the one
    // to open when no app takes the first.
    board->addRecommendBanner({ 2, 1, server.url("/rec/rec_walk_missing.png"), "app://none?https://web.example/",
        now - 1000, now + 3600000 });
    // Ran from two hours ago until one hour ago, so it is held but must not be listed.
    board->addRecommendBanner(
        { 1, 1, server.url("/rec/rec_walk_old.png"), "https://old.example/", now - 7200000, now - 3600000 });

    auto* list = openByName<RecommendDialog>("RecommendDialog");
    ASSERT_NE(list, nullptr);
    // The table is created only after the downloads have ended, so a null table means that they
    // are still running.
    ASSERT_TRUE(runUntil([list] { return list->tableView != nullptr; }, 1200)) << "the list after the downloads";
    EXPECT_TRUE(runUntil([this] { return !overlayShown(); })) << "the overlay comes down once the pictures came";
    ASSERT_EQ(list->getListed().size(), 2u) << "only banners within their index period";
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(list->getListed()[0].bannerImagePath));
    // The 404 leaves no file, yet the banner keeps its row.
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(list->getListed()[1].bannerImagePath));
    frames.steps(10);
    EXPECT_FALSE(shot("recommend_list").empty());

    // Two quick taps open one link; a tap a second later expands the stored link again.
    const std::string playerId = uirole::playerState().getPlayerId();
    tapRow(list->tableView, 0, 600, 200);
    tapRow(list->tableView, 0, 600, 200);
    ASSERT_EQ(links.opened.size(), 1u);
    EXPECT_EQ(links.opened[0], "https://shop.example/" + playerId);
    EXPECT_EQ(list->getListed()[0].linkUrl, "https://shop.example/{PLAYERID}") << "the banner keeps its link";
    // Lets the tap lock run out; a tap made sooner would be dropped like the second one above.
    frames.steps(70);
    tapRow(list->tableView, 1, 600, 200);
    ASSERT_EQ(links.opened.size(), 2u) << "a banner without its picture still opens";
    EXPECT_EQ(links.opened[1], "https://web.example/") << "no app answers: the fallback";
    frames.steps(70);
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<RecommendDialog>());
    // Goes through all the held banners, not just the listed ones, so the expired banner is
    // covered too.
    for (const BannerData& banner : board->getRecommendBanners())
        engine::FileUtils::getInstance()->removeFile(banner.bannerImagePath);
}

TEST_F(BannerPagesWalk, AClosedRecommendationListIgnoresItsLateDownloads)
{
    // The picture is held back until the list has closed, however slow the frames are.
    testsupport::LocalHttpServer server([](const testsupport::HttpRequestSeen&) {
        testsupport::HttpReply reply;
        // Holds the reply until releaseStalls is called below, so the order of closing and
        // answering does not depend on timing.
        reply.delayMs = -1;
        reply.status = 404;
        return reply;
    });
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    NoticeInfo* board = NoticeInfo::getInstance();
    const long long now = uirole::serverClock().getServerTime();
    board->clearRecommendBanners();
    board->addRecommendBanner(
        { 5, 1, server.url("/rec/rec_walk_slow.png"), "https://a.example/", now - 1000, now + 3600000 });
    auto* list = openByName<RecommendDialog>("RecommendDialog");
    ASSERT_NE(list, nullptr);
    // The download is still held, so the overlay has to be up before the close can be seen to
    // remove it.
    EXPECT_TRUE(overlayShown());
    list->close(RESULT_CANCEL);
    ASSERT_TRUE(waitGone<RecommendDialog>());
    EXPECT_FALSE(overlayShown()) << "the overlay comes down with the dialog";
    // Shows that the dialog really closed ahead of its download; without this the rest would test
    // nothing late.
    EXPECT_TRUE(CommonUtil::isDownloadRunning());
    // Released only now, after the dialog is gone, so the answer finds no list to fill.
    server.releaseStalls();
    // The answer travels over a real connection, so the wait follows real time and not just
    // stepped frames.
    EXPECT_TRUE(runUntilInRealTime([] { return !CommonUtil::isDownloadRunning(); }, 1200));
    // A late callback gets a few frames to act, and must not bring the overlay back.
    frames.steps(10);
    EXPECT_FALSE(overlayShown());
}

TEST_F(BannerPagesWalk, TheOfferwallKeepsItsPageAndSendsRewardLinksOutAsHttps)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    OpenedLinks links;
    struct Case {
        const char* address;
        bool stays;
        const char* opened;
    };
    // Only an address that begins with the reward scheme leaves the page, with https put in its
    // place. The second row carries the scheme inside its query and stays.
    const Case cases[] = {
        { "greereward://reward.example/get?id=4", false, "https://reward.example/get?id=4" },
        { "https://offer.example/wall?next=greereward://x", true, nullptr },
        { "https://offer.example/wall", true, nullptr },
        { "http://other.example/", true, nullptr },
    };
    for (const Case& c : cases) {
        // The list keeps growing across calls, so each row starts from an empty one.
        links.opened.clear();
        // Called on the class itself, so the rule is tested before any offerwall is open.
        EXPECT_EQ(GreeAdsDialog::onShouldStartLoading(c.address), c.stays) << c.address;
        EXPECT_EQ(links.opened, c.opened ? std::vector<std::string> { c.opened } : std::vector<std::string>())
            << c.address;
    }

    auto* wall = openByName<GreeAdsDialog>("GreeAdsDialog", { { "url", engine::Value("https://offer.example/wall") } });
    ASSERT_NE(wall, nullptr);
    // A web view is made only when an address was passed; the last part of this test opens the
    // dialog without one.
    ASSERT_NE(wall->webView, nullptr);
    // No web engine here: the load fails a frame later and the overlay comes down once.
    EXPECT_TRUE(runUntil([this] { return !overlayShown(); }));
    // A failed load must still leave the view showing.
    EXPECT_TRUE(wall->webView->isVisible());
    frames.steps(10);
    EXPECT_FALSE(shot("offerwall").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<GreeAdsDialog>());

    auto* empty = openByName<GreeAdsDialog>("GreeAdsDialog");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->webView, nullptr) << "no address, no page";
    // Nothing is loaded without an address, so no overlay may be left waiting for an end.
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<GreeAdsDialog>());
}

} // namespace
