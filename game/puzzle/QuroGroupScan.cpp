// QuroGroup's hit scans: what each pattern of a deletion clears, damages and chains, and the
// target pass that records the aimed cells first.
#include "game/api/GimmickInfo.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"

#include <algorithm>
#include <cstdlib>

namespace {

using quroboard::isFree;

bool isAgarFloor(const QuroCell* cell)
{
    const QuroBase* f = cell->getFloorGimmick();
    return f && f->isAgar();
}

// Objects that may be cleared or damaged on a cell: piece, gimmick layer (not 101), floor,
// anchored walls, spanning object.
bool anyHitFull(const QuroCell* cell)
{
    // One object that reports isHitFull is enough to take the whole cell down the clearing path in
    // scan; the other objects are not weighed against it.
    bool full = false;
    cell->forEachObject([&full](QuroBase* o) {
        if (o->isHitFull())
            full = true;
    });
    return full;
}

// Decides which way the two line kinds lean. A piece on a floor whose id carries property flag 4
// goes by its own facing, so two such pieces may lean differently at the same moment. Elsewhere
// the board's turn direction decides, with 0 as upright.
bool isUpright(const QuroCell* cell)
{
    const QuroBase* floor = cell->getFloorGimmick();
    const QuroBase* piece = cell->getQuro();
    if (floor && piece && GimmickInfo::isPropertyFlag4(floor->getGimmickId()))
        return piece->isFacingRight();
    return PuzzleServices::turnDirection() == 0;
}

// These wrappers turn QuroCell's link getters into values of one callable shape, so lineDirections
// can return a direction and scanDirection can apply it step after step.
QuroCell* above(QuroCell* c)
{
    return c->getUpCell();
}
QuroCell* below(QuroCell* c)
{
    return c->getDownCell();
}
QuroCell* upperLeft(QuroCell* c)
{
    return c->getUpperLeftCell();
}
QuroCell* upperRight(QuroCell* c)
{
    return c->getUpperRightCell();
}
QuroCell* lowerLeft(QuroCell* c)
{
    return c->getLowerLeftCell();
}
QuroCell* lowerRight(QuroCell* c)
{
    return c->getLowerRightCell();
}

// Kinds 10002 and 10003 each give two opposite rays, and they swap diagonals when the cell is not
// upright: 10002 runs upper left to lower right when upright, lower left to upper right otherwise.
// The rocket ids 2701 to 2706 have one fixed ray that ignores the turn. Any other kind gives an
// empty list, so scanLine does nothing for it.
std::vector<QuroGroup::NextCell> lineDirections(QuroCell* cell, int kind)
{
    const bool upright = isUpright(cell);
    switch (kind) {
    case 10002:
        return upright ? std::vector<QuroGroup::NextCell> { upperLeft, lowerRight }
                       : std::vector<QuroGroup::NextCell> { lowerLeft, upperRight };
    case 10003:
        return upright ? std::vector<QuroGroup::NextCell> { lowerLeft, upperRight }
                       : std::vector<QuroGroup::NextCell> { upperLeft, lowerRight };
    case 2701:
        return { above };
    case 2702:
        return { upperLeft };
    case 2703:
        return { lowerRight };
    case 2704:
        return { below };
    case 2705:
        return { lowerLeft };
    case 2706:
        return { upperRight };
    default:
        return {};
    }
}

bool isRocket(int id)
{
    return id >= 2701 && id <= 2706;
}

// The last ball of the dango on the cell; null without a dango line.
QuroCell* lastDangoCell(const QuroCell* cell)
{
    const QuroBase* g = cell->getGimmickLayer();
    return g && g->isDango() ? g->getLastDangoCell() : nullptr;
}

} // namespace

