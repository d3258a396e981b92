// Refill moves into cells that take what arrives: the goal of a quroppo stage, the takers
// (juicers, sweet tea, hot-cake plate, dorayaki portrait maker), mutual pairs and the cola.
#include "game/api/GameData.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

using quroboard::idOf;
using quroboard::inRange;

// The halves of the mutual pairs, in either order.
bool isMutualPair(int a, int b)
{
    // Tests one order only, and the caller tries both: for 5114 and 5112 the first call fails and
    // the swapped one matches.
    auto one = [](int x, int y) {
        return (x == 4604 && y == 4605) || (x == 5112 && inRange(y, 5113, 5115))
            || (x == 5253 && inRange(y, 5254, 5256)) || (x == 5251 && y == 5252);
    };
    return one(a, b) || one(b, a);
}

// The move factor: the moves left, 1 below 2.
int moveFactor()
{
    // Without game data this counts as no moves left, which gives 1. A limit of 20 with 12 used
    // gives 8, with 19 used gives 1.
    const GameData* game = GameData::getInstance();
    const int left = game ? game->getMoveLimit() - game->getMovesUsed() : 0;
    return left < 2 ? 1 : left;
}

// Eight moves left give 4000. Since the factor never drops below 1, a delivery on the last move
// still gives 500.
int deliveryPoints()
{
    // 500 per move left, held at the int limit.
    return static_cast<int>(std::min<long long>(500LL * moveFactor(), 2147483647LL));
}

// Either source is enough. The answer decides whether a delivery damages the boss or only scores.
bool bossMissionStage()
{
    const GameData* game = GameData::getInstance();
    return (game && game->hasBossMission()) || PuzzleBoardHost::get().hasBossMission();
}

void callNow(const QuroMatrix::Callback& next)
{
    if (next)
        next();
}

} // namespace

// Decides from what lies in both cells before anything moves, so it must be asked before the
// source is emptied. Cases are tried in order and the first match wins; Plain is the fallback.
QuroMatrix::FillMove QuroMatrix::chooseFillMove(QuroCell* source, QuroCell* d) const
{
    if (!d)
        return FillMove::Plain;
    const int floor = idOf(d->getFloorGimmick());
    if (source) {
        // The goal cell comes first, whatever lies on its floor.
        if (d == _originCell)
            return FillMove::Goal;
        const int carried = idOf(source->getGimmickLayer());
        if ((floor == 1511 && carried == 1512) || (floor == 4602 && carried == 4603))
            return FillMove::Juicer;
        if (floor == 3301 && inRange(carried, 3311, 3313))
            return FillMove::SweetTea;
        if (floor == 3803 && carried == 3802)
            return FillMove::HotCakePlate;
        if (floor == 4503 && carried == 4502)
            return FillMove::DorayakiPortraitMaker;
        if (isMutualPair(idOf(d->getGimmick()), idOf(source->getGimmick())))
            return FillMove::MutualDest;
    }
    // Tested outside the source block because a new piece from the queue can be swallowed too;
    // canSwallow then gets null. The cell must be otherwise empty, and what an occupied source
    // holds is judged by its piece before its gimmick.
    if (floor == 4901 && !d->getQuro() && !d->getGimmickLayer() && !d->getBoss()) {
        const QuroBase* top = nullptr;
        if (source)
            top = source->getQuro() ? source->getQuro() : source->getGimmickLayer();
        if (d->getFloorGimmick()->canSwallow(top))
            return FillMove::GulpColaIn;
    }
    return FillMove::Plain;
}

