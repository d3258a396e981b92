// QuroGroup's super-piece combinations: touching super pieces merge into the tapped one in three
// phases (turn and delete effects, moves into the tapped cell, removal), and earn a bonus.
#include "game/api/GimmickInfo.h"
#include "game/master/SuperquroBossFactorMast.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// Shared by every group; held only to count, never while a continuation runs.
std::mutex& combiMutex()
{
    static std::mutex mutex;
    return mutex;
}

int factorOf(int gimmickId)
{
    // A kind without a row, or a missing table, contributes 0 to the bonus.
    const GimmickInfo* gimmicks = GimmickInfo::getInstance();
    const SuperquroBossFactorMast* row = gimmicks ? gimmicks->getGimmickValue(gimmickId) : nullptr;
    return row ? row->factor : 0;
}

} // namespace

int QuroGroup::getSuperQuroCombiBonus()
{
    // Every member piece adds its factor, then the switch takes off the pair that the type stands
    // for, so the bonus pays for the surplus. Three 10001 pieces of factor f give type 30002 and
    // 3f - 2f = f. The sum is 64 bits wide and is clamped only at the end.
    long long sum = 0;
    for (QuroCell* cell : _memberCells)
        if (const QuroBase* p = cell->getQuro())
            sum += factorOf(p->getGimmickId());
    switch (getSuperQuroCombiType()) {
    case 30001:
        sum -= 2LL * factorOf(10002);
        break;
    case 30002:
        sum -= 2LL * factorOf(10001);
        break;
    case 30003:
        sum -= static_cast<long long>(factorOf(10001)) + factorOf(10002);
        break;
    case 30005:
        sum -= static_cast<long long>(factorOf(20000)) + factorOf(10001);
        break;
    case 30006:
        sum -= 2LL * factorOf(20000);
        break;
    // Both outcomes of a tie subtract the same amount, so the draw cannot change the bonus, though
    // it still advances the random engine.
    case 30007:
    case 30008:
        sum -= static_cast<long long>(factorOf(20000)) + factorOf(10002);
        break;
    default:
        break;
    }
    return static_cast<int>(std::clamp<long long>(sum, -2147483647LL, 2147483647LL));
}

void QuroGroup::changeSuperQuroCombi(std::function<void(int)> onDone, QuroCell* tapped)
{
    // Kept in the member until the last phase, which moves it out before calling it.
    _onCombiChanged = std::move(onDone);
    const int kind = getSuperQuroCombiType();
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    switch (kind) {
    case 30001:
        host.playSe(69);
        break;
    case 30002:
        host.playSe(71);
        break;
    case 30003:
        host.playSe(70);
        break;
    case 30006:
        host.playSe(72);
        break;
    default:
        break;
    }
    // The phase lambdas hold a plain this pointer, so the group keeps itself alive until the
    // release in the last phase.
    retain();
    const std::size_t members = _memberCells.size();
    // Counts one completion; the phase's end runs once, outside the lock, at equality.
    auto phaseCompletion = [this, members](std::function<void()> next) {
        // Shared by all copies of one phase's completion, so the next phase starts at most once
        // even if the count reaches the member number again.
        auto fired = std::make_shared<bool>(false);
        return [this, members, next = std::move(next), fired] {
            bool done = false;
            {
                std::lock_guard<std::mutex> lock(combiMutex());
                ++_completedCount;
                done = static_cast<std::size_t>(_completedCount) == members && !*fired;
                if (done)
                    *fired = true;
            }
            if (done)
                next();
        };
    };
    auto third = [this, tapped] {
        for (QuroCell* x : std::vector<QuroCell*>(_memberCells))
            if (x != tapped)
                if (QuroBase* p = x->getQuro())
                    p->removeFromBoard();
        // Everything still needed is copied to locals first, because release() may destroy the
        // group. The callback runs last and may therefore start new work on the board.
        std::function<void(int)> done = std::move(_onCombiChanged);
        _onCombiChanged = nullptr;
        const int rainbow = _rainbowQuroId;
        release();
        if (done)
            done(rainbow);
    };
    auto second = [this, tapped, phaseCompletion, third] {
        PuzzleBoardHost::get().playSe(20);
        // The count restarts for this phase and must be reset before the loop, since completions
        // can arrive while it is still running.
        _completedCount = 0;
        auto completion = phaseCompletion(third);
        for (QuroCell* x : std::vector<QuroCell*>(_memberCells)) {
            QuroBase* p = x->getQuro();
            if (!p) {
                completion();
                continue;
            }
            if (x == tapped) {
                // The tapped piece overrides the majority: one 20000, two 10002 and one 10003 give
                // 30007, but tapping the 10003 makes it 30008. If the tapped piece is the 20000,
                // the type stands as returned.
                const int k = getSuperQuroCombiType();
                int to = k;
                if (k == 30007 || k == 30008) {
                    const int own = p->getGimmickId();
                    if (own == 10003)
                        to = 30008;
                    else if (own == 10002)
                        to = 30007;
                }
                piecemotion::changeQuroAfter(p, completion, to);
            } else {
                QuroBase* f = x->getFloorGimmick();
                // Example with three members, one of them with a selectable floor: the count
                // starts at 0, drops to -1, and four completions bring it to 3. The decrement has
                // to come before the move and the floor's deletion, or the phase could end one
                // completion early.
                const bool floorGoes = f && f->isSelectable(nullptr);
                if (floorGoes) {
                    // The floor's deletion completes too: the cell still counts once.
                    std::lock_guard<std::mutex> lock(combiMutex());
                    --_completedCount;
                }
                piecemotion::moveForDelete(p, tapped ? tapped->getIndex() : x->getIndex(), completion);
                if (floorGoes)
                    f->deleteGimmick(completion, 0);
            }
        }
    };
    _completedCount = 0;
    auto completion = phaseCompletion(second);
    // Walks a copy, because the last completion may come inside the loop and start the next phase
    // at once.
    for (QuroCell* x : std::vector<QuroCell*>(_memberCells)) {
        QuroBase* p = x->getQuro();
        if (!p) {
            completion();
        } else if (x == tapped) {
            piecemotion::changeQuroBefore(p, completion, 20);
        } else {
            piecemotion::playDeleteEffect(p, completion, 0);
            const engine::Vec2 at = p->getBodyPosition();
            EventManager::dispatchDeleteMissionEvent(p->getGimmickId(), p->getQuroId(), p->getBossId(), at, true);
        }
    }
}