// _hitCounts is keyed by cell pointer, so its own order says nothing about the board. Sorting by
// right index and then left index gives a repeatable order, the same one QuroMatrix::buildGrid
// uses for its cells.
std::vector<QuroCell*> QuroGroup::getHitCellsInOrder() const
{
    std::vector<QuroCell*> cells;
    cells.reserve(_hitCounts.size());
    for (const auto& [cell, count] : _hitCounts)
        cells.push_back(cell);
    std::sort(cells.begin(), cells.end(), [](const QuroCell* a, const QuroCell* b) {
        if (a->getRightIndex() != b->getRightIndex())
            return a->getRightIndex() < b->getRightIndex();
        return a->getLeftIndex() < b->getLeftIndex();
    });
    return cells;
}

// Applies one hit to a cell. If something on it is full, the cell joins the group through addCell
// and is protected; otherwise the hit is only counted in _hitCounts. Large objects and dango lines
// are redirected to one representative cell first, so their damage gathers in one place.
void QuroGroup::scan(QuroCell* cell)
{
    // The protect flag is the visited mark of the whole scan: once an object is cleared, later
    // rays through its cells stop here and cannot take it twice.
    if (!cell || cell->getProtectFlag() != 0)
        return;
    // A dango is taken from its last ball, whichever of its cells was reached.
    if (QuroCell* last = lastDangoCell(cell))
        cell = last;
    // The mark is set before the switch to the large object's own cell, so it lands on the covered
    // cell that was actually reached, while the count or clearing below goes to the object's cell.
    cell->setDeleteTarget();
    if (QuroBase* large = cell->getLargeGimmick(); large && large->getCell())
        cell = large->getCell();
    if (anyHitFull(cell)) {
        addCell(cell);
        if (QuroBase* large = cell->getLargeGimmick()) {
            if (large->isBigPopcorn())
                large->setDestroyed();
            // Every covered cell is protected, because a ray may still cross the others and would
            // otherwise add the same object again.
            for (QuroCell* c : large->getCellList())
                if (c)
                    c->setProtectFlag(1);
        } else if (QuroBase* eclair = cell->getCreamEclair()) {
            // The eclair's other covered cells are uncovered by its removal and take one hit each.
            // emplace leaves a count that is already there unchanged, and the flag set just before
            // keeps later rays from raising it.
            for (QuroCell* c : eclair->getCoveredCellList()) {
                if (!c)
                    continue;
                c->setProtectFlag(1);
                if (c != cell)
                    _hitCounts.emplace(c, 1);
            }
        } else if (auto* dango = dynamic_cast<QuroGimmickDango*>(cell->getGimmickLayer())) {
            // The head goes with the last ball.
            QuroCell* head = dango->getHeadCell();
            if (dango->getDangoCount() == 1 && head && head != cell) {
                head->setDeleteTarget();
                addCell(head);
            }
            // The whole line is protected, so a pattern that crosses several of its cells takes
            // one ball and not one per cell.
            for (QuroCell* c : dango->getDangoCellList())
                c->setProtectFlag(1);
            cell->setProtectFlag(1);
        } else {
            cell->setProtectFlag(1);
        }
        // A cell that was counted as damaged earlier and is cleared now must leave _hitCounts, or
        // it would be both deleted and damaged.
        _hitCounts.erase(cell);
        return;
    }
    // Plain damage sets no protect flag, so hits add up: a cell crossed by two rays ends with a
    // count of 2. The uncleared large object works the same way, with each covered cell reached
    // adding one to its own cell.
    ++_hitCounts[cell];
    // Portraits and dango lines are the exception to adding up. They are protected after the first
    // hit, so touching several of their cells still counts once.
    if (QuroBase* g = cell->getGimmickLayer(); g && g->isParfaitPortrait()) {
        for (QuroCell* c : g->getCellList())
            if (c)
                c->setProtectFlag(1);
    } else if (auto* dango = dynamic_cast<QuroGimmickDango*>(g)) {
        for (QuroCell* c : dango->getDangoCellList())
            c->setProtectFlag(1);
    }
}

