// The amounts the game writes on gift slots, read as drawn: a slot is a player that shows a gift
// icon ("ui_gifticon_dummy") on its own plate ("base"), and every number the game hangs in it
// stands inside the plate's frame line, whatever the amount's length.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace fillcheck {

// Each "screen | part | amount N past its slot's frame": the part named by the chain of part
// names from root, the slot's rows sharing their names as the fill walk's faults do.
std::vector<std::string> faultsOfGiftSlots(engine::Node* root, const std::string& screen);

} // namespace fillcheck
