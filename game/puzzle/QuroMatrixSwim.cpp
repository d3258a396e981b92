// Taiyaki swims and propeller flights of the per-turn refresh. The board model changes first;
// the animations follow side by side and the last one started carries the continuation.
#include "game/api/GameData.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGimmickWallBase.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <map>

namespace {

// The order of the tests decides what counts as displaced when something moves onto the cell: the
// piece hides the gimmick under it, and the gimmick hides the boss. The result can be null for a
// cell that holds none of them, so callers test it.
QuroBase* topPiece(const QuroCell* cell)
{
    if (QuroBase* p = cell->getQuro())
        return p;
    if (QuroBase* g = cell->getGimmickLayer())
        return g;
    return cell->getBoss();
}

bool onDoughnutFloor(const QuroCell* cell)
{
    const QuroBase* f = cell->getFloorGimmick();
    return f && f->isDountKind();
}

bool blocked(const QuroCell* cell, int side)
{
    const QuroGimmickWallBase* wall = cell->getWall(side);
    return wall && wall->isBlocking();
}

// 5180 and 5181 swim to the upper left, 5182 to the upper right; walls, closed cells, the boss
// and fixed objects stop them.
QuroCell* taiyakiNextCell(const QuroMatrix* board, const QuroCell* from, int gimmickId)
{
    // Any id other than 5182 takes the upper-left branch, so callers have to pass a taiyaki's id.
    // The side tested for a wall, 6 or 2, belongs to the same choice as the step below.
    const bool upperLeft = gimmickId != 5182;
    if (blocked(from, upperLeft ? 6 : 2))
        return nullptr;
    // From left 3, right 4, ids 5180 and 5181 look at (3, 3) and 5182 looks at (2, 4).
    QuroCell* to = upperLeft ? board->findMatrix(from->getLeftIndex(), from->getRightIndex() - 1)
                             : board->findMatrix(from->getLeftIndex() - 1, from->getRightIndex());
    if (!to || to->isClosed() || to->getBoss())
        return nullptr;
    // A taiyaki ahead stops the one behind, so the order of moves matters. With upper-left
    // swimmers at (3, 3) and (3, 4), both advance if the one at (3, 3) goes first; if the other
    // goes first, it stays where it is.
    if (const QuroBase* g = to->getGimmickLayer(); g && (g->isTaiyaki() || !g->isMovable() || g->isLargeGimmick()))
        return nullptr;
    if (const QuroBase* p = to->getQuro(); p && (p->getGimmickId() == 11 || p->getGimmickId() == 21))
        return nullptr;
    return to;
}

// Ignores null and keeps the place of the first insertion, so an object that is pushed aside
// several times is animated once.
void addOnce(std::vector<QuroBase*>& list, QuroBase* o)
{
    if (o && std::find(list.begin(), list.end(), o) == list.end())
        list.push_back(o);
}

void removeFrom(std::vector<QuroBase*>& list, QuroBase* o)
{
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
}

bool isSodaEntrance(const QuroBase* floor)
{
    if (!floor)
        return false;
    const int id = floor->getGimmickId();
    return id == 111 || id == 121 || id == 131 || id == 141;
}

} // namespace

std::vector<QuroCell*> QuroMatrix::findTaiyakiCells() const
{
    return findTaiyakiCellsIf(nullptr);
}

// An empty predicate accepts all taiyaki cells. The predicate runs after the gimmick test, so it
// and the users of the result may take the gimmick layer to be a taiyaki without checking for
// null.
std::vector<QuroCell*> QuroMatrix::findTaiyakiCellsIf(const CellPredicate& pred) const
{
    return findMatrixList([&pred](QuroCell* c) {
        const QuroBase* g = c->getGimmickLayer();
        return g && g->isTaiyaki() && (!pred || pred(c));
    });
}

