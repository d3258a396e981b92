// The count-down box, the candy box and the sweets box: each opens into something when a
// neighbouring group is deleted, and changes once per turn.
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"

#include <cstdio>
#include <utility>

namespace {

// Decides which path a content takes. True means it is pictured through Quro::createWithIds and
// opens through changeSuperQuro; false means it is handled as a gimmick.
bool isPieceContent(GimmickId id)
{
    return (id >= 10001 && id <= 10003) || id == 20000;
}

// Builds the cell name of a digit, so 7 gives "ui_num_56_w_7". The twelve-character prefix plus
// the longest int still fits the 32 bytes.
std::string numberCell(int n)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "ui_num_56_w_%d", n);
    return buffer;
}

} // namespace

// --- count-down box ------------------------------------------------------------------------------

bool QuroGimmickBox::isPlaceableContent(GimmickId content)
{
    if (isPieceContent(content))
        return true;
    // Kinds the board places as gimmicks; anything else would stand as an invisible object.
    if (content < 111 || content > 5283 || content == 220 || (content > 221 && content <= 229))
        return false;
    // Being inside the id range is not enough: an id without a row in the property table is
    // refused too.
    return GimmickInfo::propertyTable().count(content) != 0;
}

// Folds the numbered boxes into the single id 221 and keeps the number as the turn count: 225
// becomes 221 with _count 5. With setsCount false the id is folded just the same but _count stays
// untouched.
GimmickId QuroGimmickBox::convertBoxId(GimmickId id, bool setsCount)
{
    if (id >= 221 && id <= 229) {
        if (setsCount)
            _count = id - 220;
        return 221;
    }
    // The drawn id goes through this function again, so a drawn 224 ends as 221 with a count of 4.
    if (id == 220)
        return convertBoxId(221 + drawBelow(9), setsCount);
    if (id == 900)
        return convertBoxId(901 + drawBelow(5), setsCount);
    return id;
}

// Depends on call order: the first call must carry the box's own id. For box 223 holding 226, the
// first call sets _count to 3, and the second returns 221 and leaves the 3 alone.
GimmickId QuroGimmickBox::convertGimmickId(GimmickId id)
{
    // Only the box's own id gives the count; the content passes through here after it, and a
    // content that is itself a box must not change the box's turns.
    const bool own = !_idConverted;
    _idConverted = true;
    return convertBoxId(id, own);
}

// A closed box still has its content to release, so 221 is never the last level, whatever the base
// would answer.
bool QuroGimmickBox::isLastLevel() const
{
    return _gimmickId == 221 ? false : QuroGimmick::isLastLevel();
}

// While closed, the box reacts to a neighbouring deletion of any quro id; with another id the base
// rules apply again.
bool QuroGimmickBox::isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell* m, const QuroCell* n) const
{
    return _gimmickId == 221 || QuroGimmick::isDeletableOnNeighborQuroDeletedNormal(quroId, m, n);
}

const std::string& QuroGimmickBox::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 4 && _gimmickId == 221)
        return setAnimeName(formatName("del/del"));
    return QuroGimmick::getAnimeName(type, loop);
}