// Hits a cell on behalf of a pattern, where kind is the pattern that reached it. The free piece on
// the cell decides whether it is just hit, fires its own line now, or waits in _chainCells.
// Without a free piece the gimmick layer and floor are tried, then a large object or boss; a cell
// with none of these is left alone.
void QuroGroup::scan(QuroCell* cell, int kind)
{
    if (!cell)
        return;
    QuroBase* p = cell->getQuro();
    if (isFree(p)) {
        const int id = p->getGimmickId();
        // Kind 30006 hits every free piece plainly, so no special piece chains or fires under it.
        if (kind == 30006) {
            scan(cell);
        } else if (id == 10002 || id == 10003) {
            // Two 10002 pieces on one diagonal would keep starting each other's line; the flag
            // that scan sets when it clears the first one ends that recursion.
            if (cell->getProtectFlag() != 0)
                return;
            // A line piece of the same kind as the ray fires at once, and its line may lean
            // another way if isUpright differs there. One of the other kind is queued: a 10003
            // piece reached by a 10002 ray goes to _chainCells, neither marked nor protected here.
            if (id == kind)
                id == 10002 ? scanLineFirst(cell) : scanLineSecond(cell);
            else
                _chainCells.push_back(cell);
        } else if (id == 10001 || id == 20000) {
            if (cell->getProtectFlag() == 0)
                _chainCells.push_back(cell);
        } else if (isRocket(id)) {
            // A rocket is never queued. It uses its own id as the kind, so its line follows the
            // rocket's direction and not that of the ray that reached it.
            if (cell->getProtectFlag() == 0)
                scanRocket(cell, id);
        } else {
            scan(cell);
        }
        return;
    }
    if (isFree(cell->getGimmickLayer()) || isFree(cell->getFloorGimmick())) {
        scan(cell);
        return;
    }
    QuroBase* spanning = cell->getLargeGimmick();
    if (!spanning)
        spanning = cell->getBoss();
    // Only the reached cell joins the group, but all cells of the object are protected, so a boss
    // or large object struck by several rays is taken once. This path does not ask isHitFull.
    if (spanning && cell->getProtectFlag() == 0) {
        addCell(cell);
        for (QuroCell* c : spanning->getCellList())
            if (c)
                c->setProtectFlag(1);
    }
}

void QuroGroup::scanLine(QuroCell* cell, int kind)
{
    if (!cell)
        return;
    for (const NextCell& next : lineDirections(cell, kind))
        scanDirection(cell, next, kind);
}

// Starts at the neighbour, so the caller must hit the starting cell itself. The walk ends only
// where the link is null; empty cells do not stop it.
void QuroGroup::scanDirection(QuroCell* cell, const NextCell& next, int kind)
{
    for (QuroCell* x = cell ? next(cell) : nullptr; x; x = next(x))
        scan(x, kind);
}

// The cell is hit before its line runs, so it can already be protected when another 10002 piece on
// that line fires back across it.
void QuroGroup::scanLineFirst(QuroCell* cell)
{
    scan(cell);
    scanLine(cell, 10002);
}

void QuroGroup::scanLineSecond(QuroCell* cell)
{
    scan(cell);
    scanLine(cell, 10003);
}

// A rocket the board marked as firing deletes its line to the board's edge.
static bool isFiringRocket(const QuroCell* cell)
{
    const QuroBase* g = cell ? cell->getGimmickLayer() : nullptr;
    return g && isRocket(g->getGimmickId()) && g->isLaunchReady();
}

// A rocket that is not ready to launch is only hit as an ordinary object.
void QuroGroup::scanRocket(QuroCell* cell, int kind)
{
    scan(cell);
    if (isFiringRocket(cell))
        scanLine(cell, kind);
}

