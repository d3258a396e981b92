// What the gimmicks do after a deletion: rockets re-arm and makers pop their products onto
// shuffled free cells (before the boss check); filled cups leave and colas swallow the piece on
// their cell (after it). Each pass ends with one continuation when its last animation is back.
#include "engine/core/CCClock.h"
#include "game/api/GameData.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"

#include <algorithm>
#include <random>

namespace {

using quroboard::isSuperPiece;

// Both ends belong to the range.
struct IdRange {
    int first;
    int last;
};

// The maker families in their order; 5219 and 5220 are not makers.
const std::vector<std::vector<IdRange>>& changeableMakerFamilies()
{
    // A family with several ranges is handled in one run. The order counts, since earlier families
    // take their target cells first.
    static const std::vector<std::vector<IdRange>> families = {
        { { 5120, 5120 } },
        { { 3902, 3902 } },
        { { 5210, 5218 }, { 5221, 5228 } },
        { { 5201, 5202 } },
        { { 2201, 2204 } },
        { { 5190, 5193 } },
        { { 4101, 4103 }, { 4201, 4203 }, { 4301, 4303 } },
        { { 4701, 4704 } },
        { { 5230, 5233 } },
        { { 5280, 5283 } },
    };
    return families;
}

const std::vector<std::vector<IdRange>>& normalMakerFamilies()
{
    static const std::vector<std::vector<IdRange>> families = { { { 2501, 2504 } }, { { 2511, 2514 } } };
    return families;
}

// The seed is the clock in whole seconds, so two lists of the same length shuffled within one
// second get the same permutation. The list passed in stays untouched.
std::vector<QuroCell*> shuffledByClock(const std::vector<QuroCell*>& cells)
{
    std::vector<QuroCell*> copy = cells;
    const auto seconds = static_cast<std::uint32_t>(engine::Clock::getInstance()->systemMilliseconds() / 1000);
    std::mt19937 engine(seconds);
    std::shuffle(copy.begin(), copy.end(), engine);
    return copy;
}

} // namespace

// Looks at the gimmick layer only, so an id that lies on the floor is not found here.
std::vector<QuroCell*> QuroMatrix::getGimmickCellList(const std::vector<std::pair<int, int>>& ranges) const
{
    return findMatrixList([&ranges](QuroCell* c) {
        const QuroBase* g = c->getGimmickLayer();
        if (!g)
            return false;
        for (const auto& [first, last] : ranges)
            if (g->getGimmickId() >= first && g->getGimmickId() <= last)
                return true;
        return false;
    });
}

std::vector<QuroCell*> QuroMatrix::getRocketCandyCellList() const
{
    return getGimmickCellList({ { 2701, 2706 } });
}

// Cells with a super piece go in first and the rest after them. As takeFrom hands out from the
// back, super pieces are hit only when nothing else is left: with A holding one and B, C without,
// the order of use is C, B, A.
void QuroMatrix::setGimmickChangeableCellList()
{
    _gimmickChangeableCells.clear();
    const std::vector<QuroCell*> shuffled = shuffledByClock(getCellList());
    for (QuroCell* cell : shuffled)
        if (cell->isChangeableCell([](QuroCell* c) { return c->getQuro() && isSuperPiece(c->getQuro()); }))
            _gimmickChangeableCells.push_back(cell);
    for (QuroCell* cell : shuffled)
        if (cell->isChangeableCell([](QuroCell* c) { return !c->getQuro() || !isSuperPiece(c->getQuro()); }))
            _gimmickChangeableCells.push_back(cell);
}

// Unlike the changeable list this one has no ranking, just the shuffled order.
void QuroMatrix::setNormalQuroCellList()
{
    _normalQuroCells.clear();
    for (QuroCell* cell : shuffledByClock(getCellList()))
        if (cell->isNormalQuroCell())
            _normalQuroCells.push_back(cell);
}

// Without a wanted cell the last one is handed out. Null means that the list is empty or does not
// hold the wanted cell. A cell handed out leaves the list, so it cannot be given twice.
static QuroCell* takeFrom(std::vector<QuroCell*>& cells, QuroCell* wanted)
{
    if (cells.empty())
        return nullptr;
    if (!wanted) {
        QuroCell* last = cells.back();
        cells.pop_back();
        return last;
    }
    auto it = std::find(cells.begin(), cells.end(), wanted);
    if (it == cells.end())
        return nullptr;
    cells.erase(it);
    return wanted;
}

