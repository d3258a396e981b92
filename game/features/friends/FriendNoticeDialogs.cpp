/*
 * Copies a player's data into the record the friend notices keep, and builds their button lists
 * from the layout name each subclass gives.
 */
#include "game/features/friends/FriendNoticeDialogs.h"

#include "anim/Player.h"
#include "game/api/SimplePlayerData.h"

namespace friends {

FriendBaseDialog::PlayerRecord toRecord(const SimplePlayerData& player)
{
    FriendBaseDialog::PlayerRecord record;
    record.playerId = player.getPlayerId();
    record.userName = player.getUserName();
    record.pictureId = player.getPictureId();
    record.pictureIdFlg = player.getPictureIdFlg();
    record.titleId = player.getTitleId();
    return record;
}

} // namespace friends

// Gives null as long as the dialog has no player of its own.
anim::Player* FriendLayoutDialog::getContentsPlayer()
{
    return player != nullptr ? player->getPartPlayer(layoutName()) : nullptr;
}

void FriendLayoutDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ layoutName(), "button_common_ok_1", RESULT_OK });
    // The buttons sit under the layout part itself, so layoutName() must match a part in the
    // animation as well as the animation's name.
    if (hasCancel())
        entries.push_back({ layoutName(), "button_common_cancel_1", RESULT_CANCEL });
}

void FriendPlainNoticeDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    for (const auto& [button, result] : buttons())
        entries.push_back({ layoutName(), button, result });
}
