// The title's recommendation list (each banner a picture whose tap opens its link) and the
// ads-reward offerwall (its page in a web view; the service's reward links go to the browser
// as https addresses). Main thread only.
#pragma once

#include "game/ui/BannerDialogs.h"

#include <memory>
#include <string>
#include <vector>

struct BannerData;

class RecommendDialog : public BannerBaseDialog {
public:
    static constexpr float kTapLockSeconds = 1.0f;
    static RecommendDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_recommend.abp"; }
    std::string getDataKey() const override { return "ui_recommend"; }
    std::string getAnimePackName() const override { return "anm_dlg_recommend"; }
    std::string getAnimationName() const override { return "dlg_recommend"; }
    std::string getLayoutPartName() const override { return "dlg_recommend"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The banners listed, copied when the list is built.
    const std::vector<BannerData>& getListed() const { return *_listed; }
    // The link a tap on a row opened last, expanded.
    const std::string& getLastOpened() const { return _lastOpened; }

protected:
    RecommendDialog() = default;
    ~RecommendDialog() override;
    void initIndexView() override;
    void buildList();

    std::shared_ptr<std::vector<BannerData>> _listed = std::make_shared<std::vector<BannerData>>();
    std::string _lastOpened;
};

class GreeAdsDialog : public NoTutorialBaseDialog, public engine::extension::TableViewDelegate {
public:
    static constexpr const char* kRewardScheme = "greereward://";
    static GreeAdsDialog* create(const std::string& url = {});
    [[nodiscard]] bool initWithUrl(const std::string& address);
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_gree_ads"; }
    std::string getAnimationName() const override { return "dlg_gree_ads"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void onEnter() override;
    // The page scrolls and is touched inside the web view.
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

    // Whether the web view loads the address; a reward link is opened outside as https instead.
    static bool onShouldStartLoading(const std::string& address);
    // The page finished or failed to load: the overlay comes down and the page shows.
    void onPageLoaded();

    engine::ui::WebView* webView = nullptr;
    std::string url;

protected:
    GreeAdsDialog() = default;
    ~GreeAdsDialog() override = default;
    void initWebView();
};
