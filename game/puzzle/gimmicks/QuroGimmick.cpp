/*
 * Runs a gimmick piece on the board: its animation layers, its answers about movement, and what a
 * hit turns it into. A hit enters deleteGimmick(), where acceptHit() lets it through or drops it,
 * and then the kind either steps down by one id or the piece is deleted. Kind changes go through
 * runChange(), which stores the completion under a tag, waits, plays an animation and runs the
 * completion at its end. The stored tags are the shared state: isReacting() reads them to keep
 * hits from overlapping, so a reaction must store its tag before it starts waiting.
 */
#include "game/puzzle/gimmicks/QuroGimmick.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCRandom.h"
#include "game/api/GameData.h"
#include "game/api/StageShuffle.h"
#include "game/puzzle/PiecePlayer.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/ui/EventManager.h"

#include <cstdio>
#include <utility>

namespace {

// A tag of its own for playWait(), so that acceptHit() can tell a wait from a real reaction and
// cut it short.
const char* const kWait = "Quro::Wait";

bool facesLeft()
{
    return PuzzleServices::turnDirection() != 0;
}

} // namespace

QuroGimmick::~QuroGimmick()
{
    // The board owns the upper layer once it is added; this only drops the own reference.
    if (_ssUpper)
        _ssUpper->release();
}

// --- init ----------------------------------------------------------------------------------------

void QuroGimmick::initGimmickBase(GimmickId id)
{
    setQuroAndGimmickId(0, id);
    resetHit();
    setHitLimit(GimmickInfo::getHitMax(id));
}

bool QuroGimmick::initWithQuroId(GimmickId id, int quroId, int extra)
{
    // Ids are converted before anything is stored, so the hit limit, the animation names and the
    // later range tests work on the converted id.
    const GimmickId real = convertGimmickId(id);
    if (real == 221)
        _extraId = convertGimmickId(extra);
    initGimmickBase(real);
    if (!initWithIds(real, quroId))
        return false;
    // Asked only after the ids are set, because hasUpperLayer() reads the stored kind.
    if (hasUpperLayer()) {
        _ssUpper = createPiecePlayer();
        if (!_ssUpper)
            return false;
        _ssUpper->retain();
        playQuroStop();
    }
    return true;
}

// A lighter setup than initWithQuroId(): it calls only the node's own init, builds the body player
// itself and creates no upper layer.
bool QuroGimmick::initWithGimmickId(GimmickId id, int quroId)
{
    if (!engine::Node::init())
        return false;
    const GimmickId real = convertGimmickId(id);
    initGimmickBase(real);
    // The character is set again because initGimmickBase() has just cleared it.
    setQuroAndGimmickId(quroId, real);
    _isDisplay = true;
    _ssPlayer = createPiecePlayer();
    if (!_ssPlayer)
        return false;
    addChild(_ssPlayer, 0, 0);
    playQuroAnime(0, 1, 0, -1);
    return true;
}

// Floor kinds are drawn in two layers, except the five listed here, which have a body only.
bool QuroGimmick::hasUpperLayer() const
{
    switch (_gimmickId) {
    case 1511:
    case 3301:
    case 3803:
    case 4503:
    case 4602:
        return false;
    default:
        return isFloorLayer();
    }
}

void QuroGimmick::update(float dt)
{
    QuroBase::update(dt);
    // The upper layer is drawn above the quros, so it stands on the board beside them. It joins
    // from the frame update: adding a sibling while the board walks its children would break the
    // walk.
    if (_ssUpper && !_ssUpper->getParent() && getParent() && _cell) {
        // The offset of 20 is used again in changeLocalZOrder(). The two must stay equal, or the
        // layer would jump when the depth changes.
        getParent()->addChild(_ssUpper, getLocalZOrder() + 20);
        _ssUpper->setPosition(getBodyPosition());
    }
}

