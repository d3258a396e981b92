// The coin shop: rubies exchanged for coins at the rates of the running coin-shop campaign. The
// shop lists the rates, a row opens the confirmation, the exchange is one commodity request and
// the bought notice shows the coins. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/SaleEventChecker.h"

#include <functional>
#include <vector>

class CoinRateMast;

class CoinBaseDialog : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override { return "anm_dlg_coin"; }

protected:
    CoinBaseDialog() = default;
    ~CoinBaseDialog() override = default;
};

class CoinShopDialog : public CoinBaseDialog, public EventNewlyInitiatedChecker {
public:
    // Coins per ruby of the base rate; a rate's bonus is what it gives beyond it.
    static constexpr int kBaseCoinsPerRuby = 300;

    static CoinShopDialog* create();
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_coin_shop"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    int getSaleTarget() const override { return 2; }

    virtual void playerSetting(anim::Player* row, size_t index);
    virtual void openCoinAskDialog(size_t index);
    virtual void openCoinBoughtDialog(size_t index);

    // The rates of the running campaign, and those of campaign 0 (the base numbers of sale rows).
    std::vector<const CoinRateMast*> rates;
    std::vector<const CoinRateMast*> baseRates;

protected:
    CoinShopDialog() = default;
    ~CoinShopDialog() override = default;
};

class CoinAskDialog : public CoinBaseDialog {
public:
    static CoinAskDialog* create(const CoinRateMast* rate);
    [[nodiscard]] virtual bool initWithRate(const CoinRateMast* rate);
    std::string getAnimationName() const override { return "dlg_coin_ask_2"; }
    // OK (0) only while the player's spendable rubies cover the price, and cancel (1).
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    bool canPay() const;

    const CoinRateMast* rate = nullptr;

protected:
    CoinAskDialog() = default;
    ~CoinAskDialog() override = default;
};

class CoinBoughtDialog : public CoinBaseDialog {
public:
    static CoinBoughtDialog* create(const CoinRateMast* rate);
    [[nodiscard]] virtual bool initWithRate(const CoinRateMast* rate);
    std::string getAnimationName() const override { return "dlg_coin_bought"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    CoinBoughtDialog() = default;
    ~CoinBoughtDialog() override = default;
};

class CoinLackDialog {
public:
    // Offers the coin shop over the window: 0 runs onBuy, 1 onCancel. Nothing while a shop is the
    // top shop; nothing at all without onBuy.
    static void doCoinLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel);
};
