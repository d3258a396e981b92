// Dango: a head and the balls that follow it; every part finds the whole skewer through the
// head's cell.
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"

#include <utility>

namespace {

// The link a head's balls follow.
bool headLink(GimmickId head, int& dl, int& dr)
{
    // Sets the step from one part to the next as a change of left and right index. For an id
    // outside 4802 to 4805 both outputs keep the caller's values, so the result must be tested
    // before they are used.
    switch (head) {
    case 4802:
        dl = -1, dr = 0;
        return true;
    case 4803:
        dl = 0, dr = 1;
        return true;
    case 4804:
        dl = 0, dr = -1;
        return true;
    case 4805:
        dl = 1, dr = 0;
        return true;
    default:
        return false;
    }
}

QuroCell* nextCell(const QuroCell* cell, int dl, int dr)
{
    QuroMatrix* board = cell->getMatrix();
    return board ? board->findMatrix(cell->getLeftIndex() + dl, cell->getRightIndex() + dr) : nullptr;
}

QuroGimmickDango* dangoOf(const QuroCell* cell)
{
    return cell ? dynamic_cast<QuroGimmickDango*>(cell->getGimmickLayer()) : nullptr;
}

// The gimmick of a cell as the dango reads it: its gimmick-slot object, else its floor object.
QuroBase* gimmickOf(const QuroCell* cell)
{
    return cell ? cell->getGimmick() : nullptr;
}

GimmickId nextBallId(GimmickId last)
{
    // The balls repeat in threes: 4806, 4807, 4808, then 4806 again.
    return last == 4806 ? 4807 : last == 4807 ? 4808 : 4806;
}

} // namespace

// Claims the balls behind a head by storing the head's cell in them. The walk stops at the first
// ball that is out of sequence or already claimed. With a 4803 at (2,3), a 4806 at (2,4) and
// another 4806 at (2,5), only the first ball joins, because (2,5) should hold 4807.
void QuroGimmickDango::setManagerAllCell(QuroCell* headCell)
{
    QuroBase* head = gimmickOf(headCell);
    auto* dango = dynamic_cast<QuroGimmickDango*>(head);
    int dl = 0;
    int dr = 0;
    if (!dango || !headLink(dango->getGimmickId(), dl, dr))
        return;
    dango->_headCell = headCell;
    GimmickId expected = 4806;
    for (QuroCell* cell = nextCell(headCell, dl, dr); cell; cell = nextCell(cell, dl, dr)) {
        QuroGimmickDango* ball = dangoOf(cell);
        if (!ball || ball->_headCell || ball->getGimmickId() != expected)
            break;
        ball->_headCell = headCell;
        expected = nextBallId(expected);
    }
}

// Lists the head's cell first, then the balls outward. The list is empty without a head, and a gap
// or a ball of another head ends it, so balls beyond a gap are left out.
std::vector<QuroCell*> QuroGimmickDango::getDangoCellList() const
{
    std::vector<QuroCell*> cells;
    const QuroBase* head = gimmickOf(_headCell);
    int dl = 0;
    int dr = 0;
    if (!head || !headLink(head->getGimmickId(), dl, dr))
        return cells;
    cells.push_back(_headCell);
    // A ring of cells is impossible on the board, but the walk never outlasts it.
    for (QuroCell* cell = nextCell(_headCell, dl, dr); cell && cells.size() < 64; cell = nextCell(cell, dl, dr)) {
        const QuroGimmickDango* ball = dangoOf(cell);
        if (!ball || !isBall(ball->getGimmickId()) || ball->_headCell != _headCell)
            break;
        cells.push_back(cell);
    }
    return cells;
}

int QuroGimmickDango::getDangoCount() const
{
    const std::vector<QuroCell*> cells = getDangoCellList();
    // The head is in the list but is no ball: four cells give a count of three.
    return cells.empty() ? 0 : static_cast<int>(cells.size()) - 1;
}

QuroCell* QuroGimmickDango::getLastDangoCell() const
{
    const std::vector<QuroCell*> cells = getDangoCellList();
    return cells.empty() ? nullptr : cells.back();
}

GimmickId QuroGimmickDango::getMissionId() const
{
    // The four head directions share one mission id, so a stage can ask for 4801 whatever way the
    // skewer points.
    return isHead(_gimmickId) ? 4801 : QuroGimmick::getMissionId();
}

void QuroGimmickDango::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    startDeleting([this, callback = std::move(callback)] {
        if (isHead(_gimmickId))
            dispatchDeleteMission(4801, 0, 0, getBodyPosition(), true);
        // Held until autorelease, because detaching, the callback or removeFromParent could
        // otherwise drop the last reference while this closure still runs. The cell is given up
        // before the callback, which therefore finds it without this part.
        retain();
        detachFromCell();
        callNow(callback);
        removeFromParent();
        autorelease();
    });
    playDeleteSE(_gimmickId, delay, delay);
    deleteProc(delay, false);
}