// Hits the cell and its eight linked neighbours; null links at the edge are skipped by scan. Kind
// 10001 matches neither line kind, so a 10002 or 10003 piece in the ring is queued instead of
// fired.
void QuroGroup::scanCircle(QuroCell* cell)
{
    if (!cell)
        return;
    scan(cell);
    for (QuroCell* l : { cell->getDownCell(), cell->getUpCell(), cell->getLowerLeftCell(), cell->getUpperLeftCell(),
             cell->getLowerRightCell(), cell->getUpperRightCell(), cell->getRightCell(), cell->getLeftCell() })
        scan(l, 10001);
}

void QuroGroup::scanCrossLine(QuroCell* cell)
{
    scan(cell);
    scanLine(cell, 10002);
    scanLine(cell, 10003);
}

// Six rays run to the edge, four diagonal and two vertical, while right and left reach one cell
// only. Kind 30003 on the vertical and sideways cells matches no line piece, so line pieces found
// there are queued.
void QuroGroup::scanBigCross(QuroCell* cell)
{
    if (!cell)
        return;
    scan(cell);
    scanLine(cell, 10002);
    scanLine(cell, 10003);
    scanDirection(cell, below, 30003);
    scanDirection(cell, above, 30003);
    scan(cell->getRightCell(), 30003);
    scan(cell->getLeftCell(), 30003);
}

// Hits the cells of cellList whose left and right index both lie within 2 of the centre. From left
// 4, right 4, a cell at left 6, right 2 is in, and one at left 4, right 7 is out. The entries must
// not be null, since they are read unchecked.
void QuroGroup::scanBigCircle(QuroCell* cell, const std::vector<QuroCell*>& cellList)
{
    if (!cell)
        return;
    scan(cell);
    for (QuroCell* x : cellList) {
        // A free 10001 piece directly to the right or left is hit plainly here; the branch below
        // would queue it as a chain.
        if ((x == cell->getRightCell() || x == cell->getLeftCell()) && isFree(x->getQuro())
            && x->getQuro()->getGimmickId() == 10001) {
            scan(x);
        } else if (std::abs(x->getRightIndex() - cell->getRightIndex()) <= 2
            && std::abs(x->getLeftIndex() - cell->getLeftIndex()) <= 2) {
            scan(x, 30002);
        }
    }
}

void QuroGroup::scanRainbow(QuroCell* cell, const std::vector<QuroCell*>& cellList, bool withNeighbors)
{
    if (!cell)
        return;
    scan(cell);
    // Reading the piece after the scan works because scan marks and counts but does not take the
    // piece off its cell.
    const int q = cell->getQuro() ? cell->getQuro()->getQuroId() : 0;
    for (QuroCell* x : cellList) {
        // Matching pieces on an agar floor are passed over here; the agar can still react as a
        // neighbour below.
        if (isAgarFloor(x))
            continue;
        if (const QuroBase* p = x->getQuro(); p && p->isNormalQuro(q))
            scan(x, 20000);
    }
    // This must follow the loop, because both calls start from the members it gathered. The target
    // pass goes first, before scanNeighborGimmick can add the gimmick cells it clears.
    if (withNeighbors) {
        targetScanNeighborGimmick();
        scanNeighborGimmick(q);
    }
}

void QuroGroup::scanRainbowDouble(QuroCell* cell, const std::vector<QuroCell*>& cellList)
{
    scan(cell);
    for (QuroCell* x : cellList)
        scan(x, 30006);
}

// Deletes a tapped group of ordinary pieces. The members are marked and protected directly,
// without the single-cell scan, and this comes before the neighbour pass so that a member next to
// another member is not hit again as a neighbour.
void QuroGroup::scanDeleteNormalQuro(QuroCell* cell)
{
    if (!cell)
        return;
    scanGroupedNormalQuro(cell);
    for (QuroCell* m : _memberCells) {
        m->setDeleteTarget();
        m->setProtectFlag(1);
    }
    targetScanNeighborGimmick();
    scanNeighborGimmick(cell->getQuro() ? cell->getQuro()->getQuroId() : 0);
}

