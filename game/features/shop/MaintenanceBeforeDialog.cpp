/*
 * Builds a notice whose single listed button gives RESULT_OK; it keeps no state of its own.
 */
#include "game/features/shop/MaintenanceBeforeDialog.h"

MaintenanceBeforeDialog* MaintenanceBeforeDialog::create()
{
    return makeDialog<MaintenanceBeforeDialog>();
}

void MaintenanceBeforeDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_maintenance_before", "button_common_ok_2", RESULT_OK });
}
