/*
 * Keeps one reference to the stored player, given back when it is replaced or the button is
 * destroyed.
 */
#include "game/map/TreasureButton.h"

#include "anim/Player.h"

TreasureButton::~TreasureButton()
{
    if (player != nullptr)
        player->release();
}

void TreasureButton::setPlayer(anim::Player* next)
{
    if (next == player)
        return;
    // Retained before the old player is released, in case that release would otherwise free the
    // new one.
    if (next != nullptr)
        next->retain();
    if (player != nullptr)
        player->release();
    player = next;
}
