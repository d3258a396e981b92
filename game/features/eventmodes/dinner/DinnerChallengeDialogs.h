// The star challenges of a dinner stage: the board (each challenge's text and reward, lit once
// achieved) and the clear dialog (the challenges the stage just played achieved). Main thread.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

// Shares the layout, the stage number and the init sequence; a subclass adds its animation, its
// buttons and what fill() draws.
class DinnerChallengeBoardBase : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_stage_05_dinner.abp"; }
    std::string getDataKey() const override { return "ui_menu_stage_05_dinner"; }
    std::string getAnimePackName() const override { return "dlg_dinner_board"; }
    int getStageId() const { return stageId; }

protected:
    DinnerChallengeBoardBase() = default;
    ~DinnerChallengeBoardBase() override = default;
    [[nodiscard]] bool initWithStage(int stage);
    // Runs from initWithStage once the base init has succeeded. It cannot report failure, so an
    // override has to cope with missing parts or data itself.
    virtual void fill() = 0;

    // Stays 0 until initWithStage sets it, which happens before BaseDialog::init, so overrides
    // called during that init can already read it.
    int stageId = 0;
};

class DinnerChallengeDialog : public DinnerChallengeBoardBase {
public:
    static DinnerChallengeDialog* create(int stageId);
    std::string getAnimationName() const override { return "anm_dlg_dinner_challenge_board"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DinnerChallengeDialog() = default;
    ~DinnerChallengeDialog() override = default;
    void fill() override;
};

// Its fill() draws the challenge results stored in DinnerInfo and does not read stageId.
class DinnerChallengeClearDialog : public DinnerChallengeBoardBase {
public:
    static DinnerChallengeClearDialog* create(int stageId);
    std::string getAnimationName() const override { return "anm_dinner_board_clear_bar"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DinnerChallengeClearDialog() = default;
    ~DinnerChallengeClearDialog() override = default;
    void fill() override;
};
