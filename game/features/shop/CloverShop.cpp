/*
 * Runs the clover purchase: a shop with two lines, a confirmation for each, and the notices that
 * follow a purchase or refuse it. A tap goes through checkAndDoProc and the clover count check to
 * a confirmation, whose OK tests the cost, repeats both steps and sends the request. The bought
 * notice then opens; closing it closes the confirmation with RESULT_OK, and the shop closes on
 * that result in turn. Whether a line is on sale is decided once, when the shop is built, and
 * handed on to the confirmation's prices and the request.
 */
#include "game/features/shop/CloverShop.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/shop/MaintenanceBeforeDialog.h"
#include "game/features/shop/RubyShop.h"
#include "game/features/shop/ShopText.h"
#include "game/master/CommodityMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

namespace {

using shoptext::kNumberStyle;
constexpr EResultCode kFriendSearch = static_cast<EResultCode>(201);
constexpr int64_t kMinuteMs = 60000;
const engine::Color3B kTimeColor(124, 97, 74);

// Whole minutes, a begun one counted: the notice never says 0 while the clovers still run.
int minutesLeft(int64_t endMs, int64_t nowMs)
{
    const int64_t left = endMs - nowMs;
    // Adding 59999 before the division rounds up: 1 ms left gives 1, 60000 gives 1 and 60001 gives
    // 2. An end already reached gives 0, never a negative count.
    return left <= 0 ? 0 : static_cast<int>((left + kMinuteMs - 1) / kMinuteMs);
}

const CommodityMast* commodity(int id)
{
    // Null without the commodity data or the row. Callers cope with that: the number is left off,
    // or the confirmation's price falls back to 0.
    const CommodityInfo* info = CommodityInfo::getInstance();
    return info != nullptr ? info->getCommodityMast(id) : nullptr;
}

} // namespace

// --- The base ---------------------------------------------------------------------------------------

void CloverBaseDialog::checkCloverNumAtBuyingClover(
    ECommodity id, const std::function<void()>& onPass, const std::function<void()>& onError)
{
    const PlayerData* data = shoptext::player();
    // Only the counted clover is refused, and only while the player holds at least one; the
    // unlimited one passes at any count, and so does a purchase without player data. On refusal
    // onPass never runs, and onError waits until the error dialog is closed, whatever its result.
    if (id == COMMODITY_CLOVER && data != nullptr && data->getClover() >= 1) {
        openDialogOnTop(CloverBuyErrorDialog::create(), [onError](EResultCode) {
            if (onError)
                onError();
        });
        return;
    }
    if (onPass)
        onPass();
}

void CloverNoticeDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ _layout, "button_common_ok_1", RESULT_OK });
}

// --- The shop ---------------------------------------------------------------------------------------

CloverShopDialog* CloverShopDialog::create()
{
    return makeDialog<CloverShopDialog>();
}

void CloverShopDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool CloverShopDialog::isOnSale(ECommodity id, bool saleRuns, int campaignType)
{
    // Tested before the type, because init passes type 0 when no sale runs, and 0 would otherwise
    // put both lines on sale.
    if (!saleRuns)
        return false;
    // Type 0 covers both lines, 1 the clover alone and 2 the other line alone; any further type
    // leaves both at the normal price.
    if (id == COMMODITY_CLOVER)
        return campaignType == 0 || campaignType == 1;
    return campaignType == 0 || campaignType == 2;
}