// The upper layer is a sibling and not a child, so it does not follow the body and has to be moved
// by hand.
void QuroGimmick::resetPosition()
{
    QuroBase::resetPosition();
    if (_ssUpper)
        _ssUpper->setPosition(getBodyPosition());
}

void QuroGimmick::changeLocalZOrder(int baseZ)
{
    QuroBase::changeLocalZOrder(baseZ);
    if (_ssUpper && _ssUpper->getParent())
        _ssUpper->setLocalZOrder(getLocalZOrder() + 20);
}

// --- movement answers ----------------------------------------------------------------------------

bool QuroGimmick::isOnLockingFloor() const
{
    // A floor gimmick can find itself as the floor of its cell. The test against this keeps it
    // from counting as locked by itself.
    const QuroBase* floor = _cell ? _cell->getFloorGimmick() : nullptr;
    return floor && floor != this && GimmickInfo::isLock(floor->getGimmickId());
}

bool QuroGimmick::isFixedKind() const
{
    return GimmickInfo::isFixed(_gimmickId);
}

// The order matters: a fixed piece is refused first, then a floor gimmick is judged by its lock
// flag or by the piece above it. On a locking floor only a neriame floor leaves the piece
// selectable. The cell is not tested again there, because isOnLockingFloor() is true only with a
// cell.
bool QuroGimmick::isSelectable(QuroCell*) const
{
    if (isFixed())
        return false;
    if (isFloorLayer())
        return hasLockFlag() || (_cell && _cell->hasQuro());
    if (isOnLockingFloor())
        return GimmickInfo::isNeriame(_cell->getFloorGimmick()->getGimmickId());
    return true;
}

bool QuroGimmick::isUncovered() const
{
    return hasMovableFlag() && !isFloorLayer() && !isOnLockingFloor();
}

// Only a floor gimmick without the lock flag lets falling pieces through.
bool QuroGimmick::letsFillPass() const
{
    return isFloorLayer() && !hasLockFlag();
}

// Lists the kinds that survive a hit as the kind one id lower. Each range starts one above its
// last level: 203 becomes 202, then 201, and 201 is not listed, so the next hit deletes it. A new
// kind added here needs a valid kind at its id minus one.
bool QuroGimmick::stepsDownWhenHit(GimmickId id)
{
    const auto in = [id](GimmickId a, GimmickId b) { return id >= a && id <= b; };
    return in(202, 203) || in(402, 407) || in(502, 504) || in(702, 703) || id == 1302 || id == 1322 || id == 2602
        || in(3312, 3313) || in(3502, 3504) || id == 4002 || id == 5142 || in(5241, 5243);
}

bool QuroGimmick::isLastLevel() const
{
    return !stepsDownWhenHit(_gimmickId);
}

// Judges by the kind alone and ignores its arguments. It is a separate table from
// stepsDownWhenHit(): 502 to 504 step down when hit but are not matched here, while 231 is matched
// and has no lower level.
bool QuroGimmick::isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const
{
    const GimmickId id = _gimmickId;
    const auto in = [id](GimmickId a, GimmickId b) { return id >= a && id <= b; };
    return in(201, 203) || id == 231 || in(401, 407) || in(1301, 1302) || in(1321, 1322) || in(1401, 1402) || id == 2601
        || in(3501, 3504) || id == 5142 || in(5240, 5243);
}

// --- missions ------------------------------------------------------------------------------------

GimmickId QuroGimmick::getMissionId() const
{
    return reportsBaseKind() ? GimmickInfo::getBaseGimmickId(_gimmickId) : _gimmickId;
}

void QuroGimmick::reportDeleted()
{
    if (GameData* game = GameData::getInstance())
        game->onTargetDeleted(getMissionId());
}

void QuroGimmick::dispatchDeleteMission(
    GimmickId gimmickId, int quroId, int bossId, const engine::Vec2& pos, bool isMissionDec)
{
    // A gimmick with a mission count of zero sends nothing.
    if (!_missionCount)
        return;
    // The header counts what the missions counted at the hit.
    if (reportsBaseKind())
        gimmickId = getMissionId();
    QuroBase::dispatchDeleteMission(gimmickId, quroId, bossId, pos, isMissionDec);
}

