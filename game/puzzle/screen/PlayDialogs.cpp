#include "game/puzzle/screen/PlayDialogs.h"

#include "game/api/GameData.h"
#include "game/puzzle/screen/PlayEndRules.h"
#include "game/puzzle/screen/PlayScreenServices.h"

#include <new>

namespace {

template <class T> T* finish(T* dialog)
{
    if (dialog == nullptr)
        return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

int currentMode()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr ? game->getPlayMode() : GameData::kNormalMode;
}

bool currentTrial()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr && game->isTrialStage();
}

const char* pauseProject(int mode)
{
    switch (mode) {
    case GameData::kFestMode:
        return "ui/ui_pause_02_fes.abp";
    case GameData::kDojoMode:
        return "ui/ui_pause_03_dojo.abp";
    case GameData::kCraftMode:
        return "ui/ui_pause_04_craft.abp";
    case GameData::kSugorokuMode:
        return "ui/ui_pause_05_sugoroku.abp";
    default:
        return "ui/ui_pause_01_normal.abp";
    }
}

const char* pauseDataKey(int mode)
{
    switch (mode) {
    case GameData::kFestMode:
        return "ui_pause_02_fes";
    case GameData::kDojoMode:
        return "ui_pause_03_dojo";
    case GameData::kCraftMode:
        return "ui_pause_04_craft";
    case GameData::kSugorokuMode:
        return "ui_pause_05_sugoroku";
    default:
        return "ui_pause_01_normal";
    }
}

} // namespace

// --- continue offer -------------------------------------------------------------------------------

ContinueDialog* ContinueDialog::create(bool discount)
{
    auto* dialog = new (std::nothrow) ContinueDialog();
    if (dialog != nullptr) {
        dialog->_discount = discount;
        const PlayScreenServices* services = PlayScreenServices::getInstance();
        dialog->_campaign = services != nullptr && services->isContinueCampaignActive();
        const GameData* game = GameData::getInstance();
        dialog->_commodityId = playend::getContinueCommodityId(
            currentMode(), dialog->_campaign, game != nullptr ? game->getContinueCount() : 0);
    }
    return finish(dialog);
}

std::string ContinueDialog::getAnimePackName() const
{
    return _campaign ? "anm_dlg_move_continue_cp" : "anm_dlg_move";
}

std::string ContinueDialog::getAnimationName() const
{
    if (_campaign)
        return "dlg_move_continue_cp_ask";
    return _commodityId == 202 ? "dlg_move_ask_2nd" : "dlg_move_ask";
}

void ContinueDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* parent = _campaign ? "dlg_move_continue_cp_dlg_ask"
        : _commodityId == 202      ? "dlg_move_dlg_move_ask_2nd_1"
                                   : "dlg_move_dlg_move_ask_1";
    entries.push_back({ parent, "button_num_ruby_change_sale_2", RESULT_OK });
    entries.push_back({ parent, "button_common_cancel_2", RESULT_CANCEL });
}

SugorokuContinueDialog* SugorokuContinueDialog::create(bool discount)
{
    auto* dialog = new (std::nothrow) SugorokuContinueDialog();
    if (dialog != nullptr)
        dialog->_discount = discount;
    return finish(dialog);
}

void SugorokuContinueDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_sugoroku_continue", "button_num_ruby_change_sale_1", RESULT_OK });
    entries.push_back({ "dlg_sugoroku_continue", "button_common_cancel_1", RESULT_CANCEL });
}

// --- pause menu -----------------------------------------------------------------------------------

PauseDialog* PauseDialog::create()
{
    auto* dialog = new (std::nothrow) PauseDialog();
    if (dialog != nullptr) {
        dialog->_mode = currentMode();
        dialog->_trial = currentTrial();
    }
    return finish(dialog);
}

std::string PauseDialog::getProjectFile() const
{
    return pauseProject(_mode);
}

std::string PauseDialog::getDataKey() const
{
    return pauseDataKey(_mode);
}

