// EventUnreachedDialog: the events are still closed to a player who has not left the first map.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/features/friends/RankingDialog.h"

class EventUnreachedDialog : public NoTutorialBaseDialog {
public:
    static EventUnreachedDialog* create() { return makeDialog<EventUnreachedDialog>(); }
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_event"; }
    std::string getAnimationName() const override { return "dlg_event_unreached"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ "dlg_event_dlg_event_unreached_1", "button_common_ok_1", RESULT_OK });
    }

protected:
    EventUnreachedDialog() = default;
};
