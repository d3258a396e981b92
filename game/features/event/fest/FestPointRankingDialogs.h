// The fest's point ranking over the whole event: the list (asked of the server on opening), the
// own bracket's reward, and the table of every bracket's rewards. Main thread only.
#pragma once

#include "game/api/EventData.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class EventInfo;

class FestPointRankingDialog : public UiListBaseDialog {
public:
    static FestPointRankingDialog* create(const std::string& eventId);
    [[nodiscard]] bool initWithEventId(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_fes_cnt_ranking"; }
    std::string getAnimationName() const override { return "dlg_fes_cnt_ranking"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The list is a copy of the held rows: an answer refilling them leaves it whole until it is
    // taken again.
    void updateList();
    void updateNowReward();
    // The bracket (1-5) whose reward the own point rank earns now; 0 when no term runs, the player
    // is not ranked, the running term has no ranking data or the rank is past the brackets.
    static int nowRewardBracket(const EventInfo& events, const std::string& eventId, std::int64_t at);

    const std::vector<FestPointRankingData>& getRows() const { return rows; }

    std::string eventId;

protected:
    FestPointRankingDialog() = default;
    std::vector<FestPointRankingData> rows;
};

class FestPointRankingRewardDialog : public BaseDialog {
public:
    static FestPointRankingRewardDialog* create(const std::string& eventId);
    [[nodiscard]] bool initWithEventId(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_fes_cnt_ranking"; }
    std::string getAnimationName() const override { return "dlg_fes_cnt_reward"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    std::string eventId;

protected:
    FestPointRankingRewardDialog() = default;
};
