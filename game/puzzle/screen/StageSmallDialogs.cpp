/*
 * Builds and fills the small dialogs that the stage screens open over themselves. Each create()
 * returns an autoreleased dialog, or null when allocation or init fails. The init methods run the
 * base init first, because the part lookups go through the player member, and then show, hide or
 * fill parts by name. A missing holder part does not fail the init: the dialog comes up with less
 * drawn. The free-item list goes on working afterwards, rewriting its count-downs on every update,
 * and the serial-clear offer holds its buttons back until a delayed step has run.
 */
#include "game/puzzle/screen/StageSmallDialogs.h"

#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace stageflow {

// An expiry at or before now gives a time left of 0, never a negative one, so a late update cannot
// show a minus sign.
std::string freeItemTimeText(int64_t expireDate, int64_t now)
{
    // Both come from answers and the clock: compared before subtracting, so nothing overflows.
    const int64_t left
        = expireDate > now ? static_cast<int64_t>(static_cast<uint64_t>(expireDate) - static_cast<uint64_t>(now)) : 0;
    return CommonUtil::formatDuration(left, [](int days, int hours, int minutes, int seconds) {
        // Large enough for the widest values: 20 characters for the long long, 11 for each int,
        // two colons and the terminator make 45.
        char text[48];
        // Days are folded into the hours, and only minutes and seconds are zero-padded: 1 day, 1
        // hour, 1 minute and 1 second read 25:01:01. The cast comes before the multiplication, so
        // days * 24 is worked out in long long and not in int.
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(days) * 24 + hours, minutes, seconds);
        return std::string(text);
    });
}

} // namespace stageflow

namespace {
using playscreen::kWhite;
using playscreen::serverTime;
} // namespace

// --- Skip confirmation ---------------------------------------------------------------------------

SkipConfirmDialog* SkipConfirmDialog::create()
{
    // The nothrow form yields null instead of throwing, which is why the pointer is tested before
    // init().
    auto* dialog = new (std::nothrow) SkipConfirmDialog();
    if (dialog != nullptr && dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    // Reached with null after a failed allocation, where delete does nothing, or with a dialog
    // whose init failed. That one has not been autoreleased yet, so deleting it here cannot free
    // it twice.
    delete dialog;
    return nullptr;
}

void SkipConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_skip_confirm", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_skip_confirm", "button_common_cancel_1", RESULT_CANCEL });
}

// --- Free-item list ------------------------------------------------------------------------------

