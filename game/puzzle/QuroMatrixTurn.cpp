// The board's turn cycle after a deletion and the end of the game:
//
//   checkGameEnd -> all missions done? GameEnd, playStageClear
//                -> turn-around due? quroTurnAround -> refreshMatrix
//   refreshMatrix -> (boss move, gimmick refreshes) -> resetTurnFlags -> checkPhaseClear
//     -> playNextPhase? lay the next phase -> playNextPhaseCallback
//   playNextPhaseCallback -> shuffleIfNoGroup -> WaitTap with "event_TapEnd", or 112
//     -> every queued continuation, in call order
//
// Every continuation passed to checkGameEnd runs exactly once, and the game-end callback is
// called once per play and once more after each bought continue.
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/StageShuffle.h"
#include "game/master/StageMast.h"
#include "game/master/StageSetMast.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/StageRuleChangeTracker.h"

#include <algorithm>
#include <memory>
#include <random>

namespace {

// Upper bound for the chain of detonations after a clear. It is also passed as the wave number to
// end the chain early.
constexpr int kMaxResidualWaves = 100;

using quroboard::isFree;
using quroboard::isSuperPiece;
using quroboard::postEvent;

// Ten times the summed scores of the deck: 30, 40 and 50 give 1200, and an empty deck counts as 50
// and gives 500. The sum is kept in a wider type and cut to the largest int at the end. Without
// player data the deck is empty, so the loop does not touch the null pointer.
int deckBonus()
{
    const PlayerData* player = PlayerInfo::getPlayerData();
    const std::vector<int32_t> deck = player ? player->getMyQuroIdList() : std::vector<int32_t> {};
    long long score = 0;
    for (int32_t quroId : deck)
        score += player->getQuroScoreInStage(quroId, true);
    if (deck.empty())
        score = 50;
    const long long bonus = score * 10;
    return bonus > 2147483647LL ? 2147483647 : static_cast<int>(bonus);
}

} // namespace

// Shared by the listener's closure and the board's list, so that removeListeners can tell which
// listeners have already fired.
struct QuroMatrix::OnceListener {
    engine::EventListenerCustom* listener = nullptr;
    bool fired = false;
};

void QuroMatrix::listenOnce(const char* eventName, Callback handler)
{
    auto once = std::make_shared<OnceListener>();
    std::weak_ptr<bool> alive = _alive;
    once->listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        eventName,
        [once, alive, handler = std::move(handler)](engine::EventCustom*) {
            if (once->fired)
                return;
            // Set before the handler runs, so that the same event posted from inside the handler
            // does not start it again.
            once->fired = true;
            if (!alive.expired() && handler)
                handler();
        },
        true);
    _onceListeners.push_back(once);
}

void QuroMatrix::listenPhaseOk()
{
    // The header may report a finished phase before the turn cycle asks about it. The flag
    // remembers that, and checkPhaseClear then goes on without waiting for an event that has
    // already passed.
    _phaseOkListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_PuzzleHeaderMissionPhaseOK", [this](engine::EventCustom*) { _phaseMissionCleared = true; });
    // A gimmick that turns into a super piece asks for the piece on its cell.
    _eventManager = std::make_unique<EventManager>();
    _eventManager->addMatrixAddQuroEventListener([this](int gimmickId, int quroId, int left, int right) {
        if (QuroCell* cell = findMatrix(left, right))
            addQuro(cell, gimmickId, quroId);
    });
}

void QuroMatrix::removeListeners()
{
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (_phaseOkListener)
        dispatcher->removeEventListener(_phaseOkListener);
    _phaseOkListener = nullptr;
    // Listeners that have fired are left alone here; the ones still waiting are taken out, so that
    // no later event reaches them.
    for (const auto& once : _onceListeners)
        if (!once->fired && once->listener)
            dispatcher->removeEventListener(once->listener);
    _onceListeners.clear();
}

