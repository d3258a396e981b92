/*
 * Keeps what stands on one hexagonal board cell in separate slots (piece, gimmick, floor, spare,
 * walls, boss) and answers the board's questions about it and its six neighbours. The slots are
 * plain pointers: a large object or a boss is entered in several cells, while the object itself
 * names one anchor cell, so a change has to keep both sides in step. Many of the rules rest on
 * getTopObject, which ranks the slots, and on isReachable, which reads the walls. Refills, soda
 * searches and piece searches walk cell by cell along a diagonal that turnDirection selects.
 * Random answers use the play's random source, so the order in which candidates are listed and
 * drawn is part of the result.
 */
#include "game/puzzle/QuroCell.h"

#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "game/api/GimmickInfo.h"
#include "game/api/StageShuffle.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroGimmickWallBase.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

// Only empties the slots and stores the indexes and the matrix; objects that were in the slots are
// not removed or released here, so clear an occupied cell with removeAllObjects first.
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

// findFillSource steps this way to look for the cell that supplies it, so a piece travels against
// the step: with turnDirection 0 the cell takes from its lower right and the piece moves to the
// upper left.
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
    // Must come first: a border cell has null neighbours, and a null argument would equal the
    // first missing one and be reported as a real direction.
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

// Lower left raises the left index, lower right the right index, and a step straight down raises
// both at once. Differences of the same sign therefore share steps: (2, 3) takes 3, two down and
// one lower right. With opposite signs nothing is shared: (2, -1) takes 3 as well, as the sum.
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
    // A cell under a large object takes its drawing order from that object instead of its own
    // indexes, so the cells the object spans agree with it.
    if (QuroBase* large = getLargeGimmick())
        return large->getLocalZOrderOfCell();
    return QuroBase::getLocalZOrderFromIndex(_leftIndex, _rightIndex);
}

// Writes both directions of the link, slot and owner. The piece that stood here before is not
// told, and null just empties the slot.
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

// Enters one object in each cell it spans, on the floor or the gimmick layer according to its id.
// The slots are written directly because setGimmick and setFloorGimmick would make each cell in
// turn the owner; the single setCell at the end leaves this cell as the anchor.
void QuroCell::putGimmick(QuroBase* object)
{
    if (!object)
        return;
    const bool floor = GimmickInfo::isFloorLayer(object->getGimmickId());
    for (QuroCell* c : object->getCellList(this)) {
        if (!c)
            continue;
        if (floor)
            c->_floorGimmick = object;
        else
            c->_gimmick = object;
    }
    object->setCell(this);
}

// The piece hides the gimmick and the gimmick hides the boss. Floor, spare slot and walls never
// count, so a cell with only a floor object has no top object.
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
    // A closed cell is a hole in the board: nothing drops, gathers or swims into it, so it never
    // counts as room for a skill either.
    return !_quro && !_gimmick && !_boss && !_isClosed && !isReceiverCell();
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

// Drops each reference this cell has to the object, including the incoming piece and walls. It
// neither destroys the object nor looks at other cells, so an object spanning several cells needs
// the call on each of them.
void QuroCell::clearSlotOf(const QuroBase* object)
{
    if (!object)
        return;
    for (QuroBase** slot : { &_quro, &_gimmick, &_floorGimmick, &_spareGimmick })
        if (*slot == object)
            *slot = nullptr;
    if (static_cast<const QuroBase*>(_boss) == object)
        _boss = nullptr;
    // erase returns the following entry, so the iterator is advanced in one branch only and stays
    // valid while the map shrinks.
    for (auto it = _walls.begin(); it != _walls.end();)
        it = static_cast<const QuroBase*>(it->second) == object ? _walls.erase(it) : std::next(it);
    if (_incomingPiece == object)
        _incomingPiece = nullptr;
}

// The slot is emptied before the target takes the piece, so it is never in two cells at once. The
// target's former piece is overwritten, and moving from an empty slot empties the target too. The
// self check keeps a piece from being exchanged with its own slot.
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

// No setCell is needed: both objects stay in this cell and only trade layers.
void QuroCell::swapGimmickAndFloor()
{
    std::swap(_gimmick, _floorGimmick);
}

void QuroCell::swapFloorAndSpare()
{
    std::swap(_floorGimmick, _spareGimmick);
}

// Clears floor, gimmick and piece in that order; the walls, the boss and the spare slot are left
// as they are.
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

