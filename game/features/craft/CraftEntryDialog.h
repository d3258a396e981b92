// CraftEntryDialog: tells the player that joining the craft event is done. Its OK tells the craft
// map ("event_craftEntryUpdate"), which then reopens on the player's team.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

class CraftEntryDialog : public BaseDialog {
public:
    static CraftEntryDialog* create();

    std::string getProjectFile() const override { return "ui/ui_menu_craft.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft"; }
    std::string getAnimePackName() const override { return "anm_dlg_craft"; }
    std::string getAnimationName() const override { return "dlg_craft_entry"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void close(EResultCode result) override;

protected:
    CraftEntryDialog() = default;
    ~CraftEntryDialog() override = default;
};