QuroCell* QuroMatrix::takeChangeableCell(QuroCell* wanted)
{
    return takeFrom(_gimmickChangeableCells, wanted);
}

QuroCell* QuroMatrix::takeNormalCell(QuroCell* wanted)
{
    return takeFrom(_normalQuroCells, wanted);
}

void QuroMatrix::postProcessingGimmick(Callback onDone)
{
    // One count for the pass itself: a gimmick that calls back at once must not end it early.
    _postProcessPendingCount = 1;
    // An animation may call back after the board is gone; the expired test comes before any member
    // is touched.
    std::weak_ptr<bool> alive = _alive;
    Callback done = [this, alive, onDone] {
        if (alive.expired())
            return;
        // The value before the decrement is compared, so the call that brings the count from 1 to
        // 0 continues. Two running gimmicks make 3, and the third call of done fires onDone.
        if (_postProcessPendingCount-- == 1 && onDone)
            onDone();
    };
    // Every family's list is taken when its turn comes: an earlier family may have changed it.
    auto runFamily = [this, &done](const std::vector<IdRange>& family, bool rocket) {
        std::vector<std::pair<int, int>> ranges;
        for (const IdRange& r : family)
            ranges.emplace_back(r.first, r.last);
        for (QuroCell* cell : getGimmickCellList(ranges)) {
            QuroBase* g = cell->getGimmickLayer();
            // The layer is read again and tested, because a gimmick started earlier in this loop
            // may have changed it.
            if (!g || !(rocket ? g->isRearmPending() : g->isPopPending()))
                continue;
            // Raised before the start, since the gimmick may call done inside that very call.
            ++_postProcessPendingCount;
            if (rocket)
                g->initRocket(done);
            else
                g->playPop(done);
        }
    };
    runFamily({ { 2701, 2706 } }, true);
    // Makers throw onto the board they stand on; the lists below are that board's, taken from
    // the back, so no two products land on one cell.
    QuroGimmickMaker::setTargetSource([](QuroMatrix* board, bool changeable) {
        return changeable ? board->takeChangeableCell() : board->takeNormalCell();
    });
    // Filled after the rockets have been started, and before any maker asks for a target.
    setGimmickChangeableCellList();
    for (const auto& family : changeableMakerFamilies())
        runFamily(family, false);
    // Built only now, so that it shows the board as the changeable makers have left it.
    setNormalQuroCellList();
    for (const auto& family : normalMakerFamilies())
        runFamily(family, false);
    // Gives back the pass's own count. If nothing was started, onDone runs right here, before the
    // method returns.
    done();
}

void QuroMatrix::gimmickRemove(Callback onDone)
{
    // The same counting as in postProcessingGimmick, on a counter of its own.
    _gimmickRemovePendingCount = 1;
    std::weak_ptr<bool> alive = _alive;
    Callback done = [this, alive, onDone] {
        if (alive.expired())
            return;
        if (_gimmickRemovePendingCount-- == 1 && onDone)
            onDone();
    };
    const GameData* game = GameData::getInstance();
    // The first id is the one searched for on the board, the second the one whose remaining
    // mission count is asked. Cups stay while that count is 1 or more.
    static const int kCups[][2] = { { 1991, 1901 }, { 5152, 5151 }, { 3791, 3701 } };
    for (const auto& cup : kCups) {
        const std::vector<QuroCell*> cells = findGimmickIdCells(cup[0]);
        if (cells.empty() || !game || game->getMissionRemainCount(cup[1], -1) >= 1)
            continue;
        for (QuroCell* cell : cells) {
            ++_gimmickRemovePendingCount;
            // The raised count goes along as a number: while none has called back, the first cup
            // gets 2, the second 3 and so on.
            cell->getGimmickLayer()->removeGimmick(done, _gimmickRemovePendingCount);
        }
    }
    for (QuroCell* cell : findFloorGimmickIdCells(4901)) {
        QuroBase* cola = cell->getFloorGimmick();
        // The piece is preferred; the gimmick layer is taken only when the cell has no piece.
        QuroBase* top = cell->getQuro() ? cell->getQuro() : cell->getGimmickLayer();
        if (!top)
            continue;
        const int id = top->getGimmickId();
        if (id == 11 || id == 21 || id == 99999 || !(top->isTaiyaki() || top->isMovable()) || !cola->canTakeIn())
            continue;
        ++_gimmickRemovePendingCount;
        cola->takeIn();
        // Two objects act, but only the one taken in carries done, matching the single count added
        // above.
        top->playGulpColaIn(done);
    }
    done();
}
