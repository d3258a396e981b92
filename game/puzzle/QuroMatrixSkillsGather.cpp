// Gather skills: pieces of one character swap, nearest first, into the cells around the
// centre's group. The board's data changes at the call; the step animations only show it.
#include "engine/core/CCClock.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <map>
#include <random>

namespace {

using quroboard::isFreeOrdinary;

// Shuffles in place. The seed is the clock in whole seconds, so equal lists shuffled within the
// same second come out in the same order.
void clockShuffle(std::vector<QuroCell*>& cells)
{
    std::mt19937 engine(static_cast<std::uint32_t>(engine::Clock::getInstance()->systemMilliseconds() / 1000));
    std::shuffle(cells.begin(), cells.end(), engine);
}

} // namespace

// Gathers the centre's own character. Without a cell or a piece the id passed on is -1.
void QuroMatrix::applySkillGatherSameQuro(QuroCell* cell, Callback cb, int count)
{
    const QuroBase* p = cell ? cell->getQuro() : nullptr;
    applySkillGatherQuro(cell, std::move(cb), count, p ? p->getQuroId() : -1);
}

// Gathers a character other than the centre's, drawn at random from those that appear in the
// stage. If none passes, the gather still runs with -1, so the skill begins and takes the callback
// as usual.
void QuroMatrix::applySkillGatherOtherQuro(QuroCell* cell, Callback cb, int count)
{
    const QuroBase* p = cell ? cell->getQuro() : nullptr;
    const int q = p ? p->getQuroId() : -1;
    StageInfo* stages = StageInfo::getInstance();
    std::vector<int32_t> ids = stages ? stages->getAppearQuroList() : std::vector<int32_t> {};
    int gathered = -1;
    // Each round either accepts an id or removes one entry, so the loop ends after at most as many
    // rounds as the list has entries. With ids 1, 2, 3 and a centre of 2, drawing 2 leaves 1 and 3
    // for the next round.
    while (!ids.empty() && cell) {
        const std::size_t at
            = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 2147483647)(engine::getPlayRandomEngine()))
            % ids.size();
        const int id = ids[at];
        if (id != q && checkSkillTargetGather(cell, q, id)) {
            gathered = id;
            break;
        }
        ids.erase(std::find(ids.begin(), ids.end(), id));
    }
    applySkillGatherQuro(cell, std::move(cb), count, gathered);
}

// Picks the centre itself, from the cells that pass checkSkillTargetGather, and returns it for the
// caller. A null centre is still passed on: the skill then begins with no candidates.
QuroCell* QuroMatrix::applySkillGatherQuroRandom(int quroId, Callback cb, int count)
{
    QuroCell* centre
        = findMatrixRandom([this, quroId](QuroCell* c) { return checkSkillTargetGather(c, quroId, quroId); });
    if (!centre)
        engine::log("QuroMatrix: gather skill without a centre; nothing moves");
    applySkillGatherQuro(centre, std::move(cb), count, quroId);
    return centre;
}

// Gathers free ordinary pieces of mixed characters, leaving out the centre's own. They are taken
// in shuffled order, not nearest first. The -1 means no character is exempt from being swapped
// out, as the gathered id would be.
void QuroMatrix::applySkillGatherRandomQuro(QuroCell* cell, Callback cb, int count)
{
    const QuroBase* p = cell ? cell->getQuro() : nullptr;
    const int q = p ? p->getQuroId() : -1;
    std::vector<QuroCell*> candidates
        = findMatrixList([q](QuroCell* c) { return isFreeOrdinary(c->getQuro()) && c->getQuro()->getQuroId() != q; });
    clockShuffle(candidates);
    applySkillGatherQuro(cell, std::move(cb), count, candidates, -1);
}

