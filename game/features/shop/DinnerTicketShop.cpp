/*
 * Sells a dinner ticket for rubies. buyDinnerTicket turns away a player who already holds one,
 * otherwise it opens the question and waits for it to close. The question stays open during the
 * purchase, records a granted ticket in bought, shows the notice and then closes itself. The
 * result code alone does not prove a purchase, so the closing action reads bought as well.
 */
#include "game/features/shop/DinnerTicketShop.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/CommodityInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/shop/RubyShop.h"
#include "game/features/shop/ShopText.h"
#include "game/master/CommodityMast.h"
#include "game/ui/CommonUtil.h"

namespace {

using shoptext::kNumberStyle;

// Null when the commodity info or its row is missing. The question and the bought notice both fail
// their init then, as they show the row's number.
const CommodityMast* ticket()
{
    const CommodityInfo* info = CommodityInfo::getInstance();
    return info != nullptr ? info->getCommodityMast(DinnerTicketDialog::kCommodity) : nullptr;
}

} // namespace

void DinnerTicketBuyDialog::buyDinnerTicket(
    BaseWnd* window, const std::function<void()>& onBought, const std::function<void()>& onNotBought)
{
    if (window == nullptr)
        return;
    // Wraps the optional action once, so the paths that end without a ticket can call it without
    // testing for an empty function.
    auto notBought = [onNotBought] {
        if (onNotBought)
            onNotBought();
    };
    const PlayerData* data = shoptext::player();
    // One ticket in hand is enough to refuse. Missing player data does not refuse: the flow goes
    // on to the question.
    if (data != nullptr && data->getDinnerTicketCount() >= 1) {
        window->openDialogOnTop(DinnerTicketBuyErrorDialog::create(), [notBought](EResultCode) { notBought(); });
        return;
    }
    DinnerTicketAskDialog* ask = DinnerTicketAskDialog::create();
    if (ask == nullptr)
        return;
    // Holds a reference until the closing action has read bought, since the dialog might otherwise
    // be gone by then. The release comes right after that read, and ask must not be used below it.
    ask->retain();
    window->openDialogOnTop(ask, [ask, onBought, notBought](EResultCode result) {
        // NOTE: a suspended shop closes the question with 0 too, without a ticket: that is no
        // purchase.
        const bool granted = result == RESULT_OK && ask->bought;
        ask->release();
        if (granted) {
            if (onBought)
                onBought();
        } else {
            notBought();
        }
    });
}

DinnerTicketAskDialog* DinnerTicketAskDialog::create()
{
    return makeDialog<DinnerTicketAskDialog>();
}

bool DinnerTicketAskDialog::init()
{
    discountFlg = false;
    const CommodityMast* row = ticket();
    if (row == nullptr || !BaseDialog::init())
        return false;
    storeCurrentSaleEvent();
    anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_ticket_ask") : nullptr;
    if (body == nullptr)
        return true;
    CommonUtil::addNumberSprite(body->getPartPlayer("num_set_right_num_1digit_1"), row->number, kNumberStyle);
    CommonUtil::setDigitPartNumber(
        body->getPartPlayer("num_set_ruby_num_set_2"), row->price, "num_set_right_num_%ddigit_1", kNumberStyle);
    body->setPartVisible("num_set_ruby_num_set_2_sale_1", false);
    // OK is wired by hand and not listed in getDialogButtons, where each entry carries a result.
    // It has to start the purchase while the question stays open.
    makeButton(body, "button_common_ok_1", [this](anim::CustomSprite* sender) { onClickOK(sender); });
    return true;
}

void DinnerTicketAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_ticket_ask", "button_common_cancel_2", RESULT_CANCEL });
}

void DinnerTicketAskDialog::onClickOK(anim::CustomSprite*)
{
    if (!isActive())
        return;
    const CommodityInfo* info = CommodityInfo::getInstance();
    // Missing commodity info counts as not affordable. The lack flow gets no actions, so nothing
    // is retried by itself: the player has to press OK again.
    if (info == nullptr || !info->canAfford(kCommodity, false)) {
        RubyLackDialog::doRubyLack(this, nullptr, nullptr);
        return;
    }
    checkAndDoProc(
        this,
        [this] {
            shoptext::sendPurchase(
                this, _alive,
                [this](HttpInfo& http, const HttpInfo::Callback& onAnswer) {
                    http.reqDinnerBuyCommodity(onAnswer, kCommodity, discountFlg);
                },
                [this] {
                    // Must be set before the notice opens: if no notice can be made, the question
                    // closes at once, and buyDinnerTicket would report a granted ticket as not
                    // bought.
                    bought = true;
                    openDinnerTicketBoughtDialog();
                });
        },
        false);
}

void DinnerTicketAskDialog::openDinnerTicketBoughtDialog()
{
    BaseDialog* notice = DinnerTicketBoughtDialog::create();
    // The ticket is already granted here, so a missing notice must not keep the question open; it
    // closes with the same OK as after a notice.
    if (notice == nullptr) {
        close(RESULT_OK);
        return;
    }
    openDialogOnTop(notice, [this](EResultCode) { close(RESULT_OK); });
}

DinnerTicketBoughtDialog* DinnerTicketBoughtDialog::create()
{
    return makeDialog<DinnerTicketBoughtDialog>();
}

bool DinnerTicketBoughtDialog::init()
{
    const CommodityMast* row = ticket();
    if (row == nullptr || !BaseDialog::init())
        return false;
    if (anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_ticket_bought") : nullptr)
        CommonUtil::addNumberSprite(body->getPartPlayer("num_set_right_num_1digit_1"), row->number, kNumberStyle);
    // Sent while the notice is being built, not when it is closed, and not at all if the row or
    // the base init failed.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_AddDinnerTicket");
    return true;
}

void DinnerTicketBoughtDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_ticket_bought", "button_common_ok_1", RESULT_OK });
}

DinnerTicketBuyErrorDialog* DinnerTicketBuyErrorDialog::create()
{
    return makeDialog<DinnerTicketBuyErrorDialog>();
}

void DinnerTicketBuyErrorDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_ticket_error", "button_common_ok_1", RESULT_OK });
}
