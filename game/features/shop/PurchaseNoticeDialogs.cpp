/*
 * Builds the recovery notices on one shared set-up, which adds a single extra button whose parent,
 * part and action come from the concrete dialog, and a special shop with a running countdown. The
 * shop copies the reported shop entries at set-up. After that its frame update recomputes the time
 * left from the server clock about once a second, so the number on screen is never counted down by
 * itself.
 */
#include "game/features/shop/PurchaseNoticeDialogs.h"

#include "anim/Player.h"
#include "game/api/NoticeInfo.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <cmath>
#include <cstdio>

namespace {

// A setting: the game's web host; the inquiry page's path is fixed.
constexpr const char* kInquiryPage = "https://zq2.example/inquiry_arcade/index.php";

} // namespace

// --- The recovery notices ---------------------------------------------------------------------------

bool RecoveryPurchaseBaseDialog::init()
{
    (void)BaseDialog::init();
    // The base result is dropped on purpose, so a notice still opens when its art is missing; the
    // null checks here then just leave the extra button out.
    anim::Player* parent = player != nullptr ? player->getPartPlayer(extraButtonParent()) : nullptr;
    if (parent != nullptr)
        makeButton(parent, extraButtonPart(), [this](anim::CustomSprite*) {
            // A tap counts only while the dialog is active, so the action can't run from a dialog
            // that no longer takes input.
            if (isActive())
                onExtraButton();
        });
    return true;
}

std::string RecoveryPurchaseBaseDialog::inquiryPageUrl()
{
    return kInquiryPage + CommonUtil::makeUserInfoParameters();
}

void RecoveryPurchaseBaseDialog::openInquiryPage()
{
    uirole::platformBridge().openUrl(inquiryPageUrl());
}

RecoveryPurchase_1_Dialog* RecoveryPurchase_1_Dialog::create()
{
    return makeDialog<RecoveryPurchase_1_Dialog>();
}

void RecoveryPurchase_1_Dialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

RecoveryPurchase_2_Dialog* RecoveryPurchase_2_Dialog::create()
{
    return makeDialog<RecoveryPurchase_2_Dialog>();
}

void RecoveryPurchase_2_Dialog::onExtraButton()
{
    uirole::appFlow().goToTitle();
}

RecoveryPurchase_3_Dialog* RecoveryPurchase_3_Dialog::create()
{
    return makeDialog<RecoveryPurchase_3_Dialog>();
}

void RecoveryPurchase_3_Dialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

// --- The special shop -------------------------------------------------------------------------------

RubyDoduzudaDialog* RubyDoduzudaDialog::create(int64_t endTime, bool super)
{
    return makeDialogWith<RubyDoduzudaDialog>(
        [endTime, super](RubyDoduzudaDialog* dialog) { return dialog->initWithEndTime(endTime, super); });
}

bool RubyDoduzudaDialog::initWithEndTime(int64_t end, bool super)
{
    // Both fields are set before the base set-up because superShop picks the art pack and
    // animation names, and the layout lookup below uses the same name.
    endTime = end;
    superShop = super;
    if (!BaseDialog::init())
        return false;
    // The special shops the last answers reported are what the shop has to offer.
    entries.clear();
    if (const NoticeInfo* notices = NoticeInfo::getInstance())
        for (const auto& [type, shop] : notices->getDoduzudaShops())
            entries.push_back(shop);
    anim::Player* layout = player != nullptr ? player->getPartPlayer(getAnimationName()) : nullptr;
    if (anim::Player* host = layout != nullptr ? layout->getPartPlayer(kCountdownPart) : nullptr) {
        countdown = CommonUtil::addNumberSprite(host, 0, kCountdownStyle);
        if (countdown != nullptr)
            countdown->minDigits = 6;
    }
    // Called once here so the right time shows at once instead of after the first second of
    // updates.
    refreshCountdown();
    scheduleUpdate();
    return true;
}

int RubyDoduzudaDialog::setNumberInDigitPart(anim::Player* player, const char* format, int value, int style)
{
    if (player == nullptr)
        return 0;
    CommonUtil::hidePartRange(player, format, 1, 4);
    // The digit count is floor(log10) + 1: 250 gives 2.39, so 3. Zero and negative values skip the
    // logarithm, which has no result for them, and use the two-digit part. The value must stay at
    // or below 9999, as only parts 1 to 4 are hidden beforehand.
    const int digits = value > 0 ? static_cast<int>(std::floor(std::log10(static_cast<double>(value)))) + 1 : 2;
    char name[64];
    std::snprintf(name, sizeof name, format, digits);
    player->setPartVisible(name, true);
    CommonUtil::addNumberSprite(player->getPartPlayer(name), value, style);
    return digits;
}

int RubyDoduzudaDialog::countdownValue(int64_t endTimeMs, int64_t nowMs)
{
    const int64_t left = endTimeMs - nowMs;
    // Milliseconds are cut, not rounded: 3,725,500 ms left is 3725 s, or 1 h 2 min 5 s, giving
    // 10205. An end already past gives 0, never a negative time.
    const int64_t seconds = left < 1000 ? 0 : left / 1000;
    return CommonUtil::secondsToHhmmss(seconds);
}

void RubyDoduzudaDialog::refreshCountdown()
{
    shownValue = countdownValue(endTime, uirole::serverClock().getServerTime());
    if (countdown != nullptr)
        countdown->setNumber(shownValue);
}

void RubyDoduzudaDialog::update(float dt)
{
    BaseDialog::update(dt);
    elapsed += dt;
    if (elapsed < 1.0f)
        return;
    // The excess over a second is dropped: frames of 0.4 s refresh at 1.2 s. No drift builds up,
    // since each refresh reads the clock anew.
    elapsed = 0;
    refreshCountdown();
}
