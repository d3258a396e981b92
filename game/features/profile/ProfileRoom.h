// A player's room in a layout: the room frame chosen by the room's kind, its picture and up to
// three characters on its seats. The profiles, the profile card and the room picture share it.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace anim {
class Player;
}

namespace profile {

// The shown frame ("otomoset_ro_%d") of the holder's room; null when the holder has none.
anim::Player* roomFrame(anim::Player* holder, int32_t roomQuroId);
// The room picture; a missing one falls back to room 0, then to the laid-out picture.
void setRoom(anim::Player* holder, int32_t roomQuroId);
// The first three characters on the seats ("scale_%d") in the room kind's standing poses.
void setRoomQuros(anim::Player* holder, int32_t roomQuroId, const std::vector<int32_t>& quroIds);

} // namespace profile
