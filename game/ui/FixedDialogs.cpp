/*
 * Builds the small shared dialogs on one pattern. A create function runs the dialog's initialiser,
 * which sets the fields that choose its form, calls BaseDialog::init and then fills the holder
 * part with numbers, texts and extra buttons. Plain closing buttons are listed by getDialogButtons
 * with the result they give, while buttons that do more are made by hand in the initialiser. What
 * happens after a result is mostly left to whoever opened the dialog.
 */
#include "game/ui/FixedDialogs.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCUserDefault.h"
#include "engine/platform/CCApplication.h"
#include "engine/text/CCLabel.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <new>

// The holder name is asked anew on each call, so a dialog whose name depends on its fields must
// set them first. Without a player the result is null.
anim::Player* FixedDialog::getHolderPlayer()
{
    const std::string holder = getHolderPartName();
    if (player == nullptr || holder.empty())
        return player;
    return player->getPartPlayer(holder);
}

GreatFlagDialog* GreatFlagDialog::create()
{
    return makeDialog<GreatFlagDialog>();
}

std::string GreatFlagDialog::getAnimationName() const
{
    // getHolderPartName returns this same string, so animation and holder change together;
    // getDialogButtons repeats the choice and must keep the same two names.
    return uirole::appFlow().isEventMode() ? "dlg_flag_high_ev" : "dlg_flag_high";
}

void GreatFlagDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The OK stands in the holder named as the animation, not on the dialog's own player.
    entries.push_back({ uirole::appFlow().isEventMode() ? "dlg_flag_high_ev" : "dlg_flag_high", "button_common_ok_1",
        RESULT_OK });
}

UpdateDialog* UpdateDialog::create()
{
    return makeDialog<UpdateDialog>();
}

bool UpdateDialog::init()
{
    if (!BaseDialog::init())
        return false;
    // Made by hand instead of being listed in getDialogButtons, because the tap must also open the
    // store page after closing. UpdateAskDialog inherits this initialiser, and its own holder name
    // puts the button on its own form.
    makeButton(getHolderPlayer(), "button_common_ok_2", [this](anim::CustomSprite*) {
        close(RESULT_OK);
        if (engine::Application* app = engine::Application::getInstance())
            app->openURL(uirole::appFlow().getStorePageUrl());
    });
    return true;
}

UpdateAskDialog* UpdateAskDialog::create()
{
    return makeDialog<UpdateAskDialog>();
}

void UpdateAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // Only cancel is listed, since the OK button comes from UpdateDialog::init. The double
    // underscore belongs to this form's holder name; the plain update form has a single one there.
    entries.push_back({ "dlg_update_ios_dlg_update_ios__1", "button_common_cancel_2", RESULT_CANCEL });
}

EventEndDialog* EventEndDialog::create()
{
    return makeDialog<EventEndDialog>();
}

// Returns null when there is no current window or the dialog cannot be made. Nothing is shown then
// and the callback never runs, so the game does not go to the title by this path.
EventEndDialog* EventEndDialog::showErrorMessage()
{
    BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    if (window == nullptr)
        return nullptr;
    EventEndDialog* dialog = create();
    if (dialog == nullptr)
        return nullptr;
    window->addChild(dialog);
    // The result is ignored on purpose of the flow: this dialog informs and offers no choice.
    dialog->open([](EResultCode) { uirole::appFlow().goToTitle(); });
    return dialog;
}

void EventEndDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_OK });
}

ArcadeNewGachaDialog* ArcadeNewGachaDialog::create()
{
    return makeDialog<ArcadeNewGachaDialog>();
}

bool ArcadeNewGachaDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = getHolderPlayer();
    // The texts are not vital: without the holder the dialog still counts as made.
    if (holder == nullptr)
        return true;
    const uirole::TextSource& texts = uirole::textSource();
    const char* keys[]
        = { "LS_TEXT_NEW_GACHA_OPEN_TEXT1", "LS_TEXT_NEW_GACHA_OPEN_TEXT2", "LS_TEXT_NEW_GACHA_OPEN_TEXT3" };
    // Keys count from 0 and parts from 1, so i = 0 writes LS_TEXT_NEW_GACHA_OPEN_TEXT1 into
    // systemfont_1 and i = 2 writes the third text into systemfont_3.
    for (int i = 0; i < 3; ++i) {
        holder->setPartLabel(
            "systemfont_" + std::to_string(i + 1), texts.getText(keys[i]), engine::Color3B(118, 90, 67), 0, 1, 30);
    }
    return true;
}

void ArcadeNewGachaDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // This dialog does not change the screen itself; RESULT_OK tells the opener that the player
    // wants to go to the gacha.
    entries.push_back({ "dlg_gacha_open", "button_common_go_gacha", RESULT_OK });
    entries.push_back({ "dlg_gacha_open", "button_common_close2", RESULT_CANCEL });
}

ClearTicketConfirmDialog* ClearTicketConfirmDialog::create()
{
    return makeDialog<ClearTicketConfirmDialog>();
}

bool ClearTicketConfirmDialog::init()
{
    if (!BaseDialog::init())
        return false;
    if (anim::Player* holder = getHolderPlayer()) {
        makeButton(holder, "button_clear-ticket_tuto_clear_1", [this](anim::CustomSprite*) {
            // The help page opens above this dialog, which stays open, so the player can still
            // answer the question afterwards.
            openDialogOnTop(uirole::windowServices().createOptionTutorialPageDialog(23), nullptr);
        });
    }
    return true;
}

void ClearTicketConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_clear-ticket_confirm", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_clear-ticket_confirm", "button_common_cancel_1", RESULT_CANCEL });
}

BonusMaxDrinkConfirmDialog* BonusMaxDrinkConfirmDialog::create()
{
    return makeDialog<BonusMaxDrinkConfirmDialog>();
}

bool BonusMaxDrinkConfirmDialog::init()
{
    if (!BaseDialog::init())
        return false;
    if (anim::Player* holder = getHolderPlayer()) {
        makeButton(holder, "button_fes_drink_bonus_info", [this](anim::CustomSprite*) {
            anim::ResourceManager* registry = anim::ResourceManager::getInstance();
            // The explanation lies in another project than this dialog's own ui_menu_fes, so it is
            // loaded on the first tap. The key check keeps later taps from adding it again, and
            // the loading must come before the detail dialog that uses the key.
            if (!registry->isDataKeyExists("ui_menu_option"))
                registry->addData("ui/ui_menu_option.abp");
            openDialogOnTop(
                uirole::windowServices().createEventDetailDialog("ui_menu_option", "set_tuto_bonus/set_tuto_bonus"),
                nullptr);
        });
    }
    return true;
}

void BonusMaxDrinkConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* holder = "dlg_fes_drink_bonus_use_confirm";
    entries.push_back({ holder, "button_common_ok_1", RESULT_OK });
    entries.push_back({ holder, "button_common_cancel_1", RESULT_CANCEL });
}

MaintenanceDialog* MaintenanceDialog::create()
{
    return makeDialog<MaintenanceDialog>();
}

bool MaintenanceDialog::init()
{
    if (!BaseDialog::init())
        return false;
    // The tap does not close the dialog, and the news address is asked for at that moment rather
    // than when the dialog is built.
    makeButton(getHolderPlayer(), "button_all_opt_news_1", [this](anim::CustomSprite*) {
        openWithPreventRepeatTap([] { uirole::platformBridge().openInAppBrowser(uirole::appFlow().getNewsPageUrl()); });
    });
    return true;
}

void MaintenanceDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_CANCEL });
}

ReviewGuideDialog* ReviewGuideDialog::create(const std::string& url)
{
    return makeDialogWith<ReviewGuideDialog>([&url](ReviewGuideDialog* dialog) { return dialog->initWithUrl(url); });
}

bool ReviewGuideDialog::initWithUrl(const std::string& url)
{
    // Starts in step with the check box, which is also created unticked; from then on the box's
    // callback updates the field.
    doNotShowAgain = false;
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = getHolderPlayer();
    if (holder == nullptr)
        return true;
    holder->makeCheckButton(
        "button_common_check_1", "button_common_check_empty_1", false, [this](bool on) { doNotShowAgain = on; });
    // The address is captured by value because the tap comes long after create has returned, when
    // the caller's string may be gone.
    makeButton(holder, "button_all_review_1", [this, url](anim::CustomSprite*) {
        // Only once, and not while opening: a second tap would open the page again.
        if (!isActive())
            return;
        close(RESULT_OK);
        uirole::platformBridge().openUrl(url);
    });
    return true;
}

void ReviewGuideDialog::closed()
{
    FixedDialog::closed();
    // Written on every close, whether by the review button or the close button, and in both
    // states: closing with the box unticked stores false over an earlier true.
    engine::UserDefault::getInstance()->setBoolForKey(localflag::ReviewGuideDisplay, doNotShowAgain);
}

void ReviewGuideDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_CANCEL });
}

MapVideoRewardDialog* MapVideoRewardDialog::create(int kind, int count)
{
    return makeDialogWith<MapVideoRewardDialog>(
        [=](MapVideoRewardDialog* dialog) { return dialog->initWithReward(kind, count); });
}

