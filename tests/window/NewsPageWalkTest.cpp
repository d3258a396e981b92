// Our content's web news page in a real game window, reached by touches from the map: the page is
// seen where the news dialog shows it, a click on its link opens our second page, and the dialog's
// close button takes the page off the screen. And the pages the game's settings name (Options' News,
// the nickname entry's Terms) load in the in-app browser without a network: the game ships them.
#include <string>
#include <vector>

#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIWebView.h"
#include "game/api/NoticeInfo.h"
#include "game/app/InAppBrowser.h"
#include "game/features/profile/ProfileSetUserNameDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/features/options/BannerIndexDialog.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"
#include "tests/window/GameWindowWalk.h"

namespace {

using xscreen::Rgb;

// The colours our news pages are drawn in (content/news).
constexpr Rgb kFirstPage { 0x1c, 0x8c, 0x5a };
constexpr Rgb kMoreLink { 0x18, 0x46, 0xc8 };
constexpr Rgb kSecondPage { 0xb8, 0x3c, 0x8c };
// The ground of the pages the settings name (content/pages).
constexpr Rgb kShippedPage { 0xfb, 0xf3, 0xe4 };

class NewsPageWalk : public windowwalk::GameWindowWalk {
protected:
    // A point of the web view's rectangle, as fractions of its width and height from its top left,
    // in window pixels.
    engine::Vec2 pagePoint(engine::ui::WebView* view, float fx, float fy) const
    {
        const engine::Size size = view->getContentSize();
        return walk::toScreen(view->convertToWorldSpace(engine::Vec2(size.width * fx, size.height * (1 - fy))));
    }
};

// The news row's picture, as an earlier download would have left it.
void writeRowPicture(const std::string& path)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(600 * 150 * 4), 120);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), static_cast<int64_t>(pixels.size()), 600, 150, 8));
    ASSERT_TRUE(image.saveToFile(path, false));
}

TEST_F(NewsPageWalk, TheWebNewsPageIsSeenItsLinkFollowedAndTheCloseButtonTakesItAway)
{
    ASSERT_NE(walkToMap(), nullptr) << "the map did not come";

    // The news list as a server of the game would send it: one banner whose page is our web page.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string page = files->fullPathForFilename("news/news_web_1.html");
    ASSERT_FALSE(page.empty()) << "the content has no news page";
    const long long now = uirole::serverClock().getServerTime();
    InfoBanner banner;
    banner.infoBannerNo = 1;
    banner.bannerUrl = "https://res.example/news/news_web_row.png";
    banner.popUpUrl = "file://" + page;
    banner.indexStartDate = now - 1000;
    banner.indexEndDate = now + 3600000;
    NoticeInfo::getInstance()->clearInfoBanners();
    NoticeInfo::getInstance()->addInfoBanner(banner);
    files->createDirectory(CommonUtil::getTemporaryPath());
    writeRowPicture(CommonUtil::getCachedImagePath(banner.bannerUrl));

    tapPart("button_all_foot_option");
    ASSERT_TRUE(frameUntil([] { return walk::findPart(walk::runningScene(), "button_all_opt_event_1") != nullptr; }));
    frames(20);
    tapPart("button_all_opt_event_1");
    ASSERT_TRUE(frameUntil([] {
        auto* list = walk::findNode<BannerIndexDialog>(walk::runningScene());
        return list != nullptr && list->isActive() && list->tableView != nullptr;
    }));
    auto* news = walk::findNode<BannerIndexDialog>(walk::runningScene());
    frames(10);
    engine::extension::TableViewCell* row = news->tableView->cellAtIndex(0);
    ASSERT_NE(row, nullptr) << "the news list has no row";
    tap(walk::toScreen(
        row->convertToWorldSpace(engine::Vec2(BannerBaseDialog::kRowWidth / 2, BannerBaseDialog::kRowHeight / 2))));

    BannerPopupDialog* dialog = nullptr;
    ASSERT_TRUE(frameUntil([&dialog] {
        dialog = walk::findNode<BannerPopupDialog>(walk::runningScene());
        return dialog != nullptr && dialog->isActive() && dialog->webView != nullptr;
    })) << "the news page did not open in a web view";
    EXPECT_EQ(dialog->getMode(), BannerBaseDialog::Mode::Web);
    engine::ui::WebView* view = dialog->webView;
    const engine::Vec2 below = pagePoint(view, 0.5f, 0.9f);
    const engine::Vec2 link = pagePoint(view, 0.08f, 0.35f);
    ASSERT_TRUE(frameUntil([&] { return shows(below, kFirstPage) && shows(link, kMoreLink); }))
        << "the first page is not seen where the dialog shows it";

    click(link);
    EXPECT_TRUE(frameUntil([&] { return shows(below, kSecondPage); })) << "the link was not followed";
    EXPECT_TRUE(dialog->isActive()) << "our own page stays in the dialog";

    tapPart("button_common_close");
    EXPECT_TRUE(frameUntil([&] {
        return walk::findNode<BannerPopupDialog>(walk::runningScene()) == nullptr && !shows(below, kSecondPage);
    })) << "the page stayed after the dialog was closed";
}

TEST_F(NewsPageWalk, TheNewsAndTermsPagesTheGameShipsLoadInTheInAppBrowser)
{
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr) << "the map did not come";
    // The page shown over the window, read where the page stands: loaded, never the failure's words.
    const auto pageLoads = [this](const std::string& what) {
        SCOPED_TRACE(what);
        InAppBrowser* browser = nullptr;
        ASSERT_TRUE(frameUntil([&browser] { return (browser = InAppBrowser::getPresented()) != nullptr; }))
            << "no browser came";
        engine::ui::WebView* view = browser->getWebView();
        ASSERT_NE(view, nullptr);
        const engine::Size size = view->getContentSize();
        const engine::Vec2 middle = walk::toScreen(view->convertToWorldSpace(engine::Vec2(size.width / 2, size.height * 0.1f)));
        EXPECT_TRUE(frameUntil([&] { return browser->getFailureLabel() == nullptr && shows(middle, kShippedPage); }))
            << "the page did not load: "
            << (browser->getFailureLabel() != nullptr ? browser->getFailureLabel()->getString() : std::string("not seen"));
        click(walk::toScreen(browser->getCloseButtonPosition()));
        EXPECT_TRUE(frameUntil([] { return InAppBrowser::getPresented() == nullptr; })) << "the browser stayed";
    };

    tapPart("button_all_foot_option");
    ASSERT_TRUE(frameUntil([] { return walk::findPart(walk::runningScene(), "button_all_opt_news_1") != nullptr; }));
    frames(20);
    tapPart("button_all_opt_news_1");
    pageLoads("Options' News");

    // The nickname entry's Terms, over the map.
    map->openDialogOnTop(feature::featureHost().createDialog("ProfileSetUserNameDialog", {}), nullptr);
    ASSERT_TRUE(frameUntil([] {
        auto* entry = walk::findNode<ProfileSetUserNameDialog>(walk::runningScene());
        return entry != nullptr && entry->isActive();
    }));
    frames(10);
    tapPart("button_Terms_terms_1");
    pageLoads("the nickname entry's Terms");
}

} // namespace
