/*
 * Confirms the entry to the craft event and announces it with a custom event when OK closes the
 * dialog.
 */
#include "game/features/craft/CraftEntryDialog.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

CraftEntryDialog* CraftEntryDialog::create()
{
    return makeDialog<CraftEntryDialog>();
}

void CraftEntryDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_craft_dlg_craft_entry_1", "button_common_ok_1", RESULT_OK });
}

void CraftEntryDialog::close(EResultCode result)
{
    // The isClosing() check keeps a repeated OK from sending the event again during closing; other
    // results send nothing.
    if (result == RESULT_OK && !isClosing())
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_craftEntryUpdate");
    BaseDialog::close(result);
}
