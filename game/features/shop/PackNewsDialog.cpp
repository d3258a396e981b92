/*
 * Shows the news of one pack sale and remembers when it may show again. The init step looks up the
 * active sale, derives a pack kind from it, and uses that kind to decide on the end date and the
 * picture. Closing writes an end time in seconds to UserDefault under the bare sale id, and
 * isSuppressed() reads the same key, so the two must agree on key and unit. Every time used here
 * is server time, not the device clock.
 */
#include "game/features/shop/PackNewsDialog.h"

#include "anim/Player.h"
#include "engine/core/CCUserDefault.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/features/shop/PackPurchase.h"
#include "game/ui/CommonUtil.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int64_t kJapanOffset = 9 * 3600;
constexpr int64_t kDay = 86400;

// Milliseconds; the callers divide by 1000 before comparing with or storing seconds. The session
// host must already exist, as it is used without a null check.
int64_t serverTimeMs()
{
    return ClientState::sessionHost()->getServerTime();
}

} // namespace

PackNewsDialog* PackNewsDialog::create(const std::string& packSaleId, bool hideCheck)
{
    return makeDialogWith<PackNewsDialog>(
        [&](PackNewsDialog* dialog) { return dialog->initWithPackSaleId(packSaleId, hideCheck); });
}

void PackNewsDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

// Works in whole Japan days: shift to local time, cut to the day number, then shift back and add
// three days. For ms = 0, local is 32400 and day is 0, so the result is 226800, which is 00:00 on
// 4 January 1970 in Japan.
int64_t PackNewsDialog::suppressionEnd(int64_t ms)
{
    const int64_t seconds = ms / 1000;
    // Floor to the Japan day, also before the epoch.
    int64_t local = seconds + kJapanOffset;
    // Integer division rounds towards zero, so a negative local time with a remainder lands one
    // day too late until the step below corrects it.
    int64_t day = local / kDay;
    if (local % kDay < 0)
        --day;
    return day * kDay - kJapanOffset + 3 * kDay;
}

bool PackNewsDialog::isSuppressed(const std::string& id)
{
    // A sale never marked reads as "0", which lies before any present server time, so its news is
    // not held back. The comparison is strict: in the very second stored, the news may show again.
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(id.c_str(), "0");
    const long long until = std::strtoll(stored.c_str(), nullptr, 10);
    return serverTimeMs() / 1000 < until;
}

std::string PackNewsDialog::pictureOfKind(int kind, int32_t purchaseId)
{
    // The file numbers do not follow the kinds (7 takes 004, 8 takes 003), so a new kind needs its
    // own case. A kind not listed gives an empty name, and the dialog then shows no picture.
    switch (kind) {
    case 3:
        return "ui/texture/ui_otokunews_001.png";
    case 6:
        return "ui/texture/ui_otokunews_002.png";
    case 7:
        return "ui/texture/ui_otokunews_004.png";
    case 8:
        return "ui/texture/ui_otokunews_003.png";
    case 9:
        return "ui/texture/ui_otokunews_010.png";
    case 12:
        return "ui/texture/ui_otokunews_005.png";
    case 14:
        return "ui/texture/ui_otokunews_009.png";
    case 13: {
        const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        if (info == nullptr)
            return {};
        int a = 0, b = 0, c = 0;
        // The three counts are tested in a fixed order, so a pack with a = 0, b = 2 and c = 5 gets
        // picture 006: the first class present wins, not the largest.
        info->countPictureClasses(purchaseId, a, b, c);
        if (a > 0)
            return "ui/texture/ui_otokunews_007.png";
        if (b > 0)
            return "ui/texture/ui_otokunews_006.png";
        if (c > 0)
            return "ui/texture/ui_otokunews_008.png";
        return {};
    }
    default:
        return {};
    }
}

bool PackNewsDialog::initWithPackSaleId(const std::string& id, bool hideCheck)
{
    packSaleId = id;
    const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
    const PackSaleData* sale = info != nullptr ? info->findActivePackSale(id) : nullptr;
    const PackPurchaseProductMast* packRow = nullptr;
    // Stays at 5 when no active sale is found; pictureOfKind() has no case for 5, so the dialog
    // then opens without a picture.
    packKind = 5;
    if (sale != nullptr) {
        packRow = info->findPackProduct(sale->packSaleId, sale->purchaseId);
        packKind = info->getPackKind(info->getPurchaseProductMast(sale->purchaseId));
    }
    if (!BaseDialog::init())
        return false;
    anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_otokunews_event") : nullptr;
    if (body == nullptr)
        return true;
    if (packKind != 3)
        CommonUtil::setEndDate(body, sale != nullptr ? sale->endDate : 0, nullptr, 28);
    // Event packs name their picture in the event's sprite sheet; the rest by kind.
    if (packRow == nullptr || packRow->eventId.empty()) {
        const std::string picture = pictureOfKind(packKind, sale != nullptr ? sale->purchaseId : 0);
        if (body->getPart("ui_ev000_otokunews") != nullptr) {
            // The placeholder is hidden even when the picture name is empty, so its dummy image
            // does not show through.
            body->hidePartImage("ui_ev000_otokunews");
            if (!picture.empty())
                if (engine::Sprite* sprite = engine::Sprite::create(picture)) {
                    sprite->setPosition(engine::Vec2(210, -160));
                    body->addChildToPart("ui_ev000_otokunews", sprite, 0);
                }
        }
    }
    makeButton(body, "button_dummy_news_news_l_1", [this](anim::CustomSprite*) {
        // The value-pack list does not open in this edition: no dialog, no close action, and
        // the news stays usable.
        if (isActive())
            openDialogOnTop(PackPurchaseListDialog::create(), nullptr);
    });
    if (hideCheck) {
        for (const char* part : { "button_common_check_1", "ui_check_base", "ui_txt_news_off" })
            body->setPartVisible(part, false);
        body->setPartVisible("button_common_check_empty_1", false);
    } else {
        // The callback only records the state of the box; nothing is stored until closed() runs.
        body->makeCheckButton(
            "button_common_check_1", "button_common_check_empty_1", true, [this](bool on) { doNotShowAgain = on; });
    }
    return true;
}

void PackNewsDialog::closed()
{
    // The three days count from the moment of closing, not of opening. The key is the id kept by
    // initWithPackSaleId().
    if (doNotShowAgain)
        engine::UserDefault::getInstance()->setStringForKey(
            packSaleId.c_str(), std::to_string(static_cast<long long>(suppressionEnd(serverTimeMs()))));
    BaseDialog::closed();
}
