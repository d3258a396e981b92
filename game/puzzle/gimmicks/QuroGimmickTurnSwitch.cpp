// The turn switch: three neighbouring deletions arm it; the board's turn-around resets it.
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"

#include <utility>

bool QuroGimmickTurnSwitch::isSelectable(QuroCell*) const
{
    if (isOnLockingFloor())
        return false;
    // 5134 is the armed state, the last of the ids that the hits step through.
    return _gimmickId != 5134;
}

const std::string& QuroGimmickTurnSwitch::getAnimeName(EAnimeType type, int& loop)
{
    switch (type) {
    case 0:
    case 1:
    case 16:
        // These types set the loop count to 0; 2 and 76 use the same animation but keep the count
        // the caller passed.
        loop = 0;
        return setAnimeName(formatName("wait/wait"));
    case 2:
    case 76:
        return setAnimeName(formatName("wait/wait"));
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}

void QuroGimmickTurnSwitch::deleteGimmick(Callback callback, int delay)
{
    // An armed switch takes further hits without changing and only reports back after the delay.
    if (_armed) {
        afterFrames(delay, [callback] { callNow(callback); });
        return;
    }
    // A hit while the last one still plays completes at once: the completion is stored once.
    if (!acceptHit(callback))
        return;
    if (_countdownCallback) {
        callNow(callback);
        return;
    }
    setCountdownCallback(std::move(callback), 1);
    afterFrames(delay, [this] {
        playAnimeWithEndCallback(62, [this](anim::Player*) {
            setBodyEndCallback(nullptr);
            // Each completed hit moves the id up by one, so three hits go from 5131 through 5132
            // and 5133 to 5134. The test below reads the new id.
            initGimmickBase(_gimmickId + 1);
            if (_gimmickId == 5134) {
                _armed = true;
            } else {
                playQuroStop();
                playQuroAnime(1, 0, 0, -1);
            }
            countDown();
        });
    });
}

void QuroGimmickTurnSwitch::playInit(Callback done)
{
    if (!_armed) {
        callNow(done);
        return;
    }
    _armed = false;
    // The completion is stored before animation 62 is scheduled, and the end of that animation
    // runs it through completeAction. Only then does the switch return to 5131 and call done.
    setActionCallback(
        [this, done] {
            initGimmickBase(5131);
            playQuroStop();
            callNow(done);
        },
        ChangeQuro);
    afterFrames(1, [this] {
        setBodyEndCallback([this](anim::Player*) {
            setBodyEndCallback(nullptr);
            completeAction(ChangeQuro);
        });
        playQuroAnime(62, 1, 0, -1);
    });
}
