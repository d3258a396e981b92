/*
 * Starts a piece's own animation, or puts the piece straight into the end state when it lacks what
 * the animation needs. In most calls waitFor parks the completion in a list on the piece, filed
 * under the action tag, and hands the piece a wrapper that runs that list when the motion ends.
 * The direct path changes the piece itself and completes through finish and afterFrames. Calls
 * that share a tag share a list, so the first motion to end completes them all.
 */
#include "game/puzzle/PieceMotion.h"

#include "anim/Player.h"
#include "game/api/GimmickInfo.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace piecemotion {

namespace {

// A piece that has no cell may still be a child of the board, so the parent is tried next; the
// result is null if that is not a board either.
QuroMatrix* boardOf(const QuroBase* piece)
{
    if (!piece)
        return nullptr;
    if (QuroCell* cell = piece->getCell())
        return cell->getMatrix();
    return dynamic_cast<QuroMatrix*>(const_cast<QuroBase*>(piece)->getParent());
}

// With no board the delay is dropped and done runs before this returns, so callers must be ready
// for it to run inside their own call.
void finish(QuroMatrix* board, int delayFrames, Callback done)
{
    if (done)
        afterFrames(board, delayFrames, std::move(done));
}

// The end state of a deletion, with the same reports as the animated one: what a play counts
// must not depend on which animations a piece has.
void leaveBoard(QuroBase* piece)
{
    piece->startDeleting(nullptr);
    piece->completeAction(QuroBase::Deleting);
    // The id and the rest of the report are read while the piece is still on the board, so
    // removeFromBoard has to come last.
    const GimmickId id
        = piece->reportsBaseKind() ? GimmickInfo::getFamilyId(piece->getGimmickId()) : piece->getGimmickId();
    piece->dispatchDeleteMission(id, piece->getQuroId(), piece->getBossId(), piece->getBodyPosition(), true);
    piece->removeFromBoard();
}

// A piece keeps one completion per action tag, so a second motion of the same tag started before
// the first ended would drop the first's completion. Every call's completion waits in a list the
// piece carries instead, and any end of that tag's motion on the piece runs all of them, each
// exactly once. The list goes with the piece: a piece destroyed mid-motion (its board torn down)
// calls nothing.
using PendingLists = std::map<const char*, std::vector<Callback>>;

// Being a child of the piece ties the lists' lifetime to it. The map's keys compare by address,
// not by text, so a lookup must use the same QuroBase tag constant that filed the entry.
class PendingHolder : public engine::Node {
public:
    static constexpr const char* kName = "motionPending";
    static PendingHolder* of(QuroBase* piece)
    {
        if (auto* holder = dynamic_cast<PendingHolder*>(piece->getChildByName(kName)))
            return holder;
        auto* holder = new (std::nothrow) PendingHolder();
        if (!holder || !holder->init()) {
            delete holder;
            return nullptr;
        }
        holder->autorelease();
        holder->setName(kName);
        piece->addChild(holder);
        return holder;
    }
    std::shared_ptr<PendingLists> lists = std::make_shared<PendingLists>();
};

// If no holder can be made, done goes to the piece unwrapped and the motion still completes, only
// without sharing.
Callback waitFor(QuroBase* piece, const char* tag, Callback done)
{
    PendingHolder* holder = PendingHolder::of(piece);
    if (!holder)
        return done;
    (*holder->lists)[tag].push_back(std::move(done));
    // The wrapper holds the lists weakly, so it keeps nothing alive and does nothing once the
    // piece's holder is gone.
    return [weak = std::weak_ptr<PendingLists>(holder->lists), tag] {
        const std::shared_ptr<PendingLists> lists = weak.lock();
        if (!lists)
            return;
        const auto it = lists->find(tag);
        if (it == lists->end())
            return;
        // The list is taken out and its entry erased before anything runs. A callback that starts
        // the same tag again therefore files into a fresh list and waits for the new motion. If A
        // and B wait under one tag, the first end runs A then B, and a second end finds no entry.
        std::vector<Callback> due = std::move(it->second);
        lists->erase(it);
        for (Callback& fn : due)
            if (fn)
                fn();
    };
}

// The piece's animated form needs its body and a named animation of the type; without them
// nothing would ever end the motion, so the call takes its end state at once instead.
bool canAnimate(QuroBase* piece, QuroBase::EAnimeType type)
{
    return piece && piece->getBodyPlayer() && !piece->getAnimeNameCopy(type).empty();
}

// A cell is required as well as a body, because these motions end at the piece's own cell.
bool canMove(const QuroBase* piece)
{
    return piece && piece->getBodyPlayer() && piece->getCell();
}

} // namespace

