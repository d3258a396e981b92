// Synthesised master-data documents of realistic size, for benchmarks and load tests.
#pragma once

#include <string>

namespace masterpack {

// A master-data document with `stages` stages, each with board rows, missions and rewards,
// and proportionate character, gacha, mission and event tables. Deterministic for a count.
std::string synthesiseDocument(int stages);

} // namespace masterpack
