// The notices of a recovered purchase (two offer the inquiry page, one leads back to the title)
// and the special shop that counts down to its closing. Nothing of this edition opens them.
// Main thread only.
#pragma once

#include "game/api/NoticeInfo.h"
#include "game/ui/BaseDialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class NumberSpriteCell;

class RecoveryPurchaseBaseDialog : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override { return "anm_dlg_purchase"; }
    // Succeeds whatever the art holds.
    [[nodiscard]] bool init() override;
    // The inquiry page with the player's and the device's parameters.
    static std::string inquiryPageUrl();
    static void openInquiryPage();

protected:
    RecoveryPurchaseBaseDialog() = default;
    ~RecoveryPurchaseBaseDialog() override = default;
    // The button made at set-up: its parent part, its part and its action.
    virtual const char* extraButtonParent() const = 0;
    virtual const char* extraButtonPart() const = 0;
    virtual void onExtraButton() = 0;
};

class RecoveryPurchase_1_Dialog : public RecoveryPurchaseBaseDialog {
public:
    static RecoveryPurchase_1_Dialog* create();
    std::string getAnimationName() const override { return "dlg_purchase_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    const char* extraButtonParent() const override { return "dlg_purchase_purchase_1"; }
    const char* extraButtonPart() const override { return "button_all_help_2"; }
    void onExtraButton() override { openInquiryPage(); }
};

// Its OK button leads back to the title (one action: no close result reaches an opener first).
class RecoveryPurchase_2_Dialog : public RecoveryPurchaseBaseDialog {
public:
    static RecoveryPurchase_2_Dialog* create();
    std::string getAnimationName() const override { return "dlg_purchase_2"; }
    void getDialogButtons(std::vector<DialogButton>&) const override { }

protected:
    const char* extraButtonParent() const override { return "dlg_purchase_purchase_2"; }
    const char* extraButtonPart() const override { return "button_common_ok_1"; }
    void onExtraButton() override;
};

class RecoveryPurchase_3_Dialog : public RecoveryPurchaseBaseDialog {
public:
    static RecoveryPurchase_3_Dialog* create();
    std::string getAnimationName() const override { return "dlg_purchase_3"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    const char* extraButtonParent() const override { return "dlg_purchase_purchase_3"; }
    const char* extraButtonPart() const override { return "button_all_help_2"; }
    void onExtraButton() override { openInquiryPage(); }
};

// The special shop a stage result could offer: it counts down to its end (server clock).
class RubyDoduzudaDialog : public BaseDialog {
public:
    static RubyDoduzudaDialog* create(int64_t endTime, bool super);
    [[nodiscard]] virtual bool initWithEndTime(int64_t endTime, bool super);
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override
    {
        return superShop ? "anm_dlg_specialshop_super" : "anm_dlg_specialshop";
    }
    std::string getAnimationName() const override { return superShop ? "dlg_specialshop_super" : "dlg_specialshop"; }
    void update(float dt) override;

    // The countdown as hhmmss: nothing left (or under a second) counts as 0 seconds.
    static int countdownValue(int64_t endTimeMs, int64_t nowMs);
    void refreshCountdown();
    // Shows the value on the part of its digit count (format takes 1 to 4; 0 counts as two
    // digits) and hides the other three; answers the digit count used.
    static int setNumberInDigitPart(anim::Player* player, const char* format, int value, int style);

    static constexpr const char* kCountdownPart = "num_set_right_num_6digit_1";
    static constexpr int kCountdownStyle = 4;

    NumberSpriteCell* countdown = nullptr;
    std::vector<DoduzudaShopData> entries;
    int64_t endTime = 0;
    bool superShop = false;
    float elapsed = 0;
    int shownValue = -1;

protected:
    RubyDoduzudaDialog() = default;
    ~RubyDoduzudaDialog() override = default;
};