bool CloverShopDialog::init()
{
    if (!BaseDialog::init())
        return false;
    storeCurrentSaleEvent();
    // A missing player does not fail the dialog; it is still created, without the buttons set up
    // below.
    if (player == nullptr)
        return true;
    const GameInfo* game = GameInfo::getInstance();
    const SaleEventData* sale = game != nullptr ? game->getActiveSaleEvent(getSaleTargetType()) : nullptr;
    CommonUtil::setSaleShopBanner(
        player->getPartPlayer("dlg_clover_shop_dlg_clover_sho_1"), getSaleTargetType(), false, nullptr);

    // Made without an action and disabled at once, so the button does nothing when touched.
    makeButton(player, "button_video_video_1", nullptr);
    player->setButtonEnabled("button_video_video_1", false);
    makeButton(player, "button_all_ask_friend_1", [this](anim::CustomSprite*) { openFriendAskDialog(); });

    struct Line {
        ECommodity id;
        const char* normal;
        const char* onSale;
    };
    // Each line has two buttons in the layout, of which one is used. With campaign type 2 the
    // clover shows "button_num_ruby_change_2" and the unlimited line
    // "button_num_ruby_change_sale_2"; the other button of each pair is hidden and gets neither
    // action nor numbers.
    for (const Line& line : { Line { COMMODITY_CLOVER, "button_num_ruby_change_2", "button_num_ruby_change_sale_1" },
             Line { COMMODITY_UNLIMITED_CLOVER, "button_num_ruby_change_3", "button_num_ruby_change_sale_2" } }) {
        const bool onSale = isOnSale(line.id, sale != nullptr, sale != nullptr ? sale->getCampaignType() : 0);
        const char* shown = onSale ? line.onSale : line.normal;
        player->setPartVisible(onSale ? line.normal : line.onSale, false);
        // Copied out because line refers to a list that ends with the loop, while the button's
        // handler runs much later.
        const ECommodity id = line.id;
        makeButton(player, shown, [this, id, onSale](anim::CustomSprite*) { openConfirmDialog(id, onSale); });
        const CommodityMast* row = commodity(id);
        anim::Player* button = player->getPartPlayer(shown);
        if (row != nullptr && button != nullptr) {
            // The normal price appears on both kinds of button; the sale button adds the
            // discounted one beside it.
            CommonUtil::addNumberSprite(button->getPartPlayer("num_set_right_num_2digit_1"), row->price, kNumberStyle);
            if (onSale)
                CommonUtil::addNumberSprite(
                    button->getPartPlayer("num_shop_sale_2digit_1"), row->discountPrice, kNumberStyle);
        }
    }
    // The two offer buttons exclude each other, so exactly one of them is set visible.
    const bool offer = uirole::saleEvents().isOfferWallEventHeld();
    player->setPartVisible("button_offer_offer_sale_1", offer);
    player->setPartVisible("button_offer_offer_1", !offer);
    return true;
}

void CloverShopDialog::openFriendAskDialog()
{
    if (!isActive())
        return;
    // A friend search ends the shop too, with the same result, so that whoever opened the shop can
    // act on it. After any other result the shop stays open.
    openDialogOnTop(createFeatureDialog("FriendAskDialog"), [this](EResultCode result) {
        if (result == kFriendSearch)
            close(kFriendSearch);
    });
}

void CloverShopDialog::openConfirmDialog(ECommodity id, bool discount)
{
    if (!isActive())
        return;
    // The choice of dialog sits inside the step handed over, so the clover count and the
    // maintenance notices are read when that step runs, not when the button is tapped.
    checkAndDoProc(
        this,
        [this, id, discount] {
            // Shared by the confirmations and the maintenance dialog: OK and reopen close the shop
            // with the same result, while a cancel returns the player to it.
            auto closed = [this](EResultCode result) {
                if (result == RESULT_OK || result == RESULT_REOPEN)
                    close(result);
            };
            // Only prepared here; nothing opens before the clover check below has passed. The
            // lambdas copy closed, since that local is gone by the time a dialog ends.
            std::function<void()> opener;
            if (id == COMMODITY_CLOVER) {
                opener
                    = [this, discount, closed] { openDialogOnTop(CloverBuyConfirmDialog::create(discount), closed); };
            } else if (id == COMMODITY_UNLIMITED_CLOVER) {
                opener = [this, discount, closed] {
                    const NoticeInfo* notices = NoticeInfo::getInstance();
                    // With maintenance due within the item's time, the warning opens in place of
                    // the confirmation, so this tap leads to no purchase request from here.
                    if (notices != nullptr && notices->isMaintenanceWithinItemTime(COMMODITY_UNLIMITED_CLOVER))
                        openDialogOnTop(MaintenanceBeforeDialog::create(), closed);
                    else
                        openDialogOnTop(CloverBuyEndlessConfirmDialog::create(discount), closed);
                };
            } else {
                return;
            }
            // No onError: after a refusal the shop simply stays open, unlike the confirmation,
            // which closes itself.
            checkCloverNumAtBuyingClover(id, opener, nullptr);
        },
        false);
}