void QuroMatrix::restoreReadyState()
{
    setMatrixState(PuzzleServices::tutorialPlaying() ? TutorialWaitTap : WaitTap);
}

// Entry to the cycle. The continuation is queued before any test, so each path that reaches
// callGameEndCheckCallback runs it, and calls made during a running cycle just add to the queue.
void QuroMatrix::checkGameEnd(const Callback& callback)
{
    _gameEndCheckCallbacks.push_back(callback);
    if (_matrixState == GameEnd) {
        callGameEndCheckCallback();
        return;
    }
    // A cycle already under way ends with this continuation too.
    if (_turnCycleRunning)
        return;
    _turnCycleRunning = true;
    if (clearIfAllMissionsMet())
        return;
    // In a turn, an armed switch or the stage's own turn mode can flip the board; after an item,
    // an armed switch alone does.
    if ((_matrixState == Turn && isTurnAroundDue()) || (_matrixState == ItemTarget && isTurnSwitchOn())) {
        quroTurnAround([this] {
            // The refill after the flip can complete the missions, so the clear is tested again
            // before the refresh starts.
            if (!clearIfAllMissionsMet())
                refreshMatrix();
        });
        PuzzleBoardHost::get().turnFlagAuto();
        return;
    }
    refreshMatrix();
}

// A true result means that the queue has been run and the clear has been started, so the caller
// has to stop there. The state is set first, which lets continuations see that the game is over.
bool QuroMatrix::clearIfAllMissionsMet()
{
    GameData* game = GameData::getInstance();
    if (!game || !game->isAllMissionComplete())
        return false;
    _matrixState = GameEnd;
    callGameEndCheckCallback();
    playStageClear();
    return true;
}

void QuroMatrix::callGameEndCheckCallback()
{
    _markFallen = false;
    // The running mark falls before the continuations are called, so one of them may call
    // checkGameEnd and start a new cycle.
    _turnCycleRunning = false;
    std::vector<Callback> pending;
    // The queue is moved into a local list. A continuation that queues another one then adds to
    // the emptied member and does not disturb this loop.
    pending.swap(_gameEndCheckCallbacks);
    for (Callback& callback : pending)
        if (callback)
            callback();
}

std::vector<QuroCell*> QuroMatrix::getTurnSwitchCellList() const
{
    return findMatrixList([](QuroCell* c) {
        const QuroBase* g = c->getGimmickLayer();
        return g && g->isTurnSwitch();
    });
}

// The optional count is written before the search for an armed switch, so it holds the number of
// switches whichever way the method returns.
bool QuroMatrix::isTurnSwitchOn(int* count) const
{
    const std::vector<QuroCell*> switches = getTurnSwitchCellList();
    if (count)
        *count = static_cast<int>(switches.size());
    for (QuroCell* cell : switches)
        if (cell->getGimmickLayer()->isArmed())
            return true;
    return false;
}

// Switches overrule the stage setting. One armed switch flips the board and switches without an
// armed one prevent it; the stage's turnMode decides if the board has no switch at all.
bool QuroMatrix::isTurnAroundDue() const
{
    int switches = 0;
    if (isTurnSwitchOn(&switches))
        return true;
    if (switches > 0)
        return false;
    const GameData* game = GameData::getInstance();
    const StageMast* stage = game ? findPlayedStageMast(game->getStageId()) : nullptr;
    return stage && stage->turnMode == 1;
}

// The refreshes wait for the boss move, and the per-turn flags are cleared after the refreshes
// because some of them read those flags; the propeller flight skips newly filled pieces.
void QuroMatrix::refreshMatrix()
{
    std::weak_ptr<bool> alive = _alive;
    moveBossWithCheck([this, alive] {
        if (alive.expired())
            return;
        runTurnRefreshes([this] {
            resetTurnFlags();
            checkPhaseClear();
        });
    });
}