// Settles all swims in the cell slots first, then starts the animations, refills the board and
// goes on to the inhaling step. Outside Turn, or with no taiyaki off a doughnut floor, the
// callback runs at once and the inhaling step is not entered.
void QuroMatrix::gimmickRefreshTaiyaki(const Callback& callback)
{
    if (_matrixState != Turn) {
        if (callback)
            callback();
        return;
    }
    const std::vector<QuroCell*> acting = findTaiyakiCellsIf([](QuroCell* c) { return !onDoughnutFloor(c); });
    if (acting.empty()) {
        if (callback)
            callback();
        return;
    }
    // The swimmers are listed before the first swap because swaps change what the cells hold. The
    // start cells are kept as well, since the later sort goes by where a taiyaki began and not by
    // where it ended.
    std::vector<QuroBase*> fish;
    std::map<QuroBase*, QuroCell*> origin;
    for (QuroCell* cell : acting) {
        fish.push_back(cell->getGimmickLayer());
        origin[fish.back()] = cell;
    }
    std::vector<QuroBase*> moved;
    std::vector<QuroBase*> displaced;
    for (QuroBase* taiyaki : fish) {
        QuroCell* from = taiyaki->getCell();
        QuroCell* to = from ? taiyakiNextCell(this, from, taiyaki->getGimmickId()) : nullptr;
        if (!to)
            continue;
        // Read before the slots are overwritten; afterwards the target cell would report the
        // taiyaki itself.
        QuroBase* x = topPiece(to);
        // The swap sends the target's content back to the cell the taiyaki leaves. Without a piece
        // there, the gimmick moves back, and a null gimmick simply empties that slot.
        if (!to->getQuro()) {
            QuroBase* g = to->getGimmickLayer();
            to->setGimmick(nullptr);
            from->setGimmick(g);
            from->setQuro(nullptr);
        } else {
            QuroBase* p = to->getQuro();
            to->setQuro(nullptr);
            from->setGimmick(nullptr);
            from->setQuro(p);
        }
        to->setQuro(nullptr);
        to->setGimmick(taiyaki);
        // An object belongs to one of the two lists at most, and having moved by itself outranks
        // being pushed aside. Otherwise two animations would compete for the same object.
        removeFrom(displaced, taiyaki);
        addOnce(moved, taiyaki);
        if (x && std::find(moved.begin(), moved.end(), x) == moved.end())
            addOnce(displaced, x);
    }
    std::weak_ptr<bool> alive = _alive;
    if (moved.empty()) {
        gimmickRefreshTaiyakiInhale(callback);
        return;
    }
    // The last element carries the continuation, so the order decides which animation ends the
    // step. For turn direction 0, start cells with right index 2, 5 and 3 give 2, 3, 5, and the
    // taiyaki from 5 comes last; ties keep their order.
    const bool byRight = PuzzleServices::turnDirection() == 0;
    std::stable_sort(moved.begin(), moved.end(), [&origin, byRight](QuroBase* a, QuroBase* b) {
        return byRight ? origin[a]->getRightIndex() < origin[b]->getRightIndex()
                       : origin[a]->getLeftIndex() < origin[b]->getLeftIndex();
    });
    for (QuroBase* x : displaced)
        shootOut(x, CommonUtil::framesToSeconds(42));
    // Kept in a member until the last swim ends. The weak pointer is tested before any member is
    // touched, because the board may be gone by the time the animation or the refill reports back.
    _taiyakiRefreshCallback = [this, alive, callback] {
        if (alive.expired())
            return;
        quroFill([this, alive, callback] {
            if (!alive.expired())
                gimmickRefreshTaiyakiInhale(callback);
        });
    };
    for (std::size_t i = 0; i < moved.size(); ++i) {
        QuroBase* taiyaki = moved[i];
        const bool last = i + 1 == moved.size();
        taiyaki->playMoveAnime(
            [this, alive, taiyaki, last] {
                if (alive.expired())
                    return;
                taiyaki->resetPosition();
                if (last && _taiyakiRefreshCallback) {
                    // Calling a copy keeps the closure alive even if the continuation leads to
                    // another refresh that assigns the member again.
                    Callback next = _taiyakiRefreshCallback;
                    next();
                }
            },
            0, 0);
    }
}

