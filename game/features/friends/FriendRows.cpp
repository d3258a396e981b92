#include "game/features/friends/FriendRows.h"

#include "anim/Player.h"
#include "game/api/FriendInfo.h"
#include "game/api/PlayerPictureOf.h"
#include "game/ui/CommonUtil.h"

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

std::string countText(const FriendInfo& friends)
{
    return std::to_string(friends.getFriendCount()) + "/" + std::to_string(friends.getMaxFriendCount());
}

} // namespace friendrows
