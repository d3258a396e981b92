// Move-away skills: the chosen pieces slide off the board one after another; when the last
// has gone the board refills and runs the turn cycle before the screen's callback.
#include "engine/core/CCClock.h"
#include "engine/core/CCLog.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <memory>
#include <random>

namespace {

using quroboard::isFreeOrdinary;
using quroboard::keepRandom;

} // namespace

// Runs when a move-away skill has ended: the guides are stopped, the gaps filled, and the screen's
// callback goes to checkGameEnd only once the fill is done.
void QuroMatrix::applySkillMoveAwayCallback(const Callback& cb)
{
    for (QuroCell* cell : getCellList())
        cell->stopSelectableGuide(nullptr);
    std::weak_ptr<bool> alive = _alive;
    quroFill([this, alive, cb] {
        if (!alive.expired())
            checkGameEnd(cb);
    });
}

// Called for each piece whose slide has ended. An ordinary piece is just taken off the board; the
// last one also ends the skill.
void QuroMatrix::onCompleteSkillMoveAway(QuroBase* piece, bool isLast)
{
    // The ending runs on the next frame; the piece is kept until then, the board may be gone.
    piece->retain();
    std::weak_ptr<bool> alive = _alive;
    CommonUtil::delayCallFrames(
        this,
        [this, alive, piece, isLast] {
            if (!alive.expired()) {
                if (!isLast) {
                    piece->removeFromBoard();
                } else {
                    // The piece leaves its cell before the skill ends, because ending it starts
                    // the fill and the cell has to be free by then. Its node is removed only
                    // afterwards.
                    piece->detachFromCell();
                    finishSkillAnime();
                    piece->removeFromParent();
                }
            }
            // Outside the alive check, so the retain above is balanced even when the board has
            // gone.
            piece->release();
        },
        1);
}

// Shared by the four move-away skills, whose kind is both the animation number and the choice of
// timing. Pieces leave in the order given, so the caller's sorting decides what the player sees.
void QuroMatrix::listenMoveAway(const std::vector<QuroBase*>& pieces, int kind, QuroBase* tapped)
{
    std::weak_ptr<bool> alive = _alive;
    listenPlaySkillEffect(
        [this, alive, pieces, kind, tapped](int type, int, int step) {
            // In the chain skill the tapped piece is not among the pieces that leave, so these two
            // steps are played on it separately.
            if (kind == 304 && (type == 21 || type == 31)) {
                playSkillAnimeCommon(type, tapped ? std::vector<QuroBase*> { tapped } : std::vector<QuroBase*> {});
                return;
            }
            if (type != 1) {
                playSkillAnimeCommon(type, pieces);
                return;
            }
            if (isSkillStepSet() || pieces.empty())
                return;
            int delay = 0;
            float lastX = pieces.front()->getBodyPosition().x;
            // Pieces of one column leave together and end in no set order: the ending waits for
            // whichever goes last.
            auto remaining = std::make_shared<std::size_t>(pieces.size());
            setSkillStep(2);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                QuroBase* p = pieces[i];
                // Kind 302 delays by column: the delay grows only when the whole-number part of x
                // changes. With a step of 5, pieces at x 10.2, 10.8 and 42.0 start at 0, 0 and 5.
                // The other kinds add the step after each piece, giving 0, 5 and 10.
                if (kind == 302) {
                    const float x = p->getBodyPosition().x;
                    if (static_cast<int>(x) != static_cast<int>(lastX))
                        delay += step;
                    lastX = x;
                }
                p->playActiveSkillAnime(
                    kind, 0,
                    [this, alive, p, remaining, run = _skillRun] {
                        const bool last = --*remaining == 0;
                        // A run that ended early (another skill started) only clears its piece.
                        if (!alive.expired())
                            onCompleteSkillMoveAway(p, last && run == _skillRun);
                    },
                    delay, 0);
                if (kind == 302) {
                    PuzzleBoardHost::get().playSe(21);
                } else {
                    CommonUtil::delayCallFrames(
                        this,
                        [alive] {
                            if (!alive.expired())
                                PuzzleBoardHost::get().playSe(21);
                        },
                        delay);
                    delay += step;
                }
            }
        },
        0);
    // The sub callback takes the pieces off the board directly, with no slide.
    setSkillSubCallback([pieces] {
        for (QuroBase* p : pieces)
            p->removeFromBoard();
    });
}

