// Character change skills: the targets carry the character they turn into (their sub-state)
// from the call; the skill animation applies it, or the end step does when step 1 never came.
#include "engine/core/CCClock.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <map>
#include <random>

namespace {

using quroboard::isFreeOrdinary;
using quroboard::keepRandom;

// A sub-state of -1 means that no change is pending. Resetting it makes a second call harmless,
// and the piece keeps its gimmick.
void applyPending(const std::vector<QuroBase*>& pieces)
{
    for (QuroBase* p : pieces)
        if (p->getQuroSubState() != -1) {
            p->setQuroAndGimmickId(p->getQuroSubState(), p->getGimmickId());
            p->setQuroSubState(-1);
        }
}

} // namespace

// The targets must already carry their new character. The run starts in step 0, so an end step
// that comes before step 1 applies the changes directly.
void QuroMatrix::listenChangeSkill(const std::vector<QuroBase*>& targets, int kind)
{
    listenPlaySkillEffect(
        [this, targets, kind](int type, int, int) {
            if (type != 1) {
                playSkillAnimeCommon(type, targets);
                return;
            }
            if (targets.empty())
                return;
            // A gap of 0 starts all targets together. The last in the list carries the finisher.
            playStaggeredSkill(targets, kind, 0, 0);
            PuzzleBoardHost::get().playSe(65);
        },
        0);
    setSkillSubCallback([targets] { applyPending(targets); });
}

// Turns pieces of the most common other character into quroId. The caller's callback goes through
// shuffleIfNoGroup, so the board is checked after the change and before the caller goes on.
void QuroMatrix::applySkillChangeMostQuro(int quroId, Callback cb, int count)
{
    std::weak_ptr<bool> alive = _alive;
    beginSkill([this, alive, cb] {
        if (!alive.expired())
            shuffleIfNoGroup(cb);
    });
    std::map<int, int> counts;
    for (QuroCell* cell : getCellList())
        if (QuroBase* p = cell->getQuro(); isFreeOrdinary(p) && p->getQuroId() != quroId)
            ++counts[p->getQuroId()];
    // Collects the characters that share the highest count. With counts 2:4, 5:6 and 7:6, the list
    // goes from [2] to [5] to [5, 7]. The map runs in ascending id order, so the same random draw
    // picks the same character: a draw of 9 gives 9 % 2 = 1, which is 7.
    std::vector<int> tied;
    int best = 0;
    for (const auto& [id, n] : counts) {
        if (n > best) {
            best = n;
            tied.assign(1, id);
        } else if (n == best) {
            tied.push_back(id);
        }
    }
    std::vector<QuroBase*> targets;
    if (tied.empty()) {
        engine::log("QuroMatrix: change-most skill without another character; nothing changes");
    } else {
        const int picked = tied[static_cast<std::size_t>(
                                    std::uniform_int_distribution<int>(0, 2147483647)(engine::getPlayRandomEngine()))
            % tied.size()];
        for (QuroCell* cell : getCellList())
            if (QuroBase* p = cell->getQuro(); isFreeOrdinary(p) && p->getQuroId() == picked)
                targets.push_back(p);
        keepRandom(targets, count);
    }
    for (QuroBase* p : targets)
        p->setQuroSubState(quroId);
    listenChangeSkill(targets, 201);
}

// Turns ordinary neighbors of the quroId pieces into quroId and returns their cells, known at the
// call before any piece changes. The groups are scanned again before cb runs, so the caller sees
// them with the new characters.
std::vector<QuroCell*> QuroMatrix::applySkillIncrease(int quroId, Callback cb, int count)
{
    std::weak_ptr<bool> alive = _alive;
    beginSkill([this, alive, cb] {
        if (alive.expired())
            return;
        scanQuroGroupList();
        if (cb)
            cb();
    });
    std::vector<QuroBase*> sources = findFreeNormalQuro(quroId);
    std::vector<QuroBase*> targets;
    // A neighbor can touch several sources. The find keeps it in the list once, so it has one
    // chance in the cut to count and is animated once.
    for (QuroBase* s : sources)
        for (QuroCell* n : s->getCell()->getAroundCellList([](QuroCell*) { return true; }, true))
            if (QuroBase* p = n->getQuro(); isFreeOrdinary(p) && p->getQuroId() != quroId
                && std::find(targets.begin(), targets.end(), p) == targets.end())
                targets.push_back(p);
    keepRandom(targets, count);
    std::vector<QuroCell*> cells;
    for (QuroBase* p : targets) {
        p->setQuroSubState(quroId);
        cells.push_back(p->getCell());
    }
    listenPlaySkillEffect(
        [this, sources, targets](int type, int, int) {
            // Types 22 and 23 also act on the sources, which the shared steps do not know: 23
            // shows them pushed while the targets stop, and 22 stops them.
            if (type == 23) {
                for (QuroBase* s : sources)
                    s->playQuroPushed();
                playSkillAnimeCommon(23, targets);
            } else if (type == 22) {
                playSkillAnimeCommon(22, sources);
            } else if (type == 1) {
                if (targets.empty())
                    return;
                playStaggeredSkill(targets, 203, 0, 0);
                PuzzleBoardHost::get().playSe(65);
            } else {
                playSkillAnimeCommon(type, targets);
            }
        },
        0);
    setSkillSubCallback([targets] { applyPending(targets); });
    return cells;
}