void QuroMatrix::resetTurnFlags()
{
    for (QuroCell* cell : getGimmickCellList({ { 1011, 1011 } }))
        cell->getGimmickLayer()->clearPopTargets();
    if (GimmickInfo* gimmicks = GimmickInfo::getInstance())
        gimmicks->clearNumberJellyAdvanced();
    for (QuroCell* cell : getCellList())
        for (QuroBase* o : { cell->getQuro(), cell->getFloorGimmick(), cell->getGimmickLayer() })
            if (o) {
                o->setNewlyFilled(false);
                o->setChangedThisTurn(false);
            }
}

// Three ways on: phase missions still open lead to the end of the cycle, missions already
// confirmed by the header start the next phase at once, and otherwise the cycle pauses until the
// confirmation arrives.
void QuroMatrix::checkPhaseClear()
{
    const GameData* game = GameData::getInstance();
    if (!game || !game->isPhaseMissionComplete()) {
        playNextPhaseCallback();
        return;
    }
    if (_phaseMissionCleared) {
        playNextPhase();
        return;
    }
    listenOnce("event_PuzzleHeaderMissionPhaseOK", [this] { playNextPhase(); });
}

void QuroMatrix::playNextPhase()
{
    GameData* game = GameData::getInstance();
    // Leaving phase 1 stores 2 in _lastPhasePlayed. A repeated call that still reads phase 1 finds
    // 1 < 2 and just ends the cycle, while phase 2 passes the test and advances to 3.
    const int from = game ? game->getPhase() : 1;
    // One advance per phase, however often the header reports it.
    if (from < _lastPhasePlayed) {
        playNextPhaseCallback();
        return;
    }
    _lastPhasePlayed = from + 1;
    // The phase being left may bring more character kinds into the refill.
    getStageMissionTracker()->onPhaseChanged(from);
    if (game)
        game->setPhase(from + 1);
    PuzzleBoardHost::get().playMissionUnlock(from + 1);
    std::weak_ptr<bool> alive = _alive;
    // The new layout waits until the wall refresh is done. Without game data the rows are empty,
    // and stageSet still receives the callback that continues the cycle.
    gimmickRefreshWallWhite([this, alive, from] {
        if (alive.expired())
            return;
        GameData* data = GameData::getInstance();
        const std::vector<const StageSetMast*> rows = data
            ? ClientState::services()->getStageSetMast(data->getStageId(), from + 1)
            : std::vector<const StageSetMast*> {};
        stageSet(rows, [this] { playNextPhaseCallback(); });
    });
}

void QuroMatrix::playNextPhaseCallback()
{
    // Cleared for the coming phase; left set, it would let that phase advance without the header's
    // confirmation.
    _phaseMissionCleared = false;
    shuffleIfNoGroup([this] {
        if (_matrixState != GameEnd) {
            // Pieces the turn's refresh cleared can meet the last missions after the end check
            // of the move: that is a clear, on the last move too, not a play out of moves.
            if (clearIfAllMissionsMet())
                return;
            // With a limit of 20, 19 used moves open the board for the next tap and 20 end the
            // play. Missing game data counts as out of moves.
            const GameData* game = GameData::getInstance();
            if (game && game->getMovesUsed() < game->getMoveLimit()) {
                if (_matrixState == SkillTurn) {
                    // A turn started by a skill returns to waiting without the event that a tap's
                    // turn posts.
                    _matrixState = WaitTap;
                } else if (_matrixState == Turn) {
                    _matrixState = WaitTap;
                    postEvent("event_TapEnd");
                }
            } else {
                notifyGameEnd(kResultNoMoves);
            }
        }
        // Runs after a finished play too, so queued continuations are not left behind when the
        // moves are used up.
        callGameEndCheckCallback();
    });
}

