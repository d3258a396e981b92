// Our content's web news page in a real game window, reached by touches from the map: the page is
// seen where the news dialog shows it, a click on its link opens our second page, and the dialog's
// close button takes the page off the screen.
#include <string>
#include <vector>

#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/ui/UIWebView.h"
#include "game/api/NoticeInfo.h"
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

} // namespace
