// The app's side of what the gacha feature asks of it.
#pragma once

class GameManager;

namespace gacha {
class GachaServices;
} // namespace gacha

// One for the process, over the manager given first.
gacha::GachaServices& appGachaServices(GameManager& manager);
