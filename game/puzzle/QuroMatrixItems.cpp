// The in-play items: the handbell empties a cell layer by layer, the snow tambourine turns its
// target into a blast piece, the rainbow drum takes every piece of the target's character. Each
// ends in the deletion pipeline or the turn cycle with the screen's callback as continuation.
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/PiecePlayer.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>

namespace {

using quroboard::isSuperKind;

// Kinds the handbell sends to deleteQuroGroup as a group of one, instead of hitting the layers of
// the cell one by one. The ranges have gaps: 2109 and 2112 belong, 2110 and 2111 do not.
bool isDirectKind(int id)
{
    return isSuperKind(id) || id == 1001 || id == 1011 || id == 1101 || id == 2301 || id == 3101
        || (id >= 3201 && id <= 3204) || (id >= 2102 && id <= 2109) || (id >= 2112 && id <= 2119);
}

// An object with this property takes no hit from the handbell: applyHandbellToGimmick() passes
// over it, and as a floor it adds nothing to the score.
bool hasFlag6(const QuroBase* o)
{
    return GimmickInfo::isPropertyFlag6(o->getGimmickId());
}

using quroboard::kindInRange;

bool isBoosted(const QuroBase* o)
{
    return o->getScoreUpQuroId() != -1;
}

// Without player data the score is 0, so callers need no check of their own.
int stageScore(int quroId)
{
    const PlayerData* player = PlayerInfo::getPlayerData();
    return player ? player->getQuroScoreInStage(quroId, true) : 0;
}

} // namespace

