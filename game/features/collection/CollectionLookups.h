// What the collection's dialogs look up again and again: the player's data, a character's master
// row, a number drawn on a part. Each is null-safe while the client state is not set up.
#pragma once

#include "anim/Player.h"
#include "engine/math/CCTypes.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/ui/CommonUtil.h"

#include <string>

namespace engine {
class Texture2D;
} // namespace engine

namespace collection {

// The brown of the book's and the dialogs' body text.
inline constexpr engine::Color3B kTextColor(124, 97, 74);
// The sale target of the character level-up sale.
inline constexpr int kLevelUpSaleTarget = 14;

// The room background set for the deck; 0 (the default room) without the garden holder.
int deckBackgroundId();
// The room picture "room/ro_%04d.png" through the engine's texture cache; null when it is missing.
engine::Texture2D* roomTexture(int bgId);

inline PlayerData* playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

inline const QuroMast* findQuro(int quroId)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    return quros != nullptr ? quros->getQuroMast(quroId) : nullptr;
}

inline void showNumber(anim::Player* owner, const std::string& part, int number, int style)
{
    if (owner != nullptr)
        CommonUtil::addNumberSpriteTo(owner->getPartPlayer(part), number, style);
}

} // namespace collection
