/*
 * Spreads floors, jelly and chips from a gimmick to the cells near it. The bottles and the jelly
 * material share one deletion: it breaks the gimmick, then asks pourTargets for the neighbours and
 * pourInto for what to place there. The cookie works in two stages: a hit only charges it, and a
 * later playPop turns its cell into gimmick 401 and sends chips to the side cells. Both kinds
 * count steps, so the caller's callback waits for the last one, and a path that cannot play its
 * part still counts.
 */
#include "game/puzzle/gimmicks/QuroGimmickSpreaders.h"

#include "anim/Player.h"
#include "game/puzzle/PiecePlayer.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"
#include "game/ui/CommonUtil.h"

#include <cstdio>
#include <utility>

// --- neriame floors ----------------------------------------------------------------------------------

void QuroGimmickNeriame::changePartCell(EAnimeType)
{
    // The back of the neriame is drawn under the quro, its front over it.
    QuroGimmickJelly::splitJellyLayers(this, _ssPlayer, _ssUpper);
}

void QuroGimmickExtendNeriame::changePartCell(EAnimeType)
{
    QuroGimmickJelly::splitJellyLayers(this, _ssPlayer, _ssUpper);
}

const std::string& QuroGimmickExtendNeriame::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 56)
        return setAnimeName(formatName("growth_1/growth"));
    return QuroGimmick::getAnimeName(type, loop);
}

// The callback runs through completeAction when the growth animation ends, after the idle
// animation has been started.
void QuroGimmickExtendNeriame::playGrowth2(Callback callback)
{
    setActionCallback(std::move(callback), Appear);
    setBodyEndCallback([this](anim::Player*) {
        playQuroStop();
        completeAction(Appear);
    });
    resetPosition();
    playQuroAnime(56, 1, 0, -1);
}

// --- bottles and the jelly material ------------------------------------------------------------------

void QuroGimmickSpillingGimmick::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // Kept because the break handler detaches the gimmick before the pour needs the cell.
    QuroCell* own = _cell;
    // Two steps: the break's own deletion and the pour into the own cell.
    setCountdownCallback(
        [this, callback = std::move(callback)] {
            retain();
            callNow(callback);
            removeFromParent();
            // Freed after the frame: this may run inside the body player's own update.
            autorelease();
        },
        2);
    startDeleting([this] {
        dispatchDeleteMission(_gimmickId, getQuroId(), getBossId(), getBodyPosition(), true);
        if (_ssPlayer)
            _ssPlayer->setVisible(false);
        detachFromCell();
        countDown();
    });
    playQuroAnime(4, 1, 0, -1);
    afterFrames(delay, [this, own] {
        playDeleteSE(0, 3);
        deleteProc(0, true);
        afterFrames(45, [this, own] {
            // Without a cell there is nothing to pour into, but the second step must still be
            // counted.
            if (!own) {
                countDown();
                return;
            }
            // The neighbours get no completion callback: only the pour into the own cell is waited
            // for, and that one is skipped when the cell already has a floor gimmick.
            for (QuroCell* target : pourTargets(own))
                pourInto(target, nullptr);
            if (own->getFloorGimmick())
                countDown();
            else
                pourInto(own, [this] { countDown(); });
        });
    });
}

std::vector<QuroCell*> QuroGimmickNeriameBottle::pourTargets(const QuroCell* own) const
{
    return own->getSideCellList([](QuroCell* c) { return c->isNormalQuroCell(); }, true);
}

void QuroGimmickNeriameBottle::pourInto(QuroCell* cell, Callback done) const
{
    cell->addGimmickNeriame(std::move(done));
}

void QuroGimmickExtendNeriameBottle::pourInto(QuroCell* cell, Callback done) const
{
    cell->addGimmickExtendNeriame(std::move(done));
}

