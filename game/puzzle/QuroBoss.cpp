/*
 * Builds a boss from its master row and tracks its hit combo, move countdown and multi-step moves.
 * Hits raise the combo during a tap, and the next tap-begin event decides whether it survives. A
 * move is armed with a step count, then each finished step is released until the last one triggers
 * the landing.
 */
#include "game/puzzle/QuroBoss.h"

#include "game/api/BossInfo.h"
#include "game/api/GameData.h"
#include "game/master/BossMast.h"
#include "game/puzzle/QuroCell.h"

#include <algorithm>

#include <new>

QuroBoss* QuroBoss::create(int bossId)
{
    auto* boss = new (std::nothrow) QuroBoss();
    if (!boss)
        return nullptr;
    // Autorelease has not happened yet, so a failed init must delete the object directly.
    if (!boss->initWithBossId(bossId)) {
        delete boss;
        return nullptr;
    }
    boss->autorelease();
    return boss;
}

void QuroBoss::reportDeleted()
{
    if (GameData* game = GameData::getInstance())
        game->onBossDamaged(getBossId());
}

// Cells that already point to another boss keep it.
void QuroBoss::detachFromCell()
{
    // Missing neighbours at the board edge are skipped.
    for (QuroCell* cell : getCellList())
        if (cell && cell->getBoss() == this)
            cell->setBoss(nullptr);
    _cell = nullptr;
}

QuroBoss* QuroBoss::createForDisplay(int bossId)
{
    auto* boss = new (std::nothrow) QuroBoss();
    if (!boss)
        return nullptr;
    if (!boss->initForDisplay(bossId)) {
        delete boss;
        return nullptr;
    }
    boss->autorelease();
    return boss;
}

bool QuroBoss::initWithBossId(int bossId)
{
    const BossInfo* bosses = BossInfo::getInstance();
    const BossMast* row = bosses ? bosses->getBossMast(bossId) : nullptr;
    // An id without a master row gives zero hit points and a zero countdown.
    _hitPoint = row ? row->hitPoint : 0;
    _moveFreq = row ? row->moveFreq : 0;
    _moveCountdown = _moveFreq;
    _lifted = false;
    _isHitThisTap = false;
    _hitCombo = 0;
    if (!initWithIds(kBossGimmickId, bossId))
        return false;
    _eventManager.addListenerWithFlag(
        "event_MatrixTapBegin", [this](engine::EventCustom*) { onTapBegin(); }, false);
    return true;
}

void QuroBoss::decrementMoveCountdown()
{
    _moveCountdown = std::max(_moveCountdown - 1, 0);
}

void QuroBoss::addHitCombo()
{
    ++_hitCombo;
    _isHitThisTap = true;
}

// The flag still describes the previous tap here. Two hits in tap 1 give combo 2; tap 2 begins and
// keeps it, but if tap 2 hits nothing, tap 3 resets it to 0.
void QuroBoss::onTapBegin()
{
    if (_isHitThisTap)
        _isHitThisTap = false;
    else
        _hitCombo = 0;
}

std::vector<QuroCell*> QuroBoss::getHitCellList() const
{
    std::vector<QuroCell*> out;
    QuroCell* a = getCell();
    if (!a)
        return out;
    for (QuroCell* c : getCellList())
        if (c)
            out.push_back(c);
    // The boss's own cells are added unconditionally, while a surrounding cell counts only if the
    // boss cell beside it can reach it.
    auto addFrom = [&out](QuroCell* from, std::initializer_list<QuroCell*> around) {
        if (!from)
            return;
        for (QuroCell* to : around)
            if (to && from->isReachable(to))
                out.push_back(to);
    };
    addFrom(a, { a->getUpCell() });
    if (QuroCell* l = a->getLowerLeftCell())
        addFrom(l, { l->getUpCell(), l->getUpperLeftCell(), l->getLowerLeftCell(), l->getDownCell() });
    if (QuroCell* r = a->getLowerRightCell())
        addFrom(r, { r->getUpCell(), r->getUpperRightCell(), r->getLowerRightCell(), r->getDownCell() });
    if (QuroCell* d = a->getDownCell())
        addFrom(d, { d->getDownCell() });
    return out;
}

void QuroBoss::setPendingMoveSteps(int steps)
{
    std::lock_guard<std::mutex> lock(_moveLock);
    _pendingMoveSteps = steps;
}

void QuroBoss::releaseMoveStep(const std::function<void()>& landing)
{
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(_moveLock);
        // Compares the value before the decrement: with 3 steps pending, the third call sees 1 and
        // lands. Later calls see 0 or less and do nothing.
        last = _pendingMoveSteps-- == 1;
    }
    // Outside the lock: a landing that completes at once may start the next move.
    if (last && landing)
        landing();
}
