// The seed of the play's random stream for tests that replay a play by its touches.
#pragma once

#include <cstdint>
#include <optional>

namespace boardseed {

// The environment variable that holds it; unset, the boards are dealt as for every player.
inline constexpr const char* kVariable = "ZQ2_BOARD_SEED";

// A seed from the variable's text: a whole number from 0 to 4294967295; none for anything else.
std::optional<std::uint32_t> parse(const char* text);

// Seeds the play stream from the environment when the variable is set. False when it is set to
// something that is not a seed, so that a replay never runs on boards it did not ask for.
bool applyFromEnvironment();

} // namespace boardseed
