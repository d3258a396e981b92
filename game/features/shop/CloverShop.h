// The clover shop: a set of clovers (101) and the 60-minute endless clover (111) for rubies, with
// their confirmations, bought notices and the error notice for clovers still in hand. A clover
// sale's campaign type says what is on sale: 0 both, 1 the clovers, 2 the endless clover.
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/SaleEventChecker.h"

#include <functional>

enum ECommodity {
    COMMODITY_CLOVER = 101,
    COMMODITY_UNLIMITED_CLOVER = 111,
};

class CloverBaseDialog : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override { return "anm_dlg_clover"; }
    // Clovers are bought only while none is in hand: otherwise the error notice, then onError.
    void checkCloverNumAtBuyingClover(
        ECommodity commodity, const std::function<void()>& onPass, const std::function<void()>& onError);

protected:
    CloverBaseDialog() = default;
    ~CloverBaseDialog() override = default;
};

class CloverShopDialog : public CloverBaseDialog, public EventNewlyInitiatedChecker {
public:
    static CloverShopDialog* create();
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_clover_shop"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    int getSaleTarget() const override { return getSaleTargetType(); }
    virtual int getSaleTargetType() const { return 3; }

    virtual void openFriendAskDialog();
    virtual void openConfirmDialog(ECommodity commodity, bool discount);
    // Whether the running clover sale puts a commodity on sale.
    static bool isOnSale(ECommodity commodity, bool saleRuns, int campaignType);

protected:
    CloverShopDialog() = default;
    ~CloverShopDialog() override = default;
};

class CloverBuyConfirmBaseDialog : public CloverBaseDialog, public EventNewlyInitiatedChecker {
public:
    [[nodiscard]] virtual bool initWithDiscountFlg(bool discount);
    virtual std::string getDialogPartName() const = 0;
    virtual ECommodity getCommodityId() const = 0;
    virtual void openCloverBoughtDialog() = 0;
    virtual int getSaleTargetType() const { return 3; }
    int getSaleTarget() const override { return getSaleTargetType(); }
    std::string getAnimationName() const override { return getDialogPartName(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    virtual void onClickOK(anim::CustomSprite* sender);

    bool discountFlg = false;

protected:
    CloverBuyConfirmBaseDialog() = default;
    ~CloverBuyConfirmBaseDialog() override = default;
    // The notice opened over this confirmation; closing it closes the confirmation with 0.
    void openNotice(BaseDialog* notice);

    std::string _bodyPart;
};

class CloverBuyConfirmDialog : public CloverBuyConfirmBaseDialog {
public:
    static CloverBuyConfirmDialog* create(bool discount);
    [[nodiscard]] bool initWithDiscountFlg(bool discount) override;
    std::string getDialogPartName() const override { return "dlg_clover_ask_2"; }
    ECommodity getCommodityId() const override { return COMMODITY_CLOVER; }
    void openCloverBoughtDialog() override;

protected:
    CloverBuyConfirmDialog() = default;
};

class CloverBuyEndlessConfirmDialog : public CloverBuyConfirmBaseDialog {
public:
    static CloverBuyEndlessConfirmDialog* create(bool discount);
    std::string getDialogPartName() const override { return "dlg_clover_ask_3"; }
    ECommodity getCommodityId() const override { return COMMODITY_UNLIMITED_CLOVER; }
    void openCloverBoughtDialog() override;

protected:
    CloverBuyEndlessConfirmDialog() = default;
};

// The three plain notices: their layout names their body and OK button.
class CloverNoticeDialog : public CloverBaseDialog {
public:
    std::string getAnimationName() const override { return _layout; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    explicit CloverNoticeDialog(const char* layout)
        : _layout(layout)
    {
    }
    const char* _layout;
};

class CloverBoughtDialog : public CloverNoticeDialog {
public:
    static CloverBoughtDialog* create();
    [[nodiscard]] bool init() override;

protected:
    CloverBoughtDialog()
        : CloverNoticeDialog("dlg_clover_bought")
    {
    }
};

// Says the unlimited clovers run, and for how many minutes more (whole minutes, rounded up, by the
// clock the game plays by), as long as it stands.
class CloverBoughtEndlessDialog : public CloverNoticeDialog {
public:
    static CloverBoughtEndlessDialog* create();
    [[nodiscard]] bool init() override;
    void update(float dt) override;

protected:
    CloverBoughtEndlessDialog()
        : CloverNoticeDialog("dlg_clover_endless")
    {
    }

private:
    void showTimeLeft();
    int _shownMinutes = -1;
};

class CloverBuyErrorDialog : public CloverNoticeDialog {
public:
    static CloverBuyErrorDialog* create();

protected:
    CloverBuyErrorDialog()
        : CloverNoticeDialog("dlg_clover_error")
    {
    }
};
