/*
 * Asks the platform to save an image, then turns its numeric result into one dialog. The owner
 * window and the callbacks have to outlive the request, so they are kept by the result handler,
 * which also ends the loading overlay.
 */
#include "game/ui/AlbumSave.h"

#include "game/ui/BaseWnd.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/OpenDialogOnCurrentWnd.h"
#include "game/ui/SharePlatform.h"
#include "game/ui/UiRoles.h"

namespace {

constexpr int kNoticeZOrder = 100;

using uitext::text;

// A null dialog shows nothing, and its callback does not run. The fixed z-order applies only when
// there is no owner.
void open(BaseWnd* owner, BaseDialog* dialog, const BaseWnd::CloseCallback& callback)
{
    if (dialog == nullptr)
        return;
    if (owner != nullptr)
        owner->openDialogOnTop(dialog, callback);
    else
        openDialogOnCurrentWnd(dialog, callback, kNoticeZOrder);
}

} // namespace

void saveToAlbumWithNotice(BaseWnd* owner, const std::string& path, const std::function<void()>& onSaved,
    const std::function<void()>& finished)
{
    LoadingDialog::show();
    // The handler holds a bare pointer, so this reference keeps the window alive until the
    // matching release at its end.
    if (owner != nullptr)
        owner->retain();
    // Captures are by value because the caller's references may be gone when the result arrives.
    uirole::sharePlatform().saveImageToAlbum(path, [owner, onSaved, finished](int result) {
        if (result == 0) {
            open(owner, createFeatureDialog("ShareSavePictureDialog"), [onSaved](EResultCode) {
                if (onSaved)
                    onSaved();
            });
        } else if (result == 2) {
            CommonDialog::showMessage(text("LS_MSG_SAVE_IMAGE_PERMISSION"), text("LS_TEXT_SAVE_IMAGE"), 0, nullptr);
        } else {
            // Missing permission (3) or any failure: the question leads to the app's settings.
            const bool permission = result == 3;
            open(owner,
                CommonDialog::createWithText(
                    text(permission ? "LS_MSG_SAVE_IMAGE_PERMISSION_SETTING" : "LS_MSG_PROFILE_SAVE_IMAGE_ERROR"),
                    text(permission ? "LS_TEXT_SAVE_IMAGE" : "LS_TEXT_PROFILE_SAVE_IMAGE_ERROR"), 2),
                [](EResultCode code) {
                    if (code == RESULT_OK)
                        uirole::sharePlatform().openAppSettings();
                });
        }
        // Hidden after the dialog has been requested, on every result.
        LoadingDialog::hide();
        if (finished)
            finished();
        // Comes last, as this may drop the final reference to the window.
        if (owner != nullptr)
            owner->release();
    });
}
