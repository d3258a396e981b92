// A character the garden has raised, as the garden's answer leaves it: level 3 of a character of
// base 100, growth 10, cap 50, with +5 levels and +30 score from the beds.
#pragma once

#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/master/QuroMast.h"

namespace gardentest {

inline void addGardenedCharacter(int quroId)
{
    auto* quro = new QuroMast();
    quro->quroId = quroId;
    quro->quroName = "Garden quro";
    quro->baseScore = 100;
    quro->growthScore = 10;
    quro->maxLv = 50;
    quro->backgroundName = "Garden room";
    QuroInfo::getInstance()->quroMastMap.add(quro);
    ClientState::getInstance()->getPlayerData()->setPlayerQuro(quroId, 3, 1, -1, false, 5, 30);
}

} // namespace gardentest
