// The board's refill: the queue of new pieces, and fill steps that ask every cell, from the
// upper end of its line down, where its next occupant comes from, start all those moves at once
// and repeat once they have all ended, until a step moves nothing.
//
//   quroFill -> buildFillQueue -> step: passes over the sorted cells -> moves ... -> R per move
//     -> all done: moved? next step : groups rebuilt, onDone
//     -> nothing started: one frame, end step (groups rebuilt, beaten boss removed), onDone
#include "engine/core/CCRandom.h"
#include "game/api/EventInfo.h"
#include "game/api/GimmickInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/StageShuffle.h"
#include "game/master/StageAddGimmickMast.h"
#include "game/puzzle/MovingPieceRegistry.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A new engine is seeded for each call, so a shuffle takes nothing from the play engine that
// buildFillQueue draws its percentages from, apart from what making the seed costs.
std::mt19937 freshShuffleEngine()
{
    // Seeded from the one seed source, where the original used the time in seconds.
    return std::mt19937(engine::makePlayRandomSeed());
}

// Gives 0 when there is no stage info, as the random variant below does, so the queue can still be
// built.
int appearQuroId(int index)
{
    StageInfo* stages = StageInfo::getInstance();
    return stages ? stages->getAppearQuroId(index) : 0;
}

int randomAppearQuroId()
{
    StageInfo* stages = StageInfo::getInstance();
    return stages ? stages->getRandomAppearQuroId() : 0;
}

} // namespace

// Prepares the pieces for a whole refill, all its steps included. Entries are made one by one
// because a limited gimmick counts those already queued; the shuffle and the event piece come only
// after that.
void QuroMatrix::buildFillQueue()
{
    _fillQueue.clear();
    _fillQueueIndex = 0;
    int n = 0;
    for (QuroCell* cell : getCellList())
        if (cell->letsFillPass() && !cell->isReceiverCell())
            ++n;
    std::vector<const StageAddGimmickMast*>& rows = _addGimmickRows;
    for (int i = 0; i < n; ++i) {
        // This plain piece is the fallback: it stays when there are no rows, the game has ended,
        // the draw lands past the weights or the chosen row's limit is reached.
        FillEntry entry { 1, randomAppearQuroId(), 0 };
        if (!rows.empty() && _matrixState != GameEnd) {
            if (rows.size() >= 2) {
                std::mt19937 engine = freshShuffleEngine();
                // rows refers to the member itself, so the new order persists. Order matters only
                // when the weights add up to more than 100, since the rows that come last are then
                // cut off; mixing them for every entry spreads that loss.
                stageshuffle::shuffle(rows, engine);
            }
            const int p = static_cast<int>(stageshuffle::drawBelow(engine::getPlayRandomEngine(), 100));
            long long sum = 0;
            const StageAddGimmickMast* chosen = nullptr;
            for (const StageAddGimmickMast* row : rows) {
                sum += row->addWeight;
                // The weights are percentages laid end to end. With rows weighing 10 and 25, a
                // draw of 9 picks the first, 10 to 34 the second, and 35 or more leaves the plain
                // piece.
                if (p < sum) {
                    chosen = row;
                    break;
                }
            }
            bool within = chosen != nullptr;
            // A limit of 0 or less means no limit, and the count is skipped.
            if (chosen && chosen->limitCount > 0) {
                int count = 0;
                // Family 1 is limited per quro id, counting plain pieces of that id too; other
                // gimmicks are limited by family, whatever their exact id.
                if (GimmickInfo::getFamilyId(chosen->gimmickId) == 1) {
                    const int c = appearQuroId(chosen->quroIndex);
                    for (QuroCell* cell : getCellList())
                        if (const QuroBase* q = cell->getQuro(); q && q->getQuroId() == c)
                            ++count;
                    for (const FillEntry& queued : _fillQueue)
                        if (queued.gimmickId == 1 && queued.quroId == c)
                            ++count;
                } else {
                    const int family = GimmickInfo::getFamilyId(chosen->gimmickId);
                    // Both layers are counted, so one cell can add two.
                    for (QuroCell* cell : getCellList())
                        for (const QuroBase* o : { cell->getFloorGimmick(), cell->getGimmickLayer() })
                            if (o && GimmickInfo::getFamilyId(o->getGimmickId()) == family)
                                ++count;
                    for (const FillEntry& queued : _fillQueue)
                        if (GimmickInfo::getFamilyId(queued.gimmickId) == family)
                            ++count;
                }
                // Board and queue together must stay below the limit: with a limit of 3, two on
                // the board and one queued give 3 < 3, which is false, and the entry stays plain.
                within = count < chosen->limitCount;
            }
            if (within)
                entry = FillEntry { chosen->gimmickId, appearQuroId(chosen->quroIndex), chosen->value };
        }
        _fillQueue.push_back(entry);
    }
    // Limits are used up by the entries made first, so limited gimmicks gather near the front
    // until the queue is mixed.
    if (_fillQueue.size() >= 2) {
        std::mt19937 engine = freshShuffleEngine();
        stageshuffle::shuffle(_fillQueue, engine);
    }
    // Inserted after the shuffle so that it stays at the front. It comes on top of the entries
    // counted above, and clearing the flag keeps the next refill from adding it again. A bonus
    // count of 3 gives id 903; without event info the id is 900.
    if (_eventPiecePending) {
        const EventInfo* events = EventInfo::getInstance();
        _fillQueue.insert(_fillQueue.begin(), FillEntry { 900 + (events ? events->balloonBonusCount : 0), 0, 0 });
        _eventPiecePending = false;
    }
}

