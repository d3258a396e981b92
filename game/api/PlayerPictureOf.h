// What a player's picture needs of a player record, for the icon helpers.
#pragma once

#include "game/ui/CommonUtil.h"

class SimplePlayerData;

CommonUtil::PlayerPicture playerPictureOf(const SimplePlayerData& record);