ItemFreeListDialog* ItemFreeListDialog::create()
{
    auto* dialog = new (std::nothrow) ItemFreeListDialog();
    if (dialog != nullptr && dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

void ItemFreeListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // This entry names no parent part, unlike the buttons of the other dialogs here.
    entries.push_back({ nullptr, "button_common_close", RESULT_OK });
}

// The running items are read once, here. Later updates change only the texts, so an item that runs
// out while the list is open keeps its row and shows 0:00:00.
bool ItemFreeListDialog::init()
{
    if (!BaseDialog::init())
        return false;
    const FreeItemInfo* items = FreeItemInfo::getInstance();
    std::vector<const FreeItemData*> list;
    if (items != nullptr)
        list = items->getActiveFreeItemList();
    anim::Player* holder = player != nullptr ? player->getPartPlayer("dlg_item_free_list") : nullptr;
    // Rows follow the order of the active list and stop at kMaxRows; further items are left out.
    // Slot names count from 1, so index 0 fills set_item_1.
    for (size_t i = 0; i < list.size() && i < kMaxRows; ++i) {
        Row row;
        row.commodityId = list[i]->getCommodityId();
        row.expireDate = list[i]->getExpireDate();
        const std::string slot = "set_item_" + std::to_string(i + 1);
        if (holder != nullptr && holder->getPart(slot) != nullptr) {
            anim::Player* rowPlayer = anim::Player::create();
            // The row face is loaded from the dialog's own data key. If this fails, row.player
            // stays null and the later steps skip the drawing for that row.
            if (rowPlayer != nullptr && rowPlayer->setData(dataKey)) {
                rowPlayer->play("set_item_free/set_item", 0, 0);
                holder->addChildToPart(slot, rowPlayer, 0);
                row.player = rowPlayer;
            }
        }
        if (anim::Player* face = row.player) {
            // The row layout holds both a plain icon and a companion face; exactly one of them is
            // made visible, depending on the commodity.
            const bool boost = row.commodityId == FreeItemInfo::kDeletionBoostCommodityId;
            face->setPartVisible("ui_gifticon_dummy", !boost);
            face->setPartVisible("layout_set_gift_otomo_boost_se_1", boost);
            if (boost) {
                if (anim::Player* companion = face->getPartPlayer("layout_set_gift_otomo_boost_se_1")) {
                    ClientState* state = ClientState::getInstance();
                    const PlayerData* data = state != nullptr ? state->getPlayerData() : nullptr;
                    uirole::IconServices* icons = uirole::iconServices();
                    // The placeholder ch_dummy is replaced only when the player data, the icon
                    // services, a positive id and a texture are all there; otherwise the layout's
                    // own picture stays.
                    if (data != nullptr && icons != nullptr && data->getFirstMyQuroId() > 0)
                        if (engine::Texture2D* texture = icons->getQuroTexture(data->getFirstMyQuroId()))
                            companion->replaceCellMapTextureAll("ch_dummy", texture);
                    companion->update(0);
                }
            } else {
                CommonUtil::setRewardIcon(face, "ui_gifticon_dummy", row.commodityId, 0, false, false, false);
            }
        }
        // Added even when no face could be made, so rows.empty() below means that no item is
        // running and not that a layout part is missing.
        rows.push_back(row);
    }
    // With no free item running the list would stand empty: a line says so in its place.
    if (holder != nullptr)
        holder->setPartVisible("ui_txt_item_free_none", rows.empty());
    // Fills the count-downs before the dialog is first drawn; without it they would keep the
    // layout's text until the first update.
    updateTime();
    scheduleUpdate();
    return true;
}

void ItemFreeListDialog::update(float delta)
{
    BaseDialog::update(delta);
    updateTime();
}

void ItemFreeListDialog::updateTime()
{
    // Read once per pass, so all rows count down against the same moment.
    const int64_t now = serverTime();
    for (Row& row : rows) {
        const std::string text = stageflow::freeItemTimeText(row.expireDate, now);
        // This runs on every frame while the text changes about once a second, so the label is
        // rebuilt only on a change. shownTime starts empty and the formatted text never is, so the
        // first pass writes each label that exists.
        if (text == row.shownTime)
            continue;
        row.shownTime = text;
        if (row.player != nullptr && row.player->getPart("ui_systemfont_count") != nullptr)
            row.player->setPartLabel("ui_systemfont_count", text, kWhite, 1, 1, 21);
    }
}

// --- Free-item end -------------------------------------------------------------------------------

ItemFreeEndDialog* ItemFreeEndDialog::create(int32_t commodityId)
{
    auto* dialog = new (std::nothrow) ItemFreeEndDialog();
    if (dialog != nullptr && dialog->initWithCommodityId(commodityId)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

void ItemFreeEndDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_item_free_end", "button_common_ok_2", RESULT_OK });
}

bool ItemFreeEndDialog::initWithCommodityId(int32_t id)
{
    commodityId = id;
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = player != nullptr ? player->getPartPlayer("dlg_item_free_end") : nullptr;
    if (holder == nullptr)
        return true;
    // All ten slots are hidden first and then only the first is shown again. With commodity 0 the
    // method returns in between, leaving every slot hidden.
    for (int n = 1; n <= 10; ++n)
        holder->setPartVisible("set_item_free_" + std::to_string(n), false);
    if (id == 0)
        return true;
    holder->setPartVisible("set_item_free_1", true);
    // The companion boost (801) has no character to show here: its plain boost icon is drawn.
    if (anim::Player* slot = holder->getPartPlayer("set_item_free_1"))
        CommonUtil::setRewardIcon(slot, "ui_gifticon_dummy", id, 0, true, false, false);
    return true;
}

// --- Serial-clear continue offer ------------------------------------------------------------------

ClearCpEventContinueDialog* ClearCpEventContinueDialog::create(int32_t stageId)
{
    auto* dialog = new (std::nothrow) ClearCpEventContinueDialog();
    if (dialog != nullptr && dialog->initWithStageId(stageId)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

void ClearCpEventContinueDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The OK button is the same part that initWithStageId() writes the ruby price into. The dialog
    // only reports the choice; no purchase is made here.
    entries.push_back({ "dlg_clearcp_con", "button_num_ruby_change_2_1", RESULT_OK });
    entries.push_back({ "dlg_clearcp_con", "button_common_cancel_1", RESULT_CANCEL });
}

bool ClearCpEventContinueDialog::initWithStageId(int32_t stageId)
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* campaign = events != nullptr ? events->getHeldClearCampaignEvent(stageId) : nullptr;
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = player != nullptr ? player->getPartPlayer("dlg_clearcp_con") : nullptr;
    if (holder == nullptr)
        return true;
    const CommodityInfo* info = CommodityInfo::getInstance();
    const CommodityMast* row = info != nullptr ? info->getCommodityMast(4000) : nullptr;
    // The price comes from the master row of commodity 4000 and shows as 0 when that row is not
    // found.
    if (anim::Player* price = holder->getPartPlayer("button_num_ruby_change_2_1"))
        CommonUtil::setDigitPartNumber(price, row != nullptr ? row->price : 0, "num_set_right_num_%ddigit_1", 4);
    holder->setPartVisible("button_num_ruby_change_sale_1", false);
    // No held campaign counts as 0, and the clamp keeps the number within three digits.
    const int count = std::clamp(campaign != nullptr ? campaign->getPoint() : 0, 0, 999);
    if (anim::Player* digits = holder->getPartPlayer("num_set_center_clearcp"))
        CommonUtil::addDigitNumberSprite(digits, count, 5);
    // Counts 1 to 4 each have a bonus layout of their own, and anything higher shares the fifth: 3
    // shows only layout 3, 7 shows only layout 5, and 0 shows none.
    for (int n = 1; n <= 4; ++n)
        holder->setPartVisible("layout_clearcp_bonus_" + std::to_string(n), count == n);
    holder->setPartVisible("layout_clearcp_bonus_5", count > 4);
    return true;
}

// Until acceptingTaps is set, every request to activate the dialog is turned into a deactivation,
// whoever makes it. Deactivating works at any time.
void ClearCpEventContinueDialog::setActive(bool value)
{
    // Taps wait for the delayed opened step.
    BaseDialog::setActive(value && acceptingTaps);
}

void ClearCpEventContinueDialog::opened()
{
    // The flag has to be set before setActive(true), or the override above would turn that call
    // into false. The closing nullptr ends the argument list of the sequence.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([this] {
        acceptingTaps = true;
        setActive(true);
    }),
        nullptr));
}

