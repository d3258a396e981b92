/*
 * Keeps a board piece's identity, depth, shadow, cell links and completion callbacks in step with
 * each other. A piece joins through addToBoard and leaves through removeFromBoard, or through
 * leaveCells when its grid is being freed. The shadow is a separate child of the board, so depth
 * changes and removals must handle it alongside the piece. One acting flag serves the tagged
 * callbacks and the countdown alike.
 */
#include "game/puzzle/QuroBase.h"

#include "anim/Player.h"
#include "game/puzzle/MovingPieceRegistry.h"
#include "game/puzzle/PiecePlayer.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

const char* const QuroBase::PopUp = "Quro::PopUp";
const char* const QuroBase::Move = "Quro::Move";
const char* const QuroBase::ChangeQuro = "Quro::ChangeQuro";
const char* const QuroBase::TurnAround = "Quro::TurnAround";
const char* const QuroBase::Deleting = "Quro::Deleting";
const char* const QuroBase::ShootOut = "Quro::ShootOut";
const char* const QuroBase::Appear = "Quro::Appear";
const char* const QuroBase::MoveForDelete = "Quro::MoveForDelete";
const char* const QuroBase::Action = "Quro::Action";

namespace {

// Every piece alive (main thread only): a grid being freed reaches through it the pieces that
// still point at its cells, wherever they hang and whoever holds them.
std::vector<QuroBase*>& livePieces()
{
    // NOTE: never destroyed: a board held by a static object (a tool's harness) is freed after
    // the statics of this file, and its pieces still leave this list then.
    static auto* pieces = new std::vector<QuroBase*>();
    return *pieces;
}

} // namespace

QuroBase::QuroBase()
{
    livePieces().push_back(this);
    // Empty entries hold no callback, so hasActionCallback stays false for them; other tags get
    // their entry on first use in setActionCallback.
    for (const char* tag : { Move, ChangeQuro, TurnAround, Deleting, ShootOut })
        _actionCallbacks.emplace(tag, Callback {});
    _isFacingRight = PuzzleServices::turnDirection() == 0;
}

QuroBase::~QuroBase()
{
    auto& live = livePieces();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // A freed piece must not stay named as a cell's incoming piece.
    reserveCell(nullptr);
    if (_ssShadow) {
        _ssShadow->removeFromParent();
        _ssShadow->release();
        _ssShadow = nullptr;
    }
}

// Depth falls as y rises, so a piece lower on the board draws in front. With a shadow, base 10000
// and body y 300.5 truncate to 9699, giving 9709 for the shadow and 9689 for the piece.
void QuroBase::changeLocalZOrder(int baseZ)
{
    const float bodyY = getBodyPosition().y;
    if (_ssShadow) {
        _ssShadow->setPosition(getBodyPosition());
        _ssShadow->setLocalZOrder(static_cast<int>(std::trunc(static_cast<float>(baseZ) - bodyY)) + 10);
        // Base 15000 lifts only the shadow player; the piece itself stays in the 10000 band.
        const float z = baseZ == 15000 ? 10000.0f : static_cast<float>(baseZ);
        setLocalZOrder(static_cast<int>(std::trunc(z - bodyY)) - 10);
        return;
    }
    // Kind offsets apply only without a shadow: at base 10000 and y 300 a wall gets 9711, a listed
    // kind 9690 and others 9700.
    float z = static_cast<float>(baseZ) - bodyY;
    if (isWall())
        z += 11.0f;
    else if (isJuicer1511() || isSweetTea() || isHotCakePlate() || isDorayakiPortraitMaker4503() || isJuicer4602())
        z -= 10.0f;
    setLocalZOrder(static_cast<int>(std::trunc(z)));
}

void QuroBase::setStageSetData(const StageSetMast*) { }

std::vector<QuroCell*> QuroBase::getCellList(QuroCell* cell) const
{
    // A null cell still yields one null entry here, so callers must test entries rather than the
    // list's size.
    if (!isLargeGimmick())
        return { cell };
    if (!cell)
        return { nullptr, nullptr, nullptr, nullptr };
    return { cell, cell->getDownCell(), cell->getLowerLeftCell(), cell->getLowerRightCell() };
}

void QuroBase::addHit()
{
    // Stops at the limit, so surplus hits in a turn are not remembered.
    if (_hitCount < _hitLimit)
        ++_hitCount;
}

bool QuroBase::isFixedKind() const
{
    return GimmickInfo::isPropertyFlag6(_gimmickId);
}

engine::Vec2 QuroBase::getCellPosition() const
{
    if (!_cell)
        return engine::Vec2::ZERO;
    engine::Vec2 p = getPositionFromIndex(_cell->getIndex());
    if (isLargeGimmick())
        p.y -= puzzlegeometry::kRowStepY;
    return p;
}

void QuroBase::setQuroAndGimmickId(int quroId, GimmickId gimmickId)
{
    _quroId = quroId;
    _gimmickId = gimmickId;
}

void QuroBase::setBossId(int bossId)
{
    // The boss id shares _quroId's storage; the kind set below makes getBossId return it and
    // getQuroId return 0.
    _quroId = bossId;
    _gimmickId = kBossGimmickId;
}

void QuroBase::setGimmickId(GimmickId gimmickId)
{
    _gimmickId = gimmickId;
    // Clears the character id too, unlike replaceGimmickId, which keeps it.
    _quroId = 0;
}

