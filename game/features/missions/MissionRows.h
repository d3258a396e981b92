// The mission row every mission list shows: its parts, its five states and its text lines, and
// the base of the mission lists' data sources (580 x 120 rows, an optional complete row on top).
// Main thread only.
#pragma once

#include "game/ui/ListDataSource.h"

#include <string>

namespace anim {
class Player;
}

enum class MissionRowState {
    NotAchieved,
    Claimable,
    Failed,
    ReceivedNow,
    Received,
};

namespace missionrow {

constexpr const char* kDataKey = "ui_menu_mission";
constexpr const char* kRowAnime = "set_mission/set_mission";
constexpr const char* kGetButton = "button_all_get_1";
constexpr float kRowWidth = 580;
constexpr float kRowHeight = 120;
constexpr int kCharacterCommodity = 801;

// The unlimited-clover items, which start running when received: a reward of one asks first.
inline bool isUnlimitedClover(int commodityId)
{
    return commodityId >= 109 && commodityId <= 111;
}

// Sets the visibility of the seven state parts for the state.
void applyState(anim::Player* row, MissionRowState state);
// The text in at most two lines and the achievement "done/target".
void setTexts(anim::Player* row, const std::string& missionText, int done, int target);
// The reward on the gift part, a character (801) on the character icon part; the other hidden.
void setReward(anim::Player* row, int commodityId, int amount, int paramId);

} // namespace missionrow

// A mission list's source: rows from its dialog's list, a complete row for an empty entry at 0.
class MissionRowDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(TableView* table) override;
    std::int64_t numberOfCellsInTableView(TableView*) override { return rowCount(); }
    std::string getDataKey() const override { return missionrow::kDataKey; }
    std::string getAnimeKey() const override { return missionrow::kRowAnime; }
    std::string getAnimeKey(std::int64_t index) const override;
    void getButtonNames(std::vector<const char*>& names) const override;
    void setupCell(anim::Player* player, std::int64_t index) override;

protected:
    // The complete row's animation; empty when the list has none.
    virtual std::string getCompleteAnimeKey() const { return {}; }
    // The row at index is the empty entry that stands for "all done".
    virtual bool isEmptyEntry(std::int64_t index) const = 0;
    virtual void fillRow(anim::Player* player, std::int64_t index) = 0;
    // The rows of the dialog's list, the empty entry included.
    virtual std::int64_t rowCount() const = 0;
    bool isRowIndex(std::int64_t index) const;
};
