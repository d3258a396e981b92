// Kinds that fall with the quros or stand as simple obstacles: hot cake and fruits, taiyaki,
// arrow chocolates, balloons, cotton candy and the small scone.
#include "anim/Player.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <utility>

// --- hot cake and fruits -------------------------------------------------------------------------

const std::string& QuroGimmickHotCakeMaterial::getAnimeName(EAnimeType type, int& loop)
{
    // Type 62 is the only one this kind names itself; the others fall through to the base with the
    // caller's loop count untouched.
    if (type == 62)
        return setAnimeName(formatName("del/del_1"));
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickHotCakePlate::deleteGimmick(Callback callback, int delay)
{
    // acceptHit gets the callback before it is moved from below, so this test has to stay ahead of
    // deleteFromCell.
    if (!acceptHit(callback))
        return;
    deleteFromCell(std::move(callback), delay, false, 3);
}

void QuroGimmickHotCakePlate::deleteProc(int delayFrames, bool)
{
    playDeletionAfterWait(delayFrames, 9990, 4);
}

void QuroGimmickHotCakePlate::deleteActionCallback(anim::Player*)
{
    // Deletion ends by leaving 3801 behind.
    leaveInCell(3801, 0);
}

const std::string& QuroGimmickFruit::getAnimeName(EAnimeType type, int& loop)
{
    switch (type) {
    case 4:
        return setAnimeName(formatName("join/join"));
    case 55:
        return setAnimeName(formatName("wait/growth"));
    case 62:
        return setAnimeName(formatName("fade/fade"));
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}

void QuroGimmickFruit::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    deleteFromCell(std::move(callback), delay, false, 3);
}

void QuroGimmickFruit::deleteProc(int delayFrames, bool)
{
    // Set before the wait starts, so the fruit already counts as joined during the delay frames
    // and not only once its animation plays.
    _joined = true;
    playDeletionAfterWait(delayFrames, 9990, 4);
}

void QuroGimmickFruit::deleteActionCallback(anim::Player*)
{
    // Only the fruit's own slot is cleared, so the 4603 left behind stays in the gimmick slot.
    leaveInCell(4603, 0);
}

// --- taiyaki -------------------------------------------------------------------------------------

const std::string& QuroGimmickTaiyaki::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 28)
        return setAnimeName(formatName("act/jump"));
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickTaiyaki::dispatchDeleteMission(GimmickId, int quroId, int bossId, const engine::Vec2& pos, bool dec)
{
    // Every taiyaki counts as one kind, whatever the mission-count flag says.
    EventManager::dispatchDeleteMissionEvent(5180, quroId, bossId, pos, dec);
}

// Runs in two stages: animation 1 plays once after the delay, then its end callback hands over to
// the overload below, which jumps with animation 28. frames passes straight through, and 0 there
// means the length of the jump animation.
void QuroGimmickTaiyaki::playMoveAnime(Callback callback, int delay, int frames)
{
    // Raised before the delay, so the piece already counts as acting while it waits.
    _isActing = true;
    // Kept in a member because the jump overload, not this one, finishes the move and calls it.
    _moveCallback = std::move(callback);
    auto startWait = [this, frames] {
        setBodyEndCallback([this, frames](anim::Player*) {
            // Cleared first, or the end of the jump animation would enter this callback again and
            // start another jump.
            setBodyEndCallback(nullptr);
            // The target is read when animation 1 ends, not when the move is requested, so it is
            // the cell held at that moment. Without a cell the piece jumps on the spot.
            playMoveAnime(_cell ? getPositionFromIndex(_cell->getIndex()) : getBodyPosition(), 28, frames);
        });
        playQuroAnime(1, 1, 0, -1);
    };
    if (delay < 1)
        startWait();
    else
        afterFrames(delay, startWait);
}

void QuroGimmickTaiyaki::playMoveAnime(const engine::Vec2& target, EAnimeType type, int frames)
{
    playQuroAnime(type, 1, 0, -1);
    // The move lasts as long as the animation just started unless the caller gives a length:
    // frames 0 with a 20-frame jump moves for 20 frames, while frames 12 moves for 12.
    int length = frames;
    if (length == 0 && _ssPlayer)
        length = _ssPlayer->getMaxFrame();
    // With no body there is nothing to run the move on, so the sequence completes at once and the
    // caller is not left waiting.
    if (!_ssPlayer) {
        playQuroAnime(1, 0, 0, -1);
        _isActing = false;
        // The member is emptied before the call and the acting flag is already down, so the
        // callback may start another move and store its own callback without losing it.
        if (Callback done = std::exchange(_moveCallback, Callback {}))
            done();
        return;
    }
    _ssPlayer->runAction(engine::Sequence::create(engine::MoveTo::create(CommonUtil::framesToSeconds(length), target),
        engine::CallFunc::create([this] {
            playQuroAnime(1, 0, 0, -1);
            Callback done = std::exchange(_moveCallback, Callback {});
            _isActing = false;
            if (done)
                done();
        }),
        nullptr));
}

// --- arrow chocolates ----------------------------------------------------------------------------

namespace {

// Turns an arrow id into a direction from 0 to 5, or -1 when it has none. Two rows are accepted,
// 1611 to 1661 and 1711 to 1761, in steps of ten: 1641 - 1611 = 30 gives 3, the cell below. 1691
// gives step 80 and so -1.
int arrowDirection(GimmickId id)
{
    const int base = id >= 1700 ? 1711 : 1611;
    const int step = id - base;
    if (step < 0 || step % 10 != 0 || step / 10 > 5)
        return -1;
    return step / 10;
}

} // namespace

