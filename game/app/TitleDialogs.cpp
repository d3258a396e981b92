/*
 * Builds the title's help dialogs on one shared init that refuses a missing layout. The create
 * methods go through makeDialog, getDialogButtons names the ordinary buttons with the result each
 * one gives, and the help dialog wires three more onto a nested player. The refresh road is a
 * chain of callbacks, where an inner dialog's result decides whether the next step runs.
 */
#include "game/app/TitleDialogs.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/PageAddress.h"

#include <new>

bool TitleHelpBaseDialog::init()
{
    if (!NoTutorialBaseDialog::init())
        return false;
    // The key is pack, slash, animation: for the help dialog "anm_dlg_help/dlg_help_1". The null
    // test on player has to come first, since the lookup goes through it.
    const std::string layout = getAnimePackName() + "/" + getAnimationName();
    if (player == nullptr || !player->hasAnime(layout)) {
        engine::log("TitleHelpBaseDialog: no layout %s in %s", layout.c_str(), getDataKey().c_str());
        return false;
    }
    return true;
}

// --- Help ------------------------------------------------------------------------------------------

TitleHelpDialog* TitleHelpDialog::create()
{
    return makeDialog<TitleHelpDialog>();
}

bool TitleHelpDialog::init()
{
    if (!TitleHelpBaseDialog::init())
        return false;
    anim::Player* holder = player != nullptr ? player->getPartPlayer("dlg_help_dlg_help_1") : nullptr;
    // A layout without this part still counts as success: the dialog opens without the three help
    // buttons, and the button from getDialogButtons is unaffected.
    if (holder == nullptr)
        return true;
    makeButton(holder, "button_all_help_refresh_1", [this](anim::CustomSprite*) { openRefresh(); });
    makeButton(holder, "button_all_help_2", [this](anim::CustomSprite*) { openInquiry(); });
    makeButton(holder, "button_all_help_twitter_1", [this](anim::CustomSprite*) { openSocialPage(); });
    return true;
}

void TitleHelpDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // RESULT_CANCEL keeps a plain close apart from a finished refresh, which closes with RESULT_OK
    // and makes TitleWnd::openHelp restart the title.
    entries.push_back({ nullptr, "button_common_close", RESULT_CANCEL });
}

void TitleHelpDialog::openRefresh()
{
    openDialogFromFactory([] { return TitleRefreshDialog::create(); },
        [this](EResultCode result) {
            if (result != RESULT_OK)
                return;
            // The data is cleared before the result dialog is requested, so that dialog reports
            // something already done and its own result is ignored.
            GameManager::getInstance()->clearAllData();
            openDialogFromFactory(
                [] { return TitleRefreshResultDialog::create(); }, [this](EResultCode) { close(RESULT_OK); });
        });
}

void TitleHelpDialog::openInquiry()
{
    // A tap on an inactive dialog is dropped here; openSocialPage goes through
    // openWithPreventRepeatTap instead.
    if (!active)
        return;
    if (!CommonUtil::openUrlWithUserInfo(kInquiryUrl))
        engine::log("TitleHelpDialog: the inquiry page cannot be opened");
}

void TitleHelpDialog::openSocialPage()
{
    openWithPreventRepeatTap([] { CommonPlatform::openInAppBrowser(uipage::pageAddress(kSocialPageUrl)); });
}

// --- Refresh confirmation and result ------------------------------------------------------------------

TitleRefreshDialog* TitleRefreshDialog::create()
{
    return makeDialog<TitleRefreshDialog>();
}

void TitleRefreshDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_help_dlg_help_2", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_help_dlg_help_2", "button_common_cancel_1", RESULT_CANCEL });
}

TitleRefreshResultDialog* TitleRefreshResultDialog::create()
{
    return makeDialog<TitleRefreshResultDialog>();
}

void TitleRefreshResultDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_help_dlg_help_3", "button_common_ok_1", RESULT_OK });
}