// --- The confirmations ------------------------------------------------------------------------------

bool CloverBuyConfirmBaseDialog::initWithDiscountFlg(bool discount)
{
    discountFlg = discount;
    // Kept before the set-up, which reads the buttons.
    _bodyPart = getDialogPartName();
    if (!BaseDialog::init())
        return false;
    storeCurrentSaleEvent();
    anim::Player* body = player != nullptr ? player->getPartPlayer(getDialogPartName()) : nullptr;
    // Without the body part the dialog still opens, but with no OK handler and no price.
    if (body == nullptr)
        return true;
    makeButton(body, "button_common_ok_1", [this](anim::CustomSprite* sender) { onClickOK(sender); });
    const CommodityMast* row = commodity(getCommodityId());
    const int price = row != nullptr ? row->price : 0;
    // The layout holds a part for each price style. The one in use is filled and the other hidden,
    // or both would show at once.
    if (discountFlg) {
        CommonUtil::setShopPriceNumbers(
            body->getPartPlayer("num_set_ruby_num_set_2_sale_1"), price, row != nullptr ? row->discountPrice : 0);
        body->setPartVisible("num_set_ruby_num_set_2", false);
    } else {
        CommonUtil::setDigitPartNumber(
            body->getPartPlayer("num_set_ruby_num_set_2"), price, "num_set_right_num_%ddigit_1", kNumberStyle);
        body->setPartVisible("num_set_ruby_num_set_2_sale_1", false);
    }
    return true;
}

void CloverBuyConfirmBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // A raw pointer is handed out, so the text has to live in a member and stay unchanged while
    // the entries are in use.
    entries.push_back({ _bodyPart.c_str(), "button_common_cancel_2", RESULT_CANCEL });
}

void CloverBuyConfirmBaseDialog::onClickOK(anim::CustomSprite*)
{
    if (!isActive())
        return;
    const CommodityInfo* info = CommodityInfo::getInstance();
    // The cost is tested with the same flag the request sends, so both speak of the same price.
    // Missing commodity data takes the same way out as too few rubies: the lack dialog, and no
    // request.
    if (info == nullptr || !info->canAfford(getCommodityId(), discountFlg)) {
        RubyLackDialog::doRubyLack(this, nullptr, nullptr);
        return;
    }
    // Repeats the shop's check, as the clover count may have risen while this dialog was open. A
    // refusal here closes the confirmation with RESULT_OK, which makes the shop close as well.
    checkCloverNumAtBuyingClover(
        getCommodityId(),
        [this] {
            checkAndDoProc(
                this,
                [this] {
                    // The first function sends the request, the second opens the notice after the
                    // purchase. Which notice that is depends on the subclass, so both items share
                    // this whole path.
                    shoptext::sendPurchase(
                        this, _alive,
                        [this](HttpInfo& http, const HttpInfo::Callback& onAnswer) {
                            http.reqBuyCommodity(onAnswer, getCommodityId(), discountFlg);
                        },
                        [this] { openCloverBoughtDialog(); });
                },
                false);
        },
        [this] { close(RESULT_OK); });
}

void CloverBuyConfirmBaseDialog::openNotice(BaseDialog* notice)
{
    // The notice's own result does not matter: any end of it closes the confirmation with
    // RESULT_OK, and the shop's handler then closes the shop.
    openDialogOnTop(notice, [this](EResultCode) { close(RESULT_OK); });
}