// On a boss stage the points are damage and are shown only if the destination is one of the boss's
// hit cells; no score entry is logged there. On other stages they are shown at the destination.
void QuroMatrix::showDeliveryPoints(QuroCell* dest, int points, int scoreMissionId)
{
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    if (bossMissionStage()) {
        QuroBoss* boss = getBoss();
        // The boss is the spanning piece of its cell: its own test says whether the cell passes.
        if (!boss || !boss->letsFillPass())
            return;
        const std::vector<QuroCell*> cells = boss->getHitCellList();
        if (std::find(cells.begin(), cells.end(), dest) == cells.end())
            return;
        boss->playDamage();
        // Hit points may go below zero: 3000 less 4000 leaves -1000. The boss is not removed here;
        // the refill's last step looks for 0 or less once nothing moves any more. The subtraction
        // is done in a wider type and held at the lower int limit.
        const long long left = static_cast<long long>(boss->getHitPoint()) - points;
        boss->setHitPoint(static_cast<int>(std::max<long long>(left, -2147483647LL)));
        host.playAllsScoreAnime(points, getPositionFromIndex(_bossCell ? _bossCell->getIndex() : dest->getIndex()));
        return;
    }
    host.playAllsScoreAnime(points, getPositionFromIndex(dest->getIndex()));
    // An id of 0 means that no mission is credited, so only the animation plays.
    if (scoreMissionId > 0) {
        if (TurnResultLog* log = TurnResultLog::getInstance())
            log->addGimmickScoreEntry(points, scoreMissionId);
    }
}

int QuroMatrix::goalScore(int goalCount, int movesLeft, int baseScore)
{
    // 2^(n-1) leaves the int range after about twenty pieces in one turn: computed in double and
    // held at the int limit.
    const double m = movesLeft < 2 ? 1.0 : static_cast<double>(movesLeft);
    // Each further goal piece doubles the score. The third piece with 5 moves left and a base of
    // 20 gives 4 * 5 * 20 * 10 = 4000. A count below 1 is treated as 1.
    const double score = std::ldexp(1.0, std::max(goalCount, 1) - 1) * m * static_cast<double>(baseScore) * 10.0;
    // Written as a negated comparison so that infinity and NaN also end at the limit and never
    // reach the cast.
    if (!(score < 2147483647.0))
        return 2147483647;
    return score < 0.0 ? 0 : static_cast<int>(score);
}

// Moves the piece, scores it on landing, takes it off the board and lets the goal show it. next is
// called only after the goal's animation, and after the ascent too when that piece completes the
// mission, so the refill step waits for all of it.
void QuroMatrix::quroFillGoal(QuroCell* source, QuroCell* goal, Callback next)
{
    QuroBase* piece = source ? source->getQuro() : nullptr;
    if (!piece || !goal) {
        if (next)
            next();
        return;
    }
    source->moveQuroTo(goal);
    std::weak_ptr<bool> alive = _alive;
    piece->move(nullptr, [this, alive, piece, goal, next] {
        if (alive.expired())
            return;
        GameData* game = GameData::getInstance();
        const int movesLeft = game ? game->getMoveLimit() - game->getMovesUsed() : 0;
        const PlayerData* player = PlayerInfo::getPlayerData();
        const int base = player ? player->getQuroScoreInStage(piece->getQuroId(), true) : 0;
        const int score = goalScore(_goalCount, movesLeft, base);
        PuzzleBoardHost::get().playAllsScoreAnime(score, piece->getBodyPosition());
        if (TurnResultLog* log = TurnResultLog::getInstance())
            log->addQuroScoreEntry(piece->getQuroId(), score, piece->getGimmickId());
        // Reported before the goal's animation starts, so the mission test in its callback already
        // includes this piece.
        if (game)
            game->onQuroTargetDeleted(piece->getGimmickId(), piece->getQuroId());
        PuzzleBoardHost::get().completeMission(piece->getGimmickId(), piece->getQuroId());
        // Read while the piece is still on the board, since the goal needs it after the removal.
        const int quroId = piece->getQuroId();
        // The goal shows the piece from now on; left in the goal's slot it would keep every later
        // piece out. Kept alive to the frame's end: this callback may belong to it.
        piece->retain();
        piece->removeFromBoard();
        piece->autorelease();
        goal->goalQuroppoQuro(quroId, [this, alive, goal, next] {
            if (alive.expired())
                return;
            GameData* data = GameData::getInstance();
            if (data && data->isQuroppoMissionDone()) {
                goal->ascendQuroppoQuro([this, alive, next] {
                    if (alive.expired())
                        return;
                    // From here on chooseFillMove no longer sees this cell as the goal, and the
                    // next steps fill it like any other.
                    _originCell = nullptr;
                    if (next)
                        next();
                });
                return;
            }
            if (next)
                next();
        });
    });
}

