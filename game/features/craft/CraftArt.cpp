/*
 * Swaps the placeholder cells of a craft player for pictures that the icon services load; both
 * entry points differ only in cell map name and loader.
 */
#include "game/features/craft/CraftArt.h"

#include "anim/Player.h"
#include "game/ui/UiRoles.h"

namespace {

void useArt(anim::Player* player, const char* cellMap, engine::Texture2D* (uirole::IconServices::*load)())
{
    uirole::IconServices* icons = uirole::iconServices();
    if (player == nullptr || icons == nullptr)
        return;
    // Without a texture, the cells stay as they were.
    if (engine::Texture2D* texture = (icons->*load)())
        player->replaceCellMapTextureAll(cellMap, texture);
}

} // namespace

void craftart::useDeliverablesArt(anim::Player* player)
{
    useArt(player, "ui_dummy_craft_cr", &uirole::IconServices::loadCraftDeliverablesTexture);
}

void craftart::useItemArt(anim::Player* player)
{
    useArt(player, "ui_dummy_craft_it", &uirole::IconServices::loadCraftItemTexture);
}
