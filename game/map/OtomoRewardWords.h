// The words that name a companion mission's reward, shared by the map's gauge, the mission sheet
// and the reward notice, so that each says the same reward with its count and unit.
#pragma once

#include <string>

namespace otomoreward {

// The companion boost's commodity; the server runs it for kBoostMinutes, counting twice.
constexpr int kBoost = 8000;
constexpr int kBoostMinutes = 30;

// The buddy boost and its minutes, a free item with its name and minutes, unlimited clovers and
// their minutes, or a commodity's name; empty for a reward with no name.
std::string words(int rewardCommodityId);

} // namespace otomoreward
