/*
 * Builds the dialogs shown before a draw is bought. For the main one, a commodity id becomes
 * master data, which together with the gacha's type and style gives a layout name and an inner
 * part name; prices and buttons are then filled into that inner part. The names have to be known
 * before the base init, because getAnimationName() returns the stored layout. An init that finds
 * no player or inner part returns false. The box confirmation has one fixed layout, and the
 * point-lack dialog picks between two by gacha type.
 */
#include "game/features/gacha/GachaConfirmDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/gacha/GachaColors.h"
#include "game/features/gacha/GachaDetail.h"
#include "game/features/gacha/GachaServices.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiRoles.h"

namespace {

// The gacha type that uses the plain ruby and point layouts; with price kinds 0 and 20, every
// other type uses the event layouts.
constexpr int kCharacterGacha = 1;
constexpr int kFirstSpotlightStyle = 6;
using gacha::kTextColor;

const CommodityMast* findCommodity(int commodityId)
{
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    return commodities != nullptr ? commodities->getCommodityMast(commodityId) : nullptr;
}

// Price and sale price in the holder of the plain price and the holder of both.
void showPrice(anim::Player* inner, const std::string& plainPart, int price, int salePrice, bool sale)
{
    // For "num_set_coin_num_set_2" the sale holder is "num_set_coin_num_set_2_sale_1". One of the
    // pair is hidden and the other shown, and only the shown one gets numbers.
    const std::string salePart = plainPart + "_sale_1";
    inner->setPartVisible(sale ? plainPart : salePart, false);
    inner->setPartVisible(sale ? salePart : plainPart, true);
    if (sale)
        CommonUtil::setShopPriceNumbers(inner->getPartPlayer(salePart), price, salePrice);
    else
        CommonUtil::setDigitPartNumber(inner->getPartPlayer(plainPart), price, "num_set_right_num_%ddigit_1", 4);
}

// The OK button a tutorial points at: the one of the named form; a layout that does not show
// that form points at its own OK, so that the guide never shows a hole where no button is.
anim::CustomSprite* focusedOk(anim::Player* dialog, const char* named, const std::string& own, int& sizeIndex)
{
    // Set before the first return, so the caller gets a size even when no button is found.
    sizeIndex = 1;
    if (dialog == nullptr)
        return nullptr;
    // The named form is tried first. Both names can be equal, as in a character gacha's point
    // draw, and the second pass then repeats the first.
    for (const std::string& holder : { std::string(named), own }) {
        anim::CustomSprite* part = dialog->getPart(holder);
        anim::Player* inner = dialog->getPartPlayer(holder);
        if (part != nullptr && part->isVisible() && inner != nullptr)
            if (anim::CustomSprite* ok = inner->getPart("button_common_ok_1"))
                return ok;
    }
    return nullptr;
}

} // namespace

// --- GachaConfirmDialog --------------------------------------------------------------------------

GachaConfirmDialog* GachaConfirmDialog::create(int commodityId, bool sale, bool tenDraw, int gachaId)
{
    return makeDialogWith<GachaConfirmDialog>([&](GachaConfirmDialog* dialog) {
        return dialog->initWithCommodity(commodityId, sale, tenDraw, gachaId);
    });
}

GachaConfirmDialog* GachaConfirmDialog::createForStartGacha(int commodityId, bool sale, int gachaId, int quroId)
{
    return makeDialogWith<GachaConfirmDialog>([&](GachaConfirmDialog* dialog) {
        return dialog->initWithBeginnerCommodity(commodityId, sale, gachaId, quroId);
    });
}

anim::CustomSprite* GachaConfirmDialog::getTutorialFocusPart(int, int& sizeIndex)
{
    return focusedOk(player, "dlg_gacha_dlg_gacha_gachapo_1", _inner, sizeIndex);
}

// Maps a purchase to its layout without touching any member. The beginner check comes before the
// null check, so the start gacha gets its names even for an unknown commodity. Empty names mean
// that no layout fits, which initWithCommodity() takes as a refusal.
GachaConfirmDialog::Names GachaConfirmDialog::namesFor(const CommodityMast* commodity, int gachaType, bool tenDraw,
    bool beginner, int eventStyle, int spotlightStyle)
{
    if (beginner)
        return { "dlg_gacha_beginner_ruby_1", "dlg_gacha_dlg_beginner_ruby_1" };
    if (commodity == nullptr)
        return {};
    // Styles 1 to 3 become the letters a to c: a ten draw of price kind 0 with style 2 gives
    // "dlg_gacha_event_b_ruby_10".
    const char letter = eventStyle >= 1 && eventStyle <= 3 ? static_cast<char>('a' + eventStyle - 1) : ' ';
    const std::string event = std::string("dlg_gacha_event_") + letter;
    switch (commodity->priceType) {
    case 0:
        if (gachaType == kCharacterGacha)
            return tenDraw ? Names { "dlg_gacha_ruby_10", "dlg_gacha_dlg_gacha_ruby_10" }
                           : Names { "dlg_gacha_ruby", "dlg_gacha_dlg_gacha_ruby_1" };
        return tenDraw ? Names { event + "_ruby_10", event + "_ruby_10" } : Names { event + "_ruby", event + "_ruby" };
    case 1:
        // Style 6 takes the a layout and any other style the b layout, including the 5 passed in
        // when there is no gacha data.
        if (spotlightStyle == kFirstSpotlightStyle)
            return { "dlg_gacha_spotlight_a_ruby", "dlg_gacha_dlg_spotlight_a" };
        return { "dlg_gacha_spotlight_b_ruby", "dlg_gacha_dlg_spotlight_b" };
    case 10:
        return { "dlg_gacha_coin", "dlg_gacha_dlg_gacha_coin_1" };
    case 20:
        if (gachaType == kCharacterGacha)
            return { "dlg_gacha_gachapo", "dlg_gacha_dlg_gacha_gachapo_1" };
        return { event + "_gachapo", event + "_gacahpo" };
    default:
        return {};
    }
}

