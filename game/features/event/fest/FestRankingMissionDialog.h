// The fest's mission board: the reward lists of the fest's two point entries side by side, each
// row got by its button or all countable ones at once, with the fest's medal, end date, rules and
// point ranking. Main thread only.
#pragma once

#include "game/features/event/fest/FestMissionBoard.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FestRankingMissionDialog : public UiListBaseDialog {
public:
    static FestRankingMissionDialog* create(const std::string& eventId);
    [[nodiscard]] bool initWithEventId(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_fes_menu_mission"; }
    std::string getAnimationName() const override { return "dlg_fes_menu_mission"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The dialog makes its two lists itself.
    ListLayer* createTableView() override { return nullptr; }
    void refreshScrollBar() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // Sends the targets; the callback runs after an accepted answer only.
    void reqGetReward(const std::vector<festmission::Target>& targets, const std::function<void()>& callback);
    void reqGetAllReward();
    // Redraws one list from the board, keeping the view's distance from the list's top.
    void updateList(int list);

    const festmission::Board& getBoard() const { return *_board; }
    ListLayer* getList(int list) const { return _lists[list]; }

    std::string eventId;

protected:
    FestRankingMissionDialog() = default;
    ~FestRankingMissionDialog() override = default;

private:
    void onAnswer(
        int resultCode, const std::vector<festmission::Target>& targets, const std::function<void()>& callback);
    void openRewardOf(const festmission::Row& row);

    std::unique_ptr<festmission::Board> _board;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    ListLayer* _lists[festmission::Board::kLists] = { nullptr, nullptr };
    ScrollBarView* _bars[festmission::Board::kLists] = { nullptr, nullptr };
};
