// Small fixed dialogs that several features share: the high-flag notice, the app update notice
// and its question form, and the event-end notice that leads back to the title. Each describes
// itself to BaseDialog; buttons inside a holder part live on that part's child player.
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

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
