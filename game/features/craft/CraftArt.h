// The held craft event's own pictures of its product and items, drawn in place of the
// placeholders wherever a craft screen shows them.
#pragma once

namespace anim {
class Player;
}

namespace craftart {

// The player and every player under it draw their product cells from the event's picture.
void useDeliverablesArt(anim::Player* player);
// Likewise for the item cells.
void useItemArt(anim::Player* player);

} // namespace craftart
