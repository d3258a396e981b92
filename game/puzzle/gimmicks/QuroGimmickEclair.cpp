// Cream eclair: one part per cell, each with a cream. Hits take the creams; the hit that finds no
// cream left anywhere deletes the whole eclair, which counts once as 2101.
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "game/api/GameData.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"
#include "game/ui/CommonUtil.h"

#include <cstdio>
#include <utility>

namespace {

// The tag of the cream removal's sequence, so that a new hit replaces only that one.
constexpr int kCreamSequenceTag = 0x2101;

QuroGimmickCreamEclair* eclairAt(const QuroCell* cell)
{
    return cell ? dynamic_cast<QuroGimmickCreamEclair*>(cell->getGimmickLayer()) : nullptr;
}

} // namespace

QuroGimmickCreamEclair::~QuroGimmickCreamEclair() = default;

// Reads length and direction from the id: 2104 gives length 4 with _direction false, 2113 gives
// length 3 with _direction true. Other ids fail. The extra value is the part's index from zero,
// stored from one for the animation names.
bool QuroGimmickCreamEclair::initWithQuroId(GimmickId id, int quroId, int extra)
{
    _partIndex = extra + 1;
    _remainingHit = 1;
    if (id >= 2102 && id <= 2109) {
        _length = id - 2100;
        _direction = false;
    } else if (id >= 2112 && id <= 2119) {
        _length = id - 2110;
        _direction = true;
    } else {
        return false;
    }
    // The fields above are set first, so that overrides called during the base init, such as
    // getAnimeName, find the part index.
    if (!QuroGimmick::initWithQuroId(id, quroId, extra))
        return false;
    _creamPlayer = anim::Player::create();
    if (!_creamPlayer)
        return false;
    _creamPlayer->setData("gi_02100");
    addChild(_creamPlayer, getLocalZOrder() + 1);
    _creamPlayer->setPosition(getBodyPosition());
    // Brings the cream to the type the body already has, since playCreamAnime does nothing while
    // there is no cream player.
    playCreamAnime(_currentAnimeType);
    return true;
}

QuroGimmickCreamEclair* QuroGimmickCreamEclair::headPart() const
{
    QuroGimmickCreamEclair* head = eclairAt(_headCell);
    // Without a head part in the head cell, the part acts as its own head.
    return head ? head : const_cast<QuroGimmickCreamEclair*>(this);
}

std::vector<QuroCell*> QuroGimmickCreamEclair::getCreamEclairCellList() const
{
    // A part without a head cell stands for a one-cell eclair of its own.
    if (!_headCell)
        return _cell ? std::vector<QuroCell*> { _cell } : std::vector<QuroCell*> {};
    // The line runs along the left index when _direction is false and along the right index when
    // it is true.
    return walkGimmickLine(_headCell, _length, _direction ? 0 : 1, _direction ? 1 : 0);
}

// Adds up the creams of the whole line, so zero means that the eclair itself may go. With three
// parts and one taken, the sum is 2.
int QuroGimmickCreamEclair::getRemainingHitCount() const
{
    int sum = 0;
    bool self = false;
    for (QuroCell* cell : getCreamEclairCellList())
        if (const QuroGimmickCreamEclair* part = eclairAt(cell)) {
            sum += part->_remainingHit;
            self = self || part == this;
        }
    // A part that has left its cells still answers for its own cream.
    return self ? sum : sum + _remainingHit;
}

void QuroGimmickCreamEclair::addHit()
{
    QuroBase::addHit();
    // Stops at zero, so repeated marks on one part can't use up the cream of another.
    if (_remainingHit > 0)
        --_remainingHit;
}

void QuroGimmickCreamEclair::resetHit()
{
    QuroBase::resetHit();
    // A mark can be undone, but a cream that has really been taken does not come back.
    if (!_creamGone)
        _remainingHit = 1;
}

void QuroGimmickCreamEclair::changeLocalZOrder(int baseZ)
{
    // Parts lower on the screen get a higher order. With baseZ 1000 and y 240 the body gets 760
    // and its cream 761, just above it.
    const int z = baseZ - static_cast<int>(getBodyPosition().y);
    setLocalZOrder(z);
    if (_creamPlayer)
        _creamPlayer->setLocalZOrder(z + 1);
}

