#include "game/puzzle/QuroCell.h"

#include "game/api/GimmickInfo.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

bool QuroCell::init(int left, int right, QuroMatrix* matrix)
{
    _leftIndex = left;
    _rightIndex = right;
    _matrix = matrix;
    _quro = _gimmick = _floorGimmick = _spareGimmick = nullptr;
    _walls.clear();
    _boss = nullptr;
    _isClosed = false;
    _sodaPartner = nullptr;
    _goalPlayer = nullptr;
    _goalQuroIds.clear();
    _goalQuroNodes.clear();
    return true;
}

QuroCell* QuroCell::getCellInFallDirection() const
{
    return PuzzleServices::turnDirection() == 0 ? getLowerRightCell() : getLowerLeftCell();
}

QuroCell* QuroCell::getCellInRiseDirection() const
{
    return PuzzleServices::turnDirection() == 0 ? getUpperLeftCell() : getUpperRightCell();
}

int QuroCell::getFallSide()
{
    return PuzzleServices::turnDirection() == 0 ? LowerRight : LowerLeft;
}

int QuroCell::getRiseSide()
{
    return PuzzleServices::turnDirection() == 0 ? UpperLeft : UpperRight;
}

int QuroCell::getDirectionTo(const QuroCell* cell) const
{
    if (!cell)
        return None;
    if (cell == getDownCell())
        return Bottom;
    if (cell == getUpCell())
        return Top;
    if (cell == getLowerLeftCell())
        return LowerLeft;
    if (cell == getUpperLeftCell())
        return UpperLeft;
    if (cell == getLowerRightCell())
        return LowerRight;
    if (cell == getUpperRightCell())
        return UpperRight;
    return None;
}

int QuroCell::getHexDistance(const QuroCell* cell) const
{
    if (!cell)
        return 0;
    const int dl = cell->_leftIndex - _leftIndex;
    const int dr = cell->_rightIndex - _rightIndex;
    if (dl * dr > 0)
        return std::max(std::abs(dl), std::abs(dr));
    return std::abs(dl) + std::abs(dr);
}

int QuroCell::getLocalZOrder() const
{
    if (QuroBase* large = getLargeGimmick())
        return large->getLocalZOrderOfCell();
    return QuroBase::getLocalZOrderFromIndex(_leftIndex, _rightIndex);
}

void QuroCell::setQuro(QuroBase* piece)
{
    _quro = piece;
    if (piece)
        piece->setCell(this);
}

bool QuroCell::hasSuperQuro() const
{
    return _quro && (_quro->getGimmickId() == 11 || _quro->getGimmickId() == 21);
}

void QuroCell::setGimmick(QuroBase* gimmick)
{
    _gimmick = gimmick;
    if (gimmick)
        gimmick->setCell(this);
}

void QuroCell::setFloorGimmick(QuroBase* floor)
{
    _floorGimmick = floor;
    if (floor)
        floor->setCell(this);
}

QuroBase* QuroCell::getTopObject() const
{
    if (_quro)
        return _quro;
    if (_gimmick)
        return _gimmick;
    return _boss;
}

bool QuroCell::isEmpty() const
{
    return !_quro && !_gimmick && !_boss && !isReceiverCell();
}

QuroBase* QuroCell::getLargeGimmick() const
{
    QuroBase* top = getTopObject();
    return top && top->isLargeGimmick() ? top : nullptr;
}

QuroBase* QuroCell::getCreamEclair() const
{
    QuroBase* top = getTopObject();
    return top && GimmickInfo::isCreamEclair(top->getGimmickId()) ? top : nullptr;
}

void QuroCell::clearSlotOf(const QuroBase* object)
{
    if (!object)
        return;
    for (QuroBase** slot : { &_quro, &_gimmick, &_floorGimmick, &_spareGimmick, &_boss })
        if (*slot == object)
            *slot = nullptr;
    for (auto it = _walls.begin(); it != _walls.end();)
        it = it->second == object ? _walls.erase(it) : std::next(it);
    if (_incomingPiece == object)
        _incomingPiece = nullptr;
}

void QuroCell::moveQuroTo(QuroCell* cell)
{
    if (!cell || cell == this)
        return;
    cell->setQuro(std::exchange(_quro, nullptr));
}

void QuroCell::moveGimmickTo(QuroCell* cell)
{
    if (!cell || cell == this)
        return;
    cell->setGimmick(std::exchange(_gimmick, nullptr));
}

void QuroCell::swapGimmickAndFloor()
{
    std::swap(_gimmick, _floorGimmick);
}

void QuroCell::swapFloorAndSpare()
{
    std::swap(_floorGimmick, _spareGimmick);
}

void QuroCell::removeAllObjects()
{
    for (QuroBase** slot : { &_floorGimmick, &_gimmick, &_quro }) {
        // removeFromBoard detaches through the object's own slot; empty ours regardless.
        if (QuroBase* object = std::exchange(*slot, nullptr)) {
            if (object->getCell() == this)
                object->removeFromBoard();
            else
                object->removeFromParent();
        }
    }
}

void QuroCell::forEachObject(const ObjectVisitor& visit) const
{
    if (_quro)
        visit(_quro);
    if (_gimmick && _gimmick->getGimmickId() != 101)
        visit(_gimmick);
    if (_floorGimmick)
        visit(_floorGimmick);
    for (const auto& [side, wall] : _walls)
        if (wall && wall->getCell() && wall->getCell()->getIndex() == getIndex())
            visit(wall);
    if (_boss)
        visit(_boss);
}

void QuroCell::forEachObjectExceptGimmickLayer(const ObjectVisitor& visit) const
{
    if (_quro)
        visit(_quro);
    if (_floorGimmick)
        visit(_floorGimmick);
    for (const auto& [side, wall] : _walls)
        if (wall && wall->getCell() && wall->getCell()->getIndex() == getIndex())
            visit(wall);
    if (_boss)
        visit(_boss);
}

void QuroCell::forEachObjectExceptWalls(const ObjectVisitor& visit) const
{
    if (_quro)
        visit(_quro);
    if (_gimmick && _gimmick->getGimmickId() != 101)
        visit(_gimmick);
    if (_floorGimmick)
        visit(_floorGimmick);
    if (_boss)
        visit(_boss);
}

bool QuroCell::hasPlaceholder() const
{
    const QuroBase* top = getTopObject();
    return top && top->getGimmickId() == 101;
}

bool QuroCell::letsFillPass() const
{
    const QuroBase* top = getTopObject();
    return (!top || top->letsFillPass()) && (!_floorGimmick || _floorGimmick->letsFillPass());
}

bool QuroCell::isReceiverCell() const
{
    if (_goalPlayer)
        return true;
    if (!_floorGimmick)
        return false;
    switch (_floorGimmick->getGimmickId()) {
    case 1511:
    case 3301:
    case 3803:
    case 4503:
    case 4602:
        return true;
    default:
        return false;
    }
}