bool MapVideoRewardDialog::initWithReward(int kind, int count)
{
    // Kind and count are set before BaseDialog::init because the animation and holder names depend
    // on the kind. Left at 0, a coin reward would get the item form.
    rewardKind = kind;
    rewardCount = count;
    if (!BaseDialog::init())
        return false;
    // This form has no item id to pass on, so the icon is asked for with id 0.
    showReward(0);
    return true;
}

void MapVideoRewardDialog::showReward(int iconId)
{
    anim::Player* holder = getHolderPlayer();
    if (holder == nullptr)
        return;
    // Coins get the six-digit number part and other kinds the three-digit one: kind 511 with count
    // 1200 goes to num_set_right_num_6digit_1.
    const char* numberPart = rewardKind == 511 ? "num_set_right_num_6digit_1" : "num_set_right_num_3digit_1";
    CommonUtil::addNumberSprite(holder->getPartPlayer(numberPart), rewardCount, 4);
    CommonUtil::setRewardIcon(holder, "ui_gifticon", rewardKind, iconId, false, false, false);
}

std::string MapVideoRewardDialog::getAnimationName() const
{
    // For kinds other than 511 the animation name ends in "item" but the holder inside it ends in
    // "ruby", so the two getters cannot share one string.
    return rewardKind == 511 ? "dlg_giftget_video_coin" : "dlg_giftget_video_item";
}

std::string MapVideoRewardDialog::getHolderPartName() const
{
    return rewardKind == 511 ? "dlg_giftget_video_coin" : "dlg_giftget_video_ruby";
}

// The choice goes by the holder name, not the kind, so GardenRewardDialog, which always names the
// ruby holder, gets its OK button there even for kind 511.
void MapVideoRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // Descriptions hold literals: pick the one naming this dialog's holder.
    const char* holder
        = getHolderPartName() == "dlg_giftget_video_coin" ? "dlg_giftget_video_coin" : "dlg_giftget_video_ruby";
    entries.push_back({ holder, "button_common_ok_1", RESULT_OK });
}

GardenRewardDialog* GardenRewardDialog::create(int kind, int count, int id)
{
    return makeDialogWith<GardenRewardDialog>(
        [=](GardenRewardDialog* dialog) { return dialog->initWithReward(kind, count, id); });
}

// Calls BaseDialog::init directly instead of the two-argument initialiser, which would draw the
// reward with icon id 0 before the real id could be used.
bool GardenRewardDialog::initWithReward(int kind, int count, int id)
{
    rewardKind = kind;
    rewardCount = count;
    rewardId = id;
    if (!BaseDialog::init())
        return false;
    showReward(id);
    return true;
}

DownloadConfirmDialog* DownloadConfirmDialog::create(long long size)
{
    return makeDialogWith<DownloadConfirmDialog>(
        [size](DownloadConfirmDialog* dialog) { return dialog->initWithSize(size); });
}

bool DownloadConfirmDialog::initWithSize(long long size)
{
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = getHolderPlayer();
    if (holder == nullptr)
        return true;
    // The text is finished first, because the font size below is fitted to it, digits of the size
    // included.
    const std::string text = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_DOWNLOAD"), { size });
    const int fontSize = CommonUtil::getFitFontSizeForPart(holder, text, 26, "ui_dummy_systemfont_1");
    engine::Label* label = CommonUtil::createLabel(
        text, engine::Vec2(0, 0.5f), engine::Color3B(124, 97, 74), static_cast<float>(fontSize));
    // The size is fitted with ui_dummy_systemfont_1, but the label hangs on systemfont_1. If no
    // label can be made, the dialog still opens with its two buttons.
    if (label != nullptr)
        holder->addChildToPart("systemfont_1", label, 0);
    return true;
}

void DownloadConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_download_dlg_download_1", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_download_dlg_download_1", "button_common_cancel_1", RESULT_CANCEL });
}

ClearTicketBuyConfirmDialog* ClearTicketBuyConfirmDialog::create()
{
    return makeDialog<ClearTicketBuyConfirmDialog>();
}

