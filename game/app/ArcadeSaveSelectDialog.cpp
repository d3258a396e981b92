/*
 * Lets the player pick one of two save copies, iCloud or device, and carries the pick out once it
 * is confirmed. init() loads the choice data first, then wires the buttons, writes the labels and
 * shows the starting selection. select() changes the side held in _choice and showSelection()
 * mirrors it on the faces, so _choice stays the one record of what is selected. decide() opens a
 * confirmation whose result goes to _choice, and only an accepted result sets _decided, which
 * closed() needs before it hands the outcome to the callbacks.
 */
#include "game/app/ArcadeSaveSelectDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/app/AppShared.h"
#include "game/app/LocalizedManager.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"

namespace {

constexpr const char* kHolder = "dlg_select_data";
constexpr const char* kCloudOn = "button_slect_data_cloud_on";
constexpr const char* kCloudOff = "button_slect_data_cloud_off";
constexpr const char* kDeviceOn = "button_slect_data_device_on";
constexpr const char* kDeviceOff = "button_slect_data_device_off";
constexpr const char* kDecide = "button_common_decsion";
using appshell::kTextColor;

} // namespace

ArcadeSaveSelectDialog* ArcadeSaveSelectDialog::create()
{
    // On success the dialog is autoreleased, so a caller that wants to keep it must retain it or
    // attach it. A failed init() deletes it here, before the autorelease pool knows of it.
    auto* dialog = new (std::nothrow) ArcadeSaveSelectDialog();
    if (dialog && dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool ArcadeSaveSelectDialog::init()
{
    // The choice comes first: when it has nothing to offer, the dialog gives up before the base
    // class does any setup.
    if (!_choice.init())
        return false;
    if (!NoTutorialBaseDialog::init())
        return false;
    anim::Player* holder = player != nullptr ? player->getPartPlayer(kHolder) : nullptr;
    if (holder == nullptr) {
        // Without its faces the choice cannot be made; the opener goes on without it.
        engine::log("ArcadeSaveSelectDialog: no part %s in %s", kHolder, getDataKey().c_str());
        return false;
    }
    // The highlighted faces get no handler, since tapping the side already selected has nothing to
    // change.
    makeButton(holder, kCloudOn, nullptr);
    makeButton(holder, kDeviceOn, nullptr);
    makeButton(holder, kCloudOff, [this](anim::CustomSprite*) { select(SaveDataChoice::Side::ICloud); });
    makeButton(holder, kDeviceOff, [this](anim::CustomSprite*) { select(SaveDataChoice::Side::Device); });
    makeButton(holder, kDecide, [this](anim::CustomSprite*) { decide(); });
    // Both faces of a side carry the same data, so a swap changes only which one is visible.
    writeLabels(kCloudOn, _choice.getICloudInfo());
    writeLabels(kCloudOff, _choice.getICloudInfo());
    writeLabels(kDeviceOn, _choice.getDeviceInfo());
    writeLabels(kDeviceOff, _choice.getDeviceInfo());
    showSelection();
    return true;
}

std::string ArcadeSaveSelectDialog::dateText(std::int64_t saveTime)
{
    if (saveTime == 0)
        return "-";
    // Save times come from file names; keep the milliseconds in range.
    constexpr std::int64_t kLimit = INT64_MAX / 1000;
    // The bound keeps saveTime * 1000 from overflowing, which would be undefined for a signed
    // value. A time of 90 passes and becomes 90000 milliseconds.
    if (saveTime > kLimit || saveTime < -kLimit)
        return "-";
    return CommonUtil::getDateTimeStr(saveTime * 1000);
}

void ArcadeSaveSelectDialog::writeLabels(const char* facePart, const SaveSlotInfo& info)
{
    // Used without a null check because init() has already found this part. Each call adds new
    // labels as children, so a second call for the same face would stack them.
    anim::Player* holder = player->getPartPlayer(kHolder);
    anim::CustomSprite* face = holder->getPart(facePart);
    anim::Player* look = face != nullptr ? face->getChildPlayer() : nullptr;
    if (look == nullptr)
        return;
    const std::string stage = std::string(LocalizedManager::getText("LS_TEXT_ICLOUD_DATA_LOAD_STAGE_TEXT")) + " "
        + std::to_string(info.stageId);
    const struct {
        const char* part;
        std::string text;
        float size;
    } labels[] = {
        { "systemfont_1", SaveDataChoice::labelName(info.deviceName), 26 },
        { "systemfont_2", dateText(info.saveTime), 22 },
        { "systemfont_3", stage, 32 },
    };
    for (const auto& entry : labels) {
        anim::CustomSprite* part = look->getPart(entry.part);
        if (part == nullptr)
            continue;
        if (engine::Label* label
            = CommonUtil::createLabel(entry.text, engine::Vec2(0.5f, 0.5f), kTextColor, entry.size))
            part->addChild(label);
    }
}

void ArcadeSaveSelectDialog::showSelection()
{
    anim::Player* holder = player->getPartPlayer(kHolder);
    const bool cloud = _choice.getSelected() == SaveDataChoice::Side::ICloud;
    // Exactly one face per side is visible. With iCloud selected these are the iCloud "_on" and
    // the device "_off", which leaves only the other side tappable.
    holder->setPartVisible(kCloudOn, cloud);
    holder->setPartVisible(kCloudOff, !cloud);
    holder->setPartVisible(kDeviceOn, !cloud);
    holder->setPartVisible(kDeviceOff, cloud);
}

void ArcadeSaveSelectDialog::select(SaveDataChoice::Side side)
{
    if (!active)
        return;
    _choice.select(side);
    showSelection();
}

void ArcadeSaveSelectDialog::decide()
{
    if (!active)
        return;
    const SaveSlotInfo& chosen
        = _choice.getSelected() == SaveDataChoice::Side::ICloud ? _choice.getICloudInfo() : _choice.getDeviceInfo();
    const std::string text = uitext::format(
        LocalizedManager::getText("LS_TEXT_SELECT_SAVE_DATA_CONFIRM_DIALOG_TEXT"), { chosen.deviceName });
    CommonDialog* confirm = CommonDialog::createWithText(
        text, LocalizedManager::getText("LS_TEXT_SELECT_SAVE_DATA_CONFIRM_DIALOG_TITLE"), 1);
    openDialogOnTop(confirm, [this](EResultCode result) {
        // A result that is not accepted leaves this dialog open with its selection intact.
        // _decided must be set before close(), because closed() reads it.
        if (_choice.decideCallback(result)) {
            _decided = true;
            close(RESULT_OK);
        }
    });
}

void ArcadeSaveSelectDialog::closed()
{
    if (!_decided)
        return;
    const bool chosen = _choice.succeeded();
    // The closure copies the outcome and both callbacks instead of capturing this, so it can still
    // run after the dialog is gone.
    _choice.setCloseCallback([chosen, onChosen = _closeCallback, onNotChosen = _notChosenCallback] {
        if (chosen && onChosen)
            onChosen();
        if (!chosen && onNotChosen)
            onNotChosen();
    });
    _choice.closed();
}
