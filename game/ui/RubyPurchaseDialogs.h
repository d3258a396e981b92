// The two notices of the store purchase sequence: the purchase failed, and the rubies bought.
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

class RubyErrorDialog : public BaseDialog {
public:
    static RubyErrorDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override { return "anm_dlg_ruby"; }
    std::string getAnimationName() const override { return "dlg_ruby_error"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    RubyErrorDialog() = default;
    ~RubyErrorDialog() override = default;
};

class RubyBoughtDialog : public BaseDialog {
public:
    // Shows the summed amounts of the purchase's commodity rows; posts "event_PlayGetRuby".
    static RubyBoughtDialog* create(int purchaseId);
    [[nodiscard]] virtual bool initWithPurchaseId(int purchaseId);
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override { return "anm_dlg_ruby"; }
    std::string getAnimationName() const override { return "dlg_ruby_bought"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    RubyBoughtDialog() = default;
    ~RubyBoughtDialog() override = default;
};

class BaseWnd;

// The header's ruby plus over a window: the ruby shop as a shop of the window. This edition sells
// no rubies, so the shop never opens; the player is told so instead of a tap that does nothing.
void openRubyShopFromPlus(BaseWnd* window);
