// The stage dialog's pre-game item buttons, their pending prices and the free-item count-downs.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventData.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

namespace {

// Compared with a commodity's priceType. A price of any other type is handled as rubies, both in
// the price art and in the pending sums.
constexpr int32_t kCoinCurrency = 10;
using playscreen::kWhite;
using playscreen::playerData;
using playscreen::post;

// Id 0 marks an unused slot, as getItemCommodityId returns it, and counts as nothing owned.
// Missing player data gives 0 too, so callers need no check of their own.
int ownedCount(int32_t commodityId)
{
    const PlayerData* data = playerData();
    return data != nullptr && commodityId != 0 ? data->getItemCount(commodityId) : 0;
}

// A part of item index: the prefix and the item number (index + 1).
std::string itemNumbered(const char* prefix, size_t index)
{
    return prefix + std::to_string(index + 1);
}

// Item faces by item number (index + 1).
std::string firstFace(size_t i)
{
    return "button_item_item_a-" + std::to_string(i + 1) + "_1";
}
std::string secondFace(size_t i)
{
    return "button_item_item_a-" + std::to_string(i + 1) + "_2";
}
std::string videoFace(size_t i, int n)
{
    return "button_item_item_a-" + std::to_string(i + 1) + "_video_" + std::to_string(n);
}
std::string freeFace(size_t i)
{
    return "button_item_item_a-" + std::to_string(i + 1) + "_free";
}
// Items 1 and 4 cost coins, 2 and 3 rubies.
std::string pricePart(size_t i)
{
    return (i == 0 || i == 3 ? "coin_num_set_" : "ruby_num_set_") + std::to_string(i + 1);
}
std::string salePart(size_t i)
{
    return (i == 0 || i == 3 ? "coin_num_set_1_sale_" : "ruby_num_set_1_sale_") + std::to_string(i + 1);
}

// A cover's words stand upright at their own size over a face stretched to the slot's shape.
void hangCover(engine::Node* part, engine::Sprite* cover)
{
    if (cover == nullptr)
        return;
    if (part->getScaleX() != 0 && part->getScaleY() != 0)
        cover->setScale(1.0f / part->getScaleX(), 1.0f / part->getScaleY());
    part->addChild(cover);
}

// Returns null for an unused slot or a commodity table that is not there; callers treat that as a
// price of 0 or leave the pending sums alone.
const CommodityMast* itemMast(int32_t commodityId)
{
    const CommodityInfo* info = CommodityInfo::getInstance();
    return info != nullptr && commodityId != 0 ? info->getCommodityMast(commodityId) : nullptr;
}

} // namespace

bool StageInfoDialog::isItemTutorialFor(size_t index)
{
    return uirole::tutorials().isItemTutorialFor(static_cast<int>(index));
}

// Picks the commodity by position: it walks the table in its own order and counts the rows of the
// wanted type. With index 2 the first two matching rows are passed over and the third gives its
// id. A slot under tutorial looks among rows of type 31 instead of 3, so its id differs from the
// ordinary one.
int32_t StageInfoDialog::getItemCommodityId(size_t index)
{
    const CommodityInfo* info = CommodityInfo::getInstance();
    if (info == nullptr)
        return 0;
    const int32_t type = isItemTutorialFor(index) ? 31 : 3;
    size_t seen = 0;
    for (const auto& [id, row] : info->commodityMastMap) {
        if (row->type != type)
            continue;
        if (seen++ == index)
            return id;
    }
    // Fewer items in the table than slots: the slot stays unused.
    return 0;
}

