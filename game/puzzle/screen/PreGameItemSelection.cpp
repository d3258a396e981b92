/*
 * Holds the chosen count of each item slot before a play and turns the counts into lists of item
 * ids. Taps on a slot's two faces change the count and a ready flag they share, so the result of a
 * tap depends on the one before. The stageflow functions keep no state and derive faces, price
 * steps, badges and captions from counts passed in.
 */
#include "game/puzzle/screen/PreGameItemSelection.h"

#include "game/master/StageMast.h"

#include <algorithm>

void PreGameItemSelection::init()
{
    selected.fill(0);
    freeCount.fill(0);
    allowed.fill(false);
    secondUnit.fill(false);
    // Starts true so that the first tap on a second face selects two units instead of clearing the
    // slot.
    secondUnitReady.fill(true);
}

void PreGameItemSelection::setAllowedFromStage(const StageMast* row)
{
    if (row == nullptr) {
        allowed.fill(false);
        return;
    }
    setAllowed(row->itemScoreup != 0, row->itemRainbow != 0, row->itemDrumset != 0, row->itemMovesup != 0);
}

void PreGameItemSelection::setAllowed(bool scoreUp, bool rainbow, bool drumSet, bool movesUp)
{
    allowed = { scoreUp, rainbow, drumSet, movesUp };
}

std::vector<int32_t> PreGameItemSelection::getUseItemList() const
{
    std::vector<int32_t> out;
    for (std::size_t i = 0; i < kItemCount; ++i)
        if (isAllowed(i))
            out.insert(out.end(), static_cast<std::size_t>(std::max(0, selected[i])), itemIds[i]);
    return out;
}

std::vector<int32_t> PreGameItemSelection::getFreeItemList(bool serverTimeKnown) const
{
    std::vector<int32_t> out;
    if (!serverTimeKnown)
        return out;
    for (std::size_t i = 0; i < kItemCount; ++i)
        if (isAllowed(i))
            out.insert(out.end(), static_cast<std::size_t>(std::max(0, freeCount[i])), itemIds[i]);
    return out;
}

bool PreGameItemSelection::tapFirstFace(std::size_t slot)
{
    if (!isAllowed(slot))
        return false;
    // A slot without a second unit toggles between 0 and 1. With one, a tap selects 1 while ready,
    // and a repeated tap leaves it at 1; after two were selected, it clears the slot and makes it
    // ready again.
    if (!secondUnit[slot]) {
        selected[slot] = selected[slot] == 0 ? 1 : 0;
    } else if (secondUnitReady[slot]) {
        selected[slot] = 1;
    } else {
        selected[slot] = 0;
        secondUnitReady[slot] = true;
    }
    return true;
}

std::vector<PreGameItemSelection::Step> PreGameItemSelection::tapSecondFace(std::size_t slot)
{
    if (!isAllowed(slot))
        return {};
    if (secondUnitReady[slot]) {
        selected[slot] = 2;
        secondUnitReady[slot] = false;
        return { { 2, false } };
    }
    // The count drops from 2 to 0 at once, while the returned steps still pass through 1.
    selected[slot] = 0;
    secondUnitReady[slot] = true;
    return { { 1, false }, { 0, true } };
}

namespace stageflow {

ItemFaces itemFaces(int count, bool secondUnit, bool ready)
{
    ItemFaces f;
    // The first match wins, so the last count 1 branch means a second unit that is ready. Counts
    // other than 1 and 2 are treated as 0.
    if (count == 2) {
        f = { false, false, FaceChange::Shown, true, true };
    } else if (count == 1 && !secondUnit) {
        f = { true, true, FaceChange::Unchanged, false, true };
    } else if (count == 1 && !ready) {
        f = { true, true, FaceChange::Hidden, false, false };
    } else if (count == 1) {
        f = { false, false, FaceChange::Shown, false, true };
    } else if (!secondUnit) {
        f = { true, false, FaceChange::Unchanged, false, false };
    } else {
        f = { true, false, FaceChange::Hidden, false, false };
    }
    return f;
}

int priceStep(bool reserve, int selectedCount, int ownedCount, bool itemTutorial)
{
    if (itemTutorial)
        return 0;
    // Both directions agree when selectedCount is the count after the change: with one owned,
    // going up to 2 gives 1, and going back to 1 gives -1.
    if (reserve)
        return ownedCount >= selectedCount ? 0 : 1;
    return selectedCount < ownedCount ? 0 : -1;
}

int ownedBadgeNumber(int ownedCount, int selectedCount, bool itemTutorial)
{
    const int owned = itemTutorial ? ownedCount + 1 : ownedCount;
    return std::max(owned - selectedCount, 0);
}

std::string itemCaptionCell(std::size_t slot, int selectedCount, int freeCount)
{
    if (slot >= PreGameItemSelection::kItemCount)
        return kCaptionPrompt;
    // Slot 1 with two selected and none free gives "ui_txt_item_a-2-2"; with nothing chosen the
    // last number is still 1.
    return "ui_txt_item_a-" + std::to_string(slot + 1) + "-" + std::to_string(std::max(1, selectedCount + freeCount));
}

CampaignItemRule campaignItemRule(int32_t point, bool afterCampaignTutorial)
{
    // Must precede the comparisons: a negative point then forbids both items, but without the
    // tutorial flag it forbids neither. A point of 3 forbids only the drum set.
    if (point < 0 && afterCampaignTutorial)
        point = 5;
    CampaignItemRule rule;
    rule.forbidDrumSet = point >= 2;
    rule.forbidRainbow = point >= 5;
    return rule;
}

} // namespace stageflow
