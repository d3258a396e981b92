// The commodity kinds that the event modes' dialogs tell their rewards apart by.
#pragma once

namespace eventmodes {

// A character: the reward's param is the character's id.
inline constexpr int kCharacter = 801;

} // namespace eventmodes
