/*
 * Runs a cup that collects hits while a mission still needs its counted id, and stays on the board
 * afterwards. deleteGimmick plays the collected animation and returns the cup to its wait pose;
 * removeGimmick is the path that detaches it from its cell. Both store their closing step first
 * and complete it when the body animation ends.
 */
#include "game/puzzle/gimmicks/QuroGimmickCups.h"

#include "game/api/GameData.h"
#include "game/puzzle/QuroCell.h"

#include <utility>

namespace {

const char* const kRemove = "Quro::Remove";

} // namespace

// False without game data or once the remaining count reaches 0, and then neighbouring deletions
// no longer affect the cup.
bool QuroGimmickMarshmallowCup::isCollecting() const
{
    const GameData* game = GameData::getInstance();
    return game && game->getMissionRemainCount(getCountGimmickId(), -1) > 0;
}

bool QuroGimmickMarshmallowCup::isSelectable(QuroCell*) const
{
    return !isOnLockingFloor() && isCollecting();
}

bool QuroGimmickMarshmallowCup::isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const
{
    return isCollecting();
}

// The portrait cup also demands that the deleted quro id matches its own.
bool QuroGimmickMarshmallowCupPortrait::isDeletableOnNeighborQuroDeletedNormal(
    int quroId, const QuroCell*, const QuroCell*) const
{
    return isCollecting() && isQuroId(quroId);
}

const std::string& QuroGimmickMarshmallowCup::getAnimeName(EAnimeType type, int& loop)
{
    switch (type) {
    case 0:
    case 1:
    case 16:
        if (!waitsWithoutEnd())
            break;
        // Types 0, 1 and 16 are forced to loop 0, while 2 and 76 share the animation but keep the
        // caller's loop value.
        loop = 0;
        return setAnimeName(formatName("wait/wait"));
    case 2:
    case 76:
        if (!waitsWithoutEnd())
            break;
        return setAnimeName(formatName("wait/wait"));
    case 4:
        return setAnimeName(formatName("del_1/del_1"));
    case 5:
        return setAnimeName(formatName("del_2/del_1"));
    default:
        break;
    }
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickMarshmallowCup::deleteGimmick(Callback callback, int)
{
    if (!acceptHit(callback))
        return;
    // A second hit while one is collected would replace its completion; it completes at once.
    if (_countdownCallback) {
        callNow(callback);
        return;
    }
    setCountdownCallback(std::move(callback), 1);
    const GimmickId counted = getCountGimmickId();
    // The mission counts at once; the header hears of it at the end of the collected animation.
    startDeleting(
        [this, counted] { dispatchDeleteMission(counted, getQuroId(), getBossId(), getBodyPosition(), true); });
    // The order matters: the mission dispatch runs first, then the wait pose returns, and
    // countDown comes last because it releases the caller waiting on the hit.
    playAnimeWithEndCallback(4, [this](anim::Player*) {
        setBodyEndCallback(nullptr);
        completeAction(Deleting);
        playQuroAnime(1, 0, 0, -1);
        countDown();
    });
}

void QuroGimmickMarshmallowCup::removeGimmick(Callback callback, int delay)
{
    setActionCallback(
        [this, callback = std::move(callback)] {
            // Keeps the cup alive while it leaves its cell and parent, which may hold the last
            // references.
            retain();
            detachFromCell();
            callNow(callback);
            removeFromParent();
            // Freed after the frame: this runs inside the body player's own update.
            autorelease();
        },
        kRemove);
    playDeleteSE(delay, 3);
    playQuroAnime(0, 1, 0, -1);
    afterFrames(delay, [this] {
        changeLocalZOrder(15000);
        setBodyEndCallback([this](anim::Player*) {
            setBodyEndCallback(nullptr);
            completeAction(kRemove);
        });
        playQuroAnime(5, 1, 0, -1);
    });
}
