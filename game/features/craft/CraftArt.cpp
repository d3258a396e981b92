#include "game/features/craft/CraftArt.h"

#include "anim/Player.h"
#include "game/ui/UiRoles.h"

void craftart::useDeliverablesArt(anim::Player* player)
{
    uirole::IconServices* icons = uirole::iconServices();
    if (player == nullptr || icons == nullptr)
        return;
    if (engine::Texture2D* texture = icons->loadCraftDeliverablesTexture())
        player->replaceCellMapTextureAll("ui_dummy_craft_cr", texture);
}

void craftart::useItemArt(anim::Player* player)
{
    uirole::IconServices* icons = uirole::iconServices();
    if (player == nullptr || icons == nullptr)
        return;
    if (engine::Texture2D* texture = icons->loadCraftItemTexture())
        player->replaceCellMapTextureAll("ui_dummy_craft_it", texture);
}