// Sets up the slots in two layers. The selection state (ids, free counts, second units) is filled
// for every slot, even with no content player; the buttons, prices and covers follow only when
// there is one. A slot then takes one of three forms: free use, ordinary item, or covered because
// it is not allowed.
void StageInfoDialog::initItemButton(const StageMast* row, bool afterCampaignTutorial)
{
    // Cleared first because the loop does not write every entry: a covered slot gets no button.
    // Without this a second call would keep buttons, free faces and count-downs from the earlier
    // set-up.
    firstButtons.fill(nullptr);
    secondButtons.fill(nullptr);
    videoButtons.fill(nullptr);
    freeFaces.fill(false);
    freeItemTimers.clear();
    anim::Player* content = contentPlayer;

    bool freeOffered = true;
    if (isDojo() || isCraft()) {
        // Dojo and craft stages close the first slot and open the other three, whatever the stage
        // row says. The clear campaign is not asked for here, so free items stay on offer.
        itemSelection.setAllowed(false, true, true, true);
    } else {
        itemSelection.setAllowedFromStage(row);
        if (const EventData* campaign = getClearCampaignEvent()) {
            const stageflow::CampaignItemRule rule
                = stageflow::campaignItemRule(static_cast<int32_t>(campaign->getPoint()), afterCampaignTutorial);
            if (rule.forbidRainbow)
                itemSelection.allowed[1] = false;
            if (rule.forbidDrumSet)
                itemSelection.allowed[2] = false;
            // Any clear campaign turns off the free items, even when its rule forbids neither of
            // the two items above.
            freeOffered = false;
        }
    }
    // Free items run out by the server clock. Until that clock is known none is offered, and the
    // slot falls through to its ordinary face with a price or an owned count.
    const bool serverTimeKnown = ClientState::sessionHost()->hasServerTime();
    const FreeItemInfo* freeItems = FreeItemInfo::getInstance();

    for (size_t i = 0; i < PreGameItemSelection::kItemCount; ++i) {
        itemSelection.itemIds[i] = getItemCommodityId(i);
        const int32_t id = itemSelection.itemIds[i];
        const bool allowed = itemSelection.isAllowed(i);
        const FreeItemData* free = freeOffered && allowed && serverTimeKnown && freeItems != nullptr
            ? freeItems->getActiveFreeItem(id)
            : nullptr;
        // The selection does not depend on the art: a missing face only loses its display.
        itemSelection.freeCount[i] = allowed && free != nullptr ? 1 : 0;
        // The second unit belongs to commodities 301 and 304, and just in their plain form. An
        // allowed 301 with no free use and no tutorial gets it; the same 301 with an active free
        // use does not.
        itemSelection.secondUnit[i] = allowed && free == nullptr && (id == 301 || id == 304) && !isItemTutorialFor(i);
        if (content == nullptr)
            continue;
        content->setPartVisible(freeFace(i), free != nullptr);
        content->setPartVisible(itemNumbered("num_set_item_free_", i), free != nullptr);
        const auto hideIfThere = [content](const std::string& part) {
            if (content->getPart(part) != nullptr)
                content->setPartVisible(part, false);
        };

        if (allowed && free != nullptr) {
            // The timer keeps the part player that shows the remaining time. endPosted starts
            // false, so updateFreeItemTime can post the expiry once.
            if (anim::Player* count = content->getPartPlayer(itemNumbered("num_set_item_free_", i)))
                freeItemTimers.push_back({ id, free->getExpireDate(), count, false });
            // The lambda copies i, since the loop variable has moved on by the time of a tap.
            // onTapItemButton sees freeFaces set for this slot and passes the tap to
            // onTapFreeItemButton.
            firstButtons[i]
                = makeButton(content, freeFace(i).c_str(), [this, i](anim::CustomSprite*) { onTapItemButton(i); });
            freeFaces[i] = true;
            // The free use is applied from the start, and its face says so.
            if (firstButtons[i] != nullptr)
                firstButtons[i]->setButtonActive(true);
            // The free face stands where the first face does: one face is drawn there.
            hideIfThere(firstFace(i));
            hideIfThere(secondFace(i));
            hideIfThere(videoFace(i, 1));
            hideIfThere(videoFace(i, 2));
            hideIfThere(salePart(i));
            hideIfThere(itemNumbered("badge_item_2_badge_item_", i));
            hideIfThere(itemNumbered("free_set_", i));
        } else if (allowed) {
            firstButtons[i]
                = makeButton(content, firstFace(i).c_str(), [this, i](anim::CustomSprite*) { onTapItemButton(i); });
            if (content->getPart(secondFace(i)) != nullptr) {
                secondButtons[i] = makeButton(
                    content, secondFace(i).c_str(), [this, i](anim::CustomSprite*) { onTapItemSecondButton(i); });
                // The second face starts hidden; refreshItemButton shows it when the selection
                // calls for it.
                content->setPartVisible(secondFace(i), false);
            }
            hideIfThere(videoFace(i, 1));
            if (content->getPart(videoFace(i, 2)) != nullptr) {
                videoButtons[i] = makeButton(content, videoFace(i, 2).c_str(), [this, i](anim::CustomSprite*) {
                    if (refuseWithoutRoom(i))
                        return;
                    itemSelection.selected[i] = itemSelection.selected[i] == 0 ? 1 : 0;
                    refreshItemButton(i);
                });
                content->setPartVisible(videoFace(i, 2), false);
            }
            if (ownedCount(id) < 1) {
                const CommodityMast* mast = itemMast(id);
                // A missing commodity row counts as not coin, so the slot plays the ruby art with
                // a price of 0.
                const bool coin = mast != nullptr && mast->priceType == kCoinCurrency;
                // A sale swaps the whole price part, so one of the two parts is shown and the
                // other hidden. reserveItemPrice and releaseItemPrice choose between discountPrice
                // and price by the same flag, which keeps the shown price equal to the one
                // reserved.
                if (itemSale) {
                    if (anim::Player* sale = content->getPartPlayer(salePart(i))) {
                        sale->play(coin ? "num_set/coin_num_set_1_sale" : "num_set/ruby_num_set_1_sale", 1, 0);
                        CommonUtil::setShopSaleNumber(sale, mast != nullptr ? mast->discountPrice : 0);
                    }
                    content->setPartVisible(salePart(i), true);
                    content->setPartVisible(pricePart(i), false);
                } else {
                    if (anim::Player* price = content->getPartPlayer(pricePart(i))) {
                        price->play(coin ? "num_set/coin_num_set_1" : "num_set/ruby_num_set_1", 1, 0);
                        CommonUtil::setDigitPartNumber(
                            price, mast != nullptr ? mast->price : 0, "num_set_right_num_%ddigit_1", 4);
                    }
                    content->setPartVisible(pricePart(i), true);
                    content->setPartVisible(salePart(i), false);
                }
                hideIfThere(itemNumbered("badge_item_2_badge_item_", i));
                hideIfThere(itemNumbered("free_set_", i));
            } else {
                // An owned item shows its count in place of a price.
                refreshItemBadge(i);
                content->setPartVisible(pricePart(i), false);
                content->setPartVisible(salePart(i), false);
            }
            // A choice that already stands when the buttons are made needs its faces brought in
            // line. Slots with nothing selected are left out, because refreshItemButton also
            // touches the pending prices.
            if (itemSelection.selected[i] != 0)
                refreshItemButton(i);
        } else {
            // The face's player is hidden, not the part that holds it: the cover is hung on that
            // part below and has to stay visible.
            if (anim::Player* face = content->getPartPlayer(firstFace(i)))
                face->setVisible(false);
            hideIfThere(secondFace(i));
            hideIfThere(videoFace(i, 1));
            hideIfThere(videoFace(i, 2));
            if (player != nullptr) {
                if (engine::Node* faceNode = content->getPart(firstFace(i)))
                    hangCover(faceNode, player->createSpriteFromCell("ui_common", "ui_item_cover_1"));
                if (engine::Node* priceNode = content->getPart(pricePart(i)))
                    hangCover(priceNode, player->createSpriteFromCell("ui_common", "ui_item_cover_2"));
            }
            hideIfThere(salePart(i));
            hideIfThere(itemNumbered("badge_item_2_badge_item_", i));
            hideIfThere(itemNumbered("free_set_", i));
        }
    }
}

