// After a fest stage that raised the own term rank: the running term's list with a blank row at
// the new rank and the own row moved into it (FestRankUpPlan), the close button enabled once the
// motion and a short wait have passed. Main thread only.
#pragma once

#include "game/api/EventData.h"
#include "game/features/event/fest/FestRankUpPlan.h"
#include "game/ui/UiListBaseDialog.h"

#include <optional>
#include <string>
#include <vector>

class FestRankUpDialog : public UiListBaseDialog {
public:
    static FestRankUpDialog* create(int preRank, int nowRank);
    [[nodiscard]] bool initWithRank(int preRank, int nowRank);

    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_fes_rankup"; }
    std::string getAnimationName() const override { return "dlg_fes_rankup"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    // Stays inactive while the own row still moves.
    void opened() override;

    // Copies the term's rows, blanks the row of the new rank and starts the motion.
    void updateList(bool reload);

    // A blank entry stands where the own row lands.
    const std::vector<std::optional<FestRankingData>>& getRows() const { return rows; }
    const festrankup::Plan& getPlan() const { return plan; }
    bool isMotionDone() const { return motionDone; }

    std::string eventId;
    int fesTermId = 4;
    int preRank = 0;
    int nowRank = 0;

protected:
    FestRankUpDialog() = default;

private:
    void fillOwnRow();
    void finishMotion();
    // The container offset that centres a cell in the view.
    engine::Vec2 centreOffsetOf(std::size_t index);

    std::vector<std::optional<FestRankingData>> rows;
    festrankup::Plan plan;
    bool motionDone = false;
};