void QuroGimmickCreamEclair::resetPosition()
{
    QuroGimmick::resetPosition();
    if (_creamPlayer)
        _creamPlayer->setPosition(getBodyPosition());
}

void QuroGimmickCreamEclair::playDamage(int, int, QuroCell*)
{
    // Takes just the cream, and only when no action or reaction is running, so it can't disturb a
    // deletion in progress.
    if (isActing() || isReacting())
        return;
    deleteCream();
}

void QuroGimmickCreamEclair::playQuroAnime(EAnimeType type, int loop, int startFrame, int endFrame)
{
    playCreamAnime(type);
    QuroGimmick::playQuroAnime(type, loop, startFrame, endFrame);
}

void QuroGimmickCreamEclair::playAnimeOnce(EAnimeType type)
{
    // Type 11 glows on the cream alone; the body keeps its animation.
    if (type == 11) {
        playCreamAnime(11);
        return;
    }
    playCreamAnime(type);
    QuroGimmick::playAnimeOnce(type);
}

void QuroGimmickCreamEclair::setAbpData(EAnimeType type)
{
    // Type 21 has its own data on the effect player. For other types both body players load the
    // art of the part.
    if (type == 21) {
        if (_ssEffect)
            _ssEffect->setData("ch_puzzle");
        return;
    }
    char key[16];
    std::snprintf(key, sizeof key, "gi_%05d", getArtId());
    for (anim::Player* player : { _ssPlayer, _ssUpper })
        if (player)
            player->setData(key);
}

const std::string& QuroGimmickCreamEclair::getAnimeName(EAnimeType type, int&)
{
    if (type == 21)
        return setAnimeName("ef_del_over/ef_del_over_01");
    const char* format = linkedPartAnimeFormat(type);
    // A type without a format keeps the previous name.
    if (format == nullptr)
        return _animeName;
    char name[64];
    std::snprintf(name, sizeof name, format, getArtId(), _partIndex);
    return setAnimeName(name);
}

void QuroGimmickCreamEclair::reportDeleted()
{
    if (getRemainingHitCount() > 0)
        return;
    // The flag lives on the head part, so several parts that find the sum at zero still count the
    // eclair once.
    QuroGimmickCreamEclair* head = headPart();
    if (head->_missionCounted)
        return;
    head->_missionCounted = true;
    if (GameData* game = GameData::getInstance())
        game->onTargetDeleted(2101);
}

void QuroGimmickCreamEclair::deleteCream()
{
    if (_creamGone || !_creamPlayer)
        return;
    _creamGone = true;
    _remainingHit = 0;
    _creamPlayer->setPlayEndCallback(nullptr);
    _creamPlayer->setStartDelay(0);
    if (_creamPlayer->hasAnime("gi_02100_del/del_1"))
        _creamPlayer->play("gi_02100_del/del_1", 1, 0);
    else
        _creamPlayer->setVisible(false);
    // The pointer is cleared while the player remains a child, so the removal plays out and later
    // wait or lock requests can't replace it.
    _creamPlayer = nullptr;
}

void QuroGimmickCreamEclair::playCreamAnime(EAnimeType type)
{
    if (!_creamPlayer)
        return;
    const char* name = nullptr;
    switch (type) {
    case 0:
    case 1:
        name = "gi_02100_wait/wait";
        break;
    case 2:
        name = "gi_02100_appear/appear";
        break;
    case 11:
    case 51:
        name = "gi_02100_wait/glow";
        break;
    case 17:
        name = "gi_02100_wait/lock";
        break;
    case 27:
        name = "gi_02100_wait/dark";
        break;
    default:
        // Types without a cream animation leave the current one running.
        return;
    }
    _creamPlayer->setStartDelay(0);
    _creamPlayer->setPlayEndCallback(nullptr);
    if (_creamPlayer->hasAnime(name))
        _creamPlayer->play(name, 1, 0);
}

void QuroGimmickCreamEclair::deleteGimmick(Callback callback, int delay)
{
    // A part without cream has nothing more to give, so the caller is answered at once and no
    // second deletion starts.
    if (_creamGone) {
        callNow(callback);
        return;
    }
    if (!acceptHit(callback))
        return;
    // The hit takes this part's cream, as the scan's mark does: a direct hit (a skill, an item)
    // on the last cream must still delete and count the eclair.
    _remainingHit = 0;
    startDeleting([callback = std::move(callback)] { callNow(callback); });
    playDeleteCream(delay, [this](anim::Player* player) { QuroGimmick::deleteActionCallback(player); });
}

