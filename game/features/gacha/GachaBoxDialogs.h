// The box gacha's information page (taller than the dialog, in a scrolling list with a bar when
// it does not fit) and the bonus reward of the last box draw. Both close with 0.
// Main thread only.
#pragma once

#include "game/features/gacha/GachaBaseDialog.h"
#include "game/ui/UiListBaseDialog.h"

#include <memory>

class BoxGachaInfoDialog : public UiListBaseDialog {
public:
    static BoxGachaInfoDialog* create();

    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_zqlist_info_box"; }
    std::string getAnimationName() const override { return "dlg_zqlist_info_box"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
    }
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

protected:
    BoxGachaInfoDialog() = default;
    ~BoxGachaInfoDialog() override;

private:
    std::unique_ptr<engine::extension::TableViewDataSource> _source;
};

class BoxGachaGetRewardDialog : public GachaBaseDialog {
public:
    static BoxGachaGetRewardDialog* create();
    bool init() override;

    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getAnimePackName() const override { return "anm_dlg_gacha_box_bonus"; }
    std::string getAnimationName() const override { return "dlg_gacha_box_bonus"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ "dlg_gacha_box_bonus", "button_common_ok_1", RESULT_OK });
    }

protected:
    BoxGachaGetRewardDialog() = default;
    ~BoxGachaGetRewardDialog() override = default;
};
