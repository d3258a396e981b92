// Helpers of the shooting gimmicks' flying pieces.
#pragma once

#include "engine/math/CCVec2.h"
#include "game/api/GimmickInfo.h"

#include <string>

class QuroBase;
namespace anim {
class Player;
}
namespace engine {
class Node;
}

namespace shots {
// The gimmick data set of id: the event or dinner variant first, as the gimmicks' own players.
void setData(anim::Player* player, GimmickId id);
// The body's position plus the part's; the body's alone without the part.
engine::Vec2 partPosition(const QuroBase* g, const char* part);
// Leaves the parent; freed after the frame, since this may run in the player's own update.
void dropPlayer(anim::Player* player);
// Plays once; a missing animation ends 30 frames later, counted on clock.
void playOnce(anim::Player* player, const std::string& name, engine::Node* clock);
} // namespace shots