GimmickId QuroGimmickArrowChocolate::convertGimmickId(GimmickId id)
{
    if (id != 1691 && id != 1791)
        return id;
    // The two random ids become a fixed arrow of their own row; a draw of 3 turns 1691 into 1641
    // and 1791 into 1741.
    return (id == 1691 ? 1611 : 1711) + 10 * drawBelow(6);
}

QuroCell* QuroGimmickArrowChocolate::getPointedCell(const QuroCell* own) const
{
    const int direction = arrowDirection(_gimmickId);
    if (!own || direction < 0)
        return nullptr;
    // Directions run clockwise from straight up. Only 5 can reach the default, since negative
    // values have returned above.
    switch (direction) {
    case 0:
        return own->getUpCell();
    case 1:
        return own->getUpperRightCell();
    case 2:
        return own->getLowerRightCell();
    case 3:
        return own->getDownCell();
    case 4:
        return own->getLowerLeftCell();
    default:
        return own->getUpperLeftCell();
    }
}

bool QuroGimmickArrowChocolate::isDeletableOnNeighborQuroDeletedNormal(
    int, const QuroCell* deleted, const QuroCell* own) const
{
    // A pointed cell off the board has no link, so an arrow at the edge never matches there.
    const QuroCell* pointed = getPointedCell(own ? own : _cell);
    // The null test matters: without it a missing neighbour would equal a null deleted cell. The
    // character of the deleted quro plays no part.
    return pointed && pointed == deleted;
}

const std::string& QuroGimmickArrowChocolate::getAnimeName(EAnimeType type, int& loop)
{
    switch (type) {
    case 0:
    case 1:
        return setAnimeName(formatName("wait/wait"));
    case 4:
        return setAnimeName(formatName("del/del_1"));
    case 5:
        return setAnimeName(formatName("del/del_2"));
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}

void QuroGimmickArrowChocolate::dispatchDeleteMission(GimmickId, int, int, const engine::Vec2& pos, bool isMissionDec)
{
    // The mission is reported under the family id with character and boss zeroed, so the direction
    // of the arrow does not split the count.
    QuroGimmick::dispatchDeleteMission(familyId(), 0, 0, pos, isMissionDec);
}

void QuroGimmickArrowChocolateSpin::spin(Callback callback)
{
    // One step clockwise, wrapping from the sixth direction to the first: 1741 becomes 1751 and
    // 1761 becomes 1711. The wrap only suits ids of the 1711 row.
    const GimmickId next = _gimmickId >= 1761 ? 1711 : _gimmickId + 10;
    switchGimmick(next, std::move(callback), 15);
}

// --- balloons ------------------------------------------------------------------------------------

GimmickId QuroGimmickBalloonMoveUp::convertGimmickId(GimmickId id)
{
    // 900 stands for a random balloon and becomes 901 to 905; an id that is already specific
    // stays.
    return id == 900 ? 901 + drawBelow(5) : id;
}

const std::string& QuroGimmickBalloonMoveUp::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 4)
        return setAnimeName(formatName("del/del"));
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickBalloonMoveUp::deleteActionCallback(anim::Player*)
{
    setBodyEndCallback(nullptr);
    // The deletion completes only when the flight has ended, so the balloon remains until then.
    playDeletedAnime([this] { completeAction(Deleting); });
}

void QuroGimmickBalloonMoveUp::playDeletedAnime(Callback callback)
{
    unscheduleUpdate();
    setLocalZOrder(15000);
    // Without a body there is no flight and no moves event, but the callback still runs so that
    // the deletion can complete.
    if (!_ssPlayer) {
        if (callback)
            callback();
        return;
    }
    const float d = CommonUtil::framesToSeconds(30);
    const engine::Vec2 at = _ssPlayer->getPosition();
    const GimmickId id = _gimmickId;
    // Whatever the start, the body ends at (-288, 473): from (100, 200) the steps are -388 and
    // +273. Sideways speed is even while the climb eases in, which bends the path. The moves event
    // goes out on arrival, before the callback that completes the deletion.
    _ssPlayer->runAction(engine::Sequence::create(
        engine::Spawn::createWithTwoActions(engine::MoveBy::create(d, engine::Vec2(-288.0f - at.x, 0.0f)),
            engine::EaseSineIn::create(engine::MoveBy::create(d, engine::Vec2(0.0f, -667.0f + 1140.0f - at.y)))),
        engine::CallFunc::create([id] {
            // The last digit becomes the event's first argument, so 903 sends 3. The id was copied
            // at take-off and does not follow later changes of the member.
            if (id >= 901 && id <= 909)
                EventManager::dispatchAddMovesEvent(id - 900, 3);
        }),
        engine::CallFunc::create([callback] {
            if (callback)
                callback();
        }),
        nullptr));
}

GimmickId QuroGimmickBalloonKey::convertGimmickId(GimmickId id)
{
    return id == 910 ? 911 + drawBelow(5) : id;
}

const std::string& QuroGimmickBalloonKey::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 4)
        return setAnimeName(formatName("del/del"));
    return QuroGimmick::getAnimeName(type, loop);
}

// --- cotton candy and small scone ----------------------------------------------------------------

void QuroGimmickCottonCandy::changePartCell(EAnimeType)
{
    hideParts(_ssPlayer, { "ch_dummy" });
}

const std::string& QuroGimmickCottonCandyMaker::getAnimeName(EAnimeType type, int& loop)
{
    // Both groups use the same animation; only the first forces the loop count to 0, while types 2
    // and 76 keep what the caller passed.
    switch (type) {
    case 0:
    case 1:
    case 16:
        loop = 0;
        return setAnimeName(formatName("wait/wait"));
    case 2:
    case 76:
        return setAnimeName(formatName("wait/wait"));
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}