CloverBuyConfirmDialog* CloverBuyConfirmDialog::create(bool discount)
{
    return makeDialogWith<CloverBuyConfirmDialog>(
        [discount](CloverBuyConfirmDialog* dialog) { return dialog->initWithDiscountFlg(discount); });
}

bool CloverBuyConfirmDialog::initWithDiscountFlg(bool discount)
{
    // The base set-up has to come first, since it builds the player and the body that the clover
    // count is written on.
    if (!CloverBuyConfirmBaseDialog::initWithDiscountFlg(discount))
        return false;
    const CommodityMast* row = commodity(COMMODITY_CLOVER);
    anim::Player* body = player != nullptr ? player->getPartPlayer(getDialogPartName()) : nullptr;
    if (row != nullptr && body != nullptr)
        CommonUtil::addNumberSprite(body->getPartPlayer("num_set_right_num_1digit_1"), row->number, kNumberStyle);
    return true;
}

void CloverBuyConfirmDialog::openCloverBoughtDialog()
{
    openNotice(CloverBoughtDialog::create());
}

CloverBuyEndlessConfirmDialog* CloverBuyEndlessConfirmDialog::create(bool discount)
{
    return makeDialogWith<CloverBuyEndlessConfirmDialog>(
        [discount](CloverBuyEndlessConfirmDialog* dialog) { return dialog->initWithDiscountFlg(discount); });
}

void CloverBuyEndlessConfirmDialog::openCloverBoughtDialog()
{
    openNotice(CloverBoughtEndlessDialog::create());
}

// --- The notices ------------------------------------------------------------------------------------

CloverBoughtDialog* CloverBoughtDialog::create()
{
    return makeDialog<CloverBoughtDialog>();
}

bool CloverBoughtDialog::init()
{
    if (!BaseDialog::init())
        return false;
    const CommodityMast* row = commodity(COMMODITY_CLOVER);
    anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_clover_bought") : nullptr;
    if (row != nullptr && body != nullptr)
        CommonUtil::addNumberSprite(body->getPartPlayer("num_set_right_num_1digit_1"), row->number, kNumberStyle);
    // Sent even if the count above could not be shown. Only this notice sends it; the unlimited
    // one does not.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_PlayGetClover");
    return true;
}

CloverBoughtEndlessDialog* CloverBoughtEndlessDialog::create()
{
    return makeDialog<CloverBoughtEndlessDialog>();
}

bool CloverBoughtEndlessDialog::init()
{
    if (!CloverNoticeDialog::init())
        return false;
    // Called once directly so the time is there from the start; the scheduled updates then keep it
    // current.
    showTimeLeft();
    scheduleUpdate();
    return true;
}

void CloverBoughtEndlessDialog::update(float dt)
{
    CloverNoticeDialog::update(dt);
    showTimeLeft();
}

void CloverBoughtEndlessDialog::showTimeLeft()
{
    const PlayerData* data = shoptext::player();
    const ApiSessionHost* host = ClientState::sessionHost();
    anim::Player* layout = player != nullptr ? player->getPartPlayer(_layout) : nullptr;
    // Leaves _shownMinutes untouched, so the next update tries again once everything is there.
    if (data == nullptr || host == nullptr || layout == nullptr)
        return;
    const int minutes = minutesLeft(data->getUnlimitedCloverEndTime(), host->getServerTime());
    // This runs on every update, but the label is rewritten only when the minute changes: from
    // 120000 down to 60001 ms left the count stays 2 and no text is built.
    if (minutes == _shownMinutes)
        return;
    _shownMinutes = minutes;
    // Both times are in milliseconds and the current one is the server's, so the device's clock
    // has no part in the minutes shown.
    layout->setPartLabel("ui_systemfont_time",
        uitext::format(uirole::textSource().getText("LS_TEXT_CLOVER_ENDLESS_LEFT"), { uitext::FormatArg(minutes) }),
        kTimeColor, 1, 1, 30);
}

CloverBuyErrorDialog* CloverBuyErrorDialog::create()
{
    return makeDialog<CloverBuyErrorDialog>();
}