// Answers whether the start pieces of this item fit together with those of the items already
// selected. An item that places no pieces fits, and so does one already selected, so a choice can
// be taken back on a full board. With 2 pieces here, 3 from other selected items and room for 4,
// the sum of 5 is too much and the answer is false.
bool StageInfoDialog::hasRoomToChoose(size_t index) const
{
    const int pieces = QuroMatrix::startPieceCount(itemSelection.itemIds[index]);
    if (pieces == 0 || itemSelection.selected[index] != 0)
        return true;
    int wanted = pieces;
    for (size_t i = 0; i < PreGameItemSelection::kItemCount; ++i)
        if (i != index && itemSelection.selected[i] != 0)
            wanted += QuroMatrix::startPieceCount(itemSelection.itemIds[i]);
    return wanted <= QuroMatrix::countStartPieceRoom(getStageId());
}

// True means that the tap was refused and the message has been opened, so the caller has to stop.
// An index out of range returns false without a message; it is tested first because
// hasRoomToChoose reads the arrays unchecked.
bool StageInfoDialog::refuseWithoutRoom(size_t index)
{
    if (index >= PreGameItemSelection::kItemCount || hasRoomToChoose(index))
        return false;
    // An item whose pieces the board could not place is never sold: the player is told why the
    // tap chose nothing.
    const uirole::TextSource& texts = uirole::textSource();
    openDialogOnTop(
        CommonDialog::createWithText(texts.getText("LS_MSG_ITEM_NO_ROOM"), texts.getText("LS_TEXT_ITEM_LACK"), 0),
        nullptr);
    return true;
}