bool GachaConfirmDialog::initWithBeginnerCommodity(int commodityId, bool sale, int gachaId, int quroId)
{
    // Both members are set before the shared init, which reads _beginner to choose the layout and
    // again to choose what to fill in. The true passed for tenDraw does not affect the names,
    // since the beginner case returns before looking at it.
    _quroId = quroId;
    _beginner = true;
    return initWithCommodity(commodityId, sale, true, gachaId);
}

bool GachaConfirmDialog::initWithCommodity(int commodityId, bool sale, bool tenDraw, int gachaId)
{
    _gachaId = gachaId;
    _tenDraw = tenDraw;
    _commodity = findCommodity(commodityId);
    const GachaInfo* gacha = GachaInfo::getInstance();
    const GachaLineupData* lineup = gacha != nullptr ? gacha->findLineupData(gachaId) : nullptr;
    // A gacha without lineup data counts as type 0, and so not as a character gacha.
    const int type = lineup != nullptr ? lineup->gachaType : 0;
    const Names names = namesFor(_commodity, type, tenDraw, _beginner,
        gacha != nullptr ? gacha->getEventGachaStyle(gachaId) : 0,
        gacha != nullptr ? gacha->getSpotlightGachaStyle(gachaId) : 5);
    // A price kind without a layout would leave the dialog without buttons: refuse it.
    if (names.layout.empty())
        return false;
    // BaseDialog::init() must find the layout name in place, as getAnimationName() returns
    // _layout. The player is used only after that call.
    _layout = names.layout;
    _inner = names.inner;
    if (!BaseDialog::init() || player == nullptr)
        return false;
    anim::Player* inner = player->getPartPlayer(_inner);
    if (inner == nullptr)
        return false;
    // Only the beginner form can get here without a commodity, and it then shows a price of 0.
    const int price = _commodity != nullptr ? _commodity->price : 0;
    if (_beginner) {
        CommonUtil::setQuroPicture(player, _quroId);
        const QuroInfo* quros = QuroInfo::getInstance();
        if (const QuroMast* quro = quros != nullptr ? quros->quroMastMap.find(_quroId) : nullptr)
            CommonUtil::setTwoLineName(inner->getPartPlayer("gacha_name_gacha_name_1"), quro->quroName,
                quro->productionName, "ui_dummy_systemfont_name1");
        // The score badge is filled only where the layout has one. calcScore() also writes the
        // bonus and the level, which are not shown here.
        if (player->getPart("badge_max_score") != nullptr && quros != nullptr) {
            int32_t bonus = 0;
            int32_t level = 0;
            const int score = quros->calcScore(bonus, level, _quroId);
            if (anim::Player* badge = player->getPartPlayer("badge_max_score"))
                CommonUtil::addDigitNumberSprite(badge->getPartPlayer("num_badge_max_score"), score, 6);
        }
        const int quroId = _quroId;
        // Taps are ignored while this dialog is not the active one, for instance while the detail
        // dialog it opened lies on top.
        makeButton(player, "button_zqlist_quro_detail_1", [this, quroId](anim::CustomSprite*) {
            if (isActive())
                gacha::openQuroDetail(this, quroId);
        });
        CommonUtil::addNumberSprite(inner->getPartPlayer("num_set_right_num_2digit_1"), price, 4);
        showRubyCounts(inner);
        // Rewrites the ruby counts when the total changes while the dialog is open. The callback
        // looks the inner part up again at each event instead of keeping the pointer, and it
        // captures this, so the listener must not outlive the dialog.
        _events.addListenerWithFlag(
            "event_UpdateRuby",
            [this](engine::EventCustom*) {
                if (anim::Player* current = player != nullptr ? player->getPartPlayer(_inner) : nullptr)
                    showRubyCounts(current);
            },
            false);
    } else {
        // _commodity is not null here: outside the beginner form a null commodity gives empty
        // names, and those were refused above.
        switch (_commodity->priceType) {
        case 20:
            CommonUtil::setDigitPartNumber(
                inner->getPartPlayer("num_set_gachapo_num_set_1"), price, "num_set_right_num_%ddigit_1", 4);
            break;
        case 10:
            showPrice(inner, "num_set_coin_num_set_2", price, _commodity->discountPrice, sale);
            break;
        case 0: {
            // For this kind the master price is that of one draw, so a ten draw multiplies both
            // prices: 5 with a sale price of 3 shows 50 and 30. The other kinds show the price as
            // stored.
            const int times = tenDraw ? 10 : 1;
            showPrice(inner, "num_set_ruby_num_set_2", price * times, _commodity->discountPrice * times, sale);
            break;
        }
        case 1:
            CommonUtil::addNumberSprite(inner->getPartPlayer("num_set_right_num_3digit_1"), price, 4);
            showRubyCounts(inner);
            break;
        // namesFor() refuses the other kinds earlier, so a price kind added there needs a case
        // here as well.
        default:
            return false;
        }
    }
    // The buttons sit in an inner part that varies with the layout, so they are made here, once
    // its name is known, and not through getDialogButtons().
    makeButtonWithResultCode(inner, "button_common_ok_1", RESULT_OK);
    makeButtonWithResultCode(inner, "button_common_cancel_1", RESULT_CANCEL);
    return true;
}

