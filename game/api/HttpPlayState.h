// What the request builders of a play read of the current play state (private to game/api's
// request builders). Every answer is safe with no client state registered.
#pragma once

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"

#include <cstdint>
#include <string>

namespace httpplay {

// Posts a payload-free custom event on the director's dispatcher.
inline void post(const char* eventName)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

inline GameData* gameData()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGameData() : nullptr;
}

// -1 with no play state.
inline int64_t playSeq()
{
    const GameData* game = gameData();
    return game ? game->getStagePlaySeq() : -1;
}

inline std::string gameEventId()
{
    const GameData* game = gameData();
    return game ? game->getEventId() : std::string();
}

inline bool inMode(int32_t mode)
{
    const GameData* game = gameData();
    return game && game->getPlayMode() == mode;
}

inline bool isTrial()
{
    const GameData* game = gameData();
    return game && game->isTrialStage();
}

} // namespace httpplay