// Lets the objects next to deleted pieces react. An object touched by three members can be hit
// three times, once per member, but one member touching two of its cells hits it once.
void QuroGroup::scanNeighborGimmick(int quroId)
{
    const std::vector<QuroCell*> members = _memberCells;
    // Picks the one object that answers for a neighbour cell: agar first, then colorful chocolate
    // or a free layer, and last the floor, which may be null.
    auto reactingObject = [](QuroCell* n) -> QuroBase* {
        QuroBase* floor = n->getFloorGimmick();
        if (floor && floor->isAgar())
            return floor;
        QuroBase* g = n->getGimmickLayer();
        if (g && (g->isColorfulChocolate() || isFree(g)))
            return g;
        return floor;
    };
    std::vector<QuroBase*> done;
    for (QuroCell* m : members) {
        // Cells without a free piece, such as gimmick cells already in the group, set off no
        // neighbours.
        if (!isFree(m->getQuro()))
            continue;
        std::vector<QuroBase*> mine;
        for (QuroCell* n : m->getAroundCellList([](QuroCell*) { return true; }, true)) {
            QuroBase* g = reactingObject(n);
            if (!g || !g->isDeletableOnNeighborQuroDeleted(quroId, m, n))
                continue;
            if (std::find(done.begin(), done.end(), g) != done.end()
                || std::find(mine.begin(), mine.end(), g) != mine.end())
                continue;
            // A portrait is remembered across all members, so the whole group hits it once.
            if (g->isParfaitPortrait())
                done.push_back(g);
            scan(n);
            mine.push_back(g);
        }
    }
}

// Without a list the target pass records nothing. No duplicate check is made here, so the list may
// hold a cell more than once.
void QuroGroup::pushDeleteTarget(QuroCell* cell)
{
    if (cell && _deleteTargetCells)
        _deleteTargetCells->push_back(cell);
}

// Recording twin of the single-cell scan: it makes the same switch to the last ball or the large
// object's cell, but sets no flags and counts no hits. The test for listed cells looks at the cell
// as reached, before that switch.
void QuroGroup::targetScan(QuroCell* cell)
{
    if (!cell)
        return;
    if (_deleteTargetCells
        && std::find(_deleteTargetCells->begin(), _deleteTargetCells->end(), cell) != _deleteTargetCells->end())
        return;
    if (QuroCell* last = lastDangoCell(cell))
        cell = last;
    if (QuroBase* large = cell->getLargeGimmick(); large && large->getCell()) {
        pushDeleteTarget(large->getCell());
        return;
    }
    pushDeleteTarget(cell);
    if (auto* dango = dynamic_cast<QuroGimmickDango*>(cell->getGimmickLayer()))
        if (QuroCell* head = dango->getHeadCell(); head && head != cell && dango->getDangoCount() == 1)
            pushDeleteTarget(head);
}

void QuroGroup::targetScan(QuroCell* cell, int kind)
{
    if (!cell)
        return;
    // Being listed takes the place of the protect flag in this pass: it keeps line pieces and
    // rockets from starting their line again.
    auto listed = [this, cell] {
        return _deleteTargetCells
            && std::find(_deleteTargetCells->begin(), _deleteTargetCells->end(), cell) != _deleteTargetCells->end();
    };
    QuroBase* p = cell->getQuro();
    if (isFree(p)) {
        const int id = p->getGimmickId();
        if (kind == 30006)
            targetScan(cell);
        else if (isRocket(id)) {
            if (!listed())
                targetScanRocket(cell, id);
        } else if (id == 10001 || id == 20000) {
        } else if (id == 10002 || id == 10003) {
            // Only a line piece of the ray's own kind is recorded. The other kind, like 10001 and
            // 20000 above, is left out because scan merely queues it for later.
            if (!listed() && id == kind)
                id == 10002 ? targetScanLineFirst(cell) : targetScanLineSecond(cell);
        } else {
            targetScan(cell);
        }
        return;
    }
    // The presence of a layer or floor is enough here, while scan asks whether it is free.
    if (cell->getGimmickLayer() || cell->getFloorGimmick())
        targetScan(cell);
    else if ((cell->getLargeGimmick() || cell->getBoss()) && !listed())
        pushDeleteTarget(cell);
}