// --- Rainbow date dialogs ------------------------------------------------------------------------

void RainbowBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ getButtonParentPart(), "button_common_ok_1", RESULT_OK });
}

bool RainbowBaseDialog::init()
{
    if (!NoTutorialBaseDialog::init())
        return false;
    if (player != nullptr)
        for (int n = 1; n <= 4; ++n) {
            // The part names are compared by content with the form's own button parent, so the
            // holder that shows is also the one carrying the button. RainbowEndDialog shows number
            // 2 and hides 1, 3 and 4.
            const std::string holder = "dlg_rainbow_end_dlg_rainbow_end_" + std::to_string(n);
            player->setPartVisible(holder, holder == getButtonParentPart());
        }
    return true;
}

RainbowDateChangedDialog* RainbowDateChangedDialog::create()
{
    // The object is made here because the constructor is protected. finishCreate() drops a failed
    // dialog with release(), since the form's protected destructor cannot be reached from the base
    // class template.
    return finishCreate(new (std::nothrow) RainbowDateChangedDialog());
}

RainbowEndDialog* RainbowEndDialog::create()
{
    return finishCreate(new (std::nothrow) RainbowEndDialog());
}

RainbowDateChangedWithHighFlagDialog* RainbowDateChangedWithHighFlagDialog::create()
{
    return finishCreate(new (std::nothrow) RainbowDateChangedWithHighFlagDialog());
}

RainbowDateChangedWithNextAreaDialog* RainbowDateChangedWithNextAreaDialog::create()
{
    return finishCreate(new (std::nothrow) RainbowDateChangedWithNextAreaDialog());
}

// --- Serial-clear reward ---------------------------------------------------------------------------

ClearcpRewardDialog* ClearcpRewardDialog::create(int32_t commodityId, int32_t paramId, int32_t amount)
{
    auto* dialog = new (std::nothrow) ClearcpRewardDialog();
    if (dialog != nullptr && dialog->initWithReward(commodityId, paramId, amount)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

void ClearcpRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_clearcp_reward_dlg_clearcp_1", "button_common_ok_1", RESULT_OK });
}

bool ClearcpRewardDialog::initWithReward(int32_t commodityId, int32_t paramId, int32_t amount)
{
    if (!BaseDialog::init())
        return false;
    // The icon and the amount both sit in this holder, as does the OK button. Without it the
    // dialog still opens, but shows neither of the two.
    anim::Player* holder = player != nullptr ? player->getPartPlayer("dlg_clearcp_reward_dlg_clearcp_1") : nullptr;
    if (holder == nullptr)
        return true;
    CommonUtil::setRewardIcon(holder, "ui_gifticon_ruby", commodityId, paramId, true, false, false);
    if (anim::Player* digits = holder->getPartPlayer("num_set_right_num_2digit_1"))
        CommonUtil::addNumberSprite(digits, amount, 4);
    return true;
}
