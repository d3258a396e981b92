/*
 * Gives both question dialogs the same two buttons, OK before cancel; they differ only in the
 * holder part passed along, and the button results tell the caller which was chosen.
 */
#include "game/features/missions/MissionAskDialogs.h"

namespace {

void okAndCancel(std::vector<BaseDialog::DialogButton>& entries, const char* holder)
{
    entries.push_back({ holder, "button_common_ok_1", RESULT_OK });
    entries.push_back({ holder, "button_common_cancel_1", RESULT_CANCEL });
}

} // namespace

void EventPointFullDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    okAndCancel(entries, "dlg_eventpoint_full_dlg_eventp_1");
}

void GiftGetCloverEndlessAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    okAndCancel(entries, "dlg_giftlist_endless_ask");
}
