#include "game/puzzle/screen/PlayDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/GogoQuroInfo.h"
#include "game/puzzle/screen/PlayEndRules.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonUtil.h"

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

SugorokuStopStageContinueDialog* SugorokuStopStageContinueDialog::create(bool discount)
{
    auto* dialog = new (std::nothrow) SugorokuStopStageContinueDialog();
    if (dialog != nullptr) {
        dialog->_discount = discount;
        const PlayScreenServices* services = PlayScreenServices::getInstance();
        dialog->_campaign = services != nullptr && services->isContinueCampaignActive();
        const GameData* game = GameData::getInstance();
        dialog->_commodityId = playend::getContinueCommodityId(
            currentMode(), dialog->_campaign, game != nullptr ? game->getContinueCount() : 0);
    }
    dialog = finish(dialog);
    if (dialog != nullptr && dialog->player != nullptr) {
        std::vector<DialogButton> entries;
        dialog->ContinueDialog::getDialogButtons(entries);
        if (anim::Player* parent = dialog->player->getPartPlayer(entries.front().parentPart))
            dialog->makeButton(
                parent, entries.back().buttonPart, [dialog](anim::CustomSprite*) { dialog->onCancelTapped(); });
    }
    return dialog;
}

void SugorokuStopStageContinueDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // Only the buy button closes by itself; the cancel asks about the skip first.
    ContinueDialog::getDialogButtons(entries);
    entries.resize(1);
}

void SugorokuStopStageContinueDialog::onCancelTapped()
{
    if (!isActive())
        return;
    const GameData* game = GameData::getInstance();
    BaseDialog* skip = stagerole::stagePlayRequests().createFeatureDialog(
        "SugorokuSkipDialog", game != nullptr ? game->getStageId() : 0);
    if (skip == nullptr) {
        engine::log("SugorokuStopStageContinueDialog: no skip dialog; a plain cancel");
        close(RESULT_CANCEL);
        return;
    }
    // The skip dialog answers 0 after it has taken the skip (and its ruby detour) itself; any
    // other answer gives up.
    openDialogOnTop(skip, [this](EResultCode) { close(RESULT_CANCEL); });
}

GogoQuroContinueDialog* GogoQuroContinueDialog::create(bool discount)
{
    auto* dialog = new (std::nothrow) GogoQuroContinueDialog();
    if (dialog != nullptr) {
        dialog->_discount = discount;
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        dialog->_gogoType = gogo != nullptr ? gogo->gogoType : 0;
        const GameData* game = GameData::getInstance();
        dialog->_commodityId
            = playend::getContinueCommodityId(currentMode(), false, game != nullptr ? game->getContinueCount() : 0);
    }
    dialog = finish(dialog);
    if (dialog != nullptr && dialog->player != nullptr) {
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        anim::Player* panel = dialog->player->getPartPlayer(dialog->parentPart());
        auto text = [panel](const char* part, const std::string& value) {
            anim::CustomSprite* sprite = panel != nullptr ? panel->getPart(part) : nullptr;
            if (sprite == nullptr)
                return;
            if (engine::Label* label
                = CommonUtil::createLabel(value, engine::Vec2(0.5f, 0.5f), engine::Color3B::WHITE, 34)) {
                label->enableOutline(engine::Color4B(163, 93, 47, 255), 3);
                sprite->addChild(label);
            }
        };
        if (gogo != nullptr) {
            text("ui_dummy_systemfont_3", std::to_string(gogo->playerNum));
            text("ui_dummy_systemfont_4", std::to_string(gogo->failedPlayerNum));
        }
    }
    return dialog;
}

const char* GogoQuroContinueDialog::parentPart() const
{
    return _gogoType == 1 ? "dlg_gogo_quroquro_continue_a"
        : _gogoType == 2  ? "dlg_gogo_quroquro_continue_b"
                          : "dlg_gogo_quroquro_continue_c";
}

std::string GogoQuroContinueDialog::getAnimationName() const
{
    return _gogoType == 1 ? "continue_a" : _gogoType == 2 ? "continue_b" : "continue_c";
}

void GogoQuroContinueDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ parentPart(), "button_num_ruby_change_sale_1", RESULT_OK });
    entries.push_back({ parentPart(), "button_common_cancel_1", RESULT_CANCEL });
}

bool isGogoStagePlay()
{
    const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
    const GameData* game = GameData::getInstance();
    const ApiSessionHost* clock = ClientState::sessionHost();
    if (gogo == nullptr || game == nullptr || !clock->hasServerTime() || gogo->endTime <= clock->getServerTime())
        return false;
    bool target = false;
    for (int32_t id : gogo->targetStageIds)
        target = target || id == game->getStageId();
    return target && gogo->serialClearCount >= 1;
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

GogoQuroPauseGiveUpAskDialog* GogoQuroPauseGiveUpAskDialog::create()
{
    return finish(new (std::nothrow) GogoQuroPauseGiveUpAskDialog());
}

void GogoQuroPauseGiveUpAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "gogo_quroquro_giveup", "button_common_cancel_1", RESULT_CANCEL });
    entries.push_back({ "gogo_quroquro_giveup", "button_common_ok_1", RESULT_OK });
}
