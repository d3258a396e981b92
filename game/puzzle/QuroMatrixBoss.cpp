// The boss's move in the turn cycle after its countdown has run out:
//
//   moveBossWithCheck -> moveBoss -> QuroBoss::move
//     drop step:       rows of the boss's added-gimmick table land on its cells
//     relocation step: refill (its end posts "event_BossMoveFillEnd"), a new anchor
//     done step:       a second refill, then the turn goes on
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/BossInfo.h"
#include "game/api/GimmickInfo.h"
#include "game/api/StageInfo.h"
#include "game/master/BossAddGimmickMast.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <random>

namespace {

using quroboard::drawInt;

// An empty cell counts as holding none. 30004 lies between the two upper ranges and is left out,
// so they can't be joined into one.
bool holdsSuperPiece(const QuroCell* cell)
{
    const QuroBase* p = cell->getQuro();
    if (!p)
        return false;
    const int id = p->getGimmickId();
    return (id >= 10001 && id <= 10003) || id == 20000 || (id >= 30001 && id <= 30003) || (id >= 30005 && id <= 30008);
}

int appearQuro(int quroIndex)
{
    StageInfo* stages = StageInfo::getInstance();
    return stages ? stages->getAppearQuroId(quroIndex) : 0;
}

} // namespace

// Without a boss, or while its countdown is not 0, the callback runs before this method returns,
// so the turn goes on in the same call.
void QuroMatrix::moveBossWithCheck(Callback callback)
{
    QuroBoss* boss = getBoss();
    if (!boss || boss->getMoveCountdown() != 0) {
        if (callback)
            callback();
        return;
    }
    // The lambda holds a raw this, so the weak pointer has to be asked before a member is touched.
    std::weak_ptr<bool> alive = _alive;
    moveBoss([this, alive, callback] {
        // Read before the turn goes on: the rest of the cycle may end the play.
        const QuroBoss* moved = alive.expired() ? nullptr : getBoss();
        // -1 marks a missing boss or board and keeps the host from being told; a countdown of 0 is
        // still passed on.
        const int countdown = moved ? moved->getMoveCountdown() : -1;
        if (callback)
            callback();
        // Asked a second time because the callback may have ended the board.
        if (countdown >= 0 && !alive.expired())
            PuzzleBoardHost::get().setBossMoveCount(countdown);
    });
}