void QuroMatrix::notifyGameEnd(int code)
{
    if (_gameEndNotified) {
        engine::log("QuroMatrix: game end %d after the play had ended; not reported again", code);
        return;
    }
    // Set before the event and the callback, so that an end reported from inside either of them is
    // logged and dropped. resumeAfterContinue lifts it for the extended play.
    _gameEndNotified = true;
    postEvent("event_FotterTapiokaStop");
    if (!_onGameEndCallback) {
        engine::log("QuroMatrix: game end %d without a game-end callback", code);
        return;
    }
    // The local copy stays valid even if the call replaces the member.
    ResultCallback callback = _onGameEndCallback;
    callback(code);
}

// Brings the board back to waiting after a bought continue. The queued continuations are dropped
// without being called, and the shuffle and layout allowance is renewed through resetTapState.
void QuroMatrix::resumeAfterContinue()
{
    _gameEndNotified = false;
    _markFallen = false;
    _phaseMissionCleared = false;
    // A cycle the end cut short never finishes: its continuations belong to the ended play.
    _turnCycleRunning = false;
    _gameEndCheckCallbacks.clear();
    _goalCount = 0;
    resetTapState();
    setMatrixState(WaitTap);
}

// Rebuilds the group list even if no shuffle is needed, so the taps that follow find current
// groups.
void QuroMatrix::shuffleIfNoGroup(Callback next)
{
    scanQuroGroupList();
    if (_groupList.empty()) {
        shuffleQuro(std::move(next));
        return;
    }
    if (next)
        next();
}

void QuroMatrix::shuffleQuro(Callback onDone)
{
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    // One shuffle per turn. Needing a second one before the next reset shows the text and reports
    // kResultNoBoard, and onDone is not called in that case.
    if (_shuffledThisTurn) {
        host.playNoShuffleText([this] { notifyGameEnd(kResultNoBoard); });
        return;
    }
    _shuffledThisTurn = true;
    host.playShuffleText();
    std::weak_ptr<bool> alive = _alive;
    CommonUtil::delayCall(
        this,
        [this, alive, onDone = std::move(onDone)] {
            if (!alive.expired())
                shuffleQuroProc(onDone);
        },
        1.0f);
}

