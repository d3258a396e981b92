// Small helpers the gacha window's source files share.
#pragma once

#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"

#include <cstdio>
#include <string>

namespace gachawnd {

// The window's own animation project.
inline constexpr const char* kData = "ui_zqlist";

inline std::string format(const char* pattern, int value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

inline PlayerData& playerData()
{
    return *ClientState::getInstance()->getPlayerData();
}

} // namespace gachawnd
