// The two notices of the store purchase sequence: the purchase failed, and the rubies bought.
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <functional>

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
class CommonDialog;

// The message that stands where the ruby shop would open: this edition sells no rubies, and the
// message says so and how rubies are earned. Null when it cannot be made.
CommonDialog* createRubyNotSoldDialog();

// Every road that offers the ruby shop (the header's ruby plus, a price above the player's rubies)
// goes through here: the shop opens over the window as one of its shops, also over another kind of
// shop, and onClose gets its result. When the window would open the shop but there is none to give
// (always, in this edition) the not-sold message opens where the shop would have; when the window
// opens no shop now (its shop flag off, a ruby shop already on top) nothing opens. onClose is then
// not called and the result is false.
bool offerRubyShop(BaseWnd* window, const std::function<void(EResultCode)>& onClose);
