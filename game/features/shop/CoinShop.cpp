/*
 * Trades rubies for coins through a chain of dialogs. The shop lists the rates, a tapped row opens
 * the question, an accepted question sends the purchase, and a successful answer opens the notice.
 * Between these steps the shop passes on a row's index into its rates, which init fills before it
 * sets up any row. The question shows its OK button only if the spendable rubies cover the price.
 * For callers short of coins, doCoinLack opens the same shop and turns its result into one of
 * their two actions.
 */
#include "game/features/shop/CoinShop.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/features/shop/RubyShop.h"
#include "game/features/shop/ShopText.h"
#include "game/master/CoinRateMast.h"
#include "game/ui/CommonUtil.h"

namespace {

using shoptext::kNumberStyle;

// Counts all rubies held, including those the chosen items keep; the offer of more rubies is
// decided by this number, the question's OK button by spendableRuby. Without player data it is 0,
// so a rate with a price counts as not covered.
int heldRuby()
{
    const PlayerData* data = shoptext::player();
    return data != nullptr ? data->getRuby() : 0;
}

// The rubies the player may spend: those held less those the chosen items of the next play keep.
int spendableRuby()
{
    const PlayerData* data = shoptext::player();
    return data != nullptr ? data->getUsableRuby() : 0;
}

} // namespace

// --- The shop -------------------------------------------------------------------------------------

CoinShopDialog* CoinShopDialog::create()
{
    return makeDialog<CoinShopDialog>();
}

void CoinShopDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

bool CoinShopDialog::init()
{
    if (!BaseDialog::init())
        return false;
    storeCurrentSaleEvent();
    const GameInfo* game = GameInfo::getInstance();
    // With no game info or no running sale the campaign is 0, and then rates and baseRates are
    // filled by the same query.
    const SaleEventData* sale = game != nullptr ? game->getActiveSaleEvent(getSaleTarget()) : nullptr;
    const int campaign = sale != nullptr ? sale->getCampaignType() : 0;
    if (const PurchaseProductInfo* info = PurchaseProductInfo::getInstance()) {
        rates = info->getCoinRateList(campaign);
        baseRates = info->getCoinRateList(0);
    }
    anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_coin_shop") : nullptr;
    CommonUtil::setSaleShopBanner(body, getSaleTarget(), false, nullptr);
    // Parts count from 1 and rates from 0: five rates fill set_1 to set_5, and the loop after this
    // one hides set_6 onwards until a name has no part. A missing body gives null rows, which
    // playerSetting skips.
    for (size_t i = 0; i < rates.size(); ++i)
        playerSetting(body != nullptr ? body->getPartPlayer("set_" + std::to_string(i + 1)) : nullptr, i);
    // Lines the running campaign does not fill stay out of sight.
    for (size_t i = rates.size(); body != nullptr && body->getPart("set_" + std::to_string(i + 1)) != nullptr; ++i)
        body->setPartVisible("set_" + std::to_string(i + 1), false);
    if (body != nullptr) {
        body->setPartVisible("button_offer_offer_1", false);
        body->setPartVisible("button_offer_offer_sale_1", false);
    }
    return true;
}

void CoinShopDialog::playerSetting(anim::Player* row, size_t index)
{
    if (row == nullptr || index >= rates.size())
        return;
    const CoinRateMast* rate = rates[index];
    // The rate's own campaign picks the look, not the campaign the shop asked for, so a rate of
    // campaign 0 is drawn as a plain row even while a sale runs.
    const bool saleRow = rate->campaignType != 0;
    if (saleRow) {
        row->play("set_coin_shop/set_coin_shop_sale", 1, 0);
        CommonUtil::addNumberSprite(row->getPartPlayer("num_shop_sale"), rate->coin, kNumberStyle);
        // NOTE: a campaign with more rates than campaign 0 has no base number for the rows
        // beyond it; those rows show none rather than read past the base rates.
        if (index < baseRates.size())
            CommonUtil::addNumberSprite(row->getPartPlayer("num_6digit"), baseRates[index]->coin, kNumberStyle);
        else
            engine::log("CoinShopDialog: no base rate for row %zu of campaign %d", index, rate->campaignType);
    } else {
        row->play("set_coin_shop/set_coin_shop", 1, 0);
        row->setPartVisible("num_shop_sale", false);
        CommonUtil::addNumberSprite(row->getPartPlayer("num_6digit"), rate->coin, kNumberStyle);
    }
    // A rate of 10 rubies for 3300 coins gives 3300 - 10 * 300 = 300 bonus coins. Both values are
    // widened first, so the product cannot overflow an int.
    const long long bonus = static_cast<long long>(rate->coin) - static_cast<long long>(rate->ruby) * kBaseCoinsPerRuby;
    shoptext::setBonus(row, bonus, saleRow);
    anim::Player* price = row->getPartPlayer("button_num_ruby_change_5");
    CommonUtil::setDigitPartNumber(price, rate->ruby, "num_set_right_num_%ddigit_1", kNumberStyle);
    // The handler keeps the index, not the rate, and openCoinAskDialog looks the rate up again.
    // Taps are dropped while the shop is not active.
    makeButton(row, "button_num_ruby_change_5", [this, index](anim::CustomSprite*) {
        if (!isActive())
            return;
        checkAndDoProc(
            this, [this, index] { openCoinAskDialog(index); }, false);
    });
}

