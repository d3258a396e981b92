// ApiDialogPresenter: every dialog the API client and its state open, and the loading overlay.
// The client describes a dialog by its text keys and arguments; the presenter turns them into
// texts and a window. Registered with the client state; without one, nothing can be shown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ApiDialog {
    enum class Kind {
        Common, // a common dialog of `type` (0 one button, 1 cancel and OK)
        ErrorMessage, // the common error dialog
        Message, // a plain message dialog of `type`
        Maintenance,
        Update,
    };
    Kind kind = Kind::Common;
    int type = 0;
    // A name the dialog is found by while it is open (empty: none).
    std::string name;
    std::string titleKey;
    // The message: the texts of these keys, joined in order...
    std::vector<std::string> messageKeys;
    // ...formatted with this one integer argument, when set...
    std::optional<int> intArgument;
    // ...or with this one string argument, when set...
    std::optional<std::string> stringArgument;
    // ...or, when there are no keys, this text as it stands.
    std::string messageText;
    // The result the close action gets when the dialog cannot be shown.
    int fallbackResult = 0;
};

class ApiDialogPresenter {
public:
    using CloseAction = std::function<void(int result)>;

    virtual ~ApiDialogPresenter() = default;

    // Opens the dialog on the current window; the close action runs when it closes. False when
    // no dialog can be shown (no current window): the caller then runs the close action itself.
    virtual bool open(const ApiDialog& dialog, CloseAction onClose) = 0;
    // A dialog of that name is open on the current window.
    virtual bool isOpen(const std::string& name) const = 0;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
};
