/*
 * Collects board cells into a group by flood fill and then answers questions about it: which super
 * piece it makes, which combination its super pieces form and whether it touches a boss. Cells
 * pass through anchorOf both when stored and when looked up, so one membership test serves
 * ordinary cells and large objects alike and also ends the recursive scans. Scans add to whatever
 * members are already there; clear() starts over. The answers are computed from the members and
 * the pieces standing on them at the moment of the call, so they must be asked for before those
 * pieces leave the board.
 */
#include "game/puzzle/QuroGroup.h"

#include "engine/core/CCRandom.h"
#include "game/api/StageShuffle.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"

#include <algorithm>
#include <new>

namespace {

using quroboard::isFree;
using quroboard::isSuperPiece;

// (from, to) pairs around a large object standing on anchor A with its cells L, R and D.
std::vector<std::pair<QuroCell*, QuroCell*>> aroundLarge(QuroCell* a)
{
    QuroCell* l = a->getLowerLeftCell();
    QuroCell* r = a->getLowerRightCell();
    QuroCell* d = a->getDownCell();
    // Gives ten pairs when all four cells exist: one above A, four each around L and R, one below
    // D. A's upper left neighbour is L's upper one and D's lower left neighbour is L's lower one,
    // so those sides are covered through L, and likewise through R.
    std::vector<std::pair<QuroCell*, QuroCell*>> out { { a, a->getUpCell() } };
    if (l)
        for (QuroCell* n : { l->getUpCell(), l->getUpperLeftCell(), l->getLowerLeftCell(), l->getDownCell() })
            out.emplace_back(l, n);
    if (r)
        for (QuroCell* n : { r->getUpCell(), r->getUpperRightCell(), r->getLowerRightCell(), r->getDownCell() })
            out.emplace_back(r, n);
    if (d)
        out.emplace_back(d, d->getDownCell());
    return out;
}

std::vector<std::pair<QuroCell*, QuroCell*>> candidatesOf(QuroCell* cell)
{
    // Starting from any covered cell gives the whole rim of the object. The first cell of each
    // pair is the one that really borders the neighbour, so the wall test looks at the right side.
    // Neighbours may be null; the caller skips them.
    if (QuroBase* large = cell->getLargeGimmick(); large && large->getCell())
        return aroundLarge(large->getCell());
    std::vector<std::pair<QuroCell*, QuroCell*>> out;
    for (QuroCell* n : { cell->getDownCell(), cell->getUpCell(), cell->getLowerLeftCell(), cell->getUpperLeftCell(),
             cell->getLowerRightCell(), cell->getUpperRightCell() })
        out.emplace_back(cell, n);
    return out;
}

} // namespace

QuroGroup* QuroGroup::create()
{
    auto* group = new (std::nothrow) QuroGroup();
    if (group)
        group->autorelease();
    return group;
}

void QuroGroup::clear()
{
    _memberCells.clear();
    _chainCells.clear();
    _hitCounts.clear();
    _selectedBoss = nullptr;
    _notice = nullptr;
    _onComplete = nullptr;
    _onCombiChanged = nullptr;
    _selected = false;
    _showScore = false;
    _rainbowQuroId = 0;
    _completedCount = 0;
    _pieceValue = 0;
    _pendingAnimCount = 0;
    _pendingMoveCount = 0;
    _superGimmickId = -1;
    _deleteTargetCells = nullptr;
}

QuroCell* QuroGroup::anchorOf(QuroCell* cell)
{
    if (!cell)
        return nullptr;
    // A large object that stands on no cell has no anchor, so the cell then represents itself.
    if (QuroBase* large = cell->getLargeGimmick(); large && large->getCell())
        return large->getCell();
    return cell;
}

void QuroGroup::addCell(QuroCell* cell)
{
    QuroCell* anchor = anchorOf(cell);
    // Null and repeated cells are ignored. The members thus stay unique and in order of insertion,
    // and their number can serve as the count of completions a deletion waits for.
    if (!anchor || containsCell(anchor))
        return;
    _memberCells.push_back(anchor);
}

bool QuroGroup::containsCell(QuroCell* cell) const
{
    QuroCell* anchor = anchorOf(cell);
    return anchor && std::find(_memberCells.begin(), _memberCells.end(), anchor) != _memberCells.end();
}

void QuroGroup::forEachCell(const std::function<void(QuroCell*)>& fn) const
{
    // A callback may add members; it walks the members as they were.
    const std::vector<QuroCell*> cells = _memberCells;
    for (QuroCell* cell : cells)
        fn(cell);
}

void QuroGroup::forEachQuro(const std::function<void(QuroBase*)>& fn) const
{
    const std::vector<QuroCell*> cells = _memberCells;
    for (QuroCell* cell : cells)
        if (QuroBase* piece = cell->getQuro())
            fn(piece);
}

void QuroGroup::forEachHitCount(const std::function<void(QuroCell*, int)>& fn) const
{
    // The map is keyed by pointer, so the visiting order follows addresses and may differ between
    // runs.
    for (const auto& [cell, count] : _hitCounts)
        fn(cell, count);
}

void QuroGroup::scanNeighbors(QuroCell* cell, const CellTest& accept, bool checkWall)
{
    if (!cell)
        return;
    for (const auto& [from, to] : candidatesOf(cell)) {
        if (!to)
            continue;
        if (checkWall && !from->isReachable(to))
            continue;
        // Membership is tested here and the cell is added before the recursion; without that order
        // two accepted neighbours would call each other forever.
        if (containsCell(to) || !accept(to))
            continue;
        addCell(to);
        scanNeighbors(to, accept, checkWall);
    }
}

