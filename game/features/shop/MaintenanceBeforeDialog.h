// The notice that an announced maintenance begins soon, shown instead of starting what it would
// cut short. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

class MaintenanceBeforeDialog : public NoTutorialBaseDialog {
public:
    static MaintenanceBeforeDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_maintenance_before"; }
    std::string getAnimationName() const override { return "dlg_maintenance_before"; }
    virtual std::string getDialogPartName() const { return "dlg_maintenance_before"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    MaintenanceBeforeDialog() = default;
    ~MaintenanceBeforeDialog() override = default;
};