bool QuroBase::isSpecialQuro() const
{
    // Both ends of each range count; 30004 falls in the gap and is not special.
    return inIds(10001, 10003) || _gimmickId == 20000 || inIds(30001, 30003) || inIds(30005, 30008);
}

bool QuroBase::isSodaEntranceOrColaIn() const
{
    switch (_gimmickId) {
    case 111:
    case 121:
    case 131:
    case 141:
    case 4901:
        return true;
    default:
        return false;
    }
}

bool QuroBase::isArrowChocolateGroup() const
{
    switch (_gimmickId) {
    case 1711:
    case 1721:
    case 1731:
    case 1741:
    case 1751:
    case 1761:
    case 1791:
        return true;
    default:
        return false;
    }
}

int QuroBase::getLocalZOrderFromIndex(int left, int right)
{
    return static_cast<int>(std::trunc(10000.0f - getPositionFromIndex(left, right).y));
}

int QuroBase::getLocalZOrderOfCell() const
{
    if (!_cell)
        return 0;
    const QuroCellIndex index = _cell->getIndex();
    // The 49 matches the lower position of a large kind: at y 300 the depth is 9700, or 9749 when
    // large.
    return getLocalZOrderFromIndex(index.leftIndex, index.rightIndex) + (isLargeGimmick() ? 49 : 0);
}

void QuroBase::addToBoard(QuroMatrix* board)
{
    if (!board)
        return;
    board->addChild(this);
    if (needsShadow() && !_ssShadow) {
        _ssShadow = createPiecePlayer();
        if (_ssShadow) {
            // This reference keeps _ssShadow valid until the piece gives it back on removal or
            // destruction.
            _ssShadow->retain();
            if (_ssPlayer)
                _ssShadow->setData(_ssPlayer->getDataKey());
            board->addChild(_ssShadow);
            changeLocalZOrder(10000);
        }
    }
}

void QuroBase::removeFromBoard()
{
    // Keep this node alive through the removal; the caller may hold the last reference elsewhere.
    retain();
    // A piece that leaves mid-refill must not keep others waiting behind it.
    if (_cell)
        getMovingPieceRegistry().forgetTarget(_cell);
    reserveCell(nullptr);
    detachFromCell();
    if (_ssShadow) {
        _ssShadow->removeFromParent();
        _ssShadow->release();
        _ssShadow = nullptr;
    }
    removeFromParent();
    release();
}

// Works in two passes because a removal can destroy pieces, and each destructor erases from the
// live list, which would upset a loop over it.
void QuroBase::leaveCells(const std::vector<QuroCell*>& cells)
{
    const std::set<const QuroCell*> freed(cells.begin(), cells.end());
    std::vector<QuroBase*> leaving;
    for (QuroBase* piece : livePieces())
        if (freed.count(piece->_cell) != 0 || freed.count(piece->_reservedCell) != 0) {
            // Held through the removal: a piece may free another that hangs on it.
            piece->retain();
            leaving.push_back(piece);
        }
    for (QuroBase* piece : leaving) {
        // Links are cleared directly, not through reserveCell, which would write to the cell. With
        // them null, a destructor run later finds no reservation to release.
        piece->_cell = nullptr;
        piece->_reservedCell = nullptr;
        piece->_hiddenByBoss = false;
        piece->stopAllActions();
        if (piece->_ssShadow) {
            piece->_ssShadow->removeFromParent();
            piece->_ssShadow->release();
            piece->_ssShadow = nullptr;
        }
        piece->removeFromParent();
        // May destroy the piece, so nothing may use it afterwards.
        piece->release();
    }
}

void QuroBase::reserveCell(QuroCell* cell)
{
    // Clears the cell's mark only if it still names this piece: when B has since reserved A's
    // cell, A's release must leave B's mark alone.
    if (_reservedCell && _reservedCell->getIncomingPiece() == this)
        _reservedCell->setIncomingPiece(nullptr);
    _reservedCell = cell;
    if (cell)
        cell->setIncomingPiece(this);
}

void QuroBase::setActionCallback(Callback callback, const char* tag)
{
    // Replaces a callback still waiting under this tag without running it.
    _actionCallbacks[tag] = std::move(callback);
    _isActing = true;
}

void QuroBase::completeAction(const char* tag)
{
    Callback callback;
    if (auto it = _actionCallbacks.find(tag); it != _actionCallbacks.end())
        callback = std::exchange(it->second, Callback {});
    // Cleared before the callback runs, so an action started inside it keeps its own acting flag
    // and its new callback. The local copy also lets the callback free this piece, as no member is
    // touched afterwards.
    _isActing = false;
    if (callback)
        callback();
}

bool QuroBase::hasActionCallback(const char* tag) const
{
    const auto it = _actionCallbacks.find(tag);
    // An entry alone is not enough, since completed and preset tags stay in the map with an empty
    // callback.
    return it != _actionCallbacks.end() && static_cast<bool>(it->second);
}

// Count must be at least 1: starting from 0, countDown only goes negative and the callback never
// runs.
void QuroBase::setCountdownCallback(Callback callback, int count)
{
    _countdownCallback = std::move(callback);
    _countdown = count;
    _isActing = true;
}

void QuroBase::countDown()
{
    // Tests the value before the decrement: from 3, the calls see 3, 2 and 1, and the third one
    // completes. Later calls do nothing.
    const int before = _countdown--;
    if (before != 1)
        return;
    Callback callback = std::exchange(_countdownCallback, Callback {});
    _isActing = false;
    if (callback)
        callback();
}
