/*
 * Builds and owns the board: the cells, their links, the pieces and gimmicks put on them, and the
 * queue of pieces that refill it. buildGrid creates the cells in a fixed order and links them, and
 * the find and every methods then walk that one list. Pieces enter through addPiece, which sends
 * character ids to addQuro and most others to the registered gimmick factory; setGimmickToCell and
 * countDeletedGimmick keep the live and deleted counters in step. Play state 1 is set once all
 * ready flags are true. Cells are raw pointers owned here, so whatever refers to them must be let
 * go before deleteAllCells frees them.
 */
#include "game/puzzle/QuroMatrix.h"

#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "game/api/GameData.h"
#include "game/api/StageInfo.h"
#include "game/api/StageShuffle.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/MovingPieceRegistry.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroGroup.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// Returns an autoreleased board, so the caller has to retain it or add it to a parent to keep it.
// Null means that allocation or initialisation failed.
QuroMatrix* QuroMatrix::create(ResultCallback onGameEnd)
{
    auto* matrix = new (std::nothrow) QuroMatrix();
    if (!matrix)
        return nullptr;
    if (!matrix->initWithOnGameEndCallback(std::move(onGameEnd))) {
        delete matrix;
        return nullptr;
    }
    matrix->autorelease();
    return matrix;
}

QuroMatrix::QuroMatrix()
{
    scheduleUpdateWithPriority(0);
}

QuroMatrix::~QuroMatrix()
{
    unscheduleUpdate();
    // Delayed work still queued on other objects checks this before touching the board.
    *_alive = false;
    removeListeners();
    _eventManager.reset();
    stopSelectionActions();
    // The list holds one reference per group. Groups and preview data point at cells, so they go
    // first and the cells are deleted last.
    for (QuroGroup* group : _groupList)
        group->release();
    _groupList.clear();
    _previewGroupInfo.clear();
    _deleteGroupInfoManager.reset();
    deleteAllCells();
}

bool QuroMatrix::initWithOnGameEndCallback(ResultCallback onGameEnd)
{
    _onGameEndCallback = std::move(onGameEnd);
    // With a stage being played, its structure is laid out now; without one the owner builds
    // the grid itself.
    const GameData* game = GameData::getInstance();
    // The result of the setup is dropped on purpose of the cast, so initialisation succeeds
    // whether or not the stage could be laid out.
    if (game && game->getStageId() > 0)
        (void)setUpStage();
    listenPhaseOk();
    return true;
}

// The old cells are gone before the new size is checked, so a false return leaves the matrix
// without any grid.
bool QuroMatrix::buildGrid(int boardId)
{
    deleteAllCells();
    _boardId = boardId;
    if (!puzzlegeometry::getBoardBaseY(boardId)) {
        // Positions exist only for the five board sizes; a grid without them would draw wrong.
        engine::log("QuroMatrix: board size kind %d has no geometry; no grid", boardId);
        return false;
    }
    puzzlegeometry::setCurrentBoardId(boardId);
    const int n = puzzlegeometry::getGridSpan(boardId);
    for (int left = 0; left < n; ++left)
        for (int right = 0; right < n; ++right) {
            // Cutting off cells whose indices differ by more than 4 trims two corners of the
            // square into a hexagon-like board. With a span of 9, left 0 keeps right 0 to 4, and
            // 61 of the 81 positions remain.
            if (std::abs(left - right) > 4)
                continue;
            auto* cell = new (std::nothrow) QuroCell();
            if (!cell)
                continue;
            (void)cell->init(left, right, this);
            _cellList.push_back(cell);
        }
    // The loops run left index first, while the list is kept by right index and then left.
    // Searches return the first match and random picks index into their result, so this order
    // affects which cell they give.
    std::stable_sort(_cellList.begin(), _cellList.end(), [](const QuroCell* a, const QuroCell* b) {
        if (a->getRightIndex() != b->getRightIndex())
            return a->getRightIndex() < b->getRightIndex();
        return a->getLeftIndex() < b->getLeftIndex();
    });
    // Linking looks neighbours up in _cellList, so it has to wait until all cells are in.
    constructCellLink();
    return true;
}