// Builds the queue once and lets the steps share it, so a new piece in a later step continues
// where the earlier one stopped. Routes are dropped before the first step and again before onDone
// runs.
void QuroMatrix::quroFill(Callback onDone)
{
    buildFillQueue();
    getMovingPieceRegistry().clear();
    quroFillProc([onDone = std::move(onDone)] {
        getMovingPieceRegistry().clear();
        if (onDone)
            onDone();
    });
}

// The flag must be set before quroFill, because moves start inside that call and quroFillNormal
// reads it as each one starts.
void QuroMatrix::quroFillAfterDelete(Callback onDone)
{
    _markFallen = true;
    quroFill(std::move(onDone));
}

// Runs one step. The counters and the continuation are members, so two steps must never overlap;
// endFillStep starts the next one only after all moves of this one have reported.
void QuroMatrix::quroFillProc(Callback onDone)
{
    _fillMovesStarted = 0;
    _fillMovesDone = 0;
    _fillMovedThisRound = false;
    _fillStepDone = std::move(onDone);
    const bool flat = PuzzleServices::turnDirection() == 0;
    std::vector<QuroCell*> cells = getCellList();
    // The turn direction decides which index leads. For cells (left 2, right 1) and (left 1, right
    // 3), direction 0 puts the second first because 1 < 2 on the left index; otherwise the first
    // leads because 1 < 3 on the right index.
    std::stable_sort(cells.begin(), cells.end(), [flat](const QuroCell* a, const QuroCell* b) {
        const int a1 = flat ? a->getLeftIndex() : a->getRightIndex();
        const int b1 = flat ? b->getLeftIndex() : b->getRightIndex();
        if (a1 != b1)
            return a1 < b1;
        return flat ? a->getRightIndex() < b->getRightIndex() : a->getLeftIndex() < b->getLeftIndex();
    });
    // Cells already served in this step. Each takes at most one arrival per step, which also
    // bounds the loop below: every pass that goes on adds at least one cell.
    std::vector<QuroCell*> moved;
    MovingPieceRegistry& registry = getMovingPieceRegistry();
    // Moves may complete synchronously; the step's end waits until every pass has run.
    _fillPassesRunning = true;
    bool started = true;
    // A move out of a cell may leave room there, and a cell already asked in this pass can only
    // use that in another one.
    while (started) {
        started = false;
        for (QuroCell* d : cells) {
            if (std::find(moved.begin(), moved.end(), d) != moved.end())
                continue;
            QuroCell* source = nullptr;
            QuroCell* spring = nullptr;
            QuroCell* entry = nullptr;
            std::vector<QuroCell*> warps;
            // True with a null source means that a new piece has to come from the queue.
            if (!d->findFillSource(source, warps, spring, entry))
                continue;
            registry.setRoute(d, warps);
            // Counted before the move starts: a move that completes at once raises the done count
            // inside the call below.
            ++_fillMovesStarted;
            _fillMovedThisRound = true;
            started = true;
            int delay = 0;
            QuroCell* target = d;
            if (entry) {
                target = entry;
                // A piece entering elsewhere than at d waits 8 frames per index of distance plus
                // 20, and 22 more for each served cell with a route. With d at (3, 5) and entry at
                // (1, 5) that is 2 * 8 + 20 = 36, or 80 after two such cells.
                delay = (std::abs(d->getLeftIndex() - entry->getLeftIndex())
                            + std::abs(d->getRightIndex() - entry->getRightIndex()))
                        * 8
                    + 20;
                for (QuroCell* m : moved)
                    if (registry.hasRoute(m))
                        delay += 22;
            }
            moved.push_back(d);
            // The new piece is put on the entry cell, so that cell is taken for this step as well
            // as d.
            if (entry)
                moved.push_back(entry);
            Callback r = [this] { onFillMoveDone(); };
            // The kind depends on d, not on the entry cell; only the plain move uses target,
            // spring and delay.
            switch (chooseFillMove(source, d)) {
            case FillMove::Goal:
                // Raised at the start of the move, while the score is worked out on landing.
                // Pieces sent to the goal in the same step can therefore score with the same,
                // already raised count.
                ++_goalCount;
                quroFillGoal(source, d, std::move(r));
                break;
            case FillMove::Juicer:
                quroFillJuicer(source, d, std::move(r));
                break;
            case FillMove::SweetTea:
                quroFillSweetTea(source, d, std::move(r));
                break;
            case FillMove::HotCakePlate:
                quroFillHotCakePlate(source, d, std::move(r));
                break;
            case FillMove::DorayakiPortraitMaker:
                quroFillDorayakiPortraitMaker(source, d, std::move(r));
                break;
            case FillMove::MutualDest:
                quroFillMutualDest(source, d, std::move(r));
                break;
            case FillMove::GulpColaIn:
                quroFillGulpColaIn(source, d, std::move(r));
                break;
            case FillMove::Plain:
                quroFillNormal(source, target, spring, std::move(r), delay);
                break;
            }
        }
    }
    _fillPassesRunning = false;
    if (_fillMovesStarted > 0) {
        PuzzleBoardHost::get().playSe(20);
        // If every move finished during the passes, onFillMoveDone held back each time and nobody
        // else would end the step.
        if (_fillMovesDone == _fillMovesStarted)
            endFillStep();
        return;
    }
    // The weak pointer expires with the matrix, so a late callback can tell that this must no
    // longer be touched.
    std::weak_ptr<bool> alive = _alive;
    piecemotion::afterFrames(this, 1, [this, alive] {
        if (alive.expired())
            return;
        scanQuroGroupList();
        // Taken out of the member first, because the continuation may start another refill that
        // stores its own there.
        Callback done = std::move(_fillStepDone);
        _fillStepDone = nullptr;
        QuroBoss* boss = getBoss();
        if (boss && boss->getHitPoint() <= 0 && boss->getHitCombo() > 0) {
            // A boss beaten by a delivery leaves now and its cells refill; then the refill's own
            // continuation goes on. Handing it to the deletion's tail instead would overwrite the
            // turn's continuation and start a second cycle inside this one.
            piecemotion::deleteFromCell(
                boss,
                [this, alive, done] {
                    if (alive.expired())
                        return;
                    resetProtectFlag();
                    gimmickRemove([this, alive, done] {
                        if (!alive.expired())
                            quroFillAfterDelete(done);
                    });
                },
                0, false, 3);
            return;
        }
        if (done)
            done();
    });
}