// Fills the parts of the box animation that depend on the count or the content. Each animation
// type carries its digits in different parts, hence one case per type, and any id but 221 is left
// alone.
void QuroGimmickBox::changePartCell(EAnimeType type)
{
    if (_gimmickId != 221 || !_ssPlayer)
        return;
    switch (type) {
    // playCountDown has already lowered _count here, so the old digit is _count + 1. Going from 3
    // to 2, the "w_9" cell shows 3 and the "w_8" cell shows 2.
    case 76: {
        anim::Player* falling = anim::Player::create();
        if (!falling || !falling->setData("gi_00221"))
            return;
        if (falling->hasAnime("gi_00221_count/down"))
            falling->play("gi_00221_count/down", 1, 0);
        falling->setPartCell("ui_num_56_w_9", "gi_00221", numberCell(_count + 1));
        falling->setPartCell("ui_num_56_w_8", "gi_00221", numberCell(_count));
        anim::PartStateInfo part;
        // The player becomes a child of the "count" part, so the negated part position cancels
        // that part's offset and the animation lines up with the box itself.
        if (_ssPlayer->getPartState(part, "count"))
            falling->setPosition(engine::Vec2(-part.x, -part.y));
        _ssPlayer->addChildToPart("count", falling, 1);
        attachNode(falling);
        break;
    }
    // The opening animation shows the content as a display object in "gi_img_1". A content that
    // can't be placed leaves that part without a picture, matching the empty cell that
    // changeGimmick leaves behind.
    case 4: {
        _ssPlayer->setPartCell("ui_num_56_w_9", "gi_00221", numberCell(_count));
        _ssPlayer->setPartCell("ui_num_56_w_10", "gi_00221", numberCell(_count));
        const GimmickId content = _extraId;
        engine::Node* picture = nullptr;
        if (isPieceContent(content))
            picture = Quro::createWithIds(content, _quroId);
        else if (isPlaceableContent(content))
            picture = QuroGimmick::create(content, _quroId);
        if (picture) {
            _ssPlayer->addChildToPart("gi_img_1", picture, 1);
            attachNode(picture);
        }
        break;
    }
    case 0:
        if (engine::Node* number = _ssPlayer->createSpriteFromCell("gi_00221", numberCell(_count))) {
            _ssPlayer->addChildToPart("count", number, 1);
            attachNode(number);
        }
        break;
    default:
        _ssPlayer->setPartCell("ui_num_56_w_9", "gi_00221", numberCell(_count));
        break;
    }
}

void QuroGimmickBox::deleteGimmick(Callback callback, int delay)
{
    if (_gimmickId != 221) {
        QuroGimmick::deleteGimmick(std::move(callback), delay);
        return;
    }
    // When acceptHit returns false it has already completed the callback, so calling it here again
    // would report the hit twice.
    if (!acceptHit(callback))
        return;
    const GimmickId content = _extraId;
    if (isPieceContent(content))
        changeSuperQuro(content, delay, std::move(callback));
    else
        changeGimmick(content, delay, std::move(callback));
}

// Hides the base's non-virtual changeGimmick, so a call through a QuroGimmick pointer doesn't
// reach this version. Exactly one branch below finishes done: the cell's replacement, or a direct
// call when there is no cell or nothing to place.
void QuroGimmickBox::changeGimmick(GimmickId content, int delay, Callback done)
{
    const bool placeable = isPlaceableContent(content);
    if (!placeable)
        engine::log("QuroGimmickBox: content %d places nothing; the box opens into an empty cell", content);
    runChange(4, delay, true, [this, content, placeable, done = std::move(done)] {
        // The box leaves its cell before the content comes: a floor content would otherwise
        // take the floor slot and leave the box standing.
        retain();
        // Taken before detachFromCell, because the content is placed through this cell after the
        // box has left it.
        QuroCell* cell = _cell;
        detachFromCell();
        if (cell && placeable)
            cell->replaceGimmick(
                content, [done] { callNow(done); }, 0, false);
        else
            callNow(done);
        removeFromBoard();
        autorelease();
    });
}

// Takes one turn off the box. From 3 it drops to 2 and returns to the wait pose; from 1 it reaches
// 0 and opens by itself. In that case done travels on through deleteGimmick and completes when the
// opening does.
void QuroGimmickBox::playCountDown(Callback done)
{
    if (_gimmickId != 221) {
        callNow(done);
        return;
    }
    // Lowered before animation 76 starts, since changePartCell works out both digits from the new
    // value.
    _count = _count > 0 ? _count - 1 : 0;
    Callback next;
    if (_count > 0) {
        next = [this, done] {
            playQuroAnime(0, 1, 0, -1);
            callNow(done);
        };
    } else {
        // A box that runs out loses what it held: its content is overwritten with 231 before
        // deleteGimmick reads it.
        _extraId = 231;
        next = [this, done] { deleteGimmick(done, 0); };
    }
    // Drops a leftover end callback, which the end of the count-down animation could otherwise
    // trigger. The next step is timed by the 30 frames below instead.
    setBodyEndCallback(nullptr);
    playQuroAnime(76, 1, 0, -1);
    afterFrames(30, next);
}

// --- candy box -----------------------------------------------------------------------------------

