// News and help pages. A banner dialog shows, once it enters the scene, a web page (an ".html"
// address), a cached picture that scrolls and opens its link when tapped (".png"), or with no page
// the news list. Links are written in a small syntax ("{PLAYERID}", "{INSTALL[app,yes,no]}", an
// app address with a "?http" fallback) that expandLink and openLink understand.
// Main thread only.
#pragma once

#include "engine/extension/CCTableView.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/UiRoles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace anim {
class Player;
}
namespace engine {
class Sprite;
namespace ui {
class WebView;
}
} // namespace engine
class ListLayer;
class ScrollBarView;

class BannerBaseDialog : public NoTutorialBaseDialog, public engine::extension::TableViewDelegate {
public:
    enum class Mode { None, List, Image, Web };

    // How long a tap on the picture keeps the dialog locked under the loading overlay.
    static constexpr float kTapLockSeconds = 2.0f;
    // A news-list row, and the picture of an admin message's row.
    static constexpr float kRowWidth = 600;
    static constexpr float kRowHeight = 150;
    static constexpr const char* kAdminRowImage = "ui/texture/bn_user_newsｙ_news_s.png";

    // The news list.
    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithPage(const std::string& page, int number);
    [[nodiscard]] bool initWithBanner(
        int number, const std::string& page, const std::string& link, const std::string& text, int type);

    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_eventnews"; }
    // The part whose player holds the page or the list.
    virtual std::string getLayoutPartName() const = 0;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    void onEnter() override;
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The mode a page address selects: by its lower-cased extension, the list when it is empty.
    static Mode modeOf(const std::string& page);
    // The host of an address: between "://" and the next "/", "?" or "#"; empty without "://".
    static std::string hostOf(const std::string& url);
    // Whether the web view loads an address itself; any other is opened outside the app.
    static bool staysInView(const std::string& url, const std::string& resourceHost);
    // Replaces the first of each marker, in place. The login key never goes out in a link.
    static void expandLink(std::string& link);
    static void openLink(const std::string& link);

    anim::Player* getMainPlayer() const;
    Mode getMode() const { return _mode; }
    void onPageTapped();

    engine::ui::WebView* webView = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    ListLayer* tableView = nullptr;
    ScrollBarView* scrollBar = nullptr;
    std::string pageUrl;
    int bannerNo = 0;
    std::string linkUrl;
    std::string bannerText;
    std::string resourceHost;
    int bannerType = 0;
    // The last scroll came while a finger was down: the tap that ends the drag opens nothing.
    bool dragged = false;

protected:
    BannerBaseDialog() = default;
    ~BannerBaseDialog() override = default;

    // Builds the page once, when the dialog first enters the scene.
    virtual void buildPage();
    virtual void initIndexView();
    void initWebView();
    void initImageView();
    // Shows the picture or animation (or an empty page of 600 x 700 without one) in a vertical
    // scroll view.
    void initScrollView(engine::Node* image);
    bool onWebViewShouldStartLoading(const std::string& url);

    Mode _mode = Mode::None;
    bool _built = false;
    // The list keeps its own copy of the rows.
    std::shared_ptr<std::vector<uirole::BannerSource::NewsBanner>> _rows;
};

// The news page of one banner, opened from the news list or the map's event lock sign.
class BannerPopupDialog : public BannerBaseDialog {
public:
    static BannerPopupDialog* create(
        int number, const std::string& page, const std::string& link, const std::string& text, int type);
    std::string getAnimationName() const override { return "dlg_eventnews_2"; }
    std::string getLayoutPartName() const override { return "dlg_eventnews_dlg_eventnews_2"; }

protected:
    BannerPopupDialog() = default;
    ~BannerPopupDialog() override = default;
};

// The help picture of an event's missions: the sprite frame "ui_<name>_tuto.png".
class BannerEventDialog : public BannerBaseDialog {
public:
    static BannerEventDialog* create(const std::string& eventId, const std::string& imageName = {});
    [[nodiscard]] bool initWithEventIdAndImage(const std::string& id, const std::string& image);
    std::string getAnimationName() const override { return "dlg_eventnews_tuto"; }
    std::string getLayoutPartName() const override { return "dlg_eventnews_dlg_eventnews_tu_1"; }

    std::string eventId;
    std::string imageName;

protected:
    BannerEventDialog() = default;
    ~BannerEventDialog() override = default;
    void buildPage() override;
};

// An event's detail animation, scrolling when tall, with the medals of the event's rewards and
// the fest's two boost characters filled in.
class EventDetailDialog : public BannerBaseDialog {
public:
    // The animation project's data key: resourceName, or the dialog's own pack when empty.
    static EventDetailDialog* create(const std::string& resourceName, const std::string& animationName);
    [[nodiscard]] bool initWithResource(const std::string& resourceName, const std::string& animationName);
    std::string getAnimationName() const override { return "dlg_eventnews_tuto"; }
    std::string getLayoutPartName() const override { return "dlg_eventnews_dlg_eventnews_tu_1"; }

    anim::Player* detailPlayer = nullptr;
    std::string resourceName;
    // Set by whoever opens it, before it enters the scene: the event of the current play and
    // the fest's boost character of slots 1 and 2 (0: none).
    std::string eventId;
    int boostQuroIds[2] = { 0, 0 };

protected:
    EventDetailDialog() = default;
    ~EventDetailDialog() override = default;
    void buildPage() override;
    void makeDetailPlayer();
    void setMedalsAndCharacters();
};
