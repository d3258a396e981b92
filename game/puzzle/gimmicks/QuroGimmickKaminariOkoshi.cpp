// Kaminari okoshi: a stick of parts, one per cell. A hit part waits for the board's pop, then
// breaks and throws two crumbs (5210) into cells of the board's changeable list.
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"
#include "game/ui/CommonUtil.h"

#include <cstdio>
#include <utility>

// Collects cells from `from` onward, one (dl, dr) step at a time, and stops early at the first
// position without a cell, so the result can be shorter than count. From (4, 2) with count 3 and
// step (1, 0) it gives (4, 2), (5, 2) and (6, 2). The start cell is included even for a count of
// 0.
std::vector<QuroCell*> walkGimmickLine(QuroCell* from, int count, int dl, int dr)
{
    std::vector<QuroCell*> cells;
    if (!from)
        return cells;
    cells.push_back(from);
    QuroMatrix* board = from->getMatrix();
    QuroCell* cell = from;
    for (int k = 1; k < count && board; ++k) {
        cell = board->findMatrix(cell->getLeftIndex() + dl, cell->getRightIndex() + dr);
        if (!cell)
            break;
        cells.push_back(cell);
    }
    return cells;
}

// The formats take two integers in this order: the art id, padded to five digits, and the part
// number. Null tells the caller to use the base class's name instead.
const char* linkedPartAnimeFormat(QuroGimmick::EAnimeType type)
{
    switch (type) {
    case 0:
    case 1:
    case 16:
    case 58:
    case 76:
        return "gi_%05d_wait_%d/wait";
    case 2:
        return "gi_%05d_appear_%d/appear";
    case 4:
        return "gi_%05d_del_%d/del_1";
    case 11:
    case 51:
        return "gi_%05d_wait_%d/glow";
    case 27:
        return "gi_%05d_wait_%d/dark";
    default:
        return nullptr;
    }
}

bool QuroGimmickKaminariOkoshi::initWithQuroId(GimmickId id, int quroId, int extra)
{
    if (id >= 5211 && id <= 5218) {
        _partIndex = extra + 1;
        // The length comes from the id: 5211 is a stick of 2 and 5218 one of 9. `extra` counts
        // parts from 0, while the animation names count from 1.
        _length = id - 5209;
        _direction = false;
        // Sticks of different lengths share one set of art per direction, so 5214 still draws with
        // 5211.
        _artId = 5211;
    } else if (id >= 5221 && id <= 5228) {
        _partIndex = extra + 1;
        _length = id - 5219;
        _direction = true;
        _artId = 5221;
    } else {
        _partIndex = 0;
        _length = 0;
        _artId = id;
    }
    return QuroGimmick::initWithQuroId(id, quroId, extra);
}

bool QuroGimmickKaminariOkoshi::initWithGimmickId(GimmickId id, int quroId)
{
    _artId = id;
    return QuroGimmick::initWithGimmickId(id, quroId);
}

bool QuroGimmickKaminariOkoshi::isSelectable(QuroCell*) const
{
    // A locking floor blocks the part, with two exceptions: the floor is this object itself, or it
    // is a neriame.
    const QuroBase* floor = _cell ? _cell->getFloorGimmick() : nullptr;
    return !(floor && floor != this && GimmickInfo::isLock(floor->getGimmickId())
        && !GimmickInfo::isNeriame(floor->getGimmickId()));
}

bool QuroGimmickKaminariOkoshi::isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const
{
    // A part waiting for its pop has been hit; a second hit would report its mission again.
    return !_popPending;
}

void QuroGimmickKaminariOkoshi::setAbpData(EAnimeType type)
{
    // Type 21 concerns the effect player alone; the body and upper players keep the data they
    // have.
    if (type == 21) {
        if (_ssEffect)
            _ssEffect->setData("ch_puzzle");
        return;
    }
    char key[16];
    std::snprintf(key, sizeof key, "gi_%05d", _artId);
    for (anim::Player* player : { _ssPlayer, _ssUpper })
        if (player)
            player->setData(key);
}

const std::string& QuroGimmickKaminariOkoshi::getAnimeName(EAnimeType type, int& loop)
{
    // The crumb is no stick part and has no part number, so it must leave before the part formats
    // are applied.
    if (_gimmickId == 5210)
        return QuroGimmick::getAnimeName(type, loop);
    const char* format = linkedPartAnimeFormat(type);
    if (format == nullptr)
        return QuroGimmick::getAnimeName(type, loop);
    char name[64];
    // Type 4 for part 3 of a 5213 stick gives "gi_05211_del_3/del_1".
    std::snprintf(name, sizeof name, format, _artId, _partIndex);
    return setAnimeName(name);
}

