// What the friend lists share: a player's row (icon, title, name, characters) and the friend
// count text.
#pragma once

#include <string>

namespace anim {
class Player;
}
class FriendInfo;
class SimplePlayerData;

namespace friendrows {

void showPlayer(anim::Player* cell, const SimplePlayerData& player);
// "friends/limit"; the own entry never counts.
std::string countText(const FriendInfo& friends);

} // namespace friendrows
