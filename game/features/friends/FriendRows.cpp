/*
 * Holds what the friend lists' rows share: filling a cell with a player, sending a clover from a
 * row, the friend count text and the test for the own player. Sending is the one asynchronous
 * path, and its callbacks reach the list through a shared holder that reads null once the list is
 * gone.
 */
#include "game/features/friends/FriendRows.h"

#include "anim/Player.h"
#include "game/api/FriendInfo.h"
#include "game/api/PlayerPictureOf.h"
#include "game/features/friends/FriendNoticeDialogs.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiListBaseDialog.h"
#include "game/ui/UiRoles.h"

namespace friendrows {

void showPlayer(anim::Player* cell, const SimplePlayerData& player)
{
    if (cell == nullptr)
        return;
    CommonUtil::setPlayerIcon(cell, playerPictureOf(player), nullptr);
    CommonUtil::setTitleName(cell, player.getTitleId());
    if (cell->getPart("systemfont_name") != nullptr)
        CommonUtil::setNameText(cell, player.getUserName(), engine::Vec2(0.0f, 0.5f), 22);
    const std::vector<int32_t> ids = player.getMyQuroIdList();
    CommonUtil::showQuroList(cell, std::vector<int>(ids.begin(), ids.end()), "ch_dummy_l-%d");
}

// The callbacks must use alive, never list, because the dialog may close before the answer comes.
// Its owner has to clear the pointer inside the holder, and that pointer must be a
// UiListBaseDialog for the cast below.
void presentCloverFromRow(UiListBaseDialog* list, const std::shared_ptr<BaseWnd*>& alive, const std::string& playerId,
    const char* cloverButton, const std::function<std::int64_t(const std::string&)>& rowOf)
{
    FriendInfo* friends = FriendInfo::getInstance();
    if (list == nullptr || friends == nullptr)
        return;
    // Stays inactive while the request runs, so both the success and the failure callback have to
    // switch it on again.
    list->setActive(false);
    // Copied to a string since the callbacks may outlive the caller's character buffer.
    const std::string button = cloverButton;
    friends->reqPresentClover(
        playerId,
        [alive, playerId, button, rowOf] {
            if (!alive || *alive == nullptr)
                return;
            (*alive)->setActive(true);
            (*alive)->openDialogOnTop(CloverPresentDoneDialog::create(), [alive, playerId, button, rowOf](EResultCode) {
                // Checked a second time, as the list may have gone while the notice was open.
                if (!alive || *alive == nullptr)
                    return;
                // The row is looked up again by player id because the list may have changed
                // meanwhile. A negative row, such as -1, means the player is no longer listed and
                // no button is touched.
                const std::int64_t row = rowOf(playerId);
                auto* shown = static_cast<UiListBaseDialog*>(*alive);
                if (anim::Player* cell = row >= 0 ? shown->getCellPlayer(row) : nullptr)
                    if (cell->getPart(button) != nullptr)
                        cell->setButtonEnabled(button, false);
            });
        },
        [alive] {
            if (alive && *alive != nullptr)
                (*alive)->setActive(true);
        });
}

// With 12 friends and a limit of 50 this gives "12/50".
std::string countText(const FriendInfo& friends)
{
    return std::to_string(friends.getFriendCount()) + "/" + std::to_string(friends.getMaxFriendCount());
}

// Answers false when the icon services are not there, so the own player then counts as any other.
bool isMe(const std::string& playerId)
{
    uirole::IconServices* icons = uirole::iconServices();
    return icons != nullptr && icons->isMyPlayerId(playerId);
}

} // namespace friendrows