const std::string& QuroGimmickCandyBox::getAnimeName(EAnimeType type, int& loop)
{
    // The same type serves both directions of the lid: 3402 plays the return animation, other ids
    // the change animation.
    if (type == 65)
        return setAnimeName(formatName(_gimmickId == 3402 ? "return/return_1" : "change/change_1"));
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickCandyBox::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    startDeleting([this, callback = std::move(callback)] {
        // The mission is told 3401 whichever lid state was hit, so both states count as one kind.
        dispatchDeleteMission(3401, 0, 0, getBodyPosition(), true);
        retain();
        detachFromCell();
        callNow(callback);
        removeFromParent();
        autorelease();
    });
    playDeleteSE(_gimmickId, delay, delay);
    deleteProc(delay, false);
}

// Swaps 3403 and 3402. Any other id switches to itself, so done is still handed on.
void QuroGimmickCandyBox::toggleLid(Callback done)
{
    const GimmickId next = _gimmickId == 3403 ? 3402 : _gimmickId == 3402 ? 3403 : _gimmickId;
    switchGimmick(next, std::move(done), 15);
}

// --- sweets box ----------------------------------------------------------------------------------

const std::string& QuroGimmickSweetsBox::getAnimeName(EAnimeType type, int& loop)
{
    // Types 4 and 5 are the two openings that show an object; 72 and 73 are their counterparts
    // without one.
    switch (type) {
    case 4:
        return setAnimeName(formatName("del/del_1"));
    case 5:
        return setAnimeName(formatName("del/del_2"));
    case 72:
        return setAnimeName(formatName("del/del_1_noobject"));
    case 73:
        return setAnimeName(formatName("del/del_2_noobject"));
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}

GimmickId QuroGimmickSweetsBox::convertGimmickId(GimmickId id)
{
    return id == 5105 ? 5102 + drawBelow(3) : id;
}

void QuroGimmickSweetsBox::deleteGimmick(Callback callback, int delay)
{
    switch (_gimmickId) {
    case 5102:
        openBox(201, delay, std::move(callback));
        break;
    case 5103:
        openBox(401, delay, std::move(callback));
        break;
    case 5104:
        openBox(301, delay, std::move(callback));
        break;
    default:
        QuroGimmick::deleteGimmick(std::move(callback), delay);
        break;
    }
}

// Cycles 5102, 5103, 5104 and back to 5102; any other id enters the cycle at 5103.
void QuroGimmickSweetsBox::advanceStep(Callback done)
{
    const GimmickId next = _gimmickId == 5102 ? 5103 : _gimmickId == 5103 ? 5104 : _gimmickId == 5104 ? 5102 : 5103;
    switchGimmick(next, std::move(done), 1);
}

void QuroGimmickSweetsBox::openBox(GimmickId content, int delay, Callback done)
{
    if (!acceptHit(done))
        return;
    EAnimeType type = 4;
    EAnimeType empty = 72;
    // Mission targets use the second pair of animations, except while a tutorial plays.
    if (!PuzzleServices::tutorialPlaying() && isMissionTarget(getMissionId(), _quroId)) {
        type = 5;
        empty = 73;
    }
    // A floor content can't be shown arriving when the cell already has a floor gimmick. A mission
    // target holding such a content therefore plays 73 instead of 5.
    if (GimmickInfo::isFloorLayer(content) && _cell && _cell->getFloorGimmick())
        type = empty;
    // Stored before the wait, so the opening is already pending during the delay; completeAction
    // runs it once the animation ends.
    setActionCallback(
        [this, content, done = std::move(done)] {
            dispatchDeleteMission(5101, 0, 0, getBodyPosition(), true);
            reportDeleted();
            retain();
            if (QuroCell* cell = _cell) {
                // Takes the box off the board and empties its slot.
                cell->setGimmickFromBox(content, done);
            } else {
                callNow(done);
            }
            detachFromCell();
            removeFromParent();
            autorelease();
        },
        ChangeQuro);
    playQuroAnime(0, 1, 0, -1);
    afterFrames(delay, [this, type] {
        setBodyEndCallback([this](anim::Player*) {
            setBodyEndCallback(nullptr);
            completeAction(ChangeQuro);
        });
        playQuroAnime(type, 1, 0, -1);
        playDeleteSE(_gimmickId, 0, 3);
    });
}
