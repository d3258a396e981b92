#include "game/puzzle/Quro.h"

#include "game/api/GameData.h"
#include "game/puzzle/QuroCell.h"

#include <new>

Quro* Quro::createWithIds(GimmickId gimmickId, int quroId)
{
    auto* quro = new (std::nothrow) Quro();
    if (!quro)
        return nullptr;
    quro->setQuroAndGimmickId(quroId, gimmickId);
    quro->onTap = nullptr;
    quro->autorelease();
    return quro;
}

void Quro::detachFromCell()
{
    if (_cell && _cell->getQuro() == this)
        _cell->setQuro(nullptr);
    _cell = nullptr;
}

bool Quro::isSelectable(QuroCell*) const
{
    if (isFixedKind())
        return false;
    const QuroBase* g = _cell ? _cell->getGimmick() : nullptr;
    return !g || GimmickInfo::isNeriame(g->getGimmickId()) || !GimmickInfo::isPropertyFlag4(g->getGimmickId());
}

bool Quro::isUncovered() const
{
    const QuroBase* g = _cell ? _cell->getGimmick() : nullptr;
    return !g || !GimmickInfo::isPropertyFlag4(g->getGimmickId());
}

void Quro::reportDeleted()
{
    GameData* game = GameData::getInstance();
    if (!game)
        return;
    if (_gimmickId == 1 || (_gimmickId >= 40001 && _gimmickId <= 40003))
        game->onQuroDeleted(getQuroId());
    if (isSpecialQuro())
        game->onTargetDeleted(_gimmickId);
}
