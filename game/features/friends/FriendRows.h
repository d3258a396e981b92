// What the friend lists share: a player's row (icon, title, name, characters) and the friend
// count text.
#pragma once

#include <string>

#include <cstdint>
#include <functional>
#include <memory>

namespace anim {
class Player;
}
class BaseWnd;
class UiListBaseDialog;
class FriendInfo;
class SimplePlayerData;

namespace friendrows {

void showPlayer(anim::Player* cell, const SimplePlayerData& player);
// "friends/limit"; the own entry never counts.
std::string countText(const FriendInfo& friends);
// The player is the one playing (false before the icon services are set up).
bool isMe(const std::string& playerId);

// A clover from a list row: the list waits for the answer, the done notice opens, and when it
// closes the row's clover button is disabled. The row is found again by its player (rowOf: -1
// once gone); nothing happens once the list is gone.
void presentCloverFromRow(UiListBaseDialog* list, const std::shared_ptr<BaseWnd*>& alive, const std::string& playerId,
    const char* cloverButton, const std::function<std::int64_t(const std::string&)>& rowOf);

} // namespace friendrows
