// What the map windows' source files look up again and again, and the small steps they share.
// The lookups are null-safe while the client state is not set up. Main thread only.
#pragma once

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"

#include <functional>

namespace maplookup {

// The event entry of a points event, and the commodity of a character reward.
inline constexpr int kEntryPoints = 4;
inline constexpr int kCharacterCommodity = 801;

// Null until the player data are loaded.
inline PlayerData* playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

inline bool isFeatureOn(const char* name)
{
    const ConfigInfo* config = ConfigInfo::getInstance();
    return config != nullptr && config->isOn(name);
}

inline bool isTutorialCleared(int id)
{
    const TutorialInfo* info = TutorialInfo::getInstance();
    return info != nullptr && info->isCleared(id);
}

// Posts the custom event, without user data.
inline void postEvent(const char* name)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, nullptr);
}

// Runs the continuation, when there is one.
inline void run(const std::function<void()>& continuation)
{
    if (continuation)
        continuation();
}

} // namespace maplookup
