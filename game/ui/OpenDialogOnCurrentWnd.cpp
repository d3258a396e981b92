/*
 * Finds the current window through its role, then attaches, positions and opens the dialog there.
 */
#include "game/ui/OpenDialogOnCurrentWnd.h"

#include "engine/core/CCLog.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiFrameRoles.h"

bool openDialogOnCurrentWnd(BaseDialog* dialog, const BaseWnd::CloseCallback& callback, int zOrder)
{
    if (dialog == nullptr)
        return false;
    BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    // A dialog refused here is left unattached, still in the caller's hands.
    if (window == nullptr) {
        engine::log("openDialogOnCurrentWnd: no current window; the dialog is not shown");
        return false;
    }
    // Attached before positioning and opening, so both work on a dialog already in the window.
    window->addChild(dialog, zOrder);
    CommonUtil::adjustDialogPosition(window, dialog);
    dialog->open(callback);
    return true;
}