// Visits in a fixed order: piece, gimmick, floor, walls, boss. Id 101, the placeholder, is
// skipped, so visitors never act on it. The visitor must not add or erase walls of this cell, as
// the map is being iterated.
void QuroCell::forEachObject(const ObjectVisitor& visit) const
{
    if (_quro)
        visit(_quro);
    if (_gimmick && _gimmick->getGimmickId() != 101)
        visit(_gimmick);
    if (_floorGimmick)
        visit(_floorGimmick);
    // One wall can be registered in the two cells it separates. Only the cell that the wall names
    // as its own visits it, so a pass over the whole board meets each wall once.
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

// Top object and floor must both let refills through; a cell with neither passes them. Walls are
// not asked here, so a walk has to test them itself, as findFillSource does.
bool QuroCell::letsFillPass() const
{
    const QuroBase* top = getTopObject();
    return (!top || top->letsFillPass()) && (!_floorGimmick || _floorGimmick->letsFillPass());
}

// A cell waiting for a particular ingredient, by a goal or by its floor id. isEmpty refuses such
// cells, so they are not taken as room, and the fill and soda searches stop at them.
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

namespace {

// The pieces a goal takes in.
bool isGoalPiece(const QuroBase* piece)
{
    return piece && (piece->getGimmickId() == 11 || piece->getGimmickId() == 21);
}

// The time-seeded shuffles take their seed from the one seed source; front to back, the
// element at k is swapped with the one at k + u, u uniform in [0, n - 1 - k].
template <class T> void shuffleFromFront(std::vector<T>& items)
{
    std::mt19937 generator(engine::makePlayRandomSeed());
    const std::size_t n = items.size();
    // The bound is written k + 1 < n because n is unsigned: n - 1 would wrap around for an empty
    // list.
    for (std::size_t k = 0; k + 1 < n; ++k)
        std::swap(items[k], items[k + stageshuffle::drawBelow(generator, n - k)]);
}

QuroCell* pickRandom(const std::vector<QuroCell*>& cells)
{
    // An empty list returns before the draw, so it takes no number from the shared engine and
    // later draws of the play are not shifted.
    if (cells.empty())
        return nullptr;
    return cells[stageshuffle::drawBelow(engine::getPlayRandomEngine(), cells.size())];
}

} // namespace

// Finds the side from the indexes of the cell beyond the wall. For cell (4, 4), (5, 4) gives
// LowerLeft, (4, 3) UpperLeft and (4, 5) LowerRight. All other indexes, not just the expected (3,
// 4), fall through to UpperRight, so pass a diagonal neighbour.
void QuroCell::addWall(QuroGimmickWallBase* wall, int otherLeft, int otherRight)
{
    int side = UpperRight;
    if (otherLeft == _leftIndex + 1 && otherRight == _rightIndex)
        side = LowerLeft;
    else if (otherLeft == _leftIndex && otherRight == _rightIndex - 1)
        side = UpperLeft;
    else if (otherLeft == _leftIndex && otherRight == _rightIndex + 1)
        side = LowerRight;
    setWall(wall, side);
}

void QuroCell::setWall(QuroGimmickWallBase* wall, int side)
{
    if (!wall)
        return;
    // A second wall on a side is not registered and gets no owner.
    if (!_walls.try_emplace(side, wall).second)
        return;
    // The cell that has the wall on a lower side ends up as owner, whichever of the two registers
    // first: an upper-side registration takes ownership only while there is none, a lower-side one
    // always does.
    if (!wall->getCell() || side == LowerRight || side == LowerLeft)
        wall->setCell(this);
    // With two registrations the first puts the wall on the board, and the second finds a parent
    // and leaves it there.
    if (!wall->getParent() && _matrix)
        wall->addToBoard(_matrix);
}

QuroGimmickWallBase* QuroCell::getWall(int side) const
{
    const auto it = _walls.find(side);
    return it == _walls.end() ? nullptr : it->second;
}

int QuroCell::getWallSide(const QuroGimmickWallBase* wall) const
{
    for (const auto& [side, w] : _walls)
        if (w == wall)
            return side;
    return None;
}

// With check false the mere presence of a wall counts; with check true the wall must also be
// blocking at this moment.
bool QuroCell::hasWall(int side, bool check) const
{
    const QuroGimmickWallBase* wall = getWall(side);
    if (!wall)
        return false;
    return !check || wall->isBlocking();
}

// A diagonal step asks only this cell's own wall, so a wall has to be registered in both cells to
// block both ways. A vertical step has no side of its own and is open while a way round on the
// left or on the right is free. Going up, a wall on UpperLeft alone leaves the right way open;
// adding one on the upper cell's LowerRight closes the step. Anything that is not a neighbour,
// null included, is unreachable.
bool QuroCell::isReachable(const QuroCell* neighbour) const
{
    const int d = getDirectionTo(neighbour);
    switch (d) {
    case UpperRight:
    case LowerRight:
    case LowerLeft:
    case UpperLeft:
        return !hasWall(d, true);
    case Top:
        if (!hasWall(UpperLeft, true) && !neighbour->hasWall(LowerLeft, true))
            return true;
        return !hasWall(UpperRight, true) && !neighbour->hasWall(LowerRight, true);
    case Bottom:
        if (!hasWall(LowerLeft, true) && !neighbour->hasWall(UpperLeft, true))
            return true;
        return !hasWall(LowerRight, true) && !neighbour->hasWall(UpperRight, true);
    default:
        return false;
    }
}

// The predicate is called last, so it never receives null or, with reachableOnly, a walled-off
// cell. The order of the six cells is fixed and pickRandom indexes into the result, so reordering
// them changes which cell the same random number selects.
std::vector<QuroCell*> QuroCell::getAroundCellList(const CellPredicate& pred, bool reachableOnly) const
{
    std::vector<QuroCell*> out;
    for (QuroCell* c : { getDownCell(), getUpCell(), getLowerLeftCell(), getUpperLeftCell(), getUpperRightCell(),
             getLowerRightCell() }) {
        if (!c || (reachableOnly && !isReachable(c)))
            continue;
        if (pred(c))
            out.push_back(c);
    }
    return out;
}

// As getAroundCellList, but without the cells straight above and below.
std::vector<QuroCell*> QuroCell::getSideCellList(const CellPredicate& pred, bool reachableOnly) const
{
    std::vector<QuroCell*> out;
    for (QuroCell* c : { getLowerLeftCell(), getUpperLeftCell(), getUpperRightCell(), getLowerRightCell() }) {
        if (!c || (reachableOnly && !isReachable(c)))
            continue;
        if (pred(c))
            out.push_back(c);
    }
    return out;
}

QuroCell* QuroCell::getRandomNormalCellFromAround() const
{
    return pickRandom(getAroundCellList(
        [](QuroCell* c) {
            // A cell with a piece is judged by that piece alone; the other conditions apply only
            // to cells without one, where a floor object is fine as long as it does not make the
            // cell a receiver. Walls are ignored in this search.
            if (QuroBase* piece = c->getQuro())
                return piece->isSelectable(nullptr);
            return !c->getGimmickLayer() && !c->getBoss() && !c->isClosed() && !c->isReceiverCell();
        },
        false));
}

// The gimmick and boss slots must be empty, and a goal piece or a floor with property flag 4 also
// refuses. The caller's predicate is asked only after all of this, so it need not repeat it.
bool QuroCell::isChangeableCell(const CellPredicate& pred)
{
    if (isReceiverCell() || isGoalPiece(_quro) || _gimmick || _boss)
        return false;
    if (_floorGimmick && GimmickInfo::isPropertyFlag4(_floorGimmick->getGimmickId()))
        return false;
    return pred(this);
}

// Grows a connected patch around this cell, which is included without asking the predicate. With
// count 3 and five fitting neighbours, two of them are drawn and the patch is returned. If the
// region runs out earlier, the shorter list is the answer.
std::vector<QuroCell*> QuroCell::getNearCellList(const CellPredicate& pred, int count)
{
    std::vector<QuroCell*> list { this };
    auto inList = [&list](const QuroCell* c) { return std::find(list.begin(), list.end(), c) != list.end(); };
    for (;;) {
        // Candidates are collected once per round from the whole list, and the round is used up
        // before the next begins. Cells next to a newly added one thus wait for the next round,
        // which keeps the patch compact.
        std::vector<QuroCell*> candidates;
        for (QuroCell* x : list)
            for (QuroCell* c : x->getAroundCellList([&](QuroCell* n) { return !inList(n) && pred(n); }, true))
                if (std::find(candidates.begin(), candidates.end(), c) == candidates.end())
                    candidates.push_back(c);
        if (candidates.empty())
            return list;
        while (!candidates.empty()) {
            const std::size_t i = stageshuffle::drawBelow(engine::getPlayRandomEngine(), candidates.size());
            list.push_back(candidates[i]);
            if (static_cast<int>(list.size()) >= count)
                return list;
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::vector<QuroCell*> QuroCell::getChainCellList(const CellPredicate& pred, int maxLength)
{
    // Every shuffle of one search starts a fresh engine from the same seed (as a seed from the
    // time would be within one search), so n candidates always take the same order: it is drawn
    // once per n instead of seeding an engine at every visit, which made a long search cost
    // about two frames.
    const std::uint32_t seed = engine::makePlayRandomSeed();
    using Order = std::array<std::uint8_t, 6>;
    // A cell has zero to six candidates, and the table is indexed by that number, hence seven
    // entries.
    std::array<Order, 7> orders {};
    std::array<bool, 7> drawn {};
    auto orderOf = [&](std::size_t n) -> const Order& {
        if (!drawn[n]) {
            Order& order = orders[n];
            for (std::size_t i = 0; i < n; ++i)
                order[i] = static_cast<std::uint8_t>(i);
            std::mt19937 generator(seed);
            for (std::size_t k = 0; k + 1 < n; ++k)
                std::swap(order[k], order[k + stageshuffle::drawBelow(generator, n - k)]);
            drawn[n] = true;
        }
        return orders[n];
    };

    // Depth-first without recursion: one frame per cell of the path, holding its candidates in
    // their shuffled order and the next one to try.
    struct Frame {
        std::array<QuroCell*, 6> next {};
        std::uint8_t count = 0;
        std::uint8_t pos = 0;
    };
    // A maxLength of zero or less is treated as one: the start cell alone is returned.
    const auto maxLen = static_cast<std::size_t>(std::max(maxLength, 1));
    std::vector<QuroCell*> path;
    std::vector<QuroCell*> best;
    std::vector<Frame> frames;
    path.reserve(maxLen);
    frames.reserve(maxLen);
    int visits = 0;
    // Path membership by grid index, so a step does not scan the path; a cell outside the grid
    // (never on a board) is looked up in the path itself.
    constexpr int kSide = 32;
    std::vector<char> marks(kSide * kSide, 0);
    auto markOf = [&marks](const QuroCell* c) -> char* {
        const int l = c->getLeftIndex();
        const int r = c->getRightIndex();
        // The cell (2, 5) has its mark at 2 * 32 + 5 = 69. Null tells onPath to search the path
        // instead.
        return l >= 0 && l < kSide && r >= 0 && r < kSide ? &marks[static_cast<std::size_t>(l * kSide + r)] : nullptr;
    };
    auto onPath = [&](const QuroCell* c) {
        const char* mark = markOf(c);
        return mark != nullptr ? *mark != 0 : std::find(path.begin(), path.end(), c) != path.end();
    };
    // Adds a cell to the path and prepares its frame. The cell is marked before its neighbours are
    // collected, and neighbours already on the path are left out, so no path crosses itself. The
    // predicate is asked for neighbours only, never for the start cell.
    auto enter = [&](QuroCell* x) {
        ++visits;
        path.push_back(x);
        if (char* mark = markOf(x))
            *mark = 1;
        Frame frame;
        std::array<QuroCell*, 6> found {};
        std::size_t n = 0;
        for (QuroCell* c : { x->getDownCell(), x->getUpCell(), x->getLowerLeftCell(), x->getUpperLeftCell(),
                 x->getUpperRightCell(), x->getLowerRightCell() })
            if (c && x->isReachable(c) && !onPath(c) && pred(c))
                found[n++] = c;
        const std::size_t depth = path.size() - 1;
        // A path is measured only where it ends, at a dead end or at the length limit; its frame
        // then has a count of zero and is popped next. The depth is one less than the length, so a
        // path of 4 (depth 3) replaces a best of 3, while another path of 4 does not: the first of
        // equal length wins.
        if (n == 0 || static_cast<int>(depth) >= maxLength - 1) {
            if (depth >= best.size())
                best = path;
        } else {
            const Order& order = orderOf(n);
            for (std::size_t i = 0; i < n; ++i)
                frame.next[i] = found[order[i]];
            frame.count = static_cast<std::uint8_t>(n);
        }
        frames.push_back(frame);
    };
    // Trying every simple path is exponential on an open region; the budget bounds one search
    // and the answer is the best path found within it.
    enter(this);
    while (!frames.empty()) {
        Frame& top = frames.back();
        // Once the budget is spent or a path of full length is found, no frame descends any more
        // and the loop only unwinds. pos is advanced before the descent, so the search resumes
        // with the next candidate when it comes back here.
        if (top.pos < top.count && visits < kChainVisitBudget && best.size() < maxLen) {
            enter(top.next[top.pos++]);
            continue;
        }
        frames.pop_back();
        // The mark must be cleared while the cell is still at the end of the path; a mark left
        // behind would bar the cell from all later branches.
        if (char* mark = markOf(path.back()))
            *mark = 0;
        path.pop_back();
    }
    return best;
}

// Counts the targeting on the cell and adds a hit to each selectable object. On a floor that
// reports isAgar, the gimmick layer is spared.
void QuroCell::setDeleteTarget()
{
    ++_targetedCount;
    auto hit = [](QuroBase* o) {
        if (o->isSelectable(nullptr))
            o->addHit();
    };
    if (_floorGimmick && _floorGimmick->isAgar())
        forEachObjectExceptGimmickLayer(hit);
    else
        forEachObject(hit);
}

// Resets more than setDeleteTarget raised: the gimmick on an agar floor and objects that are not
// selectable are included, so no hit remains if their state changed in between.
void QuroCell::resetTargetedCount()
{
    _targetedCount = 0;
    forEachObject([](QuroBase* o) { o->resetHit(); });
}

// True when one reachable neighbour has a selectable piece of the same id; one is enough, so the
// order of the neighbours does not matter here.
bool QuroCell::isGrouped() const
{
    const int quroId = _quro ? _quro->getQuroId() : 0;
    for (QuroCell* c : { getDownCell(), getUpCell(), getLowerLeftCell(), getUpperLeftCell(), getLowerRightCell(),
             getUpperRightCell() }) {
        if (!c || !isReachable(c))
            continue;
        QuroBase* piece = c->getQuro();
        if (piece && piece->isNormalQuro(quroId) && piece->isSelectable(nullptr))
            return true;
    }
    return false;
}

bool QuroCell::isBlockedByBoss() const
{
    return _boss && !_boss->isLifted();
}

// Differs from isBlockedByBoss only during a landing: a boss that is down but still landing
// already blocks the cell, yet does not cover it until it has knocked away what stands there.
bool QuroCell::isCoveredByBoss() const
{
    return _boss && !_boss->isLifted() && !_boss->isLanding();
}

bool QuroCell::isFirstGroupSodaCell() const
{
    if (!_floorGimmick)
        return false;
    const GimmickId id = _floorGimmick->getGimmickId();
    return id == 111 || id == 121 || id == 131 || id == 141;
}

// Id 161 belongs to this group and is also the spring-out soda, so code that follows a soda to its
// partner has to single it out, as findFillSource does.
bool QuroCell::isSecondGroupSodaCell() const
{
    if (!_floorGimmick)
        return false;
    const GimmickId id = _floorGimmick->getGimmickId();
    return id == 112 || id == 122 || id == 132 || id == 142 || id == 161;
}

bool QuroCell::isSpringOutSodaCell() const
{
    return _floorGimmick && _floorGimmick->getGimmickId() == 161;
}

namespace {

// Judges leaving x through the given side, so it looks at x itself and not at the cell beyond. A
// gimmick with property flag 4 holds the flow unless it has flag 8 too; a floor with flag 4 always
// does. A lifted boss does not block.
bool blocksFlow(const QuroCell* x, int side)
{
    if (const QuroBase* floor = x->getFloorGimmick(); floor && GimmickInfo::isPropertyFlag4(floor->getGimmickId()))
        return true;
    if (const QuroBase* g = x->getGimmickLayer();
        g && GimmickInfo::isPropertyFlag4(g->getGimmickId()) && !GimmickInfo::isPropertyFlag8(g->getGimmickId()))
        return true;
    return x->hasWall(side, true) || x->isBlockedByBoss();
}

// The next cell along a direction, stepping over placeholder cells; null where a wall or the
// boss stops the flow or the board ends.
QuroCell* nextPastPlaceholders(const QuroCell* x, int side, QuroCell* (QuroCell::*step)() const)
{
    // Each placeholder that is stepped over becomes x and is tested in its turn, so a wall or boss
    // in the middle of a large object still stops the walk.
    for (;;) {
        if (blocksFlow(x, side))
            return nullptr;
        QuroCell* n = (x->*step)();
        if (!n)
            return nullptr;
        if (!n->hasPlaceholder())
            return n;
        x = n;
    }
}

} // namespace

QuroCell* QuroCell::getNextCellInFallDirection() const
{
    return nextPastPlaceholders(this, getFallSide(), &QuroCell::getCellInFallDirection);
}

QuroCell* QuroCell::getNextCellInRiseDirection() const
{
    return nextPastPlaceholders(this, getRiseSide(), &QuroCell::getCellInRiseDirection);
}

// The answer is overwritten on the way, so the farthest matching soda is returned, with this cell
// included. A receiver or a covered gimmick ends the walk before its own floor is looked at.
QuroCell* QuroCell::findFirstGroupSodaOnRise() const
{
    QuroCell* answer = nullptr;
    for (const QuroCell* x = this; x; x = x->getNextCellInRiseDirection()) {
        if (x->isReceiverCell() || (x->_gimmick && !x->_gimmick->isUncovered()))
            break;
        if (x->isFirstGroupSodaCell())
            answer = const_cast<QuroCell*>(x);
    }
    return answer;
}

namespace {

// Follows a run of equal pieces along the diagonal. With ids 3, 3, 5 from the start, takeFirst
// returns the second cell; without it the second is passed as equal and the third is returned.
// Placeholders are stepped over; a gap, a wall, the end of the board or any other unselectable or
// covered object gives null.
QuroCell* findOtherQuroCell(const QuroCell* start, bool takeFirst, bool forward)
{
    const int side = forward ? QuroCell::getFallSide() : QuroCell::getRiseSide();
    auto step
        = [forward](const QuroCell* c) { return forward ? c->getCellInFallDirection() : c->getCellInRiseDirection(); };
    const QuroCell* x = start;
    for (;;) {
        if (!x->getQuro() || x->hasWall(side, true))
            return nullptr;
        const int q = x->getQuro()->getQuroId();
        const QuroCell* from = x;
        for (;;) {
            QuroCell* n = step(from);
            if (!n)
                return nullptr;
            QuroBase* o = n->getTopObject();
            if (!o)
                return nullptr;
            if (o->isSelectable(nullptr) && o->isUncovered()) {
                if (takeFirst || !o->isNormalQuro(q))
                    return n;
                x = n;
                // Leaves only the inner loop: the equal piece becomes the new starting point, and
                // its own wall is tested before the next step.
                break;
            }
            if (o->getGimmickId() != 101 || n->hasWall(side, true))
                return nullptr;
            from = n;
        }
    }
}

} // namespace

QuroCell* QuroCell::findOtherQuroCellForward(bool takeFirst) const
{
    return findOtherQuroCell(this, takeFirst, true);
}

QuroCell* QuroCell::findOtherQuroCellBackward(bool takeFirst) const
{
    return findOtherQuroCell(this, takeFirst, false);
}

bool QuroCell::isStickyFloor() const
{
    if (!_floorGimmick)
        return false;
    const GimmickId id = _floorGimmick->getGimmickId();
    return (id >= 3601 && id <= 3603) || id == 4401 || id == 5270;
}

// Unlike findFirstGroupSodaOnRise this returns the nearest match, and it gives up at a receiver or
// a covered gimmick even if that cell has the soda.
QuroCell* QuroCell::findSpringOutSodaOnFall() const
{
    for (const QuroCell* x = this; x; x = x->getNextCellInFallDirection()) {
        if (x->isReceiverCell() || (x->_gimmick && !x->_gimmick->isUncovered()))
            return nullptr;
        if (x->isSpringOutSodaCell())
            return const_cast<QuroCell*>(x);
    }
    return nullptr;
}

namespace {

using quroboard::idOf;
using quroboard::inRange;

// Says which ingredients the asking cell waits for. The flags taken from the floor exclude each
// other, as do those taken from the gimmick id, but a goal can be combined with them; accepts then
// demands that one cell satisfies all of them. Without any flag every supplier is accepted.
struct ReceiverFlags {
    bool goal = false, juicer = false, sweetTea = false, hotCake = false, dorayaki = false, juicer4602 = false;
    bool fruit4604 = false, fruit4605 = false, daifuku5112 = false, daifuku5113 = false;
    bool mochi5253 = false, mochi5254 = false, mochi5251 = false, mochi5252 = false, cola = false;

    bool any() const
    {
        return goal || juicer || sweetTea || hotCake || dorayaki || juicer4602 || fruit4604 || fruit4605 || daifuku5112
            || daifuku5113 || mochi5253 || mochi5254 || mochi5251 || mochi5252 || cola;
    }

    // Every set flag must find its ingredient in n.
    bool accepts(const QuroCell* n, const QuroBase* top) const
    {
        const GimmickId g = idOf(n->getGimmickLayer());
        const GimmickId gf = idOf(n->getGimmick());
        if (goal && !(idOf(top) == 11 || idOf(top) == 21))
            return false;
        if (juicer && g != 1512)
            return false;
        if (sweetTea && !inRange(g, 3311, 3313))
            return false;
        if (hotCake && g != 3802)
            return false;
        if (dorayaki && g != 4502)
            return false;
        if (juicer4602 && g != 4603)
            return false;
        // From here on the kinds seek each other: 4604 takes 4605 and the reverse, 5112 takes 5113
        // to 5115 and each of these takes 5112, and the 525x ids are matched in the same way.
        if (fruit4604 && gf != 4605)
            return false;
        if (fruit4605 && gf != 4604)
            return false;
        if (daifuku5112 && !inRange(gf, 5113, 5115))
            return false;
        if (daifuku5113 && gf != 5112)
            return false;
        if (mochi5253 && !inRange(gf, 5254, 5256))
            return false;
        if (mochi5254 && gf != 5253)
            return false;
        if (mochi5251 && gf != 5252)
            return false;
        if (mochi5252 && gf != 5251)
            return false;
        return true;
    }
};

} // namespace

// Walks from this cell towards its supply and reports what can fill it. If the next cell lets
// refills pass and the one after has an uncovered, idle piece, that second cell becomes source.
// True with a null source means a new piece is to be made. path receives only soda partners, in
// the order they are passed, and is appended to without being cleared, so the caller hands in an
// empty one.
bool QuroCell::findFillSource(
    QuroCell*& source, std::vector<QuroCell*>& path, QuroCell*& spawnSoda, QuroCell*& edgeCell)
{
    edgeCell = nullptr;
    const GimmickId floor = idOf(_floorGimmick);
    const GimmickId gimmickOrFloor = idOf(getGimmick());
    const bool vacant = !_quro && !_gimmick && !_boss;
    bool takesPart = letsFillPass();
    if (!takesPart) {
        // A cell that stops refills may still ask for something itself: the receiver floors, and
        // the gimmicks that merge with a partner unless a floor with flag 4 holds them. Floor
        // 4901, sodas and sticky floors ask only while nothing stands on them.
        takesPart = floor == 1511 || floor == 3301 || floor == 3803 || floor == 4503 || floor == 4602
            || (floor == 4901 && vacant)
            || ((gimmickOrFloor == 4604 || gimmickOrFloor == 4605 || gimmickOrFloor == 5112
                    || inRange(gimmickOrFloor, 5113, 5115) || gimmickOrFloor == 5253
                    || inRange(gimmickOrFloor, 5254, 5256) || gimmickOrFloor == 5251 || gimmickOrFloor == 5252)
                && (!_floorGimmick || !GimmickInfo::isPropertyFlag4(floor)))
            || (vacant && hasSodaFloor()) || (vacant && isStickyFloor());
    }
    if (!takesPart) {
        source = nullptr;
        spawnSoda = nullptr;
        return false;
    }

    ReceiverFlags flags;
    flags.goal = _goalPlayer != nullptr;
    flags.juicer = floor == 1511;
    flags.sweetTea = floor == 3301;
    flags.hotCake = floor == 3803;
    flags.dorayaki = floor == 4503;
    flags.juicer4602 = floor == 4602;
    flags.fruit4604 = gimmickOrFloor == 4604;
    flags.fruit4605 = gimmickOrFloor == 4605;
    flags.daifuku5112 = gimmickOrFloor == 5112;
    flags.daifuku5113 = inRange(gimmickOrFloor, 5113, 5115);
    flags.mochi5253 = gimmickOrFloor == 5253;
    flags.mochi5254 = inRange(gimmickOrFloor, 5254, 5256);
    flags.mochi5251 = gimmickOrFloor == 5251;
    flags.mochi5252 = gimmickOrFloor == 5252;
    flags.cola = floor == 4901;

    bool found = false;
    bool spawn = false;
    QuroCell* answer = nullptr;
    // Makes a spring-out soda at n the supply where the walk cannot go on. This satisfies every
    // receiver except floor 1511, and an object on the soda prevents it unless it lets refills
    // pass.
    auto springStep = [&](const QuroCell* n, const QuroBase* o) {
        if (!n || idOf(n->getFloorGimmick()) != 161 || (o && !o->letsFillPass()) || flags.juicer)
            return;
        found = true;
        spawn = true;
    };
    QuroCell* x = this;
    // Each step moves one cell along the flow or through a soda; a paired loop of sodas is the
    // only way round, so the walk is bounded by the cells it may visit twice.
    for (int guard = 0; guard < 4096; ++guard) {
        const bool xSecondSoda = x->isSecondGroupSodaCell();
        QuroCell* n = x->getCellInFallDirection();
        // A soda of the second group is fed through its partner, so the walk jumps there instead
        // of stepping along the diagonal.
        if (xSecondSoda) {
            n = x->getSodaPartner();
            if (!n) {
                found = !flags.any();
                spawn = true;
                break;
            }
            path.push_back(n);
        }
        QuroBase* o = n ? n->getTopObject() : nullptr;
        // The wall on the fall side is ignored after a soda jump, because that step does not cross
        // the side. A boss that is not lifted stops both kinds of step.
        if ((x->hasWall(getFallSide(), true) && !xSecondSoda) || x->isBlockedByBoss())
            break;
        if (!n) {
            // The upstream end: a new piece enters here unless a receiver waits for an ingredient.
            found = !flags.any();
            // Floor 4901 is the one receiver that takes a newly made piece, provided that the last
            // cell reached is vacant; the other receivers break off here with found false.
            if (flags.cola && !x->_quro && !x->_gimmick && !x->_boss)
                found = true;
            else if (flags.any())
                break;
            // A kind that moves with the pieces is made in the receiver itself.
            if (_matrix) {
                const QuroMatrix::FillEntry* next = _matrix->getNextFillEntry(false);
                if (next && GimmickInfo::isPropertyFlag8(next->gimmickId))
                    break;
            }
            // Set only when the new piece enters at the end of the board. For an entry made in the
            // receiver itself the loop was left before this, with found true and edgeCell null.
            edgeCell = x;
            break;
        }
        // The placeholder test is needed besides letsFillPass so that the walk crosses the cells
        // of a large object and reaches the one that has the object itself.
        if (n->letsFillPass() || idOf(o) == 101) {
            x = n;
            continue;
        }
        if (n->isSecondGroupSodaCell() && !o) {
            if (idOf(n->getFloorGimmick()) == 161) {
                springStep(n, nullptr);
                break;
            }
            x = n;
            continue;
        }
        if (!o) {
            springStep(n, nullptr);
            break;
        }
        if (!o->isUncovered()) {
            springStep(n, o);
            break;
        }
        // A supplier that is still acting, or that a receiver does not want, ends the walk without
        // a result; the cells behind it are not tried.
        if (o->isActing() || (flags.any() && !flags.accepts(n, o)))
            break;
        found = true;
        answer = n;
        break;
    }
    source = answer;
    // The spring-out soda is looked up again from this cell, not from where the walk ended, and
    // can be null.
    spawnSoda = spawn ? findSpringOutSodaOnFall() : nullptr;
    return found;
}

// Collects a group starting from this cell, then returns the cells bordering it that are nearest
// to this cell, all of them on a tie. A bordering cell qualifies by not being in the group; the
// predicate is used only for the scan.
std::vector<QuroCell*> QuroCell::getNearestNeighborCell(const CellPredicate& pred)
{
    std::vector<QuroCell*> result;
    QuroGroup* group = QuroGroup::create();
    if (!group)
        return result;
    // The group is held for the length of the scan; the release at the end balances this, so an
    // early return added in between would leak it.
    group->retain();
    group->addCell(this);
    group->scanNeighbors(
        this, [&pred](QuroCell* c) { return !pred(c); }, false);
    int best = 2147483647;
    group->forEachCell([&](QuroCell* g) {
        std::vector<QuroCell*> candidates;
        // The area of a large object is its anchor plus the cells at lower left, lower right and
        // below, and ten cells surround it. They are reached through these four, with each step
        // guarded because any of them can be missing at the border.
        if (QuroBase* large = g->getLargeGimmick(); large && large->getCell()) {
            QuroCell* a = large->getCell();
            QuroCell* l = a->getLowerLeftCell();
            QuroCell* r = a->getLowerRightCell();
            QuroCell* d = a->getDownCell();
            candidates = { a->getUpCell(), l ? l->getUpCell() : nullptr, l ? l->getUpperLeftCell() : nullptr,
                l ? l->getLowerLeftCell() : nullptr, l ? l->getDownCell() : nullptr, r ? r->getUpCell() : nullptr,
                r ? r->getUpperRightCell() : nullptr, r ? r->getLowerRightCell() : nullptr,
                r ? r->getDownCell() : nullptr, d ? d->getDownCell() : nullptr };
        } else {
            candidates = { g->getDownCell(), g->getLowerLeftCell(), g->getLowerRightCell(), g->getUpperLeftCell(),
                g->getUpperRightCell(), g->getUpCell() };
        }
        for (QuroCell* c : candidates) {
            if (!c || group->containsCell(c) || std::find(result.begin(), result.end(), c) != result.end())
                continue;
            const int d = getHexDistance(c);
            // The distance is taken from this cell, not from the group cell at hand, and best
            // lasts across the whole group. After distances 4 and 4, a 2 discards both and starts
            // the list afresh.
            if (d < best) {
                result.clear();
                best = d;
                result.push_back(c);
            } else if (d == best) {
                result.push_back(c);
            }
        }
    });
    group->release();
    return result;
}

// The anchor needs its lower left, lower right and lower neighbours. The walls are asked with
// getWall, so even one that is not blocking at the moment refuses the area. The null test has to
// come first because the lower cell is read afterwards.
bool QuroCell::canPlaceBossArea() const
{
    if (!_lowerLeftCell || !_downCell || !_lowerRightCell)
        return false;
    return !getWall(3) && !getWall(5) && !_downCell->getWall(2) && !_downCell->getWall(6);
}

// Pieces do not prevent a boss from standing here; gimmicks, floor objects and another boss do. An
// empty predicate is allowed in this search.
bool QuroCell::isAddableBoss(const CellPredicate& pred) const
{
    if (!canPlaceBossArea())
        return false;
    for (QuroCell* cell : { const_cast<QuroCell*>(this), _lowerRightCell, _lowerLeftCell, _downCell }) {
        if (cell->_gimmick || cell->_floorGimmick || cell->_boss)
            return false;
        if (pred && !pred(cell))
            return false;
    }
    return true;
}

QuroBoss* QuroCell::addBoss(int bossId)
{
    // A stage row may put the anchor where the area leaves the board; such a boss is refused.
    if (!canPlaceBossArea()) {
        engine::log("QuroCell: boss %d cannot stand at (%d, %d)", bossId, _leftIndex, _rightIndex);
        return nullptr;
    }
    QuroBoss* boss = QuroBoss::create(bossId);
    if (!boss) {
        engine::log("QuroCell: boss %d was not made", bossId);
        return nullptr;
    }
    // All four cells point to the same boss, while the boss knows only this cell as its anchor.
    for (QuroCell* cell : { this, _lowerRightCell, _lowerLeftCell, _downCell })
        cell->_boss = boss;
    boss->setCell(this);
    boss->addToBoard(_matrix);
    boss->resetPosition();
    return boss;
}

// Call this on the anchor cell, as the other three slots are found relative to it. Only the links
// change; the visible travel is left to QuroBoss::moveToCellPosition.
void QuroCell::moveBossTo(QuroCell* target)
{
    if (!target || target == this)
        return;
    QuroBoss* boss = _boss;
    if (boss)
        boss->setCell(target);
    auto moveSlot = [](QuroCell* from, QuroCell* to) {
        if (!from)
            return;
        QuroBoss* moving = from->_boss;
        from->_boss = nullptr;
        if (to)
            to->_boss = moving;
    };
    moveSlot(this, target);
    moveSlot(_lowerLeftCell, target->_lowerLeftCell);
    moveSlot(_lowerRightCell, target->_lowerRightCell);
    moveSlot(_downCell, target->_downCell);
}

// Lists the pieces in the four-cell area anchored here, in the order anchor, lower right, lower
// left, below. The boss slot is not consulted, so the call also works for an area the boss is not
// yet entered in.
std::vector<QuroBase*> QuroCell::getQuroListUnderBoss() const
{
    std::vector<QuroBase*> pieces;
    for (const QuroCell* cell : { this, static_cast<const QuroCell*>(_lowerRightCell),
             static_cast<const QuroCell*>(_lowerLeftCell), static_cast<const QuroCell*>(_downCell) })
        if (cell && cell->_quro)
            pieces.push_back(cell->_quro);
    return pieces;
}

// Modes 0 and 1 have a separate name for an exhausted goal: mode 0 with count 3 gives wait_3, with
// count 0 wait_empty. Mode 2 appends the count as it is, and mode 3 ignores it.
std::string QuroCell::getGoalAnimeName(int mode, int count)
{
    const std::string n = std::to_string(count);
    switch (mode) {
    case 0:
        return count > 0 ? "gi_00001_wait/wait_" + n : "gi_00001_wait/wait_empty";
    case 1:
        return count > 0 ? "gi_00001_wait/dark_" + n : "gi_00001_wait/dark_empty";
    case 2:
        return "gi_00001_goal/goal_" + n;
    case 3:
        return "gi_00001_goal_out/goal_out";
    default:
        return {};
    }
}

bool QuroCell::isMakerCell() const
{
    auto in = [](const QuroBase* o, GimmickId first, GimmickId last) {
        return o && o->getGimmickId() >= first && o->getGimmickId() <= last;
    };
    const QuroBase* g = _gimmick;
    const QuroBase* top = getTopObject();
    if (in(g, 1991, 1991) || in(g, 5152, 5152))
        return true;
    // These ids are looked for in the top object, so a piece standing above hides them; the ranges
    // below are matched against the gimmick slot whatever is on top.
    if (in(top, 891, 891) || in(top, 1491, 1492))
        return true;
    for (auto [first, last] : { std::pair { 2201, 2204 }, std::pair { 5190, 5193 }, std::pair { 2501, 2504 },
             std::pair { 2511, 2514 }, std::pair { 3791, 3791 }, std::pair { 4101, 4103 }, std::pair { 4201, 4203 },
             std::pair { 4301, 4303 }, std::pair { 4701, 4704 }, std::pair { 5230, 5233 }, std::pair { 5280, 5283 } })
        if (in(g, first, last))
            return true;
    return in(_floorGimmick, 4503, 4503);
}

QuroCell* QuroCell::getRandomNeighborQuroCell() const
{
    std::vector<QuroCell*> places { _downCell, _upCell, _lowerLeftCell, _upperLeftCell, _upperRightCell,
        _lowerRightCell };
    // Missing neighbours are shuffled along as null and skipped afterwards. Taking the first
    // fitting cell of a uniform order gives each fitting one the same chance.
    shuffleFromFront(places);
    for (QuroCell* c : places) {
        if (!c || !c->_quro || isGoalPiece(c->_quro) || c->_floorGimmick)
            continue;
        if (isReachable(c))
            return c;
    }
    return nullptr;
}

namespace {

bool isDoughnutFloor(const QuroBase* floor)
{
    return floor && ((floor->getGimmickId() >= 501 && floor->getGimmickId() <= 504) || floor->getGimmickId() == 5001);
}

bool hasLockFloor(const QuroCell* c)
{
    const QuroBase* floor = c->getFloorGimmick();
    return floor && GimmickInfo::isPropertyFlag4(floor->getGimmickId());
}

} // namespace

QuroCell* QuroCell::getRandomCellForCottonCandy(const CellPredicate& pred) const
{
    // The floor of the spreading cell itself is tested once, before any neighbour is looked at and
    // before a random number is drawn.
    if (isDoughnutFloor(_floorGimmick))
        return nullptr;
    return pickRandom(getAroundCellList(
        [&pred](QuroCell* c) {
            return !c->isReceiverCell() && !isGoalPiece(c->getQuro()) && !c->getGimmickLayer() && !hasLockFloor(c)
                && !c->getBoss() && pred(c);
        },
        true));
}

QuroCell* QuroCell::getRandomCellForGrowth(const CellPredicate& pred) const
{
    return pickRandom(getAroundCellList(
        [&pred](QuroCell* c) {
            // Stricter than the search for cotton candy: any floor object refuses the cell, not
            // just one with flag 4, and so does a maker.
            if (c->isReceiverCell() || isGoalPiece(c->getQuro()) || c->getFloorGimmick() || c->getBoss()
                || c->isMakerCell())
                return false;
            const QuroBase* top = c->getTopObject();
            if (top && top->getGimmickId() == 101)
                return false;
            if (c->hasLargeGimmick() || c->hasCreamEclair())
                return false;
            if (const QuroBase* g = c->getGimmickLayer()) {
                const GimmickId id = g->getGimmickId();
                if ((id >= 2701 && id <= 2706) || (id >= 5131 && id <= 5134))
                    return false;
            }
            // Something must stand in the cell, a piece or a gimmick; a vacant one is not grown
            // into.
            return (c->getQuro() || c->getGimmickLayer()) && pred(c);
        },
        true));
}

// The id of the head fixes the direction of growth: with 4803 and the last ball at (2, 3), the
// target is its lower right neighbour (2, 4). Any other id than the four listed gives null.
QuroCell* QuroCell::getDangoTargetCell(const CellPredicate& pred) const
{
    if (!_gimmick)
        return nullptr;
    // The line grows beyond its last ball (the head's own cell while it has none).
    const QuroCell* last = _gimmick->getLastDangoCell();
    const QuroCell* base = last ? last : this;
    QuroCell* target = nullptr;
    switch (_gimmick->getGimmickId()) {
    case 4802:
        target = base->_upperRightCell;
        break;
    case 4803:
        target = base->_lowerRightCell;
        break;
    case 4804:
        target = base->_upperLeftCell;
        break;
    case 4805:
        target = base->_lowerLeftCell;
        break;
    default:
        return nullptr;
    }
    if (isDoughnutFloor(_floorGimmick) || !target || target->isReceiverCell() || isGoalPiece(target->_quro)
        || target->_gimmick || hasLockFloor(target) || target->_boss)
        return nullptr;
    // Reachability is asked from the last ball, since the line grows from there; a wall next to
    // the head does not matter once there are balls.
    if (target->isClosed() || !base->isReachable(target))
        return nullptr;
    return pred(target) ? target : nullptr;
}
