// The amounts the game writes on gift slots, read as drawn: a slot (a part laid out as
// "layout_set_gift…") shows its icon and amount on its own plate ("base"), and every number the
// game hangs in it stands inside the plate's frame line, whatever the amount's length.
#pragma once

#include <string>
#include <vector>

namespace fillcheck {

struct Reading;

// Each "screen | part | amount N past its slot's frame", the part named as the reading names it.
std::vector<std::string> faultsOfGiftSlots(const Reading& reading, const std::string& screen);

} // namespace fillcheck
