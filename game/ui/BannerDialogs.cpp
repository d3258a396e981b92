/*
 * Fills a dialog's layout when it first enters the scene. The initialisers build the frame and
 * store page, link and text; onEnter then calls the virtual buildPage, which picks list, picture
 * or web view from the address, while the event dialogs override it with their own content.
 * Pictures and the event animation share initScrollView, which also adds the scroll bar and the
 * link's tap area. Scroll callbacks and taps meet in the dragged flag, and a tap that counts locks
 * the dialog before its link is expanded and opened.
 */
#include "game/ui/BannerDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/ui/UIWebView.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/ScrollPage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace {

using NewsBanner = uirole::BannerSource::NewsBanner;

constexpr const char* kScrollArea = "scroll_area";
constexpr const char* kAnchor = "anc_list_item";
constexpr const char* kMaintenancePage = "ui_maintenance_news";
constexpr const char* kDatePart = "ui_systemfont_date";
// Lends its pivot to the date label: the alignment is read from this part, while the label itself
// hangs on kDatePart.
constexpr const char* kStylePart = "ui_dummy_systemfont_1";
constexpr const char* kEmptyWords = "ui_txt_eventnews_empty";

std::string lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Only the text is lower-cased, so the prefix must be given in lower case. A text shorter than the
// prefix yields a shorter piece and simply does not match.
bool startsWith(const std::string& text, const char* prefix)
{
    return lowered(text.substr(0, std::char_traits<char>::length(prefix))) == prefix;
}

// Changes one occurrence per call and does not look at the inserted text again, so a replacement
// that contains a marker is left as it is. A text without the marker stays unchanged.
void replaceFirst(std::string& text, const std::string& marker, const std::string& replacement)
{
    const std::size_t at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, marker.size(), replacement);
}

// The cached file of a page address: the temporary folder and the address's last component.
std::string cachedPathOf(const std::string& page)
{
    // For "a/b/c.png" the result is the temporary folder plus "c.png", so two pages with the same
    // last component share one cached file. An empty page gives the folder itself, which
    // initIndexView relies on.
    const std::size_t slash = page.rfind('/');
    return CommonUtil::getTemporaryPath() + (slash == std::string::npos ? page : page.substr(slash + 1));
}

void putDateText(anim::Player* player, const std::string& text, int size)
{
    AnimFontData style;
    style.initWithPart(player, kStylePart);
    style.fontSize = static_cast<float>(size);
    style.fontColor = engine::Color3B(255, 255, 255);
    style.makeLabelOnPart(player, kDatePart, text);
}

// Draws the news rows from a vector it shares with the dialog. The shared pointer keeps the rows
// alive while either holds them, and an index means the same banner here and in tableCellTouched.
class BannerListDataSource final : public ListDataSource {
public:
    explicit BannerListDataSource(std::shared_ptr<const std::vector<NewsBanner>> rows)
        : _rows(std::move(rows))
    {
    }
    engine::Size cellSizeForTable(TableView*) override
    {
        return engine::Size(BannerBaseDialog::kRowWidth, BannerBaseDialog::kRowHeight);
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows->size()); }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimeKey() const override { return "set_banner/set_banner"; }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        if (index < 0 || index >= static_cast<std::int64_t>(_rows->size()))
            return;
        const NewsBanner& banner = (*_rows)[static_cast<std::size_t>(index)];
        // A negative number marks an admin message: its row gets the fixed picture instead of the
        // banner's own, and tableCellTouched opens another dialog for it.
        const bool admin = banner.number < 0;
        CommonUtil::putCachedPicture(
            player, "ui_news_s", admin ? BannerBaseDialog::kAdminRowImage : banner.imagePath, !admin);
        // Maintenance banners get no date label in the list; their text appears on the opened
        // page, on a part of its own.
        if (!banner.bannerText.empty() && banner.bannerUrl.find(kMaintenancePage) == std::string::npos)
            putDateText(player, banner.bannerText, 20);
    }

