/*
 * Runs two dialogs that hold a loading overlay up until remote content has come. RecommendDialog
 * copies the active banners into _listed, downloads their pictures and builds the table in the
 * download's callback; table source and tap handler then read that same vector. GreeAdsDialog
 * keeps its address at init, creates the web view on entering, and shows it once the load has
 * finished or failed. Both callbacks can outlive their dialog, so they hold a weak handle and look
 * the window up again before touching it.
 */
#include "game/features/notices/RecommendAndOfferDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/ui/UIWebView.h"
#include "game/api/NoticeInfo.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/UiRoles.h"

#include <unordered_map>

namespace {

// Rows over the vector the dialog itself holds, so a cell index means the same banner here and in
// tableCellTouched.
class RecommendListDataSource final : public ListDataSource {
public:
    explicit RecommendListDataSource(std::shared_ptr<const std::vector<BannerData>> rows)
        : _rows(std::move(rows))
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(600, 200); }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows->size()); }
    std::string getDataKey() const override { return "ui_recommend"; }
    std::string getAnimeKey() const override { return "set_recommend/set_banner"; }
    void setupCell(anim::Player* row, std::int64_t index) override
    {
        // The index is tested while still signed: cast first, a -1 would become a huge unsigned
        // position.
        if (row == nullptr || index < 0 || index >= static_cast<std::int64_t>(_rows->size()))
            return;
        row->setPositionY(10);
        // A picture that did not come shows an empty row; a broken file is removed.
        CommonUtil::putCachedPicture(
            row, "ui_recommend_base", (*_rows)[static_cast<std::size_t>(index)].bannerImagePath, true);
    }

private:
    std::shared_ptr<const std::vector<BannerData>> _rows;
};

} // namespace

// --- RecommendDialog -----------------------------------------------------------------------------

RecommendDialog* RecommendDialog::create()
{
    return makeDialog<RecommendDialog>();
}

RecommendDialog::~RecommendDialog()
{
    // Empties the vector rather than just dropping the pointer, so a data source that outlives the
    // dialog counts zero rows.
    _listed->clear();
}

bool RecommendDialog::init()
{
    _listed->clear();
    return BannerBaseDialog::init();
}

void RecommendDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

void RecommendDialog::initIndexView()
{
    const NoticeInfo* notices = NoticeInfo::getInstance();
    *_listed = notices != nullptr ? notices->getActiveRecommendBanners() : std::vector<BannerData>();
    // Keyed by address, so a picture two banners share is requested once. Empty addresses are left
    // out, but their banners still get a row.
    std::unordered_map<std::string, std::string> files;
    for (const BannerData& banner : *_listed) {
        if (!banner.bannerUrl.empty())
            files[banner.bannerUrl] = banner.bannerImagePath;
        if (!banner.popUpUrl.empty())
            files[banner.popUpUrl] = banner.popUpImagePath;
    }
    LoadingDialog::show();
    // The exit takes the overlay down should the dialog close before the pictures come.
    _overlayHidePending = true;
    // The handle leads to a window pointer; the callback gives up when the handle has expired or
    // the pointer is null.
    std::weak_ptr<BaseWnd*> self = _alive;
    CommonUtil::downloadFile(
        files,
        [self](bool) {
            const std::shared_ptr<BaseWnd*> alive = self.lock();
            if (!alive || *alive == nullptr)
                return;
            auto* dialog = static_cast<RecommendDialog*>(*alive);
            // The download's result is not looked at: after a failure the list is still built and
            // the overlay still comes down.
            dialog->buildList();
            dialog->hideRepeatTapOverlay();
        },
        true);
}

void RecommendDialog::buildList()
{
    // A table already there is kept, so a second call does not put another one on top.
    if (tableView != nullptr)
        return;
    tableView = createPageList(this, new RecommendListDataSource(_listed), getMainPlayer());
}

void RecommendDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    if (!isActive() || cell == nullptr)
        return;
    const std::int64_t index = cell->getIdx();
    if (index < 0 || index >= static_cast<std::int64_t>(_listed->size()))
        return;
    // Locks the dialog for kTapLockSeconds (1 second), so a quick second tap fails the isActive()
    // test above and does not open the link twice.
    setActive(false);
    CommonUtil::delayCall(
        this, [this] { setActive(true); }, kTapLockSeconds);
    // The stored banner keeps its link as it came.
    std::string link = (*_listed)[static_cast<std::size_t>(index)].linkUrl;
    expandLink(link);
    _lastOpened = link;
    openLink(link);
}

// --- GreeAdsDialog -------------------------------------------------------------------------------

GreeAdsDialog* GreeAdsDialog::create(const std::string& address)
{
    return makeDialogWith<GreeAdsDialog>([&](GreeAdsDialog* dialog) { return dialog->initWithUrl(address); });
}

bool GreeAdsDialog::initWithUrl(const std::string& address)
{
    if (!BaseDialog::init())
        return false;
    // Only stored here; loading waits for onEnter.
    url = address;
    return true;
}

void GreeAdsDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_CANCEL });
}

void GreeAdsDialog::onEnter()
{
    NoTutorialBaseDialog::onEnter();
    // An empty address gives no web view and no overlay. The null test keeps a second entering
    // from making another view.
    if (!url.empty() && webView == nullptr)
        initWebView();
}

bool GreeAdsDialog::onShouldStartLoading(const std::string& address)
{
    // Only an address that is a reward link, not one that merely names the scheme.
    const std::string scheme = kRewardScheme;
    if (address.compare(0, scheme.size(), scheme) != 0)
        return true;
    uirole::platformBridge().openUrl("https://" + address.substr(scheme.size()));
    return false;
}

void GreeAdsDialog::onPageLoaded()
{
    hideRepeatTapOverlay();
    if (webView != nullptr)
        webView->setVisible(true);
}

void GreeAdsDialog::initWebView()
{
    anim::Player* page = player != nullptr ? player->getPartPlayer("dlg_gree_ads_dlg_gree_ads_1") : nullptr;
    anim::CustomSprite* anchor = page != nullptr ? page->getPart("anc_list_item") : nullptr;
    // A missing page also leaves anchor null, so the second test does not run on a null page.
    if (anchor == nullptr || page->getPart("scroll_area") == nullptr)
        return;
    webView = engine::ui::WebView::create();
    if (webView == nullptr)
        return;
    // With the upper left corner as anchor point and position zero, the view hangs right and down
    // from the anchor part.
    webView->setAnchorPoint(engine::Vec2(0, 1));
    webView->setContentSize(partAreaSize(page, "scroll_area"));
    webView->setPosition(engine::Vec2::ZERO);
    webView->setOnShouldStartLoading(
        [](engine::ui::WebView*, const std::string& address) { return onShouldStartLoading(address); });
    std::weak_ptr<BaseWnd*> self = _alive;
    // One handler for both outcomes, since a failed load must also take the overlay down.
    const auto loaded = [self](engine::ui::WebView*, const std::string&) {
        const std::shared_ptr<BaseWnd*> alive = self.lock();
        if (alive && *alive != nullptr)
            static_cast<GreeAdsDialog*>(*alive)->onPageLoaded();
    };
    webView->setOnDidFinishLoading(loaded);
    webView->setOnDidFailLoading(loaded);
    anchor->addChild(webView);
    // Shown only after every early return above, which would otherwise leave the overlay up with
    // no load to end it.
    LoadingDialog::show();
    _overlayHidePending = true;
    webView->setVisible(false);
    webView->loadURL(url);
}
