// Small helpers the shop dialogs share: the player record and the bonus plate of a shop line.
#pragma once

namespace anim {
class Player;
}
class PlayerData;

namespace shoptext {

// Null before the player data exist.
const PlayerData* player();
// Below 1 hides the plate "ui_dialog_shop_txtbase"; otherwise the bonus with thousands separators
// in the event or the normal bonus text, white, size 18.
void setBonus(anim::Player* row, long long bonus, bool eventBonus);

} // namespace shoptext