// Takes one of three ways: kinds 11 and 21 only have their floor hit, direct kinds go to
// deleteQuroGroup, and for the rest each layer reacts and is counted. Whichever is taken, the
// callback has to come in the end, so the early exits run the follow-up too.
void QuroMatrix::applyItemHandbell(QuroBase* target, Callback callback)
{
    // Kept in a member because the reactions end at different times, and the last one to finish
    // starts runItemFollowUp(), which takes it from here.
    _itemCallback = std::move(callback);
    QuroCell* cell = target ? target->getCell() : nullptr;
    if (!cell) {
        engine::log("QuroMatrix: handbell without a target on the board");
        runItemFollowUp();
        return;
    }
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    QuroBase* floor = cell->getFloorGimmick();
    const int id = target->getGimmickId();
    // Reactions can call back after the board is destroyed. The weak pointer tells them so before
    // they touch this.
    std::weak_ptr<bool> alive = _alive;
    Callback step = [this, alive] {
        if (!alive.expired())
            onHandbellStepDone();
    };

    // The piece itself stays on the board here; without a floor under it there is nothing to hit.
    if (id == 11 || id == 21) {
        if (!floor) {
            runItemFollowUp();
            return;
        }
        const int base = target->getScore();
        if (TurnResultLog* log = TurnResultLog::getInstance())
            log->addItemTurn(floor->getGimmickId(), target->getQuroId(), isBoosted(target), base);
        host.playAllsScoreAnime(base, target->getBodyPosition());
        // One unit holds the count while the reactions start: one that calls back at once
        // must not run the follow-up before the others have started.
        _handbellPendingCount = 2;
        floor->deleteGimmick(step, 0);
        if (GimmickInfo::isPropertyFlag4(floor->getGimmickId()))
            if (auto* quro = dynamic_cast<Quro*>(target)) {
                ++_handbellPendingCount;
                quro->playReleaseDounut(step, 0);
            }
        onHandbellStepDone();
        return;
    }

    // A floor of 502 to 504 sends even a direct kind down the layered way below, where only that
    // floor is hit.
    if (!kindInRange(floor, 502, 504) && isDirectKind(id)) {
        Callback done = _itemCallback;
        // With no floor, or when the piece can be selected, it goes at once. Otherwise the floor
        // has to react first and the piece is deleted from that reaction's callback.
        if (!floor || target->isSelectable(nullptr)) {
            deleteQuroGroup(std::vector<QuroBase*> { target }, done, false);
            markItemTurn();
            return;
        }
        // While the turn direction is not 0, the kinds 10002 and 10003 change places before the
        // piece is set off.
        if (PuzzleServices::turnDirection() != 0) {
            if (id == 10002)
                target->replaceGimmickId(10003);
            else if (id == 10003)
                target->replaceGimmickId(10002);
        }
        // A fixed floor shields the piece: nothing is deleted and only the follow-up runs.
        if (hasFlag6(floor)) {
            runItemFollowUp();
            return;
        }
        // Read now: the floor may be gone when its reaction calls back.
        const int floorId = floor->getGimmickId();
        const int floorQuroId = floor->getQuroId();
        floor->deleteGimmick(
            [this, alive, target, done, floorId, floorQuroId] {
                if (alive.expired())
                    return;
                deleteQuroGroup(std::vector<QuroBase*> { target }, done, false);
                markItemTurn();
                if (TurnResultLog* log = TurnResultLog::getInstance())
                    log->addItemEntry(floorId, floorQuroId, 0);
            },
            0);
        return;
    }

    QuroBase* layer = cell->getGimmickLayer();
    const bool agar = kindInRange(floor, 3601, 3603);
    const bool doughnut = kindInRange(floor, 502, 504);
    const bool colourful = kindInRange(layer, 5160, 5170);
    const bool numberJelly = kindInRange(floor, 5261, 5269);
    // The target may itself be the floor; it must not then score a second time as the floor
    // beneath.
    const bool floorHit
        = floor && floor != target && !hasFlag6(floor) && (!numberJelly || floor->isSelectable(nullptr));
    // s is the score of the target and b that of the floor. A piece of kind 1 uses its own score
    // and its stage score; another kind gives 50, so with a floor hit 50 + 50 = 100 is shown. On a
    // 3601 to 3603 or 502 to 504 floor s stays 0 and 50 is shown. With a boss cell both stay 0 and
    // no score is played.
    int s = 0;
    int b = 0;
    if (!_bossCell) {
        if (!agar && !doughnut) {
            s = id == 1 ? target->getScore() : 50;
            b = id == 1 ? stageScore(target->getQuroId()) : 50;
            host.playAllsScoreAnime(s + (floorHit ? b : 0), target->getBodyPosition());
        } else {
            b = 50;
            host.playAllsScoreAnime(50, target->getBodyPosition());
        }
    }
    if (TurnResultLog* log = TurnResultLog::getInstance()) {
        // The record is dropped while a tutorial plays; its floor entry must not land on another.
        const std::size_t before = log->getTurnRecords().size();
        log->addItemTurn(id, target->getQuroId(), isBoosted(target), s);
        if (floorHit && log->getTurnRecords().size() > before)
            log->addItemEntry(floor->getGimmickId(), floor->getQuroId(), b);
    }
    // The first unit belongs to this method itself, so a reaction that ends at once cannot bring
    // the count to 0 while others are still to be started.
    _handbellPendingCount = 1;
    // For these three cases the piece and the layer are spared and the hit goes to the floor
    // alone.
    if (!agar && !doughnut && !colourful) {
        // The dango's head goes with its last ball; asked before the ball starts reacting.
        QuroBase* head = nullptr;
        if (kindInRange(layer, 4806, 4808) && layer->getDangoCount() == 1)
            if (QuroCell* manager = layer->getDangoManagerCell())
                if (QuroBase* h = manager->getGimmickLayer(); h && !hasFlag6(h))
                    head = h;
        if (QuroBase* piece = cell->getQuro()) {
            ++_handbellPendingCount;
            piecemotion::deleteFromCell(piece, step, 0, false, 3);
        }
        applyHandbellToGimmick(layer);
        // The layer has just been hit; a head that is the same object must not be hit again.
        if (head && head != layer) {
            ++_handbellPendingCount;
            head->deleteGimmick(step, 0);
        }
    }
    applyHandbellToGimmick(floor);
    // Releases the holding unit; when nothing reacted (every layer fixed) the follow-up runs now.
    onHandbellStepDone();
}

// Adds one unit to the pending count for an object that will react and gives it back when the
// reaction ends. Null and fixed objects add none, so they cannot hold up the follow-up.
void QuroMatrix::applyHandbellToGimmick(QuroBase* gimmick)
{
    if (!gimmick || hasFlag6(gimmick))
        return;
    // Raised before the reaction starts, as its callback may come during the call.
    ++_handbellPendingCount;
    std::weak_ptr<bool> alive = _alive;
    // Only a rocket is read after its hit: it never leaves its cell, other kinds may be gone.
    const bool rocket = kindInRange(gimmick, 2701, 2706);
    gimmick->deleteGimmick(
        [this, alive, gimmick, rocket] {
            if (alive.expired())
                return;
            // A rocket with no launches left to count is fired through the deletion pipeline. Its
            // unit is given back only when that ends, so the board does not refill under it.
            if (rocket && gimmick->getLaunchCount() == 0) {
                gimmick->setLaunchReady(true);
                deleteQuroGroup(
                    std::vector<QuroBase*> { gimmick },
                    [this, alive] {
                        if (!alive.expired())
                            onHandbellStepDone();
                    },
                    false);
                return;
            }
            onHandbellStepDone();
        },
        0);
}

void QuroMatrix::markItemTurn()
{
    if (TurnResultLog* log = TurnResultLog::getInstance())
        log->markItemTurn();
}

