// The small dialogs of a play: the continue offer, the pause menu and the give-up question.
// Each describes its art and buttons by the play mode; without its art it still opens and
// closes with the results its buttons would send.
#pragma once

#include "game/ui/BaseDialog.h"

class ContinueDialog : public BaseDialog {
public:
    // discount: a continue sale ran when the offer was made.
    static ContinueDialog* create(bool discount);
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    bool isDiscount() const { return _discount; }

protected:
    ContinueDialog() = default;
    bool _discount = false;
    bool _campaign = false;
    int _commodityId = 201;
};

class SugorokuContinueDialog : public ContinueDialog {
public:
    static SugorokuContinueDialog* create(bool discount);
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_continue"; }
    std::string getAnimationName() const override { return "continue"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

private:
    SugorokuContinueDialog() = default;
};

// The continue offer of a stop stage of the board game: its cancel asks whether to skip the
// stage (the board game's skip dialog, from the feature factory); without that dialog the
// cancel gives up as a plain cancel would.
class SugorokuStopStageContinueDialog : public ContinueDialog {
public:
    static SugorokuStopStageContinueDialog* create(bool discount);
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The cancel button's tap.
    void onCancelTapped();

private:
    SugorokuStopStageContinueDialog() = default;
};

// The continue offer of a gogo event stage: the participants, the failures and the reward.
class GogoQuroContinueDialog : public ContinueDialog {
public:
    static GogoQuroContinueDialog* create(bool discount);
    std::string getAnimePackName() const override { return "anm_dlg_gogo_quroquro_continue"; }
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    int getGogoType() const { return _gogoType; }

private:
    GogoQuroContinueDialog() = default;
    const char* parentPart() const;
    int _gogoType = 0;
};

// The gogo event runs for the current stage: before its end, the stage among its targets and a
// clear streak of at least one.
bool isGogoStagePlay();

class PauseDialog : public BaseDialog {
public:
    static PauseDialog* create();
    std::string getProjectFile() const override;
    std::string getDataKey() const override;
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The back key resumes.
    void onAndroidBackKeyReleased() override;

private:
    PauseDialog() = default;
    int _mode = 0;
    bool _trial = false;
};

class PauseGiveUpAskDialog : public BaseDialog {
public:
    static PauseGiveUpAskDialog* create();
    std::string getProjectFile() const override;
    std::string getDataKey() const override;
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The back key answers "no".
    void onAndroidBackKeyReleased() override;

private:
    PauseGiveUpAskDialog() = default;
    int _mode = 0;
};

// The give-up question while a gogo event runs for the stage (normal mode).
class GogoQuroPauseGiveUpAskDialog : public BaseDialog {
public:
    static GogoQuroPauseGiveUpAskDialog* create();
    std::string getProjectFile() const override { return "ui/ui_gogo_quroquro.abp"; }
    std::string getDataKey() const override { return "ui_gogo_quroquro"; }
    std::string getAnimePackName() const override { return "anm_dlg_gogo_quroquro_giveup"; }
    std::string getAnimationName() const override { return "giveup"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void onAndroidBackKeyReleased() override { closeIfActive(RESULT_CANCEL); }

private:
    GogoQuroPauseGiveUpAskDialog() = default;
};