// Builds the candidate list for one character, then hands over to the overload that does the
// swaps. Pieces already connected to the centre are left out, since moving them would gain
// nothing.
void QuroMatrix::applySkillGatherQuro(QuroCell* cell, Callback cb, int count, int quroId)
{
    std::vector<QuroCell*> candidates;
    if (cell) {
        QuroGroup* group = QuroGroup::create();
        if (group) {
            // The centre joins the group by hand before the scan, which keeps it out of the
            // candidates below.
            group->addCell(cell);
            group->scanNeighbors(
                cell,
                [quroId](QuroCell* c) { return isFreeOrdinary(c->getQuro()) && c->getQuro()->isNormalQuro(quroId); },
                false);
        }
        candidates = findMatrixList([group, quroId](QuroCell* c) {
            return isFreeOrdinary(c->getQuro()) && c->getQuro()->isNormalQuro(quroId)
                && !(group && group->containsCell(c));
        });
        // Needed only when some candidates will be left over. The stable sort after it keeps the
        // shuffled order among equal distances, so ties are settled at random: C, A, B at
        // distances 3, 3, 2 become B, C, A, and a count of 2 then takes B and C.
        if (count < static_cast<int>(candidates.size()))
            clockShuffle(candidates);
        std::stable_sort(candidates.begin(), candidates.end(),
            [cell](const QuroCell* a, const QuroCell* b) { return cell->getHexDistance(a) < cell->getHexDistance(b); });
    }
    applySkillGatherQuro(cell, std::move(cb), count, candidates, quroId);
}

// Performs the swaps on the board at once and registers the animations that show them later.
// Candidates are tried in the order given. When the skill ends, the board is filled and
// checkGameEnd receives the screen's callback.
void QuroMatrix::applySkillGatherQuro(
    QuroCell* cell, Callback cb, int count, const std::vector<QuroCell*>& candidates, int quroId)
{
    std::weak_ptr<bool> alive = _alive;
    beginSkill([this, alive, cb] {
        if (alive.expired())
            return;
        quroFill([this, alive, cb] {
            if (!alive.expired())
                checkGameEnd(cb);
        });
    });
    std::vector<QuroBase*> moved;
    std::vector<QuroBase*> displaced;
    // Tells whether a cell may receive a gathered piece. It holds moved by reference, so pieces
    // placed earlier in the loop are seen: when the targets are fetched again, a cell already
    // filled is refused. An ordinary piece of the gathered character also keeps its place.
    auto targetTest = [&moved, quroId](QuroCell* c) {
        if (const QuroBase* p = c->getQuro(); p && p->getGimmickId() == 1)
            return std::find(moved.begin(), moved.end(), p) == moved.end() && p->getQuroId() != quroId
                && p->isSelectable(nullptr);
        return c->isEmpty();
    };
    std::vector<QuroCell*> targets;
    for (QuroCell* l : cell ? candidates : std::vector<QuroCell*> {}) {
        // The nearest targets are used up before more are fetched, so the cells fill outward from
        // the centre. No further target ends the gather, whatever the count.
        if (targets.empty()) {
            targets = cell->getNearestNeighborCell(targetTest);
            if (targets.empty())
                break;
        }
        auto nearest = std::min_element(targets.begin(), targets.end(),
            [l](const QuroCell* a, const QuroCell* b) { return l->getHexDistance(a) < l->getHexDistance(b); });
        QuroCell* m = *nearest;
        // A piece moves only if that brings it closer to the centre. From distance 3 it may go to
        // a target at 2; one already at 2 stays. The target is not used up and remains for the
        // next candidate.
        if (cell->getHexDistance(m) >= cell->getHexDistance(l))
            continue;
        targets.erase(nearest);
        QuroBase* t = l->getQuro();
        QuroBase* u = m->getQuro();
        // Both cells are emptied before either is filled, so no piece is set into a cell that
        // still holds the other. If the target was empty, the piece's old cell stays empty until
        // the fill at the end of the skill.
        l->setQuro(nullptr);
        m->setQuro(nullptr);
        m->setQuro(t);
        if (u)
            l->setQuro(u);
        moved.push_back(t);
        // A piece can be pushed aside more than once but is listed once, so that it gets a single
        // animation.
        if (u && std::find(displaced.begin(), displaced.end(), u) == displaced.end())
            displaced.push_back(u);
        if (static_cast<int>(moved.size()) >= count)
            break;
    }
    std::weak_ptr<bool> listenerAlive = _alive;
    listenPlaySkillEffect(
        [this, listenerAlive, cell, moved, displaced](int type, int subType, int) {
            if (type == 2) {
                if (QuroBase* centre = cell ? cell->getQuro() : nullptr)
                    centre->playActiveSkillAnime(111, subType, nullptr, 0, 0);
                for (QuroBase* p : moved)
                    p->playQuroStop();
                return;
            }
            if (type != 1) {
                playSkillAnimeCommon(type, moved);
                return;
            }
            // When nothing was swapped there is no animation to carry the finisher, so step 1 does
            // nothing and leaves the step unset.
            if (isSkillStepSet() || (moved.empty() && displaced.empty()))
                return;
            setSkillStep(2);
            // Just one animation gets the finisher: the last displaced piece if there are any,
            // because they start 15 frames later, otherwise the last moved one. With 3 moved and 2
            // displaced it is the second displaced.
            for (std::size_t i = 0; i < moved.size(); ++i)
                moved[i]->playActiveSkillAnime(
                    111, 0, i + 1 == moved.size() && displaced.empty() ? finisher() : Callback {}, 0, 20);
            PuzzleBoardHost::get().playSe(21);
            if (displaced.empty())
                return;
            CommonUtil::delayCallFrames(
                this,
                [this, listenerAlive, displaced, run = _skillRun] {
                    if (listenerAlive.expired() || run != _skillRun)
                        return;
                    for (std::size_t i = 0; i < displaced.size(); ++i)
                        displaced[i]->playActiveSkillAnime(
                            111, 0, i + 1 == displaced.size() ? finisher() : Callback {}, 0, 17);
                    PuzzleBoardHost::get().playSe(21);
                },
                15);
        },
        0);
    // The cells were swapped at the call, so only the positions of the pieces remain to be put
    // right.
    setSkillSubCallback([moved, displaced] {
        for (QuroBase* p : moved)
            p->resetPosition();
        for (QuroBase* p : displaced)
            p->resetPosition();
    });
}

