// The fill guide of a press: arrows along the runs of cells that the refill after the previewed
// deletion will move pieces through, and the pieces that will move nudged.
#include "anim/Player.h"
#include "game/api/GimmickInfo.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"

#include <cstdio>

namespace {

using quroboard::isFree;

bool hasFixedGimmick(const QuroCell* cell)
{
    // One fixed object on either layer is enough to stop the walk.
    for (const QuroBase* o : { cell->getGimmickLayer(), cell->getFloorGimmick() })
        if (o && o->isFixed())
            return true;
    return false;
}

// A gimmick in the way of the refill walk: it neither moves nor lets pieces pass.
bool hasBlockingGimmick(const QuroCell* cell)
{
    // 101 is left out because the walk steps over it and counts it separately.
    const QuroBase* g = cell->getGimmickLayer();
    return g && g->getGimmickId() != 101 && !g->letsFillPass() && !GimmickInfo::isPropertyFlag8(g->getGimmickId());
}

} // namespace

// Calls into the stored pieces, so it has to run while they still exist. Emptying both lists makes
// a second call harmless.
void QuroMatrix::clearFillGuide()
{
    for (QuroBase* piece : _fillGuidePieces)
        piece->stopWobble();
    _fillGuidePieces.clear();
    for (anim::Player* arrow : _fillGuideArrows)
        arrow->removeFromParent();
    _fillGuideArrows.clear();
}

// Finds the runs first, then starts the wobble and places the arrows. It only appends to the two
// lists, so an earlier guide must be cleared before this is called again.
void QuroMatrix::playFillGuide()
{
    if (_fillGuideDisabled)
        return;
    const int d = PuzzleServices::turnDirection();
    const int wallSide = d != 0 ? QuroCell::LowerLeft : QuroCell::LowerRight;
    const char* letter = d == 0 ? "r" : "l";
    auto previewed = [this](QuroCell* c) { return _previewGroupInfo.contains(c); };
    // A cell counts as movable in one of two ways: outside the preview on an ordinary floor, or
    // inside it on a floor gimmick with flag 4. On an ordinary floor a previewed cell fails, since
    // its occupant is about to be deleted.
    auto movable = [&](QuroCell* c) {
        const QuroBase* top = c->getTopObject();
        if (!top || !GimmickInfo::isPropertyFlag8(top->getGimmickId()))
            return false;
        const QuroBase* floor = c->getFloorGimmick();
        const bool mustBeInPreview = floor && GimmickInfo::isPropertyFlag4(floor->getGimmickId());
        return previewed(c) == mustBeInPreview;
    };
    QuroCell* firstCell = nullptr;
    QuroGroup* firstGroup = nullptr;
    // With an empty preview both stay null, and the tapped case below cannot occur.
    if (DeleteQuroGroupInfo::Wave* wave = _previewGroupInfo.getWave(0); wave && !wave->empty()) {
        firstCell = wave->front().first;
        firstGroup = wave->front().second;
    }
    std::vector<std::pair<QuroCell*, QuroCell*>> runs;
    for (QuroCell* q : getCellList()) {
        if (!movable(q))
            continue;
        const QuroBase* qp = q->getQuro();
        // A piece with gimmick 11 or 21 may run into a goal cell; others stop before it.
        const bool strict = !(qp && (qp->getGimmickId() == 11 || qp->getGimmickId() == 21));
        // end is the cell the piece on q will reach. It advances one cell per place that becomes
        // free, so it can lag behind s, the cell being looked at.
        QuroCell* end = q;
        int skip = 0;
        bool tapped = false;
        for (QuroCell* s = q->getCellInRiseDirection(); s; s = s->getCellInRiseDirection()) {
            if (s->hasWall(wallSide, true) || hasBlockingGimmick(s) || hasFixedGimmick(s))
                break;
            const QuroBase* top = s->getTopObject();
            if (top && top->getGimmickId() == 101) {
                // Not yet part of the run: these cells count only if a free place follows. With
                // two of them before a free cell, skip is 2 and end later advances three cells at
                // once; if the walk stops first, end stays where it was.
                ++skip;
                continue;
            }
            if (s->getGoalPlayer() && (strict || tapped))
                break;
            const QuroBase* piece = s->getQuro();
            if (piece && (!previewed(s) || !isFree(piece) || !piece->isMovable())) {
                // A piece that will move on itself does not end an open run but adds no place
                // either. For q, free A, movable B, free C, end goes to A, waits at B, then goes
                // to B as C is counted. Next to q with nothing free between them it stops the
                // walk, and B gets a run of its own.
                if (movable(s) && (end != q || tapped))
                    continue;
                break;
            }
            if (s == firstCell && firstGroup && firstGroup->getSuperGimmickId() != 1 && piece
                && piece->getGimmickId() == 1) {
                // This cell adds no free place, but movable pieces behind it no longer stop the
                // walk, while a goal cell now does.
                tapped = true;
            } else {
                for (int k = 0; k <= skip && end; ++k)
                    end = end->getCellInRiseDirection();
                skip = 0;
                if (!end)
                    break;
            }
        }
        // No free place was found, so q starts no run.
        if (!end || end == q)
            continue;
        runs.emplace_back(q, end);
        // Pieces queued behind q follow it, including those whose own walk stopped at their
        // neighbour. Runs can share such pieces, so the list may hold one twice.
        for (QuroCell* c = q; c && movable(c); c = c->getCellInFallDirection()) {
            QuroBase* top = c->getTopObject();
            const QuroBase* floor = c->getFloorGimmick();
            if (top && top->getGimmickId() != 101 && !(floor && GimmickInfo::isPropertyFlag4(floor->getGimmickId())))
                _fillGuidePieces.push_back(top);
            // Tested after the piece is added: the cell with the wall still moves, those behind it
            // do not.
            if (c->hasWall(wallSide, true))
                break;
        }
    }
    for (QuroBase* piece : _fillGuidePieces)
        piece->startWobble();
    auto arrow = [this, letter](QuroCell* cell, int part) {
        anim::Player* player = anim::Player::create();
        if (!player)
            return;
        char name[48];
        std::snprintf(name, sizeof(name), "anm_guide_arrow/arrow_%s_%d", letter, part);
        player->setName(name);
        // An arrow whose data fails to load is still added and stored, so clearing the guide
        // removes it too.
        if (player->setData("ui_puzzle"))
            player->play(name, 0);
        player->setPosition(getPositionFromIndex(cell->getIndex()));
        addChild(player, cell->getLocalZOrder() + 100);
        _fillGuideArrows.push_back(player);
    };
    // Part 1 marks the start, 2 the cells between and 3 the end. A run over four cells gets 1, 2,
    // 2, 3; two neighbouring cells get only 1 and 3.
    for (const auto& [start, end] : runs) {
        arrow(start, 1);
        for (QuroCell* c = start->getCellInRiseDirection(); c && c != end; c = c->getCellInRiseDirection())
            arrow(c, 2);
        arrow(end, 3);
    }
}
