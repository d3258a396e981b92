// Sugar cube, sweet tea, juicers, fortune cookie and colourful chocolate.
#include "game/puzzle/gimmicks/QuroGimmickSweets.h"

#include "anim/Player.h"
#include "engine/core/CCRandom.h"
#include "game/api/GameData.h"
#include "game/api/GimmickInfo.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

#include <algorithm>
#include <random>
#include <utility>

// --- sugar cube ----------------------------------------------------------------------------------

const std::string& QuroGimmickSugarCube::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 62)
        return setAnimeName(formatName("act/act"));
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickSugarCube::dissolveAnimation(Callback callback)
{
    actionAnimation(std::move(callback));
}

// --- sweet tea -----------------------------------------------------------------------------------

void QuroGimmickSweetTea::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    deleteFromCell(std::move(callback), delay, false, 3);
}

// Shows animation 0 until the delay has run, then switches to animation 4, whose end leads to
// deleteActionCallback.
void QuroGimmickSweetTea::deleteProc(int delayFrames, bool)
{
    playQuroAnime(0, 1, 0, -1);
    afterFrames(delayFrames, [this] {
        // Under the pieces while it goes, unlike other kinds.
        changeLocalZOrder(9990);
        // Set before animation 4 starts, so that it is in place when that animation ends.
        setBodyEndCallback([this](anim::Player* player) { deleteActionCallback(player); });
        playQuroAnime(4, 1, 0, -1);
    });
}

// --- juicer --------------------------------------------------------------------------------------

void QuroGimmickJuicer::deleteGimmick(Callback callback, int)
{
    if (!acceptHit(callback))
        return;
    // The count of 1 matches the single countDown in the deletion action below.
    setCountdownCallback(std::move(callback), 1);
    // The mission is reported under the partner's id, not under the juicer's own.
    const GimmickId juice = GimmickInfo::getJuicerPartnerId(_gimmickId);
    startDeleting([this, juice] {
        playQuroAnime(1, 1, 0, -1);
        dispatchDeleteMission(juice, 0, 0, getBodyPosition(), true);
        countDown();
    });
    // The caller's delay is ignored: the animation starts one frame on. Nothing in this method
    // takes the juicer off its cell, and the action above puts it back into animation 1.
    deleteProc(1, true);
}

void QuroGimmickJuicer::deleteProc(int delayFrames, bool)
{
    afterFrames(delayFrames, [this] {
        // The callback clears itself first, because the juicer goes on playing animations
        // afterwards and a callback left in place could run again at the end of a later one.
        setBodyEndCallback([this](anim::Player* player) {
            setBodyEndCallback(nullptr);
            deleteActionCallback(player);
        });
        playQuroAnime(4, 1, 0, -1);
    });
}

// --- fortune cookie ------------------------------------------------------------------------------

bool QuroGimmickFortuneCookie::isSelectable(QuroCell*) const
{
    return !isOnLockingFloor();
}

void QuroGimmickFortuneCookie::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // The flag carries the result of the draw to the coin payout and to getAnimeName, so it has to
    // be settled before deleteFromCell starts the deletion.
    _quroFlag = false;
    GameData* game = GameData::getInstance();
    // A draw is made only while the game counts no fortune hit, and a rare result adds one.
    // Otherwise the play's random engine is not advanced here. Without game data the cookie breaks
    // as a normal one and pays nothing.
    if (game && game->getFortuneHits() == 0) {
        std::uniform_int_distribution<int> draw(0, 2147483647);
        // Only the last four digits of the draw matter: 12340399 leaves 399 and is rare, 12340400
        // leaves 400 and is not.
        if (isRareDraw(draw(engine::getPlayRandomEngine()))) {
            _quroFlag = true;
            game->addFortuneHit(1);
        }
    }
    if (game)
        game->addGimmickCoin(_quroFlag ? 50 : 5);
    deleteFromCell(std::move(callback), delay, false, 3);
}

