// What the mission dialogs share: the colour of their text, the answers of the holding-limit
// check and a part lookup that is safe on a missing part. Main thread only.
#pragma once

#include "anim/Player.h"
#include "engine/math/CCTypes.h"
#include "game/api/PlayerData.h"

#include <string>

namespace missions {

inline constexpr engine::Color3B kTextColor(124, 97, 74);

// What PlayerData::checkCommodityLimit answers: the reward fits, or it would pass a limit.
inline constexpr int kFits = PlayerData::kCanReceive;
inline constexpr int kOverLimit = PlayerData::kLimitReached;

// The part's player; null when the host or the part is missing.
inline anim::Player* partPlayer(anim::Player* host, const std::string& part)
{
    return host != nullptr && host->getPart(part) != nullptr ? host->getPartPlayer(part) : nullptr;
}

} // namespace missions