// Four directions are enough for all eight links, because each link found also sets the opposite
// one on the neighbour. From left 3, right 4, down is left 4, right 5 and right is left 2, right
// 5. Neighbours off the board stay null.
void QuroMatrix::constructCellLink()
{
    struct Direction {
        int dl, dr;
        QuroCell* (QuroCell::*get)() const;
        void (QuroCell::*set)(QuroCell*);
        void (QuroCell::*setBack)(QuroCell*);
    };
    static const Direction directions[] = {
        { 1, 1, &QuroCell::getDownCell, &QuroCell::setDownCell, &QuroCell::setUpCell },
        { 1, 0, &QuroCell::getLowerLeftCell, &QuroCell::setLowerLeftCell, &QuroCell::setUpperRightCell },
        { 0, 1, &QuroCell::getLowerRightCell, &QuroCell::setLowerRightCell, &QuroCell::setUpperLeftCell },
        { -1, 1, &QuroCell::getRightCell, &QuroCell::setRightCell, &QuroCell::setLeftCell },
    };
    for (QuroCell* cell : _cellList)
        for (const Direction& d : directions) {
            // A link that is already set is kept and not searched again, but its back link is
            // still written below.
            if (!(cell->*d.get)()) {
                const int l = cell->getLeftIndex() + d.dl;
                const int r = cell->getRightIndex() + d.dr;
                (cell->*d.set)(
                    findMatrixIf([l, r](QuroCell* c) { return c->getLeftIndex() == l && c->getRightIndex() == r; }));
            }
            if (QuroCell* other = (cell->*d.get)())
                (other->*d.setBack)(cell);
        }
}

void QuroMatrix::deleteAllCells()
{
    // Pieces never outlive their board: a piece still falling or fading would read its freed cell.
    QuroBase::leaveCells(_cellList);
    // The registry is cleared only when there were cells to delete, so a first build on an empty
    // matrix leaves its entries alone.
    if (!_cellList.empty())
        getMovingPieceRegistry().clear();
    _originCell = nullptr;
    for (QuroCell* cell : _cellList)
        delete cell;
    _cellList.clear();
    _bossCell = nullptr;
}

void QuroMatrix::setMainReady()
{
    _readyFlags["main"] = true;
    checkReady();
}

void QuroMatrix::setMatrixReady()
{
    _readyFlags["matrix"] = true;
    checkReady();
}

void QuroMatrix::checkReady()
{
    if (isAllReady())
        setMatrixState(1);
}

bool QuroMatrix::isAllReady() const
{
    // all_of is true for an empty map, so a part that is still awaited needs its key present with
    // the value false.
    return std::all_of(_readyFlags.begin(), _readyFlags.end(), [](const auto& flag) { return flag.second; });
}

QuroCell* QuroMatrix::findMatrix(int leftIndex, int rightIndex) const
{
    return findMatrixIf(
        [=](QuroCell* c) { return c->getLeftIndex() == leftIndex && c->getRightIndex() == rightIndex; });
}

QuroCell* QuroMatrix::findMatrixIf(const CellPredicate& pred) const
{
    for (QuroCell* cell : _cellList)
        if (pred(cell))
            return cell;
    return nullptr;
}

std::vector<QuroCell*> QuroMatrix::findMatrixList(const CellPredicate& pred) const
{
    std::vector<QuroCell*> out;
    for (QuroCell* cell : _cellList)
        if (pred(cell))
            out.push_back(cell);
    return out;
}

// A matching cell without a piece adds a null entry, so the predicate should ask for a piece if
// the caller cannot take null.
std::vector<QuroBase*> QuroMatrix::findMatrixQuroList(const CellPredicate& pred) const
{
    std::vector<QuroBase*> out;
    for (QuroCell* cell : _cellList)
        if (pred(cell))
            out.push_back(cell->getQuro());
    return out;
}

QuroCell* QuroMatrix::findMatrixRandom(const CellPredicate& pred) const
{
    const std::vector<QuroCell*> cells = findMatrixList(pred);
    // With no match the function returns before drawing, so the play random engine does not
    // advance.
    if (cells.empty())
        return nullptr;
    return cells[stageshuffle::drawBelow(engine::getPlayRandomEngine(), cells.size())];
}

void QuroMatrix::everyCell(const std::function<void(QuroCell*)>& visit) const
{
    for (QuroCell* cell : _cellList)
        visit(cell);
}

void QuroMatrix::every(const std::function<void(QuroBase*)>& visit) const
{
    for (QuroCell* cell : _cellList)
        cell->forEachObject(visit);
}

bool QuroMatrix::hasBoss() const
{
    return _bossCell && _bossCell->getBoss();
}

namespace {

using quroboard::isFreeOrdinary;

} // namespace