// Checks the state and the taiyaki anew, because a refill has run since the swims were planned.
// All paths that find nothing to do pass control straight to the callback.
void QuroMatrix::gimmickRefreshTaiyakiInhale(const Callback& callback)
{
    if (_matrixState != Turn || findTaiyakiCells().empty()) {
        if (callback)
            callback();
        return;
    }
    // A taiyaki is inhaled when it stands on an entrance floor whose partner cell exists and is
    // empty; an occupied exit leaves it where it is.
    const std::vector<QuroCell*> inhalers = findTaiyakiCellsIf([](QuroCell* c) {
        QuroCell* pair = c->getSodaPartner();
        return isSodaEntrance(c->getFloorGimmick()) && pair && pair->isEmpty();
    });
    if (inhalers.empty()) {
        if (callback)
            callback();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    // All inhalers start together and the last one gets the end callback; the others are given an
    // empty one.
    for (std::size_t i = 0; i < inhalers.size(); ++i) {
        Callback end;
        if (i + 1 == inhalers.size())
            end = [this, alive, callback] {
                if (alive.expired())
                    return;
                GameData* game = GameData::getInstance();
                // Being inhaled can fulfil the last mission. The state turns to GameEnd before the
                // clear starts, which keeps a second pass from starting it again, and the callback
                // still runs afterwards.
                if (game && game->isAllMissionComplete() && _matrixState != GameEnd) {
                    _matrixState = GameEnd;
                    playStageClear();
                }
                if (callback)
                    callback();
            };
        inhalers[i]->getGimmickLayer()->playSodaInOut(inhalers[i], end);
    }
}

std::vector<QuroCell*> QuroMatrix::findPropellerQuroCells() const
{
    return findMatrixList([](QuroCell* c) { return c->getQuro() && c->getQuro()->getGimmickId() == 21; });
}

// Same plan as the taiyaki swim, but the continuation goes to the shuffle check without a refill.
// Pieces filled in during this turn, pieces on a doughnut floor and those on a cell with a goal
// player sit out.
void QuroMatrix::gimmickRefreshPropellerQuroppoQuro(const Callback& callback)
{
    std::vector<QuroCell*> acting;
    if (_matrixState == Turn)
        for (QuroCell* cell : findPropellerQuroCells())
            if (!cell->getGoalPlayer() && !cell->getQuro()->isNewlyFilled() && !onDoughnutFloor(cell))
                acting.push_back(cell);
    if (acting.empty()) {
        if (callback)
            callback();
        return;
    }
    std::vector<QuroBase*> pieces;
    std::map<QuroBase*, QuroCell*> origin;
    for (QuroCell* cell : acting) {
        pieces.push_back(cell->getQuro());
        origin[pieces.back()] = cell;
    }
    std::vector<QuroBase*> moved;
    std::vector<QuroBase*> displaced;
    for (QuroBase* piece : pieces) {
        QuroCell* from = piece->getCell();
        // The target is looked up when the piece's own turn comes, so it reflects the swaps made
        // by the propellers before it. Finding no cell, or its own cell, means it stays.
        QuroCell* to = from ? from->findOtherQuroCellForward(true) : nullptr;
        if (!to || to == from)
            continue;
        QuroBase* x = topPiece(to);
        if (!to->getQuro()) {
            QuroBase* g = to->getGimmickLayer();
            from->setQuro(nullptr);
            to->setGimmick(nullptr);
            from->setGimmick(g);
        } else {
            QuroBase* p = to->getQuro();
            to->setQuro(nullptr);
            from->setQuro(p);
        }
        to->setQuro(piece);
        // A propeller pushed aside by an earlier one may still fly itself, and then it counts as
        // moved.
        removeFrom(displaced, piece);
        addOnce(moved, piece);
        if (x && std::find(moved.begin(), moved.end(), x) == moved.end())
            addOnce(displaced, x);
    }
    if (moved.empty()) {
        if (callback)
            callback();
        return;
    }
    const bool byRight = PuzzleServices::turnDirection() == 0;
    // Runs opposite to the taiyaki sort: the largest start index comes first, so the smallest one
    // ends the step.
    std::stable_sort(moved.begin(), moved.end(), [&origin, byRight](QuroBase* a, QuroBase* b) {
        return byRight ? origin[a]->getRightIndex() > origin[b]->getRightIndex()
                       : origin[a]->getLeftIndex() > origin[b]->getLeftIndex();
    });
    std::weak_ptr<bool> alive = _alive;
    // Both lists are captured by value because the locals are gone when the last flight ends.
    // Resetting the positions makes the sprites agree with the cells before the board is searched
    // for groups.
    _propellerRefreshCallback = [this, alive, callback, moved, displaced] {
        if (alive.expired())
            return;
        for (QuroBase* o : moved)
            o->resetPosition();
        for (QuroBase* o : displaced)
            o->resetPosition();
        shuffleIfNoGroup(callback);
    };
    for (std::size_t i = 0; i < moved.size(); ++i) {
        auto* quro = dynamic_cast<Quro*>(moved[i]);
        const bool last = i + 1 == moved.size();
        Callback end;
        if (last)
            end = [this, alive] {
                if (!alive.expired() && _propellerRefreshCallback) {
                    Callback next = _propellerRefreshCallback;
                    next();
                }
            };
        // A moved object that is not a Quro has no flight to wait for. If it is the last one, the
        // continuation is called directly, or the turn would stop here.
        if (quro)
            quro->playPropellerQuroppoMoveAnime(end, 0, last ? 42 : 0);
        else if (end)
            end();
    }
    // These slides have no callback and nothing waits for them; the continuation above puts the
    // objects on their final positions.
    for (QuroBase* x : displaced)
        x->moveToCellInFrames(nullptr, 10);
    PuzzleBoardHost::get().playSe(20);
}
