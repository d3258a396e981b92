/*
 * Tracks, for the cells a refill is filling, the sodas left on each target's route and the queue
 * of targets at each soda. Targets join and leave the queues by a walk along the rise links from
 * the target, and comesBefore keeps the queues in flow order. getWaypoint turns a target's place
 * in a queue into a distance past the soda, and getWaypointForCell chooses among the sodas feeding
 * one target. Both maps hold raw cell pointers they do not own, so entries must not outlive the
 * cells.
 */
#include "game/puzzle/MovingPieceRegistry.h"

#include "game/api/GimmickInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"

#include <algorithm>

namespace {

// The cell itself, then each next free cell along the rise link.
std::vector<QuroCell*> feedingChain(QuroCell* cell)
{
    std::vector<QuroCell*> chain;
    for (QuroCell* x = cell; x; x = x->getNextCellInRiseDirection()) {
        // The flow links never loop, but a soda pairing could; stop at a repeat.
        if (std::find(chain.begin(), chain.end(), x) != chain.end())
            break;
        chain.push_back(x);
    }
    return chain;
}

// A floor gimmick blocks on flag 4 alone, while one on the gimmick layer is let off by flag 8.
bool blocksWaiting(const QuroCell* x)
{
    if (const QuroBase* floor = x->getFloorGimmick(); floor && GimmickInfo::isPropertyFlag4(floor->getGimmickId()))
        return true;
    if (const QuroBase* g = x->getGimmickLayer();
        g && GimmickInfo::isPropertyFlag4(g->getGimmickId()) && !GimmickInfo::isPropertyFlag8(g->getGimmickId()))
        return true;
    return x->hasWall(QuroCell::getFallSide(), true) || x->isBlockedByBoss();
}

} // namespace

MovingPieceRegistry& getMovingPieceRegistry()
{
    static MovingPieceRegistry registry;
    return registry;
}

void MovingPieceRegistry::clear()
{
    _waitingLists.clear();
    _routes.clear();
}

void MovingPieceRegistry::setRoute(QuroCell* target, const std::vector<QuroCell*>& route)
{
    _routes[target] = route;
}

bool MovingPieceRegistry::hasRoute(QuroCell* target) const
{
    const auto it = _routes.find(target);
    return it != _routes.end() && !it->second.empty();
}

// Routes are used up from the back: with {S2, S1} the next cell is S1, and popRoute then leaves
// {S2}. An emptied route stays in the map but counts as none.
QuroCell* MovingPieceRegistry::getNextRouteCell(QuroCell* target) const
{
    const auto it = _routes.find(target);
    return it == _routes.end() || it->second.empty() ? nullptr : it->second.back();
}

void MovingPieceRegistry::popRoute(QuroCell* target)
{
    if (hasRoute(target))
        _routes[target].pop_back();
}

bool MovingPieceRegistry::comesBefore(const QuroCell* a, const QuroCell* b)
{
    std::vector<const QuroCell*> seen;
    for (const QuroCell* x = a; x;) {
        if (x == b)
            return true;
        if (std::find(seen.begin(), seen.end(), x) != seen.end())
            return false;
        seen.push_back(x);
        x = x->isSecondGroupSodaCell() ? x->getSodaPartner() : x->getNextCellInFallDirection();
    }
    return false;
}

void MovingPieceRegistry::addQueueEntry(QuroCell* soda, QuroCell* target)
{
    std::vector<QuroCell*>& list = _waitingLists[soda];
    if (std::find(list.begin(), list.end(), target) == list.end())
        list.push_back(target);
    // comesBefore(x, x) is true, while a sort needs an order in which nothing precedes itself,
    // hence the a != b test.
    if (list.size() >= 2)
        std::stable_sort(
            list.begin(), list.end(), [](const QuroCell* a, const QuroCell* b) { return a != b && comesBefore(a, b); });
}

void MovingPieceRegistry::addQueueEntries(QuroCell* target)
{
    for (QuroCell* x : feedingChain(target))
        if (x->isFirstGroupSodaCell())
            addQueueEntry(x, target);
}

void MovingPieceRegistry::removeQueueEntries(QuroCell* target)
{
    for (QuroCell* x : feedingChain(target))
        if (x->isFirstGroupSodaCell())
            removeQueueEntryFrom(x, target);
}

// Walks on past start, because addQueueEntries put the target in the queues of the sodas further
// up the chain too.
void MovingPieceRegistry::removeQueueEntryFrom(QuroCell* start, QuroCell* target)
{
    for (QuroCell* y : feedingChain(start)) {
        if (!y->isFirstGroupSodaCell())
            continue;
        auto it = _waitingLists.find(y);
        if (it == _waitingLists.end())
            continue;
        auto& list = it->second;
        if (auto found = std::find(list.begin(), list.end(), target); found != list.end())
            list.erase(found);
    }
}

// With the queue {A, B, C} and target C, k is 2 and v lies two cells past the soda. A target that
// is not queued gets k equal to the queue's size, which places it behind all the others.
QuroCell* MovingPieceRegistry::getWaypoint(QuroCell* soda, QuroCell* target)
{
    std::vector<QuroCell*>& list = _waitingLists[soda];
    // Targets whose piece already stands on its cell leave the queue first, so that those behind
    // them move up.
    std::erase_if(list, [](QuroCell* c) {
        const QuroBase* piece = c->getQuro();
        return piece && piece->getBodyPosition() == getPositionFromIndex(c->getIndex());
    });
    const auto found = std::find(list.begin(), list.end(), target);
    const auto k = static_cast<std::size_t>(found - list.begin());
    QuroCell* v = soda;
    for (std::size_t i = 0; i < k && v; ++i)
        v = v->getCellInFallDirection();
    if (!v)
        return nullptr;
    // The piece may go straight to its target only if no cell from v through the target blocks;
    // otherwise it waits at v.
    for (QuroCell* x = v; x;) {
        if (blocksWaiting(x))
            return v;
        if (x == target)
            return target;
        x = x->getCellInFallDirection();
    }
    return v;
}

QuroCell* MovingPieceRegistry::getWaypointForCell(QuroCell* target)
{
    if (!target)
        return nullptr;
    QuroCell* answer = nullptr;
    for (QuroCell* x : feedingChain(target)) {
        if (!x->isFirstGroupSodaCell())
            continue;
        QuroCell* w = getWaypoint(x, target);
        // One soda without room to wait makes the whole answer null, the same result as a chain
        // with no soda.
        if (!w)
            return nullptr;
        // The largest sum of left and right index wins, so 7 beats 5; on a tie the soda nearer the
        // target keeps its answer.
        if (!answer || w->getLeftIndex() + w->getRightIndex() > answer->getLeftIndex() + answer->getRightIndex())
            answer = w;
    }
    return answer;
}

// The pointer leads into the map and is valid until clear. A list may be empty, since removals
// keep the soda's entry.
const std::vector<QuroCell*>* MovingPieceRegistry::getWaitingList(QuroCell* soda) const
{
    const auto it = _waitingLists.find(soda);
    return it == _waitingLists.end() ? nullptr : &it->second;
}

void MovingPieceRegistry::forgetTarget(QuroCell* target)
{
    _routes.erase(target);
    for (auto& [soda, list] : _waitingLists)
        std::erase(list, target);
}
