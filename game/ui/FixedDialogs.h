// Small fixed dialogs that several features share: the high-flag notice, the app update notice
// and its question form, the event-end notice that leads back to the title, the review request,
// reward notices, the download confirmation and the ticket and drink purchase confirmations. Each describes
// itself to BaseDialog; buttons inside a holder part live on that part's child player.
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

namespace feature {
class FeatureHost;
} // namespace feature

// The dialog's buttons and texts lie in this part's child player (empty: the dialog's own).
class FixedDialog : public NoTutorialBaseDialog {
public:
    virtual std::string getHolderPartName() const { return {}; }
    anim::Player* getHolderPlayer();

protected:
    FixedDialog() = default;
    ~FixedDialog() override = default;
};

class GreatFlagDialog : public FixedDialog {
public:
    static GreatFlagDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_flag_high"; }
    // The event play mode has its own form.
    std::string getAnimationName() const override;
    std::string getHolderPartName() const override { return getAnimationName(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    GreatFlagDialog() = default;
};

class UpdateDialog : public FixedDialog {
public:
    static UpdateDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_update_ios"; }
    std::string getAnimationName() const override { return "dlg_update_ios"; }
    std::string getHolderPartName() const override { return "dlg_update_ios_dlg_update_ios_1"; }

protected:
    UpdateDialog() = default;
};

class UpdateAskDialog : public UpdateDialog {
public:
    static UpdateAskDialog* create();
    std::string getAnimationName() const override { return "dlg_update_ios_ask"; }
    std::string getHolderPartName() const override { return "dlg_update_ios_dlg_update_ios__1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    UpdateAskDialog() = default;
};

class EventEndDialog : public FixedDialog {
public:
    static EventEndDialog* create();
    // Shown on the current window; whatever closes it, the game goes back to the title.
    static EventEndDialog* showErrorMessage();
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_event"; }
    std::string getAnimationName() const override { return "dlg_event_end"; }
    std::string getHolderPartName() const override { return "dlg_event_dlg_event_end_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    EventEndDialog() = default;
};

class ArcadeNewGachaDialog : public FixedDialog {
public:
    static ArcadeNewGachaDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_arcade_out.abp"; }
    std::string getDataKey() const override { return "ui_arcade_out"; }
    std::string getAnimePackName() const override { return "anm_dlg_gacha_open"; }
    // The animation has the pack's name.
    std::string getAnimationName() const override { return "anm_dlg_gacha_open"; }
    std::string getHolderPartName() const override { return "dlg_gacha_open"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    ArcadeNewGachaDialog() = default;
};

class ClearTicketConfirmDialog : public FixedDialog {
public:
    static ClearTicketConfirmDialog* create();
    // The holder's help button opens page 23 of the option tutorial pages.
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_clear-ticket.abp"; }
    std::string getDataKey() const override { return "ui_clear-ticket"; }
    std::string getAnimePackName() const override { return "anm_dlg_clear-ticket_confirm"; }
    std::string getAnimationName() const override { return "dlg_clear-ticket_confirm"; }
    std::string getHolderPartName() const override { return "dlg_clear-ticket_confirm"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    ClearTicketConfirmDialog() = default;
};

class BonusMaxDrinkConfirmDialog : public FixedDialog {
public:
    static BonusMaxDrinkConfirmDialog* create();
    // The holder's info button shows the bonus explanation of the option project.
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_fes_drink_bonus"; }
    std::string getAnimationName() const override { return "dlg_fes_drink_bonus_use_confirm"; }
    std::string getHolderPartName() const override { return getAnimationName(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    BonusMaxDrinkConfirmDialog() = default;
};

class MaintenanceDialog : public FixedDialog {
public:
    static MaintenanceDialog* create();
    // The holder's news button opens the news page behind the repeat-tap guard.
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_maintenance"; }
    std::string getAnimationName() const override { return "dlg_maintenance"; }
    std::string getHolderPartName() const override { return "dlg_maintenance"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    MaintenanceDialog() = default;
};

class ReviewGuideDialog : public FixedDialog {
public:
    // The review button closes with 0 and opens url; the do-not-show box is stored on closing.
    static ReviewGuideDialog* create(const std::string& url);
    [[nodiscard]] bool initWithUrl(const std::string& url);
    void closed() override;
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_review"; }
    std::string getAnimationName() const override { return "dlg_review"; }
    std::string getHolderPartName() const override { return "dlg_review_dlg_review_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    bool getDoNotShowAgain() const { return doNotShowAgain; }
    void setDoNotShowAgain(bool value) { doNotShowAgain = value; }

    bool doNotShowAgain = false;

protected:
    ReviewGuideDialog() = default;
};

// What a rewarded video won: a commodity kind (511 the coin) and its count.
class MapVideoRewardDialog : public FixedDialog {
public:
    static MapVideoRewardDialog* create(int kind, int count);
    [[nodiscard]] bool initWithReward(int kind, int count);
    std::string getProjectFile() const override { return "ui/ui_menu_giftlist.abp"; }
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftget_video"; }
    std::string getAnimationName() const override;
    std::string getHolderPartName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    int rewardKind = 0;
    int rewardCount = 0;

protected:
    MapVideoRewardDialog() = default;
    // The count and the icon on the holder.
    void showReward(int iconId);
};

class GardenRewardDialog : public MapVideoRewardDialog {
public:
    static GardenRewardDialog* create(int kind, int count, int id);
    [[nodiscard]] bool initWithReward(int kind, int count, int id);
    std::string getAnimationName() const override { return "dlg_giftget_video_item"; }
    std::string getHolderPartName() const override { return "dlg_giftget_video_ruby"; }

    int rewardId = 0;

protected:
    GardenRewardDialog() = default;
};

// Asks before a resource download of size bytes.
class DownloadConfirmDialog : public FixedDialog {
public:
    static DownloadConfirmDialog* create(long long size);
    [[nodiscard]] bool initWithSize(long long size);
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_download"; }
    std::string getAnimationName() const override { return "dlg_download"; }
    std::string getHolderPartName() const override { return "dlg_download_dlg_download_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DownloadConfirmDialog() = default;
};

// Buying a clear ticket (commodity 2101) with rubies; OK is offered only when the player can pay.
class ClearTicketBuyConfirmDialog : public FixedDialog {
public:
    static ClearTicketBuyConfirmDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_clear-ticket.abp"; }
    std::string getDataKey() const override { return "ui_clear-ticket"; }
    std::string getAnimePackName() const override { return "anm_dlg_clear-ticket_confirm"; }
    std::string getAnimationName() const override;
    std::string getHolderPartName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    bool isAffordable() const { return affordable; }

    bool onSale = false;

protected:
    ClearTicketBuyConfirmDialog() = default;
    bool affordable = false;
};

// Buying a bonus-max drink (commodity 2200); OK is always offered.
class BonusMaxDrinkBuyConfirmDialog : public FixedDialog {
public:
    static BonusMaxDrinkBuyConfirmDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_fes_drink_bonus"; }
    std::string getAnimationName() const override { return "dlg_fes_drink_bonus_pay_confirm"; }
    std::string getHolderPartName() const override { return getAnimationName(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    bool onSale = false;

protected:
    BonusMaxDrinkBuyConfirmDialog() = default;
};

class BonusMaxDrinkBoughtDialog : public FixedDialog {
public:
    static BonusMaxDrinkBoughtDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_fes_drink_bonus"; }
    std::string getAnimationName() const override { return "dlg_fes_drink_bonus_bought"; }
    std::string getHolderPartName() const override { return getAnimationName(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    BonusMaxDrinkBoughtDialog() = default;
};

// Registers the shared dialogs that screens above ask for by class name ("EventEndDialog").
void registerFixedDialogs(feature::FeatureHost& host);