void QuroMatrix::quroFillJuicer(QuroCell* source, QuroCell* dest, Callback next)
{
    quroFillTaker(source, dest, std::move(next), FillMove::Juicer);
}

void QuroMatrix::quroFillSweetTea(QuroCell* source, QuroCell* dest, Callback next)
{
    quroFillTaker(source, dest, std::move(next), FillMove::SweetTea);
}

void QuroMatrix::quroFillHotCakePlate(QuroCell* source, QuroCell* dest, Callback next)
{
    quroFillTaker(source, dest, std::move(next), FillMove::HotCakePlate);
}

void QuroMatrix::quroFillDorayakiPortraitMaker(QuroCell* source, QuroCell* dest, Callback next)
{
    quroFillTaker(source, dest, std::move(next), FillMove::DorayakiPortraitMaker);
}

// Shared course of the four takers: the carried gimmick travels to the taker's cell, the points
// are given on arrival, then both play their end. The taker is looked up before the move and held
// by pointer until the landing.
void QuroMatrix::quroFillTaker(QuroCell* source, QuroCell* dest, Callback next, FillMove kind)
{
    QuroBase* carried = source ? source->getGimmickLayer() : nullptr;
    QuroBase* taker = dest ? dest->getFloorGimmick() : nullptr;
    if (!carried || !taker) {
        callNow(next);
        return;
    }
    carried->resetPosition();
    source->moveGimmickTo(dest);
    if (kind == FillMove::Juicer)
        carried->changeLocalZOrder(15000);
    // Set whatever _markFallen says, unlike in the plain move.
    carried->setNewlyFilled(true);
    // The delivery is held by its animation only; the cell is free for the next arrival.
    dest->clearSlotOf(carried);
    std::weak_ptr<bool> alive = _alive;
    piecemotion::move(carried, nullptr, [this, alive, carried, taker, dest, kind, next] {
        if (alive.expired())
            return;
        const bool juicer = kind == FillMove::Juicer;
        // Only the juicer credits a mission. The others pass 0, which keeps showDeliveryPoints
        // from logging an entry.
        const int missionId = juicer ? GimmickInfo::getMissionId(taker->getGimmickId()) : 0;
        showDeliveryPoints(dest, deliveryPoints(), missionId);
        if (juicer)
            if (GameData* game = GameData::getInstance())
                game->onTargetDeleted(missionId);
        // Another delivery may already have set the taker off. This one still gives its points,
        // but the taker is not started again and the step goes on without waiting.
        if (taker->isActing()) {
            callNow(next);
            if (juicer)
                carried->deleteGimmick(nullptr, 0);
            return;
        }
        // The step waits for the taker's animation alone; what the carried gimmick plays below
        // gets no callback.
        taker->deleteGimmick(next, 0);
        switch (kind) {
        case FillMove::Juicer:
            carried->deleteGimmick(nullptr, 0);
            break;
        case FillMove::SweetTea:
            carried->dissolveAnimation(nullptr);
            break;
        default:
            carried->actionAnimation(nullptr);
            break;
        }
    });
}