void StageInfoDialog::onTapItemButton(size_t index)
{
    if (index < PreGameItemSelection::kItemCount && freeFaces[index]) {
        onTapFreeItemButton(index);
        return;
    }
    // tapFirstFace stands last so that an inactive dialog or an item without room never reaches
    // the selection. When it returns false there is no redraw and no price is moved.
    if (!isActive() || refuseWithoutRoom(index) || !itemSelection.tapFirstFace(index))
        return;
    refreshItemButton(index);
}

void StageInfoDialog::onTapFreeItemButton(size_t index)
{
    // NOTE: a free item's face takes its free use back and gives it again; it never adds a bought
    // unit on top, so a "free" face never charges, and what the face shows is what the play gets.
    if (!isActive() || !itemSelection.isAllowed(index))
        return;
    // Room is asked for only when the free use is being given again; taking it back needs none.
    if (itemSelection.freeCount[index] == 0 && refuseWithoutRoom(index))
        return;
    itemSelection.freeCount[index] = itemSelection.freeCount[index] == 0 ? 1 : 0;
    const bool applied = itemSelection.freeCount[index] != 0;
    if (firstButtons[index] != nullptr)
        firstButtons[index]->setButtonActive(applied);
    if (applied) {
        updateItemCaption(index);
        return;
    }
    // The caption has to move only when it describes the item just taken back. It goes to the
    // first slot that is selected or has a free use applied; if slots 0 and 1 are empty and slot 3
    // is chosen, it goes to 3. With none left, next stays at kItemCount and the prompt returns.
    if (captionIndex == static_cast<int>(index)) {
        size_t next = PreGameItemSelection::kItemCount;
        for (size_t i = 0; i < PreGameItemSelection::kItemCount && next == PreGameItemSelection::kItemCount; ++i)
            if (itemSelection.selected[i] != 0 || itemSelection.freeCount[i] != 0)
                next = i;
        updateItemCaption(next);
    }
}

void StageInfoDialog::onTapItemSecondButton(size_t index)
{
    if (!isActive())
        return;
    // One tap can yield several steps, and they are applied one by one with a refresh after each.
    // refreshItemButton reserves or releases a price from the selection of that moment, so writing
    // just the last step would skip the price moves in between.
    for (const PreGameItemSelection::Step& step : itemSelection.tapSecondFace(index)) {
        itemSelection.selected[index] = step.selected;
        itemSelection.secondUnitReady[index] = step.secondUnitReady;
        refreshItemButton(index);
    }
}

