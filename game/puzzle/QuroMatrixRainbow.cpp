// The board's rainbow changes: after a rainbow merged with a circle or a line, every ordinary
// piece of the rainbow's character turns into a circle or a line, 3 frames apart, and then the
// tapped piece and the new super pieces go off together.
#include "game/api/GimmickInfo.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCountMap.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>

namespace {

using quroboard::isSuperPiece;

// The piece turns into kind after delay frames; then next.
void changeInto(QuroBase* piece, int kind, QuroMatrix::Callback next, int delay)
{
    // The board is reached through the piece's cell; it is null when the piece or its cell is
    // missing.
    QuroMatrix* board = piece && piece->getCell() ? piece->getCell()->getMatrix() : nullptr;
    piecemotion::afterFrames(
        board, delay, [piece, kind, next = std::move(next)] { piecemotion::changeQuroAfter(piece, next, kind); });
}

} // namespace

void QuroMatrix::changeCircleByRainbow(Callback callback, int quroId)
{
    changeByRainbow(std::move(callback), quroId,
        [](QuroBase* piece, Callback next, int delay) { changeInto(piece, 10001, std::move(next), delay); });
}

void QuroMatrix::changeLineByRainbow(Callback callback, int quroId)
{
    changeByRainbow(std::move(callback), quroId, [](QuroBase* piece, Callback next, int delay) {
        // Drawn anew for each piece, so one change can mix 10002 and 10003.
        changeInto(piece, CommonUtil::randomBool() ? 10003 : 10002, std::move(next), delay);
    });
}

// Shared by the circle and line changes, which differ only in the change function they pass. With
// no matching piece the callback runs at once.
void QuroMatrix::changeByRainbow(
    Callback callback, int quroId, const std::function<void(QuroBase*, Callback, int)>& change)
{
    _rainbowCellList
        = findMatrixList([quroId](QuroCell* c) { return c->getQuro() && c->getQuro()->isNormalQuro(quroId); });
    if (_rainbowCellList.empty()) {
        if (callback)
            callback();
        return;
    }
    // The count record is made before the first change is started, while the pieces still count as
    // ordinary ones.
    QuroGroup* group = QuroGroup::create();
    if (group) {
        for (QuroCell* cell : _rainbowCellList)
            group->addCell(cell);
        QuroCountMap map;
        group->aggregateToMapForRainbowChange(&map);
        _rainbowCountMap = map.makeScoreRecord(1, quroId);
    }
    // Orders by the sum of both indices, ties by the larger left index. Given as left and right,
    // (1,1), (2,1), (0,3) is the resulting order, with sums 2, 3, 3.
    std::stable_sort(_rainbowCellList.begin(), _rainbowCellList.end(), [](const QuroCell* a, const QuroCell* b) {
        const int sa = a->getLeftIndex() + a->getRightIndex();
        const int sb = b->getLeftIndex() + b->getRightIndex();
        if (sa != sb)
            return sa < sb;
        return a->getLeftIndex() > b->getLeftIndex();
    });
    // The loop walks a copy, so it does not depend on the member staying unchanged while the
    // changes are started.
    const std::vector<QuroCell*> cells = _rainbowCellList;
    // Four cells start at 0, 3, 6 and 9 frames. Only the last one gets the callback; the others
    // get an empty one.
    for (std::size_t i = 0; i < cells.size(); ++i)
        changeCellByRainbow(change, cells[i], i + 1 == cells.size() ? callback : Callback {}, static_cast<int>(3 * i));
}

// A gimmick with the property flag, unless it is a neriame, is deleted in place of the piece being
// changed. Either way next is handed on, so the callback is not lost if this is the last cell. The
// floor gimmick is looked at only when the gimmick layer is empty.
void QuroMatrix::changeCellByRainbow(
    const std::function<void(QuroBase*, Callback, int)>& change, QuroCell* cell, Callback next, int delay)
{
    QuroBase* g = cell->getGimmickLayer() ? cell->getGimmickLayer() : cell->getFloorGimmick();
    if (!g || !GimmickInfo::isPropertyFlag4(g->getGimmickId()) || GimmickInfo::isNeriame(g->getGimmickId())) {
        change(cell->getQuro(), std::move(next), delay);
        return;
    }
    cell->setProtectFlag(1);
    g->deleteGimmick(std::move(next), delay);
}

// The tapped piece goes first and is left out of the search, so it enters the group once even if
// its cell is in the list. Cells must not be null, but they may be empty.
void QuroMatrix::deleteRainbowSuperQuro(const std::vector<QuroCell*>& cells, QuroBase* tapped)
{
    std::vector<QuroBase*> pieces;
    if (tapped)
        pieces.push_back(tapped);
    for (QuroCell* cell : cells)
        if (QuroBase* p = cell->getQuro(); p && isSuperPiece(p) && p != tapped)
            pieces.push_back(p);
    deleteQuroGroup(pieces, nullptr, false);
}