// Every counted reaction calls this once. With a piece, a layer and a floor that all react the
// count is 1 + 3 = 4, and the fourth call runs the follow-up.
void QuroMatrix::onHandbellStepDone()
{
    // A call that comes when nothing is pending is ignored, so the follow-up cannot run twice.
    if (_handbellPendingCount <= 0)
        return;
    if (--_handbellPendingCount == 0)
        runItemFollowUp();
}

// Runs post-processing, removal, refill and the end check strictly in turn, each started from the
// callback of the one before. Every link asks again whether the board still exists.
void QuroMatrix::runItemFollowUp()
{
    std::weak_ptr<bool> alive = _alive;
    // Taken out of the member before the chain starts, so an item used later can store its own
    // callback without touching this one.
    Callback done = std::move(_itemCallback);
    _itemCallback = nullptr;
    postProcessingGimmick([this, alive, done] {
        if (alive.expired())
            return;
        gimmickRemove([this, alive, done] {
            if (alive.expired())
                return;
            quroFill([this, alive, done] {
                if (!alive.expired())
                    checkGameEnd(done);
            });
        });
    });
}

void QuroMatrix::applyItemSnowtamb(QuroBase* target, Callback callback)
{
    if (!target || !target->getCell()) {
        _itemCallback = std::move(callback);
        runItemFollowUp();
        return;
    }
    // The new kind has to be set before deleteQuroGroup, which is then given the piece as 40002.
    target->replaceGimmickId(40002);
    deleteQuroGroup(std::vector<QuroBase*> { target }, std::move(callback), false);
}

void QuroMatrix::applyItemRainbowDrum(QuroBase* target, Callback callback)
{
    QuroCell* cell = target ? target->getCell() : nullptr;
    if (!cell) {
        _itemCallback = std::move(callback);
        runItemFollowUp();
        return;
    }
    // Changed before the scan, which starts from the cell of this piece.
    target->replaceGimmickId(40003);
    std::vector<QuroCell*> cells;
    if (QuroGroup* reach = QuroGroup::create()) {
        reach->scanRainbow(cell, getCellList(), true);
        // The cleared cells and the only damaged ones: the hit cells alone missed every piece.
        cells = reach->getMemberCells();
        // A cell can be in both lists; adding it twice would play two effects on one piece.
        for (QuroCell* c : reach->getHitCellsInOrder())
            if (std::find(cells.begin(), cells.end(), c) == cells.end())
                cells.push_back(c);
    }
    resetProtectFlag();
    // The target's own cell takes part even if the scan did not report it.
    if (std::find(cells.begin(), cells.end(), cell) == cells.end())
        cells.push_back(cell);
    // Orders the effects by the sum of both indices: (1, 2) with 3 comes before (2, 2) with 4.
    // Cells with equal sums keep the order of the scan.
    std::stable_sort(cells.begin(), cells.end(), [](const QuroCell* a, const QuroCell* b) {
        return a->getLeftIndex() + a->getRightIndex() < b->getLeftIndex() + b->getRightIndex();
    });
    std::vector<QuroBase*> pieces;
    for (QuroCell* c : cells)
        if (QuroBase* p = c->getQuro())
            pieces.push_back(p);
    std::weak_ptr<bool> alive = _alive;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Stays empty for every piece but the last, so the target is deleted once, after the
        // effect with the longest delay has ended.
        Callback next;
        if (i + 1 == pieces.size())
            next = [this, alive, target, callback] {
                if (!alive.expired())
                    deleteQuroGroup(std::vector<QuroBase*> { target }, callback, false);
            };
        playItemDrumEffect(pieces[i], static_cast<int>(i), next);
    }
}

void QuroMatrix::playItemDrumEffect(QuroBase* piece, int index, Callback next)
{
    anim::Player* effect = createPiecePlayer();
    if (!effect || !effect->setData("ef_puzzle_item") || !effect->hasAnime("ef_item_b3/item_b3")) {
        // Without the effect the drum keeps its rhythm: one frame per piece.
        CommonUtil::delayCallFrames(
            this,
            [next] {
                if (next)
                    next();
            },
            index + 1);
        return;
    }
    // The effect is a child of the piece, so its position is relative. The difference puts it on
    // the cell's position even when the piece stands off it.
    effect->setPosition(piece->getCellPosition() - piece->getPosition());
    effect->setStartDelay(static_cast<float>(index));
    effect->setPlayEndCallback([next](anim::Player* p) {
        if (next)
            next();
        p->removeFromParent();
    });
    piece->addChild(effect);
    effect->play("ef_item_b3/item_b3", 1, 0);
}