// --- animations ----------------------------------------------------------------------------------

const std::string& QuroGimmick::setAnimeName(const std::string& name)
{
    _animeName = name;
    return _animeName;
}

// Pads the id to five digits: kind 203 with "wait/wait" gives "gi_00203_wait/wait". A name longer
// than the buffer is cut, not overrun.
std::string QuroGimmick::formatName(const char* suffix) const
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "gi_%05d_%s", _gimmickId, suffix);
    return buffer;
}

// Returns a reference to the _animeName member, so the next call overwrites the text; a caller
// that needs it longer must copy it. Kind 101 keeps the name it already has, and so does a type
// without a case here.
const std::string& QuroGimmick::getAnimeName(EAnimeType type, int&)
{
    if (_gimmickId == 101)
        return _animeName;
    switch (type) {
    case 0:
    case 1:
    case 16:
    case 76:
        return setAnimeName(formatName("wait/wait"));
    case 2:
        return setAnimeName(formatName("appear/appear"));
    case 4: {
        const GimmickId counted = getMissionId();
        // The mission version of the deletion is left out while the tutorial plays. The id tested
        // is the one the missions count, which can be the base kind and not the current one.
        if (!PuzzleServices::tutorialPlaying() && isMissionTarget(counted, _quroId))
            return setAnimeName(formatName("del/del_2"));
        return setAnimeName(formatName(reportsBaseKind() ? "del/del_all" : "del/del_1"));
    }
    case 11:
    case 51:
        return setAnimeName(formatName("wait/glow"));
    case 12:
        return setAnimeName(formatName(facesLeft() ? "turn/turn_l_1" : "turn/turn_r_1"));
    case 13:
        return setAnimeName(formatName(facesLeft() ? "turn/turn_l_2" : "turn/turn_r_2"));
    case 17:
        return setAnimeName(formatName("wait/lock"));
    case 21:
        return setAnimeName("ef_del_over/ef_del_over_01");
    case 27:
        return setAnimeName(formatName("wait/dark"));
    case 55:
        return setAnimeName(formatName("growth/growth"));
    case 58:
        return setAnimeName(formatName("fade/fade"));
    case 59:
        return setAnimeName(formatName("warp/in"));
    case 60:
        return setAnimeName(formatName("warp/out"));
    case 62:
        return setAnimeName(formatName("act/act"));
    case 63:
        return setAnimeName(formatName("back/back"));
    case 64:
        return setAnimeName(formatName("return/return"));
    case 65:
        return setAnimeName(formatName("change/change"));
    case 66:
        return setAnimeName(formatName(facesLeft() ? "change/change_l" : "change/change_r"));
    case 67:
        return setAnimeName(formatName("change/change_wait"));
    case 68:
        return setAnimeName(formatName("change/change_stop"));
    default:
        return _animeName;
    }
}

void QuroGimmick::setAbpData(EAnimeType type)
{
    // Type 21 belongs to the effect player, which has its own data, so the body and the upper
    // layer keep theirs.
    if (type == 21) {
        if (_ssEffect)
            _ssEffect->setData("ch_puzzle");
        return;
    }
    char base[32];
    std::snprintf(base, sizeof base, "gi_%05d", _gimmickId);
    std::string key = base;
    GameData* game = GameData::getInstance();
    PuzzleServices* services = PuzzleServices::getInstance();
    std::string variant;
    // The event name goes before the dinner suffix: in dinner mode alone, kind 203 looks for
    // "gi_00203_di". An event mode with an empty resource name does not end the choice, and dinner
    // mode is still tried.
    if (game && game->isEventMode() && services && !services->getEventResourceName().empty())
        variant = key + "_" + services->getEventResourceName();
    else if (game && game->isDinnerMode())
        variant = key + "_di";
    // The mode's own art where it is registered; most kinds have none.
    if (!variant.empty() && !anim::ResourceManager::getInstance()->isDataKeyExists(variant))
        variant.clear();
    for (anim::Player* player : { _ssPlayer, _ssUpper }) {
        if (!player)
            continue;
        // If the variant fails to load, the player falls back to the plain key. Each layer decides
        // this for itself.
        if (variant.empty() || !player->setData(variant))
            player->setData(key);
    }
}

