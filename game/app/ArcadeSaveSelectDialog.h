// ArcadeSaveSelectDialog: the save-data choice at the title, over the choice's logic. Two faces per
// side ("_on" highlighted, "_off" selectable), each showing the device name, the save date and the
// progress; the decision button asks once more before the choice is carried out.
//
//   _off tap -> select side -> faces swap
//   decision -> confirmation (OK) -> load or delete backups -> close(0) -> closed() -> message
//     -> chosen data in place: close callback; a failed restore: not-chosen callback
//   back key -> close(1): no message; the opener sees 1
#pragma once

#include "game/app/ICloudDataManager.h"
#include "game/ui/BaseDialog.h"

#include <functional>

class ArcadeSaveSelectDialog : public NoTutorialBaseDialog {
public:
    // Null when there is nothing to choose (no backup, or both sides have the same time).
    static ArcadeSaveSelectDialog* create();

    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_arcade_out.abp"; }
    std::string getDataKey() const override { return "ui_arcade_out"; }
    std::string getAnimePackName() const override { return "ui_arcade_out"; }
    std::string getAnimationName() const override { return "anm_dlg_select_data"; }
    void closed() override;

    void setCloseCallback(std::function<void()> callback) { _closeCallback = std::move(callback); }
    // After the failure message of a restore that did not load: the opener stays usable.
    void setNotChosenCallback(std::function<void()> callback) { _notChosenCallback = std::move(callback); }

    void select(SaveDataChoice::Side side);
    // The decision button: the confirmation, then the choice.
    void decide();
    const SaveDataChoice& getChoice() const { return _choice; }
    // The date text of a save time in seconds: "-" for none.
    static std::string dateText(std::int64_t saveTime);

protected:
    ArcadeSaveSelectDialog() = default;
    ~ArcadeSaveSelectDialog() override = default;

private:
    void writeLabels(const char* facePart, const SaveSlotInfo& info);
    void showSelection();

    SaveDataChoice _choice;
    bool _decided = false;
    std::function<void()> _closeCallback;
    std::function<void()> _notChosenCallback;
};
