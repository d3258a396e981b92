/*
 * Shows what a bought pack contained. The pack's rows are added up into coins and rubies, and
 * together with the medal flag these choose one of three layouts. The body then shows the amounts,
 * and one event announces what was gained. The layout getters read the counted fields, so counting
 * has to come before the base init.
 */
#include "game/features/shop/PackBoughtDialog.h"

#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/ui/CommonUtil.h"

PackBoughtDialog* PackBoughtDialog::create(int purchaseId)
{
    return makeDialogWith<PackBoughtDialog>(
        [purchaseId](PackBoughtDialog* dialog) { return dialog->initWithPurchaseId(purchaseId); });
}

// A medal wins over the amounts. Without one, 0 coins and 50 rubies give RubiesOnly, while 3000
// coins and 50 rubies, or an empty pack, give Normal.
PackBoughtDialog::Variant PackBoughtDialog::getVariant() const
{
    if (medal)
        return Variant::Medal;
    return coin == 0 && ruby > 0 ? Variant::RubiesOnly : Variant::Normal;
}

std::string PackBoughtDialog::getAnimationName() const
{
    switch (getVariant()) {
    case Variant::Medal:
        return "dlg_otoku_bought_medal";
    case Variant::RubiesOnly:
        return "dlg_otoku_bought_only_ruby";
    case Variant::Normal:
        break;
    }
    return "dlg_otoku_bought_normal";
}

// Follows the same variant as getAnimationName, so body and layout match. The OK button is looked
// up under this part too.
const char* PackBoughtDialog::getBodyPartName() const
{
    switch (getVariant()) {
    case Variant::Medal:
        return "otoku_bought_medal";
    case Variant::RubiesOnly:
        return "otoku_bough_only_ruby";
    case Variant::Normal:
        break;
    }
    return "otoku_bought_normal";
}

void PackBoughtDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ getBodyPartName(), "button_common_ok_1", RESULT_OK });
}

bool PackBoughtDialog::initWithPurchaseId(int purchaseId)
{
    // The description depends on the contents, so they are counted first.
    medal = false;
    // Amounts of the same kind add up: rows 501 with 1000 and 511 with 500 make 1500 coins. Rows
    // with other ids are left out, and without product info both stay 0.
    coin = ruby = 0;
    if (const PurchaseProductInfo* info = PurchaseProductInfo::getInstance()) {
        medal = info->hasMedal(purchaseId);
        for (const PackPurchaseProductCommodityMast* row : info->getPackCommodityList(purchaseId)) {
            if (row->commodityId == 501 || row->commodityId == 511)
                coin += row->amount;
            else if (row->commodityId == 502 || row->commodityId == 512)
                ruby += row->amount;
        }
    }
    if (!BaseDialog::init())
        return false;
    anim::Player* body = player != nullptr ? player->getPartPlayer(getBodyPartName()) : nullptr;
    if (body == nullptr)
        return true;
    // An amount of 0 hides the icon along with the number, so no "0" is shown.
    if (coin <= 0) {
        body->setPartVisible("ui_icon_coin", false);
        body->setPartVisible("num_set_right_num_6digit_1", false);
    } else if (anim::Player* number = body->getPartPlayer("num_set_right_num_6digit_1")) {
        CommonUtil::addNumberSprite(number, coin, 4);
    }
    if (ruby <= 0) {
        body->setPartVisible("ui_icon_ruby", false);
        body->setPartVisible("num_set_right_num_3digit_1", false);
    } else if (anim::Player* number = body->getPartPlayer("num_set_right_num_3digit_1")) {
        CommonUtil::addNumberSprite(number, ruby, 4);
    }
    // At most one event is sent, with its own name when both kinds were gained. A pack with
    // neither, such as one with only a medal, sends none.
    const char* event = nullptr;
    if (coin > 0 && ruby > 0)
        event = "event_PlayGetRubyAndCoin";
    else if (coin > 0)
        event = "event_PlayGetCoin";
    else if (ruby > 0)
        event = "event_PlayGetRuby";
    if (event != nullptr)
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    return true;
}