private:
    std::shared_ptr<const std::vector<NewsBanner>> _rows;
};

} // namespace

// --- BannerBaseDialog --------------------------------------------------------------------------

bool BannerBaseDialog::init()
{
    return initWithPage({}, 0);
}

bool BannerBaseDialog::initWithPage(const std::string& page, int number)
{
    // The qualified call matters: BannerBaseDialog::init comes back to this method, so a plain
    // init() would recurse without end. The base call builds the player that buildPage needs
    // later.
    if (!BaseDialog::init())
        return false;
    pageUrl = page;
    bannerNo = number;
    resourceHost = hostOf(uirole::bannerSource().resourceBaseUrl());
    return true;
}

bool BannerBaseDialog::initWithBanner(
    int number, const std::string& page, const std::string& link, const std::string& text, int type)
{
    linkUrl = link;
    bannerText = text;
    bannerType = type;
    return initWithPage(page, number);
}

void BannerBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // A null parent part puts the button on the dialog's own player, not on the layout part that
    // getMainPlayer returns.
    entries.push_back({ nullptr, "button_common_close", RESULT_CANCEL });
}

anim::Player* BannerBaseDialog::getMainPlayer() const
{
    return player != nullptr ? player->getPartPlayer(getLayoutPartName()) : nullptr;
}

BannerBaseDialog::Mode BannerBaseDialog::modeOf(const std::string& page)
{
    if (page.empty())
        return Mode::List;
    // The extension runs from the last dot to the end of the address: "News.PNG" selects Image,
    // but "news.png?v=2" has the extension ".png?v=2" and selects None, which builds nothing.
    const std::size_t dot = page.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : lowered(page.substr(dot));
    if (extension == ".png")
        return Mode::Image;
    if (extension == ".html")
        return Mode::Web;
    return Mode::None;
}

