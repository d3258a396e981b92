// What the garden's screens count as held: the player's materials and, while the garden
// tutorial runs, the materials it grants. Main thread only.
#pragma once

#include <cstdint>
#include <map>

class GardeningMaterialGroupMast;

namespace garden {

constexpr int kGardenTutorial = 401;

// The held count a garden screen shows.
int shownMaterialCount(int32_t materialId);
// The tutorial's grants of the group's used materials, as extra held counts; empty once the
// tutorial is cleared.
std::map<int32_t, int32_t> tutorialGrants(const GardeningMaterialGroupMast& group);

} // namespace garden