void QuroGimmick::playQuroAnime(EAnimeType type, int loop, int startFrame, int endFrame)
{
    // The body goes first through the base class, and the upper layer then follows with the same
    // type. Kind 101 and type 21 have nothing to play on the upper layer.
    QuroBase::playQuroAnime(type, loop, startFrame, endFrame);
    if (!_ssUpper || _gimmickId == 101 || type == 21)
        return;
    // The name is copied and the loop count is a local, because getAnimeName() hands out a member
    // and takes the count by reference.
    int loopCount = loop;
    const std::string name = getAnimeName(type, loopCount);
    // Parts changed for the last animation are reset before the new one starts. changePartCell()
    // comes at the end, since a reset after it would undo its work.
    _ssUpper->resetPartCell();
    _ssUpper->resetPartVisible();
    // Not every animation exists for the upper layer. Stopping it keeps the last one from running
    // on beside the new body animation.
    if (_ssUpper->hasAnime(name))
        _ssUpper->play(name, loopCount, startFrame);
    else
        _ssUpper->stop();
    _ssUpper->setPosition(getBodyPosition());
    changePartCell(type);
}

// A null player is accepted, so a caller can pass the upper layer without asking whether the kind
// has one.
void QuroGimmick::hideParts(anim::Player* player, std::initializer_list<const char*> parts)
{
    if (!player)
        return;
    for (const char* part : parts)
        player->setPartVisible(part, 0);
}

void QuroGimmick::removeParts(anim::Player* player, std::initializer_list<const char*> parts)
{
    if (!player)
        return;
    for (const char* part : parts)
        player->hidePartImage(part);
}

void QuroGimmick::showCharacterPicture()
{
    PuzzleServices* services = PuzzleServices::getInstance();
    engine::Texture2D* texture = services ? services->getQuroTexture(_quroId, false) : nullptr;
    // Without services or a texture the picture already in the animation stays.
    if (texture && _ssPlayer)
        _ssPlayer->replaceCellMapTexture("ch_dummy", texture);
}

void QuroGimmick::playDark()
{
    if (_gimmickId == 101)
        return;
    QuroBase::playDark();
    if (_ssButton)
        refreshButton();
}

void QuroGimmick::playActiveSkillAnime(int, int, Callback, int, int)
{
    playQuroStop();
    if (!_ssEffect)
        return;
    // The data must be loaded first, because hasAnime() below asks the effect player for a name
    // from it.
    setAbpData(21);
    _ssEffect->setVisible(true);
    int loop = 1;
    const std::string& name = getAnimeName(21, loop);
    if (_ssEffect->hasAnime(name))
        _ssEffect->play(name, 1, 0);
}

void QuroGimmick::deleteActionCallback(anim::Player*)
{
    completeAction(Deleting);
}

// The completion is stored under Appear, so a hit during the growth ends it early through
// acceptHit() and its owner is still told.
void QuroGimmick::playGrowth(Callback done)
{
    setActionCallback(std::move(done), Appear);
    resetPosition();
    setBodyEndCallback([this](anim::Player*) {
        playQuroStop();
        completeAction(Appear);
    });
    playQuroAnime(55, 1, 0, -1);
}

void QuroGimmick::playWait(Callback done)
{
    setActionCallback(std::move(done), kWait);
    resetPosition();
    setBodyEndCallback([this](anim::Player*) {
        // The pose is settled before the completion runs, as the completion may start another
        // animation that a later stop would cut off.
        playQuroStop();
        completeAction(kWait);
    });
    playQuroAnime(1, 1, 0, -1);
}

