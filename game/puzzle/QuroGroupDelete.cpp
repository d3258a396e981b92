// QuroGroup's deletion: its objects leave in steps outward from the tapped cell, hit objects
// show their damage, and a large enough group of ordinary pieces gathers into a super piece.
// Also the counting of what a deletion removes.
#include "game/api/GimmickInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCountMap.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"

#include <algorithm>

namespace {

using quroboard::isSuperPiece;

// 1 + the smallest step among ordered cells reachable from x, capped at 10.
int neighbourStep(QuroCell* x, const std::map<QuroCell*, int>& order)
{
    // An object over several cells takes its step from whichever of them lies nearest to the
    // ordered cells.
    std::vector<QuroCell*> from { x };
    if (QuroBase* large = x->getLargeGimmick())
        from = large->getCellList();
    else if (auto* dango = dynamic_cast<QuroGimmickDango*>(x->getGimmickLayer()); dango && dango->isDango4806To4808())
        from = dango->getDangoCellList(); // the last ball goes in step with the group it touches
    // Starting at 10 makes it both the cap and the result when no neighbour is ordered. Neighbours
    // with steps 2 and 4 give 3; a single neighbour with step 12 gives 10, not 13.
    int best = 10;
    for (QuroCell* c : from) {
        if (!c)
            continue;
        for (QuroCell* n : c->getAroundCellList([](QuroCell*) { return true; }, true))
            if (auto it = order.find(n); it != order.end())
                best = std::min(best, it->second + 1);
    }
    return std::min(best, 10);
}

int pieceScore(const QuroBase* p)
{
    // Without player data a piece scores 50.
    const PlayerData* player = PlayerInfo::getPlayerData();
    return player ? player->getQuroScoreInStage(p->getQuroId(), true) : 50;
}

} // namespace

void QuroGroup::aggregate(QuroCountMap* map, const std::function<bool(QuroBase*)>& accept) const
{
    if (!map)
        return;
    for (QuroCell* x : _memberCells) {
        if (QuroBase* p = x->getQuro(); p && accept(p)) {
            // A piece lands in exactly one map: super pieces by kind and character, ordinary ones
            // by character, and those with a score-up id other than -1 by character and that id.
            if (isSuperPiece(p))
                QuroCountMap::addNestedCount(map->superQuroCounts, p->getGimmickId(), p->getQuroId());
            else if (p->getScoreUpQuroId() == -1)
                QuroCountMap::addCount(map->quroCounts, p->getQuroId());
            else
                QuroCountMap::addNestedCount(map->boostedQuroCounts, p->getQuroId(), p->getScoreUpQuroId());
        }
        QuroBase* f = x->getFloorGimmick();
        // An agar floor hides the gimmick above it from the count, matching deleteQuro, which
        // leaves that gimmick alone while the agar is there.
        if (!(f && f->isAgar()))
            if (QuroBase* g = x->getGimmickLayer(); g && accept(g))
                QuroCountMap::addNestedCount(map->gimmickCounts, g->getGimmickId(), g->getQuroId());
        if (f && accept(f))
            QuroCountMap::addNestedCount(map->gimmickCounts, f->getGimmickId(), f->getQuroId());
    }
}

void QuroGroup::aggregateToMap(QuroCountMap* map, QuroCell* tapped, bool gameEnd) const
{
    aggregate(map, [tapped, gameEnd](QuroBase* o) { return isDeletedBy(o, tapped, gameEnd); });
}

void QuroGroup::aggregateToMapForSuperQuroCombi(QuroCountMap* map, QuroCell* tapped) const
{
    aggregate(map, [tapped](QuroBase* o) {
        if (!o->isSelectable(nullptr))
            return false;
        // The merge deletes floors only under the other cells, so the tapped cell's floor object
        // must not be counted.
        return o->getCell() != tapped || !GimmickInfo::isFloorLayer(o->getGimmickId());
    });
}

void QuroGroup::aggregateToMapForRainbowChange(QuroCountMap* map) const
{
    aggregate(map, [](QuroBase* o) {
        if (!o->isSelectable(nullptr))
            return false;
        // Floor objects count only if they carry property flag 4; objects of other layers always
        // pass once selectable.
        return !GimmickInfo::isFloorLayer(o->getGimmickId()) || GimmickInfo::isPropertyFlag4(o->getGimmickId());
    });
}