// Hands QuroBoss::move its three steps as callbacks. If the board is gone when a step comes up,
// that step does nothing, and neither next nor callback is called.
void QuroMatrix::moveBoss(Callback callback)
{
    QuroBoss* boss = getBoss();
    if (!boss) {
        if (callback)
            callback();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    boss->move(
        [this, alive, boss](std::function<void()> next) {
            if (!alive.expired())
                dropBossGimmicks(boss, std::move(next));
        },
        [this, alive] {
            if (!alive.expired())
                relocateBoss();
        },
        [this, alive, callback] {
            if (!alive.expired())
                quroFill(callback);
        });
}

// Walks the boss's table in order and pairs target cells with rows; the row pointers are borrowed
// from the master list. Ordinary rows add up, while a row for a special or large gimmick discards
// what was collected and ends the walk. The result is empty without a table or an anchor.
std::vector<std::pair<QuroCell*, const BossAddGimmickMast*>> QuroMatrix::chooseBossDrops(const QuroBoss* boss) const
{
    std::vector<std::pair<QuroCell*, const BossAddGimmickMast*>> chosen;
    const BossInfo* bosses = BossInfo::getInstance();
    const MastList<BossAddGimmickMast>* rows = bosses ? bosses->getBossAddGimmickList(boss->getBossId()) : nullptr;
    QuroCell* anchor = _bossCell;
    if (!rows || !anchor)
        return chosen;
    std::vector<QuroCell*> candidates;
    for (QuroCell* cell : boss->getCellList())
        if (cell)
            candidates.push_back(cell);
    const int l = anchor->getLeftIndex();
    const int r = anchor->getRightIndex();
    for (const auto& row : *rows) {
        // A rate of 30 lets remainders 0 to 29 through and turns 30 to 99 away.
        if (drawInt() % 100 >= row->rate)
            continue;
        const int id = row->gimmickId;
        if (GimmickInfo::isCreamEclair(id) || GimmickInfo::isKaminariOkoshi(id)) {
            chosen.assign(1, { anchor, row.get() });
            break;
        }
        // With the anchor at l 3, r 5, id 4802 lands on (4,5) or (4,6), and dropBossGimmicks puts
        // its part at l - 1, on (3,5) or (3,6). The offsets of the four ids match in this way,
        // keeping piece and part inside the 2 x 2 block that starts at the anchor, so change both
        // places together.
        if (GimmickInfo::isDango4802To4805(id)) {
            const bool first = drawInt() % 100 < 50;
            QuroCell* cell = nullptr;
            switch (id) {
            case 4802:
                cell = first ? findMatrix(l + 1, r) : findMatrix(l + 1, r + 1);
                break;
            case 4803:
                cell = first ? findMatrix(l + 1, r) : anchor;
                break;
            case 4804:
                cell = first ? findMatrix(l, r + 1) : findMatrix(l + 1, r + 1);
                break;
            default:
                cell = first ? findMatrix(l, r + 1) : anchor;
                break;
            }
            chosen.clear();
            if (cell)
                chosen.emplace_back(cell, row.get());
            break;
        }
        if (GimmickInfo::isLargeGimmick(id)) {
            chosen.assign(1, { anchor, row.get() });
            break;
        }
        if (candidates.empty())
            break;
        const std::size_t at = static_cast<std::size_t>(drawInt()) % candidates.size();
        chosen.emplace_back(candidates[at], row.get());
        // The used entry leaves the list, so the next ordinary drop lands elsewhere.
        candidates.erase(candidates.begin() + static_cast<long>(at));
        if (candidates.empty())
            break;
    }
    // Board order, so that which drop carries the continuation never depends on addresses.
    const std::vector<QuroCell*>& cells = getCellList();
    auto rank = [&cells](const QuroCell* c) { return std::find(cells.begin(), cells.end(), c) - cells.begin(); };
    std::stable_sort(
        chosen.begin(), chosen.end(), [&rank](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    return chosen;
}

// Continues once the pop-up of the first drop in board order has reported and the loop has ended,
// whichever comes later. The other drops carry no completion.
void QuroMatrix::dropBossGimmicks(QuroBoss* boss, Callback next)
{
    const auto chosen = chooseBossDrops(boss);
    if (chosen.empty()) {
        if (next)
            next();
        return;
    }
    // A pop-up that calls back at once must not move the boss before the other drops are down.
    struct Gate {
        bool placing = true;
        bool fired = false;
        Callback next;
    };
    auto gate = std::make_shared<Gate>();
    gate->next = std::move(next);
    Completion first = [gate] {
        if (gate->fired)
            return;
        gate->fired = true;
        // While the loop is still placing, only the flag is set and the end of the method runs
        // next; afterwards the pop-up's own call does it.
        if (!gate->placing && gate->next)
            gate->next();
    };
    bool isFirst = true;
    for (const auto& [cell, row] : chosen) {
        const int id = row->gimmickId;
        const int quroId = appearQuro(row->quroIndex);
        QuroBase* placed = addPieceWithPopUp(cell, id, quroId, row->value, isFirst ? first : Completion {});
        isFirst = false;
        if ((id >= 501 && id <= 504) || id == 5001) {
            addQuroWithPopUp(cell, 1, quroId, nullptr);
            // Only the step from 1 to 2 is made here; other counts stay as they are.
            if (id == 5001 && _fluffyDountCount == 1)
                _fluffyDountCount = 2;
        } else if (id == 801) {
            ++_cottonCandyCount;
        } else if (id >= 4802 && id <= 4805) {
            if (placed)
                placed->setDangoManagerCell(cell);
            const int l = cell->getLeftIndex();
            const int r = cell->getRightIndex();
            QuroCell* partCell = id == 4802 ? findMatrix(l - 1, r)
                : id == 4803                ? findMatrix(l, r + 1)
                : id == 4804                ? findMatrix(l, r - 1)
                                            : findMatrix(l + 1, r);
            if (partCell)
                if (QuroBase* part = addPieceWithPopUp(partCell, 4806, 0, 0, nullptr))
                    part->setDangoManagerCell(cell);
            // One count for piece and part together, also when the part found no cell.
            ++_dangoCount;
        } else if (id == 5270) {
            ++_extendNeriameCount;
        }
    }
    std::weak_ptr<bool> alive = _alive;
    CommonUtil::delayCallFrames(
        this,
        [alive] {
            if (!alive.expired())
                PuzzleBoardHost::get().playSe(63);
        },
        10);
    // Cleared before fired is tested, so from here on a late completion runs next by itself.
    gate->placing = false;
    if (gate->fired && gate->next)
        gate->next();
}

// The search for a new anchor follows as soon as quroFill returns; it doesn't wait for the
// callback that posts the event.
void QuroMatrix::relocateBoss()
{
    std::weak_ptr<bool> alive = _alive;
    quroFill([alive] {
        if (!alive.expired())
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_BossMoveFillEnd");
    });
    // The first search turns down a place where the boss would cover a super piece; the second,
    // without a filter, accepts it.
    QuroCell* target = findMatrixRandom(
        [](QuroCell* c) { return c->isAddableBoss([](QuroCell* covered) { return !holdsSuperPiece(covered); }); });
    if (!target)
        target = findMatrixRandom([](QuroCell* c) { return c->isAddableBoss(nullptr); });
    if (!target || !_bossCell) {
        engine::log("QuroMatrix: the boss finds no place and stays");
        return;
    }
    // getBoss() reaches the boss through _bossCell, so the member has to follow the move, or the
    // board would look for the boss in its old cell.
    _bossCell->moveBossTo(target);
    _bossCell = target;
}
