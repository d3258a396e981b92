// What the app's role implementations, spread over several files, share.
#pragma once

#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"

namespace appshell {

// The player's data; null before a save is loaded.
inline PlayerData* player()
{
    GameManager* manager = GameManager::getInstance();
    return manager->hasPlayerData() ? manager->getPlayerData() : nullptr;
}

} // namespace appshell