// A negative count is treated like 0.
void afterFrames(QuroMatrix* board, int frames, Callback fn)
{
    if (!fn)
        return;
    if (!board || frames <= 0) {
        fn();
        return;
    }
    CommonUtil::delayCallFrames(board, fn, frames);
}

void deleteFromCell(QuroBase* piece, Callback done, int delayFrames, bool flag, int interval)
{
    // The board is looked up before leaveBoard takes the piece off it, since finish still needs it
    // for the delay.
    QuroMatrix* board = boardOf(piece);
    if (piece && board)
        board->countDeletedGimmick(piece);
    if (!canAnimate(piece, 4)) {
        if (piece)
            leaveBoard(piece);
        finish(board, delayFrames, std::move(done));
        return;
    }
    piece->deleteFromCell(waitFor(piece, QuroBase::Deleting, std::move(done)), delayFrames, flag, interval);
}

void playDeleteEffect(QuroBase* piece, Callback done, int delayFrames)
{
    QuroMatrix* board = boardOf(piece);
    if (!piece) {
        finish(board, delayFrames, std::move(done));
        return;
    }
    // Reported before the delay, so the counters do not wait for the effect.
    piece->reportDeleted();
    // Drops an end callback left from an earlier effect, which could otherwise fire when the new
    // one ends.
    if (anim::Player* effect = piece->getEffectPlayer())
        effect->setPlayEndCallback(nullptr);
    // done follows the start of the effect and does not wait for it to finish playing.
    afterFrames(board, delayFrames, [piece, done = std::move(done)] {
        piece->playEffectAnime(5, 1, 0);
        if (done)
            done();
    });
}

// The completion goes to the piece directly, without a pending list, and the path without a body
// leaves the piece unchanged.
void playDeleteNormalQuroAnime(QuroBase* piece, int delayFrames, Callback then)
{
    if (!piece || !piece->getBodyPlayer()) {
        finish(boardOf(piece), delayFrames, std::move(then));
        return;
    }
    piece->playDeleteNormalQuroAnime(delayFrames, std::move(then));
}

// Uses the same ChangeQuro tag as changeQuroAfter, so if both are pending on a piece, the end of
// either runs both completions.
void changeQuroBefore(QuroBase* piece, Callback done, int effectType)
{
    if (!canAnimate(piece, 18)) {
        if (piece)
            piece->reportDeleted();
        finish(boardOf(piece), 0, std::move(done));
        return;
    }
    piece->changeQuroBefore(waitFor(piece, QuroBase::ChangeQuro, std::move(done)), effectType);
}

void moveForDelete(QuroBase* piece, QuroCellIndex target, Callback then)
{
    // The end position is the target given, not the piece's own cell as in move.
    if (!piece || !piece->getBodyPlayer()) {
        if (piece)
            piece->setPosition(getPositionFromIndex(target));
        finish(boardOf(piece), 0, std::move(then));
        return;
    }
    piece->moveForDelete(target, waitFor(piece, QuroBase::MoveForDelete, std::move(then)));
}

void changeQuroAfter(QuroBase* piece, Callback done, int gimmickId)
{
    if (!canAnimate(piece, 19)) {
        if (piece) {
            // Without the animation the new kind is set here, and the hit state is reset along
            // with it.
            piece->replaceGimmickId(gimmickId);
            piece->resetHit();
        }
        finish(boardOf(piece), 0, std::move(done));
        return;
    }
    piece->changeQuroAfter(waitFor(piece, QuroBase::ChangeQuro, std::move(done)), gimmickId);
}

// move, fillIn and springOut all wait under the Move tag: a fillIn begun during a move is
// completed by whichever ends first.
void move(QuroBase* piece, QuroBase* ahead, Callback done)
{
    if (!canMove(piece)) {
        if (piece)
            piece->setPosition(piece->getCellPosition());
        finish(boardOf(piece), 0, std::move(done));
        return;
    }
    piece->move(ahead, waitFor(piece, QuroBase::Move, std::move(done)));
}

