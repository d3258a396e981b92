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

// The moment the device's clock starts at, in seconds since 1970-01-01 00:00 UTC, for walks that
// must meet the same calendar whenever they run (a day's end mid-walk returns to the title);
// unset, the real time. Read with parse, as the seed is.
inline constexpr const char* kClockStartVariable = "ZQ2_CLOCK_START";

} // namespace boardseed
