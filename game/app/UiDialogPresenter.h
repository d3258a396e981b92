// UiDialogPresenter: the API client's dialogs shown with the game's own windows. Each dialog opens
// on top of the current window and hands its result to the client's close action; without a
// current window nothing is opened and the client closes the dialog itself. The loading overlay
// is the nesting LoadingDialog of the current window. Main thread only.
#pragma once

#include "game/api/ApiDialogPresenter.h"

#include <string>

class BaseDialog;

class UiDialogPresenter final : public ApiDialogPresenter {
public:
    bool open(const ApiDialog& dialog, CloseAction onClose) override;
    bool isOpen(const std::string& name) const override;
    void showLoading() override;
    void hideLoading() override;

    // The dialog's message in the current language: its keys' texts joined, formatted with the
    // argument when one is set; the plain text when there are no keys.
    static std::string messageText(const ApiDialog& dialog);

private:
    // The window-layer dialog for a description; null when it cannot be made.
    static BaseDialog* makeDialog(const ApiDialog& dialog);
};