// Runs for a tapped row and again after the ruby lack flow, so it checks the index itself. Each
// run creates a new question, which works out anew whether the player can pay.
void CoinShopDialog::openCoinAskDialog(size_t index)
{
    if (index >= rates.size())
        return;
    const CoinRateMast* rate = rates[index];
    openDialogOnTop(CoinAskDialog::create(rate), [this, index, rate](EResultCode result) {
        if (result != RESULT_OK)
            return;
        // With 7 rubies held and a price of 10 no request is sent: the ruby lack flow takes over
        // and gets an action that asks about the same row again.
        if (heldRuby() < rate->ruby) {
            RubyLackDialog::doRubyLack(
                this, [this, index] { openCoinAskDialog(index); }, nullptr);
            return;
        }
        // The row's tap went through this check too; it is repeated here because time passes while
        // the question stands.
        checkAndDoProc(
            this,
            [this, index, rate] {
                shoptext::sendPurchase(
                    this, _alive,
                    [rate](HttpInfo& http, const HttpInfo::Callback& onAnswer) {
                        http.reqBuyCoin(onAnswer, rate->coinRateId);
                    },
                    [this, index] { openCoinBoughtDialog(index); });
            },
            false);
    });
}

// Called once the purchase has succeeded, which is later than the tap, so the index is checked
// once more before it is used.
void CoinShopDialog::openCoinBoughtDialog(size_t index)
{
    if (index >= rates.size())
        return;
    // No action follows the notice: the shop does not close itself after a purchase, unlike the
    // dinner ticket question.
    openDialogOnTop(CoinBoughtDialog::create(rates[index]), nullptr);
}

// --- The confirmation and the notice ----------------------------------------------------------------

CoinAskDialog* CoinAskDialog::create(const CoinRateMast* rate)
{
    return makeDialogWith<CoinAskDialog>([rate](CoinAskDialog* dialog) { return dialog->initWithRate(rate); });
}

bool CoinAskDialog::initWithRate(const CoinRateMast* coinRate)
{
    if (coinRate == nullptr)
        return false;
    // Set before the base init, so that the button list can already rely on it: canPay is false
    // while rate is null, and the OK entry would be left out.
    rate = coinRate;
    if (!BaseDialog::init())
        return false;
    anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_coin_ask_2") : nullptr;
    if (body != nullptr) {
        // An OK that is no button would look like one that does nothing.
        body->setPartVisible("button_common_ok_1", canPay());
        CommonUtil::addNumberSprite(body->getPartPlayer("num_set_right_num_6digit_1"), rate->coin, kNumberStyle);
        CommonUtil::setDigitPartNumber(
            body->getPartPlayer("num_set_ruby_num_set_2"), rate->ruby, "num_set_right_num_%ddigit_1", kNumberStyle);
    }
    return true;
}

// Uses the same test as the visibility set in initWithRate, so the OK part and its button entry go
// together.
void CoinAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    if (canPay())
        entries.push_back({ "dlg_coin_ask_2", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_coin_ask_2", "button_common_cancel_2", RESULT_CANCEL });
}

// Having exactly the price is enough: 10 spendable rubies pay for a rate of 10, 9 do not. Without
// player data 0 rubies are spendable.
bool CoinAskDialog::canPay() const
{
    return rate != nullptr && spendableRuby() >= rate->ruby;
}

CoinBoughtDialog* CoinBoughtDialog::create(const CoinRateMast* rate)
{
    return makeDialogWith<CoinBoughtDialog>([rate](CoinBoughtDialog* dialog) { return dialog->initWithRate(rate); });
}

// The event goes out only after the rate and the base init have passed, so a notice that could not
// be built announces no coins. A missing body part does not hold it back.
bool CoinBoughtDialog::initWithRate(const CoinRateMast* rate)
{
    if (rate == nullptr || !BaseDialog::init())
        return false;
    if (anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_coin_bought") : nullptr)
        CommonUtil::addNumberSprite(body->getPartPlayer("num_set_right_num_6digit_1"), rate->coin, kNumberStyle);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_PlayGetCoin");
    return true;
}

void CoinBoughtDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_coin_bought", "button_common_ok_1", RESULT_OK });
}

// --- The lack flow ----------------------------------------------------------------------------------

void CoinLackDialog::doCoinLack(
    BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel)
{
    // Refused before anything opens, and neither action runs. Only onCancel may be empty.
    if (window == nullptr || !onBuy) {
        engine::log("CoinLackDialog: no window or nothing to do after a purchase; the shop is not offered");
        return;
    }
    // Passes a function that creates the shop, not a finished dialog, so none is built here. A
    // result other than OK or cancel runs neither action.
    window->openShopDialog([] { return CoinShopDialog::create(); },
        [onBuy, onCancel](EResultCode result) {
            if (result == RESULT_OK)
                onBuy();
            else if (result == RESULT_CANCEL && onCancel)
                onCancel();
        },
        false);
}