std::string PauseDialog::getAnimePackName() const
{
    if (_mode == GameData::kFestMode)
        return "anm_dlg_pause_fes";
    if (_trial)
        return "anm_dlg_pause_trial";
    switch (_mode) {
    case GameData::kDojoMode:
        return "anm_dlg_pause_dojo";
    case GameData::kCraftMode:
        return "anm_dlg_pause_craft";
    case GameData::kSugorokuMode:
        return "anm_dlg_pause_sugoroku";
    default:
        return "anm_dlg_pause";
    }
}

std::string PauseDialog::getAnimationName() const
{
    return "dlg_pause";
}

void PauseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    if (_mode == GameData::kCraftMode) {
        entries.push_back({ "dlg_pause_craft_dlg_pause_1", "button_dlg_pose_giveup_1", RESULT_GIVEUP_3 });
        entries.push_back({ "dlg_pause_craft_dlg_pause_1", "button_dlg_pose_start_1", RESULT_RESUME });
        return;
    }
    if (_mode == GameData::kDojoMode) {
        entries.push_back({ "dlg_pause_dojo", "button_dlg_pose_giveup_1", RESULT_GIVEUP_2 });
        entries.push_back({ "dlg_pause_dojo", "button_dlg_pose_start_1", RESULT_RESUME });
        return;
    }
    if (_trial) {
        entries.push_back({ "dlg_pause_trial", "button_dlg_pose_giveup_2", RESULT_GIVEUP_1 });
        entries.push_back({ "dlg_pause_trial", "button_dlg_pose_start_2", RESULT_RESUME });
        entries.push_back({ "dlg_pause_trial", "button_dlg_pose_restart_2", RESULT_RESTART });
        return;
    }
    if (_mode == GameData::kSugorokuMode) {
        entries.push_back({ "dlg_pause_sugoroku", "button_dlg_pose_giveup_1", RESULT_GIVEUP_1 });
        entries.push_back({ "dlg_pause_sugoroku", "button_dlg_pose_start_1", RESULT_RESUME });
        return;
    }
    const char* parent = _mode == GameData::kFestMode ? "dlg_pause_fes_dlg_pause_1" : "dlg_pose_dialog_pause";
    entries.push_back({ parent, "button_dlg_pose_giveup_1", RESULT_GIVEUP_1 });
    entries.push_back({ parent, "button_dlg_pose_start_1", RESULT_RESUME });
    entries.push_back({ parent, "button_dlg_pose_restart_1", RESULT_RESTART });
}

void PauseDialog::onAndroidBackKeyReleased()
{
    closeIfActive(RESULT_RESUME);
}

// --- give-up question -----------------------------------------------------------------------------

PauseGiveUpAskDialog* PauseGiveUpAskDialog::create()
{
    auto* dialog = new (std::nothrow) PauseGiveUpAskDialog();
    if (dialog != nullptr)
        dialog->_mode = currentMode();
    return finish(dialog);
}

std::string PauseGiveUpAskDialog::getProjectFile() const
{
    return pauseProject(_mode);
}

std::string PauseGiveUpAskDialog::getDataKey() const
{
    return pauseDataKey(_mode);
}

std::string PauseGiveUpAskDialog::getAnimePackName() const
{
    if (_mode == GameData::kDojoMode)
        return "anm_dlg_pause_dojo";
    if (_mode == GameData::kSugorokuMode)
        return "anm_dlg_pause_sugoroku";
    return "anm_dlg_pause";
}

std::string PauseGiveUpAskDialog::getAnimationName() const
{
    if (_mode == GameData::kDinnerMode)
        return "dlg_pause_giveup_dinner";
    if (_mode == GameData::kSugorokuMode)
        return "dlg_pause_giveup_sugoroku";
    return "dlg_pause_giveup";
}

void PauseGiveUpAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* parent = _mode == GameData::kDojoMode ? "dlg_pause_dojo_giveup"
        : _mode == GameData::kDinnerMode              ? "dlg_pause_dlg_pause_giveup_2"
        : _mode == GameData::kSugorokuMode            ? "dlg_pause_sugoroku_giveup"
                                                      : "dlg_pause_dlg_pause_giveup_1";
    entries.push_back({ parent, "button_common_cancel_1", RESULT_CANCEL });
    entries.push_back({ parent, "button_common_ok_1", RESULT_OK });
}

void PauseGiveUpAskDialog::onAndroidBackKeyReleased()
{
    closeIfActive(RESULT_CANCEL);
}