void QuroGroup::scanGroupedNormalQuro(QuroCell* cell)
{
    if (!cell)
        return;
    // The start cell joins untested and before the scan, so the walk recognises it when it comes
    // back.
    addCell(cell);
    const int quroId = cell->getQuro() ? cell->getQuro()->getQuroId() : 0;
    scanNeighbors(
        cell,
        [quroId](QuroCell* n) {
            const QuroBase* p = n->getQuro();
            return p && p->isNormalQuro(quroId) && isFree(p);
        },
        true);
}

void QuroGroup::scanGroupedSuperQuro(QuroCell* cell)
{
    if (!cell)
        return;
    addCell(cell);
    scanNeighbors(
        cell,
        [](QuroCell* n) {
            // Neither kind nor character has to match: super pieces of different kinds form one
            // group.
            const QuroBase* p = n->getQuro();
            return p && isSuperPiece(p) && isFree(p);
        },
        true);
}

void QuroGroup::constructNeighborVect(
    std::vector<QuroCell*>* out, const CellTest& memberTest, const CellTest& neighbourTest) const
{
    if (!out)
        return;
    out->clear();
    for (QuroCell* m : _memberCells) {
        if (!memberTest(m))
            continue;
        // Candidates are kept as found, not as anchors, so a large object outside the group can
        // appear under several of its cells. containsCell does resolve the anchor, which keeps out
        // the covered cells of a large member.
        for (QuroCell* n : m->getAroundCellList([](QuroCell*) { return true; }, true))
            if (!containsCell(n) && n->getProtectFlag() == 0 && std::find(out->begin(), out->end(), n) == out->end()
                && neighbourTest(n))
                out->push_back(n);
    }
}

int QuroGroup::getSuperGimmickId() const
{
    // Only free pieces with gimmick id 1 count, not members as such: nine members of which two are
    // not free count as 7 and give 10002.
    int n = 0;
    for (QuroCell* cell : _memberCells)
        if (const QuroBase* p = cell->getQuro(); p && p->getGimmickId() == 1 && isFree(p))
            ++n;
    if (n >= 10)
        return 20000;
    if (n == 9)
        return 10001;
    if (n == 8)
        return 10003;
    if (n == 7)
        return 10002;
    return 1;
}

bool QuroGroup::hasSuperQuroCombi() const
{
    int count = 0;
    for (QuroCell* cell : _memberCells)
        if (const QuroBase* p = cell->getQuro(); p && isSuperPiece(p))
            ++count;
    // Pieces that are not free count here too, while getSuperQuroCombiType skips them.
    return count > 1;
}

// Not a pure query: it stores the character of the last free 20000 piece in _rainbowQuroId, and a
// tie draws a random number, so two calls on the same group may differ.
int QuroGroup::getSuperQuroCombiType()
{
    if (_memberCells.empty())
        return 30001;
    int o = 0, a = 0, b = 0, w = 0;
    for (QuroCell* cell : _memberCells) {
        const QuroBase* p = cell->getQuro();
        if (!isFree(p))
            continue;
        switch (p->getGimmickId()) {
        case 10001:
            ++o;
            break;
        case 10002:
            ++a;
            break;
        case 10003:
            ++b;
            break;
        case 20000:
            ++w;
            _rainbowQuroId = p->getQuroId();
            break;
        default:
            break;
        }
    }
    // The tests run from the strongest claim down and the first match wins: one 20000 with one
    // 10001 gives 30005 even if 10002 pieces are present.
    if (w >= 2)
        return 30006;
    if (w == 1 && o >= 1)
        return 30005;
    if (w == 1 && a + b >= 1) {
        if (a != b)
            return a > b ? 30007 : 30008;
        // A tie is a coin: the engine's draw with its low bit dropped, even for the first kind.
        return stageshuffle::drawBelow(engine::getPlayRandomEngine(), 2) == 0 ? 30007 : 30008;
    }
    // With o = 2, a = 1, b = 1 the result is 30002; with o = 2, a = 2, b = 1 it is 30003.
    if (o >= 2 && o >= a + b)
        return 30002;
    if (o >= 1)
        return 30003;
    return 30001;
}

bool QuroGroup::checkHitBoss(QuroBoss* boss) const
{
    if (!boss || !boss->getCell())
        return false;
    const std::vector<QuroCell*> area = boss->getHitCellList();
    auto touches = [&area](QuroCell* t) {
        if (!t)
            return false;
        // A cell with one of these gimmicks does not count as touching, even inside the boss's hit
        // area.
        if (const QuroBase* g = t->getGimmick()) {
            const GimmickId id = g->getGimmickId();
            if (id == 101 || (id >= 501 && id <= 504) || id == 5001)
                return false;
        }
        return std::find(area.begin(), area.end(), t) != area.end();
    };
    for (QuroCell* m : _memberCells) {
        // Only the anchor is a member, so every cell the object covers has to be tried.
        if (QuroBase* large = m->getLargeGimmick()) {
            for (QuroCell* c : large->getCellList())
                if (touches(c))
                    return true;
        } else if (touches(m)) {
            return true;
        }
    }
    return false;
}
