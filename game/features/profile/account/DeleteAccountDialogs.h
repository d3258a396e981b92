// The steps of deleting the account: two warnings, a confirmation unlocked by its check box, and
// the notice after the server has deleted it. Each reports 0 (go on) or 1 (cancel) to its opener;
// no screen opens them yet. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

// Gives the deletion steps their common project, data key and animation pack, so that a step adds
// just its animation name, its buttons and its own create. The steps do not know each other: each
// one closes with a result, and the opener decides from it whether the next is created.
// Constructors are protected, so a dialog comes from create and not from a plain new outside.
class DeleteAccountDialog : public NoTutorialBaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_frienddata.abp"; }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimePackName() const override { return "anm_dlg_account_deletion"; }

protected:
    DeleteAccountDialog() = default;
    ~DeleteAccountDialog() override = default;
};

// The first warning; OK here only means going on, nothing is deleted by the dialog itself.
class DeleteAccountDialog1 : public DeleteAccountDialog {
public:
    static DeleteAccountDialog1* create() { return makeDialog<DeleteAccountDialog1>(); }
    std::string getAnimationName() const override { return "dlg_account_deletion_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DeleteAccountDialog1() = default;
    ~DeleteAccountDialog1() override = default;
};

// The second warning, with the same pair of buttons on its own layout part.
class DeleteAccountDialog2 : public DeleteAccountDialog {
public:
    static DeleteAccountDialog2* create() { return makeDialog<DeleteAccountDialog2>(); }
    std::string getAnimationName() const override { return "dlg_account_deletion_2"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DeleteAccountDialog2() = default;
    ~DeleteAccountDialog2() override = default;
};

// The one step with its own init, since its delete button depends on a check box.
class DeleteAccountDialog3 : public DeleteAccountDialog {
public:
    static DeleteAccountDialog3* create() { return makeDialog<DeleteAccountDialog3>(); }
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_account_deletion_3"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DeleteAccountDialog3() = default;
    ~DeleteAccountDialog3() override = default;
};

// The closing notice; its single button reports OK, so the opener never sees a cancel from it.
class DeleteAccountDialog4 : public DeleteAccountDialog {
public:
    static DeleteAccountDialog4* create() { return makeDialog<DeleteAccountDialog4>(); }
    std::string getAnimationName() const override { return "dlg_account_deletion_4"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DeleteAccountDialog4() = default;
    ~DeleteAccountDialog4() override = default;
};