// More than a redraw: it ends by reserving or releasing the item's price, which can change the
// pending coins or rubies. Call it after a change of the selection, not merely to paint the button
// again.
void StageInfoDialog::refreshItemButton(size_t index)
{
    if (index >= PreGameItemSelection::kItemCount)
        return;
    anim::Player* content = contentPlayer;
    const bool second = itemSelection.secondUnit[index];
    if (second && content != nullptr) {
        content->setPartVisible(videoFace(index, 1), false);
        content->setPartVisible(videoFace(index, 2), false);
        if (videoButtons[index] != nullptr)
            videoButtons[index]->setButtonActive(false);
    }
    const stageflow::ItemFaces faces
        = stageflow::itemFaces(itemSelection.selected[index], second, itemSelection.secondUnitReady[index]);
    // The visibility changes just where a button was made on the face, so a covered slot keeps its
    // look.
    if (content != nullptr && content->getPart(firstFace(index)) != nullptr && firstButtons[index] != nullptr)
        content->setPartVisible(firstFace(index), faces.firstShown);
    if (firstButtons[index] != nullptr)
        firstButtons[index]->setButtonActive(faces.firstActive);
    // Unchanged means that the second face keeps both its visibility and its active state from
    // before.
    if (faces.second != stageflow::FaceChange::Unchanged) {
        if (content != nullptr && secondButtons[index] != nullptr)
            content->setPartVisible(secondFace(index), faces.second == stageflow::FaceChange::Shown);
        if (secondButtons[index] != nullptr)
            secondButtons[index]->setButtonActive(faces.secondActive);
    }
    // Each of the two calls also updates the caption, and each redraws the owned badge when no
    // price is moved.
    if (faces.reserve)
        reserveItemPrice(index);
    else
        releaseItemPrice(index);
}

void StageInfoDialog::refreshItemBadge(size_t index)
{
    if (index >= PreGameItemSelection::kItemCount || contentPlayer == nullptr)
        return;
    const bool tutorial = isItemTutorialFor(index);
    // A tutorial item is given out free, so its free mark and badge replace both price parts.
    if (tutorial) {
        contentPlayer->setPartVisible(itemNumbered("free_set_", index), true);
        contentPlayer->setPartVisible(itemNumbered("badge_item_2_badge_item_", index), true);
        contentPlayer->setPartVisible(pricePart(index), false);
        contentPlayer->setPartVisible(salePart(index), false);
    }
    const int number = stageflow::ownedBadgeNumber(
        ownedCount(itemSelection.itemIds[index]), itemSelection.selected[index], tutorial);
    if (anim::Player* badge = contentPlayer->getPartPlayer(itemNumbered("badge_item_2_badge_item_", index)))
        if (anim::Player* digits = badge->getPartPlayer("num_badge_item"))
            CommonUtil::addDigitNumberSprite(digits, number, 6);
}

// An index of kItemCount asks for the prompt. It leaves captionIndex unchanged, so that field
// holds the last item described and not whether the prompt is showing.
void StageInfoDialog::updateItemCaption(size_t index)
{
    std::string cell = stageflow::kCaptionPrompt;
    if (index < PreGameItemSelection::kItemCount) {
        captionIndex = static_cast<int>(index);
        cell = stageflow::itemCaptionCell(index, itemSelection.selected[index], itemSelection.freeCount[index]);
    }
    if (contentPlayer != nullptr && contentPlayer->getPart("ui_txt_item_select") != nullptr)
        contentPlayer->setPartCell("ui_txt_item_select", "ui_common_txt", cell);
}

// Adds the price to a pending sum and leaves the player's real coins and rubies alone. A step of 0
// means that this choice costs nothing more, and then only the badge is redrawn; missing player
// data or a missing commodity row ends the same way.
void StageInfoDialog::reserveItemPrice(size_t index)
{
    updateItemCaption(index);
    const int32_t id = itemSelection.itemIds[index];
    const int step
        = stageflow::priceStep(true, itemSelection.selected[index], ownedCount(id), isItemTutorialFor(index));
    PlayerData* data = playerData();
    const CommodityMast* mast = itemMast(id);
    if (step == 0 || data == nullptr || mast == nullptr) {
        refreshItemBadge(index);
        return;
    }
    const int32_t price = itemSale ? mast->discountPrice : mast->price;
    if (mast->priceType == kCoinCurrency) {
        data->setPendingItemCoin(data->getPendingItemCoin() + price);
        post(eventname::UpdateCoin);
    } else {
        data->setPendingItemRuby(data->getPendingItemRuby() + price);
        post(eventname::UpdateRuby);
    }
}

