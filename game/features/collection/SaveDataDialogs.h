// The saved deck layouts' dialogs: the chooser of the three layouts (save or load mode), the
// overwrite question, and the notices of a finished save and load.
#pragma once

#include "game/ui/BaseDialog.h"

// Closes with 0 once a layout is chosen (getSelectedSlot), with 1 from its close button. In save
// mode a layout that holds a deck is asked about first; in load mode an empty one takes no touch.
class QuroListSaveDataDialog : public NoTutorialBaseDialog {
public:
    static QuroListSaveDataDialog* create(bool isSave);
    [[nodiscard]] virtual bool initWithSave(bool save);
    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_save_list_2"; }
    std::string getAnimationName() const override { return isSave ? "save" : "load"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
    }
    void onSelected(int slot);
    int getSelectedSlot() const { return selectedSlot; }

protected:
    QuroListSaveDataDialog() = default;
    ~QuroListSaveDataDialog() override = default;

    bool isSave = false;
    int selectedSlot = 0;
};

// One of the confirmation family, by layout: "ask" (OK 0, cancel 1), "saved" and "loaded" (OK 0).
class SaveConfirmDialog : public NoTutorialBaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_save_confirm"; }
    std::string getAnimationName() const override { return layout(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    virtual const char* layout() const = 0;
    virtual const char* holder() const = 0;
};

class SaveConfirmAsktDialog : public SaveConfirmDialog {
public:
    static SaveConfirmAsktDialog* create() { return makeDialog<SaveConfirmAsktDialog>(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    const char* layout() const override { return "ask"; }
    const char* holder() const override { return "dlg_save_confirm_ask"; }
};

class SaveConfirmSavedDialog : public SaveConfirmDialog {
public:
    static SaveConfirmSavedDialog* create() { return makeDialog<SaveConfirmSavedDialog>(); }

protected:
    const char* layout() const override { return "saved"; }
    const char* holder() const override { return "dlg_save_confirm_saved"; }
};

class SaveConfirmLoadedDialog : public SaveConfirmDialog {
public:
    static SaveConfirmLoadedDialog* create() { return makeDialog<SaveConfirmLoadedDialog>(); }

protected:
    const char* layout() const override { return "loaded"; }
    const char* holder() const override { return "dlg_save_confirm_loaded"; }
};
