// The two questions a single mission reward may ask first: event points past their limit, and an
// unlimited-clover item that starts running when received. Each closes with 0 (OK) or 1.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/GiftDialogs.h"

class EventPointFullDialog : public NoTutorialBaseDialog {
public:
    static EventPointFullDialog* create() { return makeDialog<EventPointFullDialog>(); }

    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_eventpoint_full"; }
    std::string getAnimationName() const override { return "dlg_eventpoint_full"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    EventPointFullDialog() = default;
    ~EventPointFullDialog() override = default;
};

class GiftGetCloverEndlessAskDialog : public GiftBaseDialog {
public:
    static GiftGetCloverEndlessAskDialog* create() { return makeDialog<GiftGetCloverEndlessAskDialog>(); }

    std::string getAnimationName() const override { return "dlg_giftlist_endless_ask"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    GiftGetCloverEndlessAskDialog() = default;
    ~GiftGetCloverEndlessAskDialog() override = default;
};