// --- cells ---------------------------------------------------------------------------------------

void QuroGimmick::detachFromCell()
{
    if (_cell) {
        // A gimmick can cover several cells, and the slot is cleared in each. The list is built
        // from _cell, so _cell may be set to null only afterwards.
        for (QuroCell* cell : getCellList(_cell))
            if (cell)
                cell->clearSlotOf(this);
    }
    _cell = nullptr;
    // Removing this node would leave the sibling layer on the board, so it is taken off here. With
    // _cell null, update() does not add it again.
    if (_ssUpper && _ssUpper->getParent())
        _ssUpper->removeFromParent();
}

// --- hits and changes ----------------------------------------------------------------------------

bool QuroGimmick::isReacting() const
{
    return hasActionCallback(ChangeQuro) || hasActionCallback(Deleting) || hasActionCallback(Action);
}

bool QuroGimmick::acceptHit(const Callback& callback)
{
    // An appearance or a wait gives way to a hit. Its end callback is dropped first, so the
    // animation that was cut short cannot report its end a second time.
    for (const char* tag : { Appear, kWait }) {
        if (hasActionCallback(tag)) {
            setBodyEndCallback(nullptr);
            completeAction(tag);
        }
    }
    // Tested after the loop, because a completion run there may itself have started a reaction. In
    // that case the new hit is answered at once and false tells the caller to do nothing more.
    if (!isReacting())
        return true;
    if (callback)
        callback();
    return false;
}

void QuroGimmick::deleteGimmick(Callback callback, int delay)
{
    // A second hit while the first one's reaction runs would replace its stored completion, and
    // the first group would never finish; it completes at once and changes nothing.
    if (!acceptHit(callback))
        return;
    // Kinds that report their base kind are deleted whole, whatever level they are at. The others
    // step down: 504 needs three hits to reach 501 and a fourth to be deleted.
    if (stepsDownWhenHit(_gimmickId) && !reportsBaseKind()) {
        changeGimmick(_gimmickId - 1, _quroId, delay, std::move(callback));
        return;
    }
    deleteFromCell(std::move(callback), delay, false, 3);
}

void QuroGimmick::runChange(EAnimeType type, int delay, bool withSound, Callback then)
{
    // Stored before the delay and not after it, so the piece counts as reacting while it still
    // waits and a second hit is dropped.
    setActionCallback(std::move(then), ChangeQuro);
    playQuroAnime(0, 1, 0, -1);
    afterFrames(delay, [this, type, withSound] {
        setBodyEndCallback([this](anim::Player*) {
            // Cleared before the completion, which may start an animation with an end callback of
            // its own. Clearing it afterwards would wipe out the new one.
            setBodyEndCallback(nullptr);
            completeAction(ChangeQuro);
        });
        playQuroAnime(type, 1, 0, -1);
        if (withSound)
            playDeleteSE(_gimmickId, 0, 3);
    });
}

void QuroGimmick::changeGimmick(GimmickId newId, int quroId, int delay, Callback callback)
{
    // The new id is set only in the completion, so the deletion animation and sound are still
    // those of the old kind: 203 plays "gi_00203_del/del_1" or its mission version and then
    // becomes 202.
    runChange(4, delay, true, [this, newId, quroId, callback = std::move(callback)] {
        initGimmickBase(newId);
        setQuroAndGimmickId(quroId, newId);
        playQuroStop();
        setChangedThisTurn(true);
        if (callback)
            callback();
    });
}

// Unlike changeGimmick(), this leaves the character id at 0, plays no sound and does not set the
// changed-this-turn flag. switchGimmick() differs from it only in the animation type.
void QuroGimmick::returnOriginalGimmick(GimmickId id, Callback callback, int delay)
{
    runChange(64, delay, false, [this, id, callback = std::move(callback)] {
        initGimmickBase(id);
        playQuroStop();
        if (callback)
            callback();
    });
}