// Collects the objects that may be dealt and their cells, shuffles the cells, sets two matching
// pieces side by side and deals the rest. If no such pair can be placed, a piece is changed to
// match its neighbour; if that fails too, the stage is laid out anew.
void QuroMatrix::shuffleQuroProc(Callback onDone)
{
    std::vector<QuroCell*> cells;
    std::vector<QuroBase*> objects;
    QuroBase* pairA = nullptr;
    QuroBase* pairB = nullptr;
    for (QuroCell* cell : getCellList()) {
        QuroBase* p = cell->getQuro();
        QuroBase* g = cell->getGimmickLayer();
        const bool pieceDealt
            = p && !isSuperPiece(p) && isFree(p) && p->getGimmickId() != 11 && p->getGimmickId() != 21;
        const bool gimmickDealt = g && g->isMovable() && isFree(g) && !g->isNumberMacaron27xx()
            && !g->isNumberMacaron28xx() && !g->isNumberJelly() && !g->isLargeGimmick();
        // A cell is dealt only when its one object leaves and nothing else stays in the two
        // slots: then every object ends in exactly one slot.
        if (pieceDealt && !g) {
            // Remembers the first two normal pieces of equal id. With ids 5, 7, 5, the third piece
            // finds the first one; the current piece is not in the list yet, so it cannot match
            // itself.
            if (!pairA)
                for (QuroBase* o : objects)
                    if (o->isNormalQuro(p->getQuroId())) {
                        pairA = p;
                        pairB = o;
                        break;
                    }
            cells.push_back(cell);
            objects.push_back(p);
        } else if (gimmickDealt && !p) {
            cells.push_back(cell);
            objects.push_back(g);
        }
    }
    std::mt19937 engine(engine::makePlayRandomSeed());
    // Swaps each place with a random one from itself onwards: with four cells, place 1 is swapped
    // with one of 1 to 3. Writing the limit as i + 1 < size avoids an unsigned underflow when no
    // cell was collected.
    for (std::size_t i = 0; i + 1 < cells.size(); ++i)
        std::swap(cells[i], cells[i + stageshuffle::drawBelow(engine, cells.size() - i)]);
    // All cells are emptied before the first object is placed; otherwise an object could still
    // stand in its old cell after moving to a new one.
    for (QuroCell* cell : cells) {
        cell->setQuro(nullptr);
        cell->setGimmick(nullptr);
    }
    // Id 1 goes into the piece slot and any other id into the gimmick slot. The sprite's position
    // follows the cell it was just given.
    auto place = [](QuroCell* c, QuroBase* o) {
        if (o->getGimmickId() == 1)
            c->setQuro(o);
        else
            c->setGimmick(o);
        o->setPosition(o->getCellPosition());
    };
    bool placed = false;
    // The cells are already in random order, so the first two that are neighbours and reachable
    // from one another make a random spot. Distance alone is not enough, as neighbours may not be
    // able to reach each other.
    for (std::size_t i = 0; pairA && i < cells.size() && !placed; ++i)
        for (std::size_t j = i + 1; j < cells.size() && !placed; ++j)
            if (cells[i]->getHexDistance(cells[j]) == 1 && cells[i]->isReachable(cells[j])) {
                place(cells[i], pairA);
                place(cells[j], pairB);
                // The higher index goes first. With i = 2 and j = 5, erasing 2 first would move
                // the other cell to index 4.
                cells.erase(cells.begin() + static_cast<long>(j));
                cells.erase(cells.begin() + static_cast<long>(i));
                // Two cells and two objects leave their lists, so both stay equally long for the
                // dealing loop below.
                objects.erase(std::find(objects.begin(), objects.end(), pairA));
                objects.erase(std::find(objects.begin(), objects.end(), pairB));
                placed = true;
            }
    // Every object that changed place (or, for a changed pair, its looks) flies out and pops up
    // in its cell.
    std::vector<QuroBase*> shown;
    if (placed)
        shown = { pairA, pairB };
    // The loop covers all remaining objects, since cells and objects were collected in step.
    for (std::size_t i = 0; i < cells.size() && i < objects.size(); ++i) {
        place(cells[i], objects[i]);
        shown.push_back(objects[i]);
    }
    if (!placed)
        if (QuroGroup* pair = makeChangedPair()) {
            placed = true;
            for (QuroCell* c : pair->getMemberCells())
                if (QuroBase* p = c->getQuro(); p && std::find(shown.begin(), shown.end(), p) == shown.end())
                    shown.insert(shown.begin(), p);
        }
    if (placed) {
        // The dealt pair is not in the group list yet. The scan makes it tappable and also shows
        // whether the board really has a group now.
        scanQuroGroupList();
        PuzzleBoardHost::get().playSe(25);
    }
    // No pair, or a dealt board that still lacks a group: lay the stage out again, once per
    // turn; a second failure ends the game rather than loop.
    if (placed && !_groupList.empty()) {
        // The turn goes on when the last pop-up has ended, whichever ends last.
        auto left = std::make_shared<std::size_t>(shown.size());
        std::weak_ptr<bool> alive = _alive;
        auto popped = [left, alive, onDone] {
            if (--*left == 0 && !alive.expired() && onDone)
                onDone();
        };
        // With nothing to animate, the counter would not be touched and the turn would wait for
        // ever, so it goes on directly.
        if (shown.empty()) {
            if (onDone)
                onDone();
            return;
        }
        for (QuroBase* o : shown)
            piecemotion::shootOutAndPopUp(o, popped);
        return;
    }
    if (_relaidThisTurn) {
        PuzzleBoardHost::get().playNoShuffleText([this] { notifyGameEnd(kResultNoBoard); });
        return;
    }
    // Set before the layout starts because the layout's callback leads back into the shuffle
    // check.
    _relaidThisTurn = true;
    const GameData* game = GameData::getInstance();
    const std::vector<const StageSetMast*> rows = game
        ? ClientState::services()->getStageSetEmptyMast(game->getStageId())
        : std::vector<const StageSetMast*> {};
    initStageSet(
        rows, {}, {}, false, [this, onDone] { shuffleIfNoGroup(onDone); }, true);
}

