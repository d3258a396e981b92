// PreGameItemSelection: the four pre-game items chosen on the stage dialog and what the play
// requests send of them. Slot i is the i-th item commodity (301-304); the dialog resolves the
// slots' commodity ids (the tutorial list while an item tutorial runs). A slot without an id
// is never allowed, so a table with fewer than four items leaves the missing slots unused.
//
// The item buttons' decisions live beside it as plain functions: what a tap does to a slot,
// what a refresh shows, and whether a refresh reserves or gives back a price.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class StageMast;

class PreGameItemSelection {
public:
    static constexpr std::size_t kItemCount = 4;

    PreGameItemSelection() { init(); }

    // Every slot back to its initial values.
    void init();
    // Allowed slots from the stage row's item switches; all off without a row.
    void setAllowedFromStage(const StageMast* row);
    void setAllowed(bool scoreUp, bool rainbow, bool drumSet, bool movesUp);

    // Each allowed slot's id repeated by its selected count, in slot order.
    std::vector<int32_t> getUseItemList() const;
    // The same by free counts; empty while the server time is not known.
    std::vector<int32_t> getFreeItemList(bool serverTimeKnown) const;

    // A slot index past the four is ignored by every operation below.
    bool isAllowed(std::size_t slot) const { return slot < kItemCount && allowed[slot] && itemIds[slot] != 0; }

    // Tap of the first (or free) face; false when nothing changes.
    bool tapFirstFace(std::size_t slot);
    // Tap of the second face: the states (selected count, second unit ready) the slot passes
    // through, each to be refreshed in order (the release goes 2 -> 1 -> 0 through two
    // refreshes, so both reserved units come back); empty when the tap does nothing.
    struct Step {
        int selected = 0;
        bool secondUnitReady = true;
    };
    std::vector<Step> tapSecondFace(std::size_t slot);

    std::array<int32_t, kItemCount> itemIds {};
    std::array<int, kItemCount> selected {};
    std::array<int, kItemCount> freeCount {};
    std::array<bool, kItemCount> allowed {};
    std::array<bool, kItemCount> secondUnit {};
    std::array<bool, kItemCount> secondUnitReady {};
};

namespace stageflow {

// What a refresh of an item shows.
enum class FaceChange { Unchanged, Hidden, Shown };
struct ItemFaces {
    bool firstShown = true;
    bool firstActive = false;
    FaceChange second = FaceChange::Unchanged;
    bool secondActive = false;
    // Reserve the price of the selected units (else give one back).
    bool reserve = false;
};
ItemFaces itemFaces(int selectedCount, bool secondUnit, bool secondUnitReady);

// The pending-price step of a refresh: +1 reserves one price, -1 gives one back, 0 only
// refreshes the owned badge.
int priceStep(bool reserve, int selectedCount, int ownedCount, bool itemTutorial);

// The owned badge's number: the owned count (one more during the item's tutorial) less the
// selected units, not below 0.
int ownedBadgeNumber(int ownedCount, int selectedCount, bool itemTutorial);

// The caption cell of an item, "ui_txt_item_a-N-M"; the plain prompt for a slot past the four.
const char* const kCaptionPrompt = "ui_txt_item_select";
std::string itemCaptionCell(std::size_t slot, int selectedCount, int freeCount);

// Items a serial-clear campaign forbids by its consecutive-clear count.
struct CampaignItemRule {
    bool forbidRainbow = false;
    bool forbidDrumSet = false;
};
CampaignItemRule campaignItemRule(int32_t point, bool afterCampaignTutorial);

} // namespace stageflow
