/*
 * Draws one mission row and gives the lists' table its sizes, animation keys and cell contents. A
 * state is turned into seven visibility values, applied by position to seven named parts. The data
 * source checks each index first, then either leaves the cell to the complete row's animation or
 * has the concrete list fill it. The row functions accept a null player and do nothing.
 */
#include "game/features/missions/MissionRows.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/features/missions/MissionCommon.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <array>

namespace {

using missions::kTextColor;
constexpr int kHidden = 0;
constexpr int kShown = 1;
// No override: the part keeps what the row animation gives it.
constexpr int kAnimated = -1;

// The order is shared with the arrays of visibilityOf: entry i there belongs to name i here. A
// part added or moved here needs the same change in each returned array.
constexpr std::array<const char*, 7> kStateParts = { "button_all_get_1", "ui_badge_clear", "clear_eff",
    "ui_dialog_subbase_black", "ui_mission_img_none", "ui_mission_img_done", "ui_mission_img_failed" };

std::array<int, 7> visibilityOf(MissionRowState state)
{
    switch (state) {
    case MissionRowState::Claimable:
        // By position: the get button is shown, "clear_eff" is left to the animation, and the five
        // others are hidden.
        return { kShown, kHidden, kAnimated, kHidden, kHidden, kHidden, kHidden };
    case MissionRowState::Failed:
        return { kHidden, kHidden, kHidden, kHidden, kHidden, kHidden, kShown };
    case MissionRowState::ReceivedNow:
        return { kHidden, kShown, kHidden, kHidden, kHidden, kShown, kHidden };
    case MissionRowState::Received:
        return { kHidden, kShown, kHidden, kAnimated, kHidden, kShown, kHidden };
    case MissionRowState::NotAchieved:
        break;
    }
    // Reached by NotAchieved, and by a value outside the enum, which thus shows as a row not
    // reached.
    return { kHidden, kHidden, kHidden, kHidden, kAnimated, kHidden, kHidden };
}

} // namespace

void missionrow::applyState(anim::Player* row, MissionRowState state)
{
    if (row == nullptr)
        return;
    const std::array<int, 7> visibility = visibilityOf(state);
    for (size_t i = 0; i < kStateParts.size(); ++i)
        row->setPartVisible(kStateParts[i], visibility[i]);
}

void missionrow::setTexts(anim::Player* row, const std::string& missionText, int done, int target)
{
    if (row == nullptr)
        return;
    // Lines after the second are dropped. Both labels are written even when there is no text, so a
    // row player used again does not keep an earlier mission's words.
    const std::vector<std::string> lines
        = CommonUtil::addLineFeedForPart(missionText, 20, row, "ui_dummy_systemfont_1", false);
    row->setPartLabel("ui_systemfont_1", lines.empty() ? std::string() : lines[0], kTextColor, 0, 1, 20);
    row->setPartLabel("ui_systemfont_2", lines.size() > 1 ? lines[1] : std::string(), kTextColor, 0, 1, 20);
    // The count is not capped here: 12 done of 10 is passed on as 12 and 10.
    const std::string achievement
        = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_ACHIEVEMENT"), { done, target });
    row->setPartLabel("ui_systemfont_3", achievement, kTextColor, 0, 1, 20);
}

void missionrow::setReward(anim::Player* row, int commodityId, int amount, int paramId)
{
    if (row == nullptr)
        return;
    // A character shows on its own icon part; everything else on the gift part.
    const bool character = commodityId == kCharacterCommodity;
    // Both parts are set on each call, so a row that showed a character before can show a gift
    // next.
    row->setPartVisible("layout_set_gift_set_gift_quro_1", character);
    row->setPartVisible("layout_set_gift_set_gift_3", !character);
    const char* shown = character ? "layout_set_gift_set_gift_quro_1" : "layout_set_gift_set_gift_3";
    if (row->getPart(shown) == nullptr)
        return;
    if (anim::Player* gift = row->getPartPlayer(shown)) {
        CommonUtil::setGiftIconWithAmount(gift, commodityId, amount, paramId);
        gift->resumeFromFrame(0);
    }
}

engine::Size MissionRowDataSource::cellSizeForTable(TableView*)
{
    return engine::Size(missionrow::kRowWidth, missionrow::kRowHeight);
}

bool MissionRowDataSource::isRowIndex(std::int64_t index) const
{
    // With 5 rows, 0 to 4 pass, while -1 and 5 are logged and refused.
    if (index >= 0 && index < rowCount())
        return true;
    // Only a wrong caller asks beyond the list: an empty cell, no fault.
    engine::log("MissionRowDataSource: row %lld is outside the %lld rows", static_cast<long long>(index),
        static_cast<long long>(rowCount()));
    return false;
}

std::string MissionRowDataSource::getAnimeKey(std::int64_t index) const
{
    const std::string complete = getCompleteAnimeKey();
    // The index test stands before isEmptyEntry, so a concrete list is not asked about an entry it
    // does not hold. An empty list gets the plain row's key for index 0.
    if (index == 0 && !complete.empty() && isRowIndex(index) && isEmptyEntry(index))
        return complete;
    return getAnimeKey();
}

void MissionRowDataSource::getButtonNames(std::vector<const char*>& names) const
{
    names.push_back(missionrow::kGetButton);
}

void MissionRowDataSource::setupCell(anim::Player* player, std::int64_t index)
{
    // The same order matters here: the range is checked before the entry is read, and fillRow can
    // count on a real row.
    if (!isRowIndex(index) || isEmptyEntry(index))
        return;
    fillRow(player, index);
}