// True when the cell holds a free ordinary piece of quroId and at least one neighbour holds a free
// ordinary piece of another character.
bool QuroMatrix::checkSkillTargetChangeChain(const QuroCell* cell, int quroId) const
{
    if (!cell)
        return false;
    const QuroBase* p = cell->getQuro();
    if (!isFreeOrdinary(p) || p->getQuroId() != quroId)
        return false;
    return !cell->getAroundCellList(
                    [quroId](QuroCell* n) {
                        const QuroBase* o = n->getQuro();
                        return isFreeOrdinary(o) && o->getQuroId() != quroId;
                    },
                    true)
                .empty();
}

// Checks that gathering gatherQuroId pieces around this cell can do something. A temporary group
// takes in the start cell and the gatherQuroId pieces scanNeighbors accepts from it; then there
// must be room beside the group and at least one such piece outside it to bring in.
bool QuroMatrix::checkSkillTargetGather(const QuroCell* cell, int quroId, int gatherQuroId) const
{
    if (!cell)
        return false;
    const QuroBase* p = cell->getQuro();
    if (!p || !p->isNormalQuro(quroId) || !p->isSelectable(nullptr))
        return false;
    QuroGroup* group = QuroGroup::create();
    if (!group)
        return false;
    group->retain();
    auto* start = const_cast<QuroCell*>(cell);
    group->addCell(start);
    group->scanNeighbors(
        start,
        [gatherQuroId](QuroCell* n) {
            const QuroBase* o = n->getQuro();
            return o && o->isNormalQuro(gatherQuroId);
        },
        false);
    bool room = false;
    group->forEachCell([&](QuroCell* m) {
        // forEachCell cannot be stopped early, so the remaining members are skipped once room is
        // found.
        if (room)
            return;
        room = !m->getAroundCellList(
                     [&](QuroCell* n) {
                         return !group->containsCell(n) && (isFreeOrdinary(n->getQuro()) || n->isEmpty());
                     },
                     false)
                    .empty();
    });
    // The board is searched for a piece to bring in only if there is room.
    const bool source = room && findMatrixIf([&](QuroCell* c) {
        const QuroBase* o = c->getQuro();
        return !group->containsCell(c) && isFreeOrdinary(o) && o->getQuroId() == gatherQuroId;
    }) != nullptr;
    group->release();
    return room && source;
}

// Gives the next piece to drop in; with advance false it only peeks. The pointer refers to the
// queue or to one shared entry that the next call past the end overwrites. Past the end each call
// draws a new character, so a peek there does not foretell the following call.
const QuroMatrix::FillEntry* QuroMatrix::getNextFillEntry(bool advance)
{
    if (_fillQueueIndex >= _fillQueue.size()) {
        // Past the queue: an ordinary piece of a random appearing character, never fill-fixed.
        static FillEntry beyond;
        StageInfo* stages = StageInfo::getInstance();
        beyond = FillEntry { 1, stages ? stages->getRandomAppearQuroId() : 0, 0 };
        return &beyond;
    }
    FillEntry* entry = &_fillQueue[_fillQueueIndex];
    if (advance)
        ++_fillQueueIndex;
    // Fixing overrides the character of ordinary entries only, and writes it into the queue even
    // on a peek. The count drops only on an advance: from 2, the next two ordinary entries get the
    // fixed character, the event reports 1 and then 0, and gimmick entries in between use up
    // nothing.
    if (_fillFixCount > 0 && entry->gimmickId == 1) {
        entry->quroId = _fillFixQuroId;
        if (advance) {
            --_fillFixCount;
            EventManager::dispatchPlaySkillFillQuroFixNumEvent(_fillFixQuroId, _fillFixCount, true);
        }
    }
    return entry;
}

namespace {

// A function-local static is built on first use, so a factory can be registered even while other
// statics are still being initialised.
QuroMatrix::GimmickFactory& gimmickFactory()
{
    static QuroMatrix::GimmickFactory factory;
    return factory;
}

bool isCharacterKind(int id)
{
    return id == 1 || (id >= 10001 && id <= 10003) || id == 20000;
}

} // namespace

void QuroMatrix::setGimmickFactory(GimmickFactory factory)
{
    gimmickFactory() = std::move(factory);
}

// Returns null, with a log line, both when no factory is set and when the factory does not know
// the id.
QuroBase* QuroMatrix::createGimmick(int gimmickId, int quroId, int value)
{
    QuroBase* object = gimmickFactory() ? gimmickFactory()(gimmickId, quroId, value) : nullptr;
    if (!object)
        engine::log("QuroMatrix: no board object for gimmick id %d", gimmickId);
    return object;
}