// The mirror of reserveItemPrice: the same price has to be chosen here, or the pending sum would
// not come back to where it began. A coin item at 300 adds 300 when reserved and takes 300 off
// when released. The cancel events differ from the ones posted on reserving, so listeners can tell
// the two directions apart.
void StageInfoDialog::releaseItemPrice(size_t index)
{
    if (captionIndex == static_cast<int>(index)) {
        size_t next = PreGameItemSelection::kItemCount;
        for (size_t i = 0; i < PreGameItemSelection::kItemCount; ++i)
            if (itemSelection.selected[i] != 0) {
                next = i;
                break;
            }
        updateItemCaption(next);
    }
    const int32_t id = itemSelection.itemIds[index];
    const int step
        = stageflow::priceStep(false, itemSelection.selected[index], ownedCount(id), isItemTutorialFor(index));
    PlayerData* data = playerData();
    const CommodityMast* mast = itemMast(id);
    if (step == 0 || data == nullptr || mast == nullptr) {
        refreshItemBadge(index);
        return;
    }
    const int32_t price = itemSale ? mast->discountPrice : mast->price;
    if (mast->priceType == kCoinCurrency) {
        data->setPendingItemCoin(data->getPendingItemCoin() - price);
        post(eventname::UpdateCoinAtItemCancel);
    } else {
        data->setPendingItemRuby(data->getPendingItemRuby() - price);
        post(eventname::UpdateRubyAtItemCancel);
    }
}

// The festival bonus is checked every frame, the count-downs about once a second. The accumulator
// goes back to zero and drops the rest: 0.98 plus a frame of 0.05 gives 1.03, and the next second
// starts from 0.
void StageInfoDialog::update(float delta)
{
    UiStageBaseDialog::update(delta);
    updateFestBonus();
    secondAccumulator += delta;
    if (secondAccumulator < 1.0f)
        return;
    secondAccumulator = 0.0f;
    updateFreeItemTime();
}

void StageInfoDialog::updateFreeItemTime()
{
    const int64_t now = ClientState::services()->getServerTime();
    for (FreeItemTimer& timer : freeItemTimers) {
        // The end time itself already counts as expired. onFreeItemEnded uses the same boundary,
        // so a timer that posts the event here is also found as ended there.
        if (now >= timer.endTime) {
            // Each expiry asks for its end dialog once.
            if (!timer.endPosted) {
                timer.endPosted = true;
                post(eventname::OpneItemFreeEndDialog);
            }
            continue;
        }
        if (timer.countPlayer != nullptr && timer.countPlayer->getPart("ui_systemfont_count") != nullptr)
            timer.countPlayer->setPartLabel(
                "ui_systemfont_count", stageflow::freeItemTimeText(timer.endTime, now), kWhite, 1, 1, 21);
    }
}

void StageInfoDialog::onFreeItemEnded()
{
    // One end dialog at a time, and the dialog closes with 3 once.
    if (freeItemEndOpen || freeItemEndClosing)
        return;
    const int64_t now = ClientState::services()->getServerTime();
    // The timers stand in slot order, so when two have run out the dialog is made for the earlier
    // slot. With no expired timer the id stays 0.
    int32_t ended = 0;
    for (const FreeItemTimer& timer : freeItemTimers)
        if (timer.endTime <= now) {
            ended = timer.commodityId;
            break;
        }
    ItemFreeEndDialog* dialog = ItemFreeEndDialog::create(ended);
    if (dialog == nullptr) {
        engine::log("stage dialog: the free-item end dialog could not be made");
        // Set before close, so a call that arrives during the closing returns at the guard above
        // instead of closing again. Without an end dialog the stage dialog still closes with the
        // same result.
        freeItemEndClosing = true;
        close(static_cast<EResultCode>(3));
        return;
    }
    freeItemEndOpen = true;
    openDialogOnTop(dialog, [this](EResultCode) {
        freeItemEndOpen = false;
        if (freeItemEndClosing)
            return;
        freeItemEndClosing = true;
        close(static_cast<EResultCode>(3));
    });
}
