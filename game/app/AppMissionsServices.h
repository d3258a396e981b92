// The app's side of the missions feature: the pending beginner mission jump kept by the game manager.
#pragma once

#include "game/features/missions/MissionsServices.h"

#include <memory>

class GameManager;

std::unique_ptr<missions::MissionsServices> makeMissionsServices(GameManager& manager);