std::vector<QuroCell*> QuroGimmickJellyMaterial::pourTargets(const QuroCell* own) const
{
    // Jelly flows across walls.
    return own->getAroundCellList([](QuroCell* c) { return c->isNormalQuroCell(); }, false);
}

void QuroGimmickJellyMaterial::pourInto(QuroCell* cell, Callback done) const
{
    cell->addGimmickJelly(301, std::move(done));
}

// --- chocolate chip cookie ---------------------------------------------------------------------------

void QuroGimmickChocolateChipCookie::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // A hit during a charge or a pop completes at once instead of replacing the pending callback.
    if (_countdownCallback) {
        callNow(callback);
        return;
    }
    setCountdownCallback(std::move(callback), 1);
    afterFrames(delay, [this] {
        setBodyEndCallback([this](anim::Player*) {
            setBodyEndCallback(nullptr);
            // Set before countDown, so the callback already finds the cookie charged.
            _charged = true;
            countDown();
        });
        playQuroAnime(1, 1, 0, -1);
    });
}

void QuroGimmickChocolateChipCookie::playGrowth(Callback callback)
{
    setActionCallback(std::move(callback), Appear);
    setBodyEndCallback([this](anim::Player*) {
        playQuroStop();
        completeAction(Appear);
    });
    resetPosition();
    playQuroAnime(60, 1, 0, -1);
}

void QuroGimmickChocolateChipCookie::playPop(Callback callback)
{
    QuroCell* own = _cell;
    QuroMatrix* board = own ? own->getMatrix() : nullptr;
    if (!_charged || !board || _countdownCallback) {
        callNow(callback);
        return;
    }
    // Spent before anything plays, so a further call completes at once until another hit has
    // charged the cookie.
    _charged = false;
    _chipTargets.clear();
    for (QuroCell* c : own->getSideCellList([](QuroCell*) { return true; }, true)) {
        // Taken out of the list first: a refused cell stays out of it for this pass.
        if (board->takeChangeableCell(c) && c->canPlaceChocolateChip())
            _chipTargets.push_back(c);
    }
    // Two steps: the Deleting action and the end of the growth animation. The cookie is not
    // detached from its cell before that, and replaceGimmick takes over the callback; the extra
    // reference keeps the cookie alive while it is replaced.
    setCountdownCallback(
        [this, own, callback = std::move(callback)] {
            retain();
            own->replaceGimmick(401, callback, 0, false);
            autorelease();
        },
        2);
    startDeleting([this] {
        dispatchDeleteMission(_gimmickId, getQuroId(), getBossId(), getBodyPosition(), true);
        countDown();
    });
    afterFrames(1, [this, own, board] {
        playDeleteSE(0, 3);
        deleteProc(0, true);
        afterFrames(30, [this, own, board] {
            // Chips are placed without a callback, so the pop does not wait for them.
            for (QuroCell* target : _chipTargets)
                target->addGimmickChocolateChip(nullptr);
            anim::Player* growth = createPiecePlayer();
            if (!growth) {
                countDown();
                return;
            }
            char key[16];
            std::snprintf(key, sizeof key, "gi_%05d", _gimmickId);
            growth->setData(key);
            growth->setPosition(getBodyPosition());
            // The growth is the board's child at the cell's own z order, not the cookie's, so it
            // has to remove itself when it ends.
            board->addChild(growth, own->getLocalZOrder());
            // The step counts also when the animation is missing.
            growth->setPlayEndCallback([this](anim::Player* player) {
                player->setPlayEndCallback(nullptr);
                player->removeFromParent();
                countDown();
            });
            const std::string name = std::string(key) + "_growth/growth";
            if (growth->hasAnime(name)) {
                growth->play(name, 1, 0);
            } else {
                // This reference covers the 30 frames of waiting and the callback itself, which
                // takes the player off the board.
                growth->retain();
                CommonUtil::delayCallFrames(
                    board,
                    [growth] {
                        growth->callPlayEndCallback();
                        growth->release();
                    },
                    30);
            }
        });
    });
}