void fillIn(QuroBase* piece, QuroBase* ahead, Callback done, int delayFrames)
{
    if (!canMove(piece)) {
        if (piece)
            piece->setPosition(piece->getCellPosition());
        finish(boardOf(piece), delayFrames, std::move(done));
        return;
    }
    piece->fillIn(ahead, waitFor(piece, QuroBase::Move, std::move(done)), delayFrames);
}

void springOut(QuroBase* piece, QuroBase* ahead, Callback done)
{
    // Needs a cell to land on and also a named animation; lacking either, the piece is set on its
    // cell position at once.
    if (!canMove(piece) || !canAnimate(piece, 60)) {
        if (piece)
            piece->setPosition(piece->getCellPosition());
        finish(boardOf(piece), 0, std::move(done));
        return;
    }
    piece->springOut(ahead, waitFor(piece, QuroBase::Move, std::move(done)));
}

void popUp(QuroBase* piece, Callback done)
{
    if (!piece || !canAnimate(piece, 2)) {
        if (piece)
            piece->resetPosition();
        finish(boardOf(piece), 0, std::move(done));
        return;
    }
    piece->popUp(waitFor(piece, QuroBase::PopUp, std::move(done)));
}

void popUp(QuroBase* piece, Callback done, int delayFrames)
{
    if (!piece || !canAnimate(piece, 2)) {
        if (piece)
            piece->resetPosition();
        finish(boardOf(piece), 0, std::move(done));
        return;
    }
    piece->popUp(waitFor(piece, QuroBase::PopUp, std::move(done)), delayFrames);
}

// Read from the body as it stands, so a start delay of 10 and a last frame of 30 give 40. Ask
// after the pop-up has been started.
int popUpFrames(const QuroBase* piece)
{
    const anim::Player* body = piece ? piece->getBodyPlayer() : nullptr;
    return body ? static_cast<int>(body->getStartDelay()) + body->getMaxFrame() : 0;
}

namespace {

// Looks for the holder without creating one. When holder comes back null the iterator belongs to
// no map, so callers must test holder before comparing it.
PendingLists::iterator findPopUp(QuroBase* piece, PendingHolder*& holder)
{
    holder = piece ? dynamic_cast<PendingHolder*>(piece->getChildByName(PendingHolder::kName)) : nullptr;
    return holder ? holder->lists->find(QuroBase::PopUp) : PendingLists::iterator {};
}

} // namespace

bool isPoppingUp(QuroBase* piece)
{
    PendingHolder* holder = nullptr;
    const auto it = findPopUp(piece, holder);
    return holder && it != holder->lists->end();
}

// Called from a pop-up's own completion, this finds the entry already erased and runs done at
// once.
void afterPopUp(QuroBase* piece, Callback done)
{
    PendingHolder* holder = nullptr;
    const auto it = findPopUp(piece, holder);
    if (holder && it != holder->lists->end()) {
        it->second.push_back(std::move(done));
        return;
    }
    finish(boardOf(piece), 0, std::move(done));
}

void shootOutAndPopUp(QuroBase* piece, Callback done)
{
    if (!piece || !piece->getBodyPlayer() || !canAnimate(piece, 2)) {
        if (piece)
            piece->resetPosition();
        finish(boardOf(piece), 0, std::move(done));
        return;
    }
    // The pop-up is filed only when the flight ends, so isPoppingUp does not count the flight
    // itself.
    piece->shootOut(waitFor(piece, QuroBase::ShootOut, [piece, done = std::move(done)] { popUp(piece, done); }));
}

void turnAround(QuroBase* piece, Callback done)
{
    // Both turning animations must exist; otherwise the facing is set directly, with direction 0
    // meaning right.
    if (!piece || !canAnimate(piece, 12) || !canAnimate(piece, 13)) {
        if (piece)
            piece->setFacingRight(PuzzleServices::turnDirection() == 0);
        finish(boardOf(piece), 0, std::move(done));
        return;
    }
    piece->turnAround(waitFor(piece, QuroBase::TurnAround, std::move(done)));
}

} // namespace piecemotion
