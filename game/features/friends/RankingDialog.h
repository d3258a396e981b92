// RankingDialog: the friend ranking, the friends map (the own player too) by rank, with a clover
// button and last-login text on other players' rows. Nothing can open it in this edition: its
// init fails. Its rows are player ids, read from the friend state when a row is filled.
// Main thread only.
#pragma once

#include "game/api/FriendInfo.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
}

// The rows of the friend ranking: player ids, and an optional extra front row kept by copy.
struct RankingRows {
    std::vector<std::string> playerIds;
    std::unique_ptr<FriendData> front;
    std::string eventName;

    std::size_t size() const { return playerIds.size() + (front != nullptr ? 1 : 0); }
    // The record of a row: the front copy, or the friends map's entry (null once it is gone).
    const FriendData* at(std::size_t index) const;
    // The friends map by rank; on equal ranks the own player first.
    void rebuild(const FriendInfo& friends);
    // The same with the rank rankOf gives; entries it gives none for are left out.
    void rebuildBy(const FriendInfo& friends, const std::function<std::optional<int32_t>(const FriendData&)>& rankOf);
};

namespace friendrows {

// Places 1-3 wear a badge, higher places show their digits (capped at 999), 0 shows neither.
void showRankPlace(anim::Player* cell, int32_t rank);
// A touch on a ranking row: the icon opens the player's profile (none for a row without a
// player), the clover button presents a clover to the row's player.
void touchRankingRow(UiListBaseDialog* list, const std::shared_ptr<BaseWnd*>& alive, const RankingRows& rows,
    engine::extension::TableViewCell* cell);

} // namespace friendrows

class RankingDataSource : public _ListDataSource {
public:
    explicit RankingDataSource(const RankingRows* rows)
        : _rows(rows)
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 120); }
    std::int64_t numberOfCellsInTableView(TableView*) override;
    std::string getDataKey() const override { return "ui_menu_friendranking"; }
    std::string getAnimeKey() const override { return "set_user_2/set_user_ranking"; }
    // Non-player characters (picture kind 3) have a row of their own.
    std::string getAnimeKey(std::int64_t index) const override;
    using _ListDataSource::getButtonNames;
    void getButtonNames(std::vector<const char*>& names) const override;
    void setupCell(anim::Player* cell, std::int64_t index) override { playerSetting(cell, index); }
    void playerSetting(anim::Player* cell, std::int64_t index);

    // The last-login text key for the time since the player was last active.
    static const char* lastLoginKey(std::int64_t elapsedMs);

private:
    const RankingRows* _rows;
};

class RankingDialog : public UiListBaseDialog {
public:
    // Always null in this edition: init fails.
    static RankingDialog* create() { return makeDialog<RankingDialog>(); }

    std::string getProjectFile() const override { return "ui/ui_menu_friendranking.abp"; }
    std::string getDataKey() const override { return "ui_menu_friendranking"; }
    std::string getAnimePackName() const override { return "anm_dlg_friend_ranking"; }
    std::string getAnimationName() const override { return "dlg_friend_ranking"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    [[nodiscard]] bool init() override { return false; }
    ListLayer* createTableView() override;
    void updateList();
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    const RankingRows& rows() const { return _rows; }

protected:
    RankingDialog() = default;
    ~RankingDialog() override = default;
    // The dialog as it would stand were it shown: the list filled, its scroll bar and the count.
    [[nodiscard]] bool build();

private:
    RankingRows _rows;
    engine::Label* _countLabel = nullptr;
};
