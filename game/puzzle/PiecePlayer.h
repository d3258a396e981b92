// The animation players of the board objects. anim::Player's own pause and resume (of its
// animation) take the place of the node's, so entering the scene never resumes the per-frame
// update that creation scheduled paused; a board player therefore starts its update itself.
#pragma once

#include "anim/Player.h"

inline anim::Player* createPiecePlayer()
{
    anim::Player* player = anim::Player::create();
    if (player)
        player->engine::Node::resume();
    return player;
}
