// Ichigo daifuku and sakura mochi: the refill joins two halves; the half that was reached plays
// its join and its cell then holds the joined sweet.
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"

#include <utility>

void QuroGimmickJoinedSweet::detachFromCell()
{
    if (isFloorLayer() || _joined) {
        _joined = false;
        _filledGimmickId = 0;
        if (_cell && _cell->getFloorGimmick() == this)
            _cell->clearSlotOf(this);
        // A joined half stands in the gimmick slot until the cell changes it.
        if (_cell)
            _cell->clearSlotOf(this);
        _cell = nullptr;
        return;
    }
    QuroGimmick::detachFromCell();
}

void QuroGimmickJoinedSweet::deleteProc(int delayFrames, bool)
{
    playDeletionAfterWait(delayFrames, 9990, 4);
}

void QuroGimmickJoinedSweet::deleteActionCallback(anim::Player*)
{
    const GimmickId result = _joined ? joinedResult() : 0;
    if (!result || !_cell) {
        completeAction(Deleting);
        return;
    }
    // The cell's change removes this node; it must live until the deletion has completed.
    retain();
    QuroCell* cell = _cell;
    cell->clearSlotOf(this);
    cell->changeGimmick(
        result,
        [this] {
            completeAction(Deleting);
            release();
        },
        0, false);
}

const std::string& QuroGimmickJoinedSweet::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 4 && _joined)
        if (const char* join = joinAnimation())
            return setAnimeName(formatName(join));
    if (type == 55 || type == 62)
        return setAnimeName(formatName("wait/wait"));
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickJoinedSweet::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    if (steps() && !reportsBaseKind() && !_joined) {
        QuroGimmick::changeGimmick(_gimmickId - 1, _quroId, delay, std::move(callback));
        return;
    }
    deleteFromCell(std::move(callback), delay, false, 3);
}

void QuroGimmickJoinedSweet::setMutualPartnerId(int gimmickId)
{
    if (gimmickId <= 0)
        return;
    _joined = true;
    _filledGimmickId = gimmickId;
}

const char* QuroGimmickIchigoDaifuku::joinAnimation() const
{
    if (_filledGimmickId == 5114)
        return "join/join_2";
    if (_filledGimmickId == 5113)
        return "join/join_3";
    return "join/join_1";
}

GimmickId QuroGimmickSakuraMochi::joinedResult() const
{
    if (_filledGimmickId >= 5253 && _filledGimmickId <= 5256)
        return 5251;
    if (_filledGimmickId == 5251 || _filledGimmickId == 5252)
        return 5250;
    return 0;
}

const char* QuroGimmickSakuraMochi::joinAnimation() const
{
    return _filledGimmickId >= 5251 && _filledGimmickId <= 5256 ? "union/union" : nullptr;
}