bool QuroGroup::isDeletedBy(QuroBase* object, QuroCell* tapped, bool gameEnd)
{
    // Null is accepted because deleteQuro asks this for layers that may be empty.
    if (!object)
        return false;
    if (object->isSelectable(tapped))
        return true;
    // A super piece that is not selectable from the tapped cell still goes when it is the tapped
    // piece itself and the game is ending.
    if (isSuperPiece(object))
        return gameEnd && object->getCell() == tapped;
    return false;
}

std::map<QuroCell*, int> QuroGroup::makeDeleteOrder(QuroCell* tapped, int kind) const
{
    std::map<QuroCell*, int> order;
    const std::vector<QuroCell*> hitCells = getHitCellsInOrder();
    if (kind == 30006) {
        // The step is the sum of the two indices, so the deletion sweeps across the board in
        // diagonals instead of spreading from the tapped cell, which is set to 0 afterwards.
        for (QuroCell* m : _memberCells)
            order[m] = m->getLeftIndex() + m->getRightIndex();
        for (QuroCell* h : hitCells)
            order[h] = h->getLeftIndex() + h->getRightIndex();
        if (tapped)
            order[tapped] = 0;
    } else if (kind == 20000) {
        std::vector<QuroCell*> withPiece;
        for (QuroCell* m : _memberCells)
            if (m->getQuro())
                withPiece.push_back(m);
        // Sorted by index sum, then by larger left index, and each piece gets a step of its own.
        // Cells (left, right) of (1,2), (2,1) and (0,1) have sums 3, 3 and 1 and get steps 2, 1
        // and 0.
        std::stable_sort(withPiece.begin(), withPiece.end(), [](const QuroCell* a, const QuroCell* b) {
            const int sa = a->getLeftIndex() + a->getRightIndex();
            const int sb = b->getLeftIndex() + b->getRightIndex();
            if (sa != sb)
                return sa < sb;
            return a->getLeftIndex() > b->getLeftIndex();
        });
        for (std::size_t i = 0; i < withPiece.size(); ++i)
            order[withPiece[i]] = static_cast<int>(i);
        // Cells without a piece and hit cells read this snapshot, so their steps depend only on
        // the pieces and not on the order in which they are visited.
        const std::map<QuroCell*, int> base = order;
        for (QuroCell* m : _memberCells)
            if (!m->getQuro())
                order[m] = neighbourStep(m, base);
        for (QuroCell* h : hitCells)
            order[h] = neighbourStep(h, base);
        // Set last, so the tapped cell's neighbours were already placed by its sorted step and not
        // by 0.
        if (tapped)
            order[tapped] = 0;
    } else if (kind == 1) {
        std::function<void(QuroCell*, int)> spread = [&](QuroCell* cell, int depth) {
            if (!cell || !containsCell(cell))
                return;
            // A cell is entered again only with a smaller depth, so the walk ends and each cell
            // keeps its shortest distance through members. One reached first at 3 and later at 1
            // ends with 1, and its neighbours are lowered in turn.
            if (auto it = order.find(cell); it != order.end() && it->second <= depth)
                return;
            order[cell] = depth;
            for (QuroCell* n : { cell->getUpCell(), cell->getUpperLeftCell(), cell->getUpperRightCell(),
                     cell->getDownCell(), cell->getLowerLeftCell(), cell->getLowerRightCell() })
                spread(n, depth + 1);
        };
        spread(tapped, 0);
        // Here the growing map itself is read, so a hit cell can take its step from one handled
        // before it. The fixed order of hitCells keeps the result the same in every run.
        for (QuroCell* h : hitCells)
            order[h] = neighbourStep(h, order);
    } else {
        for (QuroCell* m : _memberCells)
            order[m] = 0;
        for (QuroCell* h : hitCells)
            order[h] = 0;
    }
    return order;
}

void QuroGroup::countCompletion(const std::function<void()>& fn)
{
    // Compared for equality, so every member must contribute exactly one in net. A member that
    // will complete twice has to lower the count beforehand.
    ++_completedCount;
    if (_completedCount == static_cast<int>(_memberCells.size()) && fn)
        fn();
}