void QuroMatrix::beginMoveAway(const Callback& cb)
{
    std::weak_ptr<bool> alive = _alive;
    beginSkill([this, alive, cb] {
        if (!alive.expired())
            applySkillMoveAwayCallback(cb);
    });
}

void QuroMatrix::applySkillMoveAway(QuroCell* cell, const Callback& cb, int count)
{
    beginMoveAway(cb);
    QuroBase* tapped = cell ? cell->getQuro() : nullptr;
    std::vector<QuroBase*> pieces;
    if (tapped) {
        const int q = tapped->getQuroId();
        for (QuroCell* c : getCellList())
            if (QuroBase* p = c->getQuro(); c != cell && isFreeOrdinary(p) && p->isNormalQuro(q))
                pieces.push_back(p);
        // Only the others are cut down to count; the tapped piece is added afterwards and so
        // always goes.
        keepRandom(pieces, count);
        pieces.push_back(tapped);
        sortQuroLeftToRight(pieces);
    }
    listenMoveAway(pieces, 301, tapped);
}

void QuroMatrix::applySkillMoveAwayNeighbor(QuroCell* cell, const Callback& cb, int count)
{
    beginMoveAway(cb);
    std::vector<QuroBase*> pieces;
    if (cell && cell->getQuro()) {
        // One more than the clamped count, to make room for the centre: a count of 3 asks for a
        // region of 4.
        const int size = std::clamp(count, 0, static_cast<int>(getCellList().size())) + 1;
        std::vector<QuroCell*> region
            = cell->getNearCellList([](QuroCell* c) { return isFreeOrdinary(c->getQuro()); }, size);
        // The centre can be missing, for instance when it fails the filter, yet it has to leave
        // with its neighbours.
        if (std::find(region.begin(), region.end(), cell) == region.end())
            region.insert(region.begin(), cell);
        for (QuroCell* c : region)
            if (QuroBase* p = c->getQuro())
                pieces.push_back(p);
        // Sorting by x brings pieces of one column together, which the column timing of kind 302
        // relies on: it compares each piece only with the one before.
        std::stable_sort(pieces.begin(), pieces.end(),
            [](const QuroBase* a, const QuroBase* b) { return a->getBodyPosition().x < b->getBodyPosition().x; });
    }
    listenMoveAway(pieces, 302, cell ? cell->getQuro() : nullptr);
}

std::vector<QuroCell*> QuroMatrix::applySkillMoveAwayExcept(int quroId, const Callback& cb, int count)
{
    beginMoveAway(cb);
    std::vector<QuroBase*> pieces;
    for (QuroCell* c : getCellList())
        if (QuroBase* p = c->getQuro(); isFreeOrdinary(p) && p->getQuroId() != quroId)
            pieces.push_back(p);
    keepRandom(pieces, count);
    sortQuroLeftToRight(pieces);
    // The cells are read now, while the pieces still sit in them, and returned in the same
    // left-to-right order.
    std::vector<QuroCell*> cells;
    for (QuroBase* p : pieces)
        cells.push_back(p->getCell());
    listenMoveAway(pieces, 303, nullptr);
    return cells;
}

// Sends off the pieces chained to the cell, in chain order, and returns their cells. The tapped
// piece itself stays on the board.
std::vector<QuroCell*> QuroMatrix::applySkillMoveAwayChain(QuroCell* cell, const Callback& cb, int count)
{
    beginMoveAway(cb);
    std::vector<QuroCell*> cells;
    std::vector<QuroBase*> pieces;
    if (cell) {
        const int length = std::clamp(count, 0, static_cast<int>(getCellList().size())) + 1;
        cells
            = cell->getChainCellList([cell](QuroCell* c) { return c != cell && isFreeOrdinary(c->getQuro()); }, length);
        // The length counted the starting cell, so it is dropped here if the chain contains it; a
        // count of 3 asks for 4 and leaves up to 3.
        cells.erase(std::remove(cells.begin(), cells.end(), cell), cells.end());
        for (QuroCell* c : cells)
            pieces.push_back(c->getQuro());
    }
    listenMoveAway(pieces, 304, cell ? cell->getQuro() : nullptr);
    return cells;
}