std::string BannerBaseDialog::hostOf(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    const std::size_t begin = scheme + 3;
    const std::size_t end = url.find_first_of("/?#", begin);
    return lowered(url.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
}

bool BannerBaseDialog::staysInView(const std::string& url, const std::string& host)
{
    // The host is compared whole: an address that only names the resource host elsewhere (in its
    // path or query, or as a longer host) is not the game's own page.
    if (startsWith(url, "file://") || host.empty())
        return true;
    return hostOf(url) == lowered(host);
}

void BannerBaseDialog::expandLink(std::string& link)
{
    replaceFirst(link, "{PLAYERID}", uirole::playerState().getPlayerId());
    replaceFirst(link, "{USERKEY}", "");
    replaceFirst(link, "{ADID}", "");
    // Worked example: in "x{INSTALL[a,b,c]}y" the items are "a,b,c", and the link becomes "xby" if
    // the platform can open "a", else "xcy".
    const std::string install = "{INSTALL[";
    const std::size_t at = link.find(install);
    if (at == std::string::npos)
        return;
    const std::size_t inside = at + install.size();
    const std::size_t bracket = link.find(']', inside);
    const std::string items = link.substr(inside, bracket == std::string::npos ? std::string::npos : bracket - inside);
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Splits at each comma and keeps empty items, so "a,,c" still counts as three and can choose
    // an empty text.
    while (true) {
        const std::size_t comma = items.find(',', from);
        parts.push_back(items.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    std::string replacement;
    // With fewer than three items the replacement stays empty and the marker just disappears;
    // items after the third are ignored.
    if (parts.size() >= 3)
        replacement = uirole::platformBridge().canOpenUrl(parts[0]) ? parts[1] : parts[2];
    // Searched from the marker's start, so a brace earlier in the link does not count. Without a
    // closing brace everything from the marker to the end of the link is replaced.
    const std::size_t close = link.find('}', at);
    link.replace(at, close == std::string::npos ? std::string::npos : close - at + 1, replacement);
}

void BannerBaseDialog::openLink(const std::string& link)
{
    if (link.empty())
        return;
    uirole::PlatformBridge& bridge = uirole::platformBridge();
    // Tested before the fallback syntax, so a web address that carries "?http" in its own query is
    // opened whole instead of being split.
    if (startsWith(link, "http:") || startsWith(link, "https:") || startsWith(link, "file:")) {
        bridge.openUrl(link);
        return;
    }
    // "app:x?https:y" is split into the app address "app:x" and the fallback "https:y"; the added
    // 1 below skips the question mark. Without "?http" the position is npos, the whole link is the
    // app address, and nothing happens if it cannot be opened.
    const std::size_t fallbackAt = link.find("?http");
    const std::string app = link.substr(0, fallbackAt);
    if (bridge.canOpenUrl(app))
        bridge.openUrl(app);
    else if (fallbackAt != std::string::npos)
        bridge.openUrl(link.substr(fallbackAt + 1));
}

void BannerBaseDialog::onEnter()
{
    NoTutorialBaseDialog::onEnter();
    // A node can enter the scene more than once. Without this flag each entry would add another
    // page on top of the first.
    if (_built)
        return;
    _built = true;
    buildPage();
}

void BannerBaseDialog::buildPage()
{
    _mode = modeOf(pageUrl);
    switch (_mode) {
    case Mode::List:
        initIndexView();
        break;
    case Mode::Image:
        initImageView();
        break;
    case Mode::Web:
        initWebView();
        break;
    case Mode::None:
        break;
    }
}

void BannerBaseDialog::initWebView()
{
    anim::Player* main = getMainPlayer();
    anim::CustomSprite* anchor = main != nullptr ? main->getPart(kAnchor) : nullptr;
    // The scroll area gives only the size, and the anchor part becomes the parent. The layout
    // needs both, otherwise the page stays empty.
    if (main == nullptr || main->getPart(kScrollArea) == nullptr || anchor == nullptr)
        return;
    const engine::Size size = partAreaSize(main, kScrollArea);
    webView = engine::ui::WebView::create();
    if (webView == nullptr)
        return;
    // Anchor point (0, 1) is the top left corner, so the view extends right and down from the
    // anchor part.
    webView->setAnchorPoint(engine::Vec2(0, 1));
    webView->setContentSize(size);
    webView->setPosition(engine::Vec2::ZERO);
    // Asked before the first load too.
    webView->setOnShouldStartLoading(
        [this](engine::ui::WebView*, const std::string& url) { return onWebViewShouldStartLoading(url); });
    anchor->addChild(webView);
    // Comes last, after the handler is set, so the first address passes through
    // onWebViewShouldStartLoading as well.
    webView->loadURL(pageUrl);
}

bool BannerBaseDialog::onWebViewShouldStartLoading(const std::string& url)
{
    if (staysInView(url, resourceHost))
        return true;
    // An address of another host goes to the platform, and returning false keeps the web view on
    // its current page.
    uirole::platformBridge().openUrl(url);
    return false;
}

void BannerBaseDialog::initImageView()
{
    const std::string file = cachedPathOf(pageUrl);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Only a picture already in the cache is shown. Without the file nothing is built: no scroll
    // view, no text and no tap area for the link.
    if (!files->isFileExist(file))
        return;
    engine::Sprite* image = engine::Sprite::create(file);
    // An unreadable file is deleted, but the method goes on with a null image: initScrollView then
    // makes an empty page, so the text and the link still work.
    if (image == nullptr) {
        engine::log("BannerBaseDialog: %s cannot be read; removed", file.c_str());
        files->removeFile(file);
    }
    initScrollView(image);
    anim::Player* main = getMainPlayer();
    if (bannerText.empty() || main == nullptr)
        return;
    if (pageUrl.find(kMaintenancePage) != std::string::npos) {
        AnimFontData style;
        style.initWithPart(main, "ui_systemfont_maintenance_news");
        style.fontSize = 30;
        style.fontColor = engine::Color3B(255, 81, 142);
        style.makeLabelOnPart(main, "ui_systemfont_maintenance_news", bannerText);
    } else {
        AnimFontData style;
        style.initWithPart(main, kStylePart);
        style.fontSize = 28;
        style.fontColor = engine::Color3B(255, 255, 255);
        style.makeLabelOnPart(main, kDatePart, bannerText);
    }
}

// Wraps the image in a container of the same size and hangs that in the layout's scroll area. The
// size is read here once, so the caller must have set the node's content size before the call.
void BannerBaseDialog::initScrollView(engine::Node* image)
{
    const engine::Size content = image != nullptr ? image->getContentSize() : engine::Size(600, 700);
    engine::Node* container = engine::Node::create();
    container->setContentSize(content);
    if (image != nullptr) {
        // Puts the node's lower left corner at the container's origin. A sprite's default centre
        // anchor would leave it shifted by half its size.
        image->setAnchorPoint(engine::Vec2::ZERO);
        container->addChild(image);
    }
    anim::Player* main = getMainPlayer();
    scrollView = scrollpage::hang(main, kScrollArea, kAnchor, container, this);
    if (scrollView == nullptr)
        return;
    // A bar is made only when there is something to scroll: 700 high content in a 500 high view
    // gets one, 500 in 500 does not. scrollBar stays null otherwise, which scrollViewDidScroll
    // checks.
    if (scrollView->getViewSize().height < content.height)
        scrollBar = ScrollBarView::create(scrollView, 2);
    if (linkUrl.empty())
        return;
    // The view takes touches before the picture's tap area: it lets them go on, so a tap opens the
    // link while a drag still scrolls (and its ending tap opens nothing).
    scrollView->setSwallowTouches(false);
    makeButton(main, "button_dummy_news_news_l_1", [this](anim::CustomSprite*) { onPageTapped(); });
}

void BannerBaseDialog::onPageTapped()
{
    // The tap that ends a drag uses up the flag, so the next tap opens the link. This comes before
    // the active check, so the flag is also cleared while the dialog is locked.
    if (dragged) {
        dragged = false;
        return;
    }
    if (!isActive())
        return;
    // Further taps stop at the check above until the delayed call sets the dialog active again
    // after kTapLockSeconds.
    setActive(false);
    LoadingDialog::show();
    // Taken down by the base's exit too, should the dialog leave within the lock.
    _overlayHidePending = true;
    CommonUtil::delayCall(
        this,
        [this] {
            hideRepeatTapOverlay();
            setActive(true);
        },
        kTapLockSeconds);
    // Works on the member itself, so linkUrl keeps the expanded text and a later tap starts from
    // that.
    expandLink(linkUrl);
    openLink(linkUrl);
}

void BannerBaseDialog::scrollViewDidScroll(engine::extension::ScrollView* view)
{
    if (view == nullptr)
        return;
    // Follows the view at each scroll event: movement under the finger sets the flag, movement
    // that continues after release clears it.
    dragged = view->isDragging();
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

void BannerBaseDialog::initIndexView()
{
    anim::Player* main = getMainPlayer();
    // An empty list is not left blank: the layout's words say there is no news.
    auto sayEmpty = [main](bool empty) {
        if (main != nullptr && main->getPart(kEmptyWords) != nullptr)
            main->setPartVisible(kEmptyWords, empty);
    };
    // The empty page makes cachedPathOf return the temporary folder. Without that folder the list
    // is not built at all, and tableView and _rows stay null.
    if (!engine::FileUtils::getInstance()->isDirectoryExist(cachedPathOf({}))) {
        sayEmpty(true);
        return;
    }
    // Copied once and then shared with the data source, so later changes in the banner source
    // cannot shift the indices of rows already on screen.
    _rows = std::make_shared<std::vector<NewsBanner>>(uirole::bannerSource().newsBanners());
    sayEmpty(_rows->empty());
    tableView = createPageList(this, new BannerListDataSource(_rows), main);
}

void BannerBaseDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    if (!isActive() || cell == nullptr || _rows == nullptr)
        return;
    const std::int64_t index = cell->getIdx();
    if (index < 0 || index >= static_cast<std::int64_t>(_rows->size()))
        return;
    const NewsBanner banner = (*_rows)[static_cast<std::size_t>(index)];
    if (banner.number < 0) {
        engine::ValueMap args;
        // The sign only marks the kind of row, so it is removed here: number -12 asks for message
        // group 12.
        args["messageGroupSeq"] = engine::Value(-banner.number);
        openDialogOnTop(createFeatureDialog("AdminMessagePopupDialog", args), nullptr);
        return;
    }
    openDialogOnTop(
        BannerPopupDialog::create(banner.number, banner.popUpUrl, banner.linkUrl, banner.bannerText, banner.bannerType),
        nullptr);
}

// --- the banner pages ----------------------------------------------------------------------------

BannerPopupDialog* BannerPopupDialog::create(
    int number, const std::string& page, const std::string& link, const std::string& text, int type)
{
    return makeDialogWith<BannerPopupDialog>(
        [&](BannerPopupDialog* dialog) { return dialog->initWithBanner(number, page, link, text, type); });
}

BannerEventDialog* BannerEventDialog::create(const std::string& id, const std::string& image)
{
    return makeDialogWith<BannerEventDialog>(
        [&](BannerEventDialog* dialog) { return dialog->initWithEventIdAndImage(id, image); });
}

bool BannerEventDialog::initWithEventIdAndImage(const std::string& id, const std::string& image)
{
    eventId = id;
    imageName = image;
    // Passes an empty page, which would normally mean the news list; the buildPage override below
    // never asks modeOf.
    return BannerBaseDialog::init();
}

void BannerEventDialog::buildPage()
{
    // The image name wins over the event id: id "e1" with no image looks for "ui_e1_tuto.png". If
    // the frame is not found, the dialog opens without a page.
    engine::SpriteFrame* frame = scrollpage::findFrame("ui_" + (imageName.empty() ? eventId : imageName) + "_tuto.png");
    if (frame != nullptr)
        initScrollView(engine::Sprite::createWithSpriteFrame(frame));
}

// --- EventDetailDialog ---------------------------------------------------------------------------

namespace {

// The value in a reward row's first field that makes firstShownMedal treat its second field as a
// medal id.
constexpr int kMedalCommodity = 1501;

std::string medalFrameName(int medalId)
{
    // The number is padded to at least four digits, so 7 gives "ui_medal_0007.png". The longest
    // int needs 25 characters with the terminator and fits the buffer.
    char name[32];
    std::snprintf(name, sizeof(name), "ui_medal_%04d.png", medalId);
    return name;
}

// The first medal among the rewards whose picture is loaded; 0 when none.
template <class Rows> int firstShownMedal(const Rows& rows)
{
    for (const auto& row : rows) {
        const int commodity = row.first;
        const int medal = row.second;
        if (commodity == kMedalCommodity && scrollpage::findFrame(medalFrameName(medal)) != nullptr)
            return medal;
    }
    return 0;
}

// Fills one medal slot, or hides its base, picture and caption when medal is 0. The player must
// not be null; buildPage ensures this by checking detailPlayer first.
void showMedal(anim::Player* player, int medal, int slot)
{
    const std::string number = std::to_string(slot);
    const std::string part = "ui_medal_0000_" + number;
    if (medal == 0) {
        for (const std::string& name : { "ui_fes_medal_base_" + number, part, "ui_fes_txt_medal_r_" + number })
            player->setPartVisible(name, false);
        return;
    }
    engine::SpriteFrame* frame = scrollpage::findFrame(medalFrameName(medal));
    if (frame == nullptr || player->hidePartImageAndGetPart(part) == nullptr)
        return;
    // Removing the child of that name first keeps a repeated call from stacking a second medal on
    // the old one.
    player->removePartChildByName(part, "medal");
    player->addChildToPart(part, engine::Sprite::createWithSpriteFrame(frame), 0, "medal");
}

} // namespace

EventDetailDialog* EventDetailDialog::create(const std::string& resource, const std::string& animation)
{
    return makeDialogWith<EventDetailDialog>(
        [&](EventDetailDialog* dialog) { return dialog->initWithResource(resource, animation); });
}

bool EventDetailDialog::initWithResource(const std::string& resource, const std::string& animation)
{
    resourceName = resource.empty() ? getDataKey() : resource;
    // The animation's name travels in pageUrl, from where makeDetailPlayer plays it. It is not an
    // address here, and the buildPage override keeps modeOf from reading it as one.
    return initWithPage(animation, 0);
}

void EventDetailDialog::buildPage()
{
    makeDetailPlayer();
    // detailPlayer is set only at the successful end of makeDetailPlayer, so a missing project or
    // scroll area skips the medals and characters.
    if (detailPlayer != nullptr)
        setMedalsAndCharacters();
}

void EventDetailDialog::makeDetailPlayer()
{
    anim::Player* detail = anim::Player::create();
    if (detail == nullptr || !detail->setData(resourceName)) {
        engine::log("EventDetailDialog: no animation project %s", resourceName.c_str());
        return;
    }
    detail->play(pageUrl, 1, 0);
    detail->setCascadeOpacityEnabled(true);
    // Must come before initScrollView, which takes the scrollable size from the node's content
    // size.
    detail->setContentSize(detail->getCanvasSize());
    initScrollView(detail);
    // Without a scroll area to hang in, nothing keeps the page: it is not shown, nor kept.
    if (scrollView == nullptr) {
        engine::log("EventDetailDialog: %s has no scroll area; the page is not shown", getLayoutPartName().c_str());
        return;
    }
    detailPlayer = detail;
}

void EventDetailDialog::setMedalsAndCharacters()
{
    uirole::EventRewards& rewards = uirole::eventRewards();
    // The two reward lists name their fields differently; both are reduced to pairs of kind and id
    // so that firstShownMedal can read either.
    std::vector<std::pair<int, int>> fest;
    for (const auto& row : rewards.getFesRankingRewardList(eventId, 1, 1, 1))
        fest.emplace_back(row.commodityId, row.paramId);
    showMedal(detailPlayer, firstShownMedal(fest), 1);
    std::vector<uirole::EventRewards::Reward> list;
    std::vector<std::pair<int, int>> event;
    // If the list cannot be had, event stays empty, firstShownMedal returns 0 and slot 2 is
    // hidden.
    if (rewards.getEventRewardList(eventId, list))
        for (const auto& row : list)
            event.emplace_back(row.kind, row.id);
    showMedal(detailPlayer, firstShownMedal(event), 2);

    for (int slot = 1; slot <= 2; ++slot) {
        const std::string part = "set_sugoroku_tuto_ch_" + std::to_string(slot);
        // Hidden first and shown again only after the slot is filled, so every early continue
        // below leaves no placeholder character on the page.
        detailPlayer->setPartVisible(part, false);
        const int quroId = boostQuroIds[slot - 1];
        std::string name, production;
        anim::Player* holder = detailPlayer->getPartPlayer(part);
        if (quroId <= 0 || holder == nullptr || !uirole::playerState().getQuroNames(quroId, name, production))
            continue;
        CommonUtil::setQuroSlot(
            holder, quroId, "ui_systemfont_name", "ui_dummy_systemfont_2", CommonUtil::nameColor(), 32);
        detailPlayer->setPartVisible(part, true);
    }
}
