// What the play screen's windows and dialogs, spread over several files, share.
#pragma once

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/math/CCTypes.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/screen/PlayScreenServices.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace playscreen {

// The puzzle screen's own animation data.
inline constexpr const char* kPuzzleData = "ui_puzzle";

inline const engine::Color3B kWhite(255, 255, 255);

inline void post(const char* name)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// The play's data and the player's; null before the client state exists.
inline GameData* gameData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getGameData() : nullptr;
}

inline PlayerData* playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

inline int32_t playMode()
{
    const GameData* game = gameData();
    return game != nullptr ? game->getPlayMode() : GameData::kNormalMode;
}

inline int64_t serverTime()
{
    return ClientState::services()->getServerTime();
}

inline void playSe(int id)
{
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->playSe(id);
}

// A part name from a printf format with one number.
inline std::string numbered(const char* format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

inline const CommodityMast* commodityRow(int32_t id)
{
    const CommodityInfo* info = CommodityInfo::getInstance();
    return info != nullptr ? info->getCommodityMast(id) : nullptr;
}

} // namespace playscreen