// Changes the first suitable piece in cell order to the id of a random neighbour. Cells with a
// gimmick or floor gimmick are skipped, as are ids 11 and 21 on either side. The group is returned
// just to name the two cells and is not put into _groupList; the caller scans afterwards. Null
// means that no such pair exists.
QuroGroup* QuroMatrix::makeChangedPair()
{
    for (QuroCell* cell : getCellList()) {
        QuroBase* p = cell->getQuro();
        if (!p || cell->getGimmickLayer() || cell->getFloorGimmick() || p->getGimmickId() == 11
            || p->getGimmickId() == 21)
            continue;
        QuroCell* n = cell->getRandomNeighborQuroCell();
        if (!n || !n->getQuro() || n->getQuro()->getGimmickId() == 11 || n->getQuro()->getGimmickId() == 21)
            continue;
        QuroGroup* group = QuroGroup::create();
        if (!group)
            return nullptr;
        group->addCell(n);
        group->addCell(cell);
        p->setQuroAndGimmickId(n->getQuro()->getQuroId(), 1);
        return group;
    }
    return nullptr;
}

// Flips the fall direction, turns what can turn and refills the board once all cells have
// reported. The callback is kept in a member because the last report may come from an animation
// long after this method has returned.
void QuroMatrix::quroTurnAround(Callback callback)
{
    stopIdleHint();
    _turnAroundCount = 0;
    _turnAroundCallback = std::move(callback);
    // Done before the first cell reports: if nothing needs an animation, the refill starts inside
    // the loop below and has to find the new direction.
    PuzzleBoardHost::get().setFallDirection(PuzzleServices::turnDirection() == 0 ? 1 : 0);
    // Every cell counts once: a turning piece when its animation ends, any other cell at once.
    std::weak_ptr<bool> alive = _alive;
    auto counted = [this, alive] {
        if (!alive.expired())
            onTurnAroundCellDone();
    };
    // Loops over a copy because the last report can start the refill before the loop has ended.
    for (QuroCell* cell : std::vector<QuroCell*>(getCellList())) {
        // A turning floor gimmick does not count: its cell counts by what stands on it.
        if (QuroBase* floor = cell->getFloorGimmick(); floor && floor->isTurnAroundTarget())
            piecemotion::turnAround(floor, nullptr);
        QuroBase* p = cell->getQuro();
        QuroBase* g = cell->getGimmickLayer();
        // The chain of branches gives one report per cell. A movable piece is preferred to the
        // gimmick on the same cell; turning both with the callback would count the cell twice and
        // miss the exact total.
        if (p && p->isMovable())
            piecemotion::turnAround(p, counted);
        else if (g && g->isSelectable(nullptr) && g->isTurnAroundTarget() && !g->isActing())
            piecemotion::turnAround(g, counted);
        else
            onTurnAroundCellDone();
    }
    // Armed switches go back to their first state; the refill does not wait for them.
    for (QuroCell* cell : getTurnSwitchCellList())
        if (QuroBase* g = cell->getGimmickLayer(); g->isArmed())
            g->playInit(nullptr);
    PuzzleBoardHost::get().playSe(21);
}

void QuroMatrix::onTurnAroundCellDone()
{
    ++_turnAroundCount;
    // The test is for equality, so the refill starts once, on the last report. On a board of 40
    // cells, 39 reports do nothing further.
    if (_turnAroundCount == static_cast<int>(getCellList().size())) {
        Callback next = _turnAroundCallback;
        quroFill(next);
    }
}