const std::string& QuroGimmickFortuneCookie::getAnimeName(EAnimeType type, int& loop)
{
    switch (type) {
    case 4:
        return setAnimeName(formatName(_quroFlag ? "del_rare/del_1" : "del_normal/del_1"));
    case 5:
        return setAnimeName(formatName(_quroFlag ? "del_rare/del_2" : "del_normal/del_2"));
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}

// --- colourful chocolate -------------------------------------------------------------------------

GimmickId QuroGimmickColorfulChocolate::partnerId(GimmickId id)
{
    if (id < 5161 || id > 5170)
        return -1;
    // The odd id is the first of its pair: 5161 gives 5162, and 5162 gives 5161.
    return id % 2 == 1 ? id + 1 : id - 1;
}

bool QuroGimmickColorfulChocolate::isLockedHere() const
{
    // Neriame holds the lock flag but lets a chocolate go.
    return isOnLockingFloor() && !GimmickInfo::isNeriame(_cell->getFloorGimmick()->getGimmickId());
}

bool QuroGimmickColorfulChocolate::isSelectable(QuroCell*) const
{
    if (isLockedHere())
        return false;
    const GimmickId partner = partnerId(_gimmickId);
    QuroMatrix* board = _cell ? _cell->getMatrix() : nullptr;
    // Off the board, or with an id that has no partner such as 5160, only the lock above can
    // refuse the selection.
    if (!board || partner < 0)
        return true;
    auto holdsPartner = [partner](const QuroCell* c) {
        const QuroBase* g = c ? c->getGimmickLayer() : nullptr;
        return g && g->getGimmickId() == partner;
    };
    // When no cell of the board holds the partner, there is nothing to wait for and the chocolate
    // can be selected.
    if (!board->findMatrixIf([&](QuroCell* c) { return holdsPartner(c); }))
        return true;
    // With a partner on the board, at least one of the delete target cells must hold it on a floor
    // that lets it go: no floor, a floor that is no lock, or neriame.
    for (QuroCell* c : board->getDeleteTargetCellList()) {
        if (!holdsPartner(c))
            continue;
        const QuroBase* floor = c->getFloorGimmick();
        if (!floor || !GimmickInfo::isLock(floor->getGimmickId()) || GimmickInfo::isNeriame(floor->getGimmickId()))
            return true;
    }
    return false;
}

bool QuroGimmickColorfulChocolate::isDeletableWith(const std::vector<const QuroBase*>& neighbours) const
{
    if (isLockedHere())
        return false;
    const GimmickId partner = partnerId(_gimmickId);
    // Partner ids are positive, so the -1 of an unpaired id ends the test here. Null entries in
    // the list are skipped.
    return partner > 0 && std::any_of(neighbours.begin(), neighbours.end(), [partner](const QuroBase* g) {
        return g && g->getGimmickId() == partner;
    });
}

bool QuroGimmickColorfulChocolate::isDeletableOnNeighborQuroDeleted(
    int quroId, const QuroCell* member, const QuroCell*) const
{
    if (!member)
        return false;
    // The deleted group: the like pieces reachable from the member; its reachable neighbour
    // cells' gimmick layers are what the deletion touches.
    std::vector<const QuroCell*> group { member };
    // The group grows while it is walked, so the loop goes by index: push_back may move the
    // storage and would invalidate iterators. The search for n keeps a cell from entering twice,
    // which also makes the loop end.
    for (std::size_t i = 0; i < group.size(); ++i)
        for (QuroCell* n : group[i]->getAroundCellList([](QuroCell*) { return true; }, true)) {
            const QuroBase* p = n->getQuro();
            if (p && p->isNormalQuro(quroId) && std::find(group.begin(), group.end(), n) == group.end())
                group.push_back(n);
        }
    std::vector<const QuroBase*> neighbours;
    // A cell that borders two members adds its gimmick twice. That does no harm, since
    // isDeletableWith only asks whether the partner occurs at all.
    for (const QuroCell* m : group)
        for (QuroCell* n : m->getAroundCellList([](QuroCell*) { return true; }, true))
            if (const QuroBase* g = n->getGimmickLayer(); g && g != this)
                neighbours.push_back(g);
    return isDeletableWith(neighbours);
}

GimmickId QuroGimmickColorfulChocolate::getMissionId() const
{
    // 5163 reports 5160, while its partner 5164 reports 0, as does 5160 itself.
    return isFirstOfPair() ? 5160 : 0;
}

void QuroGimmickColorfulChocolate::reportDeleted()
{
    // A pair counts once, through its first chocolate.
    if (getMissionId() != 0)
        QuroGimmick::reportDeleted();
}

void QuroGimmickColorfulChocolate::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    const bool counted = isFirstOfPair();
    startDeleting([this, counted, callback = std::move(callback)] {
        // Both chocolates dispatch the mission, but only the first of the pair passes true for the
        // count.
        dispatchDeleteMission(5160, 0, 0, getBodyPosition(), counted);
        // Holds the object through the steps below: leaving the cell or the parent may drop the
        // last other reference. The closing autorelease gives this reference back later, after the
        // action has finished with the object.
        retain();
        detachFromCell();
        // Called after the detach, so the caller finds the chocolate already gone from its cell.
        if (callback)
            callback();
        removeFromParent();
        autorelease();
    });
    playDeleteSE(delay, delay);
    deleteProc(delay, false);
}
