/*
 * Fills the four account deletion steps with their buttons, each tied to a part of the layout and
 * to the result its opener receives. The third step differs: its delete button is made in init,
 * because a check box has to switch it.
 */
#include "game/features/profile/account/DeleteAccountDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"

namespace {

constexpr const char* kCancel = "button_common_cancel_1";
constexpr const char* kDelete = "button_Account_deletion_delete_1";

} // namespace

void DeleteAccountDialog1::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_Account_deletion_1", kCancel, RESULT_CANCEL });
    entries.push_back({ "dlg_Account_deletion_1", kDelete, RESULT_OK });
}

void DeleteAccountDialog2::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_Account_deletion_2", kCancel, RESULT_CANCEL });
    entries.push_back({ "dlg_Account_deletion_2", kDelete, RESULT_OK });
}

// Lists cancel alone; delete is added by init, which needs the button itself to lock it.
void DeleteAccountDialog3::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_Account_deletion_3", kCancel, RESULT_CANCEL });
}

bool DeleteAccountDialog3::init()
{
    if (!DeleteAccountDialog::init())
        return false;
    anim::Player* step = player != nullptr && player->getPart("dlg_Account_deletion_3") != nullptr
        ? player->getPartPlayer("dlg_Account_deletion_3")
        : nullptr;
    // A layout without this step's part still opens, with no delete button to press.
    if (step == nullptr)
        return true;
    anim::CustomSprite* remove = makeButton(step, kDelete, [this](anim::CustomSprite*) {
        if (isActive())
            close(RESULT_OK);
    });
    if (remove == nullptr)
        return true;
    // Deleting waits for the player's tick.
    remove->setButtonEnabled(false);
    // The box starts unticked to match the disabled button, and unticking it locks the button
    // again.
    step->makeCheckButton(
        "button_common_check_1", "button_common_check_empty_1", false, [remove](bool on) { remove->setButtonEnabled(on); });
    return true;
}

// One way on and no cancel, as the account is already deleted by now.
void DeleteAccountDialog4::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_Account_deletion_4", "button_Account_deletion_title_1", RESULT_OK });
}
