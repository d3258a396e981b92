// SkipMenuDialog: the three trial stages offered by the skip airship. Only the first trial
// stage without stars can be chosen; the choice closes the dialog with 0.
#pragma once

#include "game/ui/BaseDialog.h"

#include <vector>

struct PlayerTrialStageData;

class SkipMenuDialog : public BaseDialog {
public:
    // Null when the player has fewer than three trial stages.
    static SkipMenuDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_skip.abp"; }
    std::string getDataKey() const override { return "ui_skip"; }
    std::string getAnimePackName() const override { return "anm_dlg_skip_menu"; }
    std::string getAnimationName() const override { return "dlg_skip_menu"; }

    // The trial number chosen (1-3); 0 before a choice.
    int getSelected() const { return _selected; }
    // The one trial number that can be chosen: that of the first record without stars; 0 when
    // every record has stars.
    static int choosableTrial(const std::vector<PlayerTrialStageData>& records);

protected:
    SkipMenuDialog() = default;
    ~SkipMenuDialog() override = default;

private:
    int _selected = 0;
};