// Every started move must report exactly once. A missing report leaves the refill waiting for
// good, and a second one from the same move would end the step while another is still running.
void QuroMatrix::onFillMoveDone()
{
    ++_fillMovesDone;
    if (!_fillPassesRunning && _fillMovesDone == _fillMovesStarted)
        endFillStep();
}

void QuroMatrix::endFillStep()
{
    Callback done = std::move(_fillStepDone);
    _fillStepDone = nullptr;
    // Moves open up cells behind them, so a step that moved something is followed by another with
    // the same continuation and the rest of the queue.
    if (_fillMovedThisRound) {
        quroFillProc(std::move(done));
        return;
    }
    scanQuroGroupList();
    if (done)
        done();
}

// Moves what the source holds, or makes a new piece when there is no source. Each early exit still
// calls next, since the step counts this move as started.
void QuroMatrix::quroFillNormal(QuroCell* source, QuroCell* target, QuroCell* spring, Callback next, int delayFrames)
{
    if (!target) {
        if (next)
            next();
        return;
    }
    // Stays null when the neighbour cannot be reached, is empty or holds gimmick 11 or 21; the
    // motions accept that.
    QuroBase* ahead = nullptr;
    if (QuroCell* rise = target->getCellInRiseDirection(); rise && target->isReachable(rise))
        if (QuroBase* q = rise->getQuro(); q && q->getGimmickId() != 11 && q->getGimmickId() != 21)
            ahead = q;
    if (source) {
        // The piece goes before the gimmick layer. What moved is read back from the target, so a
        // transfer that put nothing there ends the move at once.
        QuroBase* moving = nullptr;
        if (source->getQuro()) {
            source->moveQuroTo(target);
            moving = target->getQuro();
        } else {
            source->moveGimmickTo(target);
            moving = target->getGimmick();
        }
        if (!moving) {
            if (next)
                next();
            return;
        }
        if (_markFallen)
            moving->setNewlyFilled(true);
        piecemotion::move(moving, ahead, std::move(next));
        return;
    }
    // An exhausted queue gives null, and a default entry is used instead. The entry is copied so
    // that making the piece does not work through a pointer into the queue.
    const FillEntry* entry = getNextFillEntry(true);
    const FillEntry made = entry ? *entry : FillEntry {};
    // With a spring the piece is made on the spring's cell and starts without the delay.
    QuroBase* piece = addPiece(spring ? spring : target, made.gimmickId, made.quroId, made.value);
    if (!piece) {
        if (next)
            next();
        return;
    }
    if (spring)
        piecemotion::springOut(piece, ahead, std::move(next));
    else
        piecemotion::fillIn(piece, ahead, std::move(next), delayFrames);
}
