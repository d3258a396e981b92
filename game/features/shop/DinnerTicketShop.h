// Dinner tickets for rubies (commodity 6000), bought only while the player holds none. The flow
// reports its end through exactly one of its two actions. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/SaleEventChecker.h"

#include <functional>

class DinnerTicketDialog : public BaseDialog {
public:
    static constexpr int kCommodity = 6000;
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override { return "anm_dlg_ticket"; }

protected:
    DinnerTicketDialog() = default;
    ~DinnerTicketDialog() override = default;
};

class DinnerTicketAskDialog : public DinnerTicketDialog, public EventNewlyInitiatedChecker {
public:
    // Null when commodity 6000 is not known.
    static DinnerTicketAskDialog* create();
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_ticket_ask"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    virtual int getSaleTargetType() const { return 13; }
    int getSaleTarget() const override { return getSaleTargetType(); }
    virtual void onClickOK(anim::CustomSprite* sender);
    virtual void openDinnerTicketBoughtDialog();

    // Always false: the ticket is sold at its price.
    bool discountFlg = false;
    // A ticket was granted by this dialog's purchase.
    bool bought = false;

protected:
    DinnerTicketAskDialog() = default;
    ~DinnerTicketAskDialog() override = default;
};

class DinnerTicketBoughtDialog : public DinnerTicketDialog {
public:
    static DinnerTicketBoughtDialog* create();
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_ticket_bought"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DinnerTicketBoughtDialog() = default;
};

class DinnerTicketBuyErrorDialog : public DinnerTicketDialog {
public:
    static DinnerTicketBuyErrorDialog* create();
    std::string getAnimationName() const override { return "dlg_ticket_error"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DinnerTicketBuyErrorDialog() = default;
};

class DinnerTicketBuyDialog {
public:
    static void buyDinnerTicket(
        BaseWnd* window, const std::function<void()>& onBought, const std::function<void()>& onNotBought);
};