void QuroMatrix::quroTurnAroundOnManual()
{
    GameData* game = GameData::getInstance();
    if (game) {
        game->useMove();
        PuzzleBoardHost::get().setMoves(game->getMoveLimit() - game->getMovesUsed());
    }
    _goalCount = 0;
    _matrixState = Turn;
    // The empty continuation is queued like any other and skipped when the queue is run, so the
    // turn cycle still completes.
    quroTurnAround([this] { checkGameEnd(nullptr); });
}

// A boss stage reports its result at once. Other stages go on to the bonus when the header shows
// all missions as done, either now or when its event arrives.
void QuroMatrix::playStageClear()
{
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    host.playMoveStop();
    postEvent("event_FotterTapiokaStop");
    const GameData* game = GameData::getInstance();
    if ((game && game->hasBossMission()) || host.hasBossMission()) {
        notifyGameEnd(kResultClear);
        return;
    }
    if (host.areMissionSlotsOk()) {
        onGameClearProc(false);
        return;
    }
    listenOnce("event_PuzzleHeaderMissionAllOK", [this] { onGameClearProc(false); });
}

// Called at most twice for a clear. With super pieces on the board, the first call detonates them
// and comes back with bonusShown set; the second call goes on to the moves that are left.
void QuroMatrix::onGameClearProc(bool bonusShown)
{
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    const bool anySuper = hasCellIf([](const QuroCell* c) { return c->getQuro() && isSuperPiece(c->getQuro()); });
    // After the detonations only pieces no pattern takes are left: going round again would
    // never end.
    if (anySuper && !bonusShown) {
        host.playSuperQuroBonus([this] { deleteResidualSuperQuro([this] { onGameClearProc(true); }); });
        return;
    }
    const GameData* game = GameData::getInstance();
    // Moves left over are turned into a bonus, which gives kResultClearBonus. Without any, the
    // result depends on whether super pieces were detonated before.
    if (game && game->getMovesUsed() < game->getMoveLimit()) {
        host.playClearBonus([this] { afterGameClearProc(kResultClearBonus); }, bonusShown);
        return;
    }
    afterGameClearProc(bonusShown ? kResultClearBonus : kResultClear);
}

// Turns leftover moves into super pieces, detonates them and reports the result a second later.
// The candidates are gathered up front: free pieces of id 1, the kind that may be changed.
void QuroMatrix::afterGameClearProc(int code)
{
    std::vector<QuroCell*> residual = findMatrixList(
        [](QuroCell* c) { return c->getQuro() && c->getQuro()->getGimmickId() == 1 && isFree(c->getQuro()); });
    _clearBonusScore = 0;
    changeResidualTapCountToSuperQuro(
        residual,
        [this, code] {
            deleteResidualSuperQuro([this, code] {
                const GameData* game = GameData::getInstance();
                if (!game || !game->isScoreUpItemUsed())
                    PuzzleBoardHost::get().playClearScoreGauge();
                std::weak_ptr<bool> alive = _alive;
                CommonUtil::delayCall(
                    this,
                    [this, alive, code] {
                        if (!alive.expired())
                            notifyGameEnd(code);
                    },
                    1.0f);
            });
        },
        0);
}