// Used by the beginner form and by price kind 1, on opening; the beginner form calls it again on
// each ruby update. Without player data the labels are left as they are.
void GachaConfirmDialog::showRubyCounts(anim::Player* inner)
{
    const PlayerData* data = playerData();
    if (inner == nullptr || data == nullptr)
        return;
    inner->setPartLabel("ui_systemfont_1", CommonUtil::getCommaNumberStr(data->getFreeRuby()), kTextColor, 1, 1, 30.0f);
    inner->setPartLabel("ui_systemfont_2", CommonUtil::getCommaNumberStr(data->getPaidRuby()), kTextColor, 1, 1, 30.0f);
}

// --- BoxGachaConfirmDialog -----------------------------------------------------------------------

BoxGachaConfirmDialog* BoxGachaConfirmDialog::create(int commodityId, bool sale)
{
    return makeDialogWith<BoxGachaConfirmDialog>(
        [&](BoxGachaConfirmDialog* dialog) { return dialog->initWithCommodity(commodityId, sale); });
}

anim::CustomSprite* BoxGachaConfirmDialog::getTutorialFocusPart(int, int& sizeIndex)
{
    return focusedOk(player, "dlg_gacha_dlg_gacha_coin_1", "dlg_gacha_dlg_gacha_box_1", sizeIndex);
}

bool BoxGachaConfirmDialog::initWithCommodity(int commodityId, bool sale)
{
    _commodity = findCommodity(commodityId);
    // Remembers whether the sale was on when the dialog opened; the OK button compares it with the
    // state at the tap.
    _sale = sale;
    // Without its commodity the dialog has no price to confirm.
    if (_commodity == nullptr || !BaseDialog::init() || player == nullptr)
        return false;
    anim::Player* inner = player->getPartPlayer("dlg_gacha_dlg_gacha_box_1");
    if (inner == nullptr)
        return false;
    showPrice(inner, "num_set_ruby_num_set_2", _commodity->price, _commodity->discountPrice, sale);
    const GachaInfo* info = GachaInfo::getInstance();
    gacha::GachaServices* services = gacha::services();
    // Without services, gacha data or a texture for the current box, the layout keeps the picture
    // it came with.
    if (engine::Texture2D* box
        = services != nullptr && info != nullptr ? services->getBoxTexture(info->getCurrentBoxGachaId()) : nullptr)
        inner->replaceCellMapTexture("ui_dummy_bx", box);
    // OK does not close with a fixed code: the sale state from opening and the one now both go
    // into the check, so a sale that began meanwhile gets its own result. That is why
    // getDialogButtons() lists only the cancel button.
    makeButton(inner, "button_common_ok_1", [this](anim::CustomSprite*) {
        if (isActive())
            wndCloseWithEventCheck(this, _sale, isQuroquroKujiSale());
    });
    return true;
}

// --- GachaPointLackDialog ------------------------------------------------------------------------

GachaPointLackDialog* GachaPointLackDialog::create(int gachaId)
{
    // The id is set before init(), because the layout name depends on it.
    return makeDialogWith<GachaPointLackDialog>([gachaId](GachaPointLackDialog* dialog) {
        dialog->_gachaId = gachaId;
        return dialog->init();
    });
}

// Type 3 takes the event layout; other types and an unknown gacha take the plain one. The
// animation name and the button's holder both come from here, so they agree.
std::string GachaPointLackDialog::layoutName() const
{
    const GachaInfo* info = GachaInfo::getInstance();
    const GachaLineupData* lineup = info != nullptr ? info->findLineupData(_gachaId) : nullptr;
    return lineup != nullptr && lineup->gachaType == 3 ? "dlg_gachapo_event_not" : "dlg_gachapo_not";
}

void GachaPointLackDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The entry keeps a bare character pointer. Taken from the temporary that layoutName()
    // returns, it would dangle as soon as the statement ended, so the text is stored in the member
    // first.
    _layout = layoutName();
    entries.push_back({ _layout.c_str(), "button_common_ok_1", RESULT_OK });
}