// Shares lineDirections with scanLine, so the aimed cells follow the same rays as the hits.
void QuroGroup::targetScanLine(QuroCell* cell, int kind)
{
    if (!cell)
        return;
    for (const NextCell& next : lineDirections(cell, kind))
        targetScanDirection(cell, next, kind);
}

void QuroGroup::targetScanDirection(QuroCell* cell, const NextCell& next, int kind)
{
    for (QuroCell* x = cell ? next(cell) : nullptr; x; x = next(x))
        targetScan(x, kind);
}

void QuroGroup::targetScanLineFirst(QuroCell* cell)
{
    targetScan(cell);
    targetScanLine(cell, 10002);
}

void QuroGroup::targetScanLineSecond(QuroCell* cell)
{
    targetScan(cell);
    targetScanLine(cell, 10003);
}

void QuroGroup::targetScanRocket(QuroCell* cell, int kind)
{
    targetScan(cell);
    if (isFiringRocket(cell))
        targetScanLine(cell, kind);
}

void QuroGroup::targetScanCircle(QuroCell* cell)
{
    if (!cell)
        return;
    targetScan(cell);
    for (QuroCell* l : { cell->getDownCell(), cell->getUpCell(), cell->getLowerLeftCell(), cell->getUpperLeftCell(),
             cell->getLowerRightCell(), cell->getUpperRightCell(), cell->getRightCell(), cell->getLeftCell() })
        targetScan(l, 10001);
}

void QuroGroup::targetScanCrossLine(QuroCell* cell)
{
    targetScan(cell);
    targetScanLine(cell, 10002);
    targetScanLine(cell, 10003);
}

void QuroGroup::targetScanBigCross(QuroCell* cell)
{
    if (!cell)
        return;
    targetScan(cell);
    targetScanLine(cell, 10002);
    targetScanLine(cell, 10003);
    targetScanDirection(cell, below, 30003);
    targetScanDirection(cell, above, 30003);
    targetScan(cell->getRightCell(), 30003);
    targetScan(cell->getLeftCell(), 30003);
}

// Uses the same range and the same sideways case as scanBigCircle; a change to one belongs in the
// other, or the recorded cells no longer match those hit.
void QuroGroup::targetScanBigCircle(QuroCell* cell, const std::vector<QuroCell*>& cellList)
{
    if (!cell)
        return;
    targetScan(cell);
    for (QuroCell* x : cellList) {
        if ((x == cell->getRightCell() || x == cell->getLeftCell()) && isFree(x->getQuro())
            && x->getQuro()->getGimmickId() == 10001) {
            targetScan(x);
        } else if (std::abs(x->getRightIndex() - cell->getRightIndex()) <= 2
            && std::abs(x->getLeftIndex() - cell->getLeftIndex()) <= 2) {
            targetScan(x, 30002);
        }
    }
}

void QuroGroup::targetScanRainbowDouble(QuroCell* cell, const std::vector<QuroCell*>& cellList)
{
    targetScan(cell);
    for (QuroCell* x : cellList)
        targetScan(x, 30006);
}

// Records all neighbours of the free member pieces without asking whether anything on them reacts,
// so the list is wider than what scanNeighborGimmick hits.
void QuroGroup::targetScanNeighborGimmick()
{
    for (QuroCell* m : std::vector<QuroCell*>(_memberCells))
        if (isFree(m->getQuro()))
            for (QuroCell* n : m->getAroundCellList([](QuroCell*) { return true; }, true))
                pushDeleteTarget(n);
}