void QuroGimmick::switchGimmick(GimmickId id, Callback callback, int delay)
{
    runChange(65, delay, false, [this, id, callback = std::move(callback)] {
        initGimmickBase(id);
        playQuroStop();
        if (callback)
            callback();
    });
}

void QuroGimmick::changeSuperQuro(GimmickId superId, int delay, Callback callback)
{
    runChange(4, delay, true, [this, superId, callback = std::move(callback)] {
        // Keeps the node alive through the event, the callback and the removal from its parent,
        // any of which might drop the last other reference.
        retain();
        // The place is read before detachFromCell() sets _cell to null. Without a cell both
        // indexes are -1.
        const int left = _cell ? _cell->getLeftIndex() : -1;
        const int right = _cell ? _cell->getRightIndex() : -1;
        const int quroId = _quroId;
        // The slot must be free before the event asks for the new piece at the same place.
        detachFromCell();
        EventManager::dispatchMatrixAddQuroEvent(superId, quroId, left, right);
        if (callback)
            callback();
        removeFromParent();
        // Freed after the frame: this may run inside the body player's own update.
        autorelease();
    });
}

// Plays the action once and goes back to waiting; the gimmick stays in its cell. actionAnimation()
// plays the same type but takes the gimmick off the board.
void QuroGimmick::playAction(Callback callback)
{
    setActionCallback(std::move(callback), Action);
    setBodyEndCallback([this](anim::Player*) {
        setBodyEndCallback(nullptr);
        playQuroAnime(1, 0, 0, -1);
        completeAction(Action);
    });
    playQuroAnime(62, 1, 0, -1);
}

void QuroGimmick::actionAnimation(Callback callback)
{
    setActionCallback(std::move(callback), Action);
    setBodyEndCallback([this](anim::Player*) {
        setBodyEndCallback(nullptr);
        retain();
        // Runs before the detach, so the callback still finds the gimmick in its cell. The
        // reference taken above keeps the node valid if the callback removes it.
        completeAction(Action);
        detachFromCell();
        removeFromParent();
        // Freed after the frame: this may run inside the body player's own update.
        autorelease();
    });
    playQuroAnime(62, 1, 0, -1);
}

// --- deletions that leave another kind -----------------------------------------------------------

void QuroGimmick::playDeletionAfterWait(int delayFrames, int depth, EAnimeType type)
{
    playQuroAnime(0, 1, 0, -1);
    afterFrames(delayFrames, [this, depth, type] {
        // The depth changes only after the wait, so the piece keeps its normal place among the
        // others until its deletion shows.
        changeLocalZOrder(depth);
        setBodyEndCallback([this](anim::Player* player) {
            setBodyEndCallback(nullptr);
            deleteActionCallback(player);
        });
        playQuroAnime(type, 1, 0, -1);
    });
}

void QuroGimmick::leaveInCell(GimmickId newId, int quroId)
{
    QuroCell* cell = _cell;
    // With no cell there is nowhere to leave a new kind, so the deletion finishes at once.
    if (!cell) {
        completeAction(Deleting);
        return;
    }
    // The new object's wait ends later; this node must outlive it even if the board drops it.
    retain();
    // Out of the slot first, or the replacement would remove this node from the board.
    cell->clearSlotOf(this);
    QuroBase* made = cell->replaceGimmick(
        newId,
        [this] {
            // The release pairs with the retain above and must come last, because it may free this
            // node.
            completeAction(Deleting);
            release();
        },
        0, false);
    // The replacement is made without a character, so the character is set afterwards and the part
    // cells are applied again for the animation already playing. A quroId of 0 leaves it as made.
    if (made && quroId) {
        made->setQuroAndGimmickId(quroId, newId);
        made->changePartCell(made->getCurrentAnimeType());
    }
}
