// EventRainbowFlagDialog: the rainbow-flag period's challenge stage (its number drawn on a stage
// button, cleared or not), the time left and the help page. The go buttons close it with 506,
// the close button with 0. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <utility>
#include <vector>

class NumberSpriteCell;

class EventRainbowFlagDialog : public NoTutorialBaseDialog {
public:
    static EventRainbowFlagDialog* create();
    [[nodiscard]] bool init() override;

    // The digit parts of a stage number with the cell each shows ("num_%ddigit_%d" of (count,
    // place), place 1 the last digit); none for ids outside 1-9999, which the button cannot draw.
    static std::vector<std::pair<std::string, std::string>> stageDigitParts(int stageId);

    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_flag_rainbow"; }
    std::string getAnimationName() const override { return "dlg_flag_rainbow"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    NumberSpriteCell* getRemainingTime() const { return remainingTime; }

protected:
    EventRainbowFlagDialog() = default;
    ~EventRainbowFlagDialog() override = default;

private:
    void refreshRemainingTime();

    NumberSpriteCell* remainingTime = nullptr;
    int64_t endTime = 0;
};