// The sale state and whether the player can pay are settled before BaseDialog::init, because the
// animation name, the holder name and the button list are all chosen from them.
bool ClearTicketBuyConfirmDialog::init()
{
    const uirole::SaleEvents& sales = uirole::saleEvents();
    onSale = sales.getActiveSaleEventId(15) != 0;
    int price = 0;
    int salePrice = 0;
    // A failed lookup sets both prices back to 0, whatever the call left in them, so the check
    // below sees no price.
    if (!sales.getCommodityPrices(2101, price, salePrice)) {
        price = 0;
        salePrice = 0;
    }
    // Without a price the ticket cannot be bought: only cancel is offered.
    affordable = price != 0 && sales.getUsableRuby() >= price;
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = getHolderPlayer();
    if (holder == nullptr)
        return true;
    CommonUtil::addNumberSprite(holder->getPartPlayer("num_set_right_num_1digit_1"), 1, 4);
    // The sale form has an additional part showing the usual price beside the sale price; the
    // other form lacks it, so it is filled only here.
    if (onSale) {
        anim::Player* salePart = holder->getPartPlayer("num_set_ruby_num_set_2_sale_1");
        CommonUtil::setDigitPartNumber(salePart, price, "num_set_right_num_%ddigit_1", 4);
        CommonUtil::setShopSaleNumber(salePart, salePrice);
    }
    CommonUtil::setDigitPartNumber(
        holder->getPartPlayer("num_set_ruby_num_set_2"), price, "num_set_right_num_%ddigit_1", 4);
    // Tells the player why there is no OK button; it shows exactly when getDialogButtons leaves
    // that button out.
    holder->setPartVisible("ui_txt_attention_clear_ticket_buy", !affordable);
    return true;
}

std::string ClearTicketBuyConfirmDialog::getAnimationName() const
{
    return onSale ? "dlg_clear-ticket_buy_sale_check" : "dlg_clear-ticket_buy_check";
}

std::string ClearTicketBuyConfirmDialog::getHolderPartName() const
{
    return onSale ? "dlg_clear-ticket_confirm_dlg_c_1" : "dlg_clear-ticket_buy_check";
}

void ClearTicketBuyConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // Must name the same part as getHolderPartName in both forms, or the buttons would be looked
    // for in the wrong place.
    const char* holder = onSale ? "dlg_clear-ticket_confirm_dlg_c_1" : "dlg_clear-ticket_buy_check";
    // With a price of 100, a player with 99 usable rubies is offered cancel alone, and one with
    // exactly 100 gets both buttons.
    if (affordable)
        entries.push_back({ holder, "button_common_ok_1", RESULT_OK });
    entries.push_back({ holder, "button_common_cancel_1", RESULT_CANCEL });
}

BonusMaxDrinkBuyConfirmDialog* BonusMaxDrinkBuyConfirmDialog::create()
{
    return makeDialog<BonusMaxDrinkBuyConfirmDialog>();
}

bool BonusMaxDrinkBuyConfirmDialog::init()
{
    // This dialog has a single form, and neither its names nor its buttons depend on the flag.
    onSale = false;
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = getHolderPlayer();
    if (holder == nullptr)
        return true;
    int price = 0;
    int salePrice = 0;
    // The sale price is fetched only because the call gives both; the dialog shows the usual one.
    // A failed lookup shows 0 and leaves the buttons as they are.
    if (!uirole::saleEvents().getCommodityPrices(2200, price, salePrice))
        price = 0;
    CommonUtil::addNumberSprite(holder->getPartPlayer("num_set_right_num_2digit_1"), 1, 4);
    CommonUtil::setDigitPartNumber(
        holder->getPartPlayer("num_set_ruby_num_set_2"), price, "num_set_right_num_%ddigit_1", 4);
    return true;
}

void BonusMaxDrinkBuyConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* holder = "dlg_fes_drink_bonus_pay_confirm";
    // The price is not compared with the player's rubies here, so RESULT_OK means only that the
    // player agreed.
    entries.push_back({ holder, "button_common_ok_1", RESULT_OK });
    entries.push_back({ holder, "button_common_cancel_1", RESULT_CANCEL });
}

BonusMaxDrinkBoughtDialog* BonusMaxDrinkBoughtDialog::create()
{
    return makeDialog<BonusMaxDrinkBoughtDialog>();
}

bool BonusMaxDrinkBoughtDialog::init()
{
    if (!BaseDialog::init())
        return false;
    // The amount is always one drink; without the holder just the number is left out, and the
    // notice still opens.
    if (anim::Player* holder = getHolderPlayer())
        CommonUtil::addNumberSprite(holder->getPartPlayer("num_set_right_num_2digit_1"), 1, 4);
    return true;
}

void BonusMaxDrinkBoughtDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_fes_drink_bonus_bought", "button_common_ok_1", RESULT_OK });
}

void registerFixedDialogs(feature::FeatureHost& host)
{
    // The factory ignores its arguments, since this notice needs none. The other dialogs here are
    // not registered, so they are opened through their own create functions; asking for one by
    // name needs an entry like this first.
    host.registerDialog(
        "EventEndDialog", [](const engine::ValueMap&) -> BaseDialog* { return EventEndDialog::create(); });
}