// The arrival meets its partner in the destination cell. The partner must be found before the
// arrival is moved in, because the same layers are used for both.
void QuroMatrix::quroFillMutualDest(QuroCell* source, QuroCell* dest, Callback next)
{
    QuroBase* arriving = source ? source->getGimmickLayer() : nullptr;
    if (!arriving || !dest) {
        callNow(next);
        return;
    }
    // The partner is taken where the pair test found it: usually the gimmick layer, which the
    // rotation brings down to the floor; one already on the floor needs no rotation.
    QuroBase* partner = nullptr;
    bool rotated = false;
    if (QuroBase* g = dest->getGimmickLayer(); g && isMutualPair(g->getGimmickId(), arriving->getGimmickId())) {
        partner = g;
        // Remembered so that the end of the meeting undoes the floor swap only if it was made.
        rotated = true;
        // The order matters: the floor's own occupant goes to the spare slot first, so the second
        // swap does not lift it into the gimmick layer.
        dest->swapFloorAndSpare();
        dest->swapGimmickAndFloor();
    } else if (QuroBase* f = dest->getFloorGimmick(); f && isMutualPair(f->getGimmickId(), arriving->getGimmickId())) {
        partner = f;
    }
    if (!partner) {
        // Nothing to meet: the arrival simply stays.
        quroFillNormal(source, dest, nullptr, std::move(next), 0);
        return;
    }
    arriving->resetPosition();
    source->moveGimmickTo(dest);
    arriving->setNewlyFilled(true);
    dest->clearSlotOf(arriving);
    std::weak_ptr<bool> alive = _alive;
    // The common end of both outcomes below: it puts the floor back from the spare slot and then
    // reports the move, once.
    Callback m0 = [alive, dest, rotated, next] {
        if (alive.expired())
            return;
        if (rotated)
            dest->swapFloorAndSpare();
        callNow(next);
    };
    piecemotion::move(arriving, nullptr, [this, alive, arriving, partner, dest, m0] {
        if (alive.expired())
            return;
        showDeliveryPoints(dest, deliveryPoints(), 0);
        // A partner already in action is not started again; the points have been given and the
        // move ends here.
        if (partner->isActing()) {
            m0();
            return;
        }
        // Kept as a number because the partner needs it only after the arrival's animation, when
        // the arrival itself should no longer be relied on.
        const int arrivingId = arriving->getGimmickId();
        arriving->actionAnimation([alive, partner, arrivingId, m0] {
            if (alive.expired())
                return;
            // Set before the deletion starts, so the partner already knows whom it met.
            partner->setMutualPartnerId(arrivingId);
            partner->deleteGimmick(m0, 0);
        });
    });
}

// Covers both an arrival from another cell and a new piece from the queue. Whether it is swallowed
// is settled on landing, not when the move is chosen.
void QuroMatrix::quroFillGulpColaIn(QuroCell* source, QuroCell* dest, Callback next)
{
    QuroBase* cola = dest ? dest->getFloorGimmick() : nullptr;
    if (!cola) {
        callNow(next);
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    QuroBase* moving = nullptr;
    // k refers to the local variable, but each call copies the pointer into the callback it
    // returns. It must therefore be called only after moving has been set, and the returned
    // callback can outlive this function.
    auto k = [alive, cola, &moving, next]() -> Callback {
        return [alive, cola, object = moving, next] {
            if (alive.expired())
                return;
            const int id = object->getGimmickId();
            // Pieces with 11, 21 or 99999 are never swallowed, and others only if they are taiyaki
            // or movable.
            const bool fits = id != 11 && id != 21 && id != 99999 && (object->isTaiyaki() || object->isMovable());
            // canTakeIn is asked again here because the cola may have changed while the piece was
            // travelling. If any test fails, the piece stays in the cell as an ordinary arrival.
            if (!object->isActing() && fits && cola->canTakeIn()) {
                cola->takeIn();
                // The step waits until the swallowing animation calls next.
                object->playGulpColaIn(next);
                return;
            }
            callNow(next);
        };
    };
    if (source) {
        QuroBase* quro = source->getQuro();
        // If the source holds both a gimmick and a piece, both are moved. The piece is handled
        // second and so becomes the one that is animated and offered to the cola.
        if (QuroBase* carried = source->getGimmickLayer()) {
            carried->resetPosition();
            source->moveGimmickTo(dest);
            moving = carried;
        }
        if (quro) {
            quro->resetPosition();
            source->moveQuroTo(dest);
            moving = quro;
        }
        if (!moving) {
            callNow(next);
            return;
        }
        moving->changeLocalZOrder(15000);
        moving->setNewlyFilled(true);
        piecemotion::move(moving, nullptr, k());
        return;
    }
    const FillEntry* entry = getNextFillEntry(true);
    const FillEntry made = entry ? *entry : FillEntry {};
    // The new piece is made directly in the cola's cell, from the same queue and with the same
    // default as in the plain move.
    moving = addPiece(dest, made.gimmickId, made.quroId, made.value);
    if (!moving) {
        callNow(next);
        return;
    }
    piecemotion::fillIn(moving, nullptr, k(), 0);
}
