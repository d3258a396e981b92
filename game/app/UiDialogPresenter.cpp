/*
 * Turns an API dialog description into a dialog node and hangs it on the current window. The kind
 * picks either a fixed dialog class or a common one built from the joined message and title. The
 * description's name becomes the node's name, and isOpen() later searches the current window's
 * children for it. No dialog pointer is kept between calls, so that name is the only link to a
 * dialog already opened.
 */
#include "game/app/UiDialogPresenter.h"

#include "engine/core/CCLog.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

std::string UiDialogPresenter::messageText(const ApiDialog& dialog)
{
    if (dialog.messageKeys.empty())
        return dialog.messageText;
    std::string joined;
    for (const std::string& key : dialog.messageKeys)
        joined += uirole::textSource().getText(key);
    // The integer argument wins when both are set, because this returns before the string one is
    // looked at.
    if (dialog.intArgument)
        return uitext::format(joined, { *dialog.intArgument });
    if (dialog.stringArgument)
        return uitext::format(joined, { *dialog.stringArgument });
    return joined;
}

BaseDialog* UiDialogPresenter::makeDialog(const ApiDialog& dialog)
{
    // Maintenance and Update take nothing from the description, so its texts and type matter only
    // for the kinds that break out of the switch.
    switch (dialog.kind) {
    case ApiDialog::Kind::Maintenance:
        return MaintenanceDialog::create();
    case ApiDialog::Kind::Update:
        return UpdateDialog::create();
    case ApiDialog::Kind::ErrorMessage:
    case ApiDialog::Kind::Common:
    case ApiDialog::Kind::Message:
        break;
    }
    // The client's close action decides where an error leads, so the error form is a plain
    // one-button dialog here rather than the one that restarts from the title by itself.
    const int type = dialog.kind == ApiDialog::Kind::ErrorMessage ? 0 : dialog.type;
    const std::string title = dialog.titleKey.empty() ? std::string() : uirole::textSource().getText(dialog.titleKey);
    return CommonDialog::createWithText(messageText(dialog), title, type);
}

bool UiDialogPresenter::open(const ApiDialog& dialog, CloseAction onClose)
{
    BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    if (window == nullptr) {
        engine::log("UiDialogPresenter: no current window for the dialog \"%s\"", dialog.titleKey.c_str());
        return false;
    }
    BaseDialog* shown = makeDialog(dialog);
    if (shown == nullptr) {
        engine::log("UiDialogPresenter: the dialog \"%s\" could not be made", dialog.titleKey.c_str());
        return false;
    }
    if (!dialog.name.empty())
        shown->setName(dialog.name);
    // The callback owns the close action from here on. Where open() returned false above, the
    // action is dropped without being run.
    window->openDialogOnTop(shown, [onClose = std::move(onClose)](EResultCode result) {
        if (onClose)
            onClose(static_cast<int>(result));
    });
    return true;
}

bool UiDialogPresenter::isOpen(const std::string& name) const
{
    BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    if (window == nullptr || name.empty())
        return false;
    // A child of that name that is not a BaseWnd casts to null and counts as not open.
    auto* dialog = dynamic_cast<BaseWnd*>(window->getChildByName(name));
    // One that is closing already counts as gone: its close action has been decided.
    return dialog != nullptr && !dialog->isClosing();
}

void UiDialogPresenter::showLoading()
{
    LoadingDialog::show();
}

void UiDialogPresenter::hideLoading()
{
    LoadingDialog::hide();
}