QuroBase* QuroMatrix::addQuro(QuroCell* cell, int gimmickId, int quroId)
{
    if (!cell)
        return nullptr;
    Quro* piece = Quro::createWithIds(gimmickId, quroId);
    if (!piece)
        return nullptr;
    cell->setQuro(piece);
    piece->addToBoard(this);
    piece->resetPosition();
    // The callbacks capture this matrix as a plain pointer, so they must not fire after it is
    // destroyed.
    piece->onTap = [this](QuroBase* p) { quroOnTapped(p); };
    piece->onPress = [this](QuroBase* p) { quroOnSelected(p); };
    piece->onRelease = [this](QuroBase* p) { quroOnUnSelected(p, false); };
    return piece;
}

QuroBase* QuroMatrix::addRandomQuro(QuroCell* cell)
{
    StageInfo* stages = StageInfo::getInstance();
    return addQuro(cell, 1, stages ? stages->getRandomAppearQuroId() : 0);
}

// Routes by id: 10002 becomes a Quro, where value is not used, and 801 goes to the gimmick
// factory. The ids listed below put nothing on the cell, so a null result need not mean a failure.
QuroBase* QuroMatrix::addPiece(QuroCell* cell, int gimmickId, int quroId, int value)
{
    if (isCharacterKind(gimmickId))
        return addQuro(cell, gimmickId, quroId);
    if (gimmickId == 0 || gimmickId == 11 || gimmickId == 21 || (gimmickId >= 30001 && gimmickId <= 30008)
        || gimmickId == 99999)
        return nullptr;
    return addGimmickPiece(cell, gimmickId, quroId, value);
}

QuroBase* QuroMatrix::addGimmickPiece(QuroCell* cell, int gimmickId, int quroId, int value)
{
    if (!cell)
        return nullptr;
    QuroBase* object = createGimmick(gimmickId, quroId, value);
    if (object) {
        setGimmickToCell(cell, object);
        object->resetPosition();
    }
    return object;
}

void QuroMatrix::setGimmickToCell(QuroCell* cell, QuroBase* object)
{
    if (!cell || !object)
        return;
    cell->putGimmick(object);
    // An object that already has a parent is only placed in the cell, not added to the board a
    // second time. The counters below still go up on every call.
    if (!object->getParent())
        object->addToBoard(this);
    const int id = object->getGimmickId();
    if (id == 801)
        ++_cottonCandyCount;
    else if (id == 5001)
        ++_fluffyDountCount;
    else if (id >= 4806 && id <= 4808)
        ++_dangoCount;
    else if (id == 5270)
        _extendNeriameCount = _extendNeriameCount == 0 ? 2 : _extendNeriameCount + 1;
}

QuroBase* QuroMatrix::addGimmickToCell(QuroCell* cell, int gimmickId, int value)
{
    return addGimmickPiece(cell, gimmickId, 0, value);
}

// Swaps the piece and the gimmick layer for a new object and leaves the floor as it is. done is
// called even when the cell is null, so a caller waiting on it still goes on.
void QuroMatrix::replaceCellContents(QuroCell* cell, int gimmickId, int value, const std::function<void()>& done)
{
    if (cell) {
        removeQuro(cell->getQuro());
        removeQuro(cell->getGimmickLayer());
        addPiece(cell, gimmickId, 0, value);
    }
    if (done)
        done();
}

void QuroMatrix::removeQuro(QuroBase* piece)
{
    // The placeholder with id 101 stays where it is, so replaceCellContents does not remove one
    // either.
    if (!piece || piece->getGimmickId() == 101)
        return;
    piece->removeFromBoard();
}

// Moves one object from the live counter to the deleted one. The ids have to match those in
// setGimmickToCell, or the totals drift apart. removeQuro does not call this, so a deletion that
// should count has to be reported separately.
void QuroMatrix::countDeletedGimmick(const QuroBase* piece)
{
    if (!piece)
        return;
    const int id = piece->getGimmickId();
    auto move = [](int& live, int& deleted) {
        --live;
        ++deleted;
    };
    if (id == 801)
        move(_cottonCandyCount, _cottonCandyDeletedCount);
    else if (id >= 4806 && id <= 4808)
        move(_dangoCount, _dangoDeletedCount);
    else if (id == 5001)
        move(_fluffyDountCount, _fluffyDountDeletedCount);
    else if (id == 5270)
        move(_extendNeriameCount, _extendNeriameDeletedCount);
}

bool QuroMatrix::isTappableNormalQuro(const QuroCell* cell, int quroId) const
{
    const QuroBase* piece = cell ? cell->getQuro() : nullptr;
    return piece && piece->isNormalQuro(quroId) && piece->isSelectable(nullptr);
}