void QuroGroup::onCompleteDeleteQuro(bool makesSuper, QuroCell* tapped)
{
    countCompletion([this, makesSuper, tapped] {
        if (makesSuper) {
            moveAndDeleteForChangeDrum(tapped);
        } else if (_onComplete) {
            // Called through a copy, because the callback may clear the group and so destroy the
            // stored function while it runs.
            std::function<void()> done = _onComplete;
            done();
        }
    });
}

void QuroGroup::deleteQuro(QuroCell* tapped, bool showScore, int pieceValue, bool gameEnd)
{
    // Completions may come synchronously and release the last outside reference.
    retain();
    _showScore = showScore;
    _pieceValue = pieceValue;
    _completedCount = 0;
    _pendingAnimCount = 0;
    _pendingMoveCount = 0;
    bool makesSuper = false;
    QuroBase* top = tapped ? tapped->getQuro() : nullptr;
    // Decided while all pieces are still in place, since the size is counted from them. Only a
    // tapped piece with gimmick id 1 can turn into a super piece.
    if (top && top->getGimmickId() == 1) {
        const int k = getSuperGimmickId();
        if (k != 1) {
            _superGimmickId = k;
            makesSuper = true;
        }
    }
    const int kind = top ? top->getGimmickId() : 0;
    const std::map<QuroCell*, int> order = makeDeleteOrder(tapped, kind);
    const int stepLength = kind == 20000 ? 2 : 3;
    // Step 4 becomes a delay of 12, or of 8 when a 20000 was tapped. A cell missing from the order
    // leaves at once.
    auto delayOf = [&order, stepLength](QuroCell* c) {
        auto it = order.find(c);
        return (it == order.end() ? 0 : it->second) * stepLength;
    };
    // Hit cells only show damage and take no part in the completion count.
    for (QuroCell* cell : getHitCellsInOrder()) {
        const int hits = _hitCounts[cell];
        const int delay = delayOf(cell);
        cell->forEachObject([&](QuroBase* o) {
            if (o->isSelectable(nullptr))
                o->playDamage(hits, delay, cell);
        });
    }
    // With no members no completion would ever arrive, so the end is reported here.
    if (_memberCells.empty()) {
        if (_onComplete) {
            std::function<void()> done = _onComplete;
            done();
        }
        release();
        return;
    }
    auto done = [this, makesSuper, tapped] { onCompleteDeleteQuro(makesSuper, tapped); };
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    auto showPiece = [this, &host](QuroBase* p, int delay) {
        if (_showScore)
            host.playNormalScore(pieceScore(p), p->getBodyPosition(), delay);
    };
    auto showGimmick = [this, &host](QuroBase* g, int delay, engine::Vec2 offset) {
        if (_showScore)
            host.playNormalScore(
                static_cast<int>(std::min<long long>(
                    2147483647LL, static_cast<long long>(_pieceValue) * GimmickInfo::getScoreLevel(g->getGimmickId()))),
                g->getBodyPosition() + offset, delay);
    };
    for (QuroCell* m : std::vector<QuroCell*>(_memberCells)) {
        const int delay = delayOf(m);
        QuroBase* p = m->getQuro();
        QuroBase* f = m->getFloorGimmick();
        QuroBase* g = m->getGimmickLayer();
        if (isDeletedBy(p, tapped, gameEnd)) {
            // Piece and floor each complete once, so the count drops by one before either is
            // started. A lone member goes 0, -1, 0, 1 and ends the group only after both.
            if (isDeletedBy(f, tapped, gameEnd)) {
                --_completedCount;
                showGimmick(f, delay, engine::Vec2(0.0f, 30.0f));
                f->deleteGimmick(done, delay);
            }
            showPiece(p, delay);
            const int id = p->getGimmickId();
            if (id == 40003)
                piecemotion::deleteFromCell(p, done, delay, true, stepLength);
            else if (id == 20000 || id == 30006)
                piecemotion::deleteFromCell(p, done, delay, m != tapped, stepLength);
            else if (id == 1 && !makesSuper)
                piecemotion::deleteFromCell(p, done, delay, false, 3);
            else if (id == 1 && m == tapped)
                piecemotion::changeQuroBefore(p, done, 21);
            else if (id == 1) {
                // The move count is raised now, although no move has started, as a placeholder: an
                // animation that ends early then cannot finish the change before
                // moveAndDeleteForChangeDrum has set the real number.
                ++_pendingMoveCount;
                ++_pendingAnimCount;
                piecemotion::playDeleteEffect(p, done, delay);
                piecemotion::playDeleteNormalQuroAnime(p, delay, [this, tapped] {
                    --_pendingAnimCount;
                    if (_pendingAnimCount == 0 && _pendingMoveCount == 0)
                        finishSuperQuroChange(tapped);
                });
            } else {
                piecemotion::deleteFromCell(p, done, delay, false, stepLength);
            }
        } else if ((f && f->isAgar()) || !isDeletedBy(g, tapped, gameEnd)) {
            if (isDeletedBy(f, tapped, gameEnd)) {
                if (p && (f->isGimmickId(501) || f->isGimmickId(5001)))
                    --_completedCount; // the release below and the floor each complete once
                showGimmick(f, delay, engine::Vec2::ZERO);
                f->deleteGimmick(done, delay);
                if (p && (f->isGimmickId(501) || f->isGimmickId(5001)))
                    piecemotion::afterFrames(m->getMatrix(), delay, done);
            } else {
                if (!m->getLargeGimmick() && !m->getBoss() && _showScore)
                    host.skipNormalScore();
                // Nothing leaves this cell, yet it must still complete or the group would never
                // end.
                onCompleteDeleteQuro(makesSuper, tapped);
            }
        } else {
            // Of the floors under a deleted gimmick only these kinds go along with it, and they
            // need the same correction for a second completion. Other floors stay.
            if (f && (f->isNeriame4401() || f->isExtendNeriame()) && isDeletedBy(f, tapped, gameEnd)) {
                --_completedCount;
                showGimmick(f, delay, engine::Vec2(0.0f, 30.0f));
                f->deleteGimmick(done, delay);
            }
            showGimmick(g, delay, engine::Vec2::ZERO);
            g->deleteGimmick(done, delay);
        }
    }
    release();
}