// Takes the cream after the delay, then either ends the hit or deletes the eclair. With a delay of
// 5 the cream goes at frame 5; the hit ends at frame 55 if other creams remain, otherwise the
// eclair starts to go at frame 45.
void QuroGimmickCreamEclair::playDeleteCream(int delay, const std::function<void(anim::Player*)>& callback)
{
    _storedCallback = callback;
    stopActionByTag(kCreamSequenceTag);
    setBodyEndCallback(nullptr);
    // A body already in its delete animation (type 4) must not be set back to waiting.
    if (_currentAnimeType != 4)
        playQuroAnime(0, 1, 0, -1);
    engine::Vector<engine::FiniteTimeAction*> steps;
    if (delay > 0)
        steps.pushBack(engine::DelayTime::create(CommonUtil::framesToSeconds(delay)));
    if (!_creamGone) {
        steps.pushBack(engine::CallFunc::create([this] { deleteCream(); }));
        steps.pushBack(engine::DelayTime::create(CommonUtil::framesToSeconds(40)));
    }
    // The choice is made now and not when the steps run, so this part's cream must already be
    // counted as taken; deleteGimmick clears _remainingHit for that reason.
    if (getRemainingHitCount() > 0) {
        steps.pushBack(engine::DelayTime::create(CommonUtil::framesToSeconds(10)));
        steps.pushBack(engine::CallFunc::create([this] {
            // The callback is emptied before it is called, so it runs once and may store a new
            // one.
            if (auto stored = std::exchange(_storedCallback, nullptr))
                stored(nullptr);
        }));
    } else {
        steps.pushBack(engine::CallFunc::create([this] { headPart()->playDeleteEclairAll(); }));
    }
    engine::Action* sequence = engine::Sequence::create(steps);
    sequence->setTag(kCreamSequenceTag);
    runAction(sequence);
}

void QuroGimmickCreamEclair::playDeleteEclairAll()
{
    // Called on the head part, whose flag lets several sequences that end together start the
    // deletion once.
    if (_eclairDeleteStarted)
        return;
    _eclairDeleteStarted = true;
    std::vector<QuroGimmickCreamEclair*> parts;
    // The parts are gathered before the first one starts, because a part that finishes leaves its
    // cell and would break the walk.
    for (QuroCell* cell : getCreamEclairCellList())
        if (QuroGimmickCreamEclair* part = eclairAt(cell))
            parts.push_back(part);
    if (parts.empty())
        parts.push_back(this);
    for (QuroGimmickCreamEclair* part : parts)
        part->playDeleteEclair();
}

void QuroGimmickCreamEclair::playDeleteEclair()
{
    // The first call plays the body's deletion, and its end delivers the stored callback. A later
    // call only delivers a callback stored since.
    if (!_eclairDeletePlayed) {
        _eclairDeletePlayed = true;
        setBodyEndCallback([this](anim::Player*) { onEclairDeleteEnd(); });
        playQuroAnime(4, 1, 0, -1);
        return;
    }
    if (auto stored = std::exchange(_storedCallback, nullptr))
        stored(nullptr);
}

void QuroGimmickCreamEclair::onEclairDeleteEnd()
{
    setBodyEndCallback(nullptr);
    // This may run inside the body player's own update: the node is freed after the frame.
    retain();
    // Only the part in the head cell, or one without a head cell, reports the mission, so an
    // eclair gives one report. It shows at the middle of the line: parts at (100,200) and
    // (100,320) give (100,260).
    if (_cell && (_cell == _headCell || !_headCell)) {
        engine::Vec2 position = getBodyPosition();
        const std::vector<QuroCell*> cells = getCreamEclairCellList();
        if (cells.size() > 1) {
            const QuroBase* first = cells.front()->getGimmickLayer();
            const QuroBase* last = cells.back()->getGimmickLayer();
            if (first && last)
                position = (first->getBodyPosition() + last->getBodyPosition()) * 0.5f;
        }
        dispatchDeleteMission(2101, 0, 0, position, true);
    }
    // Comes after the report, which needs the cell to walk the line, and before the callback,
    // which then sees the cell without this part.
    detachFromCell();
    if (auto stored = std::exchange(_storedCallback, nullptr))
        stored(nullptr);
    removeFromParent();
    autorelease();
}