// ---- move-front and move-back skills ------------------------------------------------------

void QuroMatrix::applySkillMoveFront(QuroCell* cell, Callback cb, int count)
{
    applySkillMoveAlong(cell, std::move(cb), count, true);
}

void QuroMatrix::applySkillMoveBack(QuroCell* cell, Callback cb, int count)
{
    applySkillMoveAlong(cell, std::move(cb), count, false);
}

// Walks the tapped piece and others of its character cell by cell as far as they can go, swapping
// with whatever stands in the way. The board changes at the call, and the listener then animates
// from the old places to the new ones.
void QuroMatrix::applySkillMoveAlong(QuroCell* cell, Callback cb, int count, bool front)
{
    std::weak_ptr<bool> alive = _alive;
    beginSkill([this, alive, cb] {
        if (!alive.expired())
            shuffleIfNoGroup(cb);
    });
    auto next = [front](const QuroCell* from, bool stopAtFirst) {
        return front ? from->findOtherQuroCellForward(stopAtFirst) : from->findOtherQuroCellBackward(stopAtFirst);
    };
    QuroBase* tapped = cell ? cell->getQuro() : nullptr;
    std::vector<QuroBase*> moved;
    std::vector<QuroBase*> displaced;
    std::map<QuroBase*, QuroCell*> origin;
    if (tapped) {
        const int q = tapped->getQuroId();
        // The others must be free and have somewhere to go, which next(c, false) asks without
        // moving them. The tapped piece is not tested here and is added below.
        std::vector<QuroCell*> cells = findMatrixList([cell, q, &next](QuroCell* c) {
            return c != cell && isFreeOrdinary(c->getQuro()) && c->getQuro()->isNormalQuro(q) && next(c, false);
        });
        const int bound = std::max(count, 0);
        if (bound < static_cast<int>(cells.size()))
            clockShuffle(cells);
        // Inserted after the shuffle, so the tapped piece is handled first and cannot be shuffled
        // out of the limit. The limit is therefore bound + 1: a count of 2 lets up to three pieces
        // move.
        cells.insert(cells.begin(), cell);
        // Pieces and their starting cells are recorded before the first swap, because a walk
        // changes which cell holds which piece.
        std::vector<QuroBase*> pieces;
        for (QuroCell* c : cells) {
            pieces.push_back(c->getQuro());
            origin[pieces.back()] = c;
        }
        for (QuroBase* p : pieces) {
            if (static_cast<int>(moved.size()) >= bound + 1)
                break;
            // The cell is asked for afresh, as an earlier piece's walk may have pushed this one
            // back.
            QuroCell* v = p->getCell();
            QuroCell* w = v ? next(v, true) : nullptr;
            // The guard ends a walk after 64 steps, so a path that led back into itself could not
            // hang the game.
            for (int guard = 0; w && guard < 64; ++guard) {
                QuroBase* b = w->getQuro()
                    ? w->getQuro()
                    : (w->getGimmickLayer() ? w->getGimmickLayer() : static_cast<QuroBase*>(w->getBoss()));
                if (QuroBase* wq = w->getQuro()) {
                    w->setQuro(nullptr);
                    v->setQuro(wq);
                } else {
                    // With no piece ahead, the gimmick layer changes places instead. If that is
                    // null too, the cell left behind simply ends up empty.
                    v->setQuro(nullptr);
                    QuroBase* g = w->getGimmickLayer();
                    w->setGimmick(nullptr);
                    v->setGimmick(g);
                }
                w->setQuro(p);
                // A piece that was pushed aside and now walks itself changes lists, and one that
                // has walked is not listed as displaced below. The lists stay disjoint, so no
                // piece is given two animations.
                displaced.erase(std::remove(displaced.begin(), displaced.end(), p), displaced.end());
                if (std::find(moved.begin(), moved.end(), p) == moved.end())
                    moved.push_back(p);
                if (b && std::find(displaced.begin(), displaced.end(), b) == displaced.end()
                    && std::find(moved.begin(), moved.end(), b) == moved.end())
                    displaced.push_back(b);
                v = w;
                w = next(w, true);
            }
        }
    }
    const bool byRight = PuzzleServices::turnDirection() == 0;
    // Sorts by the starting cells, since the pieces already sit in their new ones; the index used
    // depends on the turn direction. Every moved piece was recorded in origin, so the lookups add
    // no null entries.
    std::stable_sort(moved.begin(), moved.end(), [&origin, byRight](QuroBase* a, QuroBase* b) {
        return byRight ? origin[a]->getRightIndex() > origin[b]->getRightIndex()
                       : origin[a]->getLeftIndex() > origin[b]->getLeftIndex();
    });
    const int kind = front ? 101 : 102;
    listenPlaySkillEffect(
        [this, moved, displaced, kind, front](int type, int, int) {
            if (type != 1) {
                playSkillAnimeCommon(type, moved);
                return;
            }
            if (isSkillStepSet() || moved.empty())
                return;
            if (front)
                for (QuroCell* c : getCellList())
                    c->stopSelectableGuide(nullptr);
            setSkillStep(2);
            // The last moved piece in sorted order ends the skill. The displaced ones slide back
            // over 10 frames without a callback, so nothing waits for them.
            for (std::size_t i = 0; i < moved.size(); ++i)
                moved[i]->playActiveSkillAnime(kind, 0, i + 1 == moved.size() ? finisher() : Callback {}, 0, 18);
            for (QuroBase* o : displaced)
                o->moveToCellInFrames(nullptr, 10);
            PuzzleBoardHost::get().playSe(20);
        },
        0);
    setSkillSubCallback([moved, displaced] {
        for (QuroBase* p : moved)
            p->resetPosition();
        for (QuroBase* p : displaced)
            p->resetPosition();
    });
}