void QuroGroup::moveAndDeleteForChangeDrum(QuroCell* tapped)
{
    std::vector<QuroBase*> moving;
    for (QuroCell* m : _memberCells)
        if (m != tapped)
            if (QuroBase* p = m->getQuro(); p && p->isHitFull())
                moving.push_back(p);
    // With nothing to move, the placeholder is cleared; the change is then finished here, or by
    // the last animation if one is still running.
    if (moving.empty() || !tapped) {
        _pendingMoveCount = 0;
        if (_pendingAnimCount == 0)
            finishSuperQuroChange(tapped);
        return;
    }
    // Replaces the placeholder and is set before the first move, because a move may complete
    // immediately. In a group of seven free ordinary pieces the six untapped ones count if they
    // are hit full.
    _pendingMoveCount = static_cast<int>(moving.size());
    for (QuroBase* p : moving)
        piecemotion::moveForDelete(p, tapped->getIndex(), [this, tapped] {
            // Moves and animations end in either order; whichever brings the second counter to
            // zero finishes the change, so it happens once.
            const int before = _pendingMoveCount--;
            if (before == 1 && _pendingAnimCount == 0)
                finishSuperQuroChange(tapped);
        });
}

void QuroGroup::finishSuperQuroChange(QuroCell* tapped)
{
    // The gathered pieces are removed before the tapped one changes. Pieces that are not hit full
    // did not move and stay on the board.
    for (QuroCell* m : std::vector<QuroCell*>(_memberCells))
        if (m != tapped)
            if (QuroBase* p = m->getQuro(); p && p->isHitFull())
                p->removeFromBoard();
    QuroBase* piece = tapped ? tapped->getQuro() : nullptr;
    std::function<void()> done = _onComplete;
    // If the tapped piece is gone there is nothing to change, but the end of the deletion is still
    // reported.
    if (!piece) {
        if (done)
            done();
        return;
    }
    piecemotion::changeQuroAfter(piece, done, _superGimmickId);
}