// No piece changes here: the fill setting is stored at once, and a negative count becomes 0. The
// number sent at the end is read at that moment, not copied from count.
void QuroMatrix::applySkillFillQuroFix(int quroId, const Callback& cb, int count)
{
    setFillFix(quroId, std::max(count, 0));
    beginSkill([this, cb] {
        EventManager::dispatchPlaySkillFillQuroFixNumEvent(_fillFixQuroId, getFillFixCount(), false);
        if (cb)
            cb();
    });
    // Step 1 has no effect of its own here, and with no pieces the run simply waits for the end
    // step.
    listenPlaySkillEffect([this](int type, int, int) { playSkillAnimeCommon(type, std::vector<QuroBase*> {}); }, 1);
}

// Spreads the character of the piece on cell along a chain of other characters. The returned chain
// starts with cell itself, which keeps its character. Without a piece there the chain is empty,
// and the end step still completes the run.
std::vector<QuroCell*> QuroMatrix::applySkillChangeChain(QuroCell* cell, Callback cb, int count)
{
    std::weak_ptr<bool> alive = _alive;
    beginSkill([this, alive, cb] {
        if (alive.expired())
            return;
        scanQuroGroupList();
        if (cb)
            cb();
    });
    QuroBase* start = cell ? cell->getQuro() : nullptr;
    std::vector<QuroCell*> chain;
    std::vector<QuroBase*> pieces;
    if (!start) {
        engine::log("QuroMatrix: change-chain skill without a start piece; nothing changes");
    } else {
        const int h = start->getQuroId();
        // One more than count, because the start cell is part of the chain: count 4 asks for 5
        // cells. Clamping to the board size first also keeps the + 1 from overflowing.
        const int length = std::clamp(count, 0, static_cast<int>(getCellList().size())) + 1;
        chain = cell->getChainCellList(
            [h](QuroCell* c) { return isFreeOrdinary(c->getQuro()) && c->getQuro()->getQuroId() != h; }, length);
        // The start has character h and so fails the filter itself. The code below relies on it
        // being first, so it is put there if the search left it out.
        if (chain.empty() || chain.front() != cell)
            chain.insert(chain.begin(), cell);
        for (QuroCell* c : chain)
            if (QuroBase* p = c->getQuro())
                pieces.push_back(p);
        for (std::size_t i = 1; i < pieces.size(); ++i)
            pieces[i]->setQuroSubState(h);
    }
    // Leaves out the start. The size check avoids stepping past the end when there are no pieces.
    const std::vector<QuroBase*> changed(pieces.size() > 1 ? pieces.begin() + 1 : pieces.end(), pieces.end());
    listenPlaySkillEffect(
        [this, pieces](int type, int subType, int step) {
            if (type == 21 || type == 31) {
                playSkillAnimeCommon(type, pieces.empty() ? pieces : std::vector<QuroBase*> { pieces.front() });
                return;
            }
            if (type != 1) {
                playSkillAnimeCommon(type, pieces);
                return;
            }
            if (pieces.empty())
                return;
            for (QuroCell* c : getCellList())
                c->stopSelectableGuide(nullptr);
            // Only a changed piece carries the finisher. With the start alone, step 2 would leave
            // the run waiting for a completion that never comes.
            if (pieces.size() > 1)
                _skillStep = 2;
            std::weak_ptr<bool> stillAlive = _alive;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // With step 6 the start plays at 0 and the changed pieces at 6, 12 and so on, each
                // with its sound at the same delay.
                const int delay = static_cast<int>(i) * step;
                if (i == 0) {
                    pieces[i]->playActiveSkillAnime(202, -1, nullptr, delay, 0);
                    continue;
                }
                Callback done;
                if (i + 1 == pieces.size())
                    done = finisher();
                pieces[i]->playActiveSkillAnime(202, subType, done, delay, 0);
                CommonUtil::delayCallFrames(
                    this,
                    [stillAlive] {
                        if (!stillAlive.expired())
                            PuzzleBoardHost::get().playSe(65);
                    },
                    delay);
            }
        },
        0);
    setSkillSubCallback([changed] { applyPending(changed); });
    return chain;
}

// quroId only helps to choose the start cell; the chain takes the character of the piece found
// there.
std::vector<QuroCell*> QuroMatrix::applySkillChangeChainRandom(int quroId, Callback cb, int count)
{
    QuroCell* cell = findMatrixRandom([this, quroId](QuroCell* c) { return checkSkillTargetChangeChain(c, quroId); });
    return applySkillChangeChain(cell, std::move(cb), count);
}