std::vector<QuroCell*> QuroGimmickKaminariOkoshi::getKaminariOkoshiCellList() const
{
    // A part without a head cell stands for a one-cell stick of its own.
    if (!_headCell)
        return _cell ? std::vector<QuroCell*> { _cell } : std::vector<QuroCell*> {};
    // The direction picks which index grows: with it set, a head at (2, 5) and length 3 cover (2,
    // 5), (2, 6) and (2, 7).
    return walkGimmickLine(_headCell, _length, _direction ? 0 : 1, _direction ? 1 : 0);
}

// For a stick part this is the first of two stages: it records the hit and calls back, and the
// part stays until playPop breaks it.
void QuroGimmickKaminariOkoshi::deleteGimmick(Callback callback, int delay)
{
    if (!isStick()) {
        QuroGimmick::deleteGimmick(std::move(callback), delay);
        return;
    }
    if (!acceptHit(callback))
        return;
    // The flag goes up only after the wait below, so the stored callback covers the frames before
    // that. A second hit in either period is answered at once and does not replace the first
    // callback.
    if (_popPending || _countdownCallback) {
        callNow(callback);
        return;
    }
    setCountdownCallback(std::move(callback), 1);
    startDeleting([this] {
        // Reported before the part is detached, while it still has its cell.
        dispatchDeleteMission(_gimmickId, getQuroId(), getBossId(), getBodyPosition(), true);
        if (_ssPlayer)
            _ssPlayer->setVisible(false);
        detachFromCell();
    });
    afterFrames(delay + 1, [this] {
        // Set before the count runs out, so a callback that asks for the pop straight away finds
        // it pending.
        _popPending = true;
        countDown();
    });
}

void QuroGimmickKaminariOkoshi::playPop(Callback done)
{
    if (!_popPending) {
        callNow(done);
        return;
    }
    // Cleared first, so a repeated call takes the early return and cannot throw the crumbs twice.
    _popPending = false;
    // Held until the completion: the node leaves its parent in it.
    retain();
    // Three things must end, in whatever order: the break animation and the two crumbs. A path
    // that misses its countDown() would leave `done` uncalled.
    setCountdownCallback(
        [this, done] {
            completeAction(Deleting);
            callNow(done);
            removeFromParent();
            // Balances the retain above, but puts off the release because this callback is still
            // running on the node.
            autorelease();
        },
        3);
    playAnimeWithEndCallback(4, [this](anim::Player*) {
        setBodyEndCallback(nullptr);
        countDown();
    });
    // Thrown after the count is set, since a crumb without a target counts down immediately.
    throwCrumb(1);
    throwCrumb(2);
}

void QuroGimmickKaminariOkoshi::throwCrumb(int number)
{
    QuroMatrix* board = _cell ? _cell->getMatrix() : nullptr;
    QuroCell* target = board ? board->takeChangeableCell() : nullptr;
    // No cell left for this crumb: it still counts as finished, so the pop can complete.
    if (!target) {
        countDown();
        return;
    }
    const engine::Vec2 from = getBodyPosition();
    char name[48];
    std::snprintf(name, sizeof name, "gi_05211_pop/pop_%d", number);
    // Copied into a string because the closure runs 25 frames later, when the local buffer is
    // gone.
    const std::string anime = name;
    auto spawn = [board, from, anime, target] {
        anim::Player* crumb = anim::Player::create();
        if (!crumb)
            return;
        crumb->setData("gi_05211");
        crumb->setPosition(from);
        // A child of the board, so hiding or removing the part does not take the crumb with it.
        board->addChild(crumb, 20000);
        crumb->setPlayEndCallback([](anim::Player* p) {
            p->setPlayEndCallback(nullptr);
            // This runs inside the player's own update: it is freed after the frame.
            p->retain();
            p->removeFromParent();
            p->autorelease();
        });
        // Without the animation no end callback would remove the crumb, so a timed action does it
        // after the 42 frames of the flight.
        if (crumb->hasAnime(anime))
            crumb->play(anime, 1, 0);
        else
            crumb->runAction(engine::Sequence::create(
                engine::DelayTime::create(CommonUtil::framesToSeconds(42)), engine::RemoveSelf::create(), nullptr));
        crumb->runAction(
            engine::MoveTo::create(CommonUtil::framesToSeconds(42), getPositionFromIndex(target->getIndex())));
    };
    // The crumb starts at frame 25 and lands at 67; the 5210 gimmick is placed at 68, one frame
    // after the landing.
    runAction(engine::Sequence::create(engine::DelayTime::create(CommonUtil::framesToSeconds(25)),
        engine::CallFunc::create(spawn), engine::DelayTime::create(CommonUtil::framesToSeconds(43)),
        engine::CallFunc::create([this, target] {
            target->replaceGimmick(
                5210, [this] { countDown(); }, 0, false);
        }),
        nullptr));
}