// Converts one piece per call and calls itself again after 0.1 seconds until the moves or the
// candidates run out. The cells are passed by value, so each step works on its own shorter list.
// With 3 moves and 10 pieces, three steps convert and the fourth call, with step 3, finishes.
void QuroMatrix::changeResidualTapCountToSuperQuro(std::vector<QuroCell*> cells, const Callback& callback, int step)
{
    static const int kinds[] = { 10002, 10003, 10001 };
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    GameData* game = GameData::getInstance();
    const int bonus = deckBonus();
    if (game && game->getMovesUsed() < game->getMoveLimit() && !cells.empty()) {
        const int kind = kinds[stageshuffle::drawBelow(engine::getPlayRandomEngine(), 3)];
        const std::size_t at = stageshuffle::drawBelow(engine::getPlayRandomEngine(), cells.size());
        QuroCell* cell = cells[at];
        cells.erase(cells.begin() + static_cast<long>(at));
        game->useMove();
        host.setMoves(game->getMoveLimit() - game->getMovesUsed());
        QuroBase* piece = cell->getQuro();
        host.playAllsScoreAnime(bonus, piece ? piece->getBodyPosition() : getPositionFromIndex(cell->getIndex()));
        // Added in a wider type and cut to the largest int, so a very high bonus does not wrap to
        // a negative score.
        _clearBonusScore = std::min<long long>(2147483647LL, static_cast<long long>(_clearBonusScore) + bonus);
        if (piece)
            piece->replaceGimmickId(kind);
        host.playMoveBonus();
        host.playMoveBonusLoop();
        std::weak_ptr<bool> alive = _alive;
        CommonUtil::delayCall(
            this,
            [this, alive, cells, callback, step] {
                if (!alive.expired())
                    changeResidualTapCountToSuperQuro(cells, callback, step + 1);
            },
            0.1f);
        return;
    }
    // With no candidates left, the display goes to zero although the used count is unchanged,
    // because the remaining moves are paid out as points below.
    if (cells.empty())
        host.setMoves(0);
    const long long left = game ? game->getMoveLimit() - game->getMovesUsed() : 0;
    // Four moves left at a bonus of 500 add 2000 in one go. If the moves ran out first, nothing is
    // added and no score animation is played.
    const long long extra = std::min<long long>(2147483647LL, static_cast<long long>(bonus) * std::max(0LL, left));
    if (extra > 0)
        host.playAllsScoreAnime(static_cast<int>(extra));
    _clearBonusScore = static_cast<int>(std::min<long long>(2147483647LL, _clearBonusScore + extra));
    // Step 0 means that no piece was converted and the move bonus effects were not started, so
    // there is no closing effect to wait for.
    if (step == 0) {
        if (callback)
            callback();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    CommonUtil::delayCall(
        this,
        [alive, callback] {
            if (!alive.expired())
                PuzzleBoardHost::get().playMoveBonusComplete(callback);
        },
        0.3f);
}

void QuroMatrix::deleteResidualSuperQuro(const Callback& callback)
{
    deleteResidualSuperQuro(callback, 0);
}

// Detonates the super pieces in waves, since a deletion may leave or bring in others. Each wave
// collects them afresh and starts the next one from its end callback; the final callback runs when
// none are left or the limit is reached.
void QuroMatrix::deleteResidualSuperQuro(const Callback& callback, int wave)
{
    std::vector<QuroBase*> pieces;
    for (QuroCell* cell : getCellList())
        if (QuroBase* p = cell->getQuro(); p && isSuperPiece(p))
            pieces.push_back(p);
    // A pass that removes nothing (a piece no scan takes) would repeat for ever: stop there.
    if (pieces.empty() || wave >= kMaxResidualWaves) {
        if (!pieces.empty())
            engine::log("QuroMatrix: %zu super pieces left after %d detonations", pieces.size(), wave);
        if (callback)
            callback();
        return;
    }
    deleteQuroGroup(
        pieces,
        [this, callback, wave, pieces] {
            // Collected in the same cell order as before, so equal lists mean the same objects in
            // the same order. The comparison looks at the pointers alone and does not read pieces
            // that may have been deleted.
            std::vector<QuroBase*> left;
            for (QuroCell* cell : getCellList())
                if (QuroBase* p = cell->getQuro(); p && isSuperPiece(p))
                    left.push_back(p);
            // The same pieces again: the pass removed nothing.
            deleteResidualSuperQuro(callback, left == pieces ? kMaxResidualWaves : wave + 1);
        },
        false);
}
