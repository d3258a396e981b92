#include "game/puzzle/QuroBoss.h"

#include "game/puzzle/QuroCell.h"

#include <new>

QuroBoss* QuroBoss::create(int bossId)
{
    auto* boss = new (std::nothrow) QuroBoss();
    if (!boss)
        return nullptr;
    boss->setBossId(bossId);
    boss->autorelease();
    return boss;
}

void QuroBoss::detachFromCell()
{
    // Missing neighbours at the board edge are skipped.
    for (QuroCell* cell : getCellList())
        if (cell && cell->getBoss() == this)
            cell->setBoss(nullptr);
    _cell = nullptr;
}
